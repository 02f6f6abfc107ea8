// CBattleMovement: layer 7 of the battle object: moving units hex by hex, the time of day, the
// removal of units at exits, the placement of reinforcements, and the orders that change a
// stack in place (facing, formation, extended order, stack order).
#pragma once

#include "engine/battle/BattleFatigue.h"

// Every operation that carries out an order answers an empty text when it was done and its
// refusal text otherwise; the Try forms answer a flag and leave the refusal in GetRefusal. A
// refused order changes nothing, except that a move may shorten the selection (the selection
// limit) and that turning and formation orders keep the undo snapshot they took. A selection
// whose positions do not name distinct entries of the hex is refused as an impossible move.
class CBattleMovement : public CBattleFatigue {
public:
    CBattleMovement() = default;
    ~CBattleMovement() override;

    // The refusal of the last failing check; only meaningful right after it.
    const char* GetRefusal() const { return m_refusal; }

    // Time of day, by the clock and the parameter data's dawn, dusk and twilight.
    // From dawn (inclusive) to dusk (exclusive).
    bool IsDaylight() const;
    // The twilight hours from dawn.
    bool IsDawn() const;
    // The twilight hours up to dusk.
    bool IsDusk() const;

    // Moves.
    // Moves the selected entries of (c1, r1) to the adjacent (c2, r2) under every movement
    // rule; the selection may come back shorter (the entries cut by the stacking limit stay
    // behind) and then names the moved entries at the destination, 1, 2, ... `capture` gets the
    // names of captured lone enemy leaders after "*** Captured units ***\n", or is emptied.
    CText MoveUnits(int c1, int r1, int c2, int r2, CSelection& selection, CText& capture);
    bool TryMoveUnits(int c1, int r1, int c2, int r2, CSelection& selection, CText& capture);
    // TryMoveUnits without a capture text, for the computer opponent.
    bool TestMove(int c1, int r1, int c2, int r2, CSelection& selection);
    // The legality of the move alone; may shorten the selection (the stacking limit).
    bool CanMoveUnits(int c1, int r1, int c2, int r2, CSelection& selection);
    // The legality of a move that another copy of this battle made, boats included: every rule
    // but the one that hangs on what the mover saw (a routed unit's distance to the enemies it
    // knows of), and a selection that the limit would cut is refused.
    bool CanHaveMoved(int c1, int r1, int c2, int r2, const CSelection& selection);
    // The legality of a boat move (every selected entry a gun).
    bool CanMoveBoats(int c1, int r1, int c2, int r2, const CSelection& selection);
    // The water rules of a move (fords, bridges, boats, frozen water).
    bool CanEnterHex(int c1, int r1, int c2, int r2, const CSelection& selection);
    // The checks of one entry moving from (c1, r1) to the adjacent (c2, r2) with `moving`
    // non-leaders.
    bool CanMoveUnit(const CStackEntry& entry, int c1, int r1, int c2, int r2, int moving);
    // The movement points the entry spends to leave (column, row) across `direction` with
    // `moving` non-leaders; 0 when it cannot make the move.
    int GetMoveCost(const CStackEntry& entry, int column, int row, CHexDirection direction,
                    int moving) const;
    // The move follows a road or trail, or a bridge's axis, with at most one non-leader moving
    // (which then enters a hex without non-leaders).
    bool IsRoadMove(int c1, int r1, int c2, int r2, int moving) const;
    // The distance to the nearest hex within 7 hexes (a square box) that shows units of the
    // enemy of `side`; at most 7, and 7 when there is none.
    int GetNearestEnemyDistance(int column, int row, int side) const;
    // Cuts the selection at the first entry that would take it past the stacking limit, the
    // counter limit or one supply wagon; leaders never count.
    void LimitSelection(int column, int row, CSelection& selection) const;

    // Removal and placement.
    // The selected units leave the map through the exit hex they stand in.
    CText RemoveFromMap(int column, int row, const CSelection& selection);
    bool TryRemoveFromMap(int column, int row, const CSelection& selection);
    // Some side of the hex leads off the map, or into a Blocked hex by road or without a creek.
    bool IsExitHex(int column, int row) const;
    // Places an arrived group at its entry hex (the enemy near a protected entry hex routs or,
    // in the hex itself, is removed); the changed hexes join `redraw`. The group stays in its
    // list: the caller deletes it once it is placed.
    CText PlaceUnit(const CUnitGroup& group, CHexList& redraw);
    bool TryPlaceUnit(const CUnitGroup& group, CHexList& redraw);

    // Stack order.
    CText MoveToTopOfStack(int column, int row, const CSelection& selection);
    CText MoveToBottomOfStack(int column, int row, const CSelection& selection);
    CText MoveLeadersToTop(int column, int row);
    // Lays the selected counters out again toward the facing (forward) or the rear.
    CText MoveForward(int column, int row, const CSelection& selection);
    CText MoveBackward(int column, int row, const CSelection& selection);

