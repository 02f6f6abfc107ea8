// DialogPlacement: where the game's information dialogs open.
#pragma once

namespace platform {
class Window;
}

// The window's centre at three quarters of the parent's width and height (of the screen when
// there is no parent).
void CenterAtThreeQuarters(platform::Window& window, const platform::Window* parent);
// The window's centre at three quarters of the screen's width and height.
void CenterAtScreenThreeQuarters(platform::Window& window);
// The window's centre at the mouse cursor, moved so that its left and top are not negative and
// its right and bottom do not pass the parent's (the screen's when there is no parent).
void CenterAtCursor(platform::Window& window, const platform::Window* parent);
