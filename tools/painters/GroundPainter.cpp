// 2D ground: one row per elevation level (0-13) and per half step (14-27), six speckled variants.
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"

namespace {

// The middle the overview samples stays one flat colour.
bool IsSampleArea(double u, double v, int scale) {
    const double reach = scale == 2 ? 5 : 8;
    return u > -2 && u < reach && v > -2 && v < reach;
}

platform::Surface PaintGround(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    const SheetSpec& spec = GetSheet(id);
    for (int row = 0; row < spec.rows; ++row) {
        // Rows 14-27 are the half steps between level k and k + 1.
        const int halfLevels = row < 14 ? 2 * row : 2 * (row - 14) + 1;
        const art::Color base = art::GroundColor(halfLevels, winter);
        for (int variant = 0; variant < spec.perRow; ++variant) {
            const art::Cell cell = art::CellOf(sheet, id, row * spec.perRow + variant);
            cell.ForEach([&](double u, double v, art::Color& px) {
                if (!cell.hex.Contains(u, v, 1)) {
                    return;
                }
                px = base;
                if (IsSampleArea(u, v, cell.scale)) {
                    return;
                }
                // Seeded by variant and position in the cell, the same at both scales' grids.
                const auto x = static_cast<std::uint32_t>(u * 2 + 100);
                const auto y = static_cast<std::uint32_t>(v * 2 + 100);
                const double r = art::Unit(variant, x, y, static_cast<std::uint32_t>(cell.scale));
                if (r < 0.07) {
                    px = art::Shade(base, winter ? -14 : -22);
                } else if (r < 0.10) {
                    px = art::Shade(base, 12);
                } else if (r < 0.13 && !winter) {
                    px = art::Mix(base, art::Rgb(96, 130, 70), 60);
                }
            });
        }
    }
    return sheet;
}

const bool kRegistered = RegisterSheetPainter(SheetId::kGround100, &PaintGround) &&
                         RegisterSheetPainter(SheetId::kGround50, &PaintGround);

}  // namespace
