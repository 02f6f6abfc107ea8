// The script dialog on the demo scenario's two scripts, driven through the editor's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/windows/HighlightWindow.h"
#include "engine/OobNode.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "scenario_editor/dialogs/AnimDialog.h"
#include "scenario_editor/dialogs/EditOrderDialog.h"
#include "scenario_editor/dialogs/NameDialog.h"
#include "scenario_editor/dialogs/ScriptDialog.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

namespace {

// Drives the script dialog as a user would, through commands, button presses and list selections,
// and checks the outcome in the battle's scripts, the dialog's list boxes and the map window.
// Tests start with Open, which hands back the dialog with the modified flag cleared, so a flag
// seen later comes from the test's own steps. Lines and Choose read and drive the list boxes.
// Child dialogs and message boxes are met by handlers and answers queued on m_driver, which have
// to be queued before the press that brings them up.
class ScriptEditingTest : public ScenarioEditingTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, since the battle is expected to hold this scenario's scripts
        // as soon as that returns.
        m_fileName = CText("tarrow.scn");
        ScenarioEditingTest::SetUp();
        // The tests index scripts 0 and 1 directly. A fatal failure in SetUp keeps the test body
        // from running, so those indexes are not reached with another count.
        ASSERT_EQ(Battle().m_scripts.size(), 2u);
    }

    // Command 801, with the modified flag cleared after it.
    CScriptDialog& Open() {
        EXPECT_TRUE(m_frame->ExecuteCommand(801));
        CScriptDialog* dialog = m_frame->GetScriptDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsVisible());
        m_frame->SetModified(false);
        return *dialog;
    }
    std::vector<std::string> Lines(CScriptDialog& dialog, int list) {
        std::vector<std::string> lines;
        platform::ListBox* box = dialog.GetList(list);
        lines.reserve(static_cast<std::size_t>(box->GetCount()));
        for (int i = 0; i < box->GetCount(); ++i) {
            lines.push_back(box->GetString(i));
        }
        return lines;
    }
    // Sets the selection and then sends the selection-changed notice by hand, with the list's id
    // as the sender, so that the dialog reacts as it would to a click.
    void Choose(CScriptDialog& dialog, int list, int line) {
        dialog.GetList(list)->SetCurSel(line);
        dialog.Send({platform::kMessageCommand, list, platform::kNoticeSelectionChanged});
    }
    CHighlightWindow& Map() { return m_frame->GetMapWindow(); }
};

TEST_F(ScriptEditingTest, ShowingScriptsSortsOnlyWhatIsOutOfOrder) {
    CScriptDialog& dialog = Open();
    EXPECT_EQ(Lines(dialog, CScriptDialog::kScripts),
              (std::vector<std::string>{"Hold the Mill", "Strike at the Ford"}));
    EXPECT_EQ(Map().GetShownScript(), 0);
    // The first script is in order: shown again, nothing changes.
    const std::vector<std::string> first = Lines(dialog, CScriptDialog::kOrders);
    ASSERT_EQ(first.size(), 3u);
    dialog.Fill();
    EXPECT_EQ(Lines(dialog, CScriptDialog::kOrders), first);
    EXPECT_FALSE(m_frame->IsModified());
    // The second holds its orders the wrong way round.
    Choose(dialog, CScriptDialog::kScripts, 1);
    EXPECT_EQ(Map().GetShownScript(), 1);
    const std::vector<std::string> second = Lines(dialog, CScriptDialog::kOrders);
    ASSERT_EQ(second.size(), 2u);
    // This script's orders are at 17:30 and 18:30, so after the sort the earlier one has to be on
    // the first line.
    EXPECT_NE(second[0].find("17:30 06/14/1778"), std::string::npos) << second[0];
    // The flag was still clear before the script was chosen. Choosing it is the only step since,
    // so sorting for display counts as an edit of the scenario.
    EXPECT_TRUE(m_frame->IsModified());
    // Closing clears the drawing.
    dialog.PressButton(platform::kIdOk);
    EXPECT_FALSE(dialog.IsVisible());
    // -1 means that no script is drawn, as 0 is already the first script.
    EXPECT_EQ(Map().GetShownScript(), -1);
}

