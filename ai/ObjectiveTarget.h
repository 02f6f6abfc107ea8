// CObjectiveTarget: one objective hex as the computer opponent weighs it at a planning run.
#pragma once

#include "engine/HexLocation.h"
#include "engine/LinkedList.h"

struct CObjectiveTarget : CListLinks<CObjectiveTarget> {
    int m_value = 0;   // points for holding it; negative for an exit hex
    int m_owner = -1;  // the side holding it, -1 none
    CHexLocation m_hex;
    int m_support = 0;         // the forces around it: its holder's count less the other side's
    double m_weight = 0.0;     // its attraction for the side that does not hold it, 0 to 1
    bool m_contested = false;  // held, with the other side's units within the radius
};

using CObjectiveTargetList = CLinkedList<CObjectiveTarget>;
