// Drawing helpers of the asset generator: hex cells in hex-centred coordinates, seeded noise,
// colour mixing, and shapes filled by pixel-centre tests (no anti-aliasing: crisp map pixels).
#pragma once

#include <cstdint>
#include <functional>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

namespace art {

using platform::Color;

// A hexagon of the 2D views as the sheets draw it: half height, top-edge half-width, corner
// distance. Full size 15, 8, 18 (2D normal); half size 7.5, 4, 9 (2D zoom-out).
struct HexShape {
    double h;
    double t;
    double r;

    // True when (u, v), relative to the centre, lies inside the hexagon grown by `grow`.
    bool Contains(double u, double v, double grow = 0) const;
    // Distance inward from the nearest side (negative outside), roughly in pixels.
    double Inset(double u, double v) const;
    // The middle of side `index` (0 top, clockwise) and the side's two corners.
    void SideMiddle(int index, double* u, double* v) const;
    void SideCorners(int index, double* u0, double* v0, double* u1, double* v1) const;
};

HexShape HexShapeFor(int scale);

// A cell of a sheet being painted, with its hex centre: `At(u, v)` addresses the pixel whose
// centre is nearest (u, v) relative to that centre.
struct Cell {
    platform::Surface* sheet;
    platform::Rect rect;
    int cx;
    int cy;
    int scale;
    HexShape hex;

    // Calls fn(u, v, pixel) for every pixel of the cell, (u, v) its centre relative to the hex.
    void ForEach(const std::function<void(double u, double v, Color& pixel)>& fn) const;
    // Sets a pixel given in hex-relative whole pixels; nothing outside the cell.
    void Set(int x, int y, Color c) const;
    // A disc, a segment of the given width, a filled axis-aligned ellipse, in hex units.
    void Disc(double u, double v, double radius, Color c) const;
    void Line(double u0, double v0, double u1, double v1, double width, Color c) const;
    void Ellipse(double u, double v, double ru, double rv, Color c) const;
};

// The cell `index` of a sheet, centred as the display centres its pictures.
Cell CellOf(platform::Surface& sheet, SheetId id, int index);

// A well-mixed 32-bit hash of four numbers: the generator's only source of variety.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0, std::uint32_t d = 0);
// A hash as a real in [0, 1).
double Unit(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0, std::uint32_t d = 0);

// a and b mixed: 0 gives a, 256 gives b.
Color Mix(Color a, Color b, int weight);
// Each channel moved by delta, kept in 0..255.
Color Shade(Color c, int delta);
// Never the sheet key: a colour that came out magenta is nudged off it.
Color NotKey(Color c);

// A sheet of the size the layout gives, filled with the key (or white when not keyed).
platform::Surface BlankSheet(SheetId id);

}  // namespace art
