// The 3D units' art: every cell the demo battles can ask for holds a figure in its side's
// colours, figures stand on the middle of the bases the map draws under them, bars lie across
// the facing, and the animations' frames fire toward their facing and fade.
#include "tools/painters/FigureSheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameInfo.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "engine/Random.h"
#include "engine/battle/BattleParameters.h"
#include "platform/testing/Screenshot.h"
#include "tests/engine/ScratchFolder.h"
#include "tools/AssetGenerator.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Figures.h"

using platform::Surface;

namespace {

// Measures painted figures by statistics instead of comparing them with stored pictures. TallyOf
// goes over a rectangle, skips the key, counts coat colours and sums coordinates, and the tests
// draw position, slant and side from those numbers. RequestsOf lists the cells a unit can be drawn
// from, and FrameOf adds a count of fire colours for the animations. The figure sheets must be
// sized for an order of battle before their cells are looked up or painted, and that size lasts
// until the next sizing call.
bool IsKey(platform::Color c) {
    return (c & platform::kRgbMask) == kSheetKey;
}

// Running sums over the drawn pixels, enough to get mean, variance and covariance without keeping
// the points. With no pixels the divisions give NaN, which fails the comparisons made on it, so
// check the count first for a clearer message.
struct Tally {
    int pixels = 0;
    int blue = 0;  // a coat's blue
    int red = 0;   // a coat's red, not the browns of horses, wood and skin
    double sumX = 0;
    double sumY = 0;
    double sumXX = 0;
    double sumYY = 0;
    double sumXY = 0;

    double MeanX() const { return sumX / pixels; }
    double MeanY() const { return sumY / pixels; }
    // The mean of the products less the product of the means. The points (0, 0) and (2, 2) give 2
    // - 1 * 1 = 1; a positive result means the shape falls to the right, since y runs down.
    double Covariance() const { return sumXY / pixels - MeanX() * MeanY(); }
    // How widely the pixels spread sideways. Compared with VarianceY it tells a lying bar from an
    // upright one.
    double VarianceX() const { return sumXX / pixels - MeanX() * MeanX(); }
    double VarianceY() const { return sumYY / pixels - MeanY() * MeanY(); }
};

// The art of a rectangle, coordinates relative to (ox, oy).
Tally TallyOf(const Surface& s, const platform::Rect& r, double ox, double oy) {
    Tally t;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const platform::Color c = s.GetPixel(x, y);
            if (IsKey(c)) {
                continue;
            }
            const int red = platform::RedOf(c);
            const int green = platform::GreenOf(c);
            const int blue = platform::BlueOf(c);
            // A comparison adds 1 when true. The margins over the other two channels keep greys
            // and dull tones out of the count.
            t.blue += blue > red + 40 && blue > green + 30;
            // The wide margin over green keeps browns out: a brown of 140, 90, 50 has red only 50
            // above green and is not counted.
            t.red += red > green + 60 && red > blue + 60;
            // The half moves the point to the pixel's centre. Columns 9 and 10 with an origin of
            // 10 give -0.5 and 0.5, so a shape centred on the origin has mean 0.
            const double u = x - ox + 0.5;
            const double v = y - oy + 0.5;
            ++t.pixels;
            t.sumX += u;
            t.sumY += v;
            t.sumXX += u * u;
            t.sumYY += v * v;
            t.sumXY += u * v;
        }
    }
    return t;
}

// Paints the plain art version. The error is recorded without stopping the test, and the empty
// surface still goes back to the caller.
Surface Painted(SheetId sheet) {
    std::string error;
    Surface s = MakeSheet(sheet, false, false, &error);
    EXPECT_FALSE(s.IsEmpty()) << error;
    return s;
}

// A figure cell the map may draw, with the side its colours must show (-1: either).
struct Request {
    // Sheets count from 0 for a to 5 for f. FigureSheet turns the number into the full or half
    // size sheet.
    int sheet;
    int cell;
    int side;
    std::string what;
};

