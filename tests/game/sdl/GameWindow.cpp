// The game's screen window as a desktop window, on a real display, in a game folder of its own
// on "tarrow.scn" with a fresh profile, started at 800 x 600. The first run finds the window by its
// title as a desktop does: its size hints must let a person resize it; the main frame fills it with
// no caption of its own (the desktop's title bar is the one), and the X window is resized as a
// person's drag of its border resizes it: the frame must follow, the map window must show more
// hexes, every pixel of the larger window must be drawn, and a dialog opened then must be centred
// on it. The second run must start at the size the first one ended with, kept in the profile.
// With "--managed" a window manager runs on the display (the caller starts it): the first run then
// also maximises the window through it, and the frame must fill the larger window while the
// window's own size stays the resized one; the second run must start maximised, and given back its
// size it must take the resized one. Pictures: "vondra-window-start.png", "-resized", "-dialog",
// "-restored" (and "-maximised", "-unmaximised"; "vondra-managed-" with a window manager) in the
// scratch folder. Exit code 0 on success, 77 without the X server's test extension.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "game/app/GameApp.h"
#include "game/app/GameContext.h"
#include "game/frame/MainFrame.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"
#include "tests/game/sdl/XHands.h"
#include "tests/platform/sdl/SmokeRun.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kTick = 150;
constexpr int kPatience = 100;  // ticks a step may wait (15 s)
constexpr int kStrengthCommand = 601;
constexpr int kExitCommand = 108;
// Both inside the virtual display's 1024 x 768, which a restored size may not pass.
constexpr Size kStart{800, 600};
constexpr Size kResized{1000, 740};

// What the runs share: whether a window manager runs, and the maximised size the first run saw.
struct Runs {
    bool managed = false;
    Size maximized;
    std::string Name(const std::string& picture) const {
        return std::string(managed ? "vondra-managed-" : "vondra-window-") + picture + ".png";
    }
};

// The share of the rectangle's pixels (every fourth) of one colour.
double ShareOf(const Surface& s, const Rect& r, Color c) {
    int same = 0;
    int all = 0;
    for (int y = r.top; y < r.bottom; y += 4) {
        for (int x = r.left; x < r.right; x += 4) {
            same += (s.GetPixel(x, y) & kRgbMask) == c ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 1 : static_cast<double>(same) / all;
}

// Steps through a run on its timer, one step at a time; a step answers true once it is done.
class Conductor : public smoke::Conductor {
public:
    Conductor(CGameApp& app, xhands::Hands& hands, Runs& shared)
        : smoke::Conductor(app, SUITE_SCRATCH_DIR), runs(shared), m_app(app), m_hands(hands) {}

    void AddStep(std::string name, std::function<bool()> run) {
        m_steps.push_back({std::move(name), std::move(run)});
    }
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app.GetFrame()); }
    xhands::Hands& Hands() { return m_hands; }
    void Check(bool ok, const std::string& what) {
        if (!ok) {
            report += what + "\n";
        }
    }
    void Picture(const std::string& name) { Shoot(runs.Name(name)); }
    Runs& runs;

    // A modal dialog opened by a step, and its name, while it is open.
    Dialog* openDialog = nullptr;
    std::string openName;

protected:
    void OnTimer(int id) override {
        (void)id;
        if (m_step >= m_steps.size()) {
            return;
        }
        if (++m_ticks > kPatience) {
            Shoot(runs.Name("failed"));
            Fail("step \"" + m_steps[m_step].name + "\" did not finish" +
                 (openName.empty() ? "" : " (\"" + openName + "\" open)"));
            return;
        }
        if (m_steps[m_step].run()) {
            ++m_step;
            m_ticks = 0;
        }
        if (!report.empty()) {
            Fail("in step \"" + m_steps[m_step > 0 ? m_step - 1 : 0].name + "\"");
        }
    }

private:
    struct Step {
        std::string name;
        std::function<bool()> run;
    };

    CGameApp& m_app;
    xhands::Hands& m_hands;
    std::vector<Step> m_steps;
    std::size_t m_step = 0;
    int m_ticks = 0;
};

// The battle is up, with nothing modal open.
bool BattleShown(CGameApp& app, Conductor& c) {
    CMainFrame* frame = c.Frame();
    return app.GetModalDepth() == 0 && frame != nullptr && frame->IsCreated() &&
           frame->GetBattle().m_map.GetWidth() > 1;
}

