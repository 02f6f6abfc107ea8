/*
 * Builds and runs the scenario editor's frame: it owns the battle and the windows that show it,
 * and passes the work on the hot spot to one CFrameMapView that refers to them all. Window
 * creation makes the map window first, loads the options into the frame and its windows, then
 * makes the bars and the information area and trims the menu; destruction saves the options again.
 * Selections travel from the information area to the map window through a callback, which also
 * updates the highlight and the command range. Place or move mode is worked out afresh from a
 * stored flag and the Ctrl key whenever it is needed.
 */
#include "scenario_editor/frame/ScenarioFrameCore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameInfo.h"
#include "game/frame/ToolbarWrap.h"
#include "game/shared/FrameMapView.h"
#include "game/shared/ToolbarStrip.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/Menu.h"
#include "scenario_editor/dialogs/UnitDialog.h"

namespace {

// The framework's number of a frame's status bar.
constexpr int kStatusBarId = 59393;
constexpr int kToolbarId = 59392;
// The map window's cursors: the move arrow in move mode, the cross in place mode.
constexpr int kMoveCursor = 0;
constexpr int kPlaceCursor = 1;

// Shared by every frame of the process, so StartUp runs for the first frame that paints and not
// again until ResetFirstPaint.
bool g_firstPaint = true;

}  // namespace

// The information area takes its fixed size from one edge and the map gets the rest, so the two
// never overlap. For a free area of 800 x 600 at the origin with the area on the right, the map
// spans 0 to 612 and the area 612 to 800. The fixed size is cut to the free area: in one 100 wide,
// the area takes all 100 and the map is left with width 0 instead of a negative one.
ScenarioFrameLayout ComputeScenarioLayout(const platform::Rect& free, bool fullScreenMap,
                                          int infoPosition) {
    ScenarioFrameLayout layout;
    if (fullScreenMap) {
        // The information rectangle stays empty and infoShown false, which tells LayOutWindows to
        // hide the area and leave it unmoved.
        layout.map = free;
        return layout;
    }
    layout.infoShown = true;
    const int width = std::min(CScenarioFrameCore::kInfoWidth, free.Width());
    const int height = std::min(CScenarioFrameCore::kInfoHeight, free.Height());
    switch (infoPosition) {
        case kInfoRight:
            layout.map = {free.left, free.top, free.right - width, free.bottom};
            layout.info = {free.right - width, free.top, free.right, free.bottom};
            break;
        case kInfoTop:
            layout.info = {free.left, free.top, free.right, free.top + height};
            layout.map = {free.left, free.top + height, free.right, free.bottom};
            break;
        case kInfoBottom:
            layout.map = {free.left, free.top, free.right, free.bottom - height};
            layout.info = {free.left, free.bottom - height, free.right, free.bottom};
            break;
        // Any value other than right, top or bottom puts the area on the left, so an unknown
        // position still gives a full layout.
        default:
            layout.info = {free.left, free.top, free.left + width, free.bottom};
            layout.map = {free.left + width, free.top, free.right, free.bottom};
            break;
    }
    return layout;
}

CScenarioFrameCore::CScenarioFrameCore()
    : m_statusBar(std::make_unique<platform::StatusBar>()),
      m_toolbar(std::make_unique<platform::Toolbar>()),
      m_battle(std::make_unique<CBattle>()) {
    // The windows and the palette take a pointer to the battle, so it has to exist before them.
    // The view comes last because it is built from the battle, both windows and the status bar.
    m_mapWindow = std::make_unique<CMapWindow>(m_battle.get());
    m_hexInfo = std::make_unique<CHexInfoArea>(m_battle.get());
    m_hexInfo->SetSelectionCallback(NewMemberCallback(this, &CScenarioFrameCore::SyncSelection));
    m_unitDialog = std::make_unique<CUnitDialog>(m_battle.get());
    m_view =
        std::make_unique<CFrameMapView>(*this, *m_battle, *m_mapWindow, *m_hexInfo, *m_statusBar);
}

