/*
 * Turns the list's notices into actions: a changed selection goes to the derived class's TakeLine,
 * and a double click to OnOK.
 */
#include "game/dialogs/PickListDialog.h"

#include <utility>

#include "platform/ui/ListBox.h"

CPickListDialog::CPickListDialog(std::string templateName, platform::Window* parent,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(std::move(templateName)),
      m_parent(parent),
      m_onSelect(std::move(onSelect)) {}

bool CPickListDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        const platform::ListBox* list = GetList(kList);
        const int line = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
        // A negative line is ruled out before the cast, which would make it a huge index. TakeLine
        // runs before the callback, so that the callback finds the new choice already stored.
        if (line >= 0 && TakeLine(static_cast<std::size_t>(line)) && m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}
