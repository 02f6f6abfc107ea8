#include "engine/battle/BattleSpotting.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"

#include "tests/engine/ClearMapFogFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using Battle = fixture::CFogBattle<CBattleSpotting>;

// A 10 x 8 clear map by day. Side 0 moves.
class BattleSpottingTest : public fixture::CClearMapFogTest<CBattleSpotting> {
protected:
    BattleSpottingTest() : CClearMapFogTest("spotting") {}
    int Seen(int side, CHexLocation hex) const {
        return m_battle.m_seen[side].At(hex.m_column, hex.m_row);
    }
    void Wall(int column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            fixture::SetTerrain(m_battle.m_map, CHexLocation(column, row), kForest);
        }
    }
};

std::set<std::pair<int, int>> Hexes(const CHexList& list) {
    std::set<std::pair<int, int>> hexes;
    for (const CHexListNode& node : list) {
        hexes.insert({node.m_hex.m_column, node.m_hex.m_row});
    }
    return hexes;
}

}  // namespace

TEST_F(BattleSpottingTest, BothGridsAreRebuiltFromScratch) {
    const CHexLocation own(1, 3);
    const CHexLocation enemy(5, 3);
    const CHexLocation wagons(1, 6);
    const CHexLocation enemyWagons(5, 6);
    const CHexLocation hidden(8, 3);  // behind the wood of column 7
    Place(m_battle, "1.2.6", own);
    Place(m_battle, "2.2", enemy);
    Place(m_battle, "3", wagons);
    Place(m_battle, "4", enemyWagons);
    Place(m_battle, "2.2", hidden);
    Wall(7);
    for (int side : {0, 1}) {
        std::fill(m_battle.m_seen[side].Cells().begin(), m_battle.m_seen[side].Cells().end(), 2);
    }
    m_battle.RecomputeSpotting();
    EXPECT_FALSE(m_battle.m_hiddenUnits);
    // Own hexes are always known.
    EXPECT_EQ(Seen(0, own), 1);
    EXPECT_EQ(Seen(0, wagons), 1);
    EXPECT_EQ(Seen(1, enemy), 1);
    EXPECT_EQ(Seen(1, hidden), 1);
    // Each side's units spot what they see; wagons only know that something is there.
    EXPECT_EQ(Seen(0, enemy), 1);
    EXPECT_EQ(Seen(1, own), 1);
    EXPECT_EQ(Seen(0, enemyWagons), 1);
    EXPECT_EQ(Seen(1, wagons), 1);
    EXPECT_EQ(Seen(0, hidden), 0) << "behind the wood";
    EXPECT_EQ(Seen(0, CHexLocation(3, 3)), 0) << "an empty hex";
    EXPECT_EQ(Seen(1, CHexLocation(0, 0)), 0);

    // With the units gone, the wagons see alone: known, not identified.
    m_battle.m_stacks.Clear(1, 3);
    m_battle.m_stacks.Clear(5, 3);
    m_battle.RecomputeSpotting();
    EXPECT_EQ(Seen(0, enemyWagons), 2);
    EXPECT_EQ(Seen(1, wagons), 2);
    EXPECT_EQ(Seen(0, hidden), 0);
    EXPECT_EQ(Seen(1, CHexLocation(1, 3)), 0);
}

TEST_F(BattleSpottingTest, UnitsBlockTheRecomputeWhetherTheyShowOrNot) {
    Place(m_battle, "1.2.6", CHexLocation(4, 0));
    Place(m_battle, "2.2", CHexLocation(4, 2));  // in the way
    Place(m_battle, "2.2", CHexLocation(4, 5));  // behind it
    m_battle.m_hidden.Append(CHexLocation(4, 2));
    m_battle.RecomputeSpotting();
    EXPECT_EQ(Seen(0, CHexLocation(4, 2)), 1);
    EXPECT_EQ(Seen(0, CHexLocation(4, 5)), 0) << "the hidden unit blocked the line";
    EXPECT_TRUE(m_battle.HasLineOfSight(CHexLocation(4, 0), CHexLocation(4, 5)))
        << "but not the player's own check";
}

// A line closed between two enemy hexes stays closed while both are held: the next recompute,
// which keeps what the last one found blocked, sees through once either is left.
TEST_F(BattleSpottingTest, ALineClosedBetweenTwoHexesOpensWithEither) {
    const CHexLocation own(0, 2);
    const CHexLocation enemy(4, 2);
    const CHexLocation gap[] = {CHexLocation(1, 2), CHexLocation(1, 3)};
    Place(m_battle, "1.2.6", own);
    Place(m_battle, "2.2", enemy);
    for (const CHexLocation& left : gap) {
        SCOPED_TRACE(testing::Message() << "left " << left.m_row);
        for (const CHexLocation& held : gap) {
            if (!m_battle.GetStack(held.m_column, held.m_row)) {
                Place(m_battle, "2.2", held);
            }
        }
        m_battle.RecomputeSpotting();
        ASSERT_EQ(Seen(0, enemy), 0) << "the gap is closed";
        m_battle.RecomputeSpotting();
        ASSERT_EQ(Seen(0, enemy), 0);
        m_battle.m_stacks.Clear(left.m_column, left.m_row);
        m_battle.RecomputeSpotting();
        EXPECT_EQ(Seen(0, enemy), 1);
    }
}

