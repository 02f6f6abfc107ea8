/*
 * Edits one order through public members: they fill the controls when the dialog opens and take
 * the new values on OK. The tree offers the battle's organisations and units, and the order's
 * objective is typed as two numbers. OnOK checks that text first and writes the members
 * afterwards, so a refused objective leaves the order as it was and the dialog open.
 */
#include "scenario_editor/dialogs/EditOrderDialog.h"

#include <optional>
#include <string>

#include "ai/Battle.h"
#include "engine/GameInfo.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/draw/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeControl.h"
#include "scenario_editor/dialogs/DateTimeLists.h"
#include "scenario_editor/dialogs/EditNumberReading.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"

namespace {

constexpr int kImageWidth = 18;

}  // namespace

CEditOrderDialog::CEditOrderDialog(const CBattle& battle)
    : Dialog(kTemplateName), m_battle(battle) {}

bool CEditOrderDialog::ParseObjective(std::string_view text, const CBattle& battle,
                                      CHexLocation& hex) {
    // Two numbers and nothing after them; a number beyond 32 bits is none.
    std::size_t used = 0;
    const std::optional<int> column = TryParseEditNumber(text, 0, &used);
    // Without a column the rest becomes empty, so the row fails too. For "12 7" the first read
    // uses 2 characters and the second starts at " 7", whose blank it skips.
    text.remove_prefix(column ? used : text.size());
    const std::optional<int> row = TryParseEditNumber(text, 0, &used);
    if (!column || !row || text.find_first_not_of(" \t\r\n", used) != std::string_view::npos) {
        return false;
    }
    const CHexLocation typed(*column, *row);
    // The none location skips the map check, so an order can be given no objective.
    if (!typed.IsNone() && !battle.m_map.IsOnMap(typed)) {
        return false;
    }
    hex = typed;
    return true;
}

std::unique_ptr<platform::Control> CEditOrderDialog::MakeControl(
    const platform::ControlTemplate& t) {
    // Puts an organisation tree over the battle's top level in place of the template's plain tree.
    // The returned pointer owns it; m_tree merely refers to it and stays null when the template
    // has no such control, hence the null checks elsewhere.
    if (t.id == kTree && t.kind == platform::ControlKind::kTree) {
        auto tree = std::make_unique<COrgTreeCtrl>("Organizations", &m_battle.m_oob.GetTopLevel());
        m_tree = tree.get();
        return tree;
    }
    return Dialog::MakeControl(t);
}

bool CEditOrderDialog::OnInitDialog() {
    if (m_tree != nullptr) {
        m_tree->CreateIndex();
        m_tree->LoadImages(std::to_string(OrgTreeBitmap(CurrentGame().m_gameIndex)), kImageWidth,
                           platform::kWhite);
        m_tree->SetUnitsToo(true);
        m_tree->Fill();
        if (platform::TreeItem* item = m_tree->FindUnit(m_node)) {
            m_tree->SelectItem(item);
            m_tree->EnsureVisible(item);
        }
    }
    FillDateTimeLists(
        {GetCombo(kYear), GetCombo(kMonth), GetCombo(kDay), GetCombo(kHour), GetCombo(kMinute)},
        m_time);
    char objective[40];
    // Two ints take at most 11 characters each, so with the blank and the terminator 24 places are
    // enough.
    std::snprintf(objective, sizeof objective, "%d %d", m_objective.m_column, m_objective.m_row);
    SetControlText(kObjective, objective);
    if (platform::ComboBox* type = GetCombo(kType)) {
        type->ResetContent();
        for (int i = 0; i < 5; ++i) {
            type->AddString(OrderTypeName(i));
        }
        // A type outside 0 to 4 must not become a list index, so it shows as kNoOrder.
        type->SetCurSel(m_type >= 0 && m_type < 5 ? m_type : kNoOrder);
    }
    CenterOver(nullptr);
    return Dialog::OnInitDialog();
}

void CEditOrderDialog::OnOK() {
    // An objective off the map would reach the computer opponent's grids.
    CHexLocation objective;
    if (!ParseObjective(GetControlText(kObjective), m_battle, objective)) {
        platform::ShowMessageBox(this, "Objective hex is invalid", "Order Error",
                                 platform::kMessageOk);
        return;
    }
    m_objective = objective;
    // No selected unit clears m_node, whereas a date, time or type list without a selection keeps
    // its earlier value.
    m_node = m_tree != nullptr ? m_tree->GetSelectedUnit() : nullptr;
    m_time = ReadDateTimeLists(
        {GetCombo(kYear), GetCombo(kMonth), GetCombo(kDay), GetCombo(kHour), GetCombo(kMinute)},
        m_time);
    if (platform::ComboBox* type = GetCombo(kType); type != nullptr && type->GetCurSel() >= 0) {
        m_type = type->GetCurSel();
    }
    Dialog::OnOK();
}
