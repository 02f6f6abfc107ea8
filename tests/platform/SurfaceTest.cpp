#include "platform/draw/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/draw/Region.h"

using namespace platform;

namespace {

constexpr Color R = Rgb(255, 0, 0);
constexpr Color G = Rgb(0, 255, 0);
constexpr Color B = Rgb(0, 0, 255);
constexpr Color W = kWhite;

// A surface from rows of letters: one colour per letter ('.' white, 'r', 'g', 'b', digits as
// grey levels), so that expectations read as pictures.
Surface Picture(const std::vector<std::string>& rows) {
    Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            Color v = c == 'r'   ? R
                      : c == 'g' ? G
                      : c == 'b' ? B
                      : c == '.' ? W
                                 : Rgb((c - '0') * 25, (c - '0') * 25, (c - '0') * 25);
            s.SetPixel(x, y, v);
        }
    }
    return s;
}

void ExpectPicture(const Surface& actual, const std::vector<std::string>& rows) {
    Surface expected = Picture(rows);
    EXPECT_TRUE(actual.SamePixels(expected));
    if (!actual.SamePixels(expected)) {
        for (int y = 0; y < actual.Height(); ++y) {
            std::string line;
            for (int x = 0; x < actual.Width(); ++x) {
                Color c = actual.GetPixel(x, y);
                line += c == R   ? 'r'
                        : c == G ? 'g'
                        : c == B ? 'b'
                        : c == W ? '.'
                                 : static_cast<char>('0' + RedOf(c) / 25);
            }
            ADD_FAILURE() << "row " << y << ": " << line;
        }
    }
}

}  // namespace

TEST(SurfaceTest, PlainCopyClipsTheDestination) {
    Surface dst(4, 3);
    Surface src = Picture({"rg", "bg"});
    EXPECT_TRUE(dst.Blit({3, 2, 5, 4}, src, {0, 0, 2, 2}));
    EXPECT_TRUE(dst.BlitAt({-1, -1}, src, {0, 0, 2, 2}));
    ExpectPicture(dst, {"g...", "....", "...r"});
}

