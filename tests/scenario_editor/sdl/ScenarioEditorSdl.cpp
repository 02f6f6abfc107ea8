// The scenario editor as a person starts it, on a real display: in a game folder of its own (the
// generated pictures, the demo module's files and a stand-in for the game program), with
// "tarrow.scn" on the command line. Once the window is up with the palette beside the map, a
// unit from the palette is placed on an empty hex near the middle of the view
// ("scenedit-sdl.png"); then the script dialog shows the second script's arrows with its first
// order chosen ("scenedit-script.png"), and the animation dialog opens over the map and steps
// one time forward ("scenedit-anim.png"). Each picture is the pixels read back from the SDL
// window, saved in the scratch folder; they must equal what the layer drew. Exit code 0 on
// success.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiHooks.h"
#include "scenario_editor/dialogs/AnimDialog.h"
#include "scenario_editor/dialogs/ScriptDialog.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/frame/ScenarioEditorApp.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "scenario_editor/frame/ScenarioFrame.h"
#include "tests/platform/sdl/SmokeRun.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Steps through the run on its timer, inside any modal loop too.
class Conductor : public smoke::Conductor {
public:
    static constexpr int kPictures = 3;

    explicit Conductor(CScenarioEditorApp& app)
        : smoke::Conductor(app, SUITE_SCRATCH_DIR), m_app(app) {}
    // The animation dialog while it runs, set by the dialog hook.
    platform::Dialog* animation = nullptr;

protected:
    void OnTimer(int id) override {
        (void)id;
        ++m_ticks;
        auto* frame = dynamic_cast<CScenarioFrame*>(m_app.GetFrame());
        // Only the animation dialog may run modally, and only while it is expected.
        const bool animating = m_ticks == 7 || m_ticks == 8;
        if (animating && (m_app.GetModalDepth() != 1 || animation == nullptr)) {
            Fail("the animation dialog is not up");
        } else if (!animating && m_app.GetModalDepth() > 0) {
            Fail("a dialog or message box opened");
        } else if (frame == nullptr || !frame->IsCreated()) {
            Fail("the scenario editor's window is not up");
        } else if (m_ticks == 2) {
            PlaceUnit(*frame);
        } else if (m_ticks == 3) {
            Shoot("scenedit-sdl.png");
        } else if (m_ticks == 4) {
            ShowScript(*frame);
        } else if (m_ticks == 5) {
            Shoot("scenedit-script.png");
        } else if (m_ticks == 6) {
            // The dialog's modal loop runs inside this call; the next ticks arrive within it.
            frame->GetScriptDialog()->PressButton(CScriptDialog::kAnimate);
            if (animation != nullptr) {
                Fail("the animation dialog is still open");
            }
        } else if (m_ticks == 7) {
            animation->PressButton(CAnimDialog::kForward);
            if (animation->GetControlText(CAnimDialog::kTimeText).empty()) {
                Fail("the animation dialog shows no time");
            }
        } else if (m_ticks == 8) {
            Shoot("scenedit-anim.png");
            animation->EndDialog(platform::kIdCancel);
            animation = nullptr;
        } else if (m_ticks == 9) {
            if (!frame->GetScriptDialog()->IsVisible()) {
                report += "the script dialog did not come back after the animation\n";
            }
            frame->ExecuteCommand(kCommandExit);
        } else if (m_ticks > 18) {
            Fail("the editor did not end at Exit");
        }
    }

private:
    // The first unit the palette offers, placed on the empty hex nearest the hot spot.
    void PlaceUnit(CScenarioFrame& frame) {
        // A scenario named on the command line is read but is not the document's file yet.
        if (frame.GetText() != "The Bridge at Tarrow") {
            report += "title \"" + frame.GetText() + "\"\n";
        }
        CUnitDialog* palette = frame.GetUnitDialog();
        if (palette == nullptr || !palette->IsShown() || palette->GetTree() == nullptr) {
            Fail("the unit palette is not shown");
            return;
        }
        COrgTreeCtrl& tree = *palette->GetTree();
        std::vector<TreeItem*> pending;
        for (const auto& root : tree.GetRoots()) {
            pending.push_back(root.get());
        }
        while (!pending.empty() && palette->GetSelectedUnit() == nullptr) {
            TreeItem* item = pending.back();
            pending.pop_back();
            tree.SelectItem(item);
            for (const auto& child : item->GetChildren()) {
                pending.push_back(child.get());
            }
        }
        if (palette->GetSelectedUnit() == nullptr) {
            Fail("the palette offers no unit");
            return;
        }
        CBattle& battle = frame.GetBattle();
        const CHexLocation hot = frame.GetMapWindow().GetHotSpot();
        for (int distance = 0; distance < 6; ++distance) {
            for (int column = hot.m_column - distance; column <= hot.m_column + distance;
                 ++column) {
                for (int row = hot.m_row - distance; row <= hot.m_row + distance; ++row) {
                    if (battle.m_map.IsOnMap(column, row) &&
                        battle.GetStack(column, row) == nullptr) {
                        frame.PlaceSelectedUnit(column, row);
                        if (battle.GetStack(column, row) == nullptr) {
                            Fail("the unit was not placed: " + frame.GetStatus().GetPaneText(0));
                        }
                        return;
                    }
                }
            }
        }
        Fail("no empty hex near the hot spot");
    }

