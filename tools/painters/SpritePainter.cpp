// The sprite sheets of the combat animations: a gun's muzzle flash and smoke per facing (12
// frames), a line's volley per facing (11 frames), and the impacts: five artillery bursts, the
// puffs of small-arms fire and a melee clash (11 frames each). Every frame is centred on the
// point the display plays it at; the smoke thins to nothing by the last frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Figures.h"
#include "tools/painters/FigureSheets.h"

namespace {

using art::Cell;
using art::Color;
using platform::Rgb;

constexpr Color kFlashCore = Rgb(255, 250, 210);
constexpr Color kFlash = Rgb(255, 206, 64);
constexpr Color kFire = Rgb(236, 112, 28);
constexpr Color kFireDark = Rgb(178, 54, 20);
constexpr Color kSmoke = Rgb(226, 226, 220);
constexpr Color kSmokeDark = Rgb(92, 88, 84);
constexpr Color kDirt = Rgb(118, 88, 56);
constexpr Color kDust = Rgb(190, 170, 130);
constexpr Color kSteel = Rgb(230, 234, 242);

// A cell being painted: hex-relative drawing at the sheet's scale, full-size measures.
struct Frame {
    Cell cell;
    double k;
    std::uint32_t seed;

    void Disc(double u, double v, double r, Color c) const {
        cell.Disc(u * k, v * k, std::max(0.5, r * k), c);
    }
    void Line(double u0, double v0, double u1, double v1, double w, Color c) const {
        cell.Line(u0 * k, v0 * k, u1 * k, v1 * k, std::max(0.9, w * k), c);
    }
    // A round cloud lit from the upper left, `density` of its pixels set (thinner at the rim).
    void Puff(double u, double v, double r, Color base, double density, int salt) const {
        const double cu = u * k, cv = v * k, rr = std::max(0.8, r * k);
        cell.ForEach([&](double pu, double pv, Color& px) {
            const double du = (pu - cu) / rr, dv = (pv - cv) / rr;
            const double d2 = du * du + dv * dv;
            if (d2 > 1) {
                return;
            }
            const double keep = density * (1 - 0.45 * d2 * d2);
            const auto x = static_cast<std::uint32_t>(pu * 2 + 4000);
            const auto y = static_cast<std::uint32_t>(pv * 2 + 4000);
            if (art::Unit(seed, x, y, static_cast<std::uint32_t>(salt)) < keep) {
                px = art::NotKey(art::Shade(base, static_cast<int>((-du - dv) * 16)));
            }
        });
    }
    // A tongue of fire from (u, v) toward (du, dv), `length` long.
    void Tongue(double u, double v, double du, double dv, double length, double width) const {
        const double n = std::max(1e-6, std::hypot(du, dv));
        const double eu = du / n * length, ev = dv / n * length;
        Line(u, v, u + eu, v + ev, width, kFire);
        Line(u, v, u + eu * 0.7, v + ev * 0.7, width * 0.6, kFlash);
        Disc(u, v, width * 0.45, kFlashCore);
    }
    double Rand(int i, int salt) const {
        return art::Unit(seed, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(salt));
    }
};

Frame FrameOf(platform::Surface& sheet, SheetId id, int index) {
    const Cell cell = art::CellOf(sheet, id, index);
    // The same seed for a sheet and its half-size pair.
    const SheetSpec& grid = GetSheet(id);
    return {cell, cell.scale == 2 ? 0.5 : 1.0,
            art::Hash(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(grid.perRow),
                      static_cast<std::uint32_t>(grid.cell.height))};
}

// The screen direction of a facing in the terrain's projection.
void Toward(int facing, double* du, double* dv) {
    const art::Heading h = art::HeadingOf(facing);
    *du = h.x;
    *dv = -h.y / 2;
}

// The thinning of smoke over frames first..last.
double Fade(int t, int first, int last) {
    return std::clamp(1.0 - 0.85 * (t - first) / std::max(1, last - first), 0.1, 1.0);
}

// The muzzles that fire in a frame of half size `halfW` x `halfH` played at the map's fire
// offset: those inside it, or the nearest pulled in when none is.
std::vector<FirePoint> MuzzlesInFrame(bool artillery, int facing, double halfW, double halfH) {
    const FirePoint offset = FireOffset(facing, artillery);
    std::vector<FirePoint> inside;
    FirePoint nearest{0, 0};
    double best = 1e9;
    for (FirePoint p : MuzzlePoints(artillery, facing)) {
        p.u -= offset.u;
        p.v -= offset.v;
        if (std::fabs(p.u) <= halfW && std::fabs(p.v) <= halfH) {
            inside.push_back(p);
        }
        const double d = std::hypot(p.u, p.v);
        if (d < best) {
            best = d;
            nearest = {std::clamp(p.u, -halfW, halfW), std::clamp(p.v, -halfH, halfH)};
        }
    }
    if (inside.empty()) {
        inside.push_back(nearest);
    }
    return inside;
}

void PaintGunFrame(const Frame& f, int facing, int t) {
    double du, dv;
    Toward(facing, &du, &dv);
    // One gun's mouth lies in the frame.
    const FirePoint m = MuzzlesInFrame(true, facing, 17, 10).front();
    if (t <= 2) {
        f.Tongue(m.u, m.v, du, dv, t == 1 ? 13 : t == 0 ? 9 : 6, t == 1 ? 5 : 4);
    }
    if (t >= 1) {
        // The cloud rolls forward and spreads, kept inside the 40 x 24 frame.
        const double reach = std::min(1.0, t / 8.0);
        const double r = std::min(10.5, 3.5 + 0.8 * t);
        const double u = std::clamp(m.u + du * (3 + 9 * reach), -19 + r, 19 - r);
        const double v = std::clamp(m.v + dv * (3 + 9 * reach) - 0.3 * t, -11 + r / 2, 11 - r / 2);
        const double density = t <= 2 ? 0.9 : Fade(t, 3, 11);
        f.Puff(u, v, r, kSmoke, density, t);
        f.Puff(u - du * r * 0.6, v + 1, r * 0.6, art::Shade(kSmoke, -18), density * 0.9, t + 20);
    }
}

void PaintVolleyFrame(const Frame& f, int facing, int t) {
    double du, dv;
    Toward(facing, &du, &dv);
    const std::vector<FirePoint> muzzles = MuzzlesInFrame(false, facing, 35, 22);
    const int n = static_cast<int>(muzzles.size());
    for (int i = 0; i < n; ++i) {
        const double mu = muzzles[static_cast<std::size_t>(i)].u;
        const double mv = muzzles[static_cast<std::size_t>(i)].v;
        // A ragged volley: every other musket first.
        const bool fired = t >= 1 || i % 2 == 0;
        if (t >= 2) {
            const double drift = 1.6 * t;
            const double r = std::min(9.0, 2.5 + 0.75 * t);
            const double u = std::clamp(mu + du * drift, -36 + r, 36 - r);
            const double v = std::clamp(mv + dv * drift - 0.3 * t, -24 + r / 2, 24 - r / 2);
            f.Puff(u, v, r, kSmoke, t == 2 ? 0.95 : Fade(t, 3, 10), i * 16 + t);
        }
        if (fired && t <= 2) {
            f.Tongue(mu, mv, du, dv, t == 1 ? 5.5 : 3.5, t == 1 ? 2.6 : 2);
        }
    }
}

// Five bursts of artillery fire, the puffs of musketry and a melee, frame t of 11.
void PaintImpactFrame(const Frame& f, int row, int t) {
    const double fade = Fade(t, 2, 10);
    switch (row) {
        case 0: {
            // Round shot ploughing in: a fountain of earth and a dust cloud.
            for (int i = 0; i < 9; ++i) {
                const double vx = (f.Rand(i, 1) - 0.5) * 5;
                const double vy = 4 + f.Rand(i, 2) * 4;
                const double u = vx * t, v = std::min(6.0, -vy * t + 0.55 * t * t);
                if (t >= 1) {
                    f.Disc(u, v, 1.6 - 0.08 * t, art::Shade(kDirt, static_cast<int>(i * 4) - 16));
                }
            }
            f.Puff(0, 4 - 0.4 * t, 5 + 1.6 * t, kDust, t == 0 ? 1 : fade, t);
            break;
        }
        case 1: {
            // A shell bursting overhead: flash, fire, a ring of black smoke, fragments.
            const double y = -18;
            if (t <= 2) {
                f.Disc(0, y, 4 + 3 * t, t == 0 ? kFlashCore : kFire);
                f.Disc(0, y, 2 + 2 * t, kFlash);
            }
            if (t >= 2) {
                f.Puff(0, y - 0.6 * t, std::min(20.0, 8 + 1.2 * t), kSmokeDark, fade, t);
                for (int i = 0; i < 6 && t <= 6; ++i) {
                    const double a = f.Rand(i, 3) * 6.283;
                    const double r = 4 + 3 * t;
                    f.Line(r * std::cos(a), y + r * std::sin(a) * 0.7 + t, (r + 2) * std::cos(a),
                           y + (r + 2) * std::sin(a) * 0.7 + t, 1, kSmokeDark);
                }
            }
            break;
        }
        case 2: {
            // A shell on the ground: a fireball, then a column of smoke and earth.
            if (t <= 3) {
                f.Disc(0, -4 - 2 * t, 5 + 3 * t, t == 0 ? kFlashCore : kFireDark);
                f.Disc(0, -4 - 2 * t, 3 + 2 * t, kFire);
                f.Disc(0, -3 - 2 * t, 1 + t, kFlash);
            }
            if (t >= 2) {
                f.Puff(0, -10 - 1.2 * t, std::min(18.0, 7 + 1.2 * t), kSmokeDark, fade, t);
                f.Puff(0, 3, std::min(22.0, 6 + 1.6 * t), kDust, fade * 0.8, t + 30);
            }
            for (int i = 0; i < 6 && t >= 1 && t <= 7; ++i) {
                const double vx = (f.Rand(i, 4) - 0.5) * 7;
                f.Disc(vx * t, std::min(6.0, -5 * t + 0.6 * t * t), 1.3, kDirt);
            }
            break;
        }
        case 3: {
            // Canister: a spray of strikes across the target.
            for (int i = 0; i < 14; ++i) {
                const int start = static_cast<int>(f.Rand(i, 5) * 4);
                if (t < start) {
                    continue;
                }
                const double u = (f.Rand(i, 6) - 0.5) * 56;
                const double v = (f.Rand(i, 7) - 0.5) * 22 + 4;
                const int age = t - start;
                f.Puff(u, v - 0.8 * age, std::min(6.0, 1.5 + 0.8 * age), kDust, Fade(age, 0, 8),
                       i * 11 + t);
                if (age == 0) {
                    f.Disc(u, v, 1.2, kFlash);
                }
            }
            break;
        }
        case 4: {
            // A howitzer shell: the largest burst, fire and a tall cloud.
            if (t <= 3) {
                f.Disc(0, -6 - 2 * t, 7 + 4 * t, t == 0 ? kFlashCore : kFireDark);
                f.Disc(0, -6 - 2 * t, 5 + 3 * t, kFire);
                f.Disc(0, -6 - 2 * t, 2 + 1.5 * t, kFlash);
                for (int i = 0; i < 10; ++i) {
                    const double a = f.Rand(i, 8) * 6.283;
                    const double r = 8 + 4 * t;
                    f.Line(r * 0.7 * std::cos(a), -6 + r * 0.6 * std::sin(a), r * std::cos(a),
                           -6 + r * 0.8 * std::sin(a), 1, kFlash);
                }
            }
            if (t >= 2) {
                f.Puff(0, -12 - 1.4 * t, std::min(22.0, 10 + 1.4 * t), kSmokeDark, fade, t);
                f.Puff(-6, 2, std::min(16.0, 6.0 + t), kSmoke, fade * 0.8, t + 40);
                f.Puff(7, 3, std::min(14.0, 5.0 + t), kDust, fade * 0.8, t + 50);
            }
            break;
        }
        case 5: {
            // Musketry: puffs of dust where the balls strike, a spark at each strike.
            for (int i = 0; i < 11; ++i) {
                const int start = static_cast<int>(f.Rand(i, 9) * 6);
                if (t < start) {
                    continue;
                }
                const int age = t - start;
                const double u = (f.Rand(i, 10) - 0.5) * 48;
                const double v = (f.Rand(i, 11) - 0.5) * 18 + 4;
                f.Puff(u, v - 0.7 * age, std::min(7.0, 2.4 + 0.9 * age), kDust, Fade(age, 0, 6),
                       i * 13 + t);
                if (age == 0) {
                    f.Disc(u, v, 1.3, kFlash);
                }
            }
            if (t <= 1) {
                f.Puff(0, 0, 5, kSmoke, 0.8, 99);
            }
            break;
        }
        default: {
            // Melee: blades crossing in a cloud of dust, glints flying.
            f.Puff(0, 0, std::min(26.0, 12 + 1.5 * t), kDust, t < 8 ? 0.55 : fade, t);
            if (t <= 8) {
                const double swing = (t % 3 - 1) * 3.5;
                f.Line(-12, -10 + swing, 10, 8 - swing, 1.6, kSteel);
                f.Line(12, -12 - swing, -10, 9 + swing, 1.6, kSteel);
                f.Line(-12, -10 + swing, -14, -12 + swing, 2.4, Rgb(90, 66, 40));
                f.Line(12, -12 - swing, 14, -14 - swing, 2.4, Rgb(90, 66, 40));
                const double su = f.Rand(t, 12) * 8 - 4;
                const double sv = f.Rand(t, 13) * 6 - 3;
                for (int i = 0; i < 4; ++i) {
                    const double a = i * 0.785 + t;
                    f.Line(su - 4 * std::cos(a), sv - 4 * std::sin(a), su + 4 * std::cos(a),
                           sv + 4 * std::sin(a), 1.2, kFlash);
                }
                f.Disc(su, sv, 1.8, kFlashCore);
            }
            break;
        }
    }
}

platform::Surface PaintSprites(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const SheetSpec& grid = GetSheet(id);
    for (int cell = 0; cell < SheetCellCount(id); ++cell) {
        const Frame f = FrameOf(sheet, id, cell);
        const int row = cell / grid.perRow;
        const int t = cell % grid.perRow;
        if (id == SheetId::k3DArtillery100 || id == SheetId::k3DArtillery50) {
            PaintGunFrame(f, row, t);
        } else if (id == SheetId::k3DInfantry100 || id == SheetId::k3DInfantry50) {
            PaintVolleyFrame(f, row, t);
        } else {
            PaintImpactFrame(f, row, t);
        }
    }
    return sheet;
}

const bool kRegistered = RegisterSheetPainter(SheetId::k3DArtillery100, &PaintSprites) &&
                         RegisterSheetPainter(SheetId::k3DArtillery50, &PaintSprites) &&
                         RegisterSheetPainter(SheetId::k3DInfantry100, &PaintSprites) &&
                         RegisterSheetPainter(SheetId::k3DInfantry50, &PaintSprites) &&
                         RegisterSheetPainter(SheetId::k3DExplosion100, &PaintSprites) &&
                         RegisterSheetPainter(SheetId::k3DExplosion50, &PaintSprites);

}  // namespace
