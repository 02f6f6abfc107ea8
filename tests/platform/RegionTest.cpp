#include "platform/draw/Region.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace platform;

namespace {

int Area(const Region& r) {
    int area = 0;
    for (const Rect& rect : r.Rects()) {
        area += rect.Width() * rect.Height();
    }
    return area;
}

}  // namespace

TEST(RegionTest, SetOperationsOnRectangles) {
    Region a(Rect{0, 0, 10, 10});
    Region b(Rect{5, 5, 15, 15});
    EXPECT_EQ(a.Intersect(b), Region(Rect{5, 5, 10, 10}));
    EXPECT_EQ(Area(a.Union(b)), 175);
    EXPECT_EQ(Area(a.Subtract(b)), 75);
    EXPECT_TRUE(a.Subtract(b).Contains({4, 9}));
    EXPECT_FALSE(a.Subtract(b).Contains({5, 5}));
    // A hole in the middle leaves four pieces in three bands.
    Region frame = Region(Rect{0, 0, 9, 9}).Subtract(Rect{3, 3, 6, 6});
    EXPECT_EQ(frame.Rects(),
              (std::vector<Rect>{{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}));
    EXPECT_EQ(frame.Bounds(), (Rect{0, 0, 9, 9}));
    EXPECT_TRUE(frame.Intersects({2, 2, 4, 4}));
    EXPECT_FALSE(frame.Intersects({3, 3, 6, 6}));
}

TEST(RegionTest, SamePixelsGiveTheSameRectangles) {
    // Built in different orders and from different pieces.
    Region one = Region(Rect{0, 0, 4, 2}).Union(Rect{0, 2, 4, 4});
    Region two = Region(Rect{2, 0, 4, 4}).Union(Rect{0, 0, 2, 4});
    EXPECT_EQ(one, two);
    EXPECT_EQ(one.Rects().size(), 1u);
    EXPECT_EQ(Region::FromRects(std::vector<Rect>{{0, 0, 1, 1}, {1, 0, 2, 1}, {0, 1, 2, 2}}),
              Region(Rect{0, 0, 2, 2}));
}

TEST(RegionTest, EmptyAndInvertedRectanglesAndOffsets) {
    EXPECT_TRUE(Region(Rect{5, 5, 5, 9}).IsEmpty());
    EXPECT_TRUE(Region(Rect{9, 9, 1, 1}).IsEmpty());
    EXPECT_TRUE(Region().Intersect(Rect{0, 0, 4, 4}).IsEmpty());
    EXPECT_EQ(Region(Rect{0, 0, 4, 4}).Subtract(Region()), Region(Rect{0, 0, 4, 4}));
    Region r = Region(Rect{0, 0, 2, 2}).Union(Rect{4, 0, 6, 2});
    r.Offset(10, -1);
    EXPECT_EQ(r.Rects(), (std::vector<Rect>{{10, -1, 12, 1}, {14, -1, 16, 1}}));
    // Huge coordinates and offsets saturate at the limit instead of overflowing.
    Region huge(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(huge.Bounds(),
              (Rect{-Region::kLimit, -Region::kLimit, Region::kLimit, Region::kLimit}));
    huge.Offset(INT_MAX, INT_MAX);
    EXPECT_LE(huge.Bounds().right, Region::kLimit);
    Region gone(Rect{0, 0, 4, 4});
    gone.Offset(INT_MAX, 0);
    EXPECT_TRUE(gone.IsEmpty());
}

TEST(RegionTest, PolygonsTakeThePixelsWhoseCentresAreInside) {
    // An axis-aligned square outline holds exactly the square's pixels.
    std::vector<Point> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_EQ(Region::FromPolygon(square), Region(Rect{0, 0, 4, 4}));
    // A right triangle with legs of 4: centres on the diagonal belong to the neighbour, so the
    // rows hold 3, 2 and 1 pixels.
    std::vector<Point> triangle{{0, 0}, {4, 0}, {0, 4}};
    Region t = Region::FromPolygon(triangle);
    EXPECT_EQ(t.Rects(), (std::vector<Rect>{{0, 0, 3, 1}, {0, 1, 2, 2}, {0, 2, 1, 3}}));
    // The hexagon the information area outlines is symmetric left to right, except where a
    // pixel centre lies exactly on an edge: the left edge takes it, the right edge does not.
    std::vector<Point> hex{{-17, -30}, {17, -30}, {35, 0}, {17, 30}, {-17, 30}, {-35, 0}};
    Region h = Region::FromPolygon(hex);
    EXPECT_EQ(h.Bounds(), (Rect{-35, -30, 35, 30}));
    for (const Rect& r : h.Rects()) {
        EXPECT_GE(-r.left - r.right, 0);
        EXPECT_LE(-r.left - r.right, 1);
    }
    // A pentagram: alternate filling leaves the centre out, winding fills it.
    std::vector<Point> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    EXPECT_FALSE(Region::FromPolygon(star, PolygonFill::kAlternate).Contains({50, 50}));
    EXPECT_TRUE(Region::FromPolygon(star, PolygonFill::kWinding).Contains({50, 50}));
    EXPECT_TRUE(Region::FromPolygon(std::vector<Point>{{0, 0}, {5, 5}}).IsEmpty());
}
