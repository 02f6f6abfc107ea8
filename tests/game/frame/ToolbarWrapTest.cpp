// Where the toolbar breaks into rows: at separators, judged on the one-row positions.
#include "game/frame/ToolbarWrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/ui/Frame.h"

namespace {

using platform::ToolbarButton;

// Three buttons, a separator, seven buttons, a separator, one button: the campaign editor's
// bar. In one row its entries end at 29, 56, 83, 91, 118, ... 280, 288 and 315 pixels.
std::vector<ToolbarButton> EditorBar() {
    std::vector<ToolbarButton> buttons;
    int command = 1;
    for (int group : {3, 7, 1}) {
        if (!buttons.empty()) {
            buttons.push_back({});
        }
        for (int i = 0; i < group; ++i) {
            buttons.push_back({command, command - 1});
            ++command;
        }
    }
    return buttons;
}

// A bar of 27 x 26 buttons on a frame of a started headless application.
class ToolbarWrap : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_app.Start(std::make_unique<platform::HeadlessBackend>(), &error)) << error;
        ASSERT_TRUE(m_frame.CreateFrame("Wrap", {0, 0, 800, 200}));
        ASSERT_TRUE(toolbar.CreateBar(m_frame));
    }
    void TearDown() override { m_frame.Destroy(); }

    platform::Application m_app;
    platform::Frame m_frame;
    platform::Toolbar toolbar;
};

std::vector<int> Marks(const platform::Toolbar& toolbar) {
    std::vector<int> marks;
    for (int i = 0; i < toolbar.GetButtonCount(); ++i) {
        if (toolbar.GetButton(i)->wrap) {
            marks.push_back(i);
        }
    }
    return marks;
}

TEST_F(ToolbarWrap, MarksTheLastSeparatorBeforeEveryEntryThatReachesTheEdge) {
    const struct {
        int width;
        std::vector<int> marks;
    } cases[] = {
        {1024, {}},     {329, {}},  // the last button ends at 315, and 315 + 13 stays short of it
        {328, {11}},                // ... and reaches this one
        {200, {3, 11}},             // the fifth button of the middle group reaches it
        {50, {3, 11}},  // the second button reaches it before any separator: no mark for it
    };
    toolbar.SetButtons(EditorBar());
    for (const auto& c : cases) {
        WrapToolbar(toolbar, c.width);
        EXPECT_EQ(Marks(toolbar), c.marks) << c.width;
    }
}

TEST_F(ToolbarWrap, MarksOfANarrowFrameGoWhenItWidensAndTheRowsFollowThem) {
    toolbar.SetButtons(EditorBar());
    const int oneRow = toolbar.GetHeight();
    WrapToolbar(toolbar, 200);
    // The middle group starts the second row, the help button the third.
    EXPECT_EQ(toolbar.GetButtonRect(4).left, toolbar.GetButtonRect(0).left);
    EXPECT_EQ(toolbar.GetButtonRect(4).top, toolbar.GetButtonRect(0).bottom);
    EXPECT_EQ(toolbar.GetButtonRect(12).top, toolbar.GetButtonRect(4).bottom);
    EXPECT_EQ(toolbar.GetHeight(), oneRow + 2 * toolbar.GetButtonRect(0).Height());
    WrapToolbar(toolbar, 800);
    EXPECT_TRUE(Marks(toolbar).empty());
    EXPECT_EQ(toolbar.GetHeight(), oneRow);
}

TEST_F(ToolbarWrap, ASeparatorInFirstPlaceNeverWraps) {
    toolbar.SetButtons({{}, {1, 0}, {2, 1}, {3, 2}});
    WrapToolbar(toolbar, 40);
    EXPECT_TRUE(Marks(toolbar).empty());
}

}  // namespace
