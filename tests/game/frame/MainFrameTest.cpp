// The game's main frame chain and its core layer, headless on the demo battle.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/GameToolbarSets.h"
#include "game/frame/MainMenu.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/services/AudioDevice.h"
#include "platform/services/ManualAudioDevice.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolbar.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/platform/CommandUpdates.h"

using platform::DialogDriver;

namespace {

constexpr int kOrganisationHighlightType = 8;

// The thirteen layers, base first.
static_assert(std::is_base_of_v<CDocumentFrame, CMainFrameCore>);
// is_base_of also accepts indirect bases. Swapping two layers breaks the build here, while a new
// layer put between two of them does not.
static_assert(std::is_base_of_v<CMainFrameCore, CMainFrameSettings>);
static_assert(std::is_base_of_v<CMainFrameSettings, CMainFrameModes>);
static_assert(std::is_base_of_v<CMainFrameModes, CMainFrameAI>);
static_assert(std::is_base_of_v<CMainFrameAI, CMainFrameUnits>);
static_assert(std::is_base_of_v<CMainFrameUnits, CMainFrameInfo>);
static_assert(std::is_base_of_v<CMainFrameInfo, CMainFrameTurn>);
static_assert(std::is_base_of_v<CMainFrameTurn, CMainFrameCommand>);
static_assert(std::is_base_of_v<CMainFrameCommand, CMainFrameMelee>);
static_assert(std::is_base_of_v<CMainFrameMelee, CMainFrameView>);
static_assert(std::is_base_of_v<CMainFrameView, CMainFrameFile>);
static_assert(std::is_base_of_v<CMainFrameFile, CMainFrame>);

// The commands of the toolbar's buttons, 0 for separators.
std::vector<int> ToolbarCommands(const platform::Toolbar& toolbar) {
    std::vector<int> commands;
    // Separators keep their place in the list, so entry i is button i and the result can be
    // compared with a toolbar set position by position.
    commands.reserve(static_cast<std::size_t>(toolbar.GetButtonCount()));
    for (int i = 0; i < toolbar.GetButtonCount(); ++i) {
        commands.push_back(toolbar.GetButton(i)->command);
    }
    return commands;
}

// A battle whose hidden side still shows its units, so that they can be selected.
class CHiddenSideBattle : public CBattle {
public:
    bool IsFogOfWar(int side) const override { return side == m_hiddenSide; }
    // Ignores the fog on purpose: any hex with a stack counts as visible, which lets a test select
    // units of the side it has hidden.
    bool HexHasVisibleUnits(int column, int row) const override {
        return GetStack(column, row) != nullptr;
    }
    // -1 matches no side, so nothing is hidden until a test sets it.
    int m_hiddenSide = -1;
};

// A device that counts its beeps.
class BeepCounter : public platform::ManualAudioDevice {
public:
    // Does not pass the beep on; the count is the whole effect.
    void Beep() override { ++m_beeps; }
    int m_beeps = 0;
};

}  // namespace