TEST_F(BattleSpottingTest, EmptyBreastworksAreSpottedByWhoeverSeesThem) {
    const CHexLocation works(5, 4);
    m_battle.m_breastworks.At(5, 4) = CHexDirection::kTop;
    Place(m_battle, "1.2.6", CHexLocation(2, 4));
    Place(m_battle, "2.2", CHexLocation(9, 4));
    fixture::SetTerrain(m_battle.m_map, CHexLocation(7, 4), kForest);
    m_battle.RecomputeSpotting();
    EXPECT_EQ(Seen(0, works), 1);
    EXPECT_EQ(Seen(1, works), 0) << "the wood hides it from side 1";
    EXPECT_EQ(Seen(0, CHexLocation(5, 3)), 0) << "no breastworks";
    Place(m_battle, "1.2.4", works);
    m_battle.RecomputeSpotting();
    EXPECT_EQ(Seen(1, works), 0) << "held now, and still out of side 1's sight";
}

TEST_F(BattleSpottingTest, FixedUnitsSeenFromFiveHexesAreMarkedForRelease) {
    for (int distance : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "distance " << distance);
        ASSERT_TRUE(Reset());
        CStackEntry* fixed = Place(m_battle, "1.2.6", CHexLocation(2, 1), kFixedFlag);
        CStackEntry* free = Place(m_battle, "1.2.4", CHexLocation(2, 1));
        Place(m_battle, "2.2", CHexLocation(2, 1 + distance));
        m_battle.RecomputeSpotting();
        EXPECT_EQ(fixed->HasFlags(kSpottedFixedFlag), distance == 5) << distance;
        EXPECT_FALSE(free->HasFlags(kSpottedFixedFlag));
        CHexList released;
        m_battle.RevealSpottedUnits(released);
        EXPECT_EQ(fixed->HasFlags(kFixedFlag), distance != 5) << distance;
    }
    // The enemy's fixed units are not marked on this side's turn, and wagons release nothing.
    SCOPED_TRACE("the enemy's fixed units and wagons");
    ASSERT_TRUE(Reset());
    CStackEntry* enemyFixed = Place(m_battle, "2.2", CHexLocation(2, 1), kFixedFlag);
    Place(m_battle, "1.2.6", CHexLocation(2, 3));
    m_battle.RecomputeSpotting();
    EXPECT_FALSE(enemyFixed->HasFlags(kSpottedFixedFlag));
    SCOPED_TRACE("a wagon");
    ASSERT_TRUE(Reset());
    CStackEntry* fixed = Place(m_battle, "1.2.4", CHexLocation(5, 1), kFixedFlag);
    Place(m_battle, "4", CHexLocation(5, 3));
    m_battle.RecomputeSpotting();
    EXPECT_FALSE(fixed->HasFlags(kSpottedFixedFlag));
}

TEST_F(BattleSpottingTest, UpdateListsExactlyTheChangedHexes) {
    Place(m_battle, "1.2.6", CHexLocation(1, 1));
    Place(m_battle, "2.2", CHexLocation(5, 1));
    Place(m_battle, "2.2", CHexLocation(5, 5));
    CHexList redraw;
    m_battle.UpdateSpotting(redraw);
    EXPECT_EQ(Hexes(redraw), (std::set<std::pair<int, int>>{{1, 1}, {5, 1}, {5, 5}}));

    // A wood now hides (5,5) from (1,1) and the other way round; the hex next door gets a mark.
    fixture::SetTerrain(m_battle.m_map, CHexLocation(3, 3), kForest);
    m_battle.SpotHex(5, 5);  // already spotted: nothing to mark
    Place(m_battle, "2.2", CHexLocation(2, 1));
    m_battle.SpotHex(2, 1);
    EXPECT_EQ(Seen(0, CHexLocation(2, 1)), 1);
    EXPECT_EQ(m_battle.m_changeMarks.At(2, 1), 1);
    redraw.RemoveAll();
    m_battle.UpdateSpotting(redraw);
    EXPECT_EQ(Hexes(redraw), (std::set<std::pair<int, int>>{{5, 5}, {2, 1}}))
        << "(5,5) is hidden now, (2,1) was marked; (1,1) is still seen from (5,1)";
    EXPECT_EQ(m_battle.m_changeMarks.At(2, 1), 0);
    redraw.RemoveAll();
    m_battle.UpdateSpotting(redraw);
    EXPECT_TRUE(redraw.IsEmpty()) << "nothing changed since";
}

