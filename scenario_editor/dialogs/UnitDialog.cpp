#include "scenario_editor/dialogs/UnitDialog.h"

#include <string>

#include "ai/Battle.h"
#include "engine/GameInfo.h"
#include "engine/HexMap.h"
#include "engine/OobNode.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/core/Application.h"
#include "platform/draw/Color.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int kTreeId = 101;
constexpr int kImageWidth = 18;
constexpr const char* kDuplicate = "Duplicate unit in scenario: ";

}  // namespace

CUnitDialog::CUnitDialog(CBattle* battle) : platform::Dialog("UnitDialog"), m_battle(battle) {}

CUnitDialog::~CUnitDialog() = default;

std::unique_ptr<platform::Control> CUnitDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kTreeId && t.kind == platform::ControlKind::kTree) {
        auto tree = std::make_unique<COrgTreeCtrl>("Available Organizations",
                                                   &m_battle->m_oob.GetTopLevel());
        m_tree = tree.get();
        return tree;
    }
    return platform::Dialog::MakeControl(t);
}

bool CUnitDialog::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    if (m_tree) {
        m_tree->CreateIndex();
        m_tree->LoadImages(std::to_string(OrgTreeBitmap(CurrentGame().m_gameIndex)), kImageWidth,
                           platform::kWhite);
        m_tree->SetSplitBySide(true);
        m_tree->SetUnitsSelectable(true);
        Refill();
    }
    // Beside the map: the centre at three quarters of the screen either way.
    if (const platform::Application* app = platform::Application::Current()) {
        const platform::Size screen = app->GetScreenSize();
        const platform::Size size = GetRect().GetSize();
        MoveTo({screen.width * 3 / 4 - size.width / 2, screen.height * 3 / 4 - size.height / 2});
    }
    return true;
}

void CUnitDialog::OnCancel() {
    Show(false);
}

COobNode* CUnitDialog::GetSelectedUnit() const {
    return m_tree ? m_tree->GetSelectedUnit() : nullptr;
}

void CUnitDialog::Refill() {
    if (!m_tree) {
        return;
    }
    // The selection remembered, the whole order of battle shown.
    const COobNode* remembered = m_tree->GetSelectedUnit();
    m_tree->Fill();
    // Units on the map; a wagon can be placed any number of times, an anonymous leader is
    // only a copy.
    const auto report = [this](const CText& text) {
        platform::ShowMessageBox(GetParent(), text.str(), "Scenario Error", platform::kMessageOk);
    };
    const CHexMap& map = m_battle->m_map;
    for (int column = 0; column < map.GetWidth(); ++column) {
        for (int row = 0; row < map.GetHeight(); ++row) {
            for (const CStackEntry* entry = m_battle->GetStack(column, row); entry;
                 entry = entry->m_next) {
                if (!entry->m_unit || entry->IsSupplyWagon() || entry->HasFlags(kAnonymousFlag)) {
                    continue;
                }
                if (platform::TreeItem* item = m_tree->FindUnit(entry->m_unit)) {
                    DeleteItem(item);
                } else {
                    report(kDuplicate + entry->GetName() + FormatHexPosition(column, row));
                }
            }
        }
    }
    // Units waiting in reinforcements.
    for (const CReinforcementGroup& group : m_battle->m_reinforcements) {
        for (const CStackEntry& entry : group.m_entries) {
            if (!entry.m_unit || entry.IsSupplyWagon() || entry.HasFlags(kAnonymousFlag)) {
                continue;
            }
            if (platform::TreeItem* item = m_tree->FindUnit(entry.m_unit)) {
                DeleteItem(item);
            } else {
                report(kDuplicate + entry.m_unit->GetName() + " " + group.m_time.GetText());
            }
        }
    }
    // The remembered unit again, when it is still available.
    if (platform::TreeItem* item = m_tree->FindUnit(remembered)) {
        m_tree->SelectItem(item);
        m_tree->EnsureVisible(item);
    }
}

void CUnitDialog::RemoveSelected() {
    if (!m_tree || !m_tree->GetSelectedUnit()) {
        return;
    }
    // The item goes, with the organisations it leaves empty; the item after them is next.
    platform::TreeItem* next = DeleteItem(m_tree->GetSelection());
    // The first unit at or below the result.
    while (next && !next->GetChildren().empty()) {
        next = next->GetChildren().front().get();
    }
    if (next) {
        m_tree->SelectItem(next);
    }
}

platform::TreeItem* CUnitDialog::DeleteItem(platform::TreeItem* item) {
    // The item goes; its next sibling and parent are kept.
    platform::TreeItem* next = m_tree->GetNextSibling(item);
    platform::TreeItem* parent = item->GetParent();
    m_tree->DeleteNodeItem(item);
    // The next sibling is the result.
    if (next) {
        return next;
    }
    // Organisations left empty go too, upward; the first next sibling met is the result.
    platform::TreeItem* candidate = parent ? m_tree->GetNextSibling(parent) : nullptr;
    while (parent && parent->GetChildren().empty() && parent->GetParent()) {
        platform::TreeItem* grandparent = parent->GetParent();
        m_tree->DeleteNodeItem(parent);
        if (!candidate) {
            candidate = m_tree->GetNextSibling(grandparent);
        }
        parent = grandparent;
    }
    return candidate ? candidate : parent;
}
