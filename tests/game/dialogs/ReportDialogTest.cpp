// The report dialog: the text as its box shows it, its three templates, where it opens and how
// it closes by itself.
#include "game/dialogs/ReportDialog.h"

#include <gtest/gtest.h>

#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "tests/platform/HeadlessFixture.h"

using platform::kIdCancel;
using platform::kIdOk;

// The cap counts converted characters, so each newline costs two. After 10238 characters a pair
// reaches exactly 10240 and stays, while the Y behind it is cut. After 10239 the pair would end at
// 10241, so it is left out whole, and the Y does not slip into the free place. Only a newline that
// ends the source text is dropped, which is why the pair that just fits remains at the end of the
// result.
TEST(ReportTextTest, NewlinesBecomePairsAndTheCapNeverSplitsOne) {
    const std::string x10238(10238, 'x');
    const std::string x10239(10239, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"empty", "", ""},
        {"a final newline is dropped", "Fire!\n", "Fire!"},
        {"only the last one", "a\n\n", "a\r\n"},
        {"inner newlines start lines", "one\ntwo\nthree\n", "one\r\ntwo\r\nthree"},
        {"a lone newline", "\n", ""},
        {"other characters as they are", "a\tb\rc", "a\tb\rc"},
        {"a pair that just fits", x10238 + "\nY", x10238 + "\r\n"},
        {"a pair that would straddle the cap", x10239 + "\nY", x10239},
        {"over the cap", std::string(10300, 'z'), std::string(10240, 'z')},
    };
    for (const Case& c : cases) {
        // Names the failing row, since all rows share the same expectations.
        SCOPED_TRACE(c.what);
        const std::string shown = CReportDialog::ConvertReportText(c.text);
        EXPECT_LE(shown.size(), CReportDialog::kMaxReportChars);
        EXPECT_EQ(shown, c.shown);
    }
}

// Gives each test the registered report templates and a visible owner window, over which the modal
// reports are centred.
class ReportDialogTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        CReportDialog::RegisterTemplates();
        // In the middle of the screen, so that a report centred over it fits on the screen.
        ASSERT_TRUE(m_owner.Create({"owner", {220, 140, 420, 340}, 0, nullptr, 0}));
        m_owner.Show(true);
    }
    void TearDown() override { m_owner.Destroy(); }

    platform::Window m_owner;
};

TEST_F(ReportDialogTest, TheThreeTemplatesShareOneSizeAndTheirButtons) {
    const platform::DialogTemplate* ok = platform::Resources::Get().FindDialog("ReportOKDialog");
    const platform::DialogTemplate* command =
        platform::Resources::Get().FindDialog("CommandDialog");
    const platform::DialogTemplate* both =
        platform::Resources::Get().FindDialog("ReportOKCancelDialog");
    // The pointers are dereferenced below, so a missing template has to end the test here.
    ASSERT_TRUE(ok && command && both);
    for (const platform::DialogTemplate* t : {ok, command, both}) {
        SCOPED_TRACE(t->name);
        EXPECT_EQ(t->caption, "Report Dialog");
        EXPECT_EQ(t->rect.Width(), 250);
        EXPECT_EQ(t->rect.Height(), 101);
        ASSERT_FALSE(t->controls.empty());
        EXPECT_EQ(t->controls[0].id, CReportDialog::kTextId);
        EXPECT_EQ(t->controls[0].rect, platform::Rect::FromSize(4, 4, 240, 70));
    }
    // OK alone is centred; OK and Cancel sit side by side about the centre.
    ASSERT_EQ(ok->controls.size(), 2u);
    const platform::Rect single = ok->controls[1].rect;
    // Equal margins on both sides: left and right edge add up to the template's width of 250,
    // which puts the button's middle at 125.
    EXPECT_EQ(single.left + single.right, 250);
    ASSERT_EQ(both->controls.size(), 3u);
    EXPECT_EQ(both->controls[1].id, kIdOk);
    EXPECT_EQ(both->controls[2].id, kIdCancel);
    // The same rule for the pair taken as one block, from the left edge of OK to the right edge of
    // Cancel.
    EXPECT_EQ(both->controls[1].rect.left + both->controls[2].rect.right, 250);
    EXPECT_LT(both->controls[1].rect.right, both->controls[2].rect.left);

    // Its caller reads the answer.
    platform::DialogDriver driver;
    driver.OnceDialog("ReportOKCancelDialog",
                      [](platform::Dialog& d) { d.PressButton(kIdCancel); });
    CReportDialog dialog("ReportOKCancelDialog", &m_owner, true);
    dialog.SetReport("Retreat?", "");
    // Run answers with the id of the button that closed the report, so Cancel can be told from OK.
    EXPECT_EQ(dialog.Run(), kIdCancel);
}

