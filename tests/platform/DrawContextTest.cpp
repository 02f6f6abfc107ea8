/*
 * Draws through DrawContext onto small in-memory surfaces and checks the pixels. Simple shapes are
 * judged by the bounding rectangle of what was drawn and by a count of pixels of one colour. Lines
 * and raster copies are also compared with a slow reference that works out one pixel at a time,
 * over many generated cases, so that faster code can be changed as long as it gives the same
 * picture. Coordinates at the ends of int recur throughout, because sums and differences there do
 * not fit in an int. New surfaces start out white, which is why ink is measured against white.
 */
#include "platform/draw/DrawContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/draw/Surface.h"
#include "tests/platform/SurfaceFixture.h"

using namespace platform;
using fixture::Ink;

namespace {

constexpr Color R = Rgb(255, 0, 0);
constexpr Color B = Rgb(0, 0, 255);

// Compares whole colour values, so a pixel that is nearly the colour is not counted.
int Count(const Surface& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            n += s.GetPixel(x, y) == c ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

TEST(DrawContextTest, ViewportOriginAndClipRegion) {
    Surface s(10, 10);
    DrawContext dc(s);
    dc.SetViewportOrigin({3, 2});
    // With the origin at (3, 2) the logical square from 0 to 2 lands on device pixels 3 to 4
    // across and 2 to 3 down.
    dc.FillRect({0, 0, 2, 2}, R);
    EXPECT_EQ(Ink(s, kWhite), (Rect{3, 2, 5, 4}));
    // The clip region is in device coordinates: the viewport origin does not move it.
    Region clip(Rect{0, 0, 4, 10});
    dc.SelectClipRegion(&clip);
    // The origin turns this into device columns 0 to 9 of row 6, and the clip keeps columns 0 to
    // 3, hence four blue pixels.
    dc.FillRect({-3, 4, 7, 5}, B);
    EXPECT_EQ(Count(s, B), 4);
    // The clip box is answered in logical coordinates: the device rectangle (0, 0, 4, 10) less the
    // origin (3, 2).
    EXPECT_EQ(dc.GetClipBox(), (Rect{-3, -2, 1, 8}));
    // An empty region and no region are opposites: the empty one shuts out all drawing, and the
    // null pointer below removes the clip.
    Region nothing;
    dc.SelectClipRegion(&nothing);
    dc.FillRect({-100, -100, 100, 100}, B);
    EXPECT_EQ(Count(s, B), 4);
    dc.SelectClipRegion(nullptr);
    // Adding the origin to these corners would overflow an int, yet the whole surface has to be
    // filled.
    dc.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, B);
    EXPECT_EQ(Count(s, B), 100);
}

TEST(DrawContextTest, SaveAndRestore) {
    Surface s(4, 4);
    DrawContext dc(s);
    // Save returns a level that Restore can go back to later, while Restore without an argument
    // undoes the latest save.
    int level = dc.Save();
    dc.SetViewportOrigin({2, 2});
    Region clip(Rect{0, 0, 3, 3});
    dc.SelectClipRegion(&clip);
    dc.SetTextColor(R);
    dc.Save();
    dc.SetViewportOrigin({1, 1});
    dc.Restore();
    EXPECT_EQ(dc.GetViewportOrigin(), (Point{2, 2}));
    // Returns to the state before the first save: origin, text colour and clip together. The full
    // count of 16 below shows that the clip has gone too.
    dc.Restore(level);
    EXPECT_EQ(dc.GetViewportOrigin(), (Point{0, 0}));
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    dc.FillRect({0, 0, 4, 4}, B);
    EXPECT_EQ(Count(s, B), 16);
    // Restoring with nothing saved, or to a level that was never reached, leaves the state as it
    // is.
    dc.Restore();  // nothing saved any more
    dc.Restore(7);
    EXPECT_EQ(dc.GetViewportOrigin(), (Point{0, 0}));
}

TEST(DrawContextTest, LinesLeaveTheEndPointAndPensAreOneToThreePixels) {
    Surface s(12, 12);
    DrawContext dc(s);
    dc.SetPen(Pen::Solid(R));
    dc.MoveTo({1, 1});
    dc.LineTo({6, 1});
    // The end point at x = 6 is left out, so the ink covers 1 to 5, but the current position still
    // moves to it. This lets the next line start there without drawing the joint twice.
    EXPECT_EQ(Ink(s, kWhite), (Rect{1, 1, 6, 2}));
    EXPECT_EQ(dc.GetPosition(), (Point{6, 1}));
    // Widths above three are cut to three, so 9 must draw like 3.
    for (int width : {2, 3, 9}) {
        Surface t(12, 12);
        DrawContext c(t);
        c.SetPen(Pen::Solid(R, width));
        c.MoveTo({5, 2});
        c.LineTo({5, 8});
        EXPECT_EQ(Ink(t, kWhite).Width(), std::min(width, 3)) << width;
    }
    // A polyline closed on its start draws every corner once.
    Surface p(6, 6);
    DrawContext pc(p);
    pc.SetPen(Pen::Solid(R));
    // Each side leaves its last pixel to the next side: four sides of three pixels make 12.
    // Drawing the corners twice would not change this count, but missing one would.
    std::vector<Point> box{{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}};
    pc.Polyline(box);
    EXPECT_EQ(Count(p, R), 12);
}

namespace {

// The pixels of a line by the stepping rule, one pen stamp per pixel: pixel i (the end point
// left out) lies i steps along the major axis and round(i * minor / major) across, ties away
// from the start.
void StampedLine(DrawContext& dc, Point from, Point to, int width, Color c) {
    // The differences are taken in 64 bits, since two int coordinates can lie further apart than
    // an int can hold.
    const std::int64_t dx = std::llabs(std::int64_t{to.x} - from.x);
    const std::int64_t dy = std::llabs(std::int64_t{to.y} - from.y);
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    // Widths 1 and 2 give offset 0 and width 3 gives 1, so a two-pixel pen grows to the right and
    // down and a three-pixel pen is centred.
    const int offset = (width - 1) / 2;
    // When both points coincide, major is 0 and the loop body never runs. That gives an empty line
    // and also keeps the division below from dividing by zero.
    for (std::int64_t i = 0; i < major; ++i) {
        // Rounds in whole numbers. From (0, 0) to (4, 2), major is 4 and minor is 2, so steps 0 to
        // 3 give 4/8, 8/8, 12/8 and 16/8, that is 0, 1, 1 and 2. The exact half at step 1 goes
        // away from the start.
        const std::int64_t across = (2 * minor * i + major) / (2 * major);
        // Equal coordinates take the -1 branch, which does no harm because the distance multiplied
        // by it is then 0.
        const std::int64_t x = from.x + (from.x < to.x ? 1 : -1) * (xMajor ? i : across);
        const std::int64_t y = from.y + (from.y < to.y ? 1 : -1) * (xMajor ? across : i);
        dc.FillRect(Rect::FromSize(static_cast<int>(x) - offset, static_cast<int>(y) - offset,
                                   width, width),
                    c);
    }
}

}  // namespace

TEST(DrawContextTest, LinesDrawTheStampsOfEveryPixelOfTheSteppingRule) {
    // A fixed seed gives the same 400 rounds on each run, so the round number in the trace is
    // enough to repeat a failure.
    std::mt19937 random(1777);
    auto pick = [&random](int low, int high) {
        // Reduces the raw generator output by hand, both bounds included. The standard fixes that
        // output but not the results of its distributions, which may differ between libraries.
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    // Two separate clip rectangles, so that a run may leave the clip and come back.
    const Region clip = Region(Rect{0, 0, 30, 48}).Union(Region(Rect{34, 5, 64, 40}));
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int width = pick(1, 3);
        std::vector<Point> points;
        for (int i = pick(2, 5); i > 0; --i) {
            // Mostly inside, now and then far off the surface.
            points.push_back(pick(0, 9) == 0 ? Point{pick(-400, 400), pick(-400, 400)}
                                             : Point{pick(-8, 72), pick(-8, 56)});
        }
        Surface drawn(64, 48);
        Surface expected(64, 48);
        DrawContext dc(drawn);
        DrawContext reference(expected);
        dc.SetPen(Pen::Solid(R, width));
        // Clipping alternates by two and the drawing call by three, so within six rounds each call
        // is met both clipped and unclipped.
        if (round % 2 == 0) {
            dc.SelectClipRegion(&clip);
            reference.SelectClipRegion(&clip);
        }
        switch (round % 3) {
            case 0:
                dc.MoveTo(points[0]);
                for (std::size_t i = 1; i < points.size(); ++i) {
                    dc.LineTo(points[i]);
                }
                break;
            case 1:
                dc.Polyline(points);
                break;
            default:
                // The reference stamps outlines only, so the polygon must not fill its inside.
                dc.SetBrush(Brush::Hollow());
                dc.Polygon(points);
                // Polygon closes itself, so the reference gets the start point once more to stamp
                // the closing side. With two points that means a line there and back.
                points.push_back(points[0]);
                break;
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            StampedLine(reference, points[i - 1], points[i], width, R);
        }
        ASSERT_TRUE(drawn.SamePixels(expected));
    }
}

TEST(DrawContextTest, RectanglesAndEllipsesStayInsideTheirRectangle) {
    Surface s(20, 20);
    DrawContext dc(s);
    dc.SetPen(Pen::Solid(R, 2));
    dc.SetBrush(Brush::Solid(B));
    dc.Rectangle({2, 2, 10, 8});
    EXPECT_EQ(Ink(s, kWhite), (Rect{2, 2, 10, 8}));
    // The rectangle is 8 by 6 with its pen drawn inside, so two pixels of border on each side
    // leave a 4 by 2 interior.
    EXPECT_EQ(Count(s, B), 4 * 2);
    Surface e(21, 15);
    DrawContext ec(e);
    ec.SetPen(Pen::Solid(R));
    ec.SetBrush(Brush::Hollow());
    ec.Ellipse({0, 0, 21, 15});
    EXPECT_EQ(Ink(e, kWhite), (Rect{0, 0, 21, 15}));
    // Symmetric about both axes.
    for (int y = 0; y < 15; ++y) {
        // The last column is 20 and the last row 14, so 20 - x and 14 - y are the mirror images.
        // The odd sizes put a single pixel, (10, 7), in the centre.
        for (int x = 0; x < 21; ++x) {
            EXPECT_EQ(e.GetPixel(x, y), e.GetPixel(20 - x, y));
            EXPECT_EQ(e.GetPixel(x, y), e.GetPixel(x, 14 - y));
        }
    }
    EXPECT_EQ(e.GetPixel(10, 7), kWhite);
    // Far outside, nothing happens and nothing is computed row by row.
    ec.Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    // No expectation follows these two calls: they have to return promptly, without stepping
    // through billions of rows.
    ec.Rectangle({INT_MAX - 5, 0, INT_MAX, 5});
}

TEST(DrawContextTest, FocusRectangleAndInversionUndoThemselves) {
    Surface s(8, 6);
    // Half blue and half white, so that the inversion is tried on two colours.
    s.Fill({0, 0, 4, 6}, B);
    Surface before = s;
    DrawContext dc(s);
    dc.DrawFocusRect({1, 1, 7, 5});
    EXPECT_FALSE(s.SamePixels(before));
    // The outline is dotted: the corner pixel is inverted and its neighbour is left alone.
    // Inverting the same dots a second time brings the old picture back.
    EXPECT_EQ(s.GetPixel(1, 1), B ^ kRgbMask);
    EXPECT_EQ(s.GetPixel(2, 1), B);
    dc.DrawFocusRect({1, 1, 7, 5});
    EXPECT_TRUE(s.SamePixels(before));
    dc.InvertRect({0, 0, 8, 6});
    EXPECT_EQ(s.GetPixel(0, 0), Rgb(255, 255, 0));
    EXPECT_EQ(s.GetPixel(7, 0), kBlack);
}

TEST(DrawContextTest, MasksMadeFromABackgroundColourDrawTransparently) {
    // The two-copy method: a mask from the picture's top-left colour, the picture's
    // transparent pixels turned black, then the mask ANDed and the picture ORed in.
    Surface picture(3, 1);
    picture.SetPixel(0, 0, Rgb(0, 255, 0));  // the transparent colour
    picture.SetPixel(1, 0, R);
    picture.SetPixel(2, 0, Rgb(0, 255, 0));
    Surface mask = Surface::Monochrome(3, 1);
    {
        DrawContext maskDc(mask);
        DrawContext pictureDc(picture);
        // Copying colour to monochrome, the background colour of the source context decides:
        // pixels of that colour become white and the others black.
        pictureDc.SetBackgroundColor(Rgb(0, 255, 0));
        maskDc.BitBlt({0, 0, 3, 1}, pictureDc, {0, 0});
        EXPECT_EQ(mask.GetPixel(0, 0), kWhite);
        EXPECT_EQ(mask.GetPixel(1, 0), kBlack);
        // Copying monochrome to colour, white becomes the target's background colour and black its
        // text colour. With these settings the AND turns the masked pixels black and leaves the
        // picture's own pixels as they were.
        pictureDc.SetBackgroundColor(kBlack);
        pictureDc.SetTextColor(kWhite);
        pictureDc.BitBlt({0, 0, 3, 1}, maskDc, {0, 0}, RasterOp::kAnd);
        EXPECT_EQ(picture.GetPixel(0, 0), kBlack);
        EXPECT_EQ(picture.GetPixel(1, 0), R);
    }
    // Whatever the destination's colours, which come back unchanged.
    Surface screen(3, 1, B);
    DrawContext dc(screen);
    // Neither colour is black or white, so the masked copy cannot get its result from the
    // context's colours by luck, and any change it leaves behind is seen.
    dc.SetTextColor(Rgb(9, 8, 7));
    dc.SetBackgroundColor(Rgb(1, 2, 3));
    // Where the mask is white the screen keeps its blue; where it is black the picture's red
    // replaces it.
    dc.MaskedBlt({0, 0, 3, 1}, picture, mask, {0, 0});
    EXPECT_EQ(screen.GetPixel(0, 0), B);
    EXPECT_EQ(screen.GetPixel(1, 0), R);
    EXPECT_EQ(screen.GetPixel(2, 0), B);
    EXPECT_EQ(dc.GetTextColor(), Rgb(9, 8, 7));
    EXPECT_EQ(dc.GetBackgroundColor(), Rgb(1, 2, 3));
}

TEST(DrawContextTest, RasterPassesCombineEveryPixel) {
    // Every kind of source on every kind of target, each operation, same size and stretched,
    // through a clip of two parts, against the rule for one pixel.
    const auto pixel = [](bool mono, int x, int y) -> Color {
        // Every third column carries a set top byte, and one pixel in five is R, the background
        // colour passed to the copies, so both outcomes of a colour to monochrome copy occur.
        const Color c = Rgb(x * 37 + y, y * 11, (x ^ y) * 5) | (x % 3 == 0 ? 0xFF000000u : 0u);
        return mono ? ((x + y) % 3 == 0 ? kWhite : kBlack) : ((x + 2 * y) % 5 == 0 ? R : c);
    };
    const auto fill = [&](Surface& s, bool mono, int shift) {
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                s.Row(y)[x] = pixel(mono, x + shift, y);
            }
        }
    };
    Region clip(Rect{2, 1, 30, 9});
    // Cutting out columns 10 to 13 leaves two parts, so a row has to stop and start again in the
    // middle.
    clip = clip.Subtract(Region(Rect{10, 0, 14, 20}));
    for (const bool srcMono : {false, true}) {
        for (const bool dstMono : {false, true}) {
            for (const RasterOp op : {RasterOp::kCopy, RasterOp::kAnd, RasterOp::kOr}) {
                for (const bool stretch : {false, true}) {
                    Surface src = srcMono ? Surface::Monochrome(24, 8) : Surface(24, 8);
                    Surface dst = dstMono ? Surface::Monochrome(32, 12) : Surface(32, 12);
                    fill(src, srcMono, 0);
                    // The shift makes the target's old contents differ from the source, which
                    // would otherwise hide errors in AND and OR.
                    fill(dst, dstMono, 5);
                    const Surface before = dst;
                    DrawContext dc(dst);
                    dc.SetTextColor(Rgb(9, 8, 7));
                    dc.SetBackgroundColor(B);
                    dc.SelectClipRegion(&clip);
                    const Rect to{1, 2, 25, 10};
                    const Rect from = stretch ? Rect{3, 1, 19, 5} : Rect{0, 0, 24, 8};
                    if (stretch) {
                        dc.StretchBlt(to, src, from, op, R);
                    } else {
                        dc.BitBlt(to, src, {0, 0}, op, R);
                    }
                    for (int y = 0; y < dst.Height(); ++y) {
                        for (int x = 0; x < dst.Width(); ++x) {
                            // Pixels outside the target rectangle or the clip must keep their old
                            // value, so that is the starting expectation.
                            Color expected = before.Row(y)[x];
                            if (to.Contains(Point{x, y}) && clip.Contains(Point{x, y})) {
                                // Picks the source pixel by truncating division. When stretched,
                                // target (7, 4) reads column 3 + 6 * 16 / 24 = 7 and row 1 + 2 * 4
                                // / 8 = 2. At equal sizes the formula is a plain offset.
                                const Color in = src.Row(
                                    from.top +
                                    (y - to.top) * from.Height() /
                                        to.Height())[from.left +
                                                     (x - to.left) * from.Width() / to.Width()];
                                // Conversion happens before the operation. A monochrome source
                                // takes the target's background or text colour, a colour source on
                                // a monochrome target becomes white where it equals R, and equal
                                // kinds pass through.
                                const Color s =
                                    srcMono && !dstMono   ? (in & kRgbMask ? B : Rgb(9, 8, 7))
                                    : !srcMono && dstMono ? ((in & kRgbMask) == R ? kWhite : kBlack)
                                                          : in & kRgbMask;
                                expected = op == RasterOp::kCopy  ? s
                                           : op == RasterOp::kAnd ? expected & s
                                                                  : (expected | s) & kRgbMask;
                            }
                            // Only the colour bits are compared here; the next test looks at the
                            // top byte as well.
                            ASSERT_EQ(dst.Row(y)[x] & kRgbMask, expected & kRgbMask)
                                << srcMono << dstMono << static_cast<int>(op) << stretch << " at "
                                << x << ", " << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(DrawContextTest, RasterRowsOfEveryWidthAndOffsetMatchTheRuleForOnePixel) {
    // The row loops work on many pixels at once: every width up to a few vectors and starts
    // at odd offsets on both sides, so that whole vectors, their tails and rows shorter than
    // one vector all meet the rule, with every bit of the result compared (the top byte too).
    constexpr int kSpan = 70;
    // The widest run from the largest offset ends at 70 + 7 = 77, so all runs fit in 78 pixels
    // with at least one left over to reveal writing past the end.
    constexpr int kRoom = kSpan + 8;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform.
        // The state runs on between fills, which gives every copy fresh pixels.
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const auto fill = [&](Surface& s, bool mono) {
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t r = next();
            // Masks hold set, clear and top-byte-only pixels; colours hold the background.
            s.Row(0)[x] = mono ? (r % 3 == 0   ? kWhite
                                  : r % 3 == 1 ? 0xFF000000u
                                               : kBlack)
                               : (r % 7 == 0 ? R | (r & 0xFF000000u) : r);
        }
    };
    const Color text = Rgb(9, 8, 7);
    for (const bool srcMono : {false, true}) {
        for (const bool dstMono : {false, true}) {
            for (const RasterOp op : {RasterOp::kCopy, RasterOp::kAnd, RasterOp::kOr}) {
                for (int width = 1; width <= kSpan; ++width) {
                    for (const int srcX : {0, 1, 3, 7}) {
                        for (const int dstX : {0, 1, 5, 7}) {
                            Surface src =
                                srcMono ? Surface::Monochrome(kRoom, 1) : Surface(kRoom, 1);
                            Surface dst =
                                dstMono ? Surface::Monochrome(kRoom, 1) : Surface(kRoom, 1);
                            fill(src, srcMono);
                            fill(dst, dstMono);
                            const Surface before = dst;
                            DrawContext dc(dst);
                            dc.SetTextColor(text);
                            dc.SetBackgroundColor(B);
                            // Source and target offsets vary independently, so the two rows are
                            // often aligned differently from each other.
                            dc.BitBlt({dstX, 0, dstX + width, 1}, src, {srcX, 0}, op, R);
                            for (int x = 0; x < kRoom; ++x) {
                                Color expected = before.Row(0)[x];
                                if (x >= dstX && x < dstX + width) {
                                    const Color in = src.Row(0)[srcX + x - dstX];
                                    // The top byte is ignored when testing a mask pixel, so one
                                    // with nothing but that byte set counts as clear and gives the
                                    // text colour.
                                    const Color s = srcMono && !dstMono
                                                        ? ((in & kRgbMask) != 0 ? B : text)
                                                    : !srcMono && dstMono
                                                        ? ((in & kRgbMask) == R ? kWhite : kBlack)
                                                        : in & kRgbMask;
                                    // A copy of one kind to the same keeps the source's bits.
                                    expected = op == RasterOp::kCopy ? (srcMono == dstMono ? in : s)
                                               : op == RasterOp::kAnd ? expected & s
                                                                      : (expected | s) & kRgbMask;
                                }
                                // Every pixel of the row is compared, including those before and
                                // after the run, which a block write must not touch.
                                ASSERT_EQ(dst.Row(0)[x], expected)
                                    << srcMono << dstMono << static_cast<int>(op) << " width "
                                    << width << " from " << srcX << " to " << dstX << " at " << x;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(DrawContextTest, CopiesReadOnlyTheSourceThatExists) {
    Surface src(2, 2, R);
    Surface dst(4, 4);
    DrawContext dc(dst);
    // Source pixel (0, 0) lands on target (1, 1). Target pixels whose source would lie outside the
    // 2 by 2 surface stay white.
    dc.BitBlt({0, 0, 4, 4}, src, {-1, -1});
    EXPECT_EQ(Ink(dst, kWhite), (Rect{1, 1, 3, 3}));
    // No source pixel exists there, and adding the width to this start would overflow an int.
    dc.BitBlt({0, 0, 4, 4}, src, {INT_MAX - 1, INT_MAX - 1});
    // A plain copy is trimmed to the source that exists, but a stretch whose source rectangle
    // sticks out is dropped whole, so the count stays at 4.
    dc.StretchBlt({0, 0, 4, 4}, src, {1, 1, 3, 3}, RasterOp::kCopy);  // not inside: nothing
    EXPECT_EQ(Count(dst, R), 4);
    dc.StretchBlt({0, 0, 4, 4}, src, src.Bounds());
    EXPECT_EQ(Count(dst, R), 16);
    // Within one surface through a context, an overlapping copy reads the old pixels.
    Surface row(4, 1);
    for (int x = 0; x < 4; ++x) {
        row.SetPixel(x, 0, Rgb(x, 0, 0));
    }
    DrawContext rc(row);
    rc.BitBlt({1, 0, 4, 1}, rc, {0, 0}, RasterOp::kOr);
    EXPECT_EQ(row.GetPixel(3, 0), Rgb(3 | 2, 0, 0));
    EXPECT_EQ(row.GetPixel(2, 0), Rgb(2 | 1, 0, 0));
}

TEST(DrawContextTest, ASurfaceReplacedUnderItsContextIsDrawnWithinItsNewSize) {
    Surface s(40, 30);
    DrawContext dc(s);
    dc.FillRect({0, 0, 40, 30}, R);  // the context has seen the first size
    // The context still refers to the same surface object, whose size has changed underneath it.
    // Limits kept from the 40 by 30 surface would reach outside the new pixels.
    s = Surface(5, 4);
    dc.FillRect({0, 0, 40, 30}, B);
    EXPECT_EQ(Count(s, B), 20);
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 5, 4}));
    // Now wider but lower than before. A width remembered from the 5 by 4 surface would colour 10
    // pixels instead of 120.
    s = Surface(60, 2);
    dc.FillRect({0, 0, 100, 100}, B);
    EXPECT_EQ(Count(s, B), 120);
}

TEST(DrawContextTest, OutlinesFarLargerThanTheSurfaceDrawTheirVisiblePart) {
    // A line whose start lies beyond any surface still draws where it crosses this one.
    Surface s(10, 4);
    DrawContext dc(s);
    dc.SetPen(Pen::Solid(R));
    dc.MoveTo({-100000, 2});
    dc.LineTo({10, 2});
    EXPECT_EQ(Ink(s, kWhite), (Rect{0, 2, 10, 3}));
    // The two ends are 2^32 - 1 apart on each axis, more than an int can hold.
    dc.MoveTo({INT_MIN, INT_MIN});
    dc.LineTo({INT_MAX, INT_MAX});
    dc.MoveTo({5, INT_MAX});
    dc.LineTo({5, INT_MIN});
    // Neither pixel lies on row 2 or on the diagonal x = y, so the vertical line must have drawn
    // them.
    EXPECT_EQ(s.GetPixel(5, 0), R);
    EXPECT_EQ(s.GetPixel(5, 3), R);
    // A focus rectangle round the whole of int: its left edge crosses the surface, the dots
    // still counted from its corner.
    Surface f(6, 6);
    DrawContext fc(f);
    fc.DrawFocusRect({2, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(Ink(f, kWhite), (Rect{2, 0, 3, 5}));
    // Dots fall an even number of steps from the corner. INT_MIN is even, so on the surface they
    // are at y = 0, 2 and 4, which also makes the ink end at 5.
    EXPECT_EQ(Count(f, kBlack), 3);
    EXPECT_EQ(f.GetPixel(2, 0), kBlack);
    // A viewport origin at the end of int still answers a clip box.
    fc.SetViewportOrigin({INT_MIN, INT_MIN});
    // Taking away the origin gives 0 + 2^31, one more than an int can hold, so every edge is held
    // at INT_MAX and the box is empty.
    EXPECT_EQ(fc.GetClipBox(), (Rect{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
}
