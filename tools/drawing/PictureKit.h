// Drawing helpers of the game's full-screen pictures and the phase box: gradients, hills,
// clouds and smoke blended over a surface, soldiers, flags and lettered titles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

namespace pics {

using platform::Color;
using platform::Rgb;
using platform::Surface;

// The two armies' colours.
inline constexpr Color kAmericanCoat = Rgb(36, 56, 118);
inline constexpr Color kAmericanFacing = Rgb(214, 190, 140);
inline constexpr Color kBritishCoat = Rgb(176, 32, 30);
inline constexpr Color kBritishFacing = Rgb(240, 236, 224);
inline constexpr Color kGold = Rgb(232, 190, 72);
inline constexpr Color kDarkInk = Rgb(26, 20, 16);

// `over` laid on the pixel with `alpha` 0..1; nothing outside the surface.
void Blend(Surface& s, int x, int y, Color over, double alpha);
// A filled rectangle and a filled ellipse, blended.
void Box(Surface& s, const platform::Rect& r, Color c, double alpha = 1);
void Oval(Surface& s, double cx, double cy, double rx, double ry, Color c, double alpha = 1);
// A segment `width` pixels wide.
void Stroke(Surface& s, double x0, double y0, double x1, double y1, double width, Color c);
// From `top` at the rectangle's top to `bottom` at its bottom.
void Gradient(Surface& s, const platform::Rect& r, Color top, Color bottom);
// Land below a ridge line that wanders around `baseY`: `near` at the ridge shading to `far`
// below it, seeded.
void Ridge(Surface& s, int baseY, double height, double wavelength, Color ridge, Color foot,
           std::uint32_t seed);
// A soft cloud or a drift of powder smoke around (cx, cy).
void Cloud(Surface& s, double cx, double cy, double width, double height, Color c, double alpha,
           std::uint32_t seed);
// A rank of soldiers from `x0` to `x1`, feet on `footY`, `size` pixels tall, facing right
// when `right`; some with muskets levelled when `firing`.
void Rank(Surface& s, int x0, int x1, int footY, int size, Color coat, Color facing, bool right,
          bool firing, std::uint32_t seed);
// A standard on its pole: the pole's foot at (x, footY), the cloth flying to the right.
void Standard(Surface& s, int x, int footY, int poleHeight, int width, int height, bool british,
              double wave);
// A gun on its carriage, muzzle towards `right`.
void Cannon(Surface& s, int x, int groundY, int size, bool right);
// Text centred on `x` with its baseline at `baseline`, outlined in `outline` (when its width
// is not 0) and filled with `fill`; `height` in pixels.
void Lettering(Surface& s, const std::string& text, int x, int baseline, int height, bool bold,
               Color fill, Color outline, int outlineWidth);
// The width of text as Lettering would draw it.
int LetteringWidth(const std::string& text, int height, bool bold);

// A deterministic value in 0..1 from a seed and an index.
double Hash01(std::uint32_t seed, std::uint32_t index);

}  // namespace pics