TEST_F(BattleSpottingTest, SpottedByASide) {
    Place(m_battle, "1.2.6", CHexLocation(1, 1));
    Place(m_battle, "2.2", CHexLocation(1, 4));
    Place(m_battle, "4", CHexLocation(6, 1));
    EXPECT_FALSE(m_battle.IsSpottedBy(3, 3)) << "an empty hex is never spotted";
    EXPECT_FALSE(m_battle.IsSpottedBy(3, 3, 0));
    EXPECT_TRUE(m_battle.IsSpottedBy(1, 4)) << "seen from (1,1), though the grid says 0";
    EXPECT_TRUE(m_battle.IsSpottedBy(1, 1, 1));
    fixture::SetTerrain(m_battle.m_map, CHexLocation(1, 2), kForest);
    EXPECT_FALSE(m_battle.IsSpottedBy(1, 4, 0));
    EXPECT_FALSE(m_battle.IsSpottedBy(1, 1)) << "the wagons do not count";
    m_battle.m_seen[0].At(1, 4) = 1;
    EXPECT_TRUE(m_battle.IsSpottedBy(1, 4));
    EXPECT_FALSE(m_battle.IsSpottedBy(1, 4, 5));
    m_battle.SpotHex(3, 3);  // empty: nothing happens
    EXPECT_EQ(m_battle.m_changeMarks.At(3, 3), 0);
}

TEST_F(BattleSpottingTest, LoadingTheDataFilesResizesTheGrids) {
    m_battle.m_changeMarks.At(2, 2) = 1;
    ASSERT_TRUE(fixture::LoadBattle(m_battle, "spotting-small", {"   ", "   "}, "movement.pdt"));
    EXPECT_EQ(m_battle.m_changeMarks.GetWidth(), 3);
    EXPECT_EQ(m_battle.m_previousSeen[1].GetHeight(), 2);
    EXPECT_EQ(m_battle.m_changeMarks.At(2, 1), 0);
}

namespace {

// The recompute exactly as its rule reads, hex by hex over the whole map: the seen grids it
// gives and the entries it marks as spotted fixed units, without changing the battle.
struct CReferenceSpotting {
    std::array<std::vector<int>, 2> m_seen;
    std::set<const CStackEntry*> m_marked;
};

bool HoldsNonWagon(const CBattleBase& battle, int c, int r) {
    for (const CStackEntry* e = battle.GetStack(c, r); e; e = e->m_next) {
        if (!e->IsSupplyWagon()) {
            return true;
        }
    }
    return false;
}

CReferenceSpotting ReferenceRecompute(CBattleSpotting& battle) {
    const int width = battle.m_map.GetWidth();
    const int height = battle.m_map.GetHeight();
    const auto at = [height](int c, int r) { return static_cast<std::size_t>(c * height + r); };
    CReferenceSpotting result;
    for (auto& seen : result.m_seen) {
        seen.assign(static_cast<std::size_t>(width * height), 0);
    }
    const int a = battle.m_clock.m_side;
    const int b = OtherSide(a);
    battle.m_hiddenUnits = true;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            const int side = battle.GetOccupyingSide(c, r);
            if (side == b) {
                result.m_seen[b][at(c, r)] = 1;
            } else if (side == a) {
                result.m_seen[a][at(c, r)] = 1;
                for (int xc = 0; xc < width; ++xc) {
                    for (int xr = 0; xr < height; ++xr) {
                        if (battle.GetOccupyingSide(xc, xr) != b ||
                            !battle.CheckLineOfSight(c, r, xc, xr, false)) {
                            continue;
                        }
                        int& enemyView = result.m_seen[b][at(c, r)];
                        if (HoldsNonWagon(battle, xc, xr)) {
                            enemyView = 1;
                            if (HexDistance(c, r, xc, xr) <= 5) {
                                for (const CStackEntry* e = battle.GetStack(c, r); e;
                                     e = e->m_next) {
                                    if (e->HasFlags(kFixedFlag)) {
                                        result.m_marked.insert(e);
                                    }
                                }
                            }
                        } else if (battle.HasSupply(xc, xr, 1) && enemyView == 0) {
                            enemyView = 2;
                        }
                        int& ownView = result.m_seen[a][at(xc, xr)];
                        if (HoldsNonWagon(battle, c, r)) {
                            ownView = 1;
                        } else if (battle.HasSupply(c, r, 1) && ownView == 0) {
                            ownView = 2;
                        }
                    }
                }
            } else if (!battle.GetBreastworks(c, r).IsEmpty()) {
                for (int oc = 0; oc < width; ++oc) {
                    for (int orow = 0; orow < height; ++orow) {
                        const int s = battle.GetOccupyingSide(oc, orow);
                        if (s >= 0 && result.m_seen[s][at(c, r)] != 1 &&
                            battle.CheckLineOfSight(oc, orow, c, r, false)) {
                            result.m_seen[s][at(c, r)] = 1;
                        }
                    }
                }
            }
        }
    }
    battle.m_hiddenUnits = false;
    return result;
}

}  // namespace

