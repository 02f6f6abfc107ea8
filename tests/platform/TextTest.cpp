/*
 * Draws short strings onto small surfaces and judges the result by pixels, by the bounds of the
 * ink and by the font's own measurements. No reference pictures are stored: expected positions are
 * worked out from the measured widths and heights, or one drawing is compared with another that
 * must match it pixel for pixel. The later tests go on to extreme coordinates, layout inside a
 * rectangle and the decoding of text bytes.
 */
#include <gtest/gtest.h>

#include <climits>

#include <string>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Surface.h"
#include "platform/draw/TextEncoding.h"
#include "tests/platform/SurfaceFixture.h"

using namespace platform;
using fixture::Ink;

namespace {

// Each call paints on a fresh surface of the same size, so two results can be compared whole with
// SamePixels. The background is transparent so that only glyph ink differs from the blank surface,
// which the ink bounds rely on.
Surface Drawn(const std::string& text, unsigned align, Point at, const Font& font = Font()) {
    Surface s(300, 60);
    DrawContext dc(s);
    dc.SetFont(font);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextAlign(align);
    dc.TextOut(at, text);
    return s;
}

}  // namespace

TEST(TextTest, FacesMapToTheLayerFontsAndSizesAreAsAsked) {
    Font regular("Arial", 14);
    Font bold("MS Sans Serif", 14, 700);
    ASSERT_TRUE(regular.IsValid());
    EXPECT_EQ(regular.Metrics().height, regular.Metrics().ascent + regular.Metrics().descent);
    EXPECT_NEAR(regular.Metrics().height, 14, 1);
    EXPECT_TRUE(bold.IsBold());
    EXPECT_GT(bold.TextWidth("Quality"), regular.TextWidth("Quality"));
    // Any face name gives the same face at the same size.
    EXPECT_EQ(Font("Times New Roman", 14), regular);
    EXPECT_EQ(Font("Arial", -12).TextWidth("M"), Font("x", -12).TextWidth("M"));
    // Sizes are capped: asking for 100000 gives the same height as asking for 200.
    EXPECT_EQ(Font("Arial", 100000).Metrics().height, Font("Arial", 200).Metrics().height);
    // A condensed face is its own cut, narrower at the same height, in both weights.
    for (const int weight : {400, 700}) {
        const Font plain("DejaVu Sans", 12, weight);
        const Font condensed("DejaVu Sans Condensed", 12, weight);
        EXPECT_TRUE(condensed.IsCondensed());
        // The condensed cut is the exception to face names being interchangeable, so equality has
        // to tell it apart.
        EXPECT_FALSE(condensed == plain);
        EXPECT_NEAR(condensed.Metrics().height, 12, 1);
        EXPECT_LT(condensed.TextWidth("Brig. Gen. Josiah Tate"),
                  plain.TextWidth("Brig. Gen. Josiah Tate"));
    }
}

TEST(TextTest, DrawingIsRepeatableAndExtentsHoldTheInk) {
    const std::string text = "Brigade Strength 450 Men";
    Surface a = Drawn(text, kAlignLeft | kAlignTop, {10, 10});
    Surface b = Drawn(text, kAlignLeft | kAlignTop, {10, 10});
    EXPECT_TRUE(a.SamePixels(b));
    Font font;
    Size extent = font.TextExtent(text);
    Rect ink = Ink(a, kWhite);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(Rect::FromSize(10, 10, extent.width, extent.height).Contains(ink));
    // The ink reaches most of the way: the extent is not a loose guess.
    EXPECT_GE(ink.Width(), extent.width - 3);
    // Moving the text moves its pixels and nothing else.
    Surface moved = Drawn(text, kAlignLeft | kAlignTop, {13, 17});
    // Both crops lie wholly on the 300 by 60 surface: the moved one ends at 263 across and 47
    // down.
    EXPECT_TRUE(moved.Crop(Rect::FromSize(13, 17, 250, 30))
                    .SamePixels(a.Crop(Rect::FromSize(10, 10, 250, 30))));
}

TEST(TextTest, AlignmentPlacesTheReferencePoint) {
    const std::string text = "Line";
    Font font;
    int width = font.TextWidth(text);
    const TextMetrics& m = font.Metrics();
    Surface left = Drawn(text, kAlignLeft | kAlignTop, {100, 10});
    // Each reference point is shifted so that the text lands where the left and top aligned
    // drawing at (100, 10) put it. Centring has to halve the width rounding down, as here: a width
    // of 25 gives the point 112, and 112 - 12 is 100 again.
    struct Case {
        unsigned align;
        Point at;
    } cases[] = {
        {kAlignRight | kAlignTop, {100 + width, 10}},
        {kAlignCenter | kAlignTop, {100 + width / 2, 10}},
        {kAlignLeft | kAlignBaseline, {100, 10 + m.ascent}},
        {kAlignLeft | kAlignBottom, {100, 10 + m.height}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Drawn(text, c.align, c.at).SamePixels(left)) << c.align;
    }
}

