/*
 * Checks the help system from text to window: splitting a help text into titled sections,
 * measuring tab-separated rows so their columns line up, and showing a section in the shared
 * viewer. The viewer tests write a small help file to a scratch path, hand that path to the viewer
 * and open it over a frame, either by a direct call or through a dialog's Help button. The last
 * checks point the viewer at a path that cannot be opened and expect a message box in place of a
 * topic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessFixture.h"
#include "SampleApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/TextLayout.h"
#include "tests/engine/ScratchFolder.h"

using namespace platform;

TEST(HelpFileTest, SectionsContentsAndKeywords) {
    HelpFile help;
    // The text mixes both kinds of line ending, puts blank lines between sections and ends without
    // a line break, so the parser has to cope with each of these.
    help.Parse(
        "[Contents]\r\nHow to play\r\n\r\n[Sample Dialog]\nThe sample.\nSecond line.\n\n[Jump "
        "Dialog]\nJump.");
    ASSERT_EQ(help.GetSections().size(), 3u);
    EXPECT_EQ(help.GetContents()->title, "Contents");
    EXPECT_EQ(help.GetContents()->text, "How to play");
    // The two lines were separated by a bare \n but come back joined by \r\n, and the blank line
    // before the next title is not part of the text.
    EXPECT_EQ(help.Find("Sample Dialog")->text, "The sample.\r\nSecond line.");
    // Lookup ignores case, while the section found keeps the spelling of its own title.
    EXPECT_EQ(help.Find("jump dialog")->title, "Jump Dialog");
    EXPECT_EQ(help.Find("Nothing"), nullptr);
    HelpFile noContents;
    // With no section titled Contents, the first section takes that part.
    noContents.Parse("text before any title is ignored\n[First]\nA\n[Second]\nB");
    EXPECT_EQ(noContents.GetContents()->title, "First");
    HelpFile empty;
    EXPECT_FALSE(empty.Load("/nonexistent/vondra.hlp"));
    EXPECT_EQ(empty.GetContents(), nullptr);
}

// The rows of a table, whatever their cells' widths, start each column at one x, past the widest
// cell before it; lines without tabs do not count.
TEST_F(HeadlessTest, TableTabStopsLineUpTheColumnsOfEveryRow) {
    const Font font;
    const std::string text =
        "Keys:\r\n  N, Ctrl+N\tNext Stack\r\n  keypad 6, Page Down, R\tTurn Clockwise\tR\r\n"
        "  U\tUndo Last Movement\tU\r\nA long line of text without tabs at all, wider than any "
        "cell";
    const int gap = 8;
    // Rows of up to three cells need two stops, as the last column has nothing after it. The
    // second stop counts from the first, not from the left edge.
    const TabStops tabs = TableTabStops(font, text, gap);
    const int first = font.TextWidth("  keypad 6, Page Down, R") + gap;
    ASSERT_EQ(tabs.stops,
              (std::vector<int>{first, first + font.TextWidth("Undo Last Movement") + gap}));
    for (const std::string_view row : {"  N, Ctrl+N\tNext Stack", "  U\tUndo Last Movement\tU"}) {
        // The position just past the first tab is where the second cell begins, and it must be the
        // same x in both rows.
        EXPECT_EQ(TabbedOffset(font, row, row.find('\t') + 1, tabs), first) << row;
    }
    EXPECT_TRUE(TableTabStops(font, "no table\r\nhere", gap).stops.empty());
}

class HelpViewerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterSampleResources();
        m_path = fixture::ScratchFile("help", "platform.hlp");
        // The unnamed stream is destroyed at the end of this statement, which writes the file out
        // before the viewer is given its path.
        std::ofstream(m_path)
            << "[Contents]\nWelcome.\n[Sample Dialog]\nHow to fill in the sample.\n";
        HelpViewer::Get().SetHelpFile(m_path);
        ASSERT_TRUE(m_frame.Create(
            {"Frame", {0, 0, 640, 480}, kStyleCaption | kStyleFrame | kStyleVisible}));
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the viewer closes while the
        // frame it was opened over still exists.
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
    // An unknown keyword still counts as shown: the viewer falls back to the contents.
    EXPECT_TRUE(HelpViewer::Get().ShowKeyword("No Such Dialog", &m_frame));
    EXPECT_EQ(HelpViewer::Get().GetTopic(), "Contents");
    // A dialog's Help button opens the section named by its caption.
    DialogDriver driver;
    // The presses are set up before DoModal because that call returns only once the dialog has
    // ended. Help leaves the dialog open, so Cancel is what ends it.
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
