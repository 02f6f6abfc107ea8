// The turn layer headless on the demo battles: the road of Next Phase, the auto save, the end of
// the scenario with its victory screen, and the phase box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "game/app/GameContext.h"
#include "game/app/PlayerTexts.h"
#include "game/dialogs/ArrivedDialog.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/frame/MainFrameTurn.h"
#include "game/media/SoundPictureDialog.h"
#include "platform/draw/Png.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "tests/game/OrderFrameFixture.h"

namespace {

using platform::Dialog;
using platform::DialogDriver;
using platform::kIdCancel;
using platform::kIdOk;

// A frame that writes its battle as a saved battle file, so that its saves can be read back.
class CTurnTestFrame : public CCountingMainFrame {
public:
    explicit CTurnTestFrame(bool campaign = false) : CCountingMainFrame(campaign) {}

    // The count rises before the write, so a call is counted even when WriteBattle fails.
    bool WriteFile(std::ostream& out) override {
        ++m_writes;
        return GetBattle().WriteBattle(out);
    }
    // Clearing m_local lets a test play a battle whose control lies elsewhere.
    bool IsLocalControl() const override { return m_local; }

    int m_writes = 0;
    bool m_local = true;
};

// A copy of the three clock values that an advance can change. The defaulted comparison covers all
// three, so a test sees a change of side, phase or turn alike, and != follows from it.
struct Clock {
    int side;
    int phase;
    int turn;
    friend bool operator==(const Clock&, const Clock&) = default;
};

// Takes the base class, so the frame's battle and one read back from a file can be compared. The
// result is a copy and keeps its values when the battle moves on.
Clock ClockOf(const CBattleBase& battle) {
    return {battle.m_clock.m_side, battle.m_clock.m_phase, battle.m_clock.m_turn};
}

void EndOk(Dialog& d) {
    d.EndDialog(kIdOk);
}

class TurnTest : public OrderFrameTest {
protected:
    // Must run before Turn() is used. The raw pointer is taken before the frame is moved into
    // MakeFrameOn, since the unique_ptr is empty afterwards.
    void MakeTurnFrame(const char* scenario, bool campaign = false) {
        auto frame = std::make_unique<CTurnTestFrame>(campaign);
        m_turn = frame.get();
        MakeFrameOn(scenario, std::move(frame));
        m_savePath = ScreenshotPath(std::string("turn-") + CurrentTestName() + ".btl");
        // A file left by an earlier run would let the checks on the save pass without any save, so
        // it goes first.
        std::filesystem::remove(m_savePath);
        Turn().SetFileName(m_savePath);
    }

    // The name becomes part of a file name. A slash, as in a parameterised test's "Name/0", would
    // be read as a folder, so it turns into "Name-0".
    static std::string CurrentTestName() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        return name;
    }

    // Phase boxes and command reports end with OK; arrived groups are left waiting.
    void AnswerTurnDialogs(DialogDriver& driver) {
        driver.OnDialog(CPhaseDialog::kTemplateName, EndOk);
        driver.OnDialog("CommandDialog", EndOk);
        driver.OnDialog(CArrivedDialog::kTemplateName, [](Dialog& d) { d.EndDialog(kIdCancel); });
    }

    // The battle the last save wrote, read back.
    bool ReadSaved(CBattle& saved) {
        // Returns false when the file was never written, because the stream is then not good and
        // ReadBattle is not reached.
        saved.SetDataFolder(SUITE_DATA_DIR);
        std::ifstream in(m_savePath);
        return in.good() && saved.ReadBattle(in);
    }

    CTurnTestFrame& Turn() { return *m_turn; }

    // Not owned here: MakeFrameOn received the frame. Null until MakeTurnFrame has run.
    CTurnTestFrame* m_turn = nullptr;
    std::string m_savePath;
};