    // The second script in the script dialog (its orders reach across the map), with its first
    // order chosen.
    void ShowScript(CScenarioFrame& frame) {
        CScriptDialog* dialog = frame.GetScriptDialog();
        if (dialog == nullptr || !frame.ExecuteCommand(kCommandViewEditScripts) ||
            !dialog->IsVisible()) {
            Fail("the script dialog is not shown");
            return;
        }
        platform::ListBox* scripts = dialog->GetList(CScriptDialog::kScripts);
        if (scripts == nullptr || scripts->GetCount() < 2) {
            Fail("the scenario's two scripts are not listed");
            return;
        }
        scripts->SetCurSel(1);
        dialog->Send({kMessageCommand, CScriptDialog::kScripts, kNoticeSelectionChanged});
        platform::ListBox* orders = dialog->GetList(CScriptDialog::kOrders);
        if (orders == nullptr || orders->GetCount() == 0) {
            Fail("the second script lists no orders");
            return;
        }
        orders->SetCurSel(0);
        dialog->Send({kMessageCommand, CScriptDialog::kOrders, kNoticeSelectionChanged});
        if (frame.GetMapWindow().GetShownScript() != 1) {
            report += "the map does not show the second script\n";
        }
    }

    CScenarioEditorApp& m_app;
    int m_ticks = 0;
};

}  // namespace

int main() {
    // The generated folder's files with its picture folders, and the game's stand-in.
    const fs::path folder = smoke::RunFolder(SUITE_SCRATCH_DIR, "scenedit-game");
    if (!smoke::MakeGameFolder(SUITE_DATA_DIR, folder,
                               {.leftOut = {"scenedit", "vondra"},
                                .subfolders = {},
                                .gameStandIn = true,
                                .required = {"tarrow.scn", "Editor"}})) {
        std::fprintf(stderr, "the game folder %s could not be made\n", folder.c_str());
        return 1;
    }
    const fs::path old = fs::current_path();
    fs::current_path(folder);

    CScenarioEditorApp app([](const CText& fileName) -> std::unique_ptr<Frame> {
        return std::make_unique<CScenarioFrame>(fileName);
    });
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    // As the program is started: the file name after blanks.
    app.SetCommandLine("  tarrow.scn");
    Conductor conductor(app);
    if (!conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) || !conductor.SetTimer(1, 300)) {
        std::fprintf(stderr, "the conductor could not be made\n");
        return 1;
    }
    // Exit asks whether to keep the placed unit: No. Any other message box is a failure of the
    // run; it is noted and answered so the run goes on.
    GetUiHooks().dialogOpened = [&conductor](Dialog& dialog) {
        if (dialog.GetTemplateName() == CAnimDialog::kTemplateName) {
            conductor.animation = &dialog;
        }
    };
    GetUiHooks().messageBox = [&conductor](const std::string& text, const std::string& caption,
                                           unsigned) {
        if (caption == "File Has Changed") {
            return std::optional<int>(kIdNo);
        }
        conductor.report += "message box \"" + caption + "\": " + text + "\n";
        return std::optional<int>(kIdOk);
    };
    const int code = smoke::RunToEnd(app, conductor, "editor");
    return smoke::Verdict(conductor, Conductor::kPictures, old, folder,
                          "scenedit ran on SDL2 and ended with " + std::to_string(code) +
                              "; its screen is in " SUITE_SCRATCH_DIR,
                          code);
}