TEST_F(ScriptEditingTest, TheScriptWindowSitsAtThreeQuartersOfTheScreenAndStaysOnIt) {
    CScriptDialog& dialog = Open();
    const platform::Size screen = m_app.GetScreenSize();
    const platform::Rect r = dialog.GetWindowRect();
    // Its width fits there; its height does not, so it rises until its bottom is on the screen.
    EXPECT_EQ(r.left + r.Width() / 2, screen.width * 3 / 4) << r.left << " " << r.Width();
    // Makes sure that the screen really forces the window up. On a screen 600 high, three quarters
    // is 450, and a window 400 high centred there would end at 650. It has to move up to span 200
    // to 600 instead.
    ASSERT_GT(screen.height * 3 / 4 + r.Height() / 2, screen.height);
    EXPECT_EQ(r.bottom, screen.height) << r.top << " " << r.Height();
    EXPECT_GE(r.top, 0);
}

TEST_F(ScriptEditingTest, AddRenameAndDeleteScripts) {
    CScriptDialog& dialog = Open();
    // Cancelling the name still adds the script under its default name.
    m_driver.OnceDialog("NameDialog", [](platform::Dialog& name) {
        EXPECT_EQ(name.GetControlText(CNameDialog::kNameEdit), "AI Script #3");
        // Typed before cancelling to show that the text is dropped and the default name stays.
        name.SetControlText(CNameDialog::kNameEdit, "ignored");
        name.PressButton(platform::kIdCancel);
    });
    dialog.PressButton(CScriptDialog::kAddScript);
    ASSERT_EQ(Battle().m_scripts.size(), 3u);
    EXPECT_EQ(Battle().m_scripts[2].m_name, "AI Script #3");
    EXPECT_EQ(dialog.GetSelectedScript(), 2);
    EXPECT_EQ(Map().GetShownScript(), 2);
    EXPECT_TRUE(m_frame->IsModified());
    // A blank rename changes nothing; another is taken untrimmed.
    m_frame->SetModified(false);
    m_driver.OnceDialog("NameDialog", [](platform::Dialog& name) {
        name.SetControlText(CNameDialog::kNameEdit, "   ");
        name.PressButton(platform::kIdOk);
    });
    dialog.PressButton(CScriptDialog::kRenameScript);
    EXPECT_EQ(Battle().m_scripts[2].m_name, "AI Script #3");
    EXPECT_FALSE(m_frame->IsModified());
    m_driver.OnceDialog("NameDialog", [](platform::Dialog& name) {
        name.SetControlText(CNameDialog::kNameEdit, " Feint ");
        name.PressButton(platform::kIdOk);
    });
    dialog.PressButton(CScriptDialog::kRenameScript);
    EXPECT_EQ(Battle().m_scripts[2].m_name, " Feint ");
    EXPECT_EQ(Lines(dialog, CScriptDialog::kScripts)[2], " Feint ");

    // Deleting the first script keeps the current script the same one.
    Battle().m_currentScript = 2;
    Choose(dialog, CScriptDialog::kScripts, 0);
    m_driver.AnswerMessageBox(platform::kIdCancel);
    dialog.PressButton(CScriptDialog::kDeleteScript);
    EXPECT_EQ(Battle().m_scripts.size(), 3u) << "cancelled";
    m_driver.AnswerMessageBox(platform::kIdOk);
    dialog.PressButton(CScriptDialog::kDeleteScript);
    ASSERT_EQ(Battle().m_scripts.size(), 2u);
    // " Feint " moved from index 2 to 1 when the script before it went, so the index drops by one
    // to keep pointing at it.
    EXPECT_EQ(Battle().m_currentScript, 1);
    EXPECT_EQ(Lines(dialog, CScriptDialog::kScripts),
              (std::vector<std::string>{"Strike at the Ford", " Feint "}));
    EXPECT_EQ(dialog.GetSelectedScript(), 0);
    Choose(dialog, CScriptDialog::kScripts, 1);
    m_driver.AnswerMessageBox(platform::kIdOk);
    dialog.PressButton(CScriptDialog::kDeleteScript);
    // One question for the cancelled deletion and one for each of the two confirmed ones.
    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 3u);
    EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "OK to delete selected script?");
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "Script Deletion");
    // The single script is emptied without a question and keeps its name.
    ASSERT_EQ(Battle().m_scripts.size(), 1u);
    // Without orders here to begin with, finding none after the deletion would prove nothing.
    ASSERT_GT(Battle().m_scripts[0].m_entries.GetCount(), 0u);
    m_frame->SetModified(false);
    dialog.PressButton(CScriptDialog::kDeleteScript);
    EXPECT_EQ(m_driver.GetMessageBoxes().size(), 3u);
    ASSERT_EQ(Battle().m_scripts.size(), 1u);
    EXPECT_EQ(Battle().m_scripts[0].m_entries.GetCount(), 0u);
    EXPECT_TRUE(Lines(dialog, CScriptDialog::kOrders).empty());
    EXPECT_EQ(Battle().m_scripts[0].m_name, "Strike at the Ford");
    // The current script was the deleted one at index 1, so the index has to come back to the
    // script that is left.
    EXPECT_EQ(Battle().m_currentScript, 0);
    EXPECT_TRUE(m_frame->IsModified());
}

