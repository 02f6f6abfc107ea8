// CBattle: layer 25, the battle object itself, with the computer opponent's control modes, its
// script queries and its objectives.
#pragma once

#include <array>
#include <iosfwd>
#include <vector>

#include "ai/BattleAIMovement.h"
#include "ai/ObjectiveTarget.h"
#include "ai/OrganisationArea.h"
#include "engine/Random.h"

// Control modes of a side.
enum AIControlMode : int {
    kManualControl = 0,     // a person plays the side
    kCommanderControl = 1,  // the computer plans; a person reviews his leaders' orders
    kAutomaticControl = 2,  // the computer plays the side
};

class CBattle : public CBattleAIMovement {
public:
    CBattle();
    ~CBattle() override;

    // The side's mode is not Manual and no commander leader was chosen for it.
    bool IsComputerSide(int side) const override;
    // The caption of the layers below, with " A/I Control" while the side to move is not Manual.
    CText GetTurnCaption() const override;
    // Empties the objective targets, the pending orders, the commander leaders and the fire and
    // melee choices tried (they point into the order of battle), then loads through the layers
    // below.
    bool LoadDataFiles() override;

    // Control modes (Battle.cpp). Each empties the side's orders.
    // Mode 0, fog of war off, no commander leaders.
    void SetManualControl(int side);
    // Mode 2 with the fog-of-war flag given; plans at once when the side is to move.
    void SetAutomaticControl(int side, bool fog);
    // Mode 1, fog of war off, a copy of the leaders; plans at once when the side is to move.
    void SetCommanderControl(int side, const CUnitList& leaders);
    // Sets the fog-of-war flag alone.
    void SetAIFogOfWar(int side, bool fog);
    // Both sides Manual, each keeping its fog-of-war flag: a battle read from another player's
    // copy, whose choice of who plays a side is his own.
    void SetBothSidesManual();
    // The side's mode (0 Manual, 1 Commander Control, 2 Automatic); 0 for another side.
    int GetControlMode(int side) const;
    // The leaders a person commands under Commander Control.
    const CUnitList& GetCommanderLeaders(int side) const;
    // Stores a copy of the leaders alone; nothing is planned again.
    void SetCommanderLeaders(int side, const CUnitList& leaders);
    // The reset of the layers below, then no orders, no current order, both sides Manual
    // without fog of war and without commander leaders.
    void ResetAI();

    // Starts a new battle from a scenario with the modes and fog flags given; the report and the
    // lists are those of CBattlePhases::StartBattle. Once the scenario has been read, a side to
    // move that is not Manual has its orders planned. False when the scenario cannot be read.
    bool StartFromScenario(std::istream& in, std::array<int, 2> modes, std::array<bool, 2> fog,
                           CText& report, CPositionList& arrivals, CPositionList& releases,
                           CHexList& hexes);
    // A new battle with both sides Manual.
    bool StartFromScenario(std::istream& in);
    // The computer opponent's part of a phase advance, after the clock has advanced: a Manual
    // side to move loses its orders, the movement state is reset, the units tried by movement,
    // fire and melee may act again, the phase-end checks run
    // (CBattleAIOrders::AdvancePhase) and a side to move that is not Manual is planned (at a
    // Movement phase always, else when it has no orders) or, keeping its orders, has its
    // planning views made afresh. Answers the phase report.
    CText AdvancePhase(CHexList& redraw, CHexList& retreatRedraw, CPositionList& arrivals,
                       CPositionList& releases);

    // The top of the battle-file reader chain: the layers below, then the modes, fog flags,
    // commander leaders and pending orders. Leaders and orders naming nothing are dropped; a
    // mode outside 0-2 or a count below 0 fails. False on any failure. Read at a phase start,
    // the battle plays on as it would have without the save: the planning views of a side to
    // move that is not Manual are made as that phase start made them.
    bool ReadBattle(std::istream& in, bool newScenario = false);
    // The top of the battle-file writer chain; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;

