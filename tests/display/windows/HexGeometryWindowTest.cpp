// Hex geometry in the four view modes: centres and hit tests, ranges, polygons, outlines and
// the per-hex variant.
#include "display/windows/HexGeometryWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "display/sheets/MapCursors.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "engine/Random.h"
#include "platform/ui/Resources.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

namespace {

class Geometry : public CHexGeometryWindow {
public:
    using CHexGeometryWindow::CHexGeometryWindow;
    void SetMode(int mode) { StoreViewMode(mode); }
};

void SetElevation(CHexMap& map, int column, int row, int level) {
    map.GetHexForEdit(column, row)->m_elevation = level;
}

// A map of width x height clear hexes at the given levels (0 when the list runs out).
void MakeMap(CHexMap& map, int width, int height, const std::vector<int>& levels = {}) {
    map.Reset();
    ASSERT_TRUE(map.Resize(width, height));
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            const std::size_t i = static_cast<std::size_t>(r * width + c);
            SetElevation(map, c, r, i < levels.size() ? levels[i] : 0);
        }
    }
}

}  // namespace

class HexGeometryWindowTest : public DisplayTest {
protected:
    CHexMap m_map;
};

TEST_F(HexGeometryWindowTest, StartsInTheFlatViewWithItsTable) {
    MakeMap(m_map, 3, 3);
    Geometry g(&m_map);
    EXPECT_EQ(g.GetViewMode(), kView2DNormal);
    EXPECT_EQ(g.GetColumnPitch(), 26);
    EXPECT_EQ(g.GetTopMargin(), 15);
    // The half pitches come from the table, not from halving.
    const int half[4] = {32, 15, 8, 16};
    const int halfColumn[4] = {55, 13, 7, 27};
    for (int mode = 0; mode < 4; ++mode) {
        g.SetMode(mode);
        EXPECT_EQ(g.GetHalfRowPitch(), half[mode]);
        EXPECT_EQ(g.GetHalfColumnPitch(), halfColumn[mode]);
    }
    // A full-size sprite of 36 x 30 at (72, 60) is 18 x 15 at (36, 30) in the half views.
    for (int mode : {2, 3}) {
        g.SetMode(mode);
        EXPECT_EQ(g.ScaleForView(72), 36);
        EXPECT_EQ(g.ScaleForView(60), 30);
        EXPECT_EQ(g.ScaleForView(36), 18);
        EXPECT_EQ(g.ScaleForView(30), 15);
        EXPECT_STREQ(g.GetSheetSuffix(), "50");
    }
    g.SetMode(1);
    EXPECT_EQ(g.ScaleForView(37), 37);
    EXPECT_EQ(g.GetMapPixelWidth(), 26 * 4);
    EXPECT_EQ(g.GetMapPixelHeight(), 30 * 4 + 15);
}

TEST_F(HexGeometryWindowTest, HitTestFindsEveryCentreInEveryMode) {
    // Odd and even columns, levels 0 to 3 (a step of four levels would cover the centre above).
    std::vector<int> levels;
    levels.reserve(7 * 6);
    for (int i = 0; i < 7 * 6; ++i) {
        levels.push_back((i * 7 + i / 5) % 4);
    }
    MakeMap(m_map, 7, 6, levels);
    Geometry g(&m_map);
    for (int mode = 0; mode < 4; ++mode) {
        g.SetMode(mode);
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 6; ++r) {
                const Point p = g.GetHexCenter(c, r);
                EXPECT_EQ(g.HexFromPixel(p.x, p.y), CHexLocation(c, r))
                    << "mode " << mode << " at " << c << "," << r;
                // Real positions at the middle of the hex land on its centre.
                EXPECT_NEAR(g.GetPositionX(c + 0.5), p.x, 1);
                EXPECT_NEAR(g.GetPositionY(c + 0.5, r + 0.5), p.y, 1);
            }
        }
    }
}

