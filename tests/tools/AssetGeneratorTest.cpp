// The asset generator's output: what the build wrote into the game folder, what a fresh run
// writes, and the properties the display relies on (keys, hexagons, samples, lanes).
#include "tools/AssetGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "display/surfaces/DibImage.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tests/engine/ScratchFolder.h"
#include "tools/AssetRegistry.h"
#include "tools/Diagnostic.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Lanes.h"
#include "tools/drawing/Perspective.h"
#include "tools/painters/FigureSheets.h"

using platform::Surface;

namespace {

// Paints sheets in memory with MakeSheet, or reads back the bitmaps in the data folder, and judges
// them by testing pixels against the key colour. A test usually walks a sheet cell by cell, counts
// the pixels that break a rule and expects zero, so a failure names the sheet and cell. The sizes
// of the figure sheets are shared state: they are set from an order of battle or from a folder,
// and must be set before SheetSize or CellRect is asked about those sheets. The colour is masked
// to its RGB bits first, so other bits can't turn a key pixel into art.
bool IsKey(platform::Color c) {
    return (c & platform::kRgbMask) == kSheetKey;
}

// Every sheet and winter copy the generator writes.
std::vector<std::pair<SheetId, bool>> Entries() {
    // A sheet with snow gives two neighbouring entries, plain then winter, and a sheet without
    // gives just the plain one.
    std::vector<std::pair<SheetId, bool>> entries;
    // The cast needs the SheetId values to run from 0 to kSheetCount - 1 without a gap.
    for (int i = 0; i < kSheetCount; ++i) {
        const SheetId sheet = static_cast<SheetId>(i);
        entries.emplace_back(sheet, false);
        if (GetSheet(sheet).snow) {
            entries.emplace_back(sheet, true);
        }
    }
    return entries;
}

// The false passed to MakeSheet asks for art; the diagnostic test passes true there. A failure is
// recorded with its text but does not stop the test, so the caller still receives the empty
// surface.
Surface Painted(SheetId sheet, bool winter) {
    std::string error;
    Surface s = MakeSheet(sheet, winter, false, &error);
    EXPECT_FALSE(s.IsEmpty()) << error;
    return s;
}

// Binary mode keeps the bytes free of newline translation. A file that can't be opened gives an
// empty string and no error, so callers have to check for that themselves.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetGenerator, TheGameFolderHoldsEveryEntryWithItsSizeAndKey) {
    // The height of a figure sheet depends on the pictures in use, so the sizes must come from
    // this same folder before SheetSize is compared with the files.
    SizeFigureSheetsFromFolder(SUITE_DATA_DIR);
    for (auto [sheet, winter] : Entries()) {
        const std::string name = SheetFileName(sheet, winter);
        const CDibImage image(std::string(SUITE_DATA_DIR) + "/" + name);
        ASSERT_FALSE(image.IsEmpty()) << name;
        EXPECT_EQ(image.GetBitsPerPixel(), 24) << name;
        const Surface s = image.ToSurface();
        EXPECT_EQ(s.GetSize(), SheetSize(sheet)) << name;
        // This checks both ways: a keyed sheet must have the key in its top left corner, and a
        // sheet without a key must not.
        EXPECT_EQ(IsKey(s.GetPixel(0, 0)), GetSheet(sheet).keyed) << name;
    }
}

TEST(AssetGenerator, TwoRunsWriteTheSameBytes) {
    // Each run gets a folder of its own, so the second can't overwrite the files it is compared
    // with.
    const std::string a = fixture::ScratchFolder("assets-a");
    const std::string b = fixture::ScratchFolder("assets-b");
    // GenerateAssets reports success as an empty string and a failure as its message.
    ASSERT_EQ(GenerateAssets(a, AssetMode::kArt), "");
    ASSERT_EQ(GenerateAssets(b, AssetMode::kArt), "");
    for (auto [sheet, winter] : Entries()) {
        const std::string name = SheetFileName(sheet, winter);
        const std::string first = FileBytes(a + "/" + name);
        // Two missing files would both read as empty and compare equal, so the first must be shown
        // to hold something.
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, FileBytes(b + "/" + name)) << name;
    }
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