TEST_F(MainFrameTest, ComesUpOnTheDemoBattleWithItsMenuToolbarAndWindows) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    platform::Menu* menu = frame.GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Find(1110), nullptr);  // no leader faces in this game
    // The neighbouring item is still there, so removing 1110 took nothing else with it.
    EXPECT_NE(menu->Find(1111), nullptr);
    const std::string side0 = GetSideName(0);
    const std::string side1 = GetSideName(1);
    // Each side has four items in a row: 900 + 4 * side + mode. The last one for side 1 is
    // therefore 900 + 4 + 3 = 907.
    EXPECT_EQ(menu->Find(900)->text, side0 + " (Manual)");
    EXPECT_EQ(menu->Find(901)->text, side0 + " (Commander Control)...");
    EXPECT_EQ(menu->Find(902)->text, side0 + " (Automatic)");
    EXPECT_EQ(menu->Find(903)->text, side0 + " (Automatic with Fog-of-War)");
    EXPECT_EQ(menu->Find(904)->text, side1 + " (Manual)");
    EXPECT_EQ(menu->Find(907)->text, side1 + " (Automatic with Fog-of-War)");
    // The demo scenario plays by phases.
    ASSERT_NE(frame.GetBattle().m_optionalRules & 0x8000, 0);
    // Bit 0x8000 of the optional rules selects this wording; without it the title would be the one
    // for turns.
    EXPECT_EQ(platform::MenuLabel(menu->GetItem(1)->text), "&Phase");
    EXPECT_NE(menu->Find(201), nullptr);

    ASSERT_NE(frame.GetToolbar(), nullptr);
    EXPECT_EQ(frame.GetToolbar()->GetButtonCount(), 39);  // 1024 pixels wide
    EXPECT_TRUE(frame.GetMapWindow().IsVisible());
    EXPECT_TRUE(frame.GetInfoArea().IsVisible());
    ASSERT_NE(frame.GetGameStatusBar(), nullptr);
    EXPECT_EQ(frame.GetGameStatusBar()->GetPaneText(0), frame.GetStatusText().c_str());
    EXPECT_EQ(frame.GetText(), frame.GetBattle().GetTitle().c_str());

    // The first paint starts the game once; later paints never do.
    EXPECT_EQ(frame.m_startUps, 1);
    // Each Invalidate needs its own Pump, or the repaint would not have happened when the count is
    // read.
    frame.Invalidate();
    Pump();
    frame.Invalidate();
    Pump();
    EXPECT_EQ(frame.m_startUps, 1);

    // The frame keeps the keys: Shift shows the location names while it is held.
    Backend().KeyDown(platform::Key::kShift, platform::kModShift);
    Pump();
    EXPECT_TRUE(frame.GetMapWindow().AreLocationsShown());
    Backend().KeyUp(platform::Key::kShift);
    Pump();
    EXPECT_FALSE(frame.GetMapWindow().AreLocationsShown());
}

TEST_F(MainFrameTest, EveryMenuItemAndToolbarButtonIsAnsweredByTheUpdateHandlers) {
    MakeFrame();
    using command_updates::Unanswered;
    using command_updates::UnansweredInMenu;
    // The menu as registered (with the leader faces this game removes) and as shown.
    std::unique_ptr<platform::Menu> registered = platform::Menu::Load(kMainMenuName);
    ASSERT_NE(registered, nullptr);
    // The menu loaded by name still has the items the frame removed, so their handlers are checked
    // too. Comparing with an empty list makes a failure print the ids without an answer.
    EXPECT_EQ(UnansweredInMenu(Frame(), *registered), std::vector<int>{});
    EXPECT_EQ(UnansweredInMenu(Frame(), *Frame().GetMenu()), std::vector<int>{});
    // Covers all three sets, although a frame shows only one of them at a time.
    for (int bitmap = 1; bitmap <= 3; ++bitmap) {
        EXPECT_EQ(Unanswered(Frame(), GameToolbarSetOfBitmap(bitmap).commands), std::vector<int>{})
            << "toolbar " << bitmap;
    }
    // The turn command in the wording neither the menu nor the toolbar shows now.
    const int turn[] = {kCommandNextPhase, kCommandNextTurn};
    EXPECT_EQ(Unanswered(Frame(), turn), std::vector<int>{});
}

TEST_F(MainFrameTest, TheIntroductionPlaysOnlyOutsideACampaign) {
    platform::Profile::Get().WriteInt("Options", "intro", 1);
    for (const bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "campaign" : "single battle");
        // Each round starts from a fresh game context, so the campaign round inherits nothing from
        // the single battle.
        ResetGameContext();
        std::vector<std::string> opened;
        {
            // The driver has to exist before MakeFrame, where the introduction opens its dialogs,
            // and it outlives the frame, which is reset before this scope ends.
            DialogDriver driver;
            // Nothing scripted: each dialog of the introduction is cancelled at once.
            MakeFrame(false, campaign);
            // Copied before the clock moves, so it holds only what opened while the frame was
            // made.
            opened = driver.GetOpened();
            Backend().AdvanceTime(3000);
            Pump();
            m_frame.reset();
        }
        if (campaign) {
            EXPECT_TRUE(opened.empty());
        } else {
            // The test's folder has no video: it closes itself before its opening is noticed,
            // and the cover picture follows it.
            EXPECT_EQ(opened, (std::vector<std::string>{"BlankDialog"}));
        }
    }
}

