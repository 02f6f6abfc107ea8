// The computer opponent's frame layer, headless on the whole frame: the A/I menu under the play
// modes, its check marks and speed keys, and a computer turn on Tarrow run through the frame in
// each way of pacing it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/battle/OptionalRules.h"
#include "game/ai/AIDialog.h"
#include "game/ai/MainFrameAI.h"
#include "game/ai/OrderDialog.h"
#include "game/dialogs/ArrivedDialog.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrameView.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/platform/MenuKeys.h"

namespace {

using platform::Dialog;
using platform::kIdCancel;
using platform::kIdOk;

constexpr const char* kSpecialModes = "A/I cannot be changed when special modes are being used";
constexpr const char* kCompleted = "A/I processing completed";

// A frame whose play mode the test chooses, counting the firings of its step timer.
class CAITestFrame : public CCountingMainFrame {
public:
    bool m_free = true;
    int m_stepTimers = 0;

protected:
    bool IsAIMenuFree() const override { return m_free; }
    void OnTimer(int id) override {
        m_stepTimers += id == kAIStepTimer ? 1 : 0;
        CCountingMainFrame::OnTimer(id);
    }
};

class MainFrameAITest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        m_driver.OnDialog(CPhaseDialog::kTemplateName, [](Dialog& d) { d.EndDialog(kIdOk); });
        m_driver.OnDialog("CommandDialog", [](Dialog& d) { d.EndDialog(kIdOk); });
        m_driver.OnDialog("ReportOKDialog", [](Dialog& d) { d.EndDialog(kIdOk); });
        m_driver.OnDialog(CArrivedDialog::kTemplateName, [](Dialog& d) { d.EndDialog(kIdCancel); });
    }

    // The frame on Tarrow (played by turns), both sides Manual, results in the action dialog.
    void MakeTarrow() {
        auto frame = std::make_unique<CAITestFrame>();
        m_ai = frame.get();
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        CBattle& battle = m_frame->GetBattle();
        ASSERT_TRUE(StartScenario(battle, "tarrow.scn"));
        m_frame->OnBattleLoaded();
        // The profile's default shows results on the map; the tests choose.
        battle.m_resultsOnMap = false;
        Pump();
    }

    CAITestFrame& AI() { return *m_ai; }
    CBattle& Battle() { return m_frame->GetBattle(); }
    CAIDialog& ActionDialog() { return *m_ai->GetAIDialog(); }
    std::string Status() { return m_frame->GetGameStatusBar()->GetPaneText(0); }
    int SideToMove() { return Battle().m_clock.m_side; }
    // The menu entry of the side: 0 Manual, 1 Commander Control, 2 Automatic, 3 with fog.
    static int Entry(int side, int entry) { return kCommandSide0Manual + 4 * side + entry; }

    // Lets the clock run in ticks until the run has ended and the phase has moved on.
    void RunUntilAdvanced(int sideBefore, std::uint64_t tick) {
        for (int i = 0; i < 5000 && (AI().GetAITurn().IsRunning() || SideToMove() == sideBefore);
             ++i) {
            Backend().AdvanceTime(tick);
            Pump();
        }
        EXPECT_FALSE(AI().GetAITurn().IsRunning());
        EXPECT_NE(SideToMove(), sideBefore) << "the phase was not advanced";
        EXPECT_TRUE(AI().IsEnabled());
        EXPECT_TRUE(AI().IsLocalControl());
    }

    void Shoot(const std::string& name) {
        m_frame->UpdateNow();
        Pump();
        EXPECT_TRUE(platform::WritePng(App().GetScreen(), ScreenshotPath(name))) << name;
    }

    platform::DialogDriver m_driver;
    CAITestFrame* m_ai = nullptr;
};