// Random positions on the demo map, by day, at dawn and at night, for either side to move: the
// recompute gives what its rule gives when followed hex by hex.
TEST(BattleSpottingDemoTest, TheRecomputeMatchesItsRuleOnRandomPositions) {
    CBattleSpotting battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    CUnitList units;
    SetRandomSeed(21);
    for (int trial = 0; trial < 24; ++trial) {
        std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
        ASSERT_TRUE(battle.ReadNewScenario(file));
        battle.m_oob.CollectUnits(units);
        std::vector<COobNode*> nodes;
        for (const auto& node : units) {
            nodes.push_back(node.m_item);
        }
        for (int i = 0; i < 40; ++i) {
            COobNode* node =
                nodes[static_cast<std::size_t>(RandomInt(static_cast<int>(nodes.size())) - 1)];
            const int c = RandomInt(24) - 1;
            const int r = RandomInt(18) - 1;
            if (battle.GetOccupyingSide(c, r) == OtherSide(node->m_side)) {
                continue;
            }
            CStackEntry entry(node);
            if (RandomReal() < 0.3) {
                entry.SetFlags(kFixedFlag);
            }
            battle.PlaceEntry(entry, c, r);
        }
        for (int i = 0; i < 6; ++i) {
            battle.m_breastworks.At(RandomInt(24) - 1, RandomInt(18) - 1) = CHexDirection::kTop;
        }
        battle.m_clock.m_side = trial % 2;
        battle.m_clock.m_time.m_hour = trial % 3 == 0 ? 12 : (trial % 3 == 1 ? 4 : 1);
        const CReferenceSpotting expected = ReferenceRecompute(battle);
        std::vector<std::pair<const CStackEntry*, bool>> before;
        for (const CStackList& stack : battle.m_stacks.Cells()) {
            for (const CStackEntry& e : stack) {
                before.emplace_back(&e, e.HasFlags(kSpottedFixedFlag));
            }
        }
        battle.RecomputeSpotting();
        EXPECT_EQ(battle.m_seen[0].Cells(), expected.m_seen[0]) << trial;
        EXPECT_EQ(battle.m_seen[1].Cells(), expected.m_seen[1]) << trial;
        for (const auto& [entry, marked] : before) {
            EXPECT_EQ(entry->HasFlags(kSpottedFixedFlag), marked || expected.m_marked.count(entry))
                << trial;
        }
    }
}

// The recompute keeps the lines it found blocked for the next one. Through moves, arrivals and
// departures, changed terrain and ground, the other side to move and other hours, every
// recompute of one battle still gives what the rule gives.
TEST(BattleSpottingDemoTest, KeptLinesFollowEveryChange) {
    CBattleSpotting battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    CUnitList units;
    battle.m_oob.CollectUnits(units);
    std::vector<COobNode*> nodes;
    for (const auto& node : units) {
        nodes.push_back(node.m_item);
    }
    const int width = battle.m_map.GetWidth();
    const int height = battle.m_map.GetHeight();
    SetRandomSeed(5);
    const auto place = [&](COobNode* node, int c, int r) {
        if (battle.GetOccupyingSide(c, r) != OtherSide(node->m_side)) {
            battle.PlaceEntry(CStackEntry(node), c, r);
        }
    };
    for (int i = 0; i < 60; ++i) {
        place(nodes[static_cast<std::size_t>(RandomInt(static_cast<int>(nodes.size())) - 1)],
              RandomInt(width) - 1, RandomInt(height) - 1);
    }
    battle.m_clock.m_time.m_hour = 12;
    for (int step = 0; step < 200; ++step) {
        const CReferenceSpotting expected = ReferenceRecompute(battle);
        battle.RecomputeSpotting();
        ASSERT_EQ(battle.m_seen[0].Cells(), expected.m_seen[0]) << step;
        ASSERT_EQ(battle.m_seen[1].Cells(), expected.m_seen[1]) << step;
        // A few changes between two recomputes, as a turn makes them.
        for (int change = RandomInt(3); change > 0; --change) {
            const int c = RandomInt(width) - 1;
            const int r = RandomInt(height) - 1;
            CHexRecord* hex = battle.m_map.GetHexForEdit(c, r);
            switch (RandomInt(7)) {
                case 1:
                case 2:
                    // A unit leaves its hex for another.
                    for (int tries = 0; tries < 50; ++tries) {
                        const int from = RandomInt(width * height) - 1;
                        const CStackEntry* entry = battle.GetStack(from / height, from % height);
                        if (entry) {
                            COobNode* unit = entry->m_unit;
                            battle.RemoveEntries(from / height, from % height, {1});
                            place(unit, c, r);
                            break;
                        }
                    }
                    break;
                case 3:
                    place(nodes[static_cast<std::size_t>(RandomInt(static_cast<int>(nodes.size())) -
                                                         1)],
                          c, r);
                    break;
                case 4:
                    if (battle.GetStack(c, r)) {
                        battle.RemoveEntries(c, r, {1});
                    }
                    break;
                case 5:
                    hex->m_terrain = hex->m_terrain == kClear ? kForest : kClear;
                    break;
                case 6:
                    // Ground under units too: the ends of the lines kept.
                    for (int tries = 0; tries < 20 && !battle.GetStack(c, r); ++tries) {
                        const int at = RandomInt(width * height) - 1;
                        hex = battle.m_map.GetHexForEdit(at / height, at % height);
                        if (battle.GetStack(at / height, at % height)) {
                            break;
                        }
                    }
                    hex->m_elevation = (hex->m_elevation + RandomInt(3)) % 4;
                    break;
                default:
                    battle.m_clock.m_side = OtherSide(battle.m_clock.m_side);
                    battle.m_clock.m_time.m_hour = step % 3 == 0 ? 12 : (step % 3 == 1 ? 4 : 1);
                    break;
            }
        }
    }
}

