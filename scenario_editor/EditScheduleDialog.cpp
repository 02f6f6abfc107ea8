/*
 * Runs a dialog built on a battle and on a selection callback whose ownership it takes over.
 * Commands go straight to the platform dialog, and both selection getters give the answer for no
 * selection.
 */
#include "scenario_editor/EditScheduleDialog.h"

#include "ai/Battle.h"

CEditScheduleDialog::CEditScheduleDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName), m_battle(battle), m_onSelect(std::move(onSelect)) {}

CEditScheduleDialog::~CEditScheduleDialog() = default;

void CEditScheduleDialog::RegisterTemplate() {}

CHexLocation CEditScheduleDialog::GetSelectedHex() const {
    // Callers get column -1 and row -1, so they must test the result before using it as a map
    // position.
    return CHexLocation(-1, -1);
}

CReinforcementGroup* CEditScheduleDialog::GetSelectedGroup() const {
    return nullptr;
}

bool CEditScheduleDialog::OnInitDialog() {
    return true;
}

bool CEditScheduleDialog::OnCommand(int id, int code) {
    return platform::Dialog::OnCommand(id, code);
}

void CEditScheduleDialog::OnModify() {}

void CEditScheduleDialog::OnDelete() {}

void CEditScheduleDialog::ShowUnits() {}
