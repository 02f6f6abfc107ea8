// The animation dialog's transport buttons: seven black glyphs on brass (to start, fast reverse,
// reverse, stop, forward, fast forward, to end), 28 x 24 pixels, each up, pressed (the brass
// darker and the glyph one pixel lower) and focused (a dotted ring inside the edge).
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/DrawContext.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/CellPad.h"
#include "tools/drawing/Palette.h"

namespace {

using art::CellPad;
using platform::Color;
using platform::Point;
using platform::Rgb;

constexpr int kWidth = 28;
constexpr int kHeight = 24;
constexpr Color kBrass = Rgb(196, 160, 72);
constexpr Color kBrassLight = Rgb(236, 208, 128);
constexpr Color kBrassDark = Rgb(150, 116, 44);
constexpr Color kBrassShade = Rgb(104, 78, 26);
constexpr Color kGlyph = Rgb(16, 16, 16);

enum class Glyph { kBegin, kFastReverse, kReverse, kStop, kForward, kFastForward, kEnd };
enum class State { kUp, kDown, kFocused };

// A triangle 7 wide pointing left or right with its base at `x`.
void Triangle(CellPad& p, int x, int dy, bool right) {
    const int tip = right ? x + 7 : x - 7;
    p.Polygon({{x, 6 + dy}, {tip, 12 + dy}, {x, 18 + dy}}, kGlyph, kGlyph);
}

void PaintGlyph(CellPad& p, Glyph glyph, int dy) {
    switch (glyph) {
        case Glyph::kBegin:
            p.Fill(7, 6 + dy, 10, 19 + dy, kGlyph);
            Triangle(p, 18, dy, false);
            break;
        case Glyph::kFastReverse:
            Triangle(p, 14, dy, false);
            Triangle(p, 21, dy, false);
            break;
        case Glyph::kReverse:
            Triangle(p, 17, dy, false);
            break;
        case Glyph::kStop:
            p.Fill(9, 7 + dy, 19, 17 + dy, kGlyph);
            break;
        case Glyph::kForward:
            Triangle(p, 11, dy, true);
            break;
        case Glyph::kFastForward:
            Triangle(p, 7, dy, true);
            Triangle(p, 14, dy, true);
            break;
        case Glyph::kEnd:
            Triangle(p, 10, dy, true);
            p.Fill(18, 6 + dy, 21, 19 + dy, kGlyph);
            break;
    }
}

platform::Surface PaintButton(SheetId sheet, bool) {
    const int index = static_cast<int>(sheet) - static_cast<int>(SheetId::kAnimBeginU);
    const auto glyph = static_cast<Glyph>(index / 3);
    const auto state = static_cast<State>(index % 3);
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    CellPad p(dc, CellRect(sheet, 0));
    const bool down = state == State::kDown;
    p.Fill(0, 0, kWidth, kHeight, down ? kBrassDark : kBrass);
    // The raised edge: light above and left, shade below and right; pressed, the other way.
    const Color lit = down ? kBrassShade : kBrassLight;
    const Color shade = down ? kBrassLight : kBrassShade;
    p.Line({{0, kHeight - 1}, {0, 0}, {kWidth - 1, 0}}, lit);
    p.Line({{kWidth - 1, 0}, {kWidth - 1, kHeight - 1}, {0, kHeight - 1}}, shade);
    p.Line({{0, 0}, {0, kHeight - 1}, {kWidth, kHeight - 1}}, kGlyph);
    p.Line({{kWidth - 1, 0}, {kWidth - 1, kHeight}}, kGlyph);
    p.Line({{0, 0}, {kWidth, 0}}, kGlyph);
    p.Line({{1, kHeight - 2}, {1, 1}, {kWidth - 2, 1}}, lit);
    p.Line({{kWidth - 2, 1}, {kWidth - 2, kHeight - 2}, {1, kHeight - 2}}, shade);
    PaintGlyph(p, glyph, down ? 1 : 0);
    if (state == State::kFocused) {
        for (int x = 3; x < kWidth - 3; x += 2) {
            p.Dot(x, 3, kGlyph);
            p.Dot(x, kHeight - 4, kGlyph);
        }
        for (int y = 3; y < kHeight - 3; y += 2) {
            p.Dot(3, y, kGlyph);
            p.Dot(kWidth - 4, y, kGlyph);
        }
    }
    return s;
}

const bool kRegistered = [] {
    for (int id = static_cast<int>(SheetId::kAnimBeginU);
         id <= static_cast<int>(SheetId::kAnimEndF); ++id) {
        RegisterSheetPainter(static_cast<SheetId>(id), &PaintButton);
    }
    return true;
}();

}  // namespace
