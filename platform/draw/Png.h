// PNG files: a surface written as one, and one read into a surface.
#pragma once

#include <string>

#include "platform/draw/Surface.h"

namespace platform {

// Writes the surface as an 8-bit RGB PNG file, with alpha when it has a colour key (its key's
// pixels transparent); false with the reason in `error` on failure.
[[nodiscard]] bool WritePng(const Surface& surface, const std::string& path,
                            std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA PNG file (what WritePng writes, or any such picture); an empty
// surface, with the reason in `error`, when the file cannot be read or is of another kind.
[[nodiscard]] Surface ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace platform
