/*
 * Draws the battle's own marks on top of what CAnimationWindow renders: markers and line of fire,
 * trail marks, the computer's order arrows and, last, the hex shading. The drawing methods keep no
 * results. They read the battle, the overlay mode, the leader hex and the chosen order afresh on
 * each pass, so state has to be stored before a redraw is asked for. The range, leader and hot
 * spot setters follow that order. Positions are worked out in map pixels, and the scroll offset
 * comes off only when a rectangle is presented.
 */
#include "display/windows/MapWindow.h"

#include <algorithm>

#include "ai/Battle.h"
#include "display/sheets/SheetLayout.h"
#include "display/surfaces/BitmapSurface.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"

using platform::Point;
using platform::Rect;

namespace {

constexpr platform::Color kRed = platform::Rgb(255, 0, 0);
constexpr platform::Color kBlue = platform::Rgb(0, 0, 255);

// The shade cells: the 2D feature sheet's row 14 and the 3D ground sheet's row 16, column 1 at
// full size and column 2 at half size. The 3D shade is cut 64 high from its cell's top.
constexpr int kShadeRow2D = 14;
constexpr int kShadeRow3D = 16;
constexpr int kShadeHeight3D = 64;

bool IsSet(CHexLocation hex) {
    return !hex.IsNone();
}

}  // namespace

// The battle may be null: the drawing methods test m_battle before they read it. The order pens
// are indexed by side, 0 blue and 1 red.
CMapWindow::CMapWindow(const CBattle* battle, int width, int height)
    : CAnimationWindow(battle, width, height),
      m_battle(battle),
      m_firePen(platform::Pen::Solid(kRed, 2)),
      m_orderPens{platform::Pen::Solid(kBlue, 2), platform::Pen::Solid(kRed, 2)} {}

CMapWindow::~CMapWindow() = default;

// --- Drawing ---

void CMapWindow::DrawRect(const Rect& rect, bool rebuildTerrain) {
    // Terrain, counters (with the orders) and the script arrows.
    CAnimationWindow::DrawRect(rect, rebuildTerrain);
    // Markers, trail marks and the computer's orders over the counters.
    DrawMarkers();
    DrawTrailMarks();
    // The counters pass has already drawn these arrows, but the markers and trail marks have since
    // gone over them. Drawing them again brings them back to the top.
    DrawAiOrders();
    // The shading overlay last.
    DrawOverlay(rect);
}

void CMapWindow::DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount) {
    CAnimationWindow::DrawCounters(firstColumn, firstRow, columnCount, rowCount);
    DrawAiOrders();
}

void CMapWindow::DrawHexSymbol(int cell, CHexLocation hex) {
    DrawSymbol(cell, GetHexCenter(hex.m_column, hex.m_row));
}

// Side anchors are looked up by direction index, so the position must first prove to be a valid
// direction. A position that fails the test ends at the hex centre instead of indexing outside the
// anchors.
Point CMapWindow::LineEnd(CHexLocation hex, int position) const {
    const CHexDirection d = SanitiseDirection(position);
    if (Is3D() && d.IsValid()) {
        return GetSideAnchors(hex.m_column, hex.m_row)[static_cast<std::size_t>(DirectionIndex(d))];
    }
    return GetHexCenter(hex.m_column, hex.m_row);
}

