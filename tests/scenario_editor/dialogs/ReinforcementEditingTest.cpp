// Reinforcements made of units on the map, listed, changed and deleted, and releases added,
// listed and deleted, through the editor's frame on the demo battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeControl.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/lines/EditorListLines.h"
#include "scenario_editor/lines/ReinforcementOrder.h"
#include "tests/scenario_editor/DemoEditingFixture.h"
#include "tests/scenario_editor/EditorFixture.h"

namespace {

// The first fixture checks the order of reinforcements and releases and the text of their lines
// directly on the small battle, without a frame. The second follows units through the editor: from
// the palette to a stack on the map, from a selection there into a reinforcement group, and back
// to the palette when the group is deleted. Dialog handlers and message box answers must be queued
// before the command or button that needs them. Some handlers queue more of them, because one
// dialog opens another.
constexpr int kScheduled = 601;
constexpr int kAddReinforcement = 602;
constexpr int kAddRelease = 603;
constexpr int kViewReleases = 604;

// These paths belong to the demo order of battle; the order tests use the fixture:: paths of the
// small one instead.
constexpr const char* kFirstBn = "1.2.2.2.2";
constexpr const char* kSecondBn = "1.2.2.2.3";
constexpr const char* kFenwick = "3.1";  // side 1

// The list order alone, on the small battle.
class ReinforcementOrderTest : public fixture::EditorBattleTest {
protected:
    // A group of one unit of the path, tagged by its protection.
    CReinforcementGroup Group(const char* path, CGameTime time, int tag) {
        CReinforcementGroup group;
        AppendStackEntry(group.m_entries, Make(path));
        group.m_time = time;
        group.m_protection = tag;
        return group;
    }
    // The tags from front to back, so that one comparison checks the whole order.
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (const CReinforcementGroup& group : m_battle.m_reinforcements) {
            tags.push_back(group.m_protection);
        }
        return tags;
    }
};

TEST_F(ReinforcementOrderTest, GroupsGoByTimeAndTheFirstSideLeadsAtEqualTimes) {
    // The leading side comes from the parameter data, so the units are chosen to match it and the
    // expected order holds whichever side is first.
    const int first = m_battle.m_parameters.GetFirstSide();
    const char* firstSide = first == 0 ? fixture::kRifles : fixture::kEnemyFoot;
    const char* otherSide = first == 0 ? fixture::kEnemyFoot : fixture::kRifles;
    const CGameTime early(1777, 6, 1, 8, 0);
    const CGameTime late(1777, 6, 1, 10, 0);
    CReinforcementList& list = m_battle.m_reinforcements;
    struct Step {
        const char* path;
        CGameTime time;
        std::vector<int> tags;  // the list after the step
    };
    // Time is compared before side: tag 3 leads although it belongs to the other side. Tag 5
    // passes 3 for its earlier time and 2 as an equal of its own side, then stops before 1.
    const Step steps[] = {
        {otherSide, late, {1}},
        {firstSide, late, {2, 1}},  // added second, listed first
        {otherSide, early, {3, 2, 1}},
        {otherSide, late, {3, 2, 1, 4}},     // after the equals
        {firstSide, late, {3, 2, 5, 1, 4}},  // after its own side's equals, before the other's
    };
    int tag = 0;
    for (const Step& step : steps) {
        // The tag is the insertion number, 1 to 5, so the expected lists read as the order in
        // which the groups were added.
        InsertReinforcement(list, Group(step.path, step.time, ++tag), first);
        EXPECT_EQ(Tags(), step.tags) << tag;
    }
    // The re-sort keeps the order, and mends a group that was moved by hand.
    SortReinforcements(list, first);
    EXPECT_EQ(Tags(), (std::vector<int>{3, 2, 5, 1, 4}));
    // The last group is tag 4. At 7:00 it is earlier than tag 3 at 8:00 and must move to the
    // front, while the other four keep their order.
    list.GetLast()->m_time = CGameTime(1777, 6, 1, 7, 0);
    SortReinforcements(list, first);
    EXPECT_EQ(Tags(), (std::vector<int>{4, 3, 2, 5, 1}));
}

