/*
 * Condenses stack entries into one summary per node and derives totals, health and mean position
 * from it. AddEntry gathers the node's own entries, and AddInto hands the results to a superior,
 * whose subordinate strengths are kept apart from its own. The yes/no flags for arms, fixed units
 * and map presence start true and are only ever cleared, so a summary without entries has them all
 * set. Sums saturate instead of overflowing.
 */
#include "ai/AIOrgSummary.h"

#include "engine/OobNode.h"
#include "engine/Saturate.h"

// At 4 to 6 fatigue points the division drops the remainder: strength 7 counts as 3.
int GetEffectiveStrength(const CStackEntry& entry) {
    if (entry.HasFlags(kRoutedFlag | kDisruptedFlag) || entry.m_fatigue > 6) {
        return 0;
    }
    return entry.m_fatigue > 3 ? entry.m_strength / 2 : entry.m_strength;
}

void CAIOrgSummary::AddEntry(const CStackEntry& entry, CHexLocation hex, bool arriving) {
    if (entry.IsSupplyWagon()) {
        return;
    }
    // Leaders widen the area too, though they add nothing to strength, count or mean position.
    m_area.Include(hex);
    const bool leader = entry.IsLeader();
    if (!leader) {
        AddSaturated(m_strength, entry.m_strength);
        AddSaturated(m_effectiveStrength, GetEffectiveStrength(entry));
        AddSaturated(m_columnSum, hex.m_column);
        AddSaturated(m_rowSum, hex.m_row);
        AddSaturated(m_count, 1);
        if (!entry.HasFlags(kFixedFlag)) {
            m_allFixed = false;
        }
        // Arrivals wait off the map until they are placed.
        if (!arriving) {
            m_noUnitsOnMap = false;
        }
    }
    if (entry.IsCommandingLeader()) {
        // With several commanding leaders, the one added last is kept.
        m_leaderEntry = entry;
        m_leaderHex = hex;
    } else {
        const int arm = entry.GetArm();
        if (arm != kArmCavalry && arm != kArmHorseArtillery) {
            m_allMounted = false;
        }
        if (!entry.IsArtilleryOrGun()) {
            m_allArtillery = false;
        }
        if (!entry.m_unit || !entry.m_unit->IsNative()) {
            m_allNative = false;
        }
    }
    if (arriving) {
        m_arriving = true;
    }
}

// Area, leader and arriving flag are not passed on. Only m_strength and m_effectiveStrength go up,
// not the subordinate totals, so strength that reached this summary from below is not handed on a
// second time.
void CAIOrgSummary::AddInto(CAIOrgSummary& superior) const {
    AddSaturated(superior.m_subordinateStrength, m_strength);
    AddSaturated(superior.m_subordinateEffectiveStrength, m_effectiveStrength);
    AddSaturated(superior.m_columnSum, m_columnSum);
    AddSaturated(superior.m_rowSum, m_rowSum);
    AddSaturated(superior.m_count, m_count);
    superior.m_noUnitsOnMap = superior.m_noUnitsOnMap && m_noUnitsOnMap;
    superior.m_allFixed = superior.m_allFixed && m_allFixed;
    superior.m_allMounted = superior.m_allMounted && m_allMounted;
    superior.m_allArtillery = superior.m_allArtillery && m_allArtillery;
    superior.m_allNative = superior.m_allNative && m_allNative;
}

int CAIOrgSummary::GetTotalStrength() const {
    return SaturateToInt(static_cast<long long>(m_strength) + m_subordinateStrength);
}

int CAIOrgSummary::GetEffectiveTotal() const {
    return SaturateToInt(static_cast<long long>(m_effectiveStrength) +
                         m_subordinateEffectiveStrength);
}

int CAIOrgSummary::GetHealth() const {
    const int total = GetTotalStrength();
    if (total == 0) {
        return 0;
    }
    // Multiplying first keeps the percentage from being cut to 0: 350 of 400 gives 35000 / 400 =
    // 87. The wider type holds the product.
    return SaturateToInt(static_cast<long long>(GetEffectiveTotal()) * 100 / total);
}

CHexLocation CAIOrgSummary::GetAverageHex() const {
    if (m_count == 0) {
        return CHexLocation::None();
    }
    return CHexLocation(m_columnSum / m_count, m_rowSum / m_count);
}
