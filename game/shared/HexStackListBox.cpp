/*
 * Answers for a line by looking up the hex's stack in the battle at each call; only the hex is
 * kept between calls.
 */
#include "game/shared/HexStackListBox.h"

#include "engine/HexRecord.h"
#include "engine/battle/BattleBase.h"

const CStackEntry* CHexStackListBox::GetEntry(int index) const {
    const CStackList* stack = m_battle.GetStackList(m_hex.m_column, m_hex.m_row);
    return stack != nullptr ? NthEntry(*stack, index) : nullptr;
}

bool CHexStackListBox::GunsAtSea(int index) const {
    (void)index;
    // The bounds test comes first, so GetTerrain is asked only about hexes on the map.
    return m_battle.m_map.IsOnMap(m_hex) &&
           m_battle.m_map.GetTerrain(m_hex.m_column, m_hex.m_row) == kWater;
}