CScenarioFrameCore::~CScenarioFrameCore() {
    // The window goes while the members still exist, because OnDestroy saves options that
    // GetOption reads through m_view. Virtual calls made from this destructor stop at this layer,
    // so an upper layer that needs its own DeleteDialogs to run must destroy the window in its own
    // destructor.
    Destroy();
    // The view is built on the objects released below, so it goes before them; the battle goes
    // last because the windows and the palette were given its pointer.
    m_view.reset();
    m_mapWindow.reset();
    m_hexInfo.reset();
    m_toolbar.reset();
    m_statusBar.reset();
    // The palette's tree points into the battle's order of battle.
    m_unitDialog.reset();
    m_battle.reset();
}

void CScenarioFrameCore::HideDialogs() {}

void CScenarioFrameCore::RefreshAll() {
    // No marked hex; the map and the faces of the scenario.
    ClearMarkedHex();
    m_mapWindow->ResetForScenario();
    m_hexInfo->LoadLeaderFaces();
    // The upper layers' dialogs hidden, the palette filled again.
    HideDialogs();
    if (m_unitDialog) {
        m_unitDialog->Refill();
    }
    // Status, caption and the hot spot's hex.
    SetStatusText();
    UpdateTitle();
    UpdateHexInfo();
    // The units' centre in view.
    const CHexLocation centre = m_battle->GetUnitsCentre(nullptr);
    JumpToHex(centre.m_column, centre.m_row, true);
}

void CScenarioFrameCore::CreateDialogs() {}

void CScenarioFrameCore::DeleteDialogs() {}

CText CScenarioFrameCore::GetStatusText() const {
    return m_battle->GetTurnCaption();
}

void CScenarioFrameCore::ToggleUnitIcons() {
    m_mapWindow->ToggleUnitIcons();
}

bool CScenarioFrameCore::StartUp() {
    return true;
}

bool CScenarioFrameCore::IsOnMap(int column, int row) const {
    return m_view->IsOnMap(column, row);
}

void CScenarioFrameCore::UpdateHexInfo() {
    // The windows keep what they show while the map does not hold the hot spot.
    if (m_view->IsHotSpotOnMap()) {
        m_view->UpdateHexInfo();
    }
}

// Like UpdateHexInfo, this does nothing while the hot spot is off the map, as it can be after the
// map has changed size.
void CScenarioFrameCore::RefreshHotSpot() {
    if (m_view->IsHotSpotOnMap()) {
        m_view->RefreshHotSpot();
    }
}

void CScenarioFrameCore::MoveHotSpot(int column, int row) {
    m_view->MoveHotSpot(column, row);
}

void CScenarioFrameCore::SelectUnitsAt(int column, int row, std::span<const int> positions) {
    m_view->SelectUnitsAt(column, row, positions);
}

void CScenarioFrameCore::JumpToHex(int column, int row, bool centre) {
    m_view->JumpToHex(column, row, centre);
}

void CScenarioFrameCore::RedrawHex(int column, int row) {
    m_view->RedrawHex(column, row);
}

void CScenarioFrameCore::ClearMarkedHex() {
    SetStatusText();
    // The old hex is copied and the field reset before the redraw, so the hex is drawn without its
    // mark. (-1, -1) means no marked hex; a second call then finds nothing on the map to redraw.
    const CHexLocation marked = m_battle->m_lastResultHex;
    m_battle->m_lastResultHex = CHexLocation(-1, -1);
    if (IsOnMap(marked.m_column, marked.m_row)) {
        m_mapWindow->RedrawHex(marked.m_column, marked.m_row);
    }
}

