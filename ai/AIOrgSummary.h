// CAIOrgSummary: strength, health, position and arms of one organisation or unit, as planning
// sees them.
#pragma once

#include "ai/HexRect.h"
#include "engine/HexLocation.h"
#include "engine/LinkedList.h"
#include "engine/StackEntry.h"

class COobNode;

// The part of an entry's strength that counts: nothing when routed or disrupted, all of it up to
// 3 fatigue points, half (toward zero) up to 6, nothing above.
int GetEffectiveStrength(const CStackEntry& entry);

class CAIOrgSummary : public CListLinks<CAIOrgSummary> {
public:
    explicit CAIOrgSummary(COobNode* node) : m_node(node) {}
    CAIOrgSummary(const CAIOrgSummary&) = delete;
    CAIOrgSummary& operator=(const CAIOrgSummary&) = delete;

    // Counts the entry standing at `hex`: a supply wagon is ignored; a commanding leader becomes
    // the leader entry; every other entry clears the arms it lacks, and a non-leader adds its
    // strength and position.
    void AddEntry(const CStackEntry& entry, CHexLocation hex, bool arriving);
    // Passes this summary's strengths, position sums and cleared bytes up to `superior`.
    void AddInto(CAIOrgSummary& superior) const;

    // Strength plus subordinate strength.
    int GetTotalStrength() const;
    // Effective plus subordinate effective strength.
    int GetEffectiveTotal() const;
    // Effective total as a percentage of the total; 0 for no strength.
    int GetHealth() const;
    // The mean position of the counted entries; none when there are none.
    CHexLocation GetAverageHex() const;
    // Some of the total strength is not effective.
    bool IsWeakened() const { return GetEffectiveTotal() != GetTotalStrength(); }

    COobNode* m_node;  // not owned
    CHexRect m_area;
    int m_strength = 0;
    int m_subordinateStrength = 0;
    int m_effectiveStrength = 0;
    int m_subordinateEffectiveStrength = 0;
    int m_columnSum = 0;
    int m_rowSum = 0;
    int m_count = 0;
    bool m_arriving = false;
    bool m_noUnitsOnMap = true;
    bool m_allFixed = true;
    CStackEntry m_leaderEntry;
    CHexLocation m_leaderHex;
    bool m_allMounted = true;
    bool m_allArtillery = true;
    bool m_allNative = true;
};

using CAIOrgSummaryList = CLinkedList<CAIOrgSummary>;
