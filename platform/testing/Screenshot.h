// Screenshots: pictures of the screen or of one window, written as PNG files.
#pragma once

#include <string>

#include "platform/draw/Surface.h"

namespace platform {

class Application;
class Window;

// Writes the surface as an 8-bit RGB PNG file, with alpha when it has a colour key (its key's
// pixels transparent); false with the reason in `error` on failure.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG file (what WritePng writes, or any such picture); an empty
// surface, with the reason in `error`, when the file cannot be read or is of another kind.
Surface ReadPng(const std::string& path, std::string* error = nullptr);
// Paints what is pending, then writes the whole screen.
bool SaveScreenshot(Application& app, const std::string& path, std::string* error = nullptr);
// Paints what is pending, then writes the part of the screen the window covers.
bool SaveWindowShot(Application& app, const Window& window, const std::string& path,
                    std::string* error = nullptr);

}  // namespace platform