void CScenarioFrameCore::SyncSelection() {
    const CHexLocation hot = m_mapWindow->GetHotSpot();
    const std::vector<int> positions =
        m_hexInfo->GetSelectionList().GetSelectedItems(kMaxSelection);
    // The map window is given an empty selection too, before the early return, so clearing the
    // list also clears the map's selection.
    m_mapWindow->SetSelectedUnits(positions);
    if (positions.empty() || !IsOnMap(hot.m_column, hot.m_row)) {
        return;
    }
    // The selected entries in the order of their positions.
    std::vector<CStackEntry*> selected;
    int position = 0;
    std::size_t next = 0;
    // Walks the stack and the position list side by side, which needs the positions in ascending
    // order. With positions {1, 3} and four entries, the entries at 1 and 3 are taken and next
    // ends at 2. With {3, 1}, the 1 would never match, since the walk has already passed it.
    // Positions beyond the end of the stack are ignored.
    for (CStackEntry* entry = m_battle->GetStack(hot.m_column, hot.m_row);
         entry != nullptr && next < positions.size(); entry = CStackList::GetNext(entry)) {
        if (position == positions[next]) {
            selected.push_back(entry);
            ++next;
        }
        ++position;
    }
    // The positions come from the list and the entries from the battle's stack, so there may be no
    // match; front() below needs at least one entry.
    if (selected.empty()) {
        return;
    }
    if (m_mapWindow->GetHighlightType() == kHighlightOrganisation) {
        m_mapWindow->HighlightUnit(selected.front()->GetOrganisation());
    }
    // The display is tested once, before the loop, so the loop may switch it off for one leader
    // and on again for a later one. If the first selected leader's side is under fog of war and
    // the second's is not, it goes to none, back to command range, and shows the second leader's
    // range. If every selected leader is hidden it stays off; with no commanding leader selected
    // it is left as it was.
    if (m_mapWindow->GetRangeDisplay() == CMapWindow::kOverlayCommandRange) {
        for (const CStackEntry* entry : selected) {
            if (!entry->IsCommandingLeader()) {
                continue;
            }
            if (m_battle->IsFogOfWar(entry->GetSide())) {
                // A hidden side's range is not shown; a later leader may still be.
                m_mapWindow->SetRangeDisplay(CMapWindow::kOverlayNone);
                continue;
            }
            if (m_mapWindow->GetRangeDisplay() != CMapWindow::kOverlayCommandRange) {
                m_mapWindow->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
            }
            m_mapWindow->SetCommandRangeLeader(*entry, hot.m_column, hot.m_row);
            break;
        }
    }
}

bool CScenarioFrameCore::IsPlaceMode() const {
    const platform::Application* app = platform::Application::Current();
    const bool ctrl = app != nullptr && (app->GetModifiers() & platform::kModCtrl) != 0;
    // The inequality acts as an exclusive or: with m_placeMode true and Ctrl held the answer is
    // false, with both false or both true it is also false, and with only one of them true it is
    // true. Without a running application Ctrl counts as not held.
    return m_placeMode != ctrl;
}

void CScenarioFrameCore::SetStatusText() {
    m_statusBar->SetPaneText(0, GetStatusText().str());
}

void CScenarioFrameCore::UpdateTitle() {
    const std::string title = m_battle->GetTitle().str();
    SetText(GetFileName().empty() ? title : GetFileName() + " - " + title);
}

// The message stays in pane 0 only until the next SetStatusText, which ClearMarkedHex also calls.
// A command that clears the marked hex must therefore do so before it reports an error.
void CScenarioFrameCore::ShowError(std::string_view text) {
    m_statusBar->SetPaneText(0, text);
    BeepOnError(*m_mapWindow);
}

void CScenarioFrameCore::LoadOptions() {
    ReadScenarioOptions(platform::Profile::Get(), *this);
}

void CScenarioFrameCore::SaveOptions() {
    WriteScenarioOptions(platform::Profile::Get(), *this);
}

// The view is asked first, and an empty answer means that the option is not one of its own. The
// frame's switches then read as 0 or 1, the initial view as its number, and an option without a
// field here as 0.
int CScenarioFrameCore::GetOption(ScenarioOption option) const {
    if (const std::optional<int> shown = m_view->GetOption(ToMapViewOption(option))) {
        return *shown;
    }
    switch (option) {
        case ScenarioOption::kPrompt:
            return m_promptForScenario;
        case ScenarioOption::kLast:
            return m_lastView;
        case ScenarioOption::kInitial:
            return m_initialView;
        case ScenarioOption::kConfirm:
            return m_confirmRemovals;
        case ScenarioOption::kComplete:
            return m_completeToolbar;
        default:
            return 0;
    }
}

