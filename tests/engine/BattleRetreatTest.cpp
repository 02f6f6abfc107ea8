/*
 * Tests where a group goes when it must retreat from a hex, and what it loses when it cannot. The
 * tests build up from IsRetreatNeeded and FindRetreatHex, which look at visible enemies and the
 * group's facing, through CanRetreatInto, which judges a single neighbour, to RetreatAfterMelee,
 * which moves or eliminates the group and returns a report. A group is a list of stack positions
 * counted from 1, and RetreatAfterMelee rewrites it to match the survivors. The tests share one
 * battle object, so a test with several cases resets it before each one.
 */
#include "engine/battle/BattleRetreat.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using Battle = fixture::CFogBattle<CBattleRetreat>;

// A 10 x 10 clear map; the retreating group stands at H and the enemy at E, two hexes north.
constexpr CHexLocation kH(2, 4);
// E is not a neighbour of H, so a group at H can move to hexes nearer to the enemy, at the same
// distance of 2, or farther away.
constexpr CHexLocation kE(2, 2);

class BattleRetreatTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Tests call this again for a fresh battle: nothing of the last one may stay.
        m_battle.ResetBattle();
        // A hex left in this list would go on hiding the enemy placed there by the next case, and
        // no retreat would be found.
        m_battle.m_hidden.RemoveAll();
        const std::string row(10, ' ');
        return fixture::LoadBattle(m_battle, "retreat",
                                   {row, row, row, row, row, row, row, row, row, row},
                                   "movement.pdt");
    }
    // Every neighbour of H Blocked except those in `open`.
    void CloseAround(std::vector<int> open = {}) {
        // Blocked terrain closes a hex whatever stands in it, so a test can leave the group
        // exactly the ways out it wants. The map is changed for good, until the next Reset.
        for (int d : kDirections) {
            if (std::find(open.begin(), open.end(), d) == open.end()) {
                fixture::SetTerrain(m_battle.m_map, NeighbourOf(kH, d), kBlocked);
            }
        }
    }
    // Lists the stack from its first entry to its last, so a comparison also checks the order; an
    // empty hex gives an empty list.
    std::vector<std::string> Names(CHexLocation hex) const {
        std::vector<std::string> names;
        for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
            names.push_back(e->GetName().str());
        }
        return names;
    }

    Battle m_battle;
};

// The neighbours of H that lie farther from E than H does.
std::set<std::pair<int, int>> AwayFromEnemy() {
    // Worked out from the distances rather than written as fixed hexes: H is 2 from E, so the
    // three neighbours at distance 3 qualify.
    std::set<std::pair<int, int>> away;
    for (int d : kDirections) {
        const CHexLocation next = NeighbourOf(kH, d);
        if (HexDistance(next, kE) > HexDistance(kH, kE)) {
            away.insert({next.m_column, next.m_row});
        }
    }
    return away;
}

}  // namespace

TEST_F(BattleRetreatTest, NoRetreatWithoutAVisibleEnemyWithinSix) {
    Place(m_battle, "1.2.6", kH);
    // With no enemy on the map there is nothing to retreat from, even though every hex around is
    // open.
    EXPECT_TRUE(m_battle.FindRetreatHex(2, 4, {1}, false).IsNone());
    Place(m_battle, "2.2", CHexLocation(2, 9));  // 5 hexes
    EXPECT_FALSE(m_battle.FindRetreatHex(2, 4, {1}, false).IsNone());
    m_battle.m_hidden.Append(CHexLocation(2, 9));
    EXPECT_TRUE(m_battle.FindRetreatHex(2, 4, {1}, false).IsNone()) << "a hidden enemy";
    // A hidden enemy must count the same in both methods: no hex is offered and no retreat is
    // called for.
    EXPECT_FALSE(m_battle.IsRetreatNeeded(2, 4));
}

TEST_F(BattleRetreatTest, AwayFromTheEnemyEachWayAlike) {
    Place(m_battle, "1.2.6", kH);
    Place(m_battle, "2.2", kE);
    std::set<std::pair<int, int>> chosen;
    // Each seed makes one random choice among equally good hexes. The seeds are fixed, so the
    // result repeats, and 60 of them are enough to reach all three hexes; a hex that is never
    // chosen, or one that is no farther from E, would make the sets differ.
    for (int seed = 1; seed <= 60; ++seed) {
        SetRandomSeed(seed);
        const CHexLocation hex = m_battle.FindRetreatHex(2, 4, {1}, false);
        chosen.insert({hex.m_column, hex.m_row});
    }
    EXPECT_EQ(chosen, AwayFromEnemy());
    EXPECT_EQ(chosen.size(), 3U);
}

