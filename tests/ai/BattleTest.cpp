/*
 * Tests the battle class chain from its top class. Compile-time assertions fix the order of the
 * layers, and two tests then load, start, save and reload a battle through the finished object.
 * The rest share a fixture that builds a small two-sided battle and hands out orders and leader
 * lists whose nodes belong to that battle's own order of battle. With these they follow who plays
 * a side, when orders are planned or emptied, what the saved text carries, and what a phase
 * advance does. Text comparisons write a battle, read it into a fresh one and write it again.
 */
#include "ai/Battle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <type_traits>

#include "tests/ai/AIFixture.h"
#include "tests/engine/BattleFixture.h"

// The chain, base first: each layer derives directly from the one before.
static_assert(std::is_base_of_v<CBattleBase, CBattleParameters>);
// The derived class of one assertion is the base in the next, so the list as a whole pins the
// order. Exchanging two neighbouring layers makes one of the assertions false and stops the
// compile.
static_assert(std::is_base_of_v<CBattleParameters, CBattleUndo>);
static_assert(std::is_base_of_v<CBattleUndo, CBattleZoneOfControl>);
static_assert(std::is_base_of_v<CBattleZoneOfControl, CBattleLeaderReplacement>);
static_assert(std::is_base_of_v<CBattleLeaderReplacement, CBattleFatigue>);
static_assert(std::is_base_of_v<CBattleFatigue, CBattleMovement>);
static_assert(std::is_base_of_v<CBattleMovement, CBattleRetreat>);
static_assert(std::is_base_of_v<CBattleRetreat, CBattleLineOfSight>);
static_assert(std::is_base_of_v<CBattleLineOfSight, CBattleSpotting>);
static_assert(std::is_base_of_v<CBattleSpotting, CBattleFire>);
static_assert(std::is_base_of_v<CBattleFire, CBattleMorale>);
static_assert(std::is_base_of_v<CBattleMorale, CBattleMelee>);
static_assert(std::is_base_of_v<CBattleMelee, CBattleAutoDefensiveFire>);
static_assert(std::is_base_of_v<CBattleAutoDefensiveFire, CBattleResupply>);
static_assert(std::is_base_of_v<CBattleResupply, CBattleCommand>);
static_assert(std::is_base_of_v<CBattleCommand, CBattleIsolation>);
static_assert(std::is_base_of_v<CBattleIsolation, CBattlePhases>);
static_assert(std::is_base_of_v<CBattlePhases, CBattlePathFinder>);
static_assert(std::is_base_of_v<CBattlePathFinder, CBattleColumnMovement>);
static_assert(std::is_base_of_v<CBattleColumnMovement, CBattleAIOrders>);
static_assert(std::is_base_of_v<CBattleAIOrders, CBattleAIMelee>);
static_assert(std::is_base_of_v<CBattleAIMelee, CBattleAIFire>);
static_assert(std::is_base_of_v<CBattleAIFire, CBattleAIMovement>);
static_assert(std::is_base_of_v<CBattleAIMovement, CBattle>);
// The first test below deletes a CBattle through a pointer to CBattleBase, which is undefined
// behaviour unless the base's destructor is virtual.
static_assert(std::has_virtual_destructor_v<CBattleBase>);

