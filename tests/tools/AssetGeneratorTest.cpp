// The asset generator's output: what the build wrote into the game folder, what a fresh run
// writes, and the properties the display relies on (keys, hexagons, samples, lanes).
#include "tools/AssetGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "display/DibImage.h"
#include "tools/AssetRegistry.h"
#include "tools/Canvas.h"
#include "tools/Diagnostic.h"
#include "tools/Lanes.h"

using platform::Surface;

namespace {

bool IsKey(platform::Color c) {
    return (c & platform::kRgbMask) == kSheetKey;
}

// Every sheet and winter copy the generator writes.
std::vector<std::pair<SheetId, bool>> Entries() {
    std::vector<std::pair<SheetId, bool>> entries;
    for (int i = 0; i < kSheetCount; ++i) {
        const SheetId sheet = static_cast<SheetId>(i);
        entries.emplace_back(sheet, false);
        if (GetSheet(sheet).snow) {
            entries.emplace_back(sheet, true);
        }
    }
    return entries;
}

Surface Painted(SheetId sheet, bool winter) {
    std::string error;
    Surface s = MakeSheet(sheet, winter, false, &error);
    EXPECT_FALSE(s.IsEmpty()) << error;
    return s;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetGenerator, TheGameFolderHoldsEveryEntryWithItsSizeAndKey) {
    for (auto [sheet, winter] : Entries()) {
        const std::string name = SheetFileName(sheet, winter);
        const CDibImage image(std::string(SUITE_DATA_DIR) + "/" + name);
        ASSERT_FALSE(image.IsEmpty()) << name;
        EXPECT_EQ(image.GetBitsPerPixel(), 24) << name;
        const Surface s = image.ToSurface();
        EXPECT_EQ(s.GetSize(), SheetSize(sheet)) << name;
        EXPECT_EQ(IsKey(s.GetPixel(0, 0)), GetSheet(sheet).keyed) << name;
    }
}

TEST(AssetGenerator, TwoRunsWriteTheSameBytes) {
    const std::string a = ::testing::TempDir() + "assets_a";
    const std::string b = ::testing::TempDir() + "assets_b";
    ASSERT_EQ(GenerateAssets(a, AssetMode::kArt), "");
    ASSERT_EQ(GenerateAssets(b, AssetMode::kArt), "");
    for (auto [sheet, winter] : Entries()) {
        const std::string name = SheetFileName(sheet, winter);
        const std::string first = FileBytes(a + "/" + name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, FileBytes(b + "/" + name)) << name;
    }
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

TEST(AssetGenerator, FailuresNameTheSheet) {
    const std::string error = GenerateAssets("/dev/null/folder", AssetMode::kArt);
    EXPECT_NE(error.find("Map/2DGround100.bmp"), std::string::npos) << error;

    const SheetPainter painter = FindSheetPainter(SheetId::kRoads50);
    RegisterSheetPainter(SheetId::kRoads50, nullptr);
    std::string missing;
    EXPECT_TRUE(MakeSheet(SheetId::kRoads50, false, false, &missing).IsEmpty());
    EXPECT_EQ(missing, "No painter for Map/2DRoads50.bmp");
    RegisterSheetPainter(SheetId::kRoads50, painter);
}

TEST(AssetGenerator, GroundFillsItsHexagonAndWaterAndBlockedToo) {
    for (SheetId ground : {SheetId::kGround100, SheetId::kGround50}) {
        for (bool winter : {false, true}) {
            Surface s = Painted(ground, winter);
            for (int cell = 0; cell < SheetCellCount(ground); ++cell) {
                const art::Cell c = art::CellOf(s, ground, cell);
                int holes = 0;
                c.ForEach([&](double u, double v, platform::Color& px) {
                    holes += c.hex.Contains(u, v) && IsKey(px);
                });
                EXPECT_EQ(holes, 0) << GetSheet(ground).fileName << " cell " << cell;
            }
        }
    }
    for (SheetId features : {SheetId::kFeatures100, SheetId::kFeatures50}) {
        Surface s = Painted(features, false);
        for (int cell : {42, 43, 44, 45, 46, 47, 84}) {  // Water, then Blocked
            const art::Cell c = art::CellOf(s, features, cell);
            int holes = 0;
            c.ForEach([&](double u, double v, platform::Color& px) {
                holes += c.hex.Contains(u, v) && IsKey(px);
            });
            EXPECT_EQ(holes, 0) << GetSheet(features).fileName << " cell " << cell;
        }
    }
}

TEST(AssetGenerator, OverviewSamplesAreSolidArt) {
    for (bool winter : {false, true}) {
        const Surface ground = Painted(SheetId::kGround50, winter);
        const Surface features = Painted(SheetId::kFeatures50, winter);
        auto solid = [](const Surface& s, int x, int y, int w, int h) {
            const platform::Color first = s.GetPixel(x, y);
            for (int dy = 0; dy < h; ++dy) {
                for (int dx = 0; dx < w; ++dx) {
                    const platform::Color c = s.GetPixel(x + dx, y + dy);
                    if (IsKey(c) || c != first) {
                        return false;
                    }
                }
            }
            return true;
        };
        EXPECT_TRUE(solid(features, 9, 217, 4, 4));  // Blocked
        for (int v = 0; v < 6; ++v) {
            for (int g = 0; g < 28; ++g) {
                EXPECT_TRUE(solid(ground, (v * 38 + 19) / 2, g * 16 + 8, 4, 4)) << v << " " << g;
            }
            EXPECT_TRUE(solid(features, (v * 36 + 18) / 2, 112, 4, 4)) << "water " << v;
            const std::pair<int, int> patches[] = {{0, 2}, {1, 4}, {2, 2}, {3, 2}, {6, 4}};
            for (auto [row, height] : patches) {
                EXPECT_TRUE(solid(features, (v * 36 + 18) / 2, row * 15 + 7, 3, height))
                    << "row " << row << " variant " << v;
            }
        }
    }
}

TEST(AssetGenerator, ShapedPicturesLeaveTheirLanesClear) {
    struct Kind {
        ShapedKind kind;
        int firstCell;
    };
    const Kind kinds[] = {
        {ShapedKind::kForest, 48}, {ShapedKind::kTown, 66}, {ShapedKind::kOrchard, 78}};
    for (SheetId sheet : {SheetId::kFeatures100, SheetId::kFeatures50}) {
        Surface s = Painted(sheet, false);
        // Half the width of the road sheets' roads, edges included.
        const double road = sheet == SheetId::kFeatures100 ? 2.8 : 1.7;
        for (const Kind& k : kinds) {
            for (int p = 0; p < ShapedPictureCount(k.kind); ++p) {
                const art::Cell c = art::CellOf(s, sheet, k.firstCell + p);
                const int lanes = ShapedPictureLanes(k.kind, p);
                int covered = 0;
                c.ForEach([&](double u, double v, platform::Color& px) {
                    covered += art::LaneDistance(c.hex, lanes, u, v) <= road && !IsKey(px);
                });
                EXPECT_EQ(covered, 0) << GetSheet(sheet).fileName << " picture " << p;
            }
        }
    }
}

TEST(AssetGenerator, DiagnosticCellsDecodeToTheirSheetAndCell) {
    for (int i = 0; i < kSheetCount; ++i) {
        const SheetId sheet = static_cast<SheetId>(i);
        std::string error;
        const Surface s = MakeSheet(sheet, false, true, &error);
        ASSERT_FALSE(s.IsEmpty()) << error;
        for (int cell = 0; cell < SheetCellCount(sheet); ++cell) {
            const platform::Rect r = CellRect(sheet, cell);
            const auto decoded = DecodeDiagnostic(s.GetPixel(r.right - 1, r.bottom - 1));
            ASSERT_TRUE(decoded.has_value()) << GetSheet(sheet).fileName << " " << cell;
            EXPECT_EQ(decoded->sheet, sheet);
            EXPECT_EQ(decoded->cell, cell);
        }
    }
    EXPECT_FALSE(DecodeDiagnostic(kSheetKey).has_value());
    EXPECT_FALSE(DecodeDiagnostic(platform::kWhite).has_value());
}

}  // namespace
