/*
 * Draws hills, clouds, soldiers, flags, guns and titles straight onto a surface. Most shapes come
 * down to Box, Oval and Stroke, whose pixels end in Blend, where clipping and mixing happen; Ridge
 * sets its pixels itself and Lettering goes through a DrawContext. No state is kept between calls,
 * so the order of painting alone decides what covers what, and a scene has to be painted from back
 * to front. Variety comes from Hash01 on the caller's seed, so the same arguments repeat the same
 * shapes.
 */
#include "tools/drawing/PictureKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"

namespace pics {

namespace {

// Rounds to the nearest step: from 100 to 200 at 0.25 gives 125. Nothing is clamped here, so
// callers keep `alpha` within 0..1.
int Channel(int under, int over, double alpha) {
    return static_cast<int>(std::lround(under + (over - under) * alpha));
}

}  // namespace

// The products wrap modulo 2^32, which unsigned arithmetic allows, and the division by 2^32 keeps
// the result below 1. Changing a constant or a shift reshuffles the seeded ridges, clouds and
// ranks.
double Hash01(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967296.0;
}

void Blend(Surface& s, int x, int y, Color over, double alpha) {
    // Pixels off the surface are dropped quietly, so Oval and Standard can run over the edges
    // without clipping of their own.
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height() || alpha <= 0) {
        return;
    }
    alpha = std::min(alpha, 1.0);
    Color under = s.GetPixel(x, y);
    s.SetPixel(x, y,
               Rgb(Channel(platform::RedOf(under), platform::RedOf(over), alpha),
                   Channel(platform::GreenOf(under), platform::GreenOf(over), alpha),
                   Channel(platform::BlueOf(under), platform::BlueOf(over), alpha)));
}

// `right` and `bottom` are exclusive. The loops are clipped before they start, so an oversized
// rectangle costs no extra steps, and an empty or inverted one draws nothing.
void Box(Surface& s, const platform::Rect& r, Color c, double alpha) {
    for (int y = std::max(0, r.top); y < std::min(s.Height(), r.bottom); ++y) {
        for (int x = std::max(0, r.left); x < std::min(s.Width(), r.right); ++x) {
            Blend(s, x, y, c, alpha);
        }
    }
}

void Oval(Surface& s, double cx, double cy, double rx, double ry, Color c, double alpha) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    int x0 = static_cast<int>(std::floor(cx - rx));
    int x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry));
    int y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distances are taken from the pixel's centre and scaled so that the rim lies at 1.
            // With both radii 10, a pixel at 0.95 is half a pixel inside the rim and gets half of
            // `alpha`.
            double u = (x + 0.5 - cx) / rx;
            double v = (y + 0.5 - cy) / ry;
            double d = std::sqrt(u * u + v * v);
            // One pixel of soft edge.
            double edge = std::clamp((1.0 - d) * std::min(rx, ry), 0.0, 1.0);
            Blend(s, x, y, c, alpha * edge);
        }
    }
}

// Stamps discs about half a pixel apart: a length of 10 gives 20 steps and 21 discs. The ends are
// therefore round and reach half a width past the end points. A single disc of width 1 covers a
// pixel by half at most; the overlapping stamps build the line up to a stronger colour.
void Stroke(Surface& s, double x0, double y0, double x1, double y1, double width, Color c) {
    double length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so that a segment of no length still makes a dot and `t` never divides by
    // zero.
    int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        Oval(s, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, c);
    }
}

void Gradient(Surface& s, const platform::Rect& r, Color top, Color bottom) {
    // One less than the row count, so that the last row reaches `bottom` exactly: five rows take
    // 0, 0.25, 0.5, 0.75 and 1. A single row is all `top`.
    int height = std::max(1, r.Height() - 1);
    for (int y = r.top; y < r.bottom; ++y) {
        double t = static_cast<double>(y - r.top) / height;
        Color c = Rgb(Channel(platform::RedOf(top), platform::RedOf(bottom), t),
                      Channel(platform::GreenOf(top), platform::GreenOf(bottom), t),
                      Channel(platform::BlueOf(top), platform::BlueOf(bottom), t));
        Box(s, {r.left, y, r.right, y + 1}, c);
    }
}

