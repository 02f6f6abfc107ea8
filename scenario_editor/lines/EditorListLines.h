// EditorListLines: the lines of the editor's objective, schedule and release lists.
#pragma once

#include <string>
#include <vector>

#include "engine/GameTime.h"
#include "engine/StackEntry.h"
#include "game/dialogs/HexListDialog.h"

class CBattleBase;
class CReinforcementGroup;
class CReleaseRecord;

// A line per hex with an objective, columns then rows: "owner\t(cc, rr) \tvalue = vvv"; an exit
// objective always shows -value - 1 and " X".
std::vector<CHexListLine> BuildEditorObjectiveLines(const CBattleBase& battle);
// "* " before a time earlier than the scenario's, the time, " (p%)", the hex, the first unit's
// side and name, and ", ..." for more units; "(no units)" after the hex for an empty group.
std::string FormatScheduleLine(const CReinforcementGroup& group, const CGameTime& scenarioTime);
// "* " before a time earlier than the scenario's, the time, " (p%)", the side and the name of
// the organisation.
std::string FormatReleaseLine(const CReleaseRecord& release, const CGameTime& scenarioTime);
// The unit list's lines of a group: each entry's name, ", " and its organisation's name.
std::vector<std::string> BuildGroupUnitLines(const CStackList& entries);
