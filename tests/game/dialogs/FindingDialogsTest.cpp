/*
 * Runs the find, location and organisation dialogs modally against a loaded battle and checks what
 * they list and what they answer after closing. DialogDriver holds a hook for the next dialog of a
 * given template; DoModal runs the hook, which works the controls and presses the closing button.
 * The hook therefore has to be registered before DoModal. Results are read from the dialog object
 * afterwards, since it outlives its window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/sheets/PictureFolder.h"
#include "engine/MapLabel.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

namespace {

// Copies the texts out of the box, so that a whole list can be compared in one expectation and a
// failure prints every line.
std::vector<std::string> Lines(const platform::ListBox& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.push_back(list.GetString(i));
    }
    return lines;
}

// Runs the find dialog with `hook` and answers the node it found.
COobNode* RunFind(platform::Window& frame, const CBattleBase& battle,
                  std::function<void(platform::Dialog&)> hook, int expectedResult) {
    platform::DialogDriver driver;
    CFindDialog dialog(&frame, battle);
    driver.OnceDialog(CFindDialog::kTemplateName, std::move(hook));
    // A wrong closing button only records a failure here; the found unit is still read and
    // returned to the test.
    EXPECT_EQ(dialog.DoModal(&frame), expectedResult);
    // The tests compare this pointer with FindByPath's, so it must be the battle's own node and
    // not a copy. It stays usable after the local dialog is gone.
    return dialog.GetFoundUnit();
}

// Stores the selected unit at each callback. The dialog pointer must be set before the dialog
// opens, because Chosen uses it unchecked.
struct SelectionRecorder {
    COrgDialog* dialog = nullptr;
    std::vector<COobNode*> chosen;
    void Chosen() { chosen.push_back(dialog->GetSelectedUnit()); }
};

}  // namespace

TEST_F(InfoDialogTest, FindListsEveryMatchAndAnswersTheFirst) {
    Load("find-dialog");
    const COrderOfBattle& oob = m_battle.m_oob;
    // Several matches: all listed in order-of-battle order, the first taken into the box.
    COobNode* found = RunFind(
        m_frame, m_battle,
        [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Find Unit Dialog");
            d.SetControlText(CFindDialog::kText, "First");
            d.PressButton(CFindDialog::kSearch);
            platform::ListBox* results = d.GetList(CFindDialog::kResults);
            EXPECT_EQ(Lines(*results),
                      (std::vector<std::string>{"First Army", "First Brigade", "First Regiment"}));
            EXPECT_EQ(results->GetCurSel(), 0);
            EXPECT_EQ(d.GetControlText(CFindDialog::kText), "First Army");
            d.PressButton(platform::kIdCancel);
        },
        platform::kIdCancel);
    // Cancel does not discard the find: the box still held "First Army", the node at path 1.
    EXPECT_EQ(found, oob.FindByPath("1"));

    // Choosing a result takes its name; a double click is OK.
    found = RunFind(
        m_frame, m_battle,
        [&](platform::Dialog& d) {
            d.SetControlText(CFindDialog::kText, "Battery");
            d.PressButton(CFindDialog::kSearch);
            platform::ListBox* results = d.GetList(CFindDialog::kResults);
            ASSERT_EQ(results->GetCount(), 2);
            const platform::Rect line = results->GetItemRect(1);
            // A point a few pixels inside the second line, in screen coordinates as the backend's
            // clicks need them.
            const platform::Point at = results->ClientToScreen({line.left + 4, line.top + 2});
            Backend().Click(at);
            // Handles the first click on its own, so that the name it puts in the box can be
            // checked before the second click at the same point completes the double click and
            // closes the dialog.
            Pump();
            EXPECT_EQ(d.GetControlText(CFindDialog::kText), "Flying Battery");
            Backend().Click(at);
            Pump();
        },
        platform::kIdOk);
    EXPECT_EQ(found, oob.FindByPath("1.2.10"));

    // The text left in the box decides; no match and no text find none.
    found = RunFind(
        m_frame, m_battle,
        [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetEdit(CFindDialog::kText)->GetLimit(), 80u);
            d.SetControlText(CFindDialog::kText, "Line Foot");
            // OK without a search beforehand: the typed name alone has to lead to the unit.
            d.PressButton(platform::kIdOk);
        },
        platform::kIdOk);
    EXPECT_EQ(found, oob.FindByPath("1.2.6"));
    found = RunFind(
        m_frame, m_battle,
        [&](platform::Dialog& d) {
            d.SetControlText(CFindDialog::kText, "Zulu");
            d.PressButton(CFindDialog::kSearch);
            EXPECT_EQ(d.GetList(CFindDialog::kResults)->GetCount(), 0);
            // An empty text must list nothing, although as a substring it would match every name.
            d.SetControlText(CFindDialog::kText, "");
            d.PressButton(CFindDialog::kSearch);
            EXPECT_EQ(d.GetList(CFindDialog::kResults)->GetCount(), 0);
            d.PressButton(platform::kIdOk);
        },
        platform::kIdOk);
    // The dialog still ended with OK, so a caller has to test the unit for null and cannot rely on
    // the result code.
    EXPECT_EQ(found, nullptr);
}

TEST_F(InfoDialogTest, LocationsAreTheLabelsThatNameAPlace) {
    Load("location-dialog");
    // Appends a label to the map, which takes ownership. Position is given in fractional hex
    // coordinates, and the size decides whether the label counts as a place.
    auto add = [&](double x, double y, int size, const char* text) {
        auto label = std::make_unique<CMapLabel>();
        label->m_x = x;
        label->m_y = y;
        label->m_size = size;
        label->m_text = text;
        m_battle.m_map.AppendLabel(std::move(label));
    };
    // The fraction is cut off, not rounded: 3.7 and 2.2 give hex (3, 2), and the 4.9 further down
    // gives row 4.
    add(3.7, 2.2, 1, "Hollin Hill");
    // Size 0 keeps this label out of the list, so four labels give three lines.
    add(1.5, 1.5, 0, "a river's name");
    add(0.2, 4.9, 2, "Ford");
    // Far beyond the range of an int, where a plain conversion from double is undefined in C++.
    // The label keeps its line, but its hex must lie off the map.
    add(1e300, -1e300, 1, "Far away");
    const std::vector<CHexListLine> lines = CLocationDialog::BuildLocationLines(m_battle.m_map);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].m_text, "Hollin Hill (3, 2)");
    EXPECT_EQ(lines[0].m_hex, CHexLocation(3, 2));
    EXPECT_EQ(lines[1].m_text, "Ford (0, 4)");
    EXPECT_FALSE(m_battle.m_map.IsOnMap(lines[2].m_hex.m_column, lines[2].m_hex.m_row));

    platform::DialogDriver driver;
    // No callback is passed, so selecting a line and pressing OK must work without one.
    CLocationDialog dialog(&m_frame, m_battle, nullptr);
    driver.OnceDialog(CLocationDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Location Dialog");
        d.GetList(CHexListDialog::kList)->SetCurSel(1);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetLines().size(), 3u);
}

TEST_F(InfoDialogTest, OrganisationTreeBySideWithItsImages) {
    Load("org-dialog");
    // The folder is set through a free function and outlasts this test's objects, so the last line
    // puts it back to the current directory.
    SetPictureFolder(SUITE_DATA_DIR);
    SelectionRecorder recorder;
    COrgDialog dialog(&m_frame, m_battle, NewMemberCallback(&recorder, &SelectionRecorder::Chosen));
    recorder.dialog = &dialog;
    platform::DialogDriver driver;
    const COobNode* brigade = m_battle.m_oob.FindByPath("1.2");
    // Shared by both openings, which differ only in whether side 1's organisations may appear. The
    // position is expected to be the same each time.
    auto check = [&](platform::Dialog& d, bool side1Shown) {
        EXPECT_EQ(d.GetText(), "Organization Dialog");
        const platform::Rect r = d.GetWindowRect();
        EXPECT_EQ(r.left + r.Width() / 2, 1024 * 2 / 3);
        // Centred at three quarters of the height unless its bottom would pass the frame's.
        EXPECT_EQ(r.top, std::min(768 * 3 / 4 - r.Height() / 2, 768 - r.Height()));
        // The lower limit takes over once the dialog is taller than 384 pixels. At a height of
        // 400, centring gives a top of 576 - 200 = 376, but 768 - 400 = 368 is smaller and puts
        // the bottom exactly at 768.
        EXPECT_LE(r.bottom, 768);
        COrgTreeCtrl* tree = dialog.GetTreeCtrl();
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->GetImages(), nullptr);
        EXPECT_EQ(tree->GetImages()->GetCellSize(), (platform::Size{18, 18}));
        ASSERT_EQ(tree->GetRoots().size(), 1u);
        EXPECT_EQ(tree->GetRoots().front()->GetText(), "Organizations");
        EXPECT_EQ(tree->FindUnit(m_battle.m_oob.FindByPath("2")) != nullptr, side1Shown);
        ASSERT_NE(tree->FindUnit(brigade), nullptr);
    };
    driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
        check(d, true);
        COrgTreeCtrl* tree = dialog.GetTreeCtrl();
        platform::TreeItem* item = tree->FindUnit(brigade);
        tree->SelectItem(item);
        // Opens the levels above the brigade, root to side to army, so that its own expanded
        // children can be seen in the screenshot.
        for (const auto& side : tree->GetRoots().front()->GetChildren()) {
            for (const auto& army : side->GetChildren()) {
                tree->Expand(army.get(), true);
            }
        }
        tree->Expand(item, true);
        Pump();
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath("org-dialog.png")));
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetSelectedUnit(), brigade);
    // The whole session reports the unit once. The cast only matches the recorder's pointer type;
    // just the addresses are compared.
    EXPECT_EQ(recorder.chosen, std::vector<COobNode*>{const_cast<COobNode*>(brigade)});

    // Under fog of war for side 1, its organisations are left out; a new opening starts clear.
    m_battle.m_fog = {false, true};
    driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
        check(d, false);
        EXPECT_EQ(dialog.GetSelectedUnit(), nullptr);
        d.PressButton(platform::kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdCancel);
    SetPictureFolder(".");
}
