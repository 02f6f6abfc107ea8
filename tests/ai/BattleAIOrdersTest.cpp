/*
 * Checks the AI's planning data on a battle: the sweep over an order's area, the grid of distances
 * to the enemy, the strength summaries per organisation, the areas that orders cover, the cursor
 * on the current order, and what fog of war shows. The tests put units on the map or orders in a
 * side's list, call the step that computes the data, and compare the result with numbers worked
 * out by hand. Computed data is a snapshot, so placements come before the fill, rebuild or refresh
 * that reads them. The side to move, kept in the battle's clock, decides whose list the cursor
 * belongs to and whose units count as the enemy.
 */
#include "ai/BattleAIOrders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "tests/ai/AIFixture.h"

namespace {

using namespace fixture::oob;
using fixture::Place;

// GoogleTest builds a new object of this class for each test, so m_battle and its orders, units
// and clock never carry over from one test to the next.
class BattleAIOrdersTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a battle that did
    // not load.
    void SetUp() override { ASSERT_TRUE(Load(12, 12)); }

    // Tests call this again to swap the 12 by 12 map from SetUp for another size within the same
    // CBattle.
    bool Load(int width, int height) {
        return fixture::LoadOpenBattle(m_battle, "ai-orders", width, height);
    }
    COobNode* Node(const char* path) const { return fixture::Node(m_battle, path); }
    // An order of the node with the area given and no leader.
    CAIOrder Order(const char* path, CHexRect area, int direction = 0) const {
        // Fields not set here keep the defaults of CAIOrder; tests that need a leader or a type
        // fill them in on the returned copy.
        CAIOrder order;
        order.m_unit = Node(path);
        order.m_area = area;
        order.m_direction = direction;
        return order;
    }
    // Every hex the current order's sweep visits, from its start (at most 200).
    std::vector<CHexLocation> Sweep() {
        // StartSweep makes the result independent of how far an earlier sweep had got. The cap
        // turns a sweep that never reaches its end into a failed comparison instead of a hanging
        // test.
        std::vector<CHexLocation> hexes;
        m_battle.StartSweep();
        while (!m_battle.GetSweepHex().IsNone() && hexes.size() < 200) {
            hexes.push_back(m_battle.GetSweepHex());
            m_battle.AdvanceSweep();
        }
        return hexes;
    }
    // Fails the test without stopping it when the node has no summary: ASSERT macros cannot be
    // used in a function that returns a value, so an empty static summary stands in and the
    // caller's later checks run without a null dereference. Where the absence of a summary is
    // expected, call FindSummary directly.
    const CAIOrgSummary& Summary(const char* path) const {
        static const CAIOrgSummary none(nullptr);
        const CAIOrgSummary* summary = m_battle.FindSummary(Node(path));
        EXPECT_NE(summary, nullptr) << path;
        return summary ? *summary : none;
    }
    // Puts the paths' entries into one group in the side's arrived list, not on the map. The group
    // has to be complete before the Append, because the move leaves node empty.
    void Arrive(const std::vector<const char*>& paths, CHexLocation hex, int side = 0) {
        auto node = std::make_unique<CUnitGroupNode>();
        node->m_group.m_hex = hex;
        for (const char* path : paths) {
            AppendStackEntry(node->m_group.m_entries, fixture::Entry(m_battle.m_oob, path));
        }
        m_battle.GetArrivedList(side).Append(std::move(node));
    }

    CBattle m_battle;
};

// Sweeps.