// A map made anew at another shape with as many hexes keeps nothing of the last recompute.
TEST_F(BattleSpottingTest, AMapOfAnotherShapeStartsAfresh) {
    Place(m_battle, "1.2.6", CHexLocation(0, 2));
    Place(m_battle, "2.2", CHexLocation(9, 2));
    Place(m_battle, "2.2", CHexLocation(4, 7));
    Wall(3);
    m_battle.RecomputeSpotting();
    ASSERT_TRUE(m_battle.m_map.Resize(20, 4));
    m_battle.ResetBattle();
    Place(m_battle, "1.2.6", CHexLocation(0, 2));
    Place(m_battle, "2.2", CHexLocation(19, 2));
    Place(m_battle, "2.2", CHexLocation(12, 1));
    fixture::SetTerrain(m_battle.m_map, CHexLocation(17, 3), kForest);
    const CReferenceSpotting expected = ReferenceRecompute(m_battle);
    m_battle.RecomputeSpotting();
    EXPECT_EQ(m_battle.m_seen[0].Cells(), expected.m_seen[0]);
    EXPECT_EQ(m_battle.m_seen[1].Cells(), expected.m_seen[1]);
}

// Two armies of brigades face each other across a generated map of hills, woods and towns, so
// that most lines are blocked, many of them between two hexes, and buckets of hexes are held
// whole. Through marches of whole brigades, single moves, changed cover and ground, the other
// side to move and other hours, every recompute gives what the rule gives.
TEST(BattleSpottingDemoTest, KeptShadowsFollowEveryChangeOnALargeMap) {
    constexpr int kWidth = 56;
    constexpr int kHeight = 40;
    CBattleSpotting battle;
    CRandom random(11);
    bench::LoadGeneratedBattle(battle, "spotting-shadows", kWidth, kHeight,
                               bench::BrigadeOrderOfBattle(160), random);
    bench::PlaceBrigades(battle, kWidth, kHeight, random, 14);
    SetRandomSeed(3);
    const auto randomHex = [] {
        return CHexLocation(RandomInt(kWidth) - 1, RandomInt(kHeight) - 1);
    };
    for (int step = 0; step < 24; ++step) {
        const CReferenceSpotting expected = ReferenceRecompute(battle);
        battle.RecomputeSpotting();
        ASSERT_EQ(battle.m_seen[0].Cells(), expected.m_seen[0]) << step;
        ASSERT_EQ(battle.m_seen[1].Cells(), expected.m_seen[1]) << step;
        for (int change = RandomInt(6); change > 0; --change) {
            const CHexLocation at = randomHex();
            switch (RandomInt(6)) {
                case 1:
                case 2: {
                    // A hex's units march a few hexes, where no enemy stands.
                    CHexLocation from = randomHex();
                    for (int tries = 0; tries < 50 && !battle.GetStack(from.m_column, from.m_row);
                         ++tries) {
                        from = randomHex();
                    }
                    const CHexLocation to(
                        std::clamp(from.m_column + RandomInt(9) - 5, 0, kWidth - 1),
                        std::clamp(from.m_row + RandomInt(9) - 5, 0, kHeight - 1));
                    const int side = battle.GetOccupyingSide(from.m_column, from.m_row);
                    if (side >= 0 &&
                        battle.GetOccupyingSide(to.m_column, to.m_row) != OtherSide(side)) {
                        CSelection all(battle.m_stacks.At(from.m_column, from.m_row).GetCount());
                        std::iota(all.begin(), all.end(), 1);
                        battle.MoveEntries(from.m_column, from.m_row, to.m_column, to.m_row, all);
                    }
                    break;
                }
                case 3:
                    fixture::SetTerrain(
                        battle.m_map, at,
                        battle.m_map.GetHex(at.m_column, at.m_row).m_terrain == kClear ? kForest
                                                                                       : kClear);
                    break;
                case 4: {
                    CHexRecord* hex = battle.m_map.GetHexForEdit(at.m_column, at.m_row);
                    hex->m_elevation = (hex->m_elevation + RandomInt(3)) % 6;
                    break;
                }
                case 5:
                    battle.m_clock.m_time.m_hour = step % 4 == 0 ? 4 : 12;
                    break;
                default:
                    battle.m_clock.m_side = OtherSide(battle.m_clock.m_side);
                    break;
            }
        }
    }
}

