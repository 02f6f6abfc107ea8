/*
 * Checks that a road column moves up hex by hex behind its head. MoveByColumn moves the head and
 * records its organisation, then each FindNextColumnHex call pulls the following unit into the hex
 * just left, until it returns no next hex. The tests call these in that order, since the second
 * continues from state kept by the first, and look at the stacks between calls. An empty text
 * means success, even when the column has simply ended.
 */
#include "engine/battle/BattleColumnMovement.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/HexMath.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/fire.oob.
constexpr const char* kBrigadier = "1.2.1";
// Foot of side 0, in the same organisation as the leader above. The enemy foot below is outside
// it.
constexpr const char* kFoot = "1.2.2";
constexpr const char* kEnemyFoot = "2.2";

// A 12 x 12 clear map with a road down column 5; side 0 to move.
class BattleColumnMovementTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Some tests call this again halfway through, so the entries of the earlier part must go
        // before the map is loaded.
        m_battle.ResetBattle();
        const std::string row(12, ' ');
        if (!fixture::LoadBattle(m_battle, "column",
                                 {row, row, row, row, row, row, row, row, row, row, row, row},
                                 "fire.pdt", "fire.oob")) {
            return false;
        }
        m_battle.m_optionalRules = 0;
        // Side 8 of a hex leads to the next row down, so eleven sides join all twelve hexes of the
        // column. Without m_road the loop does not run and the map stays bare.
        for (int r = 0; r < 11 && m_road; ++r) {
            fixture::SetHexside(m_battle.m_map, 5, r, 8, kRoad);
        }
        return true;
    }
    // A unit in column on the road.
    CStackEntry* InColumn(CHexLocation hex, const char* path = kFoot) {
        // The formation flag is what marks a unit as being in column.
        return Place(m_battle, path, hex, kFormationFlag);
    }
    // Drops the capture text, which these tests do not look at, and returns the error text.
    CText Next(CHexLocation& next, CHexLocation& current) {
        CText capture;
        return m_battle.FindNextColumnHex(next, current, capture);
    }

    CBattleColumnMovement m_battle;
    // Read only by Reset, so a change takes effect at the next Reset.
    bool m_road = true;
};

}  // namespace

TEST_F(BattleColumnMovementTest, AColumnOnTheRoadFollowsItsHead) {
    CStackEntry* head = InColumn({5, 3});
    CStackEntry* second = InColumn({5, 4});
    CStackEntry* third = InColumn({5, 5});
    CSelection selection = {1};
    CText capture;
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    EXPECT_EQ(m_battle.GetStack(5, 2), head);
    EXPECT_EQ(m_battle.m_columnOrganisation, m_battle.m_oob.FindByPath("1.2"));
    CHexLocation next;
    CHexLocation current;
    ASSERT_EQ(Next(next, current), "");
    // next is the hex the following unit came from, and current is the one it moved into. The unit
    // from (5, 4) now stands in (5, 3), and the gap to fill next is (5, 4).
    EXPECT_EQ(next, CHexLocation(5, 4));
    EXPECT_EQ(current, CHexLocation(5, 3));
    EXPECT_EQ(m_battle.GetStack(5, 3), second);
    ASSERT_EQ(Next(next, current), "");
    EXPECT_EQ(next, CHexLocation(5, 5));
    EXPECT_EQ(m_battle.GetStack(5, 4), third);
    EXPECT_EQ(Next(next, current), "");
    EXPECT_TRUE(next.IsNone()) << "the column has come through";
    EXPECT_EQ(current, CHexLocation(5, 5));
}

