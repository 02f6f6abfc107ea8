// A cell copied by its spans gives the pixels of a keyed copy of it through the same clip: whole,
// cut on every side, at the target's edges, and of cells whose rows hold several runs or none.
#include "display/surfaces/CellSpans.h"

#include <gtest/gtest.h>

#include <string>

#include "display/surfaces/BitmapSurface.h"
#include "platform/draw/Region.h"

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Surface;

namespace {

constexpr Color kKey = Rgb(255, 0, 255);

// A 30 x 12 sheet of three 10 x 12 cells on the key: a diamond with a hole, bars of several runs
// a row with key-coloured rows between them, and a cell of the key alone.
void Paint(CBitmapSurface& sheet) {
    platform::DrawContext dc = sheet.GetDC();
    dc.FillRect({0, 0, 30, 12}, kKey);
    for (int y = 0; y < 12; ++y) {
        const int half = y < 6 ? y : 11 - y;
        dc.FillRect({5 - half, y, 5 + half, y + 1}, Rgb(20 * y, 200, 40));
    }
    dc.FillRect({4, 5, 6, 7}, kKey);
    for (int y = 0; y < 12; y += 2) {
        for (int x = 10; x < 20; x += 3) {
            dc.FillRect({x, y, x + 2, y + 1}, Rgb(x * 9, y * 15, 90));
        }
    }
}

// A target whose pixels all differ, so that a pixel copied or left alone shows.
Surface Background() {
    Surface s(24, 20);
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            s.SetPixel(x, y, Rgb(x * 10, y * 12, 7));
        }
    }
    return s;
}

}  // namespace

TEST(CellSpansTest, CopiesAsAKeyedBlitThroughTheSameClip) {
    CBitmapSurface sheet(30, 12);
    ASSERT_TRUE(sheet.HasSurface());
    Paint(sheet);
    sheet.SetColorKey();
    struct Case {
        std::string what;
        int cell;
        Point at;
        Rect clip;
    };
    const Case cases[] = {
        {"whole, inside the clip", 0, {3, 4}, {0, 0, 24, 20}},
        {"cut on the left and the top", 0, {3, 4}, {6, 7, 24, 20}},
        {"cut on the right and the bottom", 0, {3, 4}, {0, 0, 9, 10}},
        {"cut to a middle strip", 0, {3, 4}, {0, 9, 24, 11}},
        {"at the target's corner", 0, {14, 8}, {0, 0, 24, 20}},
        {"several runs a row", 1, {2, 2}, {0, 0, 24, 20}},
        {"several runs, cut inside runs", 1, {2, 2}, {5, 3, 10, 9}},
        {"the key alone", 2, {5, 5}, {0, 0, 24, 20}},
        {"outside the clip", 0, {3, 4}, {20, 0, 24, 3}},
    };
    CCellSpans spans;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect cell{c.cell * 10, 0, c.cell * 10 + 10, 12};
        Surface expected = Background();
        const platform::Region clip(c.clip);
        ASSERT_TRUE(expected.Blit(Rect::FromSize(c.at, cell.GetSize()), sheet.GetSurface(), cell,
                                  {true, &clip, sheet.GetKeyRuns()}));
        Surface copied = Background();
        ASSERT_TRUE(spans.Copy(sheet, c.cell, cell, copied, c.at, c.clip));
        EXPECT_TRUE(copied.SamePixels(expected));
    }
}

TEST(CellSpansTest, AnUnkeyedSheetOrACellOutsideItCopiesNothing) {
    CBitmapSurface sheet(30, 12);
    Paint(sheet);
    Surface target = Background();
    const Surface before = target;
    CCellSpans spans;
    EXPECT_FALSE(spans.Copy(sheet, 0, {0, 0, 10, 12}, target, {0, 0}, target.Bounds()));
    sheet.SetColorKey();
    EXPECT_FALSE(spans.Copy(sheet, 3, {25, 0, 35, 12}, target, {0, 0}, target.Bounds()));
    EXPECT_FALSE(spans.Copy(sheet, -1, {0, 0, 10, 12}, target, {0, 0}, target.Bounds()));
    EXPECT_TRUE(target.SamePixels(before));
}

TEST(CellSpansTest, ACellAskedForWithAnotherRectangleIsFoundAgain) {
    CBitmapSurface sheet(30, 12);
    Paint(sheet);
    sheet.SetColorKey();
    CCellSpans spans;
    Surface target = Background();
    ASSERT_TRUE(spans.Copy(sheet, 0, {0, 0, 10, 12}, target, {0, 0}, target.Bounds()));
    // The same number for the next cell: its own pixels, not the first one's spans.
    Surface copied = Background();
    ASSERT_TRUE(spans.Copy(sheet, 0, {10, 0, 20, 12}, copied, {0, 0}, copied.Bounds()));
    Surface expected = Background();
    expected.Blit({0, 0, 10, 12}, sheet.GetSurface(), {10, 0, 20, 12},
                  {true, nullptr, sheet.GetKeyRuns()});
    EXPECT_TRUE(copied.SamePixels(expected));
}
