/*
 * Edits the battle's scripts in place through two list boxes, one for the scripts and one for the
 * orders of the selected script. A row's index doubles as the script's index in the battle or the
 * entry's place in its script, so an edit has to change the data and the list together. OnCommand
 * routes buttons and selection notices to the handlers, and adding and modifying an order both end
 * in InsertOrder. The owner follows along through the callbacks. OnInitDialog does not list the
 * scripts itself; Fill does that.
 */
#include "scenario_editor/dialogs/ScriptDialog.h"

#include <algorithm>
#include <string>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "platform/core/Application.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/dialogs/AnimDialog.h"
#include "scenario_editor/dialogs/EditOrderDialog.h"
#include "scenario_editor/dialogs/NameDialog.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"
#include "scenario_editor/lines/ScriptOrderLines.h"

CScriptDialog::CScriptDialog(CBattle& battle, CMapWindow& map,
                             std::unique_ptr<CMemberCallback> closed,
                             std::unique_ptr<CMemberCallback> scriptShown,
                             std::unique_ptr<CMemberCallback> orderChosen,
                             std::unique_ptr<CMemberCallback> changed)
    : Dialog(kTemplateName),
      m_battle(battle),
      m_map(map),
      m_closed(std::move(closed)),
      m_scriptShown(std::move(scriptShown)),
      m_orderChosen(std::move(orderChosen)),
      m_changed(std::move(changed)) {}

CScriptDialog::~CScriptDialog() = default;

// Goes on to OnScriptSelected even when there are no scripts, so the order list is cleared too.
void CScriptDialog::Fill() {
    platform::ListBox* scripts = GetList(kScripts);
    if (scripts == nullptr) {
        return;
    }
    scripts->ResetContent();
    for (const CAIScript& script : m_battle.m_scripts) {
        scripts->AddString(script.m_name);
    }
    scripts->SetCurSel(scripts->GetCount() > 0 ? 0 : platform::ListBox::kNone);
    OnScriptSelected();
}

int CScriptDialog::GetSelectedScript() const {
    const platform::ListBox* scripts = GetList(kScripts);
    const int index = scripts != nullptr ? scripts->GetCurSel() : -1;
    // A row with no script behind it counts as no selection, so callers can index m_scripts with
    // any result that is not negative.
    return index >= 0 && index < static_cast<int>(m_battle.m_scripts.size()) ? index : -1;
}

int CScriptDialog::GetSelectedOrder() const {
    const platform::ListBox* orders = GetList(kOrders);
    return orders != nullptr ? orders->GetCurSel() : -1;
}

// The pointers lead into the battle's own data, so they must not be kept across adding or deleting
// a script.
CScriptDialog::SelectedOrder CScriptDialog::GetSelectedEntry() {
    SelectedOrder selected;
    const int index = GetSelectedScript();
    if (index < 0) {
        return selected;
    }
    selected.script = &m_battle.m_scripts[static_cast<std::size_t>(index)];
    selected.order = GetSelectedOrder();
    selected.entry = GetScriptEntry(*selected.script, selected.order);
    return selected;
}

void CScriptDialog::PlaceWindow() {
    if (const platform::Application* app = platform::Application::Current()) {
        const platform::Size screen = app->GetScreenSize();
        const platform::Size size = GetRect().GetSize();
        // Kept on the screen: on a small one the centre moves up and left so that the buttons
        // at the bottom stay in reach.
        const int left = std::min(screen.width * 3 / 4 - size.width / 2, screen.width - size.width);
        // On a screen 768 high, a window of 300 gets min(576 - 150, 468) = 426, its centre at
        // three quarters. One of 500 would get 326 but is held to 268, so its bottom edge meets
        // the screen's.
        const int top =
            std::min(screen.height * 3 / 4 - size.height / 2, screen.height - size.height);
        // A window larger than the screen would get a negative position; the limit of 0 keeps its
        // top left corner visible.
        MoveTo({std::max(left, 0), std::max(top, 0)});
    }
}

bool CScriptDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    // A template without the rename button turns naming off: OnAddScript then uses the default
    // name without asking.
    m_naming = GetControl(kRenameScript) != nullptr;
    if (platform::ListBox* orders = GetList(kOrders)) {
        orders->SetTabStops({36, 100, 116, 150});
    }
    PlaceWindow();
    return true;
}

