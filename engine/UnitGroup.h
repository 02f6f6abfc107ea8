// CUnitGroup: units that arrive together at one entry hex.
#pragma once

#include "engine/HexLocation.h"
#include "engine/LinkedList.h"
#include "engine/StackEntry.h"

class CUnitGroup {
public:
    CUnitGroup() = default;
    // A copy of the other group's entries and values.
    CUnitGroup(const CUnitGroup& other);
    CUnitGroup& operator=(const CUnitGroup& other);

    // The side of the first entry's unit; -1 for a group without entries.
    int GetSide() const;

    CStackList m_entries;  // owned, in file order
    int m_protection = 0;  // the movement rules keep enemies this far from the entry hex
    CHexLocation m_hex;    // the entry hex
};

// A group of units in a list of arrived groups.
struct CUnitGroupNode : CListLinks<CUnitGroupNode> {
    CUnitGroup m_group;
};
using CUnitGroupList = CLinkedList<CUnitGroupNode>;
