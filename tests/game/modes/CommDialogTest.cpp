#include "game/modes/CommDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Screenshot.h"
#include "platform/ui/EditBox.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// The frame side of the send callback: what it read from the dialog each time.
struct Sender {
    const CCommDialog* dialog = nullptr;
    std::vector<std::pair<std::string, bool>> sent;
    void Send() { sent.emplace_back(dialog->GetMessage().str(), dialog->IsSideOnly()); }
};

}  // namespace

class CommDialogTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        HeadlessTest::SetUp();
        CCommDialog::RegisterTemplate();
        ASSERT_TRUE(m_frame.Create(
            {"Frame",
             {0, 0, 800, 600},
             platform::kStyleCaption | platform::kStyleFrame | platform::kStyleVisible}));
        m_sender.dialog = &m_dialog;
        ASSERT_TRUE(m_dialog.CreateModeless(&m_frame, false));
    }
    void TearDown() override {
        m_dialog.Destroy();
        m_frame.Destroy();
    }

    // Types a line into the input as a person does and presses Enter.
    void Say(const std::string& line) {
        m_dialog.GetEdit(CCommDialog::kInputId)->SetFocus();
        Backend().Type(line);
        Backend().PressKey(platform::Key::kReturn);
        Pump();
    }

    platform::Window m_frame;
    Sender m_sender;
    CCommDialog m_dialog{NewMemberCallback(&m_sender, &Sender::Send)};
};

TEST_F(CommDialogTest, SentLinesShowTheSenderPlainOrInBracketsForOnesOwnSide) {
    m_dialog.SetSenderName("Anne");
    EXPECT_FALSE(m_dialog.IsShown());
    Say("Hold the ridge");
    m_dialog.CheckButton(CCommDialog::kSideOnlyId, true);
    Say("Guns to the left");
    ASSERT_EQ(m_sender.sent.size(), 2u);
    EXPECT_EQ(m_sender.sent[0], (std::pair<std::string, bool>{"Anne: Hold the ridge", false}));
    EXPECT_EQ(m_sender.sent[1], (std::pair<std::string, bool>{"(Anne): Guns to the left", true}));
    EXPECT_EQ(m_dialog.GetHistory(), "Anne: Hold the ridge\r\n(Anne): Guns to the left");
    EXPECT_EQ(m_dialog.GetControlText(CCommDialog::kInputId), "");
    EXPECT_TRUE(m_dialog.IsShown());
}

TEST_F(CommDialogTest, TheHistoryKeepsItsLast1023Characters) {
    const std::string first(1000, 'a');
    const std::string fits(21, 'b');  // 1000 + CR LF + 21 = 1023: kept whole
    m_dialog.AddText(first);
    m_dialog.AddText(fits);
    EXPECT_EQ(m_dialog.GetHistory(), first + "\r\n" + fits);
    // One more character and its line break push the three oldest out.
    m_dialog.AddText("c");
    const std::string expected = (first + "\r\n" + fits + "\r\nc").substr(3);
    EXPECT_EQ(m_dialog.GetHistory(), expected);
    EXPECT_EQ(m_dialog.GetHistory().size(), CCommDialog::kMaxText);
    // A line longer than the whole history keeps only its end.
    std::string flood(1500, 'x');
    flood += "end";
    m_dialog.AddText(flood);
    EXPECT_EQ(m_dialog.GetHistory(), flood.substr(flood.size() - CCommDialog::kMaxText));
    // A typed line is cut to the limit before the name is put in front of it.
    m_dialog.SetSenderName("B");
    m_dialog.GetEdit(CCommDialog::kInputId)->SetText(std::string(1100, 'y'));
    m_dialog.GetEdit(CCommDialog::kInputId)->SetFocus();
    Backend().PressKey(platform::Key::kReturn);
    Pump();
    ASSERT_EQ(m_sender.sent.size(), 1u);
    EXPECT_EQ(m_sender.sent[0].first, "B: " + std::string(CCommDialog::kMaxText, 'y'));
}

TEST_F(CommDialogTest, ANewLineFlashesTheTitleUntilTheTimerRunsOut) {
    m_dialog.AddText("Chris: ready");
    EXPECT_TRUE(m_dialog.IsCaptionFlashed());
    Backend().AdvanceTime(CCommDialog::kFlashDelay - 1);
    Pump();
    EXPECT_TRUE(m_dialog.IsCaptionFlashed());
    Backend().AdvanceTime(1);
    Pump();
    EXPECT_FALSE(m_dialog.IsCaptionFlashed());
    // The timer stopped with the flash: it does not flash again by itself.
    Backend().AdvanceTime(5 * CCommDialog::kFlashDelay);
    Pump();
    EXPECT_FALSE(m_dialog.IsCaptionFlashed());
}

TEST_F(CommDialogTest, WithoutAWindowNothingHappens) {
    CCommDialog closed{NewMemberCallback(&m_sender, &Sender::Send)};
    closed.AddText("lost");
    EXPECT_EQ(closed.GetHistory(), "");
    EXPECT_FALSE(closed.IsCreated());
}

TEST_F(CommDialogTest, Screenshot) {
    m_dialog.SetSenderName("Anne");
    m_dialog.AddText("Bert: The enemy is moving on the mill");
    Say("Hold the ridge until the guns arrive");
    m_dialog.AddText("(Chris): Cavalry ready on the left");
    m_dialog.CheckButton(CCommDialog::kSideOnlyId, true);
    m_dialog.GetEdit(CCommDialog::kInputId)->SetText("Advance at dawn");
    // The flash is over, and the dialog lies wholly on the screen.
    Backend().AdvanceTime(CCommDialog::kFlashDelay);
    Pump();
    const platform::Rect placed = m_dialog.GetWindowRect();
    EXPECT_LE(placed.right, 1024);
    EXPECT_LE(placed.bottom, 768);
    EXPECT_TRUE(platform::SaveWindowShot(App(), m_dialog, ScreenshotPath("comm-dialog.png")));
}
