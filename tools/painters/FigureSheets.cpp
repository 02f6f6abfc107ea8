/*
 * Draws the sheets of 3D figures and the bars under them, and sets how many rows the figure sheets
 * have. SizeFigureSheets takes the looks of the picture rows from an order of battle and keeps
 * them in one shared table, so it has to run before a figure sheet is painted. For each cell the
 * sheet painter asks FigureCellLook what belongs there, and PaintFigure gathers men, horses and
 * guns as ground points and draws them from back to front. The muzzle points use the same spacing
 * and ground offset as the figures, so a change to those moves both.
 */
#include "tools/painters/FigureSheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/GameInfo.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Figures.h"
#include "tools/drawing/Palette.h"

namespace {

using art::Color;
using art::Heading;
using art::Pose;
using art::Sketch;
using platform::Rgb;

// The looks of the picture rows of each figure sheet, by row; set by SizeFigureSheets.
std::array<std::vector<FigureLook>, 6>& RowLooks() {
    static std::array<std::vector<FigureLook>, 6> looks;
    return looks;
}

void SetLook(int sheet, int row, FigureLook look) {
    std::vector<FigureLook>& rows = RowLooks()[static_cast<std::size_t>(sheet)];
    if (row < 0) {
        return;
    }
    if (static_cast<int>(rows.size()) <= row) {
        // Rows skipped on the way stay empty: with two rows stored, a look for row 5 makes six,
        // and rows 2 to 4 hold a default look that a later unit may still fill.
        rows.resize(static_cast<std::size_t>(row) + 1);
    }
    // The first unit of the file that carries a picture decides its row.
    if (rows[static_cast<std::size_t>(row)].kind == FigureKind::kNone) {
        rows[static_cast<std::size_t>(row)] = look;
    }
}

FigureLook LookOf(int sheet, int row) {
    const std::vector<FigureLook>& rows = RowLooks()[static_cast<std::size_t>(sheet)];
    // A row outside the stored ones gives an empty look, so callers need not check the row. The
    // sheet number is not checked and must be 0 to 5.
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)]
                                                           : FigureLook{};
}

// The limbered row of an artillery picture: the game's table entry, the side outside it.
int LimberedRow(int picture, int side) {
    const int* table = CurrentGame().m_symbolCells;
    return table != nullptr && picture >= 0 && picture < 9 ? table[picture] : side;
}

FigureKind InfantryKind(const COobNode& node) {
    // The order of the tests decides for units of several kinds: a native unit that is also light
    // counts as native, and a light grenadier as a grenadier.
    if (node.IsNative()) {
        return FigureKind::kNative;
    }
    if (node.IsGrenadier()) {
        return FigureKind::kGrenadier;
    }
    if (node.IsLight()) {
        return FigureKind::kLight;
    }
    return node.IsMilitia() ? FigureKind::kMilitia : FigureKind::kLine;
}

int RowsOfSheet(int sheet) {
    // Taken from the sheet's pixel height and not from the stored looks, so that it counts the
    // routed row which SizeFigureSheets adds at the end.
    const SheetId id = FigureSheet(sheet, false);
    return SheetSize(id).height / GetSheet(id).cell.height;
}

}  // namespace

void SizeFigureSheets(const COrderOfBattle& oob) {
    // SetLook keeps the first look it gets, so the looks of an earlier order of battle would
    // otherwise win over the new ones.
    for (std::vector<FigureLook>& rows : RowLooks()) {
        rows.clear();
    }
    CUnitList units;
    oob.CollectUnits(units);
    for (const auto& item : units) {
        const COobNode& node = *item.m_item;
        const int p = node.GetPicture();
        const int side = node.m_side;
        if (node.GetType() == kOobGun) {
            SetLook(5, p, {FigureKind::kGunboat, side});
        } else if (node.GetType() == kOobLeader && node.IsNative()) {
            // Row 2 is shared by the native leaders, and the first one found gives it its side.
            // Other leaders store nothing, since rows 0 and 1 of this sheet are the side itself.
            SetLook(4, 2, {FigureKind::kNativeLeader, side});
        } else if (node.GetType() == kOobUnit) {
            const int arm = node.GetArm();
            if (arm == kArmArtillery || arm == kArmHorseArtillery) {
                SetLook(0, p, {FigureKind::kArtillery, side});
                // One artillery unit fills two sheets: its guns in action go by picture, its team
                // by the table's row, which several pictures may share.
                SetLook(3, LimberedRow(p, side), {FigureKind::kLimbered, side});
            } else if (arm == kArmCavalry) {
                SetLook(1, p, {FigureKind::kMounted, side});
                // Cavalry claims a row on the foot sheet as well, under the same picture number.
                // If a foot unit with that number came earlier, its look stays.
                SetLook(2, p, {FigureKind::kDismounted, side});
            } else {
                SetLook(2, p, {InfantryKind(node), side});
            }
        }
    }
    // Sheet d: the limbered rows of the table (or one per side), then the wagons' rows.
    const CurrentGameValues& game = CurrentGame();
    // Holds the highest row in use, not a count; the 1 makes room for a row per side. With wagons
    // in rows 2 and 3 and table entries up to 1 it ends at 3, and limbered + 1 below gives four
    // rows.
    int limbered = std::max({1, game.m_wagonCell2D, game.m_wagonCell3D});
    if (game.m_symbolCells != nullptr) {
        for (int i = 0; i < 9; ++i) {
            limbered = std::max(limbered, game.m_symbolCells[i]);
        }
    }
    auto rowsOf = [](int sheet) {
        return static_cast<int>(RowLooks()[static_cast<std::size_t>(sheet)].size());
    };
    // Sheet 2 gets one row more for the routed, which FigureCellLook expects to be the last. Sheet
    // 4 has three rows whatever the army: one per side and one for native leaders.
    const int rows[6] = {rowsOf(0), rowsOf(1), rowsOf(2) + 1, limbered + 1, 3, rowsOf(5)};
    for (int i = 0; i < 6; ++i) {
        SetSheetRows(FigureSheet(i, false), rows[i]);
        SetSheetRows(FigureSheet(i, true), rows[i]);
    }
}

