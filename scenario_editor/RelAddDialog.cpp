/*
 * Runs a dialog that takes ownership of its selection callback at construction. Closing, commands
 * and the making of controls are all passed to the platform dialog unchanged.
 */
#include "scenario_editor/RelAddDialog.h"

#include "ai/Battle.h"
#include "game/OrgTreeCtrl.h"

CRelAddDialog::CRelAddDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName), m_battle(battle), m_onSelect(std::move(onSelect)) {}

CRelAddDialog::~CRelAddDialog() = default;

void CRelAddDialog::RegisterTemplate() {}

COobNode* CRelAddDialog::GetTreeSelection() const {
    // A null node means no selection, so callers must test it before following the pointer.
    return nullptr;
}

bool CRelAddDialog::OnInitDialog() {
    return true;
}

void CRelAddDialog::ReadControls() {}

void CRelAddDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CRelAddDialog::OnCancel() {
    platform::Dialog::OnCancel();
}

bool CRelAddDialog::OnCommand(int id, int code) {
    return platform::Dialog::OnCommand(id, code);
}

std::unique_ptr<platform::Control> CRelAddDialog::MakeControl(const platform::ControlTemplate& t) {
    return platform::Dialog::MakeControl(t);
}
