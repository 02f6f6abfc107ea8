// The game's application object: the command line the launcher and a lobby start it with, the
// start-up, and the launcher it starts again at exit.
#include "game/app/GameApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameInfo.h"
#include "game/app/GameContext.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Program.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHooks.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/game/MainFrameFixture.h"

namespace {

namespace fs = std::filesystem;

// Each row parses into a new CGameApp, so no switch of one line can carry over into the next.
// ReadCommandLine runs here without a backend or a frame.
TEST(GameCommandLineTest, SwitchGroupsModesAndTheFileName) {
    struct Case {
        const char* line;
        int mode;
        bool open;
        bool campaign;
        int side;
        const char* file;
        bool launcher;
        bool valid;
    };
    // In "-ok 1 camp" the "o" sets open, the "k" sets campaign and takes 1 as the side, and "camp"
    // is left as the file name. A mode letter replaces the mode before it, within a group as well
    // as across groups. The file name keeps its inner and trailing blanks, but a line break ends
    // it.
    const Case cases[] = {
        {"", 0, false, false, 0, "", false, true},
        {"-f", 0, false, false, 0, "", true, true},
        {"-l", 6, false, false, 0, "", false, true},
        {"-l name", 6, false, false, 0, "name", true, true},
        {"-e game.bte", 3, false, false, 0, "game.bte", true, true},
        {"-k 0 name", 0, false, true, 0, "name", true, true},
        {"-ok 1 camp", 0, true, true, 1, "camp", true, true},
        {"-k 1o name", 0, true, true, 1, "name", true, true},  // the group goes on after it
        {"-k1 name", 0, false, true, 1, "name", true, true},
        {"-e -o name", 3, true, false, 0, "name", true, true},
        {"-eo name", 3, true, false, 0, "name", true, true},
        {"-ch", 1, false, false, 0, "", true, true},  // the last mode wins
        {"-h -c", 2, false, false, 0, "", true, true},
        {"-t", 5, false, false, 0, "", true, true},
        {"-E -K -O", 0, false, false, 0, "", false, true},  // capitals are no switches
        {"-l\tabd", 6, false, false, 0, "", false, true},   // a tab is part of the group
        {"-e\to x.bte", 3, true, false, 0, "x.bte", true, true},
        {"  -f   name with  blanks ", 0, false, false, 0, "name with  blanks ", true, true},
        {"name\nrest", 0, false, false, 0, "name", true, true},
        {"-k 2 camp", 0, false, true, 2, "camp", true, false},
        {"-k -1 camp", 0, false, true, -1, "camp", true, false},
        {"-k camp", 0, false, true, 0, "camp", true, false},  // no number after the "k"
        {"-k", 0, false, true, 0, "", true, false},
        {"-k 99999999999 camp", 0, false, true, 0, "camp", true, false},
    };
    for (const Case& c : cases) {
        // PrintToString writes the tab and the line break as escapes, so the trace of a failed row
        // stays on one readable line.
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        CGameApp app;
        app.ReadCommandLine(c.line);
        EXPECT_EQ(app.GetStartMode(), c.mode);
        EXPECT_EQ(app.IsOpen(), c.open);
        EXPECT_EQ(app.IsCampaign(), c.campaign);
        // For a refused side the table's number is not checked: "-k 99999999999 camp" does not fit
        // an int, and only the refusal matters.
        if (c.valid) {
            EXPECT_EQ(app.GetCampaignSide(), c.side);
        }
        EXPECT_EQ(app.GetFileName(), c.file);
        EXPECT_EQ(app.IsReturnToLauncher(), c.launcher);
        EXPECT_EQ(app.IsCampaignSideValid(), c.valid);
    }
}

// A frame whose window cannot be made.
class CFailingFrame : public platform::Frame {
protected:
    // Refusing creation here is how a test gets InitInstance to fail after the command line has
    // been accepted.
    bool OnCreate() override { return false; }
};

// Runs a test in a fresh folder (pictures from the game folder) with a stub launcher that records
// its arguments one a line; a scratch profile; the process's values put back afterwards.
class GameStartTest : public testing::Test {
protected:
    // The old working folder is saved before the process moves, since TearDown has to return to
    // it. Clearing the scratch folder first keeps a "launched" file left by an interrupted run
    // from passing for a new launch.
    void SetUp() override {
        m_old = fs::current_path();
        m_folder = fixture::ScratchFolder("game-start");
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        UseScratchProfile(std::string("app-") + name);
        // Written after UseScratchProfile, so it lands in the scratch profile. With the
        // introduction off, start-up opens no dialogs for it; the test that wants them sets the
        // value back to 1.
        platform::Profile::Get().WriteInt("Options", "intro", 0);
        SetPictureFolder(SUITE_DATA_DIR);
        ResetGameContext();
    }
    // The process leaves the scratch folder before it is deleted, or its working folder would no
    // longer exist for the next test.
    void TearDown() override {
        fs::current_path(m_old);
        fs::remove_all(m_folder);
        SetPictureFolder(".");
        ResetGameContext();
        FillGameValues(kThisGameIndex);
    }