void Ridge(Surface& s, int baseY, double height, double wavelength, Color ridge, Color foot,
           std::uint32_t seed) {
    double phase[3] = {Hash01(seed, 1) * 6.3, Hash01(seed, 2) * 6.3, Hash01(seed, 3) * 6.3};
    for (int x = 0; x < s.Width(); ++x) {
        double w = 2 * std::numbers::pi * x / wavelength;
        // The weights add up to 1, so `lift` stays within -1..1 and the crest between `baseY` -
        // `height` and `baseY`. The factors 2.3 and 5.1 keep the outline from repeating at every
        // wavelength.
        double lift = 0.55 * std::sin(w + phase[0]) + 0.3 * std::sin(2.3 * w + phase[1]) +
                      0.15 * std::sin(5.1 * w + phase[2]);
        int top = baseY - static_cast<int>(std::lround(height * (0.5 + 0.5 * lift)));
        // Each column is filled down to the bottom of the surface, covering whatever was there, so
        // farther ridges must be painted before nearer ones.
        for (int y = std::max(0, top); y < s.Height(); ++y) {
            double t = std::min(1.0, (y - top) / std::max(1.0, height * 1.6));
            Color c = Rgb(Channel(platform::RedOf(ridge), platform::RedOf(foot), t),
                          Channel(platform::GreenOf(ridge), platform::GreenOf(foot), t),
                          Channel(platform::BlueOf(ridge), platform::BlueOf(foot), t));
            s.SetPixel(x, y, c);
        }
    }
}

void Cloud(Surface& s, double cx, double cy, double width, double height, Color c, double alpha,
           std::uint32_t seed) {
    // The index ranges from 10, 40 and 70 do not overlap with 14 puffs, which keeps place and size
    // independent. Each puff is laid on at 0.45 of `alpha`, so overlaps thicken the middle: two
    // full puffs at `alpha` 1 cover about 70 percent.
    for (int i = 0; i < 14; ++i) {
        double u = Hash01(seed, 10 + i) - 0.5;
        double v = Hash01(seed, 40 + i) - 0.5;
        double r = 0.25 + 0.2 * Hash01(seed, 70 + i);
        // Puffs near the middle rise highest and are largest.
        double bulge = 1.0 - std::fabs(u) * 1.2;
        Oval(s, cx + u * width, cy + v * height * 0.5 - bulge * height * 0.25, r * width * 0.5,
             r * height * bulge + height * 0.12, c, alpha * 0.45);
    }
}

