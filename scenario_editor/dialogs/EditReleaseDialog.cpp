/*
 * Lists the battle's releases and deletes the selected one from the battle at once, without
 * waiting for the dialog to close. Line n of the list stands for the nth record of m_releases, so
 * the two must change together. The callback runs on a new selection and after a deletion, and its
 * receiver can then ask GetSelectedRelease what to show.
 */
#include "scenario_editor/dialogs/EditReleaseDialog.h"

#include "ai/Battle.h"
#include "engine/ReleaseRecord.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/ListBox.h"
#include "scenario_editor/lines/EditorListLines.h"

CEditReleaseDialog::CEditReleaseDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName), m_battle(battle), m_onSelect(std::move(onSelect)) {}

CEditReleaseDialog::~CEditReleaseDialog() = default;

CReleaseRecord* CEditReleaseDialog::GetSelectedRelease() const {
    const platform::ListBox* list = GetList(kList);
    int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    if (index < 0) {
        return nullptr;
    }
    for (CReleaseRecord& release : m_battle.m_releases) {
        if (index-- == 0) {
            return &release;
        }
    }
    return nullptr;
}

bool CEditReleaseDialog::OnInitDialog() {
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        for (const CReleaseRecord& release : m_battle.m_releases) {
            list->AddString(FormatReleaseLine(release, m_battle.m_clock.m_time));
        }
    }
    m_deleted = false;
    CenterAtThreeQuarters(*this, GetParent());
    return true;
}

bool CEditReleaseDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        // The callback is optional; the list works without one.
        if (m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    if (id == kDelete && code == platform::kNoticeClicked) {
        OnDelete();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CEditReleaseDialog::OnDelete() {
    CReleaseRecord* release = GetSelectedRelease();
    if (release == nullptr) {
        return;
    }
    platform::ListBox* list = GetList(kList);
    // A release was found, so the list exists and has a selection. The index is taken before
    // either side loses its entry.
    const int index = list->GetCurSel();
    m_battle.m_releases.Remove(release);
    list->DeleteString(index);
    m_deleted = true;
    // The selection may be gone with the line; the callback then shows nothing.
    if (m_onSelect) {
        m_onSelect->Invoke();
    }
}