TEST(AssetGenerator, FailuresNameTheSheet) {
    // /dev/null is a device and not a folder, so nothing can be created beneath it, whatever
    // rights the user has.
    const std::string error = GenerateAssets("/dev/null/folder", AssetMode::kArt);
    EXPECT_NE(error.find("Map/2DGround100.bmp"), std::string::npos) << error;

    // The registry is shared by the whole process, so the real painter is kept here and put back
    // at the end. The checks between are EXPECTs, which carry on after a failure, so the painter
    // is restored even then.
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
                    // Each key pixel inside the hexagon adds 1. Pixels outside it are ignored, so
                    // the cell's corners may keep the key.
                    holes += c.hex.Contains(u, v) && IsKey(px);
                });
                EXPECT_EQ(holes, 0) << GetSheet(ground).fileName << " cell " << cell;
            }
        }
    }
    for (SheetId features : {SheetId::kFeatures100, SheetId::kFeatures50}) {
        Surface s = Painted(features, false);
        // Cells go in steps of six variants: 42 is 7 * 6, the start of the water row, and 84 is 14
        // * 6. The overview test below finds the same rows at the half size by their pixel
        // positions.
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
        // True when the whole w by h block has one colour and that colour is not the key. The
        // first pixel is tested too, so a block made up of the key fails at once.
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
        // This is the first cell of row 14: x is 18 / 2 = 9 and y is 14 * 15 + 7 = 217.
        EXPECT_TRUE(solid(features, 9, 217, 4, 4));  // Blocked
        for (int v = 0; v < 6; ++v) {
            for (int g = 0; g < 28; ++g) {
                // The x position is worked out at full size, where cells are 38 wide, and then
                // halved with the fraction dropped: variant 0 gives 19 / 2 = 9 and variant 1 gives
                // 57 / 2 = 28. Rows are 16 apart, so row 27 is sampled at y = 440.
                EXPECT_TRUE(solid(ground, (v * 38 + 19) / 2, g * 16 + 8, 4, 4)) << v << " " << g;
            }
            // Water is row 7, and 7 * 15 + 7 gives the 112 used here.
            EXPECT_TRUE(solid(features, (v * 36 + 18) / 2, 112, 4, 4)) << "water " << v;
            // Each pair is a feature row and the height of its sample. Row 6 with height 4, for
            // example, is read from y = 97 to 100, three pixels wide.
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
    // Pictures of a kind lie in consecutive cells from firstCell, so town picture 2 is cell 68.
    // These starts must follow the sheet's layout, or the lanes of one picture would be tested
    // against another.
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
                    // A pixel counts when it is drawn and lies no farther from one of the
                    // picture's lanes than the road's edge. One such pixel is enough to fail,
                    // because it would stand on the road.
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
        // The second flag asks for the diagnostic picture, whose colours encode the sheet and the
        // cell.
        const Surface s = MakeSheet(sheet, false, true, &error);
        ASSERT_FALSE(s.IsEmpty()) << error;
        for (int cell = 0; cell < SheetCellCount(sheet); ++cell) {
            const platform::Rect r = CellRect(sheet, cell);
            // The right and bottom of a Rect lie just outside it, so the cell's last pixel is one
            // less in both directions.
            const auto decoded = DecodeDiagnostic(s.GetPixel(r.right - 1, r.bottom - 1));
            ASSERT_TRUE(decoded.has_value()) << GetSheet(sheet).fileName << " " << cell;
            EXPECT_EQ(decoded->sheet, sheet);
            EXPECT_EQ(decoded->cell, cell);
        }
    }
    // Ordinary colours must not be taken for a code; the key and white are the two tried.
    EXPECT_FALSE(DecodeDiagnostic(kSheetKey).has_value());
    EXPECT_FALSE(DecodeDiagnostic(platform::kWhite).has_value());
}

}  // namespace

