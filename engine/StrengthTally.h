// CStrengthTally: the strength of one organisation on the map, and how much of it is disordered.
#pragma once

#include "engine/LinkedList.h"

class COobNode;
class CStackEntry;

class CStrengthTally : public CListLinks<CStrengthTally> {
public:
    explicit CStrengthTally(COobNode* organisation) : m_organisation(organisation) {}

    // Adds the entry's strength (guns and units of the four arms only); to the disordered part
    // too when it is disrupted or routed.
    void Add(const CStackEntry& entry);

    COobNode* m_organisation;  // not owned
    int m_total = 0;
    int m_disordered = 0;
};

using CStrengthTallyList = CLinkedList<CStrengthTally>;
