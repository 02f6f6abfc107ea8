/*
 * Exercises the battle's path search on a small map: reaching a target, stopping short of one that
 * is cut off, pricing single steps, repeating a search and searching again after a second map is
 * read. A test places units, names the stack positions that move in a selection, runs a search and
 * reads the returned distance and the list of hexes. The step costs depend on traits that a search
 * leaves in the battle, so a search has to run before a cost is asked for.
 */
#include "engine/battle/BattlePathFinder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HexMath.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/fire.oob.
constexpr const char* kFoot = "1.2.2";
constexpr const char* kGunboat = "1.3";
constexpr const char* kGeneral = "2.1";
constexpr const char* kEnemyFoot = "2.2";

using Battle = fixture::CFogBattle<CBattlePathFinder>;

// A 16 x 12 clear map, side 0 to move; fire.pdt gives line infantry 1 a clear hex, column
// infantry 2 (1 by road, 2 by trail), at most 1000 men and 4 counters a hex.
class BattlePathFinderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        const std::string row(16, ' ');
        return Load(m_battle, {row, row, row, row, row, row, row, row, row, row, row, row});
    }
    // The fixture with the map's rows, read into `battle`.
    static bool Load(Battle& battle, std::initializer_list<std::string_view> rows) {
        // Some tests call Reset several times, so what the battle holds and its hidden entries are
        // cleared before the next map is read; otherwise one case could show through in the next.
        battle.ResetBattle();
        battle.m_hidden.RemoveAll();
        if (!fixture::LoadBattle(battle, "path", rows, "fire.pdt", "fire.oob")) {
            return false;
        }
        // Set after the load, so that these values stand whatever was loaded. With no optional
        // rules and a fixed tie seed the choice between equal hexes repeats from run to run.
        battle.m_optionalRules = 0;
        battle.m_tieRandom->SetSeed(1);
        return true;
    }
    std::vector<CHexLocation> Hexes(const CHexList& list) const {
        std::vector<CHexLocation> hexes;
        for (const CHexListNode& node : list) {
            hexes.push_back(node.m_hex);
        }
        return hexes;
    }

    Battle m_battle;
};

}  // namespace

TEST_F(BattlePathFinderTest, APathOverOpenGroundReachesTheTarget) {
    Place(m_battle, kFoot, {1, 1});
    // A selection holds positions in the stack, counted from 1, so {1} is the single unit standing
    // in the start hex.
    CSelection selection = {1};
    CHexList path;
    // The result is the distance in hexes still left at the end of the path, so 0 means that the
    // target was reached.
    EXPECT_EQ(m_battle.FindPath(1, 1, 12, 8, selection, path), 0);
    const std::vector<CHexLocation> hexes = Hexes(path);
    // Start and target differ and both belong to the path, so it has at least two hexes. This must
    // stop the test on failure, because front() and back() of an empty vector are undefined.
    ASSERT_GE(hexes.size(), 2u);
    EXPECT_EQ(hexes.front(), CHexLocation(1, 1));
    EXPECT_EQ(hexes.back(), CHexLocation(12, 8));
    // Compares each hex with the one before it: a distance of 1 proves that the path has no gaps,
    // and the distance to the target may stay equal but not grow.
    for (std::size_t i = 1; i < hexes.size(); ++i) {
        EXPECT_EQ(HexDistance(hexes[i - 1], hexes[i]), 1);
        EXPECT_LE(HexDistance(hexes[i], {12, 8}), HexDistance(hexes[i - 1], {12, 8}))
            << "never farther than the best so far";
    }
}

TEST_F(BattlePathFinderTest, ACutOffTargetGivesTheNearestDistance) {
    for (int d : kDirections) {
        // Blocked hexes cannot be entered, so closing all neighbours of (10, 6) leaves the hexes
        // at distance 2 as the closest that can be reached. That is the 2 expected below.
        fixture::SetTerrain(m_battle.m_map, NeighbourOf({10, 6}, d), kBlocked);
    }
    Place(m_battle, kFoot, {2, 6});
    CSelection selection = {1};
    CHexList path;
    EXPECT_EQ(m_battle.FindPath(2, 6, 10, 6, selection, path), 2);
    EXPECT_EQ(HexDistance(path.GetLast()->m_hex, {10, 6}), 2);
    // A wall across the way: greedy, the search cannot go round it; the computer's bounded
    // search allows itself a hex more at a time and gets there.
    SCOPED_TRACE("a wall across the way");
    ASSERT_TRUE(Reset());
    for (int row = 0; row < 11; ++row) {
        // Rows 0 to 10 of column 8 are closed, leaving row 11 as the only gap. From (4, 2) the way
        // round goes down nine rows, away from the target in row 2, before it can come back.
        fixture::SetTerrain(m_battle.m_map, {8, row}, kBlocked);
    }
    Place(m_battle, kFoot, {4, 2});
    selection = {1};
    EXPECT_GT(m_battle.FindPath(4, 2, 12, 2, selection, path), 0);
    // Given again so that the bounded search starts from the same selection as the greedy one. The
    // path list is reused, and its last hex is then the bounded search's.
    selection = {1};
    EXPECT_EQ(m_battle.FindPathBounded(4, 2, 12, 2, selection, path), 0);
    EXPECT_EQ(path.GetLast()->m_hex, CHexLocation(12, 2));
}

