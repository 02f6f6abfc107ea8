/*
 * Turns shapes given relative to a cell's hex centre into pixels of a sheet, by testing pixel
 * centres against exact formulas. CellOf fixes the cell's rectangle and centre, and the shape
 * methods then visit a clipped box of pixels and write those that pass, so a shape cannot spill
 * into the neighbouring cell. Set and the shapes pass colours through NotKey, because a painted
 * pixel equal to the sheet key would turn transparent. The hash and colour functions keep no
 * state, so equal arguments give equal pictures.
 */
#include "tools/drawing/Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Absolute values fold the point into one quadrant. The half-width there falls from r at the
// middle to t at the top: at full size and v = 7.5 it is 18 - 10 * 0.5 = 13. On the slanted sides
// `grow` is a horizontal distance, not a perpendicular one.
bool HexShape::Contains(double u, double v, double grow) const {
    const double au = std::fabs(u);
    const double av = std::fabs(v);
    if (av > h + grow) {
        return false;
    }
    return au <= r + grow - (r - t) * av / h;
}

double HexShape::Inset(double u, double v) const {
    const double au = std::fabs(u);
    const double av = std::fabs(v);
    // The slanted side through (t, h) and (r, 0), as a normalised line.
    const double nx = h;
    const double ny = r - t;
    const double len = std::sqrt(nx * nx + ny * ny);
    // The full-size corner (8, 15) gives 270 - 120 - 150 = 0, on the side; the centre gives 270 /
    // 18.03, about 14.98.
    const double slanted = (r * h - nx * au - ny * av) / len;
    return std::min(h - av, slanted);
}

void HexShape::SideCorners(int index, double* u0, double* v0, double* u1, double* v1) const {
    // Corners clockwise from the top edge's left end.
    const double cu[6] = {-t, t, r, t, -t, -r};
    const double cv[6] = {-h, -h, 0, h, h, 0};
    // % keeps the sign in C++, so the second step brings negative indices into 0..5: -1 becomes 5.
    const int a = ((index % 6) + 6) % 6;
    const int b = (a + 1) % 6;
    *u0 = cu[a];
    *v0 = cv[a];
    *u1 = cu[b];
    *v1 = cv[b];
}

void HexShape::SideMiddle(int index, double* u, double* v) const {
    double u0, v0, u1, v1;
    SideCorners(index, &u0, &v0, &u1, &v1);
    *u = (u0 + u1) / 2;
    *v = (v0 + v1) / 2;
}

HexShape HexShapeFor(int scale) {
    return scale == 2 ? HexShape{7.5, 4, 9} : HexShape{15, 8, 18};
}

// Hands out the raw pixel without NotKey, so an fn that computes colours for a keyed sheet has to
// keep off the key itself.
void Cell::ForEach(const std::function<void(double, double, Color&)>& fn) const {
    for (int y = rect.top; y < rect.bottom; ++y) {
        Color* row = sheet->Row(y);
        for (int x = rect.left; x < rect.right; ++x) {
            fn(x - cx + 0.5, y - cy + 0.5, row[x]);
        }
    }
}

namespace {

// Calls fn for the cell's pixels whose centres may lie within [u0, u1] x [v0, v1].
template <class Fn>
void ForEachNear(const Cell& cell, double u0, double v0, double u1, double v1, Fn fn) {
    // The box is a pixel wider than the shape and cut to the cell; fn makes the exact decision.
    const int left = std::max(cell.rect.left, static_cast<int>(std::floor(cell.cx + u0 - 1)));
    const int right = std::min(cell.rect.right, static_cast<int>(std::ceil(cell.cx + u1 + 1)));
    const int top = std::max(cell.rect.top, static_cast<int>(std::floor(cell.cy + v0 - 1)));
    const int bottom = std::min(cell.rect.bottom, static_cast<int>(std::ceil(cell.cy + v1 + 1)));
    for (int y = top; y < bottom; ++y) {
        Color* row = cell.sheet->Row(y);
        for (int x = left; x < right; ++x) {
            fn(x - cell.cx + 0.5, y - cell.cy + 0.5, row[x]);
        }
    }
}

}  // namespace

