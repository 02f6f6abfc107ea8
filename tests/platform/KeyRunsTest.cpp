// The runs of a keyed picture, and keyed copies by runs proven against comparing every pixel.
#include "platform/draw/KeyRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

using namespace platform;

namespace {

constexpr Color kKey = Rgb(255, 0, 255);

// The runs of every row as "begin-end" words.
std::vector<std::string> Describe(const KeyRuns& runs) {
    std::vector<std::string> rows;
    for (int y = 0; y < runs.Height(); ++y) {
        std::string row;
        for (const KeyRuns::Run& r : runs.RowRuns(y)) {
            row += (row.empty() ? "" : " ") + std::to_string(r.begin) + "-" + std::to_string(r.end);
        }
        rows.push_back(row);
    }
    return rows;
}

// The kinds of picture a sheet holds: shapes on the key, a dither (the overlay shades), all
// solid, all key, and solid squares on the key (counters in their cells).
enum class Kind { kShapes, kDither, kSolid, kAllKey, kSquares };

Surface MakePicture(Kind kind, int width, int height, std::mt19937& random) {
    Surface s(width, height, kKey);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color ink = Rgb(static_cast<int>(random() % 200), x & 0xFF, y & 0xFF);
            switch (kind) {
                case Kind::kShapes:
                    // Blobs with ragged edges, and now and then a lone key pixel inside.
                    if (((x / 7 + y / 5) % 3 != 0 && random() % 17 != 0) || random() % 23 == 0) {
                        s.SetPixel(x, y, ink);
                    }
                    break;
                case Kind::kDither:
                    if ((x + y) % 2 == 0) {
                        s.SetPixel(x, y, ink);
                    }
                    break;
                case Kind::kSolid:
                    s.SetPixel(x, y, ink);
                    break;
                case Kind::kAllKey:
                    break;
                case Kind::kSquares:
                    if (x % 16 >= 3 && x % 16 < 13 && y % 16 >= 3 && y % 16 < 13) {
                        s.SetPixel(x, y, ink);
                    }
                    break;
            }
        }
    }
    s.SetColorKey(kKey);
    return s;
}

// A rectangle of at most `limit` a side with its corner in [-8, span).
Rect RandomRect(std::mt19937& random, int spanX, int spanY, int limit) {
    const int x = static_cast<int>(random() % static_cast<unsigned>(spanX + 8)) - 8;
    const int y = static_cast<int>(random() % static_cast<unsigned>(spanY + 8)) - 8;
    const int w = 1 + static_cast<int>(random() % static_cast<unsigned>(limit));
    const int h = 1 + static_cast<int>(random() % static_cast<unsigned>(limit));
    return Rect::FromSize(x, y, w, h);
}

}  // namespace

TEST(KeyRunsTest, RunsAreTheRowsPixelsOtherThanTheKey) {
    Surface s(6, 4, kKey);
    // Row 0: all key. Row 1: none. Row 2: two runs. Row 3: a key with other top bits.
    for (int x = 0; x < 6; ++x) {
        s.SetPixel(x, 1, kWhite);
    }
    s.SetPixel(0, 2, kWhite);
    s.SetPixel(3, 2, kBlack);
    s.SetPixel(4, 2, kWhite);
    s.Row(3)[2] = kKey | 0x5A000000u;
    s.SetPixel(5, 3, kBlack);
    const KeyRuns runs(s, kKey | 0xFF000000u);
    EXPECT_EQ(runs.Width(), 6);
    EXPECT_EQ(Describe(runs), (std::vector<std::string>{"", "0-6", "0-1 3-5", "5-6"}));
    EXPECT_EQ(KeyRuns().Height(), 0);
}

TEST(KeyRunsTest, KeyedCopiesByRunsMatchComparingEveryPixel) {
    std::mt19937 random(1859);
    for (Kind kind : {Kind::kShapes, Kind::kDither, Kind::kSolid, Kind::kAllKey, Kind::kSquares}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Surface picture = MakePicture(kind, 90, 70, random);
        const KeyRuns runs(picture, kKey);
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE(i);
            Surface plain(64, 48, Rgb(10, 20, 30));
            for (int y = 0; y < plain.Height(); ++y) {
                plain.SetPixel(y, y, Rgb(y, 0, 0));
            }
            // A cell of the picture at a place partly outside the target, sometimes through a
            // clip list of two rectangles or a source of another size (a stretch).
            const Rect source = RandomRect(random, 80, 60, 40).Intersect(picture.Bounds());
            if (source.IsEmpty()) {
                continue;
            }
            Rect destination = RandomRect(random, 64, 48, 40);
            destination = Rect::FromSize(destination.TopLeft(), source.GetSize());
            if (i % 10 == 9) {
                destination.right += 3;
            }
            Region clip =
                Region(RandomRect(random, 64, 48, 30)).Union(RandomRect(random, 64, 48, 30));
            const Region* through = i % 3 == 0 ? &clip : nullptr;
            Surface byRuns = plain;
            const Surface before = plain;
            Rect drawn;
            ASSERT_EQ(plain.Blit(destination, picture, source, BlitOptions{true, through}),
                      byRuns.Blit(destination, picture, source,
                                  BlitOptions{true, through, &runs, &drawn}));
            ASSERT_TRUE(byRuns.SamePixels(plain));
            // What the copy reports as drawn holds every pixel it changed.
            for (int y = 0; y < before.Height(); ++y) {
                for (int x = 0; x < before.Width(); ++x) {
                    if (before.GetPixel(x, y) != byRuns.GetPixel(x, y)) {
                        ASSERT_TRUE(drawn.Contains(Point{x, y})) << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(KeyRunsTest, RunsThatDoNotFitTheSourceAreNotUsed) {
    std::mt19937 random(7);
    const Surface picture = MakePicture(Kind::kShapes, 40, 30, random);
    const Surface other = MakePicture(Kind::kSolid, 41, 30, random);
    const KeyRuns wrong(other, kKey);
    Surface plain(40, 30, kBlack);
    Surface given = plain;
    plain.Blit(plain.Bounds(), picture, picture.Bounds(), BlitOptions{true, nullptr});
    given.Blit(given.Bounds(), picture, picture.Bounds(), BlitOptions{true, nullptr, &wrong});
    EXPECT_TRUE(given.SamePixels(plain));
    // Within one surface an overlapping keyed copy reads the old pixels, runs or not.
    Surface self = picture;
    Surface selfByRuns = picture;
    const KeyRuns own(picture, kKey);
    self.BlitAt({3, 2}, self, {0, 0, 30, 20}, BlitOptions{true, nullptr});
    selfByRuns.BlitAt({3, 2}, selfByRuns, {0, 0, 30, 20}, BlitOptions{true, nullptr, &own});
    EXPECT_TRUE(selfByRuns.SamePixels(self));
}
