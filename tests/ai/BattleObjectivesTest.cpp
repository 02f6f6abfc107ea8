/*
 * Exercises how a battle turns the objectives on its map into targets and how a side picks one to
 * attack or defend. The full path is to build the target list, score each target's support for one
 * side, spread weights over the enemy's targets and then choose. Building and scoring are run from
 * real stacks and orders; the weighting and choosing tests append targets with support, contest
 * and weight already set, so each stage is checked alone. List order matters throughout, because
 * the roulette walks it and ties are settled along it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/HexMath.h"
#include "tests/ai/AIFixture.h"
#include "tests/engine/DiceFixture.h"

namespace {

using namespace fixture::oob;
using fixture::Place;

class BattleObjectivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running on a battle that did not load.
        ASSERT_TRUE(fixture::LoadOpenBattle(m_battle, "ai-objectives", 15, 15));
        // The distances in the tests are picked around this radius: 3 hexes still count, 4 do not.
        m_battle.m_aiParameters.m_objectiveRadius = 3;
    }
    // Writes only the map's objective; no target exists for it until BuildObjectiveTargets runs.
    void SetObjective(CHexLocation hex, int value, int owner) {
        m_battle.m_objectives.At(hex.m_column, hex.m_row) = CObjective{value, owner};
    }
    // Appends straight to the target list, past building and scoring, so the order of the calls is
    // the list order. The list owns the target, and the returned reference serves only while the
    // target stays in the list.
    CObjectiveTarget& AddTarget(CHexLocation hex, int owner, bool contested, double weight = 0.0,
                                int support = 0) {
        auto target = std::make_unique<CObjectiveTarget>();
        target->m_value = 10;
        target->m_owner = owner;
        target->m_hex = hex;
        target->m_contested = contested;
        target->m_weight = weight;
        target->m_support = support;
        return *m_battle.m_objectiveTargets.Append(std::move(target));
    }
    // Gives null when no target stands on the hex, so a caller that dereferences the result must
    // name a hex that was given an objective before the build.
    const CObjectiveTarget* TargetAt(CHexLocation hex) const {
        for (const CObjectiveTarget& target : m_battle.m_objectiveTargets) {
            if (target.m_hex == hex) {
                return &target;
            }
        }
        return nullptr;
    }
    // The order always goes to side 0's list, and the type may be any order type, an attack
    // included.
    void DefendOrder(const char* path, int type, CHexLocation target, CHexRect area) {
        CAIOrder order;
        order.m_unit = fixture::Node(m_battle, path);
        order.m_area = area;
        order.SetTarget(type, target);
        m_battle.AppendOrder(0, order);
    }

    CBattle m_battle;
};

TEST_F(BattleObjectivesTest, ScoringCountsFitUnitsWithinTheRadiusAndMarksContests) {
    SetObjective({7, 7}, 10, 1);
    SetObjective({2, 2}, 5, 0);
    SetObjective({12, 12}, -3, 0);
    Place(m_battle, kFirstFoot, {7, 5});                     // +1
    Place(m_battle, kSecondFoot, {8, 7}, kRoutedFlag);       // routed
    Place(m_battle, kHussars, {6, 7}, kDisruptedFlag);       // disrupted
    Place(m_battle, kHorseBattery, {7, 9})->m_fatigue = 60;  // fatigue level 2
    Place(m_battle, kBattery, {7, 8})->m_fatigue = 59;       // level 1: +1
    Place(m_battle, kColLow, {7, 6});                        // a leader
    Place(m_battle, kScouts, {7, 11});                       // 4 hexes away
    Place(m_battle, kDivisionFoot, {10, 4});                 // in the square, not the radius
    ASSERT_GT(HexDistance(7, 7, 10, 4), 3);
    Place(m_battle, kEnemyFoot, {8, 8});  // -1
    Place(m_battle, kEnemySecondFoot, {12, 10});

    m_battle.BuildObjectiveTargets();
    // Side 0 is the side scored for: its fit units add one to the support and enemy units take one
    // away.
    m_battle.ScoreObjectives(0);
    ASSERT_EQ(m_battle.m_objectiveTargets.GetCount(), 3u);
    EXPECT_EQ(m_battle.m_objectiveTargets.GetFirst()->m_hex, CHexLocation(2, 2)) << "columns outer";

    const CObjectiveTarget& held = *TargetAt({7, 7});
    EXPECT_EQ(held.m_value, 10);
    EXPECT_EQ(held.m_owner, 1);
    // The units at 7,5 and 7,8 add two and the enemy at 8,8 takes one off, which leaves 1.
    // Counting any of the routed, disrupted, tired, leading or distant units would raise it.
    EXPECT_EQ(held.m_support, 1);
    EXPECT_TRUE(held.m_contested);
    EXPECT_EQ(TargetAt({2, 2})->m_support, 0);
    EXPECT_FALSE(TargetAt({2, 2})->m_contested);
    const CObjectiveTarget& exit = *TargetAt({12, 12});
    EXPECT_EQ(exit.m_value, -3);
    EXPECT_EQ(exit.m_support, -1);
    EXPECT_TRUE(exit.m_contested) << "own objective, enemy within the radius";
}

TEST_F(BattleObjectivesTest, DefendersSentToATargetCountFromWhereverTheyStand) {
    SetObjective({2, 2}, 5, 0);
    Place(m_battle, kFirstFoot, {8, 2});   // beyond the radius: counted for its order
    Place(m_battle, kHussars, {8, 2});     // another organisation's
    Place(m_battle, kMajAide, {8, 2});     // a leader
    Place(m_battle, kSecondFoot, {3, 2});  // within the radius: counted once, as any unit
    const struct {
        const char* label;
        int type;
        CHexLocation target;
        int support;
    } cases[] = {
        {"defend nearby", kDefend, {3, 3}, 2},
        {"defend to the utmost", kDefendExtreme, {2, 5}, 2},
        {"an attack", kAttack, {3, 3}, 1},
        {"defend far away", kDefend, {10, 10}, 1},
        {"no target", kDefend, CHexLocation::None(), 1},
    };
    // Each round starts from an empty order table and a new build, so nothing carries over: the
    // expected support falls from 2 back to 1 once the order no longer qualifies. Were the second
    // foot unit counted both for its place and for its order, the first two rounds would give 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_battle.EmptyOrderTable();
        DefendOrder(kFootRegiment, c.type, c.target, CHexRect{3, 9, 2, 2});
        m_battle.BuildObjectiveTargets();
        m_battle.ScoreObjectives(0);
        // An order qualifies by its own target lying within the radius of the objective, not by
        // where the unit stands: 2,5 is exactly 3 hexes from 2,2 and counts, while 10,10 does not.
        EXPECT_EQ(m_battle.m_objectiveTargets.GetFirst()->m_support, c.support);
    }
}

// A weight is the support's place between the lowest and highest among the enemy's targets: with
// -1, 1 and 3 the middle one gets (1 + 1) / (3 + 1) = 0.5. The side's own support of 9 must stay
// out of that range, or the middle weight would drop to 0.2.
TEST_F(BattleObjectivesTest, WeightsSpreadTheEnemysTargetsBySupport) {
    CObjectiveTarget& low = AddTarget({1, 1}, 1, false, 0.0, -1);
    CObjectiveTarget& mid = AddTarget({2, 2}, 1, true, 0.0, 1);
    CObjectiveTarget& high = AddTarget({3, 3}, 1, false, 0.0, 3);
    CObjectiveTarget& own = AddTarget({4, 4}, 0, true, 0.0, 9);
    m_battle.WeightObjectives(0);
    EXPECT_DOUBLE_EQ(low.m_weight, 0.0);
    EXPECT_DOUBLE_EQ(mid.m_weight, 0.5);
    EXPECT_DOUBLE_EQ(high.m_weight, 1.0);
    EXPECT_DOUBLE_EQ(own.m_weight, 0.0) << "only the other side's targets";

    // With equal supports the range is zero and the division has no meaning, so every enemy target
    // gets the full weight.
    low.m_support = mid.m_support = high.m_support = 4;
    m_battle.WeightObjectives(0);
    EXPECT_DOUBLE_EQ(low.m_weight, 1.0);
    EXPECT_DOUBLE_EQ(mid.m_weight, 1.0);
    EXPECT_DOUBLE_EQ(high.m_weight, 1.0);
}

TEST_F(BattleObjectivesTest, TheRouletteSumsEveryHeldTargetButChoosesOnlyContestedOnes) {
    // A draw above 0.75 is needed to tell the totals apart: if the uncontested weight were in the
    // total, the threshold would be about 1.6, beyond the 1.5 reached at the first contested
    // target, and the second would win.
    const std::int32_t seed = fixture::SeedWhere([](CRandom& random) {
        const double draw = random.Next();
        return draw > 0.79 && draw < 0.81;
    });
    // Total 1.0 over the contested targets; the draw is about 0.8.
    CObjectiveTarget& open = AddTarget({1, 1}, 1, false, 1.0);
    CObjectiveTarget& first = AddTarget({2, 2}, 1, true, 0.5);
    AddTarget({3, 3}, 0, true, 5.0);  // the side's own
    CObjectiveTarget& second = AddTarget({4, 4}, 1, true, 0.5);
    SetRandomSeed(seed);
    // The threshold is 0.8 of 1.0. The running sum already reaches 1.0 at the uncontested target,
    // which cannot be chosen, so the next contested one is taken at 1.5.
    EXPECT_EQ(m_battle.ChooseAttackObjective(0), &first)
        << "the uncontested target's weight already counts";
    EXPECT_EQ(fixture::DrawsSince(seed), 1);

    m_battle.m_objectiveTargets.Remove(&open);
    SetRandomSeed(seed);
    // Without the uncontested target the sum is 0.5 at the first and 1.0 at the second, so 0.8 now
    // falls to the second.
    EXPECT_EQ(m_battle.ChooseAttackObjective(0), &second);

    // Uncontested everywhere: the enemy's target nearest to the side's units.
    first.m_contested = second.m_contested = false;
    Place(m_battle, kFirstFoot, {5, 5});
    // The side's own target at 3,3 is still contested but is no candidate for an attack.
    EXPECT_EQ(m_battle.ChooseAttackObjective(0), &second);
    m_battle.m_objectiveTargets.RemoveAll();
    EXPECT_EQ(m_battle.ChooseAttackObjective(0), nullptr);
}

TEST_F(BattleObjectivesTest, TheWeakestContestedTargetIsDefendedAndTiesAreDrawn) {
    AddTarget({1, 1}, 0, true, 0.0, 5);
    CObjectiveTarget& a = AddTarget({2, 2}, 0, true, 0.0, 2);
    AddTarget({3, 3}, 1, true, 0.0, -9);   // the enemy's
    AddTarget({4, 4}, 0, false, 0.0, -9);  // not contested
    CObjectiveTarget& b = AddTarget({5, 5}, 0, true, 0.0, 2);
    CObjectiveTarget& c = AddTarget({6, 6}, 0, true, 0.0, 2);
    // The second equal candidate replaces the choice with chance 1/2, the third with 1/3.
    const struct {
        // All three ties come out equally likely: the first survives with 1/2 times 2/3, the
        // second with 1/2 times 2/3 and the third with 1/3.
        const CObjectiveTarget* expected;
        bool keepSecond, keepThird;
    } draws[] = {{&a, false, false}, {&b, true, false}, {&c, false, true}, {&c, true, true}};
    for (const auto& d : draws) {
        // The two draws are tested in the order the choice makes them, second candidate and then
        // third, so an accepted seed fixes the whole outcome.
        const std::int32_t seed = fixture::SeedWhere([&](CRandom& random) {
            return (random.Next() < 0.5) == d.keepSecond &&
                   (random.Next() < 1.0 / 3) == d.keepThird;
        });
        m_battle.m_objectiveRandom->SetSeed(seed);
        SetRandomSeed(1);
        EXPECT_EQ(m_battle.ChooseDefenceObjective(0), d.expected);
        EXPECT_EQ(fixture::DrawsSince(1), 0) << "the global generator is not touched";
    }
    // A strictly lower support wins outright, so the state left in the private generator does not
    // matter.
    a.m_support = 1;
    EXPECT_EQ(m_battle.ChooseDefenceObjective(0), &a);
}

// The nearest choice takes, among the targets a side holds, the one closest to the other side's
// units. The defence choice falls back on it when none of the side's targets is contested.
TEST_F(BattleObjectivesTest, TheNearestChoiceAndItsFallbacks) {
    CObjectiveTarget& west = AddTarget({2, 7}, 0, false);
    CObjectiveTarget& east = AddTarget({12, 7}, 0, false);
    CObjectiveTarget& enemys = AddTarget({7, 7}, 1, false);
    EXPECT_EQ(m_battle.ChooseNearestObjective(0), &east) << "no enemy: the later target";
    EXPECT_EQ(m_battle.ChooseDefenceObjective(0), &east);

    Place(m_battle, kEnemyFoot, {3, 7});
    EXPECT_EQ(m_battle.ChooseNearestObjective(0), &west);
    // Both held targets now have an enemy one hex away, which makes the tie.
    Place(m_battle, kEnemySecondFoot, {11, 7});
    EXPECT_EQ(m_battle.ChooseNearestObjective(0), &east) << "equal distances: the later";
    EXPECT_EQ(m_battle.ChooseNearestObjective(1), &enemys);
    m_battle.m_objectiveTargets.Remove(&enemys);
    EXPECT_EQ(m_battle.ChooseNearestObjective(1), nullptr) << "holds none";
}

// Orders and commander lists hold pointers to units of the order of battle, so entries kept across
// a reload could refer to units of the earlier load. Each list is filled first, so that finding it
// empty proves the reload cleared it.
TEST_F(BattleObjectivesTest, ReloadingTheDataFilesDropsWhatPointsIntoTheOrderOfBattle) {
    SetObjective({2, 2}, 5, 0);
    m_battle.BuildObjectiveTargets();
    m_battle.m_commanderLeaders[0].Append(fixture::Node(m_battle, kBrigMid));
    m_battle.m_commanderLeaders[1].Append(fixture::Node(m_battle, kColEnemy));
    DefendOrder(kFootRegiment, kDefend, {2, 2}, CHexRect());
    ASSERT_TRUE(m_battle.LoadDataFiles());
    EXPECT_TRUE(m_battle.m_objectiveTargets.IsEmpty());
    EXPECT_TRUE(m_battle.m_commanderLeaders[0].IsEmpty());
    EXPECT_TRUE(m_battle.m_commanderLeaders[1].IsEmpty());
    EXPECT_TRUE(m_battle.GetOrderTable().GetOrders(0).IsEmpty());
}

}  // namespace
