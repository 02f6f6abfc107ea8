/*
 * Lets the player pick entries of one hex's stack in a multi-select list. SetSelection must come
 * before the dialog runs, as it fixes the hex and the indices that OnInitDialog then marks.
 * MakeControl supplies the special list box and keeps a borrowed pointer to it, which OnInitDialog
 * fills and OnDestroy reads back into m_selection. List indices equal stack positions, because the
 * lines are added in stack order.
 */
#include "game/dialogs/SelectionDialog.h"

#include <algorithm>

#include "engine/OobNode.h"
#include "engine/battle/BattleZoneOfControl.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/shared/HexStackListBox.h"
#include "platform/ui/Resources.h"

CSelectionDialog::CSelectionDialog(platform::Window* parent, const CBattleZoneOfControl& battle)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle) {}

CSelectionDialog::~CSelectionDialog() = default;

void CSelectionDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 200;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Selection Dialog", kWidth, 140);
    // OnInitDialog places the dialog at the cursor itself, so the template does not ask for
    // centring.
    t.centered = false;
    // This assignment replaces the whole control list, so the button row has to be added after it.
    t.controls = {
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - 2 * kMargin),
         platform::kControlMultiSelect | platform::kControlOwnerDraw | platform::kControlVScroll |
             platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::string CSelectionDialog::FormatLine(const CBattleZoneOfControl& battle,
                                         const CStackEntry& entry, CHexLocation hex) {
    const int side = entry.GetSide();
    const bool hidden = battle.IsFogOfWar(side);
    // Fog alone does not hide the line: inside the enemy zone of control the name is given and
    // only the strength stays masked.
    if (hidden && !battle.IsInEnemyZoc(hex.m_column, hex.m_row, side)) {
        return "Unknown";
    }
    std::string line;
    if (!entry.IsLeader()) {
        if (hidden) {
            line = "[???] ";
        } else {
            // Strength 450 with weapon 'R' gives "[450R] "; a blank weapon, or an entry without a
            // unit, gives "[450] ". Leaders get no bracket at all.
            line = "[" + std::to_string(entry.m_strength);
            const char weapon = entry.m_unit != nullptr ? entry.m_unit->GetWeapon() : ' ';
            if (weapon != ' ') {
                line += weapon;
            }
            line += "] ";
        }
    }
    line += entry.GetName().str();
    const COobNode* organisation = entry.GetOrganisation();
    // An entry whose organisation is its own unit would otherwise show the same name twice.
    if (organisation != nullptr && organisation != entry.m_unit) {
        line += ", " + organisation->GetName().str();
    }
    return line;
}

void CSelectionDialog::SetSelection(const std::vector<int>& indices, CHexLocation hex) {
    // Stored first, because StackSize counts the stack at m_hex.
    m_hex = hex;
    const int size = StackSize();
    m_selection.clear();
    for (int index : indices) {
        // Drops out-of-range and repeated indices but keeps the order given: {2, 2, 7, -1} on a
        // stack of three becomes {2}.
        if (index >= 0 && index < size &&
            std::find(m_selection.begin(), m_selection.end(), index) == m_selection.end()) {
            m_selection.push_back(index);
        }
    }
}

bool CSelectionDialog::OnInitDialog() {
    if (m_list != nullptr) {
        if (m_list->HasGraphicalIcons() != m_graphicalIcons) {
            m_list->ToggleIcons();
        }
        m_list->SetHex(m_hex);
        if (const CStackList* stack = m_battle.GetStackList(m_hex.m_column, m_hex.m_row)) {
            for (const CStackEntry& entry : *stack) {
                m_list->AddString(FormatLine(m_battle, entry, m_hex));
            }
        }
        // Comes after the lines are added, since the indices refer to them.
        for (int index : m_selection) {
            m_list->SetSelected(index, true);
        }
    }
    CenterAtCursor(*this, m_parent);
    return true;
}

void CSelectionDialog::OnDestroy() {
    if (m_list != nullptr) {
        // Runs however the dialog was closed, so a caller that must ignore Cancel has to check the
        // answer of DoModal before using GetSelection.
        m_selection = m_list->GetSelectedItems(StackSize());
    }
    m_list = nullptr;
    Dialog::OnDestroy();
}

std::unique_ptr<platform::Control> CSelectionDialog::MakeControl(
    const platform::ControlTemplate& t) {
    if (t.id == kList && t.kind == platform::ControlKind::kListBox) {
        auto list = std::make_unique<CHexStackListBox>(m_battle);
        // Ownership passes to the caller with the return; this raw pointer is valid until
        // OnDestroy clears it.
        m_list = list.get();
        return list;
    }
    return Dialog::MakeControl(t);
}

int CSelectionDialog::StackSize() const {
    const CStackList* stack = m_battle.GetStackList(m_hex.m_column, m_hex.m_row);
    // A hex without a stack counts as zero, so SetSelection then drops all indices.
    return stack != nullptr ? static_cast<int>(stack->GetCount()) : 0;
}

bool CSelectionDialog::OnCommand(int id, int code) {
    // A double click in the list closes the dialog as OK does.
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
