// CUnitGroup: units that arrive together at one entry hex.
#pragma once

#include <iosfwd>

#include "engine/HexLocation.h"
#include "engine/LinkedList.h"
#include "engine/StackEntry.h"

class COrderOfBattle;

class CUnitGroup {
public:
    CUnitGroup() = default;
    // A copy of the other group's entries and values.
    CUnitGroup(const CUnitGroup& other);
    CUnitGroup& operator=(const CUnitGroup& other);

    // Protection, column, row, count, then that many entries, which replace the old ones. An
    // entry without a unit fails the group. False when the stream failed.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob);
    // Protection, column, row and count, then each entry on a line of its own after four blanks.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;

    // The side of the first entry's unit; -1 for a group without entries.
    int GetSide() const;

    CStackList m_entries;  // owned, in file order
    int m_protection = 0;  // the movement rules keep enemies this far from the entry hex
    CHexLocation m_hex;    // the entry hex
};

// A group of units in a list of arrived groups.
struct CUnitGroupNode : CListLinks<CUnitGroupNode> {
    CUnitGroupNode() = default;
    explicit CUnitGroupNode(const CUnitGroup& group) : m_group(group) {}
    CUnitGroup m_group;
};
using CUnitGroupList = CLinkedList<CUnitGroupNode>;
