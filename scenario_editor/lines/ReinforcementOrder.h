// ReinforcementOrder: where the editor puts a reinforcement group or a release in the battle's
// lists.
#pragma once

#include <memory>

#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"

// Inserts a copy of the group by arrival time, earliest first; at an equal time a group of
// `firstSide` goes before the other side's groups, any other after the groups of that time.
CReinforcementGroup* InsertReinforcement(CReinforcementList& list, const CReinforcementGroup& group,
                                         int firstSide);
// Takes every group out and inserts each again in the previous order.
void SortReinforcements(CReinforcementList& list, int firstSide);
// Inserts the release before the first one of the same or a later time.
CReleaseRecord* InsertRelease(CReleaseList& list, std::unique_ptr<CReleaseRecord> release);
