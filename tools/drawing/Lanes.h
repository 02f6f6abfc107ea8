// Trails and roads run from the hex centre to the middle of each side of their set: the lanes
// that shaped pictures keep clear and that the trail, road and ford sheets draw.
#pragma once

#include "tools/drawing/Canvas.h"

namespace art {

// Distance from (u, v) to the nearest lane of `set` (direction bits); large for an empty set.
double LaneDistance(const HexShape& hex, int set, double u, double v);

}  // namespace art
