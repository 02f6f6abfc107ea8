// net_peer: the game program on the headless backend, one player of a two-program battle. The
// first argument names the script that answers its dialogs (host, caller, pbem, hotseat); the
// rest is the game's command line. The program runs in its own game folder with its own profile,
// hands its own side to the computer once the battle has arrived, and when the battle has ended (or
// the script's end text was shown) writes what the checks compare:
//   "peer-dump.txt"   the canonical dump of the battle;
//   "peer-texts.txt"  every message box ("box: caption: text") and status text ("status: text"),
//                     then the dialogs that opened ("dialog: template");
//   "peer-loaded-dump.txt"  the canonical dump of the battle as it arrived, before any play;
//   "peer-mode.txt"   the play mode, once the program has entered one;
//   "peer-state.txt"  the side to move and the turn, rewritten as the battle goes on, so that a
//                     script can wait for a moment of the battle without sleeping on a guess.
// The environment changes a run: NET_PEER_KEY is the key typed, NET_PEER_ENCRYPT=1 turns the
// e-mail encryption on, NET_PEER_PLAY=0 leaves the own side alone, NET_PEER_END_AT_ARRIVAL=1 ends
// as soon as the battle is there, NET_PEER_SAVE_AT ("side turn phase") saves the battle as
// "battle.btx" at that moment, keeps its dump in "peer-saved-dump.txt" and ends, and
// NET_PEER_BID (a level) places a termination bid at the start of an e-mail turn,
// NET_PEER_RESPOND=decline declines the opponent's, NET_PEER_REPLAY=no answers No to the e-mail
// replay question (else Yes), and NET_PEER_TRACE writes each change of the control state to the
// error stream and a dump per side, turn and phase. Two helper commands serve the scripts:
// "free-port" prints a loopback port no one listens on, and "set-port N" writes it into the profile
// that SUITE_PROFILE_DIR names.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ai/AIDialog.h"
#include "game/ai/MainFrameAI.h"
#include "game/app/GameApp.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrame.h"
#include "game/frame/MainFrameFile.h"
#include "game/modes/BidDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/PlayerDialog.h"
#include "game/modes/RespondDialog.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/TerminationSignals.h"
#include "platform/services/NetSocket.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHooks.h"
#include "tests/net/CanonicalDump.h"

namespace {

// The frame timer that watches the battle; far from the game's own timer ids.
constexpr int kWatchTimer = 7401;
constexpr std::uint32_t kWatchPeriod = 20;

constexpr int kCommandSide0Automatic = 902;
constexpr int kCommandSide1Automatic = 906;

// The profile the game and the scripts share: the maker's key and the program's name.
void UseGameProfile() {
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication("vondra");
}

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// What a script answers and when its run ends.
struct PeerScript {
    std::string name;
    bool realTime = false;
    // A box whose text contains this ends the run (after the box was written down).
    std::vector<std::string> endTexts;
    // The end of the scenario ends the run (in an e-mail game one's own outgoing file is
    // completed too, so there only the texts end it).
    bool endOnCompleted = true;
    // The command line opens a file (its reading ends the sender's phase).
    bool readsFile = false;
    // The answer to the replay question.
    int replayAnswer = platform::kIdYes;
};

PeerScript& TheScript() {
    static PeerScript script;
    return script;
}

class CPeerFrame;
platform::DialogDriver*& TheDriver();

// Everything the run saw, in order.
std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

class CPeerFrame : public CMainFrame {
public:
    CPeerFrame(std::string_view fileName, int startMode, bool open, bool campaign, int campaignSide)
        : CMainFrame(fileName, startMode, open, campaign, campaignSide) {}

    ~CPeerFrame() override = default;

    // The run ends at the next look at the battle.
    void RequestEnd() { m_endRequested = true; }

protected:
    bool OnCreate() override {
        if (!CMainFrame::OnCreate()) {
            return false;
        }
        SetTimer(kWatchTimer, kWatchPeriod);
        return true;
    }

    // A mailed battle ends the sender's phase on the reader's copy: what the file gave this
    // player is kept before the phase-end checks change it.
    bool OnPhaseEnded() override {
        if (GetPlayMode() == kPlayByEmail && !m_loadedWritten && !IsReplaying() &&
            TheScript().readsFile) {
            m_loadedWritten = true;
            WriteFileAtomically("peer-loaded-dump.txt", fixture::CanonicalDump(GetBattle()));
        }
        return CMainFrame::OnPhaseEnded();
    }