// Who may change a side's control mode: anyone in normal play (kNormalPlay and kRecordBattle),
// otherwise only the player of that side, and never to Automatic with fog of war.
TEST_F(MainFrameAITest, ControlModesFollowThePlayModeAndTheLocalSide) {
    MakeTarrow();
    m_driver.OnDialog("LeaderDialog", [](Dialog& d) { d.EndDialog(kIdOk); });
    for (int mode : {0, 4, 1, 3, 5}) {
        for (int local : {0, 1}) {
            for (int side : {0, 1}) {
                for (int entry = 0; entry < 4; ++entry) {
                    SCOPED_TRACE("play mode " + std::to_string(mode) + ", local side " +
                                 std::to_string(local) + ", entry " +
                                 std::to_string(Entry(side, entry)));
                    AI().m_free = mode == 0 || mode == 4;
                    AI().SetLocalSide(local);
                    // A mode the entry would change.
                    if (entry == 0) {
                        Battle().SetAutomaticControl(side, false);
                    } else {
                        Battle().SetManualControl(side);
                    }
                    const int before = Battle().GetControlMode(side);
                    m_frame->SetStatusText();
                    const bool allowed = AI().m_free || (side == local && entry != 3);
                    // Handing the side to move to the computer starts its turn, which the
                    // tests below run: here only its refusals are checked.
                    if (allowed && entry != 0 && side == SideToMove()) {
                        continue;
                    }
                    m_frame->ExecuteCommand(Entry(side, entry));
                    const int expected = entry == 3 ? kAutomaticControl : entry;
                    if (allowed) {
                        EXPECT_EQ(Battle().GetControlMode(side), expected);
                        EXPECT_EQ(Battle().IsFogOfWar(side), entry == 3);
                        EXPECT_NE(Status(), kSpecialModes);
                    } else {
                        EXPECT_EQ(Battle().GetControlMode(side), before);
                        EXPECT_EQ(Status(), kSpecialModes);
                    }
                    EXPECT_FALSE(AI().GetAITurn().IsRunning());
                }
            }
        }
    }
}