bool CScriptDialog::OnCommand(int id, int code) {
    switch (id) {
        case kScripts:
            // Other notices from the two lists are swallowed, while the buttons act whatever the
            // code.
            if (code == platform::kNoticeSelectionChanged) {
                OnScriptSelected();
            }
            return true;
        case kOrders:
            if (code == platform::kNoticeSelectionChanged) {
                Call(m_orderChosen);
            }
            return true;
        case kAddScript:
            OnAddScript();
            return true;
        case kDeleteScript:
            OnDeleteScript();
            return true;
        case kRenameScript:
            OnRenameScript();
            return true;
        case kAnimate:
            OnAnimate();
            return true;
        case kAddOrder:
            OnAddOrder();
            return true;
        case kDeleteOrder:
            OnDeleteOrder();
            return true;
        case kModifyOrder:
            OnModifyOrder();
            return true;
        default:
            return Dialog::OnCommand(id, code);
    }
}

// The owner is told before the base class handles the button, and in the same way for OK and
// Cancel: edits have already gone into the battle, so Cancel takes nothing back.
void CScriptDialog::OnOK() {
    Call(m_closed);
    Dialog::OnOK();
}

void CScriptDialog::OnCancel() {
    Call(m_closed);
    Dialog::OnCancel();
}

void CScriptDialog::OnScriptSelected() {
    platform::ListBox* orders = GetList(kOrders);
    if (orders == nullptr) {
        return;
    }
    // One repaint and one scroll-bar update for the whole list.
    orders->SetRedraw(false);
    orders->ResetContent();
    const int index = GetSelectedScript();
    if (index >= 0) {
        CAIScript& script = m_battle.m_scripts[static_cast<std::size_t>(index)];
        // Rows must match the entries' places, so sorting comes before listing. It alters the
        // scenario's data, which is why merely selecting a script can report a change.
        if (IsScriptOutOfOrder(script)) {
            SortScriptEntries(script);
            Call(m_changed);
        }
        std::string line;
        for (const CAIScriptEntry& entry : script.m_entries) {
            WriteScriptOrderLine(entry, line);
            orders->AddString(line);
        }
    }
    orders->SetRedraw(true);
    Call(m_scriptShown);
}

void CScriptDialog::OnAddScript() {
    // The number is one more than the present count: with three scripts, the default name is made
    // for 4. Cancelling the name dialog keeps this name, and the script is still added.
    CText name = CAIScript::DefaultName(static_cast<int>(m_battle.m_scripts.size()) + 1);
    if (m_naming) {
        CNameDialog dialog(name);
        if (dialog.DoModal(this) == platform::kIdOk) {
            name = dialog.m_name;
        }
    }
    // The array may move: only indexes are kept across the addition.
    m_battle.AddScript(name);
    if (platform::ListBox* scripts = GetList(kScripts)) {
        scripts->SetCurSel(scripts->AddString(name));
    }
    OnScriptSelected();
    Call(m_changed);
}

void CScriptDialog::OnDeleteScript() {
    platform::ListBox* scripts = GetList(kScripts);
    const int index = GetSelectedScript();
    if (scripts == nullptr || index < 0) {
        return;
    }
    // A scenario keeps at least one script: the only one is emptied, not deleted, so there is
    // nothing to confirm.
    const bool single = m_battle.m_scripts.size() == 1;
    if (!single &&
        platform::ShowMessageBox(this, "OK to delete selected script?", "Script Deletion",
                                 platform::kMessageOkCancel) != platform::kIdOk) {
        return;
    }
    m_battle.DeleteScript(index);
    if (!single) {
        scripts->DeleteString(index);
        // The script that moves into the gap is selected, or the new last one if the end was
        // deleted: removing row 2 of three leaves a count of 2 and selects row 1, while removing
        // row 0 keeps 0.
        scripts->SetCurSel(index < scripts->GetCount() ? index : scripts->GetCount() - 1);
    }
    Call(m_scriptShown);
    OnScriptSelected();
    Call(m_changed);
}

void CScriptDialog::OnRenameScript() {
    const int index = GetSelectedScript();
    if (index < 0) {
        return;
    }
    CAIScript& script = m_battle.m_scripts[static_cast<std::size_t>(index)];
    CNameDialog dialog(script.m_name);
    // A blank name is refused like a cancel, leaving the old one in place.
    if (dialog.DoModal(this) != platform::kIdOk || dialog.m_name.IsBlank()) {
        return;
    }
    script.m_name = dialog.m_name;
    if (platform::ListBox* scripts = GetList(kScripts)) {
        scripts->SetString(index, script.m_name);
    }
    Call(m_changed);
}

