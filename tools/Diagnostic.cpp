/*
 * Packs a sheet id and a cell number into one colour, unpacks them again, and paints test sheets
 * from such colours. DiagnosticColor and DecodeDiagnostic must stay exact inverses, so a change of
 * the bit layout touches both.
 */
#include "tools/Diagnostic.h"

#include <string>

#include "tools/drawing/Canvas.h"

namespace {

// Red carries the sheet, green and blue the cell; blue's top bits mark the colour as ours.
constexpr int kMarker = 0xA0;

// Digits of 3 x 5 pixels, one row of bits per line, top first.
constexpr int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Each character indexes kDigits, so the number must not be negative. Pixels outside `r` are
// dropped, which cuts a long number off instead of letting it spill into the next cell.
void DrawNumber(platform::Surface& s, const platform::Rect& r, int number, platform::Color c) {
    const std::string text = std::to_string(number);
    int x = r.left + 1;
    for (char ch : text) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                const platform::Point p{x + col, r.top + 1 + row};
                // The leftmost column is bit 2: a row value of 4 sets column 0 alone.
                if ((kDigits[ch - '0'][row] >> (2 - col) & 1) != 0 && r.Contains(p)) {
                    s.SetPixel(p.x, p.y, c);
                }
            }
        }
        x += 4;
    }
}

}  // namespace

platform::Color DiagnosticColor(SheetId sheet, int cell) {
    // Thirteen bits hold the cell, 0 to 8191. Cell 300 is 0x12C: green 0x2C, blue 0xA0 | 1 = 0xA1;
    // decoding gives 0x2C | 1 << 8 = 300.
    return platform::Rgb(static_cast<int>(sheet) + 1, cell & 0xFF, kMarker | ((cell >> 8) & 0x1F));
}

std::optional<DiagnosticCell> DecodeDiagnostic(platform::Color color) {
    const int sheet = platform::RedOf(color) - 1;
    const int blue = platform::BlueOf(color);
    if (sheet < 0 || sheet >= kSheetCount || (blue & 0xE0) != kMarker) {
        return std::nullopt;
    }
    const int cell = platform::GreenOf(color) | (blue & 0x1F) << 8;
    if (cell >= SheetCellCount(static_cast<SheetId>(sheet))) {
        return std::nullopt;
    }
    return DiagnosticCell{static_cast<SheetId>(sheet), cell};
}

platform::Surface PaintDiagnosticSheet(SheetId sheet) {
    platform::Surface s = art::BlankSheet(sheet);
    for (int cell = 0; cell < SheetCellCount(sheet); ++cell) {
        const platform::Rect r = CellRect(sheet, cell);
        s.Fill(r, DiagnosticColor(sheet, cell));
        // Two digits take 1 + 3 + 1 + 3 = 8 pixels of width; smaller cells stay plain.
        if (r.Width() >= 8 && r.Height() >= 12) {
            DrawNumber(s, r, cell, platform::kWhite);
        }
    }
    return s;
}
