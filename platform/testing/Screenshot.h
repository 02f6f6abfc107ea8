// Screenshots: pictures of the screen or of one window, written as PNG files (WritePng).
#pragma once

#include <string>

#include "platform/draw/Surface.h"

namespace platform {

class Application;
class Window;

// Paints what is pending, then writes the whole screen.
bool SaveScreenshot(Application& app, const std::string& path, std::string* error = nullptr);
// Paints what is pending, then writes the part of the screen the window covers.
bool SaveWindowShot(Application& app, const Window& window, const std::string& path,
                    std::string* error = nullptr);

}  // namespace platform
