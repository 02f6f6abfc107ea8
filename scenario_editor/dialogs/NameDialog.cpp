/*
 * Shows a script name in an edit box and copies the text back into m_name on OK and Cancel alike,
 * so the caller must test DoModal's answer before using it.
 */
#include "scenario_editor/dialogs/NameDialog.h"

#include <string>

CNameDialog::CNameDialog(const CText& name) : Dialog(kTemplateName), m_name(name) {}

bool CNameDialog::OnInitDialog() {
    SetControlText(kNameEdit, m_name);
    return Dialog::OnInitDialog();
}

void CNameDialog::OnOK() {
    ReadName();
    Dialog::OnOK();
}

void CNameDialog::OnCancel() {
    ReadName();
    Dialog::OnCancel();
}

void CNameDialog::ReadName() {
    std::string text = GetControlText(kNameEdit);
    if (text.size() > static_cast<std::size_t>(kMaxName)) {
        text.resize(kMaxName);
    }
    m_name = CText(text);
}
