#include <gtest/gtest.h>

#include <string>

#include "platform/ui/HelpFile.h"
#include "platform/ui/Resources.h"
#include "tests/game/MainFrameFixture.h"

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

}  // namespace
