/*
 * Offers one side's leaders in a multi-select list and keeps those chosen. MakeControl supplies
 * the list box, OnInitDialog fills it from the order of battle and marks who can be commanded, and
 * OnDestroy copies the selection into m_chosen for the caller to read. m_list is a borrowed
 * pointer, null until the control is made and again after OnDestroy.
 */
#include "game/ai/LeaderDialog.h"

#include "ai/Battle.h"
#include "game/ai/LeaderListBox.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Resources.h"

void CLeaderDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 220;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Leader Selection Dialog", kWidth, 190);
    t.controls.push_back({ControlKind::kStatic, -1, "Select leaders for manual A/I:",
                          Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, 8), 0});
    const int listTop = kMargin + 11;
    // The list takes the height between the prompt and the button row, less one margin.
    t.controls.push_back({ControlKind::kListBox, kList, "",
                          Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                         dialog_layout::ButtonRowTop(t) - kMargin - listTop),
                          platform::kControlMultiSelect | platform::kControlOwnerDraw |
                              platform::kControlVScroll | platform::kControlTabStop});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

CLeaderDialog::CLeaderDialog(platform::Window* frame, CBattle& battle, int side)
    : Dialog(kTemplateName), m_frame(frame), m_battle(battle), m_side(side) {}

std::unique_ptr<platform::Control> CLeaderDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kList && t.kind == platform::ControlKind::kListBox) {
        auto list = std::make_unique<CLeaderListBox>();
        m_list = list.get();
        return list;
    }
    return Dialog::MakeControl(t);
}

bool CLeaderDialog::OnInitDialog() {
    if (m_list != nullptr) {
        m_list->Clear();
        CUnitList units;
        m_battle.m_oob.CollectUnits(units);
        for (const auto& unit : units) {
            // The collected units are not sorted by side or kind, so both are tested here.
            if (unit.m_item->GetType() == kOobLeader && unit.m_item->m_side == m_side) {
                m_list->AddLeader(unit.m_item);
            }
        }
        MarkAvailability();
    }
    CenterOver(m_frame);
    return true;
}

// Expects a filled list and a non-null m_list. Every line starts unavailable, and each place where
// a leader can be found clears the mark; a leader found in none of them keeps it.
void CLeaderDialog::MarkAvailability() {
    m_list->MarkAllUnavailable();
    for (int i = 0; i < m_list->GetCount(); ++i) {
        const COobNode* leader = m_list->GetUnit(i);
        CHexLocation hex;
        if (m_battle.FindUnitHex(leader, hex) > 0) {
            m_list->MarkAvailable(leader);
        }
    }
    // Units without a line match nothing in the list, so whole groups, and both sides' arrivals
    // below, can be passed unfiltered.
    auto markGroup = [this](const CStackList& entries) {
        for (const CStackEntry& entry : entries) {
            m_list->MarkAvailable(entry.m_unit);
        }
    };
    for (const CReinforcementGroup& group : m_battle.m_reinforcements) {
        markGroup(group.m_entries);
    }
    for (int side = 0; side < 2; ++side) {
        for (const CUnitGroupNode& node : m_battle.GetArrivedList(side)) {
            markGroup(node.m_group.m_entries);
        }
    }
}

void CLeaderDialog::OnDestroy() {
    // Emptied first, so that closing the dialog again does not add to an earlier choice.
    m_chosen.RemoveAll();
    if (m_list != nullptr) {
        for (int index : m_list->GetSelectedItems()) {
            if (COobNode* leader = m_list->GetUnit(index)) {
                m_chosen.Append(leader);
            }
        }
    }
    m_list = nullptr;
    Dialog::OnDestroy();
}
