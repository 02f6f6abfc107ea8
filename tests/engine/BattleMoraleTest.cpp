/*
 * Exercises the morale rules of a battle on a small map: the morale value, disruption, rout and
 * its spread, rally, fatigue recovery and the retreat of routed units. A test places entries,
 * scripts the dice where the result hangs on them, runs one check and compares the report, the
 * flags and strengths, and the hexes to redraw. Dice are handed out in the order the check meets
 * its units, column by column and downward within a column, so placements and dice lists must
 * change together. Table-driven tests load a fresh battle for each row, since flags, losses and
 * positions stay in the shared battle.
 */
#include "engine/battle/BattleMorale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Leader.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using fixture::RollDice;

// Paths of fixtures/command.oob.
constexpr const char* kGenTop = "1.1";
constexpr const char* kBrigMid = "1.2.2.1";
constexpr const char* kColLow = "1.2.2.2.1";
constexpr const char* kFoot = "1.2.2.2.2";  // quality 3, 300 men
constexpr const char* kBattery = "1.2.2.4";
constexpr const char* kEnemyFoot = "3.2.2.2";

// A rout leaves the formation bit set together with the routed bit, so units that start a test as
// routed get both.
constexpr std::uint32_t kRouted = kRoutedFlag | kFormationFlag;

// A 10 x 10 clear map by day; morale.pdt gives infantry an allowance of 1, strength point 25,
// day recovery 2 and night recovery 4.
class BattleMoraleTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() { return Load({}); }
    // A fresh battle on these rows of the map (none: the open 10 x 10 map); false when it did
    // not load.
    bool Load(std::initializer_list<std::string_view> rows) {
        // The same battle object serves many loads within one test, so the old units, losses and
        // clock are dropped before the map and the parameters are read again.
        m_battle.ResetBattle();
        const std::string row(10, ' ');
        // An empty list selects the open map of ten rows of ten spaces. Given rows replace the
        // whole map, so a three-character row makes a map three columns wide.
        const bool loaded =
            rows.size() > 0
                ? fixture::LoadBattle(m_battle, "morale", rows, "morale.pdt", "command.oob")
                : fixture::LoadBattle(m_battle, "morale",
                                      {row, row, row, row, row, row, row, row, row, row},
                                      "morale.pdt", "command.oob");
        // Cleared after the load, so that a test starts without optional rules whatever the loaded
        // data sets. A test that needs a rule must therefore set it after Reset or Load, not
        // before.
        m_battle.m_optionalRules = 0;
        return loaded;
    }
    // Sets the hour alone. A reset loads a fresh battle, so this has to come after it.
    void Night() { m_battle.m_clock.m_time.m_hour = 22; }

    fixture::CFogBattle<CBattleMorale> m_battle;
    // Collects the hexes changed by a check. Loading a battle does not empty it, so a test that
    // counts hexes over several loads has to clear it itself.
    CHexList m_redraw;
};

}  // namespace

