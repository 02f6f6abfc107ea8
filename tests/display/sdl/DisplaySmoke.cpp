// The display on a real display: the map viewer's frame on the demo battle in an SDL window,
// blinking off. For each of the four views, and once with the information area at the top, it
// scrolls a step and puts the hot spot on a hex with units; the pixels read back from the window
// are saved as "display-sdl-<view>.png" in the scratch folder and must equal the headless
// rendering of the same steps. Then it quits through the main window. Exit code 0 on success.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "display/windows/MapWindow.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/draw/Png.h"
#include "tests/platform/sdl/HeadlessStart.h"
#include "tests/platform/sdl/WindowShot.h"
#include "tools/viewer/MapViewerFrame.h"

using namespace platform;

namespace {

constexpr Size kScreen{1024, 768};
constexpr int kShots = CMapViewerFrame::kRenderCount;

// The viewer's frame on a freshly read demo battle, maximised as the main window.
struct Viewer {
    CBattle battle;
    std::unique_ptr<CMapViewerFrame> frame;

    bool Make(Application& app, std::string& error) {
        if (!CMapViewerFrame::LoadBattle(battle, std::string(SUITE_DATA_DIR) + "/tarrow.scn",
                                         SUITE_DATA_DIR, error)) {
            return false;
        }
        frame = std::make_unique<CMapViewerFrame>(&battle);
        if (!frame->CreateFrame("Map Viewer", {0, 0, kScreen.width, kScreen.height})) {
            error = "the viewer's frame could not be made";
            return false;
        }
        app.SetMainWindow(frame.get());
        frame->ShowMaximized();
        if (frame->GetMap().IsBlinking()) {
            frame->GetMap().ToggleBlinkHotSpot();
        }
        return true;
    }

    void Show(int shot) {
        int mode = 0;
        int position = 0;
        CMapViewerFrame::GetRendering(shot, mode, position);
        frame->ShowView(mode, position);
    }
};

std::string ShotName(int shot) {
    int mode = 0;
    int position = 0;
    CMapViewerFrame::GetRendering(shot, mode, position);
    return "display-sdl-" + CMapViewerFrame::ViewName(mode, position) + ".png";
}

bool RenderHeadless(Surface (&out)[kShots]) {
    Application app;
    if (!smoke::StartHeadless(app, kScreen)) {
        return false;
    }
    std::string error;
    Viewer viewer;
    if (!viewer.Make(app, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    app.ProcessPending();
    for (int shot = 0; shot < kShots; ++shot) {
        viewer.Show(shot);
        app.ProcessPending();
        app.FlushScreen();
        out[shot] = app.GetScreen();
    }
    viewer.frame->Destroy();
    return true;
}

// A hidden window that steps through the shots on its timer, then closes the viewer.
class Conductor : public Window {
public:
    Conductor(Viewer& viewer, const Surface (&expected)[kShots])
        : m_viewer(viewer), m_expected(expected) {}
    int ticks = 0;
    int matched = 0;
    int saved = 0;
    std::string report;

protected:
    void OnTimer(int id) override {
        (void)id;
        ++ticks;
        // Every other tick a shot is set up, and read back on the next one, once SDL has shown it.
        const int step = ticks - 2;
        if (step >= 0 && step < 2 * kShots) {
            if (step % 2 == 0) {
                m_viewer.Show(step / 2);
            } else {
                Compare(step / 2);
            }
        } else if (step == 2 * kShots) {
            // As the close box does.
            m_viewer.frame->Post({kMessageClose, 0, 0});
        } else if (step > 2 * kShots + 20) {
            report += "the viewer did not close\n";
            KillTimer(1);
            Application::Current()->Quit(1);
        }
    }

private:
    void Compare(int shot) {
        Surface shown;
        if (!smoke::ReadWindowBack(*Application::Current(), shown, report)) {
            return;
        }
        std::error_code error;
        std::filesystem::create_directories(SUITE_SCRATCH_DIR, error);
        const std::string path = std::string(SUITE_SCRATCH_DIR) + "/" + ShotName(shot);
        if (WritePng(shown, path)) {
            ++saved;
        } else {
            report += "cannot write " + path + "\n";
        }
        if (smoke::MatchesHeadless(shown, m_expected[shot], ShotName(shot), report)) {
            ++matched;
        }
    }

    Viewer& m_viewer;
    const Surface (&m_expected)[kShots];
};

}  // namespace

int main() {
    SetPictureFolder(SUITE_DATA_DIR);
    Surface expected[kShots];
    if (!RenderHeadless(expected)) {
        return 1;
    }
    Application app;
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(kScreen), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    Viewer viewer;
    if (!viewer.Make(app, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Conductor conductor(viewer, expected);
    if (!conductor.Create({"Display Smoke Test", {0, 0, 10, 10}, 0}) ||
        !conductor.SetTimer(1, 60)) {
        std::fprintf(stderr, "the conductor could not be made\n");
        return 1;
    }
    const int code = app.Run();
    const bool closed = !viewer.frame->IsCreated();
    conductor.Destroy();
    if (!closed) {
        conductor.report += "the viewer's frame outlived the loop\n";
    }
    if (!conductor.report.empty() || conductor.matched != kShots || conductor.saved != kShots) {
        std::fprintf(stderr, "%s", conductor.report.c_str());
        return 1;
    }
    std::printf(
        "The viewer in the SDL window matches the headless rendering in all %d shots; "
        "they are in %s; quit with code %d\n",
        kShots, SUITE_SCRATCH_DIR, code);
    return code;
}
