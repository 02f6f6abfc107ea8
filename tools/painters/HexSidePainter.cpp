// Hexside features: streams, creeks, creek crossings, stone walls, rail fences and embankments,
// drawn along the sides of the hex as the display centres the cell on it.
#include <algorithm>
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"

namespace {

enum Row { kStream = 0, kCreek = 1, kCrossing = 2, kStoneWall = 3, kFence = 4, kEmbank = 5 };

struct Side {
    double u0, v0, u1, v1;
    double Length() const { return std::hypot(u1 - u0, v1 - v0); }
    // The point at fraction s along the side, moved `off` toward the hex centre.
    void At(double s, double off, double* u, double* v) const {
        const double len = Length();
        const double nu = -(v1 - v0) / len;
        const double nv = (u1 - u0) / len;
        // Corners run clockwise, so this normal points into the hex.
        *u = u0 + s * (u1 - u0) + off * nu;
        *v = v0 + s * (v1 - v0) + off * nv;
    }
};

Side SideOf(const art::Cell& cell, int index) {
    Side s{};
    cell.hex.SideCorners(index, &s.u0, &s.v0, &s.u1, &s.v1);
    return s;
}

// A line along the side through `steps` points from fraction `from` to `to`, each moved toward
// the centre by offset(i).
template <typename Offset>
void Trace(const art::Cell& cell, const Side& side, int steps, double from, double to,
           Offset offset, double width, art::Color color) {
    double pu, pv;
    side.At(from, offset(0, from), &pu, &pv);
    for (int i = 1; i <= steps; ++i) {
        const double s = from + (to - from) * i / steps;
        double u, v;
        side.At(s, offset(i, s), &u, &v);
        cell.Line(pu, pv, u, v, width, color);
        pu = u;
        pv = v;
    }
}

// Calls mark(s) at evenly spaced fractions s of the side, both ends included.
template <typename Mark>
void Marks(const Side& side, double spacing, Mark mark) {
    const int count = std::max(1, static_cast<int>(side.Length() / spacing));
    for (int i = 0; i <= count; ++i) {
        mark(static_cast<double>(i) / count);
    }
}

void Wavy(const art::Cell& cell, const Side& side, double amplitude, double width,
          art::Color color) {
    // A little beyond both corners, so that the water runs on into the next side.
    Trace(
        cell, side, 16, -0.08, 1.08,
        [amplitude](int, double s) { return amplitude * std::sin(s * 6.2832 * 1.5); }, width,
        color);
}

void Wall(const art::Cell& cell, const Side& side, double k) {
    Trace(
        cell, side, 1, 0, 1, [](int, double) { return 0.0; }, 2.6 * k + 0.6, art::kWallGreyDark);
    Marks(side, 2.6 * k + 0.4, [&](double s) {
        double u, v;
        side.At(s, 0, &u, &v);
        cell.Disc(u, v, 0.9 * k + 0.2, art::kWallGrey);
    });
}

void Fence(const art::Cell& cell, const Side& side, double k) {
    const int zigs = std::max(1, static_cast<int>(side.Length() / (3.0 * k + 0.5)));
    Trace(
        cell, side, zigs, 0, 1,
        [k](int i, double) { return i == 0 ? 0.0 : (i % 2 == 0 ? -1.2 : 1.2) * k; }, 1.0,
        art::kFence);
}

void Embankment(const art::Cell& cell, const Side& side, double k) {
    Trace(
        cell, side, 1, 0, 1, [](int, double) { return 0.0; }, 1.6 * k + 0.4, art::kEmbank);
    // Hatches on the hex's own side of the line: the slope falls toward it.
    Marks(side, 2.5 * k + 0.5, [&](double s) {
        double a, b, c, d;
        side.At(s, 0, &a, &b);
        side.At(s, 3.2 * k + 0.6, &c, &d);
        cell.Line(a, b, c, d, 0.9, art::kEmbank);
    });
}

void Crossing(const art::Cell& cell, const Side& side, double k) {
    double mu, mv, iu, iv, ou, ov;
    side.At(0.5, 0, &mu, &mv);
    side.At(0.5, 4 * k + 0.5, &iu, &iv);
    side.At(0.5, -4 * k - 0.5, &ou, &ov);
    cell.Line(iu, iv, ou, ov, 5 * k + 1, art::kInk);
    cell.Line(iu, iv, ou, ov, 3.4 * k + 0.4, art::kRoad);
}

platform::Surface PaintHexSides(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const art::Cell cell = art::CellOf(sheet, id, row * 7 + column);
            const double k = cell.scale == 2 ? 0.5 : 1.0;
            // Rows 0, 1, 3, 4: column v - 1 for the set v of the hex's own sides 1, 2 and 4.
            const int own = column + 1;
            for (int index = 0; index < 6; ++index) {
                const Side side = SideOf(cell, index);
                const bool ownSide = index < 3 && (own >> index & 1) != 0;
                switch (row) {
                    case kStream:
                        if (ownSide) {
                            Wavy(cell, side, 0.9 * k, 1.4 * k + 1.0, art::kStream);
                        }
                        break;
                    case kCreek:
                        if (ownSide) {
                            Wavy(cell, side, 1.1 * k, 2.2 * k + 1.2, art::kCreek);
                        }
                        break;
                    case kCrossing:
                        if (index == column && column < 3) {
                            Crossing(cell, side, k);
                        }
                        break;
                    case kStoneWall:
                        if (ownSide) {
                            Wall(cell, side, k);
                        }
                        break;
                    case kFence:
                        if (ownSide) {
                            Fence(cell, side, k);
                        }
                        break;
                    case kEmbank:
                        if (index == column) {
                            Embankment(cell, side, k);
                        }
                        break;
                }
            }
        }
    }
    return sheet;
}

const bool kRegistered = RegisterSheetPainter(SheetId::kHexSides100, &PaintHexSides) &&
                         RegisterSheetPainter(SheetId::kHexSides50, &PaintHexSides);

}  // namespace