// The regiment's quality of 3 is the base and each row shows one modifier: a leader adds 1, low or
// no ammunition takes 1, night 2, fatigue 1 or 2 by level, a flank attack 2 and disruption 1. The
// floor row would come to 3 - 2 - 1 - 2 - 2 = -4 and must give 0.
TEST_F(BattleMoraleTest, MoraleValueAndItsModifiers) {
    const CHexLocation hex(4, 4);
    const CHexLocation leftFlank = NeighbourOf(hex, 32);  // facing 1: one step counter-clockwise
    const CHexLocation rightFlank = NeighbourOf(hex, 4);  // and two steps clockwise
    struct Case {
        const char* name;
        std::uint32_t flags;
        int fatigue;
        bool night;
        bool leader;
        int rules;
        int flanks;  // 0 none, 1 the left one, 2 both
        int value;
    } cases[] = {
        {"plain", 0, 0, false, false, 0, 0, 3},
        {"leader in the hex", 0, 0, false, true, 0, 0, 4},
        {"low ammunition", kLowAmmoFlag, 0, false, false, 0, 0, 2},
        {"no ammunition", kNoAmmoFlag, 0, false, false, 0, 0, 2},
        {"night", 0, 0, true, false, 0, 0, 1},
        {"fatigue level 1", 0, 30, false, false, 0, 0, 2},
        {"fatigue level 2", 0, 60, false, false, 0, 0, 1},
        {"flanked", kFlankedFlag, 0, false, false, 0, 0, 1},
        {"disrupted", kDisruptedFlag, 0, false, false, 0, 0, 2},
        {"never below 0", kFlankedFlag | kDisruptedFlag, 60, true, false, 0, 0, 0},
        {"both flanks covered", 0, 0, false, false, kFlankMoraleRule, 2, 4},
        {"one flank covered", 0, 0, false, false, kFlankMoraleRule, 1, 3},
        {"flanks without the rule", 0, 0, false, false, 0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        if (c.night) {
            Night();
        }
        CStackEntry* unit = Place(m_battle, kFoot, hex, c.flags);
        unit->m_fatigue = c.fatigue;
        if (c.leader) {
            Place(m_battle, kColLow, hex);
        }
        // The counts build on each other: 1 fills the left flank, 2 fills the left and then the
        // right. One covered flank earns nothing, and the point is given only when both are held
        // and the optional rule is on.
        if (c.flanks >= 1) {
            Place(m_battle, kFoot, leftFlank);
        }
        if (c.flanks >= 2) {
            Place(m_battle, kFoot, rightFlank);
        }
        EXPECT_EQ(m_battle.GetMoraleValue(*unit, hex.m_column, hex.m_row), c.value) << c.name;
    }
    // A flank held only by a leader, or by the enemy, does not cover it.
    SCOPED_TRACE("a flank held by a leader or the enemy");
    ASSERT_TRUE(Reset());
    m_battle.m_optionalRules = kFlankMoraleRule;
    CStackEntry* unit = Place(m_battle, kFoot, hex);
    Place(m_battle, kColLow, leftFlank);
    Place(m_battle, kFoot, rightFlank);
    EXPECT_EQ(m_battle.GetMoraleValue(*unit, 4, 4), 3);
    // Position 1 is the top of the stack, here the lone colonel. Taking him off leaves the flank
    // empty for the enemy, while the right flank stays covered, so the left one alone decides the
    // result.
    m_battle.RemoveEntries(leftFlank.m_column, leftFlank.m_row, {1});
    Place(m_battle, kEnemyFoot, leftFlank);
    EXPECT_EQ(m_battle.GetMoraleValue(*unit, 4, 4), 3);
}

TEST_F(BattleMoraleTest, TheDisruptionCheckRollsTheMarkedUnitsOfTheSideToMove) {
    CStackEntry* holds = Place(m_battle, kFoot, {1, 1}, kMoraleCheckFlag);
    CStackEntry* breaks = Place(m_battle, kFoot, {2, 2}, kMoraleCheckFlag);
    CStackEntry* unmarked = Place(m_battle, kFoot, {3, 3});
    CStackEntry* enemy = Place(m_battle, kEnemyFoot, {6, 6}, kMoraleCheckFlag);
    // There are just two dice, for the two marked units of the side to move. A unit keeps its
    // order when the die is not above its morale value of 3, so the 3 holds and the 4 disrupts.
    // The unmarked unit and the enemy draw nothing.
    RollDice({3, 4});
    EXPECT_EQ(m_battle.CheckDisruption(m_redraw),
              "***** 1 units disrupted out of 2 units checked *****\n");
    EXPECT_FALSE(holds->HasFlags(kDisruptedFlag | kMoraleCheckFlag));
    EXPECT_TRUE(breaks->HasFlags(kDisruptedFlag));
    EXPECT_FALSE(breaks->HasFlags(kMoraleCheckFlag));
    EXPECT_FALSE(unmarked->HasFlags(kDisruptedFlag));
    EXPECT_TRUE(enemy->HasFlags(kMoraleCheckFlag)) << "the enemy's marks wait for its turn";
    ASSERT_EQ(m_redraw.GetCount(), 1u);
    EXPECT_EQ(m_redraw.GetFirst()->m_hex, CHexLocation(2, 2));
    // The first call removed the marks of its own side, so a second one finds nobody to roll and
    // returns an empty report instead of one with zero counts.
    EXPECT_TRUE(m_battle.CheckDisruption(m_redraw).IsEmpty());
}

TEST_F(BattleMoraleTest, RoutRollsDisruptRoutOrCostStragglers) {
    CStackEntry* holds = Place(m_battle, kFoot, {1, 1}, kMoraleCheckFlag);
    CStackEntry* breaks = Place(m_battle, kFoot, {3, 1}, kMoraleCheckFlag);
    CStackEntry* running = Place(m_battle, kFoot, {5, 1}, kRouted | kMoraleCheckFlag);
    CStackEntry* spent = Place(m_battle, kFoot, {7, 1}, kRouted | kMoraleCheckFlag);
    // Stragglers for a die of 5 would be (5 - 3) x 25 = 50 men, more than the unit has. The loss
    // stops at 39 so that one man is left.
    spent->m_strength = 40;
    CStackEntry* guns = Place(m_battle, kBattery, {9, 1}, kMoraleCheckFlag);  // no draw
    CStackEntry* limbered = Place(m_battle, kBattery, {9, 3}, kMoraleCheckFlag | kFormationFlag);
    CStackEntry* enemy = Place(m_battle, kEnemyFoot, {5, 8}, kMoraleCheckFlag | kDismountingFlag);
    // The dice go to holds 3, breaks 4, running 6, spent 5 and limbered 6. The battery in action
    // is counted among the 6 units checked but takes no die, so a die meant for it would shift the
    // result of the limbered one.
    RollDice({3, 4, 6, 5, 6});
    // The tally runs on through a battle, so the losses are measured against its value before the
    // check: 75 from the running unit and 39 from the spent one, 114 together.
    const int lostBefore = m_battle.m_lossTallies[0];
    EXPECT_EQ(m_battle.CheckRout(m_redraw),
              "***** 4 units routed out of 6 units checked *****\n"
              "A Foot at (3, 1)\n"
              "A Foot at (5, 1) [lost stragglers]\n"
              "A Foot at (7, 1) [lost stragglers]\n"
              "Battery at (9, 3)\n");
    EXPECT_TRUE(holds->HasFlags(kDisruptedFlag)) << "passing the roll still disrupts";
    EXPECT_FALSE(holds->HasFlags(kRoutedFlag));
    EXPECT_TRUE(breaks->HasFlags(kRoutedFlag | kFormationFlag));
    EXPECT_EQ(breaks->m_facing, CHexDirection(8)) << "about face";
    EXPECT_EQ(running->m_strength, 300 - 3 * 25) << "(6 - 3) strength points";
    EXPECT_EQ(spent->m_strength, 1) << "never the last one";
    EXPECT_EQ(m_battle.m_lossTallies[0], lostBefore + 75 + 39);
    EXPECT_FALSE(guns->HasFlags(kRoutedFlag | kDisruptedFlag)) << "guns in action stand";
    EXPECT_TRUE(limbered->HasFlags(kRoutedFlag));
    EXPECT_EQ(limbered->m_strength, 6) << "artillery loses no stragglers when it first routs";
    // The marks of the check are gone everywhere, the enemy's too.
    for (const CStackEntry* e : {holds, breaks, running, spent, guns, limbered, enemy}) {
        EXPECT_FALSE(
            e->HasFlags(kMoraleCheckFlag | kRolledFlag | kRoutedInCheckFlag | kDismountingFlag));
    }
}

// The order of the rolls is pinned down by the dice. With 6, 6, 6, 1 the third die goes to the
// second hex below the start and the last to the hex beside it. A spread that finished the first
// ring before going deeper would swap the two results.
TEST_F(BattleMoraleTest, TheRoutSpreadsDepthFirstAndRoutLimitingDampsIt) {
    // H is where the rout starts; N1 lies below it, N2 below N1, and M beside both (the sixth
    // neighbour of N1, the fifth of H). Depth first, N2 is rolled before M.
    const CHexLocation h(2, 2);
    const CHexLocation n1 = NeighbourOf(h, 8);
    const CHexLocation n2 = NeighbourOf(n1, 8);
    const CHexLocation m = NeighbourOf(h, 16);
    ASSERT_EQ(NeighbourOf(n1, 32), m);
    struct Case {
        int rules;
        std::initializer_list<int> dice;
        bool n2Routs;
        bool mRouts;
    } cases[] = {
        {0, {6, 6, 6, 1}, true, false},
        {0, {6, 6, 5, 1}, true, false},
        // Two hexes out, the rout adds 2: a 5 is met by 3 + 2.
        {kRoutLimitingRule, {6, 6, 5, 1}, false, false},
        {kRoutLimitingRule, {6, 6, 6, 6}, true, true},
    };
    // In the third row the hex two steps out has 3 + 2 = 5, which a die of 5 does not exceed, so
    // the unit is disrupted and stands. The fourth row rolls a 6 there, which beats the bonus and
    // routs it. Without the rule the same 5 is above 3 and routs.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        Place(m_battle, kFoot, h, kMoraleCheckFlag);
        CStackEntry* first = Place(m_battle, kFoot, n1);
        CStackEntry* second = Place(m_battle, kFoot, n2);
        CStackEntry* beside = Place(m_battle, kFoot, m);
        Place(m_battle, kEnemyFoot, {8, 8});  // the enemy's hexes take no part
        RollDice(c.dice);
        m_battle.CheckRout(m_redraw);
        EXPECT_TRUE(first->HasFlags(kRoutedFlag));
        EXPECT_EQ(second->HasFlags(kRoutedFlag), c.n2Routs) << c.rules;
        EXPECT_EQ(beside->HasFlags(kRoutedFlag), c.mRouts) << c.rules;
        // HasFlags answers true when at least one of the given bits is set. The third row relies
        // on it: the unit did not rout there, but passing the roll disrupted it.
        EXPECT_TRUE(second->HasFlags(kRoutedFlag | kDisruptedFlag));
        // One hex for each of the four own units, whether they routed or were merely disrupted.
        // The enemy's hex is not among them.
        EXPECT_EQ(m_redraw.GetCount(), 4u);
        // The list outlives the reset at the top of the loop, so without this the next row would
        // add to the old hexes and the count of 4 would fail.
        m_redraw.RemoveAll();
    }
    // A unit already marked for a check gets no bonus from the spread.
    SCOPED_TRACE("already marked for a check");
    ASSERT_TRUE(Reset());
    m_battle.m_optionalRules = kRoutLimitingRule;
    Place(m_battle, kFoot, h, kMoraleCheckFlag);
    Place(m_battle, kFoot, n1);
    CStackEntry* marked = Place(m_battle, kFoot, n2, kMoraleCheckFlag);
    // The third die is the same 5 that the unit two hexes out withstood under this rule. Its own
    // mark takes the bonus away, so it is measured against the plain 3 and routs.
    RollDice({6, 6, 5});
    m_battle.CheckRout(m_redraw);
    EXPECT_TRUE(marked->HasFlags(kRoutedFlag));
}

