// The hot-spot hex's bridge, breastworks, objective and supply source, and the information
// lists, through the editor's frame on the demo map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/GameInfo.h"
#include "engine/HexRecord.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "platform/ui/ListBox.h"
#include "scenario_editor/lines/EditorListLines.h"
#include "tests/scenario_editor/DemoEditingFixture.h"

namespace {

// These tests run the editor's hex commands the way a user would: a record is put on a hex, the
// hot spot is moved there, a handler for the coming dialog is queued, and ExecuteCommand opens the
// dialog. The handler checks what is shown, changes it and presses a button, and the test then
// reads the battle's records and the modified flag. A handler must be queued before its command,
// since it runs while the command is still executing. The tests share one water hex and one land
// hex, looked up in the demo map during SetUp.
constexpr int kBridge = 501;
constexpr int kBreastworks = 502;
constexpr int kObjective = 503;
constexpr int kSupplySource = 504;

class HexEditingTest : public DemoEditingTest {
protected:
    void SetUp() override {
        DemoEditingTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the search below would run on a battle that may not have loaded.
        if (HasFatalFailure()) {
            return;
        }
        m_water = FindHex(true);
        m_land = FindHex(false);
        // FindHex answers (-1, -1) when nothing matches; checking here stops the test before that
        // value is used as a position in the battle's records.
        ASSERT_TRUE(Battle().m_map.IsOnMap(m_water));
        ASSERT_TRUE(Battle().m_map.IsOnMap(m_land));
    }

    // An inner hex of Water, or of anything else.
    CHexLocation FindHex(bool water) {
        const CHexMap& map = Battle().m_map;
        // The scan goes column by column and skips the border, so a hex it finds has neighbours on
        // every side. The tests rely on this when they use the hex below or the one at column + 1,
        // row + 1.
        for (int column = 1; column + 1 < map.GetWidth(); ++column) {
            for (int row = 1; row + 1 < map.GetHeight(); ++row) {
                // Comparing the terrain test with the flag serves both searches: with false, the
                // first hex whose terrain is not kWater is taken.
                if ((map.GetTerrain(column, row) == kWater) == water) {
                    return CHexLocation(column, row);
                }
            }
        }
        return CHexLocation(-1, -1);
    }
    void HotSpot(CHexLocation hex) { m_frame->MoveHotSpot(hex.m_column, hex.m_row); }

    CHexLocation m_water;
    CHexLocation m_land;
};

TEST_F(HexEditingTest, BridgeDialogShowsFarSidesAsTheirPartnersAndStoresWhatItGives) {
    struct Case {
        int stored;
        int checked;           // the radio button shown checked, 0 none
        int press;             // the radio button chosen, 0 as shown
        const char* strength;  // the edit's text
        int direction;         // stored afterwards
        int storedStrength;
    };
    // Opposite sides are three bits apart: 8 is 1 << 3, 16 is 2 << 3 and 32 is 4 << 3. Each pair
    // shares a button, and OK stores the lower bit, so 32 shows 105 and comes back as 4. No bridge
    // is 64 with strength 0, whatever number was typed.
    const Case cases[] = {
        {1, 103, 0, "12", 1, 12},  {8, 103, 0, "12", 1, 12},  {2, 104, 0, "12", 2, 12},
        {16, 104, 0, "12", 2, 12}, {4, 105, 0, "12", 4, 12},  {32, 105, 0, "12", 4, 12},
        {64, 102, 103, "9", 1, 9}, {2, 104, 102, "9", 64, 0},  // None with a number
        {4, 105, 0, "lots", 4, 7},  // no number: the stored strength stays
        {3, 0, 0, "5", 64, 0},      // no button for a value that is no direction
    };
    HotSpot(m_water);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The strength starts at 7 in every round, so the "lots" case can tell a kept strength
        // from one that was overwritten.
        Battle().m_bridges.Set(m_water.m_column, m_water.m_row, CHexBridge{c.stored, 7});
        // Cleared in every round, so that the check at the end speaks for this round's command and
        // not for an earlier one.
        m_frame->SetModified(false);
        m_driver.OnceDialog("BridgeDialog", [&](platform::Dialog& d) {
            // With c.checked at 0 this expects all four buttons to be clear, as for the stored 3,
            // which combines two direction bits.
            for (int id = 102; id <= 105; ++id) {
                EXPECT_EQ(d.IsButtonChecked(id), id == c.checked) << id;
            }
            EXPECT_EQ(d.GetControlText(106), "7");
            if (c.press != 0) {
                d.CheckRadioButton(102, 105, c.press);
            }
            d.SetControlText(106, c.strength);
            d.PressButton(platform::kIdOk);
        });
        ASSERT_TRUE(m_frame->ExecuteCommand(kBridge));
        const CHexBridge bridge = Battle().m_bridges.At(m_water.m_column, m_water.m_row);
        EXPECT_EQ(bridge.m_direction.Get(), c.direction);
        EXPECT_EQ(bridge.m_strength, c.storedStrength);
        EXPECT_TRUE(m_frame->IsModified());
    }
}