TEST_F(BattleRetreatTest, ThenToTheRearOfTheFrontAtTheSameDistance) {
    Place(m_battle, "2.2", kE);
    CStackEntry* unit = Place(m_battle, "1.2.6", kH, 0, CHexDirection::kUpperRight);
    // With the farther hexes closed, only the two upper neighbours still keep the distance of 2,
    // and the facing has to decide between them.
    for (const auto& [column, row] : AwayFromEnemy()) {
        fixture::SetTerrain(m_battle.m_map, CHexLocation(column, row), kBlocked);
    }
    // Facing 2, the rear is 16 with 8 and 32 beside it; only 32 keeps the distance.
    EXPECT_EQ(m_battle.FindRetreatHex(2, 4, {1}, false),
              NeighbourOf(kH, CHexDirection::kUpperLeft));
    unit->m_facing = CHexDirection::kTop;
    // Facing 1, the rear is 8 with 4 and 16 beside it, and those are the three hexes just closed.
    // The open hexes at the same distance lie beside the front and do not count.
    EXPECT_TRUE(m_battle.FindRetreatHex(2, 4, {1}, false).IsNone()) << "the rear is closed";
    unit->m_facing = CHexDirection::kBottom;
    // For a routed unit the facing itself is the way to run. Facing 8 it looks at 8, 4 and 16, all
    // closed; taken as unrouted, its rear would be 1 with 2 and 32 beside it, and a hex would be
    // found.
    unit->SetFlags(kRoutedFlag);
    EXPECT_TRUE(m_battle.FindRetreatHex(2, 4, {1}, false).IsNone())
        << "a routed unit has turned about already";
    // Routed and facing 16, the unit looks at 16 with 8 and 32 beside it, and 32 is open.
    unit->m_facing = CHexDirection::kLowerLeft;
    EXPECT_EQ(m_battle.FindRetreatHex(2, 4, {1}, false),
              NeighbourOf(kH, CHexDirection::kUpperLeft));
}