TEST_F(BattleAIOrdersTest, EachOctantSweepsTheAreaFromItsCornerInItsOwnOrder) {
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    using Hexes = std::vector<CHexLocation>;
    // Columns 2-4, rows 5-6.
    const Hexes expected[8] = {
        {{2, 5}, {3, 5}, {4, 5}, {2, 6}, {3, 6}, {4, 6}},
        {{4, 5}, {3, 5}, {2, 5}, {4, 6}, {3, 6}, {2, 6}},
        {{2, 6}, {3, 6}, {4, 6}, {2, 5}, {3, 5}, {4, 5}},
        {{4, 6}, {3, 6}, {2, 6}, {4, 5}, {3, 5}, {2, 5}},
        {{2, 5}, {2, 6}, {3, 5}, {3, 6}, {4, 5}, {4, 6}},
        {{4, 5}, {4, 6}, {3, 5}, {3, 6}, {2, 5}, {2, 6}},
        {{2, 6}, {2, 5}, {3, 6}, {3, 5}, {4, 6}, {4, 5}},
        {{4, 6}, {4, 5}, {3, 6}, {3, 5}, {2, 6}, {2, 5}},
    };
    // The table treats the octant as three bits. 1 starts at the highest column, 2 at the highest
    // row, and 4 runs through the rows of a column before changing column. Octant 6 is 4 + 2, so
    // it starts at (2, 6), goes to (2, 5) and then on to (3, 6).
    for (int octant = 0; octant < 8; ++octant) {
        SCOPED_TRACE(octant);
        m_battle.ReplaceOrderAtFront(Order(kBrigade, CHexRect{2, 4, 5, 6}, octant));
        EXPECT_EQ(m_battle.GetSweepOctant(), octant);
        EXPECT_EQ(Sweep(), expected[octant]);

        // A CHexRect lists its lowest and highest column, then its lowest and highest row. These
        // two are a single hex and a block of 4 columns by 3 rows, so 12 hexes.
        for (const CHexRect& area : {CHexRect{7, 7, 1, 1}, CHexRect{0, 3, 8, 10}}) {
            m_battle.ReplaceOrderAtFront(Order(kBrigade, area, octant));
            const Hexes swept = Sweep();
            // Three checks together prove full coverage: as many visits as the area has hexes, no
            // hex repeated, and each one inside the bounds. None of them would do alone.
            const std::set<std::pair<int, int>> distinct = [&] {
                std::set<std::pair<int, int>> set;
                for (CHexLocation hex : swept) {
                    set.insert({hex.m_column, hex.m_row});
                }
                return set;
            }();
            const int size =
                (area.m_maxColumn - area.m_minColumn + 1) * (area.m_maxRow - area.m_minRow + 1);
            EXPECT_EQ(static_cast<int>(swept.size()), size);
            EXPECT_EQ(static_cast<int>(distinct.size()), size) << "each hex once";
            for (CHexLocation hex : swept) {
                EXPECT_TRUE(hex.m_column >= area.m_minColumn && hex.m_column <= area.m_maxColumn &&
                            hex.m_row >= area.m_minRow && hex.m_row <= area.m_maxRow);
            }
        }

        // A default CHexRect is empty. Advancing a sweep that has no hex must leave it without
        // one.
        m_battle.ReplaceOrderAtFront(Order(kBrigade, CHexRect(), octant));
        EXPECT_TRUE(m_battle.GetSweepHex().IsNone()) << "an empty area yields nothing";
        m_battle.AdvanceSweep();
        EXPECT_TRUE(m_battle.GetSweepHex().IsNone());
    }
}

// An unplaced leader changes direction 1 into octant 5, which keeps the starting corner but runs
// down columns instead of along rows. Both octants begin at (4, 5), so the first hex alone could
// not tell them apart and the octant is checked too.
TEST_F(BattleAIOrdersTest, ALeaderNotYetPlacedTurnsTheSweepAbout) {
    CAIOrder order = Order(kFootRegiment, CHexRect{2, 4, 5, 6}, 1);
    order.m_leaderHex = CHexLocation(3, 5);
    m_battle.ReplaceOrderAtFront(order);
    EXPECT_EQ(m_battle.GetSweepOctant(), 5);
    EXPECT_EQ(m_battle.GetSweepHex(), CHexLocation(4, 5));

    // With the flag set the leader no longer affects the sweep, although m_leaderHex is still (3,
    // 5), and the order's own direction applies.
    order.m_leaderEntry.SetFlags(kPlacedLeaderFlag);
    m_battle.ReplaceOrderAtFront(order);
    EXPECT_EQ(m_battle.GetSweepOctant(), 1);

    // Starting a sweep without an order yields no hex but leaves the octant of the previous sweep
    // in place.
    m_battle.EmptyOrderTable();
    m_battle.StartSweep();
    EXPECT_TRUE(m_battle.GetSweepHex().IsNone());
    EXPECT_EQ(m_battle.GetSweepOctant(), 1) << "no current order";
}

