/*
 * Carries a time, a probability, a hex and a protection value through one run of a dialog. Both
 * closing buttons go to the platform dialog, and nothing here changes the four values after
 * construction.
 */
#include "scenario_editor/ReinforceDialog.h"

CReinforceDialog::CReinforceDialog(const CGameTime& time, int probability, CHexLocation hex,
                                   int protection)
    : platform::Dialog(kTemplateName),
      m_time(time),
      m_probability(probability),
      m_hex(hex),
      m_protection(protection) {}

void CReinforceDialog::RegisterTemplate() {}

bool CReinforceDialog::OnInitDialog() {
    return true;
}

void CReinforceDialog::ReadControls() {}

void CReinforceDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CReinforceDialog::OnCancel() {
    platform::Dialog::OnCancel();
}
