/*
 * Lets the user pick a node from the battle's organisation tree together with a date, time and
 * probability. MakeControl builds the tree and keeps a plain pointer to it, which OnInitDialog
 * then uses to load images and fill it. While the dialog is open, selection changes go to the
 * callback, whose owner can ask GetTreeSelection for the node. Closing by either button copies the
 * controls into the public values.
 */
#include "scenario_editor/dialogs/RelAddDialog.h"

#include <string>

#include "ai/Battle.h"
#include "engine/GameInfo.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/draw/Color.h"
#include "scenario_editor/dialogs/DateTimeLists.h"
#include "scenario_editor/dialogs/EditNumberReading.h"

namespace {

constexpr int kYearList = 102;
constexpr int kProbabilityEdit = 107;
constexpr int kImageWidth = 18;

}  // namespace

CRelAddDialog::CRelAddDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect)
    : CReadBackDialog(kTemplateName),
      m_time(battle.m_clock.m_time),
      m_battle(battle),
      m_onSelect(std::move(onSelect)) {}

CRelAddDialog::~CRelAddDialog() = default;

COobNode* CRelAddDialog::GetTreeSelection() const {
    return m_tree != nullptr ? m_tree->GetSelectedUnit() : nullptr;
}

std::unique_ptr<platform::Control> CRelAddDialog::MakeControl(const platform::ControlTemplate& t) {
    // Ownership of the tree passes to the caller; m_tree just observes it and must not be used
    // once the controls are gone.
    if (t.id == kTree && t.kind == platform::ControlKind::kTree) {
        auto tree = std::make_unique<COrgTreeCtrl>("Organizations", &m_battle.m_oob.GetTopLevel());
        tree->SetUnitsToo(true);
        m_tree = tree.get();
        return tree;
    }
    return platform::Dialog::MakeControl(t);
}

bool CRelAddDialog::OnInitDialog() {
    if (m_tree != nullptr) {
        m_tree->LoadImages(std::to_string(OrgTreeBitmap(CurrentGame().m_gameIndex)), kImageWidth,
                           platform::kWhite);
        m_tree->Fill();
    }
    FillDateTimeLists(DateTimeListsAt(*this, kYearList), m_time);
    SetControlText(kProbabilityEdit, std::to_string(m_probability));
    CenterAtThreeQuarters(*this, GetParent());
    return true;
}

bool CRelAddDialog::OnCommand(int id, int code) {
    // Other notices from the tree fall through to the base class. A missing callback is allowed,
    // and the selection change still counts as handled.
    if (id == kTree && code == platform::kNoticeSelectionChanged) {
        if (m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CRelAddDialog::ReadControls() {
    // Null when nothing is selected, so a caller must check m_node even after OK.
    m_node = GetTreeSelection();
    m_time = ReadDateTimeLists(DateTimeListsAt(*this, kYearList), m_time);
    if (const std::optional<int> probability =
            TryParseEditNumber(GetControlText(kProbabilityEdit))) {
        m_probability = *probability;
    }
}
