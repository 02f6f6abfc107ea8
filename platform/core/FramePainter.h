// FramePainter: the parts of a window outside its client area, their layout and their look.
#pragma once

#include <optional>

#include "platform/core/ScrollBar.h"
#include "platform/core/Window.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

namespace platform {

// Window coordinates: (0, 0) is the window's top-left corner. Empty rectangles are absent parts.
struct FrameLayout {
    Rect caption;
    Rect closeBox;
    Rect menuBar;
    Rect clientEdge;  // the outside of the sunken edge
    Rect vScroll;
    Rect hScroll;
    Rect corner;  // between two scroll bars
    Rect client;
};

// What the person is pressing in a window's frame, so that it is drawn pushed in.
struct FramePress {
    HitArea area = HitArea::kNowhere;
    ScrollPart part = ScrollPart::kNone;
    std::optional<int> trackPos;  // the dragged thumb's position
    bool closeBoxDown = false;
};

class FramePainter {
public:
    static constexpr int kFrameWidth = 3;
    static constexpr int kCaptionHeight = 18;
    static constexpr int kEdgeWidth = 2;

    // The layout of a window of the given outer size.
    static FrameLayout Layout(const Window& window, Size outer);
    // What lies under a point in window coordinates.
    static HitArea HitTest(const Window& window, Point p);
    // Draws everything outside the client area; `dc` is in window coordinates.
    static void Paint(Window& window, DrawContext& dc, bool active, const FramePress& press);
};

}  // namespace platform