TEST_F(MainFrameTest, TheIntroductionPlaysTheVideoToItsEndThenTheCover) {
    platform::Profile::Get().WriteInt("Options", "intro", 1);
    // Points the game at the suite's media folder, so that this time there is a video to play.
    platform::Profile::Get().WriteString("Install", "videos",
                                         std::string(SUITE_DATA_DIR) + "/Media");
    // The clock runs on by itself, so dialogs that wait for time to pass can end without the test
    // advancing it.
    Backend().SetAutoAdvance(true);
    const std::uint64_t start = App().Now();
    // One entry for each dialog, in milliseconds since the start: times[0] for the video and
    // times[1] for the cover.
    std::vector<std::uint64_t> times;
    std::vector<std::string> opened;
    {
        DialogDriver driver;
        // Both play out on their own.
        for (const char* name : {"VideoDialog", "BlankDialog"}) {
            // The handler only notes the time and leaves the dialog open, so each one has to end
            // by itself.
            driver.OnDialog(name, [&](platform::Dialog&) { times.push_back(App().Now() - start); });
        }
        MakeFrame(false);
        opened = driver.GetOpened();
        EXPECT_TRUE(driver.GetUnhandled().empty());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"VideoDialog", "BlankDialog"}));
    // The cover comes after the eight seconds of the video and stays its two.
    ASSERT_EQ(times.size(), 2u);
    // These are lower bounds and not exact times, since the clock may already be past the moment
    // when a dialog opens.
    EXPECT_GE(times[1], 8000u);
    // MakeFrame returns only after the cover has closed. If the cover opened at 8000, the clock
    // must now show at least 10000.
    EXPECT_GE(App().Now() - start, times[1] + 2000);
}

// Not a fixture test: the screen width belongs to the backend, so every case starts an application
// of its own.
TEST(MainFrameToolbar, TheSetFollowsTheScreenWidthAndTheCompleteFlag) {
    struct Case {
        int width;
        bool complete;
        int buttons;
    };
    // The widths sit on both sides of each limit: 799 gives 26 buttons, 800 and 1023 give 32, and
    // 1024 gives 39. With the complete flag the width no longer matters.
    const Case cases[] = {{799, false, 26}, {800, false, 32}, {1023, false, 32}, {1024, false, 39},
                          {799, true, 39},  {800, true, 39},  {1023, true, 39},  {1024, true, 39}};
    SetPictureFolder(SUITE_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.complete ? " complete" : ""));
        UseScratchProfile("toolbar-" + std::to_string(c.width));
        // Without this the introduction could open dialogs that nothing here would answer.
        platform::Profile::Get().WriteInt("Options", "intro", 0);
        // Written in both cases, because the two cases of one width use the same scratch profile
        // name.
        platform::Profile::Get().WriteInt("Options", "complete", c.complete ? 1 : 0);
        platform::Application app;
        std::string error;
        ASSERT_TRUE(app.Start(
            std::make_unique<platform::HeadlessBackend>(platform::Size{c.width, 600}), &error))
            << error;
        ResetGameContext();
        // Declared after the application, so it is destroyed before it at the end of each round.
        CCountingMainFrame frame;
        ASSERT_TRUE(frame.CreateFrame("vondra", {0, 0, c.width, 600}));
        ASSERT_NE(frame.GetToolbar(), nullptr);
        const std::vector<int> commands = ToolbarCommands(*frame.GetToolbar());
        EXPECT_EQ(static_cast<int>(commands.size()), c.buttons);
        const GameToolbarSet set = ChooseGameToolbarSet(c.width, c.complete);
        // The form with both end iterators also fails when the lengths differ. The one difference
        // allowed is a listed 201 that the bar shows as 202, and not the reverse.
        EXPECT_TRUE(std::equal(commands.begin(), commands.end(), set.commands.begin(),
                               set.commands.end(), [](int shown, int listed) {
                                   // The turn button takes the menu's wording.
                                   return shown == listed || (listed == 201 && shown == 202);
                               }));
        if (!c.complete) {
            // Each set's pictures, to look at.
            frame.Show(true);
            // Lets the window paint before the picture is taken. The file is named after the set,
            // so widths that share a set write the same file.
            app.ProcessPending();
            std::string shotError;
            EXPECT_TRUE(platform::SaveWindowShot(
                app, *frame.GetToolbar(),
                ScreenshotPath("toolbar-" + std::to_string(set.bitmap) + ".png"), &shotError))
                << shotError;
        }
        // Every button has its own picture of the strip, in order.
        int image = 0;
        for (int i = 0; i < frame.GetToolbar()->GetButtonCount(); ++i) {
            const platform::ToolbarButton* button = frame.GetToolbar()->GetButton(i);
            if (!button->IsSeparator()) {
                // The counter moves on only for real buttons: a button, a separator and a button
                // use pictures 0 and 1. EXPECT_EQ evaluates its arguments once, so the increment
                // is counted once.
                EXPECT_EQ(button->image, image++);
            }
        }
    }
    // The picture folder is a setting shared by the whole program, so it is put back for the tests
    // that follow.
    SetPictureFolder(".");
}