TEST_F(BattleRetreatTest, WhereAGroupMayRetreat) {
    const CHexLocation n = NeighbourOf(kH, CHexDirection::kTop);  // (2,3)
    struct Case {
        const char* name;
        // Runs after the 600 men are placed at H, so it can change the terrain under them as well
        // as the hex they want to enter.
        std::function<void(Battle&)> setUp;
        bool allowed;
        bool ignoreEmbankment = false;
    };
    // Cases that come in pairs differ by one condition, so the second shows what lifts the ban: an
    // own unit in the hex or the weak zone rule for an enemy zone, winter for water, a trail
    // across the hexside for a creek or for leaving water.
    const std::vector<Case> cases = {
        {"open ground", [](Battle&) {}, true},
        {"enemy", [n](Battle& b) { Place(b, "4", n); }, false},
        {"enemy zone", [](Battle& b) { Place(b, "2.2", CHexLocation(3, 3), 0, 16); }, false},
        {"enemy zone, own hex",
         [n](Battle& b) {
             Place(b, "2.2", CHexLocation(3, 3), 0, 16);
             Place(b, "1.2.5", n);
         },
         true},
        {"enemy zone, weak zones",
         [](Battle& b) {
             Place(b, "2.2", CHexLocation(3, 3), 0, 16);
             b.m_optionalRules |= kWeakZocRule;
         },
         true},
        {"blocked", [n](Battle& b) { fixture::SetTerrain(b.m_map, n, kBlocked); }, false},
        {"water", [n](Battle& b) { fixture::SetTerrain(b.m_map, n, kWater); }, false},
        {"ice",
         [n](Battle& b) {
             fixture::SetTerrain(b.m_map, n, kWater);
             b.m_winter = true;
         },
         true},
        {"creek",
         [](Battle& b) { fixture::SetHexside(b.m_map, 2, 4, CHexDirection::kTop, kCreek); }, false},
        {"creek with a trail",
         [](Battle& b) {
             fixture::SetHexside(b.m_map, 2, 4, CHexDirection::kTop, kCreek);
             fixture::SetHexside(b.m_map, 2, 4, CHexDirection::kTop, kTrail);
         },
         true},
        {"out of water", [](Battle& b) { fixture::SetTerrain(b.m_map, kH, kWater); }, false},
        {"out of water by a ford",
         [](Battle& b) {
             fixture::SetTerrain(b.m_map, kH, kWater);
             fixture::SetHexside(b.m_map, 2, 4, CHexDirection::kTop, kTrail);
         },
         true},
        {"stacking", [n](Battle& b) { Place(b, "1.2.3", n); }, false},
        {"counters",
         [n](Battle& b) {
             // These entries are there for their number, not their men: four counters and the
             // retreating one are too many for a hex.
             for (const char* path : {"1.3", "1.3", "3", "1.3"}) {
                 Place(b, path, n);
             }
         },
         false},
        {"embankment",
         [](Battle& b) { b.m_map.GetHexForEdit(2, 4)->SetFeature(CHexDirection::kTop, kEmbank); },
         false},
        {"embankment after a melee",
         [](Battle& b) { b.m_map.GetHexForEdit(2, 4)->SetFeature(CHexDirection::kTop, kEmbank); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        Place(m_battle, "1.2.6", kH);  // 600 men
        c.setUp(m_battle);
        // Asks about the top neighbour only, so each case has to spoil or open that one hex or the
        // hexside leading to it.
        EXPECT_EQ(m_battle.CanRetreatInto(2, 4, CHexDirection::kTop, {1}, 0, c.ignoreEmbankment),
                  c.allowed)
            << c.name;
    }
}

TEST_F(BattleRetreatTest, UnlimberedArtilleryCannotLeave) {
    Place(m_battle, "2.2", kE);
    Place(m_battle, "1.2.7", kH);  // unlimbered
    Place(m_battle, "1.2.6", kH);
    m_battle.m_artilleryAmmunition[0] = 10;
    // Position 1 is the battery and position 2 the foot, in the order they were placed.
    CSelection group = {1, 2};
    const CText report = m_battle.RetreatAfterMelee(2, 4, group, 1, true);
    EXPECT_EQ(report, "Units that could not leave hex and were eliminated:\nFoot Battery\n");
    // Losing the battery also takes one from its side's artillery ammunition, 10 to 9, apart from
    // the guns in the tally.
    EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 9);
    EXPECT_EQ(m_battle.m_lossTallies[4], 4) << "four guns lost";
    EXPECT_EQ(m_battle.m_eliminated.GetCount(), 1U);
    EXPECT_EQ(m_battle.GetStack(2, 4), nullptr) << "the rest retreated";
    // The foot was position 2 and is now 1, so the caller can go on using the same list after the
    // retreat.
    EXPECT_EQ(group, (CSelection{1}));
}

TEST_F(BattleRetreatTest, ATrappedGroupIsEliminatedInAnEnemyZoneAndStaysOutsideOne) {
    for (bool inZone : {true, false}) {
        SCOPED_TRACE(testing::Message() << (inZone ? "in a zone" : "outside a zone"));
        ASSERT_TRUE(Reset());
        // The one neighbour left open is taken by the enemy, so the group has no way out in either
        // run. Only the enemy's facing differs: towards H it puts the group in its zone, away from
        // H it does not.
        CloseAround({CHexDirection::kTop});
        Place(m_battle, "2.2", NeighbourOf(kH, CHexDirection::kTop), 0,
              inZone ? CHexDirection::kBottom : CHexDirection::kTop);
        Place(m_battle, "1.1", kH);
        Place(m_battle, "1.2.6", kH);
        // The flag keeps the battery able to move. Without it the battery would be lost under the
        // other heading, as a unit that could not leave the hex.
        Place(m_battle, "1.2.7", kH, kFormationFlag);
        m_battle.m_artilleryAmmunition[0] = 10;
        CSelection group = {1, 2, 3};
        const CText report = m_battle.RetreatAfterMelee(2, 4, group, 1, true);
        if (inZone) {
            EXPECT_EQ(report,
                      "Units that could not retreat out of ZOC and were eliminated:\n"
                      "Gen. Alpha\nLine Foot\nFoot Battery\n");
            EXPECT_EQ(m_battle.GetStack(2, 4), nullptr);
            ASSERT_EQ(m_battle.m_losses.GetCount(), 1U);
            // The leader is recorded as captured in the loss list, while the report names him
            // together with the eliminated units.
            EXPECT_EQ(m_battle.m_losses.GetFirst()->m_fate, kCaptured);
            EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 9);
            EXPECT_TRUE(group.empty());
        } else {
            // Being unable to retreat costs nothing outside a zone: no report, the same stack
            // order and the same positions in the group.
            EXPECT_EQ(report, "");
            EXPECT_EQ(Names(kH),
                      (std::vector<std::string>{"Gen. Alpha", "Line Foot", "Foot Battery"}));
            EXPECT_EQ(group, (CSelection{1, 2, 3}));
        }
    }
}