namespace {

void Soldier(Surface& s, double x, double footY, double size, Color coat, Color facing, bool right,
             bool firing) {
    double u = size / 20.0;  // units of a 20-pixel man
    double dir = right ? 1.0 : -1.0;
    Color trousers = Rgb(222, 214, 196);
    Color skin = Rgb(226, 182, 150);
    Color hat = Rgb(24, 22, 24);
    Color musket = Rgb(92, 60, 34);
    // Legs, coat with its skirts, cross belts, head and hat.
    Stroke(s, x - 1.4 * u, footY - 7 * u, x - 1.8 * u, footY, 1.8 * u, trousers);
    Stroke(s, x + 1.4 * u, footY - 7 * u, x + 1.9 * u, footY, 1.8 * u, trousers);
    Box(s,
        {static_cast<int>(x - 3 * u), static_cast<int>(footY - 15 * u),
         static_cast<int>(x + 3 * u + 1), static_cast<int>(footY - 6 * u)},
        coat);
    Stroke(s, x - 2.6 * u, footY - 14.5 * u, x + 2.6 * u, footY - 7.5 * u, 0.9 * u, facing);
    Stroke(s, x + 2.6 * u, footY - 14.5 * u, x - 2.6 * u, footY - 7.5 * u, 0.9 * u, facing);
    Oval(s, x, footY - 16.8 * u, 1.7 * u, 1.9 * u, skin);
    Box(s,
        {static_cast<int>(x - 2.8 * u), static_cast<int>(footY - 19.6 * u),
         static_cast<int>(x + 2.8 * u + 1), static_cast<int>(footY - 17.8 * u)},
        hat);
    // A levelled musket reaches 13 units ahead of the man. A shouldered one ends 25 units above
    // his feet, so a man of size 20 needs some 25 pixels of height.
    if (firing) {
        Stroke(s, x, footY - 13 * u, x + dir * 10 * u, footY - 13.5 * u, 0.9 * u, musket);
        Stroke(s, x + dir * 10 * u, footY - 13.5 * u, x + dir * 13 * u, footY - 13.6 * u, 0.5 * u,
               Rgb(190, 196, 204));
    } else {
        // Shouldered: the musket stands up from the hip, the bayonet above the hat.
        Stroke(s, x + dir * 2.5 * u, footY - 6 * u, x + dir * 3.2 * u, footY - 22 * u, 0.9 * u,
               musket);
        Stroke(s, x + dir * 3.2 * u, footY - 22 * u, x + dir * 3.4 * u, footY - 25 * u, 0.5 * u,
               Rgb(190, 196, 204));
    }
}

}  // namespace

void Rank(Surface& s, int x0, int x1, int footY, int size, Color coat, Color facing, bool right,
          bool firing, std::uint32_t seed) {
    // `size` must be above 0, or the loop would not advance. Size 20 puts the men 8.4 pixels
    // apart, so a rank from 0 to 40 holds five, each shifted by up to one pixel.
    double spacing = size * 0.42;
    int i = 0;
    for (double x = x0; x <= x1; x += spacing, ++i) {
        double jitter = (Hash01(seed, static_cast<std::uint32_t>(i)) - 0.5) * size * 0.1;
        // Drawn from indices starting at 500, apart from those of the jitter, so that a man's aim
        // does not follow from his place. About seven in ten level their muskets.
        bool aims = firing && Hash01(seed, 500u + static_cast<std::uint32_t>(i)) < 0.7;
        Soldier(s, x + jitter, footY + jitter * 0.3, size, coat, facing, right, aims);
    }
}

void Standard(Surface& s, int x, int footY, int poleHeight, int width, int height, bool british,
              double wave) {
    Stroke(s, x, footY, x, footY - poleHeight, std::max(1.5, width / 40.0), Rgb(84, 58, 36));
    Oval(s, x, footY - poleHeight - 2, 2.5, 2.5, kGold);
    int top = footY - poleHeight;
    Color field = british ? kBritishCoat : kAmericanCoat;
    for (int i = 0; i < width; ++i) {
        double t = static_cast<double>(i) / width;
        // The cloth ripples more towards its free end.
        double dy = std::sin(t * 7.0 + wave) * height * 0.08 * t;
        // Uses the same phase as the ripple, so light and dark move with the folds; the factor
        // runs from 0.7 to 1.
        double shade = 0.85 + 0.15 * std::cos(t * 7.0 + wave);
        for (int j = 0; j < height; ++j) {
            double v = static_cast<double>(j) / height;
            Color c = field;
            if (british) {
                // A red field with its crossed canton in the upper corner.
                if (t < 0.45 && v < 0.5) {
                    double a = t / 0.45;
                    double b = v / 0.5;
                    bool diagonal = std::fabs(a - b) < 0.12 || std::fabs(a + b - 1) < 0.12;
                    bool cross = std::fabs(a - 0.5) < 0.1 || std::fabs(b - 0.5) < 0.12;
                    c = cross ? Rgb(200, 30, 36) : diagonal ? Rgb(240, 240, 240) : Rgb(30, 40, 110);
                    // Puts a white border along the red cross, over the diagonals as well as the
                    // blue. At `a` 0.64 the distance from the middle is 0.14: too far for the
                    // cross, but within the border's 0.16.
                    if (!cross && (std::fabs(a - 0.5) < 0.16 || std::fabs(b - 0.5) < 0.2)) {
                        c = Rgb(240, 240, 240);
                    }
                }
            } else {
                // A blue field with a ring of thirteen stars.
                double cu = (t - 0.5) * width;
                // Measured in pixels from the cloth's middle, not in fractions, so the ring stays
                // round whatever the flag's proportions. A height of 60 gives a ring of radius 18
                // and stars of radius 3.3.
                double cv = (v - 0.5) * height;
                for (int k = 0; k < 13; ++k) {
                    double angle = 2 * std::numbers::pi * k / 13;
                    double sx = std::cos(angle) * height * 0.3;
                    double sy = std::sin(angle) * height * 0.3;
                    if (std::hypot(cu - sx, cv - sy) < height * 0.045 + 0.6) {
                        c = Rgb(244, 240, 226);
                    }
                }
            }
            c = Rgb(static_cast<int>(platform::RedOf(c) * shade),
                    static_cast<int>(platform::GreenOf(c) * shade),
                    static_cast<int>(platform::BlueOf(c) * shade));
            // `dy` is the same for a whole column, so the column slides as one piece and the
            // ripple opens no gaps in it.
            Blend(s, x + 1 + i, static_cast<int>(std::lround(top + j + dy)), c, 1.0);
        }
    }
}

