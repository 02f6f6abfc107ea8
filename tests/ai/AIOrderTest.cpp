/*
 * Checks how an AI order is built, written as text and read back, together with the octant and
 * rectangle arithmetic it rests on. An order holds a unit, an area and a target, and its direction
 * runs from the area's centre to the target. Reading looks paths up in the battle's m_oob and
 * checks hexes against its map, so the fixture loads a battle before each order test. Two outcomes
 * are kept apart: a path that names nothing still gives an order, without a unit, while a bad
 * number or range fails the stream.
 */
#include "ai/AIOrder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ai/AIOrgSummary.h"
#include "tests/ai/AIFixture.h"

namespace {

using namespace fixture::oob;

// A tie between the two distances counts with the columns: (7, 7) has dc 2, dr 2 and gives 7,
// while (6, 8) has dc 1, dr 3 and gives 3. A dc of 0 falls on the left side and a dr of 0 on the
// upper one.
TEST(GetOctantTest, QuadrantsAndTheirBoundaries) {
    struct Case {
        int column, row, octant;
    };
    // From (5, 5).
    const Case cases[] = {
        {5, 5, 4},                                   // the same hex
        {6, 4, 5},                                   // dc 1, dr -1: not 1 < 1
        {5, 9, 2}, {2, 6, 6}, {6, 8, 3}, {7, 7, 7},  // down-right: row dominates, then a tie
        {6, 2, 1}, {7, 5, 5},                        // up-right, then dr 0
        {5, 2, 0}, {4, 2, 0}, {3, 3, 4},             // up-left: dc 0, row dominates, a tie
        {3, 7, 6}, {4, 8, 2},                        // down-left: a tie, then row dominates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOctant(5, 5, c.column, c.row), c.octant) << c.column << ", " << c.row;
    }
}

TEST(HexRectTest, IncludeWidensAndTheCentreHalvesTowardZero) {
    CHexRect rect;
    EXPECT_TRUE(rect.IsEmpty());
    EXPECT_EQ(rect.GetCentre(), CHexLocation::None());
    rect.Include(4, 2);
    // The order is first column, last column, first row, last row, so a single hex gives two equal
    // pairs.
    EXPECT_EQ(rect, (CHexRect{4, 4, 2, 2}));
    rect.Include(1, 7);
    rect.Include(2, 5);
    EXPECT_EQ(rect, (CHexRect{1, 4, 2, 7}));
    // Columns 1 and 4 sum to 5 and rows 2 and 7 to 9; halved as integers they give 2 and 4.
    EXPECT_EQ(rect.GetCentre(), CHexLocation(2, 4));
}

class AIOrderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture::LoadOpenBattle(m_battle, "ai-order", 8, 8)); }

    bool ReadOrder(const std::string& text, CAIOrder& order) {
        std::istringstream in(text);
        return order.Read(in, m_battle.m_oob, m_battle.m_map);
    }
    std::string WriteOrder(const CAIOrder& order) {
        std::ostringstream out;
        order.Write(out, m_battle.m_oob);
        return out.str();
    }

    CBattle m_battle;
};

TEST_F(AIOrderTest, TheTextRoundTripsWithEveryFieldSet) {
    CAIOrder order;
    order.m_unit = fixture::Node(m_battle, kFootRegiment);
    order.m_area = CHexRect{1, 5, 2, 6};
    // The direction is worked out here from the area as it stands, so m_area has to be set first.
    // From (3, 4) to (7, 0) is dc 4, dr -4, an up-right tie, hence 5.
    order.SetTarget(kAttackExtreme, 7, 0);
    order.m_leaderEntry = fixture::Entry(m_battle.m_oob, kColLow, 2, kPlacedLeaderFlag);
    order.m_leaderEntry.m_counterPosition = 4;
    order.m_leaderEntry.m_fatigue = 12;
    order.m_leaderEntry.m_movementUsed = 3;
    order.m_leaderHex = CHexLocation(2, 3);
    order.m_weakened = true;
    EXPECT_EQ(order.m_direction, 5) << "from the centre (3, 4)";

    const std::string text = WriteOrder(order);
    EXPECT_EQ(text, "1.2.2.2 4 7 0 1 5 2 6 1.2.2.2.1 2 4 1 12 3 " +
                        std::to_string(kPlacedLeaderFlag | kFormationFlag) + " 5 2 3 1");
    CAIOrder read;
    ASSERT_TRUE(ReadOrder(text, read));
    EXPECT_EQ(WriteOrder(read), text);
    EXPECT_EQ(read.m_unit, order.m_unit);
    EXPECT_EQ(read.m_leaderEntry.m_unit, order.m_leaderEntry.m_unit);

    // The same object is read into again, so this also shows that a read replaces the area and
    // leader left by the previous one.
    ASSERT_TRUE(ReadOrder("1.2.2.2 2 -1 -1 -1 -1 -1 -1 0 1 1 0 0 0 0 0 -1 -1 7", read));
    EXPECT_TRUE(read.m_weakened) << "any non-zero flag reads as 1";
    EXPECT_TRUE(read.m_area.IsEmpty());
    EXPECT_EQ(read.m_leaderEntry.m_unit, nullptr);
}