TEST_F(TurnTest, AskBeforeAdvancingCancelLeavesBattleAndFileAlone) {
    MakeTurnFrame(kPhased);
    Turn().SetOption(GameOption::kAsk, 1);
    // Cleared so that the flag found set after the second command comes from the advance itself.
    Turn().SetModified(false);
    const Clock before = ClockOf(Battle());
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    driver.AnswerMessageBox(kIdCancel);
    Turn().OnCommand(kCommandNextPhase, 0);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "OK to advance to next turn/phase?");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Ask Before Advancing");
    EXPECT_EQ(ClockOf(Battle()), before);
    EXPECT_EQ(Turn().m_writes, 0);
    EXPECT_FALSE(std::filesystem::exists(m_savePath));
    EXPECT_FALSE(Turn().IsModified());
    // No phase box and no arrival list was opened, so the question comes before every other step
    // of the advance.
    EXPECT_TRUE(driver.GetOpened().empty());

    // OK goes on with the advance.
    driver.AnswerMessageBox(kIdOk);
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_NE(ClockOf(Battle()), before);
    EXPECT_EQ(Turn().m_writes, 1);
    // The battle is modified although it was just saved: the save precedes the advance, so the new
    // phase is not in the file.
    EXPECT_TRUE(Turn().IsModified());
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, AutoSaveHoldsThePhaseBeingLeft) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    // Every step overwrites the same file, so it is read back within the loop, before the next
    // save replaces it.
    for (int step = 0; step < 3; ++step) {
        const Clock left = ClockOf(Battle());
        Turn().OnCommand(kCommandNextPhase, 0);
        // Without a clock that moved, finding the old phase in the file would not show that the
        // save came first.
        ASSERT_NE(ClockOf(Battle()), left);
        CBattle saved;
        ASSERT_TRUE(ReadSaved(saved)) << step;
        EXPECT_EQ(ClockOf(saved), left) << step;
    }
    EXPECT_EQ(Turn().m_writes, 3);
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, AnAutoSaveThatDoesNotHappenLetsTheAdvanceGoOn) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    // Without a name the save asks for one; Cancel skips it.
    Turn().SetFileName("");
    // The answer is queued before the command, since the file dialog opens and ends inside
    // OnCommand.
    driver.CancelFileDialog();
    Clock before = ClockOf(Battle());
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_NE(ClockOf(Battle()), before);
    EXPECT_EQ(Turn().m_writes, 0);
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    // A file that cannot be written: the document frame's message, then the advance.
    Turn().SetFileName(m_savePath + ".missing/battle.btl");
    // The folder in this path does not exist, so the file cannot be opened and the write error box
    // needs an answer.
    driver.AnswerMessageBox(kIdOk);
    before = ClockOf(Battle());
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_NE(ClockOf(Battle()), before);
    // The first half left no message boxes, so this single one belongs to the failed write.
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "File Write Error");
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, AutoSaveOnlyWhenOnAndNotForTheComputersSide) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    struct Case {
        bool autoSave;
        int mode;
        // A running total, because all cases share one frame. It goes 1, 1, 1, 2: the second case
        // adds nothing with the option off, the third adds nothing with the computer in control,
        // and the last shows that saving resumes.
        int writes;
    };
    const Case cases[] = {
        {true, kManualControl, 1},
        {false, kManualControl, 1},
        {true, kAutomaticControl, 1},
        {true, kManualControl, 2},
    };
    for (const Case& c : cases) {
        Turn().SetOption(GameOption::kSave, c.autoSave ? 1 : 0);
        // Read afresh for each case, because the previous advance may have handed the clock to the
        // other side.
        const int side = Battle().m_clock.m_side;
        if (c.mode == kAutomaticControl) {
            Battle().SetAutomaticControl(side, false);
        } else {
            Battle().SetManualControl(side);
        }
        // The computer's turn ends its phase through the same advance.
        const Clock before = ClockOf(Battle());
        EXPECT_TRUE(Turn().AdvancePhase(true));
        EXPECT_NE(ClockOf(Battle()), before);
        EXPECT_EQ(Turn().m_writes, c.writes) << c.autoSave << " " << c.mode;
    }
}

