/*
 * Builds a dialog from its template name around the caller's CHexBridge; the base dialog handles
 * both OK and Cancel.
 */
#include "scenario_editor/BridgeDialog.h"

CBridgeDialog::CBridgeDialog(const CHexBridge& bridge)
    : platform::Dialog(kTemplateName), m_bridge(bridge) {}

void CBridgeDialog::RegisterTemplate() {}

bool CBridgeDialog::OnInitDialog() {
    return true;
}

void CBridgeDialog::ReadControls() {}

void CBridgeDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CBridgeDialog::OnCancel() {
    platform::Dialog::OnCancel();
}