    void OnTimer(int id) override {
        if (id != kWatchTimer) {
            CMainFrame::OnTimer(id);
            return;
        }
        Watch();
    }

private:
    // The empty battle of the start has no title; a scenario's or a received battle has one.
    bool HasBattle() const {
        return !GetBattle().m_title.IsEmpty() && GetBattle().m_map.GetWidth() > 0 &&
               !IsWaitingForKey();
    }

    void Watch() {
        if (m_ended) {
            return;
        }
        NoteStatus();
        // Nothing is started, saved or ended while a dialog runs its own loop.
        if (!IsEnabled() || IsReplaying()) {
            return;
        }
        if (!m_modeWritten && GetPlayMode() != 0) {
            m_modeWritten = true;
            WriteFileAtomically("peer-mode.txt", std::to_string(GetPlayMode()) + '\n');
        }
        if (HasBattle()) {
            WriteState();
            Trace();
            // A run that only looks at the battle it was given ends as soon as it is there.
            if (Env("NET_PEER_END_AT_ARRIVAL", "0") == "1") {
                End();
                return;
            }
            if (!m_saved && m_state == Env("NET_PEER_SAVE_AT", "-") + '\n') {
                SaveAndEnd();
                return;
            }
            // The own side goes to the computer once; its steps follow without a pause.
            // The e-mail player's word on ending the game, before the turn is played.
            if (!m_bidDone && GetPlayMode() == kPlayByEmail && IsLocalControl()) {
                m_bidDone = true;
                if (!Env("NET_PEER_BID", "").empty()) {
                    OnCommand(kCommandPlaceBid, platform::kNoticeClicked);
                }
                if (Env("NET_PEER_RESPOND", "") == "decline") {
                    OnCommand(kCommandRespondToBid, platform::kNoticeClicked);
                }
            }
            // Each side the player takes goes to the computer once (in a hot seat both do).
            if (m_automaticSide != GetLocalSide() && GetPlayMode() != 0 && !IsCompleted() &&
                Env("NET_PEER_PLAY", "1") == "1") {
                m_automaticSide = GetLocalSide();
                const int side = GetLocalSide();
                OnCommand(side == 1 ? kCommandSide1Automatic : kCommandSide0Automatic,
                          platform::kNoticeClicked);
            }
            if (GetAITurn().IsRunning() && GetAIDialog() != nullptr &&
                GetAIDialog()->GetDelay() != 0) {
                OnCommand(kCommandAIHide, platform::kNoticeClicked);
            }
        }
        if (m_endRequested || (TheScript().endOnCompleted && HasBattle() && IsCompleted())) {
            End();
        }
    }

    void NoteStatus() {
        if (CGameStatusBar* bar = GetGameStatusBar(); bar != nullptr && bar->IsCreated()) {
            std::string text = bar->GetPaneText(0);
            if (text != m_status) {
                m_status = text;
                if (!text.empty()) {
                    Seen().push_back("status: " + text);
                }
            }
        }
    }

    void WriteState() {
        const CBattle& battle = GetBattle();
        std::string state = std::to_string(battle.m_clock.m_side) + ' ' +
                            std::to_string(battle.m_clock.m_turn) + ' ' +
                            std::to_string(battle.m_clock.m_phase) + '\n';
        if (state == m_state) {
            return;
        }
        m_state = state;
        WriteFileAtomically("peer-state.txt", state);
        if (std::getenv("NET_PEER_TRACE") != nullptr) {
            std::string name = "peer-dump-" + state.substr(0, state.size() - 1) + ".txt";
            std::replace(name.begin(), name.end(), ' ', '-');
            WriteFileAtomically(name, fixture::CanonicalDump(GetBattle()));
        }
    }

