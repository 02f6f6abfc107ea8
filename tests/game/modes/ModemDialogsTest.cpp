// The new modem game's settings dialog, and pictures of the three dialogs of a new e-mail game
// and its termination bids.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameClock.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/RuleDialog1.h"
#include "game/modes/BidDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/NewModemDialog.h"
#include "game/modes/RespondDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Slider.h"
#include "tests/game/InfoDialogFixture.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

using platform::DialogDriver;

// Each test acts on its dialog from inside a hook, because DoModal returns only once the dialog
// has ended; a hook therefore has to press a button that closes the dialog, and what the dialog
// kept is checked after the run.
class ModemDialogsTest : public InfoDialogTest {
protected:
    void SetUp() override {
        InfoDialogTest::SetUp();
        RegisterModesDialogTemplates();
    }

    // Runs `dialog` with `hook` as its driver's one-time hook; answers DoModal's result.
    int Run(platform::Dialog& dialog, const std::function<void(platform::Dialog&)>& hook) {
        // The driver lives for this one run, so no hook or unhandled dialog carries over to the
        // next. A test whose dialog opens another one needs hooks for both and sets up its own
        // driver instead.
        DialogDriver driver;
        driver.OnceDialog(dialog.GetTemplateName(), hook);
        const int result = dialog.DoModal(&m_frame);
        EXPECT_TRUE(driver.GetUnhandled().empty());
        return result;
    }

    // Clicks a button as a person would.
    void Click(platform::Dialog& d, int id) {
        // The click goes in through the backend at a point 4,4 inside the button, turned into
        // screen coordinates, and takes effect while Pump runs. A failed ASSERT here leaves only
        // Click, not the test that called it.
        platform::Button* button = d.GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        Backend().Click(button->ClientToScreen({4, 4}));
        Pump();
    }

    void Shoot(platform::Dialog& d, const std::string& name) {
        std::string error;
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath(name), &error)) << error;
    }
};

TEST_F(ModemDialogsTest, TheSideTheOtherSidesFogAndTheAdvantageFromTheSlider) {
    // The advantage runs against the slider: it is 100 minus the position. Position 0 gives 100,
    // the middle 100 gives 0, 130 gives -30 and 200 gives -100.
    struct Case {
        int click;  // the radio button clicked, 0 none
        bool fog;
        int position;
        int endedBy;
        int side;
        int advantage;
    };
    const Case cases[] = {
        {0, false, 100, platform::kIdOk, 0, 0},
        {CNewModemDialog::kSide1, true, 0, platform::kIdOk, 1, 100},
        {CNewModemDialog::kSide0, false, 200, platform::kIdOk, 0, -100},
        {CNewModemDialog::kSide1, false, 130, platform::kIdCancel, 1, -30},
    };
    for (const Case& c : cases) {
        // The last three digits of the trace are the slider position, which differs in each case,
        // and the digits before them are the button clicked.
        SCOPED_TRACE(c.click * 1000 + c.position);
        CNewModemDialog dialog(&m_frame, 132);
        EXPECT_EQ(dialog.GetAdvantage(), 0);
        const int result = Run(dialog, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "New Scenario Dialog");
            EXPECT_EQ(d.GetControlText(CNewModemDialog::kLocalSideGroup), "Local Side");
            EXPECT_EQ(d.GetControlText(CNewModemDialog::kSide0), GetSideName(0));
            EXPECT_EQ(d.GetControlText(CNewModemDialog::kSide0Name), GetSideName(0));
            EXPECT_EQ(d.GetControlText(CNewModemDialog::kSide1), GetSideName(1));
            EXPECT_EQ(d.GetControlText(CNewModemDialog::kSide1Name), GetSideName(1));
            EXPECT_TRUE(d.IsButtonChecked(CNewModemDialog::kSide0));
            EXPECT_FALSE(d.IsButtonChecked(CNewModemDialog::kSide1));
            EXPECT_FALSE(d.IsButtonChecked(CNewModemDialog::kFogOfWar));
            platform::Slider* slider = d.GetSlider(CNewModemDialog::kAdvantage);
            // A failure here returns from the hook only, so the clicks and the closing press below
            // are skipped.
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->GetMin(), 0);
            EXPECT_EQ(slider->GetMax(), 200);
            EXPECT_EQ(slider->GetTickFrequency(), 10);
            EXPECT_EQ(slider->GetPos(), 100);
            // With 0 nothing is clicked, and the case checks that side 0, chosen at the start, is
            // what the dialog reports.
            if (c.click != 0) {
                Click(d, c.click);
                // The two sides are one group: one click moves the choice.
                EXPECT_NE(d.IsButtonChecked(CNewModemDialog::kSide0),
                          d.IsButtonChecked(CNewModemDialog::kSide1));
            }
            if (c.fog) {
                Click(d, CNewModemDialog::kFogOfWar);
            }
            slider->SetPos(c.position);
            d.PressButton(c.endedBy);
        });
        // Whatever ended the dialog, its settings are read.
        EXPECT_EQ(result, c.endedBy);
        EXPECT_EQ(dialog.GetLocalSide(), c.side);
        EXPECT_EQ(dialog.GetFogOfWar(), c.fog);
        EXPECT_EQ(dialog.GetAdvantage(), c.advantage);
        EXPECT_EQ(dialog.GetRules(), 132u);
    }
}

