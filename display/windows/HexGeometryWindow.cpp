/*
 * Converts between hex coordinates and map pixels for a window over a hex map, in whichever view
 * mode is stored. Each calculation reads the metrics of the current mode, so nothing has to be
 * rebuilt when the mode changes. The hex centre is the base: polygons, anchors and outlines are
 * laid around it, and hit testing compares against it. Scroll positions count hexes and become
 * pixels through the pitches. Without a map the size is 0 and each level is 0. Of the class's own
 * fields, the const queries change only the resume point kept by HexVariant.
 */
#include "display/windows/HexGeometryWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "display/sheets/MapCursors.h"
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "platform/ui/Resources.h"

using platform::Point;

namespace {

// The highest elevation the map letters can give.
constexpr int kMaxLiftLevel = 35;

// The program's cursor resource, its hot spot from the sheet table and its top-left pixel as
// the transparent colour; none when it is not registered or its file cannot be read.
std::optional<platform::Cursor> LoadMapCursor(int resource) {
    const std::optional<std::string> file = platform::Resources::Get().FindFile(
        platform::ResourceFile::kCursor, std::to_string(resource));
    if (!file) {
        return std::nullopt;
    }
    const platform::Surface picture = CDibImage(PicturePath(*file)).ToSurface();
    if (picture.IsEmpty()) {
        return std::nullopt;
    }
    return platform::Cursor(picture, GetSheet(MapCursorSheet(resource)).hotSpot,
                            picture.GetPixel(0, 0));
}

// Truncation of a real toward zero, kept far inside int so the conversion is defined.
int Truncate(double v) {
    // The negated comparison also catches NaN, which compares false with everything and so ends up
    // at the lower bound instead of reaching the cast.
    if (!(v > -1e9)) {
        return -1000000000;
    }
    return static_cast<int>(std::min(v, 1e9));
}

}  // namespace

// A slot whose cursor could not be loaded is still set, with an empty optional, so a missing
// picture does not stop the window from being built.
CHexGeometryWindow::CHexGeometryWindow(const CHexMap* map, int width, int height)
    : CSurfaceWindow(width, height), m_map(map) {
    SetTableCursor(0, LoadMapCursor(kMoveCursorResource));
    SetTableCursor(1, LoadMapCursor(kFireCursorResource));
}

int CHexGeometryWindow::MapWidth() const {
    return m_map != nullptr ? m_map->GetWidth() : 0;
}

int CHexGeometryWindow::MapHeight() const {
    return m_map != nullptr ? m_map->GetHeight() : 0;
}

// The elevation is read from the map on every call and not cached, so centres and outlines follow
// a change of the map at once. An elevation of 40 counts as 35, one of -2 as 0.
int CHexGeometryWindow::LiftLevel(int column, int row) const {
    if (m_map == nullptr) {
        return 0;
    }
    return std::clamp(m_map->GetElevation(column, row), 0, kMaxLiftLevel);
}

// Column 0 is centred one whole pitch from the left edge: with a pitch of 40, column 2 lies at 40
// * 3 = 120. The product is formed in 64 bits and saturated, so a huge column cannot overflow.
int CHexGeometryWindow::GetHexCenterX(int column, int row) const {
    (void)row;
    return SaturateToInt(std::int64_t{GetColumnPitch()} * (std::int64_t{column} + 1));
}

// Height moves a hex up, toward smaller y. With a row pitch of 40, no top margin and 6 pixels per
// level, row 2 of an even column at level 3 is centred at 40 + 80 - 18 = 102; in an odd column it
// would be 82.
int CHexGeometryWindow::GetHexCenterY(int column, int row) const {
    const ViewModeMetrics& m = Metrics();
    const std::int64_t first = column % 2 != 0 ? m.halfRowPitch : m.rowPitch;
    // The flat views lift no hex: their centres need no look at the map.
    const std::int64_t lift = m.levelLift == 0 ? 0 : std::int64_t{LiftLevel(column, row)};
    return SaturateToInt(first + std::int64_t{row} * m.rowPitch + m.topMargin - lift * m.levelLift);
}