TEST(BattleChainTest, TheWholeChainLoadsThroughTheBaseInterface) {
    std::unique_ptr<CBattleBase> battle = std::make_unique<CBattle>();
    // The map text is two rows of three characters, hence the stack width of 3 expected below.
    ASSERT_TRUE(fixture::LoadBattle(*battle, "battle-chain", {"   ", "   "}, "full.pdt"));
    // The title is reached through the top class; the cast is valid because the object was made as
    // a CBattle. A title that is not empty shows that the load called through the base reached a
    // higher layer.
    EXPECT_FALSE(static_cast<CBattle&>(*battle).m_parameters.GetTitle().IsEmpty())
        << "the parameter layer's load ran";
    EXPECT_EQ(battle->m_stacks.GetWidth(), 3);
    EXPECT_FALSE(battle->IsComputerSide(0));
    EXPECT_TRUE(battle->HasLineOfSight(CHexLocation(0, 0), CHexLocation(1, 0))) << "adjacent";
    EXPECT_FALSE(battle->IsFogOfWar(1));
    EXPECT_FALSE(battle->IsFogOfWarForSideToMove());
    EXPECT_FALSE(battle->HexHasVisibleUnits(1, 1));
    // The hex is asked about before and after this line, so the change from false to true can only
    // come from the entry placed here.
    battle->PlaceEntry(CStackEntry(battle->m_oob.FindByPath("1.2.3")), 1, 1);
    EXPECT_TRUE(battle->HexHasVisibleUnits(1, 1));
    battle->RelinkHexUnits(1, 1);
    // Side 0 is played by a person here, so the caption stops at the time of day. For a side to
    // move under computer control it would end with " A/I Control", as the mode test checks.
    EXPECT_EQ(battle->GetTurnCaption(), battle->m_clock.GetText(false) + ", Day");
}

TEST(BattleChainTest, ScenariosStartAndBattlesSaveThroughTheTopOfTheChain) {
    const std::string data = std::string(SUITE_SOURCE_DIR) + "/data";
    CBattle battle;
    battle.SetDataFolder(data);
    std::ifstream scenario(data + "/tarrow.scn");
    ASSERT_TRUE(battle.StartFromScenario(scenario));
    std::ostringstream saved;
    ASSERT_TRUE(battle.WriteBattle(saved));
    CBattle loaded;
    loaded.SetDataFolder(data);
    std::istringstream in(saved.str());
    ASSERT_TRUE(loaded.ReadBattle(in));
    // Writing the loaded battle again and comparing the two texts catches any value that is
    // written but not restored. It cannot catch state that the text leaves out, so tests of
    // particular values are needed besides.
    std::ostringstream again;
    ASSERT_TRUE(loaded.WriteBattle(again));
    EXPECT_EQ(again.str(), saved.str());
    EXPECT_EQ(loaded.m_fileVersion, 4);
}

namespace {

using namespace fixture::oob;
using fixture::Place;

// A 12 x 12 open battle with both sides on the map and an objective each: the army's leader and
// two regiments of side 0 in the west, side 1's regiment in the east.
class BattleControlTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may take a complete
    // battle for granted.
    void SetUp() override { ASSERT_TRUE(Make(m_battle, "ai-control")); }

    // Static, so that a test can build more battles of its own beside m_battle. It answers false
    // before placing any unit when the load fails, and callers have to check that.
    static bool Make(CBattle& battle, std::string_view folder) {
        if (!fixture::LoadOpenBattle(battle, folder, 12, 12, "full.pdt")) {
            return false;
        }
        // Later tests depend on these hexes, given as column and row. The foot regiment stands at
        // (3,5) and (3,6), so its area from the map is columns 3 to 3 and rows 5 to 6, written {3,
        // 3, 5, 6}. The enemy regiment at (9,5) and (9,6) gives {9, 9, 5, 6} in the same way.
        // Moving a unit means changing the expected areas too.
        Place(battle, kGenTop, {2, 5});
        Place(battle, kGenDiv, {2, 5});
        Place(battle, kBrigMid, {3, 5});
        Place(battle, kColLow, {3, 5});
        Place(battle, kFirstFoot, {3, 5});
        Place(battle, kSecondFoot, {3, 6});
        Place(battle, kHussars, {2, 7});
        Place(battle, kColEnemy, {9, 5});
        Place(battle, kEnemyFoot, {9, 5});
        Place(battle, kEnemySecondFoot, {9, 6});
        // The second number is the side that the objective belongs to.
        battle.m_objectives.At(4, 5) = {10, 0};
        battle.m_objectives.At(8, 5) = {10, 1};
        battle.m_clock.m_time = CGameTime(1778, 6, 14, 12, 0);
        return true;
    }
    COobNode* Node(const char* path) const { return fixture::Node(m_battle, path); }
    // The unit is looked up in m_battle, so the order must not be given to another battle, whose
    // nodes are different objects. The area is first column, last column, first row, last row.
    CAIOrder Order(const char* path, int type, CHexLocation target, CHexRect area) const {
        CAIOrder order;
        order.m_unit = Node(path);
        order.m_area = area;
        order.SetTarget(type, target);
        return order;
    }
    CUnitList Leaders(std::initializer_list<const char*> paths) const {
        CUnitList list;
        for (const char* path : paths) {
            list.Append(Node(path));
        }
        return list;
    }
    // EXPECT is used because ASSERT can only stand in a function that returns void. After a failed
    // write the test is marked as failed but goes on with whatever text came out.
    static std::string Saved(const CBattle& battle) {
        std::ostringstream out;
        EXPECT_TRUE(battle.WriteBattle(out));
        return out.str();
    }
    // Reads the text into a fresh battle over the same data files.
    bool ReadsBack(const std::string& text, CBattle& into) const {
        // The folder has to be set before the read, since a freshly made battle has not been given
        // one.
        into.SetDataFolder(m_battle.GetDataFolder());
        std::istringstream in(text);
        return into.ReadBattle(in);
    }

