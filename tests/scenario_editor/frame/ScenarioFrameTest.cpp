/*
 * Drives the editor's frame on a headless screen and checks its toolbar, layout, menu, mouse and
 * keyboard handling, options and first paint. Start comes first, then the options a test writes,
 * then MakeFrame, because the frame reads the profile when it is created and opens the named file
 * when it is first painted. Input given to the backend takes effect in ProcessPending, so the
 * tests call that before they look at the frame, the map window or the status bar. The tests
 * without a frame check the toolbar choice, the layout arithmetic and the help file alone.
 */
#include "scenario_editor/frame/ScenarioFrame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/GameInfo.h"
#include "game/dialogs/ParameterDialog.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/HelpViewer.h"
#include "scenario_editor/frame/ScenarioEditorApp.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "tests/platform/CommandUpdates.h"
#include "tests/scenario_editor/EditorFolderFixture.h"

namespace {

// A frame whose placing and moving only note the hex they were asked for.
class RecordingFrame : public CScenarioFrame {
public:
    explicit RecordingFrame(const CText& fileName) : CScenarioFrame(fileName) {}

    // The battle is left alone, so several clicks in one test all meet the same state.
    void PlaceSelectedUnit(int column, int row) override {
        m_calls.push_back("place " + std::to_string(column) + "," + std::to_string(row));
    }
    void MoveSelectedUnits(int column, int row) override {
        m_calls.push_back("move " + std::to_string(column) + "," + std::to_string(row));
    }

    std::vector<std::string> m_calls;
};

// A started headless application in the game folder, with a profile of its own for every test
// and the game's row unless a test picks another.
class ScenarioFrameTest : public EditorFolderTest {
protected:
    void TearDown() override {
        // The frame is released before the base fixture tears down the folder it was working in.
        m_frame.reset();
        EditorFolderTest::TearDown();
    }

    // The game row, a fresh profile (with the Open dialog at start switched off unless a test
    // writes its own "prompt"), then the application on a screen of that size.
    void Start(platform::Size screen = {1024, 768}, int row = kThisGameIndex) {
        // SetUpGame also switches the profile to the row's own, so the fresh one has to come after
        // it.
        SetUpGame(row);
        NewProfile();
        auto backend = std::make_unique<platform::HeadlessBackend>(screen);
        // The application takes the backend over in Start, so the pointer for sending input is
        // kept before the move. It is good for as long as m_app holds the backend.
        m_backend = backend.get();
        std::string error;
        ASSERT_TRUE(m_app.Start(std::move(backend), &error)) << error;
    }
    void NewProfile() { UseFreshProfile("frame-test"); }
    void WriteOption(const char* key, int value) {
        ASSERT_TRUE(platform::Profile::Get().WriteInt("Options", key, value));
    }
    // The fallback -99 is no value the tests expect, so a key that was never written fails the
    // comparison.
    int ReadOption(const char* key) { return platform::Profile::Get().GetInt("Options", key, -99); }
    RecordingFrame& MakeFrame() {
        // Here -1 means that the test wrote no "prompt" of its own. Without the 0 the first paint
        // could bring up the Open dialog, for which most tests have no answer.
        if (platform::Profile::Get().GetInt("Options", "prompt", -1) == -1) {
            WriteOption("prompt", 0);
        }
        m_frame = std::make_unique<RecordingFrame>(m_fileName);
        EXPECT_TRUE(m_frame->CreateFrame("Tessaline Scenario Editor", {0, 0, 800, 600}));
        m_app.SetMainWindow(m_frame.get());
        // As the application shows it.
        m_frame->ShowMaximized();
        // The first paint happens here, and with it the reading of m_fileName or the Open dialog.
        m_app.ProcessPending();
        return *m_frame;
    }
    // The demo module's map and order of battle in the frame's battle, shown.
    void LoadDemoModule() {
        CBattle& battle = m_frame->GetBattle();
        // The names are set before the files are loaded, and the windows are refreshed last
        // because they were made for the battle's old map.
        ASSERT_TRUE(battle.SetDataFileNames("main.map", "main.oob", "main.pdt"));
        ASSERT_TRUE(battle.LoadDataFiles());
        m_frame->RefreshAll();
        m_app.ProcessPending();
    }
    // The screen point of the middle of the map window.
    platform::Point MapMiddle() const {
        // The backend takes clicks in screen coordinates. The point follows the layout, so it is
        // worked out after the frame is shown.
        const platform::Rect r = m_frame->GetMapWindow().GetClientScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::vector<int> ToolbarCommands() const {
        std::vector<int> commands;
        const platform::Toolbar& bar = m_frame->GetToolbarBar();
        commands.reserve(static_cast<std::size_t>(bar.GetButtonCount()));
        // Separators are buttons too, so comparing these lists also checks where the groups are
        // divided.
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            commands.push_back(bar.GetButton(i)->command);
        }
        return commands;
    }
    static std::vector<int> Commands(ToolbarSet set) {
        const std::span<const int> commands = GetToolbarCommands(set);
        // A span has no equality of its own, so the commands are copied into a vector that can be
        // compared and printed.
        return {commands.begin(), commands.end()};
    }

