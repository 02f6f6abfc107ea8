/*
 * Keeps the map window, the information area and the status bar on the same hex, and turns
 * settings, menu switches and keys into calls on those windows. The map window holds the hot spot:
 * PlaceHotSpot checks the bounds and moves it there, then UpdateHexInfo reads it back and passes
 * it to the other two. Jumps do the same and then repaint and scroll, while SelectUnitsAt hands
 * its hex and positions to the windows directly. The free functions at the end keep no state and
 * work on the map window they are given.
 */
#include "game/shared/FrameMapView.h"

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/HexLocation.h"
#include "platform/core/Window.h"
#include "platform/services/AudioDevice.h"
#include "platform/ui/StatusBar.h"

CFrameMapView::CFrameMapView(platform::Window& frame, CBattle& battle, CMapWindow& map,
                             CHexInfoArea& info, platform::StatusBar& status)
    : m_frame(frame), m_battle(battle), m_map(map), m_info(info), m_status(status) {}

bool CFrameMapView::IsOnMap(int column, int row) const {
    return m_battle.m_map.IsOnMap(column, row);
}

bool CFrameMapView::IsHotSpotOnMap() const {
    return m_battle.m_map.IsOnMap(m_map.GetHotSpot());
}

// Hot spot and redraws.

void CFrameMapView::UpdateHexInfo() {
    // The position is read back from the map window, so a caller has to move the hot spot before
    // it calls this.
    const CHexLocation hot = m_map.GetHotSpot();
    if (m_info.IsCreated()) {
        m_info.ShowHex(hot.m_column, hot.m_row);
    }
    // Runs after the information area has taken the hex, so the hook finds the new contents there;
    // it also runs when the area has not been created.
    if (m_selectionHook) {
        m_selectionHook();
    }
    ShowPosition(hot.m_column, hot.m_row);
}

void CFrameMapView::RefreshHotSpot() {
    const CHexLocation hot = m_map.GetHotSpot();
    // The selection goes before the redraw, so that the hex is not drawn with the old one, and
    // UpdateHexInfo then shows the hex with nothing selected, in step with the map.
    m_map.ClearSelectedUnits();
    m_map.RedrawHex(hot.m_column, hot.m_row);
    UpdateHexInfo();
}

void CFrameMapView::MoveHotSpot(int column, int row) {
    // For the hex that is already hot nothing is redrawn, no hook runs and the selection stays;
    // after a change to the hex's contents PlaceHotSpot is the one to call.
    if (m_map.GetHotSpot() == CHexLocation(column, row)) {
        return;
    }
    PlaceHotSpot(column, row);
}

void CFrameMapView::PlaceHotSpot(int column, int row) {
    if (!IsOnMap(column, row)) {
        return;
    }
    m_map.MoveHotSpot(column, row);
    UpdateHexInfo();
}

void CFrameMapView::SelectUnitsAt(int column, int row, std::span<const int> positions) {
    if (!IsOnMap(column, row)) {
        return;
    }
    // The size test has to guard first(), which is undefined on a span shorter than the count
    // asked for. With 130 positions the first 128 remain; the map and the information area both
    // get this shortened list, so they agree on the selection.
    if (positions.size() > static_cast<std::size_t>(kMaxSelection)) {
        positions = positions.first(kMaxSelection);
    }
    m_map.SetHotSpot(column, row, positions);
    if (m_info.IsCreated()) {
        m_info.ShowHexSelection(column, row, positions.data(), static_cast<int>(positions.size()));
    }
    if (m_selectionHook) {
        m_selectionHook();
    }
    ShowPosition(column, row);
}

void CFrameMapView::JumpToHex(int column, int row, bool centre) {
    if (!IsOnMap(column, row)) {
        return;
    }
    // When the hex is already the hot spot this does nothing, but the scroll below still brings it
    // back into view.
    MoveHotSpot(column, row);
    ScrollToHex(column, row, centre);
}

