// CBattleAIMovement: layer 24 of the battle object: the computer opponent's movement, one step
// at a time.
#pragma once

#include <climits>
#include <functional>
#include <iosfwd>
#include <unordered_set>
#include <vector>

#include "ai/BattleAIFire.h"
#include "engine/HexLocation.h"
#include "engine/Text.h"

// What one attempt to act with an entry came to.
enum class AIMoveResult {
    kNotApplicable,  // its conditions did not hold
    kNoChange,       // it was tried and changed nothing
    kActed,          // something moved, changed formation or facing, left the map or was placed
};

// What a movement step tells: its text, and the hexes of the moved stack's path, the last one
// where it ended.
struct CMoveStepReport {
    CText m_narrative;
    CHexList m_hexes;
};

class CBattleAIMovement : public CBattleAIFire {
public:
    CBattleAIMovement() = default;
    ~CBattleAIMovement() override;

    // One step of the computer's movement for the side to move: places one arrived group, or
    // moves, re-forms or turns one stack, and tells of it in `step` (the narrative also kept in
    // m_movementNarrative). An empty narrative means that nothing is left to do this phase; the
    // next call then starts again from the first order. Only a step that changed the battle has
    // a narrative.
    void DoMovementStep(CMoveStepReport& step);

    // Empties the phase's tried sets (at every phase advance; ResetMovementState does it too).
    void ClearMovementTried();
    // The unit's entry was tried this phase and changed nothing (in the order's own move or in
    // the sweep actions): the steps pass it by there.
    bool IsMovementTried(const COobNode* unit) const {
        return m_orderTried.contains(unit) || m_sweepTried.contains(unit);
    }

    // Goal and alternate hexes none, alternation state 0: a new line begins. The tried set is
    // emptied as well.
    void ResetMovementState();

    // Sets the reinforcements-pending flag, reads a saved battle through the layers below, then
    // (unless it is a new scenario) the goal, alternate hex and alternation state. A hex neither
    // on the map nor none, or a state outside 0-2, fails. False on any failure.
    [[nodiscard]] bool ReadBattle(std::istream& in, bool newScenario);
    // Writes the battle through the layers below, then this layer's line; false when the
    // stream failed.
    bool WriteBattle(std::ostream& out) const;

    // Rules of facing.
    // Facing `facing` at the hex is safe: none of its four hexsides other than the front leads
    // to a hex on the map nearer the enemy that the side to move does not hold.
    bool IsSafeFacing(CHexLocation hex, CHexDirection facing) const;
    // The facing an entry facing `from` at the hex turns to: the nearest safe one, one, two or
    // three hexsides away, the clockwise one of a safe pair when RandomReal is at least 0.5.
    // None when no facing is safe.
    CHexDirection ChooseSafeFacing(CHexLocation hex, CHexDirection from) const;

    // The movement state (stored with the battle: goal, alternate hex and alternation state).
    CText m_movementNarrative;  // the text of the last step
    // The 1-based place in the side's arrived list (before it left) of the group the last step
    // placed; 0 when it placed none. Not stored: it only tells the peers of that step.
    int m_placedGroup = 0;
    bool m_reinforcementsPending = true;  // arrived groups may still need placing this phase
    CHexLocation m_goalHex;               // where the current order's next stack heads
    CHexLocation m_alternateHex;          // the other end of the line being formed
    int m_alternationState = 0;           // 0 single-ended line; 1 and 2 the two ends

protected:
    // The stack being moved in one step: its hex and its entries (not owned).
    struct CMover {
        CHexLocation m_hex;
        std::vector<CStackEntry*> m_entries;
    };
    // The limits of a careful move: it stops at or inside `lo` and at or beyond `hi`.
    struct CCarefulLimits {
        int m_lo = 0;
        int m_hi = INT_MAX;
    };

    using CTriedSet = std::unordered_set<const COobNode*>;

