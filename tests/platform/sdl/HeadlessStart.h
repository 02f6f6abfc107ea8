// The headless start the real-window runs draw their reference pictures with.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"

namespace smoke {

// Starts `app` on a headless screen of `screen`; false, with the reason on stderr, when it
// cannot.
inline bool StartHeadless(platform::Application& app, platform::Size screen) {
    std::string error;
    if (!app.Start(std::make_unique<platform::HeadlessBackend>(screen), &error)) {
        std::fprintf(stderr, "headless start failed: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace smoke
