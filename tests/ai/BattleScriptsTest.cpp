/*
 * Checks how timed script entries steer the computer side. A due entry changes an organisation's
 * order, or becomes a new order for a unit or leader, unless a commander leader has the matter
 * under review; other tests cover the queries that link an entry to earlier and later ones, and
 * the areas worked out for scripted organisations. The fixture keeps one battle, which Reset loads
 * afresh and clears of entries. AddEntry dates its entries from the battle's clock, so Reset has
 * to come before it.
 */
#include <gtest/gtest.h>

#include "tests/ai/AIFixture.h"

namespace {

using namespace fixture::oob;
using fixture::Place;

class BattleScriptsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }

    bool Reset() {
        // Review appends to this list, and a leader left over from one table row would put the
        // next row's orders under review.
        m_battle.m_commanderLeaders[0].RemoveAll();
        if (!fixture::LoadOpenBattle(m_battle, "ai-scripts", 10, 10)) {
            return false;
        }
        // Entries loaded with the battle would upset the counts that EntriesLeft gives.
        m_battle.GetCurrentScript().m_entries.RemoveAll();
        m_battle.m_clock.m_time = CGameTime(1777, 5, 3, 9, 0);
        return true;
    }
    COobNode* Node(const char* path) const { return fixture::Node(m_battle, path); }
    // An entry of the current script, `minutes` after the clock's time.
    CAIScriptEntry& AddEntry(const char* path, int minutes, CHexLocation hex, int type,
                             int script = 0) {
        // The list takes over the entry, and the reference handed back is to the one inside it.
        // Entries go to the end, so the order of the calls decides between entries of equal time.
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = Node(path);
        entry->m_time = m_battle.m_clock.m_time;
        entry->m_time.AddMinutes(minutes);
        entry->m_hex = hex;
        entry->m_type = type;
        return *m_battle.m_scripts[static_cast<std::size_t>(script)].m_entries.Append(
            std::move(entry));
    }
    // The node's order in the table, led by `leader` (none for null).
    void StoreOrder(const char* path, const char* leader) {
        CAIOrder order;
        order.m_unit = Node(path);
        if (leader) {
            order.m_leaderEntry = fixture::Entry(m_battle.m_oob, leader);
        }
        m_battle.AppendOrder(0, order);
    }
    // The person commands `leader`, who leads the order of `path`.
    void Review(const char* path, const char* leader) {
        // Both halves are needed: the order must name the leader, and the leader must be among
        // side 0's commander leaders.
        StoreOrder(path, leader);
        m_battle.m_commanderLeaders[0].Append(Node(leader));
    }
    std::size_t EntriesLeft() const { return m_battle.GetCurrentScript().m_entries.GetCount(); }

    CBattle m_battle;
};

// The order passed in is always kFootRegiment's; `path` says whose entry the script holds. A due
// entry for it is used up even when a review keeps it from changing the order, so the review rows
// expect 0 left. An entry that is not yet due, or is another organisation's, stays for later.
TEST_F(BattleScriptsTest, DueEntriesChangeTheOrderUnlessItIsUnderReview) {
    struct Case {
        const char* label;
        const char* path;
        int minutes;
        CHexLocation hex;
        const char* reviewedOrder;  // the order a commander leader leads, null for none
        const char* reviewer;
        int type;
        CHexLocation target;
        bool changed;
        std::size_t left;
    };
    const CHexLocation none = CHexLocation::None();
    const Case cases[] = {
        {"due now", kFootRegiment, 0, {4, 4}, nullptr, nullptr, kAttack, {4, 4}, true, 0},
        {"due earlier", kFootRegiment, -30, {4, 4}, nullptr, nullptr, kAttack, {4, 4}, true, 0},
        {"not yet due", kFootRegiment, 1, {4, 4}, nullptr, nullptr, kNoOrder, none, false, 1},
        {"under review by its brigade's leader",
         kFootRegiment,
         0,
         {4, 4},
         kBrigade,
         kBrigMid,
         kNoOrder,
         none,
         false,
         0},
        {"under review by its own leader",
         kFootRegiment,
         0,
         {4, 4},
         kFootRegiment,
         kColLow,
         kNoOrder,
         none,
         false,
         0},
        {"a commander leader of another order",
         kFootRegiment,
         0,
         {4, 4},
         kHorseRegiment,
         kBrigMid,
         kAttack,
         {4, 4},
         true,
         0},
        {"without hex", kFootRegiment, 0, none, nullptr, nullptr, kAttack, none, true, 0},
        {"another organisation's",
         kHorseRegiment,
         0,
         {4, 4},
         nullptr,
         nullptr,
         kNoOrder,
         none,
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Reset());
        if (c.reviewedOrder) {
            Review(c.reviewedOrder, c.reviewer);
        }
        AddEntry(c.path, c.minutes, c.hex, kAttack);
        CAIOrder order;
        order.m_unit = Node(kFootRegiment);
        // The order is a local one outside the table. It starts as kNoOrder without a target,
        // which is what the rows without a change expect to find again.
        bool changed = false;
        m_battle.ApplyScriptEntries(order, changed);
        EXPECT_EQ(order.m_type, c.type);
        EXPECT_EQ(order.m_target, c.target);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(EntriesLeft(), c.left);
    }
}

