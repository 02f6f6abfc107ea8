/*
 * Checks how the computer side turns its posture into orders: top-level orders for an army, their
 * distribution down to regiments, the stop for review by a chosen leader, and the closing steps
 * for arrivals, spent regiments and counter-attacks. The fixture sets up a small open battle; a
 * test places units, then either lets PlanOrders make the pending orders from m_aiValues or puts
 * in a single order with Pend. IssueAll works the pending orders off through NextOrderForReview
 * and IssuePendingOrder, and the checks read the order table that results. The last test plays the
 * demo scenarios.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "tests/ai/AIFixture.h"

namespace {

using namespace fixture::planning;
using fixture::Place;

constexpr CHexLocation kOwnObjective(6, 5);
constexpr CHexLocation kEnemyObjective(12, 5);

// A 20 x 12 open battle over planning.oob by day: side 0 holds an objective at (6, 5), side 1
// one at (12, 5), and each side stands within reach of the other's.
class BattlePlanningTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Make(m_battle, "ai-planning")); }

    // Takes the battle to fill, so that a test can set up others beside m_battle, as the posture
    // and ringed tests do.
    static bool Make(CBattle& battle, std::string_view folder) {
        if (!fixture::LoadOpenBattle(battle, folder, 20, 12, "full.pdt", "planning.oob")) {
            return false;
        }
        // Attack postures give kNoOrder at night, so the tests that plan an attack depend on this
        // hour.
        battle.m_clock.m_time = CGameTime(1778, 6, 14, 12, 0);
        // The second number is the side that holds the objective; assigning {} takes the objective
        // away again.
        battle.m_objectives.At(kOwnObjective.m_column, kOwnObjective.m_row) = {10, 0};
        battle.m_objectives.At(kEnemyObjective.m_column, kEnemyObjective.m_row) = {10, 1};
        Place(battle, kGenNorth, {2, 5});
        Place(battle, kSouthFoot, {14, 5});
        return true;
    }
    COobNode* Node(const char* path) const { return fixture::Node(m_battle, path); }
    // The summary is looked up while the order is made. In Pend(Order(...)) that is before Pend
    // rebuilds the summaries.
    CAIOrder Order(const char* path, int type, CHexLocation target) const {
        CAIOrder order(Node(path), m_battle.FindSummary(Node(path)), kNoOrder,
                       CHexLocation::None());
        order.SetTarget(type, target);
        return order;
    }
    // A missing order fails the test without ending it, and the static empty order lets the
    // caller's checks go on instead of following a null pointer. An organisation that did not
    // qualify still has an entry, of type kNoOrder.
    const CAIOrder& OrderOf(const char* path) const {
        static const CAIOrder none;
        const CAIOrder* order = m_battle.FindOrder(Node(path));
        EXPECT_NE(order, nullptr) << path;
        return order ? *order : none;
    }
    // The summaries and targets for side 0, then `order` alone pending, as a review would leave
    // it; the closing steps are not due.
    void Pend(const CAIOrder& order) {
        m_battle.RebuildSummaries(0);
        m_battle.BuildObjectiveTargets();
        m_battle.ScoreObjectives(0);
        m_battle.WeightObjectives(0);
        // Issuing an empty order with `order` as its one sub-order leaves that sub-order pending,
        // just as a reviewed order hands on its own.
        CAIOrderList list;
        AppendOrder(list, order);
        m_battle.IssuePendingOrder(CAIOrder(), list);
    }
    // Issues every pending order, accepting each review unchanged; answers the reviews met.
    int IssueAll() {
        // A result of 0 does not mean that nothing was issued: NextOrderForReview itself issues
        // the orders that need no review. The limit of 100 turns a planner that keeps offering
        // reviews into a wrong count instead of a hanging test.
        int reviews = 0;
        CAIOrder order;
        CAIOrderList subOrders;
        while (m_battle.NextOrderForReview(order, subOrders) && reviews < 100) {
            ++reviews;
            m_battle.IssuePendingOrder(order, subOrders);
        }
        return reviews;
    }

    CBattle m_battle;
};

// Top-level orders.

TEST_F(BattlePlanningTest, TheSidesPostureGivesTheTopLevelOrderByDayAndByNight) {
    // The last two rows, 7 and -1, lie outside the postures listed above them and have to act like
    // kNoOrder.
    const struct {
        int posture;
        int dayType;
        CHexLocation dayTarget;
    } cases[] = {
        {kDefendExtreme, kDefendExtreme, kOwnObjective},
        {kDefend, kDefend, kOwnObjective},
        {kNoOrder, kNoOrder, CHexLocation::None()},
        {kAttack, kAttack, kEnemyObjective},
        {kAttackExtreme, kAttackExtreme, kEnemyObjective},
        {7, kNoOrder, CHexLocation::None()},
        {-1, kNoOrder, CHexLocation::None()},
    };
    for (const auto& each : cases) {
        for (bool night : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "posture " << each.posture << (night ? " at night" : " by day"));
            // A fresh battle for each round, because PlanOrders can keep an order that is already
            // in the table.
            CBattle battle;
            ASSERT_TRUE(Make(battle, "ai-postures"));
            Place(battle, kRegimentFoot[0], {4, 5});
            battle.m_aiValues[0] = each.posture;
            if (night) {
                battle.m_clock.m_time.m_hour = 23;
            }
            battle.PlanOrders();
            ASSERT_EQ(battle.GetPendingOrders().GetCount(), 1u) << "one army";
            const CAIOrder& order = *battle.GetPendingOrders().GetFirst();
            const bool attack = each.dayType == kAttack || each.dayType == kAttackExtreme;
            EXPECT_EQ(order.m_unit, battle.m_oob.FindByPath(kNorth));
            // Night cancels an attack but leaves a defence alone: at 23 hours kAttack gives
            // kNoOrder without a target, while kDefend still points at (6, 5).
            EXPECT_EQ(order.m_type, night && attack ? kNoOrder : each.dayType);
            EXPECT_EQ(order.m_target, night && attack ? CHexLocation::None() : each.dayTarget);
            EXPECT_EQ(battle.m_aiValues[0], each.posture) << "the scenario keeps its value";
        }
    }
}

// An order in the table is replaced when it is an attack, its target is a hex the side already
// stands on, and the posture yields a new order. The regiment at (9, 5) makes that hex taken,
// while (10, 9) is empty.
TEST_F(BattlePlanningTest, OnlyAnAttackOnAHexTheSideHasTakenIsPlannedAgain) {
    Place(m_battle, kRegimentFoot[0], {4, 5});
    Place(m_battle, kRegimentFoot[1], {9, 5});
    const struct {
        int type;
        CHexLocation target;
        int posture;
        bool kept;
    } cases[] = {
        {kAttack, {9, 5}, kAttack, false},  // taken: planned again
        {kAttackExtreme, {9, 5}, kDefend, false},
        {kAttack, {9, 5}, kNoOrder, true},  // posture 2 plans nothing new
        {kAttack, {10, 9}, kAttack, true},  // not taken yet
        {kDefend, {9, 5}, kAttack, true},   // a defence stays
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << each.type << ", posture " << each.posture);
        m_battle.m_aiValues[0] = each.posture;
        m_battle.ReplaceOrderAtFront(Order(kNorth, each.type, each.target));
        m_battle.PlanOrders();
        const CAIOrder& order = *m_battle.GetPendingOrders().GetFirst();
        if (each.kept) {
            EXPECT_EQ(order.m_type, each.type);
            EXPECT_EQ(order.m_target, each.target);
        } else {
            EXPECT_EQ(order.m_type, each.posture);
            EXPECT_NE(order.m_target, each.target);
        }
    }
    // With (12, 5) handed to side 0 no enemy objective is left, so the attack posture has no new
    // target to offer and the old order stays.
    m_battle.m_objectives.At(kEnemyObjective.m_column, kEnemyObjective.m_row).m_owner = 0;
    m_battle.m_aiValues[0] = kAttack;
    m_battle.ReplaceOrderAtFront(Order(kNorth, kAttack, {9, 5}));
    m_battle.PlanOrders();
    EXPECT_EQ(m_battle.GetPendingOrders().GetFirst()->m_target, CHexLocation(9, 5))
        << "nothing left for the enemy to hold";
}

// Distribution.

TEST_F(BattlePlanningTest, TheFlankRulePutsTheFirstAndEveryFourthOnTheTargetAndTheRestBeside) {
    // The five regiments in a file below the target, nearest first: their centre (9, 9) sees
    // the target in octant 1.
    for (int i = 0; i < 5; ++i) {
        Place(m_battle, kRegimentFoot[i], {9, 7 + i});
    }
    const CHexLocation target(10, 2);
    // The side of the first flank is drawn at random. The seed makes the run repeatable, and the
    // check on the second regiment accepts either side.
    SetRandomSeed(77);
    Pend(Order(kLineBrigade, kAttack, target));
    ASSERT_EQ(IssueAll(), 0);
    std::vector<CHexLocation> targets;
    for (const char* regiment : kRegiments) {
        EXPECT_EQ(OrderOf(regiment).m_type, kAttack) << regiment;
        targets.push_back(OrderOf(regiment).m_target);
    }
    EXPECT_EQ(targets[0], target);
    // The second stands on a flank point: the target moved by e = 3 x 3 / 2 = 4 for octant 1:
    // (-e/2, -(e+1)/2) left or (+e, 0) right.
    EXPECT_TRUE(targets[1] == CHexLocation(8, 0) || targets[1] == CHexLocation(14, 2))
        << targets[1].m_column << ", " << targets[1].m_row;
    // The third and fifth are not tied to exact hexes. They must be off the target and off the
    // earlier flank points; a repeat would mean that the line had stopped widening.
    EXPECT_NE(targets[2], target);
    EXPECT_NE(targets[2], targets[1]);
    EXPECT_EQ(targets[3], target) << "the fourth";
    EXPECT_NE(targets[4], target) << "the line goes on widening after the fourth";
    EXPECT_NE(targets[4], targets[1]);
    EXPECT_NE(targets[4], targets[2]);
}

// The regiment at (9, 6) is nearer to (14, 6) than the one at (8, 6), so it takes the target and
// the other goes beside it. Each set holds the target plus either offset: (14, 6) with (0, -2)
// gives (14, 4), with (+1, +1) it gives (15, 7).
TEST_F(BattlePlanningTest, AttackExtremeHalvesTheSpacingAndADefenceTakesAFlankToo) {
    for (int i = 0; i < 2; ++i) {
        Place(m_battle, kRegimentFoot[i], {9 - i, 6});
    }
    const CHexLocation target(14, 6);
    const struct {
        int type;
        std::set<std::pair<int, int>> flanks;
    } cases[] = {
        // e = 2: left (0, -2), right (+1, +1).
        {kAttackExtreme, {{14, 4}, {15, 7}}},
        // e = 4, defence by octant 5: left (-u, -h), right (0, +e).
        {kDefend, {{12, 4}, {14, 10}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        m_battle.EmptyOrderTable();
        Pend(Order(kLineBrigade, each.type, target));
        ASSERT_EQ(IssueAll(), 0);
        EXPECT_EQ(OrderOf(kRegiments[0]).m_target, target);
        const CHexLocation flank = OrderOf(kRegiments[1]).m_target;
        EXPECT_TRUE(each.flanks.contains({flank.m_column, flank.m_row}))
            << flank.m_column << ", " << flank.m_row;
        EXPECT_EQ(OrderOf(kRegiments[1]).m_type, each.type);
    }
}

// To qualify, a regiment needs strength on the map and must not be wholly fixed; being routed does
// not rule it out. The second half shows that the phase lifts the bar on fixed units but not the
// need for strength.
TEST_F(BattlePlanningTest, OnlyQualifyingSubOrganisationsTakeANewOrder) {
    Place(m_battle, kRegimentFoot[0], {8, 6});
    Place(m_battle, kRegimentFoot[1], {8, 7}, kFixedFlag);  // all fixed
    Place(m_battle, kRegimentFoot[2], {8, 8}, kRoutedFlag);
    // Regiments 4 and 5 have no strength on the map.
    Pend(Order(kLineBrigade, kAttack, {14, 6}));
    ASSERT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kRegiments[0]).m_type, kAttack);
    EXPECT_EQ(OrderOf(kRegiments[1]).m_type, kNoOrder) << "fixed";
    EXPECT_EQ(OrderOf(kRegiments[2]).m_type, kAttack) << "routed still has strength";
    EXPECT_EQ(OrderOf(kRegiments[3]).m_type, kNoOrder) << "no strength";

    // With automated defensive fire, a Defensive Fire phase qualifies every candidate.
    m_battle.EmptyOrderTable();
    m_battle.m_optionalRules |= kPhasedPlayRule | 0x400;
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    Pend(Order(kLineBrigade, kAttack, {14, 6}));
    ASSERT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kRegiments[1]).m_type, kAttack) << "fixed, yet it qualifies";
    EXPECT_EQ(OrderOf(kRegiments[3]).m_type, kNoOrder) << "no strength to place";
}

// Three enemy objectives stand in column 12, at rows 2, 5 and 9, and a division faces each from
// column 8. The order's own target goes to the division at (8, 5), the nearest; the other two draw
// theirs, so the test accepts any of the three hexes for them.
TEST_F(BattlePlanningTest, TheArmyRuleSendsEachDivisionOnceToAnObjective) {
    m_battle.m_aiFlags = true;
    m_battle.m_objectives.At(12, 2) = {10, 1};
    m_battle.m_objectives.At(12, 9) = {10, 1};
    Place(m_battle, kSouthSecondFoot, {15, 9});
    Place(m_battle, kRegimentFoot[0], {8, 5});
    Place(m_battle, kSecondFoot, {8, 2});
    Place(m_battle, kThirdFoot, {8, 9});
    SetRandomSeed(5);
    Pend(Order(kNorth, kAttackExtreme, kEnemyObjective));
    ASSERT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kFirstDivision).m_target, kEnemyObjective) << "the nearest to it";
    std::set<std::pair<int, int>> objectives = {{12, 2}, {12, 5}, {12, 9}};
    for (const char* division : {kFirstDivision, kSecondDivision, kThirdDivision}) {
        const CAIOrder& order = OrderOf(division);
        EXPECT_EQ(order.m_type, kAttackExtreme) << division;
        EXPECT_TRUE(objectives.contains({order.m_target.m_column, order.m_target.m_row}))
            << division;
    }

    // Every objective the roulette gives stands where the side already is: each division is
    // given its order once, and the distribution ends.
    m_battle.EmptyOrderTable();
    // This leaves (12, 5) as the one enemy objective, and the regiment placed on it makes it a hex
    // already reached. A distribution that kept drawing until it found an unreached one would
    // never finish.
    m_battle.m_objectives.At(12, 2) = {};
    m_battle.m_objectives.At(12, 9) = {};
    Place(m_battle, kRegimentFoot[1], kEnemyObjective);
    Pend(Order(kNorth, kAttack, kEnemyObjective));
    ASSERT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kFirstDivision).m_type, kAttack);
    EXPECT_EQ(OrderOf(kFirstDivision).m_target, kEnemyObjective);
}

// Review.

TEST_F(BattlePlanningTest, TheReviewStopsAtAnOrderLedByTheChosenLeaderAndSurvivesASave) {
    Place(m_battle, kGenFirst, {4, 5});
    Place(m_battle, kRegimentFoot[0], {4, 5});
    Place(m_battle, kSecondFoot, {4, 7});
    m_battle.m_aiValues[0] = kAttack;
    CUnitList leaders;
    leaders.Append(Node(kGenFirst));
    m_battle.SetCommanderControl(0, leaders);
    CAIOrder order;
    CAIOrderList subOrders;
    // The first division's order is the one led by kGenFirst, so the review halts there with its
    // single sub-order and issues nothing of it yet.
    ASSERT_TRUE(m_battle.NextOrderForReview(order, subOrders));
    EXPECT_EQ(order.m_unit, Node(kFirstDivision));
    EXPECT_EQ(subOrders.GetCount(), 1u) << "the brigade";
    EXPECT_EQ(m_battle.GetPendingOrders().GetLast()->m_unit, Node(kFirstDivision))
        << "the order stays pending";

    // The save falls in the middle of a review, so the pending orders and the chosen leader must
    // both be in it for the loaded battle to stop at the same order.
    std::ostringstream saved;
    ASSERT_TRUE(m_battle.WriteBattle(saved));
    CBattle loaded;
    loaded.SetDataFolder(m_battle.GetDataFolder());
    std::istringstream in(saved.str());
    ASSERT_TRUE(loaded.ReadBattle(in));
    CAIOrder again;
    CAIOrderList againSubs;
    ASSERT_TRUE(loaded.NextOrderForReview(again, againSubs));
    // Each battle has its own order of battle, so the node pointers differ. The orders are
    // compared in written form, each against its own tree.
    std::ostringstream first;
    std::ostringstream second;
    order.Write(first, m_battle.m_oob);
    again.Write(second, loaded.m_oob);
    EXPECT_EQ(second.str(), first.str());

    // Once the sub-order is accepted, the next call issues it and the rest, meets no other order
    // led by the leader and answers false.
    m_battle.IssuePendingOrder(order, subOrders);
    EXPECT_FALSE(m_battle.NextOrderForReview(order, subOrders)) << "nothing else is his";
    EXPECT_NE(m_battle.FindOrder(Node(kLineBrigade)), nullptr);
}

// Two cases without a review: the chosen leader stands on the map with kAnonymousFlag, or the
// order is for the leader himself, with m_unit and m_leaderEntry naming the same person.
TEST_F(BattlePlanningTest, AnAnonymousLeaderOrTheLeadersOwnOrderIsNotReviewed) {
    Place(m_battle, kGenFirst, {4, 5}, kAnonymousFlag);
    Place(m_battle, kRegimentFoot[0], {4, 5});
    CUnitList leaders;
    leaders.Append(Node(kGenFirst));
    m_battle.SetCommanderLeaders(0, leaders);
    m_battle.PlanOrders();
    EXPECT_EQ(IssueAll(), 0);

    CAIOrder own = Order(fixture::planning::kGenFirst, kAttack, kEnemyObjective);
    own.m_leaderEntry = fixture::Entry(m_battle.m_oob, kGenFirst);
    Pend(own);
    EXPECT_EQ(IssueAll(), 0);
    EXPECT_FALSE(m_battle.IsCommanderLeader(nullptr));
}

// Closing steps.

TEST_F(BattlePlanningTest, ArrivalsDefendOrAttackAndRaiseTheirTargetsSupport) {
    Place(m_battle, kRegimentFoot[0], {4, 5});
    // The group waits in the arrived list and not on the map, so its division is given its task by
    // the closing step for arrivals.
    auto arrived = std::make_unique<CUnitGroupNode>();
    arrived->m_group.m_hex = CHexLocation(0, 5);
    AppendStackEntry(arrived->m_group.m_entries, fixture::Entry(m_battle.m_oob, kSecondFoot));
    m_battle.GetArrivedList(0).Append(std::move(arrived));
    m_battle.m_aiValues[0] = kNoOrder;
    m_battle.PlanOrders();
    // `own` points into m_objectiveTargets and is read again after IssueAll, so the closing step
    // has to raise the support in place, without rebuilding the list.
    const CObjectiveTarget* own = nullptr;
    for (const CObjectiveTarget& target : m_battle.m_objectiveTargets) {
        if (target.m_hex == kOwnObjective) {
            own = &target;
        }
    }
    ASSERT_NE(own, nullptr);
    const int support = own->m_support;
    EXPECT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kSecondDivision).m_type, kDefend);
    EXPECT_EQ(OrderOf(kSecondDivision).m_target, kOwnObjective);
    EXPECT_EQ(own->m_support, support + 400);
    EXPECT_EQ(m_battle.GetOrderTable().GetOrders(0).GetLast()->m_unit, Node(kSecondDivision));

    // Without an objective of its own the side sends its arrivals to attack.
    m_battle.m_objectives.At(kOwnObjective.m_column, kOwnObjective.m_row) = {};
    // The arrived list is not filled again: the same group is planned a second time, now with no
    // objective to defend.
    m_battle.EmptyOrderTable();
    m_battle.PlanOrders();
    EXPECT_EQ(IssueAll(), 0);
    EXPECT_EQ(OrderOf(kSecondDivision).m_type, kAttack);
    EXPECT_EQ(OrderOf(kSecondDivision).m_target, kEnemyObjective);
}

// The closing step turns the idle order of the regiment at (11, 5) into a defence of a hex 5 from
// the enemy at (14, 5); (9, 5) is one such hex. The ringed regiment has nowhere better to go, so
// the attack it came with must stay unchanged.
TEST_F(BattlePlanningTest, ASpentRegimentInContactFallsBackUnlessNoHexLiesFarther) {
    Place(m_battle, kRegimentFoot[0], {11, 5}, kRoutedFlag);  // 3 hexes from the enemy
    m_battle.m_aiValues[0] = kNoOrder;
    m_battle.ReplaceOrderAtFront(Order(kRegiments[0], kNoOrder, CHexLocation::None()));
    m_battle.PlanOrders();
    EXPECT_EQ(IssueAll(), 0);
    const CAIOrder& order = OrderOf(kRegiments[0]);
    EXPECT_EQ(order.m_type, kDefend);
    ASSERT_FALSE(order.m_target.IsNone());
    EXPECT_EQ(m_battle.GetEnemyDistance(order.m_target), 5) << "out of contact, no farther";

    // Ringed at two hexes, every neighbour is nearer the enemy: the order stays.
    CBattle ringed;
    ASSERT_TRUE(Make(ringed, "ai-ringed"));
    // The twelve hexes at distance 2 fit on the map, in rows 4 to 8. Every neighbour of the centre
    // touches one of them, so a step out would cut the distance to the enemy from 2 to 1.
    const CHexLocation centre(10, 6);
    Place(ringed, kRegimentFoot[0], centre, kRoutedFlag);
    for (int column = 0; column < 20; ++column) {
        for (int row = 0; row < 12; ++row) {
            if (HexDistance(centre, CHexLocation(column, row)) == 2) {
                Place(ringed, kSouthFoot, {column, row});
            }
        }
    }
    ringed.m_aiValues[0] = kNoOrder;
    CAIOrder held(ringed.m_oob.FindByPath(kRegiments[0]), nullptr, kAttack, kEnemyObjective);
    ringed.ReplaceOrderAtFront(held);
    ringed.PlanOrders();
    CAIOrder order2;
    CAIOrderList subs;
    while (ringed.NextOrderForReview(order2, subs)) {
        ringed.IssuePendingOrder(order2, subs);
    }
    const CAIOrder* kept = ringed.FindOrder(ringed.m_oob.FindByPath(kRegiments[0]));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_type, kAttack);
    EXPECT_EQ(kept->m_target, kEnemyObjective);
}

// The counter-attack needs regiments with leaders: the four-level order of battle.
TEST(BattleCounterAttackTest, AThreatenedObjectiveDrawsTheNearestPlacedRegimentOnce) {
    using namespace fixture::oob;
    CBattle battle;
    ASSERT_TRUE(fixture::LoadOpenBattle(battle, "ai-counter", 14, 10, "full.pdt"));
    battle.m_clock.m_time = CGameTime(1778, 6, 14, 12, 0);
    battle.m_objectives.At(6, 5) = {10, 0};
    // By columns alone, side 0's units at (1, 1) and (0, 9) are at least 5 and 6 hexes from (6,
    // 5), outside the radius of 4, while the enemy at (7, 5) is next to it.
    battle.m_aiParameters.m_objectiveRadius = 4;  // only the enemy stands around it
    Place(battle, kColLow, {1, 1}, kPlacedLeaderFlag);
    Place(battle, kFirstFoot, {1, 1});
    Place(battle, kHussars, {0, 9});
    Place(battle, kEnemyFoot, {7, 5});
    Place(battle, kEnemySecondFoot, {7, 6});
    // This posture asks for no attack, so an attack order at the end shows the counter-attack at
    // work.
    battle.m_aiValues[0] = kNoOrder;
    battle.PlanOrders();
    CAIOrder order;
    CAIOrderList subs;
    while (battle.NextOrderForReview(order, subs)) {
        battle.IssuePendingOrder(order, subs);
    }
    CAIOrder* regiment = battle.FindOrder(battle.m_oob.FindByPath(kFootRegiment));
    ASSERT_NE(regiment, nullptr);
    EXPECT_EQ(regiment->m_type, kAttack);
    EXPECT_EQ(regiment->m_target, CHexLocation(6, 5));

    // A resume in the same phase issues what is pending and repeats no closing step.
    regiment->SetTarget(kNoOrder, CHexLocation::None());
    EXPECT_FALSE(battle.NextOrderForReview(order, subs));
    EXPECT_EQ(regiment->m_type, kNoOrder);
}

// The demo module.

TEST(BattleDemoPlanningTest, EachScenarioGivesTheTopLevelOrdersItsPosturesCallFor) {
    const std::string data = std::string(SUITE_SOURCE_DIR) + "/data";
    for (const char* name : {"tarrow.scn", "corran.scn", "winter.scn"}) {
        SCOPED_TRACE(name);
        CBattle battle;
        battle.SetDataFolder(data);
        std::ifstream scenario(data + "/" + name);
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        SetRandomSeed(11);
        // With both sides under automatic control no order waits for a person, so
        // NextOrderForReview below issues everything and answers false.
        ASSERT_TRUE(battle.StartFromScenario(scenario, {kAutomaticControl, kAutomaticControl},
                                             {false, false}, report, arrivals, releases, hexes));
        for (int turn = 0; turn < 2; ++turn) {
            const int side = battle.m_clock.m_side;
            const int posture = battle.m_aiValues[static_cast<std::size_t>(side)];
            SCOPED_TRACE(side);
            ASSERT_FALSE(battle.GetPendingOrders().IsEmpty());
            // An army may be left without an order, but if none follows the posture, that must be
            // because the posture is kNoOrder or an attack was called for at night.
            bool real = false;
            for (const CAIOrder& top : battle.GetPendingOrders()) {
                EXPECT_TRUE(top.m_type == posture || top.m_type == kNoOrder) << top.m_type;
                real = real || top.m_type == posture;
            }
            const bool attack = posture == kAttack || posture == kAttackExtreme;
            EXPECT_TRUE(real || posture == kNoOrder || (attack && !battle.IsDaylight()));
            CAIOrder order;
            CAIOrderList subs;
            EXPECT_FALSE(battle.NextOrderForReview(order, subs));
            int given = 0;
            for (const CAIOrder& each : battle.GetOrderTable().GetOrders(side)) {
                // Types above kOobArmy are the organisations below an army, so top-level orders
                // are not counted.
                given += each.m_type != kNoOrder && each.m_unit->GetType() > kOobArmy ? 1 : 0;
            }
            EXPECT_GT(given, 0) << "orders reach the sub-organisations";
            // On to the other side's first Movement phase.
            do {
                // At least one step is taken, because the side is still in its own turn. Asserting
                // on AdvanceClock ends the test if the battle runs out, instead of leaving the
                // loop to spin.
                ASSERT_TRUE(battle.AdvanceClock());
                CPhaseChanges changes;
                battle.AdvancePhase(changes);
            } while (battle.m_clock.m_side == side || battle.m_clock.m_phase != kMovementPhase);
        }
    }
}

}  // namespace
