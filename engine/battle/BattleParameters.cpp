/*
 * Loads the parameter data and answers questions about the units in a hex, such as their strength,
 * number, supply and whether they are mounted or aboard. The queries walk either the whole stack
 * through m_next or the entries that ResolveSelection finds for a selection, and they change
 * nothing. Strength sums go through StrengthOf, and the test for capturing leaders builds on the
 * selected strength. LoadDataFiles has to run before movement allowances are asked for, since
 * these come from the loaded data.
 */
#include "engine/battle/BattleParameters.h"

#include <fstream>

#include "engine/DataFileName.h"
#include "engine/OobNode.h"
#include "engine/Saturate.h"

namespace {

constexpr int kMenPerGun = 50;

}  // namespace

bool CBattleParameters::LoadDataFiles() {
    // A failure in the base class does not stop the parameter file from being read, but it is
    // still reported at the end. Without a parameter file name the base result stands alone.
    bool loaded = CBattleBase::LoadDataFiles();
    if (m_parameterFile.IsEmpty()) {
        return loaded;
    }
    std::ifstream file;
    // An empty answer from OpenDataFile counts as failure and keeps Read from running on a file
    // that was not opened.
    if (OpenDataFile(GetDataFolder(), m_parameterFile.str(), file).empty() ||
        !m_parameters.Read(file)) {
        NoteFailedDataFile(m_parameterFile);
        return false;
    }
    return loaded;
}

int CBattleParameters::GetMovementAllowance(const CStackEntry& entry) const {
    return m_parameters.GetMovementAllowance(entry.GetUnitType(), entry.GetArm(), entry.m_flags);
}

long long CBattleParameters::StrengthOf(const CStackEntry& entry) const {
    if (!entry.IsCombatUnit()) {
        return 0;
    }
    // Widened before the multiplication so that a huge strength cannot overflow. Artillery of
    // strength 3 counts as 3 * 50 = 150.
    const long long strength = entry.m_strength;
    return entry.IsArtilleryOrGun() ? strength * kMenPerGun : strength;
}

int CBattleParameters::GetHexStrength(int column, int row) const {
    // Strengths come from files; the sum is taken wide so that no stack can overflow it.
    long long strength = 0;
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        strength += StrengthOf(*entry);
    }
    return SaturateToInt(strength);
}

int CBattleParameters::GetSelectedStrength(int column, int row, const CSelection& selection) const {
    long long strength = 0;
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        strength += StrengthOf(*entry);
    }
    return SaturateToInt(strength);
}

int CBattleParameters::CountNonLeaders(int column, int row) const {
    int count = 0;
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        count += entry->IsLeader() ? 0 : 1;
    }
    return count;
}

int CBattleParameters::CountSelectedNonLeaders(int column, int row,
                                               const CSelection& selection) const {
    int count = 0;
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        count += entry->IsLeader() ? 0 : 1;
    }
    return count;
}

bool CBattleParameters::HasLeader(int column, int row) const {
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (entry->IsLeader()) {
            return true;
        }
    }
    return false;
}

bool CBattleParameters::HasSupply(int column, int row, int amount) const {
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        // One wagon must hold the whole amount, as wagons are not added up: two with 5 each do not
        // satisfy a request for 8.
        if (entry->IsSupplyWagon() && entry->m_strength >= amount) {
            return true;
        }
    }
    return false;
}

bool CBattleParameters::IsSelectionMounted(int column, int row, const CSelection& selection) const {
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        // Leaders are passed over, so a selection of leaders alone counts as mounted.
        if (!entry->IsLeader() && !entry->HasFlags(kFormationFlag)) {
            return false;
        }
    }
    return true;
}

bool CBattleParameters::AreAllGuns(int column, int row, const CSelection& selection) const {
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (!entry->IsGun()) {
            return false;
        }
    }
    return true;
}

bool CBattleParameters::HoldsOnlyEnemyLeaders(bool flag, int column, int row) const {
    // The loop below would answer true for an empty stack, so it is this side test that has to
    // turn an empty hex away.
    if (!flag || GetOccupyingSide(column, row) != OtherSide(m_clock.m_side)) {
        return false;
    }
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (!entry->IsLeader()) {
            return false;
        }
    }
    return true;
}

bool CBattleParameters::CanCaptureLeaders(int column, int row, int targetColumn, int targetRow,
                                          const CSelection& selection) const {
    // Leaders and wagons have no strength, so a selection made up only of them captures nobody.
    return HoldsOnlyEnemyLeaders(GetSelectedStrength(column, row, selection) != 0, targetColumn,
                                 targetRow);
}

bool CBattleParameters::HasMeleeAttacker(int column, int row) const {
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (entry->HasFlags(kMeleeAttackerFlag)) {
            return true;
        }
    }
    return false;
}

bool CBattleParameters::IsSelectionAboard(int column, int row, const CSelection& selection) const {
    int aboard = 0;
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (entry->IsLeader()) {
            continue;
        }
        if (!entry->HasFlags(kAboardFlag)) {
            return false;
        }
        ++aboard;
    }
    // At least one entry other than a leader must be aboard, so leaders alone answer false here,
    // although IsSelectionMounted answers true for them.
    return aboard > 0;
}