TEST_F(TurnTest, ArrivedUnitsComeFirstAndPlacingThemStopsTheAdvance) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    // Plays on until some group arrives, for at most eight advances. The assertion after the loop
    // stops the test if none came, since the rest needs a waiting group.
    for (int step = 0; step < 8 && !Battle().HasArrivedUnits(); ++step) {
        ASSERT_TRUE(Turn().AdvancePhase(true));
    }
    ASSERT_TRUE(Battle().HasArrivedUnits());
    const int side = Battle().m_clock.m_side;
    const std::size_t waiting = Battle().GetArrivedList(side).GetCount();
    // The advances in the loop may have saved, so later counts are measured from here and not from
    // zero.
    const int writes = Turn().m_writes;
    const Clock before = ClockOf(Battle());
    // Keeps the whole battle in memory, so that the second half can start again from the same
    // position with the placed group waiting once more.
    std::stringstream waitingState;
    ASSERT_TRUE(Battle().WriteBattle(waitingState));

    // The first group placed: the player sees it before the phase ends.
    driver.OnceDialog(CArrivedDialog::kTemplateName, [](Dialog& d) {
        d.GetList(CArrivedDialog::kList)->SetCurSel(0);
        d.EndDialog(kIdOk);
    });
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_EQ(ClockOf(Battle()), before);
    EXPECT_EQ(Battle().GetArrivedList(side).GetCount(), waiting - 1);
    // No save took place, so the arrival list comes before the auto save in the advance.
    EXPECT_EQ(Turn().m_writes, writes);

    // Cancelled: the advance goes on with the groups still waiting.
    ASSERT_TRUE(Battle().ReadBattle(waitingState));
    ASSERT_EQ(Battle().GetArrivedList(side).GetCount(), waiting);
    driver.OnceDialog(CArrivedDialog::kTemplateName, [](Dialog& d) { d.EndDialog(kIdCancel); });
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_NE(ClockOf(Battle()), before);
    EXPECT_EQ(Turn().m_writes, writes + 1);
    // One list for each of the two commands. The advances in the loop above opened none, or the
    // count would be higher.
    EXPECT_EQ(std::count(driver.GetOpened().begin(), driver.GetOpened().end(),
                         std::string(CArrivedDialog::kTemplateName)),
              2);
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, WithoutLocalControlNextPhaseIsRefused) {
    MakeTurnFrame(kPhased);
    Turn().m_local = false;
    const Clock before = ClockOf(Battle());
    // No handlers are installed: the refusal must show in the status line alone, without a dialog
    // or a message box.
    DialogDriver driver;
    Turn().OnCommand(kCommandNextPhase, 0);
    EXPECT_EQ(Status(), "Cannot advance phase while under Remote Control");
    EXPECT_EQ(ClockOf(Battle()), before);
    EXPECT_EQ(Turn().m_writes, 0);
    EXPECT_TRUE(driver.GetOpened().empty());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}