void SizeFigureSheetsFromFolder(const std::string& folder) {
    std::ifstream in(folder + "/main.oob");
    COrderOfBattle oob;
    // A missing or unreadable file changes nothing: the looks and row counts set before stay in
    // force.
    if (in && oob.Read(in)) {
        SizeFigureSheets(oob);
    }
}

FigureLook FigureCellLook(int sheet, int cell) {
    if (sheet < 0 || sheet > 5 || cell < 0 || cell >= SheetCellCount(FigureSheet(sheet, false))) {
        return {};
    }
    const int perRow = GetSheet(FigureSheet(sheet, false)).perRow;
    const int row = cell / perRow;
    const int column = cell % perRow;
    const CurrentGameValues& game = CurrentGame();
    switch (sheet) {
        case 0:
        case 1:
        case 5:
            return LookOf(sheet, row);
        case 2: {
            if (row == RowsOfSheet(2) - 1) {
                // The routed row holds both sides: columns 0 to 5 are side 0 and columns 6 to 11
                // side 1, with six facings each.
                return {FigureKind::kRouted, column / 6};
            }
            const FigureLook look = LookOf(2, row);
            // Cavalry rows only stand dismounted in line: mounted, they use sheet b.
            return look.kind == FigureKind::kDismounted && column >= 6 ? FigureLook{} : look;
        }
        case 3: {
            if (row == game.m_wagonCell2D || row == game.m_wagonCell3D) {
                return {FigureKind::kWagon, 0};
            }
            // A row that no unit has claimed still gets a team, with even rows for side 0 and odd
            // rows for side 1.
            const FigureLook look = LookOf(3, row);
            return look.kind != FigureKind::kNone ? look
                                                  : FigureLook{FigureKind::kLimbered, row % 2};
        }
        // This is sheet 4, the one number the bounds check lets through that has no case of its
        // own. Without a native leader in the army, row 2 is drawn for side 1.
        default: {
            if (row == 2) {
                const FigureLook look = LookOf(4, 2);
                return {FigureKind::kNativeLeader, look.kind != FigureKind::kNone ? look.side : 1};
            }
            return {FigureKind::kLeader, row};
        }
    }
}

art::Cell FigureCell(platform::Surface& sheet, SheetId id, int index) {
    art::Cell cell = art::CellOf(sheet, id, index);
    // The anchor is the ground point of the picture. On the f sheets it lies three quarters of the
    // way down and on the others halfway, which leaves the f pictures more room above it.
    if (id == SheetId::k3DUnits100f || id == SheetId::k3DUnits50f) {
        cell.cy = cell.rect.top + cell.rect.Height() * 3 / 4;
    } else {
        cell.cy = cell.rect.top + cell.rect.Height() / 2;
    }
    return cell;
}

