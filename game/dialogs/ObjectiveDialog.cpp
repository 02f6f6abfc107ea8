/*
 * Scans the objective grid and makes one line for each hex whose value is not zero, with its
 * owner, place and value. The sign of the stored value selects the form: positive for an ordinary
 * objective, negative for an exit hex. The dialog itself uses the game's form, while other callers
 * of BuildObjectiveLines can ask for the editor's.
 */
#include "game/dialogs/ObjectiveDialog.h"

#include <cstdio>
#include <string>

#include "engine/GameClock.h"
#include "engine/battle/BattleBase.h"

CObjectiveDialog::CObjectiveDialog(platform::Window* parent, const CBattleBase& battle,
                                   std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CObjectiveDialog::RegisterTemplate() {
    RegisterListTemplate(kTemplateName, "Objectives Dialog", 200,
                         "Objectives (Owner, location, value)", true);
}

namespace {

// The objective's value: its points, or an exit hex's points and " X".
std::string ValueText(const CObjective& objective, const CBattleBase& battle,
                      CObjectiveDialog::ExitPoints exits) {
    char value[24];
    // Ordinary objectives return here, before the fog test, so their points are shown even under
    // fog of war.
    if (objective.m_value > 0) {
        std::snprintf(value, sizeof value, "%3d", objective.m_value);
        return value;
    }
    const int owner = objective.m_owner;
    const bool game = exits == CObjectiveDialog::ExitPoints::kGame;
    // The owner is checked first because only sides 0 and 1 are asked about fog; an exit hex of
    // another owner shows its points.
    if (game && (owner == 0 || owner == 1) && battle.IsFogOfWar(owner)) {
        return "?? X";
    }
    // An exit hex worth v points is stored as -(v + 1).
    std::snprintf(value, sizeof value, game ? "%3lld X" : "%lld X",
                  -static_cast<long long>(objective.m_value) - 1);
    // A stored -26 gives 25 points: " 25 X" in the game, "25 X" in the editor. Widening before the
    // negation keeps the lowest int from overflowing.
    return value;
}

}  // namespace

std::vector<CHexListLine> CObjectiveDialog::BuildObjectiveLines(const CBattleBase& battle,
                                                                ExitPoints exits) {
    std::vector<CHexListLine> lines;
    const int columns = battle.m_objectives.GetWidth();
    const int rows = battle.m_objectives.GetHeight();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const CObjective& objective = battle.m_objectives.At(column, row);
            // Zero means no objective. An exit hex worth 0 points is stored as -1 and so is still
            // listed.
            if (objective.m_value == 0) {
                continue;
            }
            // Owners other than the two sides are "Unknown".
            std::string text = GetSideName(objective.m_owner);
            text += HexColumnText(column, row) + " \tvalue = ";
            text += ValueText(objective, battle, exits);
            lines.push_back({std::move(text), CHexLocation(column, row)});
        }
    }
    return lines;
}

std::vector<CHexListLine> CObjectiveDialog::BuildLines() const {
    return BuildObjectiveLines(m_battle);
}