TEST_F(TurnTest, EachPhaseSetsTheMoveModeAndShowsItsBox) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    std::vector<Clock> seen;
    std::vector<Clock> announced;
    // Takes the place of the plain OK handler and records the clock while the box is up. Comparing
    // this list with the clocks read after each command shows two things at once: the clock has
    // already moved when the box appears, and each advance shows exactly one box.
    driver.OnDialog(CPhaseDialog::kTemplateName, [&](Dialog& d) {
        announced.push_back(ClockOf(Battle()));
        d.EndDialog(kIdOk);
    });
    for (int step = 0; step < 5; ++step) {
        Turn().OnCommand(kCommandNextPhase, 0);
        seen.push_back(ClockOf(Battle()));
        const int phase = Battle().m_clock.m_phase;
        EXPECT_EQ(Turn().IsMoveMode(), phase == kMovementPhase || phase == kMeleePhase) << step;
        // The frame must not hold on to a box that has closed.
        EXPECT_EQ(Turn().GetPhaseBox(), nullptr);
    }
    EXPECT_EQ(announced, seen);
    // The other side fires defensively, then the moving side fires and melees; then the other
    // side moves.
    const int mover = 1 - seen[0].side;
    EXPECT_EQ(seen[0].phase, kDefensiveFirePhase);
    EXPECT_EQ(seen[1], (Clock{mover, kOffensiveFirePhase, 1}));
    EXPECT_EQ(seen[2], (Clock{mover, kMeleePhase, 1}));
    EXPECT_EQ(seen[3], (Clock{1 - mover, kMovementPhase, 1}));
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, BattleResultReadsForSideZero) {
    // Thresholds T1 < T2 < T3 < T4 at 10, 20, 30, 40.
    const std::array<int, 4> t = {10, 20, 30, 40};
    struct Case {
        int score;
        int level;  // of the first side
    };
    // The two lower thresholds still belong to the level below, while the two upper ones already
    // belong to the level above. So 20 gives 1 and 21 gives 2, but 29 gives 2 and 30 gives 3,
    // which leaves 21 to 29 for the middle level.
    const Case cases[] = {{-100, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2},
                          {29, 2},   {30, 3}, {39, 3}, {40, 4}, {100, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(CMainFrameTurn::GetBattleResult(c.score, 0, t), c.level) << c.score;
        // The score is the first side's but the result is read for side 0, so it is mirrored when
        // side 1 is first: a score of 40 gives 4 with side 0 first and 4 - 4 = 0 with side 1
        // first.
        EXPECT_EQ(CMainFrameTurn::GetBattleResult(c.score, 1, t), 4 - c.level) << c.score;
    }
    // The five levels share three stems: both levels on either side of the middle use the same
    // one.
    const std::pair<int, const char*> stems[] = {
        {0, "bvictory"}, {1, "bvictory"}, {2, "nvictory"}, {3, "avictory"}, {4, "avictory"}};
    for (const auto& [result, stem] : stems) {
        EXPECT_EQ(std::string(CMainFrameTurn::GetVictoryFileStem(result)), stem) << result;
    }
}

// Puts the clock at the last phase of the last turn, with the thresholds set so that the first
// side's current score is a major victory.
void ReachTheLastPhase(CBattle& battle) {
    CGameClock& clock = battle.m_clock;
    clock.m_turn = clock.m_lastTurn;
    // Any value other than 1 counts as side 0, which keeps the index within the two sides.
    const int first = battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
    // The second side closes a turn, so the next advance has no side left to pass to.
    clock.m_side = 1 - first;
    // With phased play a side's turn ends with melee; without it, movement is its one phase.
    clock.m_phase = battle.IsPhasedPlay() ? kMeleePhase : kMovementPhase;
    const int score = CVictoryDialog::GetTotalPoints(battle, first);
    // The thresholds rise by one and all lie below the score. A score of 50 gives 46, 47, 48 and
    // 49, and 50 is at or above the last, which is level 4.
    battle.m_victoryLevels = {score - 4, score - 3, score - 2, score - 1};
}

TEST_F(TurnTest, TheLastTurnEndsTheScenarioWithTheVictoryScreen) {
    MakeTurnFrame(kUnphased);
    CBattle& battle = Battle();
    ReachTheLastPhase(battle);
    const int other = 1 - battle.m_clock.m_side;
    // The side not on the clock goes to the computer, so that finding both sides manual afterwards
    // proves that the end of the scenario took control back.
    battle.SetAutomaticControl(other, false);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    driver.OnDialog(CVictoryDialog::kTemplateName, EndOk);
    driver.AnswerMessageBox(kIdOk);
    Turn().OnCommand(kCommandNextTurn, 0);

    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Time limit reached in scenario");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Command Report");
    // The victory dialog alone was opened: no phase box follows once the scenario has ended.
    EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{CVictoryDialog::kTemplateName});
    EXPECT_TRUE(Turn().IsCompleted());
    EXPECT_EQ(battle.GetControlMode(0), kManualControl);
    EXPECT_EQ(battle.GetControlMode(1), kManualControl);
    // The save came first, with the phase that was being played.
    EXPECT_EQ(Turn().m_writes, 1);
    // A major victory of the first side, read for side 0.
    const int first = battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
    // Level 4 for the first side is 4 for side 0 when it is first, and 4 - 4 = 0 otherwise.
    EXPECT_EQ(GetGameContext().campaignResult, first == 0 ? 4 : 0);
    CSoundPictureDialog* screen = Turn().GetVictoryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->HasPicture());
    EXPECT_TRUE(driver.GetUnhandled().empty());
    // Not a campaign battle: the frame stays, under the victory screen until it closes.
    Pump();
    EXPECT_TRUE(Turn().IsCreated());
    EXPECT_TRUE(screen->IsVisible());
    // A picture for a person to look at; nothing here depends on it.
    (void)platform::WritePng(App().GetScreen(), ScreenshotPath("victory-screen.png"));

    // A second victory screen replaces the first.
    Turn().ShowVictoryScreen();
    EXPECT_NE(Turn().GetVictoryScreen(), nullptr);
}