namespace {

// One figure of a formation: where it stands and how to draw it there.
struct Placed {
    double x;
    double y;
    // Called after the function that made it has returned. The closures therefore hold points,
    // dress and seed by value; the Sketch alone is held by reference, and it lives in PaintFigure
    // until DrawPlaced is done.
    std::function<void(double u, double v)> draw;
};

// Draws the figures from the farthest (north) to the nearest.
void DrawPlaced(std::vector<Placed>& figures) {
    // Larger y is farther off and goes first, so that nearer figures cover it. The sort is stable,
    // so figures at the same y keep the order they were added in.
    std::stable_sort(figures.begin(), figures.end(),
                     [](const Placed& a, const Placed& b) { return a.y > b.y; });
    for (const Placed& f : figures) {
        f.draw(Sketch::U(f.x), Sketch::V(f.y, 0));
    }
}

// A point `along` the heading and `across` it.
void At(Heading h, double along, double across, double* x, double* y) {
    const Heading a = art::Across(h);
    *x = h.x * along + a.x * across;
    *y = h.y * along + a.y * across;
}

double Jitter(std::uint32_t seed, int i, int salt, double range) {
    // Turns Unit into a shift between -range and +range: 0.75 with a range of 2 gives 0.25 times
    // 4, or 1. The callers give each kind of shift its own salt, so that a man's shift forward
    // does not follow his shift sideways.
    return (art::Unit(seed, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(salt)) -
            0.5) *
           2 * range;
}

art::Uniform InfantryDress(FigureKind kind, int side, int i) {
    switch (kind) {
        case FigureKind::kGrenadier:
            return art::SideUniform(side, side == 0 ? art::Hat::kBearskin : art::Hat::kMitre);
        case FigureKind::kLight:
            return art::SideUniform(side, art::Hat::kRound);
        case FigureKind::kMilitia: {
            // Coats of every shade of the side's colour, round hats among the cocked ones.
            art::Uniform u =
                art::SideUniform(side, i % 3 == 1 ? art::Hat::kRound : art::Hat::kTricorne);
            // The remainder gives mixes of 40, 70 and 100 with the brown, so three shades repeat
            // along the rank. It picks the hat too: the round ones go with the middle shade.
            u.coat = art::Mix(u.coat, Rgb(110, 84, 56), 40 + (i % 3) * 30);
            u.breeches = Rgb(150, 128, 96);
            return u;
        }
        case FigureKind::kNative:
            return art::NativeUniform(side);
        case FigureKind::kDismounted:
            return art::SideUniform(side, art::Hat::kHelmet);
        default:
            return art::SideUniform(side, art::Hat::kTricorne);
    }
}

// A line's length across the facing (shorter on the diagonals, which the cells show steeper),
// its men per rank, and how far its ranks stand before and behind its middle.
double LineLength(int facing) {
    return facing == 0 || facing == 3 ? 50 : 38;
}
// MuzzlePoints uses this and LineLength too, so the flashes stay with the front rank. Facing north
// or south the spacing is 50 over six gaps, about 8.3; on the diagonals it is 38 over five, 7.6.
int LineFiles(int facing) {
    return facing == 0 || facing == 3 ? 7 : 6;
}
constexpr double kRankDepth = 2.6;
// A battery's guns stand this far either side of its middle and this far forward.
constexpr double kGunAcross = 12;
constexpr double kGunForward = 3;

// Two ranks across the facing with the colours in the rear rank; light infantry in one open
// rank; warriors scattered.
void Line(const Sketch& s, FigureKind kind, int side, int facing, std::uint32_t seed,
          std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    const double length = LineLength(facing);
    if (kind == FigureKind::kNative || kind == FigureKind::kLight) {
        const int n = kind == FigureKind::kNative ? 6 : 5;
        for (int i = 0; i < n; ++i) {
            double x, y;
            // Warriors stray up to 5 forward or back, light infantry up to 2. Neighbours start at
            // least 7.6 apart, so a sideways shift of up to 2 each cannot make them change places.
            At(h, Jitter(seed, i, 1, kind == FigureKind::kNative ? 5 : 2),
               -length / 2 + length * i / (n - 1) + Jitter(seed, i, 2, 2), &x, &y);
            const art::Uniform dress = InfantryDress(kind, side, i);
            const Pose pose = i % 2 == 0 ? Pose::kFire : Pose::kLevel;
            out.push_back({x, y, [&s, facing, dress, pose, seed, i](double u, double v) {
                               art::Soldier(s, u, v, facing, dress, pose, seed + i);
                           }});
        }
        return;
    }
    const int n = LineFiles(facing);
    const double step = length / (n - 1);
    const double wobble = kind == FigureKind::kMilitia ? 1.4 : 0;
    for (int rank = 0; rank < 2; ++rank) {
        // The rear rank is one man shorter and moved half a step, so its men stand in the gaps.
        // Seven in front run from -25 to 25, and the six behind from about -20.8 to 20.8.
        const int count = rank == 0 ? n : n - 1;
        for (int i = 0; i < count; ++i) {
            const double across = -length / 2 + step * i + (rank == 1 ? step / 2 : 0);
            double x, y;
            // Ten numbers per rank keep the two ranks apart, as a rank has at most seven men. For
            // all but militia the wobble is 0, so the ranks stay straight.
            At(h, (rank == 0 ? kRankDepth : -kRankDepth) + Jitter(seed, i + 10 * rank, 3, wobble),
               across + Jitter(seed, i + 10 * rank, 4, wobble), &x, &y);
            const art::Uniform dress = InfantryDress(kind, side, i + rank);
            // The middle man of the rear rank, or the one just past the middle when the count is
            // even: number 3 of six, number 2 of five, counting from 0. He carries the standard
            // and so has no musket.
            const bool colours = rank == 1 && i == count / 2;
            const Pose pose = colours ? Pose::kUnarmed : rank == 0 ? Pose::kLevel : Pose::kShoulder;
            out.push_back(
                {x, y, [&s, facing, dress, pose, colours, side, seed, i](double u, double v) {
                     art::Soldier(s, u, v, facing, dress, pose, seed + i);
                     if (colours) {
                         art::Standard(s, u + 1.6, v - 3, 22, side);
                     }
                 }});
        }
    }
}

// A column: four ranks of three files with the colours inside; warriors in single file.
void Column(const Sketch& s, FigureKind kind, int side, int facing, std::uint32_t seed,
            std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    if (kind == FigureKind::kNative) {
        for (int i = 0; i < 5; ++i) {
            double x, y;
            At(h, 12 - i * 6, Jitter(seed, i, 5, 1.5), &x, &y);
            const art::Uniform dress = art::NativeUniform(side);
            out.push_back({x, y, [&s, facing, dress, seed, i](double u, double v) {
                               art::Soldier(s, u, v, facing, dress, Pose::kShoulder, seed + i);
                           }});
        }
        return;
    }
    for (int rank = 0; rank < 4; ++rank) {
        for (int file = 0; file < 3; ++file) {
            double x, y;
            At(h, 7.5 - rank * 5, (file - 1) * 5.5, &x, &y);
            const art::Uniform dress = InfantryDress(kind, side, rank * 3 + file);
            const bool colours = rank == 1 && file == 1;
            out.push_back(
                {x, y, [&s, facing, dress, colours, side, seed, rank](double u, double v) {
                     art::Soldier(s, u, v, facing, dress,
                                  colours ? Pose::kUnarmed : Pose::kShoulder, seed + rank);
                     if (colours) {
                         art::Standard(s, u + 1.6, v - 3, 22, side);
                     }
                 }});
        }
    }
}

// Troopers on foot in an open line with their horses held behind.
void Dismounted(const Sketch& s, int side, int facing, std::uint32_t seed,
                std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    const art::Uniform dress = art::SideUniform(side, art::Hat::kHelmet);
    const bool square = facing == 0 || facing == 3;
    const double spread = square ? 14 : 11;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        // With a spread of 14 the four stand at -14, -4.7, 4.7 and 14. The two horses below are
        // 7.7 to either side and 9 back, and their holder stands between them.
        At(h, 4 + Jitter(seed, i, 6, 1), (i - 1.5) * spread * 2 / 3, &x, &y);
        out.push_back({x, y, [&s, facing, dress, seed, i](double u, double v) {
                           art::Soldier(s, u, v, facing, dress, Pose::kFire, seed + i);
                       }});
    }
    for (int i = 0; i < 2; ++i) {
        double x, y;
        At(h, -9, (i == 0 ? -1 : 1) * spread * 0.55, &x, &y);
        out.push_back({x, y, [&s, facing, seed, i](double u, double v) {
                           art::Horse(s, u, v, facing, seed + 7 * i, nullptr, false);
                       }});
    }
    double x, y;
    At(h, -7, 0, &x, &y);
    out.push_back({x, y, [&s, facing, dress, seed](double u, double v) {
                       art::Soldier(s, u, v, facing, dress, Pose::kUnarmed, seed + 9);
                   }});
}