TEST(SurfaceTest, RefusesSourcesNotInsideAndEmptyOrInvertedRectangles) {
    Surface dst = Picture({"111", "111"});
    Surface src = Picture({"rg", "bg"});
    struct Case {
        Rect dst;
        Rect src;
    } cases[] = {
        {{0, 0, 2, 2}, {1, 0, 3, 2}},                  // beyond the right edge
        {{0, 0, 2, 2}, {-1, 0, 1, 2}},                 // left of it
        {{0, 0, 3, 3}, {0, 0, 2, 3}},                  // below it
        {{0, 0, 2, 2}, {INT_MAX - 1, 0, INT_MAX, 1}},  // far away
        {{0, 0, 0, 2}, {0, 0, 2, 2}},                  // empty destination
        {{2, 2, 0, 0}, {0, 0, 2, 2}},                  // inverted destination
        {{0, 0, 2, 2}, {2, 2, 0, 0}},                  // inverted source
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(dst.Blit(c.dst, src, c.src));
    }
    ExpectPicture(dst, {"111", "111"});
    // A destination far larger than the surface is only clipped; its sampling stays in range.
    EXPECT_TRUE(dst.Blit({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, src, src.Bounds()));
    ExpectPicture(dst, {"ggg", "ggg"});
}

TEST(SurfaceTest, ColourKeyComparesTheRgbBitsOnly) {
    Surface dst = Picture({"111", "111"});
    Surface src = Picture({"rgr", "grg"});
    src.SetColorKey(R | 0xFF000000u);
    // The top byte of a pixel carries nothing: a source pixel with other top bits is still the key.
    src.Row(1)[1] = R | 0x7F000000u;
    EXPECT_TRUE(dst.Blit(dst.Bounds(), src, src.Bounds(), BlitOptions{true, nullptr}));
    ExpectPicture(dst, {"1g1", "g1g"});
    // Without asking for the key, the key colour is copied like any other.
    EXPECT_TRUE(dst.Blit(dst.Bounds(), src, src.Bounds()));
    ExpectPicture(dst, {"rgr", "grg"});
}

TEST(SurfaceTest, OverlappingCopiesWithinOneSurfaceInEveryDirection) {
    // A 4 x 4 picture of distinct grey levels, moved by one pixel each way.
    auto make = [] {
        Surface s(4, 4);
        for (int i = 0; i < 16; ++i) {
            s.SetPixel(i % 4, i / 4, Rgb(i * 10, i * 10, i * 10));
        }
        return s;
    };
    auto value = [](const Surface& s, int x, int y) { return RedOf(s.GetPixel(x, y)) / 10; };
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (bool keyed : {false, true}) {
                Surface s = make();
                Surface before = make();
                s.SetColorKey(Rgb(1, 2, 3));  // a key no pixel has: keyed copies change all
                ASSERT_TRUE(s.BlitAt({dx, dy}, s, s.Bounds(), BlitOptions{keyed, nullptr}));
                for (int y = 0; y < 4; ++y) {
                    for (int x = 0; x < 4; ++x) {
                        int sx = x - dx;
                        int sy = y - dy;
                        int want = (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) ? value(before, sx, sy)
                                                                            : value(before, x, y);
                        EXPECT_EQ(value(s, x, y), want)
                            << dx << "," << dy << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(SurfaceTest, OverlappingCopyThroughAClipListReadsTheOldPixels) {
    Surface s(6, 1);
    for (int x = 0; x < 6; ++x) {
        s.SetPixel(x, 0, Rgb(x * 20, 0, 0));
    }
    // Two pieces: writing the first must not feed the second.
    Region clip = Region(Rect{1, 0, 3, 1}).Union(Rect{4, 0, 6, 1});
    ASSERT_TRUE(s.BlitAt({1, 0}, s, {0, 0, 5, 1}, BlitOptions{false, &clip}));
    std::vector<int> got;
    got.reserve(6);
    for (int x = 0; x < 6; ++x) {
        got.push_back(RedOf(s.GetPixel(x, 0)) / 20);
    }
    EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 3, 3, 4}));
}

TEST(SurfaceTest, ClipListAndEmptyClip) {
    Surface dst(4, 1);
    Surface src = Picture({"rrrr"});
    Region clip = Region(Rect{1, 0, 2, 1}).Union(Rect{3, 0, 9, 1});
    EXPECT_TRUE(dst.BlitAt({0, 0}, src, src.Bounds(), BlitOptions{false, &clip}));
    ExpectPicture(dst, {".r.r"});
    Region none;
    Surface untouched(4, 1);
    EXPECT_TRUE(untouched.BlitAt({0, 0}, src, src.Bounds(), BlitOptions{false, &none}));
    ExpectPicture(untouched, {"...."});
}

TEST(SurfaceTest, NearestPixelStretchAndShrink) {
    Surface src = Picture({"rg", "bg"});
    Surface big(4, 4);
    EXPECT_TRUE(big.Blit(big.Bounds(), src, src.Bounds()));
    ExpectPicture(big, {"rrgg", "rrgg", "bbgg", "bbgg"});
    // A stretch cut by the destination edge samples as the uncut one would.
    Surface cut(3, 3);
    EXPECT_TRUE(cut.Blit({-1, -1, 3, 3}, src, src.Bounds()));
    ExpectPicture(cut, {"rgg", "bgg", "bgg"});
    Surface small(1, 1);
    EXPECT_TRUE(small.Blit(small.Bounds(), big, big.Bounds()));
    ExpectPicture(small, {"r"});
}

TEST(SurfaceTest, ConvertsPicturesOfOtherDepths) {
    const Color palette[] = {R, G, B};
    // 8 bits, bottom-up, rows padded to 4 bytes; index 7 lies beyond the palette.
    const std::uint8_t eight[] = {2, 7, 0, 0, 0, 1, 0, 0};
    Surface s = Surface::FromPixels({2, 2, 8, eight, sizeof(eight), 4, true, palette});
    ASSERT_EQ(s.GetSize(), (Size{2, 2}));
    EXPECT_EQ(s.GetPixel(0, 0), R);
    EXPECT_EQ(s.GetPixel(1, 0), G);
    EXPECT_EQ(s.GetPixel(0, 1), B);
    EXPECT_EQ(s.GetPixel(1, 1), kBlack);
    // 24 bits stored blue, green, red; 1 bit most significant first; 4 bits high nibble first.
    const std::uint8_t bgr[] = {0x30, 0x20, 0x10};
    EXPECT_EQ(Surface::FromPixels({1, 1, 24, bgr, 3, 3, false, {}}).GetPixel(0, 0),
              Rgb(0x10, 0x20, 0x30));
    const std::uint8_t bits[] = {0x40};
    Surface one = Surface::FromPixels({2, 1, 1, bits, 1, 1, false, palette});
    EXPECT_EQ(one.GetPixel(0, 0), R);
    EXPECT_EQ(one.GetPixel(1, 0), G);
    const std::uint8_t nibbles[] = {0x21};
    Surface four = Surface::FromPixels({2, 1, 4, nibbles, 1, 1, false, palette});
    EXPECT_EQ(four.GetPixel(0, 0), B);
    EXPECT_EQ(four.GetPixel(1, 0), G);
    // Descriptions that do not fit their bytes, odd depths and absurd sizes are refused.
    EXPECT_TRUE(Surface::FromPixels({2, 2, 8, eight, 5, 4, true, palette}).IsEmpty());
    EXPECT_TRUE(Surface::FromPixels({2, 2, 8, eight, sizeof(eight), 1, true, palette}).IsEmpty());
    EXPECT_TRUE(Surface::FromPixels({1, 1, 16, eight, sizeof(eight), 4, false, palette}).IsEmpty());
    EXPECT_TRUE(
        Surface::FromPixels({100000, 1, 8, eight, sizeof(eight), 4, false, palette}).IsEmpty());
    EXPECT_TRUE(Surface(-5, 3).IsEmpty());
    EXPECT_TRUE(Surface(1 << 14, 1 << 14).IsEmpty());
    // A stride so large that stride times height wraps around still does not fit the bytes.
    for (std::size_t stride : {std::size_t{1} << 63, ~std::size_t{0} / 3 + 1}) {
        EXPECT_TRUE(
            Surface::FromPixels({2, 4, 8, eight, sizeof(eight), stride, true, palette}).IsEmpty())
            << stride;
    }
}

TEST(SurfaceTest, PixelAccessAndFillStayInside) {
    Surface s(2, 2);
    s.SetPixel(-1, 0, R);
    s.SetPixel(2, 0, R);
    EXPECT_EQ(s.GetPixel(5, 5), 0u);
    s.Fill({INT_MIN, INT_MIN, INT_MAX, 1}, G);
    ExpectPicture(s, {"gg", ".."});
    EXPECT_TRUE(s.Crop({5, 5, 9, 9}).IsEmpty());
    ExpectPicture(s.Crop({1, -3, 9, 9}), {"g", "."});
}

// Wide rows of a multiple of 512 pixels lie a little apart in memory: every operation keeps to
// the rows' own pixels, so a surface so laid out and one that is not hold the same picture.
TEST(SurfaceTest, RowsSpreadApartHoldTheSamePictureAsRowsThatAreNot) {
    constexpr int kHeight = 5;
    auto paint = [](Surface& s) {
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                s.SetPixel(x, y, Rgb(x & 0xFF, (x >> 8) * 40 + y, y * 50));
            }
        }
    };
    Surface spread(1024, kHeight);
    Surface packed(1025, kHeight);
    ASSERT_GT(spread.Stride(), spread.Width());
    ASSERT_EQ(packed.Stride(), packed.Width());
    paint(spread);
    paint(packed);
    // What lies between the rows is no pixel of either.
    for (int y = 0; y < kHeight; ++y) {
        std::fill(spread.Row(y) + spread.Width(), spread.Row(y) + spread.Stride(), R);
    }
    const Rect picture{0, 0, 1024, kHeight};
    EXPECT_TRUE(spread.SamePixels(packed.Crop(picture)));
    EXPECT_TRUE(packed.Crop(picture).SamePixels(spread.Crop(picture)));
    // Copies both ways, plain, keyed and stretched, land on the same pixels.
    Surface fromSpread(1025, kHeight, B);
    Surface fromPacked(1024, kHeight, B);
    ASSERT_TRUE(fromSpread.Blit(picture, spread, picture));
    ASSERT_TRUE(fromPacked.Blit(picture, packed, picture));
    EXPECT_TRUE(fromPacked.SamePixels(fromSpread.Crop(picture)));
    spread.SetColorKey(spread.GetPixel(3, 2));
    Surface keyed(1024, kHeight, G);
    ASSERT_TRUE(keyed.Blit(picture, spread, picture, {true}));
    EXPECT_EQ(keyed.GetPixel(3, 2), G);
    EXPECT_EQ(keyed.GetPixel(1000, 4), packed.GetPixel(1000, 4));
    Surface stretched(512, kHeight);
    ASSERT_TRUE(stretched.Blit({0, 0, 512, kHeight}, spread, picture));
    EXPECT_EQ(stretched.GetPixel(500, 4), packed.GetPixel(1000, 4));
    // Fills keep to the rows too.
    spread.Fill({1020, 1, 1030, 3}, W);
    EXPECT_EQ(spread.GetPixel(1023, 2), W);
    EXPECT_EQ(spread.GetPixel(0, 3), packed.GetPixel(0, 3));
    EXPECT_EQ(spread.Row(2)[spread.Width()], R);
}