TEST_F(HexEditingTest, BridgeOutsideWaterIsRefusedWithoutADialog) {
    HotSpot(m_land);
    // A bridge is planted on the land hex first, so the test also shows that a refusal leaves an
    // existing record alone instead of clearing it.
    Battle().m_bridges.Set(m_land.m_column, m_land.m_row, CHexBridge{2, 3});
    m_frame->SetModified(false);
    ASSERT_TRUE(m_frame->ExecuteCommand(kBridge));
    EXPECT_EQ(Status(), "Bridges can only be placed in Water hexes");
    // No handler was queued; the empty list shows that the refusal came before a dialog was
    // opened.
    EXPECT_TRUE(m_driver.GetOpened().empty());
    EXPECT_EQ(Battle().m_bridges.At(m_land.m_column, m_land.m_row).m_direction.Get(), 2);
    EXPECT_FALSE(m_frame->IsModified());
}

TEST_F(HexEditingTest, BreastworksReplaceTheHexsSidesOnly) {
    HotSpot(m_land);
    CHexLocation below;
    ASSERT_TRUE(
        Battle().m_map.GetNeighbour(CHexDirection(8), m_land.m_column, m_land.m_row, below));
    // Both hexes get a side of their own. The dialog must show only the hot spot's 4, as button
    // 103, and leave the 2 of the hex below out.
    Battle().SetBreastworks(m_land.m_column, m_land.m_row, CHexDirection(4));
    Battle().SetBreastworks(below.m_column, below.m_row, CHexDirection(2));
    m_driver.OnceDialog("BreastworksDialog", [](platform::Dialog& d) {
        for (int id = 101; id <= 106; ++id) {
            EXPECT_EQ(d.IsButtonChecked(id), id == 103) << id;
        }
        d.CheckButton(103, false);
        d.CheckButton(101, true);  // Up
        d.CheckButton(105, true);  // Down Left
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kBreastworks));
    // Buttons 101 and 105 stand for bits 1 and 16, which make 17. Bit 4 is gone because 103 was
    // unchecked, so the dialog's result replaces the old sides and is not added to them.
    EXPECT_EQ(Battle().GetBreastworks(m_land.m_column, m_land.m_row).Get(), 17);
    EXPECT_EQ(Battle().GetBreastworks(below.m_column, below.m_row).Get(), 2);
    EXPECT_TRUE(m_frame->IsModified());

    // Off the map nothing is written, and only the six sides are kept.
    Battle().SetBreastworks(-1, 0, CHexDirection(1));
    // 64 | 8 is 72, of which 8 is kept. The earlier 17 is replaced here too; merging would have
    // given 25.
    Battle().SetBreastworks(m_land.m_column, m_land.m_row, CHexDirection(64 | 8));
    EXPECT_EQ(Battle().GetBreastworks(m_land.m_column, m_land.m_row).Get(), 8);
}

TEST_F(HexEditingTest, ObjectiveTakesAValueOnlyForAnOwnerAndNoValueMeansNoOwner) {
    struct Case {
        int radio;
        const char* value;
        int storedValue;
        int storedOwner;
    };
    // The owner follows from the radio button: 102 gives -1, 103 side 0 and 104 side 1. A negative
    // value such as -3 is kept with its owner; only zero drops the owner.
    const Case cases[] = {
        {102, "5", 0, -1},  // No Side removes the objective whatever the value
        {103, "0", 0, -1},  // no value, no owner
        {103, "5", 5, 0},
        {104, "-3", -3, 1},
        {104, "1234567890", 123456789, 1},  // nine characters are read
    };
    HotSpot(m_land);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Every case starts from value 4 owned by side 1. That fixes what the dialog must show,
        // and a result of 0 and -1 then proves that the old objective was removed.
        Battle().m_objectives.Set(m_land.m_column, m_land.m_row, CObjective{4, 1});
        m_driver.OnceDialog("SetObjDialog", [&](platform::Dialog& d) {
            EXPECT_TRUE(d.IsButtonChecked(104));
            EXPECT_EQ(d.GetControlText(103), CurrentGame().m_sideNames[0]);
            EXPECT_EQ(d.GetControlText(105), "4");
            d.CheckRadioButton(102, 104, c.radio);
            d.SetControlText(105, c.value);
            d.PressButton(platform::kIdOk);
        });
        ASSERT_TRUE(m_frame->ExecuteCommand(kObjective));
        const CObjective stored = Battle().m_objectives.At(m_land.m_column, m_land.m_row);
        EXPECT_EQ(stored.m_value, c.storedValue);
        EXPECT_EQ(stored.m_owner, c.storedOwner);
    }
}

