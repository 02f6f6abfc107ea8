// The headless start the real-window runs draw their reference pictures with.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"

namespace smoke {

// Starts `app` on a headless screen of `screen` that stands, as the SDL window does, for a window
// on a person's desktop (so a maximised main window leaves its caption to the desktop's title
// bar there too); false, with the reason on stderr, when it cannot.
inline bool StartHeadless(platform::Application& app, platform::Size screen) {
    std::string error;
    auto backend = std::make_unique<platform::HeadlessBackend>(screen);
    backend->SetDesktopWindow(true);
    if (!app.Start(std::move(backend), &error)) {
        std::fprintf(stderr, "headless start failed: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace smoke
