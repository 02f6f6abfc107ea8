/*
 * Turns the environment and the command line into a running program. Environment variables pick
 * the backend and its screen size, and RunProgram takes the application through start, main loop
 * and exit. The RunProgram with a ProgramInfo answers information requests first and hands other
 * runs to the one without. That one has the signal watcher in place before it creates the backend,
 * whose ownership passes to the application.
 */
#include "platform/backend/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/TerminationSignals.h"

namespace platform {

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value != nullptr ? value : "";
}

// The screen size SUITE_SCREEN_SIZE asks for, or none.
std::optional<Size> GivenScreenSize() {
    std::string_view text = Env("SUITE_SCREEN_SIZE");
    int w = 0;
    int h = 0;
    // Both numbers must be read and lie in range: "1280x1024" passes, while "1280" yields one
    // number and "300x200" is too narrow, so both give none.
    if (!text.empty() && std::sscanf(std::string(text).c_str(), "%dx%d", &w, &h) == 2 && w >= 320 &&
        h >= 200 && w <= 8192 && h <= 8192) {
        return Size{w, h};
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Backend> CreateBackend() {
    std::string_view choice = Env("SUITE_BACKEND");
    // An unset or unknown SUITE_BACKEND leaves the choice to SUITE_HEADLESS.
    bool headless = choice == "headless" || (choice != "sdl" && Env("SUITE_HEADLESS") == "1");
    if (headless) {
        auto backend = std::make_unique<HeadlessBackend>(
            GivenScreenSize().value_or(HeadlessBackend::kDefaultScreen));
        backend->SetRealTime(Env("SUITE_REAL_TIME") == "1");
        return backend;
    }
    const std::optional<Size> given = GivenScreenSize();
    return std::make_unique<SdlBackend>(given.value_or(SdlBackend::kDefaultScreen),
                                        given.has_value());
}

std::string JoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        // Nothing is quoted: the one argument "my file" and the two arguments "my" and "file" give
        // the same line.
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

std::string ProgramNameOf(std::string_view argv0) {
    return std::filesystem::path(argv0).stem().string();
}

std::optional<int> AnswerInformationRequest(int argc, char** argv, const ProgramInfo& info,
                                            std::FILE* out) {
    for (int i = 1; i < argc && argv[i] != nullptr && argv[i][0] == '-'; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "--version") {
            const std::string& text = argument == "--help" ? info.usage : info.version;
            // The flush brings a failed write of buffered text to light while the exit code can
            // still tell of it.
            const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
            return written ? 0 : 1;
        }
    }
    return std::nullopt;
}

int RunProgram(Application& app, int argc, char** argv, const ProgramInfo& info) {
    if (const std::optional<int> answered = AnswerInformationRequest(argc, argv, info, stdout)) {
        return *answered;
    }
    return RunProgram(app, argc, argv);
}

int RunProgram(Application& app, int argc, char** argv) {
    // Before the backend starts the display library's threads.
    TerminationSignals signals(app);
    std::string error;
    if (!app.Start(CreateBackend(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    app.SetProgramName(argc > 0 && argv[0] != nullptr ? ProgramNameOf(argv[0]) : std::string());
    app.SetCommandLine(JoinCommandLine(argc, argv));
    // When OnStart refuses, the loop is skipped, but OnExit still runs and gives the exit code.
    if (app.OnStart()) {
        app.Run();
    }
    return app.OnExit();
}

}  // namespace platform
