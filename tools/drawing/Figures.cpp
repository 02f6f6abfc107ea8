/*
 * Draws soldiers, horses, guns, wagons, standards and gunboats out of simple filled shapes.
 * Standing figures are built in screen units around a foot point, while wheeled pieces and the
 * hull are placed on a ground plane and projected through Sketch::U and Sketch::V; Sketch scales
 * both by k before they reach the cell. Solid bodies are stacks of flat slices drawn from the
 * bottom up. There is no depth buffer: later shapes cover earlier ones, so the order of the calls
 * decides what is in front, and several functions choose it from the heading.
 */
#include "tools/drawing/Figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

using platform::Rgb;

constexpr Color kBlackHat = Rgb(30, 28, 30);
constexpr Color kSkin = Rgb(228, 184, 146);
constexpr Color kHair = Rgb(74, 52, 34);
constexpr Color kShoe = Rgb(34, 30, 28);
constexpr Color kBelt = Rgb(244, 242, 232);
constexpr Color kStock = Rgb(112, 76, 44);
constexpr Color kSteel = Rgb(196, 200, 210);
constexpr Color kPack = Rgb(118, 86, 52);
constexpr Color kWood = Rgb(124, 88, 52);
constexpr Color kWoodDark = Rgb(84, 58, 34);
constexpr Color kIron = Rgb(52, 52, 58);
constexpr Color kBronze = Rgb(150, 112, 52);
constexpr Color kGoldTrim = Rgb(236, 196, 70);
constexpr Color kCanvas = Rgb(236, 230, 212);
// Horse picks one with Hash(...) % 4, so the array's length and that modulus have to change
// together.
constexpr Color kHorses[4] = {Rgb(118, 70, 38), Rgb(86, 52, 30), Rgb(150, 96, 52), Rgb(60, 46, 38)};

double Sign(double x) {
    return x < 0 ? -1 : 1;
}

// The screen side toward which a figure turned to `h` looks: east or west, east for north and
// south.
double Look(Heading h) {
    // Facings 0 and 3 have x = 0 and the other four about 0.87 either way, so 0.1 separates them
    // clearly. The result is a factor of 1 or -1 that mirrors offsets, so it must not be 0.
    return std::fabs(h.x) < 0.1 ? 1 : Sign(h.x);
}

}  // namespace

Heading HeadingOf(int facing) {
    // Facing 0 is north and the facings go clockwise in steps of 60 degrees: 1 gives (0.87, 0.5),
    // 3 gives (0, -1). Values outside 0..5 wrap, -1 to 5.
    const double angle = (90.0 - 60.0 * (((facing % 6) + 6) % 6)) * 3.14159265358979 / 180;
    Heading h{std::cos(angle), std::sin(angle)};
    // The cosine of 90 degrees comes out as a tiny remainder instead of 0; snapping it keeps its
    // sign from leaking into later choices.
    if (std::fabs(h.x) < 1e-9) {
        h.x = 0;
    }
    return h;
}

// A quarter turn to the right: north (0, 1) becomes east (1, 0).
Heading Across(Heading h) {
    return {h.y, -h.x};
}

void Sketch::Line(double u0, double v0, double u1, double v1, double width, Color c) const {
    cell.Line(u0 * k, v0 * k, u1 * k, v1 * k, std::max(0.9, width * k), c);
}

// A radius of at least half a pixel keeps hubs, hands and hat tips from vanishing at small scales.
void Sketch::Disc(double u, double v, double radius, Color c) const {
    cell.Disc(u * k, v * k, std::max(0.5, radius * k), c);
}

void Sketch::Ellipse(double u, double v, double ru, double rv, Color c) const {
    cell.Ellipse(u * k, v * k, std::max(0.5, ru * k), std::max(0.5, rv * k), c);
}