// Measures from the enemy at (10, 5). The counting units at (7, 5) and (5, 5) give 3 and 5. Each
// unit passed over would show up in the farthest distance: the routed one as 6, the leader as 7,
// the other organisation's battery as 8.
TEST_F(BattleAIOrdersTest, AMovementSweepMeasuresTheAreaThroughUnitsThatCanGoForward) {
    Place(m_battle, kEnemyFoot, {10, 5});
    Place(m_battle, kFirstFoot, {7, 5});
    Place(m_battle, kSecondFoot, {4, 5}, kRoutedFlag);  // routed: passed over
    Place(m_battle, kColLow, {3, 5});                   // a leader: passed over
    Place(m_battle, kMajAide, {5, 5});                  // a leader first in its hex,
    Place(m_battle, kFirstFoot, {5, 5});                // then a unit that counts
    Place(m_battle, kBattery, {2, 5});                  // another organisation's
    // The grid has to be filled before the order is replaced, because replacing starts the sweep
    // and the distances are read straight afterwards.
    m_battle.FillDistanceGrid();
    m_battle.ReplaceOrderAtFront(Order(kFootRegiment, CHexRect{2, 7, 5, 5}));
    EXPECT_EQ(m_battle.GetNearestEnemyDistance(), 3);
    EXPECT_EQ(m_battle.GetFarthestEnemyDistance(), 5);

    // With no counting hex the nearest distance stays at its upper limit and the farthest at 0, so
    // nearest exceeds farthest. Code that uses the pair has to expect that.
    m_battle.ReplaceOrderAtFront(Order(kHorseRegiment, CHexRect{2, 7, 5, 5}));
    EXPECT_EQ(m_battle.GetNearestEnemyDistance(), 16) << "no hex counts: the depth";
    EXPECT_EQ(m_battle.GetFarthestEnemyDistance(), 0);
}

// The distance grid.

TEST_F(BattleAIOrdersTest, OneEnemyUnitGivesEveryHexItsDistanceUpToTheDepth) {
    Place(m_battle, kEnemyFoot, {6, 5});
    Place(m_battle, kGenEnemy, {1, 1});  // leaders alone hold no strength
    // A unit of the planning side is no source of distance: its hex must read 2, not 0.
    Place(m_battle, kFirstFoot, {6, 7});
    // The depth caps the values. At depth 2 the enemy's hex reads 0, its neighbours 1, and the
    // rest of the map 2.
    for (int depth : {16, 4, 2}) {
        SCOPED_TRACE(depth);
        m_battle.m_aiParameters.m_distanceDepth = depth;
        m_battle.FillDistanceGrid();
        for (int column = 0; column < 12; ++column) {
            for (int row = 0; row < 12; ++row) {
                EXPECT_EQ(m_battle.GetEnemyDistance(column, row),
                          std::min(HexDistance(column, row, 6, 5), depth))
                    << column << ", " << row;
            }
        }
        // Off the map the grid answers with the depth, as if the enemy were far away, and not with
        // 0, which would mean an enemy in the hex.
        for (CHexLocation off : {CHexLocation::None(), CHexLocation(12, 0), CHexLocation(0, -7)}) {
            EXPECT_EQ(m_battle.GetEnemyDistance(off), depth) << "off the map";
        }
    }
}

TEST_F(BattleAIOrdersTest, WithoutEnemyStrengthEveryHexLiesAtTheDepth) {
    Place(m_battle, kGenEnemy, {4, 4});
    Place(m_battle, kFirstFoot, {5, 5});
    // Distances are measured to the units of the side that is not to move. This first fill also
    // leaves low values around (5, 5), so the second one must overwrite the whole grid to reach 16
    // everywhere.
    m_battle.m_clock.m_side = 1;  // the enemy plans: side 0's units count
    m_battle.FillDistanceGrid();
    EXPECT_EQ(m_battle.GetEnemyDistance(5, 5), 0);
    m_battle.m_clock.m_side = 0;
    m_battle.FillDistanceGrid();
    for (int column = 0; column < 12; ++column) {
        for (int row = 0; row < 12; ++row) {
            EXPECT_EQ(m_battle.GetEnemyDistance(column, row), 16);
        }
    }
}

