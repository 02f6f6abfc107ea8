#include "game/dialogs/HexListDialog.h"

#include <cstdio>

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

CHexListDialog::CHexListDialog(std::string templateName, platform::Window* parent,
                               std::unique_ptr<CMemberCallback> onSelect)
    : Dialog(std::move(templateName)), m_parent(parent), m_onSelect(std::move(onSelect)) {}

void CHexListDialog::RegisterListTemplate(const char* name, const char* caption, int width,
                                          const char* heading, bool tabStops) {
    using dialog_layout::kMargin;
    platform::DialogTemplate t = dialog_layout::MakeTemplate(name, caption, width, 160);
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
    CenterAtThreeQuarters(*this, m_parent);
    return true;
}

bool CHexListDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        const platform::ListBox* list = GetList(kList);
        const int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
        if (index >= 0 && index < static_cast<int>(m_lines.size())) {
            m_selected = m_lines[static_cast<std::size_t>(index)].m_hex;
            if (m_onSelect) {
                m_onSelect->Invoke();
            }
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
