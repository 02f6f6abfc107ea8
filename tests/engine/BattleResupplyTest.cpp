/*
 * Tests how units low on ammunition draw wagons: how many they need, which wagon gives them, how
 * far and by what path they are found, and what the report says. A test places units and wagons on
 * a freshly loaded map, runs Resupply for side 0, then reads the unit flags, the wagon strengths
 * and the redraw list. A kFoot unit at its full 300 men costs 30 wagons, so what is left in a hex
 * shows which wagon served. Resupply changes the battle in place, so a test with several cases
 * calls Reset before each one.
 */
#include "engine/battle/BattleResupply.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/command.oob.
constexpr const char* kFoot = "1.2.2.2.2";  // 300 men: 30 wagons
constexpr const char* kTrain = "1.2.2.5";   // 40 wagons
constexpr const char* kEnemyFoot = "3.2.2.2";

// A column of twelve hexes, so that each path is the only one; side 0 to move.
class BattleResupplyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() { return Load(1); }
    // A fresh battle on a map `width` hexes wide; false when it did not load.
    bool Load(int width) {
        const std::string row(static_cast<std::size_t>(width), ' ');
        return fixture::LoadBattle(m_battle, "resupply",
                                   {row, row, row, row, row, row, row, row, row, row, row, row},
                                   "movement.pdt", "command.oob");
    }
    // Replaces the strength from the order of battle, because a wagon entry's strength is the
    // number of wagons it can still hand out. Entries placed in one hex stand in the order of the
    // calls.
    CStackEntry* Wagon(CHexLocation hex, int wagons) {
        CStackEntry* wagon = Place(m_battle, kTrain, hex);
        wagon->m_strength = wagons;
        return wagon;
    }
    // Sums over the whole stack, so it gives 0 for a hex without wagons but cannot tell which of
    // two wagon entries was drawn on.
    int WagonsAt(CHexLocation hex) const {
        int wagons = 0;
        for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
            wagons += e->IsSupplyWagon() ? e->m_strength : 0;
        }
        return wagons;
    }
    // A unit counts as supplied only when both flags are clear; either one alone is enough to make
    // this false.
    bool IsSupplied(const CStackEntry* unit) const {
        return !unit->HasFlags(kLowAmmoFlag | kNoAmmoFlag);
    }

    CBattleResupply m_battle;
    // Reset reloads the battle but does not touch this list, so the test that counts its entries
    // runs Resupply just once.
    CHexList m_redraw;
};

}  // namespace

TEST_F(BattleResupplyTest, OneWagonForEachTenMenRoundedUp) {
    // The pairs sit on both sides of a multiple of ten: 10 men need 1 wagon, 11 already need 2,
    // and 0 need none.
    for (const auto& [strength, wagons] :
         {std::pair{25, 3}, {300, 30}, {10, 1}, {11, 2}, {1, 1}, {0, 0}}) {
        EXPECT_EQ(CBattleResupply::GetWagonsNeeded(strength), wagons) << strength;
    }
}

TEST_F(BattleResupplyTest, TheUnitsOwnWagonServesFirst) {
    CStackEntry* unit = Place(m_battle, kFoot, {0, 3}, kLowAmmoFlag);
    Wagon({0, 3}, 35);
    Wagon({0, 4}, 40);
    // The 30 wagons come out of the 35 in the unit's own hex, leaving 5, while the 40 in the next
    // hex stay whole.
    EXPECT_EQ(m_battle.Resupply(m_redraw),
              "***** 1 units resupplied out of 1 units checked *****\n");
    EXPECT_TRUE(IsSupplied(unit));
    EXPECT_EQ(WagonsAt({0, 3}), 5);
    EXPECT_EQ(WagonsAt({0, 4}), 40);
    // The unit and its wagon share a hex, so one entry covers both changes.
    ASSERT_EQ(m_redraw.GetCount(), 1u);
    EXPECT_EQ(m_redraw.GetFirst()->m_hex, CHexLocation(0, 3));
}