TEST_F(HexGeometryWindowTest, HitTestClampsToTheMapAndClimbsRaisedHexes) {
    MakeMap(m_map, 4, 3);
    Geometry g(&m_map);
    for (int mode = 0; mode < 4; ++mode) {
        g.SetMode(mode);
        SCOPED_TRACE(mode);
        EXPECT_EQ(g.HexFromPixel(0, 0), CHexLocation(0, 0));
        EXPECT_EQ(g.HexFromPixel(-500, -500), CHexLocation(0, 0));
        EXPECT_EQ(g.HexFromPixel(100000, 100000), CHexLocation(3, 2));
        EXPECT_EQ(g.HexFromPixel(INT_MIN, INT_MAX), CHexLocation(0, 2));
        EXPECT_EQ(g.HexFromPixel(INT_MAX, INT_MIN), CHexLocation(3, 0));
    }
    // 3D normal: a hex two levels above the one over it reaches up over that hex's lower half.
    SetElevation(m_map, 0, 1, 2);
    g.SetMode(kView3DNormal);
    const int raisedTop = g.GetHexCenterY(0, 1) - g.GetHalfRowPitch();
    EXPECT_LT(raisedTop, g.GetHexCenterY(0, 0) + g.GetHalfRowPitch());
    EXPECT_EQ(g.HexFromPixel(111, raisedTop), CHexLocation(0, 1));
    EXPECT_EQ(g.HexFromPixel(111, raisedTop - 1), CHexLocation(0, 0));
}

TEST_F(HexGeometryWindowTest, RangesAndVisibleCountsStayOnTheMap) {
    MakeMap(m_map, 3, 2);
    Geometry g(&m_map);
    ASSERT_TRUE(g.Create({"", {0, 0, 600, 400}, 0, &m_frame}));
    for (int mode = 0; mode < 4; ++mode) {
        g.SetMode(mode);
        SCOPED_TRACE(mode);
        // A map narrower than the window: everything visible, nothing to scroll.
        EXPECT_EQ(g.GetVisibleCount(), (Size{3, 2}));
        g.SetHorzScroll(g.GetColumnPitch(), m_map.GetWidth() - g.GetVisibleCount().width);
        EXPECT_EQ(g.GetHorzMax(), 0);
        const Rect view = g.GetViewRect();
        const CHexRange all = g.GetHexRange(view.left, view.top, view.Width(), view.Height());
        EXPECT_EQ(all, (CHexRange{0, 0, 3, 2}));
        // A rectangle inside one hex also takes the hexes left of and above it.
        const Point centre = g.GetHexCenter(2, 1);
        EXPECT_EQ(g.GetHexRange(centre.x, centre.y, 1, 1), (CHexRange{1, 0, 2, 2}));
    }
    // A big map: client width div C - 1 columns and client height div H - 2 rows.
    MakeMap(m_map, 100, 100);
    g.SetMode(kView2DNormal);
    const Rect client = g.GetClientRect();
    EXPECT_EQ(g.GetVisibleCount(), (Size{client.Width() / 26 - 1, client.Height() / 30 - 2}));
}

TEST_F(HexGeometryWindowTest, CentringAndKeepingInViewClampToTheScrollRange) {
    MakeMap(m_map, 40, 30);
    Geometry g(&m_map);
    ASSERT_TRUE(g.Create({"", {0, 0, 600, 400}, 0, &m_frame}));
    const Size visible = g.GetVisibleCount();
    g.SetHorzScroll(26, 40 - visible.width);
    g.SetVertScroll(30, 30 - visible.height);
    g.SetHorzScroll(26, 40 - visible.width);
    const Size v = g.GetVisibleCount();
    EXPECT_EQ(g.GetCenteringScroll(20, 15), (Point{20 - v.width / 2, 15 - v.height / 2}));
    EXPECT_EQ(g.GetCenteringScroll(0, 0), (Point{0, 0}));
    EXPECT_EQ(g.GetCenteringScroll(39, 29), (Point{g.GetHorzMax(), g.GetVertMax()}));
    // Inside the middle half nothing moves; beyond it the hex comes back to its edge.
    g.SetScrollPosX(10);
    g.SetScrollPosY(5);
    EXPECT_EQ(g.GetKeepInViewScroll(10 + v.width / 2, 5 + v.height / 2), (Point{10, 5}));
    EXPECT_EQ(g.GetKeepInViewScroll(10, 5), (Point{10 - v.width / 4, 5 - v.height / 4}));
    EXPECT_EQ(g.GetKeepInViewScroll(39, 29),
              (Point{std::min(39 - 3 * v.width / 4, g.GetHorzMax()),
                     std::min(29 - 3 * v.height / 4, g.GetVertMax())}));
    EXPECT_EQ(g.GetKeepInViewScroll(0, 0), (Point{0, 0}));
}