TEST_F(ReinforcementOrderTest, AReleaseGoesBeforeTheFirstOfTheSameOrALaterTime) {
    CReleaseList& list = m_battle.m_releases;
    // The probability serves as a tag here, since the order depends on the time alone. The list
    // takes over the record.
    const auto add = [&](CGameTime time, int probability) {
        auto release = std::make_unique<CReleaseRecord>();
        release->m_time = time;
        release->m_probability = probability;
        InsertRelease(list, std::move(release));
    };
    add(CGameTime(1777, 6, 1, 10, 0), 1);
    add(CGameTime(1777, 6, 1, 8, 0), 2);
    add(CGameTime(1777, 6, 1, 10, 0), 3);
    add(CGameTime(1777, 6, 1, 12, 0), 4);
    std::vector<int> order;
    for (const CReleaseRecord& release : list) {
        order.push_back(release.m_probability);
    }
    // Traced: 1 stands alone, 2 is earlier and gives 2, 1; 3 has the time of 1 and goes before it,
    // giving 2, 3, 1; 4 finds nothing as late and ends the list. Reinforcements of one side do the
    // opposite and go after their equals.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(ReinforcementOrderTest, ScheduleAndReleaseLines) {
    const CGameTime start(1777, 6, 1, 9, 0);
    CReinforcementGroup& two = AddGroup({fixture::kRifles, fixture::kGrenadiers});
    two.m_time = CGameTime(1777, 6, 1, 8, 0);
    two.m_probability = 50;
    two.m_hex = CHexLocation(2, 3);
    const std::string line = FormatScheduleLine(two, start);
    // The group's 8:00 lies before the 9:00 start, hence the leading star. Only the first unit is
    // named, and ", ..." stands for the rest.
    EXPECT_EQ(line, "* " + two.m_time.GetText().str() + " (50%) at (2, 3) " + GetSideName(0) + " " +
                        two.m_entries.GetFirst()->GetName().str() + ", ...");
    // At the start time there is no mark; a group without units names none.
    CReinforcementGroup& empty = AddGroup({});
    empty.m_time = start;
    empty.m_probability = 100;
    empty.m_hex = CHexLocation(1, 1);
    EXPECT_EQ(FormatScheduleLine(empty, start),
              start.GetText().str() + " (100%) at (1, 1) (no units)");

    CReleaseRecord release;
    release.m_time = start;
    release.m_node = m_battle.m_oob.FindByPath(CText(fixture::kEnemyFoot));
    // The probability was not set, so the 100% is the record's default. The side is that of the
    // node.
    EXPECT_EQ(FormatReleaseLine(release, start), start.GetText().str() + " (100%) " +
                                                     GetSideName(1) + " " +
                                                     release.m_node->GetName().str());
}

class ReinforcementEditingTest : public DemoEditingTest {
protected:
    // Goes through the palette's selection, as PlaceSelectedUnit takes the unit from there; the
    // unit must therefore still be offered. A failed assertion ends this helper only, not the
    // calling test.
    void Place(const char* path, int column, int row) {
        platform::TreeItem* item = m_tree->FindUnit(Node(path));
        ASSERT_NE(item, nullptr) << path;
        m_tree->SelectItem(item);
        m_frame->PlaceSelectedUnit(column, row);
    }
    int Groups() { return static_cast<int>(Battle().m_reinforcements.GetCount()); }
    // No stack list at the hex counts as 0, the same as an empty one.
    int StackSize(int column, int row) {
        const CStackList* stack = Battle().GetStackList(column, row);
        return stack ? static_cast<int>(stack->GetCount()) : 0;
    }
    // A click on a line of a list in an open dialog.
    void ClickLine(platform::ListBox& list, int index) {
        // Line positions are relative to the list and clicks are in screen positions. The pending
        // events are processed here, so the effect of the click can be checked as soon as this
        // returns.
        auto& backend = static_cast<platform::HeadlessBackend&>(m_app.GetBackend());
        const platform::Rect line = list.GetItemRect(index);
        backend.Click(list.ClientToScreen({line.left + 4, line.top + 2}));
        m_app.ProcessPending();
    }
    // Add Reinforcement on the selected units with the edits given.
    void AddWith(const std::string& probability, const std::string& location) {
        // The texts are captured by value, so the handler has its own copies. The edits it does
        // not set keep what the dialog offers.
        m_driver.OnceDialog("ReinforceDialog", [=](platform::Dialog& d) {
            d.SetControlText(106, probability);
            d.SetControlText(108, location);
            d.PressButton(platform::kIdOk);
        });
        ASSERT_TRUE(m_frame->ExecuteCommand(kAddReinforcement));
    }
};