void CMapWindow::DrawMarkers() {
    if (m_battle == nullptr) {
        return;
    }
    const bool is3D = Is3D();
    // The declared melee's defender.
    if (IsSet(m_battle->m_defendingHex) && m_meleeMarker) {
        DrawHexSymbol(is3D ? int{kSym3DMelee} : int{kSym2DTarget}, m_battle->m_defendingHex);
    }
    // Where the last result was.
    if (IsSet(m_battle->m_lastResultHex)) {
        DrawHexSymbol(is3D ? int{kSym3DResult} : int{kSym2DResult}, m_battle->m_lastResultHex);
    }
    // The line of fire shows in the 2D views only.
    const CHexLocation target = m_battle->m_targetHex;
    // Leaving here in 3D also skips the target symbol, not just the line.
    if (is3D || !IsSet(target)) {
        return;
    }
    DrawHexSymbol(kSym2DTarget, target);
    const CHexLocation firing = m_battle->m_firingHex;
    // The target symbol is already drawn at this point. A firing hex that is unset, off the map or
    // the target itself gives no line, but the target stays marked.
    if (!IsSet(firing) || firing == target || !m_battle->m_map.IsOnMap(firing)) {
        return;
    }
    platform::DrawContext dc = GetSurfaceDC(true, false);
    dc.SetPen(m_firePen);
    dc.MoveTo(LineEnd(firing, m_battle->m_firingPosition));
    dc.LineTo(LineEnd(target, m_battle->m_targetPosition));
}

void CMapWindow::DrawTrailMarks() {
    if (m_battle == nullptr) {
        return;
    }
    const int first = Is3D() ? int{kSym3DTrailMark} : int{kSym2DTrailMark};
    CHexList hexes;
    m_battle->GetSavedHexes(hexes);
    for (const CHexListNode& node : hexes) {
        // The grid's byte comes from files: only a single direction names a trail mark, any
        // other byte would name another symbol.
        const CHexDirection trail = m_battle->GetTrail(node.m_hex.m_column, node.m_hex.m_row);
        if (trail.IsSingle()) {
            // The marks follow the base cell in direction order: index 0 takes first + 1, index 2
            // takes first + 3.
            DrawHexSymbol(first + 1 + DirectionIndex(trail), node.m_hex);
        }
    }
}

// Filters the all-orders display by the highlighted node. Without a highlight, each order that has
// a type and a target passes. With one, an order passes when its unit's direct parent is
// highlighted, or when the unit itself is highlighted and is a regiment.
bool CMapWindow::IsAiOrderShown(const CAIOrder& order) const {
    if (order.m_type == kNoOrder || !IsSet(order.m_target)) {
        return false;
    }
    const COobNode* highlighted = GetHighlightedNode();
    if (highlighted == nullptr || order.m_unit == nullptr) {
        // Reached when either pointer is null. An order without a unit therefore passes only while
        // nothing is highlighted, and DrawAiOrder then skips it.
        return highlighted == nullptr;
    }
    if (static_cast<const COobNode*>(order.m_unit->m_parent) == highlighted) {
        return true;
    }
    return order.m_unit == highlighted && highlighted->GetType() == kOobRegiment;
}

void CMapWindow::DrawAiOrder(platform::DrawContext& dc, const CAIOrder& order) {
    if (order.m_unit == nullptr) {
        return;
    }
    // From the organisation's leader, or the middle of its area, to its objective.
    CHexLocation from = order.m_leaderHex;
    if (!IsSet(from)) {
        // Integer division rounds the middle down: columns 3 to 8 give 11 / 2 = 5.
        from = {(order.m_area.m_minColumn + order.m_area.m_maxColumn) / 2,
                (order.m_area.m_minRow + order.m_area.m_maxRow) / 2};
    }
    // Any side value other than 1 uses pen 0, which keeps the index inside the two pens.
    const int side = order.m_unit->m_side == 1 ? 1 : 0;
    DrawArrow(dc, m_orderPens[side], order.m_unit, from, order.m_target);
}

void CMapWindow::DrawAiOrders() {
    if (m_battle == nullptr || !AreAiOrdersShown()) {
        return;
    }
    platform::DrawContext dc = GetSurfaceDC(true, false);
    // A single chosen order replaces the whole display and does not pass through the fog and
    // highlight tests below.
    if (m_shownOrder.m_unit != nullptr) {
        DrawAiOrder(dc, m_shownOrder);
        return;
    }
    for (int side : {0, 1}) {
        // A side for which the battle reports fog of war contributes no arrows to the all-orders
        // display.
        if (m_battle->IsFogOfWar(side)) {
            continue;
        }
        for (const CAIOrder& order : m_battle->GetOrderTable().GetOrders(side)) {
            if (IsAiOrderShown(order)) {
                DrawAiOrder(dc, order);
            }
        }
    }
}