// The map is 200 columns wide so that real distances pass the limit: 100 is stored as it is, while
// 150 and 199 both read 127 even though the depth asked for is 200.
TEST_F(BattleAIOrdersTest, ADepthBeyondTheGridsBytesIsHeldAt127) {
    ASSERT_TRUE(Load(200, 3));
    Place(m_battle, kEnemyFoot, {0, 1});
    m_battle.m_aiParameters.m_distanceDepth = 200;
    m_battle.FillDistanceGrid();
    EXPECT_EQ(m_battle.GetEnemyDistance(0, 1), 0);
    EXPECT_EQ(m_battle.GetEnemyDistance(100, 1), 100);
    EXPECT_EQ(m_battle.GetEnemyDistance(150, 1), 127);
    EXPECT_EQ(m_battle.GetEnemyDistance(199, 1), 127);
}

// Summaries.

TEST_F(BattleAIOrdersTest, SummariesCountEffectiveStrengthArmsAndLeaders) {
    CStackEntry* tired = Place(m_battle, kFirstFoot, {2, 2});
    tired->m_fatigue = 5;                               // 300 -> 150
    Place(m_battle, kMajAide, {2, 2});                  // a leader who commands nothing
    Place(m_battle, kSecondFoot, {3, 2}, kRoutedFlag);  // 200 -> 0
    Place(m_battle, kColLow, {4, 4});
    Place(m_battle, kHussars, {6, 6})->m_fatigue = 7;       // 250 -> 0
    Place(m_battle, kHorseBattery, {6, 6})->m_fatigue = 3;  // 6 -> 6
    Place(m_battle, kScouts, {7, 7}, kDisruptedFlag);       // 100 -> 0
    Place(m_battle, kBrigMid, {5, 5});
    Place(m_battle, kBattery, {5, 5});
    Place(m_battle, kBrigadeTrain, {5, 5});  // wagons are ignored
    Place(m_battle, kEnemyFoot, {9, 9});
    m_battle.RebuildSummaries(0);

    // Strength is 300 + 200 and effective strength 150 + 0, so health is 150 * 100 / 500 = 30. The
    // leader's hex widens the area to (4, 4) but stays out of the average: columns 2 and 3 average
    // to 2, whereas counting the leader would give 3.
    const CAIOrgSummary& foot = Summary(kFootRegiment);
    EXPECT_EQ(foot.m_strength, 500);
    EXPECT_EQ(foot.m_effectiveStrength, 150);
    EXPECT_EQ(foot.GetHealth(), 30);
    EXPECT_TRUE(foot.IsWeakened());
    EXPECT_EQ(foot.m_area, (CHexRect{2, 4, 2, 4}));
    EXPECT_EQ(foot.GetAverageHex(), CHexLocation(2, 2));
    EXPECT_EQ(foot.m_leaderHex, CHexLocation(4, 4));
    EXPECT_FALSE(foot.m_allMounted || foot.m_allArtillery || foot.m_allNative);
    EXPECT_FALSE(foot.m_noUnitsOnMap);
    EXPECT_FALSE(foot.m_allFixed);

    // The horse battery counts as mounted, so m_allMounted holds, while the hussars rule out
    // m_allArtillery. Effective strength is the battery's 6 alone.
    const CAIOrgSummary& horse = Summary(kHorseRegiment);
    EXPECT_EQ(horse.m_strength, 256);
    EXPECT_EQ(horse.m_effectiveStrength, 6);
    EXPECT_TRUE(horse.m_allMounted);
    EXPECT_FALSE(horse.m_allArtillery);
    EXPECT_EQ(horse.m_leaderHex, CHexLocation(5, 5)) << "borrowed from the brigade";
    EXPECT_EQ(horse.m_leaderEntry.m_unit, Node(kBrigMid));
    EXPECT_EQ(horse.m_area, (CHexRect{5, 6, 5, 6})) << "the borrowed leader's hex is included";

    const CAIOrgSummary& native = Summary(kNativeRegiment);
    EXPECT_TRUE(native.m_allNative);
    EXPECT_TRUE(native.m_leaderHex.IsNone()) << "a native regiment borrows no leader";

    // Own and received strength are kept apart. The 6 is the battery directly under the brigade;
    // the regiments pass up 500 + 256 + 100 = 856, of which 150 + 6 + 0 = 156 is effective. Health
    // uses both parts.
    const CAIOrgSummary& brigade = Summary(kBrigade);
    EXPECT_EQ(brigade.m_strength, 6);
    EXPECT_EQ(brigade.m_subordinateStrength, 856);
    EXPECT_EQ(brigade.GetTotalStrength(), 862);
    EXPECT_EQ(brigade.m_subordinateEffectiveStrength, 156);
    EXPECT_EQ(brigade.GetHealth(), 162 * 100 / 862);
    EXPECT_EQ(brigade.m_leaderHex, CHexLocation(5, 5));
    EXPECT_FALSE(brigade.m_allArtillery) << "cleared by its regiments";
    EXPECT_EQ(brigade.m_area, (CHexRect{5, 5, 5, 5})) << "areas are not passed upward";

    EXPECT_EQ(m_battle.FindSummary(Node(kBrigadeTrain)), nullptr);
    EXPECT_EQ(m_battle.FindSummary(Node(kEnemyRegiment)), nullptr) << "only the side planned";
}