// The last column's centre lies at width times pitch, so the extra column leaves one full pitch to
// the right of it. The height does the same for the last row of an even column.
int CHexGeometryWindow::GetMapPixelWidth() const {
    return SaturateToInt(std::int64_t{GetColumnPitch()} * (MapWidth() + 1));
}

int CHexGeometryWindow::GetMapPixelHeight() const {
    return SaturateToInt(std::int64_t{GetRowPitch()} * (MapHeight() + 1) + GetTopMargin());
}

int CHexGeometryWindow::GetPositionX(double x) const {
    return SaturateToInt(std::int64_t{Truncate(GetColumnPitch() * x)} + GetHalfColumnPitch());
}

// The half row goes to even columns here, the reverse of GetHexCenterY, because the 0.5 in y
// already brings half a pitch. With a pitch of 40, y = 2.5 gives 20 + 100 = 120 in an even column
// and 100 in an odd one, both centres of row 2. The lift is that of the hex containing the
// position, so it changes in one step at a hex border.
int CHexGeometryWindow::GetPositionY(double x, double y) const {
    const ViewModeMetrics& m = Metrics();
    const int column = Truncate(x);
    const int row = Truncate(y);
    const std::int64_t first = column % 2 != 0 ? 0 : m.halfRowPitch;
    return SaturateToInt(first + Truncate(m.rowPitch * y) + m.topMargin -
                         std::int64_t{LiftLevel(column, row)} * m.levelLift);
}

int CHexGeometryWindow::GetScrollPixelX() const {
    return SaturateToInt(std::int64_t{GetScrollX()} * GetColumnPitch());
}

int CHexGeometryWindow::GetScrollPixelY() const {
    return SaturateToInt(std::int64_t{GetScrollY()} * GetRowPitch());
}

platform::Rect CHexGeometryWindow::GetViewRect() const {
    return GetClientRect().Offset(GetScrollPixelX(), GetScrollPixelY());
}

// With a column pitch of 40 and a half pitch of 20, x from 100 to 139 gives column 2, whose centre
// is at 120. The row is first found as if the map were flat and then corrected for raised hexes.
CHexLocation CHexGeometryWindow::HexFromPixel(int x, int y) const {
    const ViewModeMetrics& m = Metrics();
    // The column's strip of width C around its centre, truncated toward zero.
    const std::int64_t column = (std::int64_t{x} - m.halfColumnPitch) / m.columnPitch;
    // The row, by the column's stagger.
    std::int64_t row = column % 2 == 0
                           ? (std::int64_t{y} - m.topMargin - m.halfRowPitch) / m.rowPitch
                           : (std::int64_t{y} - m.topMargin) / m.rowPitch;
    // Onto the map.
    const int width = std::max(1, MapWidth());
    // At least 1, so that the upper bounds below never fall under 0; without a map the answer is
    // hex (0, 0).
    const int height = std::max(1, MapHeight());
    const int c = static_cast<int>(std::clamp<std::int64_t>(column, 0, width - 1));
    row = std::min<std::int64_t>(row, height - 1);
    int r = static_cast<int>(std::max<std::int64_t>(row, 0));
    // A raised hex below the point reaches up over it.
    while (r + 1 < height && y >= GetHexCenterY(c, r + 1) - m.halfRowPitch) {
        // With a row pitch of 40, no margin and 6 pixels per level, y = 50 in an even column first
        // gives row 0. If row 1 is at level 2, its top edge is at 80 - 12 - 20 = 48, so the point
        // belongs to row 1. The walk stops at the first hex whose top edge is below the point.
        ++r;
    }
    return {c, r};
}

CHexRange CHexGeometryWindow::GetHexRange(int x, int y, int width, int height) const {
    // The top-left hex, one back on each axis.
    CHexLocation first = HexFromPixel(x, y);
    if (first.m_column > 0) {
        --first.m_column;
    }
    if (first.m_row > 0) {
        --first.m_row;
    }
    // The bottom-right hex.
    const CHexLocation last =
        HexFromPixel(platform::SaturatingAdd(x, width), platform::SaturatingAdd(y, height));
    // Counts, never beyond the map.
    CHexRange range{first.m_column, first.m_row, last.m_column - first.m_column + 2,
                    last.m_row - first.m_row + 2};
    // The + 2 makes the count inclusive and adds one hex past the last. Corners in columns 3 and 7
    // give a first column of 2 and a count of 7 - 2 + 2 = 7, columns 2 to 8. The clamp cuts this
    // at the map edge and gives 0 without a map.
    range.m_columnCount = std::clamp(range.m_columnCount, 0, MapWidth() - first.m_column);
    range.m_rowCount = std::clamp(range.m_rowCount, 0, MapHeight() - first.m_row);
    return range;
}