void CMapWindow::ShadeHex(int column, int row) {
    const int mode = GetViewMode();
    // A length of 2 that scales to 1 marks a half-size view, which needs the half-size sheet and
    // the shade in column 2.
    const bool half = ScaleForView(2) == 1;
    const Point centre = GetHexCenter(column, row);
    const CBitmapSurface* sheet = nullptr;
    Rect source;
    if (Is3D()) {
        const SheetId id = half ? SheetId::k3DGround50 : SheetId::k3DGround100;
        sheet = GetLoadedSheet(id);
        // Cells are numbered row by row, so the index is row * perRow + column. With 10 cells to a
        // row, the full-size 3D shade would be 16 * 10 + 1 = 161.
        const Rect cell = CellRect(id, kShadeRow3D * GetSheet(id).perRow + (half ? 2 : 1));
        source = Rect::FromSize(cell.left, cell.top, cell.Width(), ScaleForView(kShadeHeight3D));
    } else {
        const SheetId id = half ? SheetId::kFeatures50 : SheetId::kFeatures100;
        sheet = GetLoadedSheet(id);
        source = CellRect(id, kShadeRow2D * GetSheet(id).perRow + (half ? 2 : 1));
    }
    // A sheet that is not loaded, or an empty cell, leaves the hex unshaded.
    if (sheet == nullptr || source.IsEmpty()) {
        return;
    }
    Point at{centre.x - source.Width() / 2, centre.y - source.Height() / 2};
    // The shades' dither lines up with its neighbours' only on these pixels.
    if (Is3D()) {
        // Odd coordinates move up to the next even one: 7 becomes 8. The test is for non-zero
        // because -3 % 2 is -1 in C++, so -3 correctly becomes -2.
        at.x += at.x % 2 != 0 ? 1 : 0;
        at.y += at.y % 2 != 0 ? 1 : 0;
    } else if (mode == kView2DNormal && column % 2 != 0) {
        at.y -= 1;
    } else if (mode == kView2DZoomOut && row % 2 != 0) {
        at.x -= 1;
    }
    BlitToSurface(Rect::FromSize(at, source.GetSize()), *sheet, source, true, false);
}

void CMapWindow::DrawOverlay(const Rect& rect) {
    if (m_battle == nullptr || m_overlay == kOverlayNone) {
        return;
    }
    // Only hexes touched by the redrawn rectangle are tested, which keeps the line of sight checks
    // down on a partial redraw.
    const CHexRange range = GetHexRange(rect.left, rect.top, rect.Width(), rect.Height());
    const CHexLocation hot = GetHotSpot();
    for (int column = range.m_firstColumn; column < range.m_firstColumn + range.m_columnCount;
         ++column) {
        for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
            // Every mode other than kOverlayVisibleHexes that gets this far is treated as command
            // range.
            const bool shade = m_overlay == kOverlayVisibleHexes
                                   ? !m_battle->HasLineOfSight(hot, {column, row})
                                   : !IsInCommandRange(column, row);
            if (shade) {
                ShadeHex(column, row);
            }
        }
    }
}

bool CMapWindow::IsInCommandRange(int column, int row) const {
    // Answering true without a leader is what keeps the map unshaded between choosing the command
    // range overlay and naming its leader.
    if (m_battle == nullptr || !IsSet(m_leaderHex)) {
        return true;
    }
    const int radius = m_battle->GetCommandRadius(m_leaderEntry);
    // The limit is inclusive: with radius 3, a hex at distance 3 stays clear and one at distance 4
    // is shaded.
    return radius == 0 || HexDistance(m_leaderHex, CHexLocation(column, row)) <= radius;
}

// --- Hot spot and overlays ---

