// What the game-window benchmarks share: the size of their generated battle (120 x 80 hexes,
// 400 units a side), and (from HeadlessApp.h) the headless application they run in and the
// thread clock they time the frame and the bare battle with in the same run.
#pragma once

#include "bench/HeadlessApp.h"

namespace bench {

inline constexpr int kLargeWidth = 120;
inline constexpr int kLargeHeight = 80;
inline constexpr int kLargeUnitsPerSide = 400;

}  // namespace bench