platform::Size CHexGeometryWindow::GetVisibleCount() const {
    const platform::Rect client = GetClientRect();
    return {std::clamp(client.Width() / GetColumnPitch() - 1, 0, MapWidth()),
            std::clamp(client.Height() / GetRowPitch() - 2, 0, MapHeight())};
}

Point CHexGeometryWindow::GetCenteringScroll(int column, int row) const {
    const platform::Size visible = GetVisibleCount();
    return {std::clamp(column - visible.width / 2, 0, GetHorzMax()),
            std::clamp(row - visible.height / 2, 0, GetVertMax())};
}

// The scroll moves only as far as needed. With 12 visible columns and a scroll of 10, columns 13
// to 19 change nothing, column 11 scrolls to 11 - 3 = 8 and column 20 to 20 - 9 = 11.
Point CHexGeometryWindow::GetKeepInViewScroll(int column, int row) const {
    const platform::Size visible = GetVisibleCount();
    int sx = GetScrollX();
    int sy = GetScrollY();
    // Columns.
    if (column < sx + visible.width / 4) {
        sx = column - visible.width / 4;
    } else if (sx + 3 * visible.width / 4 < column) {
        sx = column - 3 * visible.width / 4;
    }
    // Rows.
    if (row < sy + visible.height / 4) {
        sy = row - visible.height / 4;
    } else if (sy + 3 * visible.height / 4 < row) {
        sy = row - 3 * visible.height / 4;
    }
    // Into the ranges.
    return {std::clamp(sx, 0, GetHorzMax()), std::clamp(sy, 0, GetVertMax())};
}

// The stored seed is the generator state before the draw that counts, so asking for the same hex
// again repeats its result. After row 5, row 8 of the same column needs three discarded draws; row
// 2 or another column starts again from the column seed. The stored state does not depend on n, so
// calls with different n can share it.
int CHexGeometryWindow::HexVariant(int column, int row, int n) const {
    if (n <= 0) {
        return 0;
    }
    // A generator seeded with the column, `row` draws thrown away, then the one that counts.
    CRandom random(column);
    int done = 0;
    if (column == m_variantColumn && row >= m_variantRow) {
        random.SetSeed(m_variantSeed);
        done = m_variantRow;
    }
    for (int i = done; i < row; ++i) {
        random.Next();
    }
    m_variantColumn = column;
    m_variantRow = std::max(row, 0);
    m_variantSeed = random.GetSeed();
    return std::min(static_cast<int>(random.Next() * n), n - 1);
}

// The points run clockwise from the top-left corner, and the seventh repeats the first to close
// the shape. The side corners lie C - t from the centre: with C = 40 and t = 12 that is 28, so the
// next column's left corner falls at 40 - 28 = 12, exactly on this hex's top-right corner when
// both are level.
std::array<Point, 7> CHexGeometryWindow::GetHexagon(int column, int row) const {
    const ViewModeMetrics& m = Metrics();
    const int x = GetHexCenterX(column, row);
    const int y = GetHexCenterY(column, row);
    const int t = m.topEdgeHalfWidth;
    const int h = m.halfRowPitch;
    const int C = m.columnPitch;
    return {{{x - t, y - h},
             {x + t, y - h},
             {x + C - t, y},
             {x + t, y + h},
             {x - t, y + h},
             {x + t - C, y},
             {x - t, y - h}}};
}

