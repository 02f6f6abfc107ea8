/*
 * Shows a list of lines that each carry a hex, and reports the hex of the line the user selects.
 * The lines are collected once, when the dialog opens, and are kept because a selection is only an
 * index into them.
 */
#include "game/HexListDialog.h"

#include "game/DialogPlacement.h"
#include "platform/ui/ListBox.h"

CHexListDialog::CHexListDialog(std::string templateName, platform::Window* parent,
                               std::unique_ptr<CMemberCallback> onSelect)
    : Dialog(std::move(templateName)), m_parent(parent), m_onSelect(std::move(onSelect)) {}

bool CHexListDialog::OnInitDialog() {
    // A source function, when set, takes the place of the class's own BuildLines.
    m_lines = m_source ? m_source() : BuildLines();
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        for (const CHexLine& line : m_lines) {
            // Rows must stand in the order of m_lines, since OnCommand uses the row index to find
            // the hex.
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
        // Rejects an index without a line, as with no list or no selection; the old m_selected
        // then stays and no callback runs.
        if (index >= 0 && index < static_cast<int>(m_lines.size())) {
            // Set before the callback runs, so that the callback can already read the new hex.
            m_selected = m_lines[static_cast<std::size_t>(index)].m_hex;
            if (m_onSelect) {
                m_onSelect->Invoke();
            }
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        // The first click of the pair is what selects; the double click only confirms like the OK
        // button.
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