TEST_F(BattleResupplyTest, TheWagonsComeFromTheWagonThatHasThem) {
    // A small wagon stands first in each hex; the one behind it has enough.
    CStackEntry* own = Place(m_battle, kFoot, {0, 1}, kNoAmmoFlag);
    CStackEntry* ownSmall = Wagon({0, 1}, 5);
    CStackEntry* ownLarge = Wagon({0, 1}, 40);
    CStackEntry* far = Place(m_battle, kFoot, {0, 8}, kLowAmmoFlag);
    CStackEntry* farSmall = Wagon({0, 10}, 5);
    Wagon({0, 10}, 30);
    m_battle.Resupply(m_redraw);
    EXPECT_TRUE(IsSupplied(own));
    // One entry has to cover the whole need: the 5 are not used up first and topped up from the
    // next entry. The 40 give all 30 and keep 10.
    EXPECT_EQ(ownSmall->m_strength, 5);
    EXPECT_EQ(ownLarge->m_strength, 10);
    EXPECT_TRUE(IsSupplied(far));
    EXPECT_EQ(m_battle.GetStack(0, 10), farSmall);
    EXPECT_EQ(farSmall->m_strength, 5);
    EXPECT_EQ(farSmall->m_next, nullptr) << "the emptied wagon left at once";
}

TEST_F(BattleResupplyTest, TheSearchReachesFiveHexes) {
    // Row 5 is the last row within reach of a unit in row 0; row 6 is one step too far, even with
    // 40 wagons waiting there.
    for (const auto& [row, supplied] : {std::pair{5, true}, {6, false}}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        ASSERT_TRUE(Reset());
        CStackEntry* unit = Place(m_battle, kFoot, {0, 0}, kLowAmmoFlag);
        Wagon({0, row}, 40);
        EXPECT_EQ(m_battle.Resupply(m_redraw),
                  supplied ? "***** 1 units resupplied out of 1 units checked *****\n"
                           : "***** 0 units resupplied out of 1 units checked *****\n");
        EXPECT_EQ(IsSupplied(unit), supplied) << row;
        // The distances are filled in up to the limit in both runs, whether or not a wagon stands
        // in row 5.
        EXPECT_EQ(m_battle.m_supplyDistance.At(0, 5), 5);
    }
}

TEST_F(BattleResupplyTest, ThePathKeepsClearOfTheEnemyAndOfCreeks) {
    struct Case {
        const char* name;
        int enemyRow;  // -1 none
        bool creek;
        bool road;
        bool supplied;
    } cases[] = {
        {"open", -1, false, false, true},
        {"the enemy two hexes past the wagon", 7, false, false, true},
        {"the enemy next to the wagon", 6, false, false, false},
        {"the enemy next to the path", 3, false, false, false},
        {"a creek crossing", -1, true, false, false},
        {"a creek with a road over it", -1, true, true, true},
    };
    // With a single column the path has to use rows 0 to 5. An enemy in row 7 touches only row 6,
    // which is off the path; in row 6 it touches the wagon's hex, and in row 3 it touches rows 2
    // and 4, with no way round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        CStackEntry* unit = Place(m_battle, kFoot, {0, 0}, kLowAmmoFlag);
        Wagon({0, 5}, 40);
        if (c.enemyRow >= 0) {
            Place(m_battle, kEnemyFoot, {0, c.enemyRow});
        }
        if (c.creek) {
            // Side 8 is the bottom of row 2, which it shares with row 3, so the path must cross
            // it.
            fixture::SetHexside(m_battle.m_map, 0, 2, 8, kCreek);
        }
        if (c.road) {
            fixture::SetHexside(m_battle.m_map, 0, 2, 8, kRoad);
        }
        m_battle.Resupply(m_redraw);
        EXPECT_EQ(IsSupplied(unit), c.supplied) << c.name;
    }
    // Next to the enemy itself, the unit's own wagon still serves it.
    SCOPED_TRACE("next to the enemy");
    ASSERT_TRUE(Reset());
    CStackEntry* unit = Place(m_battle, kFoot, {0, 4}, kLowAmmoFlag);
    Wagon({0, 4}, 30);
    Place(m_battle, kEnemyFoot, {0, 5});
    m_battle.Resupply(m_redraw);
    EXPECT_TRUE(IsSupplied(unit));
}

