// The phase box sheet: for each side a row of five framed pictures, each named at the top
// with a plaque "Turn ... of ..." whose gaps take the box's gold numbers.
#include <algorithm>
#include <string>

#include "platform/draw/DrawContext.h"
#include "tools/drawing/PictureKit.h"
#include "tools/painters/GamePictures.h"

namespace {

using pics::Rgb;
using platform::Color;
using platform::Rect;
using platform::Surface;

constexpr Color kFrame = Rgb(20, 16, 12);
constexpr Color kParchment = Rgb(236, 222, 186);
constexpr Color kPlaque = Rgb(36, 28, 22);

const char* const kCaptions[kPhaseColumns] = {"Turn", "Movement Phase", "Defensive Fire Phase",
                                              "Offensive Fire Phase", "Melee Phase"};

void Drum(Surface& s, int cx, int cy, Color shell) {
    pics::Oval(s, cx, cy + 16, 28, 9, Rgb(60, 40, 26));
    pics::Box(s, {cx - 28, cy - 14, cx + 29, cy + 16}, shell);
    for (int i = 0; i < 5; ++i) {
        int x0 = cx - 28 + i * 11;
        pics::Stroke(s, x0, cy - 12, x0 + 11, cy + 14, 1.4, pics::kGold);
        pics::Stroke(s, x0 + 11, cy - 12, x0, cy + 14, 1.4, pics::kGold);
    }
    pics::Box(s, {cx - 28, cy - 16, cx + 29, cy - 12}, Rgb(200, 180, 130));
    pics::Box(s, {cx - 28, cy + 14, cx + 29, cy + 18}, Rgb(200, 180, 130));
    pics::Oval(s, cx, cy - 15, 28, 8, Rgb(238, 230, 210));
    pics::Stroke(s, cx - 36, cy - 40, cx - 4, cy - 18, 2.4, Rgb(110, 80, 46));
    pics::Stroke(s, cx + 40, cy - 36, cx + 6, cy - 18, 2.4, Rgb(110, 80, 46));
}

void Sabres(Surface& s, int cx, int cy) {
    Color steel = Rgb(214, 220, 228);
    pics::Stroke(s, cx - 34, cy + 26, cx + 30, cy - 30, 3.2, steel);
    pics::Stroke(s, cx + 34, cy + 26, cx - 30, cy - 30, 3.2, steel);
    pics::Stroke(s, cx - 42, cy + 20, cx - 28, cy + 32, 3, pics::kGold);
    pics::Stroke(s, cx + 42, cy + 20, cx + 28, cy + 32, 3, pics::kGold);
    pics::Stroke(s, cx - 34, cy + 26, cx - 40, cy + 34, 4, Rgb(70, 44, 28));
    pics::Stroke(s, cx + 34, cy + 26, cx + 40, cy + 34, 4, Rgb(70, 44, 28));
}

// Painted on a surface of its own, so that nothing spills over the frame into a neighbour.
void PaintCell(Surface& sheet, int column, int row) {
    // Cell coordinates: (0, 0) is the frame's corner; the picture lies inside the frame.
    Surface s(kPhaseCellWidth, kPhaseCellHeight, kFrame);
    int ox = 0;
    int oy = 0;
    Rect inner{ox + 1, oy + 1, ox + kPhaseCellWidth - 1, oy + kPhaseCellHeight - 1};
    bool british = row == 1;
    Color top = british ? Rgb(188, 56, 46) : Rgb(70, 98, 168);
    Color bottom = british ? Rgb(92, 20, 18) : Rgb(22, 36, 84);
    Color coat = british ? pics::kBritishCoat : pics::kAmericanCoat;
    Color facing = british ? pics::kBritishFacing : pics::kAmericanFacing;
    pics::Gradient(s, inner, top, bottom);
    // A ground line for the figures.
    pics::Box(s, {inner.left, oy + 104, inner.right, inner.bottom}, Rgb(70, 92, 46), 0.55);

    // The caption on a parchment strip, sized to fit.
    Rect strip{ox + 6, oy + 6, ox + kPhaseCellWidth - 6, oy + 38};
    pics::Box(s, strip, kFrame);
    pics::Box(s, {strip.left + 1, strip.top + 1, strip.right - 1, strip.bottom - 1}, kParchment);
    int height = 24;
    while (height > 12 &&
           pics::LetteringWidth(kCaptions[column], height, true) > strip.Width() - 12) {
        --height;
    }
    pics::Lettering(s, kCaptions[column], ox + kPhaseCellWidth / 2, oy + 29, height, true,
                    pics::kDarkInk, 0, 0);

    int cx = ox + 180;
    int ground = oy + 124;
    std::uint32_t seed = static_cast<std::uint32_t>(column * 10 + row);
    switch (column) {
        case 0:
            Drum(s, cx, oy + 82, coat);
            break;
        case 1:
            pics::Rank(s, ox + 124, ox + 250, ground, 40, coat, facing, !british, false, seed);
            break;
        case 2:
            // The line fires from where it stands, its smoke before it.
            pics::Rank(s, british ? ox + 118 : ox + 170, british ? ox + 200 : ox + 252, ground, 40,
                       coat, facing, british, true, seed);
            pics::Cloud(s, british ? ox + 226 : ox + 150, oy + 92, 54, 26, Rgb(236, 234, 228), 0.9,
                        seed);
            break;
        case 3:
            pics::Cannon(s, cx - 10, ground, 46, !british);
            pics::Cloud(s, british ? cx - 80 : cx + 56, oy + 88, 60, 30, Rgb(236, 234, 228), 0.9,
                        seed);
            break;
        default:
            Sabres(s, cx, oy + 80);
            break;
    }

    // The plaque; the numbers' places stay plain.
    Rect plaque{ox + 3, oy + 111, ox + 98, oy + 134};
    pics::Box(s, plaque, pics::kGold);
    pics::Box(s, {plaque.left + 1, plaque.top + 1, plaque.right - 1, plaque.bottom - 1}, kPlaque);
    pics::Lettering(s, "Turn", ox + 19, oy + 127, 13, false, kParchment, 0, 0);
    pics::Lettering(s, "of", ox + (kTurnNumberX + kLastTurnNumberX) / 2, oy + 127, 13, false,
                    kParchment, 0, 0);

    // The frame's right and bottom edges fall on the sheet's lines.
    pics::Box(s, {0, 0, kPhaseCellWidth, 1}, kFrame);
    pics::Box(s, {0, kPhaseCellHeight - 1, kPhaseCellWidth, kPhaseCellHeight}, kFrame);
    pics::Box(s, {0, 0, 1, kPhaseCellHeight}, kFrame);
    pics::Box(s, {kPhaseCellWidth - 1, 0, kPhaseCellWidth, kPhaseCellHeight}, kFrame);
    int x = kPhaseCellWidth * column + 1;
    int y = kPhaseCellHeight * row + 1;
    platform::DrawContext(sheet).BitBlt({x, y, x + kPhaseCellWidth, y + kPhaseCellHeight}, s,
                                        {0, 0});
}

}  // namespace

Surface PaintPhaseBox() {
    Surface s(kPhaseBoxWidth, kPhaseBoxHeight, kFrame);
    for (int row = 0; row < kPhaseRows; ++row) {
        for (int column = 0; column < kPhaseColumns; ++column) {
            PaintCell(s, column, row);
        }
    }
    return s;
}