TEST_F(ReinforcementEditingTest, AddRefusesBeforeAnyDialogWithoutASelection) {
    m_frame->MoveHotSpot(10, 10);
    ASSERT_TRUE(m_frame->ExecuteCommand(kAddReinforcement));
    EXPECT_EQ(Status(), "No units have been selected to make reinforcements");
    EXPECT_TRUE(m_driver.GetOpened().empty());
}

TEST_F(ReinforcementEditingTest, AddRefusesBadValuesAndLeavesHexAndGroupsAlone) {
    Place(kFirstBn, 10, 10);
    Place(kSecondBn, 10, 10);
    struct Case {
        const char* probability;
        const char* location;
        const char* error;
    };
    // One step outside each end of 0 to 100, then a negative column, a hex beyond the map and a
    // location with only one number.
    const Case refused[] = {
        {"-1", "10 10", "Reinforcement probability is invalid"},
        {"101", "10 10", "Reinforcement probability is invalid"},
        {"50", "-1 4", "Reinforcement arrival hex is invalid"},
        {"50", "999 999", "Reinforcement arrival hex is invalid"},
        {"50", "7", "Reinforcement arrival hex is invalid"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.probability) + " / " + c.location);
        // Both units are selected again in every round, so the refusal is due to the values and
        // not to a missing selection.
        m_frame->SelectUnitsAt(10, 10, std::vector<int>{0, 1});
        AddWith(c.probability, c.location);
        EXPECT_EQ(Status(), c.error);
        EXPECT_EQ(StackSize(10, 10), 2);
        EXPECT_EQ(Groups(), 0);
    }
    // The bounds are accepted; the copies go in selection order with their values.
    Battle().GetStackList(10, 10)->GetLast()->m_fatigue = 33;
    // Index 1 is the unit placed second, the same one that was just given fatigue 33; that number
    // identifies it in the group later.
    m_frame->SelectUnitsAt(10, 10, std::vector<int>{1});
    // The dialog offers 100 percent, protection 5 and the hex of the selected units. Edit 107 is
    // left alone, so the group must end up with protection 5.
    m_driver.OnceDialog("ReinforceDialog", [](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(106), "100");
        EXPECT_EQ(d.GetControlText(107), "5");
        EXPECT_EQ(d.GetControlText(108), "10 10");
        d.SetControlText(106, "100");
        d.SetControlText(108, "4 6");
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kAddReinforcement));
    // The first unit is now alone in the stack. Its 0 is the lower bound of the probability, as
    // 100 was the upper.
    m_frame->SelectUnitsAt(10, 10, std::vector<int>{0});
    AddWith("0", "10 10");
    ASSERT_EQ(Groups(), 2);
    // Adding moves the units: they leave the map for the groups and are not offered by the palette
    // either, so a unit is in one place at a time.
    EXPECT_EQ(StackSize(10, 10), 0);
    const CReinforcementGroup& group = *Battle().m_reinforcements.GetFirst();
    EXPECT_EQ(group.m_entries.GetFirst()->m_unit, Node(kSecondBn));
    EXPECT_EQ(group.m_entries.GetFirst()->m_fatigue, 33);
    EXPECT_EQ(group.m_hex, CHexLocation(4, 6));
    EXPECT_EQ(group.m_protection, 5);
    EXPECT_EQ(group.m_probability, 100);
    EXPECT_EQ(Battle().m_reinforcements.GetLast()->m_probability, 0);
    EXPECT_FALSE(Offered(kSecondBn));
    // Add reports its refusals in the status bar, whereas Modify in the schedule uses message
    // boxes.
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