void CScriptDialog::OnAddOrder() {
    const int index = GetSelectedScript();
    if (index < 0) {
        return;
    }
    CEditOrderDialog dialog(m_battle);
    dialog.m_time = m_battle.m_clock.m_time;
    dialog.m_objective = m_map.GetHotSpot();
    dialog.m_type = kNoOrder;
    CAIScript& script = m_battle.m_scripts[static_cast<std::size_t>(index)];
    // A selected order serves as the pattern for the new one, giving its node, time and type. The
    // objective is not copied, so it stays at the map's hot spot.
    if (const CAIScriptEntry* selected = GetScriptEntry(script, GetSelectedOrder())) {
        dialog.m_node = selected->m_node;
        dialog.m_time = selected->m_time;
        dialog.m_type = selected->m_type;
    }
    // OK without a chosen node adds nothing.
    if (dialog.DoModal(this) == platform::kIdOk && dialog.m_node != nullptr) {
        InsertOrder(m_battle.m_scripts[static_cast<std::size_t>(index)], dialog);
    }
}

// Replaces the order instead of changing it in place, so that a new time also gives it a new
// position. Nothing is removed until the dialog is confirmed with a node, so a cancel leaves the
// old order untouched.
void CScriptDialog::OnModifyOrder() {
    const SelectedOrder selected = GetSelectedEntry();
    if (selected.entry == nullptr) {
        return;
    }
    CAIScript& script = *selected.script;
    CAIScriptEntry* entry = selected.entry;
    const int order = selected.order;
    CEditOrderDialog dialog(m_battle);
    dialog.m_node = entry->m_node;
    dialog.m_time = entry->m_time;
    dialog.m_type = entry->m_type;
    // Choosing the order put the hot spot on its objective; a hex clicked since is the new one.
    dialog.m_objective = m_map.GetHotSpot();
    if (dialog.DoModal(this) != platform::kIdOk || dialog.m_node == nullptr) {
        return;
    }
    script.m_entries.Remove(entry);
    // The old row has to go before InsertOrder runs, because the position found there counts the
    // remaining entries and is used as the row number.
    if (platform::ListBox* orders = GetList(kOrders)) {
        orders->DeleteString(order);
    }
    InsertOrder(script, dialog);
}

void CScriptDialog::OnDeleteOrder() {
    const SelectedOrder selected = GetSelectedEntry();
    if (selected.entry == nullptr ||
        platform::ShowMessageBox(this, "OK to delete selected order?", "Order Deletion",
                                 platform::kMessageOkCancel) != platform::kIdOk) {
        return;
    }
    CAIScript& script = *selected.script;
    CAIScriptEntry* entry = selected.entry;
    const int order = selected.order;
    script.m_entries.Remove(entry);
    if (platform::ListBox* orders = GetList(kOrders)) {
        orders->DeleteString(order);
        // Selects the order that follows, or the last one left: deleting row 3 of four selects row
        // 2. Deleting the only row leaves a count of 0 and passes -1, no selection.
        orders->SetCurSel(order < orders->GetCount() ? order : orders->GetCount() - 1);
    }
    Call(m_scriptShown);
    Call(m_orderChosen);
    Call(m_changed);
}

// Reports no change to the owner.
void CScriptDialog::OnAnimate() {
    CAnimDialog dialog(m_map, this);
    dialog.DoModal(this);
}

// Shared end of adding and modifying: the data is changed first, then the list, and the callbacks
// come last so that the owner finds the new order in place and selected.
void CScriptDialog::InsertOrder(CAIScript& script, const CEditOrderDialog& dialog) {
    auto entry = std::make_unique<CAIScriptEntry>();
    entry->m_node = dialog.m_node;
    entry->m_time = dialog.m_time;
    entry->m_hex = dialog.m_objective;
    entry->m_type = dialog.m_type;
    // The text is made while entry still owns the order; the move into the script on the next line
    // leaves it null.
    const std::string line = ScriptOrderLine(*entry);
    const int position = InsertScriptEntry(script, std::move(entry));
    if (platform::ListBox* orders = GetList(kOrders)) {
        // The script's sorting decides the position, and the row goes to the same one, which keeps
        // GetSelectedOrder valid as an index into the entries.
        orders->SetCurSel(orders->InsertString(position, line));
    }
    Call(m_scriptShown);
    Call(m_orderChosen);
    Call(m_changed);
}

// Any callback may be left out by passing null to the constructor.
void CScriptDialog::Call(const std::unique_ptr<CMemberCallback>& callback) {
    if (callback) {
        callback->Invoke();
    }
}
