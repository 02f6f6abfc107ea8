/*
 * Runs dialogs and message boxes on a headless screen and checks their answers, how they treat
 * their owner and what they leave drawn. A modal call does not return until its dialog has ended,
 * so a test prepares the user's part beforehand: either a hook on a DialogDriver, which receives
 * the open dialog, or steps queued on the backend, which send keys and clicks while the modal loop
 * runs. Results are then read from the dialog object, which outlives its windows. Modeless dialogs
 * return at once and are driven straight from the test body.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"
#include "SampleApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TreeControl.h"

using namespace platform;

namespace {

// Backend clicks take screen coordinates, while a list's item rectangles are relative to its
// client area.
Point At(const Window& w, Point client) {
    return w.ClientToScreen(client);
}

}  // namespace

// The frame covers the whole 800 by 600 screen and owns most of the dialogs below, so its enabled
// state shows whether a modal run has begun or ended.
class DialogTest : public HeadlessTest {
protected:
    Size ScreenSize() const override { return {800, 600}; }
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterSampleResources();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a frame
        // that was not created.
        ASSERT_TRUE(m_frame.Create(
            {"Frame", {0, 0, 800, 600}, kStyleCaption | kStyleFrame | kStyleVisible}));
        App().SetMainWindow(&m_frame);
        Pump();
    }
    Window m_frame;
};

TEST_F(DialogTest, ControlsAreSetAndReadAndRadioGroupsAreExclusive) {
    DialogDriver driver;
    SampleDialog dialog;
    driver.OnceDialog("SampleDialog", [&](Dialog& d) {
        EXPECT_FALSE(m_frame.IsEnabled());  // the owner is disabled while the dialog runs
        EXPECT_TRUE(d.IsButtonChecked(kSampleLine));
        EXPECT_TRUE(d.SetControlText(kSampleName, "Colonel Hale"));
        EXPECT_TRUE(d.PressButton(kSampleColumn));
        EXPECT_FALSE(d.IsButtonChecked(kSampleLine));
        EXPECT_TRUE(d.IsButtonChecked(kSampleColumn));
        // Extended is pressed after Column, and the last one pressed is what dialog.radio must
        // report.
        d.PressButton(kSampleExtended);
        d.PressButton(kSampleAuto);
        // The manual box only tells its dialog; it does not change itself.
        d.PressButton(kSampleManual);
        d.PressButton(kSampleManual);
        EXPECT_FALSE(d.IsButtonChecked(kSampleManual));
        // Made automatic at run time, it changes itself from then on.
        Button* manual = d.GetButton(kSampleManual);
        // The automatic flag is added to the existing style bits, so the rest of the button's
        // style survives. The press that follows is the third on this box, hence three notices and
        // a final checked state.
        manual->SetControlStyle(manual->GetControlStyle() | kControlAuto);
        d.PressButton(kSampleManual);
        d.GetList(kSampleList)->SetCurSel(2);
        d.GetCombo(kSampleCombo)->SetCurSel(1);
        // The position is held at the end of the range: 250 is asked for and 200 is read back.
        d.GetSlider(kSampleSlider)->SetPos(250);  // beyond the range
        TreeControl* tree = d.GetTree(kSampleTree);
        // The tree keeps ownership of its items. The raw pointer names the second child of the
        // first root, whose text is expected to be "II Corps".
        tree->SelectItem(tree->GetRoots()[0]->GetChildren()[1].get());
        // OK ends the dialog, so every control has to be set before this press.
        d.PressButton(kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdOk);
    EXPECT_EQ(dialog.name, "Colonel Hale");
    EXPECT_EQ(dialog.radio, kSampleExtended);
    EXPECT_TRUE(dialog.autoChecked);
    EXPECT_EQ(dialog.manualNotices, 3);
    EXPECT_TRUE(dialog.manualChecked);
    EXPECT_EQ(dialog.listSelection, 2);
    EXPECT_EQ(dialog.comboSelection, 1);
    EXPECT_EQ(dialog.sliderPos, 200);
    EXPECT_EQ(dialog.treeSelection, "II Corps");
    EXPECT_TRUE(m_frame.IsEnabled());
    // The windows no longer exist here. The values checked above were copied into the dialog's
    // members before they went.
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(DialogTest, AbsentControlsAnswerNone) {
    DialogDriver driver;
    SampleDialog dialog;
    driver.OnceDialog("SampleDialog", [&](Dialog& d) {
        EXPECT_EQ(d.GetControl(999), nullptr);
        EXPECT_EQ(d.GetEdit(kSampleList), nullptr);  // present, but not an edit box
        EXPECT_FALSE(d.SetControlText(999, "x"));
        EXPECT_FALSE(d.CheckButton(999, true));
        EXPECT_FALSE(d.IsButtonChecked(999));
        EXPECT_FALSE(d.PressButton(999));
        EXPECT_EQ(d.GetControlText(999), "");
        // The hook ends the dialog itself with an explicit result, which DoModal hands back
        // unchanged.
        d.EndDialog(kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    Dialog missing("NoSuchTemplate");
    // A template that cannot be found gives -1, which differs from the button ids. The owner must
    // be enabled afterwards, or a failed start would leave the frame dead to input.
    EXPECT_EQ(missing.DoModal(&m_frame), -1);
    EXPECT_TRUE(m_frame.IsEnabled());
}

TEST_F(DialogTest, KeysEscapeIsCancelEnterIsTheDefaultButton) {
    struct Case {
        Key key;
        int expected;
    } cases[] = {{Key::kEscape, kIdCancel}, {Key::kReturn, kIdOk}};
    for (const Case& c : cases) {
        SampleDialog dialog;
        // Capturing the loop variable by reference works because the step runs inside the DoModal
        // call of the same iteration.
        Backend().AddStep([&] { Backend().PressKey(c.key); });
        EXPECT_EQ(dialog.DoModal(&m_frame), c.expected);
    }
    // The close box means Cancel too.
    SampleDialog dialog;
    Backend().AddStep([&] {
        // The rectangle is read inside the step because the window does not exist until DoModal
        // has created it. Ten pixels in from the top right corner lands on the close box.
        Rect r = dialog.GetWindowRect();
        Backend().Click({r.right - 10, r.top + 10});
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
}

TEST_F(DialogTest, TabMovesBetweenTabStopsAndArrowsWithinAGroup) {
    SampleDialog dialog;
    std::vector<int> focusIds;
    auto focusId = [&] {
        Window* f = App().GetWindowManager().GetFocus();
        return f != nullptr ? f->GetId() : -1;
    };
    // Each step records the focus before it presses its own key, so an entry shows the effect of
    // the previous step's key. The first entry is the focus the dialog opened with.
    Backend().AddStep([&] {
        focusIds.push_back(focusId());
        Backend().PressKey(Key::kTab);
    });
    Backend().AddStep([&] {
        focusIds.push_back(focusId());
        Backend().PressKey(Key::kDown);  // moves to Column and checks it
    });
    Backend().AddStep([&] {
        focusIds.push_back(focusId());
        // Shift+Tab from Column goes to the name box and not to Line: a radio group counts as one
        // tab stop, and arrows move within it.
        Backend().PressKey(Key::kTab, kModShift);
    });
    Backend().AddStep([&] {
        focusIds.push_back(focusId());
        Backend().PressKey(Key::kEscape);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(focusIds, (std::vector<int>{kSampleName, kSampleLine, kSampleColumn, kSampleName}));
}

TEST_F(DialogTest, DoubleClickInTheListEndsTheDialogWithOk) {
    SampleDialog dialog;
    Backend().AddStep([&] {
        ListBox* list = dialog.GetList(kSampleList);
        // Three pixels below the top of item 1 is inside that row, so the expected selection is
        // index 1.
        Point p = At(*list, {10, list->GetItemRect(1).top + 3});
        Backend().Click(p);
        // The clock is moved by hand. A gap of 100 between two clicks on the same point is short
        // enough to count as a double click.
        Backend().AdvanceTime(100);
        Backend().Click(p);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdOk);
    EXPECT_EQ(dialog.listSelection, 1);
}

TEST_F(DialogTest, MessageBoxFromInsideAModalDialog) {
    {
        // The block ends the driver's life before the second half, where the message box must open
        // unscripted.
        DialogDriver driver;
        SampleDialog dialog;
        driver.AnswerMessageBox(kIdNo);
        driver.OnceDialog("SampleDialog", [&](Dialog& d) {
            d.PressButton(kSampleAsk);
            d.PressButton(kIdOk);
        });
        EXPECT_EQ(dialog.DoModal(&m_frame), kIdOk);
        EXPECT_EQ(dialog.askAnswer, kIdNo);
        // A fatal check, because the next lines index the first entry.
        ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Send the orders now?");
        EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Sample Dialog");
    }
    // Unscripted, the box opens for real over the dialog and is answered by the keys.
    SampleDialog second;
    // This press does not return until the box is answered, so the next step already runs with the
    // box open. The first Escape closes the box and the one in the third step closes the dialog.
    Backend().AddStep([&] { second.PressButton(kSampleAsk); });
    Backend().AddStep([&] {
        EXPECT_FALSE(second.IsEnabled());  // the dialog is the box's owner now
        Backend().PressKey(Key::kEscape);
    });
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    EXPECT_EQ(second.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(second.askAnswer, kIdCancel);
}

// A message box over a dialog disables it for a while; afterwards the dialog on the screen is
// what drawing it all again gives: no control is left drawn grey.
TEST_F(DialogTest, ControlsAreDrawnEnabledAgainAfterAMessageBox) {
    SampleDialog dialog;
    Surface shown;
    Surface redrawn;
    Backend().AddStep([&] {
        dialog.UpdateNow();
        const Rect r = dialog.GetControl(kSampleAsk)->GetWindowRect();
        Backend().Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    });
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    Backend().AddStep([&] {
        const Rect area = dialog.GetWindowRect();
        // Pending painting is carried out first, so the first picture is what ordinary updating
        // produced after the box closed.
        dialog.UpdateNow();
        shown = App().GetScreen().Crop(area);
        // An explicit stack walks the window tree and invalidates the dialog and all its
        // descendants, so the second picture owes nothing to old pixels.
        std::vector<Window*> pending{&dialog};
        while (!pending.empty()) {
            Window* w = pending.back();
            pending.pop_back();
            w->Invalidate();
            pending.insert(pending.end(), w->GetChildren().begin(), w->GetChildren().end());
        }
        dialog.UpdateNow();
        redrawn = App().GetScreen().Crop(area);
        Backend().PressKey(Key::kEscape);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(dialog.askAnswer, kIdCancel);
    ASSERT_EQ(shown.Width(), redrawn.Width());
    int stale = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            // Differing pixels are counted instead of checked one by one, so a failure gives a
            // single number.
            stale += shown.GetPixel(x, y) != redrawn.GetPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(stale, 0);
}

// After a message box the keys go on to the control that had them before it.
TEST_F(DialogTest, TheFocusComesBackAfterAMessageBox) {
    SampleDialog dialog;
    Backend().AddStep([&] {
        dialog.GetControl(kSampleName)->SetFocus();
        Backend().Type("ab");
    });
    std::string typed;
    Backend().AddStep([&] {
        // The text is taken before the box opens, to tell a typing failure from a focus failure.
        typed = dialog.GetControlText(kSampleName);
        dialog.PressButton(kSampleAsk);
    });
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    Backend().AddStep([&] {
        // Expecting "abc" rather than "c" also means that the returning focus must not let new
        // typing replace the text.
        Backend().Type("c");
        Backend().PressKey(Key::kReturn);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdOk);
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(dialog.name, "abc");
}

TEST_F(DialogTest, ModalDialogFromAWindowsCreation) {
    class Opener : public Window {
    public:
        int result = 0;

    protected:
        bool OnCreate() override {
            SampleDialog dialog;
            // The modal loop runs while Create is still in progress, with the half-created window
            // as owner. The answer is kept in a member because OnCreate can return no more than
            // success or failure.
            result = dialog.DoModal(this);
            return true;
        }
    } opener;
    DialogDriver driver;
    // The hook is set before Create, since Create itself opens the dialog.
    driver.OnceDialog("SampleDialog", [](Dialog& d) { d.PressButton(kIdOk); });
    ASSERT_TRUE(
        opener.Create({"Opener", {10, 10, 400, 300}, kStyleCaption | kStyleFrame | kStyleVisible}));
    EXPECT_EQ(opener.result, kIdOk);
    EXPECT_TRUE(opener.IsEnabled());
}

TEST_F(DialogTest, UnscriptedDialogsAreCancelledAndReported) {
    DialogDriver driver;
    SampleDialog dialog;
    // With a driver present but no hook for this name, the dialog is cancelled instead of waiting
    // for input. It is listed both as opened and, with a prefix for its kind, as unhandled.
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(driver.GetUnhandled(), (std::vector<std::string>{"dialog: SampleDialog"}));
    EXPECT_EQ(driver.GetOpened(), (std::vector<std::string>{"SampleDialog"}));
}

TEST_F(DialogTest, ALastingHookMayReplaceItself) {
    DialogDriver driver;
    std::string seen;
    std::string name = "Brigadier";  // outlives the first hook, which it is captured by
    driver.OnDialog("SampleDialog", [&driver, &seen, name](Dialog& d) {
        // Replacing the hook while it runs must not destroy the closure being executed, because
        // its captured name is read again below.
        driver.OnDialog("SampleDialog", [&seen](Dialog& again) {
            seen += " second";
            again.EndDialog(kIdCancel);
        });
        seen += "first " + name;  // the replaced hook's own state is still there
        d.EndDialog(kIdOk);
    });
    SampleDialog dialog;
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdOk);
    // The same dialog object is run a second time, now answered by the replacement.
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_EQ(seen, "first Brigadier second");
}

TEST_F(DialogTest, ModelessDialogStaysOpenAndHidesOnOk) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(&m_frame));
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(m_frame.IsEnabled());
    // For a modeless dialog OK hides the window but keeps it created, and the name is still read
    // from its control.
    dialog.PressButton(kIdOk);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(dialog.IsCreated());
    EXPECT_EQ(dialog.name, "Brigadier");
}

TEST_F(DialogTest, CentringOverAWindowAtTheEdgeKeepsTheDialogOnTheScreen) {
    Window corner;
    // The centre of this window is (10, 600), so a dialog centred on it would hang over the left
    // and bottom edges. It is pushed back until it touches both.
    ASSERT_TRUE(corner.Create({"Corner", {-40, 560, 60, 640}, kStyleCaption | kStyleVisible}));
    SampleDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(&m_frame));
    dialog.CenterOver(&corner);
    const Rect r = dialog.GetWindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 600);
    // Over a window well inside the screen the dialog is centred as before.
    dialog.CenterOver(&m_frame);
    const Rect centred = dialog.GetWindowRect();
    EXPECT_EQ(centred.left + centred.Width() / 2, 400);
}

TEST_F(DialogTest, MessageBoxButtonsAndAnswers) {
    struct Case {
        unsigned type;
        Key key;
        int expected;
    } cases[] = {
        {kMessageOk, Key::kEscape, kIdOk},
        {kMessageOkCancel, Key::kEscape, kIdCancel},
        {kMessageYesNoCancel | kMessageIconQuestion, Key::kReturn, kIdYes},
        {kMessageYesNoCancel | kMessageIconWarning, Key::kEscape, kIdCancel},
    };
    for (const Case& c : cases) {
        Backend().AddStep([&] { Backend().PressKey(c.key); });
        EXPECT_EQ(ShowMessageBox(&m_frame, "Do you want to save the current file?",
                                 "File Has Changed", c.type),
                  c.expected)
            << c.type;
    }
    // Yes/No has no Cancel: Escape does nothing, the No button answers.
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    // The box is still open after Escape. Tab moves from Yes to No and Space presses it.
    Backend().AddStep([&] { Backend().PressKey(Key::kTab); });
    Backend().AddStep([&] { Backend().PressKey(Key::kSpace); });
    EXPECT_EQ(ShowMessageBox(nullptr, "Ready for British player", "Hot-Seat Play", kMessageYesNo),
              kIdNo);
}