void CFrameMapView::JumpToHexForced(int column, int row, bool centre) {
    if (!IsOnMap(column, row)) {
        return;
    }
    // Unlike JumpToHex, this shows the hex again even if the hot spot already stands on it.
    PlaceHotSpot(column, row);
    ScrollToHex(column, row, centre);
}

void CFrameMapView::ScrollToHex(int column, int row, bool centre) {
    // The hot spot's new place is on the screen before the view slides.
    m_frame.UpdateNow();
    m_map.ScrollToHex(column, row, centre);
}

void CFrameMapView::RedrawHex(int column, int row) {
    if (!IsOnMap(column, row)) {
        return;
    }
    // Only the hot-spot hex has its selection cleared and its information renewed: with the hot
    // spot on (5, 7), redrawing (4, 7) leaves both alone.
    const bool hot = m_map.GetHotSpot() == CHexLocation(column, row);
    if (hot) {
        m_map.ClearSelectedUnits();
    }
    m_map.RedrawHex(column, row);
    if (hot) {
        UpdateHexInfo();
    }
}

void CFrameMapView::ShowPosition(int column, int row) {
    // The status bar may not exist yet or any more; the position is then simply not shown.
    if (m_status.IsCreated()) {
        m_status.SetPaneText(1, PositionText(column, row));
    }
}

std::string CFrameMapView::PositionText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Settings.

std::optional<int> CFrameMapView::GetOption(MapViewOption option) const {
    // On/off settings come back as 1 or 0 and kInfo as its position. A setting that is off is thus
    // a present value of 0, different from the empty result for kNone, so callers must test for
    // presence and not for truth.
    switch (option) {
        case MapViewOption::kBeep:
            return m_map.IsBeepOnError();
        case MapViewOption::kBlink:
            return m_map.IsBlinking();
        case MapViewOption::kSmooth:
            return m_map.IsSmoothScroll();
        case MapViewOption::kIcons:
            return m_map.AreUnitIconsShown();
        case MapViewOption::kFaces:
            return m_map.AreLeaderFacesShown();
        case MapViewOption::kOutlines:
            return m_map.AreOutlinesShown();
        case MapViewOption::kAuto:
            return m_map.IsAutoScroll();
        case MapViewOption::kHighlight:
            return m_map.IsAlternativeHighlighting();
        case MapViewOption::kInfo:
            return m_info.GetPosition();
        case MapViewOption::kBases:
            return m_map.AreBasesShown();
        case MapViewOption::kNone:
            break;
    }
    return std::nullopt;
}

bool CFrameMapView::SetOption(MapViewOption option, int value) {
    // Any nonzero value means on, except for kInfo, which takes the number itself: 3 switches
    // kAuto on, but moves the information area to position 3.
    const bool on = value != 0;
    switch (option) {
        case MapViewOption::kAuto:
            m_map.SetAutoScroll(on);
            return true;
        case MapViewOption::kHighlight:
            m_map.SetAlternativeHighlighting(on);
            return true;
        case MapViewOption::kInfo:
            m_info.SetPosition(value);
            return true;
        case MapViewOption::kBases:
            m_map.SetUnitBases(on);
            return true;
        default:
            return false;
    }
}

bool CFrameMapView::ToggleOption(MapViewOption option) {
    switch (option) {
        case MapViewOption::kBeep:
            m_map.SetBeepOnError(!m_map.IsBeepOnError());
            return true;
        case MapViewOption::kBlink:
            m_map.ToggleBlinkHotSpot();
            return true;
        case MapViewOption::kSmooth:
            m_map.SetSmoothScroll(!m_map.IsSmoothScroll());
            return true;
        case MapViewOption::kFaces:
            m_map.ToggleLeaderFaces();
            return true;
        case MapViewOption::kOutlines:
            m_map.ToggleHexOutlines();
            return true;
        default:
            return false;
    }
}

// Keys.