TEST_F(TurnTest, ACampaignBattleClosesAfterTheVictoryDialog) {
    MakeTurnFrame(kUnphased, true);
    ReachTheLastPhase(Battle());
    Turn().SetModified(false);
    DialogDriver driver;
    AnswerTurnDialogs(driver);
    driver.OnDialog(CVictoryDialog::kTemplateName, EndOk);
    // The time limit, then whatever closing the frame asks.
    driver.AnswerMessageBox(kIdOk);
    driver.AnswerMessageBox(platform::kIdNo);
    Turn().OnCommand(kCommandNextTurn, 0);
    // The frame outlives the command that ends the battle and goes when the messages are pumped.
    // Code that runs later in the same command can therefore still use it.
    EXPECT_TRUE(Turn().IsCreated());
    EXPECT_EQ(driver.GetOpened().back(), CVictoryDialog::kTemplateName);
    Pump();
    EXPECT_FALSE(Turn().IsCreated());
    // The result lives in the game context, so it can be read after the frame has gone.
    EXPECT_GE(GetGameContext().campaignResult, 0);
}

TEST(PlayerTexts, ANameIsJoinedNeverUsedAsAFormat) {
    EXPECT_EQ(ReadyForPlayerText("British"), "Ready for British player");
    // The percent sequences must come out unchanged; a printf-style call with the name in its
    // format would try to interpret them.
    EXPECT_EQ(ReadyForPlayerText("%s%n %d"), "Ready for %s%n %d player");
    // An empty name leaves both fixed spaces standing side by side.
    EXPECT_EQ(ReadyForPlayerText(""), "Ready for  player");
}

TEST(PhaseDialogCells, ColumnByPhaseAndRuleRowBySide) {
    struct Case {
        int side;
        int phase;
        int rules;
        int column;
        int row;
    };
    const int manual = kPhasedPlayRule;
    // With the rule on, the column is the phase plus one, since column 0 is kept for movement
    // without the rule. Melee is phase 3, so it takes column 4 with the rule and 3 without. The
    // swapped row of Defensive Fire also depends on the rule: without it, side 0 stays in row 0.
    const Case cases[] = {
        {0, kMovementPhase, 0, 0, 0},
        {1, kMovementPhase, 0, 0, 1},
        {0, kMovementPhase, manual, 1, 0},
        {1, kMovementPhase, manual, 1, 1},
        // The Defensive Fire picture takes the other side's colouring.
        {0, kDefensiveFirePhase, manual, 2, 1},
        {1, kDefensiveFirePhase, manual, 2, 0},
        {0, kOffensiveFirePhase, manual, 3, 0},
        {1, kOffensiveFirePhase, manual, 3, 1},
        {0, kMeleePhase, manual, 4, 0},
        {1, kMeleePhase, manual, 4, 1},
        // Without the rule the column is the phase itself.
        {0, kDefensiveFirePhase, 0, 1, 0},
        {0, kMeleePhase, 0, 3, 0},
    };
    for (const Case& c : cases) {
        const platform::Point cell = CPhaseDialog::GetCell(c.side, c.phase, c.rules);
        EXPECT_EQ(cell.x, c.column) << c.side << " " << c.phase << " " << c.rules;
        EXPECT_EQ(cell.y, c.row) << c.side << " " << c.phase << " " << c.rules;
    }
    EXPECT_EQ(CPhaseDialog::GetCellOrigin({0, 0}).x, 1);
    // Cells repeat every 266 pixels across and 137 down, after a one pixel edge. Cell {3, 1}
    // therefore starts at x = 799 and y = 138.
    EXPECT_EQ(CPhaseDialog::GetCellOrigin({3, 1}).x, 266 * 3 + 1);
    EXPECT_EQ(CPhaseDialog::GetCellOrigin({3, 1}).y, 137 + 1);
}

