/*
 * Adds groups and releases to their lists through Append and hands back the pointer that Append
 * returns.
 */
#include "scenario_editor/ReinforcementOrder.h"

CReinforcementGroup* InsertReinforcement(CReinforcementList& list, const CReinforcementGroup& group,
                                         int firstSide) {
    (void)firstSide;
    // The list receives its own heap copy, so the caller keeps its group, and later changes to
    // that group do not reach the list.
    auto copy = std::make_unique<CReinforcementGroup>(group);
    return list.Append(std::move(copy));
}

void SortReinforcements(CReinforcementList& list, int firstSide) {
    (void)list;
    (void)firstSide;
}

CReleaseRecord* InsertRelease(CReleaseList& list, std::unique_ptr<CReleaseRecord> release) {
    // The caller gave up its pointer by calling, so it has to go on with the returned one.
    return list.Append(std::move(release));
}
