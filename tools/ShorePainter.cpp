// 2D shoreline pieces: drawn over a Water hex where a neighbour is land, each shows a band of
// bank along the land sides it was chosen for, as seen through its destination; elsewhere it is
// transparent.
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/Canvas.h"
#include "tools/Palette.h"

namespace {

// Inward distance of (u, v) from side `index`.
double FromSide(const art::HexShape& hex, int index, double u, double v) {
    double u0, v0, u1, v1;
    hex.SideCorners(index, &u0, &v0, &u1, &v1);
    const double len = std::hypot(u1 - u0, v1 - v0);
    return ((u - u0) * -(v1 - v0) + (v - v0) * (u1 - u0)) / len;
}

platform::Surface PaintShore(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    const SheetSpec& spec = GetSheet(id);
    const art::HexShape hex = art::HexShapeFor(spec.scale);
    const double k = spec.scale == 2 ? 0.5 : 1.0;
    const art::Color bank = winter ? art::kSnow : art::kShore;
    const art::Color edge = winter ? art::kIceLine : art::kWaterDeep;
    for (int i = 0; i < static_cast<int>(spec.pieces.size()); ++i) {
        const platform::Rect src = CellRect(id, i);
        const platform::Rect dst = PieceDestination(id, i);
        const int land = spec.pieces[static_cast<std::size_t>(i)].land;
        for (int y = 0; y < src.Height(); ++y) {
            for (int x = 0; x < src.Width(); ++x) {
                const double u = dst.left + x + 0.5;
                const double v = dst.top + y + 0.5;
                if (!hex.Contains(u, v, 0.5)) {
                    continue;
                }
                double nearest = 1e9;
                for (int index = 0; index < 6; ++index) {
                    if ((land >> index & 1) != 0) {
                        nearest = std::min(nearest, FromSide(hex, index, u, v));
                    }
                }
                // A wandering bank line, fixed by position so that pieces agree where they meet.
                const double wobble = 0.8 * std::sin(u * 0.9 + v * 0.7) * k + 0.3;
                const double depth = 3.2 * k + wobble;
                if (nearest < depth - 1) {
                    sheet.SetPixel(src.left + x, src.top + y, bank);
                } else if (nearest < depth) {
                    sheet.SetPixel(src.left + x, src.top + y, edge);
                }
            }
        }
    }
    return sheet;
}

const bool kRegistered = RegisterSheetPainter(SheetId::kHexEdges100, &PaintShore) &&
                         RegisterSheetPainter(SheetId::kHexEdges50, &PaintShore);

}  // namespace
