#include "game/dialogs/ObjectiveDialog.h"

#include <cstdio>

#include "engine/GameClock.h"
#include "engine/battle/BattleBase.h"

CObjectiveDialog::CObjectiveDialog(platform::Window* parent, const CBattleBase& battle,
                                   std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CObjectiveDialog::RegisterTemplate() {
    RegisterListTemplate(kTemplateName, "Objectives Dialog", 200,
                         "Objectives (Owner, location, value)", true);
}

std::vector<CHexListLine> CObjectiveDialog::BuildObjectiveLines(const CBattleBase& battle) {
    std::vector<CHexListLine> lines;
    const int columns = battle.m_objectives.GetWidth();
    const int rows = battle.m_objectives.GetHeight();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const CObjective& objective = battle.m_objectives.At(column, row);
            if (objective.m_value == 0) {
                continue;
            }
            const int owner = objective.m_owner;
            std::string text = (owner == 0 || owner == 1) ? GetSideName(owner) : "Unknown";
            text += HexColumnText(column, row) + " \tvalue = ";
            char value[24];
            if (objective.m_value > 0) {
                std::snprintf(value, sizeof value, "%3d", objective.m_value);
                text += value;
            } else if ((owner == 0 || owner == 1) && battle.IsFogOfWar(owner)) {
                text += "?? X";
            } else {
                // An exit hex worth v points is stored as -(v + 1).
                std::snprintf(value, sizeof value, "%3lld X",
                              -static_cast<long long>(objective.m_value) - 1);
                text += value;
            }
            lines.push_back({std::move(text), CHexLocation(column, row)});
        }
    }
    return lines;
}

std::vector<CHexListLine> CObjectiveDialog::BuildLines() const {
    return BuildObjectiveLines(m_battle);
}