TEST_F(BattleRetreatTest, PartialRetreatsBuyTheWayOutOneManAtATime) {
    m_battle.m_optionalRules |= kPartialRetreatsRule;
    Place(m_battle, "2.2", kE);
    Place(m_battle, "1.2.2.1", kH)->m_strength = 1;
    Place(m_battle, "1.2.6", kH);  // 601 men in all
    for (int d : kDirections) {
        if (NeighbourOf(kH, d) != kE) {
            // The 601 men do not fit in beside 500 anywhere. They lose a man at a time until 500
            // are left, which makes 1000 in the new hex, so 601 - 500 = 101 are lost.
            Place(m_battle, "1.2.3", NeighbourOf(kH, d));  // 500 in every hex around
        }
    }
    // Which unit loses the next man is left to chance, so the seed is fixed to make the report
    // repeatable.
    SetRandomSeed(3);
    CSelection group = {1, 2};
    const CText report = m_battle.RetreatAfterMelee(2, 4, group, 1, false);
    // The militia has a single man, so losing him eliminates the whole unit and puts its name in
    // the report; he is also one of the 101.
    EXPECT_EQ(report,
              "Units that could not retreat out of ZOC and were eliminated:\n1st Militia\n"
              "101 lost due to overstacking or ZOC\n\n");
    EXPECT_EQ(m_battle.GetStack(2, 4), nullptr);
    EXPECT_EQ(m_battle.m_lossTallies[0], 101);
    ASSERT_EQ(group, (CSelection{1}));
}

TEST_F(BattleRetreatTest, PartialRetreatsOnlyWhenARetreatIsNeededAndWhileCombatUnitsRemain) {
    m_battle.m_optionalRules |= kPartialRetreatsRule;
    CloseAround();
    Place(m_battle, "2.2", kE);
    Place(m_battle, "1.1", kH);
    Place(m_battle, "1.3", kH);
    Place(m_battle, "3", kH);
    CSelection group = {1, 2, 3};
    // Every hex around is closed, so no loss could open a way. The attempt has to end once no
    // combat strength is left to give up, with the three entries still in place.
    EXPECT_EQ(m_battle.RetreatAfterMelee(2, 4, group, 1, false), "")
        << "nothing left that could lose strength";
    EXPECT_EQ(Names(kH).size(), 3U);

    SCOPED_TRACE("partial retreats");
    ASSERT_TRUE(Reset());
    m_battle.m_optionalRules |= kPartialRetreatsRule;
    CloseAround();
    Place(m_battle, "2.2", kE);
    // Hiding the only enemy removes the need to retreat. The rule is on and every way is closed,
    // yet the 600 men must not pay for a retreat that nobody asked for.
    m_battle.m_hidden.Append(kE);
    Place(m_battle, "1.2.6", kH);
    group = {1};
    EXPECT_EQ(m_battle.RetreatAfterMelee(2, 4, group, 1, false), "") << "no retreat needed";
    EXPECT_EQ(m_battle.GetStack(2, 4)->m_strength, 600);
}

TEST_F(BattleRetreatTest, RoutedGroupsRetreatSeveralHexes) {
    Place(m_battle, "2.2", kE);
    Place(m_battle, "1.2.6", kH, kRoutedFlag, CHexDirection::kBottom);
    Place(m_battle, "1.1", kH);
    CSelection group = {1, 2};
    // Three hexes are asked for and each one must lead away from E, so the distance grows from 2
    // to 2 + 3 = 5. Which hexes are used may vary, so the test looks up where the group ended.
    EXPECT_EQ(m_battle.RetreatAfterMelee(2, 4, group, 3, false), "");
    CHexLocation where;
    // The foot must be found in first position; the test stops here otherwise, since `where` would
    // mean nothing in the checks below.
    ASSERT_EQ(m_battle.FindUnitHex(m_battle.m_oob.FindByPath("1.2.6"), where), 1);
    EXPECT_EQ(HexDistance(where, kE), 5);
    // The leader is part of the group and goes the whole way with it, and the stack keeps its
    // order.
    EXPECT_EQ(Names(where), (std::vector<std::string>{"Line Foot", "Gen. Alpha"}));
    EXPECT_EQ(group, (CSelection{1, 2}));
}
