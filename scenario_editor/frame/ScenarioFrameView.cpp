/*
 * Handles the editor's view commands: display switches, view modes, highlights, range overlays,
 * and the dialogs that find units and places. OnCommand tries the display-flag table first, then
 * single commands, then the highlight range, and passes the rest to the command layer;
 * OnUpdateCommand follows the same path to set the check marks. What is shown is kept in the map
 * window, so both read it back from there. The organisation and location dialogs are kept between
 * uses and report selections through callbacks while they run.
 */
#include "scenario_editor/frame/ScenarioFrameView.h"

#include <optional>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/info/JumpDialog.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameInfo.h"
#include "engine/HexMap.h"
#include "engine/Organisation.h"
#include "engine/StackEntry.h"
#include "game/app/ViewRules.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/shared/FrameMapView.h"
#include "platform/core/Application.h"
#include "platform/ui/MessageBox.h"

namespace {

// The View menu's display switches.
constexpr MapViewFlagCommand kViewFlags[] = {
    {kCommandUnitsOff, MapViewFlag::kUnitsOff},
    {kCommandUnitBasesOff, MapViewFlag::kUnitBasesOff},
    {kCommandLeadersOnTop, MapViewFlag::kLeadersOnTop},
    {kCommandObjectives, MapViewFlag::kObjectives},
    {kCommandSupplySources, MapViewFlag::kSupplySources},
    {kCommandVisibleHexes, MapViewFlag::kVisibleHexes},
    {kCommandCommandRange, MapViewFlag::kCommandRange},
    {kCommandMapContours, MapViewFlag::kMapContours},
};

// Without a running application Alt counts as not held.
bool IsAltDown() {
    const platform::Application* app = platform::Application::Current();
    return app != nullptr && (app->GetModifiers() & platform::kModAlt) != 0;
}

}  // namespace

// The mode numbers do not follow the order of the menu items, hence a table and not a subtraction.
// OnUpdateCommand compares the result with the map's mode, and OnCommand passes it to SetViewMode.
int GetViewModeOfCommand(int id) {
    switch (id) {
        case kCommand2DZoomOutView:
            return 2;
        case kCommand2DNormalView:
            return 1;
        case kCommand3DNormalView:
            return 0;
        case kCommand3DZoomOutView:
            return 3;
        default:
            return -1;
    }
}

CScenarioFrameView::CScenarioFrameView() = default;

CScenarioFrameView::~CScenarioFrameView() = default;

void CScenarioFrameView::SetViewMode(int mode) {
    // Pending painting is finished before the mode changes, which only makes sense once the window
    // exists.
    if (IsCreated()) {
        UpdateNow();
    }
    GetMapWindow().ChangeViewMode(mode, IsAltDown());
}

// Location names are switched on around the modal run and off again however the dialog ends.
// Selections made meanwhile arrive in OnLocationSelect and scroll the map.
void CScenarioFrameView::OnLocations() {
    CMapWindow& map = GetMapWindow();
    map.ShowLocations(true);
    if (m_locationDialog) {
        m_locationDialog->DoModal(this);
    }
    map.ShowLocations(false);
}

void CScenarioFrameView::OnShowOrganization() {
    GetBattle().TallyStrength();
    // Stays null unless the dialog ends with OK, so cancelling also removes the highlight that
    // OnOrgDialogSelect set while the user browsed.
    const COobNode* chosen = nullptr;
    if (m_orgDialog && m_orgDialog->DoModal(this) == platform::kIdOk) {
        chosen = m_orgDialog->GetSelectedUnit();
    }
    GetMapWindow().HighlightUnit(chosen);
}

// Clears the old highlight before asking, so a cancelled search leaves none. The outcome of the
// classification then decides: an organisation is highlighted, a visible unit is selected in its
// hex, and the other outcomes end in a message.
void CScenarioFrameView::OnFindUnits() {
    CMapWindow& map = GetMapWindow();
    map.HighlightUnit(nullptr);
    CFindDialog dialog(this, GetBattle());
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    const COobNode* found = dialog.GetFoundUnit();
    const FindResult result = ClassifyFoundNode(GetBattle(), found);
    switch (result.m_outcome) {
        case FindOutcome::kOrganisation:
            map.HighlightUnit(found);
            return;
        case FindOutcome::kUnitShown: {
            JumpToHex(result.m_hex.m_column, result.m_hex.m_row, false);
            // The result counts places in the stack from one, the selection from zero: position 1
            // becomes 0. The span points at this local, so it is valid only until the return
            // below.
            const int position = result.m_position - 1;
            SelectUnitsAt(result.m_hex.m_column, result.m_hex.m_row,
                          std::span<const int>(&position, 1));
            return;
        }
        case FindOutcome::kNotFound:
        case FindOutcome::kHiddenSide:
            map.HighlightUnit(nullptr);
            break;
        case FindOutcome::kUnitHidden:
        case FindOutcome::kUnitOffMap:
            break;
    }
    const FindMessage message = GetFindMessage(result.m_outcome);
    // An outcome without a text shows no box.
    if (message.m_text != nullptr) {
        platform::ShowMessageBox(
            this, message.m_text, message.m_caption,
            platform::kMessageOk | (message.m_warning ? platform::kMessageIconWarning : 0u));
    }
}