TEST_F(ReinforcementEditingTest, ScheduleListsModifiesAndDeletes) {
    Place(kFirstBn, 10, 10);
    Place(kSecondBn, 10, 10);
    m_frame->SelectUnitsAt(10, 10, std::vector<int>{0, 1});
    AddWith("80", "10 10");
    ASSERT_EQ(Groups(), 1);
    // The checks after Modify read through this reference, so they rely on the record being
    // changed in place. It must not be used once the second dialog has deleted the group.
    CReinforcementGroup& group = *Battle().m_reinforcements.GetFirst();
    group.m_time = Battle().m_clock.m_time;
    // An hour before the scenario's clock, so that the line carries the star for a time already
    // past.
    group.m_time.AddMinutes(-60);
    // Moved away from the arrival hex; otherwise the jump on the first click could not be seen.
    m_frame->MoveHotSpot(3, 3);
    m_frame->SetModified(false);

    m_driver.OnceDialog("ScheduleDialog", [&](platform::Dialog& d) {
        platform::ListBox* list = d.GetList(101);
        ASSERT_EQ(list->GetCount(), 1);
        // rfind from position 0 matches only at the start of the text, so this is a prefix check.
        EXPECT_EQ(list->GetString(0).rfind("* ", 0), 0u);
        EXPECT_NE(list->GetString(0).find("(80%) at (10, 10)"), std::string::npos);
        // Without a selection Modify and Delete do nothing.
        d.PressButton(103);
        d.PressButton(102);
        EXPECT_EQ(list->GetCount(), 1);
        // The first click selects the line and jumps to its hex. Clicking the line again while it
        // is selected opens the list of units, which is why that handler is queued between the two
        // clicks.
        ClickLine(*list, 0);
        EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(10, 10));
        // The units, named with their organisations.
        m_driver.OnceDialog(CUnitListDialog::kTemplateName, [&](platform::Dialog& units) {
            ASSERT_EQ(units.GetList(101)->GetCount(), 2);
            units.PressButton(platform::kIdOk);
        });
        ClickLine(*list, 0);
        // Modify's refusals are boxes and change nothing; then a good change moves the line.
        m_driver.OnceDialog("ReinforceDialog", [](platform::Dialog& r) {
            r.SetControlText(106, "101");
            r.PressButton(platform::kIdOk);
        });
        // The answer has to be waiting before Modify is pressed, because the box appears while the
        // button is still being handled.
        m_driver.AnswerMessageBox(platform::kIdOk);
        d.PressButton(103);
        ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(m_driver.GetMessageBoxes()[0].text, "Reinforcement probability is invalid");
        EXPECT_EQ(m_driver.GetMessageBoxes()[0].caption, "Reinforcement Modification Error");
        EXPECT_EQ(group.m_probability, 80);
        m_driver.OnceDialog("ReinforceDialog", [](platform::Dialog& r) {
            r.SetControlText(108, "5 7");
            r.PressButton(platform::kIdOk);
        });
        d.PressButton(103);
        EXPECT_EQ(group.m_hex, CHexLocation(5, 7));
        EXPECT_NE(list->GetString(0).find("at (5, 7)"), std::string::npos);
        m_frame->MoveHotSpot(3, 3);
        // Without clearing the selection the next click would count as a second one and open the
        // units instead of jumping.
        list->SetCurSel(platform::ListBox::kNone);
        ClickLine(*list, 0);
        EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(5, 7));
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kScheduled));
    EXPECT_TRUE(m_frame->IsModified());
    EXPECT_FALSE(Offered(kFirstBn));

    // Deleting gives the units back to the palette.
    m_driver.OnceDialog("ScheduleDialog", [&](platform::Dialog& d) {
        ClickLine(*d.GetList(101), 0);
        m_driver.AnswerMessageBox(platform::kIdOk);
        d.PressButton(102);
        EXPECT_EQ(d.GetList(101)->GetCount(), 0);
        d.PressButton(platform::kIdOk);
    });
    // Cleared again, as the change made in the first dialog had already set it; the last check is
    // then about the deletion.
    m_frame->SetModified(false);
    ASSERT_TRUE(m_frame->ExecuteCommand(kScheduled));
    // The driver keeps every box it has seen, and the earlier refusal is still in the list, so the
    // newest is taken.
    EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "OK to delete selected reinforcement?");
    EXPECT_EQ(Groups(), 0);
    EXPECT_TRUE(Offered(kFirstBn));
    EXPECT_TRUE(Offered(kSecondBn));
    EXPECT_TRUE(m_frame->IsModified());
}

