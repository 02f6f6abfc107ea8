#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/dialogs/ReportDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/CommDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/PlayerDialog.h"
#include "net/MessageBuilder.h"
#include "net/NetLink.h"
#include "net/SessionLog.h"
#include "platform/core/Cursor.h"
#include "platform/core/TimerTable.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

// The frame with its key arrivals counted.
class CKeyCountingFrame : public CCountingMainFrame {
public:
    void OnNewKey() override { ++m_newKeys; }

    int m_newKeys = 0;
};

class MessageDispatchTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The phase box of a battle taken up is answered as a person would.
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
        auto frame = std::make_unique<CKeyCountingFrame>();
        m_keyFrame = frame.get();
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        ASSERT_TRUE(StartDemoBattle(m_frame->GetBattle()));
        m_frame->OnBattleLoaded();
        Pump();
    }

    CBattle& Battle() { return Frame().GetBattle(); }

    // The boxes shown that carry the replay's error.
    int ReplayErrors() const {
        int count = 0;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            count += box.text == "Error reading from replay file" && box.caption == "Replay Error";
        }
        return count;
    }

    CKeyCountingFrame* m_keyFrame = nullptr;
    platform::DialogDriver m_driver;
};

// A message that cannot be read ends the replay when it is one of the letters a replay depends
// on; the others, and letters nobody knows, are passed over.
TEST_F(MessageDispatchTest, FailuresOfTheBattleLettersEndTheReplay) {
    struct Case {
        const char* message;
        bool endsReplay;
    };
    const Case cases[] = {
        {"a", true},        {"b1 1", true}, {"f", true},     {"g0 0", true},  {"h-1 -1 x", true},
        {"ix", true},       {"lx", true},   {"o", true},     {"r999", true},  {"s7\n", true},
        {"vx", true},       {"wx", true},   {"x0 0", true},  {"px", false},   {"B", false},
        {"n9 text", false}, {"Q", false},   {"w999", false}, {"i999", false},
    };
    for (const Case& c : cases) {
        const int before = ReplayErrors();
        Frame().DispatchMessage(c.message);
        EXPECT_EQ(ReplayErrors() - before, c.endsReplay ? 1 : 0) << c.message;
    }
}

// A full state whose battle reads but which the frame cannot take up fails like a bad one; a
// good one is taken up, and the receiver off the host's side plays the other side with its own
// units in view.
TEST_F(MessageDispatchTest, FullStateSetsTheSideAndTheFogOfWar) {
    Battle().SetAIFogOfWar(0, true);
    Battle().SetAIFogOfWar(1, true);
    Battle().ClearCurrentScript();
    const std::string state = CMessageBuilder(Battle()).FullState(0);
    ASSERT_EQ(Frame().GetLocalSide(), 0);

    Frame().DispatchMessage(state);

    EXPECT_EQ(ReplayErrors(), 0);
    EXPECT_EQ(Frame().GetLocalSide(), 1);
    EXPECT_FALSE(Battle().IsFogOfWar(1));
    EXPECT_TRUE(Battle().IsFogOfWar(0));

    m_driver.OnceDialog(CPhaseDialog::kTemplateName,
                        [](platform::Dialog& d) { d.EndDialog(platform::kIdCancel); });
    Frame().DispatchMessage(state);
    EXPECT_EQ(ReplayErrors(), 1);
}