TEST_F(ScriptEditingTest, OrdersAddedModifiedAndDeleted) {
    CScriptDialog& dialog = Open();
    const CText brigadePath("1.2");
    COobNode* brigade = Battle().m_oob.FindByPath(brigadePath);
    ASSERT_NE(brigade, nullptr);
    // No node chosen: nothing is added.
    m_driver.OnceDialog("OrderDialog", [](platform::Dialog& order) {
        static_cast<COrgTreeCtrl*>(order.GetTree(CEditOrderDialog::kTree))->SelectItem(nullptr);
        order.PressButton(platform::kIdOk);
    });
    dialog.PressButton(CScriptDialog::kAddOrder);
    EXPECT_EQ(Battle().m_scripts[0].m_entries.GetCount(), 3u);
    EXPECT_FALSE(m_frame->IsModified());
    // Objectives that are refused keep the dialog open.
    std::vector<std::string> refused;
    m_driver.OnceDialog("OrderDialog", [&](platform::Dialog& order) {
        auto* tree = static_cast<COrgTreeCtrl*>(order.GetTree(CEditOrderDialog::kTree));
        tree->SelectItem(tree->FindUnit(brigade));
        // The first hour in the list gives 00:00, earlier than the three orders already there,
        // which is why the new order is looked for at index 0 below.
        order.GetCombo(CEditOrderDialog::kHour)->SetCurSel(0);
        order.GetCombo(CEditOrderDialog::kType)->SetCurSel(kAttack);
        // Too few numbers, no numbers, a negative one, one far too large and one too many. Each
        // round queues its own answer for the message box, and a text counts as refused when the
        // dialog is still open after OK. A text wrongly accepted would be missing from the list
        // compared below.
        for (const char* text : {"", "4", "x y", "-1 3", "999 2", "4 5 6"}) {
            m_driver.AnswerMessageBox(platform::kIdOk);
            order.SetControlText(CEditOrderDialog::kObjective, text);
            order.PressButton(platform::kIdOk);
            if (order.IsVisible()) {
                refused.push_back(text);
            }
        }
        order.SetControlText(CEditOrderDialog::kObjective, "4 5");
        order.PressButton(platform::kIdOk);
    });
    dialog.PressButton(CScriptDialog::kAddOrder);
    EXPECT_EQ(refused, (std::vector<std::string>{"", "4", "x y", "-1 3", "999 2", "4 5 6"}));
    ASSERT_EQ(Battle().m_scripts[0].m_entries.GetCount(), 4u);
    // The earliest hour of the day: first, selected and chosen on the map.
    const CAIScriptEntry* added = GetScriptEntry(Battle().m_scripts[0], 0);
    EXPECT_EQ(added->m_node, brigade);
    EXPECT_EQ(added->m_type, kAttack);
    EXPECT_EQ(added->m_hex, CHexLocation(4, 5));
    EXPECT_EQ(dialog.GetSelectedOrder(), 0);
    // The fields of a line are parted by tabs: side, time, a letter for the type (A for kAttack),
    // the objective and the unit's name.
    EXPECT_EQ(Lines(dialog, CScriptDialog::kOrders)[0], std::string(GetSideName(brigade->m_side)) +
                                                            "\t" + "00:00 06/14/1778\tA\t(4, 5)\t" +
                                                            brigade->m_name.str());
    EXPECT_EQ(Map().GetHighlightedNode(), brigade);
    EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(4, 5));
    EXPECT_TRUE(m_frame->IsModified());

    // Modify offers the hot spot, moved since the order was chosen, and moves the order to its
    // new time.
    m_frame->GetMapWindow().SetHotSpot(6, 7);
    m_driver.OnceDialog("OrderDialog", [](platform::Dialog& order) {
        EXPECT_EQ(order.GetControlText(CEditOrderDialog::kObjective), "6 7");
        platform::ComboBox* hour = order.GetCombo(CEditOrderDialog::kHour);
        // The last hour in the list puts the order behind the other three, so it moves from index
        // 0 to 3.
        hour->SetCurSel(hour->GetCount() - 1);
        order.PressButton(platform::kIdOk);
    });
    dialog.PressButton(CScriptDialog::kModifyOrder);
    // Still four: the order was changed in place of the old one, not added beside it.
    ASSERT_EQ(Battle().m_scripts[0].m_entries.GetCount(), 4u);
    EXPECT_EQ(GetScriptEntry(Battle().m_scripts[0], 3)->m_node, brigade);
    EXPECT_EQ(GetScriptEntry(Battle().m_scripts[0], 3)->m_hex, CHexLocation(6, 7));
    EXPECT_EQ(dialog.GetSelectedOrder(), 3);
    EXPECT_EQ(Lines(dialog, CScriptDialog::kOrders).size(), 4u);

    // Deleting the last line selects the one before.
    m_driver.AnswerMessageBox(platform::kIdOk);
    dialog.PressButton(CScriptDialog::kDeleteOrder);
    EXPECT_EQ(Battle().m_scripts[0].m_entries.GetCount(), 3u);
    // The deleted order was at index 3, so the last line left is 2.
    EXPECT_EQ(dialog.GetSelectedOrder(), 2);
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "Order Deletion");
}