// The first recompute of a fresh battle walks each viewer's lines together. On generated battles
// of other shapes, seeds and densities, with fixed units among the brigades and the armies close
// enough to release them, for either side to move by day, at dusk and at night, it gives what
// the rule gives.
TEST(BattleSpottingDemoTest, FirstRecomputesOfGeneratedBattlesMatchTheRule) {
    int seen = 0;
    int released = 0;
    for (const bench::GeneratedShape& shape :
         {bench::GeneratedShape{48, 36, 120, 2}, bench::GeneratedShape{40, 52, 100, 9},
          bench::GeneratedShape{64, 30, 140, 17}, bench::GeneratedShape{72, 40, 30, 23}}) {
        for (int trial = 0; trial < 6; ++trial) {
            CBattleSpotting battle;
            CRandom random(shape.m_seed * 10 + trial);
            bench::LoadGeneratedBattle(
                battle,
                "spotting-first-" + std::to_string(shape.m_seed) + "-" + std::to_string(trial),
                shape.m_width, shape.m_height, bench::BrigadeOrderOfBattle(shape.m_units), random);
            bench::PlaceBrigades(battle, shape.m_width, shape.m_height, random, 6);
            std::vector<std::pair<const CStackEntry*, bool>> before;
            for (const CStackList& stack : battle.m_stacks.Cells()) {
                for (CStackEntry& entry : stack) {
                    if (random.Next() < 0.3) {
                        entry.SetFlags(kFixedFlag);
                    }
                    before.emplace_back(&entry, false);
                }
            }
            battle.m_clock.m_side = trial % 2;
            battle.m_clock.m_time.m_hour = trial < 2 ? 12 : (trial < 4 ? 17 : 1);
            const CReferenceSpotting expected = ReferenceRecompute(battle);
            battle.RecomputeSpotting();
            EXPECT_EQ(battle.m_seen[0].Cells(), expected.m_seen[0]) << shape.m_seed << " " << trial;
            EXPECT_EQ(battle.m_seen[1].Cells(), expected.m_seen[1]) << shape.m_seed << " " << trial;
            for (const auto& [entry, marked] : before) {
                EXPECT_EQ(entry->HasFlags(kSpottedFixedFlag),
                          marked || expected.m_marked.count(entry))
                    << shape.m_seed << " " << trial;
                released += entry->HasFlags(kSpottedFixedFlag) ? 1 : 0;
            }
            for (int side : {0, 1}) {
                for (int value : expected.m_seen[side]) {
                    seen += value == 1 ? 1 : 0;
                }
            }
        }
    }
    // Sights and releases both happened.
    EXPECT_GT(seen, 1000);
    EXPECT_GT(released, 10);
}

namespace {

// Whether a hex of `side` with a unit other than a wagon sees the hex, asked of each such hex in
// map order up to the first that sees; a hex beyond the light's reach leaves no blocking hex.
bool ReferenceSeenFromSide(CBattleSpotting& battle, CHexLocation hex, int side) {
    const int limit = battle.GetSightLimit();
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            const CStackEntry* first = battle.GetStack(c, r);
            if (!first || first->GetSide() != side) {
                continue;
            }
            bool units = false;
            for (const CStackEntry* entry = first; entry; entry = entry->m_next) {
                units = units || !entry->IsSupplyWagon();
            }
            if (!units) {
                continue;
            }
            if (limit != CBattleLineOfSight::kNoSightLimit &&
                HexDistance(c, r, hex.m_column, hex.m_row) > limit) {
                battle.m_blockingHex = CHexLocation::None();
                battle.m_blockingPartner = CHexLocation::None();
                continue;
            }
            if (battle.CheckLineOfSight(c, r, hex.m_column, hex.m_row, false)) {
                return true;
            }
        }
    }
    return false;
}

// One question asked of the battle and of the map-order reference, both starting from the same
// stale blocking hex and partner: the two answers and what each left behind.
struct CBothAnswers {
    bool m_expected = false;
    bool m_answer = false;
    CHexLocation m_expectedBlocking, m_expectedPartner;
    CHexLocation m_blocking, m_partner;
};

CBothAnswers AskBothWays(CBattleSpotting& battle, CHexLocation hex, int side) {
    CBothAnswers both;
    const auto makeStale = [&battle]() {
        battle.m_blockingHex = CHexLocation(1, 2);
        battle.m_blockingPartner = CHexLocation(3, 4);
    };
    makeStale();
    both.m_expected = ReferenceSeenFromSide(battle, hex, side);
    both.m_expectedBlocking = battle.m_blockingHex;
    both.m_expectedPartner = battle.m_blockingPartner;
    makeStale();
    both.m_answer = battle.IsSpottedBy(hex.m_column, hex.m_row, side);
    both.m_blocking = battle.m_blockingHex;
    both.m_partner = battle.m_blockingPartner;
    return both;
}

}  // namespace

