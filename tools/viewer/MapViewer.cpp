// The map viewer, a developer's tool run in the game folder:
//   mapview [battle or scenario]                  shows it in a window (default "tarrow.scn")
//   mapview --render <folder> [battle or scenario] writes a PNG of each view there, headless,
//                                                 named by the view's key, and prints each name
// A file that cannot be read is reported on the error stream and ends the program with 1.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Program.h"
#include "platform/core/Application.h"
#include "tools/viewer/MapViewerFrame.h"

namespace {

constexpr const char* kDefaultBattle = "tarrow.scn";
constexpr const char* kTitle = "Map Viewer";

class CMapViewerApp : public platform::Application {
public:
    explicit CMapViewerApp(CBattle* battle) : m_frame(battle) {}

    bool OnStart() override {
        if (!m_frame.CreateFrame(kTitle, {0, 0, 1024, 768})) {
            std::fprintf(stderr, "The viewer's window could not be made\n");
            return false;
        }
        SetMainWindow(&m_frame);
        m_frame.ShowMaximized();
        return true;
    }

    CMapViewerFrame& GetFrame() { return m_frame; }

private:
    CMapViewerFrame m_frame;
};

int Render(CBattle& battle, const std::string& folder) {
    CMapViewerApp app(&battle);
    std::string error;
    if (!app.Start(std::make_unique<platform::HeadlessBackend>(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!app.OnStart()) {
        return 1;
    }
    // A blinking hot spot would be caught in either phase.
    if (app.GetFrame().GetMap().IsBlinking()) {
        app.GetFrame().GetMap().ToggleBlinkHotSpot();
    }
    std::vector<std::string> files;
    const bool written = app.GetFrame().RenderViews(folder, "mapview-", error, &files);
    app.GetFrame().Destroy();
    for (const std::string& file : files) {
        std::printf("%s\n", file.c_str());
    }
    if (!written) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string renderFolder;
    if (!args.empty() && args.front() == "--render") {
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: mapview --render <folder> [battle or scenario]\n");
            return 2;
        }
        renderFolder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string file = args.empty() ? kDefaultBattle : args.front();

    CBattle battle;
    std::string failure;
    if (!CMapViewerFrame::LoadBattle(battle, file, ".", failure)) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    if (!renderFolder.empty()) {
        return Render(battle, renderFolder);
    }
    CMapViewerApp app(&battle);
    return platform::RunProgram(app, argc, argv);
}