    // The test framework makes a new fixture object for each test, so no change to this battle
    // reaches the next test. Orders and leader lists point to nodes in its order of battle and are
    // of use only while that stays loaded.
    CBattle m_battle;
};

TEST_F(BattleControlTest, EachModeOperationDecidesWhoPlaysTheSideAndPlansOnlyTheSideToMove) {
    // Three modes, with or without a leader, with side 0 to move or not: twelve cases, each on a
    // battle of its own so that none inherits the mode or the orders of the one before.
    for (int mode = 0; mode < 3; ++mode) {
        for (bool chosen : {false, true}) {
            for (bool toMove : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "mode " << mode << (chosen ? ", leaders" : "")
                                                  << (toMove ? ", to move" : ""));
                CBattle battle;
                ASSERT_TRUE(Make(battle, "ai-modes"));
                battle.m_clock.m_side = toMove ? 0 : 1;
                // An order and fog of war are put in place before the mode is set, to give the
                // mode call something to change. Afterwards the order must be gone in all twelve
                // cases, and fog must remain only under Automatic Control, which is passed true
                // for it.
                CAIOrder order;
                order.m_unit = battle.m_oob.FindByPath(kBrigade);
                battle.ReplaceOrderAtFront(order);
                battle.SetAIFogOfWar(0, true);
                CUnitList leaders;
                if (chosen) {
                    leaders.Append(battle.m_oob.FindByPath(kGenDiv));
                }
                if (mode == kManualControl) {
                    battle.SetManualControl(0);
                } else if (mode == kCommanderControl) {
                    battle.SetCommanderControl(0, leaders);
                } else {
                    battle.SetAutomaticControl(0, true);
                }
                if (mode != kCommanderControl) {
                    battle.SetCommanderLeaders(0, leaders);  // as the leader dialog would
                }
                EXPECT_EQ(battle.GetControlMode(0), mode);
                // A leader in the list is enough to make the side no longer a pure computer side,
                // even under Automatic Control. The caption goes by the mode alone: Automatic with
                // one leader and side 0 to move gives false here, yet the caption still ends with
                // " A/I Control".
                EXPECT_EQ(battle.IsComputerSide(0), mode != kManualControl && !chosen);
                const std::string caption = battle.GetTurnCaption().c_str();
                EXPECT_EQ(caption.ends_with(" A/I Control"), toMove && mode != kManualControl)
                    << caption;
                EXPECT_EQ(battle.IsFogOfWar(0), mode == kAutomaticControl);
                EXPECT_TRUE(battle.GetOrderTable().GetOrders(0).IsEmpty());
                if (toMove) {
                    EXPECT_EQ(battle.GetCurrentOrder(), nullptr);
                    EXPECT_TRUE(battle.GetSweepHex().IsNone());
                }
                // The mode call itself does the planning, and only for the side to move. Side 0
                // then has one pending order; with side 1 to move, or under Manual Control, there
                // is none.
                const bool planned = toMove && mode != kManualControl;
                EXPECT_EQ(battle.GetPendingOrders().GetCount(), planned ? 1u : 0u);
                EXPECT_FALSE(battle.IsComputerSide(1));
            }
        }
    }
}