// Fills by the even-odd rule, so the points must go round the outline in order; a self-crossing
// outline leaves holes. count must be at least 1, as u[0] and v[0] are read before the loop.
void Sketch::Polygon(const double* u, const double* v, int count, Color c) const {
    double u0 = u[0], u1 = u[0], v0 = v[0], v1 = v[0];
    for (int i = 1; i < count; ++i) {
        u0 = std::min(u0, u[i]);
        u1 = std::max(u1, u[i]);
        v0 = std::min(v0, v[i]);
        v1 = std::max(v1, v[i]);
    }
    const Color key = NotKey(c);
    const int left = std::max(cell.rect.left, static_cast<int>(std::floor(cell.cx + u0 * k)));
    const int right = std::min(cell.rect.right, static_cast<int>(std::ceil(cell.cx + u1 * k)) + 1);
    const int top = std::max(cell.rect.top, static_cast<int>(std::floor(cell.cy + v0 * k)));
    const int bottom =
        std::min(cell.rect.bottom, static_cast<int>(std::ceil(cell.cy + v1 * k)) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double pu = (x - cell.cx + 0.5) / k;
            const double pv = (y - cell.cy + 0.5) / k;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the outline.
            for (int i = 0, j = count - 1; i < count; j = i++) {
                // An edge counts only when its ends lie on different sides of the pixel's row.
                // That also skips horizontal edges, so the division by v[j] - v[i] is never by
                // zero, and a corner shared by two edges is not counted wrongly.
                if ((v[i] > pv) != (v[j] > pv) &&
                    pu < (u[j] - u[i]) * (pv - v[i]) / (v[j] - v[i]) + u[i]) {
                    inside = !inside;
                }
            }
            if (inside) {
                cell.sheet->SetPixel(x, y, key);
            }
        }
    }
}

namespace {

// Calls fn(x, y, along, across) for the cell pixels whose ground point at height z lies within
// `reach` of (gx, gy); along and across measured from it on `axis`.
template <class Fn>
void ForGround(const Sketch& s, double gx, double gy, double z, Heading axis, double reach, Fn fn) {
    const Cell& c = s.cell;
    const double cu = Sketch::U(gx) * s.k;
    const double cv = Sketch::V(gy, z) * s.k;
    const double ru = reach * s.k + 1;
    // The ground is seen at a slant that halves its depth on screen, so the box needs half the
    // reach vertically. The added 1 covers rounding.
    const double rv = reach * s.k / 2 + 1;
    const int left = std::max(c.rect.left, static_cast<int>(std::floor(c.cx + cu - ru)));
    const int right = std::min(c.rect.right, static_cast<int>(std::ceil(c.cx + cu + ru)));
    const int top = std::max(c.rect.top, static_cast<int>(std::floor(c.cy + cv - rv)));
    const int bottom = std::min(c.rect.bottom, static_cast<int>(std::ceil(c.cy + cv + rv)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Back from the screen to the ground plane at height z.
            const double dx = (x - c.cx + 0.5) / s.k - gx;
            // Undoes v = -y / 2 - z. A ground point with y = 10 at z = 4 shows at v = -9, and -2 *
            // (-9 + 4) - 10 = 0, no distance from itself.
            const double dy = -2 * ((y - c.cy + 0.5) / s.k + z) - gy;
            // The second value is the distance along Across(axis), so it is positive to the right
            // of the axis.
            fn(x, y, dx * axis.x + dy * axis.y, dx * axis.y - dy * axis.x);
        }
    }
}

}  // namespace

void Sketch::GroundBar(double x, double y, double z, Heading axis, double half, double radius,
                       Color fill, Color edge, double edgeWidth) const {
    // First the shape's pixels, then the border: those within the edge's width (in screen
    // pixels, at least one) of a pixel outside.
    const int left = cell.rect.left;
    const int top = cell.rect.top;
    const int width = cell.rect.Width();
    const int height = cell.rect.Height();
    // The border test looks at neighbours, so the whole shape has to be known before any pixel is
    // coloured. The mask counts from the cell's corner.
    std::vector<char> inside(static_cast<std::size_t>(width * height), 0);
    ForGround(*this, x, y, z, axis, half + radius + 2, [&](int px, int py, double al, double ac) {
        // Zero beside the straight part, then the distance past its end; hypot turns that excess
        // into a round cap.
        const double along = std::max(0.0, std::fabs(al) - half);
        if (std::hypot(along, ac) <= radius) {
            inside[static_cast<std::size_t>((py - top) * width + px - left)] = 1;
        }
    });
    // The width is never negative, so adding a half and truncating rounds it.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const int border = std::max(1, static_cast<int>(edgeWidth * k + 0.5));
    // Positions beyond the cell count as outside, so a shape cut off by the cell gets a border
    // along the cut.
    auto in = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < width && py < height &&
               inside[static_cast<std::size_t>(py * width + px)] != 0;
    };
    const Color f = NotKey(fill);
    const Color e = NotKey(edge);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            if (!in(px, py)) {
                continue;
            }
            bool rim = false;
            for (int dy = -border; dy <= border && !rim; ++dy) {
                for (int dx = -border; dx <= border && !rim; ++dx) {
                    // Distance is counted in steps across plus steps down, so a border of 1 looks
                    // at the four direct neighbours and not at the diagonals. The loops end at the
                    // first pixel found outside.
                    rim = std::abs(dx) + std::abs(dy) <= border && !in(px + dx, py + dy);
                }
            }
            cell.sheet->SetPixel(left + px, top + py, rim ? e : f);
        }
    }
}

