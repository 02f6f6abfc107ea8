// The generated sheets read back from the game folder the way the programs read them, and the
// pixels of their cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/DibImage.h"

// The sheet as the build wrote it; a sheet that cannot be read fails the test.
inline platform::Surface ReadBack(SheetId sheet) {
    const std::string name = SheetFileName(sheet);
    const CDibImage image(std::string(SUITE_DATA_DIR) + "/" + name);
    EXPECT_FALSE(image.IsEmpty()) << name;
    return image.ToSurface();
}

// The pixels of one cell, row by row.
inline std::vector<platform::Color> CellPixels(const platform::Surface& s, SheetId sheet,
                                               int cell) {
    const platform::Rect r = CellRect(sheet, cell);
    std::vector<platform::Color> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            pixels.push_back(s.GetPixel(x, y) & platform::kRgbMask);
        }
    }
    return pixels;
}

// How many pixels of the cell differ from `background`.
inline int Drawn(const std::vector<platform::Color>& pixels, platform::Color background) {
    int drawn = 0;
    for (platform::Color c : pixels) {
        drawn += c != background;
    }
    return drawn;
}