TEST_F(BattleControlTest, ResetAIGivesEverySideBackToAPersonAndForgetsTheOrders) {
    m_battle.SetCommanderControl(0, Leaders({kGenTop}));
    m_battle.SetAutomaticControl(1, true);
    // Makes sure that there is something to forget. Without it the checks after ResetAI could pass
    // on a battle that had never been planned.
    ASSERT_FALSE(m_battle.GetPendingOrders().IsEmpty());
    m_battle.ReplaceOrderAtFront(Order(kBrigade, kAttack, {8, 5}, CHexRect{3, 3, 5, 6}));
    m_battle.ResetAI();
    for (int side : {0, 1}) {
        EXPECT_EQ(m_battle.GetControlMode(side), kManualControl);
        EXPECT_FALSE(m_battle.IsFogOfWar(side));
        EXPECT_TRUE(m_battle.GetCommanderLeaders(side).IsEmpty());
        EXPECT_TRUE(m_battle.GetOrderTable().GetOrders(side).IsEmpty());
    }
    EXPECT_TRUE(m_battle.GetPendingOrders().IsEmpty());
    EXPECT_TRUE(m_battle.GetOrderTable().GetSummaries().IsEmpty());
    EXPECT_TRUE(m_battle.m_objectiveTargets.IsEmpty());
    EXPECT_EQ(m_battle.GetCurrentOrder(), nullptr);
}

// The battle file.

TEST_F(BattleControlTest, TheAppendixRoundTripsOrdersCursorMovementModesLeadersAndPendingOrders) {
    // Each part of the appendix is given a value that differs from a fresh battle's, so that a
    // part lost in the text or in the read shows up below.
    m_battle.SetCommanderControl(0, Leaders({kGenDiv, kBrigMid}));
    m_battle.SetAutomaticControl(1, true);
    CAIOrder led = Order(kFootRegiment, kAttack, {8, 5}, CHexRect{3, 3, 5, 6});
    led.m_leaderEntry = fixture::Entry(m_battle.m_oob, kColLow, 2, kPlacedLeaderFlag);
    led.m_leaderHex = CHexLocation(3, 5);
    led.m_weakened = true;
    m_battle.ReplaceOrderAtFront(Order(kHorseRegiment, kDefend, {4, 5}, CHexRect{2, 2, 7, 7}));
    m_battle.ReplaceOrderAtFront(led);
    m_battle.ReplaceOrderAtFront(
        Order(kEnemyRegiment, kDefendExtreme, {8, 5}, CHexRect{9, 9, 5, 6}));
    m_battle.m_goalHex = CHexLocation(4, 4);
    m_battle.m_alternateHex = CHexLocation(5, 6);
    // 2 is the highest state that a read accepts; the next test has 3 refused.
    m_battle.m_alternationState = 2;
    CAIOrderList two;
    AppendOrder(two, Order(kBrigade, kAttack, {8, 5}, CHexRect{2, 3, 5, 7}));
    AppendOrder(two, Order(kDivision, kNoOrder, CHexLocation::None(), CHexRect()));
    // Issuing the army's order puts it in front of side 0's orders and leaves its two sub-orders
    // pending, hence the count of 2.
    m_battle.IssuePendingOrder(Order(kArmy, kAttack, {8, 5}, CHexRect{2, 3, 5, 7}), two);
    ASSERT_EQ(m_battle.GetPendingOrders().GetCount(), 2u);
    // Puts the regiment's order in front of the army's, with the cursor on it at position 1.
    // StartNextOrder then moves the cursor to 2, so the saved position is neither 0 for none nor
    // the first.
    m_battle.ReplaceOrderAtFront(led);
    m_battle.StartNextOrder();  // the cursor on the army's order, the second, its sweep begun
    ASSERT_EQ(m_battle.GetCursorPosition(), 2);
    // Moves the sweep on from where it started, so that a read which merely began the sweep again
    // would give a different hex.
    m_battle.AdvanceSweep();
    const CHexLocation sweep = m_battle.GetSweepHex();

    const std::string saved = Saved(m_battle);
    CBattle loaded;
    ASSERT_TRUE(ReadsBack(saved, loaded));
    EXPECT_EQ(Saved(loaded), saved);
    EXPECT_EQ(loaded.GetCursorPosition(), 2);
    EXPECT_EQ(loaded.GetSweepHex(), sweep);
    EXPECT_EQ(loaded.GetControlMode(0), kCommanderControl);
    EXPECT_EQ(loaded.GetControlMode(1), kAutomaticControl);
    EXPECT_TRUE(loaded.IsFogOfWar(1));
    EXPECT_EQ(loaded.GetCommanderLeaders(0).GetCount(), 2u);
    EXPECT_EQ(loaded.GetPendingOrders().GetCount(), 2u);
    EXPECT_EQ(loaded.m_alternationState, 2);
    EXPECT_FALSE(loaded.GetOrderTable().GetSummaries().IsEmpty())
        << "the summaries are made again for the side to move";
}