// Two ranks of horsemen, sabres drawn in the front rank, a guidon behind.
void Mounted(const Sketch& s, int side, int facing, std::uint32_t seed, std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    const art::Uniform dress = art::SideUniform(side, art::Hat::kHelmet);
    const bool square = facing == 0 || facing == 3;
    const double step = square ? 10 : 8.5;
    for (int rank = 0; rank < 2; ++rank) {
        const int count = rank == 0 ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            double x, y;
            // The division has to be by 2.0: for four men the middle is 1.5, and whole numbers
            // would give 1 and push the rank aside. Facing north, four stand at -15, -5, 5 and 15
            // and the three behind at -10, 0 and 10, in the gaps.
            At(h, rank == 0 ? 5 : -6, (i - (count - 1) / 2.0) * step, &x, &y);
            const bool guidon = rank == 1 && i == 1;
            out.push_back(
                {x, y, [&s, facing, dress, rank, guidon, side, seed, i](double u, double v) {
                     // The address is that of the closure's own copy of dress, so it is still good
                     // when DrawPlaced runs, after Mounted has returned.
                     art::Horse(s, u, v, facing, seed + 3 * i + rank, &dress, rank == 0);
                     if (guidon) {
                         art::Standard(s, u + 1.8, v - 10, 16, side);
                     }
                 }});
        }
    }
}

