// Transparent copies by mask, on contexts whatever their colours, and the plain bitmap copy.
#include "display/surfaces/MaskedBitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/surfaces/BitmapDC.h"
#include "display/surfaces/DibImage.h"
#include "display/surfaces/MemoryDC.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

namespace {

constexpr Color kMagenta = Rgb(255, 0, 255);

// A 6 x 4 sprite keyed by its top-left pixel, with the key inside it too, and black and white
// pixels that must stay opaque unless one of them is the key.
Surface Sprite(Color key) {
    Surface s(6, 4, Rgb(30, 140, 60));
    s.SetPixel(0, 0, key);
    s.SetPixel(3, 2, key);
    s.SetPixel(4, 1, key);
    s.SetPixel(1, 1, kBlack);
    s.SetPixel(2, 3, kWhite);
    // With the black key this magenta pixel is an ordinary one that must be drawn; with the
    // magenta key it is one more transparent pixel. The black pixel at (1, 1) changes roles the
    // other way round.
    s.SetPixel(5, 0, kMagenta);
    return s;
}

}  // namespace

class MaskedBitmapTest : public DisplayTest {};

TEST_F(MaskedBitmapTest, TheKeyColourShowsTheDestinationWhateverTheContextsColours) {
    for (Color key : {kMagenta, kBlack}) {
        SCOPED_TRACE(key);
        const Surface sprite = Sprite(key);
        const CMaskedBitmap masked(sprite);
        EXPECT_EQ(masked.GetTransparentColor(), key);
        // A black key leaves the picture as it was; another key turns its pixels black.
        EXPECT_EQ(masked.GetImage().GetPixel(3, 2) & kRgbMask, kBlack);
        // Pixels that are not the key keep their colour in the stored picture.
        EXPECT_EQ(masked.GetImage().GetPixel(1, 0) & kRgbMask, Rgb(30, 140, 60));
        Surface target = Gradient(20, 12);
        const Surface before = target.Crop(target.Bounds());
        DrawContext dc(target);
        // Unusual colours, because copies through a one-colour mask can depend on the context's
        // text and background colours. Draw must give the right pixels despite them and leave both
        // as they were.
        dc.SetTextColor(Rgb(12, 34, 56));
        dc.SetBackgroundColor(Rgb(200, 100, 50));
        masked.Draw(dc, {5, 4, 11, 8}, {0, 0});
        EXPECT_EQ(dc.GetTextColor(), Rgb(12, 34, 56));
        EXPECT_EQ(dc.GetBackgroundColor(), Rgb(200, 100, 50));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 5 && x < 11 && y >= 4 && y < 8;
                const Color s = inside ? sprite.GetPixel(x - 5, y - 4) & kRgbMask : 0;
                // Outside the rectangle s is 0, which equals the black key once masked, so !inside
                // is what settles those pixels. Inside, a key pixel expects the old target and any
                // other pixel the sprite's own colour.
                const Color expected = !inside || s == key ? before.GetPixel(x, y) & kRgbMask : s;
                ASSERT_EQ(target.GetPixel(x, y) & kRgbMask, expected) << x << "," << y;
            }
        }
    }
}

TEST_F(MaskedBitmapTest, ACellOfASheetIsDrawnFromItsSourcePoint) {
    Surface sheet(8, 4, kMagenta);
    // The block covers x 5 to 6 and y 1 to 2. Drawn from source point (4, 0) it lands on (1, 1) to
    // (2, 2) of the target, so the corners (0, 0) and (3, 3) fall on the key and stay white.
    sheet.Fill({5, 1, 7, 3}, Rgb(0, 0, 200));
    WritePicture("Sheet.bmp", sheet);
    const CMaskedBitmap masked{CDibImage(PicturePath("Sheet.bmp"))};
    ASSERT_FALSE(masked.IsEmpty());
    Surface target(4, 4, kWhite);
    DrawContext dc(target);
    masked.Draw(dc, {0, 0, 4, 4}, {4, 0});
    EXPECT_EQ(target.GetPixel(0, 0) & kRgbMask, kWhite);
    EXPECT_EQ(target.GetPixel(1, 1) & kRgbMask, Rgb(0, 0, 200));
    EXPECT_EQ(target.GetPixel(3, 3) & kRgbMask, kWhite);
    // An empty image draws nothing.
    const CMaskedBitmap empty{CDibImage()};
    empty.Draw(dc, {0, 0, 4, 4}, {0, 0});
    EXPECT_EQ(target.GetPixel(1, 1) & kRgbMask, Rgb(0, 0, 200));
}

