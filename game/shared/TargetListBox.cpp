/*
 * Answers for each line by asking the battle about the target hex at every call, so no entry is
 * kept here.
 */
#include "game/shared/TargetListBox.h"

#include "engine/HexRecord.h"
#include "engine/battle/BattleBase.h"

namespace {

constexpr std::uint32_t kAmmunitionFlags = kLowAmmoFlag | kNoAmmoFlag;

}  // namespace

const CStackEntry* CTargetListBox::GetEntry(int index) const {
    if (index < 0) {
        // With three lines, -1 becomes 2 and asks for the third entry; with no lines it stays -1
        // and there is none.
        index = GetCount() - 1;
    }
    if (index < 0) {
        return nullptr;
    }
    return m_battle.GetNthNonLeader(m_target.m_column, m_target.m_row, index + 1);
}

bool CTargetListBox::IsGreyed(int index) const {
    const CStackEntry* entry = GetEntry(index);
    return entry != nullptr && (entry->m_flags & kAmmunitionFlags) != 0 &&
           !m_battle.IsFogOfWar(entry->GetSide());
}

bool CTargetListBox::GunsAtSea(int index) const {
    (void)index;
    return m_battle.m_map.IsOnMap(m_target) &&
           m_battle.m_map.GetTerrain(m_target.m_column, m_target.m_row) == kWater;
}
