// Random rectangles, clips, origins and copies thrown at the raster: under the sanitizers of the
// test build nothing may read or write outside a surface, and the same seed draws the same
// pixels.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

using namespace platform;

namespace {

// The single source of chance for a run. Each value comes from one engine, so adding, dropping or
// reordering a draw changes everything after it for a given seed. Below divides by n, which must
// be positive.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    // 0 .. n-1, from the raw engine output so that every library draws the same numbers.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    std::uint32_t Bits() { return m_engine(); }

    // Mostly near the surfaces, sometimes far off or at the ends of int.
    int Coordinate() {
        // The ends of int catch overflow in sums and negations, the powers of two in products and
        // doubled values, and the values past 32767 a coordinate squeezed into 16 bits.
        static constexpr int kFar[] = {INT_MIN,       INT_MIN + 1, -(1 << 30),  -(1 << 28) - 5,
                                       -70000,        -32769,      32769,       70000,
                                       (1 << 28) + 5, 1 << 30,     INT_MAX - 1, INT_MAX};
        if (OneIn(12)) {
            return kFar[Below(static_cast<int>(std::size(kFar)))];
        }
        // Gives -50 to 109, which reaches past both sides of the largest starting surface, 64 by
        // 48.
        return Below(160) - 50;
    }
    // Braced values are evaluated left to right, so x is drawn before y with every compiler.
    Point AnyPoint() { return {Coordinate(), Coordinate()}; }
    // The four sides are independent, so left may lie right of right, and the width may not fit an
    // int.
    Rect AnyRect() { return {Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    // A rectangle that is usually proper (left < right), near the surfaces.
    Rect NearRect() {
        int x = Below(120) - 30;
        int y = Below(100) - 30;
        // Widths run from -5 to 84 and heights from -5 to 64, so a few of these are empty or
        // inverted too.
        return Rect::FromSize(x, y, Below(90) - 5, Below(70) - 5);
    }
    // Near rectangles two times in three.
    Rect SomeRect() { return OneIn(3) ? AnyRect() : NearRect(); }
    Color AnyColor() { return Bits(); }

private:
    // The standard fixes this engine's output for a seed but not that of its distributions, which
    // is why Below takes a remainder instead.
    std::mt19937 m_engine;
};

// Picks with equal odds an empty region, one rectangle, a union of rectangles or a polygon.
Region AnyRegion(Dice& dice) {
    switch (dice.Below(4)) {
        case 0:
            return Region();
        case 1:
            return Region(dice.AnyRect());
        case 2: {
            std::vector<Rect> rects;
            // Below(6) gives 0 to 5 and the loop counts down through 0, so there are one to six
            // rectangles.
            for (int i = dice.Below(6); i >= 0; --i) {
                rects.push_back(dice.OneIn(3) ? dice.AnyRect() : dice.NearRect());
            }
            return Region::FromRects(rects);
        }
        default: {
            std::vector<Point> points;
            // One to six points, so outlines with too few corners to enclose anything come up as
            // well.
            for (int i = dice.Below(6); i >= 0; --i) {
                points.push_back(dice.OneIn(4) ? dice.AnyPoint()
                                               : Point{dice.Below(120) - 30, dice.Below(100) - 30});
            }
            return Region::FromPolygon(
                points, dice.OneIn(2) ? PolygonFill::kAlternate : PolygonFill::kWinding);
        }
    }
}

// Drawing on a surface directly, or replacing it.
void SurfaceOp(Dice& dice, int op, Surface& target, const Surface& source) {
    // Takes operations 0 to 3 and 23. The source may be the target itself, which makes a copy
    // overlap its own pixels.
    switch (op) {
        case 0: {
            Region clip = AnyRegion(dice);
            // The options hold only a pointer to the clip, so the region is declared first and
            // outlives the call.
            BlitOptions options{dice.OneIn(2), dice.OneIn(2) ? &clip : nullptr};
            target.Blit(dice.SomeRect(), source, dice.SomeRect(), options);
            break;
        }
        case 1: {
            Region clip = AnyRegion(dice);
            target.BlitAt(dice.AnyPoint(), source, dice.SomeRect(),
                          BlitOptions{dice.OneIn(2), dice.OneIn(2) ? &clip : nullptr});
            break;
        }
        case 2: {
            Region clip = AnyRegion(dice);
            target.Fill(dice.SomeRect(), dice.AnyColor(), dice.OneIn(2) ? &clip : nullptr);
            break;
        }
        case 3:
            target.SetPixel(dice.Coordinate(), dice.Coordinate(), dice.AnyColor());
            (void)target.GetPixel(dice.Coordinate(), dice.Coordinate());
            (void)target.Crop(dice.SomeRect());
            break;
        case 23:
            // A surface replaced by one of another size under the contexts drawing on it.
            target = dice.OneIn(4) ? Surface::Monochrome(dice.Below(70), dice.Below(50))
                                   : Surface(dice.Below(70), dice.Below(50), dice.AnyColor());
            break;
    }
}

// The context's origin, clip, saved states, pen and brush.
void StateOp(Dice& dice, int op, DrawContext& dc) {
    // Takes operations 4 to 6 and 11. What is set here stays with the context and shapes the later
    // steps that draw through it.
    switch (op) {
        case 4:
            dc.SetViewportOrigin(dice.OneIn(3) ? dice.AnyPoint()
                                               : Point{dice.Below(40) - 20, dice.Below(40) - 20});
            break;
        case 5: {
            if (dice.OneIn(4)) {
                dc.SelectClipRegion(nullptr);
            } else {
                Region clip = AnyRegion(dice);
                // The region ends with this block while the context goes on drawing, so a context
                // that kept the pointer would read a dead object.
                dc.SelectClipRegion(&clip);
            }
            (void)dc.GetClipBox();
            break;
        }
        case 6:
            if (dice.OneIn(2)) {
                dc.Save();
            } else {
                // Asks for -3 to 3 without regard to how many states are saved, so levels that do
                // not exist are asked for too.
                dc.Restore(dice.Below(7) - 3);
            }
            break;
        case 11:
            // Widths from -1 to 4 include a negative one and zero.
            dc.SetPen(Pen::Solid(dice.AnyColor(), dice.Below(6) - 1));
            dc.SetBrush(dice.OneIn(3) ? Brush::Hollow() : Brush::Solid(dice.AnyColor()));
            break;
    }
}

// Shapes and text through a context.
void ShapeOp(Dice& dice, int op, DrawContext& dc) {
    // Takes operations 7 to 10 and 12 to 18.
    switch (op) {
        case 7:
            dc.FillRect(dice.SomeRect(), dice.AnyColor());
            break;
        case 8:
            dc.InvertRect(dice.SomeRect());
            break;
        case 9:
            dc.DrawFocusRect(dice.SomeRect());
            break;
        case 10:
            dc.Draw3dRect(dice.SomeRect(), dice.AnyColor(), dice.AnyColor());
            break;
        case 12:
            // Both ends may be far off, so a line can span the whole range of int and its length
            // overflow one.
            dc.MoveTo(dice.AnyPoint());
            dc.LineTo(dice.AnyPoint());
            break;
        case 13: {
            std::vector<Point> points;
            for (int i = dice.Below(5); i >= 0; --i) {
                points.push_back(dice.AnyPoint());
            }
            dice.OneIn(2) ? dc.Polyline(points) : dc.Polygon(points);
            break;
        }
        case 14:
            dc.Rectangle(dice.SomeRect());
            break;
        case 15:
            dc.Ellipse(dice.SomeRect());
            break;
        case 16: {
            Region region = AnyRegion(dice);
            dc.FillRegion(region, dice.AnyColor());
            break;
        }
        case 17: {
            // Besides plain words: an empty text, control characters, two-byte UTF-8, bytes that
            // are not valid UTF-8, and single and doubled ampersands. The Below(6) further down
            // must match the number of entries.
            static const char* kTexts[] = {"",
                                           "Wagram",
                                           "a\tb\nc",
                                           "\xC3\xA9t\xC3\xA9",
                                           "\xFF\xFE\x80 broken",
                                           "&File &&more"};
            dc.SetTextColor(dice.AnyColor());
            dc.SetBackgroundColor(dice.AnyColor());
            dc.SetBackgroundMode(dice.OneIn(2) ? BackgroundMode::kOpaque
                                               : BackgroundMode::kTransparent);
            dc.SetTextAlign(static_cast<unsigned>(dice.Below(16)));
            dc.TextOut(dice.AnyPoint(), kTexts[dice.Below(6)]);
            break;
        }
        case 18: {
            std::string text = "Fusiliers of the line\nand grenadiers & voltigeurs";
            // Any combination of the low eight format bits, including ones no caller would put
            // together.
            dc.DrawText(dice.SomeRect(), text, dice.Bits() & 0xFF);
            break;
        }
    }
}

// Copies from a surface or another context.
void CopyOp(Dice& dice, int op, DrawContext& dc, const Surface& source, DrawContext& other) {
    // Takes operations 19 to 22. The casts give the raster operations numbered 0 to 2, and dc and
    // other may be the same context.
    switch (op) {
        case 19:
            dc.BitBlt(dice.SomeRect(), source, dice.AnyPoint(),
                      static_cast<RasterOp>(dice.Below(3)), dice.AnyColor());
            break;
        case 20:
            dc.BitBlt(dice.SomeRect(), other, dice.AnyPoint(),
                      static_cast<RasterOp>(dice.Below(3)));
            break;
        case 21:
            // The two rectangles are drawn separately, so the scale is arbitrary and either side
            // may be empty or inverted.
            dc.StretchBlt(dice.SomeRect(), source, dice.SomeRect(),
                          static_cast<RasterOp>(dice.Below(3)), dice.AnyColor());
            break;
        case 22:
            dc.StretchBlt(dice.SomeRect(), other, dice.SomeRect(),
                          static_cast<RasterOp>(dice.Below(3)));
            break;
    }
}

// Region arithmetic.
void RegionOp(Dice& dice) {
    Region a = AnyRegion(dice);
    Region b = AnyRegion(dice);
    // The union less the intersection leaves what lies in just one of the two. The offset may be
    // an end of int, which has to saturate. The results are dropped, as the sanitizers do the
    // checking.
    Region c = a.Union(b).Subtract(a.Intersect(b)).Offsetted(dice.Coordinate(), dice.Coordinate());
    (void)c.Contains(dice.AnyPoint());
    (void)c.Intersects(dice.SomeRect());
    (void)c.Bounds();
}

// One random operation on the surfaces through the contexts.
void DrawOne(Dice& dice, std::vector<Surface>& surfaces, std::vector<DrawContext>& contexts) {
    // There is one context for each surface, so n bounds both lists. The four picks are
    // independent and may name the same surface.
    std::size_t n = surfaces.size();
    Surface& target = surfaces[static_cast<std::size_t>(dice.Below(static_cast<int>(n)))];
    const Surface& source = surfaces[static_cast<std::size_t>(dice.Below(static_cast<int>(n)))];
    DrawContext& dc = contexts[static_cast<std::size_t>(dice.Below(static_cast<int>(n)))];
    DrawContext& other = contexts[static_cast<std::size_t>(dice.Below(static_cast<int>(n)))];
    // 0 to 24, of which 24 is region arithmetic. 11 and 23 lie outside their groups' ranges and
    // are tested by name first; 11 sent on to ShapeOp, for example, would match no case and do
    // nothing.
    const int op = dice.Below(25);
    if (op <= 3 || op == 23) {
        SurfaceOp(dice, op, target, source);
    } else if (op <= 6 || op == 11) {
        StateOp(dice, op, dc);
    } else if (op <= 18) {
        ShapeOp(dice, op, dc);
    } else if (op <= 22) {
        CopyOp(dice, op, dc, source, other);
    } else {
        RegionOp(dice);
    }
}

// The surfaces after a seeded run of random drawing.
std::vector<Surface> RandomDrawing(std::uint32_t seed, int steps) {
    Dice dice(seed);
    std::vector<Surface> surfaces;
    // Sizes from ordinary down to a single pixel, plus a monochrome one, so that copies also cross
    // between formats.
    surfaces.emplace_back(64, 48, kWhite);
    surfaces.emplace_back(17, 9, Rgb(1, 2, 3));
    surfaces.emplace_back(1, 1, kBlack);
    surfaces.push_back(Surface::Monochrome(23, 31));
    // The key is the colour the surface was filled with, so at first all of its pixels match it.
    surfaces[1].SetColorKey(Rgb(1, 2, 3));
    // Made only after the last surface is in place, because a growing vector would move the
    // surfaces the contexts draw on. Being declared later, the contexts are also destroyed first.
    std::vector<DrawContext> contexts;
    contexts.reserve(surfaces.size());
    for (Surface& s : surfaces) {
        contexts.emplace_back(s);
    }
    for (int i = 0; i < steps; ++i) {
        DrawOne(dice, surfaces, contexts);
    }
    return surfaces;
}

}  // namespace

TEST(RandomDrawingTest, NothingDrawsOutsideAndTheSameSeedDrawsTheSamePixels) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::vector<Surface> first = RandomDrawing(seed, 1500);
        // Both runs start from fresh surfaces and a fresh engine, so a difference means that
        // something besides the seed, such as uninitialised memory, reached the pixels.
        std::vector<Surface> second = RandomDrawing(seed, 1500);
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_TRUE(first[i].SamePixels(second[i])) << "seed " << seed << " surface " << i;
        }
    }
}