// a is the half-length along the axis and b the half-width across it; both are divisors and must
// be above zero. It has no border, unlike GroundBar.
void Sketch::GroundEllipse(double x, double y, double z, Heading axis, double a, double b,
                           Color c) const {
    const Color f = NotKey(c);
    ForGround(*this, x, y, z, axis, std::max(a, b) + 1, [&](int px, int py, double al, double ac) {
        if ((al / a) * (al / a) + (ac / b) * (ac / b) <= 1) {
            cell.sheet->SetPixel(px, py, f);
        }
    });
}

using platform::Rgb;

Uniform SideUniform(int side, Hat hat) {
    // Any side other than 0 gets the second uniform; SideColour makes the same split, and the two
    // should stay matched.
    if (side == 0) {
        return {Rgb(50, 82, 180), Rgb(222, 196, 140), Rgb(226, 216, 186), kSkin, hat};
    }
    return {Rgb(206, 40, 32), Rgb(246, 240, 226), Rgb(238, 232, 218), kSkin, hat};
}

Uniform NativeUniform(int side) {
    Uniform u{Rgb(172, 104, 66), side == 0 ? Rgb(52, 84, 178) : Rgb(206, 38, 30), Rgb(150, 110, 66),
              Rgb(172, 104, 66), Hat::kFeather};
    // Makes Soldier draw a strap and a waistband in the facing colour instead of belts or a pack,
    // and Horse leave out the rider's crossbelt.
    u.bareChest = true;
    return u;
}

// A stronger tone than the side's uniform, used for the standards and the gunboat's upper hull.
Color SideColour(int side) {
    return side == 0 ? Rgb(34, 70, 176) : Rgb(204, 30, 28);
}

namespace {

void HatOf(const Sketch& s, double u, double top, Hat hat, const Uniform& dress, double look,
           bool front) {
    switch (hat) {
        case Hat::kTricorne:
            s.Ellipse(u, top + 1.4, 2.8, 1.0, kBlackHat);
            s.Disc(u, top + 0.6, 1.3, kBlackHat);
            break;
        case Hat::kMitre:
            s.Line(u, top + 1.4, u, top - 3.2, 2.8, dress.coat);
            s.Line(u - look * 0.6, top + 0.8, u - look * 0.3, top - 2.6, 1.2,
                   front ? dress.facings : dress.coat);
            s.Disc(u, top - 3.4, 0.8, dress.facings);
            break;
        case Hat::kBearskin:
            s.Ellipse(u, top - 1.0, 2.0, 3.0, kBlackHat);
            break;
        case Hat::kRound:
            s.Ellipse(u, top + 1.5, 2.6, 0.8, Rgb(64, 48, 36));
            s.Ellipse(u, top + 0.5, 1.4, 1.3, Rgb(64, 48, 36));
            break;
        case Hat::kHelmet:
            s.Ellipse(u, top + 0.8, 1.9, 1.5, kBlackHat);
            s.Line(u - look * 1.6, top - 0.4, u + look * 1.2, top - 0.6, 1.2, Rgb(200, 200, 206));
            break;
        case Hat::kBicorne:
            s.Ellipse(u, top + 1.0, 3.4, 1.2, kBlackHat);
            s.Line(u - 3, top + 1.0, u + 3, top + 1.0, 0.6, kGoldTrim);
            s.Line(u + 0.5, top + 0.2, u + 0.8, top - 1.6, 0.9, Rgb(250, 250, 250));
            break;
        case Hat::kBare:
            s.Disc(u, top + 1.9, 1.4, kHair);
            break;
        case Hat::kFeather:
            s.Disc(u, top + 1.8, 1.5, Rgb(28, 24, 22));
            s.Line(u - look * 0.5, top + 1.0, u - look * 1.5, top - 3.2, 1.0, Rgb(250, 248, 240));
            // Tips the feather in the side's facing colour over the end of the white quill.
            s.Line(u - look * 1.2, top - 1.5, u - look * 1.5, top - 3.2, 1.0, dress.facings);
            break;
    }
}

}  // namespace