TEST_F(MaskedBitmapTest, BitmapFilesCopyPlainAndMissingOnesCopyNothing) {
    WritePicture("Info/Plain.bmp", Gradient(10, 10));
    // The name is given without PicturePath, which the CDibImage above needed: CBitmapDC finds the
    // file in the picture folder itself.
    CBitmapDC bitmap("Info/Plain.bmp");
    ASSERT_FALSE(bitmap.IsEmpty());
    Surface target(5, 5, kWhite);
    DrawContext dc(target);
    bitmap.Draw(dc, {0, 0, 5, 5}, {3, 4});
    EXPECT_EQ(target.GetPixel(0, 0) & kRgbMask, Rgb(3, 4, 7));
    // The source point (3, 4) is added to the target position: 3 + 4 = 7 and 4 + 4 = 8.
    EXPECT_EQ(target.GetPixel(4, 4) & kRgbMask, Rgb(7, 8, 7));
    CBitmapDC missing("Info/None.bmp");
    EXPECT_TRUE(missing.IsEmpty());
    missing.Draw(dc, {0, 0, 5, 5}, {0, 0});
    // The missing picture was drawn over the same rectangle, so the pixel still holds the earlier
    // copy.
    EXPECT_EQ(target.GetPixel(0, 0) & kRgbMask, Rgb(3, 4, 7));
}

TEST_F(MaskedBitmapTest, AMemoryContextSwapsItsPictureAndKeepsItsColours) {
    Surface a(4, 4, kWhite);
    Surface b(4, 4, kWhite);
    CMemoryDC dc(a);
    dc.DC().SetTextColor(Rgb(1, 2, 3));
    // Selecting answers the picture that was selected before, while the text colour belongs to the
    // context and survives the swap.
    EXPECT_EQ(dc.SelectBitmap(&b), &a);
    EXPECT_EQ(dc.DC().GetTextColor(), Rgb(1, 2, 3));
    dc.DC().SetPixel({1, 1}, kBlack);
    dc.RestoreBitmap();
    EXPECT_EQ(dc.GetBitmap(), &a);
    dc.DC().SetPixel({2, 2}, kBlack);
    // The pixel set between the two calls went to b alone, and the one set after RestoreBitmap
    // went to a.
    EXPECT_EQ(b.GetPixel(1, 1), kBlack);
    EXPECT_EQ(a.GetPixel(1, 1), kWhite);
    EXPECT_EQ(a.GetPixel(2, 2), kBlack);
    // Nothing selected: nothing drawn, nothing read.
    CMemoryDC none;
    none.DC().FillRect({0, 0, 4, 4}, kBlack);
    EXPECT_EQ(none.GetBitmap(), nullptr);
}

TEST_F(MaskedBitmapTest, MemoryContextsComeBackFromThePoolInTheOrderTheyWereReturned) {
    Surface picture(4, 4, kWhite);
    int first = 0;
    int second = 0;
    {
        auto a = std::make_unique<CMemoryDC>(picture);
        auto b = std::make_unique<CMemoryDC>();
        first = a->GetHandle();
        second = b->GetHandle();
        ASSERT_NE(first, second);
        a->DC().SetTextColor(Rgb(9, 9, 9));
        // b goes back first, so the pool must hand out its handle before a's: first in, first out.
        b.reset();
        a.reset();
    }
    // Contexts returned by earlier tests may be waiting too, so the count is measured instead of
    // taken to be 2.
    const std::size_t waiting = CMemoryDC::GetPoolSize();
    ASSERT_GE(waiting, 2u);
    // Whatever waited before the two comes out first.
    std::vector<std::unique_ptr<CMemoryDC>> taken;
    // Written as i + 2 < waiting so that no unsigned subtraction can wrap. With 5 waiting it takes
    // 3, and keeping them in the vector stops them from going back into the pool during the test.
    for (std::size_t i = 0; i + 2 < waiting; ++i) {
        taken.push_back(std::make_unique<CMemoryDC>());
    }
    CMemoryDC again;
    CMemoryDC last;
    EXPECT_EQ(again.GetHandle(), second);
    EXPECT_EQ(last.GetHandle(), first);
    // All waiting contexts are now in use, so none was made anew while the pool still had some.
    EXPECT_EQ(CMemoryDC::GetPoolSize(), 0u);
    // The context that drew on the picture forgot it and its colours when it was returned.
    EXPECT_EQ(last.GetBitmap(), nullptr);
    EXPECT_EQ(last.DC().GetTextColor(), kBlack);
    // With no picture selected this fill must go nowhere; a context still tied to its former
    // picture would turn it black.
    last.DC().FillRect({0, 0, 4, 4}, kBlack);
    EXPECT_EQ(picture.GetPixel(1, 1), kWhite);
}
