// CLossRecord: a leader lost to the battle, as it was when it was lost.
#pragma once

#include <iosfwd>

#include "engine/HexLocation.h"
#include "engine/LinkedList.h"
#include "engine/StackEntry.h"

class CHexMap;
class COrderOfBattle;

enum LossFate : int {
    kKilled = 0,
    kWounded = 1,
    kCaptured = 2,
};

class CLossRecord : public CListLinks<CLossRecord> {
public:
    // Entry, column, row, fate, flag (any nonzero flag reads as 1). A hex that is neither on
    // `map` nor (-1, -1) and a fate other than 0 to 2 fail the read; with `exactPath`, a path
    // that is not a unit's own too.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map,
                            bool exactPath = false);
    // Entry, then the column, row, fate and flag after single blanks.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;
    // The record was made where a hex is known.
    bool HasHex() const { return m_hex.m_column != -1 && m_hex.m_row != -1; }

    CStackEntry m_entry;  // a copy
    CHexLocation m_hex;
    int m_fate = kKilled;
    bool m_flag = false;  // replaced (leader replacement)
};

using CLossList = CLinkedList<CLossRecord>;
