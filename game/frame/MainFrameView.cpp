/*
 * Carries out the View menu on the map window. OnCommand sorts a click into highlights, display
 * switches, view changes and tools, and hands whatever none of them takes to CMainFrameMelee;
 * OnUpdateCommand sorts the same ids for the check marks, reading the current state back instead
 * of keeping a copy. The organisation and location dialogs live from CreateDialogs to
 * DestroyDialogs and report choices through callbacks that highlight or move the map, while Find
 * and the jump map are built afresh for each use.
 */
#include "game/frame/MainFrameView.h"

#include <optional>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/info/JumpDialog.h"
#include "display/sheets/ViewModes.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/Organisation.h"
#include "engine/StackEntry.h"
#include "game/app/ViewRules.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/shared/FrameMapView.h"
#include "platform/ui/Dialog.h"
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
    {kCommandAiOrders, MapViewFlag::kAiOrders},
};

}  // namespace

CMainFrameView::CMainFrameView(bool campaign, int campaignSide)
    : CMainFrameMelee(campaign, campaignSide) {}

// Defaulted here, where both dialog headers are included: the class header only forward-declares
// the dialogs, and unique_ptr needs the complete types to delete them.
CMainFrameView::~CMainFrameView() = default;

// The repaint is carried out before the mode changes. Alt is read at the moment of the call, so it
// counts for the menu, the zoom steps and the first view set by OnCreate alike.
void CMainFrameView::SetView(int mode) {
    Invalidate();
    UpdateNow();
    GetMapWindow().ChangeViewMode(mode, IsAltHeld());
}

// The base layer goes first, and DestroyDialogs takes things down with the base last. OnLocations
// and OnShowOrganization use the two dialogs directly, so this must have run before either
// command.
void CMainFrameView::CreateDialogs() {
    CMainFrameMelee::CreateDialogs();
    CBattle& battle = GetBattle();
    m_locationDialog = std::make_unique<CLocationDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameView::JumpToChosenLocation));
    m_orgDialog = std::make_unique<COrgDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameView::HighlightChosenOrganisation));
}

void CMainFrameView::DestroyDialogs() {
    // Resetting leaves both pointers null, so the getters answer null again from here on.
    m_locationDialog.reset();
    m_orgDialog.reset();
    CMainFrameMelee::DestroyDialogs();
}

// The base must succeed first, because SetView works on the map window; when it fails no view is
// set.
bool CMainFrameView::OnCreate() {
    if (!CMainFrameMelee::OnCreate()) {
        return false;
    }
    SetView(GetInitialView());
    return true;
}

// The order of the tests decides who gets a command. Notices other than a click skip this layer,
// highlight ids are taken as one range, and the kind handlers are then asked in turn until one
// answers true.
bool CMainFrameView::OnCommand(int id, int code) {
    if (code != platform::kNoticeClicked) {
        return CMainFrameMelee::OnCommand(id, code);
    }
    if (id >= kCommandFirstHighlight && id <= kCommandLastHighlight) {
        OnHighlight(id);
        return true;
    }
    // Must come before ToggleMapDisplay, which would find Leaders On Top in kViewFlags. With Alt
    // held the click is passed down as Leaders To Top instead.
    if (id == kCommandLeadersOnTop && IsAltHeld()) {
        return CMainFrameMelee::OnCommand(kCommandLeadersToTop, code);
    }
    // Command Range is listed both in kViewFlags and in OpenViewTool, so it reaches OnCommandRange
    // only if ToggleMapViewFlag answers false for it.
    if (ToggleMapDisplay(id) || ChangeView(id) || OpenViewTool(id)) {
        return true;
    }
    return CMainFrameMelee::OnCommand(id, code);
}

bool CMainFrameView::ToggleMapDisplay(int id) {
    CMapWindow& map = GetMapWindow();
    // Visible Hexes is set as a range overlay, so it is taken before the table lookup; its
    // kViewFlags entry still serves the check mark in OnUpdateCommand.
    if (id == kCommandVisibleHexes) {
        map.SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        return true;
    }
    const std::optional<MapViewFlag> flag = FindMapViewFlag(kViewFlags, id);
    return flag && ToggleMapViewFlag(map, *flag);
}

bool CMainFrameView::ChangeView(int id) {
    switch (id) {
        case kCommand2DZoomOutView:
            SetView(kView2DZoomOut);
            return true;
        case kCommand2DNormalView:
            SetView(kView2DNormal);
            return true;
        case kCommand3DNormalView:
            SetView(kView3DNormal);
            return true;
        case kCommand3DZoomOutView:
            SetView(kView3DZoomOut);
            return true;
        case kCommandZoomIn:
        case kCommandZoomOut: {
            const int mode = GetMapWindow().GetViewMode();
            const int next = id == kCommandZoomIn ? ZoomInViewMode(mode) : ZoomOutViewMode(mode);
            // A zoom step that gives the mode already shown causes no repaint, but the command
            // still counts as handled.
            if (next != mode) {
                SetView(next);
            }
            return true;
        }
        default:
            return false;
    }
}