// (u, v) is the ground point between the feet, and parts go on from back to front: legs, coat,
// pack or belts, head, hat, weapon. The heading boils down to three values: `look` mirrors,
// `profile` holds for the four slanted facings, and `front` for facings 2, 3 and 4. Facings 1 and
// 5 are therefore profiles seen from behind, with a pack.
void Soldier(const Sketch& s, double u, double v, int facing, const Uniform& dress, Pose pose,
             std::uint32_t seed) {
    const Heading h = HeadingOf(facing);
    const double look = Look(h);
    const bool profile = std::fabs(h.x) > 0.1;
    const bool front = h.y < 0;
    const double stoop = pose == Pose::kFire ? 0.8 : 0;
    // Legs: apart when running, a stride in profile.
    const double stride = pose == Pose::kRun ? 2.2 : profile ? 1.1 : 0.9;
    const Color legs = dress.breeches;
    s.Line(u - stride, v, u - 0.4, v - 5, 1.4, legs);
    s.Line(u + stride, v, u + 0.4, v - 5, 1.4, legs);
    s.Line(u - stride, v, u - stride * 0.9, v - 1.6, 1.5, kShoe);
    s.Line(u + stride, v, u + stride * 0.9, v - 1.6, 1.5, kShoe);
    // The coat, with its tails behind in profile.
    const double lean = look * (stoop + (pose == Pose::kRun ? 1.2 : 0));
    if (profile) {
        s.Line(u - look * 1.0, v - 6.2, u - look * 2.3, v - 3.8, 1.6, dress.coat);
    }
    s.Line(u, v - 5.2, u + lean, v - 10, profile ? 3.6 : 4.0, dress.coat);
    // Tested before `front`, so a bare-chested figure gets no pack even from behind.
    if (dress.bareChest) {
        s.Line(u + lean - 1.4, v - 9.8, u + 1.3, v - 6, 1.0, dress.facings);
        s.Line(u - 1.8, v - 5.4, u + 1.8, v - 5.4, 1.2, dress.facings);
    } else if (front) {
        // Crossbelts and lapels.
        s.Line(u + lean - 1.5, v - 9.8, u + 1.4, v - 5.8, 0.8, kBelt);
        s.Line(u + lean + 1.5, v - 9.8, u - 1.4, v - 5.8, 0.8, kBelt);
        s.Line(u + lean * 0.7, v - 9.8, u + lean * 0.5, v - 8, 1.4, dress.facings);
    } else {
        // The pack and its blanket roll.
        const double pu = u + lean * 0.6 - (profile ? look * 1.3 : 0);
        s.Line(pu, v - 9.0, pu, v - 7.6, 1.8, kPack);
        s.Line(pu - 1.0, v - 9.8, pu + 1.0, v - 9.8, 0.8, kBelt);
    }
    // The head moves slightly further than the shoulders when leaning, and sinks by 0.48 when
    // firing.
    const double hu = u + lean * 1.1 + (profile ? look * 0.3 : 0);
    const double hv = v - 11.7 + stoop * 0.6;
    // Seen squarely from behind, at facing 0, the head is all hair; in profile a smaller hair disc
    // is added at the back.
    s.Disc(hu, hv, 1.6, front || profile ? dress.skin : kHair);
    if (profile) {
        s.Disc(hu - look * 0.7, hv, 1.0, kHair);
    }
    HatOf(s, hu, hv - 2.6, dress.hat, dress, look, front);
    // Arms and the musket.
    switch (pose) {
        case Pose::kShoulder: {
            const double mu = u + (profile ? -look * 0.6 : 1.9);
            s.Line(mu, v - 4.5, mu + lean * 0.3, v - 16.5, 0.9, kStock);
            s.Line(mu + lean * 0.3, v - 16.5, mu + lean * 0.3, v - 18.6, 0.7, kSteel);
            break;
        }
        case Pose::kLevel:
        case Pose::kFire: {
            // Toward or away from the viewer a levelled musket has no sideways length to draw, so
            // it is shown upright as in kShoulder.
            if (!profile) {
                const double mu = u + 1.9;
                s.Line(mu, v - 4.5, mu, v - 16.5, 0.9, kStock);
                s.Line(mu, v - 16.5, mu, v - 18.6, 0.7, kSteel);
                break;
            }
            const double y0 = v - 7.2 - stoop;
            // Firing raises the barrel: from v - 8 at the stock to v - 10.2 at the muzzle, against
            // v - 7.2 to v - 10 when level.
            const double y1 = y0 - (pose == Pose::kFire ? 2.2 : 2.8);
            s.Line(u - look * 1.6, y0 + 0.8, u + look * 7.2, y1, 1.0, kStock);
            s.Line(u + look * 7.2, y1, u + look * 9.6, y1 - 0.6, 0.7, kSteel);
            s.Line(u + lean, v - 9, u + look * 3.2, y0 - 0.8, 1.2, dress.coat);
            break;
        }
        case Pose::kRun: {
            // Between -0.5 and 0.5 and added to both hands, so the raised arms sway together. This
            // is the one use of the seed here: equal seeds repeat the picture, and other poses
            // ignore it.
            const double wave = art::Unit(seed, 5) - 0.5;
            s.Line(u + lean, v - 9.6, u + lean - 2.4 + wave, v - 13.6, 1.1, dress.coat);
            s.Line(u + lean, v - 9.6, u + lean + 2.4 + wave, v - 13.4, 1.1, dress.coat);
            s.Disc(u + lean - 2.4 + wave, v - 13.8, 0.7, dress.skin);
            s.Disc(u + lean + 2.4 + wave, v - 13.6, 0.7, dress.skin);
            break;
        }
        case Pose::kUnarmed:
            s.Line(u + lean + look * 1.6, v - 9.4, u + look * 2.4, v - 6.2, 1.0, dress.coat);
            break;
    }
}