std::array<Point, 9> CHexGeometryWindow::GetHexBlock(int column, int row) const {
    const std::array<Point, 7> top = GetHexagon(column, row);
    // The depth is two levels for every hex, whatever its own elevation.
    const int drop = 2 * GetLevelLift();
    const auto down = [drop](Point p) { return Point{p.x, p.y + drop}; };
    // Round the top to the right corner, down the front face and back up at the left corner.
    return {{top[0], top[1], top[2], down(top[2]), down(top[3]), down(top[4]), down(top[5]), top[5],
             top[0]}};
}

CHexPolygon CHexGeometryWindow::GetMarkerOutline(int column, int row) const {
    CHexPolygon outline;
    if (Is3D()) {
        const std::array<Point, 7> hexagon = GetHexagon(column, row);
        std::copy(hexagon.begin(), hexagon.end(), outline.m_points.begin());
        outline.m_count = 7;
        return outline;
    }
    const int x = GetHexCenterX(column, row);
    const int y = GetHexCenterY(column, row);
    const int c = GetHalfColumnPitch();
    const int C = GetColumnPitch();
    // The left side is c - C and not -c so that the square stays one full pitch wide when C is
    // odd: with C = 41 and c = 20 it runs from x - 21 to x + 20, where the next column's square
    // begins.
    outline.m_points[0] = {x + c - C, y - c};
    outline.m_points[1] = {x + c, y - c};
    outline.m_points[2] = {x + c, y + c};
    outline.m_points[3] = {x + c - C, y + c};
    outline.m_points[4] = outline.m_points[0];
    outline.m_count = 5;
    return outline;
}

CHexPolygon CHexGeometryWindow::GetInnerMarkerOutline(int column, int row) const {
    CHexPolygon outline = GetMarkerOutline(column, row);
    const Point centre = GetHexCenter(column, row);
    // Every corner one pixel toward the centre on each axis where it lies off it.
    for (int i = 0; i < outline.m_count; ++i) {
        Point& p = outline.m_points[i];
        // The repeated closing point moves just like the first, so the outline stays closed.
        p.x += p.x < centre.x ? 1 : (p.x > centre.x ? -1 : 0);
        p.y += p.y < centre.y ? 1 : (p.y > centre.y ? -1 : 0);
    }
    return outline;
}

std::array<Point, 6> CHexGeometryWindow::GetSideAnchors(int column, int row) const {
    const ViewModeMetrics& m = Metrics();
    const int x = GetHexCenterX(column, row);
    const int y = GetHexCenterY(column, row) - m.anchorA;
    const int b = m.anchorB;
    const int d = m.anchorD;
    const int e = m.anchorE;
    return {
        {{x + d, y - b}, {x + e, y}, {x + d, y + b}, {x - d, y + b}, {x - e, y}, {x - d, y - b}}};
}

std::array<Point, 6> CHexGeometryWindow::GetSideAnchorsRotated(int column, int row) const {
    std::array<Point, 6> anchors = GetSideAnchors(column, row);
    std::rotate(anchors.begin(), anchors.begin() + 1, anchors.end());
    return anchors;
}

std::array<Point, 6> CHexGeometryWindow::GetCounterRing(int column, int row) const {
    const ViewModeMetrics& m = Metrics();
    std::array<Point, 6> ring = GetSideAnchors(column, row);
    // Added slot by slot, so this table must keep the order of GetSideAnchors, clockwise from the
    // upper right, not that of the rotated version.
    const Point widen[6] = {{0, m.ringYVertical},       {m.ringX, m.ringYSlanted},
                            {m.ringX, m.ringYSlanted},  {0, m.ringYVertical},
                            {-m.ringX, m.ringYSlanted}, {-m.ringX, m.ringYSlanted}};
    for (int i = 0; i < 6; ++i) {
        ring[i].x += widen[i].x;
        ring[i].y += widen[i].y;
    }
    return ring;
}