TEST_F(MainFrameTest, LaysOutTheMapBesideTheInformationAreaInEachPosition) {
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    const platform::Rect client = frame.GetClientRect();
    // The area to share out lies between the lower edge of the toolbar and the upper edge of the
    // status bar. Every expected rectangle is built from these two values and the client width.
    const int top = frame.GetToolbar()->GetRect().bottom;
    const int bottom = frame.GetGameStatusBar()->GetRect().top;
    const int w = client.Width();
    const int h = bottom - top;
    struct Case {
        int position;
        platform::Rect info;
        platform::Rect map;
    };
    const Case cases[] = {
        {kInfoLeft, {0, top, 188, bottom}, {188, top, w, bottom}},
        {kInfoRight, {w - 188, top, w, bottom}, {0, top, w - 188, bottom}},
        {kInfoTop, {0, top, w, top + 125}, {0, top + 125, w, bottom}},
        {kInfoBottom, {0, bottom - 125, w, bottom}, {0, top, w, bottom - 125}},
    };
    // With less height than this, the top and bottom positions would leave no room for the map and
    // the expected rectangles would make no sense.
    ASSERT_GT(h, 125);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        frame.GetInfoArea().SetPosition(c.position);
        // The case before ended with the full screen map, so it has to be switched off before the
        // next position can show.
        frame.SetFullScreenMap(false);
        frame.LayoutWindows(client.GetSize());
        EXPECT_TRUE(frame.GetInfoArea().IsShown());
        EXPECT_EQ(frame.GetInfoArea().GetRect(), c.info);
        EXPECT_EQ(frame.GetMapWindow().GetRect(), c.map);
        // The information area is hidden and the map takes its place, so the expected rectangle is
        // the same for all four positions.
        frame.SetFullScreenMap(true);
        frame.LayoutWindows(client.GetSize());
        EXPECT_FALSE(frame.GetInfoArea().IsShown());
        EXPECT_EQ(frame.GetMapWindow().GetRect(), (platform::Rect{0, top, w, bottom}));
    }
    // No client area: nothing moves.
    frame.LayoutWindows({0, 0});
    // Still the full screen rectangle of the last case.
    EXPECT_EQ(frame.GetMapWindow().GetRect(), (platform::Rect{0, top, w, bottom}));
}

TEST_F(MainFrameTest, ANarrowFrameWrapsTheToolbarAtSeparatorsOnly) {
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    // Measured before the frame shrinks, as the height to compare the wrapped bar with.
    const int oneRow = frame.GetToolbar()->GetHeight();
    frame.Move({0, 0, 360, 500});
    Pump();
    const platform::Toolbar& toolbar = *frame.GetToolbar();
    int wraps = 0;
    for (int i = 0; i < toolbar.GetButtonCount(); ++i) {
        if (toolbar.GetButton(i)->wrap) {
            ++wraps;
            EXPECT_TRUE(toolbar.GetButton(i)->IsSeparator()) << i;
            // A break this early would leave a first row with next to nothing in it.
            EXPECT_GT(i, 1);
        }
    }
    // Without at least one wrap, the checks inside the loop would never have run.
    EXPECT_GT(wraps, 0);
    EXPECT_GT(toolbar.GetHeight(), oneRow);
    // The map begins below the taller toolbar.
    EXPECT_EQ(frame.GetMapWindow().GetRect().top, toolbar.GetRect().bottom);
}