void CFrameMapView::OnKeyDown(const platform::KeyEvent& e) {
    // Keys pressed before the map window exists are dropped, so m_locationsShown becomes true only
    // once there is a map to show the locations on.
    if (!m_map.IsCreated()) {
        return;
    }
    switch (e.key) {
        case platform::Key::kShift:
            // A held key sends repeats; together with the flag this test makes one
            // ShowLocations(true) for each hold.
            if (!e.repeat && !m_locationsShown) {
                m_locationsShown = true;
                m_map.ShowLocations(true);
            }
            break;
        case platform::Key::kLeft:
            m_map.LineLeft();
            break;
        case platform::Key::kUp:
            m_map.LineUp();
            break;
        case platform::Key::kRight:
            m_map.LineRight();
            break;
        case platform::Key::kDown:
            m_map.LineDown();
            break;
        default:
            break;
    }
}

void CFrameMapView::OnKeyUp(const platform::KeyEvent& e) {
    // Only a press that OnKeyDown recorded is undone; releasing a Shift that was pressed before
    // the map existed does nothing.
    if (e.key == platform::Key::kShift && m_locationsShown) {
        m_locationsShown = false;
        m_map.ShowLocations(false);
    }
}

std::optional<MapViewFlag> FindMapViewFlag(std::span<const MapViewFlagCommand> table, int command) {
    // The first matching row wins, so a command listed twice keeps its earlier switch.
    for (const MapViewFlagCommand& row : table) {
        if (row.command == command) {
            return row.flag;
        }
    }
    return std::nullopt;
}

bool IsMapViewFlagChecked(const CMapWindow& map, MapViewFlag flag) {
    // The two "off" switches are the reverse of the map's state: units shown means kUnitsOff is
    // unchecked. The two shadings are both read from the map's single range display value.
    switch (flag) {
        case MapViewFlag::kUnitsOff:
            return !map.AreUnitsShown();
        case MapViewFlag::kUnitBasesOff:
            return !map.AreBasesShown();
        case MapViewFlag::kLeadersOnTop:
            return map.AreLeadersOnTop();
        case MapViewFlag::kObjectives:
            return map.AreObjectivesShown();
        case MapViewFlag::kSupplySources:
            return map.AreSupplySourcesShown();
        case MapViewFlag::kVisibleHexes:
            return map.GetRangeDisplay() == CMapWindow::kOverlayVisibleHexes;
        case MapViewFlag::kCommandRange:
            return map.GetRangeDisplay() == CMapWindow::kOverlayCommandRange;
        case MapViewFlag::kMapContours:
            return map.AreContoursShown();
        case MapViewFlag::kAiOrders:
            return map.AreAiOrdersShown();
    }
    return false;
}

bool ToggleMapViewFlag(CMapWindow& map, MapViewFlag flag) {
    switch (flag) {
        case MapViewFlag::kUnitsOff:
            map.ToggleUnitsShown();
            return true;
        case MapViewFlag::kUnitBasesOff:
            map.SetUnitBases(!map.AreBasesShown());
            return true;
        case MapViewFlag::kLeadersOnTop:
            map.SetLeadersOnTop(!map.AreLeadersOnTop());
            return true;
        case MapViewFlag::kObjectives:
            map.ToggleObjectives();
            return true;
        case MapViewFlag::kSupplySources:
            map.SetShowSupplySources(!map.AreSupplySourcesShown());
            return true;
        case MapViewFlag::kMapContours:
            map.ToggleContours();
            return true;
        case MapViewFlag::kAiOrders:
            map.ToggleAiOrders();
            return true;
        // Both shadings live in one range display value, so there is no separate switch to flip
        // here; false leaves the map unchanged and the work to the frame.
        case MapViewFlag::kVisibleHexes:
        case MapViewFlag::kCommandRange:
            break;
    }
    return false;
}

void BeepOnError(const CMapWindow& map) {
    if (!map.IsBeepOnError()) {
        return;
    }
    // Without a default sound device the refusal stays silent.
    if (platform::AudioDevice* device = platform::AudioDevice::GetDefault()) {
        device->Beep();
    }
}