    // Steps (BattleAIMovement.cpp).
    // The body of a step; true when it changed the battle.
    bool RunMovementStep(CMoveStepReport& step);
    // Places the first arrived group that can be placed; false when none could.
    bool PlaceReinforcements(CMoveStepReport& step);
    // The current order's march, deployment or lone units' move.
    bool MoveOrder(CAIOrder& order, CMoveStepReport& step);
    bool MarchOrder(CAIOrder& order, CMoveStepReport& step);
    bool DeployOrder(CAIOrder& order, CMoveStepReport& step);
    // An order whose units all stand in their line around the leader: the commander's stack
    // moves carefully toward the order's target, once a phase, and the line forms on it anew.
    bool AdvanceLine(CAIOrder& order, CMoveStepReport& step);
    bool MoveLoneUnits(CAIOrder& order, CMoveStepReport& step);
    // The first unit of the order in the hex that may march: no movement used, neither routed
    // nor fixed, not tried; null for none.
    CStackEntry* FindMarchingUnit(const CAIOrder& order, CHexLocation hex) const;
    // The eligible unit of the order's area with no movement used nearest to `to` (ties drawn
    // from the sweep seed), its hex in `hex`; null for none.
    CStackEntry* ChooseNearestUnit(const CAIOrder& order, CHexLocation to, CHexLocation& hex) const;
    // Artillery that marched onto its target unlimbers where it should, facing safely.
    void UnlimberOnArrival(const CMover& mover);
    // Deploys one unit of the order from the sweep hex into the line.
    AIMoveResult DeployUnit(CAIOrder& order, CHexLocation hex, CStackEntry& unit,
                            CMoveStepReport& step);
    // The next goal for a unit of strength `strength` under an order of type `type`.
    void ChooseSlot(CHexLocation unitHex, int strength, int type);
    // The unit may move in the order's march or as a lone unit.
    bool IsEligibleUnit(const CAIOrder& order, const CStackEntry& entry, CHexLocation hex) const;
    // Artillery in action should stand at the hex (formation aside).
    bool ShouldUnlimberAt(const CStackEntry& entry, CHexLocation hex) const;
    // An own infantry or cavalry entry stands within half the contact distance, and the side
    // has artillery ammunition.
    bool IsSupportedArtillery(CHexLocation hex) const;
    // The enemy has spotted the hex (seen value 1).
    bool IsSpottedByEnemy(CHexLocation hex) const;
    // The side to move has artillery ammunition left.
    bool HasArtilleryAmmunition() const;

