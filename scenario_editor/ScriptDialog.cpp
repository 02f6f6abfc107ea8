/*
 * Runs the dialog for a battle's scripts on behalf of an owner that listens through four
 * callbacks: closed, script shown, order chosen and changed. The dialog owns the callbacks, and
 * Call is the guarded way to invoke one. Commands and both closing buttons go to the base dialog.
 */
#include "scenario_editor/ScriptDialog.h"

#include "ai/Battle.h"
#include "display/MapWindow.h"
#include "scenario_editor/EditOrderDialog.h"

CScriptDialog::CScriptDialog(CBattle& battle, CMapWindow& map,
                             std::unique_ptr<CMemberCallback> closed,
                             std::unique_ptr<CMemberCallback> scriptShown,
                             std::unique_ptr<CMemberCallback> orderChosen,
                             std::unique_ptr<CMemberCallback> changed)
    : Dialog(kTemplateName),
      m_battle(battle),
      m_map(map),
      m_closed(std::move(closed)),
      m_scriptShown(std::move(scriptShown)),
      m_orderChosen(std::move(orderChosen)),
      m_changed(std::move(changed)) {}

CScriptDialog::~CScriptDialog() = default;

void CScriptDialog::Fill() {}
int CScriptDialog::GetSelectedScript() const {
    // -1 means that no script is selected; zero would be a valid index, so callers must test for a
    // negative value.
    return -1;
}
int CScriptDialog::GetSelectedOrder() const {
    // The same rule holds for orders: -1 means no selection.
    return -1;
}
void CScriptDialog::PlaceWindow() {}
bool CScriptDialog::OnInitDialog() {
    return true;
}
bool CScriptDialog::OnCommand(int id, int code) {
    return Dialog::OnCommand(id, code);
}
void CScriptDialog::OnOK() {
    Dialog::OnOK();
}
void CScriptDialog::OnCancel() {
    Dialog::OnCancel();
}
void CScriptDialog::OnScriptSelected() {}
void CScriptDialog::OnAddScript() {}
void CScriptDialog::OnDeleteScript() {}
void CScriptDialog::OnRenameScript() {}
void CScriptDialog::OnAddOrder() {}
void CScriptDialog::OnDeleteOrder() {}
void CScriptDialog::OnModifyOrder() {}
void CScriptDialog::OnAnimate() {}
void CScriptDialog::InsertOrder(CAIScript&, const CEditOrderDialog&) {}
void CScriptDialog::Call(const std::unique_ptr<CMemberCallback>& callback) {
    // A listener is optional: an empty pointer means that nobody wants this notice, and the call
    // is skipped.
    if (callback) {
        callback->Invoke();
    }
}
