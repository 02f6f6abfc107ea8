// The campaign editor as a person starts it, on a real display: in a game folder of its own
// (the generated pictures, the demo module's files and a stand-in for the game program), with
// "demo.cpd" on the command line. Once the window is up, the situations are opened, the
// branching window is shown over them, and each time the pixels read back from the SDL window
// are saved in the scratch folder ("campedit-sdl-tree.png", "campedit-sdl-branching.png"); they
// must equal what the layer drew. Exit code 0 on
// success.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "campaign_editor/CampaignEditorApp.h"
#include "campaign_editor/CampaignEditorResources.h"
#include "campaign_editor/CampaignFrame.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Application.h"
#include "tests/platform/sdl/SmokeRun.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Steps through the run on its timer, inside any modal loop too.
class Conductor : public smoke::Conductor {
public:
    explicit Conductor(CCampaignEditorApp& app)
        : smoke::Conductor(app, SUITE_SCRATCH_DIR), m_app(app) {}

protected:
    void OnTimer(int id) override {
        (void)id;
        ++m_ticks;
        CCampaignFrame* frame = m_app.GetFrame();
        if (m_app.GetModalDepth() > 0) {
            Fail("a dialog or message box opened at the start");
        } else if (frame == nullptr || !frame->IsCreated()) {
            Fail("the campaign editor's window is not up");
        } else if (m_ticks == 2) {
            OpenTree(*frame);
        } else if (m_ticks == 3) {
            Shoot("campedit-sdl-tree.png");
            OpenBranching(*frame);
        } else if (m_ticks == 4) {
            Shoot("campedit-sdl-branching.png");
            frame->ExecuteCommand(kCommandExit);
        } else if (m_ticks > 12) {
            Fail("the editor did not end at Exit");
        }
    }

private:
    void OpenTree(CCampaignFrame& frame) {
        if (frame.GetText() != "Tessaline Campaign Editor - demo.cpd") {
            report += "title \"" + frame.GetText() + "\"\n";
        }
        const auto& roots = frame.GetTree().GetRoots();
        if (roots.empty() || roots.front()->GetChildren().size() < 3) {
            Fail("the demo campaign's situations are not in the tree");
            return;
        }
        // Every situation, with its choices and its rows of outcomes.
        for (const auto& situation : roots.front()->GetChildren()) {
            frame.GetTree().Expand(situation.get(), true);
            for (const auto& child : situation->GetChildren()) {
                frame.GetTree().Expand(child.get(), true);
            }
        }
    }

    // The branching window over the frame's client area, opened three levels deep.
    void OpenBranching(CCampaignFrame& frame) {
        frame.ExecuteCommand(kCommandDataBranching);
        if (!frame.GetBranchingWindow().IsCreated()) {
            Fail("the branching window did not open");
            return;
        }
        platform::TreeControl& tree = frame.GetBranchingWindow().GetTree();
        std::vector<std::pair<platform::TreeItem*, int>> pending;
        for (const auto& root : tree.GetRoots()) {
            pending.push_back({root.get(), 0});
        }
        while (!pending.empty()) {
            auto [item, depth] = pending.back();
            pending.pop_back();
            tree.Expand(item, true);
            if (depth < 3) {
                for (const auto& child : item->GetChildren()) {
                    pending.push_back({child.get(), depth + 1});
                }
            }
        }
    }

    CCampaignEditorApp& m_app;
    int m_ticks = 0;
};

}  // namespace

int main() {
    // The generated folder's files with its "Editor" pictures, and the game's stand-in.
    const fs::path folder = smoke::RunFolder(SUITE_SCRATCH_DIR, "campedit-game");
    if (!smoke::MakeGameFolder(SUITE_DATA_DIR, folder,
                               {.leftOut = {"campedit"},
                                .subfolders = {"Editor"},
                                .gameStandIn = true,
                                .required = {"demo.cpd", "Editor"}})) {
        std::fprintf(stderr, "the game folder %s could not be made\n", folder.c_str());
        return 1;
    }
    const fs::path old = fs::current_path();
    fs::current_path(folder);

    CCampaignEditorApp app;
    std::string error;
    if (!app.Start(std::make_unique<SdlBackend>(), &error)) {
        std::fprintf(stderr, "SDL start failed: %s\n", error.c_str());
        return 1;
    }
    // As the program is started: the file name after blanks.
    app.SetCommandLine("  demo.cpd");
    Conductor conductor(app);
    if (!conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) || !conductor.SetTimer(1, 100)) {
        std::fprintf(stderr, "the conductor could not be made\n");
        return 1;
    }
    const int code = smoke::RunToEnd(app, conductor, "editor");
    return smoke::Verdict(conductor, 2, old, folder,
                          "campedit ran on SDL2 and ended with " + std::to_string(code) +
                              "; its screens are in " SUITE_SCRATCH_DIR,
                          code);
}
