/*
 * Lists the hexes of a battle that have an objective value, each with its owner, location and
 * points. RegisterTemplate stores the layout under kTemplateName, the name the constructor asks
 * for, so it has to run before the dialog is opened. BuildLines passes the dialog's battle to
 * BuildObjectiveLines, which pairs each text with its hex.
 */
#include "game/ObjectiveDialog.h"

#include <cstdio>

#include "engine/GameClock.h"
#include "engine/battle/BattleBase.h"
#include "game/DialogLayout.h"
#include "platform/ui/Resources.h"

namespace {

// "\t(cc, rr)": the column and the row in 2 places each.
std::string HexText(int column, int row) {
    // The widths are minimums: column 5, row 12 gives "\t( 5, 12)", and larger numbers widen the
    // text. Two ints at their longest still fit in 40 characters.
    char text[40];
    std::snprintf(text, sizeof text, "\t(%2d, %2d)", column, row);
    return text;
}

}  // namespace

CObjectiveDialog::CObjectiveDialog(platform::Window* parent, const CBattleBase& battle,
                                   std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CObjectiveDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 200;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Objectives Dialog", kWidth, 160);
    t.centered = false;
    // Leaves room for the label, 8 units high, and a gap of 3.
    const int listTop = kMargin + 11;
    // The list's top and height add up to ButtonRowTop(t) - kMargin, so it ends one margin above
    // the buttons.
    t.controls = {
        {platform::ControlKind::kStatic, 100, "Objectives (Owner, location, value)",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStops | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::vector<CHexLine> CObjectiveDialog::BuildObjectiveLines(const CBattleBase& battle) {
    std::vector<CHexLine> lines;
    const int columns = battle.m_objectives.GetWidth();
    const int rows = battle.m_objectives.GetHeight();
    // Columns form the outer loop, so lines are ordered by column and then by row.
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const CObjective& objective = battle.m_objectives.At(column, row);
            if (objective.m_value == 0) {
                continue;
            }
            const int owner = objective.m_owner;
            // The side name is looked up for owners 0 and 1 alone; other owner values read
            // "Unknown".
            std::string text = (owner == 0 || owner == 1) ? GetSideName(owner) : "Unknown";
            text += HexText(column, row) + " \tvalue = ";
            char value[24];
            if (objective.m_value > 0) {
                std::snprintf(value, sizeof value, "%3d", objective.m_value);
                text += value;
            } else if ((owner == 0 || owner == 1) && battle.IsFogOfWar(owner)) {
                // Fog hides the points of an exit hex owned by a side, not its "X" mark. Positive
                // values, and exit hexes with no known owner, show their number.
                text += "?? X";
            } else {
                // An exit hex worth v points is stored as -(v + 1).
                std::snprintf(value, sizeof value, "%3lld X",
                              -static_cast<long long>(objective.m_value) - 1);
                // A stored -11 gives " 10 X". Widening to long long before the negation keeps even
                // the lowest int from overflowing.
                text += value;
            }
            lines.push_back({std::move(text), CHexLocation(column, row)});
        }
    }
    return lines;
}

std::vector<CHexLine> CObjectiveDialog::BuildLines() const {
    return BuildObjectiveLines(m_battle);
}