// Every figure cell a node can be drawn from, in any facing and state, by the map's rules:
// leaders from e, infantry in line, formation and rout from c, cavalry mounted from b and on
// foot from c, artillery unlimbered from a and limbered from d, wagons from d, guns from f.
std::vector<Request> RequestsOf(const COobNode& node, int routedRow) {
    std::vector<Request> out;
    const int p = node.GetPicture();
    const int s = node.m_side;
    const std::string name = node.GetName().str();
    const CurrentGameValues& game = CurrentGame();
    // All six facings are asked for, whatever the node is, and each picture keeps its facings in
    // consecutive cells.
    for (int f = 0; f < 6; ++f) {
        switch (node.GetType()) {
            case kOobLeader:
                // Natives have one row for themselves after the two sides: side 1 in facing 2 is
                // cell 8, a native in facing 2 is cell 14.
                out.push_back({4, node.IsNative() ? 12 + f : 6 * s + f, s, name});
                break;
            case kOobSupplyWagon:
                // Wagons are asked for without a side, so only the presence of art is checked for
                // them.
                out.push_back({3, 6 * game.m_wagonCell2D + f, -1, name});
                out.push_back({3, 6 * game.m_wagonCell3D + f, -1, name + " in winter"});
                break;
            case kOobGun:
                out.push_back({5, 6 * p + f, s, name});
                break;
            case kOobUnit:
                if (node.IsArtillery()) {
                    const int* table = game.m_symbolCells;
                    // The table may be absent and is read only for pictures 0 to 8. Otherwise the
                    // limbered row is the side's number.
                    const int row = table != nullptr && p >= 0 && p < 9 ? table[p] : s;
                    out.push_back({0, 6 * p + f, s, name});
                    out.push_back({3, 6 * row + f, s, name + " limbered"});
                } else if (node.GetArm() == kArmCavalry) {
                    out.push_back({1, 6 * p + f, s, name});
                    // Dismounted cavalry shares sheet c with the infantry, so it steps twelve
                    // cells a picture there, but six on its own sheet b.
                    out.push_back({2, 12 * p + f, s, name + " dismounted"});
                } else {
                    // The first six cells of a picture's row show the line, the next six the
                    // formation.
                    out.push_back({2, 12 * p + f, s, name});
                    out.push_back({2, 12 * p + 6 + f, s, name + " in formation"});
                    // Routed infantry shares one row whatever its picture, with six cells for each
                    // side. With routed row 3, side 1 in facing 3 is 36 + 6 + 3 = 45.
                    out.push_back({2, 12 * routedRow + 6 * s + f, s, name + " routed"});
                }
                break;
            default:
                break;
        }
    }
    return out;
}

TEST(FigureSheets, EveryCellTheDemoBattlesAskForHoldsArtInItsSidesColours) {
    const std::string data = SUITE_DATA_DIR;
    std::vector<std::string> scenarios;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() == ".scn") {
            scenarios.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(scenarios.empty());
    for (const std::string& path : scenarios) {
        // A fixed seed before each scenario makes any random choice while reading come out the
        // same on every run.
        SetRandomSeed(1);
        CBattleParameters battle;
        battle.SetDataFolder(data);
        std::ifstream file(path);
        ASSERT_TRUE(battle.ReadNewScenario(file)) << path;
        // Has to come before the row is worked out and the sheets are painted, because each
        // scenario's order of battle changes the sheets' heights.
        SizeFigureSheets(battle.m_oob);
        // Painted sheets are kept for one scenario only. The next one may size them differently,
        // so pictures from the last would not fit.
        std::map<SheetId, Surface> sheets;
        const SheetId c = FigureSheet(2, false);
        // The map reads the routed row from sheet c's height.
        const int routedRow = SheetSize(c).height / GetSheet(c).cell.height - 1;
        CUnitList units;
        battle.m_oob.CollectUnits(units);
        ASSERT_FALSE(units.IsEmpty());
        for (const auto& item : units) {
            for (const Request& r : RequestsOf(*item.m_item, routedRow)) {
                for (bool half : {false, true}) {
                    const SheetId id = FigureSheet(r.sheet, half);
                    const platform::Rect rect = CellRect(id, r.cell);
                    ASSERT_FALSE(rect.IsEmpty()) << r.what << " sheet " << r.sheet << " cell "
                                                 << r.cell << (half ? " half" : "");
                    // Many units share a sheet, so it is painted on first use and then read again
                    // from the map.
                    if (!sheets.contains(id)) {
                        sheets.emplace(id, Painted(id));
                    }
                    const Tally t = TallyOf(sheets.at(id), rect, 0, 0);
                    // Art must cover more than a hundredth of the cell, which rules out a few
                    // stray pixels: a 60 by 50 cell needs more than 30.
                    EXPECT_GT(t.pixels, rect.Width() * rect.Height() / 100)
                        << r.what << " sheet " << r.sheet << " cell " << r.cell;
                    if (r.side == 0) {
                        // The coat colour must outnumber the other side's more than two to one,
                        // which leaves room for trim. A figure with neither colour fails as well,
                        // because 0 is not greater than 0.
                        EXPECT_GT(t.blue, 2 * t.red) << r.what << " cell " << r.cell;
                    } else if (r.side == 1) {
                        EXPECT_GT(t.red, 2 * t.blue) << r.what << " cell " << r.cell;
                    }
                }
            }
        }
    }
}