void CScenarioFrameView::OnJumpDialog() {
    CMapWindow& map = GetMapWindow();
    CJumpDialog dialog(CJumpDialog::kTemplateName, this, &map);
    if (dialog.DoModal() != platform::kIdOk) {
        return;
    }
    // Repaints what the closed dialog covered before the map moves; the hex information is
    // refreshed afterwards, to match the new place.
    UpdateNow();
    map.JumpToPoint(dialog.GetClickedPoint());
    UpdateHexInfo();
}

// Highlight types are offsets from the first highlight command, so that command itself gives type
// 0. The organisation item is different: it highlights a node, and choosing it again removes the
// highlight or, with Alt held, climbs to the parent.
void CScenarioFrameView::OnHighlight(int id) {
    CMapWindow& map = GetMapWindow();
    if (id != kCommandHighlightOrganization) {
        map.SetHighlightType(id - kCommandFirstHighlight);
        return;
    }
    if (const COobNode* shown = map.GetHighlightedNode()) {
        map.HighlightUnit(IsAltDown() ? shown->m_parent : nullptr);
        return;
    }
    // The organisation of the hot spot's first selected unit.
    const CHexLocation hot = map.GetHotSpot();
    const CBattle& battle = GetBattle();
    if (!battle.m_map.IsOnMap(hot.m_column, hot.m_row)) {
        return;
    }
    // Asks for one item at most, so only the first selected unit matters.
    const std::vector<int> selected = GetHexInfoArea().GetSelectionList().GetSelectedItems(1);
    if (selected.empty()) {
        return;
    }
    // The stack is a linked chain, so the selected place is found by counting entries from zero.
    // If the chain ends first, the highlight stays unchanged.
    int position = 0;
    for (const CStackEntry* entry = battle.GetStack(hot.m_column, hot.m_row); entry != nullptr;
         entry = CStackList::GetNext(entry), ++position) {
        if (position == selected.front()) {
            map.HighlightUnit(entry->GetOrganisation());
            return;
        }
    }
}

void CScenarioFrameView::OnRangeDisplay(int mode) {
    CMapWindow& map = GetMapWindow();
    // Choosing the overlay already shown turns it off: with 2 shown, mode 2 gives none, while mode
    // 1 replaces it.
    map.SetRangeDisplay(map.GetRangeDisplay() == mode ? CMapWindow::kOverlayNone : mode);
    // The display is read again because the call above may just have switched it off; the
    // selection is synchronised only when command range is now on.
    if (mode == CMapWindow::kOverlayCommandRange &&
        map.GetRangeDisplay() == CMapWindow::kOverlayCommandRange) {
        SyncSelection();
    }
}

bool CScenarioFrameView::OnUpdateCommand(platform::CommandState& state) {
    const CMapWindow& map = GetMapWindow();
    const int id = state.id;
    // Looked up before the switch, so Visible Hexes and Command Range get their check marks here
    // although OnCommand handles them by their own cases.
    if (const std::optional<MapViewFlag> flag = FindMapViewFlag(kViewFlags, id)) {
        state.checked = IsMapViewFlagChecked(map, *flag);
        return true;
    }
    switch (id) {
        case kCommandFullScreenMap:
            state.checked = IsFullScreenMap();
            return true;
        case kCommand2DZoomOutView:
        case kCommand2DNormalView:
        case kCommand3DNormalView:
        case kCommand3DZoomOutView:
            state.checked = map.GetViewMode() == GetViewModeOfCommand(id);
            return true;
        // These commands are claimed without touching the state, since they have nothing to check.
        case kCommandLocations:
        case kCommandShowOrganization:
        case kCommandFindUnits:
        case kCommandJumpDialog:
        case kCommandZoomIn:
        case kCommandZoomOut:
            return true;
        default:
            break;
    }
    if (id >= kCommandFirstHighlight && id <= kCommandLastHighlight) {
        state.checked = map.GetHighlightType() == id - kCommandFirstHighlight;
        return true;
    }
    return CScenarioFrameCommand::OnUpdateCommand(state);
}