// Administration letters belong to the players of a session; a log that holds one (no hook
// writes them) changes nothing, and its key never reaches the file layer.
TEST_F(MessageDispatchTest, AdministrationLettersFromALogArePassedOver) {
    const std::vector<std::string> messages = {"A5",
                                               "ksecret",
                                               "q",
                                               "d1 0 Somebody",
                                               "e2 1 Somebody",
                                               "j2",
                                               "t1 2 1\n1",
                                               "u1 2 Somebody",
                                               "y1 0",
                                               "z",
                                               "c00hello"};
    for (const std::string& message : messages) {
        Frame().DispatchMessage(message);
        EXPECT_EQ(Frame().GetLocalSide(), 0) << message;
    }
    EXPECT_EQ(m_keyFrame->m_newKeys, 0);
    EXPECT_EQ(Frame().GetTurnTimerMinutes(), 0);
    EXPECT_TRUE(Frame().GetPlayers(0).IsEmpty());
    EXPECT_TRUE(Frame().GetPlayers(1).IsEmpty());
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

// The other side's phase advance leaves an on-map result readable for the report delay first.
TEST_F(MessageDispatchTest, PhaseAdvanceWaitsTheReportDelayOnlyAfterAnOnMapResult) {
    for (const bool result : {false, true}) {
        if (result) {
            Frame().GetMapWindow().ShowOnMapResult("Hit", 2, 2);
        }
        const int phase = Battle().m_clock.m_phase;
        const std::uint64_t before = App().Now();
        Frame().DispatchMessage("p");
        const std::uint64_t waited = App().Now() - before;
        EXPECT_NE(Battle().m_clock.m_phase, phase) << result;
        if (result) {
            EXPECT_GE(waited, static_cast<std::uint64_t>(Frame().GetReportDelay())) << result;
        } else {
            EXPECT_LT(waited, static_cast<std::uint64_t>(Frame().GetReportDelay())) << result;
        }
    }
}

// A report of one line goes onto the map; one of several lines is shown for confirmation, and
// Cancel there stops every later one and the report delay.
TEST_F(MessageDispatchTest, ReplayedReportsUntilCancelled) {
    Frame().DispatchMessage("B2 2 One line");
    EXPECT_EQ(Frame().GetMapWindow().GetResultText(), "One line");

    std::string title;
    m_driver.OnceDialog(CReportDialog::kOkCancelTemplate, [&](platform::Dialog& d) {
        title = static_cast<CReportDialog&>(d).GetTitle();
        d.EndDialog(platform::kIdOk);
    });
    Frame().DispatchMessage("B2 2 First\nSecond\n");
    EXPECT_EQ(title, "Report");
    EXPECT_TRUE(Frame().IsShowingReplayedReports());

    m_driver.OnceDialog(CReportDialog::kOkCancelTemplate,
                        [&](platform::Dialog& d) { d.EndDialog(platform::kIdCancel); });
    Frame().DispatchMessage("B2 2 First\nSecond\n");
    EXPECT_FALSE(Frame().IsShowingReplayedReports());
    EXPECT_EQ(Frame().GetReportDelay(), 0);

    const std::size_t opened = m_driver.GetOpened().size();
    Frame().DispatchMessage("B2 2 Third\nFourth\n");
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
}

// Three frames in one session over this computer, and a link of the test's own that speaks for
// a player who may not say what it says.
class SenderCheckTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        RegisterModesDialogTemplates();
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        m_driver.OnDialog(CKeyDialog::kTemplate, [](platform::Dialog& d) {
            d.SetControlText(CKeyDialog::kKey, "oak");
            d.PressButton(platform::kIdOk);
        });
        platform::Profile::Get().WriteInt("Network", "port", 0);
        SetSessionLogSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.emplace_back(line);
        });
    }

    void TearDown() override {
        App().SetMainWindow(nullptr);
        SetSessionLogSink({});
        m_rogue.reset();
        m_frames.clear();
        MainFrameTest::TearDown();
    }

    CKeyCountingFrame& AddFrame() {
        auto frame = std::make_unique<CKeyCountingFrame>();
        EXPECT_TRUE(frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        if (m_frames.empty()) {
            App().SetMainWindow(frame.get());
        }
        frame->Show(true);
        EXPECT_TRUE(StartDemoBattle(frame->GetBattle()));
        frame->OnBattleLoaded();
        m_frames.push_back(std::move(frame));
        return *m_frames.back();
    }

    void AnswerPlayer(const std::string& name, bool sameSide) {
        m_driver.OnceDialog(CPlayerDialog::kTemplate, [name, sameSide](platform::Dialog& d) {
            d.SetControlText(CPlayerDialog::kName, name);
            if (d.GetControl(CPlayerDialog::kSameSide)->IsEnabled()) {
                d.CheckButton(CPlayerDialog::kSameSide, sameSide);
            }
            d.PressButton(platform::kIdOk);
        });
        // The first connection (this computer) and the first session are taken.
        m_driver.OnceDialog("ConnectionDialog",
                            [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        m_driver.OnceDialog("SessionDialog",
                            [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    }

    // Hanna hosts; Carl alone plays the other side, so he commands it and gives the host his
    // key; Dora plays on the host's side. Every frame ends up with the same lists.
    void StartSession() {
        CKeyCountingFrame& host = AddFrame();
        CKeyCountingFrame& carl = AddFrame();
        CKeyCountingFrame& dora = AddFrame();
        AnswerPlayer("Hanna", true);
        host.OnDirectPlayHost();
        ASSERT_NE(host.GetNetLink(), nullptr);
        platform::Profile::Get().WriteInt("Network", "port", host.GetNetLink()->GetLocalPort());
        AnswerPlayer("Carl", false);
        carl.OnDirectPlayCaller();
        AnswerPlayer("Dora", true);
        dora.OnDirectPlayCaller();
        ASSERT_NE(carl.GetNetLink(), nullptr);
        ASSERT_NE(dora.GetNetLink(), nullptr);
        ASSERT_TRUE(PumpUntil([&] {
            for (const auto& frame : m_frames) {
                if (frame->GetPlayers(0).GetCount() != 2 || frame->GetPlayers(1).GetCount() != 1) {
                    return false;
                }
            }
            return host.m_newKeys == 1;
        })) << State(host)
            << "\n"
            << State(carl) << "\n"
            << State(dora);
    }

    // Pumps and drains every frame until `done` holds; false when it never did.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Pump();
            for (const auto& frame : m_frames) {
                frame->OnNetMessage();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The frame heard a timer warning: the control icon shows one (2 or 3).
    static bool Warned(CKeyCountingFrame& frame) {
        const int icon = frame.GetGameStatusBar()->GetControlIcon();
        return icon == 2 || icon == 3;
    }

    // Everything an administration letter may change on a frame.
    static std::string State(CKeyCountingFrame& frame) {
        std::ostringstream out;
        const COrderOfBattle& oob = frame.GetBattle().m_oob;
        for (int side = 0; side < 2; ++side) {
            out << "side " << side << ":";
            for (const auto& record : frame.GetPlayers(side)) {
                out << " " << record->m_id << "/" << record->m_name.str() << "/" << record->m_flags;
                for (const auto& node : record->m_organisations) {
                    out << "/" << (node.m_item ? oob.GetPath(node.m_item).str() : "-");
                }
            }
            out << "\n";
        }
        out << "local " << frame.GetLocalSide() << " timer " << frame.GetTurnTimerMinutes()
            << " keys " << frame.m_newKeys;
        return out.str();
    }

    // A path of the first node of the side that the test wants: an organisation or a unit.
    static std::string PathOf(CBattle& battle, int side, bool organisation) {
        CUnitList nodes;
        if (organisation) {
            battle.m_oob.CollectOrganisations(nodes);
        } else {
            battle.m_oob.CollectUnits(nodes);
        }
        for (const auto& node : nodes) {
            if (node.m_item->m_side == side) {
                return battle.m_oob.GetPath(node.m_item).str();
            }
        }
        ADD_FAILURE() << "no node of side " << side;
        return "1";
    }

    platform::DialogDriver m_driver;
    std::vector<std::unique_ptr<CKeyCountingFrame>> m_frames;
    // A line the session log took begins so.
    bool Logged(const std::string& start) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
    void ClearLog() {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.clear();
    }

    std::unique_ptr<CNetLink> m_rogue;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

TEST_F(SenderCheckTest, AdministrationLettersFromPlayersWhoMayNotSendThemChangeNothing) {
    StartSession();
    CKeyCountingFrame& host = *m_frames[0];
    CKeyCountingFrame& carl = *m_frames[1];
    CKeyCountingFrame& dora = *m_frames[2];
    const std::uint32_t carlId = carl.GetLocalPlayerId();
    const std::uint32_t doraId = dora.GetLocalPlayerId();
    const std::uint16_t port = host.GetNetLink()->GetLocalPort();

    // Rex is in the session but no player of either side.
    m_rogue = std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid);
    ASSERT_TRUE(m_rogue->Create());
    CNetConnection here(CNetConnection::Reach::kThisComputer, port);
    std::vector<CNetSessionInfo> sessions;
    ASSERT_TRUE(m_rogue->EnumSessions(here, sessions));
    ASSERT_FALSE(sessions.empty());
    ASSERT_TRUE(m_rogue->Join(CText("Rex"), sessions[0]));
    const std::uint32_t rexId = m_rogue->GetLocalId();

    const std::string before[] = {State(host), State(carl), State(dora)};
    const std::string hostSideOrganisation = PathOf(host.GetBattle(), 0, true);
    const std::string carlSideUnit = PathOf(host.GetBattle(), 1, false);
    const std::string id = std::to_string(carlId);
    struct Sender {
        std::function<bool(std::uint32_t, const std::string&)> send;
        std::uint32_t id;
    };
    struct Case {
        Sender sender;
        CKeyCountingFrame* to;
        std::uint32_t toId;
        std::string message;
    };
    const Sender rex{
        [&](std::uint32_t to, const std::string& text) { return m_rogue->Send(to, text); }, rexId};
    auto from = [](CKeyCountingFrame& frame) {
        return Sender{[&frame](std::uint32_t to, const std::string& text) {
                          frame.SendToPlayer(to, text);
                          return true;
                      },
                      frame.GetLocalPlayerId()};
    };
    const std::uint32_t hostId = host.GetLocalPlayerId();
    const Case cases[] = {
        // The host's letters, from somebody else.
        {rex, &carl, carlId, "d1 " + std::to_string(rexId) + " Rex"},
        {rex, &carl, carlId, "d0 " + id + " Carl"},
        {rex, &carl, carlId, "q"},
        {rex, &carl, carlId, "u0 " + id + " Carl"},
        {rex, &dora, doraId, "y2 0"},
        {rex, &carl, carlId, "A5"},
        {rex, &host, hostId, "q"},
        {rex, &host, hostId, "d1 " + std::to_string(rexId) + " Rex"},
        // A timer out of range, even from the host.
        {from(host), &carl, carlId, "A1441"},
        {from(host), &carl, carlId, "A-1"},
        // Joins and readiness in another player's name.
        {rex, &host, hostId, "e" + id + " 0 Carl"},
        {rex, &host, hostId, "e9 0 Mallory"},
        {rex, &host, hostId, "j" + id},
        // Assignments: from a player who commands nothing, or of the other side's organisations,
        // or of a unit.
        {rex, &host, hostId, "t1 " + id + " 0"},
        {from(dora), &host, hostId, "t1 " + id + " 0"},
        {from(carl), &host, hostId, "t1 " + id + " 1\n" + hostSideOrganisation},
        {from(carl), &host, hostId, "t1 " + id + " 1\n" + carlSideUnit},
        // A key from anybody but the other side's commander, or to a caller.
        {rex, &host, hostId, "kstolen"},
        {from(dora), &host, hostId, "kstolen"},
        {rex, &carl, carlId, "kstolen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CGameStatusBar* bar = c.to->GetGameStatusBar();
        bar->SetControlIcon(CGameStatusBar::kNoControlIcon);
        // The sender's timer warning follows it in order: shown when the sender commands the
        // side to move, else dropped with its line in the log.
        const std::string dropped = "Dropped 'z' from player " + std::to_string(c.sender.id) + ":";
        ClearLog();
        ASSERT_TRUE(c.sender.send(c.toId, c.message));
        ASSERT_TRUE(c.sender.send(c.toId, "z"));
        ASSERT_TRUE(PumpUntil([&] { return Warned(*c.to) || Logged(dropped); }));
        EXPECT_EQ(State(host), before[0]);
        EXPECT_EQ(State(carl), before[1]);
        EXPECT_EQ(State(dora), before[2]);
    }

    // The commander of the side hands out one of its own organisations.
    const std::string carlSideOrganisation = PathOf(host.GetBattle(), 1, true);
    carl.SendToPlayer(hostId, "t1 " + id + " 1\n" + carlSideOrganisation);
    ASSERT_TRUE(PumpUntil([&] { return State(host) != before[0]; }));
    const CPlayerRecord* record = host.GetPlayers(1).GetAt(0);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_organisations.GetCount(), 1u);
    EXPECT_EQ(host.GetBattle().m_oob.GetPath(record->m_organisations.GetFirst()->m_item).str(),
              carlSideOrganisation);
}

// Chat reaches the comm dialog as sent; a line for one team reaches only that team, and a
// message too short to say whom it is for is dropped.
TEST_F(SenderCheckTest, ChatIsShownAsSentToTheTeamItIsFor) {
    StartSession();
    CKeyCountingFrame& host = *m_frames[0];
    CKeyCountingFrame& carl = *m_frames[1];
    CKeyCountingFrame& dora = *m_frames[2];
    for (const char* message :
         {"c11Hanna: ours", "c10Carl's side: theirs", "c00%s%n: all", "c", "c1", "z"}) {
        host.SendToPlayer(0, message);
    }
    ASSERT_TRUE(PumpUntil([&] { return Warned(carl) && Warned(dora); }));
    EXPECT_EQ(carl.GetCommDialog().GetHistory(), "Carl's side: theirs\r\n%s%n: all");
    EXPECT_EQ(dora.GetCommDialog().GetHistory(), "Hanna: ours\r\n%s%n: all");
}

// A replay paces its messages through the frame's replay timer.
class ReplayDispatchTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
        MakeModesFrame();
        std::ofstream(Folder() / "replay.log") << "z|\n";
        ASSERT_TRUE(Modes().OpenReplay((Folder() / "replay.log").string()));
    }

    // In how many milliseconds the replay timer fires; -1 when it is not set.
    long long ReplayTimerDue() {
        platform::TimerTable timers = App().GetTimers();
        const platform::WindowHandle frame = Modes().GetHandle();
        if (!timers.Has(frame, kReplayTimer)) {
            return -1;
        }
        const std::uint64_t now = App().Now();
        for (std::uint64_t at = now; at <= now + 1000; ++at) {
            while (const std::optional<platform::DueTimer> due = timers.TakeDue(at)) {
                if (due->window == frame && due->id == kReplayTimer) {
                    return static_cast<long long>(at - now);
                }
            }
        }
        return -2;
    }

    // Dispatches the message with no replay step pending and the arrow shown.
    void Dispatch(const std::string& message) {
        App().GetTimers().Kill(Modes().GetHandle(), kReplayTimer);
        App().SetCursor(platform::Cursor::Arrow());
        Modes().DispatchMessage(message);
    }

    bool Waiting() { return App().GetCursor().GetKind() == platform::Cursor::Kind::kWait; }

    platform::DialogDriver m_driver;
};

// Moves, fire and melee stay on the screen for half a second under the wait cursor; everything
// else runs on at the next tick, bad messages of the other letters and a log's administration
// letters included. A timer below 1 ms is due after 1 ms.
TEST_F(ReplayDispatchTest, ActionsArePacedAndTheRestRunsOn) {
    const CMessageBuilder builder(Modes().GetBattle());
    const CHexLocation hex(2, 2);
    struct Case {
        std::string message;
        long long due;
    };
    const Case cases[] = {
        {CMessageBuilder::MeleeHex(hex), 500},
        {builder.Move(hex, CHexLocation(2, 3)), 500},
        {builder.HexChange(hex), 1},
        {"i999", 1},
        {"px", 1},
        {"A5", 1},
        {"ksecret", 1},
    };
    for (const Case& c : cases) {
        Dispatch(c.message);
        EXPECT_EQ(ReplayTimerDue(), c.due) << c.message;
        EXPECT_EQ(Waiting(), c.due == 500) << c.message;
    }
    EXPECT_TRUE(Modes().IsReplaying());
}

// Network play has no replay to pace and drops a bad message silently; a replay ends at one.
TEST_F(ReplayDispatchTest, BadMessagesEndOnlyAReplay) {
    for (const int mode : {kNetworkHost, kNetworkCaller}) {
        Modes().SetMode(mode);
        Dispatch(CMessageBuilder::MeleeHex(CHexLocation(2, 2)));
        EXPECT_EQ(ReplayTimerDue(), -1) << mode;
        EXPECT_FALSE(Waiting()) << mode;
        Dispatch("g0 0");
        EXPECT_TRUE(Modes().IsReplaying()) << mode;
    }
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());

    Modes().SetMode(kNormalPlay);
    Dispatch("g0 0");
    EXPECT_FALSE(Modes().IsReplaying());
    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text, "Error reading from replay file");
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].caption, "Replay Error");
    // The replay's end runs through its timer at the next tick.
    EXPECT_EQ(ReplayTimerDue(), 1);

    // Without a replay nothing is scheduled.
    Dispatch(CMessageBuilder::MeleeHex(CHexLocation(2, 2)));
    EXPECT_EQ(ReplayTimerDue(), -1);
}

// The computer opponent never runs during a replay, whatever the recorded battle says.
TEST_F(ReplayDispatchTest, AFullStateInAReplayPutsBothSidesManual) {
    CBattle& battle = Modes().GetBattle();
    battle.ClearCurrentScript();
    battle.SetAutomaticControl(1, false);
    const std::string state = CMessageBuilder(battle).FullState(0);
    battle.SetManualControl(1);

    // Read during a replay, the text keeps its control modes; the frame overrides them.
    Dispatch(state);
    EXPECT_EQ(battle.GetControlMode(0), 0);
    EXPECT_EQ(battle.GetControlMode(1), 0);
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

}  // namespace
