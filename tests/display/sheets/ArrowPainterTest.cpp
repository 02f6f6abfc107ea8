#include "display/sheets/ArrowPainter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/Surface.h"

using platform::Point;
using platform::Rect;

namespace {

struct OutlineCase {
    Point from;
    Point to;
    int width;
    bool flattened;
    CArrowPainter::Outline expected;
};

TEST(ArrowPainterTest, OutlineCornersForKnownPairs) {
    const std::vector<OutlineCase> cases = {
        // Eastward: shaft 10 wide, head 20 wide and 10 long, tip on the target.
        {{100, 100},
         {200, 100},
         10,
         false,
         {{{100, 100},
           {100, 105},
           {190, 105},
           {190, 110},
           {200, 100},
           {190, 90},
           {190, 95},
           {100, 95},
           {100, 100}}}},
        // The same pair flattened: the outline at half height (halves truncated).
        {{100, 100},
         {200, 100},
         10,
         true,
         {{{100, 100},
           {100, 102},
           {190, 102},
           {190, 105},
           {200, 100},
           {190, 95},
           {190, 98},
           {100, 98},
           {100, 100}}}},
        // Southward flattened: the depth is doubled before the direction is taken, so the
        // halved outline still ends on the target.
        {{0, 0},
         {0, 50},
         10,
         true,
         {{{0, 0}, {-5, 0}, {-5, 45}, {-10, 45}, {0, 50}, {10, 45}, {5, 45}, {5, 0}, {0, 0}}}},
        // Shorter than its width: all head, and the outline does not fold back behind the start.
        {{0, 0},
         {30, 0},
         40,
         false,
         {{{0, 0}, {0, 20}, {0, 20}, {0, 40}, {30, 0}, {0, -40}, {0, -20}, {0, -20}, {0, 0}}}},
    };
    platform::Surface surface(4, 4);
    platform::DrawContext dc(surface);
    for (const OutlineCase& c : cases) {
        CArrowPainter painter(dc, platform::Pen::Solid(platform::kBlack, 2), c.flattened);
        CArrowPainter::Outline points{};
        ASSERT_TRUE(painter.GetOutline(c.from, c.to, c.width, points));
        EXPECT_EQ(points, c.expected)
            << c.from.x << "," << c.from.y << " flattened " << c.flattened;
    }
}

TEST(ArrowPainterTest, ZeroLengthIsACircle) {
    platform::Surface surface(4, 4);
    platform::DrawContext dc(surface);
    CArrowPainter flat(dc, platform::Pen::Solid(platform::kBlack, 2), true);
    CArrowPainter upright(dc, platform::Pen::Solid(platform::kBlack, 2), false);
    CArrowPainter::Outline points{};
    EXPECT_FALSE(upright.GetOutline({5, 5}, {5, 5}, 10, points));
    EXPECT_EQ(upright.GetCircle({50, 60}, 10), (Rect{43, 53, 57, 67}));
    EXPECT_EQ(flat.GetCircle({50, 60}, 10), (Rect{43, 57, 57, 63}));
}

TEST(ArrowPainterTest, DrawsAHollowOutline) {
    const platform::Color red = platform::Rgb(255, 0, 0);
    platform::Surface surface(120, 60);
    surface.Fill({0, 0, 120, 60}, platform::kWhite);
    platform::DrawContext dc(surface);
    CArrowPainter painter(dc, platform::Pen::Solid(red, 1), false);
    painter.Draw({10, 30}, {110, 30}, 20);
    EXPECT_EQ(surface.GetPixel(50, 40) & platform::kRgbMask, red);  // the shaft's lower edge
    EXPECT_EQ(surface.GetPixel(50, 30) & platform::kRgbMask, platform::kWhite);  // hollow
    EXPECT_EQ(surface.GetPixel(110, 30) & platform::kRgbMask, red);              // the tip

    platform::Surface ring(40, 40);
    ring.Fill({0, 0, 40, 40}, platform::kWhite);
    platform::DrawContext ringDc(ring);
    CArrowPainter circle(ringDc, platform::Pen::Solid(red, 1), false);
    circle.Draw({20, 20}, {20, 20}, 20);
    EXPECT_EQ(ring.GetPixel(20, 20) & platform::kRgbMask, platform::kWhite);
    int redTop = 0;
    for (int y = 0; y < 10; ++y) {
        redTop += (ring.GetPixel(20, y) & platform::kRgbMask) == red ? 1 : 0;
    }
    EXPECT_GT(redTop, 0);  // radius 15 across and up
}

}  // namespace
