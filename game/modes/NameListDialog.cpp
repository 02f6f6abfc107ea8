/*
 * Fills a list box from the stored names and remembers which line was selected when the window
 * goes, so that the choice can be read after the dialog has closed.
 */
#include "game/modes/NameListDialog.h"

#include "platform/ui/ListBox.h"

CNameListDialog::CNameListDialog(const char* templateName, std::vector<std::string> names)
    : platform::Dialog(templateName), m_names(std::move(names)) {}

CNameListDialog::~CNameListDialog() = default;

int CNameListDialog::GetChoice() const {
    const int count = static_cast<int>(m_names.size());
    // With three names and no valid selection the result is 2; with no names, 0 - 1 gives -1,
    // which callers must check before indexing.
    return m_selected >= 0 && m_selected < count ? m_selected : count - 1;
}

bool CNameListDialog::OnInitDialog() {
    platform::ListBox* list = GetList(kList);
    if (list == nullptr) {
        return true;
    }
    list->ResetContent();
    for (const std::string& name : m_names) {
        list->AddString(name);
    }
    list->SetCurSel(list->GetCount() > 0 ? 0 : platform::ListBox::kNone);
    return true;
}

bool CNameListDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CNameListDialog::OnDestroy() {
    // The selection is read before the base class runs, while the list can still be asked.
    const platform::ListBox* list = GetList(kList);
    m_selected = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    platform::Dialog::OnDestroy();
}