TEST_F(TurnTest, PhaseBoxEndsByInput) {
    struct Case {
        const char* what;
        std::function<void(platform::HeadlessBackend&, platform::Point)> input;
        bool answer;
    };
    const Case cases[] = {
        {"left press", [](platform::HeadlessBackend& b, platform::Point p) { b.MouseDown(p); },
         true},
        {"a key",
         [](platform::HeadlessBackend& b, platform::Point) { b.PressKey(platform::Key::kSpace); },
         true},
        {"escape",
         [](platform::HeadlessBackend& b, platform::Point) { b.PressKey(platform::Key::kEscape); },
         false},
    };
    MakeTurnFrame(kPhased);
    for (const Case& c : cases) {
        // A new driver for each case, so that the count of opened boxes starts at zero.
        DialogDriver driver;
        driver.OnDialog(CPhaseDialog::kTemplateName, [&](Dialog& d) {
            // The handler sends input and does not call EndDialog, so the box has to end through
            // its own handling. The point lies about the middle of a cell; the key cases ignore
            // it.
            c.input(Backend(), d.ClientToScreen({133, 68}));
        });
        EXPECT_EQ(Turn().ShowPhaseBox(), c.answer) << c.what;
        // Loading a battle shows the same box and passes on its answer, which makes this the
        // second of the two boxes counted below.
        EXPECT_EQ(Turn().OnBattleLoaded(), c.answer) << c.what;
        EXPECT_EQ(driver.GetOpened().size(), 2u) << c.what;
        EXPECT_FALSE(Turn().IsPhaseBoxAutoClose()) << c.what;
    }
}

TEST_F(TurnTest, RightPressSwitchesTheAutoCloseForLaterBoxes) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    const auto rightPress = [&](Dialog& d) {
        Backend().MouseDown(d.ClientToScreen({133, 68}), platform::MouseButton::kRight);
    };
    // A right press closes the box and makes later boxes close themselves.
    driver.OnceDialog(CPhaseDialog::kTemplateName, rightPress);
    EXPECT_TRUE(Turn().ShowPhaseBox());
    EXPECT_TRUE(Turn().IsPhaseBoxAutoClose());

    // The next box closes itself a second later, not before.
    driver.OnceDialog(CPhaseDialog::kTemplateName, [&](Dialog&) {
        // The steps run while the box waits. The first stops one millisecond short of the second,
        // and the next one completes it.
        Backend().AddStep([&] { Backend().AdvanceTime(999); });
        Backend().AddStep([&] { Backend().AdvanceTime(1); });
    });
    EXPECT_TRUE(Turn().ShowPhaseBox());
    // Both steps were used up. Had the box closed after 999 milliseconds, the second step would
    // still be pending.
    EXPECT_EQ(Backend().GetPendingSteps(), 0u);
    EXPECT_TRUE(Turn().IsPhaseBoxAutoClose());

    // A right press on a closing box keeps it: no timer is left to end it.
    driver.OnceDialog(CPhaseDialog::kTemplateName, [&](Dialog& d) {
        rightPress(d);
        // Twice the delay of the timer. Were it still running, it would end the box with true, as
        // it did above, and not with the false expected here.
        Backend().AddStep([&] { Backend().AdvanceTime(2000); });
    });
    EXPECT_FALSE(Turn().ShowPhaseBox());
    EXPECT_FALSE(Turn().IsPhaseBoxAutoClose());
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(TurnTest, ABoxShownInsideAnotherEndsItWithoutRepeatingTheRest) {
    MakeTurnFrame(kPhased);
    DialogDriver driver;
    bool inner = false;
    CPhaseDialog* outerBox = nullptr;
    driver.OnceDialog(CPhaseDialog::kTemplateName, [&](Dialog&) {
        // Kept for comparing addresses only; the outer box is gone by the time the last checks
        // run.
        outerBox = Turn().GetPhaseBox();
        // A peer's phase arrives while this box is up.
        driver.OnceDialog(CPhaseDialog::kTemplateName, [&](Dialog& d) {
            EXPECT_NE(Turn().GetPhaseBox(), outerBox);
            d.EndDialog(kIdOk);
        });
        // Returns once the inner box has ended, while the outer box's handler is still on the
        // stack. The outer call below must then end too, without an EndDialog of its own, and
        // still answer true.
        inner = Turn().ShowPhaseBox();
    });
    EXPECT_TRUE(Turn().ShowPhaseBox());
    EXPECT_TRUE(inner);
    EXPECT_NE(outerBox, nullptr);
    EXPECT_EQ(Turn().GetPhaseBox(), nullptr);
    EXPECT_EQ(driver.GetOpened().size(), 2u);
}

