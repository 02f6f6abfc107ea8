/*
 * Holds one planned order and its sub-orders as private copies, lets a person change type and
 * target of each, and hands the result back on request. ShowOrder fills the copies and the list
 * box; the selected line decides which copy SelectedOrder returns, and ShowSelection, the radio
 * buttons and SetTargetHex work through that lookup. The owner learns of changes and of the end of
 * the review through the two callbacks, then reads the edits with GetOrder. The active flag gates
 * the lookup: once it is cleared no order counts as selected, though the copies remain.
 */
#include "game/ai/OrderDialog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ai/AIOrgSummary.h"
#include "ai/Battle.h"
#include "display/info/LeaderFaceSheet.h"
#include "display/sheets/PictureFolder.h"
#include "display/sheets/SheetLayout.h"
#include "display/surfaces/BitmapSurface.h"
#include "engine/DataFileName.h"
#include "engine/OobNode.h"
#include "game/ai/AIDialogPlacement.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

namespace {

// A negative column or row means no hex and gives "None"; hex 0, 0 is valid and gives "(0, 0)".
std::string HexText(CHexLocation hex) {
    if (hex.m_column < 0 || hex.m_row < 0) {
        return "None";
    }
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", hex.m_column, hex.m_row);
    return text;
}

// The name of an order's unit; "None" for an order whose unit is gone.
std::string UnitName(const CAIOrder& order) {
    return order.m_unit != nullptr ? order.m_unit->GetName().str() : std::string("None");
}

// The radio ids run opposite to the order types: type 4 gives 107 - 4 = 103, the extreme attack,
// and type 0 gives 107. The same subtraction turns an id back into its type in OnCommand.
int RadioOfType(int type) {
    return COrderDialog::kDefendExtreme - type;
}

}  // namespace

void COrderDialog::RegisterTemplate() {
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 250;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Order Dialog", kWidth, 136);
    // Placed at the bottom right of the screen, not over the frame.
    t.centered = false;
    t.controls.push_back({ControlKind::kStatic, kLeaderName, "Leader Name",
                          Rect::FromSize(2, 1, 140, 8), platform::kControlNoPrefix});
    t.controls.push_back({ControlKind::kListBox, kList, "", Rect::FromSize(40, 12, 100, 72),
                          platform::kControlVScroll | platform::kControlTabStop});
    t.controls.push_back(
        {ControlKind::kGroupBox, -1, "Order Type", Rect::FromSize(146, 8, 97, 76), 0});
    const char* const labels[] = {"Attack (Extreme)", "Attack", "No Order", "Defend",
                                  "Defend (Extreme)"};
    // The labels must stay in id order, since button i gets id 103 + i. Only the first carries the
    // group style, which makes the five one group for the keyboard.
    for (int i = 0; i < 5; ++i) {
        unsigned style = platform::kControlTabStop;
        if (i == 0) {
            style |= platform::kControlGroup;
        }
        t.controls.push_back({ControlKind::kRadioButton, kAttackExtreme + i, labels[i],
                              Rect::FromSize(152, 20 + 12 * i, 88, 10), style});
    }
    const struct {
        int id;
        const char* label;
        int left;
        int top;
    } fields[] = {{kObjective, "Objective", 2, 90},
                  {kLocation, "Location", 126, 90},
                  {kSize, "Size", 2, 104},
                  {kHealth, "Health", 126, 104}};
    for (const auto& field : fields) {
        t.controls.push_back({ControlKind::kStatic, -1, field.label,
                              Rect::FromSize(field.left, field.top + 2, 38, 8), 0});
        t.controls.push_back({ControlKind::kEdit, field.id, "",
                              Rect::FromSize(field.left + 40, field.top, 76, 12),
                              platform::kControlReadOnly});
    }
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

COrderDialog::COrderDialog(CBattle& battle) : Dialog(kTemplateName), m_battle(battle) {}

COrderDialog::~COrderDialog() = default;

void COrderDialog::SetCallbacks(std::unique_ptr<CMemberCallback> selected,
                                std::unique_ptr<CMemberCallback> accepted) {
    m_selected = std::move(selected);
    m_accepted = std::move(accepted);
}

// Either callback may be unset, as both are until SetCallbacks is called.
void COrderDialog::Notify(const std::unique_ptr<CMemberCallback>& callback) const {
    if (callback) {
        callback->Invoke();
    }
}

bool COrderDialog::OnInitDialog() {
    MoveTo(CornerPlacement(GetRect().GetSize()));
    return true;
}

void COrderDialog::ShowOrder(const CAIOrder& order, const CAIOrderList& subOrders) {
    // Set before ShowSelection runs below, because SelectedOrder returns null while the review is
    // inactive.
    m_active = true;
    m_order = order;
    m_subOrders.RemoveAll();
    AppendOrderList(m_subOrders, subOrders);
    SetControlText(kLeaderName, m_order.m_leaderEntry.GetName().str());
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        list->AddString(UnitName(m_order));
        for (const CAIOrder& sub : m_subOrders) {
            list->AddString(UnitName(sub));
        }
        list->SetCurSel(0);
    }
    LoadPortraits();
    ShowSelection();
    // Without a window the order is still stored, and only the display is skipped.
    if (IsCreated()) {
        Show(true);
        Invalidate();
    }
}