TEST_F(BattleAIOrdersTest, FatigueHalvesThenRemovesEffectiveStrength) {
    // Full strength lasts through fatigue 3, half through 6, and nothing is left from 7 on. The
    // odd strength 7 shows that halving rounds down to 3. Either flag removes all strength even at
    // fatigue 0.
    const struct {
        int fatigue, strength, effective;
        std::uint32_t flags;
    } cases[] = {
        {0, 7, 7, 0},  {3, 7, 7, 0},           {4, 7, 3, 0},
        {5, 7, 3, 0},  {6, 7, 3, 0},           {7, 7, 0, 0},
        {60, 7, 0, 0}, {0, 7, 0, kRoutedFlag}, {0, 7, 0, kDisruptedFlag},
    };
    for (const auto& c : cases) {
        CStackEntry entry = fixture::Entry(m_battle.m_oob, kFirstFoot, 1, c.flags);
        entry.m_fatigue = c.fatigue;
        entry.m_strength = c.strength;
        EXPECT_EQ(GetEffectiveStrength(entry), c.effective) << c.fatigue << " " << c.flags;
    }
}

// Hex sums travel further than strength. The brigade has already received (2, 2) when it passes
// its own sums on, so the division gets that hex twice: 9 + 2 + 2 + 6 = 19 over a count of 4
// averages to 4. Strength stays at 300 + 6.
TEST_F(BattleAIOrdersTest, StepSixPassesReceivedSumsOnInListOrder) {
    // Made by the map scan in the order regiment, brigade, division.
    Place(m_battle, kFirstFoot, {2, 2});
    // Columns and rows both rise from one placement to the next, which gives the summaries the
    // order the test depends on.
    Place(m_battle, kBattery, {6, 6});
    Place(m_battle, kDivisionFoot, {9, 9});
    m_battle.RebuildSummaries(0);
    const CAIOrgSummary& division = Summary(kDivision);
    EXPECT_EQ(division.m_subordinateStrength, 306) << "strength counts once";
    // The regiment's hex reaches the division directly and again through the brigade.
    EXPECT_EQ(division.m_count, 4);
    EXPECT_EQ(division.GetAverageHex(), CHexLocation((9 + 2 + 2 + 6) / 4, (9 + 2 + 2 + 6) / 4));
    EXPECT_EQ(Summary(kBrigade).GetAverageHex(), CHexLocation(4, 4));
}