TEST_F(BattleControlTest, TheAppendixRefusesWhatNoBattleWritesAndDropsWhatNamesNothing) {
    m_battle.SetCommanderControl(0, Leaders({kGenDiv, kBrigMid}));
    m_battle.ReplaceOrderAtFront(Order(kHorseRegiment, kDefend, {4, 5}, CHexRect{2, 2, 7, 7}));
    m_battle.ReplaceOrderAtFront(Order(kFootRegiment, kAttack, {8, 5}, CHexRect{3, 3, 5, 6}));
    m_battle.StartNextOrder();
    CAIOrderList two;
    AppendOrder(two, Order(kBrigade, kAttack, {8, 5}, CHexRect{2, 3, 5, 7}));
    AppendOrder(two, Order(kDivision, kNoOrder, CHexLocation::None(), CHexRect()));
    m_battle.IssuePendingOrder(Order(kArmy, kAttack, {8, 5}, CHexRect{2, 3, 5, 7}), two);
    // The issue stored the army's order in front: side 0 holds three orders.
    std::ostringstream base;
    // The scenario body is the first part of a saved battle. The check that the save starts with
    // exactly this text allows the rest to be cut off by length and treated as the appendix.
    ASSERT_TRUE(m_battle.WriteScenarioBody(base));
    const std::string saved = Saved(m_battle);
    ASSERT_EQ(saved.compare(0, base.str().size(), base.str()), 0);
    std::vector<std::string> lines;
    std::istringstream appendix(saved.substr(base.str().size()));
    for (std::string line; std::getline(appendix, line);) {
        lines.push_back(line);
    }
    // 0 count, 1-3 side 0's orders, 4 count, 5 cursor, 6 movement, 7 side 0's mode, 8-9
    // leaders, 10 side 1's mode, 11 pending count, 12-13 pending orders.
    ASSERT_EQ(lines.size(), 14u);
    // The first number is the mode, here Commander Control, and the last is the number of leader
    // lines that follow. The refused cases below change one or the other.
    ASSERT_EQ(lines[7], "1 0 2");
    // Builds a whole battle text with one appendix line exchanged. It works on a copy, so the
    // cases do not add up, but it captures lines by reference: a later change to lines itself
    // shows in the texts built after it.
    const auto with = [&](std::size_t index, const std::string& line) {
        std::vector<std::string> changed = lines;
        changed[index] = line;
        std::string text = base.str();
        for (const std::string& each : changed) {
            text += each + "\n";
        }
        return text;
    };
    // Exchanges only the path at the start of a line and keeps everything from the first space on.
    // It suits order lines, which begin with the path; the leader lines are indented and are
    // replaced whole further down.
    const auto withPath = [&](std::size_t index, const std::string& path) {
        return with(index, path + lines[index].substr(lines[index].find(' ')));
    };
    // Each case spoils one line of a good appendix, and the whole read must fail. The map is 12 by
    // 12, so coordinates run from 0 to 11 and 12 is the first one off it. A missing hex is -1 -1,
    // which makes -1 3 half a hex. The pending count of 3 asks for one more order than the two
    // lines that follow.
    const struct {
        const char* what;
        std::size_t line;
        std::string text;
    } refused[] = {
        {"a mode of 3", 7, "3 0 2"},
        {"a negative leader count", 7, "1 0 -1"},
        {"a negative cursor", 5, "-1 -1 -1"},
        {"a sweep hex off the map", 5, "1 12 3"},
        {"half a sweep hex", 5, "1 -1 3"},
        {"an alternation state of 3", 6, "-1 -1 -1 -1 3"},
        {"a goal off the map", 6, "0 12 -1 -1 0"},
        {"an alternate hex off the map", 6, "-1 -1 4 -2 0"},
        {"a negative order count", 0, "-3"},
        {"a pending count beyond the orders", 11, "3"},
        {"a word for a count", 4, "none"},
    };
    for (const auto& each : refused) {
        // A new battle for each case, so that what a refused read leaves behind cannot affect the
        // next one.
        CBattle loaded;
        EXPECT_FALSE(ReadsBack(with(each.line, each.text), loaded)) << each.what;
    }

    // A cursor past the end is accepted, unlike a negative one, but is read as 0, no order. Side 0
    // has three orders and positions count from 1, so 3 is kept while 4 and 99 become 0.
    const struct {
        std::string line;
        int position;
    } cursors[] = {{"0 3 5", 0}, {"3 3 5", 3}, {"4 3 5", 0}, {"99 -1 -1", 0}};
    for (const auto& each : cursors) {
        CBattle loaded;
        ASSERT_TRUE(ReadsBack(with(5, each.line), loaded)) << each.line;
        EXPECT_EQ(loaded.GetCursorPosition(), each.position) << each.line;
    }

    CBattle dropped;
    // The second of side 0's three orders now names no organisation. The read must drop it and
    // keep the other two, not fail.
    std::string text = withPath(2, "1.9");
    // The changed text is split into lines again so that the changes add up: withPath below reads
    // lines as it stands then, and its text therefore holds the bad order, both bad leaders and
    // the bad pending order together.
    lines = [&] {
        std::vector<std::string> again;
        std::istringstream in(text.substr(base.str().size()));
        for (std::string line; std::getline(in, line);) {
            again.push_back(line);
        }
        return again;
    }();
    lines[8] = "    1.9";            // names nothing
    lines[9] = "    1.2.2.2.2";      // a unit, not a leader
    text = withPath(12, "1.2.2.9");  // a pending order of nothing
    ASSERT_TRUE(ReadsBack(text, dropped));
    EXPECT_EQ(dropped.GetOrderTable().GetOrders(0).GetCount(), 2u);
    EXPECT_TRUE(dropped.GetCommanderLeaders(0).IsEmpty());
    // A dropped leader must leave no null entry in the list, or asking about a null node would
    // find it.
    EXPECT_FALSE(dropped.IsCommanderLeader(nullptr));
    EXPECT_EQ(dropped.GetPendingOrders().GetCount(), 1u);
    // With both leaders dropped the mode is still Commander Control, but nobody is left to
    // command, so the side counts as the computer's, as it does when that mode is set with an
    // empty list.
    EXPECT_TRUE(dropped.IsComputerSide(0)) << "Commander Control with no leader left";
}