    platform::Application m_app;
    platform::HeadlessBackend* m_backend = nullptr;
    platform::DialogDriver m_driver;
    // MakeFrame hands this to the frame, so a test has to set it beforehand.
    CText m_fileName;
    // Declared last and so destroyed first, while the application and the driver still exist.
    std::unique_ptr<RecordingFrame> m_frame;
};

TEST(ScenarioToolbarSetTest, FollowsTheOptionAndTheScreensWidth) {
    // The cases sit on both sides of each limit: 799 is still small and 800 medium, 1023 is still
    // medium and 1024 complete. With the option on, the width no longer matters.
    const struct {
        bool complete;
        int width;
        ToolbarSet set;
    } cases[] = {
        {false, 640, ToolbarSet::kSmall},     {false, 799, ToolbarSet::kSmall},
        {false, 800, ToolbarSet::kMedium},    {false, 1023, ToolbarSet::kMedium},
        {false, 1024, ToolbarSet::kComplete}, {true, 640, ToolbarSet::kComplete},
        {true, 800, ToolbarSet::kComplete},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseToolbarSet(c.complete, c.width), c.set) << c.complete << " " << c.width;
    }
    // One picture per button, the same pictures for every game row's bitmap of a set.
    EXPECT_EQ(GetToolbarImageCount(ToolbarSet::kSmall), 21);
    EXPECT_EQ(GetToolbarImageCount(ToolbarSet::kMedium), 27);
    EXPECT_EQ(GetToolbarImageCount(ToolbarSet::kComplete), 35);
    // The expected numbers run in threes by game row, with the sets in the order small, medium,
    // complete: small in row 0 is 1, complete in row 1 is 1 * 3 + 3 = 6 and medium in row 4 is 4 *
    // 3 + 2 = 14.
    EXPECT_EQ(GetToolbarBitmap(ToolbarSet::kSmall, 0), 1);
    EXPECT_EQ(GetToolbarBitmap(ToolbarSet::kComplete, 1), 6);
    EXPECT_EQ(GetToolbarBitmap(ToolbarSet::kMedium, 4), 14);
}

TEST(ScenarioLayoutTest, PlacesTheInformationAreaBesideTheMap) {
    // The free area starts at 40, below the bars, so a layout that counts from 0 fails. At the
    // sides the information area takes 188 pixels, which puts its left edge at 1000 - 188 = 812.
    // Above or below it takes 125, giving 40 + 125 = 165 and 700 - 125 = 575.
    const platform::Rect free{0, 40, 1000, 700};
    const struct {
        bool fullScreen;
        int position;
        platform::Rect map;
        platform::Rect info;
    } cases[] = {
        {false, kInfoLeft, {188, 40, 1000, 700}, {0, 40, 188, 700}},
        {false, kInfoRight, {0, 40, 812, 700}, {812, 40, 1000, 700}},
        {false, kInfoTop, {0, 165, 1000, 700}, {0, 40, 1000, 165}},
        {false, kInfoBottom, {0, 40, 1000, 575}, {0, 575, 1000, 700}},
        {true, kInfoBottom, free, {}},
    };
    for (const auto& c : cases) {
        const ScenarioFrameLayout layout = ComputeScenarioLayout(free, c.fullScreen, c.position);
        EXPECT_EQ(layout.map, c.map) << c.position;
        EXPECT_EQ(layout.infoShown, !c.fullScreen);
        // With the full-screen map the information area is not shown and its rectangle is not
        // compared, while the map takes all of the free area.
        if (!c.fullScreen) {
            EXPECT_EQ(layout.info, c.info) << c.position;
        }
    }
}

