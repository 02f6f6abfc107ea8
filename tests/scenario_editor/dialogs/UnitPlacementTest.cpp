// The palette and the placing, moving and removing of units through the editor's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/OrgTreeCtrl.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/ScrollBar.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeControl.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "tests/scenario_editor/DemoEditingFixture.h"

namespace {

constexpr const char* kAmes = "1.2.2.2.1";      // leader, first child of 1st Corran Regiment
constexpr const char* kFirstBn = "1.2.2.2.2";   // 380 men
constexpr const char* kSecondBn = "1.2.2.2.3";  // 360 men, the regiment's last unit
constexpr const char* kBrook = "1.2.2.3.1";     // first of Corran Rifles, the next regiment
constexpr const char* kRiflemen = "1.2.2.3.2";
constexpr const char* kArmyTrain = "2";  // side 0's wagon
constexpr const char* kFenwick = "3.1";  // side 1's army leader

class UnitPlacementTest : public DemoEditingTest {
protected:
    // Picks the unit's item in the palette; false when the palette does not offer it.
    bool Pick(const char* path) {
        platform::TreeItem* item = m_tree->FindUnit(Node(path));
        if (item) {
            m_tree->SelectItem(item);
        }
        return item != nullptr;
    }
    int StackSize(int column, int row) {
        return static_cast<int>(Battle().GetStackList(column, row)->GetCount());
    }
};

TEST_F(UnitPlacementTest, PlacingTakesUnitsOutOfThePaletteAndPrunesTheirOrganisation) {
    platform::TreeItem* regiment = m_tree->FindUnit(Node(kAmes))->GetParent();
    ASSERT_EQ(regiment->GetText(), "1st Corran Regiment");

    for (const char* path : {kAmes, kFirstBn, kSecondBn}) {
        ASSERT_TRUE(Pick(path)) << path;
        m_frame->PlaceSelectedUnit(10, 10);
        EXPECT_FALSE(Offered(path)) << path;
    }
    ASSERT_EQ(StackSize(10, 10), 3);
    // The emptied regiment went, and the next regiment's first unit is picked.
    EXPECT_EQ(m_tree->GetSelectedUnit(), Node(kBrook));
    EXPECT_NE(m_tree->GetSelection()->GetParent()->GetText(), "1st Corran Regiment");
    // The last placed entry is last in the stack, selected, facing the placement facing.
    const CStackEntry* last = Battle().GetStackList(10, 10)->GetLast();
    EXPECT_EQ(last->m_unit, Node(kSecondBn));
    EXPECT_EQ(last->GetFacing(), m_frame->GetPlacementFacing());
    EXPECT_EQ(m_frame->GetHexInfoArea().GetSelectionList().GetSelectedItems(), std::vector<int>{2});
    EXPECT_TRUE(m_frame->IsModified());

    // Removal gives them back.
    m_frame->GetHexInfoArea().SelectAll();
    m_frame->OnRemoveFromMap();
    EXPECT_EQ(Battle().GetStack(10, 10), nullptr);
    EXPECT_TRUE(Offered(kAmes));
    EXPECT_TRUE(Offered(kSecondBn));
}

// Deep in the palette the names are wider than the tree: a horizontal scroll bar reaches them.
TEST_F(UnitPlacementTest, ThePaletteScrollsSidewaysToItsDeepestNames) {
    const platform::ScrollBar& bar = m_tree->GetScrollBar(platform::ScrollBarKind::kHorizontal);
    m_tree->EnsureVisible(m_tree->FindUnit(Node(kSecondBn)));
    m_app.ProcessPending();
    ASSERT_TRUE(bar.IsVisible());
    // The bar's right arrow, below the tree's client area.
    const platform::Rect client = m_tree->GetClientScreenRect();
    static_cast<platform::HeadlessBackend&>(m_app.GetBackend())
        .Click({client.right - platform::ScrollBar::kThickness / 2 - 1,
                client.bottom + platform::ScrollBar::kThickness / 2});
    m_app.ProcessPending();
    EXPECT_EQ(bar.GetPos(), 1);
}

TEST_F(UnitPlacementTest, WagonStaysInThePaletteAndGoesInColumn) {
    ASSERT_TRUE(Pick(kArmyTrain));
    m_frame->PlaceSelectedUnit(10, 10);
    m_frame->PlaceSelectedUnit(11, 11);
    EXPECT_EQ(m_tree->GetSelectedUnit(), Node(kArmyTrain));
    ASSERT_NE(Battle().GetStack(11, 11), nullptr);
    EXPECT_TRUE(Battle().GetStack(11, 11)->HasFlags(kFormationFlag));
    // Placed twice, still no duplicate.
    m_driver.AnswerMessageBox(platform::kIdOk);
    m_frame->GetUnitDialog()->Refill();
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

TEST_F(UnitPlacementTest, RefusalsGoToTheStatusBar) {
    ASSERT_TRUE(Pick(kFenwick));
    m_frame->PlaceSelectedUnit(10, 10);
    ASSERT_TRUE(Pick(kAmes));
    m_frame->PlaceSelectedUnit(10, 10);
    EXPECT_EQ(Status(), "Cannot mix units from different sides in same hex");
    EXPECT_EQ(StackSize(10, 10), 1);
    EXPECT_TRUE(Offered(kAmes));

    // An organisation's item carries no unit.
    m_tree->SelectItem(m_tree->FindUnit(Node(kAmes))->GetParent());
    m_frame->PlaceSelectedUnit(12, 12);
    EXPECT_EQ(Status(), "Selection may not be placed on map");
    EXPECT_EQ(Battle().GetStack(12, 12), nullptr);
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

TEST_F(UnitPlacementTest, RefillReportsEachDuplicateOnceAndSkipsAnonymousCopies) {
    CBattle& battle = Battle();
    battle.PlaceEntry(CStackEntry(Node(kFirstBn)), 3, 4);
    battle.PlaceEntry(CStackEntry(Node(kFirstBn)), 5, 6);
    battle.PlaceEntry(CStackEntry(Node(kRiflemen)), 3, 4);
    battle.PlaceEntry(CStackEntry(Node(kAmes)), 3, 4);
    auto group = std::make_unique<CReinforcementGroup>();
    group->m_time = CGameTime(1778, 6, 14, 19, 0);
    AppendStackEntry(group->m_entries, CStackEntry(Node(kRiflemen)));
    CStackEntry anonymous(Node(kAmes));
    anonymous.SetFlags(kAnonymousFlag);
    AppendStackEntry(group->m_entries, anonymous);
    battle.m_reinforcements.Append(std::move(group));
    ASSERT_TRUE(Pick(kBrook));
    for (int i = 0; i < 4; ++i) {
        m_driver.AnswerMessageBox(platform::kIdOk);
    }

    m_frame->GetUnitDialog()->Refill();

    const auto& boxes = m_driver.GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text, "Duplicate unit in scenario: 1st Corran, 1st Bn at (5, 6)");
    EXPECT_EQ(boxes[0].caption, "Scenario Error");
    EXPECT_EQ(boxes[1].text, "Duplicate unit in scenario: Brook's Riflemen " +
                                 CGameTime(1778, 6, 14, 19, 0).GetText().str());
    EXPECT_FALSE(Offered(kFirstBn));
    EXPECT_FALSE(Offered(kAmes));
    // The remembered pick is kept.
    EXPECT_EQ(m_tree->GetSelectedUnit(), Node(kBrook));
}

TEST_F(UnitPlacementTest, KeypadMovesTheSelectionAndStopsAtTheEdge) {
    ASSERT_TRUE(Pick(kFirstBn));
    m_frame->PlaceSelectedUnit(10, 0);
    // Keypad 8 in the top row: off the map, nothing happens.
    m_frame->MoveSelectedUnitsToward(CHexDirection::kTop);
    EXPECT_EQ(StackSize(10, 0), 1);
    EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(10, 0));
    // Keypad 2 moves it down, and the hot spot follows with it selected.
    m_frame->MoveSelectedUnitsToward(CHexDirection::kBottom);
    EXPECT_EQ(Battle().GetStack(10, 0), nullptr);
    ASSERT_NE(Battle().GetStack(10, 1), nullptr);
    EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(10, 1));
    EXPECT_EQ(m_frame->GetHexInfoArea().GetSelectionList().GetSelectedItems(), std::vector<int>{0});
    // A move needs no neighbour: any hex will do.
    m_frame->MoveSelectedUnits(20, 15);
    ASSERT_NE(Battle().GetStack(20, 15), nullptr);
    EXPECT_EQ(Battle().GetStack(20, 15)->m_unit, Node(kFirstBn));
}

