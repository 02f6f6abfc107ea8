// Plays each input as a replay file through the game's Modes layer, as "Replay..." does: the
// headless frame holds the demo battle, the replay timer drives the dispatch of one message at
// a time, and every box and dialog on the way is answered. Each replay must come to its end
// (the end of the file or a message that could not be applied) within its messages' time.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"
#include "game/app/GameContext.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/frame/MainFrame.h"
#include "game/modes/MainFrameModes.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"

namespace {

namespace fs = std::filesystem;

// A set-up that cannot be made is no finding of the target: it says what failed and stops.
// A driver that closes every phase box with OK, as a player reading it does; whatever else opens
// takes the driver's default answer.
std::unique_ptr<platform::DialogDriver> MakeDriver() {
    auto driver = std::make_unique<platform::DialogDriver>();
    driver->OnDialog(CPhaseDialog::kTemplateName,
                     [](platform::Dialog& box) { box.EndDialog(platform::kIdOk); });
    return driver;
}

[[noreturn]] void SetUpFailed(const char* what) {
    std::fprintf(stderr, "ReplayDispatchFuzz: %s\n", what);
    std::abort();
}

// The game's frame without its start-up dialogs, with the mode settable as the tests set it.
class CReplayFrame : public CMainFrame {
public:
    CReplayFrame() : CMainFrame("", 0, false, false, 0) {}
    bool StartUp() override { return true; }
    void SetNormalPlay() { SetPlayModeForTest(kNormalPlay, 0); }

    std::size_t m_replayTicks = 0;

protected:
    void OnTimer(int id) override {
        if (id == kReplayTimer) {
            ++m_replayTicks;
        }
        CMainFrame::OnTimer(id);
    }
};

struct Session {
    platform::Application app;
    platform::HeadlessBackend* backend = nullptr;
    std::unique_ptr<platform::DialogDriver> driver;
    std::unique_ptr<CReplayFrame> frame;
    std::string demo;  // the demo battle as the frame holds it after its start
    std::string replay;

    Session() {
        const fs::path& folder = FuzzScratchFolder();
        // The replay's e-mail and hot-seat logs go into the working folder.
        fs::current_path(folder);
        replay = (folder / "fuzzed.btr").string();
        ::setenv("SUITE_PROFILE_DIR", folder.c_str(), 1);
        platform::Profile::Get().SetKey("Ostrevane");
        platform::Profile::Get().SetApplication("vondra");
        platform::Profile::Get().WriteInt("Options", "intro", 0);
        auto made = std::make_unique<platform::HeadlessBackend>(platform::Size{1024, 768});
        backend = made.get();
        std::string error;
        if (!app.Start(std::move(made), &error)) {
            SetUpFailed("the application did not start");
        }
        CMainFrameCore::SetBattleFactory([] {
            auto battle = std::make_unique<CBattle>();
            battle->SetDataFolder(DemoDataFolder());
            return battle;
        });
        ResetGameContext();
        GetGameContext().firstPaint = false;
        driver = MakeDriver();
        frame = std::make_unique<CReplayFrame>();
        if (!frame->CreateFrame("vondra", {0, 0, 1024, 768})) {
            SetUpFailed("the frame was not made");
        }
        app.SetMainWindow(frame.get());
        frame->Show(true);
        std::ifstream in(DemoDataFolder() + "/tarrow.scn");
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        if (!frame->GetBattle().StartFromScenario(in, {0, 0}, {false, false}, report, arrivals,
                                                  releases, hexes) ||
            !frame->OnBattleLoaded()) {
            SetUpFailed("the demo battle did not start");
        }
        app.ProcessPending();
        demo = Text();
    }

    std::string Text() const {
        std::ostringstream out;
        frame->GetBattle().WriteBattle(out);
        return out.str();
    }

    // The frame back on the demo battle in normal play.
    void Restore() {
        frame->SetNormalPlay();
        std::istringstream in(demo);
        if (!frame->GetBattle().ReadBattle(in) || !frame->OnBattleLoaded()) {
            SetUpFailed("the demo battle was not read back");
        }
    }

    bool TimerSet() { return app.GetTimers().Has(frame->GetHandle(), kReplayTimer); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = TheSession<Session>();
    // A fresh driver, so that what it writes down does not pile up over the run.
    s.driver.reset();
    s.driver = MakeDriver();
    s.Restore();
    {
        std::ofstream out(s.replay, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    s.frame->m_replayTicks = 0;
    s.frame->StartReplay(s.replay);
    // Each message takes one tick of the replay timer, and the end one more; a message is at
    // least its "|".
    const std::size_t limit = size + 1;
    for (std::size_t turns = 0; s.TimerSet(); ++turns) {
        if (s.frame->m_replayTicks > limit || turns > 100 * limit + 100) {
            __builtin_trap();  // the replay did not come to its end
        }
        const std::optional<std::uint64_t> due = s.app.GetTimers().NextDue();
        if (due && *due > s.app.Now()) {
            s.backend->SetTime(*due);
        }
        s.app.ProcessPending();
    }
    if (s.frame->IsReplaying()) {
        __builtin_trap();  // the timer stopped with the replay still open
    }
    s.app.ProcessPending();
    return 0;
}