TEST_F(HexGeometryWindowTest, PolygonsRunInTheirOrder) {
    MakeMap(m_map, 3, 3);
    SetElevation(m_map, 1, 1, 2);
    Geometry g(&m_map);
    // 2D normal, hex (1, 1): centre (52, 15 + 30 + 15).
    const Point c = g.GetHexCenter(1, 1);
    EXPECT_EQ(c, (Point{52, 60}));
    const std::array<Point, 7> hexagon = g.GetHexagon(1, 1);
    const std::array<Point, 7> expected = {
        {{44, 45}, {60, 45}, {70, 60}, {60, 75}, {44, 75}, {34, 60}, {44, 45}}};
    EXPECT_EQ(hexagon, expected);
    // 2D markers are squares: 26 x 26 in 2D normal, 13 x 14 in 2D zoom-out.
    CHexPolygon marker = g.GetMarkerOutline(1, 1);
    ASSERT_EQ(marker.m_count, 5);
    EXPECT_EQ(marker.m_points[0], (Point{39, 47}));
    EXPECT_EQ(marker.m_points[2], (Point{65, 73}));
    EXPECT_EQ(marker.m_points[4], marker.m_points[0]);
    CHexPolygon inner = g.GetInnerMarkerOutline(1, 1);
    EXPECT_EQ(inner.m_points[0], (Point{40, 48}));
    EXPECT_EQ(inner.m_points[2], (Point{64, 72}));
    g.SetMode(kView2DZoomOut);
    marker = g.GetMarkerOutline(1, 1);
    EXPECT_EQ(marker.m_points[2].x - marker.m_points[0].x, 13);
    EXPECT_EQ(marker.m_points[2].y - marker.m_points[0].y, 14);
    // 3D: the marker is the hexagon; the block hangs 2L below it; anchors sit on a small
    // hexagon above the centre.
    g.SetMode(kView3DNormal);
    const Point c3 = g.GetHexCenter(1, 1);
    EXPECT_EQ(c3, (Point{222, 32 + 64 + 96 - 16}));
    marker = g.GetMarkerOutline(1, 1);
    EXPECT_EQ(marker.m_count, 7);
    inner = g.GetInnerMarkerOutline(1, 1);
    EXPECT_EQ(inner.m_points[0], (Point{c3.x - 37 + 1, c3.y - 32 + 1}));
    EXPECT_EQ(inner.m_points[2], (Point{c3.x + 111 - 37 - 1, c3.y}));
    const std::array<Point, 9> block = g.GetHexBlock(1, 1);
    EXPECT_EQ(block[3], (Point{c3.x + 74, c3.y + 16}));
    EXPECT_EQ(block[4], (Point{c3.x + 37, c3.y + 16 + 32}));
    const std::array<Point, 6> anchors = g.GetSideAnchors(1, 1);
    EXPECT_EQ(anchors[0], (Point{c3.x + 5, c3.y - 12 - 9}));
    EXPECT_EQ(anchors[4], (Point{c3.x - 14, c3.y - 12}));
    const std::array<Point, 6> rotated = g.GetSideAnchorsRotated(1, 1);
    EXPECT_EQ(rotated[0], anchors[1]);
    EXPECT_EQ(rotated[5], anchors[0]);
    const std::array<Point, 6> ring = g.GetCounterRing(1, 1);
    EXPECT_EQ(ring[0], (Point{anchors[0].x, anchors[0].y + 9}));
    EXPECT_EQ(ring[1], (Point{anchors[1].x + 24, anchors[1].y + 6}));
    EXPECT_EQ(ring[5], (Point{anchors[5].x - 24, anchors[5].y + 6}));
    g.SetMode(kView3DZoomOut);
    EXPECT_EQ(g.GetSideAnchors(1, 1)[1],
              (Point{g.GetHexCenterX(1, 1) + 7, g.GetHexCenterY(1, 1) - 6}));
    EXPECT_EQ(g.GetCounterRing(1, 1)[4].x, g.GetSideAnchors(1, 1)[4].x - 3);
}

