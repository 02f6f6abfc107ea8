// CAIOrder: what the computer opponent tells one organisation (or scripted unit) to do, and the
// lists that hold orders.
#pragma once

#include <iosfwd>

#include "ai/HexRect.h"
#include "engine/AIScriptEntry.h"
#include "engine/HexLocation.h"
#include "engine/LinkedList.h"
#include "engine/StackEntry.h"

class CAIOrgSummary;
class CHexMap;
class COobNode;
class COrderOfBattle;

// The octant from one hex toward another: 0-3 where the row difference dominates (up-left,
// up-right, down-left, down-right), 4-7 the same quadrants where the column difference
// dominates or ties.
int GetOctant(int fromColumn, int fromRow, int toColumn, int toRow);
inline int GetOctant(CHexLocation from, CHexLocation to) {
    return GetOctant(from.m_column, from.m_row, to.m_column, to.m_row);
}

// One order, a node of an order list. Copies take the values, never the list links.
class CAIOrder : public CListLinks<CAIOrder> {
public:
    CAIOrder() = default;
    // The order planning makes from a summary: its node, area, leader and weakened flag, with the
    // type and target given. A null summary gives the values of an empty one for `unit`.
    CAIOrder(COobNode* unit, const CAIOrgSummary* summary, int type, CHexLocation target);
    // The links start empty rather than copied; copying an entry's values onto themselves
    // changes nothing.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init)
    CAIOrder(const CAIOrder& other) { CopyValues(other); }
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    CAIOrder& operator=(const CAIOrder& other) {
        CopyValues(other);
        return *this;
    }

    bool IsAttack() const { return m_type == kAttack || m_type == kAttackExtreme; }
    bool IsDefence() const { return m_type == kDefend || m_type == kDefendExtreme; }
    // Sets type and target and points the direction from the area's centre at the target.
    void SetTarget(int type, int column, int row);
    void SetTarget(int type, CHexLocation target) {
        SetTarget(type, target.m_column, target.m_row);
    }

    // Path, type, target, area, leader entry, direction, leader hex, weakened flag. A path naming
    // nothing gives an order without a unit. A type outside 0-4, a direction outside 0-7, a hex
    // neither on `map` nor (-1, -1), or an area neither empty nor a rectangle on `map` fails the
    // stream; so does any failed extraction. False when the stream failed.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map);
    // The fields in the order Read takes them, separated by single blanks; no line end.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;

    COobNode* m_unit = nullptr;  // not owned
    int m_type = kNoOrder;
    CHexLocation m_target;
    CHexRect m_area;
    CStackEntry m_leaderEntry;
    CHexLocation m_leaderHex;
    int m_direction = 0;
    bool m_weakened = false;

private:
    void CopyValues(const CAIOrder& other);
};

// A list of orders in the list discipline; owns its nodes.
using CAIOrderList = CLinkedList<CAIOrder>;

// Appends a copy of the order; answers the new node.
CAIOrder* AppendOrder(CAIOrderList& list, const CAIOrder& order);
// Appends a copy of every order of `source`, in order.
void AppendOrderList(CAIOrderList& destination, const CAIOrderList& source);
// A count, then that many orders one a line, appended to `list`. Orders naming no unit are
// dropped; a count below 0, or (for `side` 0 or 1) an order of the other side, fails the stream.
// False when the stream failed.
[[nodiscard]] bool ReadOrderList(std::istream& in, const COrderOfBattle& oob, const CHexMap& map,
                                 int side, CAIOrderList& list);
// The count, then each order on a line of its own.
void WriteOrderList(std::ostream& out, const CAIOrderList& list, const COrderOfBattle& oob);
