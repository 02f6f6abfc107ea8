/*
 * Starts a dialog with a given name in m_name and lets the base dialog handle both OK and Cancel.
 */
#include "scenario_editor/NameDialog.h"

CNameDialog::CNameDialog(const CText& name) : Dialog(kTemplateName), m_name(name) {}

bool CNameDialog::OnInitDialog() {
    return true;
}
void CNameDialog::OnOK() {
    Dialog::OnOK();
}
void CNameDialog::OnCancel() {
    Dialog::OnCancel();
}
void CNameDialog::ReadName() {}
