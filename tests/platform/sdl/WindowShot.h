// The real-window programs' picture: what the SDL window shows, read back and saved as a PNG in
// the scratch folder, and compared with the screen the layer drew.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/draw/Surface.h"
#include "platform/testing/Screenshot.h"

namespace smoke {

// Paints what is pending, reads the window back and writes `folder`/`name`. Answers whether the
// picture was written; every fault found is added to `report`.
inline bool SaveWindowPicture(platform::Application& app, const std::string& folder,
                              const std::string& name, std::string& report) {
    app.ProcessPending();
    app.FlushScreen();
    platform::Surface shown;
    if (!app.GetBackend().CaptureScreen(shown)) {
        report += "the window's pixels could not be read back\n";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/" + name;
    const bool written = platform::WritePng(shown, path);
    if (!written) {
        report += "cannot write " + path + "\n";
    }
    if (!shown.SamePixels(app.GetScreen())) {
        report += name + ": the SDL window differs from the layer's screen\n";
    }
    return written;
}

}  // namespace smoke
