// CBattleParameters: layer 2 of the battle object: the parameter data and the stack queries
// that the rule layers ask most often.
#pragma once

#include "engine/ParameterData.h"
#include "engine/battle/BattleBase.h"

class CBattleParameters : public CBattleBase {
public:
    CBattleParameters() = default;
    ~CBattleParameters() override = default;

    // Loads the map and order of battle, then the named parameter-data file (it must exist).
    // True only when both steps succeed; an empty third name keeps the parameter data.
    bool LoadDataFiles() override;

    // The movement points of an entry by its unit's kind and arm and its flags.
    int GetMovementAllowance(const CStackEntry& entry) const;

    // Stack queries (a selection names positions of the hex, see CBattleBase).
    // The men of the combat units in the hex, an artillery unit counting 50 per gun; a sum
    // beyond the range of int is clamped to it.
    int GetHexStrength(int column, int row) const;
    int GetSelectedStrength(int column, int row, const CSelection& selection) const;
    int CountNonLeaders(int column, int row) const;
    int CountSelectedNonLeaders(int column, int row, const CSelection& selection) const;
    bool HasLeader(int column, int row) const;
    // Some supply wagon in the hex has at least `amount`.
    bool HasSupply(int column, int row, int amount) const;
    // Every selected entry is a leader or in formation.
    bool IsSelectionMounted(int column, int row, const CSelection& selection) const;
    // Every selected entry is a gun.
    bool AreAllGuns(int column, int row, const CSelection& selection) const;
    // `flag` is set, the side not to move holds the hex and every entry there is a leader.
    bool HoldsOnlyEnemyLeaders(bool flag, int column, int row) const;
    // The selection has strength and the target hex holds only enemy leaders.
    bool CanCaptureLeaders(int column, int row, int targetColumn, int targetRow,
                           const CSelection& selection) const;
    // Some entry is committed to the declared melee.
    bool HasMeleeAttacker(int column, int row) const;
    // Every selected non-leader is aboard, and there is at least one.
    bool IsSelectionAboard(int column, int row, const CSelection& selection) const;

    CParameterData m_parameters;

private:
    long long StrengthOf(const CStackEntry& entry) const;
};