TEST_F(BattleAIOrdersTest, UnitOrdersArrivalsAndLeadersOnlySummaries) {
    m_battle.AppendOrder(0, Order(kHussars, CHexRect()));
    // This order carries leader values with no unit on the map to back them, so the rebuild has to
    // clear them and not just leave them alone.
    CAIOrder stale = Order(kNativeRegiment, CHexRect());
    stale.m_leaderEntry = fixture::Entry(m_battle.m_oob, kColLow);
    stale.m_leaderHex = CHexLocation(1, 1);
    stale.m_weakened = true;
    m_battle.AppendOrder(0, stale);
    // The raw pointer serves only to set the node; the script's list owns the entry once it is
    // appended.
    auto* entry = new CAIScriptEntry;
    entry->m_node = Node(kScouts);
    m_battle.GetCurrentScript().m_entries.Append(std::unique_ptr<CAIScriptEntry>(entry));

    Place(m_battle, kHussars, {3, 3});
    Place(m_battle, kHorseBattery, {4, 3});
    Place(m_battle, kColLow, {8, 8});
    Arrive({kSecondFoot}, {0, 11});
    m_battle.RebuildSummaries(0);

    // The hussars' 250 moves out of the regiment's own strength into what it receives from below,
    // so the regiment's total remains 256.
    EXPECT_EQ(Summary(kHussars).m_strength, 250) << "a unit with an order has its own summary";
    EXPECT_EQ(Summary(kHorseRegiment).m_strength, 6);
    EXPECT_EQ(Summary(kHorseRegiment).m_subordinateStrength, 250);
    EXPECT_EQ(Summary(kScouts).m_strength, 0) << "a due script entry makes one too";

    // The leader at (8, 8) does not count as a unit on the map, yet his hex and the arrival at (0,
    // 11) together form the area.
    const CAIOrgSummary& foot = Summary(kFootRegiment);
    EXPECT_TRUE(foot.m_arriving);
    EXPECT_TRUE(foot.m_noUnitsOnMap) << "arrivals are not on the map";
    EXPECT_EQ(foot.m_strength, 200);
    EXPECT_EQ(foot.m_area, (CHexRect{0, 8, 8, 11}));

    const CAIOrgSummary& missing = m_battle.GetOrderTable().GetSummary(Node(kNativeRegiment));
    EXPECT_EQ(missing.GetTotalStrength(), 0) << "a look-up without summary";
    EXPECT_EQ(missing.GetHealth(), 0);
    EXPECT_TRUE(missing.GetAverageHex().IsNone());
    EXPECT_TRUE(missing.m_leaderHex.IsNone());
    const CAIOrder& native = *m_battle.FindOrder(Node(kNativeRegiment));
    EXPECT_EQ(native.m_leaderEntry.m_unit, nullptr) << "no summary: an empty one's values";
    EXPECT_TRUE(native.m_leaderHex.IsNone());
    EXPECT_FALSE(native.m_weakened);

    // Without the arrivals only the leader is left. There is then no hex to average and no
    // strength to divide by, so the average is none and health is 0.
    m_battle.GetArrivedList(0).RemoveAll();
    m_battle.RebuildSummaries(0);
    const CAIOrgSummary& leaders = Summary(kFootRegiment);
    EXPECT_TRUE(leaders.GetAverageHex().IsNone()) << "leaders only";
    EXPECT_EQ(leaders.GetHealth(), 0);
    EXPECT_EQ(leaders.m_leaderHex, CHexLocation(8, 8));
}

// Areas.

TEST_F(BattleAIOrdersTest, TheRefreshRebuildsAreasAndFollowsTheLeader) {
    // The large starting area must be gone after the refresh: areas are built anew and do not grow
    // from the old one.
    m_battle.AppendOrder(0, Order(kHorseRegiment, CHexRect{0, 11, 0, 11}));
    m_battle.AppendOrder(0, Order(kHussars, CHexRect()));
    m_battle.AppendOrder(0, Order(kFootRegiment, CHexRect()));
    Place(m_battle, kHussars, {3, 3});
    Place(m_battle, kFirstFoot, {5, 5});
    Place(m_battle, kColLow, {6, 5});
    Arrive({kSecondFoot}, {0, 9});

    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    m_battle.RefreshOrderAreas(0);
    EXPECT_EQ(m_battle.FindOrder(Node(kHorseRegiment))->m_area, (CHexRect{3, 3, 3, 3}))
        << "the first order in the list takes the entry";
    EXPECT_TRUE(m_battle.FindOrder(Node(kHussars))->m_area.IsEmpty());
    // This reference is kept through the later move and refreshes, so the checks below also need
    // the refresh to update the order in place.
    const CAIOrder& foot = *m_battle.FindOrder(Node(kFootRegiment));
    EXPECT_EQ(foot.m_area, (CHexRect{5, 6, 5, 5})) << "arrivals wait for a Movement phase";
    EXPECT_EQ(foot.m_leaderHex, CHexLocation(6, 5));

    // The leader is the only entry in (6, 5). The next refresh has to drop that hex and take up
    // (8, 7), and in a Movement phase the arrival at (0, 9) as well, giving columns 0 to 8 and
    // rows 5 to 9.
    CSelection selection = {1};
    m_battle.MoveEntries(6, 5, 8, 7, selection);
    m_battle.m_clock.m_phase = kMovementPhase;
    m_battle.RefreshOrderAreas(0);
    EXPECT_EQ(foot.m_area, (CHexRect{0, 8, 5, 9}));
    EXPECT_EQ(foot.m_leaderHex, CHexLocation(8, 7));
    EXPECT_EQ(foot.m_leaderEntry.m_unit, Node(kColLow));

    Place(m_battle, kSecondFoot, {10, 1});
    // Offering a hex only extends the area: column 10 and row 1 are added and the other bounds
    // stay.
    m_battle.OfferHexToOrders(0, {10, 1});
    EXPECT_EQ(foot.m_area, (CHexRect{0, 10, 1, 9})) << "one hex offered, nothing emptied";
}

