/*
 * Lists the battle's reinforcement groups and lets the user see a group's units, change the group
 * or delete it. List lines, m_hexes and m_battle.m_reinforcements run in parallel, and a line's
 * index is the key to all three, so each change must keep them in step. Modify and delete act on
 * the battle directly and leave their mark in m_changed and m_deleted, which are cleared when the
 * dialog opens.
 */
#include "scenario_editor/dialogs/EditScheduleDialog.h"

#include "ai/Battle.h"
#include "engine/ReinforcementGroup.h"
#include "game/dialogs/UnitListDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/dialogs/ReinforceDialog.h"
#include "scenario_editor/lines/EditorListLines.h"

namespace {

constexpr const char* kModifyError = "Reinforcement Modification Error";

}  // namespace

CEditScheduleDialog::CEditScheduleDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName), m_battle(battle), m_onSelect(std::move(onSelect)) {}

CEditScheduleDialog::~CEditScheduleDialog() = default;

CHexLocation CEditScheduleDialog::GetSelectedHex() const {
    const platform::ListBox* list = GetList(kList);
    const int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    // The upper bound guards the vector access should the list ever hold more lines than recorded
    // hexes.
    if (index < 0 || index >= static_cast<int>(m_hexes.size())) {
        return CHexLocation(-1, -1);
    }
    return m_hexes[static_cast<std::size_t>(index)];
}

CReinforcementGroup* CEditScheduleDialog::GetSelectedGroup() const {
    const platform::ListBox* list = GetList(kList);
    // Walks the groups while counting the line index down to 0, so the groups must stay in the
    // order in which OnInitDialog listed them.
    int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    if (index < 0) {
        return nullptr;
    }
    for (CReinforcementGroup& group : m_battle.m_reinforcements) {
        if (index-- == 0) {
            return &group;
        }
    }
    return nullptr;
}

bool CEditScheduleDialog::OnInitDialog() {
    platform::ListBox* list = GetList(kList);
    // Cleared even when there is no list, so no hex of an earlier opening remains.
    m_hexes.clear();
    if (list != nullptr) {
        list->ResetContent();
        for (const CReinforcementGroup& group : m_battle.m_reinforcements) {
            list->AddString(FormatScheduleLine(group, m_battle.m_clock.m_time));
            m_hexes.push_back(group.m_hex);
        }
    }
    m_deleted = false;
    m_changed = false;
    CenterOver(GetParent());
    return true;
}

bool CEditScheduleDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        if (m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        ShowUnits();
        return true;
    }
    if (id == kModify && code == platform::kNoticeClicked) {
        OnModify();
        return true;
    }
    if (id == kDelete && code == platform::kNoticeClicked) {
        OnDelete();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CEditScheduleDialog::ShowUnits() {
    const CReinforcementGroup* group = GetSelectedGroup();
    if (group == nullptr) {
        return;
    }
    // The unit lines are built from the same entries the dialog receives, so lines and entries
    // match by position.
    CUnitListDialog units(this, group->m_entries, BuildGroupUnitLines(group->m_entries));
    units.DoModal(this);
}

void CEditScheduleDialog::OnModify() {
    CReinforcementGroup* group = GetSelectedGroup();
    if (group == nullptr) {
        return;
    }
    // The inner dialog starts from the group's values, and the group is written after both checks
    // below have passed. A refused value closes nothing but the inner dialog; its other entries
    // are lost with it, and the user must choose Modify again.
    CReinforceDialog dialog(group->m_time, group->m_probability, group->m_hex, group->m_protection);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    // Both ends are accepted: 0 and 100 pass, -1 and 101 are refused.
    if (dialog.m_probability < 0 || dialog.m_probability > 100) {
        platform::ShowMessageBox(this, "Reinforcement probability is invalid", kModifyError,
                                 platform::kMessageOk);
        return;
    }
    if (!m_battle.m_map.IsOnMap(dialog.m_hex)) {
        platform::ShowMessageBox(this, "Reinforcement arrival hex is invalid", kModifyError,
                                 platform::kMessageOk);
        return;
    }
    group->m_hex = dialog.m_hex;
    group->m_protection = dialog.m_protection;
    group->m_time = dialog.m_time;
    group->m_probability = dialog.m_probability;
    platform::ListBox* list = GetList(kList);
    // A group was found, so the list exists and the index is valid.
    const int index = list->GetCurSel();
    // The line and the hex its selection jumps to follow the change.
    m_hexes[static_cast<std::size_t>(index)] = group->m_hex;
    // The group keeps its place in the battle even when its time changes, so the new line must go
    // back to the same index. The selected line was taken out on the way, so the selection is set
    // again.
    list->DeleteString(index);
    list->InsertString(index, FormatScheduleLine(*group, m_battle.m_clock.m_time));
    list->SetCurSel(index);
    m_changed = true;
}

void CEditScheduleDialog::OnDelete() {
    CReinforcementGroup* group = GetSelectedGroup();
    if (group == nullptr) {
        return;
    }
    if (platform::ShowMessageBox(this, "OK to delete selected reinforcement?",
                                 "Delete Reinforcement",
                                 platform::kMessageOkCancel) != platform::kIdOk) {
        return;
    }
    platform::ListBox* list = GetList(kList);
    const int index = list->GetCurSel();
    m_battle.m_reinforcements.Remove(group);
    list->DeleteString(index);
    m_hexes.erase(m_hexes.begin() + index);
    m_deleted = true;
}