TEST_F(ScenarioFrameTest, EveryMenuItemAndToolbarButtonIsAnsweredByTheUpdateHandlers) {
    Start();
    MakeFrame();
    using command_updates::Unanswered;
    using command_updates::UnansweredInMenu;
    // The menu as registered (with the snow and leader faces some rows remove) and as shown.
    std::unique_ptr<platform::Menu> registered = platform::Menu::Load("MainMenu");
    ASSERT_NE(registered, nullptr);
    // Comparing with an empty list, rather than asking whether there are any, prints the ids that
    // no handler answered.
    EXPECT_EQ(UnansweredInMenu(*m_frame, *registered), std::vector<int>{});
    EXPECT_EQ(UnansweredInMenu(*m_frame, *m_frame->GetMenu()), std::vector<int>{});
    for (const ToolbarSet set : {ToolbarSet::kSmall, ToolbarSet::kMedium, ToolbarSet::kComplete}) {
        EXPECT_EQ(Unanswered(*m_frame, GetToolbarCommands(set)), std::vector<int>{})
            << "toolbar " << static_cast<int>(set);
    }
}

TEST_F(ScenarioFrameTest, MediumToolbarOnAn800PixelScreenUntilTheOptionAsksForTheWholeSet) {
    Start({800, 600});
    RecordingFrame& frame = MakeFrame();
    EXPECT_EQ(frame.GetToolbarSet(), ToolbarSet::kMedium);
    EXPECT_EQ(ToolbarCommands(), Commands(ToolbarSet::kMedium));

    // The option is set first because RebuildToolBar picks the set by it. At 800 pixels the width
    // alone would give the medium set again.
    frame.SetCompleteToolbar(true);
    frame.RebuildToolBar();
    EXPECT_EQ(ToolbarCommands(), Commands(ToolbarSet::kComplete));
    // The rebuilt bar is laid out at once: the 800-pixel window cannot hold it in one row.
    const platform::Toolbar& bar = frame.GetToolbarBar();
    int wraps = 0;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        // A row may only break at a separator, so that a group of buttons is never split.
        if (bar.GetButton(i)->wrap) {
            EXPECT_TRUE(bar.GetButton(i)->IsSeparator()) << i;
            ++wraps;
        }
    }
    EXPECT_GE(wraps, 1);
    // The map starts right under the bar, which shows that the windows were laid out for its new
    // height.
    EXPECT_EQ(frame.GetMapWindow().GetRect().top, bar.GetRect().bottom);
}

TEST_F(ScenarioFrameTest, ChildrenFollowTheInformationAreasPositionAndTheFullScreenMap) {
    Start();
    RecordingFrame& frame = MakeFrame();
    CHexInfoArea& info = frame.GetHexInfoArea();
    for (int position : {kInfoLeft, kInfoRight, kInfoTop, kInfoBottom}) {
        // SetPosition is followed by LayOutWindows, which moves the map and the information area
        // together.
        info.SetPosition(position);
        frame.LayOutWindows();
        EXPECT_TRUE(info.IsShown());
        const platform::Rect r = info.GetRect();
        // At the left or right only the width is fixed, above or below only the height. The other
        // measure follows the window.
        if (info.IsVertical()) {
            EXPECT_EQ(r.Width(), CScenarioFrameCore::kInfoWidth) << position;
        } else {
            EXPECT_EQ(r.Height(), CScenarioFrameCore::kInfoHeight) << position;
        }
        EXPECT_TRUE(r.Intersect(frame.GetMapWindow().GetRect()).IsEmpty()) << position;
    }
    frame.SetFullScreenMap(true);
    frame.LayOutWindows();
    EXPECT_FALSE(info.IsShown());
    EXPECT_EQ(frame.GetMapWindow().GetRect().Width(), frame.GetClientRect().Width());
}

