/*
 * Builds text lines for the editor's lists. Each builder gives an empty result whatever its
 * arguments are, so callers must cope with a list without lines and with blank text.
 */
#include "scenario_editor/EditorListLines.h"

std::vector<CHexLine> BuildEditorObjectiveLines(const CBattleBase& battle) {
    (void)battle;
    return {};
}

std::string FormatScheduleLine(const CReinforcementGroup& group, const CGameTime& scenarioTime) {
    (void)group;
    (void)scenarioTime;
    return {};
}

std::string FormatReleaseLine(const CReleaseRecord& release, const CGameTime& scenarioTime) {
    (void)release;
    (void)scenarioTime;
    return {};
}

std::vector<std::string> BuildGroupUnitLines(const CStackList& entries) {
    (void)entries;
    return {};
}
