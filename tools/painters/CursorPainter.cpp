// The map cursors: the move arrow (hot spot at its tip) and the fire crosshair (hot spot at its
// centre), black with a white edge so that they show on any ground.
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"

namespace {

// Even-odd test: counts the edges crossed to the right of the point, and an odd count means
// inside. Comparing both ends with the same strict `>` counts a shared corner once and skips level
// edges, which would otherwise divide by zero.
bool InPolygon(const std::vector<platform::Point>& poly, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

platform::Surface PaintMove(SheetId id, bool) {
    platform::Surface s = art::BlankSheet(id);
    const platform::Point tip = GetSheet(id).hotSpot;
    // The points are offsets from the hot spot, so the arrow moves with it if the layout changes.
    const std::vector<platform::Point> arrow = {{tip.x, tip.y},           {tip.x, tip.y + 20},
                                                {tip.x + 5, tip.y + 15},  {tip.x + 9, tip.y + 23},
                                                {tip.x + 12, tip.y + 22}, {tip.x + 8, tip.y + 14},
                                                {tip.x + 15, tip.y + 14}};
    auto inside = [&](int x, int y) { return InPolygon(arrow, x + 0.5, y + 0.5); };
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (!inside(x, y) && !(x == tip.x && y == tip.y)) {
                continue;
            }
            // A pixel is black only when its four neighbours are inside too, so the white edge is
            // taken from the arrow's own outline and does not widen it.
            const bool interior =
                inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1);
            s.SetPixel(x, y, interior ? platform::kBlack : platform::kWhite);
        }
    }
    return s;
}

platform::Surface PaintFire(SheetId id, bool) {
    platform::Surface s = art::BlankSheet(id);
    const platform::Point c = GetSheet(id).hotSpot;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const int dx = x - c.x;
            const int dy = y - c.y;
            const double r = std::hypot(dx, dy);
            const bool ring = std::fabs(r - 9) < 1.0;
            const bool halo = std::fabs(r - 9) < 2.0;
            const bool cross = (dx == 0 && std::abs(dy) >= 3 && std::abs(dy) <= 14) ||
                               (dy == 0 && std::abs(dx) >= 3 && std::abs(dx) <= 14);
            const bool crossHalo = (std::abs(dx) <= 1 && std::abs(dy) >= 2 && std::abs(dy) <= 15) ||
                                   (std::abs(dy) <= 1 && std::abs(dx) >= 2 && std::abs(dx) <= 15);
            // Black is tested first because the halos overlap the ring and the arms; the other way
            // round, white would cover them. The eight pixels around the centre dot match neither
            // test and stay as the blank sheet has them.
            if (ring || cross || (dx == 0 && dy == 0)) {
                s.SetPixel(x, y, platform::kBlack);
            } else if (halo || crossHalo) {
                s.SetPixel(x, y, platform::kWhite);
            }
        }
    }
    return s;
}

// The painters are registered when this constant is initialised; the second call runs only if the
// first returns true.
const bool kRegistered = RegisterSheetPainter(SheetId::kMoveCursor, &PaintMove) &&
                         RegisterSheetPainter(SheetId::kFireCursor, &PaintFire);

}  // namespace