TEST_F(ReinforcementEditingTest, ReleasesAreAddedInOrderAndTheLastLineCanGo) {
    COobNode* fenwick = Node(kFenwick);
    auto existing = std::make_unique<CReleaseRecord>();
    existing->m_time = Battle().m_clock.m_time;
    existing->m_probability = 40;
    existing->m_node = Node(kFirstBn);
    // A release at the scenario's time is already there. The one added through the dialog gets in
    // front of it, as a new release goes before those of equal time.
    Battle().m_releases.Append(std::move(existing));

    m_driver.OnceDialog("RelAddDialog", [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(107), "100");
        auto* tree = static_cast<COrgTreeCtrl*>(d.GetTree(101));
        platform::TreeItem* item = tree->FindUnit(fenwick);
        ASSERT_NE(item, nullptr);
        tree->SelectItem(item);
        // A text that is no number leaves the probability at the 100 the dialog showed.
        d.SetControlText(107, "none");
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kAddRelease));
    ASSERT_EQ(Battle().m_releases.GetCount(), 2u);
    EXPECT_EQ(Battle().m_releases.GetFirst()->m_node, fenwick);
    EXPECT_EQ(Battle().m_releases.GetFirst()->m_probability, 100);
    EXPECT_EQ(m_frame->GetMapWindow().GetHighlightedNode(), nullptr);

    // Nothing chosen adds nothing.
    m_driver.OnceDialog("RelAddDialog",
                        [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    ASSERT_TRUE(m_frame->ExecuteCommand(kAddRelease));
    EXPECT_EQ(Battle().m_releases.GetCount(), 2u);

    // Deleting both lines, the last one leaving no selection behind.
    m_frame->SetModified(false);
    m_driver.OnceDialog("ReleaseDialog", [&](platform::Dialog& d) {
        platform::ListBox* list = d.GetList(101);
        ASSERT_EQ(list->GetCount(), 2);
        d.PressButton(102);  // nothing selected
        EXPECT_EQ(list->GetCount(), 2);
        ClickLine(*list, 1);
        d.PressButton(102);
        ClickLine(*list, 0);
        d.PressButton(102);
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_EQ(m_frame->GetMapWindow().GetHighlightedNode(), nullptr);
        // Escape closes the dialog without undoing anything: the releases went when Delete was
        // pressed, so the list stays empty and the scenario counts as modified.
        static_cast<platform::HeadlessBackend&>(m_app.GetBackend())
            .PressKey(platform::Key::kEscape);
        m_app.ProcessPending();
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kViewReleases));
    EXPECT_TRUE(Battle().m_releases.IsEmpty());
    EXPECT_TRUE(m_frame->IsModified());
    EXPECT_EQ(m_frame->GetMapWindow().GetHighlightedNode(), nullptr);
}

}  // namespace