TEST_F(MainFrameAITest, CheckMarksShowEachSidesMode) {
    MakeTarrow();
    const int side = 1 - SideToMove();
    const struct {
        const char* name;
        std::function<void(CBattle&)> set;
        int checked;
    } cases[] = {
        {"Manual", [side](CBattle& b) { b.SetManualControl(side); }, 0},
        {"Commander Control", [side](CBattle& b) { b.SetCommanderControl(side, {}); }, 1},
        {"Automatic", [side](CBattle& b) { b.SetAutomaticControl(side, false); }, 2},
        {"Automatic with fog", [side](CBattle& b) { b.SetAutomaticControl(side, true); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(Battle());
        for (int s : {0, 1}) {
            for (int entry = 0; entry < 4; ++entry) {
                platform::CommandState state;
                state.id = Entry(s, entry);
                m_frame->UpdateCommand(state);
                // The side to move stays Manual.
                const int checked = s == side ? c.checked : 0;
                EXPECT_EQ(state.checked, entry == checked) << state.id;
            }
        }
    }
}

TEST_F(MainFrameAITest, SpeedKeysActOnlyWhileTheComputerPlaysTheSideToMove) {
    MakeTarrow();
    for (int id : {kCommandAIHide, kCommandAIFaster, kCommandAINormalSpeed, kCommandAISlower}) {
        m_frame->ExecuteCommand(id);
    }
    EXPECT_EQ(ActionDialog().GetDelay(), 1000);
    EXPECT_FALSE(ActionDialog().IsRunning());
    // Set on the battle, without the menu's start of the turn.
    Battle().SetAutomaticControl(SideToMove(), false);
    m_frame->ExecuteCommand(kCommandAIFaster);
    EXPECT_EQ(ActionDialog().GetDelay(), 500);
    m_frame->ExecuteCommand(kCommandAISlower);
    EXPECT_EQ(ActionDialog().GetDelay(), 1000);
}

TEST_F(MainFrameAITest, AdvantageAutoFireAndActivateRefusals) {
    MakeTarrow();
    const struct {
        const char* name;
        bool free;
        int rules;
        int command;
        const char* error;
    } cases[] = {
        {"advantage in a special mode", false, 0, kCommandSetAdvantage,
         "Advantage value cannot be changed during Special modes"},
        {"activate in a special mode", false, 0, kCommandActivateAI, kSpecialModes},
        {"auto fire without its rule", true, 0, kCommandAutoDefensiveFire,
         "Auto Defensive Fire Optional Rule not set"},
    };
    const std::size_t opened = m_driver.GetOpened().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AI().m_free = c.free;
        Battle().m_optionalRules &= ~kAutomatedDefensiveFireRule;
        Battle().m_optionalRules |= c.rules;
        m_frame->SetStatusText();
        m_frame->ExecuteCommand(c.command);
        EXPECT_EQ(Status(), c.error);
    }
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
}

TEST_F(MainFrameAITest, AdvantageAndAutoFireLevelsAreStoredOnOk) {
    MakeTarrow();
    m_driver.OnDialog("AdvantageDialog", [](Dialog& d) {
        d.GetSlider(101)->SetPos(150);
        d.EndDialog(kIdOk);
    });
    m_frame->ExecuteCommand(kCommandSetAdvantage);
    EXPECT_EQ(Battle().m_advantage, -50);

    // The side to move's infantry and artillery levels, apart from the other side's.
    Battle().m_optionalRules |= kAutomatedDefensiveFireRule;
    Battle().m_adfLevels = {2, 2, 2, 2};
    m_driver.OnDialog("ADFDialog", [](Dialog& d) {
        d.PressButton(101);  // infantry Min
        d.PressButton(104);  // artillery Med
        d.EndDialog(kIdOk);
    });
    m_frame->ExecuteCommand(kCommandAutoDefensiveFire);
    const std::size_t side = static_cast<std::size_t>(SideToMove());
    std::array<int, 4> expected = {2, 2, 2, 2};
    expected[side] = 0;
    expected[2 + side] = 1;
    EXPECT_EQ(Battle().m_adfLevels, expected);
}

// While the computer's run waits for a step, this player has no control; a battle read or reset
// meanwhile ends the run and gives the window back.
TEST_F(MainFrameAITest, ARunTakesLocalControlUntilTheBattleChanges) {
    const struct {
        const char* name;
        bool onMap;
        bool reset;  // else a battle loaded
    } cases[] = {{"dialog, reset", false, true},
                 {"dialog, loaded", false, false},
                 {"on the map, loaded", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTarrow();
        Battle().m_resultsOnMap = c.onMap;
        Battle().m_optionalRules |= kAutomatedDefensiveFireRule;
        m_frame->ExecuteCommand(Entry(SideToMove(), 2));
        ASSERT_TRUE(AI().GetAITurn().IsRunning());
        EXPECT_FALSE(AI().IsLocalControl());
        EXPECT_EQ(ActionDialog().IsVisible(), !c.onMap);
        EXPECT_EQ(AI().IsEnabled(), c.onMap);
        m_frame->SetStatusText();
        m_frame->ExecuteCommand(kCommandAutoDefensiveFire);
        EXPECT_EQ(Status(), "Cannot set Auto Defensive Fire while under Remote Control");

        if (c.reset) {
            m_frame->OnBattleReset();
        } else {
            m_frame->OnBattleLoaded();
        }
        EXPECT_FALSE(AI().GetAITurn().IsRunning());
        EXPECT_TRUE(AI().IsLocalControl());
        EXPECT_TRUE(AI().IsEnabled());
        EXPECT_FALSE(ActionDialog().IsVisible());
        // Nothing of the old run is left to fire.
        const int timers = AI().m_stepTimers;
        Backend().AdvanceTime(20000);
        Pump();
        EXPECT_EQ(AI().m_stepTimers, timers);
        m_frame.reset();
    }
}

TEST_F(MainFrameAITest, AHiddenRunPlaysTheTurnAndAdvancesThePhase) {
    MakeTarrow();
    const int side = SideToMove();
    m_frame->ExecuteCommand(Entry(side, 2));
    ASSERT_TRUE(AI().GetAITurn().IsRunning());
    ASSERT_TRUE(ActionDialog().IsVisible());
    EXPECT_FALSE(ActionDialog().GetText().IsEmpty());
    Shoot("ai-action-dialog.png");
    // Not running: the step waits for the person.
    Backend().AdvanceTime(5000);
    Pump();
    ASSERT_TRUE(ActionDialog().IsVisible());

    m_frame->ExecuteCommand(kCommandAIHide);
    EXPECT_FALSE(ActionDialog().IsVisible());
    RunUntilAdvanced(side, 1);
    EXPECT_EQ(ActionDialog().GetText().str(), kCompleted);
    EXPECT_FALSE(ActionDialog().IsVisible());
    EXPECT_EQ(AI().m_stepTimers, 0);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

TEST_F(MainFrameAITest, OnMapResultsArePacedByTheFrameTimer) {
    MakeTarrow();
    Battle().m_resultsOnMap = true;
    const int side = SideToMove();
    m_frame->ExecuteCommand(Entry(side, 2));
    ASSERT_TRUE(AI().GetAITurn().IsRunning());
    EXPECT_FALSE(ActionDialog().IsVisible());
    EXPECT_FALSE(m_frame->GetMapWindow().GetResultText().empty());
    // One step a second.
    Backend().AdvanceTime(999);
    Pump();
    EXPECT_EQ(AI().m_stepTimers, 0);
    Backend().AdvanceTime(1);
    Pump();
    EXPECT_EQ(AI().m_stepTimers, 1);

    RunUntilAdvanced(side, 1000);
    EXPECT_GT(AI().m_stepTimers, 1);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

// The side not moving handed to the computer (or back) in the middle of the computer's turn:
// the turn under way goes on to its end, in the dialog and on the map.
TEST_F(MainFrameAITest, AModeChangeOfTheOtherSideLetsTheRunGoOn) {
    for (const bool onMap : {false, true}) {
        for (const int entry : {2, 3, 0}) {
            SCOPED_TRACE(std::string(onMap ? "on the map, entry " : "dialog, entry ") +
                         std::to_string(entry));
            MakeTarrow();
            Battle().m_resultsOnMap = onMap;
            const int side = SideToMove();
            m_frame->ExecuteCommand(Entry(side, 2));
            ASSERT_TRUE(AI().GetAITurn().IsRunning());
            if (!onMap) {
                m_frame->ExecuteCommand(kCommandAIHide);
            }
            Backend().AdvanceTime(1000);
            Pump();
            m_frame->ExecuteCommand(Entry(1 - side, entry));
            EXPECT_EQ(Battle().GetControlMode(1 - side),
                      entry == 0 ? kManualControl : kAutomaticControl);
            // The side that moves ends its turn; the other side's own turn may follow.
            for (int i = 0; i < 5000 && SideToMove() == side; ++i) {
                Backend().AdvanceTime(1000);
                Pump();
            }
            EXPECT_NE(SideToMove(), side) << "the computer's turn stopped";
            EXPECT_EQ(AI().GetAITurn().IsRunning(), entry != 0);
            // The next case's frame must not find the application quitting.
            App().SetMainWindow(nullptr);
            m_frame.reset();
        }
    }
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

// Esc stops the run without advancing; Activate A/I takes it up again.
TEST_F(MainFrameAITest, EscStopsARunAndActivateResumesIt) {
    MakeTarrow();
    Battle().m_resultsOnMap = true;
    const int side = SideToMove();
    m_frame->ExecuteCommand(Entry(side, 2));
    ASSERT_TRUE(AI().GetAITurn().IsRunning());
    m_frame->SetFocus();
    Backend().PressKey(platform::Key::kEscape);
    Pump();
    EXPECT_FALSE(AI().GetAITurn().IsRunning());
    EXPECT_TRUE(AI().IsLocalControl());
    Backend().AdvanceTime(5000);
    Pump();
    EXPECT_EQ(AI().m_stepTimers, 0);
    EXPECT_EQ(SideToMove(), side);

    m_frame->ExecuteCommand(kCommandActivateAI);
    EXPECT_TRUE(AI().GetAITurn().IsRunning());
    RunUntilAdvanced(side, 1000);
}

// In a special mode, on the player's own side: the review's continuation is not refused.
TEST_F(MainFrameAITest, CommanderControlReviewsEachOrderThenPlays) {
    MakeTarrow();
    const int side = SideToMove();
    AI().m_free = false;
    AI().SetLocalSide(side);
    m_driver.OnDialog("LeaderDialog", [](Dialog& d) {
        d.GetList(101)->SelectAll(true);
        d.EndDialog(kIdOk);
    });
    m_frame->ExecuteCommand(Entry(side, 1));
    ASSERT_EQ(Battle().GetControlMode(side), kCommanderControl);
    COrderDialog& orders = *AI().GetOrderDialog();
    ASSERT_TRUE(orders.IsActive()) << "no order was given for review";
    // A review is not part of the run.
    EXPECT_TRUE(AI().IsLocalControl());
    EXPECT_TRUE(orders.IsVisible());
    EXPECT_NE(m_frame->GetMapWindow().GetShownAiOrder().m_unit, nullptr);
    Shoot("ai-order-dialog.png");

    int reviews = 0;
    for (; orders.IsActive() && reviews < 200; ++reviews) {
        orders.PressButton(kIdOk);
        EXPECT_FALSE(AI().GetAITurn().IsRunning()) << "the review went on inside its button";
        Pump();
    }
    EXPECT_FALSE(orders.IsActive());
    EXPECT_GT(reviews, 0);
    // The review over, the map shows no single order.
    EXPECT_EQ(m_frame->GetMapWindow().GetShownAiOrder().m_unit, nullptr);
    ASSERT_TRUE(AI().GetAITurn().IsRunning());
    m_frame->ExecuteCommand(kCommandAIHide);
    RunUntilAdvanced(side, 1);
    EXPECT_EQ(ActionDialog().GetText().str(), kCompleted);
}

// The status bar names the side to move's control as soon as the A/I menu changes it, not only
// from the next phase on.
TEST_F(MainFrameAITest, TheStatusBarFollowsAControlModeChangeAtOnce) {
    MakeTarrow();
    // On the map the run leaves the window enabled, so that the menu can be used again.
    Battle().m_resultsOnMap = true;
    const int side = SideToMove();
    const auto suffixed = [&] {
        const std::string status = Status();
        const std::string suffix = " A/I Control";
        return status.size() > suffix.size() &&
               status.compare(status.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    EXPECT_FALSE(suffixed()) << Status();
    ASSERT_TRUE(menu_keys::ChooseMenuItem(Backend(), App(), *m_frame, "A/I", Entry(side, 2)));
    ASSERT_EQ(Battle().GetControlMode(side), kAutomaticControl);
    EXPECT_TRUE(suffixed()) << Status();
    ASSERT_TRUE(menu_keys::ChooseMenuItem(Backend(), App(), *m_frame, "A/I", Entry(side, 0)));
    ASSERT_EQ(Battle().GetControlMode(side), kManualControl);
    EXPECT_FALSE(suffixed()) << Status();
}

// Trail marks that a routed unit's retreat left at the start of the computer's turn go from the
// map when its steps begin and clear the movement undo, not only from the battle: the map draws
// the hexes again while it still knows which they are.
TEST_F(MainFrameAITest, TheComputersStepsDrawAwayTheTrailMarksTheyClear) {
    MakeTarrow();
    // The whole map in view: the computer's steps never scroll it, which would draw it all anew.
    m_frame->ExecuteCommand(kCommand2DZoomOutView);
    CMapWindow& map = m_frame->GetMapWindow();
    const platform::Rect client = map.GetClientRect();
    // An empty hex in view with an empty neighbour, as a retreat leaves them.
    CHexLocation from;
    CHexLocation to;
    platform::Rect area;
    for (int column = 0; column < Battle().m_map.GetWidth() && from.IsNone(); ++column) {
        for (int row = 0; row < Battle().m_map.GetHeight() && from.IsNone(); ++row) {
            const platform::Point offset = map.GetScrollOffset();
            const platform::Rect r = map.GetHexRedrawRect(column, row).Offset(-offset.x, -offset.y);
            CHexLocation next;
            if (Battle().GetStack(column, row) == nullptr && client.Intersect(r) == r &&
                Battle().m_map.GetNeighbour(CHexDirection::kBottom, column, row, next) &&
                Battle().GetStack(next.m_column, next.m_row) == nullptr) {
                from = {column, row};
                to = next;
                area = r;
            }
        }
    }
    ASSERT_FALSE(from.IsNone());
    const auto pixels = [&] {
        std::vector<platform::Color> out;
        const platform::Surface& surface = *map.GetScreenSource();
        for (int y = area.top; y < area.bottom; ++y) {
            out.insert(out.end(), surface.Row(y) + area.left, surface.Row(y) + area.right);
        }
        return out;
    };
    const std::vector<platform::Color> unmarked = pixels();
    Battle().MarkMove(from, to);
    map.RedrawHex(from.m_column, from.m_row);
    ASSERT_NE(pixels(), unmarked) << "the trail mark does not show";

    ASSERT_TRUE(
        menu_keys::ChooseMenuItem(Backend(), App(), *m_frame, "A/I", Entry(SideToMove(), 2)));
    ASSERT_TRUE(AI().GetAITurn().IsRunning());
    EXPECT_FALSE(Battle().GetTrail(from.m_column, from.m_row).IsValid());
    // What the map shows there is what it draws afresh.
    const std::vector<platform::Color> shown = pixels();
    map.RedrawMap(false);
    EXPECT_EQ(shown, pixels()) << "a trail mark stayed on the screen";
}

// Cancel in the leader dialog keeps the side's mode.
TEST_F(MainFrameAITest, CancelledLeaderChoiceKeepsTheMode) {
    MakeTarrow();
    const int side = 1 - SideToMove();
    Battle().SetAutomaticControl(side, false);
    m_driver.OnDialog("LeaderDialog", [](Dialog& d) { d.EndDialog(kIdCancel); });
    m_frame->ExecuteCommand(Entry(side, 1));
    EXPECT_EQ(Battle().GetControlMode(side), kAutomaticControl);
}

}  // namespace
