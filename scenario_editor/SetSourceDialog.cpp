/*
 * Carries a supply source's column, row and side through one run of a dialog, with OK and Cancel
 * left to the platform dialog.
 */
#include "scenario_editor/SetSourceDialog.h"

CSetSourceDialog::CSetSourceDialog(int column, int row, int side)
    : platform::Dialog(kTemplateName), m_column(column), m_row(row), m_side(side) {}

void CSetSourceDialog::RegisterTemplate() {}

bool CSetSourceDialog::OnInitDialog() {
    return true;
}

void CSetSourceDialog::ReadControls() {}

void CSetSourceDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CSetSourceDialog::OnCancel() {
    platform::Dialog::OnCancel();
}