// (u, v) is the ground point below the horse's middle. A null rider gives a loose horse, and then
// `sabre` has no effect.
void Horse(const Sketch& s, double u, double v, int facing, std::uint32_t seed,
           const Uniform* rider, bool sabre) {
    const Heading h = HeadingOf(facing);
    const double look = Look(h);
    const bool profile = std::fabs(h.x) > 0.1;
    // The second number, 17 here and 3 for the stride, draws separate values from one seed, so
    // colour and gait vary independently.
    const Color coat = kHorses[Hash(seed, 17) % 4];
    const Color dark = Shade(coat, -36);
    if (profile) {
        const double stride = (art::Unit(seed, 3) - 0.5) * 1.6;
        for (double leg : {-4.2, -2.6, 2.6, 4.0}) {
            // Fore and hind feet swing opposite ways: with a stride of 0.5 the leg at 2.6 ends at
            // 3.1 and the one at -2.6 at -3.1.
            const double swing = (leg > 0 ? stride : -stride);
            s.Line(u + look * leg, v - 6, u + look * (leg + swing), v, 1.2, dark);
        }
        s.Line(u - look * 5.6, v - 8.2, u - look * 7.0, v - 4.4, 1.3, dark);
        s.Ellipse(u, v - 7.6, 5.8, 2.7, coat);
        s.Line(u + look * 4.2, v - 8.6, u + look * 6.6, v - 12, 2.6, coat);
        s.Line(u + look * 4.6, v - 10.2, u + look * 6.0, v - 12.4, 0.9, dark);
        s.Ellipse(u + look * 7.9, v - 11.6, 2.0, 1.2, coat);
    } else {
        // From the front the head and its pale blaze cover the chest; from behind the tail does.
        const bool front = h.y < 0;
        s.Line(u - 1.3, v - 6, u - 1.3, v, 1.3, dark);
        s.Line(u + 1.3, v - 6, u + 1.3, v, 1.3, dark);
        s.Ellipse(u, v - 7.8, 2.8, 3.2, coat);
        if (front) {
            s.Ellipse(u, v - 10.8, 1.5, 2.6, coat);
            s.Line(u, v - 12.8, u, v - 9.2, 0.8, Rgb(236, 228, 214));
        } else {
            s.Line(u, v - 8.4, u, v - 3.8, 1.4, dark);
        }
    }
    if (rider == nullptr) {
        return;
    }
    // The rider: boots down the flank, the coat above the saddle, the sword raised.
    const double seat = v - 9.6;
    const double ru = profile ? u - look * 0.6 : u;
    // In profile one boot shows on the near flank; seen along its length the horse gets a boot on
    // either side.
    s.Line(ru + (profile ? look * 0.6 : 1.8), seat, ru + (profile ? look * 1.0 : 2.0), seat + 4.4,
           1.4, kShoe);
    if (!profile) {
        s.Line(ru - 1.8, seat, ru - 2.0, seat + 4.4, 1.4, kShoe);
    }
    s.Line(ru, seat, ru, seat - 5, 3.6, rider->coat);
    const bool front = h.y < 0;
    if (front && !rider->bareChest) {
        s.Line(ru - 1.4, seat - 4.8, ru + 1.3, seat - 1.2, 0.8, kBelt);
    }
    if (rider->bareChest) {
        s.Line(ru - 1.3, seat - 4.8, ru + 1.3, seat - 1.0, 1.0, rider->facings);
    }
    // The same head size and hat offset as Soldier, since both hand HatOf the head's centre less
    // 2.6.
    s.Disc(ru, seat - 6.6, 1.6, front || profile ? rider->skin : kHair);
    HatOf(s, ru, seat - 9.2, rider->hat, *rider, look, front);
    if (sabre) {
        // For facings 0 and 3 `look` is 1, so the sword arm is then on the right of the picture.
        const double hand = ru + look * 1.8;
        s.Line(ru + look * 0.6, seat - 4, hand, seat - 6.4, 1.0, rider->coat);
        s.Line(hand, seat - 6.4, hand + look * 2.2, seat - 13.4, 0.8, kSteel);
    }
}