TEST_F(BattleControlTest, ANewBattleAfterAPendingReviewLeavesNothingPointingIntoTheOldOne) {
    std::ostringstream scenario;
    // The text is taken before any control is set, so it describes the battle as the fixture built
    // it.
    ASSERT_TRUE(m_battle.WriteScenarioBody(scenario));
    m_battle.SetCommanderControl(0, Leaders({kGenTop}));
    m_battle.ReplaceOrderAtFront(Order(kBrigade, kAttack, {8, 5}, CHexRect{3, 3, 5, 6}));
    CAIOrder order;
    CAIOrderList subOrders;
    m_battle.PlanOrders();
    // Leaves the battle in the middle of a review, with an order handed out, which is the state
    // that the new scenario has to clear away.
    ASSERT_TRUE(m_battle.NextOrderForReview(order, subOrders)) << "Gen. Top's army is reviewed";

    std::istringstream in(scenario.str());
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    // Starting a scenario replaces the order of battle, so orders, pending orders and leaders that
    // still held the old nodes would be left pointing at nothing. The local order and subOrders
    // hold such nodes as well and are not used after this call.
    ASSERT_TRUE(m_battle.StartFromScenario(in, {kManualControl, kManualControl}, {false, false},
                                           report, arrivals, releases, hexes));
    EXPECT_TRUE(m_battle.GetPendingOrders().IsEmpty());
    EXPECT_TRUE(m_battle.GetCommanderLeaders(0).IsEmpty());
    EXPECT_TRUE(m_battle.GetOrderTable().GetOrders(0).IsEmpty());
    CBattle loaded;
    ASSERT_TRUE(ReadsBack(Saved(m_battle), loaded));
}