TEST(FigureSheets, APictureNoUnitCarriesIsLeftEmpty) {
    const std::string oob =
        "1 x\n"
        "American U 100 3 I M 1 3 2 Foot\n"
        "American S 5 2 Train\n"
        "British S 5 3 Train\n";
    std::istringstream in(oob);
    COrderOfBattle battle;
    ASSERT_TRUE(battle.Read(in));
    SizeFigureSheets(battle);
    const SheetId c = FigureSheet(2, false);
    EXPECT_EQ(SheetSize(c).height, 4 * GetSheet(c).cell.height);  // pictures 0..2, the routed
    const Surface s = Painted(c);
    // Cells 12 to 23 belong to picture 1, which no unit here uses. Its row still takes up space,
    // because cells are found by picture number.
    EXPECT_EQ(TallyOf(s, CellRect(c, 12 + 3), 0, 0).pixels, 0);
    // Picture 2 is the one the foot unit carries, so its row, starting at cell 24, must be drawn.
    EXPECT_GT(TallyOf(s, CellRect(c, 24 + 3), 0, 0).pixels, 0);
    EXPECT_GT(TallyOf(s, CellRect(c, 36 + 9), 0, 0).red, 0);  // side 1's routed
    // Puts the shared sizes back to those of the game's own folder, so that later tests don't work
    // with this tiny order of battle.
    SizeFigureSheetsFromFolder(SUITE_DATA_DIR);
}

