/*
 * Carries an objective's column, row, owner and value through one run of a dialog; both closing
 * buttons go to the platform dialog.
 */
#include "scenario_editor/SetObjDialog.h"

CSetObjDialog::CSetObjDialog(int column, int row, int owner, int value)
    : platform::Dialog(kTemplateName),
      m_column(column),
      m_row(row),
      m_owner(owner),
      m_value(value) {}

void CSetObjDialog::RegisterTemplate() {}

bool CSetObjDialog::OnInitDialog() {
    return true;
}

void CSetObjDialog::ReadControls() {}

void CSetObjDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CSetObjDialog::OnCancel() {
    platform::Dialog::OnCancel();
}