// Two guns with their crews.
void Battery(const Sketch& s, int side, int facing, std::uint32_t seed, std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    const art::Uniform dress = art::SideUniform(side, art::Hat::kTricorne);
    for (int g = 0; g < 2; ++g) {
        const double across = g == 0 ? -kGunAcross : kGunAcross;
        double x, y;
        At(h, kGunForward, across, &x, &y);
        // The gun is drawn from its ground point, so the callback ignores the picture point it is
        // handed and uses the captured x and y. Placed still needs the point for the sorting.
        out.push_back(
            {x, y, [&s, x, y, facing](double, double) { art::FieldGun(s, x, y, facing); }});
        // Along and across for each man, from the unit's middle. The first stands 13 back and 3 to
        // the same side of either gun; the second stands 3 back and 7 outward, at -19 for one gun
        // and 19 for the other.
        const double crew[2][2] = {{-13, across + 3}, {-3, across + (g == 0 ? -7 : 7)}};
        for (int c = 0; c < 2; ++c) {
            double cx, cy;
            At(h, crew[c][0], crew[c][1], &cx, &cy);
            out.push_back({cx, cy, [&s, facing, dress, seed, g, c](double u, double v) {
                               art::Soldier(s, u, v, facing, dress,
                                            c == 0 ? Pose::kUnarmed : Pose::kShoulder,
                                            seed + 2 * g + c);
                           }});
        }
    }
}

// A team of two pairs of horses with their drivers: before a gun's limber and the gun, or
// before a supply wagon.
void Team(const Sketch& s, int side, int facing, bool wagon, std::uint32_t seed,
          std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    art::Uniform driver = art::SideUniform(side, art::Hat::kRound);
    if (wagon) {
        driver.coat = Rgb(116, 88, 60);
        driver.breeches = Rgb(150, 128, 96);
    }
    const double lead = wagon ? 24 : 22;
    const double pairs[2] = {lead, lead - 11};
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 2; ++i) {
            double x, y;
            At(h, pairs[p], i == 0 ? -2.8 : 2.8, &x, &y);
            const bool ridden = i == 0;
            out.push_back({x, y, [&s, facing, driver, ridden, seed, p, i](double u, double v) {
                               art::Horse(s, u, v, facing, seed + 5 * p + i,
                                          ridden ? &driver : nullptr, false);
                           }});
        }
    }
    if (wagon) {
        double x, y;
        At(h, -6, 0, &x, &y);
        out.push_back({x, y, [&s, x, y, facing](double, double) { art::Wagon(s, x, y, facing); }});
        return;
    }
    double lx, ly, gx, gy;
    At(h, 1, 0, &lx, &ly);
    At(h, -12, 0, &gx, &gy);
    out.push_back(
        {lx, ly, [&s, lx, ly, facing](double, double) { art::Limber(s, lx, ly, facing); }});
    out.push_back({gx, gy, [&s, gx, gy, facing](double, double) {
                       // Turned by three of the six facings, so that the gun points away from its
                       // team: facing 1 gives 4, and facing 5 gives 2.
                       art::FieldGun(s, gx, gy, (facing + 3) % 6);
                   }});
    // An outrider on the far side.
    double ox, oy;
    At(h, -2, 9, &ox, &oy);
    const art::Uniform rider = art::SideUniform(side, art::Hat::kTricorne);
    out.push_back({ox, oy, [&s, facing, rider, seed](double u, double v) {
                       art::Horse(s, u, v, facing, seed + 40, &rider, false);
                   }});
}