TEST_F(BattleControlTest, AScenarioThatCannotBeReadIsNotPlanned) {
    std::ostringstream scenario;
    ASSERT_TRUE(m_battle.WriteScenarioBody(scenario));
    // Half of the text makes the read fail partway. Both sides are asked for as Automatic, so a
    // start that planned in spite of the failure would leave pending orders behind.
    const std::string cut = scenario.str().substr(0, scenario.str().size() / 2);
    std::istringstream in(cut);
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    EXPECT_FALSE(m_battle.StartFromScenario(in, {kAutomaticControl, kAutomaticControl},
                                            {false, false}, report, arrivals, releases, hexes));
    EXPECT_TRUE(m_battle.GetPendingOrders().IsEmpty());
    EXPECT_TRUE(m_battle.m_objectiveTargets.IsEmpty());

    // The same battle object then takes the whole text, which shows that a failed start does not
    // stop a later one from succeeding and planning as usual.
    std::istringstream whole(scenario.str());
    ASSERT_TRUE(m_battle.StartFromScenario(whole, {kAutomaticControl, kManualControl},
                                           {true, false}, report, arrivals, releases, hexes));
    EXPECT_EQ(m_battle.GetPendingOrders().GetCount(), 1u) << "side 0 is to move";
    EXPECT_TRUE(m_battle.IsFogOfWar(0));
}

// The phase advance.

TEST_F(BattleControlTest, APhaseAdvanceEmptiesAManualSidesOrdersAndPlansAComputerSide) {
    m_battle.ReplaceOrderAtFront(Order(kBrigade, kAttack, {8, 5}, CHexRect{3, 3, 5, 6}));
    m_battle.ReplaceOrderAtFront(Order(kEnemyRegiment, kDefend, {8, 5}, CHexRect{9, 9, 5, 6}));
    CHexList redraw;
    CHexList retreat;
    CPositionList arrivals;
    CPositionList releases;
    // Set so that the phase advance has a movement goal to clear.
    m_battle.m_goalHex = CHexLocation(3, 3);
    m_battle.AdvancePhase(redraw, retreat, arrivals, releases);
    // Only the side to move loses its orders. Side 1 is under Manual Control too, but keeps its
    // order until its own turn comes.
    EXPECT_TRUE(m_battle.GetOrderTable().GetOrders(0).IsEmpty()) << "side 0 is Manual";
    EXPECT_FALSE(m_battle.GetOrderTable().GetOrders(1).IsEmpty()) << "side 1 is not to move";
    EXPECT_TRUE(m_battle.m_goalHex.IsNone());
    EXPECT_TRUE(m_battle.GetPendingOrders().IsEmpty());

    // The side is set by hand because AdvancePhase acts on the side and phase that the clock
    // already shows; moving the clock is a separate step.
    m_battle.m_clock.m_side = 1;
    m_battle.SetAutomaticControl(1, false);
    // This must come after the mode is set, since setting a mode empties the side's orders. The
    // area of zeros is wrong on purpose: only a refresh from the units on the map can turn it into
    // {9, 9, 5, 6}.
    m_battle.ReplaceOrderAtFront(Order(kEnemyRegiment, kDefend, {8, 5}, CHexRect{0, 0, 0, 0}));
    m_battle.AdvancePhase(redraw, retreat, arrivals, releases);
    EXPECT_EQ(m_battle.GetPendingOrders().GetCount(), 1u) << "planned at a Movement phase";
    const CAIOrder* order = m_battle.FindOrder(Node(kEnemyRegiment));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->m_area, (CHexRect{9, 9, 5, 6})) << "unphased: the area from the map";
    EXPECT_EQ(m_battle.GetCurrentOrder(), order);
}