// What a run shares: the hooks that answer the start dialogs, the start, the end.
int Run(CGameApp& app, Conductor& conductor) {
    GetUiHooks().dialogOpened = [&conductor](Dialog& dialog) {
        const std::string& name = dialog.GetTemplateName();
        if (name == "ChooseDialog") {
            dialog.PressButton(kIdOk);
        } else if (name == "PhaseDialog") {
            dialog.EndDialog(kIdOk);
        } else {
            conductor.openDialog = &dialog;
            conductor.openName = name;
        }
    };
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
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(kStart), &error)) {
        conductor.report += "SDL start failed: " + error + "\n";
        return 1;
    }
    app.SetCommandLine("tarrow.scn");
    if (!conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) || !conductor.SetTimer(1, kTick)) {
        conductor.report += "the conductor could not be made\n";
        return 1;
    }
    return smoke::RunToEnd(app, conductor, "game");
}

// The first run: the window's hints and look, the resize, a dialog on the larger window.
void AddFirstRunSteps(CGameApp& app, Conductor& c) {
    auto map = std::make_shared<Size>();  // the map window's visible hexes before the resize
    c.AddStep("battle", [&app, &c, map] {
        if (!BattleShown(app, c)) {
            return false;
        }
        CMainFrame& frame = *c.Frame();
        const std::string title = frame.GetText();
        c.Check(c.Hands().FindWindow(title), "no X window titled \"" + title + "\"");
        c.Check(c.Hands().IsResizable(), "the window's size hints do not let it be resized");
        c.Check(frame.IsCaptionHosted() && frame.GetMenuBarScreenRect().top == 0,
                "the main frame draws a caption of its own under the desktop's title bar");
        *map = frame.GetMapWindow().GetVisibleCount();
        c.Picture("start");
        c.Hands().Resize(kResized.width, kResized.height);
        return true;
    });
    c.AddStep("resized", [&app, &c, map] {
        if (app.GetScreenSize() != kResized) {
            return false;
        }
        app.ProcessPending();
        CMainFrame& frame = *c.Frame();
        CMapWindow& mapWindow = frame.GetMapWindow();
        c.Check(frame.GetWindowRect() == Rect{0, 0, kResized.width, kResized.height},
                "the main frame does not fill the resized window");
        const Size now = mapWindow.GetVisibleCount();
        c.Check(now.width > map->width && now.height > map->height,
                "the map window shows no more hexes (" + std::to_string(now.width) + " x " +
                    std::to_string(now.height) + ", before " + std::to_string(map->width) + " x " +
                    std::to_string(map->height) + ")");
        int width = 0;
        int height = 0;
        c.Check(c.Hands().GetSize(width, height) && width == kResized.width &&
                    height == kResized.height,
                "the X window is not the size asked for");
        c.Picture("resized");
        // Every part of the larger window drawn: neither the white of a new surface nor the
        // bare desktop in the map's bottom right corner, where the old screen ended.
        const Surface& screen = app.GetScreen();
        const Rect shown = mapWindow.GetClientScreenRect();
        const Rect corner{kStart.width, kStart.height, shown.right, shown.bottom};
        c.Check(ShareOf(screen, corner, kWhite) < 0.5 &&
                    ShareOf(screen, corner, GetSystemColor(SystemColor::kDesktop)) < 0.5,
                "the map's new corner is not drawn");
        // Posted: the dialog's own loop must not run inside this step.
        frame.Post(Message{kMessageCommand, kStrengthCommand, 0});
        return true;
    });
    c.AddStep("dialog", [&app, &c] {
        Dialog* dialog = c.openDialog;
        if (dialog == nullptr || app.GetModalDepth() == 0) {
            return false;
        }
        app.ProcessPending();
        const Rect r = dialog->GetWindowRect();
        const int dx = (r.left + r.right) / 2 - kResized.width / 2;
        const int dy = (r.top + r.bottom) / 2 - kResized.height / 2;
        c.Check(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1,
                "\"" + c.openName + "\" is not centred on the resized window");
        c.Picture("dialog");
        dialog->EndDialog(kIdOk);
        c.openDialog = nullptr;
        return true;
    });
    if (c.runs.managed) {
        c.AddStep("maximise", [&app, &c] {
            if (app.GetModalDepth() > 0) {
                return false;
            }
            c.Hands().Maximize(true);
            return true;
        });
        c.AddStep("maximised", [&app, &c] {
            if (!c.Hands().IsMaximized() || app.GetScreenSize() == kResized ||
                !app.GetScreenPlacement().maximized) {
                return false;
            }
            app.ProcessPending();
            const Size screen = app.GetScreenSize();
            c.runs.maximized = screen;
            c.Check(c.Frame()->GetWindowRect() == Rect{0, 0, screen.width, screen.height},
                    "the main frame does not fill the maximised window");
            c.Check(app.GetScreenPlacement().size == kResized,
                    "the maximised window's own size is not the resized one");
            c.Picture("maximised");
            return true;
        });
    }
    c.AddStep("exit", [&app, &c] {
        if (app.GetModalDepth() > 0) {
            return false;
        }
        c.Frame()->ExecuteCommand(kExitCommand);
        return true;
    });
}

