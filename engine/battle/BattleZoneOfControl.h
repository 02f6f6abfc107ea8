// CBattleZoneOfControl: layer 4 of the battle object: which hexes lie in an enemy zone of
// control, and the enemy hexes that a unit entering a hex sees next to it.
#pragma once

#include "engine/battle/BattleUndo.h"

class CBattleZoneOfControl : public CBattleUndo {
public:
    CBattleZoneOfControl() = default;
    ~CBattleZoneOfControl() override;

    // True when side 0 or 1 holds the hex; false for any other side, so that an empty hex (side
    // -1) never counts as the enemy's.
    bool IsHeldBy(int column, int row, int side) const {
        return (side == 0 || side == 1) && GetOccupyingSide(column, row) == side;
    }
    // The side to move for -1; the side itself otherwise.
    int SideOrSideToMove(int side) const { return side == -1 ? m_clock.m_side : side; }

    // A combat unit that is neither routed nor limbered artillery controls the two hexsides of
    // its front: its facing and the next direction clockwise.
    bool ExertsZoc(const CStackEntry& entry, CHexDirection direction) const;
    // Some neighbour held by the enemy of `side` (-1 the side to move) holds an entry that
    // controls the hexside toward the hex.
    bool IsInEnemyZoc(int column, int row, int side = -1) const;
    // The same, counting only neighbours whose units show or are known to be there.
    bool IsInEnemyZocVisible(int column, int row, int side = -1) const;
    // When the side not to move plays under fog of war, every neighbour held by the other side
    // of `side` (-1 the side to move) becomes seen by `side`.
    void SpotAdjacentEnemies(int column, int row, int side = -1);
    // The side's seen value of the hex becomes 1; in phased play against a side under fog of war
    // an unknown hex becomes 2 (known, not identified) and a known one stays as it is.
    void MarkSeen(int column, int row, int side);

private:
    bool IsInZoc(int column, int row, int side, bool visibleOnly) const;
};