TEST_F(BattleControlTest, PhasedPlayKeepsTheAreasButRefreshesTheSideThatJustMoved) {
    // Adds the phased play bit to the rules in force and leaves the other rules as they were.
    m_battle.SetOptionalRules(m_battle.m_optionalRules | kPhasedPlayRule);
    m_battle.m_clock.m_side = 1;
    m_battle.SetAutomaticControl(1, false);
    m_battle.ReplaceOrderAtFront(Order(kEnemyRegiment, kDefend, {8, 5}, CHexRect{0, 0, 0, 0}));
    // Side 0 is under Manual Control but not to move, so its order outlives both phase advances
    // and its area can be checked after each.
    m_battle.ReplaceOrderAtFront(Order(kFootRegiment, kAttack, {8, 5}, CHexRect{0, 0, 0, 0}));
    CHexList redraw;
    CHexList retreat;
    CPositionList arrivals;
    CPositionList releases;
    m_battle.AdvancePhase(redraw, retreat, arrivals, releases);
    EXPECT_EQ(m_battle.FindOrder(Node(kEnemyRegiment))->m_area, (CHexRect{0, 0, 0, 0}));
    EXPECT_EQ(m_battle.FindOrder(Node(kFootRegiment))->m_area, (CHexRect{0, 0, 0, 0}));

    m_battle.m_clock.m_phase = kDefensiveFirePhase;  // side 0 has just moved
    m_battle.AdvancePhase(redraw, retreat, arrivals, releases);
    EXPECT_EQ(m_battle.FindOrder(Node(kEnemyRegiment))->m_area, (CHexRect{0, 0, 0, 0}));
    // The foot regiment stands at (3,5) and (3,6), which gives columns 3 to 3 and rows 5 to 6.
    // Side 1's area keeps its zeros because only the side that has just moved is measured again.
    EXPECT_EQ(m_battle.FindOrder(Node(kFootRegiment))->m_area, (CHexRect{3, 3, 5, 6}));
}

TEST_F(BattleControlTest, UnderFogOfWarThePhaseReportStaysEmpty) {
    for (bool fog : {false, true}) {
        CBattle battle;
        ASSERT_TRUE(Make(battle, "ai-fog-report"));
        // The routed unit gives the phase advance something to report. Without it the report could
        // be empty in both cases, and the case with fog would prove nothing.
        Place(battle, kDivisionFoot, {5, 9}, kRoutedFlag);
        battle.SetAIFogOfWar(0, fog);
        CHexList redraw;
        CHexList retreat;
        CPositionList arrivals;
        CPositionList releases;
        const CText report = battle.AdvancePhase(redraw, retreat, arrivals, releases);
        // Checks both directions at once: there is text without fog and none with it.
        EXPECT_EQ(report.IsEmpty(), fog) << report.c_str();
    }
}

}  // namespace
