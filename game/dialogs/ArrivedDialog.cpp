/*
 * Shows the arrived groups as lines of a list box and keeps the chosen line in a member.
 * GetSelectedGroup reads that member instead of the list box, so it still answers once the window
 * is gone. The lines and m_groups are rebuilt together, which keeps a line's index valid in both.
 */
#include "game/dialogs/ArrivedDialog.h"

#include "engine/battle/BattleBase.h"
#include "game/shared/ReinforcementLines.h"
#include "platform/ui/ListBox.h"

CArrivedDialog::CArrivedDialog(platform::Window* parent, CBattleBase& battle,
                               std::unique_ptr<CMemberCallback> onPlace)
    : platform::Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_onPlace(std::move(onPlace)) {}

CArrivedDialog::~CArrivedDialog() = default;

int CArrivedDialog::GetSelectedGroup() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_groups.size())) {
        return 0;
    }
    return m_groups[static_cast<std::size_t>(m_selected)];
}

bool CArrivedDialog::OnInitDialog() {
    Fill();
    CenterOver(m_parent);
    return true;
}

bool CArrivedDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        RememberSelection();
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        // The callback runs before the refill, while the remembered line still refers to the old
        // list. Filling again then picks up what the placement changed.
        if (m_onPlace) {
            m_onPlace->Invoke();
        }
        Fill();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CArrivedDialog::OnDestroy() {
    // The selection has to be read before the base class handles the destruction, while the list
    // box can still be asked.
    RememberSelection();
    platform::Dialog::OnDestroy();
}

void CArrivedDialog::Fill() {
    m_groups.clear();
    platform::ListBox* list = GetList(kList);
    if (list != nullptr) {
        list->ResetContent();
    }
    // The side to move's own units, so fog of war hides none of them.
    const CUnitGroupList& arrived = m_battle.GetArrivedList(-1);
    // Numbering starts again from 1 at each fill, so a group's number can change once another has
    // been placed.
    int number = 0;
    for (const CUnitGroupNode& node : arrived) {
        if (list != nullptr) {
            list->AddString(FormatArrivedGroup(node.m_group));
        }
        m_groups.push_back(++number);
    }
    // Replaces the index remembered from the old content, which could now point at a different
    // group.
    RememberSelection();
}

void CArrivedDialog::RememberSelection() {
    const platform::ListBox* list = GetList(kList);
    m_selected = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
}