    // Facing, formation and extended order; each spends movement points.
    CText TurnClockwise(int column, int row, const CSelection& selection);
    CText TurnCounterclockwise(int column, int row, const CSelection& selection);
    CText AboutFace(int column, int row, const CSelection& selection);
    CText ChangeFormation(int column, int row, const CSelection& selection);
    CText ChangeExtendedOrder(int column, int row, const CSelection& selection);
    bool TryTurnClockwise(int column, int row, const CSelection& selection);
    bool TryTurnCounterclockwise(int column, int row, const CSelection& selection);
    // Two hexsides at twice the cost (the computer opponent's turns).
    bool TryTurnClockwiseTwice(int column, int row, const CSelection& selection);
    bool TryTurnCounterclockwiseTwice(int column, int row, const CSelection& selection);
    bool TryAboutFace(int column, int row, const CSelection& selection);
    bool TryChangeFormation(int column, int row, const CSelection& selection);
    bool TryChangeExtendedOrder(int column, int row, const CSelection& selection);
    // The legality checks of those orders; `times` is the number of hexsides turned.
    bool CanChangeFacing(int column, int row, const CSelection& selection, int times = 1);
    bool CanAboutFace(int column, int row, const CSelection& selection);
    bool CanChangeFormation(int column, int row, const CSelection& selection);
    bool CanChangeExtendedOrder(int column, int row, const CSelection& selection);
    // The movement points of one hexside turned, an about face, a formation change.
    int GetFacingCost(const CStackEntry& entry) const;
    int GetAboutFaceCost(const CStackEntry& entry) const;
    int GetFormationCost(const CStackEntry& entry) const;

protected:
    // Keeps the refusal and answers false.
    bool Refuse(const char* text) {
        m_refusal = text;
        return false;
    }
    // Answers false, keeping the refusal, for an entry that has fired or meleed this phase.
    bool CheckNotFiredOrMeleed(const CStackEntry& entry) {
        if (entry.HasFlags(kFiredFlag)) {
            return Refuse(kFired);
        }
        if (entry.HasFlags(kMeleedFlag)) {
            return Refuse(kMeleed);
        }
        return true;
    }
    // The text of a command body: empty when done, the refusal otherwise.
    CText Result(bool done) const { return done ? CText() : CText(m_refusal); }
    // Every position names an entry of the hex, none of them twice.
    bool IsValidSelection(int column, int row, const CSelection& selection) const;
    // Water that is not frozen.
    bool IsOpenWater(int column, int row) const;
    // The cost of one movement kind, 0 when impassable.
    int GetKindCost(int kind, int column, int row, CHexDirection direction, bool road) const;
    // The terrain cost of the entered hex plus the hexside cost; 0 when either is impassable.
    int GetTerrainAndHexsideCost(int kind, int column, int row, CHexDirection direction) const;
    // Its parts: what the map and the parameter data give (the entered hex's terrain, the
    // hexside features and the elevation; false when impassable), and the breastworks crossed.
    bool GetMapMoveCost(int kind, int column, int row, CHexDirection direction,
                        long long& cost) const;
    long long GetBreastworksMoveCost(int column, int row, CHexDirection direction) const;

private:
    // Refusals that moves and the orders in place share.
    static constexpr const char* kNotAllowed = "Unit is not allowed to make requested move";
    static constexpr const char* kAllowanceExceeded = "Movement allowance exceeded";
    static constexpr const char* kFired = "Unit that has fired cannot move";
    static constexpr const char* kMeleed = "Unit that has meleed cannot move";
    // The refusals of an order for units of one hex, in the order they are tested.
    struct COrderTexts {
        const char* m_noSelection;
        const char* m_notMovementPhase;
        const char* m_otherSide;
    };
    // The order names units, is given in the Movement phase and to a hex of the side to move.
    bool CanOrderInHex(int column, int row, const CSelection& selection, const COrderTexts& texts);
    // The order is given in the Movement phase, from a hex of the side to move, to a neighbour.
    bool CanStepBetween(int c1, int r1, int c2, int r2);
    bool TryMoveBoats(int c1, int r1, int c2, int r2, CSelection& selection);
    // The legality checks of a move and of one entry's part in it; `bySight` judges what the
    // mover sees too.
    bool CheckMove(int c1, int r1, int c2, int r2, CSelection& selection, bool bySight);
    bool CheckUnitMove(const CStackEntry& entry, int c1, int r1, int c2, int r2, int moving,
                       bool bySight);
    // Lists, records and eliminates the lone enemy leaders of the entered hex.
    CText CaptureUnits(int column, int row);
    // The line-disruption test of a unit in line entering (c2, r2) across `direction`.
    bool DisruptsLine(const CStackEntry& entry, int c1, int r1, int c2, int r2,
                      CHexDirection direction) const;
    // The hexside features and elevation crossed; false when impassable.
    bool GetHexsideCost(int kind, int column, int row, CHexDirection direction,
                        long long& cost) const;
    // The column-infantry cost of arriving in the hex (reinforcements).
    int GetArrivalCost(int column, int row) const;
    bool TryTurn(int column, int row, const CSelection& selection, int steps);
    bool CanTurn(int column, int row, const CSelection& selection, const char* emptyText,
                 bool aboutFace, int times);
    // Adds the formation cost to the movement used and, for cavalry, rescales it to the
    // allowance of the state it changes to.
    void ChargeFormationCost(CStackEntry& entry, bool mountedAfter) const;
    CText StackOrder(int column, int row, const CSelection& selection,
                     void (CBattleBase::*order)(int, int, const CSelection&));
    CText CounterLayout(int column, int row, const CSelection& selection, bool backward);

    const char* m_refusal = "";
};