// The direction bits run clockwise from the top side: 1 top, 2 upper right, 4 lower right, 8
// bottom, 16 lower left, 32 upper left. The three upper sides are always part of the line; a lower
// slanted side joins only when no neighbour lies there or, in 3D, when that neighbour is lower.
// This gives four to six points. The bottom side is left to GetBottomEdge.
CHexOutline CHexGeometryWindow::GetOutlinePolyline(int column, int row) const {
    const ViewModeMetrics& m = Metrics();
    const bool is3D = m.is3D;
    const int x = GetHexCenterX(column, row);
    const int y = GetHexCenterY(column, row);
    const int t = m.topEdgeHalfWidth;
    const int h = m.halfRowPitch;
    const int C = m.columnPitch;
    const int sx = m.levelShiftX;
    const int sy = m.levelShiftY;
    const int level = LiftLevel(column, row);
    // Whether the neighbour across d exists, and its rise k(d) over this hex.
    bool exists[6] = {};
    int rise[6] = {};
    for (int i = 0; i < 6; ++i) {
        CHexLocation n;
        if (m_map != nullptr && m_map->GetNeighbour(kDirections[i], column, row, n)) {
            exists[i] = true;
            rise[i] = LiftLevel(n.m_column, n.m_row) - level;
        }
    }
    const auto has = [&](int d) { return exists[DirectionIndex(d)]; };
    const auto k = [&](int d) { return rise[DirectionIndex(d)]; };
    // In flat views a shared side is drawn by only one of its two hexes, so a height difference in
    // either direction must set the flag.
    const auto lowerBehind = [&](int d) { return has(d) && (k(d) < 0 || (!is3D && k(d) != 0)); };

    CHexOutline out;
    // The flag describes the segment that ends at the new point and is stored with the point
    // before it; for the first point it is ignored.
    const auto add = [&](Point p, bool flagBefore) {
        if (out.m_count > 0) {
            out.m_edgeFlags[out.m_count - 1] = flagBefore;
        }
        out.m_points[out.m_count++] = p;
    };
    const Point leftCorner{x + t - C, y};
    // The start.
    if (is3D && has(16) && k(16) > 0) {
        // A higher lower-left neighbour covers the start of the upper-left side, so the line
        // begins further up: a rise of 2 with shifts of 3 and 5 moves the start 6 right and 10 up.
        add({x + t - C + k(16) * sx, y - k(16) * sy}, false);
    } else if (has(16) && (!is3D || k(16) == 0)) {
        add(leftCorner, false);
    } else {
        Point lowerLeft{x - t, y + h};
        if (is3D && has(8) && k(8) > 0) {
            lowerLeft = {x - t - k(8) * sx, y + h - k(8) * sy};
        }
        add(lowerLeft, false);
        add(leftCorner, has(16));
    }
    // Over the top to the right end.
    add({x - t, y - h}, lowerBehind(32));
    add({x + t, y - h}, lowerBehind(1));
    Point rightEnd{x + C - t, y};
    if (is3D && has(4) && k(4) > 0) {
        rightEnd = {x + C - t - k(4) * sx, y - k(4) * sy};
    }
    add(rightEnd, lowerBehind(2));
    // Down to the lower-right corner where the right neighbour does not draw that side.
    if (!(has(4) && (!is3D || k(4) >= 0))) {
        // A higher hex below hides the end of this side, so the corner is pulled up and outward by
        // its rise, as on the left.
        Point lowerRight{x + t, y + h};
        if (is3D && has(8) && k(8) > 0) {
            lowerRight = {x + t + k(8) * sx, y + h - k(8) * sy};
        }
        add(lowerRight, has(4));
    }
    return out;
}

// The points and the flag are filled in even when the answer is false. Where a hex below exists
// and is not lower, the shared edge is left to it as its top side. In 3D, level 5 above level 3
// answers true with the flag set; a flat view answers false there but still sets the flag.
bool CHexGeometryWindow::GetBottomEdge(int column, int row, std::array<Point, 2>& points,
                                       bool& edgeFlag) const {
    const int x = GetHexCenterX(column, row);
    const int y = GetHexCenterY(column, row);
    const int t = GetTopEdgeHalfWidth();
    const int h = GetHalfRowPitch();
    points = {{{x - t, y + h}, {x + t, y + h}}};
    CHexLocation below;
    const bool exists =
        m_map != nullptr && m_map->GetNeighbour(CHexDirection::kBottom, column, row, below);
    const bool lower = exists && LiftLevel(below.m_column, below.m_row) < LiftLevel(column, row);
    edgeFlag = lower;
    return !exists || (Is3D() && lower);
}
