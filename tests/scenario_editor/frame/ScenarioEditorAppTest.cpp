/*
 * Checks how the editor starts and ends: splitting the command line, finding the game's program in
 * the current folder, making the frame and starting the launcher on exit. The fixture moves the
 * process into a scratch folder where small marker files and a shell script stand for the
 * programs. It gathers message box texts and the file name given to the frame factory, and the
 * tests read these after InitInstance and ExitInstance. The current folder, the hook and the
 * game's row belong to the whole process, so TearDown puts them back.
 */
#include "scenario_editor/frame/ScenarioEditorApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameInfo.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/services/Profile.h"
#include "platform/ui/UiHooks.h"
#include "tests/engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs a test inside a fresh folder (the editor looks for the game in the current one), with a
// scratch profile; restores the folder, the game's row and the hooks afterwards.
class EditorStartTest : public testing::Test {
protected:
    void SetUp() override {
        m_old = fs::current_path();
        m_folder = fixture::ScratchFolder("editor-start");
        // Files left by a run that was cut short, such as "launched" or a program file, would
        // decide the next test's outcome.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
        // The hook holds this, so TearDown has to clear it before the fixture is gone.
        platform::GetUiHooks().messageBox = [this](const std::string& text,
                                                   const std::string& caption, unsigned) {
            m_messages.push_back(caption + ": " + text);
            return std::optional<int>(1);
        };
    }
    void TearDown() override {
        platform::GetUiHooks().messageBox = nullptr;
        fs::current_path(m_old);
        fs::remove_all(m_folder);
        FillGameValues(kThisGameIndex);
    }

    void Touch(const std::string& name) { std::ofstream(m_folder / name) << "program\n"; }
    // A launcher that records how many arguments it got.
    void StubLauncher() {
        // The script writes a temporary file and renames it, so whoever waits for "launched" finds
        // it complete.
        std::ofstream(m_folder / "quillorn")
            << "#!/bin/sh\necho \"$#\" > launched.tmp && mv launched.tmp launched\n";
        fs::permissions(m_folder / "quillorn", fs::perms::owner_all);
    }
    std::string AwaitLaunch() {
        // The launcher runs by itself, so this polls for up to 500 * 10 ms, about five seconds.
        // After that the file cannot be opened and the empty result fails the comparison.
        for (int attempt = 0; attempt < 500 && !fs::exists(m_folder / "launched"); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(m_folder / "launched");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An editor on a started headless backend whose frames record the file they were made for.
    std::unique_ptr<CScenarioEditorApp> MakeApp(std::string commandLine, bool frameFails = false) {
        // The name is noted even when the factory then answers null, and "(no frame)" remains if
        // it was never called.
        auto app = std::make_unique<CScenarioEditorApp>(
            [this, frameFails](const CText& fileName) -> std::unique_ptr<platform::Frame> {
                m_frameFile = fileName.str();
                return frameFails ? nullptr : std::make_unique<platform::Frame>();
            });
        std::string error;
        EXPECT_TRUE(app->Start(
            std::make_unique<platform::HeadlessBackend>(platform::Size{640, 480}), &error))
            << error;
        app->SetCommandLine(std::move(commandLine));
        return app;
    }

    fs::path m_old;
    fs::path m_folder;
    std::vector<std::string> m_messages;
    std::string m_frameFile = "(no frame)";
};

}  // namespace

TEST(ScenarioEditorAppTest, CommandLineSwitchGroupsAndFileName) {
    struct Case {
        const char* line;
        const char* file;
        bool launcher;
    };
    // A group of q alone and a bare "-" leave the launcher off, while "-f" or a file name turns it
    // on. In "  -f -q my file.scn" the later -q does not take back what -f asked for, and the name
    // keeps its inner space.
    const Case cases[] = {
        {"", "", false},
        {"-f", "", true},
        {"-xyz name.scn", "name.scn", true},
        {"  -f -q my file.scn", "my file.scn", true},
        {"-a\tb c", "c", true},  // a tab does not end the switch group
        {"plain.scn\r\nrest", "plain.scn", true},
        {"-q", "", false},
        {"-", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        CScenarioEditorApp app(nullptr);
        app.ParseCommandLine(c.line);
        EXPECT_EQ(app.GetFileName(), c.file);
        EXPECT_EQ(app.StartsLauncher(), c.launcher);
    }
}

TEST_F(EditorStartTest, SetUpGameNamesTheProfileAfterTheRowAndFillsItsValues) {
    SetUpGame(2);
    EXPECT_EQ(CurrentGame().m_gameIndex, 2);
    EXPECT_EQ(CurrentGame().m_title, "Quenmoor");
    EXPECT_FALSE(CurrentGame().m_snow);
    const std::string path = platform::Profile::Get().GetPath();
    EXPECT_NE(path.find("Ostrevane"), std::string::npos) << path;
    EXPECT_NE(path.find("orvain"), std::string::npos) << path;
    SetUpGame(kThisGameIndex);
    EXPECT_NE(platform::Profile::Get().GetPath().find("vondra"), std::string::npos);
}

TEST_F(EditorStartTest, WithoutAGameProgramTheMessageComesFirstAndNoLauncherStarts) {
    // Neither a text file nor a folder with a program's name counts as the program. The launcher
    // is there, so a missing one cannot be why nothing starts.
    Touch("tamsel.txt");
    fs::create_directories(m_folder / "vondra");
    StubLauncher();
    auto app = MakeApp("-f name.scn");
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(m_messages,
              std::vector<std::string>{
                  "Configuration Error: Cannot determine main program in this directory"});
    EXPECT_EQ(m_frameFile, "(no frame)");
    EXPECT_FALSE(app->StartsLauncher());  // the command line was never read
    app->ExitInstance();
}

TEST_F(EditorStartTest, StartUpShowsTheFrameAndExitStartsTheLauncherWithNoArguments) {
    Touch("vondra");
    Touch("wendrow.exe");
    StubLauncher();
    auto app = MakeApp("-xyz name.scn");
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_frameFile, "name.scn");
    EXPECT_EQ(CurrentGame().m_gameIndex, 1);
    ASSERT_NE(app->GetFrame(), nullptr);
    EXPECT_TRUE(app->GetFrame()->IsMaximized());
    EXPECT_EQ(app->GetMainWindow(), app->GetFrame());
    app->ExitInstance();
    // The script prints its argument count: "-xyz name.scn" is not passed on.
    EXPECT_EQ(AwaitLaunch(), "0\n");
}

TEST_F(EditorStartTest, AFailedFrameStillStartsTheLauncherAndAMissingOneIsSilent) {
    Touch("pellick.exe");
    StubLauncher();
    auto app = MakeApp("-f", true);
    EXPECT_FALSE(app->InitInstance());
    app->ExitInstance();
    EXPECT_EQ(AwaitLaunch(), "0\n");

    app.reset();
    fs::remove(m_folder / "quillorn");
    auto quiet = MakeApp("-f");
    ASSERT_TRUE(quiet->InitInstance());
    EXPECT_EQ(quiet->ExitInstance(), 0);
    EXPECT_TRUE(m_messages.empty());
    // The direct call reports the failure that ExitInstance passed over in silence.
    EXPECT_FALSE(StartCampaignLauncher());
}
