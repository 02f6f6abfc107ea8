// What the benchmarks that run windows share: the headless application they run in and the
// thread clock they time the windows and the bare work with in the same run. The machine is
// shared, so time spent waiting for a processor does not count.
#pragma once

#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"

namespace bench {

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