// Position in the list decides, not how closely the order's unit matches the entry. The foot
// regiment's order in front shows that an order for neither is skipped.
TEST_F(BattleAIOrdersTest, AnEntryGoesToWhicheverOfItsUnitsAndItsOrganisationsOrdersComesFirst) {
    Place(m_battle, kHussars, {3, 3});
    for (const bool unitFirst : {false, true}) {
        m_battle.EmptyOrders(0);
        const char* first = unitFirst ? kHussars : kHorseRegiment;
        const char* second = unitFirst ? kHorseRegiment : kHussars;
        m_battle.AppendOrder(0, Order(kFootRegiment, CHexRect()));
        m_battle.AppendOrder(0, Order(first, CHexRect()));
        m_battle.AppendOrder(0, Order(second, CHexRect()));
        m_battle.RefreshOrderAreas(0);
        EXPECT_EQ(m_battle.FindOrder(Node(first))->m_area, (CHexRect{3, 3, 3, 3})) << first;
        EXPECT_TRUE(m_battle.FindOrder(Node(second))->m_area.IsEmpty()) << second;
    }
}

// The cursor never outlives its order.

TEST_F(BattleAIOrdersTest, EveryWayOfEmptyingAListLeavesNoCursorBehind) {
    // Leaves the cursor on the second order of side 0; positions count from 1, and 0 means no
    // current order. The ASSERT only leaves this lambda, so the test itself would go on after a
    // failure here.
    const auto fill = [&] {
        m_battle.AppendOrder(0, Order(kFootRegiment, CHexRect{1, 2, 1, 2}));
        m_battle.AppendOrder(0, Order(kHorseRegiment, CHexRect{3, 3, 3, 3}));
        m_battle.AppendOrder(1, Order(kEnemyRegiment, CHexRect{9, 9, 9, 9}));
        m_battle.SelectOrder(2, CHexLocation(3, 3));
        ASSERT_EQ(m_battle.GetCurrentOrder(), m_battle.FindOrder(Node(kHorseRegiment)));
    };
    // Advancing and starting the next order must do nothing without a current order; in particular
    // they must not pick up an order from a list that still has some.
    const auto expectNone = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(m_battle.GetCurrentOrder(), nullptr);
        EXPECT_TRUE(m_battle.GetSweepHex().IsNone());
        m_battle.AdvanceSweep();
        m_battle.StartNextOrder();
        EXPECT_EQ(m_battle.GetCursorPosition(), 0);
    };

    fill();
    m_battle.EmptyOrders(1);
    EXPECT_EQ(m_battle.GetCursorPosition(), 2) << "the other list goes alone";
    m_battle.EmptyOrders(0);
    expectNone("emptying the side's list");

    fill();
    // The cursor points into side 0's list while side 1 is to move. Emptying that list must still
    // clear it, or it would point at a removed order once side 0 is to move again.
    m_battle.m_clock.m_side = 1;
    EXPECT_EQ(m_battle.GetCursorPosition(), 0) << "not in the side to move's list";
    m_battle.EmptyOrders(0);
    expectNone("emptying the list after the side to move changed");
    m_battle.m_clock.m_side = 0;

    fill();
    m_battle.EmptyOrderTable();
    expectNone("emptying the table");

    fill();
    ASSERT_TRUE(m_battle.LoadDataFiles());
    expectNone("reloading the data files");
    EXPECT_TRUE(m_battle.GetOrderTable().GetOrders(0).IsEmpty());
    EXPECT_TRUE(m_battle.GetOrderTable().GetSummaries().IsEmpty());

    fill();
    // A copy is needed because replacing removes the unit's old order, the one the cursor is on.
    // The new one goes to the end, so the count stays at 2 and the cursor returns to the foot
    // regiment's order, whose area starts at (1, 1).
    CAIOrder replacement = *m_battle.GetCurrentOrder();
    replacement.m_type = kAttack;
    ASSERT_NE(m_battle.ReplaceOrderAtEnd(replacement), nullptr);
    EXPECT_EQ(m_battle.GetCursorPosition(), 1) << "replacing restarts on the first order";
    EXPECT_EQ(m_battle.GetSweepHex(), CHexLocation(1, 1));
    EXPECT_EQ(m_battle.GetOrderTable().GetOrders(0).GetLast()->m_type, kAttack);
    EXPECT_EQ(m_battle.GetOrderTable().GetOrders(0).GetCount(), 2u);

    // The argument is the very order being replaced, so its contents must outlast the removal of
    // the old node.
    m_battle.ReplaceOrderAtFront(*m_battle.GetCurrentOrder());  // the cursor's own node
    EXPECT_EQ(m_battle.GetCursorPosition(), 1);
    EXPECT_EQ(m_battle.GetCurrentOrder()->m_unit, Node(kFootRegiment));
    EXPECT_EQ(m_battle.ReplaceOrderAtFront(CAIOrder()), nullptr) << "an order without unit";

    // The rejected order above left the cursor at 1, so this step reaches the horse regiment at 2
    // and the following one runs off the end.
    m_battle.StartNextOrder();
    EXPECT_EQ(m_battle.GetCursorPosition(), 2);
    m_battle.StartNextOrder();
    expectNone("past the last order");

    m_battle.SelectOrder(3, CHexLocation(4, 4));
    EXPECT_EQ(m_battle.GetCurrentOrder(), nullptr) << "a position past the list";
    EXPECT_EQ(m_battle.GetSweepOctant(), 0);
}

