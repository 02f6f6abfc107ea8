/*
 * Turns battle data into the text rows of the editor's lists. Schedule and release rows start with
 * the same time and chance prefix and then add their own details, while objective rows come from
 * the objective dialog's builder in its editor mode. Nothing here changes the battle, so the rows
 * have to be built again after an edit.
 */
#include "scenario_editor/lines/EditorListLines.h"

#include <cstdio>

#include "engine/GameClock.h"
#include "engine/HexMap.h"
#include "engine/OobNode.h"
#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/ObjectiveDialog.h"

namespace {

// "* " marks what is due before the scenario starts; then the time and " (p%)".
std::string TimeAndChance(const CGameTime& time, int probability, const CGameTime& scenarioTime) {
    // The comparison is strict: an item due exactly at the scenario's time gets no mark.
    std::string line = IsEarlier(time, scenarioTime) ? "* " : "";
    line += time.GetText().str();
    line += " (" + std::to_string(probability) + "%)";
    return line;
}

}  // namespace

std::vector<CHexListLine> BuildEditorObjectiveLines(const CBattleBase& battle) {
    return CObjectiveDialog::BuildObjectiveLines(battle, CObjectiveDialog::ExitPoints::kEditor);
}

std::string FormatScheduleLine(const CReinforcementGroup& group, const CGameTime& scenarioTime) {
    std::string line = TimeAndChance(group.m_time, group.m_probability, scenarioTime);
    line += FormatHexPosition(group.m_hex.m_column, group.m_hex.m_row).str();
    const CStackEntry* first = group.m_entries.GetFirst();
    // An empty group returns here, before its side and first unit are asked for.
    if (first == nullptr) {
        return line + " (no units)";
    }
    line += ' ';
    line += GetSideName(group.GetSide());
    line += ' ';
    line += first->GetName().str();
    // Looking for a second entry is enough, since two units and twenty get the same ending.
    if (CStackList::GetNext(first) != nullptr) {
        line += ", ...";
    }
    return line;
}

std::string FormatReleaseLine(const CReleaseRecord& release, const CGameTime& scenarioTime) {
    std::string line = TimeAndChance(release.m_time, release.m_probability, scenarioTime);
    line += ' ';
    // A release without a node passes -1 as its side, and its row ends after the blank that
    // follows the side text.
    line += GetSideName(release.m_node != nullptr ? release.m_node->m_side : -1);
    line += ' ';
    if (release.m_node != nullptr) {
        line += release.m_node->GetName().str();
    }
    return line;
}

std::vector<std::string> BuildGroupUnitLines(const CStackList& entries) {
    std::vector<std::string> lines;
    for (const CStackEntry& entry : entries) {
        std::string line = entry.GetName().str() + ", ";
        // Without an organisation the row still ends in ", ", and every entry yields one row, so
        // row numbers match positions in the group.
        if (const COobNode* organisation = entry.GetOrganisation()) {
            line += organisation->GetName().str();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
