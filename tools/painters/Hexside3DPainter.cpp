// 3D pictures along hexsides and lanes: trails, roads and fords, walls (fence, embankment,
// stone), stream and creek pieces, creek crossings and the shoreline pieces. Pieces placed by
// an offset show what lies on their hexsides as seen through their destination.
#include <algorithm>
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"
#include "tools/drawing/Perspective.h"
#include "tools/drawing/Shore.h"

namespace {

using art::Cell;
using art::Color;

// Measures below are in full-size pixels and multiplied by this factor, so a sheet of scale 2 is
// drawn at half size. Many widths add a constant after the factor to keep thin lines visible: 9 *
// k + 1 gives 10 at full size and 5.5, not 5, at half.
double Scale(const Cell& cell) {
    return cell.scale == 2 ? 0.5 : 1.0;
}

// Bit n of `set` asks for a line from the centre to the middle of side n; 5, for example, draws
// sides 0 and 2. The disc fills the notches where the lines meet, and is all that appears when the
// set is empty.
void Spokes(const Cell& cell, int set, double width, Color color) {
    cell.Disc(0, 0, width / 2, color);
    for (int index = 0; index < 6; ++index) {
        if ((set >> index & 1) != 0) {
            double u, v;
            cell.hex.SideMiddle(index, &u, &v);
            // Lengthens the line by 2 units past the side's middle, whatever the distance: at 20
            // units the factor is 1.1 and the line ends at 22.
            const double reach = 1 + 2.0 / std::hypot(u, v);
            cell.Line(0, 0, u * reach, v * reach, width, color);
        }
    }
}

platform::Surface PaintRoutes3D(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const bool road = id == SheetId::k3DRoads100 || id == SheetId::k3DRoads50;
    const std::span<const int> shapes = ShapeTable();
    // Cell i shows entry i of the shape table, so the table's order fixes the sheet's layout.
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        const Cell cell = art::Cell3D(sheet, id, i, 0);
        const double k = Scale(cell);
        const int set = shapes[static_cast<std::size_t>(i)];
        if (road) {
            // All edges go down before the surface, so that at the centre the surface of one lane
            // covers the edge of another. At full size 6.5 over 10 leaves a rim of 1.75 on both
            // sides; at half size 3.5 over 5.5 leaves 1.
            Spokes(cell, set, 9 * k + 1, art::kRoadEdge);
            Spokes(cell, set, 6 * k + 0.5, art::kRoad);
        } else {
            Spokes(cell, set, 3 * k + 0.8, art::kTrail);
        }
    }
    return sheet;
}

platform::Surface PaintFords3D(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int e = 0; e < 6; ++e) {
        const Cell cell = art::CellOf(sheet, id, e);
        const double k = Scale(cell);
        double u, v;
        art::HexShape3D(cell.scale).SideMiddle(e, &u, &v);
        const double len = std::hypot(u, v);
        // The hex gives only the direction, a unit vector toward side e; the ford itself runs
        // through the cell's own centre, 30 * k each way.
        const double du = u / len * 30 * k;
        const double dv = v / len * 30 * k;
        cell.Line(-du, -dv, du, dv, 12 * k + 1, art::kWaterLight);
        cell.Line(-du, -dv, du, dv, 7 * k + 0.5, art::kShore);
        cell.ForEach([&](double pu, double pv, Color& px) {
            // Only pixels that still have exactly the ford bed's colour can turn to stone, so the
            // water beside it keeps its own. The hash takes just e and the position, which gives
            // the same speckles on every run. Adding 99 lifts negative coordinates before the cast
            // to unsigned: -40 becomes 19.
            if (px == art::kShore && art::Unit(e, static_cast<std::uint32_t>(pu * 2 + 99),
                                               static_cast<std::uint32_t>(pv * 2 + 99)) < 0.25) {
                px = art::kStone;
            }
        });
    }
    return sheet;
}