// Asking whether a side sees a hex gives what asking each of its hexes in map order gives, and
// leaves the same blocking hex and partner behind: on generated battles of several shapes and
// densities, some units hidden, by day, at dusk and at night, for hexes of both sides and empty
// ones.
TEST(BattleSpottingDemoTest, SeenFromASideAnswersAsEachViewerInMapOrder) {
    int seen = 0;
    int unseen = 0;
    for (const bench::GeneratedShape& shape :
         {bench::GeneratedShape{48, 36, 120, 3}, bench::GeneratedShape{64, 30, 300, 5},
          bench::GeneratedShape{30, 60, 60, 8}}) {
        Battle battle;
        CRandom random(shape.m_seed);
        bench::LoadGeneratedBattle(battle, "spotting-seen-" + std::to_string(shape.m_seed),
                                   shape.m_width, shape.m_height,
                                   bench::BrigadeOrderOfBattle(shape.m_units), random);
        bench::PlaceBrigades(battle, shape.m_width, shape.m_height, random, 8);
        for (int k = 0; k < 12; ++k) {
            battle.m_hidden.Append(CHexLocation(static_cast<int>(random.Next() * shape.m_width),
                                                static_cast<int>(random.Next() * shape.m_height)));
        }
        for (int hour : {12, 17, 22}) {
            battle.m_clock.m_time.m_hour = hour;
            for (int k = 0; k < 600; ++k) {
                const CHexLocation hex(static_cast<int>(random.Next() * shape.m_width),
                                       static_cast<int>(random.Next() * shape.m_height));
                const int holder = battle.GetOccupyingSide(hex.m_column, hex.m_row);
                if (holder != 0 && holder != 1) {
                    continue;  // an empty hex is never asked
                }
                // Mostly the enemy's view, sometimes the holder's own.
                const int side = k % 4 == 0 ? holder : OtherSide(holder);
                const CBothAnswers both = AskBothWays(battle, hex, side);
                EXPECT_EQ(both.m_answer, both.m_expected)
                    << shape.m_seed << " " << hour << ": " << hex.m_column << "," << hex.m_row;
                EXPECT_EQ(both.m_blocking, both.m_expectedBlocking)
                    << hex.m_column << "," << hex.m_row;
                EXPECT_EQ(both.m_partner, both.m_expectedPartner)
                    << hex.m_column << "," << hex.m_row;
                (both.m_expected ? seen : unseen) += 1;
            }
        }
    }
    EXPECT_GT(seen, 200);
    EXPECT_GT(unseen, 200);
}

// What the side sees follows every change of the stacks between two questions: whole stacks
// moved to empty hexes and merged into friendly ones, entries placed, freed, eliminated and
// reordered (wagons brought to the top, the units under a wagon taken away), each question
// answered as a scan of the whole map would answer it; and so it does while units are hidden and
// shown, the ground changes and the light goes from day to dusk and night, the same hexes being
// asked again and again.
TEST(BattleSpottingDemoTest, SeenFromASideFollowsEveryChangeOfTheStacks) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    Battle battle;
    CRandom random(11);
    bench::LoadGeneratedBattle(battle, "spotting-follow", kWidth, kHeight,
                               bench::BrigadeOrderOfBattle(150), random);
    bench::PlaceBrigades(battle, kWidth, kHeight, random, 8);
    const auto anyHex = [&random]() {
        return CHexLocation(static_cast<int>(random.Next() * kWidth),
                            static_cast<int>(random.Next() * kHeight));
    };
    // The placements outweigh the eliminations, so some hex is always held.
    const auto occupied = [&]() {
        for (;;) {
            const CHexLocation hex = anyHex();
            if (battle.GetStack(hex.m_column, hex.m_row)) {
                return hex;
            }
        }
    };
    const auto whole = [&battle](CHexLocation hex) {
        CSelection all(battle.GetStackList(hex.m_column, hex.m_row)->GetCount());
        std::iota(all.begin(), all.end(), 1);
        return all;
    };
    // What the lines pass changes by draws of its own, so the stacks change as they always did.
    CRandom changes(29);
    const auto changedHex = [&changes]() {
        return CHexLocation(static_cast<int>(changes.Next() * kWidth),
                            static_cast<int>(changes.Next() * kHeight));
    };
    std::array<int, 8> done{};
    int asked = 0;
    for (int round = 0; round < 640; ++round) {
        battle.m_clock.m_time.m_hour = std::array<int, 4>{12, 17, 12, 22}[(round / 20) % 4];
        if (round % 3 == 0) {
            battle.m_hidden.Append(changedHex());
        }
        if (round % 6 == 1 && battle.m_hidden.GetFirst()) {
            battle.m_hidden.Remove(battle.m_hidden.GetFirst());
        }
        if (round % 4 == 2) {
            // Two hexes swap their terrain, and one of them rises or sinks.
            const CHexLocation first = changedHex();
            const CHexLocation second = changedHex();
            CHexRecord* a = battle.m_map.GetHexForEdit(first.m_column, first.m_row);
            CHexRecord* b = battle.m_map.GetHexForEdit(second.m_column, second.m_row);
            std::swap(a->m_terrain, b->m_terrain);
            a->m_elevation = (a->m_elevation + static_cast<int>(changes.Next() * 3)) % 4;
        }
        const CHexLocation hex = occupied();
        const CHexLocation other = anyHex();
        const int side = battle.GetOccupyingSide(hex.m_column, hex.m_row);
        const int holder = battle.GetOccupyingSide(other.m_column, other.m_row);
        const int kind = round % 8;
        CSelection all = whole(hex);
        switch (kind) {
            case 0:  // a stack moves into an empty hex, or joins its own side's
            case 1:
                if (holder == OtherSide(side) || other == hex) {
                    continue;
                }
                battle.MoveEntries(hex.m_column, hex.m_row, other.m_column, other.m_row, all);
                break;
            case 2:  // an entry like the top one is placed in an empty or friendly hex
            case 7:
                if (holder == OtherSide(side)) {
                    continue;
                }
                battle.PlaceEntry(*battle.GetStack(hex.m_column, hex.m_row), other.m_column,
                                  other.m_row);
                break;
            case 3:  // the top entry is freed
                battle.RemoveEntries(hex.m_column, hex.m_row, {1});
                break;
            case 4:  // the whole stack is eliminated
                battle.EliminateEntries(hex.m_column, hex.m_row, all);
                break;
            case 5:  // the bottom entry, most often a wagon, comes to the top
                battle.MoveEntriesToTop(hex.m_column, hex.m_row, {0});
                break;
            case 6: {  // everything under the top entry is freed
                all.erase(all.begin());
                battle.RemoveEntries(hex.m_column, hex.m_row, all);
                break;
            }
        }
        ++done[static_cast<std::size_t>(kind)];
        for (int k = 0; k < 6; ++k) {
            const CHexLocation target = occupied();
            const int owner = battle.GetOccupyingSide(target.m_column, target.m_row);
            const int viewers = k % 3 == 0 ? owner : OtherSide(owner);
            const CBothAnswers both = AskBothWays(battle, target, viewers);
            ASSERT_EQ(both.m_answer, both.m_expected)
                << round << ": " << target.m_column << "," << target.m_row;
            EXPECT_EQ(both.m_blocking, both.m_expectedBlocking) << round;
            EXPECT_EQ(both.m_partner, both.m_expectedPartner) << round;
            ++asked;
        }
    }
    for (int count : done) {
        EXPECT_GT(count, 40);
    }
    EXPECT_GT(asked, 3000);
}

