#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/AIScriptEntry.h"
#include "engine/HexDirection.h"
#include "engine/StackEntry.h"
#include "game/app/GameContext.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/dialogs/ReportDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrame.h"
#include "game/frame/MainFrameCommand.h"
#include "game/modes/MainFrameModes.h"
#include "platform/core/Application.h"
#include "platform/core/Cursor.h"
#include "platform/draw/Surface.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/game/modes/FogView.h"
#include "tests/game/modes/ModesFixture.h"
#include "tests/net/CanonicalDump.h"

namespace {

namespace fs = std::filesystem;

// A hex of the side to move in the unphased demo with two combat units under a leader.
constexpr CHexLocation kOwnStack(3, 5);

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The zero-based positions of a hex's combat units.
std::vector<int> CombatPositions(const CBattle& battle, CHexLocation hex) {
    std::vector<int> combat;
    int index = 0;
    for (const CStackEntry& entry : *battle.GetStackList(hex.m_column, hex.m_row)) {
        if (!entry.IsLeader() && !entry.IsSupplyWagon()) {
            combat.push_back(index);
        }
        ++index;
    }
    return combat;
}

// The frame with the ticks of the replay timer written down and its key handler at hand.
class CReplayFrame : public CModesFrame {
public:
    void Press(platform::Key key, bool repeat) { OnKeyDown({key, repeat, 0}); }

    std::vector<std::uint64_t> m_ticks;

protected:
    void OnTimer(int id) override {
        if (id == kReplayTimer) {
            m_ticks.push_back(platform::Application::Current()->Now());
        }
        CModesFrame::OnTimer(id);
    }
};

// A frame on a demo battle in a working folder of its own, and a driver that answers every box
// and file dialog.
class ReplayTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        UseDataFolderBattles();
        GetGameContext().firstPaint = false;
        // The phase box has no button: it is closed as a click closes it.
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
    }
    void TearDown() override {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        ModesTest::TearDown();
    }

    // A new frame in place of the last one; on the named demo scenario, or with no battle.
    CReplayFrame& MakeReplayFrame(const std::string& scenario = "tarrow") {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        auto frame = std::make_unique<CReplayFrame>();
        CReplayFrame& made = *frame;
        m_frame = std::move(frame);
        EXPECT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        if (!scenario.empty()) {
            EXPECT_TRUE(StartScenario(m_frame->GetBattle(), scenario + ".scn"));
            m_frame->OnBattleLoaded();
        }
        Pump();
        return made;
    }

    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            texts.push_back(box.text + " / " + box.caption);
        }
        return texts;
    }
    std::string Status() { return Frame().GetGameStatusBar()->GetPaneText(0); }
    bool ReplayTimerSet() { return App().GetTimers().Has(Frame().GetHandle(), kReplayTimer); }
    // One tick of the replay timer, as the frame's timer handler runs it.
    void Tick() {
        Frame().KillTimer(kReplayTimer);
        Frame().OnReplayTimer();
    }

    // Starts recording into `name` through "Record Battle" and its file dialog.
    void StartRecording(const std::string& name) {
        m_driver.AnswerFileDialog({Path(name)});
        Frame().OnCommand(kCommandRecordBattle, 0);
        ASSERT_EQ(Frame().GetPlayMode(), kRecordBattle);
    }
    void StopRecordingByCommand() {
        Frame().OnCommand(kCommandRecordBattle, 0);
        ASSERT_EQ(Frame().GetPlayMode(), kNormalPlay);
    }

    // Records orders on the unphased demo: a turn, a move and a turn back. Answers the
    // recorder's state at the end.
    std::string RecordOrders(const std::string& name) {
        CReplayFrame& frame = MakeReplayFrame();
        StartRecording(name);
        CBattle& battle = frame.GetBattle();
        const std::vector<int> combat = CombatPositions(battle, kOwnStack);
        const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
        frame.SelectUnitsAt(kOwnStack.m_column, kOwnStack.m_row, {combat.data(), 1});
        frame.ExecuteCommand(kCommandTurnClockwise);
        frame.SelectUnitsAt(kOwnStack.m_column, kOwnStack.m_row, combat);
        EXPECT_TRUE(frame.MoveSelectedTo(north.m_column, north.m_row)) << Status();
        frame.SelectUnitsAt(north.m_column, north.m_row, {combat.data(), 1});
        frame.ExecuteCommand(kCommandTurnCounterclockwise);
        StopRecordingByCommand();
        return fixture::CanonicalDump(battle);
    }

    // Records two moves of the combat units of the unphased demo's own stack, each one hex on to
    // the north; answers the hexes of each move.
    std::vector<std::pair<CHexLocation, CHexLocation>> RecordTwoMoves(const std::string& name) {
        CReplayFrame& frame = MakeReplayFrame();
        StartRecording(name);
        CBattle& battle = frame.GetBattle();
        std::vector<int> combat = CombatPositions(battle, kOwnStack);
        std::vector<std::pair<CHexLocation, CHexLocation>> moves;
        CHexLocation from = kOwnStack;
        for (int i = 0; i < 2; ++i) {
            const CHexLocation to = NeighbourOf(from, CHexDirection::kTop);
            frame.SelectUnitsAt(from.m_column, from.m_row, combat);
            EXPECT_TRUE(frame.MoveSelectedTo(to.m_column, to.m_row)) << Status();
            moves.emplace_back(from, to);
            from = to;
            combat = CombatPositions(battle, from);
        }
        StopRecordingByCommand();
        return moves;
    }

    // What the screen shows of a hex of the map.
    platform::Surface HexPicture(CHexLocation hex) {
        CMapWindow& map = Frame().GetMapWindow();
        const platform::Point centre = map.GetHexCenter(hex.m_column, hex.m_row);
        const platform::Point offset = map.GetScrollOffset();
        const platform::Point at = map.ClientToScreen({centre.x - offset.x, centre.y - offset.y});
        App().FlushScreen();
        return App().GetScreen().Crop({at.x - 20, at.y - 40, at.x + 20, at.y + 10});
    }

    // Runs the loop while the replay timer is set, the clock moving on to each next timer by
    // itself.
    void RunReplay() {
        Backend().SetAutoAdvance(true);
        const std::uint64_t limit = App().Now() + 600000;
        while (ReplayTimerSet() && App().Now() < limit) {
            const std::optional<std::uint64_t> due = App().GetTimers().NextDue();
            ASSERT_TRUE(due.has_value());
            Backend().SetTime(std::max(*due, App().Now()));
            Pump();
        }
        EXPECT_FALSE(ReplayTimerSet()) << "the replay ran past its time";
    }

    std::size_t CountBoxes(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            count += box.text == text ? 1 : 0;
        }
        return count;
    }

    platform::DialogDriver m_driver;
};

}  // namespace