bool CMainFrameView::OpenViewTool(int id) {
    switch (id) {
        case kCommandLocations:
            OnLocations();
            return true;
        case kCommandCommandRange:
            OnCommandRange();
            return true;
        case kCommandFullScreenMap:
            OnFullScreenMap();
            return true;
        case kCommandShowOrganization:
            OnShowOrganization();
            return true;
        case kCommandFindUnits:
            OnFind();
            return true;
        case kCommandJumpDialog:
            OnJumpDialog();
            return true;
        case kCommandNameOfMusic:
            OnNameOfMusic();
            return true;
        case kCommandNextStack:
            OnNextStack();
            return true;
        default:
            return false;
    }
}

bool CMainFrameView::OnUpdateCommand(platform::CommandState& state) {
    const CMapWindow& map = GetMapWindow();
    if (state.id >= kCommandFirstHighlight && state.id <= kCommandLastHighlight) {
        // Highlight types count from the first highlight id, so the item three ids after it is
        // checked when the type is 3. OnHighlight relies on the same offset.
        state.checked = map.GetHighlightType() == state.id - kCommandFirstHighlight;
        return true;
    }
    if (const std::optional<MapViewFlag> flag = FindMapViewFlag(kViewFlags, state.id)) {
        state.checked = IsMapViewFlagChecked(map, *flag);
        return true;
    }
    switch (state.id) {
        case kCommandFullScreenMap:
            state.checked = IsFullScreenMap();
            return true;
        case kCommand2DZoomOutView:
        case kCommand2DNormalView:
        case kCommand3DNormalView:
        case kCommand3DZoomOutView: {
            // Indexed by the distance from kCommand2DZoomOutView, so the four ids must stay
            // consecutive in this order: one higher picks kView2DNormal, three higher
            // kView3DZoomOut.
            static constexpr int kModes[] = {kView2DZoomOut, kView2DNormal, kView3DNormal,
                                             kView3DZoomOut};
            state.checked = map.GetViewMode() == kModes[state.id - kCommand2DZoomOutView];
            return true;
        }
        case kCommandLocations:
        case kCommandShowOrganization:
        case kCommandFindUnits:
        case kCommandJumpDialog:
        case kCommandNameOfMusic:
        case kCommandZoomIn:
        case kCommandZoomOut:
        case kCommandNextStack:
            // These are plain actions with no state to show, so the mark is cleared and the base
            // is not asked.
            state.checked = false;
            return true;
        default:
            break;
    }
    return CMainFrameMelee::OnUpdateCommand(state);
}

void CMainFrameView::OnLocations() {
    CMapWindow& map = GetMapWindow();
    map.ShowLocations(true);
    // The result is not needed, since a choice arrives through JumpToChosenLocation. The location
    // display lasts only as long as this call.
    m_locationDialog->DoModal(this);
    map.ShowLocations(false);
}

void CMainFrameView::OnCommandRange() {
    CMapWindow& map = GetMapWindow();
    map.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    // Read back because the call above need not leave the overlay on; the selection is synced only
    // when the command range is what now shows.
    if (map.GetRangeDisplay() == CMapWindow::kOverlayCommandRange) {
        SyncSelection();
    }
}

void CMainFrameView::OnFullScreenMap() {
    SetFullScreenMap(!IsFullScreenMap());
    const platform::Rect client = GetClientRect();
    LayoutWindows({client.Width(), client.Height()});
}

void CMainFrameView::OnShowOrganization() {
    GetBattle().TallyStrength();
    // Any answer but OK clears the highlight, including one that HighlightChosenOrganisation set
    // while the dialog was open.
    const int answer = m_orgDialog->DoModal(this);
    GetMapWindow().HighlightUnit(answer == platform::kIdOk ? m_orgDialog->GetSelectedUnit()
                                                           : nullptr);
}

void CMainFrameView::OnFind() {
    // Highlighting off while the dialog asks.
    CMapWindow& map = GetMapWindow();
    map.HighlightUnit(nullptr);
    CBattle& battle = GetBattle();
    CFindDialog dialog(this, battle);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    // The found node on the map, or why not.
    const FindResult found = ClassifyFoundNode(battle, dialog.GetFoundUnit());
    switch (found.m_outcome) {
        case FindOutcome::kOrganisation:
            map.HighlightUnit(dialog.GetFoundUnit());
            return;
        case FindOutcome::kUnitShown: {
            JumpToHex(found.m_hex.m_column, found.m_hex.m_row, false);
            // The find result counts positions one higher than SelectUnitsAt expects, so 3 becomes
            // 2. The span passed below points at this local and holds just the one entry.
            const int position = found.m_position - 1;
            SelectUnitsAt(found.m_hex.m_column, found.m_hex.m_row, {&position, 1});
            return;
        }
        default:
            break;
    }
    // Reached for every outcome but the two handled above; the outcome picks the text, the caption
    // and whether the warning icon is added.
    const FindMessage message = GetFindMessage(found.m_outcome);
    platform::ShowMessageBox(
        this, message.m_text, message.m_caption,
        platform::kMessageOk | (message.m_warning ? platform::kMessageIconWarning : 0u));
}