TEST_F(BattlePathFinderTest, StepCosts) {
    const CHexLocation from(4, 4);
    const CHexLocation to = NeighbourOf(from, 1);
    // One row sets up a single step from (4, 4) in direction 1. A cost of 0 means that the step is
    // not allowed, not that it is free. For example, a creek alone stops a column, but with a road
    // on the same hexside the column crosses at the road's cost of 1.
    struct Case {
        const char* name;
        std::uint32_t flags;  // of the moving foot
        int terrain;
        int feature;  // on the hexside crossed, -1 none
        bool road;    // a road on it as well
        const char* occupant;
        int cost;
    } cases[] = {
        {"line over open ground", 0, kClear, -1, false, nullptr, 1},
        {"column over open ground", kFormationFlag, kClear, -1, false, nullptr, 2},
        {"column along a road", kFormationFlag, kClear, -1, true, nullptr, 1},
        {"line over a creek", 0, kClear, kCreek, false, nullptr, 0},
        {"column over a creek", kFormationFlag, kClear, kCreek, false, nullptr, 0},
        {"column over a creek by road", kFormationFlag, kClear, kCreek, true, nullptr, 1},
        {"into woods in line", 0, kForest, -1, false, nullptr, 3},
        {"into Blocked", 0, kBlocked, -1, false, nullptr, 0},
        {"into water", 0, kWater, -1, false, nullptr, 0},
        {"into water by a trail", 0, kWater, kTrail, false, nullptr, 2},
        {"a column at visible enemies", kFormationFlag, kClear, -1, false, kEnemyFoot, 0},
        {"a line at visible enemies", 0, kClear, -1, false, kEnemyFoot, 1},
        {"a column at lone enemy leaders", kFormationFlag, kClear, -1, false, kGeneral, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        fixture::SetTerrain(m_battle.m_map, to, c.terrain);
        // -1 leaves the hexside bare. The road is set separately below, so that a row can have a
        // creek and a road on the same side.
        if (c.feature >= 0) {
            fixture::SetHexside(m_battle.m_map, from.m_column, from.m_row, 1, c.feature);
        }
        if (c.road) {
            fixture::SetHexside(m_battle.m_map, from.m_column, from.m_row, 1, kRoad);
        }
        if (c.occupant) {
            Place(m_battle, c.occupant, to);
        }
        Place(m_battle, kFoot, from, c.flags);
        CSelection selection = {1};
        CHexList path;
        // The target (12, 1) only gives the search somewhere to go, and its path is not looked at.
        // It has to run after the unit is placed, as the traits are those of the selected unit.
        m_battle.FindPath(from.m_column, from.m_row, 12, 1, selection, path);  // sets the traits
        EXPECT_EQ(m_battle.GetStepCost(from, to), c.cost) << c.name;
    }
    // Own hexes full to the limits, and a column between two enemy zones.
    SCOPED_TRACE("own hexes full to the limits");
    ASSERT_TRUE(Reset());
    for (int i = 0; i < 4; ++i) {
        // Four counters of strength 10 fill the limit of 4 counters while adding only 40 to the
        // limit of 1000 men, so the counter limit is the one put to the test.
        Place(m_battle, "1.2.4", to)->m_strength = 10;
    }
    Place(m_battle, kFoot, from);
    CSelection selection = {1};
    CHexList path;
    m_battle.FindPath(4, 4, 12, 1, selection, path);
    EXPECT_EQ(m_battle.GetStepCost(from, to), 0) << "a fifth counter";
    EXPECT_EQ(m_battle.GetFinalStepCost(from, to), 1) << "the final step is not tested for it";
    SCOPED_TRACE("a column between two enemy zones");
    ASSERT_TRUE(Reset());
    Place(m_battle, kEnemyFoot, NeighbourOf(from, 32), 0, 2);  // faces both hexes
    Place(m_battle, kFoot, from, kFormationFlag);
    selection = {1};
    m_battle.FindPath(4, 4, 12, 1, selection, path);
    // Makes sure of the premise: the 0 expected below says something about moving from zone to
    // zone only if both hexes really lie in a zone the moving side can see. Unlike the counter
    // limit, this rule also holds for the final step.
    ASSERT_TRUE(m_battle.IsInEnemyZocVisible(from.m_column, from.m_row, 0));
    ASSERT_TRUE(m_battle.IsInEnemyZocVisible(to.m_column, to.m_row, 0));
    EXPECT_EQ(m_battle.GetFinalStepCost(from, to), 0);
    // Boats go from water to water only.
    SCOPED_TRACE("boats");
    ASSERT_TRUE(Reset());
    fixture::SetTerrain(m_battle.m_map, from, kWater);
    fixture::SetTerrain(m_battle.m_map, to, kWater);
    Place(m_battle, kGunboat, from);
    selection = {1};
    m_battle.FindPath(4, 4, 12, 1, selection, path);
    EXPECT_EQ(m_battle.GetStepCost(from, to), 1);
    // The neighbour in direction 8 was left as clear land, so the boat is refused there although
    // it starts on water.
    EXPECT_EQ(m_battle.GetStepCost(from, NeighbourOf(from, 8)), 0);
    m_battle.m_winter = true;
    // The search is repeated after winter is set, so that the traits are taken again before the
    // same water step is priced.
    m_battle.FindPath(4, 4, 12, 1, selection, path);
    EXPECT_EQ(m_battle.GetStepCost(from, to), 0) << "not over the ice";
}

TEST_F(BattlePathFinderTest, TheSameTieSeedGivesTheSamePath) {
    Place(m_battle, kFoot, {1, 1});
    std::vector<std::vector<CHexLocation>> paths;
    for (int run = 0; run < 2; ++run) {
        // Seeded inside the loop, because ties draw from this generator and the second run would
        // otherwise go on from wherever the first one left it.
        m_battle.m_tieRandom->SetSeed(99);
        CSelection selection = {1};
        CHexList path;
        m_battle.FindPath(1, 1, 14, 10, selection, path);
        paths.push_back(Hexes(path));
    }
    EXPECT_EQ(paths[0], paths[1]);
}

TEST_F(BattlePathFinderTest, ABattleReadAgainSearchesAsAFreshOne) {
    // The search's grids outlive a read of a map of their size; nothing found on the map before
    // may show through on the new one, kept map costs included.
    m_battle.KeepMapCosts();
    Place(m_battle, kFoot, {1, 1});
    CSelection selection = {1};
    CHexList before;
    m_battle.FindPath(1, 1, 14, 10, selection, before);
    // A wall down column 7 but for its last two rows, the last row forest.
    const std::string walled = "       x        ";
    const std::string open(16, ' ');
    const std::string forest(16, 'f');
    // Ten walled rows, then open row 10 and forest row 11: again 12 rows of 16, so the grids keep
    // their size and old values could survive in them.
    const std::initializer_list<std::string_view> rows = {walled, walled, walled, walled,
                                                          walled, walled, walled, walled,
                                                          walled, walled, open,   forest};
    // This battle has never held another map, which makes its results the measure for the one that
    // was read twice.
    Battle fresh;
    ASSERT_TRUE(Load(m_battle, rows));
    ASSERT_TRUE(Load(fresh, rows));
    for (int column = 0; column < 16; ++column) {
        for (int row = 0; row < 12; ++row) {
            // Checked before any new search, since a search sets these marks itself and would hide
            // ones left from the old map.
            ASSERT_EQ(m_battle.GetVisited(column, row), 0) << column << "," << row;
        }
    }
    for (Battle* battle : {&m_battle, &fresh}) {
        // Asked for again after the read and on both battles, so that the two searches run under
        // the same conditions.
        battle->KeepMapCosts();
        Place(*battle, kFoot, {1, 1});
    }
    CHexList again;
    CHexList expected;
    CSelection reread = {1};
    CSelection first = {1};
    EXPECT_EQ(m_battle.FindPath(1, 1, 14, 10, reread, again),
              fresh.FindPath(1, 1, 14, 10, first, expected));
    EXPECT_EQ(Hexes(again), Hexes(expected));
    // Guards the test itself: if the wall did not change the path, equal results would not show
    // whether old costs had been used.
    EXPECT_NE(Hexes(again), Hexes(before));
    for (int column = 0; column < 16; ++column) {
        for (int row = 0; row < 12; ++row) {
            // Two searches can end in the same path after looking at different hexes, so the marks
            // of the whole map are compared as well.
            EXPECT_EQ(m_battle.GetVisited(column, row), fresh.GetVisited(column, row))
                << column << "," << row;
        }
    }
}
