// CMapViewerFrame: the map viewer's main window, a developer's tool that shows a battle in the
// map window beside the hex information area and drives them from the keyboard and the mouse.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/HexLocation.h"
#include "platform/core/Window.h"
#include "platform/draw/Geometry.h"

class CBattle;
class CHexInfoArea;
class CMapWindow;

// The battle is borrowed and must outlive the frame. Keys: 1 to 4 the view modes (2D zoom-out,
// 2D normal, 3D zoom-out, 3D normal; with Alt the view keeps its centre), the arrow keys a line
// scroll, O outlines, C contours, L labels, U units on and off, P the information area's next
// position, Q or Escape quits.
class CMapViewerFrame : public platform::Window {
public:
    // The information area's strip: its width beside the map, its height above or below it.
    static constexpr int kStripWidth = 188;
    static constexpr int kStripHeight = 125;

    // Where the map window and the information area lie in the free client area.
    struct Layout {
        platform::Rect map;
        platform::Rect info;
    };
    // The strip at the left or right (188 wide), at the top or bottom (125 high), the map in
    // the rest; a position outside 0 to 3 counts as the left.
    static Layout PlaceWindows(const platform::Rect& free, int position);

    // Reads a scenario (".scn", started as a new battle) or a saved battle into `battle`, its
    // data files looked up in `folder`. False with the reader's failure in `failure`.
    static bool LoadBattle(CBattle& battle, const std::string& path, const std::string& folder,
                           std::string& failure);

    explicit CMapViewerFrame(CBattle* battle);
    ~CMapViewerFrame() override;

    // Makes the frame as a top-level window with its two children; false when one of them
    // could not be made.
    bool CreateFrame(const std::string& title, const platform::Rect& rect);

    CMapWindow& GetMap() { return *m_map; }
    CHexInfoArea& GetInfoArea() { return *m_info; }
    int GetInfoPosition() const { return m_position; }
    // Stores the position and lays the two windows out again.
    void SetInfoPosition(int position);

    // The map's hot spot at the hex, shown in the information area with nothing selected.
    void PlaceHotSpot(int column, int row);
    // Of the hexes that show units, one with the largest stack, nearest the middle of them all;
    // (-1, -1) when no hex shows units.
    CHexLocation FindUnitHex() const;
    // What a rendering of one view shows: the strip at `position`, the view `mode` around a hex
    // with units made the hot spot, then one column and one row scrolled.
    void ShowView(int mode, int position);

    // The name of a rendering: the key that shows the view ("1" for the 2D zoom-out view) for
    // the views with the strip at the left, "top" for the 2D normal view with the strip at the
    // top.
    static std::string ViewName(int mode, int position);
    // The renderings written by RenderViews, as (mode, position) pairs in order.
    static constexpr int kRenderCount = 5;
    static void GetRendering(int index, int& mode, int& position);
    // Every rendering, painted and written as "<prefix><name>.png" in `folder`, each path
    // added to `written`; false with the reason in `error` at the first that cannot be written.
    bool RenderViews(const std::string& folder, const std::string& prefix, std::string& error,
                     std::vector<std::string>* written = nullptr);

protected:
    bool OnCreate() override;
    void OnSize(platform::Size client) override;
    bool OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) override;

private:
    // The map's five clicks and the information area's selection.
    void OnHexChanged();
    void OnDoubleClick();
    void OnRightClick();
    void OnAltRightClick();
    void OnDragEnd();
    void OnSelectionChanged();
    void LayOut();

    CBattle* m_battle;
    std::unique_ptr<CMapWindow> m_map;
    std::unique_ptr<CHexInfoArea> m_info;
    int m_position = 0;
};