TEST_F(ScenarioFrameTest, RightClickPlacesOrMovesByModeAndCtrlWhileAltOnlyMovesTheHotSpot) {
    Start();
    RecordingFrame& frame = MakeFrame();
    LoadDemoModule();
    const platform::Point middle = MapMiddle();

    // This click finds out which hex lies under the point. It is recorded as well, as the first
    // "place" in the list below.
    m_backend->Click(middle, platform::MouseButton::kRight);
    m_app.ProcessPending();
    const CHexLocation hex = frame.GetMapWindow().GetLastClickedHex();
    ASSERT_TRUE(frame.GetBattle().m_map.IsOnMap(hex));
    const std::string at = std::to_string(hex.m_column) + "," + std::to_string(hex.m_row);

    // Ctrl turns the mode round for this one click: in place mode it moves, and after the switch
    // to move mode it places. That gives place, move, move, place for the four clicks.
    m_backend->Click(middle, platform::MouseButton::kRight, platform::kModCtrl);
    m_app.ProcessPending();
    frame.ExecuteCommand(kCommandPlaceMode);  // move mode
    m_backend->Click(middle, platform::MouseButton::kRight);
    m_backend->Click(middle, platform::MouseButton::kRight, platform::kModCtrl);
    m_app.ProcessPending();
    EXPECT_EQ(frame.m_calls,
              (std::vector<std::string>{"place " + at, "move " + at, "move " + at, "place " + at}));

    // Alt: the hot spot alone, from wherever it was.
    frame.m_calls.clear();
    // The hot spot is sent away first, as the earlier clicks might have left it on the hex where
    // the Alt click has to bring it.
    frame.MoveHotSpot(0, 0);
    m_backend->Click(middle, platform::MouseButton::kRight, platform::kModAlt);
    m_app.ProcessPending();
    EXPECT_TRUE(frame.m_calls.empty());
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), hex);
    // The status bar puts brackets and a space around the same numbers: "3,4" is expected as "(3,
    // 4)".
    EXPECT_EQ(frame.GetStatus().GetPaneText(1),
              "(" + at.substr(0, at.find(',')) + ", " + at.substr(at.find(',') + 1) + ")");
}

TEST_F(ScenarioFrameTest, CtrlShowsTheOtherModeOnTheButtonAndTheCursorAtOnce) {
    Start();
    RecordingFrame& frame = MakeFrame();
    platform::CommandState state;
    state.id = kCommandPlaceMode;
    frame.UpdateCommand(state);
    EXPECT_TRUE(state.checked);
    // Cursor 1 belongs to place mode and 0 to move mode, so the cursor has to agree with the
    // button's check.
    EXPECT_EQ(frame.GetMapWindow().GetCursorIndex(), 1);

    m_backend->KeyDown(platform::Key::kControl, platform::kModCtrl);
    m_app.ProcessPending();
    // The same state is used throughout, so the handler has to write the check both ways: one that
    // only set it would leave it on here.
    frame.UpdateCommand(state);
    EXPECT_FALSE(state.checked);
    EXPECT_EQ(frame.GetMapWindow().GetCursorIndex(), 0);
    m_backend->KeyUp(platform::Key::kControl);
    m_app.ProcessPending();
    frame.UpdateCommand(state);
    EXPECT_TRUE(state.checked);
}

