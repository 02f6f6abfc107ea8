/*
 * Builds a dialog from its template name around a CHexDirection value given by the caller; OK and
 * Cancel go straight to the base dialog.
 */
#include "scenario_editor/BreastworksDialog.h"

CBreastworksDialog::CBreastworksDialog(CHexDirection sides)
    : platform::Dialog(kTemplateName), m_sides(sides) {}

void CBreastworksDialog::RegisterTemplate() {}

bool CBreastworksDialog::OnInitDialog() {
    return true;
}

void CBreastworksDialog::ReadControls() {}

void CBreastworksDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CBreastworksDialog::OnCancel() {
    platform::Dialog::OnCancel();
}