// The recording file: Cancel asks nothing more; OK creates the file, or empties one that is
// there once its overwrite is confirmed; a file that cannot be made says so.
TEST_F(ReplayTest, RecordFileIsChosenCreatedAndEmptied) {
    CMainFrameModes& frame = MakeReplayFrame();

    m_driver.CancelFileDialog();
    EXPECT_FALSE(frame.AskRecordFile());
    EXPECT_EQ(m_driver.GetOpened().back(), platform::FileDialog::kSaveName);

    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
    m_driver.AnswerFileDialog({Path("fresh.btr")});
    EXPECT_TRUE(frame.AskRecordFile());
    frame.StopRecording();
    EXPECT_TRUE(fs::exists(Path("fresh.btr")));

    Write("old.btr", "s0\nstale|\n");
    m_driver.AnswerFileDialog({Path("old.btr")});
    m_driver.AnswerMessageBox(platform::kIdYes);  // replace it
    EXPECT_TRUE(frame.AskRecordFile());
    frame.StopRecording();
    EXPECT_EQ(ReadWhole(Path("old.btr")), "");

    m_driver.AnswerFileDialog({Path("missing/new.btr")});
    m_driver.AnswerMessageBox(platform::kIdOk);
    EXPECT_FALSE(frame.AskRecordFile());
    EXPECT_EQ(Texts().back(), "Error opening replay file / Replay Error");
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

TEST_F(ReplayTest, ReplayOfAMissingFileSaysSoAndStartsNothing) {
    MakeReplayFrame();
    m_driver.AnswerMessageBox(platform::kIdOk);
    Frame().StartReplay(Path("absent.btr"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error opening replay file / Replay Error"});
    EXPECT_FALSE(Frame().IsReplaying());
    EXPECT_FALSE(ReplayTimerSet());
}

// A log ends at its end, at a message without its "|", or at an empty message; each way the
// replay closes with its one box and "Restart Replay" is then refused.
TEST_F(ReplayTest, LogEndsTheReplayWithOneBox) {
    struct Case {
        const char* what;
        const char* log;
        int messages;  // read before the end
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"end of the log", "z|\nz|\n", 2},
        {"no closing bar", "z|\nz", 1},
        {"empty message", "z|\n|\nz|\n", 1},
        {"bar then the end of the stream", "z|", 1},
    };
    CMainFrameModes& frame = MakeReplayFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("log.btr", c.log);
        frame.StartReplay(Path("log.btr"));
        ASSERT_TRUE(frame.IsReplaying());
        EXPECT_TRUE(ReplayTimerSet());
        const std::size_t boxes = m_driver.GetMessageBoxes().size();
        int steps = 0;
        m_driver.AnswerMessageBox(platform::kIdOk);
        while (frame.IsReplaying() && steps < 10) {
            Tick();
            ++steps;
        }
        EXPECT_EQ(steps, c.messages + 1);
        ASSERT_EQ(m_driver.GetMessageBoxes().size(), boxes + 1);
        EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");

        frame.OnRestartReplay();
        EXPECT_EQ(Status(), "No replay file is currently open");
        EXPECT_FALSE(ReplayTimerSet());
    }
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A second replay started over an open one reads its own file from the start.
TEST_F(ReplayTest, StartingAgainReopensFromTheStart) {
    MakeReplayFrame();
    Write("one.btr", "z|\nz|\nz|\n");
    Write("two.btr", "z|\n");
    m_driver.AnswerMessageBox(platform::kIdOk);
    Frame().StartReplay(Path("one.btr"));
    Tick();
    Frame().StartReplay(Path("two.btr"));
    Tick();
    EXPECT_TRUE(Frame().IsReplaying());
    Tick();
    EXPECT_FALSE(Frame().IsReplaying());
    EXPECT_EQ(Texts(), std::vector<std::string>{"End of Battle Replay / Replay Message"});
}

// Special modes refuse first, whether or not a log is open; then a missing log refuses.
TEST_F(ReplayTest, RestartRefusesInASpecialModeThenWithoutALog) {
    struct Case {
        int mode;
        bool replay;
        const char* status;
    };
    const char* special = "Restart cannot be used when special mode is on";
    const Case cases[] = {
        {kRecordBattle, false, special},
        {kPlayByEmail, true, special},
        {kNormalPlay, false, "No replay file is currently open"},
    };
    Write("log.btr", "z|\n");
    CReplayFrame& frame = MakeReplayFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frame.SetMode(c.mode);
        ASSERT_TRUE(frame.OpenReplay(c.replay ? Path("log.btr") : ""));
        frame.OnCommand(kCommandRestartReplay, 0);
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(ReplayTimerSet());
    }
}

// A recording whose writes failed is reported when it stops, and play goes back to normal.
TEST_F(ReplayTest, ARecordingThatCouldNotBeWrittenIsReportedWhenItStops) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    MakeReplayFrame();
    fs::create_symlink("/dev/full", Path("full.btr"));
    m_driver.AnswerFileDialog({Path("full.btr")});
    m_driver.AnswerMessageBox(platform::kIdYes);  // replace it
    Frame().OnCommand(kCommandRecordBattle, 0);
    ASSERT_EQ(Frame().GetPlayMode(), kRecordBattle);
    m_driver.AnswerMessageBox(platform::kIdOk);
    StopRecordingByCommand();
    EXPECT_EQ(Texts().back(), "Error closing replay file / Modem Error");
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A recording replays into a fresh frame to the recorder's state, the battle it starts from and
// each move staying on screen for half a second and every other message following at once; play
// is back with the end box.
TEST_F(ReplayTest, ARecordingReplaysToTheRecordersStateAtItsPace) {
    const std::string recorded = RecordOrders("orders.btr");
    const std::vector<std::string> messages = ReadLogMessages(Path("orders.btr"));
    const std::string letters = MessageLetters(messages);
    ASSERT_EQ(letters.substr(0, 1), "s");
    ASSERT_NE(letters.find('x'), std::string::npos) << letters;
    ASSERT_NE(letters.find('o'), std::string::npos) << letters;

    CReplayFrame& frame = MakeReplayFrame("");
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("orders.btr"));
    EXPECT_FALSE(frame.IsLocalControl());
    RunReplay();

    EXPECT_EQ(fixture::CanonicalDump(frame.GetBattle()), recorded);
    ASSERT_EQ(frame.m_ticks.size(), messages.size() + 1);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(messages[i].substr(0, 1));
        const std::uint64_t pause = frame.m_ticks[i + 1] - frame.m_ticks[i];
        if (std::string("afxs").find(messages[i][0]) != std::string::npos) {
            EXPECT_EQ(pause, 500u);
        } else {
            EXPECT_LE(pause, 1u);  // a timer of 0 ms fires at the next millisecond
        }
    }
    EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");
    EXPECT_EQ(CountBoxes("End of Battle Replay"), 1u);
    EXPECT_FALSE(frame.IsReplaying());
    EXPECT_TRUE(frame.IsLocalControl());
    EXPECT_FALSE(App().GetCursor() == platform::Cursor::Wait());
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// Esc pauses with the log kept open and orders still refused; "Restart Replay" goes on from
// the next message; the repeats of a held Esc do not stop it again.
TEST_F(ReplayTest, EscPausesRestartResumesAndAHeldEscStopsOnce) {
    const std::string recorded = RecordOrders("orders.btr");
    CReplayFrame& frame = MakeReplayFrame("");
    frame.StartReplay(Path("orders.btr"));
    Backend().AdvanceTime(1);
    Pump();
    ASSERT_EQ(frame.m_ticks.size(), 1u);

    frame.Press(platform::Key::kEscape, false);
    EXPECT_FALSE(ReplayTimerSet());
    EXPECT_TRUE(frame.IsReplaying());
    EXPECT_FALSE(frame.IsLocalControl());
    Backend().AdvanceTime(5000);
    Pump();
    EXPECT_EQ(frame.m_ticks.size(), 1u);

    frame.OnCommand(kCommandRestartReplay, 0);
    EXPECT_TRUE(ReplayTimerSet());
    frame.Press(platform::Key::kEscape, true);
    EXPECT_TRUE(ReplayTimerSet());
    m_driver.AnswerMessageBox(platform::kIdOk);
    RunReplay();
    EXPECT_EQ(fixture::CanonicalDump(frame.GetBattle()), recorded);
    EXPECT_EQ(CountBoxes("End of Battle Replay"), 1u);

    frame.OnCommand(kCommandRestartReplay, 0);
    EXPECT_EQ(Status(), "No replay file is currently open");
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A message that cannot be applied ends the replay with the state the messages before it left;
// the messages after it are never read.
TEST_F(ReplayTest, ABadMessageKeepsTheStateBeforeItAndEndsTheReplay) {
    RecordOrders("orders.btr");
    const std::vector<std::string> messages = ReadLogMessages(Path("orders.btr"));
    ASSERT_GE(messages.size(), 2u);
    {
        std::ofstream first(Path("first.btr"), std::ios::binary);
        WriteLoggedMessage(first, messages[0]);
        std::ofstream bad(Path("bad.btr"), std::ios::binary);
        WriteLoggedMessage(bad, messages[0]);
        WriteLoggedMessage(bad, "g9999 9999 1");
        for (std::size_t i = 1; i < messages.size(); ++i) {
            WriteLoggedMessage(bad, messages[i]);
        }
    }
    CReplayFrame& before = MakeReplayFrame("");
    m_driver.AnswerMessageBox(platform::kIdOk);
    before.StartReplay(Path("first.btr"));
    RunReplay();
    const std::string state = fixture::CanonicalDump(before.GetBattle());
    const std::size_t boxes = m_driver.GetMessageBoxes().size();

    CReplayFrame& frame = MakeReplayFrame("");
    m_driver.AnswerMessageBox(platform::kIdOk);
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("bad.btr"));
    RunReplay();
    EXPECT_EQ(fixture::CanonicalDump(frame.GetBattle()), state);
    EXPECT_EQ(frame.m_ticks.size(), 3u);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(boxes), texts.end()),
              (std::vector<std::string>{"Error reading from replay file / Replay Error",
                                        "End of Battle Replay / Replay Message"}));
    EXPECT_FALSE(frame.IsReplaying());
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A recording stopped at once holds the battle alone, without the current script's entries,
// which the recorder keeps; its replay puts both sides under Manual control.
TEST_F(ReplayTest, ARecordingOfOnlyTheBattleReplaysItUnderManualControl) {
    CReplayFrame& recorder = MakeReplayFrame();
    CBattle& battle = recorder.GetBattle();
    battle.SetAutomaticControl(1, false);
    auto entry = std::make_unique<CAIScriptEntry>();
    entry->m_node = battle.m_oob.GetTopLevel().GetFirst();
    entry->m_hex = kOwnStack;
    entry->m_type = 0;
    battle.GetCurrentScript().m_entries.Append(std::move(entry));
    const std::size_t entries = battle.GetCurrentScript().m_entries.GetCount();
    StartRecording("battle.btr");
    StopRecordingByCommand();
    EXPECT_EQ(battle.GetCurrentScript().m_entries.GetCount(), entries);
    EXPECT_EQ(battle.GetControlMode(1), kAutomaticControl);
    const std::string recorded = fixture::CanonicalDump(battle);
    EXPECT_EQ(MessageLetters(ReadLogMessages(Path("battle.btr"))), "s");

    CReplayFrame& frame = MakeReplayFrame("");
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("battle.btr"));
    RunReplay();
    EXPECT_EQ(fixture::CanonicalDump(frame.GetBattle()), recorded);
    EXPECT_EQ(frame.GetBattle().GetCurrentScript().m_entries.GetCount(), 0u);
    EXPECT_EQ(frame.GetBattle().GetControlMode(0), kManualControl);
    EXPECT_EQ(frame.GetBattle().GetControlMode(1), kManualControl);
    EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A recording under fog of war replays as its recorder saw it: from his side, his own units in