TEST_F(BattleColumnMovementTest, ASecondUnitInTheColumnHexStopsTheColumn) {
    InColumn({5, 3});
    CStackEntry* first = InColumn({5, 4});
    CStackEntry* stays = InColumn({5, 4});
    InColumn({5, 5});
    CSelection selection;  // the whole stack
    CText capture;
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    // Taking the whole stack with an empty selection records no organisation, unlike the selection
    // {1} in the test above.
    EXPECT_EQ(m_battle.m_columnOrganisation, nullptr);
    CHexLocation next;
    CHexLocation current;
    ASSERT_EQ(Next(next, current), "");
    EXPECT_EQ(m_battle.GetStack(5, 3), first) << "the stack cut at its first unit";
    EXPECT_EQ(m_battle.GetStack(5, 4), stays);
    // The unit in (5, 5) is not called up, because (5, 4) still holds a unit and there is no gap
    // for it to fill.
    EXPECT_EQ(Next(next, current), "");
    EXPECT_TRUE(next.IsNone());
}

TEST_F(BattleColumnMovementTest, LeadersComeAlongWithTheirUnit) {
    Place(m_battle, kBrigadier, {5, 3});
    InColumn({5, 3});
    Place(m_battle, kBrigadier, {5, 4});
    InColumn({5, 4});
    CSelection selection = {1, 2};
    CText capture;
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    EXPECT_EQ(selection.size(), 2u);
    EXPECT_EQ(m_battle.GetStack(5, 3), nullptr);
    CHexLocation next;
    CHexLocation current;
    ASSERT_EQ(Next(next, current), "");
    // The leader and the unit come up in one call, so the hex behind is left empty and not with a
    // leader alone.
    EXPECT_EQ(m_battle.m_stacks.At(5, 3).GetCount(), 2u);
    EXPECT_EQ(m_battle.GetStack(5, 4), nullptr);
}

TEST_F(BattleColumnMovementTest, TheRoadDecidesAndTwoRoadsLeaveItInDoubt) {
    // Off the road to the right first, then on the road behind: the road replaces it.
    InColumn({5, 3});
    CStackEntry* road = InColumn({5, 4});
    InColumn(NeighbourOf({5, 3}, 4));
    CSelection selection = {1};
    CText capture;
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    CHexLocation next;
    CHexLocation current;
    ASSERT_EQ(Next(next, current), "");
    EXPECT_EQ(next, CHexLocation(5, 4));
    EXPECT_EQ(m_battle.GetStack(5, 3), road);

    SCOPED_TRACE("a second road");
    ASSERT_TRUE(Reset());
    InColumn({5, 3});
    InColumn({5, 4});
    // A trail counts as a road here, so the hexes in directions 4 and 8 are now equally good and
    // neither is chosen.
    fixture::SetHexside(m_battle.m_map, 5, 3, 4, kTrail);
    InColumn(NeighbourOf({5, 3}, 4));
    selection = {1};
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    EXPECT_EQ(Next(next, current), "Ambiguous next unit to move by column");
    EXPECT_TRUE(next.IsNone());

    // Without a road, the last candidate in direction order is taken.
    m_road = false;
    SCOPED_TRACE("without a road");
    ASSERT_TRUE(Reset());
    InColumn({5, 3});
    InColumn({5, 4});
    // Directions 8 and 16 both hold a unit, and 16 is looked at later, so its unit wins.
    CStackEntry* last = InColumn(NeighbourOf({5, 3}, 16));
    selection = {1};
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    ASSERT_EQ(Next(next, current), "");
    EXPECT_EQ(m_battle.GetStack(5, 3), last);
}

TEST_F(BattleColumnMovementTest, AColumnOfOneOrganisationLeavesOthersBehind) {
    InColumn({5, 3});
    InColumn({5, 4}, kEnemyFoot);  // not of the column
    CSelection selection = {1};
    CText capture;
    ASSERT_EQ(m_battle.MoveByColumn(5, 3, 5, 2, selection, capture), "");
    CHexLocation next;
    CHexLocation current;
    // The unit behind is in column and on the road, so its organisation is the one thing that
    // keeps it out. This is a normal end, not an error.
    EXPECT_EQ(Next(next, current), "");
    EXPECT_TRUE(next.IsNone());
}