TEST_F(ModemDialogsTest, RulesStartFromTheGivenWordAndKeepOnlyWhatOkReturns) {
    DialogDriver driver;
    CNewModemDialog dialog(&m_frame, 132);
    int rulesOpened = 0;
    // The hook must answer twice, once for each click on the rules button, so it is a lasting one
    // and the counter tells the runs apart.
    driver.OnDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        ++rulesOpened;
        // The first run shows the given word and sets bit 1; the second is cancelled.
        if (rulesOpened == 1) {
            // 132 is 128 + 4, bits 7 and 2, so the boxes 2 and 7 places after the first are
            // checked and the first, bit 0, is not.
            EXPECT_TRUE(d.IsButtonChecked(CRuleDialog1::kFirstBox + 2));
            EXPECT_TRUE(d.IsButtonChecked(CRuleDialog1::kFirstBox + 7));
            EXPECT_FALSE(d.IsButtonChecked(CRuleDialog1::kFirstBox));
            d.PressButton(CRuleDialog1::kFirstBox);
            EXPECT_TRUE(d.IsButtonChecked(CRuleDialog1::kFirstBox));
            d.PressButton(platform::kIdOk);
        } else {
            // The first box is still checked, so the second run starts from the 133 that OK
            // returned and not from the 132 given to the constructor. Pressing the box of bit 2
            // would make it 129 if Cancel kept the change.
            EXPECT_TRUE(d.IsButtonChecked(CRuleDialog1::kFirstBox));
            d.PressButton(CRuleDialog1::kFirstBox + 2);
            d.PressButton(platform::kIdCancel);
        }
    });
    driver.OnceDialog(CNewModemDialog::kTemplate, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(CNewModemDialog::kRules), "Rules...");
        Click(d, CNewModemDialog::kRules);
        Click(d, CNewModemDialog::kRules);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    // The count is needed besides the rules word: 133 would also come out if the second click had
    // opened nothing.
    EXPECT_EQ(rulesOpened, 2);
    // 132 with bit 0 added by the first run; the cancelled change to bit 2 has left no trace.
    EXPECT_EQ(dialog.GetRules(), 133u);
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

// The pictures are not compared with anything here. The test fails when one cannot be saved, when
// a dialog goes unanswered or when accepting does not end in OK.
TEST_F(ModemDialogsTest, PicturesOfTheThreeDialogs) {
    CNewModemDialog modem(&m_frame, 132);
    Run(modem, [&](platform::Dialog& d) {
        d.GetSlider(CNewModemDialog::kAdvantage)->SetPos(60);
        Click(d, CNewModemDialog::kFogOfWar);
        Shoot(d, "modes-new-modem-dialog.png");
        d.PressButton(platform::kIdOk);
    });
    CBidDialog bid(0, kMinorVictory, kMajorVictory);
    Run(bid, [&](platform::Dialog& d) {
        Shoot(d, "modes-bid-dialog.png");
        // The open list shows all six lines.
        d.GetCombo(CBidDialog::kProposedLevel)->ShowDropDown(true);
        // Pending work is run before the picture is taken, so that the list just opened can appear
        // in it.
        Pump();
        std::string error;
        EXPECT_TRUE(
            platform::SaveScreenshot(App(), ScreenshotPath("modes-bid-dialog-open.png"), &error))
            << error;
        // The list is closed again first, so that Cancel is pressed on the dialog in its ordinary
        // state.
        d.GetCombo(CBidDialog::kProposedLevel)->ShowDropDown(false);
        d.PressButton(platform::kIdCancel);
    });
    CRespondDialog respond(1, kDraw, kMinorVictory);
    EXPECT_EQ(Run(respond,
                  [&](platform::Dialog& d) {
                      Shoot(d, "modes-respond-dialog.png");
                      d.PressButton(CRespondDialog::kAccept);
                  }),
              platform::kIdOk);
}

// The File layer's seam: the dialog's settings, whatever ended it, and whether it was confirmed.
class ModemSettingsTest : public ModesTest {};

// The settings come back through the reference arguments even after Cancel, so a caller has to
// look at the returned flag before using them.
TEST_F(ModemSettingsTest, AskModemSettingsHandsOnTheDialogsValues) {
    RegisterModesDialogTemplates();
    MakeModesFrame();
    struct Case {
        int endedBy;
        bool confirmed;
    };
    for (const Case& c : {Case{platform::kIdOk, true}, Case{platform::kIdCancel, false}}) {
        // A new driver for each case gives it an unused one-time hook and an empty list of
        // unhandled dialogs.
        DialogDriver driver;
        driver.OnceDialog(CNewModemDialog::kTemplate, [&](platform::Dialog& d) {
            d.CheckRadioButton(CNewModemDialog::kSide0, CNewModemDialog::kSide1,
                               CNewModemDialog::kSide1);
            d.CheckButton(CNewModemDialog::kFogOfWar, true);
            // 100 - 150 gives the advantage of -50 expected below.
            d.GetSlider(CNewModemDialog::kAdvantage)->SetPos(150);
            d.PressButton(c.endedBy);
        });
        // Side, fog and advantage start from values other than those expected, so the checks fail
        // if the call leaves one unwritten. The rules go in as 4 and must come back as 4, since
        // the hook never opens the rules box.
        int side = 0;
        bool fog = false;
        int advantage = 0;
        int rules = 4;
        EXPECT_EQ(Modes().AskModemSettings(side, fog, advantage, rules), c.confirmed);
        EXPECT_EQ(side, 1);
        EXPECT_TRUE(fog);
        EXPECT_EQ(advantage, -50);
        EXPECT_EQ(rules, 4);
        EXPECT_TRUE(driver.GetUnhandled().empty());
    }
}

}  // namespace
