/*
 * Builds a dialog from its template name for the given battle; handling OK and making a control
 * from its template are both passed on to the base Dialog.
 */
#include "scenario_editor/EditOrderDialog.h"

#include "ai/Battle.h"
#include "game/OrgTreeCtrl.h"

CEditOrderDialog::CEditOrderDialog(const CBattle& battle)
    : Dialog(kTemplateName), m_battle(battle) {}

bool CEditOrderDialog::ParseObjective(std::string_view, const CBattle&, CHexLocation&) {
    return false;
}
bool CEditOrderDialog::OnInitDialog() {
    return true;
}
void CEditOrderDialog::OnOK() {
    Dialog::OnOK();
}
std::unique_ptr<platform::Control> CEditOrderDialog::MakeControl(
    const platform::ControlTemplate& t) {
    return Dialog::MakeControl(t);
}