// The unmarked regiment is drawn in because it shares the hex with one that breaks. Two dice
// suffice for three entries: the colonel is neither rolled nor counted.
TEST_F(BattleMoraleTest, TheWholeHexGoesWhenOneOfItsUnitsBreaks) {
    CStackEntry* marked = Place(m_battle, kFoot, {4, 4}, kMoraleCheckFlag);
    CStackEntry* other = Place(m_battle, kFoot, {4, 4});
    Place(m_battle, kColLow, {4, 4});
    RollDice({6, 6});
    EXPECT_TRUE(m_battle.CheckRout(m_redraw).str().starts_with(
        "***** 2 units routed out of 2 units checked *****\n"));
    EXPECT_TRUE(marked->HasFlags(kRoutedFlag));
    EXPECT_TRUE(other->HasFlags(kRoutedFlag));
}

TEST_F(BattleMoraleTest, TheRestOfTheHexRollsAtDepthZeroAndTheEnemyTakesNoPart) {
    // With rout limiting the hex's other unit gets no bonus: 3 against a 4 fails. The spread
    // then passes the enemy above the hex by and meets the own unit above on the right.
    m_battle.m_optionalRules = kRoutLimitingRule;
    const CHexLocation h(4, 4);
    Place(m_battle, kFoot, h, kMoraleCheckFlag);
    CStackEntry* other = Place(m_battle, kFoot, h);
    CStackEntry* enemy = Place(m_battle, kEnemyFoot, NeighbourOf(h, 1));
    CStackEntry* beside = Place(m_battle, kFoot, NeighbourOf(h, 2));
    // The 6 breaks the marked unit, the 4 its neighbour in the stack, and the 1 is for the own
    // unit on the upper right. The last 6 is a tripwire: if the enemy above were rolled, it would
    // take the 1 and the own unit would draw the 6 and rout.
    RollDice({6, 4, 1, 6});
    EXPECT_TRUE(m_battle.CheckRout(m_redraw).str().starts_with(
        "***** 2 units routed out of 3 units checked *****\n"));
    EXPECT_TRUE(other->HasFlags(kRoutedFlag));
    EXPECT_FALSE(enemy->HasFlags(kRoutedFlag | kDisruptedFlag));
    EXPECT_FALSE(beside->HasFlags(kRoutedFlag));
    EXPECT_TRUE(beside->HasFlags(kDisruptedFlag));
}

