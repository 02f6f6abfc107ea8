// CReinforcementGroup: a group of units scheduled to arrive.
#pragma once

#include <iosfwd>

#include "engine/GameTime.h"
#include "engine/LinkedList.h"
#include "engine/UnitGroup.h"

class CReinforcementGroup : public CUnitGroup, public CListLinks<CReinforcementGroup> {
public:
    // The time (five integers), the probability, then the group. False when the stream failed.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob);
    // The time, a blank, the probability, a blank, the group.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;

    CGameTime m_time;       // arrives at or after this time
    int m_probability = 0;  // percent chance per phase once due
};

using CReinforcementList = CLinkedList<CReinforcementGroup>;