    // The script writes launched.tmp and then renames it, so AwaitLaunch never reads a
    // half-written record. Without arguments the loop still creates an empty file, which tells a
    // bare launch ("") from none at all. The stream is a temporary that closes at the end of its
    // statement, so the script is complete before it can be run.
    void StubLauncher(const char* name = "quillorn") {
        std::ofstream(m_folder / name) << "#!/bin/sh\n"
                                          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done"
                                          " > launched.tmp && mv launched.tmp launched\n";
        fs::permissions(m_folder / name, fs::perms::owner_all);
    }
    // The launcher's arguments, or "(not started)".
    std::string AwaitLaunch() {
        // The launcher is a process of its own and may finish after ExitInstance returns, hence
        // the polling: 500 waits of 10 ms, about five seconds at most.
        for (int attempt = 0; attempt < 500 && !fs::exists(m_folder / "launched"); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(m_folder / "launched")) {
            return "(not started)";
        }
        std::ifstream in(m_folder / "launched");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // An application on a started headless backend whose frames fail or count their start-ups.
    std::unique_ptr<CGameApp> MakeApp(std::string commandLine, bool frameFails = false) {
        // The factory notes what it was asked for as file|mode|, then open, campaign and side run
        // together. It captures the fixture, so the application must not outlive the test.
        auto app = std::make_unique<CGameApp>(
            [this, frameFails](std::string_view file, int mode, bool open, bool campaign,
                               int side) -> std::unique_ptr<platform::Frame> {
                m_made = std::string(file) + "|" + std::to_string(mode) + "|" +
                         std::to_string(open) + std::to_string(campaign) + std::to_string(side);
                if (frameFails) {
                    return std::make_unique<CFailingFrame>();
                }
                return std::make_unique<CCountingMainFrame>(campaign);
            });
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so a failed start is
        // recorded and the test goes on.
        EXPECT_TRUE(app->Start(
            std::make_unique<platform::HeadlessBackend>(platform::Size{1024, 768}), &error))
            << error;
        // InitInstance is left to the caller, which can still change the program name or install
        // hooks before start-up.
        app->SetCommandLine(std::move(commandLine));
        return app;
    }

    fs::path m_old;
    fs::path m_folder;
    // Keeps this text until the factory is called, which is how a test proves that start-up
    // stopped before asking for a frame.
    std::string m_made = "(no frame)";
};

TEST_F(GameStartTest, StartUpSetsTheGameUpAndShowsTheFrameMaximised) {
    auto app = MakeApp("-ok 1 camp");
    // Loads the values of index 2 first, so the index and title checked below have to come from
    // InitInstance.
    FillGameValues(2);
    ASSERT_TRUE(app->InitInstance());
    // The two literals join to "camp|0|111": file camp, mode 0, then open, campaign and side 1.
    EXPECT_EQ(m_made,
              "camp|0|11"
              "1");
    EXPECT_EQ(CurrentGame().m_gameIndex, kThisGameIndex);
    EXPECT_EQ(CurrentGame().m_title, "Farrowmark");
    EXPECT_EQ(platform::HelpViewer::Get().GetHelpFile(), "vondra.hlp");
    const std::string profile = platform::Profile::Get().GetPath();
    // Only the end of the path is compared, because the folders above it depend on the machine.
    EXPECT_TRUE(profile.ends_with("/Ostrevane/vondra.ini")) << profile;
    ASSERT_NE(app->GetFrame(), nullptr);
    EXPECT_TRUE(app->GetFrame()->IsMaximized());
    EXPECT_EQ(app->GetMainWindow(), app->GetFrame());
    EXPECT_EQ(app->GetFrame()->GetText(), "Farrowmark");
    // The screen window wears the large icon and the title.
    const auto& backend = dynamic_cast<platform::HeadlessBackend&>(app->GetBackend());
    EXPECT_EQ(backend.GetIcon().GetSize(), (platform::Size{32, 32}));
    EXPECT_EQ(backend.GetTitle(), "Farrowmark");
    app->ExitInstance();
    EXPECT_EQ(app->GetFrame(), nullptr);
}

// ProgramNameOf drops the folder and the ".exe", and what remains names the ini file.
// SetProgramName has to come before InitInstance, which selects the profile.
TEST_F(GameStartTest, TheProfileIsNamedAfterTheProgramFile) {
    EXPECT_EQ(platform::ProgramNameOf("./bin/vondra.exe"), "vondra");
    EXPECT_EQ(platform::ProgramNameOf("/opt/games/farrow"), "farrow");
    auto app = MakeApp("");
    app->SetProgramName(platform::ProgramNameOf("/opt/games/farrow"));
    ASSERT_TRUE(app->InitInstance());
    const std::string profile = platform::Profile::Get().GetPath();
    EXPECT_TRUE(profile.ends_with("/Ostrevane/farrow.ini")) << profile;
    app->ExitInstance();
}

TEST_F(GameStartTest, TheScreenWindowHasTheTitleWhileTheFramesCreationShowsTheIntroduction) {
    platform::Profile::Get().WriteInt("Options", "intro", 1);
    auto app = MakeApp("");
    const auto& backend = dynamic_cast<platform::HeadlessBackend&>(app->GetBackend());
    std::vector<std::string> titles;
    // Each dialog is ended as soon as it opens, since nobody is there to close it. The title is
    // recorded first, while the frame is still being created.
    platform::GetUiHooks().dialogOpened = [&](platform::Dialog& dialog) {
        titles.push_back(backend.GetTitle());
        dialog.EndDialog(platform::kIdCancel);
    };
    platform::GetUiHooks().messageBox = [&](const std::string&, const std::string&, unsigned) {
        titles.push_back(backend.GetTitle());
        return std::optional<int>(platform::kIdOk);
    };
    const bool started = app->InitInstance();
    // The hooks refer to locals of this test, so they are cleared before any ASSERT can return
    // early and leave them dangling.
    platform::GetUiHooks() = platform::UiHooks{};
    ASSERT_TRUE(started);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Farrowmark");
    app->ExitInstance();
}

TEST_F(GameStartTest, TheLauncherGetsItsArgumentsAsAVector) {
    struct Case {
        const char* line;
        int result;
        int state;
        const char* arguments;
    };
    // Arguments are passed once the result is not -1 or the state is not 0: result -1 with state 2
    // still gives "-k", "-1", "2", "camp". The name with blanks and a semicolon arrives as one
    // argument, so no shell has split or run it.
    const Case cases[] = {
        {"-f", -1, 0, ""},
        {"-k 0 camp", 3, 0, "-k\n3\n0\ncamp\n"},
        {"-ek 0 camp", -1, 2, "-k\n-1\n2\ncamp\n"},
        {"-k 1 my camp; rm -rf x", 4, 0, "-k\n4\n0\nmy camp; rm -rf x\n"},
        {"-k 1 camp", -1, 0, ""},  // no result and no state: the bare launcher
    };
    StubLauncher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The record of the row before would otherwise satisfy AwaitLaunch at once.
        fs::remove(m_folder / "launched");
        auto app = MakeApp(c.line);
        ASSERT_TRUE(app->InitInstance());
        // Stands in for a finished campaign. ExitInstance reads both values, so they must be set
        // before it.
        GetGameContext().campaignResult = c.result;
        GetGameContext().campaignState = c.state;
        app->ExitInstance();
        EXPECT_EQ(AwaitLaunch(), c.arguments);
        ResetGameContext();
    }
}

// A campaign result is set as well, to show that it does not bring the launcher back by itself
// when the command line did not ask for it.
TEST_F(GameStartTest, NoSwitchAndNoNameStartNoLauncher) {
    StubLauncher();
    for (const char* line : {"", "-l"}) {
        SCOPED_TRACE(line);
        auto app = MakeApp(line);
        ASSERT_TRUE(app->InitInstance());
        GetGameContext().campaignResult = 4;
        app->ExitInstance();
    }
    // A missing file means nothing right after the exit, so a script that was started gets 100 ms
    // to write it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_folder / "launched"));
}

// Only "quillorn.exe" exists in the folder, so a launch shows that this name is tried too. The
// launch belongs to ExitInstance, which therefore runs even after InitInstance has returned false.
TEST_F(GameStartTest, AFailedWindowStillStartsTheLauncherAndTheExeNameIsTried) {
    StubLauncher("quillorn.exe");
    auto app = MakeApp("-f", true);
    EXPECT_FALSE(app->InitInstance());
    app->ExitInstance();
    EXPECT_EQ(AwaitLaunch(), "");
}

// No stub is written, and the result of 2 makes this an exit that would pass arguments. The driver
// exists before the application, so it would also catch a box shown during start-up.
TEST_F(GameStartTest, AMissingLauncherIsSilent) {
    platform::DialogDriver driver;
    auto app = MakeApp("-k 0 camp");
    ASSERT_TRUE(app->InitInstance());
    GetGameContext().campaignResult = 2;
    const auto boxes = driver.GetMessageBoxes().size();
    app->ExitInstance();
    EXPECT_EQ(driver.GetMessageBoxes().size(), boxes);
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}

// One line has a side outside 0 and 1, the other has no number at all. Both are refused before the
// frame factory is called, and the launcher then gets no arguments.
TEST_F(GameStartTest, AnInvalidCampaignSideIsRefusedAndTheBareLauncherStillStarts) {
    StubLauncher();
    for (const char* line : {"-k 2 camp", "-k camp"}) {
        SCOPED_TRACE(line);
        fs::remove(m_folder / "launched");
        // A new driver for each line starts the count of boxes at zero, and its answer must be
        // ready before InitInstance opens the box.
        platform::DialogDriver driver;
        driver.AnswerMessageBox(platform::kIdOk);
        auto app = MakeApp(line);
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(m_made, "(no frame)");
        ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Invalid campaign side on command line");
        EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Farrowmark");
        app->ExitInstance();
        EXPECT_EQ(AwaitLaunch(), "");
    }
}

}  // namespace
