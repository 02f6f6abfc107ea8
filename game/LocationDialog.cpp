/*
 * Lists a map's labels with their coordinates, using CHexListDialog for the list and the
 * selection. The base asks BuildLines for the lines when no other source is set, and each line
 * pairs the shown text with the hex to report.
 */
#include "game/LocationDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/battle/BattleBase.h"
#include "game/DialogLayout.h"
#include "platform/ui/Resources.h"

CLocationDialog::CLocationDialog(platform::Window* parent, const CBattleBase& battle,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CLocationDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 180;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Location Dialog", kWidth, 160);
    t.centered = false;
    // The caption is 8 units high from kMargin, which leaves a gap of 3 above the list. The list's
    // height is then measured so that it ends one margin above the button row.
    const int listTop = kMargin + 11;
    t.controls = {
        {platform::ControlKind::kStatic, 100, "Locations (Label, coordinates)",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    // The template is moved away here, so the controls and buttons must be complete before this
    // line.
    platform::Resources::Get().AddDialog(std::move(t));
}

namespace {

// A label's position truncated to a whole column or row; a value no map can hold stays out of
// the map instead of overflowing.
int Truncate(double position) {
    // Must come before the clamp: a NaN would pass through std::clamp, and converting it to int is
    // undefined.
    if (!std::isfinite(position)) {
        return -1;
    }
    // The cast cuts toward zero: 12.9 gives 12 and -0.5 gives 0, while 1.0e9 is first held to
    // 1000000.
    return static_cast<int>(std::clamp(position, -1.0e6, 1.0e6));
}

}  // namespace

std::vector<CHexLine> CLocationDialog::BuildLocationLines(const CHexMap& map) {
    std::vector<CHexLine> lines;
    for (const CMapLabel& label : map.GetLabels()) {
        // Labels of size 0 get no line, so line indexes can differ from label indexes.
        if (label.m_size == 0) {
            continue;
        }
        const int column = Truncate(label.m_x);
        const int row = Truncate(label.m_y);
        // A label "Ford" at 12.9, 7.2 reads "Ford (12, 7)" and carries that same hex.
        lines.push_back(
            {label.m_text.str() + " (" + std::to_string(column) + ", " + std::to_string(row) + ")",
             CHexLocation(column, row)});
    }
    return lines;
}

std::vector<CHexLine> CLocationDialog::BuildLines() const {
    return BuildLocationLines(m_battle.m_map);
}