// (u, v) is the foot of the pole. The cloth flies to the right whatever the bearer's facing, so
// only the side alters it.
void Standard(const Sketch& s, double u, double v, double pole, int side) {
    const double top = v - pole;
    s.Line(u, v, u, top, 0.9, kWoodDark);
    const double w = 9;
    const double hgt = 6.5;
    // The cloth ripples: its lower edge dips in the middle.
    const double cu[5] = {u + 0.4, u + w * 0.5, u + w, u + w, u + 0.4};
    // The upper edge drops 0.8 halfway along; the lower one runs straight, 6.5 below the top.
    const double cv[5] = {top, top + 0.8, top + 0.2, top + hgt, top + hgt};
    s.Polygon(cu, cv, 5, SideColour(side));
    if (side == 0) {
        // A pale canton with a ring of stars.
        s.Line(u + 0.8, top + 1.4, u + 3.6, top + 1.4, 2.4, Rgb(240, 236, 226));
        s.Disc(u + 2.2, top + 1.5, 0.7, SideColour(0));
    } else {
        // The union canton.
        s.Line(u + 0.8, top + 1.5, u + 4.0, top + 1.5, 2.8, Rgb(30, 44, 120));
        s.Line(u + 0.8, top + 1.5, u + 4.0, top + 1.5, 0.8, Rgb(246, 244, 240));
        s.Line(u + 2.4, top + 0.2, u + 2.4, top + 2.8, 0.8, Rgb(246, 244, 240));
    }
    s.Disc(u, top - 0.6, 0.8, kGoldTrim);
}

namespace {

// A wheel standing on the ground at (x, y), rolling along `h`, `radius` high.
void Wheel(const Sketch& s, double x, double y, Heading h, double radius) {
    // Rolling across the view it shows its face; rolling into it, its rim.
    const double width = std::max(0.8, radius * std::fabs(h.x));
    const double u = Sketch::U(x);
    // The hub is one radius up, so the rim meets the ground at (x, y).
    const double v = Sketch::V(y, radius);
    s.Ellipse(u, v, width + 0.5, radius + 0.3, kWoodDark);
    // A wheel seen nearly edge on stays a dark bar with a hub. For the gun's radius of 4.6, facing
    // 1 gives a width of about 4 and gets a face with spokes; facing 0 gives 0.8 and does not.
    if (width > 1.5) {
        s.Ellipse(u, v, width - 0.9, radius - 1.2, kWood);
        s.Line(u - width + 1, v, u + width - 1, v, 0.6, kWoodDark);
        s.Line(u, v - radius + 1.2, u, v + radius - 1.2, 0.6, kWoodDark);
    }
    s.Disc(u, v, 0.7, kIron);
}

// The two wheels of an axle across `h` at (x, y): the far one first, then `between`, then the
// near one.
template <class Fn>
void Axle(const Sketch& s, double x, double y, Heading h, double half, double radius, Fn between) {
    const Heading a = Across(h);
    const double x0 = x + a.x * half, y0 = y + a.y * half;
    const double x1 = x - a.x * half, y1 = y - a.y * half;
    // A larger y is further up the screen and so further away. Whatever `between` draws covers the
    // far wheel and is covered by the near one.
    const bool firstFar = y0 >= y1;
    Wheel(s, firstFar ? x0 : x1, firstFar ? y0 : y1, h, radius);
    between();
    Wheel(s, firstFar ? x1 : x0, firstFar ? y1 : y0, h, radius);
}

}  // namespace