    // The sweep actions (BattleAIMovementSweep.cpp).
    // Tries the entries of the order at the sweep hexes with the actions in their order.
    bool MoveSweep(CAIOrder& order, CMoveStepReport& step);
    // The nine actions in their order until one acts: kNoChange when one was tried in vain.
    [[nodiscard]] AIMoveResult TrySweepActions(CHexLocation hex, CStackEntry& entry,
                                               CMoveStepReport& step);
    AIMoveResult CaptureObjective(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult MoveSupplyWagon(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult MoveLeader(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult WithdrawRouted(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult ComeOutOfColumn(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult FaceEnemy(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult WithdrawUnsupportedArtillery(CHexLocation hex, CStackEntry& entry,
                                              CMoveStepReport& step);
    AIMoveResult UnlimberArtillery(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    AIMoveResult MoveGun(CHexLocation hex, CStackEntry& entry, CMoveStepReport& step);
    // Where the leader of `organisation` at `hex` goes: the nearest hex of his organisation's
    // units, or of his parent's when his has none on the map; none when he stays.
    CHexLocation FindLeaderTarget(CHexLocation hex, const COobNode* organisation) const;
    // The nearest hex of the wagon's commanding leader, else of any brigade's; none for none.
    CHexLocation FindWagonLeaderHex(CHexLocation hex, const CStackEntry& wagon) const;
    // The nearest other hex of the side to move holding an entry for which `holds` is true (ties
    // drawn from the sweep seed); none for none.
    CHexLocation FindNearestOwnHex(CHexLocation from,
                                   const std::function<bool(const CStackEntry&)>& holds) const;
    // The side to move holds the hex with an entry for which `holds` is true.
    bool HexHoldsOwn(CHexLocation hex, const std::function<bool(const CStackEntry&)>& holds) const;
    // `header` with the place and the entry's name line; "Movement at unknown location" where
    // the place may not be shown.
    void NarrateInPlace(CText& narrative, const char* header, CHexLocation hex,
                        const CStackEntry& entry) const;

    // Movers, turns and narratives (BattleAIMovers.cpp).
    // The march of the stack toward `goal` (mover M); `goal` follows the stack's trail.
    AIMoveResult MarchStack(CMover& mover, CHexLocation& goal, int stopDistance, bool weakened,
                            CMoveStepReport& step);
    // The march's walk from `start` along `path` until a stop rule or a refused step; the hex
    // reached. `moved` and `goal` follow the steps taken.
    CHexLocation WalkMarch(const CHexList& path, CHexLocation start, int stopDistance,
                           bool weakened, CSelection& selection, bool& moved, CHexLocation& goal,
                           CHexList& hexes);
    // The careful move of the stack toward `goal` (mover C) under order `order`.
    AIMoveResult MoveCarefully(CMover& mover, const CAIOrder& order, CHexLocation& goal,
                               CCarefulLimits limits, bool weakened, CMoveStepReport& step);
    // The careful move's walk along `path` from the mover's hex, inside the band of enemy
    // distances, the mover following each step; the hex reached. `moved` follows the steps
    // taken; `changed` is set when the stack turned to face the enemy on the way.
    CHexLocation WalkCarefully(CMover& mover, const CAIOrder& order, const CHexList& path,
                               CCarefulLimits limits, bool weakened, CSelection& selection,
                               bool& moved, bool& changed, CHexList& hexes);
    // The careful move's start at the mover's hex: into column when the path's first step
    // crosses a creek or water, else, unless `far`, out of column and the order's facing. True
    // when any entry changed.
    bool PrepareCarefulMove(const CMover& mover, const CAIOrder& order, const CHexList& path,
                            bool far);
    // The stack withdraws from the enemy while it is nearer than `limit` (walk W).
    AIMoveResult WithdrawStack(CMover& mover, double limit, CMoveStepReport& step);
    // The order's wanted facing at the hex, or each unsafe facing made safe; true when any
    // entry turned.
    bool ApplyFacingStep(const CMover& mover, const CAIOrder& order);
    // Every entry whose facing is unsafe at the hex turns to a safe one; true when any turned.
    bool TurnUnsafeEntries(const CMover& mover);
    // Turns the entries (all facing `from`, at the hex) to `to`; true when they turned.
    bool TurnEntries(CHexLocation hex, const std::vector<CStackEntry*>& entries, CHexDirection from,
                     CHexDirection to);
    // Changes the formation of each of the entries at the hex; true when any changed.
    bool ChangeFormations(CHexLocation hex, const std::vector<CStackEntry*>& entries);
    // The 1-based positions of the entries in the hex's stack.
    CSelection SelectionOf(CHexLocation hex, const std::vector<CStackEntry*>& entries) const;
    // Rebuilds the mover's entries from a selection of its hex (after a move shortened it).
    void ResolveMover(CMover& mover, const CSelection& selection) const;
    // A road runs along some hexside of the hex.
    bool HasRoadHexside(CHexLocation hex) const;
    // The step from `from` to `to` crosses a creek, or starts or ends in Water; false for none.
    bool CrossesCreekOrWater(CHexLocation from, CHexLocation to) const;
    // Some selected unit, neither disrupted nor routed, has used half its movement allowance.
    bool HasUsedHalfAllowance(CHexLocation hex, const CSelection& selection) const;
    // A non-leader in column that has moved this phase stands in the hex.
    bool HoldsMovedColumn(CHexLocation hex) const;
    // The selection at `at` moves to the adjacent `next`, which becomes `at`; the first move
    // records `at` before it in `hexes` and sets `moved`. False when the move was refused.
    bool StepTo(CHexLocation& at, CHexLocation next, CSelection& selection, bool& moved,
                CHexList& hexes);
    // The path of the mover's entries toward `goal`.
    void BuildPath(const CMover& mover, CHexLocation goal, CHexList& path);
    // The hex is an exit objective of the side to move and no automatic fire is pending.
    bool IsOwnExitObjective(CHexLocation hex) const;
    // The selection leaves the map at the hex, narrated; false when the removal was refused.
    bool RemoveAtExit(CHexLocation hex, const CSelection& selection, CText& narrative);

    // Narratives.
    // `header` with the place and the name lines (no names under the side's fog of war), or
    // `unseen` where the place may not be shown.
    void NarrateStart(CText& narrative, const char* header, const char* unseen, CHexLocation hex,
                      const std::vector<CStackEntry*>& entries) const;
    // The end hex spotted, then "to hex" with its place.
    void NarrateEnd(CText& narrative, CHexLocation hex);
    // The name line of an entry, empty under the side's fog of war.
    CText NameLine(const CStackEntry& entry) const;

    // Marks the entry's unit tried in the set for the rest of the phase.
    static void MarkTried(const CStackEntry* entry, CTriedSet& set);
    // The entry is still in the hex and has used no more movement than `usedBefore`: what it
    // did cost nothing and could come round again.
    bool StayedAtNoCost(CHexLocation hex, const CStackEntry* entry, int usedBefore) const;
    // The entry belongs to the order: its organisation or its unit is the order's unit.
    static bool BelongsToOrder(const CAIOrder& order, const CStackEntry& entry);
    int SideToMove() const { return m_clock.m_side; }
    // The side to move holds the hex.
    bool IsOwnHex(CHexLocation hex) const;

private:
    CTriedSet m_orderTried;  // passed by in the orders' own moves this phase
    CTriedSet m_sweepTried;  // passed by in the sweep actions this phase
};
