// Network play between headless frames of one process, over sessions on 127.0.0.1: the starts
// and their failures, the drain of arrived messages and the session's system events.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/dialogs/PhaseDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/CommDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/PlayerDialog.h"
#include "net/AdminMessage.h"
#include "net/ChatAllowance.h"
#include "net/MessageBuilder.h"
#include "net/NetLink.h"
#include "net/SessionLog.h"
#include "platform/services/LobbySettings.h"
#include "platform/services/NetSession.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiHooks.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/game/modes/FogView.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// A frame that keeps the message boxes shown while it handled a window message or ran a step
// the test gave it, and counts the keys that reached it.
class CPlayerFrame : public CCountingMainFrame {
public:
    explicit CPlayerFrame(bool campaign = false) : CCountingMainFrame(campaign) {}

    // The frame the boxes are written to; the one handling a message, else the test's choice.
    static CPlayerFrame*& Active() {
        static CPlayerFrame* active = nullptr;
        return active;
    }

    void OnNewKey() override {
        ++m_newKeys;
        CCountingMainFrame::OnNewKey();
    }

    // "caption: text" of each box, in order.
    std::vector<std::string> m_boxes;
    int m_newKeys = 0;

protected:
    std::int64_t OnMessage(const platform::Message& message) override {
        CPlayerFrame* previous = Active();
        Active() = this;
        std::int64_t answer = CCountingMainFrame::OnMessage(message);
        Active() = previous;
        return answer;
    }
};