TEST_F(MainFrameTest, RenamePhaseMenuSwapsTitleItemAndButtonBothWays) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    platform::Menu& menu = *frame.GetMenu();
    const platform::Toolbar& toolbar = *frame.GetToolbar();
    // The button is found by its position, because its command id is the very thing that changes.
    const int turnButton = 6;
    // The second round reaches the phase wording from the turn wording, so both directions are
    // really walked.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Only this one bit is set here and cleared below; the battle's other rules stay as they
        // were.
        frame.GetBattle().m_optionalRules |= 0x8000;
        frame.RenamePhaseMenu();
        EXPECT_EQ(menu.GetItem(1)->text, "&Phase");
        // The item changes its id along with its text, so looking up the old id must find nothing.
        EXPECT_EQ(menu.Find(202), nullptr);
        ASSERT_NE(menu.Find(201), nullptr);
        EXPECT_EQ(menu.Find(201)->text, "&Next");
        EXPECT_EQ(toolbar.GetButton(turnButton)->command, 201);
        // Both wordings share the same picture; only the command behind the button differs.
        EXPECT_EQ(toolbar.GetButton(turnButton)->image, 4);

        frame.GetBattle().m_optionalRules &= ~0x8000;
        frame.RenamePhaseMenu();
        EXPECT_EQ(menu.GetItem(1)->text, "&Turn");
        EXPECT_EQ(menu.Find(201), nullptr);
        ASSERT_NE(menu.Find(202), nullptr);
        EXPECT_EQ(toolbar.GetButton(turnButton)->command, 202);
        EXPECT_EQ(toolbar.GetButton(turnButton)->image, 4);
    }
    // A rebuilt toolbar keeps the menu's wording.
    frame.BuildToolbar();
    // The last round ended with the turn wording, hence 202. The bar is fetched from the frame
    // again, since the reference above may point at the bar that was just replaced.
    EXPECT_EQ(frame.GetToolbar()->GetButton(turnButton)->command, 202);
}

TEST_F(MainFrameTest, ReportsGoOnTheMapIntoADialogOrNowhere) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    DialogDriver driver;
    int shown = 0;
    std::string text;
    std::string caption;
    // The handler copies text and caption while the dialog is open, then closes it so that
    // ShowReport can return.
    driver.OnDialog("ReportOKDialog", [&](platform::Dialog& dialog) {
        ++shown;
        text = dialog.GetControlText(101);
        caption = dialog.GetText();
        dialog.EndDialog(platform::kIdOk);
    });

    frame.GetBattle().m_resultsOnMap = false;  // a fresh profile puts results on the map
    frame.ShowReport("Volley\n", "Fire", 3, 4);
    EXPECT_EQ(shown, 1);
    // The line break at the end of the report is dropped before the dialog shows it.
    EXPECT_EQ(text, "Volley");
    EXPECT_EQ(caption, "Fire");

    // Delay 0: the report is built but not shown; the old delay comes back.
    frame.SetReportDelay(0);
    frame.ShowReport("Volley", "Fire", 3, 4);
    EXPECT_EQ(shown, 1);
    frame.RestoreReportDelay();
    EXPECT_EQ(frame.GetReportDelay(), 1500);

    frame.GetBattle().m_resultsOnMap = true;
    // On the map the result is a single line, so the break inside the text becomes a comma, and no
    // dialog opens: the count stays at 1.
    frame.ShowReport("Two lines\nof it", "Fire", 3, 4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame.GetMapWindow().GetResultText(), "Two lines,of it");
    frame.ClearResults();
    EXPECT_EQ(frame.GetMapWindow().GetResultText(), "");
}