// Column 29 does not exist on the first map. A grid still sized 12 by 12 would treat it as off the
// map and answer with the depth instead of 0.
TEST_F(BattleAIOrdersTest, ReloadingSizesTheGridToTheNewMap) {
    m_battle.RebuildSummaries(0);
    ASSERT_TRUE(Load(30, 4));
    Place(m_battle, kEnemyFoot, {29, 3});
    m_battle.FillDistanceGrid();
    EXPECT_EQ(m_battle.GetEnemyDistance(29, 3), 0);
    EXPECT_EQ(m_battle.GetEnemyDistance(27, 3), 2);
}

// Fog of war.

TEST_F(BattleAIOrdersTest, FogOfWarHidesAHexUntilTheOtherSideHasSpottedIt) {
    using fixture::Place;
    Place(m_battle, kFirstFoot, {3, 3});
    // Only the value 1 reveals the hex; 2 hides it just as 0 does, so the seen value cannot be
    // tested as a plain true or false.
    for (int seen : {0, 1, 2}) {
        for (bool fog : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seen " << seen << (fog ? ", fog" : ""));
            m_battle.m_fogOfWar = {fog, false};
            m_battle.m_seen[1].At(3, 3) = seen;
            const bool shown = !fog || seen == 1;
            EXPECT_EQ(m_battle.HexHasVisibleUnits(3, 3), shown);
            EXPECT_FALSE(m_battle.HexHasVisibleUnits(4, 4)) << "no units";
            // With side 0 to move, CanSideSeeHex goes by what side 1 has seen and by the fog
            // setting at index 0. A hex off the map can never have been spotted, so it is visible
            // only without fog.
            m_battle.m_clock.m_side = 0;
            EXPECT_EQ(m_battle.CanSideSeeHex(3, 3), shown);
            EXPECT_EQ(m_battle.CanSideSeeHex(20, 3), !fog) << "off the map";
            EXPECT_FALSE(m_battle.IsFogOfWarForSideToMove()) << "side 1 plays without fog";
            EXPECT_EQ(m_battle.IsFogOfWar(0), fog);
            // With side 1 to move the setting at index 0 becomes the one in force, and the hex is
            // visible because the setting at index 1 is off, whatever side 1 has seen.
            m_battle.m_clock.m_side = 1;
            EXPECT_EQ(m_battle.IsFogOfWarForSideToMove(), fog);
            EXPECT_TRUE(m_battle.CanSideSeeHex(3, 3));
        }
    }
}

}  // namespace
