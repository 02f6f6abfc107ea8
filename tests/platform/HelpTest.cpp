#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessFixture.h"
#include "SampleApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/HelpViewer.h"

using namespace platform;

TEST(HelpFileTest, SectionsContentsAndKeywords) {
    HelpFile help;
    help.Parse(
        "[Contents]\r\nHow to play\r\n\r\n[Sample Dialog]\nThe sample.\nSecond line.\n\n[Jump "
        "Dialog]\nJump.");
    ASSERT_EQ(help.GetSections().size(), 3u);
    EXPECT_EQ(help.GetContents()->title, "Contents");
    EXPECT_EQ(help.GetContents()->text, "How to play");
    EXPECT_EQ(help.Find("Sample Dialog")->text, "The sample.\r\nSecond line.");
    EXPECT_EQ(help.Find("jump dialog")->title, "Jump Dialog");
    EXPECT_EQ(help.Find("Nothing"), nullptr);
    HelpFile noContents;
    noContents.Parse("text before any title is ignored\n[First]\nA\n[Second]\nB");
    EXPECT_EQ(noContents.GetContents()->title, "First");
    HelpFile empty;
    EXPECT_FALSE(empty.Load("/nonexistent/vondra.hlp"));
    EXPECT_EQ(empty.GetContents(), nullptr);
}

class HelpViewerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterSampleResources();
        m_path = ::testing::TempDir() + "/platform-help-" + std::to_string(::getpid()) + ".hlp";
        std::ofstream(m_path)
            << "[Contents]\nWelcome.\n[Sample Dialog]\nHow to fill in the sample.\n";
        HelpViewer::Get().SetHelpFile(m_path);
        ASSERT_TRUE(m_frame.Create(
            {"Frame", {0, 0, 640, 480}, kStyleCaption | kStyleFrame | kStyleVisible}));
    }
    void TearDown() override {
        HelpViewer::Get().Close();
        std::filesystem::remove(m_path);
    }
    std::string m_path;
    Window m_frame;
};

TEST_F(HelpViewerTest, ContentsKeywordsAndTheHelpButton) {
    EXPECT_TRUE(HelpViewer::Get().ShowContents(&m_frame));
    EXPECT_EQ(HelpViewer::Get().GetTopic(), "Contents");
    EXPECT_TRUE(HelpViewer::Get().IsVisible());
    EXPECT_TRUE(HelpViewer::Get().ShowKeyword("No Such Dialog", &m_frame));
    EXPECT_EQ(HelpViewer::Get().GetTopic(), "Contents");
    // A dialog's Help button opens the section named by its caption.
    DialogDriver driver;
    driver.OnceDialog("SampleDialog", [](Dialog& d) {
        d.PressButton(kIdHelp);
        d.PressButton(kIdCancel);
    });
    SampleDialog dialog;
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(HelpViewer::Get().GetTopic(), "Sample Dialog");
    // An unreadable help file is reported, not shown.
    HelpViewer::Get().SetHelpFile("/nonexistent/vondra.hlp");
    EXPECT_FALSE(HelpViewer::Get().ShowContents(&m_frame));
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "Cannot open the help file /nonexistent/vondra.hlp");
}
