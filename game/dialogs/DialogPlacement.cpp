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

// The window's centre at (x, y) of the area's width and height in quarters.
void CentreAt(platform::Window& window, const platform::Rect& area) {
    const platform::Size size = window.GetRect().GetSize();
    window.MoveTo({area.left + area.Width() * 3 / 4 - size.width / 2,
                   area.top + area.Height() * 3 / 4 - size.height / 2});
}

}  // namespace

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
    const platform::Rect bounds = AreaOf(parent);
    const platform::Size size = window.GetRect().GetSize();
    int left = cursor.x - size.width / 2;
    int top = cursor.y - size.height / 2;
    // The right and bottom edges first, so that a dialog larger than the parent keeps its
    // left and top on the screen.
    left = std::min(left, bounds.right - size.width);
    top = std::min(top, bounds.bottom - size.height);
    window.MoveTo({std::max(left, 0), std::max(top, 0)});
}