TEST_F(ReportDialogTest, AModalReportOpensCentredOverItsParentWithTextAndTitle) {
    platform::DialogDriver driver;
    platform::Rect placed;
    std::string caption, text;
    driver.OnceDialog("ReportOKDialog", [&](platform::Dialog& d) {
        // Position and texts are copied out while the window is open, because the expectations
        // after Run can no longer ask it.
        placed = d.GetWindowRect();
        caption = d.GetText();
        text = d.GetControlText(CReportDialog::kTextId);
        EXPECT_EQ(d.GetControlText(kIdOk), "OK");
        d.PressButton(kIdOk);
    });
    CReportDialog dialog("ReportOKDialog", &m_owner, true);
    // Text and title are set before there is a window, so the dialog has to keep them and fill its
    // controls when it opens.
    dialog.SetReport("Volley at 200 yards\nNo effect\n", "Fire Report");
    EXPECT_EQ(dialog.Run(), kIdOk);
    EXPECT_EQ(caption, "Fire Report");
    EXPECT_EQ(text, "Volley at 200 yards\r\nNo effect");
    const platform::Rect parent = m_owner.GetWindowRect();
    // The owner spans 220 to 420, so the report's middle belongs at 320.
    EXPECT_EQ(placed.left, parent.left + parent.Width() / 2 - placed.Width() / 2);
    EXPECT_EQ(placed.top, parent.top + parent.Height() / 2 - placed.Height() / 2);

    // An empty title keeps the template's caption.
    driver.OnceDialog("CommandDialog", [&](platform::Dialog& d) {
        caption = d.GetText();
        d.PressButton(kIdOk);
    });
    CReportDialog command("CommandDialog", &m_owner, true);
    command.SetReport("x", "");
    EXPECT_EQ(command.Run(), kIdOk);
    EXPECT_EQ(caption, "Report Dialog");
}

TEST_F(ReportDialogTest, AnAutoClosingReportClosesAfterItsDelay) {
    // The hook presses no button, so only the clock can end Run. The backend has to move the time
    // forward by itself, or the report would stay open.
    Backend().SetAutoAdvance(true);
    platform::DialogDriver driver;
    std::string button;
    driver.OnceDialog("ReportOKDialog",
                      [&](platform::Dialog& d) { button = d.GetControlText(kIdOk); });
    CReportDialog dialog("ReportOKDialog", &m_owner, true);
    dialog.m_autoClose = true;
    dialog.m_autoCloseDelay = 1500;
    dialog.SetReport("Phase report", "");
    const std::uint64_t before = App().Now();
    // Closing by itself answers the same as pressing OK, so a caller cannot tell the two apart.
    EXPECT_EQ(dialog.Run(), kIdOk);
    // While the count-down runs, the OK button carries this label; its id does not change.
    EXPECT_EQ(button, "Stop");
    EXPECT_GE(App().Now() - before, 1500u);
    // The upper bound leaves 100 ms beyond the delay of 1500, so a late close fails as well as an
    // early one.
    EXPECT_LT(App().Now() - before, 1600u);
}