TEST_F(ScenarioFrameTest, ShiftShowsTheLocationsFromItsFirstPressUntilItIsReleased) {
    Start();
    RecordingFrame& frame = MakeFrame();
    const CMapWindow& map = frame.GetMapWindow();
    m_backend->KeyDown(platform::Key::kShift, platform::kModShift);
    m_app.ProcessPending();
    EXPECT_TRUE(map.AreLocationsShown());
    m_backend->KeyUp(platform::Key::kShift);
    m_app.ProcessPending();
    EXPECT_FALSE(map.AreLocationsShown());
    // An auto-repeat alone is not a first press.
    m_backend->KeyDown(platform::Key::kShift, platform::kModShift, true);
    m_app.ProcessPending();
    EXPECT_FALSE(map.AreLocationsShown());
}

TEST_F(ScenarioFrameTest, MenuDropsSnowAndLeaderFacesForRowsWithoutThem) {
    const struct {
        int row;
        bool snow;
        bool faces;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
    Start();
    for (const auto& c : cases) {
        // Only the game's values change here: the application and the profile from Start serve all
        // three rows. The menu is cut to the row when the frame is made, so the values come first.
        FillGameValues(c.row);
        // Whether the first paint is done is kept for the class and not for the frame, so every
        // further frame needs it reset.
        CScenarioFrameCore::ResetFirstPaint();
        RecordingFrame& frame = MakeFrame();
        platform::Menu* menu = frame.GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Find(kCommandSnow) != nullptr, c.snow) << c.row;
        EXPECT_EQ(menu->Find(kCommandLeaderFaces) != nullptr, c.faces) << c.row;
        // These items must stay in every row, so the menu may not lose more than the entries for
        // snow and faces.
        EXPECT_NE(menu->Find(301), nullptr);
        EXPECT_NE(menu->Find(1403), nullptr);
        m_frame.reset();
    }
}

TEST_F(ScenarioFrameTest, HotSpotOperationsOffTheMapDoNothing) {
    // A new battle's map is 1 x 1: nothing outside it may be asked of the windows.
    Start();
    RecordingFrame& frame = MakeFrame();
    // The marked hex lies off the map, as it could after a larger map was replaced. Clearing it
    // must set (-1, -1), which stands for none, without touching the hex itself.
    frame.GetBattle().m_lastResultHex = CHexLocation(5, 5);
    frame.ClearMarkedHex();
    EXPECT_EQ(frame.GetBattle().m_lastResultHex, CHexLocation(-1, -1));
    // The three cases are past the end both ways, a negative column, and (0, 1), which is just one
    // row too far on a map of 1 x 1.
    for (const CHexLocation hex : {CHexLocation(3, 3), CHexLocation(-1, 0), CHexLocation(0, 1)}) {
        frame.MoveHotSpot(hex.m_column, hex.m_row);
        frame.JumpToHex(hex.m_column, hex.m_row, true);
        frame.RedrawHex(hex.m_column, hex.m_row);
        // Position 0 would be the first unit of the stack, but off the map there is no stack to
        // look in.
        const int positions[] = {0};
        frame.SelectUnitsAt(hex.m_column, hex.m_row, positions);
        EXPECT_NE(frame.GetMapWindow().GetHotSpot(), hex);
    }
    frame.RefreshAll();
    frame.RefreshHotSpot();
}

