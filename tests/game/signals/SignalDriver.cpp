// signal_driver: the game program, headless and in real time, brought to a moment where a
// signal must still end it: the demo battle changed and the "File Has Changed" question open
// over it, waiting for an answer nobody gives. Run in a game folder with the game's command
// line ("tarrow.scn"); it writes "driver-ready" there once the question is open, and the test
// then sends the signal. The program's start and end are the game's own (RunProgram), so the
// signal takes the road it takes in the game.
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "game/app/GameApp.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/frame/MainFrame.h"
#include "platform/backend/Program.h"
#include "platform/core/Window.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"

namespace {

constexpr int kWatchTimer = 7402;

// Looks at the frame on its timer; once the battle is up, changes it and asks the frame to close.
class CConductor : public platform::Window {
public:
    explicit CConductor(CGameApp& app) : m_app(app) {}

protected:
    void OnTimer(int id) override {
        if (id != kWatchTimer) {
            return;
        }
        auto* frame = dynamic_cast<CMainFrame*>(m_app.GetFrame());
        if (frame == nullptr || !frame->IsCreated() || !frame->IsEnabled() ||
            frame->GetBattle().m_map.GetWidth() < 2) {
            return;
        }
        KillTimer(kWatchTimer);
        frame->SetModified(true);
        frame->Post({platform::kMessageClose, 0, 0});
    }

private:
    CGameApp& m_app;
};

class CDriverApp : public CGameApp {
public:
    bool OnStart() override {
        if (!CGameApp::OnStart()) {
            return false;
        }
        return m_conductor.Create({"Conductor", {0, 0, 10, 10}, 0}) &&
               m_conductor.SetTimer(kWatchTimer, 50);
    }
    int OnExit() override {
        m_conductor.Destroy();
        return CGameApp::OnExit();
    }

private:
    CConductor m_conductor{*this};
};

}  // namespace

int main(int argc, char** argv) {
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication("vondra");
    platform::Profile::Get().WriteInt("Options", "intro", 0);
    platform::Profile::Get().WriteInt("Options", "sound", 0);
    platform::Profile::Get().WriteInt("Options", "music", 0);
    // The start's settings as they come, the phase box ended; other dialogs are cancelled.
    platform::GetUiHooks().dialogOpened = [](platform::Dialog& dialog) {
        const std::string& name = dialog.GetTemplateName();
        if (name == "ChooseDialog") {
            dialog.PressButton(platform::kIdOk);
        } else {
            dialog.EndDialog(name == CPhaseDialog::kTemplateName ? platform::kIdOk
                                                                 : platform::kIdCancel);
        }
    };
    // The question stays open: the box is shown and nobody answers it.
    platform::GetUiHooks().messageBox = [](const std::string&, const std::string& caption,
                                           unsigned) -> std::optional<int> {
        if (caption == "File Has Changed") {
            std::ofstream("driver-ready") << "question\n";
            return std::nullopt;
        }
        return platform::kIdOk;
    };
    CDriverApp app;
    return platform::RunProgram(app, argc, argv);
}