class NetworkPlayTest : public MainFrameTest {
public:
    void SetUp() override {
        MainFrameTest::SetUp();
        ::unsetenv(platform::LobbySettings::kVariable);
        RegisterModesDialogTemplates();
        m_driver = std::make_unique<platform::DialogDriver>();
        // Resetting the battle shows the phase box.
        m_driver->OnDialog(CPhaseDialog::kTemplateName,
                           [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        // Boxes are answered OK, and written to the frame that showed them.
        m_driverBoxes = platform::GetUiHooks().messageBox;
        platform::GetUiHooks().messageBox = [this](const std::string& text,
                                                   const std::string& caption,
                                                   unsigned type) -> std::optional<int> {
            if (CPlayerFrame* frame = CPlayerFrame::Active()) {
                frame->m_boxes.push_back(caption + ": " + text);
            }
            if (m_onBox) {
                m_onBox(text);
            }
            return m_driverBoxes(text, caption, type);
        };
        // Sessions are hosted on any free port; callers look at the host's.
        platform::Profile::Get().WriteInt("Network", "port", 0);
    }

    void TearDown() override {
        CPlayerFrame::Active() = nullptr;
        App().SetMainWindow(nullptr);
        m_frames.clear();
        m_raw.clear();
        m_driver.reset();
        ::unsetenv(platform::LobbySettings::kVariable);
        MainFrameTest::TearDown();
    }

    // A frame over the screen with the demo battle.
    CPlayerFrame& AddFrame(bool campaign = false) {
        auto frame = std::make_unique<CPlayerFrame>(campaign);
        EXPECT_TRUE(frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        if (m_frames.empty()) {
            App().SetMainWindow(frame.get());
        }
        frame->Show(true);
        EXPECT_TRUE(StartDemoBattle(frame->GetBattle()));
        frame->OnBattleLoaded();
        m_frames.push_back(std::move(frame));
        Pump();
        return *m_frames.back();
    }

    // Runs a step of the test as the frame's own (its boxes are written to it).
    void As(CPlayerFrame& frame, const std::function<void()>& step) {
        CPlayerFrame* previous = CPlayerFrame::Active();
        CPlayerFrame::Active() = &frame;
        step();
        CPlayerFrame::Active() = previous;
    }

    // The player dialog takes the name and, for a caller, the same-side choice.
    void AnswerPlayer(const std::string& name, bool sameSide) {
        m_driver->OnceDialog("PlayerDialog", [name, sameSide](platform::Dialog& d) {
            d.SetControlText(CPlayerDialog::kName, name);
            if (d.GetControl(CPlayerDialog::kSameSide)->IsEnabled()) {
                d.CheckButton(CPlayerDialog::kSameSide, sameSide);
            }
            d.PressButton(platform::kIdOk);
        });
    }
    // The dialog's first line is taken.
    void AnswerFirst(const std::string& dialog) {
        m_driver->OnceDialog(dialog, [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    }
    void Cancel(const std::string& dialog) {
        m_driver->OnceDialog(dialog,
                             [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    }

    // Hosts on this computer; later callers look for the session at its port.
    void Host(CPlayerFrame& frame, const std::string& name) {
        AnswerPlayer(name, true);
        AnswerFirst("ConnectionDialog");
        As(frame, [&] { frame.OnDirectPlayHost(); });
        ASSERT_NE(frame.GetNetLink(), nullptr);
        platform::Profile::Get().WriteInt("Network", "port", frame.GetNetLink()->GetLocalPort());
    }
    void Join(CPlayerFrame& frame, const std::string& name, bool sameSide) {
        AnswerPlayer(name, sameSide);
        AnswerFirst("ConnectionDialog");
        AnswerFirst("SessionDialog");
        As(frame, [&] { frame.OnDirectPlayCaller(); });
        ASSERT_NE(frame.GetNetLink(), nullptr);
    }

    // A link of the test's own, joined to the session at the profile's port, drained by hand.
    CNetLink& RawCaller(const std::string& name) {
        auto link = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
        EXPECT_TRUE(link->Create());
        std::vector<CNetConnection> connections;
        EXPECT_TRUE(link->EnumConnections(connections));
        CNetConnection here = connections.at(0);
        here.SetPort(
            static_cast<std::uint16_t>(platform::Profile::Get().GetInt("Network", "port", 0)));
        std::vector<CNetSessionInfo> sessions;
        EXPECT_TRUE(link->EnumSessions(here, sessions));
        if (sessions.empty() || !link->Join(CText(name), sessions[0])) {
            ADD_FAILURE() << name << " could not join";
        }
        m_raw.push_back(std::move(link));
        return *m_raw.back();
    }

    // Pumps the messages and drains every frame's link until `done` holds; false when it
    // never did.
    bool PumpUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Pump();
            for (const std::unique_ptr<CPlayerFrame>& frame : m_frames) {
                As(*frame, [&] { frame->OnNetMessage(); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The battle's text without its fog-of-war flags, which each copy sets for its player.
    static std::string CanonicalBattle(CPlayerFrame& frame) {
        std::ostringstream out;
        frame.GetBattle().CBattleAIMovement::WriteBattle(out);
        return out.str();
    }

    // The host starts the demo battle, with fog of war for the sides asked, and sends it: the
    // frames in the session take it up.
    void StartBattle(CPlayerFrame& host, std::array<bool, 2> fog) {
        As(host, [&] {
            ASSERT_TRUE(StartScenario(host.GetBattle(), "corran.scn", fog));
            host.OnBattleLoaded();
            host.SendFullState();
        });
        const std::string battle = CanonicalBattle(host);
        ASSERT_TRUE(PumpUntil([&] {
            return std::all_of(m_frames.begin(), m_frames.end(), [&](const auto& frame) {
                return frame->GetNetLink() == nullptr || CanonicalBattle(*frame) == battle;
            });
        }));
    }

    // The mover presses Next phase until the other side is to move; every frame in the session
    // follows each step.
    void PlayToHandOver(CPlayerFrame& mover) {
        const int side = mover.GetBattle().m_clock.m_side;
        for (int phase = 0; phase < 10 && mover.GetBattle().m_clock.m_side == side; ++phase) {
            As(mover, [&] { mover.ExecuteCommand(kCommandNextPhase); });
            const CGameClock& clock = mover.GetBattle().m_clock;
            ASSERT_TRUE(PumpUntil([&] {
                return std::all_of(m_frames.begin(), m_frames.end(), [&](const auto& frame) {
                    const CGameClock& other = frame->GetBattle().m_clock;
                    return frame->GetNetLink() == nullptr ||
                           std::tie(other.m_side, other.m_turn, other.m_phase) ==
                               std::tie(clock.m_side, clock.m_turn, clock.m_phase);
                });
            }));
        }
        ASSERT_EQ(mover.GetBattle().m_clock.m_side, 1 - side) << "no hand-over";
    }

    // The dialogs nothing answered (boxes are answered OK on purpose).
    std::vector<std::string> UnhandledDialogs() const {
        std::vector<std::string> dialogs;
        for (const std::string& entry : m_driver->GetUnhandled()) {
            if (entry.rfind("dialog: ", 0) == 0) {
                dialogs.push_back(entry);
            }
        }
        return dialogs;
    }

    static std::string Status(CPlayerFrame& frame) {
        return frame.GetGameStatusBar()->GetPaneText(0);
    }

    std::unique_ptr<platform::DialogDriver> m_driver;
    std::function<std::optional<int>(const std::string&, const std::string&, unsigned)>
        m_driverBoxes;
    std::function<void(const std::string&)> m_onBox;
    std::vector<std::unique_ptr<CPlayerFrame>> m_frames;
    std::vector<std::unique_ptr<CNetLink>> m_raw;
};

TEST_F(NetworkPlayTest, AFailedStartKeepsTheModeAndTheSideAndLeavesNoLink) {
    struct Case {
        const char* name;
        bool campaign;
        bool caller;
        // Answers the flow's dialogs (and may take the profile's port).
        std::function<void(NetworkPlayTest&)> answer;
        const char* box;     // the box shown, or none
        const char* status;  // the status text shown, or none
    };
    const Case cases[] = {
        {"a campaign battle refuses the host", true, false, [](NetworkPlayTest&) {}, nullptr,
         "Special mode cannot be invoked during campaign battle"},
        {"a campaign battle refuses the caller", true, true, [](NetworkPlayTest&) {}, nullptr,
         "Special mode cannot be invoked during campaign battle"},
        {"the player dialog cancelled", false, false,
         [](NetworkPlayTest& t) { t.Cancel("PlayerDialog"); }, nullptr, nullptr},
        {"the connection dialog cancelled", false, true,
         [](NetworkPlayTest& t) {
             t.AnswerPlayer("Anna", false);
             t.Cancel("ConnectionDialog");
         },
         nullptr, nullptr},
        {"the port is taken", false, false,
         [](NetworkPlayTest& t) {
             auto link = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
             ASSERT_TRUE(link->Create());
             CNetConnection here(CNetConnection::Reach::kThisComputer, 0);
             ASSERT_TRUE(link->Host("Taken", "Other", here));
             platform::Profile::Get().WriteInt("Network", "port", link->GetLocalPort());
             t.m_raw.push_back(std::move(link));
             t.AnswerPlayer("Host", true);
             t.AnswerFirst("ConnectionDialog");
         },
         "Direct Play Error: Error establishing system as host", nullptr},
        {"no session at the port", false, true,
         [](NetworkPlayTest& t) {
             // A port that was free a moment ago: nobody answers there.
             auto link = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
             ASSERT_TRUE(link->Create());
             CNetConnection here(CNetConnection::Reach::kThisComputer, 0);
             ASSERT_TRUE(link->Host("Gone", "Other", here));
             platform::Profile::Get().WriteInt("Network", "port", link->GetLocalPort());
             link->Close();
             t.AnswerPlayer("Anna", false);
             t.AnswerFirst("ConnectionDialog");
         },
         "Direct Play Error: No valid sessions exist on specified connection", nullptr},
        {"a host address whose port no port can be", false, true,
         [](NetworkPlayTest& t) {
             t.AnswerPlayer("Anna", false);
             t.m_driver->OnceDialog("ConnectionDialog", [](platform::Dialog& d) {
                 d.GetList(101)->SetCurSel(1);
                 d.PressButton(platform::kIdOk);
             });
             t.m_driver->OnceDialog("AddressDialog", [](platform::Dialog& d) {
                 d.SetControlText(101, "127.0.0.1:99999");
                 d.PressButton(platform::kIdOk);
             });
         },
         "Direct Play Error: Error establishing system as caller", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().SetMainWindow(nullptr);
        m_frames.clear();
        CPlayerFrame& frame = AddFrame(c.campaign);
        const std::size_t opened = m_driver->GetOpened().size();
        frame.SetLocalSide(1);
        frame.GetGameStatusBar()->SetPaneText(0, "");
        c.answer(*this);
        As(frame, [&] { c.caller ? frame.OnDirectPlayCaller() : frame.OnDirectPlayHost(); });
        EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
        EXPECT_EQ(frame.GetLocalSide(), 1);
        EXPECT_EQ(frame.GetNetLink(), nullptr);
        EXPECT_EQ(frame.m_boxes,
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_EQ(Status(frame), c.status ? c.status : "");
        if (c.campaign) {
            EXPECT_EQ(m_driver->GetOpened().size(), opened);
        }
        m_raw.clear();
    }
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

TEST_F(NetworkPlayTest, HostAndCallerStartTheirModesAndTheHostHearsTheJoin) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& caller = AddFrame();
    Host(host, "Hanna");
    EXPECT_EQ(host.GetPlayMode(), kNetworkHost);
    EXPECT_EQ(host.GetLocalSide(), 0);
    EXPECT_TRUE(host.GetNetLink()->IsHost());

    // Not on the host's side: the caller plays side 1 (and commands it, but keeps no key).
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    EXPECT_EQ(caller.GetPlayMode(), kNetworkCaller);
    EXPECT_EQ(caller.GetLocalSide(), 1);
    EXPECT_EQ(caller.GetNetLink()->GetPlayerName(), "Carl");
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has joined the game"; }));
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});

    // A caller on the host's side plays side 0.
    CPlayerFrame& second = AddFrame();
    Join(second, "Dora", true);
    EXPECT_EQ(second.GetLocalSide(), 0);

    // Leaving closes the link: the others are told.
    As(caller, [&] { caller.CloseNetwork(); });
    EXPECT_EQ(caller.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(caller.GetNetLink(), nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return !host.m_boxes.empty() &&
               host.m_boxes.back() == "Multi-Player Message: Player 'Carl' has left the game";
    }));
}

TEST_F(NetworkPlayTest, StartingASessionLeavesTheCurrentModeFirst) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& other = AddFrame();
    Host(host, "Hanna");
    Join(other, "Olga", true);
    CNetLink* callerLink = other.GetNetLink();

    // The caller hosts a session of its own: its call ends first, and the host sees it go.
    platform::Profile::Get().WriteInt("Network", "port", 0);
    Host(other, "Olga");
    EXPECT_NE(other.GetNetLink(), callerLink);
    EXPECT_EQ(other.GetPlayMode(), kNetworkHost);
    EXPECT_TRUE(other.GetNetLink()->IsHost());
    ASSERT_TRUE(PumpUntil([&] {
        return !host.m_boxes.empty() &&
               host.m_boxes.back() == "Multi-Player Message: Player 'Olga' has left the game";
    }));

    // In play by e-mail the battle is saved or kept first; Cancel there keeps the mode. The
    // move log is made in the working folder: a scratch one.
    const std::filesystem::path folder = std::filesystem::path(SUITE_SCRATCH_DIR) / "network-pbem";
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    As(other, [&] { other.CloseNetwork(); });
    ASSERT_TRUE(other.StartPlayByEmail());
    other.SetModified(true);
    m_driver->AnswerMessageBox(platform::kIdCancel);
    const std::size_t shown = other.m_boxes.size();
    As(other, [&] { other.OnDirectPlayHost(); });
    EXPECT_EQ(other.GetPlayMode(), kPlayByEmail);
    EXPECT_EQ(other.GetNetLink(), nullptr);
    EXPECT_EQ(other.m_boxes.size(), shown + 1) << "the question whether to save";
    std::filesystem::current_path(previous);
}

// The caller whose turn it was leaves: the host cannot play the caller's side over the
// session, but choosing "Direct-Play Host" again leaves network play, and this copy then has
// both sides and plays on.
// A side whose last player leaves passes to the host, in the host's turn or in its own: the
// host plays its turns and the battle goes on in the session. The status bar says he left.
TEST_F(NetworkPlayTest, ASideThatLostItsLastPlayerPassesToTheHost) {
    for (const bool inHisTurn : {false, true}) {
        SCOPED_TRACE(inHisTurn ? "the caller leaves in his turn" : "in the host's turn");
        CPlayerFrame::Active() = nullptr;
        App().SetMainWindow(nullptr);
        m_frames.clear();
        platform::Profile::Get().WriteInt("Network", "port", 0);
        CPlayerFrame& host = AddFrame();
        CPlayerFrame& caller = AddFrame();
        Host(host, "Hanna");
        Cancel("KeyDialog");
        Join(caller, "Bob", false);
        ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Bob' has joined the game"; }));
        ASSERT_TRUE(PumpUntil([&] { return caller.IsLocalCommander(1); }));
        host.SetOption(GameOption::kSave, 0);
        m_driver->OnDialog("CommandDialog",
                           [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        StartBattle(host, {false, false});
        if (inHisTurn) {
            PlayToHandOver(host);
            ASSERT_FALSE(host.IsLocalControl());
        }

        As(caller, [&] { caller.CloseNetwork(); });
        ASSERT_TRUE(PumpUntil([&] {
            return !host.m_boxes.empty() &&
                   host.m_boxes.back() == "Multi-Player Message: Player 'Bob' has left the game";
        }));
        EXPECT_EQ(Status(host), "Player 'Bob' has left the game");
        if (!inHisTurn) {
            PlayToHandOver(host);
        }
        // The side without players is the host's to play, and back to his own side.
        ASSERT_EQ(host.GetBattle().m_clock.m_side, 1);
        EXPECT_TRUE(host.IsLocalControl());
        EXPECT_TRUE(host.IsLocalCommanderInControl());
        EXPECT_EQ(host.GetGameStatusBar()->GetControlIcon(), CGameStatusBar::kLocalControl);
        PlayToHandOver(host);
        EXPECT_EQ(host.GetPlayMode(), kNetworkHost);
        EXPECT_NE(host.GetNetLink(), nullptr);
        EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
    }
}

// A caller whose data files differ from the host's cannot read the host's battle: he is told
// why, where before his screen showed an empty battle without a word. With the same files the
// battle reads.
TEST_F(NetworkPlayTest, ACallerWhoseDataFilesDifferFromTheHostsIsToldWhy) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& caller = AddFrame();
    // The caller's copy of the game's battle data; then one unit less in its order of battle.
    const std::filesystem::path data = std::filesystem::path(SUITE_SCRATCH_DIR) / "caller-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(SUITE_DATA_DIR)) {
        if (entry.is_regular_file() && entry.path().stem() == "main") {
            std::filesystem::copy_file(entry.path(), data / entry.path().filename());
        }
    }
    caller.GetBattle().SetDataFolder(data.string());
    Host(host, "Hanna");
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    ASSERT_TRUE(PumpUntil([&] { return caller.IsLocalCommander(1); }));
    StartBattle(host, {false, false});
    const auto told = [&caller] {
        return std::count_if(caller.m_boxes.begin(), caller.m_boxes.end(), [](const auto& box) {
            return box.find("could not be read") != std::string::npos;
        });
    };
    EXPECT_EQ(told(), 0);

    std::string oob;
    {
        std::ifstream in(data / "main.oob");
        oob.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string militia = "\t\t\t\tU 150 2 M M 104 2 13 Valley Militia\n";
    ASSERT_NE(oob.find(militia), std::string::npos);
    oob.erase(oob.find(militia), militia.size());
    std::ofstream(data / "main.oob") << oob;
    const std::string shown = CanonicalBattle(caller);
    As(host, [&] { host.SendFullState(); });
    ASSERT_TRUE(PumpUntil([&] { return told() == 1; }));
    EXPECT_EQ(caller.m_boxes.back(),
              "Multi-Player Message: The battle sent by the other computer could not be read. "
              "The game's data files on this computer differ from those on the other one: both "
              "need the same files.");
    EXPECT_EQ(CanonicalBattle(caller), shown) << "the battle on the screen stays as it was";
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

// Direct-Play Host replaces the battle: a changed one is saved or given up first, as File > New
// asks; Cancel keeps it and starts nothing. The waiting host says that it waits; leaving the
// mode takes the control icon away.
TEST_F(NetworkPlayTest, HostingAsksAboutAChangedBattleShowsItWaitsAndLeavingTakesTheIconAway) {
    CPlayerFrame& host = AddFrame();
    const std::string battle = CanonicalBattle(host);
    host.SetModified(true);
    m_driver->AnswerMessageBox(platform::kIdCancel);
    As(host, [&] { host.OnDirectPlayHost(); });
    EXPECT_EQ(host.m_boxes,
              std::vector<std::string>{"File Has Changed: Do you want to save the current file?"});
    EXPECT_EQ(host.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(host.GetNetLink(), nullptr);
    EXPECT_EQ(CanonicalBattle(host), battle);

    m_driver->AnswerMessageBox(platform::kIdNo);
    Host(host, "Hanna");
    EXPECT_EQ(host.m_boxes.size(), 2u);
    EXPECT_TRUE(Status(host).ends_with(" (Waiting for Players)")) << Status(host);
    EXPECT_NE(host.GetGameStatusBar()->GetControlIcon(), CGameStatusBar::kNoControlIcon);

    // A caller joins and leaves: the status bar says so each time.
    CPlayerFrame& caller = AddFrame();
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has joined the game"; }));
    EXPECT_NE(caller.GetGameStatusBar()->GetControlIcon(), CGameStatusBar::kNoControlIcon);
    As(caller, [&] { caller.CloseNetwork(); });
    EXPECT_EQ(caller.GetGameStatusBar()->GetControlIcon(), CGameStatusBar::kNoControlIcon);
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has left the game"; }));

    // The host leaves his mode by choosing it again.
    As(host, [&] { host.OnDirectPlayHost(); });
    EXPECT_EQ(host.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(host.GetGameStatusBar()->GetControlIcon(), CGameStatusBar::kNoControlIcon);
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

TEST_F(NetworkPlayTest, MessagesWaitingWhileABoxIsOpenAreEachHandledOnceInOrder) {
    CPlayerFrame& host = AddFrame();
    Host(host, "Hanna");
    // Three callers join and leave before the host looks: three departures wait together.
    CNetLink& a = RawCaller("Anna");
    CNetLink& b = RawCaller("");
    CNetLink& c = RawCaller("Cleo");
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Cleo' has joined the game"; }));
    a.Close();
    b.Close();
    c.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Each box runs a modal loop, which delivers the next wake to the frame: the departures
    // behind the first box are handled while it is up, but their boxes wait their turn and
    // never open over it.
    int wakes = 0;
    int depth = 0;
    int deepest = 0;
    int playersAtFirstBox = -1;
    m_onBox = [&](const std::string&) {
        ++wakes;
        deepest = std::max(deepest, ++depth);
        host.OnNetMessage();
        if (playersAtFirstBox < 0) {
            playersAtFirstBox = host.GetPlayers(0).GetCount() + host.GetPlayers(1).GetCount();
        }
        --depth;
    };
    ASSERT_TRUE(PumpUntil([&] { return host.m_boxes.size() >= 3; }));
    m_onBox = {};
    EXPECT_EQ(wakes, 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(playersAtFirstBox, 1) << "only the host is left while the first box is up";
    EXPECT_EQ(host.m_boxes, (std::vector<std::string>{
                                "Multi-Player Message: Player 'Anna' has left the game",
                                "Multi-Player Message: Player 'Unknown' has left the game",
                                "Multi-Player Message: Player 'Cleo' has left the game",
                            }));
}

// A caller joins while the box of another's departure is up: the host takes him in at once.
TEST_F(NetworkPlayTest, AJoinIsTakenWhileTheBoxOfADepartureIsUp) {
    CPlayerFrame& host = AddFrame();
    Host(host, "Hanna");
    CNetLink& anna = RawCaller("Anna");
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Anna' has joined the game"; }));
    anna.Close();
    bool joinedWhileUp = false;
    bool called = false;
    m_onBox = [&](const std::string& text) {
        if (called || text != "Player 'Anna' has left the game") {
            return;
        }
        called = true;
        RawCaller("Bea");
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!joinedWhileUp && std::chrono::steady_clock::now() < deadline) {
            host.OnNetMessage();
            joinedWhileUp = Status(host) == "Player 'Bea' has joined the game";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    ASSERT_TRUE(PumpUntil([&] { return !host.m_boxes.empty(); }));
    EXPECT_TRUE(joinedWhileUp);
    EXPECT_EQ(host.m_boxes,
              std::vector<std::string>{"Multi-Player Message: Player 'Anna' has left the game"});
}

// The caller's advance hands the turn to the host, whose phase box comes up: the caller's chat
// reaches the host while the box waits for him.
TEST_F(NetworkPlayTest, AChatArrivesWhileThePhaseBoxWaitsForThePlayer) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& caller = AddFrame();
    Host(host, "Hanna");
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has joined the game"; }));
    ASSERT_TRUE(PumpUntil([&] { return caller.IsLocalCommander(1); }));
    StartBattle(host, {false, false});
    for (CPlayerFrame* frame : {&host, &caller}) {
        frame->GetBattle().m_clock.m_side = 1;
        frame->GetBattle().m_clock.m_phase = kMeleePhase;
    }
    ASSERT_TRUE(caller.IsLocalControl());
    m_driver->OnDialog("CommandDialog",
                       [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    m_driver->CancelFileDialog();  // the host's automatic save of the phase being left
    As(caller, [&] { caller.ExecuteCommand(kCommandNextPhase); });
    ASSERT_EQ(caller.GetBattle().m_clock.m_side, 0);

    bool boxShown = false;
    bool chatWhileUp = false;
    m_driver->OnceDialog(CPhaseDialog::kTemplateName, [&](platform::Dialog& d) {
        boxShown = true;
        As(caller, [&] { caller.SendChatText("Your move, Hanna", false); });
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!chatWhileUp && std::chrono::steady_clock::now() < deadline) {
            host.OnNetMessage();
            chatWhileUp =
                host.GetCommDialog().GetHistory().find("Your move, Hanna") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(PumpUntil([&] { return host.GetBattle().m_clock.m_side == 0; }));
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(chatWhileUp);
    EXPECT_TRUE(host.IsLocalControl());
}

// Under fog of war each player sees his own units in full and the other side's only where his
// side spotted them: the host and a caller on the other side when the battle starts, after each
// hand-over, and after the caller resynchronises the host with his own copy.
TEST_F(NetworkPlayTest, UnderFogOfWarHostAndCallerEachSeeTheirOwnSideAndTheOtherWhereSpotted) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& caller = AddFrame();
    Host(host, "Hanna");
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has joined the game"; }));
    ASSERT_TRUE(PumpUntil([&] { return caller.IsLocalCommander(1); }));
    host.SetOption(GameOption::kSave, 0);
    m_driver->OnDialog("CommandDialog",
                       [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    StartBattle(host, {false, true});
    const auto expectViews = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [frame, side] : {std::pair{&host, 0}, std::pair{&caller, 1}}) {
            const CFogView view = ViewOf(*frame, side);
            EXPECT_EQ(view.faults, std::vector<std::string>{}) << "side " << side;
            EXPECT_GT(view.hiddenEnemyHexes, 0) << "side " << side;
        }
    };
    expectViews("at the start");

    PlayToHandOver(host);
    expectViews("after the host's hand-over");

    // The caller, on his turn, sends his copy for the host to take up. To see the host take it,
    // a counter of his is turned on his copy alone, as a stack order does.
    ASSERT_TRUE(caller.IsLocalControl());
    const auto counterOf = [](CBattle& battle) -> CStackEntry* {
        for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
            for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
                for (CStackEntry& entry : battle.m_stacks.At(column, row)) {
                    if (entry.GetSide() == 1) {
                        return &entry;
                    }
                }
            }
        }
        return nullptr;
    };
    CStackEntry* turned = counterOf(caller.GetBattle());
    ASSERT_NE(turned, nullptr);
    turned->m_counterPosition = turned->m_counterPosition.NextClockwise();
    const int counter = turned->m_counterPosition.Get();
    ASSERT_NE(counterOf(host.GetBattle())->m_counterPosition.Get(), counter);
    As(caller, [&] { caller.ExecuteCommand(kCommandResync); });
    ASSERT_TRUE(
        PumpUntil([&] { return counterOf(host.GetBattle())->m_counterPosition.Get() == counter; }));
    expectViews("after the caller's resync");

    PlayToHandOver(caller);
    expectViews("after the caller's hand-over");
    EXPECT_EQ(host.GetLocalSide(), 0);
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

TEST_F(NetworkPlayTest, AChatTypedIntoTheCommDialogGivesNoOrderAndReachesTheOthers) {
    CPlayerFrame& host = AddFrame();
    CPlayerFrame& caller = AddFrame();
    Host(host, "Hanna");
    Cancel("KeyDialog");
    Join(caller, "Carl", false);
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Carl' has joined the game"; }));
    ASSERT_TRUE(PumpUntil([&] { return !host.m_boxes.empty(); }));  // the caller's key
    host.m_boxes.clear();
    host.GetGameStatusBar()->SetPaneText(0, "");
    // The two frames share one screen here: the host's is the one in front, as on its own.
    host.BringToTop();
    host.ExecuteCommand(kCommandCommDialog);
    CCommDialog& chat = host.GetCommDialog();
    ASSERT_TRUE(chat.IsShown());
    chat.BringToTop();
    Pump();
    // The person clicks into the input line and types.
    platform::EditBox* input = chat.GetEdit(CCommDialog::kInputId);
    ASSERT_NE(input, nullptr);
    const platform::Rect box = input->GetWindowRect();
    Backend().Click({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    Pump();
    ASSERT_EQ(App().GetWindowManager().GetFocus(), input);
    const std::string line = "Lr xnu fbjz 1234 c";
    Backend().TypeKeys(line);
    Pump();
    EXPECT_EQ(chat.GetControlText(CCommDialog::kInputId), line);
    EXPECT_EQ(host.m_boxes, std::vector<std::string>{});
    EXPECT_EQ(Status(host), "");
    EXPECT_FALSE(host.IsContinuousMode());
    Backend().PressKey(platform::Key::kReturn);
    Pump();
    EXPECT_EQ(chat.GetControlText(CCommDialog::kInputId), "");
    ASSERT_TRUE(PumpUntil([&] {
        return caller.GetCommDialog().GetHistory().find(line) != std::string::npos;
    })) << caller.GetCommDialog().GetHistory();
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

// A caller floods the host with chat: the wakes the loop posts itself take the flood a batch at
// a time and the line of another caller behind it; of the flood, a burst is shown and its sender
// told once, and no more.
TEST_F(NetworkPlayTest, AChatFloodIsCutToABurstAndHoldsNoOtherCallerBack) {
    CPlayerFrame& host = AddFrame();
    Host(host, "Hanna");
    CNetLink& carl = RawCaller("Carl");
    CNetLink& dora = RawCaller("Dora");
    ASSERT_TRUE(PumpUntil([&] { return Status(host) == "Player 'Dora' has joined the game"; }));
    constexpr int kFlood = 3000;
    for (int i = 0; i < kFlood; ++i) {
        ASSERT_TRUE(carl.Send(carl.GetHostId(),
                              CMessageBuilder::Chat(false, false, "Carl " + std::to_string(i))));
    }
    ASSERT_TRUE(dora.Send(dora.GetHostId(), CMessageBuilder::Chat(false, false, "Dora here")));
    const auto shows = [&](const std::string& text) {
        return host.GetCommDialog().GetHistory().find(text) != std::string::npos;
    };
    // Nothing but the loop's own messages drives the host here.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!shows("Dora here") && std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(shows("Dora here")) << host.GetCommDialog().GetHistory();

    const std::string history = host.GetCommDialog().GetHistory();
    int carlShown = 0;
    for (std::size_t at = history.find("Carl "); at != std::string::npos;
         at = history.find("Carl ", at + 1)) {
        ++carlShown;
    }
    // The test's clock stands still: Carl earns no line while his flood is taken.
    EXPECT_EQ(carlShown, CChatAllowance::kBurst);
    // He hears of it once.
    int refusals = 0;
    ASSERT_TRUE(PumpUntil([&] {
        platform::NetMessage message;
        while (carl.Receive(message)) {
            CAdminMessage record;
            refusals += message.from != 0 && ParseAdminMessage(message.data, record) &&
                        record.m_letter == MessageLetter::kRefusal;
        }
        return refusals > 0;
    }));
    EXPECT_EQ(refusals, 1);
}

TEST_F(NetworkPlayTest, AFailedSendIsShownOncePerLink) {
    CPlayerFrame& host = AddFrame();
    Host(host, "Hanna");
    const std::string failed =
        "A message did not reach the other players; Resync with Remote is advised";
    // Nobody has id 9.
    host.SendToPlayer(9, "z");
    EXPECT_EQ(Status(host), failed);
    host.GetGameStatusBar()->SetPaneText(0, "");
    host.SendToPlayer(9, "z");
    EXPECT_EQ(Status(host), "");

    // A new link reports again.
    host.CloseNetwork();
    platform::Profile::Get().WriteInt("Network", "port", 0);
    Host(host, "Hanna");
    host.SendToPlayer(9, "z");
    EXPECT_EQ(Status(host), failed);
}

TEST_F(NetworkPlayTest, TheLobbyStartsOrSaysWhyNot) {
    CPlayerFrame& frame = AddFrame();
    As(frame, [&] { frame.StartFromLobby(); });
    EXPECT_EQ(frame.m_boxes,
              (std::vector<std::string>{"Direct Play Message: Application not lobbied",
                                        "Direct Play Error: Error initializing Direct Play"}));
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(frame.GetNetLink(), nullptr);

    // A lobby caller announces itself to the host with its id, side and name.
    auto host = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
    ASSERT_TRUE(host->Create());
    CNetConnection here(CNetConnection::Reach::kThisComputer, 0);
    ASSERT_TRUE(host->Host("Lobby battle", "Hanna", here));
    const std::string path = std::string(SUITE_SCRATCH_DIR) + "/network-lobby.txt";
    std::ofstream(path) << "role join\nport " << host->GetLocalPort()
                        << "\nsession Lobby battle\nplayer Lena\n";
    ::setenv(platform::LobbySettings::kVariable, path.c_str(), 1);
    // The lobby's name is offered; not on the host's side.
    m_driver->OnceDialog("PlayerDialog", [](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(CPlayerDialog::kName), "Lena");
        d.CheckButton(CPlayerDialog::kSameSide, false);
        d.PressButton(platform::kIdOk);
    });
    As(frame, [&] { frame.StartFromLobby(); });
    EXPECT_EQ(frame.GetPlayMode(), kNetworkCaller);
    EXPECT_EQ(frame.GetLocalSide(), 1);
    platform::NetMessage message;
    std::optional<CAdminMessage> join;
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!join && std::chrono::steady_clock::now() < deadline) {
        Pump();
        if (host->Receive(message) && message.from != 0) {
            CAdminMessage record;
            if (ParseAdminMessage(message.data, record) &&
                record.m_letter == MessageLetter::kJoin) {
                join = record;
            }
        }
    }
    ASSERT_TRUE(join);
    EXPECT_EQ(join->m_playerId, message.from);
    EXPECT_EQ(join->m_side, 1);
    EXPECT_EQ(join->m_name, "Lena");
    host->Close();
}

// What the host sends while the lobby caller still names himself is taken once he has: the wake
// that told of it came before the caller had a session to drain, and no other comes for it.
TEST_F(NetworkPlayTest, ALobbyCallerTakesWhatCameWhileHeNamedHimself) {
    CPlayerFrame& frame = AddFrame();
    auto host = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
    ASSERT_TRUE(host->Create());
    CNetConnection here(CNetConnection::Reach::kThisComputer, 0);
    ASSERT_TRUE(host->Host("Lobby battle", "Hanna", here));
    const std::string path = std::string(SUITE_SCRATCH_DIR) + "/network-lobby-early.txt";
    std::ofstream(path) << "role join\nport " << host->GetLocalPort()
                        << "\nsession Lobby battle\nplayer Lena\n";
    ::setenv(platform::LobbySettings::kVariable, path.c_str(), 1);
    const std::string line = "Welcome to the lobby battle";
    m_driver->OnceDialog("PlayerDialog", [&](platform::Dialog& d) {
        // The host greets the newcomer at once.
        std::optional<std::uint32_t> caller;
        platform::NetMessage message;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!caller && std::chrono::steady_clock::now() < deadline) {
            if (host->Receive(message) && message.from == 0 &&
                message.systemType == platform::kNetPlayerCreated) {
                caller = message.player;
            }
        }
        ASSERT_TRUE(caller);
        ASSERT_TRUE(host->Send(*caller, CMessageBuilder::Chat(false, false, line)));
        // The dialog's own loop delivers the wake of its arrival.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < settled) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        d.CheckButton(CPlayerDialog::kSameSide, false);
        d.PressButton(platform::kIdOk);
    });
    As(frame, [&] { frame.StartFromLobby(); });
    ASSERT_EQ(frame.GetPlayMode(), kNetworkCaller);
    // Only the window's own messages drain the link.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (frame.GetCommDialog().GetHistory().find(line) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(frame.GetCommDialog().GetHistory().find(line), std::string::npos);
    host->Close();
}

}  // namespace

namespace {

// Three frames in one session: the host on side 0, a caller on the other side (its commander)
// and a caller on the host's side.
class ThreeFramesTest : public NetworkPlayTest {
public:
    void SetUp() override {
        NetworkPlayTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_host = &AddFrame();
        m_anna = &AddFrame();
        m_bert = &AddFrame();
        Host(*m_host, "Hanna");
        // The caller that commands the other side protects the host's battle with its key.
        m_driver->OnceDialog("KeyDialog", [](platform::Dialog& d) {
            d.SetControlText(CKeyDialog::kKey, "anna's key");
            d.PressButton(platform::kIdOk);
        });
        Join(*m_anna, "Anna", false);
        ASSERT_TRUE(PumpUntil([&] { return m_host->m_newKeys == 1 && Agree("1 Hanna | 2 Anna"); }));
        Join(*m_bert, "Bert", true);
        ASSERT_TRUE(PumpUntil([&] { return Agree("1 Hanna, 3 Bert | 2 Anna"); }));
    }

    // Each side's players as "id name" (a "*" when done), with the organisations they hold in
    // brackets when asked.
    static std::string Lists(CPlayerFrame& frame, bool organisations) {
        std::string text;
        for (int side = 0; side < 2; ++side) {
            std::string players;
            for (const auto& record : frame.GetPlayers(side)) {
                players += players.empty() ? "" : ", ";
                players += std::to_string(record->m_id) + " " + record->m_name.str();
                if (record->m_flags & CPlayerRecord::kDone) {
                    players += "*";
                }
                if (organisations) {
                    std::string held;
                    for (const auto& node : record->m_organisations) {
                        held += held.empty() ? "" : "; ";
                        held += node.m_item ? node.m_item->m_name.str() : "-";
                    }
                    players += " [" + held + "]";
                }
            }
            text += side == 0 ? players : (players.empty() ? "" : " | " + players);
        }
        return text;
    }

    // The frames still in the session show the players as expected (the side 1 list after
    // " | "), and agree on who holds what.
    bool Agree(const std::string& expected) {
        std::vector<CPlayerFrame*> frames;
        for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
            if (frame->GetNetLink() != nullptr) {
                frames.push_back(frame);
            }
        }
        for (CPlayerFrame* frame : frames) {
            if (Lists(*frame, false) != expected ||
                Lists(*frame, true) != Lists(*frames.front(), true)) {
                return false;
            }
        }
        return true;
    }

    // The organisation of that name in the frame's battle.
    static COobNode* Node(CPlayerFrame& frame, const std::string& name) {
        CUnitList found;
        for (COobNode& top : frame.GetBattle().m_oob.GetTopLevel()) {
            top.FindByName(CText(name), found);
        }
        return found.IsEmpty() ? nullptr : found.GetFirst()->m_item;
    }

    static std::string Holder(CPlayerFrame& frame, const std::string& name) {
        for (int side = 0; side < 2; ++side) {
            int index = frame.GetPlayers(side).FindHolder(Node(frame, name));
            if (index >= 0) {
                return frame.GetPlayers(side).GetAt(index)->m_name.str();
            }
        }
        return "";
    }

    CPlayerFrame* m_host = nullptr;
    CPlayerFrame* m_anna = nullptr;
    CPlayerFrame* m_bert = nullptr;
};

constexpr const char* kBrigade = "Tate's Brigade";

TEST_F(ThreeFramesTest, JoinsAssignmentsPromotionSwitchAndADepartureAgreeOnEveryFrame) {
    // Joins: each caller got the battle and every record; the sides follow the choice.
    EXPECT_EQ(m_host->GetLocalSide(), 0);
    EXPECT_EQ(m_anna->GetLocalSide(), 1);
    EXPECT_EQ(m_bert->GetLocalSide(), 0);
    EXPECT_TRUE(m_anna->IsLocalCommander(1));
    EXPECT_FALSE(m_bert->IsLocalCommander(0));
    // A second player on the side Anna does not play: she stops scrolling to its actions.
    EXPECT_FALSE(m_anna->IsScrollToEnemyAction());
    EXPECT_TRUE(m_host->IsScrollToEnemyAction());
    ASSERT_NE(Node(*m_host, kBrigade), nullptr);

    // The host, commander of side 0, gives Bert (row 1) a brigade, then takes it back.
    As(*m_host, [&] { m_host->AssignOrganisation(Node(*m_host, kBrigade), 1, 0); });
    ASSERT_TRUE(PumpUntil([&] {
        return Holder(*m_host, kBrigade) == "Bert" && Holder(*m_anna, kBrigade) == "Bert" &&
               Holder(*m_bert, kBrigade) == "Bert" && Agree("1 Hanna, 3 Bert | 2 Anna");
    }));
    As(*m_host, [&] { m_host->DeassignOrganisation(Node(*m_host, kBrigade)); });
    ASSERT_TRUE(PumpUntil([&] {
        return Holder(*m_host, kBrigade).empty() && Holder(*m_anna, kBrigade).empty() &&
               Holder(*m_bert, kBrigade).empty() && Agree("1 Hanna, 3 Bert | 2 Anna");
    }));

    // The host promotes Bert, then moves him to the other side.
    As(*m_host, [&] { m_host->PromoteRow(1, 0); });
    ASSERT_TRUE(PumpUntil([&] { return Agree("3 Bert, 1 Hanna | 2 Anna"); }));
    EXPECT_TRUE(m_bert->IsLocalCommander(0));
    As(*m_host, [&] { m_host->SwitchRow(0, 0); });
    ASSERT_TRUE(PumpUntil([&] {
        return Agree("1 Hanna | 2 Anna, 3 Bert") && m_bert->GetLocalSide() == 1 &&
               !m_bert->m_boxes.empty() &&
               m_bert->m_boxes.back() ==
                   "Multi-Player Message: You have been switched to the other side";
    }));

    // The commander of side 1 leaves: Bert takes over.
    As(*m_anna, [&] { m_anna->CloseNetwork(); });
    ASSERT_TRUE(PumpUntil([&] {
        return Agree("1 Hanna | 3 Bert") && m_bert->IsLocalCommander(1) &&
               !m_host->m_boxes.empty() &&
               m_host->m_boxes.back() == "Multi-Player Message: Player 'Anna' has left the game";
    }));
    EXPECT_EQ(m_anna->GetPlayMode(), kNormalPlay);
    EXPECT_EQ(m_host->GetLocalSide(), 0);
    EXPECT_EQ(m_bert->GetLocalSide(), 1);

    // The key reached the host once; nobody else asked for one.
    EXPECT_EQ(m_host->m_newKeys, 1);
    EXPECT_EQ(m_anna->m_newKeys, 0);
    EXPECT_EQ(m_bert->m_newKeys, 0);
    // The boxes each frame showed, in order. Bert learns that Anna left before he is told
    // that he commands now.
    auto boxes = [](CPlayerFrame& frame) {
        std::vector<std::string> shown;
        for (const std::string& box : frame.m_boxes) {
            shown.push_back(box.substr(box.find(": ") + 2));
        }
        return shown;
    };
    auto count = [&](CPlayerFrame& frame, const std::string& text) {
        std::vector<std::string> shown = boxes(frame);
        return std::count(shown.begin(), shown.end(), text);
    };
    EXPECT_EQ(boxes(*m_host).front(), "New encryption key has been received");
    EXPECT_EQ(boxes(*m_host).back(), "Player 'Anna' has left the game");
    EXPECT_EQ(boxes(*m_anna), (std::vector<std::string>{"You are the Commander for your side",
                                                        "Player 'Bert' has changed sides"}));
    std::vector<std::string> bert = boxes(*m_bert);
    const std::vector<std::string> first = {
        "Your org assignments have been changed",
        "Your org assignments have been changed",
        "You have been promoted to Commander of your side",
        "You have been switched to the other side",
    };
    ASSERT_GE(bert.size(), first.size() + 2);
    EXPECT_EQ(std::vector<std::string>(bert.begin(), bert.begin() + 4), first);
    EXPECT_EQ(std::vector<std::string>(bert.end() - 2, bert.end()),
              (std::vector<std::string>{"Player 'Anna' has left the game",
                                        "You are the Commander for your side"}));
    for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
        EXPECT_EQ(count(*frame, "Player 'Anna' has left the game"), frame == m_anna ? 0 : 1);
    }
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

TEST_F(ThreeFramesTest, OrdersAPlayerMayNotGiveChangeNothingAnywhere) {
    const std::string before = Lists(*m_host, true);
    // A player of the test's own, in the session but never announced; the host sends the
    // newcomer the battle and the records, which it leaves unread.
    CNetLink& mallory = RawCaller("Mallory");
    const std::uint32_t me = mallory.GetLocalId();
    ASSERT_TRUE(
        PumpUntil([&] { return Status(*m_host) == "Player 'Mallory' has joined the game"; }));
    const std::uint32_t anna = m_anna->GetLocalPlayerId();
    const std::vector<std::string> forged = {
        CMessageBuilder::SideAssignment(1, me, "Mallory"),  // 'd' only from the host
        CMessageBuilder::SideAssignment(0, anna, "Anna"),
        CMessageBuilder::SwapSides(),                  // 'q'
        CMessageBuilder::SideChange(0, anna, "Anna"),  // 'u'
        CMessageBuilder::Promotion(2, 0),              // 'y'
        CMessageBuilder::Timer(5),                     // 'A'
        CMessageBuilder::Join(anna, 0, "Anna"),        // 'e' names another id
        CMessageBuilder::Ready(anna),                  // 'j' names another id
        // 't' from a player who commands nothing.
        CMessageBuilder(m_host->GetBattle()).Assignments(0, 1, CUnitList()),
        CMessageBuilder::EncryptionKey("not the commander's"),  // 'k'
    };
    for (const std::string& text : forged) {
        ASSERT_TRUE(mallory.Send(0, text));
        ASSERT_TRUE(mallory.Send(platform::NetSession::kHostId, text));
    }
    // Its own announcement comes last: once every frame lists it, the rest was handled.
    ASSERT_TRUE(
        mallory.Send(platform::NetSession::kHostId, CMessageBuilder::Join(me, 1, "Mallory")));
    ASSERT_TRUE(PumpUntil(
        [&] { return Agree("1 Hanna, 3 Bert | 2 Anna, " + std::to_string(me) + " Mallory"); }));
    for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
        frame->RemovePlayer(me);
        EXPECT_EQ(Lists(*frame, true), before);
        EXPECT_EQ(frame->GetTurnTimerMinutes(), 0);
    }
    EXPECT_EQ(m_host->GetLocalSide(), 0);
    EXPECT_EQ(m_anna->GetLocalSide(), 1);
    EXPECT_EQ(m_bert->GetLocalSide(), 0);
    EXPECT_EQ(m_host->m_newKeys, 1);
}

// A player's own copy refuses what the session would refuse from him, and says so, so that his
// screen never parts from the others': Bert, below the commander of side 0, hands out nothing
// and takes nothing back; only the host promotes and switches players; only the commander of
// the side opposite the host sets the key.
TEST_F(ThreeFramesTest, WhatTheSessionWouldRefuseIsRefusedOnThePlayersOwnScreen) {
    const std::string before = Lists(*m_bert, true);
    struct Case {
        CPlayerFrame* player;
        std::function<void(CPlayerFrame&)> step;
        std::string refusal;
    };
    const std::string notCommander = "Only the commander of your side can make assignments";
    const std::string notHost = "Only the host can promote players or switch their sides";
    const std::string notKeyHolder =
        "Only the commander of the side opposite the host sets the key";
    const Case cases[] = {
        {m_bert, [](CPlayerFrame& f) { f.AssignOrganisation(Node(f, kBrigade), 1, 0); },
         notCommander},
        {m_bert,
         [](CPlayerFrame& f) {
             f.DeassignOrganisation(f.GetPlayers(0).GetAt(0)->m_organisations.GetFirst()->m_item);
         },
         notCommander},
        {m_bert, [](CPlayerFrame& f) { f.PromoteRow(1, 0); }, notHost},
        {m_anna, [](CPlayerFrame& f) { f.SwitchRow(0, 0); }, notHost},
        {m_bert, [](CPlayerFrame& f) { f.OnNewEncryptionKey(); }, notKeyHolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        c.player->GetGameStatusBar()->SetPaneText(0, "");
        As(*c.player, [&] { c.step(*c.player); });
        EXPECT_EQ(Status(*c.player), c.refusal);
        EXPECT_EQ(Lists(*c.player, true), before);
    }
    // The commander of the other side may set the key.
    Cancel("KeyDialog");
    As(*m_anna, [&] { m_anna->OnNewEncryptionKey(); });
    EXPECT_EQ(std::count(m_driver->GetOpened().begin(), m_driver->GetOpened().end(), "KeyDialog"),
              2);  // the one at Anna's join, and this one
    // Nothing reached the others either: a chat sent last arrives after anything sent before.
    As(*m_bert, [&] { m_bert->SendChatText("done", false); });
    ASSERT_TRUE(PumpUntil([&] {
        return m_host->GetCommDialog().GetHistory().find("done") != std::string::npos &&
               m_anna->GetCommDialog().GetHistory().find("done") != std::string::npos;
    }));
    for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
        EXPECT_EQ(Lists(*frame, true), before);
    }
    EXPECT_EQ(m_host->m_newKeys, 1);
    EXPECT_EQ(UnhandledDialogs(), std::vector<std::string>{});
}

// A message the host refuses tells its sender why, in his status bar and his log; the other
// players are not told.
TEST_F(ThreeFramesTest, TheHostTellsTheSenderOfARefusedMessage) {
    std::vector<std::string> lines;
    SetSessionLogSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_EQ(m_host->GetBattle().m_clock.m_side, 0);
    CUnitList brigade;
    brigade.Append(Node(*m_bert, kBrigade));
    struct Case {
        CPlayerFrame* sender;
        std::string message;
        std::string notice;
    };
    const Case cases[] = {
        // Bert plays side 0 below its commander: he hands out nothing.
        {m_bert,
         CMessageBuilder(m_bert->GetBattle()).Assignments(0, m_bert->GetLocalPlayerId(), brigade),
         "The host refused your 't': its sender is neither the host nor the commander of that "
         "side"},
        // Anna commands side 1, which is not to move.
        {m_anna, CMessageBuilder::PhaseAdvance(),
         "The host refused your 'p': its sender does not command the side to move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        lines.clear();
        for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
            frame->GetGameStatusBar()->SetPaneText(0, "");
        }
        As(*c.sender, [&] { c.sender->SendToPlayer(0, c.message); });
        ASSERT_TRUE(PumpUntil([&] { return Status(*c.sender) == c.notice; }));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.notice), lines.end());
        for (CPlayerFrame* frame : {m_host, m_anna, m_bert}) {
            if (frame != c.sender) {
                EXPECT_EQ(Status(*frame), "");
            }
        }
    }
    SetSessionLogSink({});
    EXPECT_EQ(Holder(*m_host, kBrigade), "");
    EXPECT_EQ(m_host->GetBattle().m_clock.m_side, 0);
    EXPECT_EQ(m_bert->GetBattle().m_clock.m_side, 0);
}

}  // namespace