TEST_F(ScenarioFrameTest, OptionsStartFromTheTableWithoutASectionAndMendBadValues) {
    Start();
    // The process id keeps test runs at the same time apart, and removing the file makes sure that
    // no options section exists.
    platform::Profile::Get().SetApplication("frame-test-" + std::to_string(getpid()) + "-empty");
    std::filesystem::remove(platform::Profile::Get().GetPath());
    // MakeFrame is avoided because it writes "prompt", and with that the section would exist. This
    // frame is never shown by the test.
    m_frame = std::make_unique<RecordingFrame>(m_fileName);
    ASSERT_TRUE(m_frame->CreateFrame("Tessaline Scenario Editor", {0, 0, 1000, 740}));
    RecordingFrame& frame = *m_frame;
    for (int i = 0; i < kScenarioOptionCount; ++i) {
        const auto option = static_cast<ScenarioOption>(i);
        EXPECT_EQ(frame.GetOption(option), GetScenarioOptionDefault(option))
            << GetScenarioOptionKey(option);
    }
    // The frame goes before the profile is switched, so what it may write on closing cannot land
    // in the new one.
    m_frame.reset();

    NewProfile();
    // A view of 7 is brought back to 3 and a position of -2 to the left, while 5 for a switch
    // counts as on. The zeros are good values and must not be mistaken for missing ones.
    WriteOption("initial", 7);
    WriteOption("info", -2);
    WriteOption("beep", 0);
    WriteOption("smooth", 5);
    WriteOption("confirm", 0);
    MakeFrame();
    EXPECT_EQ(m_frame->GetInitialView(), 3);
    EXPECT_EQ(m_frame->GetHexInfoArea().GetPosition(), kInfoLeft);
    EXPECT_FALSE(m_frame->GetMapWindow().IsBeepOnError());
    EXPECT_TRUE(m_frame->GetMapWindow().IsSmoothScroll());
    EXPECT_FALSE(m_frame->IsConfirmRemovals());
}

TEST_F(ScenarioFrameTest, SavedInitialViewIsTheViewInUseWhileLastViewIsOn) {
    Start();
    WriteOption("last", 1);
    WriteOption("initial", 0);
    WriteOption("info", 2);
    RecordingFrame& frame = MakeFrame();
    EXPECT_EQ(frame.GetMapWindow().GetViewMode(), 0);
    // The view changes from the stored 0 to 1, so the 1 read back below can only come from the
    // view in use.
    frame.SetViewMode(1);
    // Destroy writes the options. The frame object itself stays with the fixture until TearDown.
    m_frame->Destroy();
    EXPECT_EQ(ReadOption("initial"), 1);
    EXPECT_EQ(ReadOption("last"), 1);
    EXPECT_EQ(ReadOption("info"), 2);
    EXPECT_EQ(ReadOption("prompt"), 0);
    // The test never wrote "bases", so this is the default, saved along with the rest.
    EXPECT_EQ(ReadOption("bases"), 1);
}

TEST_F(ScenarioFrameTest, HelpMenuShowsTheContentsTheParameterDataAndTheAboutBox) {
    Start();
    RecordingFrame& frame = MakeFrame();
    frame.ExecuteCommand(kCommandGeneralHelp);
    EXPECT_EQ(platform::HelpViewer::Get().GetTopic(), "Contents");
    // The viewer is shared by the whole process, so it is closed here rather than left open for
    // later tests.
    platform::HelpViewer::Get().Close();

    // The handler is set before the command because the dialog opens inside ExecuteCommand and has
    // to be ended from there.
    m_driver.OnceDialog(CParameterDialog::kTemplateName,
                        [](platform::Dialog& dialog) { dialog.EndDialog(platform::kIdOk); });
    frame.ExecuteCommand(kCommandParameterData);
    EXPECT_EQ(m_driver.GetOpened(), (std::vector<std::string>{CParameterDialog::kTemplateName}));

    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.ExecuteCommand(kCommandAbout);
    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text,
              "Tessaline Scenario Editor, Version 1.06\nScenarios for Farrowmark");
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].caption, "About Tessaline Scenario Editor");
}

