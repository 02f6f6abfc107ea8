/*
 * Builds a dialog from its template name for the given battle and takes over the selection
 * callback, leaving the caller's pointer null; commands go to the base dialog, whose answer is
 * returned.
 */
#include "scenario_editor/EditReleaseDialog.h"

#include "ai/Battle.h"

CEditReleaseDialog::CEditReleaseDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName), m_battle(battle), m_onSelect(std::move(onSelect)) {}

CEditReleaseDialog::~CEditReleaseDialog() = default;

void CEditReleaseDialog::RegisterTemplate() {}

CReleaseRecord* CEditReleaseDialog::GetSelectedRelease() const {
    return nullptr;
}

bool CEditReleaseDialog::OnInitDialog() {
    return true;
}

bool CEditReleaseDialog::OnCommand(int id, int code) {
    return platform::Dialog::OnCommand(id, code);
}

void CEditReleaseDialog::OnDelete() {}