void Cannon(Surface& s, int x, int groundY, int size, bool right) {
    double dir = right ? 1.0 : -1.0;
    double u = size / 20.0;
    Color wood = Rgb(110, 80, 46);
    Color bronze = Rgb(150, 118, 62);
    Stroke(s, x - dir * 12 * u, groundY - 1 * u, x + dir * 2 * u, groundY - 6 * u, 3 * u, wood);
    Stroke(s, x - dir * 2 * u, groundY - 8 * u, x + dir * 14 * u, groundY - 10 * u, 3.4 * u,
           bronze);
    // The wheel goes on last, over trail and barrel. The smaller wooden disc leaves a dark rim of
    // 1.3 units.
    Oval(s, x, groundY - 5 * u, 5.5 * u, 5.5 * u, Rgb(70, 50, 30));
    Oval(s, x, groundY - 5 * u, 4.2 * u, 4.2 * u, wood);
    Oval(s, x, groundY - 5 * u, 1.2 * u, 1.2 * u, Rgb(50, 36, 24));
}

void Lettering(Surface& s, const std::string& text, int x, int baseline, int height, bool bold,
               Color fill, Color outline, int outlineWidth) {
    platform::DrawContext dc(s);
    dc.SetFont(platform::Font("Times New Roman", height, bold ? 700 : 400));
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextAlign(platform::kAlignCenter | platform::kAlignBaseline);
    if (outlineWidth > 0) {
        dc.SetTextColor(outline);
        for (int dy = -outlineWidth; dy <= outlineWidth; ++dy) {
            for (int dx = -outlineWidth; dx <= outlineWidth; ++dx) {
                // The outline is the text repeated at each offset within a disc. The extra 1 fills
                // the disc out: width 1 takes in the diagonals, and width 2 takes (2, 1) but not
                // (2, 2).
                if (dx * dx + dy * dy <= outlineWidth * outlineWidth + 1) {
                    dc.TextOut({x + dx, baseline + dy}, text);
                }
            }
        }
    }
    // The fill has to come after the outline copies, which also cover the letters themselves.
    dc.SetTextColor(fill);
    dc.TextOut({x, baseline}, text);
}

// Face, height and weight must match those in Lettering. The outline is not counted; it adds up to
// its own width on each side.
int LetteringWidth(const std::string& text, int height, bool bold) {
    return platform::Font("Times New Roman", height, bold ? 700 : 400).TextWidth(text);
}

}  // namespace pics