// full and the other side's only where his side spotted them, whichever side he played.
TEST_F(ReplayTest, ARecordingUnderFogOfWarIsWatchedFromTheRecordersSide) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE("the recorder plays side " + std::to_string(side));
        CReplayFrame& recorder = MakeReplayFrame("");
        std::array<bool, 2> fog = {true, true};
        fog[static_cast<std::size_t>(side)] = false;
        ASSERT_TRUE(StartScenario(recorder.GetBattle(), "tarrow.scn", fog));
        recorder.SetLocalSide(side);
        recorder.OnBattleLoaded();
        ASSERT_EQ(ViewOf(recorder, side).faults, std::vector<std::string>{});
        const std::string name = "fog" + std::to_string(side) + ".btr";
        StartRecording(name);
        StopRecordingByCommand();

        for (const int watcher : {0, 1}) {
            CReplayFrame& frame = MakeReplayFrame("");
            frame.SetLocalSide(watcher);
            m_driver.AnswerMessageBox(platform::kIdOk);
            frame.StartReplay(Path(name));
            RunReplay();
            EXPECT_EQ(frame.GetLocalSide(), side);
            const CFogView view = ViewOf(frame, side);
            EXPECT_EQ(view.faults, std::vector<std::string>{}) << "watched from " << watcher;
            EXPECT_GT(view.hiddenEnemyHexes, 0);
        }
    }
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// Cancel on a replayed report silences the later ones of this replay; its end gives the
// report delay back.
TEST_F(ReplayTest, CancelOnAReplayedReportSilencesTheRestUntilTheEnd) {
    CReplayFrame& recorder = MakeReplayFrame();
    StartRecording("battle.btr");
    StopRecordingByCommand();
    const int delay = recorder.GetReportDelay();
    ASSERT_NE(delay, 0);
    {
        const std::vector<std::string> messages = ReadLogMessages(Path("battle.btr"));
        ASSERT_EQ(messages.size(), 1u);
        std::ofstream log(Path("reports.btr"), std::ios::binary);
        WriteLoggedMessage(log, messages[0]);
        WriteLoggedMessage(log, "B3 5 First volley\nTwo hits");
        WriteLoggedMessage(log, "B3 5 Second volley\nNo hits");
    }
    CReplayFrame& frame = MakeReplayFrame("");
    int shown = 0;
    int delayAfterCancel = -1;
    m_driver.OnDialog(CReportDialog::kOkCancelTemplate, [&](platform::Dialog& d) {
        ++shown;
        d.PressButton(platform::kIdCancel);
    });
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("reports.btr"));
    EXPECT_TRUE(frame.IsShowingReplayedReports());
    Backend().SetAutoAdvance(true);
    while (shown == 0 && ReplayTimerSet()) {
        Backend().AdvanceTime(1);
        Pump();
    }
    delayAfterCancel = frame.GetReportDelay();
    RunReplay();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(delayAfterCancel, 0);
    EXPECT_FALSE(frame.IsShowingReplayedReports());
    EXPECT_EQ(frame.GetReportDelay(), delay);
    EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");
}

