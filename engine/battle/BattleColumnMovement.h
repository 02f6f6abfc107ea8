// CBattleColumnMovement: layer 20 of the battle object: a column of units strung out one stack a
// hex follows its head: each stack in turn moves into the hex the one before it has just left.
#pragma once

#include "engine/battle/BattlePathFinder.h"

class CBattleColumnMovement : public CBattlePathFinder {
public:
    CBattleColumnMovement() = default;
    ~CBattleColumnMovement() override;

    // Moves the head of the column (the selection cut at its first non-leader, or the whole
    // stack cut so for an empty selection) from (c1, r1) to (c2, r2); the move's result text.
    CText MoveByColumn(int c1, int r1, int c2, int r2, CSelection& selection, CText& capture);
    // Moves the next stack of the column into the hex just left: its result text, `next` the hex
    // it came from (none when the column has ended or is ambiguous), `current` the hex it
    // moved into.
    CText FindNextColumnHex(CHexLocation& next, CHexLocation& current, CText& capture);

    CHexLocation m_columnHex;                        // where the next stack moves from
    CHexLocation m_columnTarget;                     // where it moves to
    const COobNode* m_columnOrganisation = nullptr;  // none for a column of whole stacks
    CHexList m_columnVisited;                        // the hexes the column has come through

private:
    // The selection cut at its first non-leader (all of it when it holds only leaders).
    CSelection CutAtFirstNonLeader(int column, int row, const CSelection& selection) const;
    // The hex's stack, cut at its first non-leader.
    CSelection WholeStack(int column, int row) const;
};
