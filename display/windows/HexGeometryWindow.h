// CHexGeometryWindow: the view mode and every question of pixel geometry on the map.
#pragma once

#include <array>
#include <cstdint>

#include "display/sheets/ViewModes.h"
#include "display/windows/SurfaceWindow.h"
#include "engine/HexLocation.h"
#include "platform/draw/Geometry.h"

class CHexMap;

// The hexes a map-pixel rectangle touches.
struct CHexRange {
    int m_firstColumn = 0;
    int m_firstRow = 0;
    int m_columnCount = 0;
    int m_rowCount = 0;

    friend bool operator==(const CHexRange&, const CHexRange&) = default;
};

// A polygon of at most nine points; `count` of them are used.
struct CHexPolygon {
    std::array<platform::Point, 9> m_points{};
    int m_count = 0;
};

// The part of a hex outline this hex draws: edge flag i belongs to the segment from point i
// to point i + 1 and is true when the hex beyond that side is lower.
struct CHexOutline {
    std::array<platform::Point, 8> m_points{};
    std::array<bool, 8> m_edgeFlags{};
    int m_count = 0;
};

// Flat-topped hexes; odd columns stand half a row higher than even ones. Everything is in map
// pixels of the current view mode: callers add the scroll offset to client points and
// subtract it before drawing. The map is borrowed and must outlive the window.
class CHexGeometryWindow : public CSurfaceWindow {
public:
    // kView2DNormal; the cursor table filled from the program's cursors kMoveCursorResource and
    // kFireCursorResource.
    explicit CHexGeometryWindow(const CHexMap* map, int width = 0, int height = 0);

    int GetViewMode() const { return m_viewMode; }
    const CHexMap* GetMap() const { return m_map; }

    // The constants of the current mode.
    int GetRowPitch() const { return Metrics().rowPitch; }
    int GetHalfRowPitch() const { return Metrics().halfRowPitch; }
    int GetColumnPitch() const { return Metrics().columnPitch; }
    int GetHalfColumnPitch() const { return Metrics().halfColumnPitch; }
    int GetTopEdgeHalfWidth() const { return Metrics().topEdgeHalfWidth; }
    int GetLevelLift() const { return Metrics().levelLift; }
    int GetTopMargin() const { return Metrics().topMargin; }
    int GetLevelShiftX() const { return Metrics().levelShiftX; }
    int GetLevelShiftY() const { return Metrics().levelShiftY; }
    int GetSymbolCellSize() const { return Metrics().symbolCell; }
    int GetBridgeCellWidth() const { return Metrics().bridgeCellWidth; }
    int GetBridgeCellHeight() const { return Metrics().bridgeCellHeight; }
    int GetGroundDrop() const { return Metrics().groundDrop; }
    bool Is3D() const { return Metrics().is3D; }
    // A full-size sheet coordinate for the view: n in the normal views, n div 2 in the zoom-out
    // views.
    int ScaleForView(int n) const { return n / Metrics().sheetDivisor; }
    // "100" or "50": the sheet files of the view.
    const char* GetSheetSuffix() const { return Metrics().sheetSuffix; }

    // Positions.
    int GetHexCenterX(int column, int row) const;
    int GetHexCenterY(int column, int row) const;
    platform::Point GetHexCenter(int column, int row) const {
        return {GetHexCenterX(column, row), GetHexCenterY(column, row)};
    }
    int GetMapPixelWidth() const;
    int GetMapPixelHeight() const;
    // Real positions in hex units; (column + 0.5, row + 0.5) lies at the hex centre.
    int GetPositionX(double x) const;
    int GetPositionY(double x, double y) const;
    int GetScrollPixelX() const;
    int GetScrollPixelY() const;
    // The client rectangle moved by the scroll offset.
    platform::Rect GetViewRect() const;

    // The hex under a map pixel; points beyond the map give its nearest edge hex.
    CHexLocation HexFromPixel(int x, int y) const;
    // The hexes a rectangle touches, one more on the left and top for overhanging pictures,
    // never beyond the map.
    CHexRange GetHexRange(int x, int y, int width, int height) const;
    // Whole columns and rows the client area shows, within 0 .. the map's size.
    platform::Size GetVisibleCount() const;
    // The scroll position that centres a hex.
    platform::Point GetCenteringScroll(int column, int row) const;
    // The scroll position that keeps a hex inside the middle half of the view.
    platform::Point GetKeepInViewScroll(int column, int row) const;
    // The picture variant 0 .. n - 1 of a hex: the same hex always gets the same one.
    int HexVariant(int column, int row, int n) const;

    // Polygons.
    std::array<platform::Point, 7> GetHexagon(int column, int row) const;
    // The hexagon with its lower sides pushed down by 2L: a raised 3D hex with its front face.
    std::array<platform::Point, 9> GetHexBlock(int column, int row) const;
    // The hexagon in 3D views, the 5-point closed square in 2D views.
    CHexPolygon GetMarkerOutline(int column, int row) const;
    // The marker outline one pixel inward at every corner.
    CHexPolygon GetInnerMarkerOutline(int column, int row) const;
    // The side anchors of the 3D views: slot i for direction index i.
    std::array<platform::Point, 6> GetSideAnchors(int column, int row) const;
    // Slot i holds the anchor of slot i + 1 (slot 5 that of slot 0).
    std::array<platform::Point, 6> GetSideAnchorsRotated(int column, int row) const;
    // The anchors widened for counters.
    std::array<platform::Point, 6> GetCounterRing(int column, int row) const;
    // The outline segments this hex draws (its neighbours draw the rest).
    CHexOutline GetOutlinePolyline(int column, int row) const;
    // The bottom edge; answers whether it is to be drawn, `edgeFlag` whether the hex below is
    // lower.
    bool GetBottomEdge(int column, int row, std::array<platform::Point, 2>& points,
                       bool& edgeFlag) const;

protected:
    // Only the terrain layer's SetViewMode changes the mode.
    void StoreViewMode(int mode) { m_viewMode = mode; }

private:
    const ViewModeMetrics& Metrics() const { return GetViewModeMetrics(m_viewMode); }
    // The elevation that lifts and shifts a hex: clamped to the map letters' range 0..35.
    int LiftLevel(int column, int row) const;
    int MapWidth() const;
    int MapHeight() const;

    const CHexMap* m_map;
    int m_viewMode = kView2DNormal;
    // Where the last variant walk stopped: renderers go down a column, so the next hex of the
    // same column continues from here instead of drawing all its rows again.
    mutable int m_variantColumn = -1;
    mutable int m_variantRow = 0;
    mutable std::int32_t m_variantSeed = 0;
};
