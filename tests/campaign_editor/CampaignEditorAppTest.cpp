// The campaign editor's whole start in a game folder of its own: with a file on the command
// line, with none (the Open dialog), and in a folder without the game.
#include "campaign_editor/CampaignEditorApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "campaign_editor/CampaignFrame.h"
#include "engine/GameInfo.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "tests/engine/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class CampaignEditorAppTest : public testing::Test {
protected:
    void SetUp() override {
        m_old = fs::current_path();
        m_folder = fixture::ScratchFolder("campedit-start");
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
#ifdef SUITE_DATA_DIR
        fs::copy_file(fs::path(SUITE_DATA_DIR) / "demo.cpd", m_folder / "demo.cpd");
        fs::copy(fs::path(SUITE_DATA_DIR) / "Editor", m_folder / "Editor",
                 fs::copy_options::recursive);
#endif
        fs::current_path(m_folder);
    }
    void TearDown() override {
        fs::current_path(m_old);
        fs::remove_all(m_folder);
        FillGameValues(kThisGameIndex);
    }

    // Starts the editor as the program does, up to its main loop; answers OnStart's answer.
    bool Start(CCampaignEditorApp& app, const std::string& commandLine) {
        std::string error;
        EXPECT_TRUE(app.Start(std::make_unique<platform::HeadlessBackend>(), &error)) << error;
        app.SetCommandLine(commandLine);
        const bool started = app.OnStart();
        // What the main loop does first.
        app.ProcessPending();
        return started;
    }

    fs::path m_old;
    fs::path m_folder;
};

TEST_F(CampaignEditorAppTest, AFileNamedAfterBlanksOpensInTheMaximisedFrame) {
    std::ofstream("vondra") << "";
    platform::DialogDriver driver;
    CCampaignEditorApp app;
    ASSERT_TRUE(Start(app, "  demo.cpd"));
    CCampaignFrame* frame = app.GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app.GetMainWindow(), frame);
    EXPECT_TRUE(frame->IsMaximized());
    EXPECT_EQ(frame->GetText(), "Tessaline Campaign Editor - demo.cpd");
    // The profile lies under the maker's key.
    const std::string profile = platform::Profile::Get().GetPath();
    EXPECT_TRUE(profile.ends_with("/Ostrevane/campedit.ini")) << profile;
    EXPECT_GE(frame->GetTree().GetRoots().front()->GetChildren().size(), 3u);
    EXPECT_TRUE(driver.GetOpened().empty());
    EXPECT_TRUE(driver.GetUnhandled().empty());
    // The large icon went to the screen window.
    EXPECT_EQ(static_cast<platform::HeadlessBackend&>(app.GetBackend()).GetIcon().GetSize(),
              (platform::Size{32, 32}));
    app.OnExit();
}

TEST_F(CampaignEditorAppTest, NoArgumentOpensTheOpenDialogAtTheFirstPaint) {
    std::ofstream("vondra") << "";
    platform::DialogDriver driver;
    driver.AnswerFileDialog({"demo.cpd"});
    CCampaignEditorApp app;
    ASSERT_TRUE(Start(app, ""));
    ASSERT_NE(app.GetFrame(), nullptr);
    EXPECT_EQ(app.GetFrame()->GetText(), "Tessaline Campaign Editor - demo.cpd");
    EXPECT_GE(app.GetFrame()->GetCampaign().m_situations.GetCount(), 3u);
    EXPECT_TRUE(driver.GetUnhandled().empty());
    app.OnExit();
}

TEST_F(CampaignEditorAppTest, WithoutTheGameItSaysSoAndMakesNoWindow) {
    fs::create_directory("vondra");  // a folder does not count
    platform::DialogDriver driver;
    CCampaignEditorApp app;
    EXPECT_FALSE(Start(app, "demo.cpd"));
    EXPECT_EQ(app.GetFrame(), nullptr);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Cannot determine main program in this directory");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Configuration Error");
    app.OnExit();
}

}  // namespace
