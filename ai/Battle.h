// CBattle: layer 25, the battle object itself, with the computer opponent's control modes, its
// script queries and its objectives.
#pragma once

#include <array>
#include <iosfwd>

#include "ai/BattleAIMovement.h"
#include "ai/ObjectiveTarget.h"
#include "ai/OrganisationArea.h"
#include "engine/Random.h"

class CBattle : public CBattleAIMovement {
public:
    CBattle();
    ~CBattle() override;

    // Empties the objective targets and the commander leaders (they point into the order of
    // battle), then loads through the layers below.
    bool LoadDataFiles() override;

    // The top of the battle-file reader chain.
    bool ReadBattle(std::istream& in, bool newScenario = false);
    // The top of the battle-file writer chain; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;
    // Starts a new battle from a scenario through the phase layer.
    bool StartFromScenario(std::istream& in);

    // Scripts (BattleScripts.cpp).
    // The node's side has commander leaders and the node or one of its superiors has an order
    // led by one of them.
    bool IsUnderReview(const COobNode* node) const;
    // Takes every due entry of the current script for the order's unit out of the script; unless
    // the unit is under review, the order takes each entry's type and hex and `changed` is set.
    void ApplyScriptEntries(CAIOrder& order, bool& changed);
    // Turns every due entry of the current script for a unit-level node of the side to move that
    // is not under review into that node's order, at the end of the side's list.
    void ApplyUnitScriptEntries();
    // The hex of the latest entry of the script, strictly before the entry's time, with a hex,
    // for the entry's node or a superior; the later of equal times. None when there is none.
    CHexLocation GetScriptObjective(int script, const CAIScriptEntry& entry) const;
    // The earliest time, strictly after the entry's, of an entry of the script for the entry's
    // node or a superior; 1 January 1866 12:00 ("no later entry") when there is none.
    CGameTime GetNextScriptTime(int script, const CAIScriptEntry& entry) const;
    // Replaces the list by one record per distinct node of the script's entries, in entry order.
    void CollectScriptOrganisations(int script, COrganisationAreaList& areas) const;
    // Every entry on the map and in the scheduled groups (at the group's hex) widens the record
    // of each node at or above its unit; a commanding leader's hex also becomes the record's hex.
    void ComputeScriptAreas(COrganisationAreaList& areas) const;
    // The node's record's leader hex, else the centre of its rectangle; none without a record.
    CHexLocation GetScriptAreaCentre(const COobNode* node,
                                     const COrganisationAreaList& areas) const;

    // Objectives (BattleObjectives.cpp).
    // One target for every hex with an objective value, columns outer.
    void BuildObjectiveTargets();
    // Support and the contested mark of every target, for `side` against the other side.
    void ScoreObjectives(int side);
    // The weights of the targets the other side holds, by support between the smallest and the
    // largest; all 1.0 when the supports are equal.
    void WeightObjectives(int side);
    // A roulette choice among the contested targets the other side holds, else the nearest
    // target it holds; null for none.
    CObjectiveTarget* ChooseAttackObjective(int side);
    // The contested target of `side` with the least support (ties drawn), else its target
    // nearest the enemy; null for none.
    CObjectiveTarget* ChooseDefenceObjective(int side);
    // The target held by `owner` nearest to a hex of the other side; of equal distances the later
    // one. Null when owner holds none.
    CObjectiveTarget* ChooseNearestObjective(int owner) const;

    CObjectiveTargetList m_objectiveTargets;
    std::array<CUnitList, 2> m_commanderLeaders;  // the leaders a person commands, per side
    CRandomPtr m_objectiveRandom;                 // the defence choice's ties, from the clock

private:
    // Offers one entry at `hex` to the records of ComputeScriptAreas.
    static void OfferToScriptAreas(const CStackEntry& entry, CHexLocation hex,
                                   COrganisationAreaList& areas);
};
