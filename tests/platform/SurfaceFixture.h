// Helpers for tests that look at the pixels of a surface.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

namespace fixture {

// The smallest rectangle that holds every pixel other than `background`; empty when there is
// none.
inline platform::Rect Ink(const platform::Surface& s, platform::Color background) {
    platform::Rect box;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.GetPixel(x, y) != background) {
                box = box.Union(platform::Rect::FromSize(x, y, 1, 1));
            }
        }
    }
    return box;
}

}  // namespace fixture