void CScenarioFrameCore::SetOption(ScenarioOption option, int value) {
    const bool on = value != 0;
    // The editor only ever switches auto scroll on from its options.
    if (option == ScenarioOption::kAuto) {
        if (on) {
            m_view->SetOption(MapViewOption::kAuto, 1);
        }
        return;
    }
    if (m_view->SetOption(ToMapViewOption(option), value)) {
        return;
    }
    switch (option) {
        case ScenarioOption::kPrompt:
            m_promptForScenario = on;
            break;
        case ScenarioOption::kLast:
            m_lastView = on;
            break;
        case ScenarioOption::kInitial:
            // A view number, not a switch, so the value itself is kept; taken through `on`, view 3
            // would become 1.
            m_initialView = value;
            break;
        case ScenarioOption::kConfirm:
            m_confirmRemovals = on;
            break;
        case ScenarioOption::kComplete:
            m_completeToolbar = on;
            break;
        default:
            ToggleTo<ScenarioOption>(*this, option, on);
            break;
    }
}

// The icons go through the virtual ToggleUnitIcons, so an upper layer's override also sees a
// switch made here. For the rest, the view toggles its own options, and what it declines is
// flipped through SetOption: any nonzero value becomes 0, and 0 becomes 1.
void CScenarioFrameCore::ToggleOption(ScenarioOption option) {
    if (option == ScenarioOption::kIcons) {
        ToggleUnitIcons();
    } else if (!m_view->ToggleOption(ToMapViewOption(option))) {
        SetOption(option, GetOption(option) != 0 ? 0 : 1);
    }
}

int CScenarioFrameCore::GetShownView() const {
    return m_mapWindow->GetViewMode();
}

bool CScenarioFrameCore::CreateToolBar() {
    // The set is stored first because the bitmap and the command list below must both belong to
    // the same set. It is chosen only here, so a changed option takes effect with RebuildToolBar.
    m_toolbarSet = ChooseToolbarSet(m_completeToolbar, ToolbarScreenWidth());
    if (!m_toolbar->CreateBar(*this, {27, 26}, {20, 20}, kToolbarId)) {
        return false;
    }
    FillToolbar(*m_toolbar,
                std::to_string(GetToolbarBitmap(m_toolbarSet, CurrentGame().m_gameIndex)),
                GetToolbarCommands(m_toolbarSet), kCommandPlaceMode);
    SetToolbar(m_toolbar.get());
    return true;
}

void CScenarioFrameCore::RebuildToolBar() {
    // The frame was given a plain pointer to the toolbar, so it is detached before the object is
    // destroyed and replaced.
    SetToolbar(nullptr);
    m_toolbar->Destroy();
    m_toolbar = std::make_unique<platform::Toolbar>();
    CreateToolBar();
    LayOutWindows();
}

void CScenarioFrameCore::LayOutWindows() {
    if (!IsCreated()) {
        return;
    }
    const platform::Size client = GetClientRect().GetSize();
    // The toolbar breaks into rows at separators.
    if (m_toolbar->IsCreated()) {
        // Wrapping comes before RecalcLayout, because the number of rows decides the toolbar's
        // height and so the free area left for the map.
        WrapToolbar(*m_toolbar, client.width);
    }
    // The bars, then the map and the information area in the free area between them.
    const ScenarioFrameLayout layout =
        ComputeScenarioLayout(RecalcLayout(), m_fullScreenMap, m_hexInfo->GetPosition());
    if (m_mapWindow->IsCreated()) {
        m_mapWindow->Move(layout.map);
    }
    if (m_hexInfo->IsCreated()) {
        m_hexInfo->Show(layout.infoShown);
        if (layout.infoShown) {
            m_hexInfo->Move(layout.info);
        }
    }
}