void COrderDialog::LoadPortraits() {
    // The order of battle's own sheet when it has one, else the game's.
    const std::string name = LeaderFaceSheetName(m_battle.m_oobFile.c_str(), false);
    const std::string found = FindDataFile(PictureFolderSetting(), name);
    const std::string file = found.empty() ? SheetFileName(SheetId::kInfoLeaders)
                                           : std::filesystem::path(found).filename().string();
    CBitmapSurface sheet(file);
    // Dropping the old sheet first means a failed load leaves no portrait rather than one from the
    // previous sheet.
    m_portraits.reset();
    if (sheet.HasSurface()) {
        m_portraits = std::make_unique<CMaskedBitmap>(sheet.GetSurface());
    }
}

CAIOrder* COrderDialog::SelectedOrder() {
    const platform::ListBox* list = GetList(kList);
    const int line = list != nullptr ? list->GetCurSel() : 0;
    if (!m_active || line < 0) {
        return nullptr;
    }
    if (line == 0) {
        return &m_order;
    }
    int n = 0;
    for (CAIOrder& sub : m_subOrders) {
        if (++n == line) {
            return &sub;
        }
    }
    return nullptr;
}

const CAIOrder* COrderDialog::GetSelectedOrder() const {
    // The cast only lets the const getter share the lookup, which changes no member.
    return const_cast<COrderDialog*>(this)->SelectedOrder();
}

void COrderDialog::ShowSelection() {
    const CAIOrder* order = SelectedOrder();
    if (order == nullptr) {
        return;
    }
    CheckRadioButton(kAttackExtreme, kDefendExtreme, RadioOfType(order->m_type));
    // Remembered apart from the order, so that a later radio click can pass the same target along
    // with the new type.
    m_target = order->m_target;
    SetControlText(kObjective, HexText(order->m_target));
    SetControlText(kLocation, HexText(order->m_leaderHex));
    const CAIOrgSummary* summary = m_battle.FindSummary(order->m_unit);
    // A unit without a summary shows size 0 and health 0%.
    const int total = summary != nullptr ? summary->GetTotalStrength() : 0;
    const int health = summary != nullptr ? summary->GetHealth() : 0;
    SetControlText(kSize, std::to_string(total));
    SetControlText(kHealth, std::to_string(health) + "%");
    Notify(m_selected);
}

// The face is that of the main order's leader, whichever line is selected.
int COrderDialog::GetPortraitCell() const {
    // An order whose leader is gone has no face.
    if (!m_active || m_order.m_leaderEntry.m_unit == nullptr) {
        return -1;
    }
    return m_order.m_leaderEntry.m_unit->GetPicture();
}

void COrderDialog::OnPaint(platform::DrawContext& dc) {
    Dialog::OnPaint(dc);
    const int cell = GetPortraitCell();
    if (m_portraits == nullptr || cell < 0) {
        return;
    }
    // A cell number from the data may lie partly or wholly outside the sheet: only what the
    // sheet holds is drawn.
    const platform::Point source{(cell % kPortraitsPerRow) * kPortraitWidth,
                                 (cell / kPortraitsPerRow) * kPortraitHeight};
    // Cell 14, for example, starts at x = (14 % 12) * 48 = 96 and y = (14 / 12) * 60 = 60; on a
    // sheet 120 wide only 24 columns of it remain to draw.
    const int width = std::min(kPortraitWidth, m_portraits->GetWidth() - source.x);
    const int height = std::min(kPortraitHeight, m_portraits->GetHeight() - source.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    m_portraits->Draw(dc, platform::Rect::FromSize(kPortraitAt, {width, height}), source);
}

bool COrderDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        ShowSelection();
        return true;
    }
    if (id >= kAttackExtreme && id <= kDefendExtreme && code == platform::kNoticeClicked) {
        CheckRadioButton(kAttackExtreme, kDefendExtreme, id);
        if (CAIOrder* order = SelectedOrder()) {
            // Button 104 gives type 107 - 104 = 3. The edit goes into the dialog's copy and
            // reaches the owner only through GetOrder.
            order->SetTarget(kDefendExtreme - id, m_target);
            // A unit told to hold no order is not a place the map needs to go.
            if (id != RadioOfType(kNoOrder)) {
                Notify(m_selected);
            }
        }
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void COrderDialog::SetTargetHex(int column, int row) {
    CAIOrder* order = SelectedOrder();
    if (order == nullptr) {
        return;
    }
    // An order of type "No Order" keeps its target as it is, but the selection is still shown
    // again and its callback runs.
    if (order->m_type != kNoOrder) {
        order->SetTarget(order->m_type, column, row);
    }
    ShowSelection();
}

void COrderDialog::GetOrder(CAIOrder& order, CAIOrderList& subOrders) const {
    order = m_order;
    // Emptied first because the list is filled by appending; entries the caller already had would
    // otherwise stay in front.
    subOrders.RemoveAll();
    AppendOrderList(subOrders, m_subOrders);
}

void COrderDialog::OnOK() {
    if (m_active) {
        // Cleared before the callbacks, so they find IsActive false and GetSelectedOrder null,
        // while GetOrder still delivers the edited copies. A second OK then only ends the dialog,
        // without accepting twice.
        m_active = false;
        Notify(m_selected);
        Notify(m_accepted);
    }
    EndDialog(platform::kIdOk);
}

void COrderDialog::Abandon() {
    m_active = false;
    if (IsCreated()) {
        Show(false);
    }
}

// The selection callback tells the owner that the review is over; the accepted callback does not
// run, so the edits are not reported as accepted.
void COrderDialog::OnCancel() {
    if (m_active) {
        m_active = false;
        Notify(m_selected);
    }
    EndDialog(platform::kIdCancel);
}