    // Planning (BattlePlanning.cpp).
    // Fills the distance grid, rebuilds the summaries and objective targets for the side to move
    // and makes the pending list: one top-level order per top-level organisation of the side.
    void PlanOrders();
    // Issues pending orders, last first, until one is for review: then true with it and its
    // sub-organisations' orders (it stays pending). False once nothing is pending, after the
    // closing steps (arrivals, fall-backs, counter-attack, unit script entries).
    bool NextOrderForReview(CAIOrder& order, CAIOrderList& subOrders);
    // Takes the last pending order out, stores `order` at the front of its side's orders and
    // makes every order of `subOrders` pending.
    void IssuePendingOrder(const CAIOrder& order, const CAIOrderList& subOrders);
    // The node is a commander leader of the side to move; false for null.
    bool IsCommanderLeader(const COobNode* node) const;
    // The orders waiting to be distributed and issued, processed from the end.
    const CAIOrderList& GetPendingOrders() const { return m_pendingOrders; }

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
    // Modes of side 0 or 1; an index for any other value.
    static std::size_t Index(int side) { return side == 0 ? 0 : 1; }
    // The side's orders go, and a side to move that the computer now plans for is planned.
    void EmptyAndPlan(int side);
    // The movement, fire and melee layers forget the units they tried in this phase.
    void EmptyTriedSets();
    // What planning and the closing steps see of the side to move, made from the battle as it
    // stands without planning: the distance grid, the summaries, the objective targets and, at
    // a Movement phase, the current order's enemy distances. A phase start that keeps the
    // orders makes them, and so does a read, which then finds them as play left them.
    void MakePlanningViews();
    bool ReadCommanderLeaders(std::istream& in, int side);

    // Planning (BattlePlanning.cpp).
    // The top-level order of a top-level organisation of the side to move.
    CAIOrder MakeTopLevelOrder(COobNode* organisation, int posture);
    // Fills `subOrders` with the orders of the order's direct sub-organisations (made as "No
    // Order" where they have none); true when the order differs from the one in the table.
    bool SplitOrder(const CAIOrder& order, CAIOrderList& subOrders);
    // P's leader is a commander leader of the side to move, not anonymous, and not P itself.
    bool NeedsReview(const CAIOrder& order) const;
    // Arrivals, fall-backs, the counter-attack and the unit script entries.
    void RunClosingSteps();
    void SendArrivals();
    void FallBackSpentOrganisations();
    // The hex a spent organisation at `from` falls back to; none when it cannot move away.
    CHexLocation FindFallBackHex(CHexLocation from) const;
    void CounterAttack();

    // Distribution (BattleDistribution.cpp).
    // Shares order P out over its sub-organisations' orders.
    void DistributeOrder(const CAIOrder& order, CAIOrderList& subOrders, bool changed);
    void DistributeByArmyRule(const CAIOrder& order, CAIOrderList& subOrders, bool changed);
    void DistributeByGeneralRule(const CAIOrder& order, CAIOrderList& subOrders, bool changed);
    // The sub-organisation may take a new order of type `type`.
    bool QualifiesForOrder(const CAIOrder& subOrder, int type);
    // Places the candidates one by one on the target or beside it, appending each to
    // `subOrders`; `used` holds the hexes already taken.
    void PlaceByFlankRule(const CAIOrder& order, CAIOrderList& candidates, CAIOrderList& subOrders,
                          std::vector<CHexLocation>& used, bool parentMounted,
                          bool parentArtillery);
    // The spacing of the flank points beside the used hexes.
    int FlankSpacing(const CAIOrder& order) const;
    // The candidate has strength and stands on the map.
    bool HasPlacingStrength(const CAIOrder& candidate);
    // The candidate with strength nearest the point; the first of equals; null when none has.
    CAIOrder* NearestPlacingCandidate(CAIOrderList& candidates, CHexLocation point);
    // The candidate with strength nearest either flank point, and that point in `point`; equal
    // distances are decided by a draw each. Null when no candidate has strength.
    CAIOrder* ChooseAttackFlank(CAIOrderList& candidates, CHexLocation left, CHexLocation right,
                                CHexLocation& point);
    // The flank point a defence takes: the one nearer the enemy (`byEnemy`) or the target; a
    // draw decides between equals.
    CHexLocation ChooseDefenceFlank(CHexLocation left, CHexLocation right, CHexLocation target,
                                    bool byEnemy) const;

    std::array<int, 2> m_controlModes = {kManualControl, kManualControl};
    CAIOrderList m_pendingOrders;
    // The closing steps are due once per phase advance, planning run or read.
    bool m_closingStepsDue = false;

    // Offers one entry at `hex` to the records of ComputeScriptAreas.
    static void OfferToScriptAreas(const CStackEntry& entry, CHexLocation hex,
                                   COrganisationAreaList& areas);
};