namespace {

class SurroundBattle : public Battle {
public:
    using Battle::AskUnlessBlockedNextToTarget;
    using Battle::IsBlockedNextToTarget;
    using Battle::SurroundOf;
};

}  // namespace

// A line said to be blocked next to its target is one the walk finds blocked: from every hex to
// targets all over generated battles, units shown or hidden, hidden units blocking or not.
TEST(BattleSpottingDemoTest, ALineBlockedNextToItsTargetIsNeverSeen) {
    int blocked = 0;
    int blockedFarther = 0;  // the walk stops before the target's neighbours
    for (const auto& [width, height, units, seed] :
         {std::array<int, 4>{48, 36, 120, 4}, std::array<int, 4>{30, 60, 200, 6}}) {
        SurroundBattle battle;
        CRandom random(seed);
        bench::LoadGeneratedBattle(battle, "spotting-surround-" + std::to_string(seed), width,
                                   height, bench::BrigadeOrderOfBattle(units), random);
        bench::PlaceBrigades(battle, width, height, random, 8);
        for (int k = 0; k < 20; ++k) {
            battle.m_hidden.Append(CHexLocation(static_cast<int>(random.Next() * width),
                                                static_cast<int>(random.Next() * height)));
        }
        for (bool hiddenUnits : {false, true}) {
            battle.m_hiddenUnits = hiddenUnits;
            for (int k = 0; k < 120; ++k) {
                const CHexLocation to(static_cast<int>(random.Next() * width),
                                      static_cast<int>(random.Next() * height));
                const auto surround = battle.SurroundOf(to);
                for (int c = 0; c < width; ++c) {
                    for (int r = 0; r < height; ++r) {
                        const CHexLocation from(c, r);
                        const int distance = HexDistance(from, to);
                        if (distance < 2) {
                            continue;
                        }
                        const bool sure = battle.IsBlockedNextToTarget(surround, from, distance);
                        const auto answer = battle.AskLineOfSight(from, to);
                        // Asked together, the line is walked where it is not sure and answers
                        // as when asked alone.
                        CBattleLineOfSight::CSightAnswer together;
                        together.m_failure = CBattleLineOfSight::SightFailure::kWalk;
                        const bool asked =
                            battle.AskUnlessBlockedNextToTarget(surround, from, distance, together);
                        EXPECT_NE(asked, sure);
                        const int limit = battle.GetSightLimit();
                        if (asked &&
                            (limit == CBattleLineOfSight::kNoSightLimit || distance <= limit)) {
                            EXPECT_EQ(together.m_visible, answer.m_visible);
                            EXPECT_EQ(together.m_failure, answer.m_failure);
                            EXPECT_EQ(together.m_blocking, answer.m_blocking);
                            EXPECT_EQ(together.m_partner, answer.m_partner);
                        }
                        if (!sure) {
                            continue;
                        }
                        EXPECT_FALSE(answer.m_visible)
                            << c << "," << r << " to " << to.m_column << "," << to.m_row;
                        ++blocked;
                        blockedFarther +=
                            !answer.m_blocking.IsNone() && HexDistance(answer.m_blocking, to) > 1
                                ? 1
                                : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(blocked, 10000);
    EXPECT_GT(blockedFarther, 1000);
}
