// CFrameMapView: the map side of a main frame, shared by the game and the scenario editor: the
// hot spot, the selection, jumps and redraws kept in step between the map window, the
// information area and the status bar's position pane; the settings those windows hold; the
// keys that scroll the map.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/core/Event.h"

class CBattle;
class CHexInfoArea;
class CMapWindow;

namespace platform {
class StatusBar;
class Window;
}  // namespace platform

// The settings kept in the map window and the information area, whatever program's option
// table names them.
enum class MapViewOption {
    kNone,       // a setting the frame keeps itself
    kBeep,       // beep with refusals (toggled)
    kBlink,      // the hot spot blinks (toggled)
    kSmooth,     // smooth scrolling (toggled)
    kIcons,      // graphical unit icons (toggled, by the frame: its layers follow the switch)
    kFaces,      // leader faces (toggled)
    kOutlines,   // hex outlines (toggled)
    kAuto,       // auto scroll
    kHighlight,  // alternative highlighting
    kInfo,       // the information area's position, 0 to 3
    kBases,      // 3D unit bases
};

// A program's option as a map-view setting; kNone for the options its frame keeps. Both option
// tables name these settings alike.
template <class Option>
constexpr MapViewOption ToMapViewOption(Option option) {
    switch (option) {
        case Option::kBeep:
            return MapViewOption::kBeep;
        case Option::kBlink:
            return MapViewOption::kBlink;
        case Option::kSmooth:
            return MapViewOption::kSmooth;
        case Option::kIcons:
            return MapViewOption::kIcons;
        case Option::kFaces:
            return MapViewOption::kFaces;
        case Option::kOutlines:
            return MapViewOption::kOutlines;
        case Option::kAuto:
            return MapViewOption::kAuto;
        case Option::kHighlight:
            return MapViewOption::kHighlight;
        case Option::kInfo:
            return MapViewOption::kInfo;
        case Option::kBases:
            return MapViewOption::kBases;
        default:
            return MapViewOption::kNone;
    }
}

// The frame owns every piece it is given and outlives this object. Hexes off the battle's map
// asked of the operations below do nothing (a new scenario's map may be 1 x 1).
class CFrameMapView {
public:
    // The most units a selection hands to the map window.
    static constexpr int kMaxSelection = 128;

    CFrameMapView(platform::Window& frame, CBattle& battle, CMapWindow& map, CHexInfoArea& info,
                  platform::StatusBar& status);

    // Runs whenever the information area shows a hex anew, so that the map can follow its
    // selection; none by default.
    void SetSelectionHook(std::function<void()> hook) { m_selectionHook = std::move(hook); }

    // The hex is on the battle's map.
    bool IsOnMap(int column, int row) const;
    bool IsHotSpotOnMap() const;

    // The hot-spot hex in the information area with nothing selected, its position in pane 1.
    void UpdateHexInfo();
    // Clears the map's selection, redraws the hot-spot hex and shows it again.
    void RefreshHotSpot();
    // Moves the hot spot to a different hex and shows it; the same hex does nothing.
    void MoveHotSpot(int column, int row);
    // The same without the test (after the hex's contents changed).
    void PlaceHotSpot(int column, int row);
    // The hot spot on the hex with these 0-based stack positions (the first 128) selected, on
    // the map and in the information area.
    void SelectUnitsAt(int column, int row, std::span<const int> positions);
    // Moves the hot spot, repaints the frame and scrolls the hex into view (centred on request).
    void JumpToHex(int column, int row, bool centre);
    // The same with PlaceHotSpot.
    void JumpToHexForced(int column, int row, bool centre);
    // Redraws a hex; the hot-spot hex loses its selection and is shown again.
    void RedrawHex(int column, int row);

    // The value of a map-view setting; none for kNone.
    std::optional<int> GetOption(MapViewOption option) const;
    // Stores a set (not toggled) setting; false for the others, which the frame compares and
    // toggles.
    bool SetOption(MapViewOption option, int value);
    // Flips a toggled setting but the unit icons; false for the others.
    bool ToggleOption(MapViewOption option);

    // Shift shows the hex locations while it is held; the arrows scroll the map by a line.
    void OnKeyDown(const platform::KeyEvent& e);
    void OnKeyUp(const platform::KeyEvent& e);

    // The position pane's text, "(column, row)".
    static std::string PositionText(int column, int row);

private:
    void ShowPosition(int column, int row);
    void ScrollToHex(int column, int row, bool centre);

    platform::Window& m_frame;
    CBattle& m_battle;
    CMapWindow& m_map;
    CHexInfoArea& m_info;
    platform::StatusBar& m_status;
    std::function<void()> m_selectionHook;
    bool m_locationsShown = false;  // by Shift
};

// With "Beep on Error" on, the default sound device beeps.
void BeepOnError(const CMapWindow& map);

// The map's display switches that the View menus of both main frames check, whatever command
// each program gives them.
enum class MapViewFlag {
    kUnitsOff,       // checked while the units are hidden
    kUnitBasesOff,   // checked while the 3D bases are hidden
    kLeadersOnTop,   // leaders drawn on top of their stacks
    kObjectives,     // objective markers
    kSupplySources,  // supply source markers
    kVisibleHexes,   // the shading of the hexes the hot spot cannot see
    kCommandRange,   // the shading outside the leader's command range
    kMapContours,    // contour lines
    kAiOrders,       // the computer opponent's orders
};

// A View menu command and the switch it shows.
struct MapViewFlagCommand {
    int command;
    MapViewFlag flag;
};

// The switch of `command` in a frame's table; none for a command the table does not name.
std::optional<MapViewFlag> FindMapViewFlag(std::span<const MapViewFlagCommand> table, int command);
// Whether the View menu shows the switch checked.
bool IsMapViewFlagChecked(const CMapWindow& map, MapViewFlag flag);
// Flips the switch; false for the two shadings, which each frame sets its own way.
bool ToggleMapViewFlag(CMapWindow& map, MapViewFlag flag);
