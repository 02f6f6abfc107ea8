// Feeds arbitrary command lines to the campaign editor and opens what they name as the program
// does at its first paint, in a folder with the demo campaign and scenarios: the file name is
// the line without its leading blanks, and a name that opens and reads becomes the document's
// while anything else is reported in its box and forgotten.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "campaign_editor/CampaignEditorApp.h"
#include "campaign_editor/CampaignFrame.h"
#include "engine/GameInfo.h"
#include "fuzz/FuzzInput.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"

namespace {

namespace fs = std::filesystem;

struct Session {
    platform::Application app;

    Session() {
        const fs::path data = fs::path(SUITE_SOURCE_DIR) / "data";
        const fs::path& folder = FuzzScratchFolder();
        for (const char* name : {"demo.cpd", "tarrow.scn", "corran.scn", "winter.scn"}) {
            fs::copy_file(data / name, folder / name);
        }
        fs::current_path(folder);
        FillGameValues(kThisGameIndex);
        std::string error;
        if (!app.Start(std::make_unique<platform::HeadlessBackend>(platform::Size{800, 600}),
                       &error)) {
            __builtin_trap();
        }
    }
};

bool IsReadFailure(const platform::DialogDriver& driver) {
    if (driver.GetMessageBoxes().empty()) {
        return false;
    }
    const std::string& text = driver.GetMessageBoxes().back().text;
    return text == "Error opening file" || text == "Error reading file";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& session = TheSession<Session>();
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const CText name = CCampaignEditorApp::FileNameOf(line);
    const std::string_view file(name);
    const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
    if (blank != file.empty() || file.starts_with(' ') || !line.ends_with(file)) {
        __builtin_trap();  // the name is the line without its leading blanks
    }
    platform::DialogDriver driver;
    {
        CCampaignFrame frame(name);
        if (!frame.Make("Tessaline Campaign Editor", {0, 0, 800, 600})) {
            __builtin_trap();
        }
        session.app.SetMainWindow(&frame);
        frame.ShowMaximized();
        frame.UpdateNow();
        if (!file.empty()) {
            const bool opened = frame.GetFileName() == file && !IsReadFailure(driver);
            const bool refused = frame.GetFileName().empty() && IsReadFailure(driver);
            if (opened == refused) {
                __builtin_trap();  // neither the document's file nor reported
            }
            if (refused && !frame.GetCampaign().m_situations.IsEmpty()) {
                __builtin_trap();  // a file that did not read left part of itself
            }
        }
        session.app.SetMainWindow(nullptr);
    }
    session.app.ProcessPending();
    return 0;
}