// While a replayed move, fire or melee is on show, the screen already holds it: drawing the
// whole map afresh changes nothing. The player's own cursor comes back after each such step.
TEST_F(ReplayTest, EveryPacedStepIsOnTheMapWhileShownAndThePlayersCursorComesBack) {
    RecordOrders("orders.btr");
    CReplayFrame& frame = MakeReplayFrame("");
    const platform::Cursor own(platform::Surface(8, 8, 0x123456), {1, 1}, 0);
    App().SetCursor(own);
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("orders.btr"));
    Backend().SetAutoAdvance(true);
    int shown = 0;
    const std::uint64_t limit = App().Now() + 600000;
    while (ReplayTimerSet() && App().Now() < limit) {
        const std::optional<std::uint64_t> due = App().GetTimers().NextDue();
        ASSERT_TRUE(due.has_value());
        Backend().SetTime(std::max(*due, App().Now()));
        Pump();
        if (!(App().GetCursor() == platform::Cursor::Wait())) {
            EXPECT_TRUE(App().GetCursor() == own);
            continue;
        }
        ++shown;
        App().FlushScreen();
        const platform::Surface onShow = App().GetScreen();
        frame.GetMapWindow().RedrawMap(false);
        App().FlushScreen();
        EXPECT_TRUE(App().GetScreen().SamePixels(onShow)) << "paced step " << shown;
    }
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(frame.IsReplaying());
    EXPECT_TRUE(App().GetCursor() == own);
}