TEST_F(MainFrameTest, ASecondCommandReportIsDroppedAndContinuousModeShowsNone) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    DialogDriver driver;
    int shown = 0;
    std::string caption;
    driver.OnDialog("CommandDialog", [&](platform::Dialog& dialog) {
        ++shown;
        caption = dialog.GetText();
        // The nested call has to return without opening anything. If it opened a second dialog,
        // this handler would run again and the count below would be higher than 1.
        frame.ShowCommandReport("again", 0);  // while this one is open
        dialog.EndDialog(platform::kIdOk);
    });
    frame.ShowCommandReport("orders", 1);
    EXPECT_EQ(shown, 1);
    // The caption carries side 1 from the outer call; the dropped one asked for side 0.
    EXPECT_EQ(caption, std::string(GetSideName(1)) + " Command Report");
    // The flag is free again once the dialog has closed, or every later report would be dropped as
    // well. The next call proves it by showing one.
    EXPECT_TRUE(GetGameContext().commandReportFree);

    frame.ShowCommandReport("orders", 0);
    EXPECT_EQ(shown, 2);

    frame.SetContinuousMode(true);
    frame.ShowCommandReport("orders", 0);
    EXPECT_EQ(shown, 2);
}

TEST_F(MainFrameTest, PushAndPopRestoreTheReportOwner) {
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    platform::Window owner;
    ASSERT_TRUE(owner.Create({"owner", {0, 0, 100, 100}, 0}));
    // One push replaces three settings together: the parent window, the automatic closing and the
    // delay.
    frame.PushReportOwner(&owner, true, 300);
    EXPECT_EQ(frame.GetReportParent(), &owner);
    EXPECT_TRUE(frame.GetReportAutoClose());
    EXPECT_EQ(frame.GetReportDelay(), 300);

    DialogDriver driver;
    platform::Window* parent = nullptr;
    driver.OnDialog("ReportOKDialog", [&](platform::Dialog& dialog) {
        // Noted while the dialog is open, since it cannot be asked once it has closed.
        parent = dialog.GetParent();
        dialog.EndDialog(platform::kIdOk);
    });
    frame.GetBattle().m_resultsOnMap = false;
    frame.ShowReport("text", "title", 0, 0);
    EXPECT_EQ(parent, &owner);

    // The owner is a local window and the frame belongs to the fixture, so the pop must come
    // before the end of the test, when the owner goes away.
    frame.PopReportOwner();
    // Back to the starting values: the frame as its own report parent, no automatic closing and
    // 1500 as the delay.
    EXPECT_EQ(frame.GetReportParent(), &frame);
    EXPECT_FALSE(frame.GetReportAutoClose());
    EXPECT_EQ(frame.GetReportDelay(), 1500);
}

TEST_F(MainFrameTest, CtrlInvertsTheMoveModeWithoutChangingIt) {
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    platform::CommandState state;
    // One state object serves every query. The button is checked in fire mode, so checked is
    // always the opposite of IsMoveMode here.
    state.id = kCommandMoveFireMode;
    EXPECT_TRUE(frame.IsMoveMode());
    frame.UpdateCommand(state);
    EXPECT_FALSE(state.checked);
    EXPECT_EQ(frame.GetMapWindow().GetCursorIndex(), 0);

    Backend().KeyDown(platform::Key::kControl, platform::kModCtrl);
    Pump();
    // Nothing stored has changed: the mode is worked out from the stored flag and the held key, so
    // releasing Ctrl is enough to bring the move mode back.
    EXPECT_FALSE(frame.IsMoveMode());
    frame.UpdateCommand(state);
    EXPECT_TRUE(state.checked);
    EXPECT_EQ(frame.GetMapWindow().GetCursorIndex(), 1);
    Backend().KeyUp(platform::Key::kControl);
    Pump();
    EXPECT_TRUE(frame.IsMoveMode());

    // The button flips the stored flag; Restore gives the one before a Set back.
    EXPECT_TRUE(frame.ExecuteCommand(kCommandMoveFireMode));
    EXPECT_FALSE(frame.IsMoveMode());
    // Set remembers the value it replaces. The button left false, Set puts true over it, and
    // Restore brings false back.
    frame.SetMoveMode(true);
    frame.RestoreMoveMode();
    EXPECT_FALSE(frame.IsMoveMode());
}

