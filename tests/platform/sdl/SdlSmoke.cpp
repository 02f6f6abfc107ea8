// The SDL2 backend on a real display. Two scenes open in an SDL window, one after the other:
// the drawing sample, then the sample program with its menu bar, toolbar, status bar and the
// sample dialog. Each time the pixels read back from the window must equal the headless
// rendering of the same scene. Timers run on the real clock and the program quits through its
// main window. A wake that SDL refuses does not hold back the next one. The window's pixels reach
// the display by the path the first argument names, or a path that begins with it ("framebuffer"
// when none is given). Exit code 0 on success.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/Screenshot.h"
#include "tests/platform/SampleApp.h"
#include "tests/platform/SampleScene.h"
#include "tests/platform/sdl/HeadlessStart.h"
#include "tests/platform/sdl/WindowShot.h"

using namespace platform;

namespace {

constexpr Size kScreen{800, 600};

// The windows of both scenes; a scene is shown by Build and removed by Clear.
struct Scenes {
    SampleFrame drawing;
    SampleAppFrame program;
    SampleDialog dialog;

    bool Build(int scene) {
        if (scene == 0) {
            return drawing.Make({40, 30, 540, 370});
        }
        if (!program.Make({0, 0, kScreen.width, kScreen.height})) {
            return false;
        }
        program.Show(true);
        return dialog.CreateModeless(&program);
    }

    void Clear() {
        drawing.Destroy();
        dialog.Destroy();
        program.Destroy();
    }
};

const char* kNames[] = {"platform-sdl-drawing.png", "platform-sdl-program.png"};

bool RenderHeadless(int scene, Surface& out) {
    Application app;
    if (!smoke::StartHeadless(app, kScreen)) {
        return false;
    }
    Scenes scenes;
    if (!scenes.Build(scene)) {
        return false;
    }
    app.ProcessPending();
    out = app.GetScreen();
    WritePng(out,
             std::string("platform-headless-") + (scene == 0 ? "drawing" : "program") + ".png");
    scenes.Clear();
    return true;
}

// The hidden main window that steps through the scenes on its timer.
class Conductor : public Window {
public:
    explicit Conductor(const Surface* expected) : m_expected(expected) {}
    int ticks = 0;
    int matched = 0;
    std::string report;
    Scenes scenes;

protected:
    void OnTimer(int id) override {
        (void)id;
        ++ticks;
        if (ticks == 1 && !scenes.Build(0)) {
            Fail("the drawing scene could not be made");
        } else if (ticks == 4) {
            Compare(0);
            scenes.Clear();
            if (!scenes.Build(1)) {
                Fail("the program scene could not be made");
            }
        } else if (ticks == 7) {
            Compare(1);
            scenes.Clear();
            Destroy();  // the main window's end quits the program
        }
    }

private:
    void Fail(const std::string& why) {
        report += why + "\n";
        Destroy();
    }

    void Compare(int scene) {
        Surface shown;
        if (!smoke::ReadWindowBack(*Application::Current(), shown, report)) {
            return;
        }
        WritePng(shown, kNames[scene]);
        if (smoke::MatchesHeadless(shown, m_expected[scene], kNames[scene], report)) {
            ++matched;
        }
    }

    const Surface* m_expected;
};

int RefuseEveryEvent(void*, SDL_Event*) {
    return 0;
}

// A wake from another thread is one user event in SDL's queue; when SDL refuses it, the next
// wake must push again.
bool WakeAfterARefusedOne(Backend& backend) {
    SDL_FlushEvents(SDL_USEREVENT, SDL_LASTEVENT);
    SDL_SetEventFilter(RefuseEveryEvent, nullptr);
    backend.Wake();
    SDL_SetEventFilter(nullptr, nullptr);
    backend.Wake();
    const int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
    if (queued != 1) {
        std::fprintf(stderr, "after a refused wake the next one queued %d events\n", queued);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view expectedPath = argc > 1 ? argv[1] : "framebuffer";
    RegisterSampleResources();
    Surface expected[2];
    for (int scene = 0; scene < 2; ++scene) {
        if (!RenderHeadless(scene, expected[scene])) {
            return 1;
        }
    }
    Application app;
    std::string error;
    auto owned = std::make_unique<SdlBackend>(kScreen);
    const SdlBackend& backend = *owned;
    if (!app.Start(std::move(owned), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    if (!WakeAfterARefusedOne(app.GetBackend())) {
        return 1;
    }
    Conductor conductor(expected);
    if (!conductor.Create({"Platform Smoke Test", {0, 0, 10, 10}, 0}) ||
        !conductor.SetTimer(1, 40)) {
        std::fprintf(stderr, "the main window could not be made\n");
        return 1;
    }
    app.SetMainWindow(&conductor);
    std::uint64_t started = app.Now();
    int code = app.Run();
    std::uint64_t elapsed = app.Now() - started;
    if (conductor.IsCreated()) {
        std::fprintf(stderr, "the main window outlived the loop\n");
        return 1;
    }
    if (conductor.ticks < 7 || elapsed < 200) {
        std::fprintf(stderr, "timers did not run on the real clock (%d ticks in %llu ms)\n",
                     conductor.ticks, static_cast<unsigned long long>(elapsed));
        return 1;
    }
    if (conductor.matched != 2) {
        std::fprintf(stderr, "%s", conductor.report.c_str());
        return 1;
    }
    const std::string path = backend.GetPresentPath();
    if (path.compare(0, expectedPath.size(), expectedPath) != 0) {
        std::fprintf(stderr, "the window was presented by \"%s\", not by \"%.*s\"\n", path.c_str(),
                     static_cast<int>(expectedPath.size()), expectedPath.data());
        return 1;
    }
    std::printf(
        "Both scenes in the SDL window, presented by \"%s\", match the headless rendering; quit "
        "with code %d after %llu ms\n",
        path.c_str(), code, static_cast<unsigned long long>(elapsed));
    return code;
}