void CMainFrameView::OnJumpDialog() {
    CJumpDialog dialog(CJumpDialog::kTemplateName, this, &GetMapWindow());
    if (dialog.DoModal() != platform::kIdOk) {
        return;
    }
    Invalidate();
    UpdateNow();
    GetMapWindow().JumpToPoint(dialog.GetClickedPoint());
    UpdateHexInfo();
}

void CMainFrameView::OnNameOfMusic() {
    platform::ShowMessageBox(this, GetMusicNameText(GetMusicName()), kMusicNameCaption,
                             platform::kMessageOk);
}

// Commanded Units, the last id, goes to ShowPlayerUnits while it is not showing; chosen again, it
// falls through to the map's toggle like the other types.
void CMainFrameView::OnHighlight(int id) {
    CMapWindow& map = GetMapWindow();
    if (id == kCommandHighlightOrganization) {
        OnOrganizationHighlight();
    } else if (id == kCommandLastHighlight && map.GetHighlightType() != kHighlightCommandedUnits) {
        ShowPlayerUnits();
    } else {
        // The map's own toggle: the type shown again switches highlighting off.
        map.SetHighlightType(id - kCommandFirstHighlight);
    }
}

// Chosen while already on, this switches the highlight off, or with Alt climbs to the parent; a
// node with a null parent also ends in off. Otherwise it starts from the selection in the info
// area.
void CMainFrameView::OnOrganizationHighlight() {
    CMapWindow& map = GetMapWindow();
    if (map.GetHighlightType() == kHighlightOrganisation) {
        const COobNode* node = map.GetHighlightedNode();
        map.HighlightUnit(IsAltHeld() && node != nullptr ? node->m_parent : nullptr);
        return;
    }
    const CHexInfoArea& area = GetInfoArea();
    const CSelection selected = GetSelectedPositions();
    const CBattle& battle = GetBattle();
    const CStackEntry* first = nullptr;
    // Only the front of the selection is resolved. An empty selection or an empty result leaves
    // the entry null.
    if (!selected.empty()) {
        const std::vector<CStackEntry*> entries = battle.ResolveSelection(
            area.GetShownColumn(), area.GetShownRow(), CSelection{selected.front()});
        first = entries.empty() ? nullptr : entries.front();
    }
    // The null test comes first, so the fog check and the dereference below need an entry. A unit
    // whose side is under fog is treated like no unit.
    const bool hidden = first == nullptr || battle.IsFogOfWar(first->GetSide());
    map.HighlightUnit(hidden ? nullptr : first->m_unit.Get());
}

// Both refusals come before anything is cleared, so a refused command leaves the results and the
// move undo as they were.
void CMainFrameView::OnNextStack() {
    // Only the local player, and never while fog of war hides the other side.
    if (!IsLocalControl()) {
        ShowError("Cannot advance to next stack under Remote Control");
        return;
    }
    CBattle& battle = GetBattle();
    if (battle.IsFogOfWar(battle.m_clock.m_side)) {
        ShowError("Next Stack may not be used when FOW is in effect");
        return;
    }
    // A clean map to search from.
    ClearResults();
    ClearMoveUndo();
    // Copied before the search, so that a change can be noticed afterwards and the old hex is
    // still known for redrawing.
    const CHexLocation defender = battle.m_defendingHex;
    // The sweep, skipping hexes that hold no unit of this player.
    CHexLocation next;
    {
        // The block ends the busy cursor before the message box or the jump.
        CBusyCursor busy;
        const bool moveMode = IsMoveMode();
        next = battle.FindNextUnitToAct(moveMode);
        // Each call moves the sweep on. It stops at a hex with a unit of this player, or at the
        // none hex, which means nothing is left.
        while (!next.IsNone() && !HexHasOwnUnit(next.m_column, next.m_row)) {
            next = battle.FindNextUnitToAct(moveMode);
        }
    }
    // A search may have taken a declared melee back.
    if (battle.m_defendingHex != defender && !defender.IsNone()) {
        RedrawHex(defender.m_column, defender.m_row);
        RedrawNeighbours(defender.m_column, defender.m_row);
    }
    // The hex found, or the end of the sweep.
    if (next.IsNone()) {
        platform::ShowMessageBox(this, "All units have been considered", "Next Stack Dialog",
                                 platform::kMessageOk);
        return;
    }
    JumpToHex(next.m_column, next.m_row, false);
}

void CMainFrameView::HighlightChosenOrganisation() {
    GetMapWindow().HighlightUnit(m_orgDialog->GetSelectedUnit());
}

// A none hex, meaning no choice, leaves the map where it is.
void CMainFrameView::JumpToChosenLocation() {
    const CHexLocation hex = m_locationDialog->GetSelectedHex();
    if (!hex.IsNone()) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}
