/*
 * Turns units on the map into reinforcement groups and schedules releases of organisation nodes,
 * working directly on the lists of the battle. The schedule and release dialogs are kept from
 * CreateDialogs to DeleteDialogs, while the one that adds a release exists for a single command.
 * These three report selections through member callbacks, which scroll the map or highlight a
 * node. Sorting and inserting groups both depend on the battle's first side. Commands outside this
 * layer's four pass on to the scripts layer.
 */
#include "scenario_editor/frame/ScenarioFrameUnits.h"

#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "game/shared/PositionLists.h"
#include "scenario_editor/dialogs/EditReleaseDialog.h"
#include "scenario_editor/dialogs/EditScheduleDialog.h"
#include "scenario_editor/dialogs/ReinforceDialog.h"
#include "scenario_editor/dialogs/RelAddDialog.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/lines/ReinforcementOrder.h"

namespace {

// Starting values offered by the reinforcement dialog; the group takes whatever the dialog holds
// when it closes with OK.
constexpr int kDefaultProtection = 5;
constexpr int kDefaultProbability = 100;

using UnitsCallback = CMemberCallbackOf<CScenarioFrameUnits, void>;

}  // namespace

CScenarioFrameUnits::CScenarioFrameUnits() = default;

CScenarioFrameUnits::~CScenarioFrameUnits() = default;

void CScenarioFrameUnits::CreateDialogs() {
    CScenarioFrameScripts::CreateDialogs();
    m_scheduleDialog = std::make_unique<CEditScheduleDialog>(
        GetBattle(), std::make_unique<UnitsCallback>(this, &CScenarioFrameUnits::OnGroupSelected));
    m_releaseDialog = std::make_unique<CEditReleaseDialog>(
        GetBattle(),
        std::make_unique<UnitsCallback>(this, &CScenarioFrameUnits::OnReleaseSelected));
}

// Tears down in the reverse of CreateDialogs: this layer's dialogs go first, then those of the
// layer below.
void CScenarioFrameUnits::DeleteDialogs() {
    m_scheduleDialog.reset();
    m_releaseDialog.reset();
    CScenarioFrameScripts::DeleteDialogs();
}

// The first side is an input to the ordering, so it is read from the battle's parameters at each
// call, just as SortReinforcements does.
void CScenarioFrameUnits::InsertReinforcement(const CReinforcementGroup& group) {
    CBattle& battle = GetBattle();
    ::InsertReinforcement(battle.m_reinforcements, group, battle.m_parameters.GetFirstSide());
}

void CScenarioFrameUnits::SortReinforcements() {
    CBattle& battle = GetBattle();
    ::SortReinforcements(battle.m_reinforcements, battle.m_parameters.GetFirstSide());
}

// The dialog's own flags decide what follows, not the result of DoModal, so edits count however
// the dialog was closed. With neither flag set the scenario stays unmodified.
void CScenarioFrameUnits::OnScheduled() {
    if (!m_scheduleDialog) {
        return;
    }
    m_scheduleDialog->DoModal(this);
    // Tested before IsChanged because a deletion needs everything a change needs, plus a repaint
    // and a refilled unit palette. A session that both changed and deleted groups is therefore
    // covered by this branch alone.
    if (m_scheduleDialog->IsDeleted()) {
        Invalidate();
        SortReinforcements();
        if (CUnitDialog* palette = GetUnitDialog()) {
            palette->Refill();
        }
        SetModified(true);
    } else if (m_scheduleDialog->IsChanged()) {
        SortReinforcements();
        SetModified(true);
    }
}

// Works in two stages: the selected units are copied into a new group and the dialog's values
// checked, and only then is the battle altered. Each early return leaves the hex's units and the
// reinforcement list as they were, and the unfinished group is freed with its pointer.
void CScenarioFrameUnits::OnAddReinforcement() {
    ClearMarkedHex();
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    // These are zero-based places in the hex's stack, in the order the selection list returns
    // them.
    std::vector<int> positions =
        GetHexInfoArea().GetSelectionList().GetSelectedItems(kMaxSelection);
    const CStackList* stack = battle.GetStackList(hot.m_column, hot.m_row);
    // Covers both a hex without a stack and a stack with nothing selected; past this point the
    // stack can be dereferenced.
    if (positions.empty() || stack == nullptr) {
        ShowError("No units have been selected to make reinforcements");
        return;
    }
    CReinforceDialog dialog(battle.m_clock.m_time, kDefaultProbability, hot, kDefaultProtection);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    // The copies keep every value of the units, in selection order.
    auto group = std::make_unique<CReinforcementGroup>();
    for (int position : positions) {
        // Counts down along the stack to reach the entry. For position 2 the index is 2, 1, then 0
        // at the third entry, which is copied. A position beyond the end of the stack adds
        // nothing.
        int index = position;
        for (const CStackEntry& entry : *stack) {
            if (index-- == 0) {
                AppendStackEntry(group->m_entries, entry);
                break;
            }
        }
    }
    // Both ends are accepted, so 0 and 100 pass while -1 and 101 are refused.
    if (dialog.m_probability < 0 || dialog.m_probability > 100) {
        ShowError("Reinforcement probability is invalid");
        return;
    }
    if (!battle.m_map.IsOnMap(dialog.m_hex)) {
        ShowError("Reinforcement arrival hex is invalid");
        return;
    }
    // RemoveEntries gets one-based positions, so a selection of 0 and 2 becomes 1 and 3. The
    // conversion changes the vector in place and must come after the copying loop, which counts
    // from zero.
    MakeOneBased(positions);
    battle.RemoveEntries(hot.m_column, hot.m_row, positions);
    group->m_protection = dialog.m_protection;
    group->m_hex = dialog.m_hex;
    group->m_time = dialog.m_time;
    group->m_probability = dialog.m_probability;
    InsertReinforcement(*group);
    SetModified(true);
    RefreshHotSpot();
}

