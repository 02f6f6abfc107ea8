/*
 * Turns a height in half levels into a ground colour, blending between neighbouring stops of a
 * summer or winter ramp.
 */
#include "tools/drawing/Palette.h"

#include <algorithm>
#include <array>

#include "tools/drawing/Canvas.h"

namespace art {

namespace {

struct Stop {
    int level;
    platform::Color color;
};

constexpr std::array<Stop, 5> kSummer = {{{0, Rgb(134, 172, 92)},
                                          {3, Rgb(172, 188, 102)},
                                          {6, Rgb(206, 184, 104)},
                                          {9, Rgb(220, 190, 132)},
                                          {13, Rgb(240, 226, 192)}}};
constexpr std::array<Stop, 3> kWinter = {
    {{0, Rgb(244, 246, 250)}, {7, Rgb(226, 230, 238)}, {13, Rgb(204, 208, 220)}}};

// Stops hold whole levels, so they are doubled here, and they must rise strictly or a span would
// divide by zero. Summer at 9 half levels falls between 6 and 12, giving a weight of 256 * 3 / 6 =
// 128.
template <std::size_t N>
platform::Color Ramp(const std::array<Stop, N>& stops, int halfLevels) {
    const int h = std::clamp(halfLevels, 0, 26);
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const int from = 2 * stops[i].level;
        const int to = 2 * stops[i + 1].level;
        if (h <= to) {
            return Mix(stops[i].color, stops[i + 1].color, 256 * (h - from) / (to - from));
        }
    }
    return stops[N - 1].color;
}

}  // namespace

platform::Color GroundColor(int halfLevels, bool winter) {
    return winter ? Ramp(kWinter, halfLevels) : Ramp(kSummer, halfLevels);
}

}  // namespace art