void Cell::Set(int x, int y, Color c) const {
    const platform::Point p{cx + x, cy + y};
    if (rect.Contains(p)) {
        sheet->SetPixel(p.x, p.y, NotKey(c));
    }
}

void Cell::Disc(double u, double v, double radius, Color c) const {
    Ellipse(u, v, radius, radius, c);
}

// ru and rv are divisors and must not be zero.
void Cell::Ellipse(double u, double v, double ru, double rv, Color c) const {
    const Color k = NotKey(c);
    ForEachNear(*this, u - ru, v - rv, u + ru, v + rv, [&](double pu, double pv, Color& px) {
        const double du = (pu - u) / ru;
        const double dv = (pv - v) / rv;
        if (du * du + dv * dv <= 1.0) {
            px = k;
        }
    });
}

void Cell::Line(double u0, double v0, double u1, double v1, double width, Color c) const {
    const Color k = NotKey(c);
    const double du = u1 - u0;
    const double dv = v1 - v0;
    const double len2 = du * du + dv * dv;
    const double half = width / 2;
    ForEachNear(*this, std::min(u0, u1) - half, std::min(v0, v1) - half, std::max(u0, u1) + half,
                std::max(v0, v1) + half, [&](double pu, double pv, Color& px) {
                    // s is the nearest place on the segment, 0 at the start and 1 at the end.
                    // Clamping it rounds the ends, and a segment of no length becomes a disc.
                    double s = len2 > 0 ? ((pu - u0) * du + (pv - v0) * dv) / len2 : 0;
                    s = std::clamp(s, 0.0, 1.0);
                    const double eu = u0 + s * du - pu;
                    const double ev = v0 + s * dv - pv;
                    if (eu * eu + ev * ev <= half * half) {
                        px = k;
                    }
                });
}

Cell CellOf(platform::Surface& sheet, SheetId id, int index) {
    const platform::Rect r = CellRect(id, index);
    const int scale = GetSheet(id).scale;
    // The halves are whole pixels, so an odd size puts the centre on the lower number.
    return {&sheet, r, r.left + r.Width() / 2, r.top + r.Height() / 2, scale, HexShapeFor(scale)};
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t h = 0x9E3779B9u;
    for (std::uint32_t v : {a, b, c, d}) {
        // Earlier values feed the shifts, so the order of arguments matters. Unsigned overflow
        // wraps by definition.
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

double Unit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The top 24 bits over 2^24: the largest result is 16777215 / 16777216, just below 1.
    return (Hash(a, b, c, d) >> 8) / 16777216.0;
}

Color Mix(Color a, Color b, int weight) {
    const int w = std::clamp(weight, 0, 256);
    // 100 and 200 at weight 64 give (100 * 192 + 200 * 64) / 256 = 125.
    auto ch = [w](int x, int y) { return (x * (256 - w) + y * w) / 256; };
    return platform::Rgb(ch(platform::RedOf(a), platform::RedOf(b)),
                         ch(platform::GreenOf(a), platform::GreenOf(b)),
                         ch(platform::BlueOf(a), platform::BlueOf(b)));
}

Color Shade(Color c, int delta) {
    auto ch = [delta](int x) { return std::clamp(x + delta, 0, 255); };
    return platform::Rgb(ch(platform::RedOf(c)), ch(platform::GreenOf(c)), ch(platform::BlueOf(c)));
}

Color NotKey(Color c) {
    // The mask keeps bits outside the colour channels from hiding a match.
    return (c & platform::kRgbMask) == kSheetKey ? platform::Rgb(254, 0, 254) : c;
}

platform::Surface BlankSheet(SheetId id) {
    const platform::Size size = SheetSize(id);
    return platform::Surface(size.width, size.height,
                             GetSheet(id).keyed ? kSheetKey : platform::kWhite);
}

}  // namespace art