TEST_F(AIOrderTest, APathNamingNothingGivesAnOrderWithoutUnit) {
    CAIOrder order;
    ASSERT_TRUE(ReadOrder("9.9 1 2 2 -1 -1 -1 -1 0 1 1 0 0 0 0 0 -1 -1 0", order));
    EXPECT_EQ(order.m_unit, nullptr);
    EXPECT_EQ(order.m_type, kDefend);

    // A path past 255 characters is cut there; the fields after it still read in place.
    const std::string longPath(300, '1');
    // The trailing word shows where the read stopped: if the rest of the long path were taken for
    // the next field, the numbers would shift or fail.
    std::istringstream in(longPath + " 3 4 4 -1 -1 -1 -1 0 1 1 0 0 0 0 0 -1 -1 0 next");
    ASSERT_TRUE(order.Read(in, m_battle.m_oob, m_battle.m_map));
    EXPECT_EQ(order.m_unit, nullptr);
    EXPECT_EQ(order.m_target, CHexLocation(4, 4));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

TEST_F(AIOrderTest, ValuesNoFileHoldsFailTheRead) {
    // The leader entry is a path and six numbers, with path 0 for no leader. Each case below
    // spoils one part of an otherwise readable order; on this 8 by 8 map the last valid column and
    // row is 7.
    const std::string entry = " 0 1 1 0 0 0 0 ";
    const struct {
        const char* label;
        std::string text;
    } refused[] = {
        {"type 5", "1.2.2 5 2 2 -1 -1 -1 -1" + entry + "0 -1 -1 0"},
        {"type -1", "1.2.2 -1 2 2 -1 -1 -1 -1" + entry + "0 -1 -1 0"},
        {"target off the map", "1.2.2 3 8 2 -1 -1 -1 -1" + entry + "0 -1 -1 0"},
        {"target half none", "1.2.2 3 -1 2 -1 -1 -1 -1" + entry + "0 -1 -1 0"},
        {"area inverted", "1.2.2 3 2 2 4 3 1 1" + entry + "0 -1 -1 0"},
        {"area off the map", "1.2.2 3 2 2 1 8 1 1" + entry + "0 -1 -1 0"},
        {"area partly empty", "1.2.2 3 2 2 -1 -1 1 1" + entry + "0 -1 -1 0"},
        {"direction 8", "1.2.2 3 2 2 -1 -1 -1 -1" + entry + "8 -1 -1 0"},
        {"leader hex off the map", "1.2.2 3 2 2 -1 -1 -1 -1" + entry + "0 2 9 0"},
        {"leader entry of an organisation", "1.2.2 3 2 2 -1 -1 -1 -1 1.2 1 1 0 0 0 0 0 -1 -1 0"},
        {"a word for a number", "1.2.2 3 2 x -1 -1 -1 -1" + entry + "0 -1 -1 0"},
        {"cut short", "1.2.2 3 2 2 -1 -1 -1 -1" + entry + "0 -1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        CAIOrder order;
        std::istringstream in(c.text);
        EXPECT_FALSE(order.Read(in, m_battle.m_oob, m_battle.m_map));
        EXPECT_TRUE(in.fail());
    }
}

TEST_F(AIOrderTest, AnOrderFromASummaryTakesItsAreaLeaderAndWeakness) {
    COobNode* regiment = fixture::Node(m_battle, kFootRegiment);
    CAIOrgSummary summary(regiment);
    CStackEntry tired = fixture::Entry(m_battle.m_oob, kFirstFoot);
    tired.m_fatigue = 5;
    summary.AddEntry(tired, CHexLocation(1, 1), false);
    summary.AddEntry(fixture::Entry(m_battle.m_oob, kColLow), CHexLocation(3, 1), false);

    // The two entries span columns 1 to 3 in row 1, so the centre is (2, 1) and the target (2, 6)
    // lies straight down.
    const CAIOrder order(regiment, &summary, kDefend, CHexLocation(2, 6));
    EXPECT_EQ(order.m_unit, regiment);
    EXPECT_EQ(order.m_area, (CHexRect{1, 3, 1, 1}));
    EXPECT_EQ(order.m_leaderEntry.m_unit, fixture::Node(m_battle, kColLow));
    EXPECT_EQ(order.m_leaderHex, CHexLocation(3, 1));
    EXPECT_TRUE(order.m_weakened);
    EXPECT_EQ(order.m_direction, GetOctant(2, 1, 2, 6));

    const CAIOrder none(regiment, nullptr, kNoOrder, CHexLocation::None());
    EXPECT_EQ(none.m_leaderEntry.m_unit, nullptr);
    EXPECT_TRUE(none.m_leaderHex.IsNone());
    EXPECT_FALSE(none.m_weakened);
    EXPECT_TRUE(none.m_area.IsEmpty());
}

}  // namespace