TEST(FigureSheets, TheGroundLiesWhereTheMapPutsTheBasesMiddle) {
    // The map's base offsets (dx, dy) put a base's middle at (-dx, -dy) from the slot point.
    struct Case {
        FigureLook look;
        bool formation;
        int facing;
        platform::Point ground;
    };
    // Offsets are in full size pixels with y down. For the line, opposite facings mirror x, -12 at
    // facing 1 and 12 at facing 4, but y does not mirror: facing 3 gives 8 and facing 5 gives 12.
    const Case cases[] = {
        {{FigureKind::kLine, 0}, false, 1, {-12, 12}},
        {{FigureKind::kLine, 0}, false, 4, {12, 12}},
        {{FigureKind::kLine, 0}, false, 3, {0, 8}},
        {{FigureKind::kLine, 0}, false, 5, {0, 12}},
        {{FigureKind::kNative, 1}, true, 2, {0, 14}},
        {{FigureKind::kDismounted, 1}, false, 2, {0, 8}},
        {{FigureKind::kRouted, 0}, false, 4, {0, 12}},
        {{FigureKind::kMounted, 0}, false, 1, {6, 12}},
        {{FigureKind::kMounted, 0}, false, 3, {0, 12}},
        {{FigureKind::kLeader, 1}, false, 4, {6, 12}},
        {{FigureKind::kArtillery, 0}, false, 4, {6, 8}},
        {{FigureKind::kArtillery, 0}, false, 0, {0, 8}},
        {{FigureKind::kLimbered, 0}, false, 4, {-4, 12}},
        {{FigureKind::kLimbered, 0}, false, 1, {4, 12}},
        {{FigureKind::kWagon, 0}, false, 1, {0, 12}},
        {{FigureKind::kGunboat, 0}, false, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Point ground = FigureGroundOffset(c.look, c.formation, c.facing);
        EXPECT_EQ(ground.x, c.ground.x) << static_cast<int>(c.look.kind) << " " << c.facing;
        EXPECT_EQ(ground.y, c.ground.y) << static_cast<int>(c.look.kind) << " " << c.facing;
    }
}

TEST(FigureSheets, FiguresStandOnTheMiddleOfTheirBases) {
    struct Case {
        FigureLook look;
        bool formation;
        SheetId sheet;
    };
    const Case cases[] = {
        {{FigureKind::kLine, 0}, false, SheetId::k3DUnits100c},
        {{FigureKind::kLine, 1}, true, SheetId::k3DUnits100c},
        {{FigureKind::kDismounted, 0}, false, SheetId::k3DUnits100c},
        {{FigureKind::kRouted, 1}, false, SheetId::k3DUnits100c},
        {{FigureKind::kMounted, 1}, false, SheetId::k3DUnits100b},
        {{FigureKind::kArtillery, 0}, false, SheetId::k3DUnits100a},
        {{FigureKind::kLeader, 1}, false, SheetId::k3DUnits100e},
        {{FigureKind::kGunboat, 0}, false, SheetId::k3DUnits100f},
        {{FigureKind::kLine, 0}, false, SheetId::k3DUnits50c},
        {{FigureKind::kMounted, 0}, false, SheetId::k3DUnits50b},
    };
    for (const Case& c : cases) {
        for (int facing = 0; facing < 6; ++facing) {
            const platform::Size size = CellRect(c.sheet, 0).GetSize();
            // The surface is a single cell filled with the key, so whatever is not the key
            // afterwards came from the figure, and cell coordinates equal surface coordinates.
            Surface s(size.width, size.height, kSheetKey);
            const art::Cell cell = FigureCell(s, c.sheet, 0);
            PaintFigure(cell, c.look, c.formation, facing);
            // The map raises a figure so that its slot point lies at half its height, three
            // quarters for guns; the base's middle lies off that point by the kind's offsets.
            const int scale = GetSheet(c.sheet).scale;
            const bool gun = c.look.kind == FigureKind::kGunboat;
            EXPECT_EQ(cell.cy, gun ? size.height * 3 / 4 : size.height / 2);
            const platform::Point ground = FigureGroundOffset(c.look, c.formation, facing);
            const Tally t = TallyOf(s, s.Bounds(), 0, 0);
            // Ends as the lowest row with any art, since the rows are read from top to bottom and
            // key pixels leave the value alone. It stays -1 when nothing was drawn, which then
            // fails the check below.
            int bottom = -1;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    bottom = IsKey(s.GetPixel(x, y)) ? bottom : y;
                }
            }
            const std::string what = GetSheet(c.sheet).fileName + std::string(" kind ") +
                                     std::to_string(static_cast<int>(c.look.kind)) + " facing " +
                                     std::to_string(facing);
            // Flags and muskets lean the picture a little; the front rank's feet, the team's
            // leaders and the hull's bottom reach a little below the middle.
            // The ground offset is in whole pixels of the sheet's scale.
            const int groundX = cell.cx + ground.x / scale;
            EXPECT_NEAR(t.MeanX(), groundX, 8.0 / scale) << what;
            EXPECT_GE(bottom, cell.cy + ground.y / scale) << what;
            // For the line at facing 1 the ground is 12 below the slot point, so its lowest row
            // must lie 12 to 28 below at scale 1 and 6 to 14 below at scale 2. Guns get 24 pixels
            // of room instead of 16.
            EXPECT_LE(bottom, cell.cy + (ground.y + (gun ? 24 : 16)) / scale) << what;
        }
    }
}