void CMapWindow::MoveHotSpot(int column, int row) {
    if (m_overlay == kOverlayVisibleHexes) {
        // The hot spot must be stored before the redraw, because DrawOverlay measures line of
        // sight from it. One move can change the shade of hexes anywhere in view, so a local
        // redraw would leave stale shades.
        SetHotSpotQuiet(column, row);
        RedrawMap(false);
        return;
    }
    CAnimationWindow::MoveHotSpot(column, row);
}

void CMapWindow::SetHotSpot(int column, int row, std::span<const int> positions) {
    if (m_overlay == kOverlayVisibleHexes) {
        SetHotSpotSelectingQuiet(column, row, positions);
        RedrawMap(false);
        return;
    }
    MoveHotSpotSelecting(column, row, positions);
}

void CMapWindow::SetRangeDisplay(int mode) {
    // The old mode is needed after m_overlay changes, to know whether visibility shades are still
    // on screen.
    const int previous = m_overlay;
    m_overlay = mode == m_overlay ? kOverlayNone : mode;
    if (m_overlay == kOverlayCommandRange) {
        // Clearing the hex is enough to forget the leader: m_leaderEntry is read only once
        // m_leaderHex is set.
        m_leaderHex = CHexLocation::None();
        // The visibility shades must go; nothing of the new overlay shows yet.
        if (previous == kOverlayVisibleHexes) {
            RedrawMap(false);
        }
        return;
    }
    RedrawMap(false);
}

// This does not switch the overlay on. The leader shows only while the mode is already
// kOverlayCommandRange.
void CMapWindow::SetCommandRangeLeader(const CStackEntry& entry, int column, int row) {
    m_leaderEntry = entry;
    m_leaderHex = {column, row};
    RedrawMap(false);
}

void CMapWindow::ShowAiOrder(const CAIOrder& order) {
    m_shownOrder = order;
    // DrawAiOrders returns at once while orders are switched off, so a chosen order has to switch
    // them on. A record without a unit leaves that switch as it was.
    if (order.m_unit != nullptr) {
        SetAiOrdersShown(true);
    }
    HighlightUnit(order.m_unit);
}

// --- Redraws ---

Rect CMapWindow::GetLineRect(CHexLocation from, CHexLocation to) const {
    // These are the cases in which DrawMarkers draws no line, so there is nothing to render.
    if (m_battle == nullptr || !IsSet(from) || !IsSet(to) || from == to ||
        !m_battle->m_map.IsOnMap(from)) {
        return {};
    }
    const Point a = LineEnd(from, m_battle->m_firingPosition);
    const Point b = LineEnd(to, m_battle->m_targetPosition);
    const int dx = GetHalfColumnPitch();
    const int dy = GetHalfRowPitch();
    // The ends may come in either order, and half a hex is added on each side to take in the marks
    // around them. Ends (100, 80) and (40, 120) with margins 10 and 12 give left 30, top 68, right
    // 110, bottom 132.
    return {std::min(a.x, b.x) - dx, std::min(a.y, b.y) - dy, std::max(a.x, b.x) + dx,
            std::max(a.y, b.y) + dy};
}

void CMapWindow::RedrawBetweenHexes(int column1, int row1, int column2, int row2) {
    const Rect rect = GetLineRect({column1, row1}, {column2, row2});
    if (rect.IsEmpty()) {
        return;
    }
    RenderRect(rect, false);
    // RenderRect works in map pixels, Present in window pixels. With the map scrolled by 200, a
    // left edge of 230 is presented at 30.
    const Point offset = GetScrollOffset();
    Present(rect.Offset(-offset.x, -offset.y));
}

void CMapWindow::RedrawFireLine() {
    if (m_battle == nullptr) {
        return;
    }
    RedrawBetweenHexes(m_battle->m_firingHex.m_column, m_battle->m_firingHex.m_row,
                       m_battle->m_targetHex.m_column, m_battle->m_targetHex.m_row);
}

void CMapWindow::RedrawMarkers() {
    if (Is3D()) {
        return;
    }
    // This paints over the surface as it stands and erases nothing. Taking a marker away needs a
    // render of the layers beneath it.
    DrawMarkers();
    DrawResultTextNow();
    PresentAll();
}
