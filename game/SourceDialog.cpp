/*
 * Lists the supply source hexes of both sides, each with its side's name and location.
 * RegisterTemplate has to run before the dialog is opened, because the constructor refers to the
 * layout by name. BuildLines passes the dialog's battle to BuildSourceLines.
 */
#include "game/SourceDialog.h"

#include <cstdio>

#include "engine/GameClock.h"
#include "engine/battle/BattleBase.h"
#include "game/DialogLayout.h"
#include "platform/ui/Resources.h"

CSourceDialog::CSourceDialog(platform::Window* parent, const CBattleBase& battle,
                             std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CSourceDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 160;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Supply Source Dialog", kWidth, 160);
    t.centered = false;
    // The label is 8 units high, which leaves a gap of 3 above the list.
    const int listTop = kMargin + 11;
    t.controls = {
        {platform::ControlKind::kStatic, 100, "Supply Source",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStops | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::vector<CHexLine> CSourceDialog::BuildSourceLines(const CBattleBase& battle) {
    std::vector<CHexLine> lines;
    const int columns = battle.m_supplySources.GetWidth();
    const int rows = battle.m_supplySources.GetHeight();
    // Lines are ordered by column and then by row, not grouped by side.
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int side = battle.m_supplySources.At(column, row);
            // A cell holds the number of its side; a value other than 0 or 1 is no source and must
            // not reach GetSideName.
            if (side != 0 && side != 1) {
                continue;
            }
            char hex[40];
            std::snprintf(hex, sizeof hex, "\t(%2d, %2d)", column, row);
            // Wrapping the name in std::string makes + join the texts. Side 1 at column 3, row 14
            // gives its name and then "\t( 3, 14)".
            lines.push_back({std::string(GetSideName(side)) + hex, CHexLocation(column, row)});
        }
    }
    return lines;
}

std::vector<CHexLine> CSourceDialog::BuildLines() const {
    return BuildSourceLines(m_battle);
}