TEST_F(TurnTest, PhaseBoxDrawsItsCellAndTheTurnNumbers) {
    MakeTurnFrame(kPhased);
    CBattle& battle = Battle();
    // The clock is set by hand before the box opens. Side, phase and rules choose the cell, so the
    // expected origin is worked out from the same values.
    battle.m_clock.m_side = 1;
    battle.m_clock.m_phase = kOffensiveFirePhase;
    battle.m_clock.m_turn = 7;
    const platform::Surface sheet = CDibImage(PicturePath("phasebox.bmp")).ToSurface();
    ASSERT_FALSE(sheet.IsEmpty());
    const platform::Point origin = CPhaseDialog::GetCellOrigin(
        CPhaseDialog::GetCell(1, kOffensiveFirePhase, battle.m_optionalRules));
    DialogDriver driver;
    platform::Rect client;
    platform::Rect window;
    driver.OnDialog(CPhaseDialog::kTemplateName, [&](Dialog& d) {
        // Paints at once, because the handler ends the dialog before an ordinary repaint could
        // come.
        d.UpdateNow();
        // The rectangles are copied here because the dialog is no longer there when they are
        // checked.
        client = d.GetClientScreenRect();
        window = d.GetWindowRect();
        // A picture for a person to look at; nothing here depends on it.
        (void)platform::WritePng(App().GetScreen(), ScreenshotPath("phase-box.png"));
        d.EndDialog(kIdOk);
    });
    ASSERT_TRUE(Turn().ShowPhaseBox());
    EXPECT_EQ(client.Width(), CPhaseDialog::kCellWidth);
    EXPECT_EQ(client.Height(), CPhaseDialog::kCellHeight);
    // The window is centred on the point (512, 384), the middle of a 1024 by 768 screen.
    EXPECT_EQ(window.left, 512 - window.Width() / 2);
    EXPECT_EQ(window.top, 384 - window.Height() / 2);

    // Read after the box has ended, so the checks below rely on its pixels still being on the
    // screen.
    const platform::Surface& screen = App().GetScreen();
    // Away from the numbers the client is the sheet's cell.
    int differing = 0;
    // Every third pixel in both directions is enough of a sample. The area starts at x = 100 and
    // stops above y = 100, clear of the numbers, and the mask leaves just the colour bits to
    // compare.
    for (int y = 0; y < 100; y += 3) {
        for (int x = 100; x < CPhaseDialog::kCellWidth; x += 3) {
            differing += (screen.GetPixel(client.left + x, client.top + y) & platform::kRgbMask) !=
                         (sheet.GetPixel(origin.x + x, origin.y + y) & platform::kRgbMask);
        }
    }
    EXPECT_EQ(differing, 0);
    // Each number puts gold where the sheet has none, at its centre below the top.
    const auto goldIn = [&](int left, int top, int right, int bottom) {
        int gold = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const platform::Color shown =
                    screen.GetPixel(client.left + x, client.top + y) & platform::kRgbMask;
                const platform::Color drawn =
                    sheet.GetPixel(origin.x + x, origin.y + y) & platform::kRgbMask;
                gold += shown == CPhaseDialog::kNumberColor && drawn != shown;
            }
        }
        return gold;
    };
    EXPECT_GT(goldIn(39, 115, 50, 130), 0);
    EXPECT_GT(goldIn(70, 115, 87, 130), 0);
    // The band just above both numbers must stay empty, which catches digits drawn too high.
    EXPECT_EQ(goldIn(30, 100, 95, 115), 0);
}

}  // namespace