TEST_F(ScriptEditingTest, AnimationRunsToTheLastTimeAndRestoresTheDrawing) {
    CScriptDialog& dialog = Open();
    Choose(dialog, CScriptDialog::kScripts, 1);
    auto& backend = static_cast<platform::HeadlessBackend&>(m_app.GetBackend());
    // Expectations inside a handler pass unnoticed if the dialog never opens; this flag proves
    // that the handler ran to its end.
    bool checked = false;
    m_driver.OnceDialog("AnimDialog", [&](platform::Dialog& base) {
        auto& anim = static_cast<CAnimDialog&>(base);
        EXPECT_FALSE(dialog.IsVisible()) << "the script dialog is hidden meanwhile";
        EXPECT_EQ(Map().GetScriptTime(), CGameTime(1778, 6, 14, 17, 30)) << "the earliest";
        EXPECT_EQ(anim.GetControlText(CAnimDialog::kTimeText),
                  CGameTime(1778, 6, 14, 17, 30).GetText().str());
        anim.PressButton(CAnimDialog::kFastForward);
        EXPECT_TRUE(anim.IsRunning());
        // The press itself takes the first step, from 17:30 to 18:30, before any time has passed.
        // The run is still on and only stops in a later period.
        EXPECT_EQ(Map().GetScriptTime(), CGameTime(1778, 6, 14, 18, 30));
        // Time moves only when the test advances it, and ProcessPending then lets the dialog act
        // on it. The limit of five periods turns a run that never stops into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 5 && anim.IsRunning(); ++i) {
            backend.AdvanceTime(CAnimDialog::kPeriod);
            m_app.ProcessPending();
        }
        EXPECT_FALSE(anim.IsRunning());
        EXPECT_TRUE(anim.GetControl(CAnimDialog::kStop)->HasFocus());
        EXPECT_EQ(Map().GetScriptTime(), CGameTime(1778, 6, 14, 18, 30)) << "the last";
        anim.PressButton(CAnimDialog::kReverse);
        EXPECT_EQ(Map().GetScriptTime(), CGameTime(1778, 6, 14, 17, 30));
        anim.PressButton(CAnimDialog::kToEnd);
        EXPECT_EQ(Map().GetScriptTime(), CGameTime(1778, 6, 14, 18, 30));
        // Each button has its hint, and resting on one shows it.
        const char* tips[] = {"To Start", "Fast Reverse", "Reverse", "Stop",
                              "Forward",  "Fast Forward", "To End"};
        // The button ids are consecutive and the hints stand in the same order, so the id less
        // kToStart is the index. A button added between them needs its hint at the same place.
        for (int id = CAnimDialog::kToStart; id <= CAnimDialog::kToEnd; ++id) {
            EXPECT_EQ(anim.GetTips().GetTip(id), tips[id - CAnimDialog::kToStart]);
        }
        const platform::Rect button = anim.GetControl(CAnimDialog::kFastReverse)->GetWindowRect();
        backend.MouseMove({button.left + button.Width() / 2, button.top + button.Height() / 2});
        // The hint comes from polling, so the pointer has to rest on the button while several poll
        // periods pass, each one processed before the next.
        for (int i = 0; i < 7; ++i) {
            backend.AdvanceTime(platform::ControlTips::kPollPeriod);
            m_app.ProcessPending();
        }
        EXPECT_EQ(anim.GetTips().GetShownTip(), "Fast Reverse");
        checked = true;
        anim.EndDialog(platform::kIdCancel);
    });
    dialog.PressButton(CScriptDialog::kAnimate);
    EXPECT_TRUE(checked);
    // A default time lifts the time limit that the animation put on the drawing.
    EXPECT_EQ(Map().GetScriptTime(), CGameTime()) << "the full drawing again";
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

}  // namespace
