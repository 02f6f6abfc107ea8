/*
 * Resolves a line's stored hex and position against the battle at each call, so the answers follow
 * its present stacks and terrain.
 */
#include "game/shared/ArtilleryListBox.h"

#include "engine/HexRecord.h"
#include "engine/battle/BattleBase.h"

const CArtEntry* CArtilleryListBox::Line(int index) const {
    // A negative index means the last line: with 3 entries -1 becomes 2, with none it stays -1 and
    // gives null.
    if (index < 0) {
        index = static_cast<int>(m_entries.size()) - 1;
    }
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        return nullptr;
    }
    return &m_entries[static_cast<std::size_t>(index)];
}

const CStackEntry* CArtilleryListBox::GetEntry(int index) const {
    const CArtEntry* line = Line(index);
    if (line == nullptr || line->m_position < 1) {
        return nullptr;
    }
    const CStackList* stack = m_battle.GetStackList(line->m_hex.m_column, line->m_hex.m_row);
    return stack != nullptr ? NthEntry(*stack, line->m_position - 1) : nullptr;
}

bool CArtilleryListBox::IsGreyed(int index) const {
    const CArtEntry* line = Line(index);
    return line != nullptr && !line->m_hasTarget;
}

bool CArtilleryListBox::GunsAtSea(int index) const {
    const CArtEntry* line = Line(index);
    // The map test comes first, so GetTerrain is not asked about a hex off the map.
    return line != nullptr && m_battle.m_map.IsOnMap(line->m_hex) &&
           m_battle.m_map.GetTerrain(line->m_hex.m_column, line->m_hex.m_row) == kWater;
}