// A general on horseback with his standard-bearer; a chief with a feathered staff.
void Leader(const Sketch& s, FigureLook look, int facing, std::uint32_t seed,
            std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    if (look.kind == FigureKind::kNativeLeader) {
        art::Uniform chief = art::NativeUniform(look.side);
        double x, y;
        At(h, 0, -3, &x, &y);
        out.push_back({x, y, [&s, facing, chief, seed, look](double u, double v) {
                           art::Horse(s, u, v, facing, seed, &chief, false);
                           // The staff: a lance hung with feathers and the side's cloth.
                           const double su = u + 3;
                           // Staff and cloth are drawn in the horse's own callback, right after
                           // it, so the sort cannot put another figure between them.
                           s.Line(su, v - 3, su, v - 30, 0.9, Rgb(96, 66, 40));
                           for (int i = 0; i < 4; ++i) {
                               s.Line(su, v - 27 + i * 3, su + 2.2, v - 24 + i * 3, 0.9,
                                      Rgb(250, 248, 240));
                           }
                           const double cu[4] = {su, su + 6, su + 5, su};
                           const double cv[4] = {v - 30, v - 28, v - 24, v - 25};
                           s.Polygon(cu, cv, 4, art::SideColour(look.side));
                       }});
        double wx, wy;
        At(h, -3, 7, &wx, &wy);
        out.push_back({wx, wy, [&s, facing, chief, seed](double u, double v) {
                           art::Soldier(s, u, v, facing, chief, Pose::kShoulder, seed + 1);
                       }});
        return;
    }
    art::Uniform general = art::SideUniform(look.side, art::Hat::kBicorne);
    general.facings = Rgb(236, 196, 70);
    double x, y;
    At(h, 2, -5, &x, &y);
    out.push_back({x, y, [&s, facing, general, seed](double u, double v) {
                       art::Horse(s, u, v, facing, seed + 2, &general, true);
                   }});
    const art::Uniform bearer = art::SideUniform(look.side, art::Hat::kTricorne);
    double bx, by;
    At(h, -3, 6, &bx, &by);
    out.push_back({bx, by, [&s, facing, bearer, seed, look](double u, double v) {
                       art::Horse(s, u, v, facing, seed + 3, &bearer, false);
                       art::Standard(s, u + 1.8, v - 10, 24, look.side);
                   }});
}

// A broken unit running toward its facing: hats lost, arms up, one man down.
void Routed(const Sketch& s, int side, int facing, std::uint32_t seed, std::vector<Placed>& out) {
    const Heading h = art::HeadingOf(facing);
    for (int i = 0; i < 5; ++i) {
        double x, y;
        At(h, Jitter(seed, i, 7, 7), (i - 2) * 8 + Jitter(seed, i, 8, 2.5), &x, &y);
        const art::Uniform dress =
            art::SideUniform(side, i % 2 == 0 ? art::Hat::kBare : art::Hat::kTricorne);
        out.push_back({x, y, [&s, facing, dress, seed, i](double u, double v) {
                           art::Soldier(s, u, v, facing, dress, Pose::kRun, seed + i);
                       }});
    }
    double x, y;
    At(h, -7, 3, &x, &y);
    const art::Uniform dress = art::SideUniform(side, art::Hat::kTricorne);
    // No facing is captured: the fallen man lies the same way in the picture whichever way the
    // unit runs, and just his place, 7 behind the middle, turns with it.
    out.push_back({x, y, [&s, dress](double u, double v) {
                       // A fallen man and his musket.
                       s.Line(u - 5, v, u + 2, v - 1, 3.2, dress.coat);
                       s.Line(u + 2, v - 1, u + 5, v - 1, 1.4, dress.breeches);
                       s.Disc(u - 6, v - 0.4, 1.5, dress.skin);
                       s.Line(u - 4, v + 2, u + 6, v + 1, 0.9, Rgb(112, 76, 44));
                   }});
}

}  // namespace

platform::Point FigureGroundOffset(FigureLook look, bool formation, int facing) {
    // The map puts a base's top-left at (x - width div 2 - dx, y - height div 2 - dy) for the
    // slot point (x, y): its middle lies at (-dx, -dy) from the point.
    const bool swOrNe = facing == 1 || facing == 4;
    const bool seOrS = facing == 2 || facing == 3;
    // These are full-size pixels, whatever the sheet. A line on foot facing 1 has dx 12 and dy
    // -12, so the result is (-12, 12): left of the anchor and below it.
    int dx = 0;
    int dy = -12;
    switch (look.kind) {
        case FigureKind::kNone:
        case FigureKind::kGunboat:
            return {0, 0};
        case FigureKind::kLeader:
        case FigureKind::kNativeLeader:
        case FigureKind::kMounted:
            dx = swOrNe ? -6 : 0;
            break;
        case FigureKind::kArtillery:
            dx = swOrNe ? -6 : 0;
            dy = -8;
            break;
        case FigureKind::kLimbered:
            dx = facing == 4 ? 4 : facing == 1 ? -4 : 0;
            break;
        case FigureKind::kWagon:
        case FigureKind::kRouted:
            break;
        // Men on foot, dismounted troopers included. In column the shift is the same for all
        // facings; in line it follows the facing.
        default:
            if (formation) {
                dy = -14;
            } else {
                dx = facing == 1 ? 12 : facing == 4 ? -12 : 0;
                dy = seOrS ? -8 : -12;
            }
            break;
    }
    return {-dx, -dy};
}

