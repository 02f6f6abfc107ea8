#include "game/dialogs/SelectionDialog.h"

#include <gtest/gtest.h>

#include "engine/OobNode.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/shared/UnitListBox.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

using fixture::Place;

TEST_F(InfoDialogTest, SelectionLinesFollowTheFogAndTheEnemyZone) {
    Load("selection-lines");
    const CHexLocation own{1, 1};
    CStackEntry* general = Place(m_battle, fixture::kGeneral, own);
    CStackEntry* militia = Place(m_battle, fixture::kMilitia, own);
    CStackEntry* rifles = Place(m_battle, fixture::kRifles, own);
    militia->m_strength = 380;

    // Side 0 shown: strengths with weapon letters (none for a leader), organisations when the
    // unit belongs to one below the top.
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *general, own), "Gen. Alpha, First Army");
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *militia, own),
              "[380M] 1st Militia, First Regiment");
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *rifles, own),
              "[500R] Light Rifles, First Brigade");

    // Hidden side, outside the enemy zone: nothing about the unit.
    m_battle.m_fog = {true, false};
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *rifles, own), "Unknown");
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *general, own), "Unknown");

    // Hidden side next to an enemy whose front faces the hex: named, strength withheld.
    Place(m_battle, fixture::kRedcoats, {1, 2}, 0, 1);  // below, facing up toward (1, 1)
    ASSERT_TRUE(m_battle.IsInEnemyZoc(1, 1, 0));
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *rifles, own),
              "[???] Light Rifles, First Brigade");
    EXPECT_EQ(CSelectionDialog::FormatLine(m_battle, *general, own), "Gen. Alpha, First Army");
}

TEST_F(InfoDialogTest, SelectionDialogPreselectsAndReadsBackTheChosenLines) {
    Load("selection-dialog");
    const CHexLocation hex{2, 2};
    Place(m_battle, fixture::kGeneral, hex);
    Place(m_battle, fixture::kMilitia, hex);
    Place(m_battle, fixture::kRifles, hex);
    Backend().MouseMove({1010, 5});
    Pump();

    CSelectionDialog dialog(&m_frame, m_battle);
    dialog.SetSelection({0, 2, 7, -1, 2}, hex);  // past the stack, negative and repeated dropped
    EXPECT_EQ(dialog.GetSelection(), (std::vector<int>{0, 2}));
    platform::DialogDriver driver;
    driver.OnceDialog(CSelectionDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Selection Dialog");
        platform::ListBox* list = d.GetList(CSelectionDialog::kList);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{0, 2}));
        // Centred at the cursor, pushed back inside the frame's right edge and the screen's top.
        const platform::Rect r = d.GetWindowRect();
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, m_frame.GetWindowRect().right);
        list->SetSelected(0, false);
        list->SetSelected(1, true);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetSelection(), (std::vector<int>{1, 2}));
}

TEST_F(InfoDialogTest, UnitListDialogShowsTheCallersLines) {
    Load("unit-list");
    CStackList group;
    group.Append(std::make_unique<CStackEntry>(m_battle.m_oob.FindByPath(fixture::kMilitia)));
    group.Append(std::make_unique<CStackEntry>(m_battle.m_oob.FindByPath(fixture::kRifles)));
    EXPECT_EQ(CUnitListDialog::DisplayNames(group),
              (std::vector<std::string>{"1st Militia", "Light Rifles"}));

    // The caller's wording; a line it does not give is empty, and the entries are copies.
    CUnitListDialog dialog(&m_frame, group, {"1st Militia, First Regiment"});
    group.RemoveAll();
    platform::DialogDriver driver;
    driver.OnceDialog(CUnitListDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Unit List Dialog");
        platform::ListBox* list = d.GetList(CUnitListDialog::kList);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetString(0), "1st Militia, First Regiment");
        EXPECT_EQ(list->GetString(1), "");
        const auto* units = dynamic_cast<const CUnitListBox*>(list);
        ASSERT_NE(units, nullptr);
        ASSERT_NE(units->GetEntry(1), nullptr);
        EXPECT_EQ(units->GetEntry(1)->GetName(), "Light Rifles");
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
}
