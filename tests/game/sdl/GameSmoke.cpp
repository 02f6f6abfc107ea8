// The game as a person starts it, on a real display: in a game folder of its own (the generated
// pictures and sounds and the demo module's files), with "tarrow.scn" on the command line and
// the dummy audio driver. The start settings and the phase box are answered with OK; once the
// main window shows the battle, the pixels read back from the SDL window are saved in the
// scratch folder ("vondra-sdl.png") and must equal what the layer drew; then Exit, declining to
// save. With "--intro" the introduction plays first: a frame of the video and then the cover
// picture are read back the same way ("vondra-intro-video.png", "vondra-intro-cover.png"); the
// video's must not be black, the cover's must show the cover. Exit code 0 on success.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ai/Battle.h"
#include "display/surfaces/DibImage.h"
#include "display/windows/MapWindow.h"
#include "game/app/GameApp.h"
#include "game/frame/MainFrame.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"
#include "tests/platform/sdl/SmokeRun.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kExitCommand = 108;

// The share of the rectangle's pixels that are not black.
double LitShare(const Surface& s, const Rect& r) {
    int lit = 0;
    int all = 0;
    for (int y = r.top; y < r.bottom; y += 4) {
        for (int x = r.left; x < r.right; x += 4) {
            lit += (s.GetPixel(x, y) & kRgbMask) != kBlack ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0 : static_cast<double>(lit) / all;
}

// Steps through the run on its timer.
class Conductor : public smoke::Conductor {
public:
    Conductor(CGameApp& app, bool intro)
        : smoke::Conductor(app, SUITE_SCRATCH_DIR), m_app(app), m_intro(intro) {}
    std::string opened;  // the dialogs in the order they opened

    // The introduction's dialogs as they open; they run on their own.
    void IntroDialogOpened(const std::string& name) {
        m_introDialog = name;
        m_openedAt = m_app.Now();
    }

protected:
    void OnTimer(int id) override {
        (void)id;
        auto* frame = dynamic_cast<CMainFrame*>(m_app.GetFrame());
        if (m_app.GetModalDepth() > 0) {
            ++m_modalTicks;
            if (!m_introDialog.empty()) {
                CheckIntro();
            }
            // The introduction runs ten seconds; anything else is answered at once.
            if (m_modalTicks > (m_intro ? 60 : 12)) {
                Fail("a dialog or message box stayed open after " + opened);
            }
            return;
        }
        m_introDialog.clear();
        ++m_ticks;
        if (frame == nullptr || !frame->IsCreated()) {
            Fail("the game's window is not up");
        } else if (m_ticks == 2) {
            if (frame->GetBattle().m_map.GetWidth() < 2) {
                Fail("the demo battle was not started");
                return;
            }
            if (m_intro && m_shots != 2) {
                Fail("the introduction did not show its video and its cover");
                return;
            }
            Shoot("vondra-sdl.png");
            frame->ExecuteCommand(kExitCommand);
        } else if (m_ticks > 12) {
            Fail("the game did not end at Exit");
        }
    }

private:
    // A frame of the video once it pans over the battlefield, then the cover.
    void CheckIntro() {
        const std::uint64_t since = m_app.Now() - m_openedAt;
        const Size screen = m_app.GetScreenSize();
        const Rect middle =
            Rect::FromSize(screen.width / 2 - 320, screen.height / 2 - 240, 640, 480);
        if (m_introDialog == "VideoDialog" && m_shots == 0 && since >= 5000) {
            Shoot("vondra-intro-video.png");
            ++m_shots;
            if (LitShare(m_app.GetScreen(), middle) < 0.5) {
                Fail("the video showed a black frame");
            }
        } else if (m_introDialog == "BlankDialog" && m_shots == 1 && since >= 600) {
            Shoot("vondra-intro-cover.png");
            ++m_shots;
            const CDibImage cover("cover.bmp");
            const Surface picture = cover.ToSurface();
            const Surface& shown = m_app.GetScreen();
            if (picture.IsEmpty() ||
                !shown.Crop(Rect::FromSize(middle.TopLeft(), picture.GetSize()))
                     .SamePixels(picture)) {
                Fail("the cover picture is not what the screen shows");
            }
        }
    }

    CGameApp& m_app;
    const bool m_intro;
    int m_ticks = 0;
    int m_modalTicks = 0;
    int m_shots = 0;
    std::string m_introDialog;
    std::uint64_t m_openedAt = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool intro = argc > 1 && std::string(argv[1]) == "--intro";
    // The generated folder's files with its picture and sound folders, without the programs.
    const fs::path folder = smoke::RunFolder(SUITE_SCRATCH_DIR, "vondra-game");
    if (!smoke::MakeGameFolder(SUITE_DATA_DIR, folder,
                               {.leftOut = {"scenedit", "campedit", "vondra"},
                                .subfolders = {},
                                .gameStandIn = false,
                                .required = {"tarrow.scn", "Map"}})) {
        std::fprintf(stderr, "the game folder %s could not be made\n", folder.c_str());
        return 1;
    }
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    Profile::Get().SetKey("Ostrevane");
    Profile::Get().SetApplication("vondra");
    Profile::Get().WriteInt("Options", "intro", intro ? 1 : 0);

    CGameApp app;
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    app.SetCommandLine("tarrow.scn");
    Conductor conductor(app, intro);
    if (!conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) || !conductor.SetTimer(1, 300)) {
        std::fprintf(stderr, "the conductor could not be made\n");
        return 1;
    }
    // The start settings as they come and the phase box: OK. Any other dialog is noted and
    // cancelled.
    GetUiHooks().dialogOpened = [&conductor](Dialog& dialog) {
        const std::string& name = dialog.GetTemplateName();
        conductor.opened += "\"" + name + "\" ";
        if (name == "VideoDialog" || name == "BlankDialog") {
            conductor.IntroDialogOpened(name);
            return;
        }
        if (name == "ChooseDialog") {
            dialog.PressButton(kIdOk);
            return;
        }
        // The phase box has no buttons: it ends as a key press ends it.
        if (name == "PhaseDialog") {
            dialog.EndDialog(kIdOk);
            return;
        }
        conductor.report += "dialog \"" + name + "\"\n";
        dialog.EndDialog(kIdCancel);
    };
    // The scenario's message is read; Exit's question whether to save the new battle: No.
    GetUiHooks().messageBox = [&conductor](const std::string& text, const std::string& caption,
                                           unsigned) {
        if (caption == "New Scenario Message") {
            return std::optional<int>(kIdOk);
        }
        if (caption == "File Has Changed") {
            return std::optional<int>(kIdNo);
        }
        conductor.report += "message box \"" + caption + "\": " + text + "\n";
        return std::optional<int>(kIdOk);
    };
    const int code = smoke::RunToEnd(app, conductor, "game");
    return smoke::Verdict(conductor, intro ? 3 : 1, old, folder,
                          "vondra ran on SDL2 and ended with " + std::to_string(code) +
                              "; its screen is in " SUITE_SCRATCH_DIR,
                          code);
}