TEST_F(UnitPlacementTest, TurnsTurnThePlacementFacingToo) {
    ASSERT_TRUE(Pick(kFirstBn));
    m_frame->PlaceSelectedUnit(10, 10);
    m_frame->ExecuteCommand(404);
    EXPECT_EQ(m_frame->GetPlacementFacing(), CHexDirection(CHexDirection::kUpperRight));
    EXPECT_EQ(Battle().GetStack(10, 10)->GetFacing(), CHexDirection(CHexDirection::kUpperRight));
    m_frame->ExecuteCommand(406);
    EXPECT_EQ(m_frame->GetPlacementFacing(), CHexDirection(CHexDirection::kLowerLeft));
    // Nothing selected still turns the facing and sets the modified flag.
    m_frame->GetHexInfoArea().SelectNone();
    m_frame->SetModified(false);
    m_frame->ExecuteCommand(405);
    EXPECT_EQ(m_frame->GetPlacementFacing(), CHexDirection(CHexDirection::kBottom));
    EXPECT_TRUE(m_frame->IsModified());
    ASSERT_TRUE(Pick(kSecondBn));
    m_frame->PlaceSelectedUnit(10, 10);
    EXPECT_EQ(Battle().GetStackList(10, 10)->GetLast()->GetFacing(),
              CHexDirection(CHexDirection::kBottom));
}

}  // namespace

namespace {

TEST_F(UnitPlacementTest, SelectionDialogChoosesTheSelectionOrRefusesAnEmptyHex) {
    ASSERT_TRUE(Pick(kFirstBn));
    m_frame->PlaceSelectedUnit(10, 10);
    ASSERT_TRUE(Pick(kSecondBn));
    m_frame->PlaceSelectedUnit(10, 10);
    std::vector<int> offered;
    m_driver.OnceDialog("SelectionDialog", [&](platform::Dialog& dialog) {
        platform::ListBox& list = *dialog.GetList(101);
        offered = list.GetSelectedItems();
        list.SetSelected(1, false);
        list.SetSelected(0, true);
        dialog.PressButton(platform::kIdOk);
    });
    m_frame->ExecuteCommand(1702);
    EXPECT_EQ(offered, std::vector<int>{1});
    EXPECT_EQ(m_frame->GetHexInfoArea().GetSelectionList().GetSelectedItems(), std::vector<int>{0});

    m_frame->MoveHotSpot(12, 12);
    m_frame->ExecuteCommand(1702);
    EXPECT_EQ(Status(), "Hex is empty or contains unknown units");
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

}  // namespace
