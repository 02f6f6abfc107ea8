/*
 * Draws the two-tone edges, arrows and checker pattern of the classic look out of plain fills and
 * single pixels. Edge colours come from the fixed system palette, clipping and offsets are left to
 * the DrawContext, and nothing is kept between calls.
 */
#include "platform/draw/Bevel.h"

#include <algorithm>

namespace platform {

Rect DrawBevel(DrawContext& dc, const Rect& r, BevelKind kind) {
    Color light = GetSystemColor(SystemColor::kLight);
    Color white = GetSystemColor(SystemColor::kHighlight);
    Color shadow = GetSystemColor(SystemColor::kShadow);
    Color dark = GetSystemColor(SystemColor::kDarkShadow);
    switch (kind) {
        case BevelKind::kRaised:
            // The second ring lies one pixel further in, so the inside returned is two pixels
            // smaller on each side: 0,0 to 20,20 gives 2,2 to 18,18.
            dc.Draw3dRect(r, light, dark);
            dc.Draw3dRect(r.Inset(1), white, shadow);
            return r.Inset(2);
        case BevelKind::kSunken:
            dc.Draw3dRect(r, shadow, white);
            dc.Draw3dRect(r.Inset(1), dark, light);
            return r.Inset(2);
        case BevelKind::kPressed:
            dc.Draw3dRect(r, dark, dark);
            dc.Draw3dRect(r.Inset(1), shadow, shadow);
            return r.Inset(2);
        case BevelKind::kRaisedThin:
            dc.Draw3dRect(r, white, shadow);
            return r.Inset(1);
        case BevelKind::kSunkenThin:
            dc.Draw3dRect(r, shadow, white);
            return r.Inset(1);
        case BevelKind::kEtched:
            dc.Draw3dRect(r, shadow, white);
            dc.Draw3dRect(r.Inset(1), white, shadow);
            return r.Inset(2);
    }
    // Reached only by a value outside the enum; nothing is drawn and the whole rectangle counts as
    // inside.
    return r;
}

void DrawArrow(DrawContext& dc, const Rect& r, ArrowDirection direction, Color color) {
    // A 16 by 16 rectangle gives 4 rows, 1, 3, 5 and 7 pixels wide; a tiny one still gets a single
    // pixel.
    int size = std::max(1, std::min(r.Width(), r.Height()) / 4);
    int cx = r.left + r.Width() / 2;
    int cy = r.top + r.Height() / 2;
    // Rows (or columns) of a triangle growing by two pixels a step, centred on (cx, cy).
    for (int i = 0; i < size; ++i) {
        int half = i;
        switch (direction) {
            case ArrowDirection::kUp:
                dc.FillRect({cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1},
                            color);
                break;
            case ArrowDirection::kDown:
                dc.FillRect({cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1},
                            color);
                break;
            case ArrowDirection::kLeft:
                dc.FillRect({cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1},
                            color);
                break;
            case ArrowDirection::kRight:
                dc.FillRect({cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1},
                            color);
                break;
        }
    }
}

void FillChecker(DrawContext& dc, const Rect& r, Color a, Color b) {
    dc.FillRect(r, a);
    for (int y = r.top; y < r.bottom; ++y) {
        // Colour `b` lands where x + y is odd, whatever the rectangle's corner, so neighbouring
        // fills continue one pattern.
        for (int x = r.left + ((y + r.left) % 2 == 0 ? 1 : 0); x < r.right; x += 2) {
            dc.SetPixel({x, y}, b);
        }
    }
}

}  // namespace platform