// The dialog is held in a member, not a local, so that OnReleaseTreeSelected can reach it while
// DoModal runs. OK without a chosen node adds no release.
void CScenarioFrameUnits::OnAddRelease() {
    CBattle& battle = GetBattle();
    battle.TallyStrength();
    m_relAddDialog = std::make_unique<CRelAddDialog>(
        battle, std::make_unique<UnitsCallback>(this, &CScenarioFrameUnits::OnReleaseTreeSelected));
    if (m_relAddDialog->DoModal(this) == platform::kIdOk && m_relAddDialog->m_node != nullptr) {
        auto release = std::make_unique<CReleaseRecord>();
        release->m_time = m_relAddDialog->m_time;
        release->m_probability = m_relAddDialog->m_probability;
        release->m_node = m_relAddDialog->m_node;
        InsertRelease(battle.m_releases, std::move(release));
        SetModified(true);
    }
    // Dropped only after its time, probability and node have been read. The highlight that
    // browsing the tree left on the map is cleared on both outcomes.
    m_relAddDialog.reset();
    Invalidate();
    GetMapWindow().HighlightUnit(nullptr);
}

void CScenarioFrameUnits::OnViewReleases() {
    if (!m_releaseDialog) {
        return;
    }
    // Only Cancel clears the highlight; another result leaves the last selected release's node
    // highlighted.
    if (m_releaseDialog->DoModal(this) == platform::kIdCancel) {
        GetMapWindow().HighlightUnit(nullptr);
    }
    if (m_releaseDialog->IsDeleted()) {
        SetModified(true);
    }
}

void CScenarioFrameUnits::OnGroupSelected() {
    const CHexLocation hex = m_scheduleDialog->GetSelectedHex();
    // A -1 in either coordinate means there is no hex to show, and the map stays where it is.
    if (hex.m_column != -1 && hex.m_row != -1) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}

void CScenarioFrameUnits::OnReleaseSelected() {
    // After the last line is deleted nothing is selected: no release is read, and the map
    // highlights nothing.
    const CReleaseRecord* release = m_releaseDialog->GetSelectedRelease();
    ShowNode(release != nullptr ? release->m_node : nullptr);
}

void CScenarioFrameUnits::OnReleaseTreeSelected() {
    // The member is still empty while make_unique constructs the dialog, so a selection reported
    // that early is ignored.
    if (m_relAddDialog) {
        ShowNode(m_relAddDialog->GetTreeSelection());
    }
}

// A null node clears the highlight and leaves the view alone. Otherwise the map scrolls only if
// the units' centre lies on the map, so a node can be highlighted without the view moving.
void CScenarioFrameUnits::ShowNode(const COobNode* node) {
    GetMapWindow().HighlightUnit(node);
    if (node == nullptr) {
        return;
    }
    const CHexLocation centre = GetBattle().GetUnitsCentre(node);
    if (GetBattle().m_map.IsOnMap(centre)) {
        JumpToHex(centre.m_column, centre.m_row, false);
    }
}

bool CScenarioFrameUnits::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the Units menu's items stay available.
    if (state.id >= kCommandScheduled && state.id <= kCommandViewReleases) {
        state.enabled = true;
        return true;
    }
    return CScenarioFrameScripts::OnUpdateCommand(state);
}

bool CScenarioFrameUnits::OnCommand(int id, int code) {
    switch (id) {
        case kCommandScheduled:
            OnScheduled();
            return true;
        case kCommandAddReinforcement:
            OnAddReinforcement();
            return true;
        case kCommandAddRelease:
            OnAddRelease();
            return true;
        case kCommandViewReleases:
            OnViewReleases();
            return true;
        default:
            return CScenarioFrameScripts::OnCommand(id, code);
    }
}