// Here an entry held back by a review stays in the script, in contrast to ApplyScriptEntries, so
// every row that is not applied expects 1 left.
TEST_F(BattleScriptsTest, DueUnitEntriesOfTheSideToMoveBecomeOrdersAtTheEnd) {
    struct Case {
        const char* label;
        const char* path;
        int minutes;
        bool reviewed;
        bool applied;
    };
    const Case cases[] = {
        {"a unit's due entry", kHussars, 0, false, true},
        {"a leader's due entry", kMajAide, -5, false, true},
        {"not yet due", kHussars, 5, false, false},
        {"the other side's", kEnemyFoot, 0, false, false},
        {"an organisation's", kHorseRegiment, 0, false, false},
        {"under review", kHussars, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Reset());
        // With an order already in the table, the check that the new one comes last has something
        // to tell apart.
        StoreOrder(kFootRegiment, nullptr);
        if (c.reviewed) {
            // The review is of the brigade's order, yet it also holds back the entry of kHussars
            // further down.
            Review(kBrigade, kBrigMid);
            Place(m_battle, kBrigMid, {5, 5});  // the rebuild takes the leader from the map
        }
        if (Node(c.path)->IsPlaceable()) {
            Place(m_battle, c.path, {3, 3});
        }
        AddEntry(c.path, c.minutes, {6, 6}, kDefend);
        // The summaries must be current first, since the new order takes its area from the unit's:
        // the single hex (3, 3) gives columns 3 to 3 and rows 3 to 3.
        m_battle.RebuildSummaries(0);
        m_battle.ApplyUnitScriptEntries();

        const CAIOrder* order = m_battle.FindOrder(Node(c.path));
        EXPECT_EQ(order != nullptr, c.applied);
        EXPECT_EQ(EntriesLeft(), c.applied ? 0u : 1u);
        if (order) {
            EXPECT_EQ(order, m_battle.GetOrderTable().GetOrders(0).GetLast());
            EXPECT_EQ(order->m_type, kDefend);
            EXPECT_EQ(order->m_target, CHexLocation(6, 6));
            EXPECT_EQ(order->m_area, (CHexRect{3, 3, 3, 3})) << "from its summary";
            EXPECT_EQ(m_battle.GetCursorPosition(), 1) << "the cursor restarts";
        }
    }
}