    // With NET_PEER_TRACE set, each change of what drives the battle goes to the error stream.
    void Trace() {
        if (std::getenv("NET_PEER_TRACE") == nullptr) {
            return;
        }
        const CBattle& battle = GetBattle();
        std::string line =
            m_state.substr(0, m_state.size() - 1) + " local " + std::to_string(GetLocalSide()) +
            " modes " + std::to_string(battle.GetControlMode(0)) + ' ' +
            std::to_string(battle.GetControlMode(1)) + " running " +
            std::to_string(GetAITurn().IsRunning()) + " control " +
            std::to_string(IsLocalControl()) + " done " + std::to_string(IsCompleted());
        if (line != m_trace) {
            m_trace = line;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    // A reader never sees half of it.
    static void WriteFileAtomically(const std::string& name, const std::string& text) {
        {
            std::ofstream out(name + ".tmp", std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::rename((name + ".tmp").c_str(), name.c_str());
    }

    // Saves as "battle.btx" (or the document's name), keeps the dump of what was saved, ends.
    void SaveAndEnd() {
        m_saved = true;
        TheDriver()->AnswerFileDialog({"battle.btx"});
        OnCommand(kCommandSave, platform::kNoticeClicked);
        WriteFileAtomically("peer-saved-dump.txt", fixture::CanonicalDump(GetBattle()));
        End();
    }

    void End() {
        m_ended = true;
        KillTimer(kWatchTimer);
        NoteStatus();
        {
            std::ofstream dump("peer-dump.txt", std::ios::binary | std::ios::trunc);
            dump << fixture::CanonicalDump(GetBattle());
        }
        {
            std::ofstream texts("peer-texts.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : Seen()) {
                texts << line << '\n';
            }
            for (const std::string& name : TheDriver()->GetOpened()) {
                texts << "dialog: " << name << '\n';
            }
        }
        // Nothing is left to save: the exit asks no question.
        SetModified(false);
        platform::Application::Current()->Quit(0);
    }

    std::string m_status;
    std::string m_state;
    std::string m_trace;
    bool m_modeWritten = false;
    int m_automaticSide = -1;
    bool m_saved = false;
    bool m_loadedWritten = false;
    bool m_bidDone = false;
    bool m_endRequested = false;
    bool m_ended = false;
};

platform::DialogDriver*& TheDriver() {
    static platform::DialogDriver* driver = nullptr;
    return driver;
}

CPeerFrame*& TheFrame() {
    static CPeerFrame* frame = nullptr;
    return frame;
}

void Press(platform::DialogDriver& driver, const char* name, int button) {
    driver.OnDialog(name, [button](platform::Dialog& d) { d.PressButton(button); });
}

// The dialogs every script answers the same way.
void AnswerCommonDialogs(platform::DialogDriver& driver) {
    // The phase box has no buttons: a click ends it.
    driver.OnDialog(CPhaseDialog::kTemplateName,
                    [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
    Press(driver, "ConnectionDialog", platform::kIdOk);
    Press(driver, "SessionDialog", platform::kIdOk);
    Press(driver, "NewModemDialog", platform::kIdOk);
    Press(driver, "VictoryDialog", platform::kIdOk);
    Press(driver, "CommandDialog", platform::kIdOk);
}

void AnswerPlayer(platform::DialogDriver& driver, const std::string& name, bool sameSide) {
    driver.OnDialog(CPlayerDialog::kTemplate, [name, sameSide](platform::Dialog& d) {
        d.SetControlText(CPlayerDialog::kName, name);
        if (d.GetControl(CPlayerDialog::kSameSide)->IsEnabled()) {
            d.CheckButton(CPlayerDialog::kSameSide, sameSide);
        }
        d.PressButton(platform::kIdOk);
    });
}

void AnswerKey(platform::DialogDriver& driver, const std::string& key) {
    driver.OnDialog(CKeyDialog::kTemplate, [key](platform::Dialog& d) {
        d.SetControlText(CKeyDialog::kKey, key);
        d.PressButton(platform::kIdOk);
    });
}

// The script's answers; false for a name no script has.
bool MakeScript(const std::string& name, platform::DialogDriver& driver, PeerScript& script) {
    script.name = name;
    AnswerCommonDialogs(driver);
    const std::string key = Env("NET_PEER_KEY", "tarrow");
    if (name == "host") {
        script.realTime = true;
        script.endTexts = {"has left the game", "Error reading battle file"};
        AnswerPlayer(driver, "Host", true);
        AnswerKey(driver, key);
        return true;
    }
    if (name == "caller") {
        script.realTime = true;
        script.endTexts = {"Connection to other players has been lost"};
        AnswerPlayer(driver, "Caller", false);
        AnswerKey(driver, key);
        return true;
    }
    if (name == "hotseat") {
        script.endTexts = {"Error reading battle file"};
        AnswerKey(driver, key);
        Press(driver, "RuleDialog1", platform::kIdOk);
        driver.AnswerFileDialog({"battle.btt"});
        return true;
    }
    if (name == "pbem") {
        script.endOnCompleted = false;
        script.endTexts = {"Battle file is ready to be E-Mailed to your opponent",
                           "End of Play-by-Email game", "Error reading battle file"};
        script.replayAnswer =
            Env("NET_PEER_REPLAY", "yes") == "no" ? platform::kIdNo : platform::kIdYes;
        AnswerKey(driver, key);
        // The bid's list has "No Bid" first, then the levels.
        const int bid = std::atoi(Env("NET_PEER_BID", "-1").c_str());
        driver.OnDialog(CBidDialog::kTemplate, [bid](platform::Dialog& d) {
            d.GetCombo(CBidDialog::kProposedLevel)->SetCurSel(bid + 1);
            d.PressButton(platform::kIdOk);
        });
        Press(driver, CRespondDialog::kTemplate, CRespondDialog::kDecline);
        // The first save of a new game asks for the name.
        driver.AnswerFileDialog({"battle.bte"});
        return true;
    }
    return false;
}

// The game's options for a run nobody watches: no sounds or music, a 2D view, results on the
// map, no introduction, no file prompt and no automatic save.
void WriteRunOptions() {
    platform::Profile& profile = platform::Profile::Get();
    profile.WriteInt("Options", "intro", 0);
    profile.WriteInt("Options", "prompt", 0);
    profile.WriteInt("Options", "sound", 0);
    profile.WriteInt("Options", "music", 0);
    profile.WriteInt("Options", "save", 0);
    profile.WriteInt("Options", "last", 0);
    profile.WriteInt("Options", "initial", 1);  // the 2D normal view
    profile.WriteInt("Options", "onmap", 1);
    profile.WriteInt("Options", "encrypt", Env("NET_PEER_ENCRYPT", "0") == "1" ? 1 : 0);
}

int FreePort() {
    std::string error;
    platform::NetSocket socket = platform::NetSocket::Listen("127.0.0.1", 0, &error);
    if (!socket.IsValid()) {
        std::fprintf(stderr, "no free port: %s\n", error.c_str());
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(socket.GetLocalPort()));
    return 0;
}

int SetPort(const char* text) {
    const int port = std::atoi(text);
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "not a port: %s\n", text);
        return 1;
    }
    UseGameProfile();
    return platform::Profile::Get().WriteInt("Network", "port", port) ? 0 : 1;
}

int RunPeer(const std::string& scriptName, int argc, char** argv) {
    platform::DialogDriver driver;
    TheDriver() = &driver;
    PeerScript& script = TheScript();
    if (!MakeScript(scriptName, driver, script)) {
        std::fprintf(stderr, "unknown script: %s\n", scriptName.c_str());
        return 2;
    }
    // Every box is written down before the driver answers it; an end text ends the run.
    auto answer = platform::GetUiHooks().messageBox;
    platform::GetUiHooks().messageBox = [&](const std::string& text, const std::string& caption,
                                            unsigned type) -> std::optional<int> {
        Seen().push_back("box: " + caption + ": " + text);
        for (const std::string& end : script.endTexts) {
            if (text.find(end) != std::string::npos && TheFrame() != nullptr) {
                TheFrame()->RequestEnd();
            }
        }
        // A notice is acknowledged; a question goes to the script's answers.
        if ((type & platform::kMessageButtonsMask) == platform::kMessageOk) {
            return platform::kIdOk;
        }
        if (caption == "Replay Message") {
            return script.replayAnswer;
        }
        return answer(text, caption, type);
    };

    UseGameProfile();
    WriteRunOptions();

    auto backend = std::make_unique<platform::HeadlessBackend>();
    if (script.realTime) {
        backend->SetRealTime(true);
    } else {
        backend->SetAutoAdvance(true);
    }
    CGameApp app([](std::string_view fileName, int startMode, bool open, bool campaign,
                    int campaignSide) -> std::unique_ptr<platform::Frame> {
        auto frame =
            std::make_unique<CPeerFrame>(fileName, startMode, open, campaign, campaignSide);
        TheFrame() = frame.get();
        return frame;
    });
    // The signals end the peer as they end the game; taken before any thread starts.
    platform::TerminationSignals signals(app);
    std::string error;
    if (!app.Start(std::move(backend), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string line;
    for (int i = 2; i < argc; ++i) {
        line += (i > 2 ? " " : "");
        line += argv[i];
    }
    app.SetCommandLine(line);
    script.readsFile = line.find("-o") != std::string::npos;
    if (app.OnStart()) {
        app.Run();
    }
    TheFrame() = nullptr;
    const int code = app.OnExit();
    for (const std::string& unhandled : driver.GetUnhandled()) {
        std::fprintf(stderr, "unhandled: %s\n", unhandled.c_str());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: net_peer host|caller|pbem|hotseat [game command line]\n"
                     "       net_peer free-port\n"
                     "       net_peer set-port PORT\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "free-port") {
        return FreePort();
    }
    if (command == "set-port") {
        return argc == 3 ? SetPort(argv[2]) : 2;
    }
    return RunPeer(command, argc, argv);
}
