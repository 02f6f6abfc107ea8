#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/frame/MainMenu.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/Resources.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/platform/HelpReferences.h"

namespace {

// The Help button and F1 of every dialog look its caption up in the game's help file: once the
// whole frame chain has registered its templates, each caption must have its section.
TEST_F(MainFrameTest, EveryRegisteredDialogCaptionHasAHelpSection) {
    MakeFrame(false);
    platform::HelpFile help;
    ASSERT_TRUE(help.Load(std::string(SUITE_DATA_DIR) + "/vondra.hlp"));
    ASSERT_NE(help.GetContents(), nullptr);
    EXPECT_EQ(help.GetContents()->title, "Contents");
    int captions = 0;
    for (const std::string& name : platform::Resources::Get().GetDialogNames()) {
        const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(name);
        ASSERT_NE(t, nullptr) << name;
        if (t->caption.empty()) {
            continue;  // full-screen pictures and the video have no caption and no Help button
        }
        ++captions;
        EXPECT_NE(help.Find(t->caption), nullptr) << name << ": \"" << t->caption << "\"";
    }
    // The frame registers its dialogs; an empty registry would pass the loop vacuously.
    EXPECT_GT(captions, 0);
}

// The help names the menus and items as the game's menu bar shows them (the second menu is
// "Turn" by turns and "Phase" by phases).
TEST_F(MainFrameTest, TheHelpNamesMenusAsTheMenuBarHasThem) {
    MakeFrame(false);
    const platform::MenuTemplate* bar = platform::Resources::Get().FindMenu(kMainMenuName);
    ASSERT_NE(bar, nullptr);
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/vondra.hlp");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(help_references::UnknownMenuReferences(text.str(), bar->items, {{"Phase", "Turn"}}),
              std::vector<std::string>{});
}

// Every dialog's help says what each of its buttons, check boxes and radio buttons does: each
// is named in the section its caption opens.
TEST_F(MainFrameTest, EveryDialogsHelpNamesItsControls) {
    MakeFrame(false);
    platform::HelpFile help;
    ASSERT_TRUE(help.Load(std::string(SUITE_DATA_DIR) + "/vondra.hlp"));
    for (const std::string& name : platform::Resources::Get().GetDialogNames()) {
        const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(name);
        const platform::HelpFile::Section* section =
            t->caption.empty() ? nullptr : help.Find(t->caption);
        if (section == nullptr) {
            continue;  // the caption's own test above asks for the section
        }
        EXPECT_EQ(help_references::UnnamedControls(section->text, *t), std::vector<std::string>{})
            << name << ": \"" << t->caption << "\"";
    }
}

// The key table is a table the viewer lines up: each of its rows holds its key and what the key
// does in two cells, not in blanks that line up only in a fixed-width font.
TEST(GameHelpTest, TheKeyTableIsOneTabbedRowPerKey) {
    platform::HelpFile help;
    ASSERT_TRUE(help.Load(std::string(SUITE_DATA_DIR) + "/vondra.hlp"));
    ASSERT_NE(help.GetContents(), nullptr);
    std::istringstream lines(help.GetContents()->text);
    std::string line;
    while (std::getline(lines, line) && line.rfind("Keys:", 0) != 0) {
    }
    int rows = 0;
    while (std::getline(lines, line) && line != "\r" && !line.empty() && line[0] == ' ') {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
        EXPECT_EQ(line.find("  ", 2), std::string::npos) << "aligned by blanks: " << line;
    }
    EXPECT_GT(rows, 10);
}

}  // namespace