bool CScenarioFrameCore::OnUpdateCommand(platform::CommandState& state) {
    if (state.id == kCommandPlaceMode) {
        const bool place = IsPlaceMode();
        state.checked = place;
        // Pressing or releasing Ctrl changes the mode without any command, so the cursor is chosen
        // again each time the command's state is asked for, in step with the check mark.
        SelectModeCursor();
        return true;
    }
    return CDocumentFrame::OnUpdateCommand(state);
}

bool CScenarioFrameCore::OnCreate() {
    RegisterScenarioEditorResources();
    // The frame itself.
    if (!CDocumentFrame::OnCreate()) {
        return false;
    }
    // The map window (its flags take the options), then the options.
    if (!m_mapWindow->Create({"", {}, 0, this})) {
        return false;
    }
    // Must come before CreateToolBar, which picks its set by m_completeToolbar.
    LoadOptions();
    // The status bar: messages, and the hot spot's position.
    if (!m_statusBar->CreateBar(*this, kStatusBarId)) {
        return false;
    }
    m_statusBar->SetPanes({kHexPaneWidth});
    SetStatusBar(m_statusBar.get());
    // The toolbar and the information area.
    if (!CreateToolBar() || !m_hexInfo->Create({"", {}, 0, this})) {
        return false;
    }
    // The palette's window, beside the map from the start.
    if (m_unitDialog) {
        m_unitDialog->CreateModeless(this, true);
    }
    // The menu without what the game row has no use for.
    if (std::unique_ptr<platform::Menu> menu = platform::Menu::Load("MainMenu")) {
        // Trimmed before the move, after which `menu` is empty. If the menu cannot be loaded, the
        // frame is still created, without one.
        TrimMenu(*menu);
        SetMenu(std::move(menu));
    }
    // The upper layers' kept dialogs.
    CreateDialogs();
    SelectModeCursor();
    return true;
}

void CScenarioFrameCore::TrimMenu(platform::Menu& menu) const {
    if (!CurrentGame().m_snow) {
        menu.Remove(kCommandSnow);
    }
    if (!CurrentGame().m_leaderFaces) {
        menu.Remove(kCommandLeaderFaces);
    }
}

void CScenarioFrameCore::OnDestroy() {
    // Saved before the dialogs and the window go, while the view can still be asked for its
    // options.
    SaveOptions();
    DeleteDialogs();
    CDocumentFrame::OnDestroy();
}

void CScenarioFrameCore::OnPaint(platform::DrawContext& dc) {
    CDocumentFrame::OnPaint(dc);
    if (g_firstPaint) {
        // Cleared before StartUp runs, so that a paint arriving during it, for example while it
        // shows a dialog, does not start it a second time.
        g_firstPaint = false;
        StartUp();
    }
}

bool CScenarioFrameCore::IsFirstPaintDone() {
    return !g_firstPaint;
}

void CScenarioFrameCore::ResetFirstPaint() {
    g_firstPaint = true;
}

void CScenarioFrameCore::OnSize(platform::Size client) {
    if (client.width <= 0 || client.height <= 0) {
        return;  // minimised
    }
    CDocumentFrame::OnSize(client);
    LayOutWindows();
}

void CScenarioFrameCore::OnKeyDown(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyDown(e);
    m_view->OnKeyDown(e);
}

void CScenarioFrameCore::OnKeyUp(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyUp(e);
    m_view->OnKeyUp(e);
}

bool CScenarioFrameCore::OnCommand(int id, int code) {
    switch (id) {
        case kCommandPlaceMode:
            OnPlaceMode();
            return true;
        case kCommandTrackMouse:
            // Only ever switches following on; choosing the command again does not switch it off.
            m_mapWindow->SetFollowMouse(true);
            return true;
        default:
            return CDocumentFrame::OnCommand(id, code);
    }
}

void CScenarioFrameCore::OnPlaceMode() {
    m_placeMode = !m_placeMode;
    // Goes through IsPlaceMode, so with Ctrl held the cursor shows the opposite of the field just
    // flipped.
    SelectModeCursor();
}

void CScenarioFrameCore::SelectModeCursor() {
    m_mapWindow->SelectCursor(IsPlaceMode() ? kPlaceCursor : kMoveCursor);
}
