/*
 * Rests, presses and moves the pointer over a modeless dialog of two buttons and checks when the
 * watch shows or hides the hint of one of them. The watch looks at the pointer by polling, so time
 * has to pass in poll periods with a Pump after each, which Wait does. SetUp creates the dialog
 * before Watch is called, and the watch ends by itself once that window is destroyed.
 */
#include "platform/ui/ControlTips.h"

#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/ui/Dialog.h"

using namespace platform;

namespace {

constexpr int kHinted = 101;
constexpr int kPlain = 102;

// The rectangles are in dialog units, so the tests ask the created controls for their pixel
// positions. The buttons lie apart, and moving from one to the other is a real leave.
DialogTemplate TwoButtons() {
    DialogTemplate t;
    t.name = "TipsDialog";
    t.caption = "Tips";
    t.rect = {0, 0, 120, 40};
    t.controls = {
        {ControlKind::kPushButton, kHinted, "Begin", Rect::FromSize(5, 5, 40, 14), kControlTabStop},
        {ControlKind::kPushButton, kPlain, "End", Rect::FromSize(60, 5, 40, 14), kControlTabStop},
    };
    return t;
}

}  // namespace

class ControlTipsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_dialog.CreateModeless(nullptr));
        m_tips.SetTip(kHinted, "To Start");
        ASSERT_TRUE(m_tips.Watch(m_dialog));
        Pump();
    }

    // The middle of a control, on the screen.
    Point Middle(int id) const {
        const Rect r = m_dialog.GetControl(id)->GetWindowRect();
        return {r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    // Rounds up to whole poll periods. One large jump of the clock would not give the watch its
    // separate looks at the pointer.
    void Wait(std::uint64_t ms) {
        for (std::uint64_t waited = 0; waited < ms; waited += ControlTips::kPollPeriod) {
            Backend().AdvanceTime(ControlTips::kPollPeriod);
            Pump();
        }
    }

    // Declared before the tips, so it is destroyed after them and outlives the watch on it.
    Dialog m_dialog{TwoButtons()};
    ControlTips m_tips;
};

TEST_F(ControlTipsTest, AHintShowsAfterTheRestAndGoesOnLeavingOrPressing) {
    Backend().MouseMove(Middle(kHinted));
    // The delay alone is not enough: the hint appears one poll later, which the next Wait
    // supplies.
    Wait(Tooltip::kDelay);
    EXPECT_EQ(m_tips.GetShownTip(), "") << "shown before the pointer has rested";
    Wait(ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "To Start");
    // Drawn on the screen below the pointer.
    const Point under{Middle(kHinted).x + 4, Middle(kHinted).y + 24};
    // The mask drops the bits above the colour, which may differ between the screen and the system
    // colour.
    EXPECT_EQ(App().GetScreen().GetPixel(under.x, under.y) & kRgbMask,
              GetSystemColor(SystemColor::kInfoBackground) & kRgbMask);

    // A control without a hint shows none, however long the pointer rests.
    Backend().MouseMove(Middle(kPlain));
    Wait(ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "");
    Wait(2 * Tooltip::kDelay);
    EXPECT_EQ(m_tips.GetShownTip(), "");

    // Back on the hinted button, then pressed: hidden, and not shown again on this visit.
    Backend().MouseMove(Middle(kHinted));
    Wait(Tooltip::kDelay + ControlTips::kPollPeriod);
    ASSERT_EQ(m_tips.GetShownTip(), "To Start");
    Backend().MouseDown(Middle(kHinted));
    Wait(ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "");
    Backend().MouseUp(Middle(kHinted));
    // The pointer has not left the button, so even twice the delay brings nothing; the hint
    // returns after a visit elsewhere.
    Wait(2 * Tooltip::kDelay);
    EXPECT_EQ(m_tips.GetShownTip(), "");

    // Off the dialog: hidden; the next visit shows it again.
    Backend().MouseMove({600, 450});
    Wait(ControlTips::kPollPeriod);
    Backend().MouseMove(Middle(kHinted));
    Wait(Tooltip::kDelay + ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "To Start");
    Backend().MouseMove({600, 450});
    Wait(ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "");
}

TEST_F(ControlTipsTest, ACoveredControlShowsNoHintAndTheWatchEndsWithItsWindow) {
    Window cover;
    const Rect r = m_dialog.GetControl(kHinted)->GetWindowRect();
    // Reaches 4 pixels past the button on all sides, so the pointer is over the cover while still
    // inside the button's rectangle.
    ASSERT_TRUE(cover.Create({"Cover",
                              {r.left - 4, r.top - 4, r.right + 4, r.bottom + 4},
                              kStyleBorder | kStyleVisible}));
    Backend().MouseMove(Middle(kHinted));
    Wait(2 * Tooltip::kDelay);
    EXPECT_EQ(m_tips.GetShownTip(), "");
    cover.Destroy();
    // The pointer does not move here: uncovering the button is enough to start the rest, with one
    // poll more than in the plain case.
    Wait(Tooltip::kDelay + 2 * ControlTips::kPollPeriod);
    EXPECT_EQ(m_tips.GetShownTip(), "To Start");

    EXPECT_EQ(m_tips.GetTip(kPlain), "");
    // An empty text takes the hint away, and the control then reads like one that had none.
    m_tips.SetTip(kHinted, "");
    EXPECT_EQ(m_tips.GetTip(kHinted), "");

    m_dialog.Destroy();
    Wait(ControlTips::kPollPeriod);
    EXPECT_FALSE(m_tips.IsWatching());
    EXPECT_EQ(m_tips.GetShownTip(), "");
}