TEST_F(BattleMoraleTest, ARoutedBatteryLosesGunsNotStrengthPoints) {
    CStackEntry* battery = Place(m_battle, kBattery, {2, 2}, kRouted | kMoraleCheckFlag);
    // The battery is already routed, so failing again costs stragglers. For guns the excess of 3
    // is taken straight from the strength, without the factor of 25 men that infantry pays.
    RollDice({6});
    EXPECT_EQ(m_battle.CheckRout(m_redraw),
              "***** 1 units routed out of 1 units checked *****\n"
              "Battery at (2, 2) [lost stragglers]\n");
    EXPECT_EQ(battery->m_strength, 6 - 3) << "(6 - 3) guns";
}

TEST_F(BattleMoraleTest, ARalliedUnitIsNotRolledUntilACheckRollsSomeone) {
    // The rolled mark shields the unit although it also carries a check mark. The first call
    // therefore has nobody to roll, needs no dice and returns an empty report.
    CStackEntry* rallied = Place(m_battle, kFoot, {1, 1}, kRolledFlag | kMoraleCheckFlag);
    EXPECT_TRUE(m_battle.CheckRout(m_redraw).IsEmpty());
    EXPECT_TRUE(rallied->HasFlags(kRolledFlag)) << "no unit was rolled: nothing is cleared";
    Place(m_battle, kFoot, {5, 5}, kMoraleCheckFlag);
    // One die is enough for the second check, because the rallied unit is still passed over. Had
    // it been rolled, even a pass would have left it disrupted, which the last expectation rules
    // out.
    RollDice({1});
    EXPECT_FALSE(m_battle.CheckRout(m_redraw).IsEmpty());
    EXPECT_FALSE(rallied->HasFlags(kRolledFlag | kDisruptedFlag));
}