// The wall line of a column: 0 upper-left and lower-right sides, 1 top and bottom, 2 the others.
void WallEnds(int column, double k, double* u0, double* v0, double* u1, double* v1) {
    // v grows downward, and the slanting lines are centred 3 * k below the cell's centre. At full
    // size column 0 climbs from (-18.5, 19) to (18.5, -13), and column 2 falls from (-18.5, -13)
    // to (18.5, 19).
    const double base = column == 1 ? 0 : 3 * k;
    if (column == 1) {
        *u0 = -37 * k, *v0 = base, *u1 = 37 * k, *v1 = base;
    } else {
        const double dv = column == 0 ? 16 * k : -16 * k;
        *u0 = -18.5 * k, *v0 = base + dv, *u1 = 18.5 * k, *v1 = base - dv;
    }
}

platform::Surface PaintBlocked3D(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    // The row picks the kind of wall and the column its line. WallEnds gives the foot of the wall;
    // height is made by subtracting from v.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Cell cell = art::CellOf(sheet, id, row * 3 + column);
            const double k = Scale(cell);
            double u0, v0, u1, v1;
            WallEnds(column, k, &u0, &v0, &u1, &v1);
            if (row == 0) {
                // Rail fence: posts and two rails.
                const double height = 8 * k + 1;
                // Seven posts, one at each end of the line and five between, 9 pixels tall at full
                // size and 5 at half.
                for (int i = 0; i <= 6; ++i) {
                    const double s = i / 6.0;
                    const double u = u0 + (u1 - u0) * s;
                    const double v = v0 + (v1 - v0) * s;
                    cell.Line(u, v, u, v - height, 1.2 * k + 0.5, art::kFence);
                }
                cell.Line(u0, v0 - height * 0.45, u1, v1 - height * 0.45, 1.0, art::kFence);
                cell.Line(u0, v0 - height * 0.9, u1, v1 - height * 0.9, 1.0, art::kFence);
            } else if (row == 1) {
                // Earth bank: a brown ridge with its hatching.
                cell.Line(u0, v0, u1, v1, 9 * k + 1, art::kEmbank);
                // The lighter band is narrower and sits 2 * k higher, which leaves more brown
                // below it than above and shapes the ridge.
                cell.Line(u0, v0 - 2 * k, u1, v1 - 2 * k, 3 * k + 0.5,
                          art::Shade(art::kEmbank, 30));
                for (int i = 1; i < 10; ++i) {
                    const double s = i / 10.0;
                    const double u = u0 + (u1 - u0) * s;
                    const double v = v0 + (v1 - v0) * s;
                    cell.Line(u, v - 3 * k, u, v + 4 * k, 0.8, art::kInk);
                }
            } else {
                // Dry stone wall standing 6 pixels high, its top lighter.
                const double height = 6 * k + 0.5;
                // Stacks copies of the foot line in half-pixel steps into a solid face. At full
                // size the height is 6.5, so h from 0 to 5 is grey and 5.5, 6 and 6.5 are light.
                // The order matters: the lines overlap, and the light ones must come last.
                for (double h = 0; h <= height; h += 0.5) {
                    cell.Line(u0, v0 - h, u1, v1 - h, 2.5 * k + 0.5,
                              h > height - 1.5 ? art::kStoneLight : art::kWallGrey);
                }
                // Drawn after the face, whose lowest lines would otherwise cover it.
                cell.Line(u0, v0 + 1, u1, v1 + 1, 1.0, art::kWallGreyDark);
            }
        }
    }
    return sheet;
}

// The stretch of a hexside a watercourse piece shows: side index and its part from s0 to s1
// (0 at the side's first corner, clockwise).
struct Stretch {
    // Sides count clockwise from 0 at the top, so 1 is the upper-right and 5 the upper-left.
    int side;
    double s0;
    double s1;
};