TEST_F(HexEditingTest, ObjectivesAndSourcesAreShownEvenWhenTheDialogIsCancelled) {
    HotSpot(m_land);
    CMapWindow& map = m_frame->GetMapWindow();
    // Objectives can only be toggled here, so the state is asked first; an unconditional toggle
    // could switch them on and make the later check meaningless.
    if (map.AreObjectivesShown()) {
        map.ToggleObjectives();
    }
    map.SetShowSupplySources(false);
    m_frame->SetModified(false);
    // The handler enters a real change before Cancel, so the value 0 read afterwards shows that
    // the input was dropped. This needs a land hex without an objective in the demo data.
    m_driver.OnceDialog("SetObjDialog", [](platform::Dialog& d) {
        d.CheckRadioButton(102, 104, 103);
        d.SetControlText(105, "8");
        d.PressButton(platform::kIdCancel);
    });
    m_driver.OnceDialog("SetSourceDialog",
                        [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    ASSERT_TRUE(m_frame->ExecuteCommand(kObjective));
    ASSERT_TRUE(m_frame->ExecuteCommand(kSupplySource));
    EXPECT_TRUE(map.AreObjectivesShown());
    EXPECT_TRUE(map.AreSupplySourcesShown());
    EXPECT_EQ(Battle().m_objectives.At(m_land.m_column, m_land.m_row).m_value, 0);
    // Switching the two displays on changes the view only and must not mark the scenario as
    // modified.
    EXPECT_FALSE(m_frame->IsModified());

    // Button 102 is checked while the hex has no source; 104 stores side 1, the same numbering as
    // in the objective dialog.
    m_driver.OnceDialog("SetSourceDialog", [](platform::Dialog& d) {
        EXPECT_TRUE(d.IsButtonChecked(102));
        d.CheckRadioButton(102, 104, 104);
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kSupplySource));
    EXPECT_EQ(Battle().m_supplySources.At(m_land.m_column, m_land.m_row), 1);
    EXPECT_TRUE(m_frame->IsModified());
}

TEST_F(HexEditingTest, ObjectiveLinesShowExitValuesAndUnknownOwners) {
    CBattle& battle = Battle();
    // Allocating afresh clears the demo map's own objectives, so exactly the three set below are
    // listed. They come by column and then by row: (3, 4), (3, 10), (12, 0).
    battle.m_objectives.Allocate(battle.m_map.GetWidth(), battle.m_map.GetHeight(), CObjective{});
    battle.m_objectives.Set(3, 4, CObjective{-3, 1});
    battle.m_objectives.Set(3, 10, CObjective{25, -1});
    battle.m_objectives.Set(12, 0, CObjective{150, 0});
    const std::vector<CHexListLine> lines = BuildEditorObjectiveLines(battle);
    ASSERT_EQ(lines.size(), 3u);
    // A negative value marks an exit objective and is shown as its distance below -1: -3 becomes 2
    // X, and -1 becomes 0 X. Ordinary values are padded to three places, as in the line for 25.
    EXPECT_EQ(lines[0].m_text, std::string(GetSideName(1)) + "\t( 3,  4) \tvalue = 2 X");
    EXPECT_EQ(lines[1].m_text, "Unknown\t( 3, 10) \tvalue =  25");
    EXPECT_EQ(lines[2].m_text, std::string(GetSideName(0)) + "\t(12,  0) \tvalue = 150");
    EXPECT_EQ(lines[2].m_hex, CHexLocation(12, 0));
}

TEST_F(HexEditingTest, ObjectivesDialogListsTheEditorsLinesAndPickingOneJumps) {
    CBattle& battle = Battle();
    battle.m_objectives.Allocate(battle.m_map.GetWidth(), battle.m_map.GetHeight(), CObjective{});
    const CHexLocation exit(m_land.m_column + 1, m_land.m_row + 1);
    battle.m_objectives.Set(exit.m_column, exit.m_row, CObjective{-1, 0});
    battle.m_objectives.Set(m_land.m_column, m_land.m_row, CObjective{5, 1});
    HotSpot(m_land);
    // The cast holds because the fixture starts the application with a HeadlessBackend.
    auto& backend = static_cast<platform::HeadlessBackend&>(m_app.GetBackend());
    m_driver.OnceDialog(CObjectiveDialog::kTemplateName, [&](platform::Dialog& d) {
        platform::ListBox* list = d.GetList(CHexListDialog::kList);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_NE(list->GetString(1).find("value = 0 X"), std::string::npos);
        // The item's rectangle is relative to the list, while the backend clicks at screen
        // positions, hence the conversion. The click must be processed before OK closes the
        // dialog.
        const platform::Rect line = list->GetItemRect(1);
        backend.Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        m_app.ProcessPending();
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(702));
    EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), exit);
}

TEST_F(HexEditingTest, StrengthTitlesStandOverTheirOwnSidesLists) {
    m_driver.OnceDialog(CStrengthDialog::kTemplateName, [](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(103), CurrentGame().m_sideNames[0] + " Strength");
        EXPECT_EQ(d.GetControlText(104), CurrentGame().m_sideNames[1] + " Strength");
        // Equal left edges in window coordinates show that each title stands over the list of the
        // side it names; checking the texts alone would not notice swapped lists.
        const auto left = [&d](int id) { return d.GetControl(id)->GetWindowRect().left; };
        EXPECT_EQ(left(103), left(CStrengthDialog::kSide0List));
        EXPECT_EQ(left(104), left(CStrengthDialog::kSide1List));
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(701));
    EXPECT_EQ(m_driver.GetOpened(), std::vector<std::string>{"StrengthDialog"});
}

}  // namespace