namespace {

TEST(AssetGenerator, ThreeDGroundHasNoHolesAndAFlankBelowItsFrontEdge) {
    for (SheetId ground : {SheetId::k3DGround100, SheetId::k3DGround50}) {
        for (bool winter : {false, true}) {
            Surface s = Painted(ground, winter);
            // Starts afresh for each sheet and season, so levels are compared only within one
            // picture.
            platform::Color previous = 0;
            for (int row = 0; row < 17; ++row) {
                // Rows hold six cells and are read at their fourth, so row 2 uses cell 15. The
                // last row is read at its first cell, 96.
                const art::Cell c =
                    art::Cell3D(s, ground, row * 6 + (row == 16 ? 0 : 3), art::kGroundDrop);
                int holes = 0;
                c.ForEach([&](double u, double v, platform::Color& px) {
                    holes += c.hex.Contains(u, v) && IsKey(px);
                });
                EXPECT_EQ(holes, 0) << GetSheet(ground).fileName << " row " << row;
                // The flank shows under the bottom edge, darker than the top.
                const int flankY = c.cy + static_cast<int>(c.hex.h) + 6 / c.scale;
                // Flank and top are read in the same column, two pixels left of the middle, and
                // their green values stand in for brightness.
                const platform::Color flank = s.GetPixel(c.cx - 2, flankY);
                const platform::Color top = s.GetPixel(c.cx - 2, c.cy + 2);
                EXPECT_FALSE(IsKey(flank)) << row;
                EXPECT_LT(platform::GreenOf(flank), platform::GreenOf(top)) << row;
                // Row 0 has no level below it to compare with. Rows from 14 on and the winter
                // sheets are left out, so neighbours there may share a colour.
                if (row > 0 && row < 14 && !winter) {
                    EXPECT_NE(top, previous) << "level " << row << " looks like the one below";
                }
                previous = top;
            }
        }
    }
}

// Whether a counter's body reads as its side: blue side 0, red side 1.
int Redness(const Surface& s, const platform::Rect& cell) {
    // The sample lies 6 pixels in from the corner and has to hit the counter's body. Red 180 with
    // blue 60 gives 120, a grey gives 0, and a blue body gives a negative number.
    const platform::Color c = s.GetPixel(cell.left + 6, cell.top + 6);
    return platform::RedOf(c) - platform::BlueOf(c);
}

TEST(AssetGenerator, CountersWearTheSideColoursAndKindsDifferBySymbol) {
    for (SheetId sheet : {SheetId::k2DSymbolsLg}) {
        const Surface s = Painted(sheet, false);
        // Each pair gives side 1's cell first, then side 0's. They are neighbours for most kinds,
        // but three cells apart for kSym2DCounter.
        const std::pair<int, int> sides[] = {{kSym2DInfantry, kSym2DInfantry + 1},
                                             {kSym2DArtillery, kSym2DArtillery + 1},
                                             {kSym2DCavalryMounted, kSym2DCavalryMounted + 1},
                                             {kSym2DWagon, kSym2DWagon + 1},
                                             {kSym2DCounter, kSym2DCounter + 3},
                                             {kSym2DCounter + 2, kSym2DCounter + 5}};
        for (auto [side1, side0] : sides) {
            // The margin of 60 either way keeps a grey or pale body from passing as a side colour.
            EXPECT_GT(Redness(s, CellRect(sheet, side1)), 60) << side1;
            EXPECT_LT(Redness(s, CellRect(sheet, side0)), -60) << side0;
        }
        // The side 0 counters of every kind, pairwise different pictures.
        const int kinds[] = {
            kSym2DLeaderMounted, kSym2DLeaderFoot, kSym2DInfantry,         kSym2DArtillery,
            kSym2DWagon,         kSym2DExtended,   kSym2DLimbered,         kSym2DCavalryMounted,
            kSym2DColumn,        kSym2DRouted,     kSym2DCavalryDismounted};
        auto pixels = [&](int cell) {
            const platform::Rect r = CellRect(sheet, cell);
            std::vector<platform::Color> out;
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    out.push_back(s.GetPixel(x, y));
                }
            }
            return out;
        };
        for (std::size_t a = 0; a < std::size(kinds); ++a) {
            for (std::size_t b = a + 1; b < std::size(kinds); ++b) {
                // The list holds side 1's cells, and adding 1 gives side 0's. Starting b after a
                // compares each of the 55 pairs once and never a kind with itself.
                EXPECT_NE(pixels(kinds[a] + 1), pixels(kinds[b] + 1))
                    << kinds[a] << " " << kinds[b];
            }
        }
    }
}

TEST(AssetGenerator, FigureSheetsHoldEveryPictureOfTheOrderOfBattle) {
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/main.oob");
    COrderOfBattle oob;
    ASSERT_TRUE(oob.Read(in));
    // Must come before the checks below, which ask whether a cell lies inside the sheet as sized
    // for this order of battle.
    SizeFigureSheets(oob);
    CUnitList units;
    oob.CollectUnits(units);
    int highestInfantry = 0;
    for (const auto& item : units) {
        const COobNode* node = item.m_item;
        const int p = node->GetPicture();
        // CellRect gives an empty rectangle for a cell beyond the sheet. Sheets 0 to 5 stand for a
        // to f, and both the full and half sizes are tried.
        auto inside = [&](int sheet, int cell) {
            EXPECT_FALSE(CellRect(FigureSheet(sheet, false), cell).IsEmpty())
                << node->GetName().str() << " sheet " << sheet;
            EXPECT_FALSE(CellRect(FigureSheet(sheet, true), cell).IsEmpty());
        };
        if (node->GetType() == kOobGun) {
            // A picture has six facings, so testing the last of them covers the rest: picture 2
            // ends at cell 17.
            inside(5, 6 * p + 5);
        } else if (node->GetType() == kOobUnit) {
            const int arm = node->GetArm();
            if (arm == kArmArtillery || arm == kArmHorseArtillery) {
                inside(0, 6 * p + 5);
            } else {
                // Sheet c has twelve cells to a picture, so picture 2 ends at cell 35. Cavalry is
                // included because its dismounted figures come from this sheet, and it counts
                // towards the highest picture too.
                inside(2, 12 * p + 11);
                highestInfantry = std::max(highestInfantry, p);
                if (arm == kArmCavalry) {
                    inside(1, 6 * p + 5);
                }
            }
        }
    }
    // The routed row comes after every picture row of sheet c.
    const SheetId c = FigureSheet(2, false);
    // Rows count from 0, so a sheet five cells high has last row 4, and the highest picture in use
    // must then be 3.
    const int lastRow = SheetSize(c).height / GetSheet(c).cell.height - 1;
    EXPECT_EQ(lastRow, highestInfantry + 1);
    // Sheet d holds the limbered rows and the wagons' row of this game.
    EXPECT_FALSE(CellRect(FigureSheet(3, false), 6 * 5 + 5).IsEmpty());
}

}  // namespace