// Returns how many entries of `out` it filled, one or two; the caller must provide room for two
// and read only that many. Pieces that share a case show the same water.
int Stretches(int piece, Stretch out[2]) {
    switch (piece) {
        case 25:
        case 20:
            out[0] = {4, 0, 1};
            return 1;
        case 11:
        case 2:
            out[0] = {5, 0, 1};
            return 1;
        case 16:
        case 19:
        case 23:
            // Side 5 ends where side 0 begins, so these stretches join around the upper-left
            // corner. The two cases below show a half on either side of that corner.
            out[0] = {5, 0, 1};
            out[1] = {0, 0, 0.5};
            return 2;
        case 17:
        case 14:
        case 22:
            out[0] = {5, 0.5, 1};
            return 1;
        case 18:
        case 13:
        case 21:
            out[0] = {0, 0, 0.5};
            return 1;
        case 3:
        case 10:
        case 6:
            // The same at the upper-right corner, where the second half of side 0 runs into side
            // 1.
            out[0] = {1, 0, 1};
            out[1] = {0, 0.5, 1};
            return 2;
        case 4:
        case 1:
        case 9:
            out[0] = {1, 0, 0.5};
            return 1;
        case 5:
        case 0:
        case 8:
            out[0] = {0, 0.5, 1};
            return 1;
        case 24:
        case 15:
            out[0] = {1, 0, 1};
            return 1;
        default:
            // Takes the numbers without a case, such as 7 and 12; a newly added piece would also
            // show the whole of side 2.
            out[0] = {2, 0, 1};
            return 1;
    }
}

platform::Surface PaintWatercourses3D(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const bool creek = id == SheetId::k3DCreeks100 || id == SheetId::k3DCreeks50;
    const int scale = GetSheet(id).scale;
    const art::HexShape hex = art::HexShape3D(scale);
    const double k = scale == 2 ? 0.5 : 1.0;
    const double width = (creek ? 3.5 : 5.5) * k + 0.6;
    for (int piece = 0; piece < kWatercoursePieceCount; ++piece) {
        // Pixels are set in sheet coordinates instead of through a Cell, because a piece's centre
        // lies at an offset from the hex centre the sides are measured from.
        const platform::Rect src = CellRect(id, WatercoursePieceCell(piece));
        const platform::Point offset = WatercoursePieceOffset(piece);
        // The offset counts whole steps of the scale.
        // NOLINTNEXTLINE(bugprone-integer-division)
        const double left = offset.x / scale - src.Width() / 2.0;
        // NOLINTNEXTLINE(bugprone-integer-division)
        const double top = offset.y / scale - src.Height() / 2.0;
        Stretch stretches[2];
        const int count = Stretches(piece, stretches);
        for (int y = 0; y < src.Height(); ++y) {
            for (int x = 0; x < src.Width(); ++x) {
                // Hex coordinates of the pixel's middle. With an offset of 30, scale 2 and a width
                // of 20, left is 15 - 10 = 5 and the first pixel is sampled at 5.5.
                const double u = left + x + 0.5;
                const double v = top + y + 0.5;
                // Larger than any real distance. Keeping the minimum over the stretches paints two
                // of them as one line, without a seam where they meet.
                double nearest = 1e9;
                for (int i = 0; i < count; ++i) {
                    double u0, v0, u1, v1;
                    hex.SideCorners(stretches[i].side, &u0, &v0, &u1, &v1);
                    // Just inside the side, so that the piece's edge does not halve the line.
                    const double pull = 1 - (width / 2) / hex.h;
                    // One factor for both ends moves a corner shared by two sides to the same
                    // point for each, so their lines still meet.
                    u0 *= pull, v0 *= pull, u1 *= pull, v1 *= pull;
                    const double du = u1 - u0;
                    const double dv = v1 - v0;
                    // Projects the pixel onto the side, 0 at the first corner and 1 at the second.
                    // The clamp then keeps the nearest point within the stretch, which rounds the
                    // line's ends.
                    double s = ((u - u0) * du + (v - v0) * dv) / (du * du + dv * dv);
                    s = std::clamp(s, stretches[i].s0, stretches[i].s1);
                    nearest = std::min(nearest, std::hypot(u0 + s * du - u, v0 + s * dv - v));
                }
                // A full-size stream is 6.1 wide: pixels within 3.05 are painted and those within
                // 1.85 get the shaded core. A half-size creek is 2.35 wide, and 1.175 - 1.2 is
                // below zero, so it has no core.
                if (nearest <= width / 2) {
                    const Color c = creek ? art::kCreek : art::kStream;
                    sheet.SetPixel(src.left + x, src.top + y,
                                   nearest < width / 2 - 1.2 ? art::Shade(c, 24) : c);
                }
            }
        }
    }
    return sheet;
}

