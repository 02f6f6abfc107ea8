// The real-window programs' picture: what the SDL window shows, read back and saved as a PNG in
// the scratch folder, and compared with the screen the layer drew or with a headless rendering.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/draw/Png.h"
#include "platform/draw/Surface.h"

namespace smoke {

// Paints what is pending and reads the window back into `shown`; false, noted in `report`, when
// the window's pixels cannot be read.
inline bool ReadWindowBack(platform::Application& app, platform::Surface& shown,
                           std::string& report) {
    app.ProcessPending();
    app.FlushScreen();
    if (!app.GetBackend().CaptureScreen(shown)) {
        report += "the window's pixels could not be read back\n";
        return false;
    }
    return true;
}

// Whether the window's picture `shown` equals the headless rendering `expected`; otherwise
// "<name>: ... in <n> pixels" is added to `report`, counting the pixels of the area both cover
// whose colours differ.
inline bool MatchesHeadless(const platform::Surface& shown, const platform::Surface& expected,
                            const std::string& name, std::string& report) {
    if (shown.SamePixels(expected)) {
        return true;
    }
    int differing = 0;
    for (int y = 0; y < shown.Height() && y < expected.Height(); ++y) {
        for (int x = 0; x < shown.Width() && x < expected.Width(); ++x) {
            differing +=
                ((shown.GetPixel(x, y) ^ expected.GetPixel(x, y)) & platform::kRgbMask) != 0;
        }
    }
    report += name + ": the SDL window differs from the headless rendering in " +
              std::to_string(differing) + " pixels\n";
    return false;
}

// Paints what is pending, reads the window back and writes `folder`/`name`. Answers whether the
// picture was written; every fault found is added to `report`.
inline bool SaveWindowPicture(platform::Application& app, const std::string& folder,
                              const std::string& name, std::string& report) {
    platform::Surface shown;
    if (!ReadWindowBack(app, shown, report)) {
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
