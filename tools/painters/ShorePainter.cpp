// Shoreline pieces: drawn over a Water hex where a neighbour is land, each shows a band of bank
// along the land sides it was chosen for, as seen through its destination; elsewhere it is
// transparent. The band is shared with the 3D pieces.
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"
#include "tools/drawing/Shore.h"

namespace {

// Inward distance of (u, v) from side `index`.
double FromSide(const art::HexShape& hex, int index, double u, double v) {
    double u0, v0, u1, v1;
    hex.SideCorners(index, &u0, &v0, &u1, &v1);
    const double len = std::hypot(u1 - u0, v1 - v0);
    return ((u - u0) * -(v1 - v0) + (v - v0) * (u1 - u0)) / len;
}

}  // namespace

namespace art {

platform::Surface PaintShorePieces(SheetId id, bool winter, const HexShape& hex,
                                   const ShoreBand& band) {
    platform::Surface sheet = BlankSheet(id);
    const SheetSpec& spec = GetSheet(id);
    const double k = spec.scale == 2 ? 0.5 : 1.0;
    const Color bank = winter ? kSnow : kShore;
    const Color edge = winter ? kIceLine : kWaterDeep;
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
                const double wobble =
                    band.amplitude * std::sin(u * band.fu + v * band.fv) * k + band.offset;
                const double depth = band.base * k + wobble;
                if (nearest < depth - band.edge) {
                    sheet.SetPixel(src.left + x, src.top + y, bank);
                } else if (nearest < depth) {
                    sheet.SetPixel(src.left + x, src.top + y, edge);
                }
            }
        }
    }
    return sheet;
}

}  // namespace art

namespace {

platform::Surface PaintShore(SheetId id, bool winter) {
    return art::PaintShorePieces(id, winter, art::HexShapeFor(GetSheet(id).scale),
                                 {3.2, 0.8, 0.9, 0.7, 0.3, 1.0});
}

const bool kRegistered = RegisterSheetPainter(SheetId::kHexEdges100, &PaintShore) &&
                         RegisterSheetPainter(SheetId::kHexEdges50, &PaintShore);

}  // namespace