platform::Surface PaintCrossings3D(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    // Columns: top, upper-right and upper-left sides; the cells stand at (0, -12), (31, -6) and
    // (-31, -6) from the hex centre.
    const int sides[3] = {0, 1, 5};
    const double places[3][2] = {{0, -12}, {31, -6}, {-31, -6}};
    for (int column = 0; column < 3; ++column) {
        const Cell cell = art::CellOf(sheet, id, column);
        const double k = Scale(cell);
        double u, v;
        art::HexShape3D(cell.scale).SideMiddle(sides[column], &u, &v);
        const double len = std::hypot(u, v);
        const double du = u / len * 15 * k;
        const double dv = v / len * 15 * k;
        // Moves the side's middle from hex to cell coordinates. Were the top side's middle at (0,
        // -20), its crossing would be centred at (0, -8) in the cell.
        const double cu = u - places[column][0] * k;
        const double cv = v - places[column][1] * k;
        cell.Line(cu - du, cv - dv, cu + du, cv + dv, 11 * k + 1, art::kInk);
        cell.Line(cu - du, cv - dv, cu + du, cv + dv, 8 * k + 0.5, art::Rgb(150, 108, 66));
        // Seven planks at quarter steps, none at the deck's very ends. (-dv, du) is square to the
        // deck, and 0.3 of 15 reaches 4.5 to either side at full size.
        for (int i = -3; i <= 3; ++i) {
            const double pu = cu + du * i / 4.0;
            const double pv = cv + dv * i / 4.0;
            cell.Line(pu - dv * 0.3, pv + du * 0.3, pu + dv * 0.3, pv - du * 0.3, 0.8,
                      art::Rgb(110, 76, 44));
        }
    }
    return sheet;
}

platform::Surface PaintShore3D(SheetId id, bool winter) {
    // Of the painters registered below, only this one uses the winter flag; the others paint the
    // same picture for both seasons.
    const int scale = GetSheet(id).scale;
    return art::PaintShorePieces(id, winter, art::HexShape3D(scale),
                                 {7, 1.5, 0.3, 0.45, 0.5, scale == 2 ? 0.75 : 1.5});
}

// Initialising this constant is what registers the painters. Both scales share a function, since
// each reads the scale from its sheet or cell. The chain stops at the first registration that
// returns false.
const bool kRegistered = RegisterSheetPainter(SheetId::k3DTrails100, &PaintRoutes3D) &&
                         RegisterSheetPainter(SheetId::k3DTrails50, &PaintRoutes3D) &&
                         RegisterSheetPainter(SheetId::k3DRoads100, &PaintRoutes3D) &&
                         RegisterSheetPainter(SheetId::k3DRoads50, &PaintRoutes3D) &&
                         RegisterSheetPainter(SheetId::k3DFords100, &PaintFords3D) &&
                         RegisterSheetPainter(SheetId::k3DFords50, &PaintFords3D) &&
                         RegisterSheetPainter(SheetId::k3DBlocked100, &PaintBlocked3D) &&
                         RegisterSheetPainter(SheetId::k3DBlocked50, &PaintBlocked3D) &&
                         RegisterSheetPainter(SheetId::k3DStreams100, &PaintWatercourses3D) &&
                         RegisterSheetPainter(SheetId::k3DStreams50, &PaintWatercourses3D) &&
                         RegisterSheetPainter(SheetId::k3DCreeks100, &PaintWatercourses3D) &&
                         RegisterSheetPainter(SheetId::k3DCreeks50, &PaintWatercourses3D) &&
                         RegisterSheetPainter(SheetId::k3DBridges100, &PaintCrossings3D) &&
                         RegisterSheetPainter(SheetId::k3DBridges50, &PaintCrossings3D) &&
                         RegisterSheetPainter(SheetId::k3DHexEdges100, &PaintShore3D) &&
                         RegisterSheetPainter(SheetId::k3DHexEdges50, &PaintShore3D);

}  // namespace
