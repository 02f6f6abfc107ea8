#include "game/dialogs/DialogPlacement.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Window.h"

namespace {

platform::Rect ScreenArea() {
    if (platform::Application* app = platform::Application::Current()) {
        const platform::Size s = app->GetScreenSize();
        return {0, 0, s.width, s.height};
    }
    return {};
}

platform::Rect AreaOf(const platform::Window* parent) {
    if (parent != nullptr && parent->IsCreated()) {
        return parent->GetWindowRect();
    }
    return ScreenArea();
}

// The window at `topLeft`, moved so that its right and bottom edges do not pass the area's and
// its left and top stay on the screen. The right and bottom edges go first, so that a window
// larger than the area keeps its left and top on the screen.
void MoveInside(platform::Window& window, platform::Point topLeft, const platform::Rect& area) {
    const platform::Size size = window.GetRect().GetSize();
    const int left = std::min(topLeft.x, area.right - size.width);
    const int top = std::min(topLeft.y, area.bottom - size.height);
    window.MoveTo({std::max(left, 0), std::max(top, 0)});
}

// The window's centre at three quarters of the area's width and height.
void CentreAt(platform::Window& window, const platform::Rect& area) {
    const platform::Size size = window.GetRect().GetSize();
    MoveInside(window,
               {area.left + area.Width() * 3 / 4 - size.width / 2,
                area.top + area.Height() * 3 / 4 - size.height / 2},
               area);
}

}  // namespace

void PlaceInside(platform::Window& window, platform::Point topLeft,
                 const platform::Window* parent) {
    MoveInside(window, topLeft, AreaOf(parent));
}

void CenterAtThreeQuarters(platform::Window& window, const platform::Window* parent) {
    CentreAt(window, AreaOf(parent));
}

void CenterAtScreenThreeQuarters(platform::Window& window) {
    CentreAt(window, ScreenArea());
}

void CenterAtCursor(platform::Window& window, const platform::Window* parent) {
    platform::Application* app = platform::Application::Current();
    if (app == nullptr) {
        return;
    }
    const platform::Point cursor = app->GetCursorPos();
    const platform::Size size = window.GetRect().GetSize();
    MoveInside(window, {cursor.x - size.width / 2, cursor.y - size.height / 2}, AreaOf(parent));
}
