// CBattleAIMovement: layer 24 of the battle object: the computer opponent's movement, one step
// at a time.
#pragma once

#include <climits>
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

class CBattleAIMovement : public CBattleAIFire {
public:
    CBattleAIMovement() = default;
    ~CBattleAIMovement() override;

    // One step of the computer's movement for the side to move: places one arrived group, or
    // moves, re-forms or turns one stack. `narrative` gets the step's text (also kept in
    // m_movementNarrative); `hexes` the hexes of the moved stack's path, the last one where it
    // ended. An empty narrative means that nothing is left to do this phase (or that the phase
    // has used up its steps, GetMovementStepCap); the next call then starts again from the
    // first order. Only a step that changed the battle has a narrative.
    void DoMovementStep(CText& narrative, CHexList& hexes);

    // Empties the phase's tried set and its step count (at every phase advance; ResetMovementState
    // does it too).
    void ClearMovementTried();
    // The unit's entry was tried this phase and changed nothing: the steps pass it by.
    bool IsMovementTried(const COobNode* unit) const { return m_movementTried.contains(unit); }
    // The steps with a narrative this phase.
    int GetMovementStepCount() const { return m_movementSteps; }
    // The most steps one phase's movement takes: 20 for each entry of the side to move (on the
    // map or arrived) and 100 more, fixed at the phase's first step. 0 before it.
    int GetMovementStepCap() const { return m_movementStepCap; }

    // Goal and alternate hexes none, alternation state 0: a new line begins. The tried set is
    // emptied as well.
    void ResetMovementState();

    // Sets the reinforcements-pending flag, reads a saved battle through the layers below, then
    // (unless it is a new scenario) the goal, alternate hex and alternation state. A hex neither
    // on the map nor none, or a state outside 0-2, fails. False on any failure.
    bool ReadBattle(std::istream& in, bool newScenario);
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
    CText m_movementNarrative;            // the text of the last step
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

    // Steps (BattleAIMovement.cpp).
    // The body of a step; true when it changed the battle.
    bool RunMovementStep(CText& narrative, CHexList& hexes);
    // Places the first arrived group that can be placed; false when none could.
    bool PlaceReinforcements(CText& narrative, CHexList& hexes);
    // The current order's march, deployment or lone units' move.
    bool MoveOrder(CAIOrder& order, CText& narrative, CHexList& hexes);
    bool MarchOrder(CAIOrder& order, CText& narrative, CHexList& hexes);
    bool DeployOrder(CAIOrder& order, CText& narrative, CHexList& hexes);
    bool MoveLoneUnits(CAIOrder& order, CText& narrative, CHexList& hexes);
    // Deploys one unit of the order from the sweep hex into the line.
    AIMoveResult DeployUnit(CAIOrder& order, CHexLocation hex, CStackEntry& unit, CText& narrative,
                            CHexList& hexes);
    // The next goal for a unit of strength `strength` under an order of type `type`.
    void ChooseSlot(CHexLocation unitHex, int strength, int type);
    // The unit may move in the order's march or as a lone unit.
    bool IsEligibleUnit(const CAIOrder& order, const CStackEntry& entry, CHexLocation hex) const;
    // Artillery in action should stand at the hex (formation aside).
    bool ShouldUnlimberAt(const CStackEntry& entry, CHexLocation hex) const;
    // An own infantry or cavalry entry stands within half the contact distance, and the side
    // has artillery ammunition.
    bool IsSupportedArtillery(CHexLocation hex) const;

    // The sweep actions (BattleAIMovementSweep.cpp).
    // Tries the entries of the order at the sweep hexes with the actions in their order.
    bool MoveSweep(CAIOrder& order, CText& narrative, CHexList& hexes);
    AIMoveResult TrySweepActions(CAIOrder& order, CHexLocation hex, CStackEntry& entry,
                                 CText& narrative, CHexList& hexes);
    AIMoveResult CaptureObjective(CHexLocation hex, CStackEntry& entry, CText& narrative,
                                  CHexList& hexes);
    AIMoveResult MoveSupplyWagon(CHexLocation hex, CStackEntry& entry, CText& narrative,
                                 CHexList& hexes);
    AIMoveResult MoveLeader(CHexLocation hex, CStackEntry& entry, CText& narrative,
                            CHexList& hexes);
    AIMoveResult WithdrawRouted(CHexLocation hex, CStackEntry& entry, CText& narrative,
                                CHexList& hexes);
    AIMoveResult ComeOutOfColumn(CHexLocation hex, CStackEntry& entry, CText& narrative,
                                 CHexList& hexes);
    AIMoveResult FaceEnemy(CHexLocation hex, CStackEntry& entry, CText& narrative, CHexList& hexes);
    AIMoveResult WithdrawUnsupportedArtillery(CHexLocation hex, CStackEntry& entry,
                                              CText& narrative, CHexList& hexes);
    AIMoveResult UnlimberArtillery(CHexLocation hex, CStackEntry& entry, CText& narrative,
                                   CHexList& hexes);
    AIMoveResult MoveGun(CHexLocation hex, CStackEntry& entry, CText& narrative, CHexList& hexes);

    // Movers, turns and narratives (BattleAIMovers.cpp).
    // The march of the stack toward `goal` (mover M); `goal` follows the stack's trail.
    AIMoveResult MarchStack(CMover& mover, CHexLocation& goal, int stopDistance, bool weakened,
                            CText& narrative, CHexList& hexes);
    // The careful move of the stack toward `goal` (mover C) under order `order`.
    AIMoveResult MoveCarefully(CMover& mover, const CAIOrder& order, CHexLocation& goal,
                               CCarefulLimits limits, bool weakened, CText& narrative,
                               CHexList& hexes);
    // The stack withdraws from the enemy while it is nearer than `limit` (walk W).
    AIMoveResult WithdrawStack(CMover& mover, double limit, CText& narrative, CHexList& hexes);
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
    // Narratives.
    // `header` with the place and the name lines (no names under the side's fog of war), or
    // `unseen` where the place may not be shown.
    void NarrateStart(CText& narrative, const char* header, const char* unseen, CHexLocation hex,
                      const std::vector<CStackEntry*>& entries) const;
    // The end hex spotted, then "to hex" with its place.
    void NarrateEnd(CText& narrative, CHexLocation hex);
    // The name line of an entry, empty under the side's fog of war.
    CText NameLine(const CStackEntry& entry) const;

    // Marks the entries tried for the rest of the phase.
    void MarkTried(const std::vector<CStackEntry*>& entries);
    // The entry belongs to the order: its organisation or its unit is the order's unit.
    static bool BelongsToOrder(const CAIOrder& order, const CStackEntry& entry);
    int SideToMove() const { return m_clock.m_side; }
    // The side to move holds the hex.
    bool IsOwnHex(CHexLocation hex) const;

private:
    std::unordered_set<const COobNode*> m_movementTried;  // per phase
    int m_movementSteps = 0;                              // steps with a narrative this phase
    int m_movementStepCap = 0;                            // fixed at the phase's first step
};