TEST_F(MainFrameTest, ErrorsGoToTheStatusBarWithABeepOnlyWhenAskedFor) {
    BeepCounter device;
    // Installed before the frame is made, so that every beep of this test reaches the counter.
    platform::AudioDevice::SetDefault(&device);
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    DialogDriver driver;
    for (const bool beep : {false, true}) {
        frame.SetOption(GameOption::kBeep, beep ? 1 : 0);
        // Counted afresh in each round, so the expected number is 0 without the option and exactly
        // 1 with it.
        device.m_beeps = 0;
        frame.ShowError("Units are not under your command");
        EXPECT_EQ(frame.GetGameStatusBar()->GetPaneText(0), "Units are not under your command");
        EXPECT_EQ(device.m_beeps, beep ? 1 : 0);
    }
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    // The device is a local and the frame a member of the fixture, which would outlive it. The
    // frame goes first, then the default device is cleared, and only then does the counter
    // disappear.
    m_frame.reset();
    platform::AudioDevice::SetDefault(nullptr);
}

TEST_F(MainFrameTest, ClearingTheFireDisplayDeselectsOnlyUnderManualDefensiveFire) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    CBattle& battle = frame.GetBattle();
    // A hex with units, its units all selected.
    CHexLocation hex;
    // The break leaves only the inner loop; the test for None in this condition then stops the
    // columns too. The hex starts out as None, which the assertion after the loop relies on.
    for (int c = 0; c < battle.m_map.GetWidth() && hex.IsNone(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            if (battle.GetStack(c, r) != nullptr) {
                hex = {c, r};
                break;
            }
        }
    }
    ASSERT_FALSE(hex.IsNone());
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual);
        // Switches only bit 0x8000, so the two rounds differ in nothing but this rule.
        battle.m_optionalRules =
            manual ? (battle.m_optionalRules | 0x8000) : (battle.m_optionalRules & ~0x8000);
        // The selection is made again in each round, so that both start with selected units
        // whatever the last clearing did.
        frame.PlaceHotSpot(hex.m_column, hex.m_row);
        frame.GetInfoArea().SelectAll();
        // With nothing selected to begin with, the manual round would pass without any
        // deselecting.
        ASSERT_GT(frame.GetInfoArea().GetSelectionList().GetSelCount(), 0);
        // Fire between two other hexes, so that redrawing them leaves the hot spot alone.
        const CHexLocation firer{hex.m_column, hex.m_row + 1};
        // With the hot spot at (5, 4), for example, the fire goes from (5, 5) to (5, 6).
        const CHexLocation target{hex.m_column, hex.m_row + 2};
        battle.m_firingHex = firer;
        battle.m_targetHex = target;
        frame.ClearFireDisplay(firer.m_column, firer.m_row, target.m_column, target.m_row);
        EXPECT_TRUE(battle.m_firingHex.IsNone());
        EXPECT_TRUE(battle.m_targetHex.IsNone());
        // The fire hexes are cleared in both rounds, but the selection is empty afterwards only
        // when the rule is on.
        EXPECT_EQ(frame.GetInfoArea().GetSelectionList().GetSelCount() == 0, manual);
    }
}

TEST_F(MainFrameTest, ScreenshotOfTheMainWindowOnTheDemoBattle) {
    MakeFrame();
    // Handles what is still waiting, so the picture shows the finished window. The test checks
    // that the shot can be saved, not what is in it.
    Pump();
    std::string error;
    EXPECT_TRUE(
        platform::SaveWindowShot(App(), Frame(), ScreenshotPath("main-window-demo.png"), &error))
        << error;
}

// A hex of the demo battle whose top entry belongs to `side` and passes `test`.
template <class Test>
CHexLocation FindEntryHex(const CBattle& battle, int side, Test test) {
    // Searches column by column from the top and returns the first match. Without one it returns
    // None, so callers check the result before they use it as a position.
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            const CStackEntry* top = battle.GetStack(c, r);
            // The order of the conditions matters: the caller's test is given only an entry that
            // exists and belongs to the side.
            if (top != nullptr && top->GetSide() == side && test(*top)) {
                return {c, r};
            }
        }
    }
    return CHexLocation::None();
}

