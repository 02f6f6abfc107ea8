// The terrain layer: the 2D passes, shorelines, the pipeline's rectangles, the hot spot, labels
// and the result text.
#include "display/windows/TerrainWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "engine/HexDirection.h"
#include "engine/MapLabel.h"
#include "tests/display/TerrainFixture.h"

using namespace platform;

namespace {

using Blit = std::pair<std::string, Rect>;

// What a blit took: the file and the cell.
Blit Cell(SheetId sheet, int cell, bool winter = false) {
    // The season is part of the expected value through the file name, so a summer sheet used in
    // winter does not match.
    return {SheetFileName(sheet, winter), CellRect(sheet, cell)};
}

// Keeps the source file and source rectangle in drawing order and drops the destination, so the
// pass tables need not know where the hex lies on screen.
std::vector<Blit> Taken(const std::vector<CSurfaceWindow::BlitRecord>& log) {
    std::vector<Blit> out;
    out.reserve(log.size());
    for (const CSurfaceWindow::BlitRecord& r : log) {
        out.emplace_back(r.source, r.sourceRect);
    }
    return out;
}

// Painted over a surface before drawing to show which pixels were not written. This works as long
// as no picture contains the colour.
constexpr Color kStale = Rgb(250, 1, 2);
constexpr Color kMarkerRed = Rgb(255, 0, 0);

// Tells whether the colour occurs in the part of the rectangle that lies on the surface. The
// bounds are tested before the pixel is read because redraw rectangles can reach past the edge:
// that of hex (1, 1) starts at y = -15.
bool Has(const Surface& s, Color c, const Rect& where) {
    for (int y = where.top; y < where.bottom; ++y) {
        for (int x = where.left; x < where.right; ++x) {
            if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height() && s.GetPixel(x, y) == c) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class TerrainWindowTest : public TerrainTest {};

// Each pass table names the hex it draws and the blits it expects, in order.
class TerrainPassTest : public TerrainWindowTest {
protected:
    // The expected lists come from plain function pointers, so the lambdas cannot capture
    // anything. What depends on the hex is passed in by Check.
    struct Case {
        const char* name;
        int terrain;
        std::vector<std::pair<int, int>> features;  // feature, sides
        bool winter;
        // Given the hex's variant and its shaped picture's cell.
        std::vector<Blit> (*expected)(int variant, int shaped);
    };

    // Sets up one hex completely before the window is made, rebuilds it with the blit log on and
    // compares the list in order. A right set of blits in the wrong order fails.
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        fixture::SetTerrainRows(m_map, {" "});
        CHexRecord* hex = m_map.GetHexForEdit(0, 0);
        hex->m_terrain = c.terrain;
        for (const auto& [feature, sides] : c.features) {
            hex->SetFeature(sides, feature);
        }
        auto w = MakeWindow();
        w->ToggleHexOutlines();
        // The season is set before ResetForScenario, and the last check below wants the window's
        // sheets to agree with it.
        w->m_winter = c.winter;
        w->ResetForScenario();
        const int variant = w->HexVariant(0, 0, 6);
        // Stays -1 for cases without a shaped picture; their lambdas ignore the argument.
        int shaped = -1;
        // The list is looked up for sides 1 and 8 (mask 9). A forest case with a feature on other
        // sides would need its own mask here.
        if (c.terrain == kForest && !c.features.empty()) {
            // The shaped picture is the one listed for the shape at the hex's variant.
            const auto list = ShapedPictures(ShapedKind::kForest, ShapeIndex(9));
            // Shaped pictures follow the plain ones in the features sheet, from cell 48. The list
            // gives a number to add, and the variant picks among the list's entries.
            shaped =
                48 +
                list[static_cast<std::size_t>(w->HexVariant(0, 0, static_cast<int>(list.size())))];
        }
        EXPECT_EQ(Taken(RebuildLog(*w)), c.expected(variant, shaped));
        EXPECT_EQ(w->HasWinterSheets(), c.winter);
    }
};

TEST_F(TerrainPassTest, GroundAndFeaturePassesDrawInTheirOrder) {
    const Case cases[] = {
        {"forest with a road",
         kForest,
         {{kRoad, 1 | 8}},
         false,
         [](int, int shaped) {
             // The shaped cell must lie in 48 to 65, after the plain water cells that begin at 42.
             EXPECT_GE(shaped, 48);
             EXPECT_LT(shaped, 66);
             // The same shaped picture is drawn before and again after the road, so the second
             // copy lies over the road. The ground here is cell 0 and not the variant.
             return std::vector<Blit>{
                 Cell(SheetId::kGround100, 0), Cell(SheetId::kFeatures100, shaped),
                 Cell(SheetId::kRoads100, ShapeIndex(9)), Cell(SheetId::kFeatures100, shaped)};
         }},
        {"plain forest",
         kForest,
         {},
         false,
         [](int v, int) {
             // A plain forest uses the same variant number in the ground and the features sheet.
             return std::vector<Blit>{Cell(SheetId::kGround100, v), Cell(SheetId::kFeatures100, v)};
         }},
        {"water with a trail and a road",
         kWater,
         {{kTrail, 1}, {kRoad, 8}},
         false,
         [](int v, int) {
             // Water has no ground blit. The ford's shape joins the trail and road sides, 1 | 8 =
             // 9, while the road drawn over it takes its own side 8 alone.
             return std::vector<Blit>{Cell(SheetId::kFeatures100, 42 + v),
                                      Cell(SheetId::kFords100, ShapeIndex(9)),
                                      Cell(SheetId::kRoads100, ShapeIndex(8))};
         }},
        {"water with a road",
         kWater,
         {{kRoad, 2 | 16}},
         false,
         [](int v, int) {
             // Without a trail there is no ford picture: the road goes straight over the water
             // with shape 2 | 16 = 18.
             return std::vector<Blit>{Cell(SheetId::kFeatures100, 42 + v),
                                      Cell(SheetId::kRoads100, ShapeIndex(18))};
         }},
        {"blocked and building",
         kBuilding,
         {},
         false,
         [](int v, int) {
             // The building picture lies over ordinary ground, and both use the same variant.
             return std::vector<Blit>{Cell(SheetId::kGround100, v),
                                      Cell(SheetId::kFeatures100, 30 + v)};
         }},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST_F(TerrainPassTest, HexSidePassesDrawInTheirOrder) {
    const Case cases[] = {
        {"creek crossed by a trail",
         kClear,
         {{kCreek, 2 | 4}, {kTrail, 2}},
         false,
         [](int v, int) {
             // The creek on the neighbouring sides 2 and 4 is one picture, cell 12. The crossing
             // on side 2 is cell 14 + 1 = 15, where 1 is that side's place counted from 0, and the
             // trail follows it.
             return std::vector<Blit>{
                 Cell(SheetId::kGround100, v), Cell(SheetId::kHexSides100, 7 + 5),
                 Cell(SheetId::kHexSides100, 14 + 1), Cell(SheetId::kTrails100, ShapeIndex(2))};
         }},
        {"stream, stone and fence",
         kClear,
         {{kStream, 1}, {kStone, 2}, {kFence, 8}},
         false,
         [](int v, int) {
             // Stone on side 2 is cell 21 + 1 = 22. The fence is expected to add no blit.
             return std::vector<Blit>{Cell(SheetId::kGround100, v), Cell(SheetId::kHexSides100, 0),
                                      Cell(SheetId::kHexSides100, 21 + 1)};
         }},
        {"embankment on every side",
         kClear,
         {{kEmbank, 63}},
         false,
         [](int v, int) {
             std::vector<Blit> b{Cell(SheetId::kGround100, v)};
             // With all six sides set there is one blit for each, cells 35 to 40 in side order
             // from the top.
             for (int i = 0; i < 6; ++i) {
                 b.push_back(Cell(SheetId::kHexSides100, 35 + i));
             }
             return b;
         }},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST_F(TerrainPassTest, WinterPassesTakeTheSnowSheets) {
    const Case cases[] = {
        {"winter: snow sheets, no streams or creeks",
         kField,
         {{kStream, 1}, {kCreek, 2}, {kRoad, 2}},
         true,
         [](int v, int) {
             // Ground and field come from the snow sheets, while the crossing and the road keep
             // the ordinary ones. The stream and creek pictures are absent, yet the crossing of
             // the creek is still drawn.
             return std::vector<Blit>{
                 Cell(SheetId::kGround100, v, true), Cell(SheetId::kFeatures100, 24 + v, true),
                 Cell(SheetId::kHexSides100, 14 + 1), Cell(SheetId::kRoads100, ShapeIndex(2))};
         }},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST_F(TerrainWindowTest, ShorelinePiecesFollowTheLandOnEverySide) {
    // The pieces as (x offset, y offset, width, height) from the hex centre, written out from
    // the drawing rules.
    struct Piece {
        int dx, dy, w, h;
    };
    // The sides are bits clockwise from the top, 1 to 32. The pieces are listed in drawing order,
    // since the final comparison depends on it.
    auto rules = [](int land) {
        auto s = [land](int d) { return (land & d) != 0; };
        std::vector<Piece> p;
        // With land at the top, each of its two pieces has one form for when the next side is land
        // too and another for when it is not.
        if (s(1)) {
            p.push_back(s(2) ? Piece{8, -7, 16, 16} : Piece{8, -11, 16, 11});
            p.push_back(s(32) ? Piece{-4, -9, 25, 13} : Piece{-8, -11, 16, 11});
        } else {
            if (s(2)) {
                p.push_back({10, -10, 20, 12});
            }
            if (s(32)) {
                p.push_back({-8, -10, 20, 12});
            }
        }
        if (s(16)) {
            // Upper-left land gets a piece of its own here when the lower left is water; otherwise
            // the lower-left piece, in its other form, covers the join.
            p.push_back(s(32) ? Piece{-9, 0, 18, 18} : Piece{-9, 3, 16, 10});
        } else if (s(32)) {
            p.push_back({-10, -4, 16, 12});
        }
        // Becomes true when side 4 is land, whether or not the bottom is, and chooses the last
        // piece once the bottom has been dealt with.
        bool step4b = false;
        if (s(8)) {
            // Land 8 alone gives {-4, 10, 10, 8} and {4, 9, 12, 10}, and no further piece.
            p.push_back(!s(16) ? Piece{-4, 10, 10, 8} : Piece{-8, 8, 18, 12});
            if (!s(4)) {
                p.push_back({4, 9, 12, 10});
            } else {
                p.push_back({6, 8, 16, 14});
                step4b = true;
            }
        } else {
            if (s(16)) {
                p.push_back({-9, 11, 12, 12});
            }
            if (s(4)) {
                p.push_back({9, 8, 12, 12});
                step4b = true;
            }
        }
        if (step4b) {
            // Side 4 ends with one closing piece. Without it, land at side 2 still adds one: land
            // 2 gives {10, -10, 20, 12} and then {9, -4, 16, 14}.
            p.push_back(s(2) ? Piece{9, 0, 16, 20} : Piece{10, 2, 14, 12});
        } else if (s(2)) {
            p.push_back({9, -4, 16, 14});
        }
        return p;
    };
    for (int land = 0; land < 64; ++land) {
        SCOPED_TRACE(land);
        // The map starts as water again for every pattern, so land from the one before cannot
        // remain. The middle hex of a 3 by 3 map has all six neighbours.
        fixture::SetTerrainRows(m_map, {"www", "www", "www"});
        // Visits the bits 1, 2, 4, 8, 16 and 32 and turns the neighbour on each set side into
        // land.
        for (int d = 1; d <= 32; d <<= 1) {
            const CHexLocation n = NeighbourOf(1, 1, d);
            if ((land & d) != 0) {
                m_map.GetHexForEdit(n.m_column, n.m_row)->m_terrain = kClear;
            }
        }
        auto w = MakeWindow(400, 300);
        const Point centre = w->GetHexCenter(1, 1);
        std::vector<Rect> drawn;
        for (const CSurfaceWindow::BlitRecord& r : RebuildLog(*w)) {
            // The neighbours' own pieces lie around their centres, farther off.
            const int dx = (r.destination.left + r.destination.right) / 2 - centre.x;
            const int dy = (r.destination.top + r.destination.bottom) / 2 - centre.y;
            // The limit of 11 fits the rules: their offsets from the centre go up to 10 across and
            // 11 down. A larger offset in the rules would need a larger limit.
            if (r.source == SheetFileName(SheetId::kHexEdges100) && std::abs(dx) <= 11 &&
                std::abs(dy) <= 11) {
                // Made relative to the hex centre, so it can be compared with the offsets in the
                // rules.
                drawn.push_back(r.destination.Offset(-centre.x, -centre.y));
            }
        }
        std::vector<Rect> expected;
        for (const Piece& p : rules(land)) {
            // Halves are rounded down, which matters for odd sizes: the 25 wide piece at -4 runs
            // from -4 - 12 = -16 to 9.
            expected.push_back(Rect::FromSize(p.dx - p.w / 2, p.dy - p.h / 2, p.w, p.h));
        }
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(TerrainWindowTest, GroundRowsAreClampedToTheSheet) {
    struct Case {
        int level;
        bool halfStep;
        int row;
    };
    // Rows 0 to 13 are for whole levels and 14 to 27 for half ones. With half steps 7 is 3 and a
    // half, row 3 + 14 = 17; 41 is 20 and a half, held at 13, row 27; 40 is a whole 20, row 13.
    const Case cases[] = {{7, false, 7},  {7, true, 17},  {8, true, 4},  {20, false, 13},
                          {41, true, 27}, {40, true, 13}, {-3, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        fixture::SetTerrainRows(m_map, {" "});
        m_map.m_halfStep = c.halfStep;
        m_map.GetHexForEdit(0, 0)->m_elevation = c.level;
        auto w = MakeWindow();
        const std::vector<CSurfaceWindow::BlitRecord> log = RebuildLog(*w);
        ASSERT_FALSE(log.empty());
        // The ground is the first blit of the hex, so the first record shows the row. Cells are 32
        // high, so row 17 begins at 544.
        EXPECT_EQ(log[0].source, SheetFileName(SheetId::kGround100));
        EXPECT_EQ(log[0].sourceRect.top, c.row * 32);
    }
}

TEST_F(TerrainWindowTest, ARebuildLeavesNothingOfThePreviousFrame) {
    fixture::SetTerrainRows(m_map, {"  f ", " wr ", "tt  "});
    m_map.GetHexForEdit(1, 1)->m_elevation = 6;
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE(mode);
        auto w = MakeWindow(400, 300, mode);
        // The work surface is spoilt and then redrawn. Any place the redraw leaves uncovered would
        // carry this colour into the composed picture.
        w->GetWorkSurface()->Fill(w->GetWorkSurface()->Bounds(), kStale);
        w->Redraw();
        EXPECT_FALSE(Has(*w->GetComposedSurface(), kStale, w->GetClientRect()));
    }
}

TEST_F(TerrainWindowTest, AWindowGrownPastTheScreenSizeSurfacesDrawsAllOfItsClientArea) {
    m_map.Reset();
    ASSERT_TRUE(m_map.Resize(60, 50));
    for (int c = 0; c < 60; ++c) {
        for (int r = 0; r < 50; ++r) {
            // Mixed terrain makes neighbouring hexes differ, so a shifted or repeated part of the
            // picture would show.
            m_map.GetHexForEdit(c, r)->m_terrain = (c * 7 + r * 3) % 10;
        }
    }
    auto w = MakeWindow(400, 300);
    const platform::Size before = w->GetVisibleCount();
    // The screen (640 x 480, the size the surfaces took) made larger, and the window with it.
    Backend().ResizeScreen({1000, 800});
    Pump();
    // The frame is enlarged before the window inside it, so the window has room to grow.
    m_frame.Move({0, 0, 1000, 800});
    w->Move({0, 0, 980, 780});
    Pump();
    const Rect client = w->GetClientRect();
    // If the client area stayed within 640 by 480, the old surfaces would still be large enough
    // and the test would show nothing.
    ASSERT_GT(client.right, 640);
    ASSERT_GT(client.bottom, 480);
    // Both surfaces have to grow together, because the picture passes from one to the other at the
    // same size.
    for (Surface* s : {w->GetWorkSurface(), w->GetComposedSurface()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->Width(), client.Width());
        EXPECT_GE(s->Height(), client.Height());
    }
    EXPECT_GT(w->GetVisibleCount().width, before.width);
    EXPECT_GT(w->GetVisibleCount().height, before.height);
    // What the window shows is its picture in full: a redraw from scratch changes nothing,
    // and no corner is left white.
    const Surface shown = App().CaptureWindow(*w);
    const Rect corner{client.right - 20, client.bottom - 20, client.right, client.bottom};
    EXPECT_FALSE(Has(*w->GetComposedSurface(), kWhite, corner));
    // The first capture came from growing the window, this one from a full redraw. Equal pixels
    // mean that growing left no part undrawn.
    w->Redraw();
    Pump();
    EXPECT_TRUE(App().CaptureWindow(*w).SamePixels(shown));
}

TEST_F(TerrainWindowTest, AScrollRendersOnlyItsStripAndMatchesAFullRender) {
    m_map.Reset();
    ASSERT_TRUE(m_map.Resize(30, 30));
    for (int c = 0; c < 30; ++c) {
        for (int r = 0; r < 30; ++r) {
            CHexRecord* hex = m_map.GetHexForEdit(c, r);
            hex->m_terrain = (c * 7 + r * 3) % 10;
            // Varied levels make the pictures differ in height as well, which tests what overhangs
            // the strip.
            hex->m_elevation = (c + r) % 5;
        }
    }
    struct Case {
        const char* name;
        int dx, dy;
    };
    const Case cases[] = {{"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = MakeWindow(400, 400);
        // Starting at (5, 5) leaves room for a step in each of the four directions.
        w->ScrollTo(5, 5);
        // Brings the picture up to date before logging starts, so the log holds what the scroll
        // itself draws.
        w->Redraw();
        w->SetBlitLog(true);
        w->ClearBlitLog();
        w->ScrollTo(5 + c.dx, 5 + c.dy);
        Pump();
        const Rect view = w->GetViewRect();
        // One step uncovers a strip on the side scrolled towards: a column is 26 pixels wide and a
        // row 30 high.
        const Rect strip = c.dx > 0   ? Rect{view.right - 26, view.top, view.right, view.bottom}
                           : c.dx < 0 ? Rect{view.left, view.top, view.left + 26, view.bottom}
                           : c.dy > 0 ? Rect{view.left, view.bottom - 30, view.right, view.bottom}
                                      : Rect{view.left, view.top, view.right, view.top + 30};
        // The strip's hexes and the one before it on each axis, whose pictures overhang.
        const Rect near = strip.Inset(-80);
        // An empty log would let the loop below pass without checking anything.
        ASSERT_FALSE(w->GetBlitLog().empty());
        for (const CSurfaceWindow::BlitRecord& r : w->GetBlitLog()) {
            EXPECT_TRUE(near.Contains(r.destination)) << r.source;
        }
        w->SetBlitLog(false);
        const Surface scrolled = App().CaptureWindow(*w);
        // The scrolled picture is captured first and then compared with a full render of the same
        // position, which finds any seam between moved and newly drawn pixels.
        w->Redraw();
        Pump();
        EXPECT_TRUE(App().CaptureWindow(*w).SamePixels(scrolled));
    }
}

TEST_F(TerrainWindowTest, RedrawHexTouchesOnlyItsRectangle) {
    fixture::SetTerrainRows(m_map, {"fff", "f f", "fff"});
    auto w = MakeWindow();
    const Rect r = w->GetHexRedrawRect(1, 1);
    // Centre (52, 60) of an odd column: (x - C, y - 5H div 2) .. (x + C, y + H).
    EXPECT_EQ(r, (Rect{52 - 26, 60 - 75, 52 + 26, 60 + 30}));
    // The composed surface is filled after the window's own drawing, so any pixel that changes was
    // written by RedrawHex.
    w->GetComposedSurface()->Fill(w->GetComposedSurface()->Bounds(), kStale);
    w->RedrawHex(1, 1);
    const Surface& s = *w->GetComposedSurface();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Comparing the two conditions checks both directions: inside the rectangle no stale
            // pixel may remain, and outside it none may be touched. ASSERT stops at the first
            // wrong pixel.
            ASSERT_EQ(s.GetPixel(x, y) == kStale, !r.Contains(Point{x, y})) << x << "," << y;
        }
    }
}

TEST_F(TerrainWindowTest, TheHotSpotBlinksOnTheBlinkTimer) {
    fixture::SetTerrainRows(m_map, {"   ", "   "});
    auto w = MakeWindow();
    // Moving the hot spot shows the marker at once, so the periods counted below start from the
    // visible phase.
    w->MoveHotSpot(1, 0);
    const Rect marker = w->GetHexRedrawRect(1, 0);
    EXPECT_TRUE(w->IsHotSpotVisible());
    EXPECT_TRUE(Has(*w->GetComposedSurface(), kMarkerRed, marker));
    Backend().AdvanceTime(CTerrainWindow::kBlinkPeriod);
    Pump();
    EXPECT_FALSE(w->IsHotSpotVisible());
    EXPECT_FALSE(Has(*w->GetComposedSurface(), kMarkerRed, marker));
    Backend().AdvanceTime(CTerrainWindow::kBlinkPeriod);
    Pump();
    EXPECT_TRUE(w->IsHotSpotVisible());
    // Blinking off: drawn and kept.
    Backend().AdvanceTime(CTerrainWindow::kBlinkPeriod);
    Pump();
    // Blinking is switched off during the hidden phase. The marker must come back straight away
    // and not wait for the next period.
    w->ToggleBlinkHotSpot();
    EXPECT_TRUE(w->IsHotSpotVisible());
    // Three periods would cover both phases if the marker were still blinking.
    for (int i = 0; i < 3; ++i) {
        Backend().AdvanceTime(CTerrainWindow::kBlinkPeriod);
        Pump();
        EXPECT_TRUE(Has(*w->GetComposedSurface(), kMarkerRed, marker));
    }
}

TEST_F(TerrainWindowTest, InThreeDimensionsTheMarkerStaysOffAHigherHexInFront) {
    fixture::SetTerrainRows(m_map, {"   ", "   ", "   "});
    m_map.GetHexForEdit(1, 2)->m_elevation = 3;  // below the hot spot (1, 1)
    auto w = MakeWindow(500, 400, kView3DNormal);
    w->MoveHotSpot(1, 1);
    // Blocks and redraw rectangles are in map pixels here and the composed surface is in window
    // pixels, so the scroll offset is taken off both.
    const Point offset = w->GetScrollOffset();
    const auto block = w->GetHexBlock(1, 2);
    Region front = Region::FromPolygon(block);
    front.Offset(-offset.x, -offset.y);
    const Surface& s = *w->GetComposedSurface();
    // The marker must show somewhere, or its absence from the block in front would prove nothing.
    EXPECT_TRUE(Has(s, kMarkerRed, w->GetHexRedrawRect(1, 1).Offset(-offset.x, -offset.y)));
    // The block is a polygon, so its region is walked rectangle by rectangle. A bounding box would
    // also take in pixels where the marker may show.
    for (const Rect& part : front.Rects()) {
        EXPECT_FALSE(Has(s, kMarkerRed, part));
    }
}

TEST_F(TerrainWindowTest, TheResultTextIsOneLine) {
    fixture::SetTerrainRows(m_map, {"   "});
    auto w = MakeWindow();
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"a\nb\n", "a,b"}, {"a\n\nb", "a,,b"}, {"one", "one"}, {"\n", ""}};
    // A newline at the very end is dropped and the others become commas. Two in a row leave an
    // empty entry, so "a\n\nb" becomes "a,,b", and a lone newline becomes empty text.
    for (const auto& c : cases) {
        w->ShowOnMapResult(c.text, 1, 0);
        EXPECT_EQ(w->GetResultText(), c.shown);
    }
    w->ShowOnMapResult("Volley", 1, 0);
    EXPECT_TRUE(Has(*w->GetComposedSurface(), kWhite, w->GetHexRedrawRect(1, 0)));
}

TEST_F(TerrainWindowTest, LabelsDrawTheirBoxMarkerAndColour) {
    struct Case {
        int alignment;
        int size;
        int colour;
        const char* shown;
        int font;
        Color ink;
    };
    // Alignment 0 puts the marker before the text, 2 after it, and 1 leaves it out. Sizes outside
    // the fonts are held to the nearest: 7 takes font 3 and -1 takes font 0.
    const Case cases[] = {
        {0, 1, 1, "+ Mill", 1, Rgb(0, 0, 255)}, {1, 2, 2, "Mill", 2, Rgb(0, 102, 0)},
        {2, 1, 0, "Mill +", 1, kBlack},         {1, 7, 0, "Mill", 3, kBlack},
        {1, -1, 1, "Mill", 0, Rgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + std::to_string(c.size));
        fixture::SetTerrainRows(m_map,
                                {"      ", "      ", "      ", "      ", "      ", "      "});
        auto label = std::make_unique<CMapLabel>();
        label->m_x = 4.5;
        label->m_y = 4.5;
        label->m_alignment = c.alignment;
        label->m_size = c.size;
        label->m_colour = c.colour;
        label->m_text = "Mill";
        m_map.AppendLabel(std::move(label));
        auto w = MakeWindow(400, 300);
        w->ShowLocations(true);
        // Measured with the marker included, since the box encloses the whole shown string.
        const Size extent = w->GetLabelFont(c.font).TextExtent(c.shown);
        const int x = w->GetPositionX(4.5);
        const int y = w->GetPositionY(4.5, 4.5);
        // The box begins 5 pixels before the text. For a text 40 wide it starts at x - 5, x - 25
        // or x - 45 for alignments 0, 1 and 2.
        const int left = x - 5 - (c.alignment == 1 ? extent.width / 2 : 0) -
                         (c.alignment == 2 ? extent.width : 0);
        const Surface& s = *w->GetComposedSurface();
        EXPECT_EQ(s.GetPixel(left, y - 1), kBlack);
        EXPECT_EQ(s.GetPixel(left + 2, y - 1), kWhite);
        // The right border lies at width + 9, which makes the box 10 pixels wider than the text, 5
        // on either side.
        EXPECT_EQ(s.GetPixel(left + extent.width + 9, y - 1), kBlack);
        EXPECT_EQ(s.GetPixel(left + 2, y - extent.height), kBlack);
        EXPECT_EQ(s.GetPixel(left + 2, y - extent.height + 1), kWhite);
        // The box reaches a full text height above y and half of one below. With height 16 the
        // borders are at y - 16 and y + 7.
        EXPECT_EQ(s.GetPixel(left + 2, y + extent.height / 2 - 1), kBlack);
        EXPECT_TRUE(Has(s, c.ink, {left + 5, y - extent.height, left + 5 + extent.width, y}));
    }
}

TEST_F(TerrainWindowTest, TheRoseLabelsFollowTheCompassOrientation) {
    // Indexed by the orientation: the text expected in the hex above the rose. The last two
    // orientations have no label there.
    const char* north[] = {"N", "NE", "E", "SE", nullptr, nullptr};
    for (int orientation = 0; orientation < 6; ++orientation) {
        SCOPED_TRACE(orientation);
        fixture::SetTerrainRows(m_map, {"    ", "    ", "    ", "    "});
        m_map.m_compass = orientation;
        auto w = MakeWindow(400, 300);
        w->ShowLocations(true);
        // The checks below look at hex (1, 0), which is above the rose only if the rose is at (1,
        // 1).
        ASSERT_EQ(w->GetRoseHex(), (CHexLocation{1, 1}));
        // The box of the label above the rose hex.
        const char* text = north[orientation] != nullptr ? north[orientation] : "N";
        // Where no label is expected, the size of "N" still gives a place to look for a box.
        const Size extent = w->GetLabelFont(1).TextExtent(text);
        const Point n = w->GetHexCenter(1, 0);
        const int left = n.x - extent.width / 2 - 2;
        const int top = n.y - extent.height / 2;
        const Surface& s = *w->GetComposedSurface();
        // Both black side borders and white just inside the left one are required, so a single
        // dark pixel of the map is not taken for a box.
        const bool boxed = s.GetPixel(left, top + 2) == kBlack &&
                           s.GetPixel(left + extent.width + 3, top + 2) == kBlack &&
                           s.GetPixel(left + 1, top + 2) == kWhite;
        EXPECT_EQ(boxed, north[orientation] != nullptr);
    }
}

TEST_F(TerrainWindowTest, ScrollRangesUseTheClientSizeLeftAfterTheBarsAppear) {
    m_map.Reset();
    ASSERT_TRUE(m_map.Resize(30, 30));
    auto w = MakeWindow(300, 220);
    // Both bars came in while the ranges were set; the client size is what is left.
    EXPECT_LT(w->GetClientRect().Width(), 300 - 4);
    // The largest position leaves the last hexes in view: with 10 of 30 columns visible it is 20.
    // Counting with the size before the bars came would make the range too short.
    EXPECT_EQ(w->GetHorzMax(), 30 - w->GetVisibleCount().width);
    EXPECT_EQ(w->GetVertMax(), 30 - w->GetVisibleCount().height);
}

TEST_F(TerrainWindowTest, LabelsFarOffTheMapAreNotDrawn) {
    fixture::SetTerrainRows(m_map, {"   ", "   "});
    // Covers a huge x in both directions, a huge y and a value that is no number. The 2.5 entry
    // has an ordinary x and gets the huge y below.
    for (double x : {1e300, -1e300, 2.5, std::nan("")}) {
        auto label = std::make_unique<CMapLabel>();
        label->m_x = x;
        label->m_y = x == 2.5 ? 1e300 : 0.5;
        label->m_text = "Far";
        // The labels collect on the one map, so the single ShowLocations call below has to cope
        // with all four.
        m_map.AppendLabel(std::move(label));
    }
    auto w = MakeWindow();
    // Converting such positions to pixels would be undefined (the sanitizer build stops).
    w->ShowLocations(true);
    // The inside of a label's box is white, so white in this corner would mean that one was drawn
    // there.
    EXPECT_FALSE(Has(ClientPixels(*w), kWhite, {0, 0, 10, 10}));
}
