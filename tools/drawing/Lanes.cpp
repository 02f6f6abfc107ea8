/*
 * Measures how far a point lies from the nearest chosen lane, each a segment starting at the
 * origin.
 */
#include "tools/drawing/Lanes.h"

#include <algorithm>
#include <cmath>

namespace art {

double LaneDistance(const HexShape& hex, int set, double u, double v) {
    double best = 1e9;
    for (int index = 0; index < 6; ++index) {
        if ((set >> index & 1) == 0) {
            continue;
        }
        double mu, mv;
        hex.SideMiddle(index, &mu, &mv);
        const double len2 = mu * mu + mv * mv;
        // Clamping stops the lane at the centre and at the side's middle.
        const double s = std::clamp((u * mu + v * mv) / len2, 0.0, 1.0);
        best = std::min(best, std::hypot(u - s * mu, v - s * mv));
    }
    return best;
}

}  // namespace art