TEST_F(ReportDialogTest, StopHaltsTheCountDownUntilOkIsPressed) {
    platform::DialogDriver driver;
    std::string afterStop;
    bool stillOpen = false;
    driver.OnceDialog("ReportOKDialog", [&](platform::Dialog& d) {
        // The first press only halts the count-down and turns the label back to "OK"; the report
        // stays open.
        d.PressButton(kIdOk);
        afterStop = d.GetControlText(kIdOk);
        // Long past the delay, the report is still there until OK is pressed again.
        Backend().AddStep([this] { Backend().AdvanceTime(10000); });
        // The steps run after the hook has returned, while Run is still waiting. They use the
        // dialog, which lives until Run ends, and locals of the test, which live longer still.
        Backend().AddStep([&] {
            stillOpen = d.IsVisible();
            d.PressButton(kIdOk);
        });
    });
    CReportDialog dialog("ReportOKDialog", &m_owner, true);
    dialog.m_autoClose = true;
    dialog.SetReport("Phase report", "");
    EXPECT_EQ(dialog.Run(), kIdOk);
    EXPECT_EQ(afterStop, "OK");
    EXPECT_TRUE(stillOpen);
    // Both steps must have been used up. A report that closed too early could leave one waiting.
    EXPECT_EQ(Backend().GetPendingSteps(), 0u);
}

// One modeless dialog serves report after report: it is created hidden, each SetReport fills it,
// and OK hides it again without destroying the window.
TEST_F(ReportDialogTest, TheModelessReportWaitsHiddenAtTheLowerLeftUntilItHasAReport) {
    CReportDialog dialog(false);
    ASSERT_TRUE(dialog.CreateModeless(&m_owner, false));
    EXPECT_FALSE(dialog.IsVisible());
    const platform::Rect r = dialog.GetWindowRect();
    const platform::Size screen = App().GetScreenSize();
    // The dialog's middle lies at a quarter of the screen's width and three quarters of its
    // height, independent of where the owner stands.
    EXPECT_EQ(r.left, screen.width / 4 - r.Width() / 2);
    EXPECT_EQ(r.top, screen.height * 3 / 4 - r.Height() / 2);

    // With the window already created, SetReport updates the controls at once and also shows the
    // dialog.
    dialog.SetReport("Peer fired\n", "Opponent's Fire");
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.GetText(), "Opponent's Fire");
    EXPECT_EQ(dialog.GetControlText(CReportDialog::kTextId), "Peer fired");
    dialog.SetReport("Again", "");
    // An empty title leaves the caption as it is, here the one from the previous report and not
    // the template's.
    EXPECT_EQ(dialog.GetText(), "Opponent's Fire");
    EXPECT_EQ(dialog.GetControlText(CReportDialog::kTextId), "Again");
    // OK hides it for the next report.
    dialog.PressButton(kIdOk);
    EXPECT_FALSE(dialog.IsVisible());
    // OK has only hidden the window, so it is destroyed explicitly before the owner goes.
    dialog.Destroy();
}

TEST_F(ReportDialogTest, Screenshot) {
    // The larger owner keeps its middle at (320, 240), so the report opens in the same place but
    // with the owner all around it.
    m_owner.Move({0, 0, 640, 480});
    platform::DialogDriver driver;
    driver.OnceDialog("ReportOKDialog", [&](platform::Dialog& d) {
        Pump();
        // Pending messages are handled and the dialog painted before the picture is taken, so that
        // it shows the finished text.
        d.UpdateNow();
        std::string error;
        EXPECT_TRUE(platform::SaveScreenshot(App(), ScreenshotPath("report_dialog.png"), &error))
            << error;
        d.PressButton(kIdOk);
    });
    CReportDialog dialog("ReportOKDialog", &m_owner, true);
    std::string text;
    // Eight fire lines and a summary make a report of nine lines, each ended by a newline of which
    // the last is dropped.
    for (int i = 1; i <= 8; ++i) {
        text += "Line Foot fires at Redcoats (" + std::to_string(i) + ", 4): 12 men lost\n";
    }
    dialog.SetReport(text + "***** 1 units disrupted out of 3 units checked *****\n",
                     "Fire Report");
    EXPECT_EQ(dialog.Run(), kIdOk);
}
