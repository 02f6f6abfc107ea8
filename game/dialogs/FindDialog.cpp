/*
 * Searches the order of battle by name and settles on one node as the answer. Search fills the
 * list box and m_results in step, so a line's index also picks its node, and choosing a line
 * copies its name into the edit box. OnDestroy then compares the box with the chosen line to
 * decide between that node and a fresh search. It does so however the dialog was ended, so a
 * caller that cares about Cancel has to look at the dialog's result as well as at GetFoundUnit.
 */
#include "game/dialogs/FindDialog.h"

#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

CFindDialog::CFindDialog(platform::Window* parent, const CBattleBase& battle)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle) {}

void CFindDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 200;
    constexpr int kSearchWidth = 50;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Find Unit Dialog", kWidth, 170);
    // Three margins: left of the edit box, between it and the button, and right of the button.
    const int editWidth = kWidth - 3 * kMargin - kSearchWidth;
    const int editTop = kMargin + 10;
    // The edit box ends at editTop + 12, the results heading runs from editTop + 22 to editTop +
    // 30, and the list starts at editTop + 32.
    const int listTop = editTop + 14 + 8 + 10;
    t.controls = {
        {platform::ControlKind::kStatic, -1,
         "Enter search string:", platform::Rect::FromSize(kMargin, kMargin, editWidth, 8), 0},
        {platform::ControlKind::kEdit, kText, "",
         platform::Rect::FromSize(kMargin, editTop, editWidth, 12),
         platform::kControlTabStop | platform::kControlGroup},
        {platform::ControlKind::kPushButton, kSearch, "Search",
         platform::Rect::FromSize(kWidth - kMargin - kSearchWidth, editTop - 1, kSearchWidth,
                                  dialog_layout::kButtonHeight),
         platform::kControlTabStop},
        {platform::ControlKind::kStatic, -1, "Search results",
         platform::Rect::FromSize(kMargin, listTop - 10, kWidth - 2 * kMargin, 8), 0},
        {platform::ControlKind::kListBox, kResults, "",
         platform::Rect::FromSize(kMargin, listTop, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CFindDialog::OnInitDialog() {
    if (platform::EditBox* edit = GetEdit(kText)) {
        edit->SetLimit(kMaxText);
    }
    // Clears the answer of an earlier opening.
    m_found = nullptr;
    CenterOver(m_parent);
    return true;
}

std::string CFindDialog::ReadText() const {
    std::string text = GetControlText(kText);
    if (text.size() > static_cast<std::size_t>(kMaxText)) {
        text.resize(kMaxText);
    }
    return text;
}

// Both the list box and m_results are emptied before the text is tested, so searching for an empty
// text leaves no results behind.
void CFindDialog::Search() {
    platform::ListBox* results = GetList(kResults);
    if (results == nullptr) {
        return;
    }
    results->ResetContent();
    m_results.clear();
    const std::string text = ReadText();
    if (text.empty()) {
        return;
    }
    CUnitList found;
    m_battle.m_oob.FindByName(CText(text), found);
    // The pairing by index holds only while the list box keeps its lines in the order they were
    // added; a sorted list would pair names with the wrong nodes.
    for (const auto& node : found) {
        results->AddString(node.m_item->m_name.str());
        m_results.push_back(node.m_item);
    }
    if (results->GetCount() > 0) {
        results->SetCurSel(0);
        // The box has to name the selected line, or OnDestroy would ignore the selection and
        // search again for the typed text. After "Corps" finds "I Corps" and "II Corps", the box
        // reads "I Corps".
        SetControlText(kText, results->GetString(0));
    }
}

bool CFindDialog::OnCommand(int id, int code) {
    if (id == kSearch && code == platform::kNoticeClicked) {
        Search();
        return true;
    }
    if (id == kResults && code == platform::kNoticeSelectionChanged) {
        const platform::ListBox* results = GetList(kResults);
        const int index = results->GetCurSel();
        if (index != platform::ListBox::kNone) {
            SetControlText(kText, results->GetString(index));
        }
        return true;
    }
    if (id == kResults && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void CFindDialog::OnDestroy() {
    // The chosen result is the answer while the box still names it: another node of the same
    // name may come first in the order of battle. Otherwise the text left in the box is
    // searched again and its first match is the answer.
    m_found = nullptr;
    const std::string text = ReadText();
    const platform::ListBox* results = GetList(kResults);
    const int chosen = results != nullptr ? results->GetCurSel() : platform::ListBox::kNone;
    if (chosen >= 0 && chosen < static_cast<int>(m_results.size()) &&
        results->GetString(chosen) == text) {
        // With two lines "Guard" and the second selected, index 1 gives the second node, where a
        // new search would give the first.
        m_found = m_results[static_cast<std::size_t>(chosen)];
    } else if (!text.empty()) {
        CUnitList found;
        m_battle.m_oob.FindByName(CText(text), found);
        if (const auto* first = found.GetFirst()) {
            m_found = first->m_item;
        }
    }
    // The base class comes last because the code above still reads the edit box and the list.
    Dialog::OnDestroy();
}
