/*
 * Opens the dialogs for timer, key, player, connection, session and host address one at a time and
 * checks what they show and what they answer. A test builds a dialog, and Run opens it modally
 * while a lambda inspects the live controls, changes them and ends the dialog with a button or a
 * double click. Only after DoModal has returned does the test read the answer from the dialog
 * object, which outlives its window. Text set directly into a control and text typed through the
 * backend take different roads, so the length limits are tried both ways.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "game/modes/AddressDialog.h"
#include "game/modes/ConnectionDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/PlayerDialog.h"
#include "game/modes/SessionDialog.h"
#include "game/modes/TimerDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

namespace {

// The small dialogs of network play over a frame window, their templates registered.
class SmallDialogsTest : public InfoDialogTest {
protected:
    // gtest calls this before each test, so the templates are registered again and again within
    // one process.
    void SetUp() override {
        InfoDialogTest::SetUp();
        RegisterModesDialogTemplates();
    }

    // Runs `dialog` with `hook` as its driver's one-time hook; answers DoModal's result.
    int Run(platform::Dialog& dialog, const std::function<void(platform::Dialog&)>& hook) {
        platform::DialogDriver driver;
        // The hook is filed under the dialog's template name and has to be in place before
        // DoModal, which does not return until the dialog has ended.
        driver.OnceDialog(dialog.GetTemplateName(), hook);
        const int result = dialog.DoModal(&m_frame);
        // Looked at after the modal run, so that anything the driver noted meanwhile counts. It
        // has to be an EXPECT, since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(driver.GetUnhandled().empty());
        return result;
    }

    // Types into the field with the focus put on it, as a person would.
    void TypeInto(platform::Dialog& d, int id, const std::string& text) {
        // Type names no control, so the focus alone decides where the characters go.
        d.GetEdit(id)->SetFocus();
        Backend().Type(text);
        // Handles the typed input now, so that a caller can read the field right after this
        // returns.
        Pump();
    }

    // Both choice dialogs: the names in order, the first line selected, the selected line chosen,
    // the last record when nothing is selected, a double click as OK.
    template <class ChoiceDialog, class Record>
    void CheckChoices(const std::vector<Record>& records, const std::string& caption) {
        struct Case {
            int select;  // the line chosen before OK; -2 leaves the first line, kNone clears
            int choice;
        };
        const int last = static_cast<int>(records.size()) - 1;
        const Case cases[] = {{-2, 0}, {1, 1}, {platform::ListBox::kNone, last}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.select);
            // A new dialog for each case, so that no choice carries over from the case before.
            ChoiceDialog dialog(records);
            Run(dialog, [&](platform::Dialog& d) {
                EXPECT_EQ(d.GetText(), caption);
                platform::ListBox* list = d.GetList(CNameListDialog::kList);
                // An ASSERT, because the loop below indexes the records by the list's count and a
                // longer list would run past the vector's end.
                ASSERT_EQ(list->GetCount(), static_cast<int>(records.size()));
                for (int i = 0; i < list->GetCount(); ++i) {
                    EXPECT_EQ(list->GetString(i),
                              records[static_cast<std::size_t>(i)].GetName().str());
                }
                EXPECT_EQ(list->GetCurSel(), 0);
                if (c.select != -2) {
                    list->SetCurSel(c.select);
                }
                d.PressButton(platform::kIdOk);
            });
            EXPECT_EQ(dialog.GetChoice(), c.choice);
        }
        // A double click on a line takes it.
        ChoiceDialog clicked(records);
        const int result = Run(clicked, [&](platform::Dialog& d) {
            platform::ListBox* list = d.GetList(CNameListDialog::kList);
            const platform::Rect line = list->GetItemRect(1);
            // The item's rectangle is in the list's own coordinates, hence the conversion. Both
            // clicks hit the same point, just inside the line, and no button is pressed: the
            // double click itself has to end the dialog with OK.
            Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
            Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        });
        EXPECT_EQ(result, platform::kIdOk);
        EXPECT_EQ(clicked.GetChoice(), 1);
        // No records: no choice.
        const std::vector<Record> none;
        ChoiceDialog empty(none);
        Run(empty, [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        // This agrees with the rule of the last record: a count of 0 less 1 is -1.
        EXPECT_EQ(empty.GetChoice(), -1);
    }
};

TEST_F(SmallDialogsTest, TimerTextGivesMinutesWithinADay) {
    struct Case {
        std::string text;
        int minutes;
    };
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is no digit. Text without a number and negative values give 0; anything above 1440, a day's
    // minutes, gives 1440, even a number too long for an int. With 254 blanks the 8 is character
    // 255 and still counts; with 255 it is character 256 and is lost.
    const Case cases[] = {
        {"25", 25},
        {"  90 minutes", 90},
        {"+7", 7},
        {"", 0},
        {"ten", 0},
        {"-5", 0},
        {"1440", 1440},
        {"1441", 1440},
        {"99999999999999999999999999", 1440},
        // Only the first 255 characters are read.
        {std::string(254, ' ') + "8", 8},
        {std::string(255, ' ') + "8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // None of the cases expects 30, so a dialog that ignored the new text would fail each of
        // them.
        CTimerDialog dialog(30);
        const int result = Run(dialog, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Timer Dialog");
            EXPECT_EQ(d.GetControlText(CTimerDialog::kMinutes), "30");
            d.SetControlText(CTimerDialog::kMinutes, c.text);
            d.PressButton(platform::kIdOk);
        });
        EXPECT_EQ(result, platform::kIdOk);
        EXPECT_EQ(dialog.GetMinutes(), c.minutes);
    }
    // A value from outside the range opens clamped.
    CTimerDialog large(5000);
    Run(large, [](platform::Dialog& d) {
        // The field is checked before OK, which shows that the clamping happens on opening and not
        // just on reading.
        EXPECT_EQ(d.GetControlText(CTimerDialog::kMinutes), "1440");
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(large.GetMinutes(), 1440);
}

TEST_F(SmallDialogsTest, KeyPromptBySideAndAtMost29Characters) {
    struct Case {
        int side;
        std::string prompt;
    };
    // Sides 0 and 1 are named in the prompt; 2 and -1, the values just outside, get the general
    // one.
    const Case cases[] = {
        {0, std::string(GetSideName(0)) + " encryption key:"},
        {1, std::string(GetSideName(1)) + " encryption key:"},
        {2, "Encryption key:"},
        {-1, "Encryption key:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CKeyDialog dialog(c.side);
        Run(dialog, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Key Dialog");
            EXPECT_EQ(d.GetControlText(CKeyDialog::kPrompt), c.prompt);
            d.PressButton(platform::kIdCancel);
        });
        EXPECT_TRUE(dialog.GetKey().IsEmpty());
    }
    // Typing stops at 29 characters; a longer text put there otherwise is cut when read. Keys
    // are compared without printing them, so that a failure shows none.
    const std::string longKey = "abcdefghijklmnopqrstuvwxyz0123456789";
    CKeyDialog typed(0);
    Run(typed, [&](platform::Dialog& d) {
        TypeInto(d, CKeyDialog::kKey, longKey);
        EXPECT_TRUE(d.GetControlText(CKeyDialog::kKey) == longKey.substr(0, 29));
        d.PressButton(platform::kIdOk);
    });
    EXPECT_TRUE(typed.GetKey().str() == longKey.substr(0, CKeyDialog::kMaxKey));
    CKeyDialog pasted(1);
    Run(pasted, [&](platform::Dialog& d) {
        // Setting the text skips the typing limit, so here the cut has to come from reading the
        // field.
        d.SetControlText(CKeyDialog::kKey, longKey);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_TRUE(pasted.GetKey().str() == longKey.substr(0, CKeyDialog::kMaxKey));
}

TEST_F(SmallDialogsTest, KeyIsTypedIntoAMaskedField) {
    const std::string key = "Brandywine";
    CKeyDialog dialog(1);
    Run(dialog, [&](platform::Dialog& d) {
        platform::EditBox* edit = d.GetEdit(CKeyDialog::kKey);
        // Stops the lambda before a null pointer is used on the next line.
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsMasked());
        TypeInto(d, CKeyDialog::kKey, key);
        // The focus elsewhere, so that the picture shows the stars without the caret.
        d.GetButton(platform::kIdOk)->SetFocus();
        Pump();
        std::string error;
        EXPECT_TRUE(
            platform::SaveWindowShot(App(), d, ScreenshotPath("modes-key-dialog.png"), &error))
            << error;
        d.PressButton(platform::kIdOk);
    });
    // The mask affects only what is drawn; the key comes back as typed.
    EXPECT_TRUE(dialog.GetKey().str() == key);
}

TEST_F(SmallDialogsTest, PlayerNameAndTheSameSideBox) {
    struct Case {
        bool host;
        bool click;  // the person clicks the same-side box
        bool sameSide;
        bool enabled;
    };
    // A host's box opens checked and disabled, so the click must leave it checked. Otherwise it
    // opens clear and enabled, and one click checks it.
    const Case cases[] = {
        {true, true, true, false},
        {false, false, false, true},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        // Labels the cases 11, 0 and 1: host in the tens, click in the units.
        SCOPED_TRACE(c.host * 10 + c.click);
        CPlayerDialog dialog("Lt. Hale", c.host);
        Run(dialog, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Player Dialog");
            EXPECT_EQ(d.GetControlText(CPlayerDialog::kName), "Lt. Hale");
            EXPECT_EQ(d.IsButtonChecked(CPlayerDialog::kSameSide), c.host);
            platform::Button* box = d.GetButton(CPlayerDialog::kSameSide);
            EXPECT_EQ(box->IsEnabled(), c.enabled);
            if (c.click) {
                // A mouse click at a screen point, so that a disabled box gets the chance to
                // ignore it as it would for a person.
                Backend().Click(box->ClientToScreen({4, 4}));
                Pump();
            }
            d.PressButton(platform::kIdOk);
        });
        EXPECT_EQ(dialog.IsSameSide(), c.sameSide);
        EXPECT_EQ(dialog.GetName().str(), "Lt. Hale");
    }
    // A name longer than 79 characters is cut, typed or not.
    const std::string longName(100, 'n');
    CPlayerDialog dialog("", false);
    Run(dialog, [&](platform::Dialog& d) {
        TypeInto(d, CPlayerDialog::kName, longName);
        EXPECT_EQ(d.GetControlText(CPlayerDialog::kName).size(), 79u);
        // Replaces the 79 typed characters with all 100, so that the result depends on the cut
        // made on reading.
        d.SetControlText(CPlayerDialog::kName, longName);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.GetName().str(), longName.substr(0, CPlayerDialog::kMaxName));
}

TEST_F(SmallDialogsTest, ConnectionAndSessionChoices) {
    const std::vector<CNetConnection> connections = {
        CNetConnection(CNetConnection::Reach::kThisComputer, 28411),
        CNetConnection(CNetConnection::Reach::kLocalNetwork, 28411)};
    {
        // The braces end this trace before the sessions are checked, so a failure there does not
        // carry both labels.
        SCOPED_TRACE("connections");
        CheckChoices<CConnectionDialog>(connections, "Connection Dialog");
    }
    const std::vector<CNetSessionInfo> sessions = {
        CNetSessionInfo(platform::NetGuid{1}, "Hale's battle", "127.0.0.1", 28411),
        CNetSessionInfo(platform::NetGuid{2}, "Ward's battle", "127.0.0.1", 28412),
        CNetSessionInfo(platform::NetGuid{3}, "Third battle", "127.0.0.1", 28413)};
    {
        SCOPED_TRACE("sessions");
        CheckChoices<CSessionDialog>(sessions, "Session Dialog");
    }
}

TEST_F(SmallDialogsTest, AddressOffersTheLastOneAndDropsBlanks) {
    CAddressDialog dialog("192.168.1.20");
    Run(dialog, [](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Host Address");
        EXPECT_EQ(d.GetControlText(CAddressDialog::kAddress), "192.168.1.20");
        // Blanks are dropped at both ends, the tab included, while the port stays part of the
        // address text.
        d.SetControlText(CAddressDialog::kAddress, "  fieldhost:28500 \t");
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.GetAddress(), "fieldhost:28500");
}

}  // namespace