std::vector<FirePoint> MuzzlePoints(bool artillery, int facing) {
    const Heading h = art::HeadingOf(facing);
    const FigureLook look{artillery ? FigureKind::kArtillery : FigureKind::kLine, 0};
    const platform::Point ground = FigureGroundOffset(look, false, facing);
    std::vector<FirePoint> points;
    auto add = [&](double along, double across, double height) {
        double x, y;
        At(h, along, across, &x, &y);
        points.push_back({ground.x + Sketch::U(x), ground.y + Sketch::V(y, height)});
    };
    if (artillery) {
        for (double across : {-kGunAcross, kGunAcross}) {
            add(kGunForward + art::kGunMuzzle, across, art::kGunMuzzleHeight);
        }
        return points;
    }
    // The front rank's muskets, a little before the men and above their heads' middle.
    const int n = LineFiles(facing);
    const double length = LineLength(facing);
    for (int i = 0; i < n; ++i) {
        // One point for each man of the front rank, without the militia's wobble. Facing north
        // this gives seven points 6.6 ahead of the middle, from -25 to 25.
        add(kRankDepth + 4, -length / 2 + length * i / (n - 1), 12);
    }
    return points;
}

FirePoint FireOffset(int facing, bool artillery) {
    constexpr double b = 20, d = 8, k = 14;
    const double xs[6] = {b, b, b, -b, -b, -b};
    const double ys[6] = {-k, -d, d, d, -d, -k};
    // Brings a facing into 0 to 5, negative ones too: -1 % 6 is -1 in C++, and adding 6 before the
    // second remainder makes it 5.
    const int f = ((facing % 6) + 6) % 6;
    double x = xs[f];
    // Facing 0 goes from 20 to 30 and facing 1 to 40; on the other side facing 3 goes from -20 to
    // -30 and facing 4 to -40. The y value is the same with or without artillery.
    if (artillery) {
        // Artillery's arm is not 0: doubled toward north-east and south-west, half as far again
        // elsewhere.
        // The half is whole pixels, as the sheet lays its figures out.
        x = f == 1 || f == 4 ? 2 * x
                             : x + static_cast<int>(x) / 2;  // NOLINT(bugprone-integer-division)
    }
    return {x, ys[f]};
}

void PaintFigure(const art::Cell& anchored, FigureLook look, bool formation, int facing) {
    // Feet on the middle of the base, which the map draws off the slot point.
    art::Cell cell = anchored;
    const platform::Point ground = FigureGroundOffset(look, formation, facing);
    // The offset is in full-size pixels, so a half-size cell takes half. The offsets are all even
    // numbers, so nothing is lost if the halving is done in whole numbers; new ones should be even
    // too.
    cell.cx += ground.x / cell.scale;
    cell.cy += ground.y / cell.scale;
    const Sketch s{cell, cell.scale == 2 ? 0.5 : 1.0};
    // The scale is left out of the seed, so that the half-size sheet shows the same men in the
    // same places as the full-size one.
    const std::uint32_t seed =
        art::Hash(static_cast<std::uint32_t>(look.kind), static_cast<std::uint32_t>(look.side),
                  static_cast<std::uint32_t>(facing), formation ? 1 : 0);
    std::vector<Placed> figures;
    switch (look.kind) {
        case FigureKind::kNone:
            return;
        case FigureKind::kLine:
        case FigureKind::kGrenadier:
        case FigureKind::kLight:
        case FigureKind::kMilitia:
        case FigureKind::kNative:
            if (formation) {
                Column(s, look.kind, look.side, facing, seed, figures);
            } else {
                Line(s, look.kind, look.side, facing, seed, figures);
            }
            break;
        case FigureKind::kDismounted:
            Dismounted(s, look.side, facing, seed, figures);
            break;
        case FigureKind::kMounted:
            Mounted(s, look.side, facing, seed, figures);
            break;
        case FigureKind::kArtillery:
            Battery(s, look.side, facing, seed, figures);
            break;
        case FigureKind::kLimbered:
        case FigureKind::kWagon:
            Team(s, look.side, facing, look.kind == FigureKind::kWagon, seed, figures);
            break;
        case FigureKind::kLeader:
        case FigureKind::kNativeLeader:
            Leader(s, look, facing, seed, figures);
            break;
        case FigureKind::kRouted:
            Routed(s, look.side, facing, seed, figures);
            break;
        case FigureKind::kGunboat:
            // The gunboat is a single drawing and needs no sorting. Its ground offset is 0, which
            // leaves it on the anchor.
            art::Gunboat(s, 0, 0, facing, look.side);
            return;
    }
    DrawPlaced(figures);
}