// The X window's size is `size`.
bool XWindowIs(Conductor& c, Size size) {
    int width = 0;
    int height = 0;
    return c.Hands().GetSize(width, height) && width == size.width && height == size.height;
}

// The second run starts at the size the first ended with (maximised with a window manager, and
// the resized size once given back).
void AddSecondRunSteps(CGameApp& app, Conductor& c) {
    c.AddStep("restored", [&app, &c] {
        if (!BattleShown(app, c) ||
            (c.runs.managed && (!c.Hands().FindWindow(c.Frame()->GetText()) ||
                                app.GetScreenSize() != c.runs.maximized))) {
            return false;
        }
        const Size kept = c.runs.managed ? c.runs.maximized : kResized;
        c.Check(app.GetScreenSize() == kept, "the second run did not start at the kept size");
        c.Check(c.Hands().FindWindow(c.Frame()->GetText()) && XWindowIs(c, kept),
                "the X window of the second run is not the kept size");
        c.Picture("restored");
        if (!c.runs.managed) {
            c.Frame()->ExecuteCommand(kExitCommand);
            return true;
        }
        c.Check(c.Hands().IsMaximized(), "the second run did not start maximised");
        c.Hands().Maximize(false);
        return true;
    });
    if (!c.runs.managed) {
        return;
    }
    c.AddStep("unmaximised", [&app, &c] {
        if (c.Hands().IsMaximized() || app.GetScreenSize() == c.runs.maximized) {
            return false;
        }
        app.ProcessPending();
        c.Check(app.GetScreenSize() == kResized && XWindowIs(c, kResized),
                "given back its size, the window did not take the resized one");
        c.Check(c.Frame()->GetWindowRect() == Rect{0, 0, kResized.width, kResized.height},
                "the main frame does not fill the window given back its size");
        c.Picture("unmaximised");
        c.Frame()->ExecuteCommand(kExitCommand);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    Runs runs;
    runs.managed = argc > 1 && std::string(argv[1]) == "--managed";
    xhands::Hands hands;
    if (!hands.Open()) {
        std::fprintf(stderr, "no X display with the test extension: the window is not tried\n");
        return 77;
    }
    // The window manager the caller started takes a moment to come up.
    for (int i = 0; runs.managed && !hands.HasWindowManager(); ++i) {
        if (i == 100) {
            std::fprintf(stderr, "no window manager came up on the display\n");
            return 1;
        }
        ::usleep(100 * 1000);
    }
    const fs::path folder = smoke::RunFolder(SUITE_SCRATCH_DIR, "vondra-window");
    if (!smoke::MakeGameFolder(SUITE_DATA_DIR, folder,
                               {.leftOut = {"scenedit", "campedit", "vondra", "mapview"},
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
    std::error_code ignored;
    fs::remove(Profile::Get().GetPath(), ignored);
    Profile::Get().WriteInt("Options", "intro", 0);

    std::string report;
    int code = 0;
    int pictures = 0;
    for (int run = 0; run < 2 && report.empty(); ++run) {
        // A fresh process's values: the first paint starts the battle again.
        ResetGameContext();
        CGameApp app;
        Conductor conductor(app, hands, runs);
        if (run == 0) {
            AddFirstRunSteps(app, conductor);
        } else {
            AddSecondRunSteps(app, conductor);
        }
        code = Run(app, conductor);
        report += conductor.report;
        pictures += conductor.saved;
    }
    fs::current_path(old);
    fs::remove_all(folder, ignored);
    if (!report.empty() || pictures != (runs.managed ? 6 : 4)) {
        std::fprintf(stderr, "%s", report.c_str());
        return 1;
    }
    std::printf(
        "the game's window resized, kept its size and ended with %d; its pictures are in "
        "%s\n",
        code, SUITE_SCRATCH_DIR);
    return code;
}