TEST_F(HexGeometryWindowTest, FlatOutlinesDrawEverySideExactlyOnce) {
    // Levels vary (flat views ignore them for the shape); every hex side, shared or at the
    // edge, must come from exactly one hex. 2D normal only: in 2D zoom-out the table's half pitches
    // (8 for 15) put neighbouring corners a pixel apart.
    MakeMap(m_map, 5, 4, {0, 1, 0, 2, 0, 1, 1, 0, 3, 3, 0, 0, 2, 2, 1, 0, 1, 0, 0, 1});
    Geometry g(&m_map);
    for (int mode : {kView2DNormal}) {
        g.SetMode(mode);
        using Segment = std::pair<std::pair<int, int>, std::pair<int, int>>;
        const auto key = [](Point a, Point b) {
            std::pair<int, int> p{a.x, a.y}, q{b.x, b.y};
            return p < q ? Segment{p, q} : Segment{q, p};
        };
        std::map<Segment, int> drawn;
        std::set<Segment> sides;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 4; ++r) {
                const std::array<Point, 7> hexagon = g.GetHexagon(c, r);
                for (int i = 0; i < 6; ++i) {
                    sides.insert(key(hexagon[i], hexagon[i + 1]));
                }
                const CHexOutline outline = g.GetOutlinePolyline(c, r);
                for (int i = 0; i + 1 < outline.m_count; ++i) {
                    ++drawn[key(outline.m_points[i], outline.m_points[i + 1])];
                }
                std::array<Point, 2> bottom;
                bool flag = false;
                if (g.GetBottomEdge(c, r, bottom, flag)) {
                    ++drawn[key(bottom[0], bottom[1])];
                }
            }
        }
        EXPECT_EQ(drawn.size(), sides.size()) << mode;
        for (const auto& [segment, count] : drawn) {
            EXPECT_EQ(count, 1);
            EXPECT_TRUE(sides.count(segment));
        }
    }
}

