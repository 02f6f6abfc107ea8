#include "scenario_editor/lines/ReinforcementOrder.h"

#include <vector>

CReinforcementGroup* InsertReinforcement(CReinforcementList& list, const CReinforcementGroup& group,
                                         int firstSide) {
    const bool first = group.GetSide() == firstSide;
    // After every group that arrives earlier; at an equal time a group of the first side goes
    // before the other side's groups of that time, any other after them all, so that each side
    // keeps its own order.
    CReinforcementGroup* after = nullptr;
    for (CReinforcementGroup& other : list) {
        const bool equal =
            !IsEarlier(other.m_time, group.m_time) && !IsEarlier(group.m_time, other.m_time);
        if (IsEarlier(other.m_time, group.m_time) ||
            (equal && (!first || other.GetSide() == firstSide))) {
            after = &other;
        } else {
            break;
        }
    }
    return list.InsertAfter(after, std::make_unique<CReinforcementGroup>(group));
}

void SortReinforcements(CReinforcementList& list, int firstSide) {
    std::vector<std::unique_ptr<CReinforcementGroup>> groups;
    while (CReinforcementGroup* group = list.GetFirst()) {
        groups.push_back(list.Unlink(group));
    }
    for (const std::unique_ptr<CReinforcementGroup>& group : groups) {
        InsertReinforcement(list, *group, firstSide);
    }
}

CReleaseRecord* InsertRelease(CReleaseList& list, std::unique_ptr<CReleaseRecord> release) {
    CReleaseRecord* after = nullptr;
    for (CReleaseRecord& other : list) {
        if (!IsEarlier(other.m_time, release->m_time)) {
            break;
        }
        after = &other;
    }
    return list.InsertAfter(after, std::move(release));
}