TEST(FigureSheets, BarsLieAcrossTheFacingInTheSideColoursPerState) {
    for (int base = 0; base < 4; ++base) {
        for (bool half : {false, true}) {
            const SheetId id = BaseSheet(base, half);
            const Surface s = Painted(id);
            const std::string name = GetSheet(id).fileName;
            // Five rows of six cells: four rows of states in side colours, then a neutral one.
            // Each row has three directions for side 0 followed by three for side 1, or two
            // neutral groups of three.
            for (int cell = 0; cell < 30; ++cell) {
                // CellOf wants a surface it may change. The cast is used for reading only, and
                // nothing here writes through the cell.
                const art::Cell c = art::CellOf(const_cast<Surface&>(s), id, cell);
                // Taking the cell's centre as the origin lets the two means be checked directly
                // against 0.
                const Tally t = TallyOf(s, c.rect, c.cx, c.cy);
                ASSERT_GT(t.pixels, 0) << name << " " << cell;
                EXPECT_NEAR(t.MeanX(), 0, 1.0) << name << " " << cell;
                EXPECT_NEAR(t.MeanY(), 0, 1.0) << name << " " << cell;
                // Across the facing (teams along it): column 0 faces north or south, 1 north-east
                // or south-west, 2 south-east or north-west; the screen's y runs down.
                const int column = cell % 3;
                // Base 1 lies along the facing where the others lie across it, so every expected
                // direction below is turned round for it.
                const bool along = base == 1;
                if (column == 0) {
                    // The long direction must spread more than twice as much as the short one,
                    // which a square blob would not do.
                    EXPECT_GT(along ? t.VarianceY() : t.VarianceX(),
                              2 * (along ? t.VarianceX() : t.VarianceY()))
                        << name << " " << cell;
                } else {
                    // A bar across a north-east facing runs from upper left to lower right, so its
                    // covariance is positive. The other diagonal turns the sign, and so does lying
                    // along the facing; both together cancel out.
                    const bool fallsToTheRight = (column == 1) != along;
                    EXPECT_EQ(t.Covariance() > 0, fallsToTheRight) << name << " " << cell;
                }
                const int row = cell / 6;
                // Cell 16, for example, is row 2, side 1 and column 1.
                const int side = cell % 6 / 3;
                if (row < 4) {
                    // More than a third of the bar must show the side's colour, leaving the rest
                    // for outlines and highlights. In the neutral row both colours together must
                    // stay under a quarter.
                    EXPECT_GT(side == 0 ? t.blue : t.red, t.pixels / 3) << name << " " << cell;
                } else {
                    EXPECT_LT(t.blue + t.red, t.pixels / 4) << name << " " << cell;
                }
            }
            // Plain, selected, highlighted and both differ, for both sides; the neutral cells
            // with and without a highlight too.
            auto pixels = [&](int cell) {
                const platform::Rect r = CellRect(id, cell);
                std::vector<platform::Color> out;
                for (int y = r.top; y < r.bottom; ++y) {
                    for (int x = r.left; x < r.right; ++x) {
                        out.push_back(s.GetPixel(x, y));
                    }
                }
                return out;
            };
            for (int side = 0; side < 2; ++side) {
                for (int row = 0; row < 4; ++row) {
                    for (int other = row + 1; other < 4; ++other) {
                        // Takes the first direction of each state, so row 2 of side 1 is cell 15.
                        // Comparing each row only with later ones gives six pairs a side.
                        EXPECT_NE(pixels(6 * row + 3 * side), pixels(6 * other + 3 * side))
                            << name << " rows " << row << " " << other;
                    }
                }
            }
            // These are the first cells of the neutral row's two groups.
            EXPECT_NE(pixels(24), pixels(27)) << name;
        }
    }
}

// The sprite frames of a sheet: pixels, and those in fire colours.
struct FrameArt {
    Tally all;
    int fire = 0;
};

FrameArt FrameOf(const Surface& s, SheetId id, int cell) {
    const art::Cell c = art::CellOf(const_cast<Surface&>(s), id, cell);
    FrameArt f;
    f.all = TallyOf(s, c.rect, c.cx, c.cy);
    for (int y = c.rect.top; y < c.rect.bottom; ++y) {
        for (int x = c.rect.left; x < c.rect.right; ++x) {
            const platform::Color p = s.GetPixel(x, y);
            // High red with low blue picks out yellow and orange. White and grey smoke has as much
            // blue as red and so is not counted.
            f.fire += !IsKey(p) && platform::RedOf(p) > 220 && platform::BlueOf(p) < 120;
        }
    }
    return f;
}

TEST(SpriteSheets, FireFlashesThenItsSmokeDriftsTowardTheFacingAndThins) {
    for (SheetId id : {SheetId::k3DArtillery100, SheetId::k3DArtillery50, SheetId::k3DInfantry100,
                       SheetId::k3DInfantry50}) {
        const Surface s = Painted(id);
        // Each facing has one row of the sheet, so the row's length is also the animation's
        // length.
        const int frames = GetSheet(id).perRow;
        for (int facing = 0; facing < 6; ++facing) {
            const std::string what =
                GetSheet(id).fileName + std::string(" facing ") + std::to_string(facing);
            const FrameArt first = FrameOf(s, id, facing * frames);
            // The fourth frame stands for the smoke just after the flash. With 12 frames a row,
            // facing 2 runs from cell 24 to 35 and this is cell 27.
            const FrameArt smoke = FrameOf(s, id, facing * frames + 3);
            const FrameArt last = FrameOf(s, id, facing * frames + frames - 1);
            EXPECT_GT(first.fire, 0) << what;
            EXPECT_EQ(last.fire, 0) << what;
            // The means below divide by this count, so an empty last frame has to stop the test
            // here.
            ASSERT_GT(last.all.pixels, 0) << what;
            EXPECT_LT(last.all.pixels, smoke.all.pixels) << what;
            const art::Heading h = art::HeadingOf(facing);
            const double du = last.all.MeanX() - smoke.all.MeanX();
            const double dv = last.all.MeanY() - smoke.all.MeanY();
            // The drift is projected on the heading, and a positive result means it moved forward.
            // The heading's y runs up and the screen's runs down, hence the minus: facing straight
            // up, a drift of dv = -3 counts as 3 forward.
            EXPECT_GT(du * h.x - dv * h.y, 0) << what;
        }
    }
}