TEST_F(HexGeometryWindowTest, ContourFlagsMarkOnlyLowerNeighbours) {
    // Three hexes in a column's neighbourhood: (1, 1) with its top neighbour lower and its
    // upper-left neighbour higher.
    MakeMap(m_map, 3, 3, {1, 1, 1, 2, 1, 1, 1, 1, 1});
    SetElevation(m_map, 1, 0, 0);  // top: lower
    SetElevation(m_map, 0, 0, 2);  // upper left of the odd column: higher
    Geometry g(&m_map);
    const auto flagged = [&](int mode) {
        g.SetMode(mode);
        const CHexOutline o = g.GetOutlinePolyline(1, 1);
        const int x = g.GetHexCenterX(1, 1);
        const int y = g.GetHexCenterY(1, 1);
        const int t = g.GetTopEdgeHalfWidth();
        const int h = g.GetHalfRowPitch();
        std::vector<std::string> sides;
        for (int i = 0; i + 1 < o.m_count; ++i) {
            if (!o.m_edgeFlags[i]) {
                continue;
            }
            const Point a = o.m_points[i];
            const Point b = o.m_points[i + 1];
            if (a == Point{x - t, y - h} && b == Point{x + t, y - h}) {
                sides.push_back("top");
            } else if (b == Point{x - t, y - h}) {
                sides.push_back("upper left");
            } else {
                sides.push_back("other");
            }
        }
        return sides;
    };
    using Sides = std::vector<std::string>;
    EXPECT_EQ(flagged(kView3DNormal), (Sides{"top"}));
    EXPECT_EQ(flagged(kView3DZoomOut), (Sides{"top"}));
    // Flat views draw a contour toward any other level.
    EXPECT_EQ(flagged(kView2DNormal), (Sides{"upper left", "top"}));
    // The raised lower-left neighbour (0, 1) hides the start of the outline: it begins one
    // level up that side.
    g.SetMode(kView3DNormal);
    const CHexOutline o = g.GetOutlinePolyline(1, 1);
    EXPECT_EQ(o.m_points[0],
              (Point{g.GetHexCenterX(1, 1) + 37 - 111 + 7, g.GetHexCenterY(1, 1) - 6}));
    // A hex whose bottom neighbour is lower draws that edge in 3D, flagged; one on the last
    // row always draws it.
    SetElevation(m_map, 2, 1, 3);
    std::array<Point, 2> bottom;
    bool flag = false;
    EXPECT_TRUE(g.GetBottomEdge(2, 1, bottom, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(g.GetBottomEdge(1, 1, bottom, flag));
    EXPECT_TRUE(g.GetBottomEdge(1, 2, bottom, flag));
    EXPECT_FALSE(flag);
}

TEST_F(HexGeometryWindowTest, VariantsMatchThePlainGeneratorInAnyOrder) {
    MakeMap(m_map, 3, 3);
    Geometry g(&m_map);
    const auto plain = [](int column, int row, int n) {
        CRandom random(column);
        for (int i = 0; i < row; ++i) {
            random.Next();
        }
        return static_cast<int>(random.Next() * n);
    };
    // Down a column, back up, across, and again: the walk's shortcut must not show.
    const std::pair<int, int> order[] = {{0, 0},  {0, 1},  {0, 5},   {0, 5}, {0, 2},  {1, 40},
                                         {1, 41}, {0, 41}, {7, 900}, {7, 3}, {-4, 2}, {3, -2}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [column, row] : order) {
            for (int n : {1, 3, 7}) {
                EXPECT_EQ(g.HexVariant(column, row, n), plain(column, std::max(row, 0), n))
                    << column << "," << row << " of " << n;
            }
        }
    }
    EXPECT_EQ(g.HexVariant(2, 2, 0), 0);
}

TEST_F(HexGeometryWindowTest, TheMapCursorsAreLoadedAtConstruction) {
    MakeMap(m_map, 3, 3);
    SetPictureFolder(SUITE_DATA_DIR);
    RegisterMapCursors();
    Geometry g(&m_map);
    ASSERT_TRUE(g.Create({"", {0, 0, 300, 200}, 0, &m_frame}));
    Backend().MouseMove(g.ClientToScreen({40, 40}));
    Pump();
    const Cursor move = Backend().GetShownCursor();
    EXPECT_EQ(move.GetKind(), Cursor::Kind::kPicture);
    EXPECT_EQ(move.GetHotSpot(), GetSheet(SheetId::kMoveCursor).hotSpot);
    EXPECT_EQ(move.GetTransparent(), kSheetKey);
    g.SelectCursor(1);
    EXPECT_EQ(Backend().GetShownCursor().GetHotSpot(), GetSheet(SheetId::kFireCursor).hotSpot);
    g.Destroy();
    // Without the resources the window keeps the default cursor.
    Resources::Get().Clear();
    Geometry plain(&m_map);
    ASSERT_TRUE(plain.Create({"", {0, 0, 300, 200}, 0, &m_frame}));
    Backend().MouseMove(plain.ClientToScreen({41, 41}));
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), Cursor::Arrow());
}
