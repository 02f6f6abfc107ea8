// The players' number badges: a rounded tag of its own colour for each of the first eight
// players of a side, with the number in a light or dark ink that stands out from it. White is
// the strip's transparent colour, so neither the tags nor the inks use pure white.
#include <array>
#include <string>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"

namespace {

using platform::Color;
using platform::Rgb;

struct Badge {
    Color fill;
    Color ink;
};

constexpr Color kLightInk = Rgb(252, 252, 248);
constexpr Color kDarkInk = Rgb(16, 16, 16);

// Player n's badge is entry n - 1.
constexpr std::array<Badge, 8> kBadges = {{
    {Rgb(200, 32, 32), kLightInk},   // red
    {Rgb(32, 72, 184), kLightInk},   // blue
    {Rgb(28, 132, 48), kLightInk},   // green
    {Rgb(240, 160, 24), kDarkInk},   // amber
    {Rgb(120, 48, 160), kLightInk},  // purple
    {Rgb(24, 156, 164), kDarkInk},   // teal
    {Rgb(128, 80, 40), kLightInk},   // brown
    {Rgb(236, 120, 184), kDarkInk},  // pink
}};

platform::Surface PaintPlayers(SheetId sheet, bool) {
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    static const platform::Font digits("MS Sans Serif", 11, 700);
    dc.SetFont(digits);
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    for (int cell = 1; cell < SheetCellCount(sheet); ++cell) {
        const Badge& badge = kBadges[static_cast<std::size_t>(cell - 1) % kBadges.size()];
        const platform::Rect r = CellRect(sheet, cell);
        // A tag one pixel inside the cell, its corners rounded off, a darker rim around it.
        const platform::Rect tag{r.left + 2, r.top, r.right - 2, r.bottom};
        dc.FillRect({tag.left + 1, tag.top, tag.right - 1, tag.bottom},
                    art::Shade(badge.fill, -60));
        dc.FillRect({tag.left, tag.top + 1, tag.right, tag.bottom - 1},
                    art::Shade(badge.fill, -60));
        dc.FillRect({tag.left + 1, tag.top + 1, tag.right - 1, tag.bottom - 1}, badge.fill);
        dc.SetTextColor(badge.ink);
        dc.DrawText(tag, std::to_string(cell),
                    platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
    }
    return s;
}

const bool kRegistered = RegisterSheetPainter(SheetId::kPlayers, &PaintPlayers);

}  // namespace
