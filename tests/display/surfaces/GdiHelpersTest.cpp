// Fonts, pens, palettes and image copies of the drawing helpers.
#include "display/surfaces/GdiHelpers.h"

#include <gtest/gtest.h>

#include "display/surfaces/DibImage.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

class GdiHelpersTest : public DisplayTest {};

TEST_F(GdiHelpersTest, FontsTakeFaceHeightAndWeight) {
    const Font bold = NewFont("Arial", 24, 0, 0, 0, 700, false, false, false, 0, 0, 0, 0, 0);
    // The second font also sets the arguments between height and weight and the three flags. Its
    // height must still match a plain 12-high Arial, so those arguments do not affect it.
    const Font plain = NewFont("Arial", 12, 9, 900, 900, 400, true, true, true, 0, 0, 0, 0, 0);
    EXPECT_TRUE(bold.IsBold());
    EXPECT_FALSE(plain.IsBold());
    EXPECT_EQ(bold.Metrics().height, Font("Arial", 24, 700).Metrics().height);
    EXPECT_EQ(plain.Metrics().height, Font("Arial", 12).Metrics().height);
    EXPECT_NE(bold.Metrics().height, plain.Metrics().height);
}

TEST_F(GdiHelpersTest, PensOfEveryStyleDrawSolidButNone) {
    // The null style gives width 0 although 3 was asked for, while a solid pen of width 0 becomes
    // 1 wide.
    EXPECT_EQ(NewPen(kPenNull, 3, kWhite).width, 0);
    EXPECT_EQ(NewPen(kPenSolid, 0, Rgb(1, 2, 3)).width, 1);
    const Pen dashed = NewPen(1, 2, Rgb(1, 2, 3));
    EXPECT_EQ(dashed.width, 2);
    EXPECT_EQ(dashed.color, Rgb(1, 2, 3));
}

TEST_F(GdiHelpersTest, PalettesFollowTheColourTable) {
    CDibImage twenty(4, 4, 20);
    ASSERT_EQ(twenty.GetBitsPerPixel(), 8);
    twenty.SetColor(19, Rgb(10, 20, 30));
    const std::vector<PaletteEntry> palette = NewDibPalette(twenty, 4);
    // Twenty colours are stored at 8 bits a pixel, yet the palette has the 20 entries of the
    // table, not 256. The second argument, 4, becomes each entry's last value.
    ASSERT_EQ(palette.size(), 20u);
    EXPECT_EQ(palette[19], (PaletteEntry{10, 20, 30, 4}));
    EXPECT_EQ(NewDibPalette(CDibImage(4, 4, 2), 0).size(), 2u);
    EXPECT_TRUE(NewDibPalette(CDibImage(4, 4, 0), 0).empty());
    EXPECT_TRUE(NewDibPalette(CDibImage(), 0).empty());
    // A block cut short gives the entries it holds.
    std::vector<std::uint8_t> info = twenty.GetInfo();
    // Leaves the 40-byte header, five whole entries of 4 bytes and half of a sixth, which must be
    // dropped.
    info.resize(40 + 4 * 5 + 2);
    EXPECT_EQ(NewPalette(info, 0).size(), 5u);
}

TEST_F(GdiHelpersTest, ImagesCopyOntoContextsAndBack) {
    const Surface picture = Gradient(6, 5);
    CDibImage image = CDibImage::FromSurface(picture);
    Surface bitmap;
    ASSERT_TRUE(CreateBitmapFromDib(bitmap, image));
    EXPECT_TRUE(bitmap.SamePixels(picture));
    EXPECT_EQ(GetBitmapWidth(&bitmap), 6);
    EXPECT_EQ(GetBitmapHeight(nullptr), 0);
    Surface target(12, 10, kWhite);
    DrawContext dc(target);
    DrawDib(dc, {0, 0, 3, 3}, {2, 1}, image);
    // The source point is (2, 1), so the target's corner shows that pixel of the gradient.
    EXPECT_EQ(target.GetPixel(0, 0) & kRgbMask, Rgb(2, 1, 7));
    StretchDib(dc, {0, 0, 12, 10}, {0, 0, 6, 5}, image);
    // Stretching 6 x 5 to 12 x 10 doubles every pixel, so (11, 9) comes from (5, 4).
    EXPECT_EQ(target.GetPixel(11, 9) & kRgbMask, Rgb(5, 4, 7));
    // Back into an image of the same size: its rows hold the surface's pixels.
    CDibImage copy(6, 5, 0);
    Surface shifted = Gradient(6, 5, 99);
    ASSERT_TRUE(GetDibBits(shifted, copy));
    EXPECT_TRUE(copy.ToSurface().SamePixels(shifted));
    CDibImage paletted(6, 5, 16);
    // An image with a colour table is refused even when the size matches.
    EXPECT_FALSE(GetDibBits(shifted, paletted));
    // No source: nothing copied.
    BitBltRect(dc, {0, 0, 4, 4}, nullptr, {0, 0});
    // Still the pixel left by the stretch above.
    EXPECT_EQ(target.GetPixel(0, 0) & kRgbMask, Rgb(0, 0, 7));
}
