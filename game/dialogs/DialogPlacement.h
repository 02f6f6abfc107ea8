// DialogPlacement: where the game's information dialogs open.
#pragma once

#include "platform/draw/Geometry.h"

namespace platform {
class Window;
}

// Every placement keeps the window inside the parent (the screen when there is no parent): its
// right and bottom edges do not pass the parent's, its left and top are not negative.

// The window with its top-left corner at `topLeft` (screen coordinates), kept inside.
void PlaceInside(platform::Window& window, platform::Point topLeft, const platform::Window* parent);
// The window's centre at three quarters of the parent's width and height (of the screen when
// there is no parent).
void CenterAtThreeQuarters(platform::Window& window, const platform::Window* parent);
// The window's centre at three quarters of the screen's width and height.
void CenterAtScreenThreeQuarters(platform::Window& window);
// The window's centre at the mouse cursor.
void CenterAtCursor(platform::Window& window, const platform::Window* parent);