// Each replayed move is seen at its own time: the map shows where the units stood, the battle
// read first included, for half a second before the move, and the move changes both its hexes
// on the screen before the next message.
TEST_F(ReplayTest, EveryReplayedMoveIsSeenOnTheMapFromWhereItStarted) {
    const std::vector<std::pair<CHexLocation, CHexLocation>> moves = RecordTwoMoves("moves.btr");
    const std::vector<std::string> messages = ReadLogMessages(Path("moves.btr"));
    ASSERT_EQ(MessageLetters(messages), "sxx");

    CReplayFrame& frame = MakeReplayFrame("");
    // A blinking hot spot would change the pictures by itself.
    if (frame.GetMapWindow().IsBlinking()) {
        frame.GetMapWindow().ToggleBlinkHotSpot();
    }
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.StartReplay(Path("moves.btr"));
    Backend().SetAutoAdvance(true);
    std::size_t move = 0;
    const std::uint64_t limit = App().Now() + 600000;
    while (ReplayTimerSet() && App().Now() < limit) {
        const std::size_t next = frame.m_ticks.size();
        const bool isMove = next < messages.size() && messages[next][0] == 'x';
        std::vector<platform::Surface> before;
        if (isMove) {
            for (CHexLocation hex : {moves[move].first, moves[move].second}) {
                before.push_back(HexPicture(hex));
            }
        }
        const std::optional<std::uint64_t> due = App().GetTimers().NextDue();
        ASSERT_TRUE(due.has_value());
        Backend().SetTime(std::max(*due, App().Now()));
        Pump();
        if (!isMove || frame.m_ticks.size() == next) {
            continue;
        }
        // The picture before the move was on show since the step before.
        EXPECT_EQ(frame.m_ticks[next] - frame.m_ticks[next - 1], 500u) << "move " << move + 1;
        const CHexLocation hexes[] = {moves[move].first, moves[move].second};
        for (std::size_t h = 0; h < 2; ++h) {
            EXPECT_FALSE(HexPicture(hexes[h]).SamePixels(before[h]))
                << "move " << move + 1 << (h == 0 ? ", the hex it left" : ", its hex");
        }
        ++move;
    }
    EXPECT_EQ(move, moves.size());
    EXPECT_FALSE(frame.IsReplaying());
    EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");
}
