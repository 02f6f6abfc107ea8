/*
 * Does the common work of the dialogs that list hexes. Each opening builds the lines anew, copies
 * their texts to the list box and places the window; TakeLine later turns a line's index back into
 * a hex. m_lines links the two steps, so the list box must keep its order.
 */
#include "game/dialogs/HexListDialog.h"

#include <cstdio>

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

CHexListDialog::CHexListDialog(std::string templateName, platform::Window* parent,
                               std::unique_ptr<CMemberCallback> onSelect)
    : CPickListDialog(std::move(templateName), parent, std::move(onSelect)) {}

void CHexListDialog::RegisterListTemplate(const char* name, const char* caption, int width,
                                          const char* heading, bool tabStops) {
    using dialog_layout::kMargin;
    platform::DialogTemplate t = dialog_layout::MakeTemplate(name, caption, width, 160);
    // OnInitDialog places the window itself.
    t.centered = false;
    const int listTop = kMargin + 11;
    t.controls = {
        {platform::ControlKind::kStatic, 100, heading,
         platform::Rect::FromSize(kMargin, kMargin, width - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, listTop, width - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStop |
             (tabStops ? platform::kControlTabStops : 0u)},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::string CHexListDialog::HexColumnText(int column, int row) {
    char text[40];
    // Column 5 and row 12 give a tab and "( 5, 12)"; numbers of three or more digits widen the
    // text and break the alignment. Two ints of full length still fit the buffer.
    std::snprintf(text, sizeof text, "\t(%2d, %2d)", column, row);
    return text;
}

bool CHexListDialog::OnInitDialog() {
    m_lines = m_source ? m_source() : BuildLines();
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        for (const CHexListLine& line : m_lines) {
            list->AddString(line.m_text);
        }
    }
    CenterAtThreeQuarters(*this, GetOwnerFrame());
    return true;
}

bool CHexListDialog::TakeLine(std::size_t line) {
    // An index past the end is refused and leaves the hex chosen before in place.
    if (line >= m_lines.size()) {
        return false;
    }
    m_selected = m_lines[line].m_hex;
    return true;
}