TEST(RandomDrawingTest, PicturesOfAnyDescriptionConvertOrAreRefused) {
    Dice dice(7);
    std::vector<std::uint8_t> bytes(4096);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(dice.Bits());
    }
    std::vector<Color> palette(16, Rgb(9, 9, 9));
    // The last three are there for overflow: with a stride of 2^62, four rows come to 2^64 bytes,
    // which wraps to 0 and would pass a careless check against dataSize.
    static constexpr std::size_t kStrides[] = {
        0, 1, 3, 4, 7, 64, 4096, std::size_t{1} << 62, ~std::size_t{0} / 2 + 1, ~std::size_t{0}};
    for (int i = 0; i < 2000; ++i) {
        PixelRows rows;
        // One side in eight may be negative or huge; the others are 0 to 39, small enough for many
        // descriptions to fit the data.
        rows.width = dice.OneIn(8) ? dice.Coordinate() : dice.Below(40);
        rows.height = dice.OneIn(8) ? dice.Coordinate() : dice.Below(40);
        // 0, 2 and 33 stand among the usual depths as odd ones to try.
        static constexpr int kDepths[] = {0, 1, 2, 4, 8, 16, 24, 32, 33};
        rows.bitsPerPixel = kDepths[dice.Below(9)];
        // 0 to 4096, so the stated size never exceeds the real buffer; a read past it is the
        // converter's doing.
        rows.dataSize = static_cast<std::size_t>(dice.Below(4097));
        rows.data = bytes.data();
        rows.stride =
            dice.OneIn(3) ? kStrides[dice.Below(10)] : static_cast<std::size_t>(dice.Below(200));
        rows.bottomUp = dice.OneIn(2);
        // 0 to 16 colours, often fewer than the random pixel values index: eight bits can ask for
        // entry 255.
        rows.palette =
            std::span<const Color>(palette).first(static_cast<std::size_t>(dice.Below(17)));
        Surface s = Surface::FromPixels(rows);
        // An empty surface is an accepted answer to any description; one with pixels must have
        // exactly the size asked for.
        if (!s.IsEmpty()) {
            EXPECT_EQ(s.Width(), rows.width);
            EXPECT_EQ(s.Height(), rows.height);
        }
    }
}
