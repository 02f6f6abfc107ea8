// ReinforcementLines: the game's lines of scheduled reinforcements, arrived groups and releases.
// A side that plays under fog of war keeps its schedule to itself; the other side's chances are
// hidden ("??") while that side plays under fog of war.
#pragma once

#include <string>
#include <vector>

class CBattleBase;
class CReinforcementGroup;
class CReleaseRecord;
class CUnitGroup;

// The groups the schedule lists, in list order: those of a side not under fog of war. A group
// without units has no side and is not listed.
std::vector<const CReinforcementGroup*> ListScheduledGroups(const CBattleBase& battle);
// "* " when overdue, the arrival time, " (p%)" or " (??)", the entry hex, the side and the first
// unit's name, and ", ..." for more units.
std::string FormatScheduledGroup(const CReinforcementGroup& group, const CBattleBase& battle);

// The releases the release list shows, in list order: those of a side not under fog of war.
std::vector<const CReleaseRecord*> ListShownReleases(const CBattleBase& battle);
// "* " when overdue, the time, " (p%)" or " (??)", a blank, the side and the unit's name.
std::string FormatShownRelease(const CReleaseRecord& release, const CBattleBase& battle);

// An arrived group, whatever the fog: the side and the first unit's name, ", ..." for more units,
// and the entry hex.
std::string FormatArrivedGroup(const CUnitGroup& group);
