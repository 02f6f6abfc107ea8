/*
 * Shows the lost leaders in two lists, one per side, and lets the user pick one to get its hex.
 * OnInitDialog fills the lists from the battle's losses and stores each line's hex at the same
 * index in m_hexes. OnCommand turns a selected line back into a hex through that index, stores it
 * in m_selected and then invokes the callback.
 */
#include "game/dialogs/CasualtyDialog.h"

#include "engine/GameClock.h"
#include "engine/LossRecord.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kListWidth = 130;
// Indexed by side, so that 1 - side gives the other list.
constexpr int kLists[2] = {CCasualtyDialog::kSide0List, CCasualtyDialog::kSide1List};

}  // namespace

CCasualtyDialog::CCasualtyDialog(platform::Window* parent, const CBattleBase& battle,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle), m_onSelect(std::move(onSelect)) {}

void CCasualtyDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    // Two lists and three margins: 3 * 7 + 2 * 130 = 281 units.
    constexpr int kWidth = 3 * kMargin + 2 * kListWidth;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Leader Casualty Dialog", kWidth, 150);
    // OnInitDialog places the window itself, so the template's own centring is switched off.
    t.centered = false;
    const int listTop = kMargin + 11;
    // The list ends one margin above the button row: the row's top is 150 - 7 - 14 = 129, so the
    // height is 129 - 7 - 18 = 104.
    const int listHeight = dialog_layout::ButtonRowTop(t) - kMargin - listTop;
    const int right = 2 * kMargin + kListWidth;
    constexpr unsigned kListStyle = platform::kControlVScroll | platform::kControlTabStop;
    t.controls = {
        {platform::ControlKind::kStatic, kSide0Title, "",
         platform::Rect::FromSize(kMargin, kMargin, kListWidth, 8), 0},
        {platform::ControlKind::kListBox, kSide0List, "",
         platform::Rect::FromSize(kMargin, listTop, kListWidth, listHeight), kListStyle},
        {platform::ControlKind::kStatic, kSide1Title, "",
         platform::Rect::FromSize(right, kMargin, kListWidth, 8), 0},
        {platform::ControlKind::kListBox, kSide1List, "",
         platform::Rect::FromSize(right, listTop, kListWidth, listHeight), kListStyle},
    };
    // This must follow the assignment to t.controls, which replaces the whole list and would drop
    // the buttons.
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::string CCasualtyDialog::FormatLine(const CBattleBase& battle, const CLossRecord& record) {
    // Any fate other than wounded or captured is written as "K".
    std::string line = record.m_fate == kWounded ? "W" : record.m_fate == kCaptured ? "C" : "K";
    if ((battle.m_optionalRules & kLeaderVictoryPointsRule) != 0) {
        line += " (" + std::to_string(battle.GetLeaderLossValue(record)) + "VP)";
    }
    return line + "-" + record.m_entry.GetName().str();
}

bool CCasualtyDialog::OnInitDialog() {
    // The hexes are emptied together with the lists; leftovers would shift every index and make a
    // line yield the wrong hex.
    for (std::vector<CHexLocation>& hexes : m_hexes) {
        hexes.clear();
    }
    platform::ListBox* lists[2] = {GetList(kSide0List), GetList(kSide1List)};
    for (platform::ListBox* list : lists) {
        if (list != nullptr) {
            list->ResetContent();
        }
    }
    for (const CLossRecord& record : m_battle.m_losses) {
        const int side = record.m_entry.GetSide();
        // A casualty without a known hex cannot be jumped to, so it is not listed.
        if (!record.HasHex() || (side != 0 && side != 1)) {
            continue;
        }
        if (platform::ListBox* list = lists[side]) {
            list->AddString(FormatLine(m_battle, record));
            // A hex is stored only when its line was added, which keeps line n and
            // m_hexes[side][n] the same casualty.
            m_hexes[side].push_back(record.m_hex);
        }
    }
    SetControlText(kSide0Title, std::string(GetSideName(0)) + " Leaders");
    SetControlText(kSide1Title, std::string(GetSideName(1)) + " Leaders");
    CenterAtThreeQuarters(*this, m_parent);
    return true;
}

bool CCasualtyDialog::OnCommand(int id, int code) {
    // A double click closes the dialog as OK does. It reads no hex itself; m_selected keeps what
    // the last selection change stored.
    if ((id == kSide0List || id == kSide1List) && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    for (int side = 0; side < 2; ++side) {
        if (id != kLists[side] || code != platform::kNoticeSelectionChanged) {
            continue;
        }
        // Clearing the other list leaves at most one line selected across both sides.
        if (platform::ListBox* other = GetList(kLists[1 - side])) {
            other->SetCurSel(platform::ListBox::kNone);
        }
        const platform::ListBox* list = GetList(id);
        const int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
        const std::vector<CHexLocation>& hexes = m_hexes[side];
        // An index without a stored hex, such as when nothing is selected, keeps the previous
        // choice and reports nothing.
        if (index >= 0 && index < static_cast<int>(hexes.size())) {
            // Stored before the callback is invoked, so that a callback asking GetSelectedHex gets
            // the new hex.
            m_selected = hexes[static_cast<std::size_t>(index)];
            if (m_onSelect) {
                m_onSelect->Invoke();
            }
        }
        return true;
    }
    return Dialog::OnCommand(id, code);
}
