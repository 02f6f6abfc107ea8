// Trails, roads and fords: one cell per hexside set in the shape table's order, each line running
// from the hex centre to the middle of every side of the set (a little beyond, so that
// neighbouring hexes join).
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"

namespace {

enum class Route { kTrail, kRoad, kFord };

// Any id not listed here is drawn as a trail, so a new road or ford sheet needs its own case as
// well as a registration.
Route RouteOf(SheetId id) {
    switch (id) {
        case SheetId::kRoads100:
        case SheetId::kRoads50:
            return Route::kRoad;
        case SheetId::kFords100:
        case SheetId::kFords50:
            return Route::kFord;
        default:
            return Route::kTrail;
    }
}

// Bit n of the set stands for side n, so set 5 (binary 101) draws spokes to sides 0 and 2. The
// disc covers the joint at the centre and is drawn even for an empty set.
void Spokes(const art::Cell& cell, int set, double width, art::Color color) {
    cell.Disc(0, 0, width / 2, color);
    for (int index = 0; index < 6; ++index) {
        if ((set >> index & 1) == 0) {
            continue;
        }
        double u, v;
        cell.hex.SideMiddle(index, &u, &v);
        // Lengthens the spoke by 1.5 units whatever the side's distance: a middle 30 units away
        // gives 1.05, ending at 31.5.
        const double reach = 1 + 1.5 / std::hypot(u, v);
        cell.Line(0, 0, u * reach, v * reach, width, color);
    }
}

platform::Surface PaintRoutes(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const Route route = RouteOf(id);
    const std::span<const int> shapes = ShapeTable();
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        const art::Cell cell = art::CellOf(sheet, id, i);
        const int set = shapes[static_cast<std::size_t>(i)];
        // Only the part multiplied by k halves at scale 2, so thin lines stay visible: a trail
        // goes from 2.0 to 1.3, not 1.0.
        const double k = cell.scale == 2 ? 0.5 : 1.0;
        switch (route) {
            case Route::kTrail:
                Spokes(cell, set, 1.4 * k + 0.6, art::kTrail);
                break;
            case Route::kRoad:
                // The wide edge goes down first; the 3.2 surface over its 5.6 leaves a 1.2 border
                // on both sides.
                Spokes(cell, set, 4.4 * k + 1.2, art::kRoadEdge);
                Spokes(cell, set, 2.4 * k + 0.8, art::kRoad);
                break;
            case Route::kFord:
                // Shallows of pale gravel with stepping stones across the water.
                Spokes(cell, set, 6.0 * k + 0.6, art::kWaterLight);
                Spokes(cell, set, 3.4 * k + 0.4, art::kShore);
                // Stones replace only pixels of exactly the shore colour, so this must follow both
                // Spokes calls. Adding 99 keeps the casts from negative values for u and v down to
                // -24.75.
                cell.ForEach([&](double u, double v, art::Color& px) {
                    if (px == art::kShore &&
                        art::Unit(i, static_cast<std::uint32_t>(u * 4 + 99),
                                  static_cast<std::uint32_t>(v * 4 + 99)) < 0.22) {
                        px = art::kStone;
                    }
                });
                break;
        }
    }
    return sheet;
}

// The chain stops at the first registration that returns false.
const bool kRegistered = RegisterSheetPainter(SheetId::kTrails100, &PaintRoutes) &&
                         RegisterSheetPainter(SheetId::kTrails50, &PaintRoutes) &&
                         RegisterSheetPainter(SheetId::kRoads100, &PaintRoutes) &&
                         RegisterSheetPainter(SheetId::kRoads50, &PaintRoutes) &&
                         RegisterSheetPainter(SheetId::kFords100, &PaintRoutes) &&
                         RegisterSheetPainter(SheetId::kFords50, &PaintRoutes);

}  // namespace