TEST_F(MainFrameTest, SelectionHighlightsTheOrganisationAndRangeUnlessTheSideIsHidden) {
    // Has to be set before MakeFrame, which creates the battle; the cast below depends on getting
    // this type.
    CMainFrameCore::SetBattleFactory([] { return std::make_unique<CHiddenSideBattle>(); });
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    // A cast to a reference throws if the battle is of another type, so a factory that was not
    // used shows at once.
    auto& battle = dynamic_cast<CHiddenSideBattle&>(frame.GetBattle());
    CMapWindow& map = frame.GetMapWindow();
    const int first[] = {0};
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        // Side 0 is hidden in the second round, and both hexes below are searched for side 0.
        battle.m_hiddenSide = hidden ? 0 : -1;

        const CHexLocation unit =
            FindEntryHex(battle, 0, [](const CStackEntry& e) { return e.IsCombatUnit(); });
        ASSERT_FALSE(unit.IsNone());
        // Turned on before the selection, so that the hidden round can show the selection
        // switching it off, to -1.
        map.SetHighlightType(kOrganisationHighlightType);
        frame.SelectUnitsAt(unit.m_column, unit.m_row, first);
        EXPECT_EQ(map.GetHighlightedNode(),
                  hidden ? nullptr : battle.GetStack(unit.m_column, unit.m_row)->m_unit.Get());
        EXPECT_EQ(map.GetHighlightType(), hidden ? -1 : kOrganisationHighlightType);

        const CHexLocation leader =
            FindEntryHex(battle, 0, [](const CStackEntry& e) { return e.IsCommandingLeader(); });
        ASSERT_FALSE(leader.IsNone());
        // Cleared first, so that both rounds turn the range on from the same state.
        map.SetRangeDisplay(CMapWindow::kOverlayNone);
        map.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
        frame.SelectUnitsAt(leader.m_column, leader.m_row, first);
        if (hidden) {
            EXPECT_EQ(map.GetRangeDisplay(), CMapWindow::kOverlayNone);
        } else {
            EXPECT_EQ(map.GetRangeDisplay(), CMapWindow::kOverlayCommandRange);
            EXPECT_EQ(map.GetCommandRangeHex(), leader);
        }
        // Hiding a side affects only the highlight and the range. The hot spot and the position in
        // the status bar, such as "(12, 7)", follow the selection in both rounds.
        EXPECT_EQ(map.GetHotSpot(), leader);
        EXPECT_EQ(
            frame.GetGameStatusBar()->GetPaneText(1),
            "(" + std::to_string(leader.m_column) + ", " + std::to_string(leader.m_row) + ")");
    }
}

TEST_F(MainFrameTest, AResetClearsTheComputerSidesAndTheModifiedFlag) {
    MakeFrame();
    CCountingMainFrame& frame = Frame();
    // Gives the reset something to undo: one side played by the computer, and the modified flag
    // set on the next line.
    frame.GetBattle().SetAutomaticControl(1, true);
    frame.SetModified(true);
    frame.OnBattleReset();
    EXPECT_EQ(frame.GetBattle().GetControlMode(1), kManualControl);
    EXPECT_FALSE(frame.IsModified());
    EXPECT_EQ(frame.GetText(), frame.GetBattle().GetTitle().c_str());
}

TEST_F(MainFrameTest, ContinuousModeSaysItsNewState) {
    MakeFrame(false);
    CCountingMainFrame& frame = Frame();
    DialogDriver driver;
    EXPECT_TRUE(frame.ExecuteCommand(kCommandContinuousMode));
    EXPECT_TRUE(frame.IsContinuousMode());
    EXPECT_TRUE(frame.ExecuteCommand(kCommandContinuousMode));
    // The command is a toggle that reports each switch, so two runs leave two boxes, recorded in
    // the order they appeared.
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Continuous mode on");
    EXPECT_EQ(driver.GetMessageBoxes()[1].text, "Continuous mode off");
    EXPECT_EQ(driver.GetMessageBoxes()[1].caption, "Continuous Mode");
}

TEST_F(MainFrameTest, ClosingTheWindowWritesTheOptions) {
    MakeFrame(false);
    Frame().SetCompleteToolbar(true);
    Frame().SetOption(GameOption::kInfo, kInfoTop);
    // Destroying the frame is what writes the options; nothing here saves them explicitly.
    m_frame.reset();
    // The fallback of 0 differs from the expected 1, so an entry that was never written fails the
    // test.
    EXPECT_EQ(platform::Profile::Get().GetInt("Options", "complete", 0), 1);
    EXPECT_EQ(platform::Profile::Get().GetInt("Options", "info", 0), kInfoTop);
}
