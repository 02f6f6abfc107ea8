// The SDL2 backend on a real display: the sample scene opens in an SDL window, its timers run on
// the real clock, the pixels read back from the window equal the headless rendering, and the
// program quits through its main window. Exit code 0 on success.
#include <cstdio>
#include <memory>
#include <string>

#include "SampleScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/Screenshot.h"

using namespace platform;

namespace {

constexpr Size kScreen{640, 480};
constexpr Rect kFrameRect{40, 30, 540, 370};

// The main window of the smoke run: after a few real timer ticks it compares and closes.
class SmokeFrame : public SampleFrame {
public:
    explicit SmokeFrame(const Surface& expected) : m_expected(expected) {}
    int ticks = 0;
    bool matched = false;
    std::string report;

protected:
    void OnTimer(int id) override {
        if (id != 1 || ++ticks < 3) {
            return;
        }
        KillTimer(1);
        Application& app = *Application::Current();
        app.ProcessPending();
        app.FlushScreen();
        Surface shown;
        if (!app.GetBackend().CaptureScreen(shown)) {
            report = "the window's pixels could not be read back";
        } else {
            WritePng(shown, "platform-sdl-screen.png");
            matched = shown.SamePixels(m_expected);
            if (!matched) {
                int differing = 0;
                for (int y = 0; y < shown.Height() && y < m_expected.Height(); ++y) {
                    for (int x = 0; x < shown.Width() && x < m_expected.Width(); ++x) {
                        differing +=
                            ((shown.GetPixel(x, y) ^ m_expected.GetPixel(x, y)) & kRgbMask) != 0;
                    }
                }
                report = "the SDL window differs from the headless rendering in " +
                         std::to_string(differing) + " pixels";
            }
        }
        Post(Message{kMessageClose, 0, 0});
    }

private:
    const Surface& m_expected;
};

bool RenderHeadless(Surface& out) {
    Application app;
    std::string error;
    if (!app.Start(std::make_unique<HeadlessBackend>(kScreen), &error)) {
        std::fprintf(stderr, "headless start failed: %s\n", error.c_str());
        return false;
    }
    SampleFrame frame;
    if (!frame.Make(kFrameRect)) {
        return false;
    }
    app.SetMainWindow(&frame);
    app.ProcessPending();
    out = app.GetScreen();
    WritePng(out, "platform-headless-screen.png");
    return true;
}

}  // namespace

int main() {
    Surface expected;
    if (!RenderHeadless(expected)) {
        return 1;
    }
    Application app;
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(kScreen), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    SmokeFrame frame(expected);
    if (!frame.Make(kFrameRect) || !frame.SetTimer(1, 40)) {
        std::fprintf(stderr, "the sample frame could not be made\n");
        return 1;
    }
    app.SetMainWindow(&frame);
    std::uint64_t started = app.Now();
    int code = app.Run();
    std::uint64_t elapsed = app.Now() - started;
    if (frame.IsCreated()) {
        std::fprintf(stderr, "the main window outlived the loop\n");
        return 1;
    }
    if (frame.ticks < 3 || elapsed < 100) {
        std::fprintf(stderr, "timers did not run on the real clock (%d ticks in %llu ms)\n",
                     frame.ticks, static_cast<unsigned long long>(elapsed));
        return 1;
    }
    if (!frame.matched) {
        std::fprintf(stderr, "%s\n", frame.report.c_str());
        return 1;
    }
    std::printf("SDL window matches the headless rendering; quit with code %d after %llu ms\n",
                code, static_cast<unsigned long long>(elapsed));
    return code;
}