TEST_F(BattleMoraleTest, TheRoutListShowsEightUnits) {
    // Even rows go to column 1 and odd rows to column 8, so no two units are adjacent and the rout
    // cannot spread. The walk goes by columns: five units in column 1, then rows 1, 3 and 5 of
    // column 8, which makes (8, 5) the eighth and last one named.
    for (int row = 0; row < 10; ++row) {
        Place(m_battle, kFoot, {row % 2 == 0 ? 1 : 8, row}, kMoraleCheckFlag);
    }
    RollDice({6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    const std::string report = m_battle.CheckRout(m_redraw).str();
    EXPECT_TRUE(report.starts_with("***** 10 units routed out of 10 units checked *****\n"))
        << report;
    EXPECT_TRUE(report.ends_with("A Foot at (8, 5)\nand others...\n")) << report;
}

// The regiment's quality of 3 is the base. Leaders of its own command in the hex raise it, but the
// colonel and the brigadier together add no more than one of them. Of the leaders placed next door
// by day, the general counts and the brigadier does not. Night halves the sum and rounds up: (3 +
// 1) / 2 = 2.
TEST_F(BattleMoraleTest, RallyValueFromLeadersByDayAndNight) {
    const CHexLocation hex(4, 4);
    const CHexLocation next = NeighbourOf(hex, 2);
    struct Case {
        const char* name;
        std::vector<const char*> inHex;
        std::vector<const char*> nearby;
        bool night;
        int value;
    } cases[] = {
        {"alone", {}, {}, false, 3},
        {"its colonel (leadership 2)", {kColLow}, {}, false, 4},
        {"colonel and brigadier add one point", {kColLow, kBrigMid}, {}, false, 4},
        {"the general's leadership", {kGenTop}, {}, false, 4},
        {"the general next door", {}, {kGenTop}, false, 4},
        {"a brigadier next door does not count", {}, {kBrigMid}, false, 3},
        {"at night: halved, rounded up", {kColLow}, {}, true, 2},
        {"no neighbours at night", {}, {kGenTop}, true, 2},
        {"an enemy leader", {"3.2.2.1"}, {}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        if (c.night) {
            Night();
        }
        CStackEntry* unit = Place(m_battle, kFoot, hex, kRouted);
        for (const char* path : c.inHex) {
            Place(m_battle, path, hex);
        }
        for (const char* path : c.nearby) {
            Place(m_battle, path, next);
        }
        EXPECT_EQ(m_battle.GetRallyValue(*unit, hex.m_column, hex.m_row), c.value) << c.name;
    }
    SCOPED_TRACE("a general of leadership 6 nearby");
    ASSERT_TRUE(Reset());
    // The colonel alone would bring the value to 4. With the general's leadership raised to 6 the
    // result is 6, so his contribution depends on that number and is not a flat point.
    static_cast<CLeader*>(m_battle.m_oob.FindByPath(kGenTop))->m_leadership = 6;
    CStackEntry* unit = Place(m_battle, kFoot, hex, kRouted);
    Place(m_battle, kColLow, hex);
    Place(m_battle, kGenTop, next);
    EXPECT_EQ(m_battle.GetRallyValue(*unit, 4, 4), 6);
    // A unit of quality 4 with its brigadier (leadership 3) at night.
    SCOPED_TRACE("quality 4 with its brigadier at night");
    ASSERT_TRUE(Reset());
    Night();
    unit = Place(m_battle, "1.2.2.3.2", hex, kRouted);
    Place(m_battle, kBrigMid, hex);
    EXPECT_EQ(m_battle.GetRallyValue(*unit, 4, 4), 3) << "ceil(5 / 2)";
}

TEST_F(BattleMoraleTest, RallyAndTheReleaseOfFixedUnitsInAZone) {
    // The objective is worth 5 and belongs to side 1. It lies under the unit that will rally, so
    // the change of owner can be seen afterwards.
    m_battle.m_objectives.At(1, 1) = CObjective{5, 1};
    CStackEntry* rallies = Place(m_battle, kFoot, {1, 1}, kRouted);
    CStackEntry* stays = Place(m_battle, kFoot, {3, 3}, kRouted);
    // A fixed unit with an enemy facing it from above; another one out of any zone.
    CStackEntry* pressed = Place(m_battle, kFoot, {6, 6}, kFixedFlag);
    Place(m_battle, kEnemyFoot, NeighbourOf({6, 6}, 1), 0, 8);
    CStackEntry* quiet = Place(m_battle, kFoot, {9, 9}, kFixedFlag);
    // Rallying needs a die strictly below the rally value of 3, unlike the rout roll, which a die
    // equal to the value passes. The unit at (1, 1) is met first and gets the 2, the one at (3, 3)
    // the 3. The fixed units take no die.
    RollDice({2, 3});
    EXPECT_EQ(m_battle.CheckRally(m_redraw),
              "***** 1 units rallied out of 2 units checked *****\n");
    EXPECT_FALSE(rallies->HasFlags(kRoutedFlag));
    EXPECT_TRUE(rallies->HasFlags(kDisruptedFlag | kRolledFlag));
    EXPECT_EQ(m_battle.m_objectives.At(1, 1).m_owner, 0) << "the rallied unit holds the hex";
    EXPECT_TRUE(stays->HasFlags(kRoutedFlag)) << "3 is not below 3";
    EXPECT_FALSE(pressed->HasFlags(kFixedFlag));
    EXPECT_TRUE(quiet->HasFlags(kFixedFlag));
    // One hex for the rallied unit and one for the fixed unit that was released. The unit that
    // failed to rally and the quiet one changed nothing to redraw.
    EXPECT_EQ(m_redraw.GetCount(), 2u);
}

TEST_F(BattleMoraleTest, RestedUnitsRecoverFatigue) {
    struct Case {
        int rules;
        int fatigue;
        bool night;
        int rate;
    } cases[] = {
        {0, 20, false, 2},
        {0, 20, true, 4},
        {kHigherFatigueRecoveryRule, 20, false, 10},
        {kHigherFatigueRecoveryRule, 40, false, 6},
        {kHigherFatigueRecoveryRule, 70, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        if (c.night) {
            Night();
        }
        CStackEntry* unit = Place(m_battle, kFoot, {2, 2});
        unit->m_fatigue = c.fatigue;
        CStackEntry* exerted = Place(m_battle, kFoot, {3, 3}, kExertedFlag);
        exerted->m_fatigue = 20;
        CStackEntry* routed = Place(m_battle, kFoot, {4, 4}, kRouted);
        routed->m_fatigue = 20;
        // The seed is set just before the draw is peeked at, so that the recovery below starts
        // from the same number.
        SetRandomSeed(1234);
        const double draw = fixture::PeekDraws(1)[0];
        // Recovery is the draw times twice the rate plus one, truncated. With a draw of 0.5 a rate
        // of 2 gives 3 points and a rate of 10 gives 11, so a fatigue of 20 falls to 17 or to 9.
        // It stops at 0.
        const int left = std::max(0, c.fatigue - static_cast<int>(draw * (c.rate + 1) * 2));
        const std::string count = left == 0 ? "1" : "0";
        EXPECT_EQ(m_battle.RecoverFatigue(m_redraw).str(),
                  "***** " + count + " units recovered all fatigue out of 1 units checked *****\n");
        EXPECT_EQ(unit->m_fatigue, left) << c.rules << " " << c.fatigue;
        EXPECT_EQ(exerted->m_fatigue, 20) << "it moved or was fired on";
        EXPECT_EQ(routed->m_fatigue, 20);
    }
    SCOPED_TRACE("the last point");
    ASSERT_TRUE(Reset());
    CStackEntry* unit = Place(m_battle, kFoot, {2, 2});
    unit->m_fatigue = 1;
    // With the day rate of 2 the amount is the draw times 6, truncated. Below 1/6 that is 0 and
    // the point would stay.
    RollDice({6});  // a draw above 1/6 takes the last point
    EXPECT_EQ(m_battle.RecoverFatigue(m_redraw),
              "***** 1 units recovered all fatigue out of 1 units checked *****\n");
    EXPECT_EQ(unit->m_fatigue, 0);
}

TEST_F(BattleMoraleTest, RoutedUnitsRetreatUpToSixHexesThroughOpenGround) {
    // A corridor down column 1; the enemy stands at its top.
    const std::string_view open = "x x";
    ASSERT_TRUE(Load({open, open, open, open, open, open, open, open, open, open}));
    Place(m_battle, kEnemyFoot, {1, 0}, 0, 8);
    CStackEntry* unit = Place(m_battle, kFoot, {1, 1}, kRouted | kFixedFlag);
    CStackEntry* colonel = Place(m_battle, kColLow, {1, 1});
    CHexList retreatRedraw;
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    // The comparison is by pointer: the entry itself is relinked into the new hex, so pointers
    // taken before the retreat still find their unit.
    EXPECT_EQ(m_battle.GetStack(1, 7), unit) << "six hexes, the enemy now 7 away";
    EXPECT_EQ(m_battle.GetStack(1, 7)->m_next, colonel) << "a lone unit takes its leaders";
    EXPECT_FALSE(unit->HasFlags(kFixedFlag));
    EXPECT_EQ(unit->m_movementUsed, 0) << "half an allowance of 1";
    EXPECT_EQ(m_battle.GetTrail(1, 1), CHexDirection(8));
    EXPECT_TRUE(m_redraw.Contains({1, 1}));
    EXPECT_TRUE(m_redraw.Contains({1, 7}));
    // The two ends of the path go to the first list. The five hexes passed on the way, rows 2 to
    // 6, make up the count of the second one.
    EXPECT_EQ(retreatRedraw.GetCount(), 5u);
}

TEST_F(BattleMoraleTest, ARetreatStopsInCoverAfterItsThirdHexAndIsMadeOnce) {
    // Woods three hexes down: the retreat stops there, within reach of the enemy. With an
    // allowance of 1 the unit's movement used stays 0, and a second look at the hex further on
    // in map order must not send it on again.
    const std::string_view open = "x x";
    const std::string_view wood = "xfx";
    ASSERT_TRUE(Load({open, open, open, open, wood, open, open, open, open, open}));
    Place(m_battle, kEnemyFoot, {1, 0}, 0, 8);
    CStackEntry* unit = Place(m_battle, kFoot, {1, 1}, kRouted);
    CHexList retreatRedraw;
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    EXPECT_EQ(m_battle.GetStack(1, 4), unit);
    EXPECT_EQ(m_battle.GetStack(1, 5), nullptr);
}

TEST_F(BattleMoraleTest, CoverBeforeTheThirdHexDoesNotStopARetreat) {
    const std::string_view open = "x x";
    const std::string_view wood = "xfx";
    // The woods are the first hex of the path here, not the third, so the unit keeps going until
    // it has made six hexes.
    ASSERT_TRUE(Load({open, open, wood, open, open, open, open, open, open, open}));
    Place(m_battle, kEnemyFoot, {1, 0}, 0, 8);
    CStackEntry* unit = Place(m_battle, kFoot, {1, 1}, kRouted);
    CHexList retreatRedraw;
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    EXPECT_EQ(m_battle.GetStack(1, 7), unit) << "through the woods and on over open ground";
}

TEST_F(BattleMoraleTest, ALeaderTakenAlongIsMetAgainOnlyFurtherOnInMapOrder) {
    // A routed colonel goes along with his routed regiment, which stops in woods three hexes up,
    // a hex the walk over the map has passed already: he does not run on from there.
    const std::string_view open = "x x";
    const std::string_view wood = "xfx";
    // The woods at row 5 are exactly three hexes above row 8. The walk goes down the column, so
    // row 5 was already visited when the pair leaves row 8, and the colonel's own rout is not
    // acted on again.
    ASSERT_TRUE(Load({open, open, open, open, open, wood, open, open, open, open}));
    Place(m_battle, kEnemyFoot, {1, 9});
    CStackEntry* unit = Place(m_battle, kFoot, {1, 8}, kRouted);
    CStackEntry* colonel = Place(m_battle, kColLow, {1, 8}, kRoutedFlag);
    CHexList retreatRedraw;
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    EXPECT_EQ(m_battle.GetStack(1, 5), unit);
    EXPECT_EQ(unit->m_next, colonel);

    // Taken along down the map, into a hex still ahead of the walk, he runs on from there.
    SCOPED_TRACE("taken along down the map");
    ASSERT_TRUE(Load({open, open, open, open, wood, open, open, open, open, open}));
    Place(m_battle, kEnemyFoot, {1, 0}, 0, 8);
    unit = Place(m_battle, kFoot, {1, 1}, kRouted);
    colonel = Place(m_battle, kColLow, {1, 1}, kRoutedFlag);
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    EXPECT_EQ(m_battle.GetStack(1, 4), unit);
    EXPECT_EQ(unit->m_next, nullptr);
    // From the woods at row 4 he runs just three hexes, although the ground below is open. At row
    // 7 the enemy is 7 hexes away, and that distance ends a retreat before its sixth hex.
    EXPECT_EQ(m_battle.GetStack(1, 7), colonel);
}

TEST_F(BattleMoraleTest, NoRetreatWithoutAnEnemyInSight) {
    CStackEntry* unit = Place(m_battle, kFoot, {4, 4}, kRouted | kFixedFlag);
    Place(m_battle, kEnemyFoot, {4, 0});  // 4 hexes, but hidden
    // Hiding the enemy's hex takes it out of the search for the nearest enemy, so the routed unit
    // stays where it is. It still loses its fixed mark: the release does not depend on a retreat
    // being made.
    m_battle.m_hidden.Append(CHexLocation(4, 0));
    CStackEntry* moved = Place(m_battle, kFoot, {8, 8}, kRouted);
    moved->m_movementUsed = 1;
    CHexList retreatRedraw;
    m_battle.RetreatRoutedUnits(m_redraw, retreatRedraw);
    EXPECT_EQ(m_battle.GetStack(4, 4), unit);
    EXPECT_FALSE(unit->HasFlags(kFixedFlag));
    EXPECT_EQ(m_battle.GetStack(8, 8), moved);
    EXPECT_TRUE(retreatRedraw.IsEmpty());
}

TEST_F(BattleMoraleTest, TheFlankMarkEndsWithTheMarkOfFireReceived) {
    CStackEntry* mine = Place(m_battle, kFoot, {2, 2}, kFlankedFlag | kReceivedFireFlag);
    CStackEntry* theirs = Place(m_battle, kEnemyFoot, {6, 6}, kFlankedFlag | kReceivedFireFlag);
    // The phase change ends the marks of side 0 as the turn passes. The flank mark of side 1 has
    // to last, because the morale value used in its coming checks is lowered by it.
    ASSERT_TRUE(m_battle.AdvancePhase(0, 30));  // side 1 to move
    EXPECT_FALSE(mine->HasFlags(kFlankedFlag | kReceivedFireFlag));
    EXPECT_TRUE(theirs->HasFlags(kFlankedFlag)) << "its morale checks come now";
}