namespace {

// The bar of each base sheet, full size: the axis it lies along (across the facing, or along
// it for teams) and its half length and radius.
struct BarShape {
    bool alongFacing;
    double half[2];  // facing north or south; the diagonals
    double radius;
};

constexpr BarShape kBars[4] = {
    {false, {20, 15}, 10},  // leaders, horsemen, guns, the routed
    {true, {26, 24}, 9},    // teams and wagons
    {false, {25, 17}, 9},   // lines on foot
    {false, {6, 5}, 10},    // columns
};

constexpr Color kHighlight = Rgb(250, 220, 40);
constexpr Color kSelected = Rgb(255, 255, 255);
constexpr Color kNeutral = Rgb(150, 148, 140);

}  // namespace

void PaintBase(const art::Cell& cell, int base, int index) {
    const BarShape& bar = kBars[std::clamp(base, 0, 3)];
    const Sketch s{cell, cell.scale == 2 ? 0.5 : 1.0};
    // Six columns are two sides of three facings; three are enough because a bar looks the same
    // when turned half round. The rows are plain, selected, highlighted, both, and neutral, whose
    // first three columns are highlighted. Index 16 is row 2, column 4: side 1, facing 1,
    // highlighted.
    const int column = index % 6;
    const int row = index / 6;
    const int facing = column % 3;
    const bool neutral = row == 4;
    const int side = neutral ? -1 : column / 3;
    const bool selected = row == 1 || row == 3;
    const bool highlighted = row == 2 || row == 3 || (neutral && column < 3);
    const Heading h = art::HeadingOf(facing);
    const Heading axis = bar.alongFacing ? h : art::Across(h);
    const double half = bar.half[facing == 0 ? 0 : 1];
    const Color body = neutral ? kNeutral : art::SideColour(side);
    const Color fill = highlighted ? art::Mix(body, Rgb(255, 255, 255), 90) : body;
    // Both at once: the highlight's rim with the selection's inside it, where the bar has room
    // for two rims; at half size the selection's rim round the highlight's fill.
    const bool roomy = s.k == 1;
    const bool both = highlighted && selected;
    const Color edge = both && !roomy ? kSelected
                       : highlighted  ? kHighlight
                       : selected     ? kSelected
                                      : art::kInk;
    const double width = highlighted || selected ? 2 : 1;
    s.GroundBar(0, 0, 0, axis, half, bar.radius, fill, edge, width);
    if (both && roomy) {
        // The radius shrinks by 2.5, more than the first rim's width of 2, so that the second rim
        // does not cover the first.
        s.GroundBar(0, 0, 0, axis, half, bar.radius - 2.5, fill, kSelected, 1.2);
    }
}

namespace {

platform::Surface PaintFigureSheet(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const int first =
        static_cast<int>(GetSheet(id).scale == 2 ? SheetId::k3DUnits50a : SheetId::k3DUnits100a);
    // The place of the sheet among the six of its size. This needs their ids to follow one another
    // from a to f; a new id in between would shift the looks.
    const int index = static_cast<int>(id) - first;
    const int perRow = GetSheet(id).perRow;
    for (int cell = 0; cell < SheetCellCount(id); ++cell) {
        const FigureLook look = FigureCellLook(index, cell);
        const int column = cell % perRow;
        // On sheet 2 columns 6 to 11 show the unit in column, so column 8 is facing 2 in column.
        // The routed row is the exception, as its second six are the other side.
        PaintFigure(FigureCell(sheet, id, cell), look,
                    index == 2 && column >= 6 && look.kind != FigureKind::kRouted, column % 6);
    }
    return sheet;
}

platform::Surface PaintBaseSheet(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const int first =
        static_cast<int>(GetSheet(id).scale == 2 ? SheetId::k3DBases50a : SheetId::k3DBases100a);
    for (int cell = 0; cell < SheetCellCount(id); ++cell) {
        PaintBase(art::CellOf(sheet, id, cell), static_cast<int>(id) - first, cell);
    }
    return sheet;
}

bool RegisterFigurePainters() {
    for (bool half : {false, true}) {
        for (int i = 0; i < 6; ++i) {
            RegisterSheetPainter(FigureSheet(i, half), &PaintFigureSheet);
        }
        for (int i = 0; i < 4; ++i) {
            RegisterSheetPainter(BaseSheet(i, half), &PaintBaseSheet);
        }
    }
    // The value says nothing about success; it is there so that the call can initialise
    // kRegistered, which is when the registering happens.
    return true;
}

const bool kRegistered = RegisterFigurePainters();

}  // namespace