TEST_F(BattleResupplyTest, TheFirstWagonInSearchOrderServes) {
    ASSERT_TRUE(Load(5));
    Place(m_battle, kFoot, {2, 5}, kLowAmmoFlag);
    Wagon({3, 5}, 40);
    Wagon({1, 5}, 40);  // as near, but in an earlier column
    // Both wagons are one hex away and the one in column 3 was placed first, so neither distance
    // nor order of placing explains the choice.
    m_battle.Resupply(m_redraw);
    EXPECT_EQ(WagonsAt({1, 5}), 10);
    EXPECT_EQ(WagonsAt({3, 5}), 40);
}

TEST_F(BattleResupplyTest, AnEmptiedWagonInTheUnitsHexLeavesOnceTheHexIsDone) {
    CStackEntry* first = Place(m_battle, kFoot, {0, 2}, kLowAmmoFlag);
    CStackEntry* second = Place(m_battle, kFoot, {0, 2}, kNoAmmoFlag);
    Wagon({0, 2}, 30);
    Wagon({0, 6}, 40);
    // One unit takes all 30 wagons in the hex, so the other has to draw its 30 from the 40 in row
    // 6, leaving 10 there.
    EXPECT_EQ(m_battle.Resupply(m_redraw),
              "***** 2 units resupplied out of 2 units checked *****\n");
    EXPECT_TRUE(IsSupplied(first));
    EXPECT_TRUE(IsSupplied(second)) << "from the wagon four hexes away";
    EXPECT_EQ(WagonsAt({0, 6}), 10);
    // An entry with no wagons left would still be counted here and make this 3.
    EXPECT_EQ(m_battle.CountNonLeaders(0, 2), 2) << "the empty wagon is gone";
    EXPECT_TRUE(m_redraw.Contains({0, 2}));
    EXPECT_TRUE(m_redraw.Contains({0, 6}));
}

TEST_F(BattleResupplyTest, RoutedUnitsAreCheckedButNotSupplied) {
    CStackEntry* routed = Place(m_battle, kFoot, {0, 2}, kLowAmmoFlag | kRoutedFlag);
    Place(m_battle, kFoot, {0, 3});  // full ammunition: not checked
    CStackEntry* enemy = Place(m_battle, kEnemyFoot, {0, 9}, kLowAmmoFlag);
    Wagon({0, 2}, 40);
    // Only the routed unit counts as checked: the one in row 3 is not low, and the one in row 9
    // belongs to the other side. The 40 wagons in the routed unit's own hex make no difference.
    EXPECT_EQ(m_battle.Resupply(m_redraw),
              "***** 0 units resupplied out of 1 units checked *****\n");
    EXPECT_FALSE(IsSupplied(routed));
    EXPECT_FALSE(IsSupplied(enemy)) << "the enemy resupplies in its own turn";
    EXPECT_TRUE(m_battle.Resupply(m_redraw).str().starts_with("***** 0 units"));
    routed->ClearFlags(kLowAmmoFlag);
    // Once no unit of the side is low, nothing is checked and the report is empty instead of a
    // line with two zeros.
    EXPECT_TRUE(m_battle.Resupply(m_redraw).IsEmpty());
}

TEST_F(BattleResupplyTest, StrengthsFromAFileDoNotOverflowTheWagons) {
    CStackEntry* unit = Place(m_battle, kFoot, {0, 3}, kLowAmmoFlag);
    // A plain division would give a need of -10, and taking that from a wagon entry already at the
    // largest int would overflow. The need has to come out as 0, which leaves the wagon unchanged
    // and still supplies the unit.
    unit->m_strength = -100;
    CStackEntry* wagon = Wagon({0, 3}, std::numeric_limits<int>::max());
    m_battle.Resupply(m_redraw);
    EXPECT_TRUE(IsSupplied(unit));
    EXPECT_EQ(wagon->m_strength, std::numeric_limits<int>::max());
}