TEST_F(ScenarioFrameTest, FirstPaintOpensTheNamedFileOrAsksWhenPromptIsOn) {
    const struct {
        const char* commandLine;
        int prompt;
        bool asks;
        const char* opened;  // the document's file afterwards
        bool read;           // a scenario was read
    } cases[] = {
        {"", 1, true, "corran.scn", true},
        {"", 0, false, "", false},
        // The command line's scenario is read but is not the document's file.
        {"tarrow.scn", 1, false, "", true},
        {"tarrow.scn", 0, false, "", true},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " prompt " + std::to_string(c.prompt));
        // Each case needs its own profile, the option, the reset first paint and the file name all
        // in place before MakeFrame, which runs the first paint itself.
        NewProfile();
        WriteOption("prompt", c.prompt);
        CScenarioFrameCore::ResetFirstPaint();
        m_fileName = CText(c.commandLine);
        // A driver for each case starts with empty lists, so a dialog that nobody answered is
        // charged to the case that opened it.
        platform::DialogDriver driver;
        if (c.asks) {
            driver.AnswerFileDialog({"corran.scn"});
        }
        RecordingFrame& frame = MakeFrame();
        // Only the last part of the path is compared, as the file dialog may give the name with
        // its folder.
        EXPECT_EQ(std::filesystem::path(frame.GetFileName()).filename().string(), c.opened);
        EXPECT_TRUE(driver.GetUnhandled().empty());
        if (*c.opened != '\0') {
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the title begins with the file's name.
            EXPECT_EQ(frame.GetText().rfind(frame.GetFileName() + " - ", 0), 0u);
        }
        if (c.read) {
            // An order of battle with a top-level node proves that a scenario was read, even where
            // the document has no file name.
            EXPECT_NE(frame.GetBattle().m_oob.GetTopLevel().GetFirst(), nullptr);
            EXPECT_NE(frame.GetText().find(frame.GetBattle().GetTitle().str()), std::string::npos);
        }
        // Later paints open nothing more.
        frame.Invalidate();
        m_app.ProcessPending();
        EXPECT_TRUE(driver.GetUnhandled().empty());
        m_frame.reset();
    }
}

TEST_F(ScenarioFrameTest, SelectionFollowsOnTheMapWithOrganisationAndCommandRangeOfVisibleSides) {
    m_fileName = CText("tarrow.scn");
    Start();
    RecordingFrame& frame = MakeFrame();
    CBattle& battle = frame.GetBattle();
    CMapWindow& map = frame.GetMapWindow();
    // A hex led by a commanding leader.
    CHexLocation hex(-1, -1);
    // The break leaves only the inner loop, and the outer one stops because the column is no
    // longer negative. Only the first entry of each stack is looked at.
    for (int column = 0; column < battle.m_map.GetWidth() && hex.m_column < 0; ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CStackEntry* first = battle.GetStack(column, row);
            if (first != nullptr && first->IsCommandingLeader()) {
                hex = CHexLocation(column, row);
                break;
            }
        }
    }
    ASSERT_GE(hex.m_column, 0);
    const CStackEntry& leader = *battle.GetStack(hex.m_column, hex.m_row);
    // The information area lists the units of the hot spot's hex, so SelectAll below depends on
    // this step.
    frame.MoveHotSpot(hex.m_column, hex.m_row);
    CHexInfoArea& info = frame.GetHexInfoArea();

    // Both displays are chosen while nothing has been selected yet, so the node and the hex
    // checked below have to come from the selection.
    map.SetHighlightType(kHighlightOrganisation);
    map.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    info.SelectAll();
    EXPECT_TRUE(map.IsSelected(0, hex.m_column, hex.m_row));
    EXPECT_EQ(map.GetHighlightedNode(), leader.GetOrganisation());
    EXPECT_EQ(map.GetRangeDisplay(), CMapWindow::kOverlayCommandRange);
    EXPECT_EQ(map.GetCommandRangeHex(), hex);

    // The leader's side hidden: no range is shown for it.
    battle.SetAIFogOfWar(leader.GetSide(), true);
    info.SelectNone();
    info.SelectAll();
    EXPECT_EQ(map.GetRangeDisplay(), CMapWindow::kOverlayNone);
}

TEST(ScenarioHelpFileTest, HoldsASectionForEveryDialogCaption) {
    platform::HelpFile help;
    ASSERT_TRUE(help.Load(std::string(SUITE_DATA_DIR) + "/scenedit.hlp"));
    ASSERT_NE(help.GetContents(), nullptr);
    EXPECT_EQ(help.GetContents()->title, "Contents");
    // Find is asked with the words of the caption itself, so a section whose title differs from
    // its dialog's caption fails here.
    for (const char* caption :
         {"Unit Dialog", "Header Dialog", "Description Dialog", "Parameter Data Dialog"}) {
        EXPECT_NE(help.Find(caption), nullptr) << caption;
    }
}

}  // namespace