TEST(TextTest, TextAtTheEndsOfIntDrawsNothing) {
    Surface s(40, 20);
    DrawContext dc(s);
    // With an opaque red background, a stray cell fill would show up even where no glyph ink
    // falls.
    dc.SetBackgroundMode(BackgroundMode::kOpaque);
    dc.SetBackgroundColor(Rgb(255, 0, 0));
    for (unsigned align :
         {kAlignLeft | kAlignTop, kAlignRight | kAlignBaseline, kAlignCenter | kAlignBottom}) {
        dc.SetTextAlign(align);
        // Right, centre, bottom and baseline alignment subtract from the point, and the text's
        // extent is added to it, so plain int arithmetic would overflow here. The last two points
        // are extreme on one axis only.
        for (Point p : {Point{INT_MIN, INT_MIN}, Point{INT_MAX, INT_MAX}, Point{INT_MIN, 5},
                        Point{5, INT_MAX}}) {
            dc.TextOut(p, "Austerlitz");
        }
    }
    const unsigned formats[] = {kTextRight | kTextBottom | kTextSingleLine,
                                kTextCenter | kTextVCenter | kTextSingleLine, kTextWordBreak};
    for (unsigned format : formats) {
        dc.DrawText({INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3}, "Eylau\nFriedland", format);
        // Without clipping, the rectangle cannot hide misplaced text, so the placement itself has
        // to be right.
        dc.DrawText({INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX}, "Eylau\nFriedland",
                    format | kTextNoClip);
    }
    EXPECT_TRUE(s.SamePixels(Surface(40, 20)));
}

TEST(TextTest, TextInARectangle) {
    Font font;
    Surface s(200, 60);
    DrawContext dc(s);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    // The middle of this box is (100, 30), from (20 + 180) / 2 and (10 + 50) / 2, which the checks
    // below expect.
    Rect box{20, 10, 180, 50};
    int width = font.TextWidth("OK");
    dc.DrawText(box, "OK", kTextCenter | kTextVCenter | kTextSingleLine);
    Rect ink = Ink(s, kWhite);
    int inkCentre = ink.left + ink.Width() / 2;
    EXPECT_NEAR(inkCentre, 100, 2);
    const int inkMiddle = ink.top + ink.Height() / 2;
    EXPECT_NEAR(inkMiddle, 30, 3);
    EXPECT_GE(ink.left, 100 - width / 2 - 1);
    // Text wider than its rectangle is cut at the rectangle.
    Surface cut(200, 40);
    DrawContext cc(cut);
    cc.DrawText({10, 0, 40, 40}, "Very long caption", kTextLeft | kTextSingleLine);
    EXPECT_LE(Ink(cut, kWhite).right, 40);
    // Word breaking makes several lines and answers their height.
    Surface wrap(200, 200);
    DrawContext wc(wrap);
    int h = wc.DrawText({0, 0, 45, 200}, "one two three four", kTextWordBreak);
    EXPECT_GE(h, 3 * font.Metrics().height);
    EXPECT_LE(Ink(wrap, kWhite).right, 45);
    // An opaque background fills the text's cell behind it.
    Surface opaque(100, 30);
    DrawContext oc(opaque);
    oc.SetBackgroundMode(BackgroundMode::kOpaque);
    oc.SetBackgroundColor(Rgb(0, 0, 128));
    oc.TextOut({5, 5}, "Yes");
    // This is the bottom left pixel of the cell, below the baseline, where no letter of "Yes"
    // reaches, so only the fill can colour it.
    EXPECT_EQ(opaque.GetPixel(5, 5 + font.Metrics().height - 1), Rgb(0, 0, 128));
    // "&" marks the mnemonic and is not drawn; "&&" draws one "&".
    Surface m1(100, 30);
    Surface m2(100, 30);
    DrawContext d1(m1);
    DrawContext d2(m2);
    d1.DrawText({0, 0, 100, 30}, "A&&B", kTextMnemonic | kTextSingleLine);
    d2.DrawText({0, 0, 100, 30}, "A&B", kTextSingleLine);
    EXPECT_TRUE(m1.SamePixels(m2));
}

TEST(TextTest, Windows1252NamesBecomeUtf8) {
    // Byte E7 is U+00E7, two bytes in UTF-8; byte 80 is the euro sign, U+20AC, which takes three.
    EXPECT_EQ(Windows1252ToUtf8("Fran\xe7ois \x80"), "Fran\xc3\xa7ois \xe2\x82\xac");
    std::size_t pos = 0;
    std::string bad = "\xc3";
    // C3 opens a two-byte sequence that never continues. The position still moves on by one, so a
    // loop over bad text ends.
    EXPECT_EQ(NextCodePoint(bad, pos), U'\xFFFD');
    EXPECT_EQ(pos, 1u);
    // Undecodable bytes still draw (as the missing-glyph box) and measure.
    EXPECT_GT(Font().TextWidth("\xff\xfe"), 0);
}
