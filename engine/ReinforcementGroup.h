// CReinforcementGroup: a group of units scheduled to arrive.
#pragma once

#include "engine/GameTime.h"
#include "engine/LinkedList.h"
#include "engine/UnitGroup.h"

class CReinforcementGroup : public CUnitGroup, public CListLinks<CReinforcementGroup> {
public:
    CGameTime m_time;       // arrives at or after this time
    int m_probability = 0;  // percent chance per phase once due
};

using CReinforcementList = CLinkedList<CReinforcementGroup>;
