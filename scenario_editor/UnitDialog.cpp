/*
 * Shows a unit tree in a dialog that is hidden rather than closed, so one object can serve several
 * showings.
 */
#include "scenario_editor/UnitDialog.h"

#include "ai/Battle.h"
#include "game/OrgTreeCtrl.h"

CUnitDialog::CUnitDialog(CBattle* battle) : platform::Dialog("UnitDialog"), m_battle(battle) {}

CUnitDialog::~CUnitDialog() = default;

void CUnitDialog::Refill() {}

void CUnitDialog::RemoveSelected() {}

COobNode* CUnitDialog::GetSelectedUnit() const {
    // The tree may not exist yet; that reads the same as an empty selection, so callers test only
    // for null.
    return m_tree ? m_tree->GetSelectedUnit() : nullptr;
}

bool CUnitDialog::OnInitDialog() {
    return true;
}

void CUnitDialog::OnCancel() {
    // The base OnCancel is left out on purpose of reuse: the window only disappears, and its
    // controls remain for the next Show.
    Show(false);
}

std::unique_ptr<platform::Control> CUnitDialog::MakeControl(const platform::ControlTemplate& t) {
    return platform::Dialog::MakeControl(t);
}

platform::TreeItem* CUnitDialog::DeleteItem(platform::TreeItem* item) {
    return item;
}