// (x, y) is the ground below the axle. The trail runs 12 back, down to a height of 0.6.
void FieldGun(const Sketch& s, double x, double y, int facing) {
    const Heading h = HeadingOf(facing);
    const double r = 4.6;
    Axle(s, x, y, h, 4.2, r, [&] {
        // The trail down to the ground behind, the barrel over the axle.
        s.Line(Sketch::U(x), Sketch::V(y, r), Sketch::U(x - h.x * 12), Sketch::V(y - h.y * 12, 0.6),
               2.4, kWood);
        const double bx = x - h.x * 3.5, by = y - h.y * 3.5;
        // The barrel and the dark muzzle disc share these two points, so changing kGunMuzzle moves
        // them together.
        const double mx = x + h.x * kGunMuzzle, my = y + h.y * kGunMuzzle;
        s.Line(Sketch::U(bx), Sketch::V(by, r + 0.8), Sketch::U(mx),
               Sketch::V(my, kGunMuzzleHeight), 3.2, kBronze);
        s.Disc(Sketch::U(bx), Sketch::V(by, r + 0.8), 1.8, Shade(kBronze, -30));
        s.Disc(Sketch::U(mx), Sketch::V(my, kGunMuzzleHeight), 1.4, Shade(kBronze, -60));
    });
}

void Limber(const Sketch& s, double x, double y, int facing) {
    const Heading h = HeadingOf(facing);
    const Heading a = Across(h);
    const double r = 3.6;
    Axle(s, x, y, h, 4.0, r, [&] {
        // The ammunition chest on its frame and the pole forward.
        s.Line(Sketch::U(x), Sketch::V(y, r), Sketch::U(x + h.x * 10), Sketch::V(y + h.y * 10, r),
               1.2, kWoodDark);
        // Slices half a unit apart, lying across the heading, rise 3.5 from the axle's height; the
        // lighter ones at the top make the lid.
        for (double z = r; z <= r + 3.5; z += 0.5) {
            s.GroundBar(x, y, z, a, 2.0, 1.6, z > r + 3 ? Shade(kWood, 24) : kWood, kWoodDark,
                        z > r + 3 ? 0.6 : 0);
        }
    });
}

void Wagon(const Sketch& s, double x, double y, int facing) {
    const Heading h = HeadingOf(facing);
    const double r = 3.8;
    // Kept as a function so that it can run between the two axles, whichever of them is further
    // away.
    auto body = [&] {
        for (double z = r; z <= r + 3; z += 0.5) {
            s.GroundBar(x, y, z, h, 6.0, 3.4, kWood, kWoodDark, 0.6);
        }
        // The canvas tilt: a half round over the box, lit from the left.
        for (double z = 0; z <= 5; z += 0.5) {
            // Half the width shrinks from 3.4 at the foot to about 1.4 at z = 5. Dividing by 5.5
            // and not 5 keeps the last slice from closing to nothing.
            const double w = 3.4 * std::sqrt(1 - (z / 5.5) * (z / 5.5));
            const Color c = z > 4.5 ? Shade(kCanvas, 12) : z > 2 ? kCanvas : Shade(kCanvas, -26);
            s.GroundBar(x, y, r + 3 + z, h, 6.4, w, c, Shade(kCanvas, -50), 0.5);
        }
    };
    // The rear axle, the body, the front axle: far to near.
    const double rear[2] = {x - h.x * 6, y - h.y * 6};
    const double fore[2] = {x + h.x * 6, y + h.y * 6};
    // Compares depth as Axle does for wheels: heading north, the fore axle has the larger y and is
    // drawn first.
    const bool rearFar = rear[1] >= fore[1];
    const double* far = rearFar ? rear : fore;
    const double* near = rearFar ? fore : rear;
    Axle(s, far[0], far[1], h, 4.2, r, [] {});
    body();
    Axle(s, near[0], near[1], h, 4.2, r, [] {});
    // The pole goes on last, from the front axle to 16 ahead of the centre, and so lies over the
    // wheels and body at any facing.
    s.Line(Sketch::U(fore[0]), Sketch::V(fore[1], r), Sketch::U(x + h.x * 16),
           Sketch::V(y + h.y * 16, r), 1.2, kWoodDark);
}