TEST(SpriteSheets, EveryImpactAndTheMeleePlayElevenFramesOfTheirOwn) {
    for (SheetId id : {SheetId::k3DExplosion100, SheetId::k3DExplosion50}) {
        const Surface s = Painted(id);
        std::vector<std::vector<platform::Color>> middles;
        for (int row = 0; row < 7; ++row) {
            // The fullest frame of the row. The last frame must be smaller than it, so the effect
            // can't end at its peak.
            int most = 0;
            for (int t = 0; t < 11; ++t) {
                const FrameArt f = FrameOf(s, id, row * 11 + t);
                EXPECT_GT(f.all.pixels, 0) << GetSheet(id).fileName << " " << row << " " << t;
                most = std::max(most, f.all.pixels);
            }
            EXPECT_LT(FrameOf(s, id, row * 11 + 10).all.pixels, most) << row;
            // Each row is represented by its fourth frame, so row 2 uses cell 25.
            const platform::Rect r = CellRect(id, row * 11 + 3);
            std::vector<platform::Color> pixels;
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    pixels.push_back(s.GetPixel(x, y));
                }
            }
            // Comparing with the earlier rows only still covers every pair, and none is compared
            // with itself.
            for (const auto& other : middles) {
                EXPECT_NE(pixels, other) << "row " << row;
            }
            middles.push_back(pixels);
        }
    }
}

// The catalogue's left half holds side 0's figures, its right half side 1's; the strips show
// frames that change along a row.
TEST(UnitCatalogue, PreviewWritesTheCatalogueAndTheStripsAtBothSizes) {
    const std::string folder = fixture::ScratchFolder("catalogue");
    bool found = false;
    for (const AssetFamily& family : AssetFamilies()) {
        if (std::string(family.name) == "Unit catalogue") {
            found = true;
            ASSERT_NE(family.preview, nullptr);
            // The folder is made before the preview runs, so the preview has a place to write its
            // pictures.
            std::filesystem::create_directories(folder);
            EXPECT_EQ(family.preview(folder), "");
        }
    }
    ASSERT_TRUE(found);
    // The folder is captured by reference, so all four pictures must be read while it still
    // exists. An unreadable file is reported here and returned as an empty surface.
    auto read = [&folder](const char* name) {
        std::string error;
        Surface picture = platform::ReadPng(folder + "/" + name, &error);
        EXPECT_FALSE(picture.IsEmpty()) << error;
        return picture;
    };
    const Surface units[] = {read("Units3D100.png"), read("Units3D50.png")};
    const Surface strips[] = {read("Animations3D100.png"), read("Animations3D50.png")};
    // The pictures are in memory by now, and removing the folder before the next check leaves
    // nothing behind if that check stops the test.
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(units[0].IsEmpty() || units[1].IsEmpty() || strips[0].IsEmpty() ||
                 strips[1].IsEmpty());
    // The catalogue doubles exactly from half to full size, while the strips need only be wider.
    EXPECT_EQ(units[0].Width(), 2 * units[1].Width());
    EXPECT_GT(strips[0].Width(), strips[1].Width());
    for (int size = 0; size < 2; ++size) {
        const Surface& u = units[size];
        const int half = u.Width() / 2;
        const Tally own = TallyOf(u, {0, 0, half, u.Height()}, 0, 0);
        const Tally other = TallyOf(u, {half, 0, u.Width(), u.Height()}, 0, 0);
        // With only one side's figures in each half, the margin can be ten to one, far stricter
        // than the two to one asked of a single cell.
        EXPECT_GT(own.blue, 10 * own.red) << "size " << size << ": side 0's half";
        EXPECT_GT(other.red, 10 * other.blue) << "size " << size << ": side 1's half";
        // The first strip: a gun firing, twelve frames in slots of a twelfth of the width.
        const Surface& a = strips[size];
        const int slot = a.Width() / 12;
        // One strip takes a nineteenth of the picture's height, and the first begins at the top.
        const int height = a.Height() / 19;
        // Compares the slots of frames 0 and 3, which must not show the same picture.
        EXPECT_FALSE(
            a.Crop({0, 0, slot, height}).SamePixels(a.Crop({3 * slot, 0, 4 * slot, height})))
            << "size " << size << ": the gun's frames are all alike";
    }
}

}  // namespace
