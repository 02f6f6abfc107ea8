/*
 * Asks the player which unit in one hex to aim at and hands the answer back as a 1-based position.
 * MakeControl builds the list and keeps a borrowed pointer to it, OnInitDialog fills it from the
 * battle, and OnDestroy turns the selected line into m_target before dropping the pointer. The
 * pointer can be null outside that span, so the handlers that use it test it first.
 */
#include "game/dialogs/TargetDialog.h"

#include "engine/battle/BattleZoneOfControl.h"
#include "game/dialogs/DialogLayout.h"
#include "game/shared/TargetListBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

CTargetDialog::CTargetDialog(platform::Window* parent, const CBattleZoneOfControl& battle,
                             const CSelection& firers, CHexLocation firing, CHexLocation target)
    : Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_firers(firers),
      m_firingHex(firing),
      m_targetHex(target) {}

CTargetDialog::~CTargetDialog() = default;

void CTargetDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 180;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Target Dialog", kWidth, 120);
    // The label above is 8 units high, so 11 leaves a gap of 3 before the list, which then runs
    // down to one margin above the buttons.
    const int listTop = kMargin + 11;
    t.controls = {
        {platform::ControlKind::kStatic, -1, "Select the target unit:",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlOwnerDraw | platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CTargetDialog::OnInitDialog() {
    if (m_list != nullptr) {
        const int column = m_targetHex.m_column;
        const int row = m_targetHex.m_row;
        // Entries are numbered from 1 and the first null ends the list. Line i therefore stands
        // for entry i + 1, and leaving one out would shift the answer for those after it.
        for (int n = 1;; ++n) {
            const CStackEntry* entry = m_battle.GetNthNonLeader(column, row, n);
            if (entry == nullptr) {
                break;
            }
            const int side = entry->GetSide();
            // Under fog of war for its side, an entry outside an enemy zone of control still gets
            // a line, but without its name.
            const bool known =
                !m_battle.IsFogOfWar(side) || m_battle.IsInEnemyZoc(column, row, side);
            m_list->AddString(known ? entry->GetName().str() : std::string("Unknown"));
        }
        // An empty hex leaves no selection, which OnOK turns into Cancel.
        m_list->SetCurSel(m_list->GetCount() > 0 ? 0 : platform::ListBox::kNone);
    }
    CenterOver(m_parent);
    return true;
}

void CTargetDialog::OnOK() {
    // Without a chosen line there is nothing to fire at.
    if (m_list == nullptr || m_list->GetCurSel() == platform::ListBox::kNone) {
        EndDialog(platform::kIdCancel);
        return;
    }
    Dialog::OnOK();
}

void CTargetDialog::OnDestroy() {
    if (m_list != nullptr) {
        const int index = m_list->GetCurSel();
        m_target = index == platform::ListBox::kNone ? 0 : index + 1;
    }
    m_list = nullptr;
    Dialog::OnDestroy();
}

std::unique_ptr<platform::Control> CTargetDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kList && t.kind == platform::ControlKind::kListBox) {
        auto list = std::make_unique<CTargetListBox>(m_battle, m_targetHex);
        // Ownership goes to the caller with the returned pointer; this copy only borrows the
        // control.
        m_list = list.get();
        return list;
    }
    return Dialog::MakeControl(t);
}

bool CTargetDialog::OnCommand(int id, int code) {
    // A double click on a line chooses it.
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