bool CScenarioFrameView::OnCreate() {
    // The initial view needs the map window, so the lower layers must have been created first; if
    // they fail, creation stops here.
    if (!CScenarioFrameCommand::OnCreate()) {
        return false;
    }
    SetViewMode(GetInitialView());
    return true;
}

bool CScenarioFrameView::OnCommand(int id, int code) {
    CMapWindow& map = GetMapWindow();
    // Must come before the flag lookup: the same id is in the flag table, and with Alt held it
    // would otherwise toggle the switch instead of sending the separate command to the layer
    // below.
    if (id == kCommandLeadersOnTop && IsAltDown()) {
        return CScenarioFrameCommand::OnCommand(kCommandLeadersToTop, code);
    }
    // A flag that ToggleMapViewFlag declines falls through to the switch, which is how Visible
    // Hexes and Command Range, both in the table, can reach their cases below.
    if (const std::optional<MapViewFlag> flag = FindMapViewFlag(kViewFlags, id);
        flag && ToggleMapViewFlag(map, *flag)) {
        return true;
    }
    switch (id) {
        case kCommandLocations:
            OnLocations();
            return true;
        case kCommandVisibleHexes:
            OnRangeDisplay(CMapWindow::kOverlayVisibleHexes);
            return true;
        case kCommandCommandRange:
            OnRangeDisplay(CMapWindow::kOverlayCommandRange);
            return true;
        case kCommandFullScreenMap:
            SetFullScreenMap(!IsFullScreenMap());
            // The windows are laid out again after the flag flips, so that the layout uses the new
            // setting.
            LayOutWindows();
            return true;
        case kCommandShowOrganization:
            OnShowOrganization();
            return true;
        case kCommandFindUnits:
            OnFindUnits();
            return true;
        case kCommandJumpDialog:
            OnJumpDialog();
            return true;
        case kCommand2DZoomOutView:
        case kCommand2DNormalView:
        case kCommand3DNormalView:
        case kCommand3DZoomOutView:
            SetViewMode(GetViewModeOfCommand(id));
            return true;
        case kCommandZoomIn:
        case kCommandZoomOut: {
            const int mode = map.GetViewMode();
            const int next = id == kCommandZoomIn ? ZoomInViewMode(mode) : ZoomOutViewMode(mode);
            // When the zoom step gives the same mode back, the view is not switched again, but the
            // command still counts as handled.
            if (next != mode) {
                SetViewMode(next);
            }
            return true;
        }
        default:
            break;
    }
    if (id >= kCommandFirstHighlight && id <= kCommandLastHighlight) {
        OnHighlight(id);
        return true;
    }
    return CScenarioFrameCommand::OnCommand(id, code);
}

void CScenarioFrameView::CreateDialogs() {
    CScenarioFrameCommand::CreateDialogs();
    // The last argument is a bitmap number chosen by the current game's index and passed as
    // decimal text.
    m_orgDialog = std::make_unique<COrgDialog>(
        this, GetBattle(), NewMemberCallback(this, &CScenarioFrameView::OnOrgDialogSelect),
        std::to_string(OrgTreeBitmap(CurrentGame().m_gameIndex)));
    m_locationDialog = std::make_unique<CLocationDialog>(
        this, GetBattle(), NewMemberCallback(this, &CScenarioFrameView::OnLocationSelect));
}

// Releases this layer's dialogs before the lower layer's, the reverse of CreateDialogs.
void CScenarioFrameView::DeleteDialogs() {
    m_orgDialog.reset();
    m_locationDialog.reset();
    CScenarioFrameCommand::DeleteDialogs();
}

void CScenarioFrameView::OnOrgDialogSelect() {
    // The pointer is still empty while the dialog is first being constructed, so a report from
    // that time is dropped. A null selection clears the highlight.
    if (m_orgDialog) {
        GetMapWindow().HighlightUnit(m_orgDialog->GetSelectedUnit());
    }
}

void CScenarioFrameView::OnLocationSelect() {
    if (m_locationDialog) {
        const CHexLocation hex = m_locationDialog->GetSelectedHex();
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}
