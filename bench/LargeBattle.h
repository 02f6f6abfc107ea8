// What the game-window benchmarks share: the size of their generated battle (120 x 80 hexes,
// 400 units a side), the headless application they run in, and the thread clock they time
// the frame and the bare battle with in the same run.
#pragma once

#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"

namespace bench {

inline constexpr int kLargeWidth = 120;
inline constexpr int kLargeHeight = 80;
inline constexpr int kLargeUnitsPerSide = 400;

// The processor time this thread has used, in seconds.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The application on the headless backend (screen 1024 x 768), started at the first call and
// kept to the end of the program; aborts when it cannot start.
inline platform::Application& HeadlessApp() {
    static platform::Application* app = [] {
        auto* made = new platform::Application;
        std::string error;
        if (!made->Start(std::make_unique<platform::HeadlessBackend>(), &error)) {
            std::abort();
        }
        return made;
    }();
    return *app;
}

}  // namespace bench