// GetScriptObjective looks back for the latest strictly earlier entry with a hex. From `last`, at
// 180 minutes, it passes over the one at 150, which has no hex, and takes the second of the two at
// 120. From `first`, at 120, it skips the horse regiment's at 90 and reaches the brigade's at 60.
TEST_F(BattleScriptsTest, ArrowQueriesLookAtTheNodeAndItsSuperiorsOnly) {
    const CHexLocation none = CHexLocation::None();
    const CAIScriptEntry& brigade = AddEntry(kBrigade, 60, {1, 1}, kAttack);
    AddEntry(kHorseRegiment, 90, {9, 9}, kAttack);  // not a superior
    const CAIScriptEntry& first = AddEntry(kFootRegiment, 120, {2, 2}, kAttack);
    AddEntry(kFootRegiment, 120, {3, 3}, kAttack);  // the same time, later in the list
    AddEntry(kFootRegiment, 150, none, kDefend);    // no hex
    const CAIScriptEntry& last = AddEntry(kFootRegiment, 180, {5, 5}, kDefend);
    AddEntry(kArmy, 240, {7, 7}, kDefend);

    EXPECT_EQ(m_battle.GetScriptObjective(0, last), CHexLocation(3, 3)) << "later of equal times";
    EXPECT_EQ(m_battle.GetScriptObjective(0, first), CHexLocation(1, 1))
        << "an equal time is ignored; a superior's entry counts";
    EXPECT_EQ(m_battle.GetScriptObjective(0, brigade), none) << "subordinates do not count";
    EXPECT_EQ(m_battle.GetScriptObjective(1, last), none) << "no such script";

    // The clock stands at 9:00, so 150 minutes on is 11:30, the entry without hex, and 90 more is
    // 13:00, the army's entry at 240.
    CGameTime at = m_battle.m_clock.m_time;
    at.AddMinutes(150);
    EXPECT_EQ(m_battle.GetNextScriptTime(0, first), at) << "strictly later, with or without hex";
    at.AddMinutes(90);
    EXPECT_EQ(m_battle.GetNextScriptTime(0, last), at) << "a superior's entry";
    EXPECT_EQ(m_battle.GetNextScriptTime(0, brigade), at);
    const CAIScriptEntry& army = *m_battle.GetCurrentScript().m_entries.GetLast();
    EXPECT_EQ(m_battle.GetNextScriptTime(0, army), CGameTime(1866, 1, 1, 12, 0)) << "none later";
}

// The foot regiment's area spans (2, 2), the leader at (4, 4) and the scheduled group at (7, 1):
// columns 2 to 7, rows 1 to 4. The brigade adds the battery at (6, 0), which moves its first row
// to 0. The enemy at (9, 9) widens neither.
TEST_F(BattleScriptsTest, ScriptAreasGatherTheMapAndTheScheduledGroups) {
    AddEntry(kFootRegiment, 0, {1, 1}, kAttack);
    AddEntry(kBrigade, 0, {1, 1}, kAttack);
    AddEntry(kFootRegiment, 30, {1, 1}, kAttack);
    AddEntry(kHorseRegiment, 0, {1, 1}, kAttack);
    Place(m_battle, kFirstFoot, {2, 2});
    Place(m_battle, kColLow, {4, 4});
    Place(m_battle, kBattery, {6, 0});
    Place(m_battle, kEnemyFoot, {9, 9});
    auto group = std::make_unique<CReinforcementGroup>();
    group->m_hex = CHexLocation(7, 1);
    AppendStackEntry(group->m_entries, fixture::Entry(m_battle.m_oob, kSecondFoot));
    m_battle.m_reinforcements.Append(std::move(group));

    COrganisationAreaList areas;
    // Collecting makes the records and computing fills them in, so the two calls have to come in
    // this order.
    m_battle.CollectScriptOrganisations(0, areas);
    ASSERT_EQ(areas.GetCount(), 3u) << "one per distinct node";
    EXPECT_EQ(areas.GetFirst()->m_node, Node(kFootRegiment));
    m_battle.ComputeScriptAreas(areas);

    const COrganisationArea& foot = *areas.Find(Node(kFootRegiment));
    EXPECT_EQ(foot.m_area, (CHexRect{2, 7, 1, 4}));
    EXPECT_EQ(foot.m_hex, CHexLocation(4, 4));
    EXPECT_EQ(m_battle.GetScriptAreaCentre(Node(kFootRegiment), areas), CHexLocation(4, 4));
    EXPECT_EQ(areas.Find(Node(kBrigade))->m_area, (CHexRect{2, 7, 0, 4}));
    EXPECT_EQ(m_battle.GetScriptAreaCentre(Node(kBrigade), areas), CHexLocation(4, 4))
        << "a commanding leader below marks the brigade too";
    EXPECT_TRUE(m_battle.GetScriptAreaCentre(Node(kHorseRegiment), areas).IsNone())
        << "an empty area's centre";
    EXPECT_TRUE(m_battle.GetScriptAreaCentre(Node(kDivision), areas).IsNone()) << "no record";

    // With the leader's hex cleared, the middle of columns 2 to 7 and rows 1 to 4 is used,
    // fractions dropped: 9 / 2 = 4 and 5 / 2 = 2.
    areas.Find(Node(kFootRegiment))->m_hex = CHexLocation::None();
    EXPECT_EQ(m_battle.GetScriptAreaCentre(Node(kFootRegiment), areas), CHexLocation(4, 2))
        << "without a leader: the rectangle's centre";
}

}  // namespace