void Gunboat(const Sketch& s, double x, double y, int facing, int side) {
    const Heading h = HeadingOf(facing);
    const Heading a = Across(h);
    const double deck = 9;
    // The hull built up in slices, tarred below and the side's colour along the top strake.
    for (double z = 0; z <= deck; z += 0.5) {
        // The hull widens upward: at z = 0 the half-axes are 33.1 by 7.9, at the deck the full 46
        // by 11. Going upward, a wider slice covers the one below except for its lower edge.
        const double taper = 0.72 + 0.28 * z / deck;
        const Color c = z >= deck - 2 ? SideColour(side) : z < 2 ? Rgb(40, 34, 30) : kWoodDark;
        s.GroundEllipse(x, y, z, h, 46 * taper, 11 * taper, c);
    }
    // Smaller than the top slice by 2 and 1, which leaves a rim of the side's colour round the
    // planks.
    s.GroundEllipse(x, y, deck, h, 44, 10, Rgb(178, 136, 88));
    // A deck house aft.
    for (double z = deck; z <= deck + 5; z += 0.5) {
        s.GroundBar(x - h.x * 22, y - h.y * 22, z, a, 3.5, 4,
                    z > deck + 4.5 ? Rgb(150, 110, 70) : kWood, kWoodDark, 0.6);
    }
    // The bow gun.
    const double gx = x + h.x * 28, gy = y + h.y * 28;
    // The barrel rises one unit over its 16 of length, and the mount drawn after it covers the
    // breech.
    s.Line(Sketch::U(gx), Sketch::V(gy, deck + 2.5), Sketch::U(gx + h.x * 16),
           Sketch::V(gy + h.y * 16, deck + 3.5), 3.4, kIron);
    s.Disc(Sketch::U(gx), Sketch::V(gy, deck + 2.5), 2.4, kWoodDark);
    // Mast, yard and sail, square to the hull.
    const double mu = Sketch::U(x + h.x * 4);
    const double mv = Sketch::V(y + h.y * 4, deck);
    const double yardU = a.x * 18;
    // The sign and the halving repeat the ground projection, so the yard turns with the hull: 18
    // across on the ground is 9 on screen. At facing 1 this gives (9, 7.8).
    const double yardV = -a.y * 9;
    // The corners go round the sail, upper two then lower two reversed, as Polygon needs. It hangs
    // from 62 to 30 above the mast's foot and narrows to 0.9 at the bottom.
    const double su[4] = {mu - yardU, mu + yardU, mu + yardU * 0.9, mu - yardU * 0.9};
    const double sv[4] = {mv - 62 - yardV, mv - 62 + yardV, mv - 30 + yardV * 0.9,
                          mv - 30 - yardV * 0.9};
    s.Line(mu, mv, mu, mv - 78, 2.2, kWoodDark);
    s.Polygon(su, sv, 4, kCanvas);
    s.Line(su[0], sv[0], su[1], sv[1], 1.4, kWoodDark);
    s.Line(su[3], sv[3], su[2], sv[2], 1.0, Shade(kCanvas, -40));
    // 66 up with a pole of 12 puts the flag's top at 78, level with the masthead.
    Standard(s, mu, mv - 66, 12, side);
    // The crew about the gun and the helm.
    const Uniform crew = SideUniform(side, Hat::kRound);
    for (int i = 0; i < 3; ++i) {
        // Two men stand by the gun at 18 and 21 forward, on opposite sides, and the third at 30
        // aft by the deck house. V gets the deck's height, so their feet stand on the planks.
        const double along = i == 2 ? -30 : 18 + i * 3;
        const double off = i == 1 ? -5 : 5;
        Soldier(s, Sketch::U(x + h.x * along + a.x * off),
                Sketch::V(y + h.y * along + a.y * off, deck), facing, crew, Pose::kUnarmed,
                Hash(side, i, 91));
    }
}

}  // namespace art
