// The layer's path search against a plain reference search, greedy and bounded, on generated
// situations: both must give the same distance, the same path and the same tie-break draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/battle/BattlePathFinder.h"
#include "tests/engine/RulesFixture.h"

namespace {

using Battle = fixture::CFogBattle<CBattlePathFinder>;

constexpr int kReferenceBoundedSteps = 1000;
constexpr int kReferenceRelaxedAttempts = 100;

// The reference search, greedy and bounded, kept plain. Each time a next step is chosen, every step
// of the list that is not closed is closed, and opened again when it has an unvisited neighbour on
// the map; its neighbours are looked at in direction order, every cost worked out afresh, and the
// count of equal candidates starts again at 1 for each step. The bounded form stops after 1000
// steps and, when stuck, makes up to 100 attempts that allow one hex more of distance and cost
// every step as a final one. The battle's search traits must already be set (by the layer's search
// on the same arguments).
int ReferencePath(const Battle& battle, CHexLocation start, CHexLocation target, bool bounded,
                  CRandom& tie, std::vector<CHexLocation>& path, int& stepsTaken) {
    path.clear();
    stepsTaken = 0;
    const CHexMap& map = battle.m_map;
    if (!map.IsOnMap(start) || !map.IsOnMap(target)) {
        return HexDistance(start, target);
    }
    struct Step {
        CHexLocation hex;
        long long cost;
        int from;
    };
    enum { kUnvisited, kOpen, kClosed };
    const int width = map.GetWidth();
    std::vector<int> visited(static_cast<std::size_t>(width * map.GetHeight()), kUnvisited);
    const auto state = [&](CHexLocation hex) -> int& {
        return visited[static_cast<std::size_t>(hex.m_row * width + hex.m_column)];
    };
    std::vector<Step> steps;
    Step chosen{};
    const auto scan = [&](int allowed, bool relaxed) {
        bool found = false;
        long long smallest = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (state(step.hex) == kClosed) {
                continue;
            }
            state(step.hex) = kClosed;
            int count = 1;
            for (int d : kDirections) {
                CHexLocation n;
                if (!map.GetNeighbour(d, step.hex.m_column, step.hex.m_row, n) ||
                    state(n) != kUnvisited) {
                    continue;
                }
                state(step.hex) = kOpen;
                if (HexDistance(n, target) > allowed) {
                    continue;
                }
                const int cost = relaxed || n == target ? battle.GetFinalStepCost(step.hex, n)
                                                        : battle.GetStepCost(step.hex, n);
                if (cost == 0) {
                    continue;
                }
                const long long total = step.cost + cost;
                if (total < smallest) {
                    smallest = total;
                    count = 2;
                    chosen = Step{n, total, static_cast<int>(i)};
                    found = true;
                } else if (total == smallest) {
                    // Chance 1 / count; the first equal candidate of a step needs no draw.
                    if (count <= 1 || tie.Next() < 1.0 / count) {
                        chosen = Step{n, total, static_cast<int>(i)};
                    }
                    ++count;
                }
            }
        }
        return found;
    };
    int best = HexDistance(start, target);
    int relaxedAttempts = 0;
    Step current{start, 0, -1};
    for (;;) {
        steps.push_back(current);
        state(current.hex) = kOpen;
        if (current.hex == target ||
            (bounded && static_cast<int>(steps.size()) >= kReferenceBoundedSteps)) {
            break;
        }
        bool found = scan(best, false);
        if (found) {
            best = std::min(best, HexDistance(chosen.hex, target));
        }
        while (!found && bounded && relaxedAttempts < kReferenceRelaxedAttempts) {
            ++relaxedAttempts;
            found = scan(best + 1, true);
            best = found ? HexDistance(chosen.hex, target) : best + 1;
        }
        if (!found) {
            break;
        }
        current = chosen;
    }
    stepsTaken = static_cast<int>(steps.size());
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0;
         i = steps[static_cast<std::size_t>(i)].from) {
        path.insert(path.begin(), steps[static_cast<std::size_t>(i)].hex);
    }
    return best;
}

// Units of fire.oob by side: the foot, the horse, the battery, the gunboat, a leader and the
// foot that fills own hexes.
struct CSideUnits {
    const char* foot;
    const char* horse;
    const char* battery;
    const char* gunboat;
    const char* leader;
    const char* filler;
};
constexpr CSideUnits kUnits[2] = {{"1.2.2", "1.2.5", "1.2.6", "1.3", "1.2.1", "1.2.4"},
                                  {"2.2", "2.5", "2.4", "2.7", "2.1", "2.3"}};

// What moves from the start hex.
enum MoverKind {
    kLine,
    kColumn,
    kMounted,
    kLimbered,
    kGunboat,
    kGunboatOnIce,  // winter: the Water is frozen
    kAboard,
    kLeaderAlone,
    kMixed,
    kOverfull,
    kMoverKinds
};

class BattlePathFinderComparisonTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fixture::ScratchFolder("path-comparison");
        std::filesystem::copy_file(fixture::FixturePath("fire.oob"), m_folder + "/main.oob");
        std::filesystem::copy_file(fixture::FixturePath("fire.pdt"), m_folder + "/main.pdt");
    }

    int Roll(int n) { return static_cast<int>(m_random.Next() * n); }
    bool Chance(double p) { return m_random.Next() < p; }
    CHexLocation AnyHex(const CHexMap& map) {
        return {Roll(map.GetWidth()), Roll(map.GetHeight())};
    }

    // Random ground: terrain of every kind the costs tell apart (more water for boats),
    // roads, trails, creeks, streams and fences on hexsides, and two winding roads.
    void GenerateMap(CHexMap& map, int width, int height, double water) {
        map.Reset();
        map.Resize(width, height);
        for (int c = 0; c < width; ++c) {
            for (int r = 0; r < height; ++r) {
                const double roll = m_random.Next();
                map.GetHexForEdit(c, r)->m_terrain = roll < water          ? kWater
                                                     : roll < water + 0.06 ? kBlocked
                                                     : roll < water + 0.16 ? kForest
                                                     : roll < water + 0.21 ? kRough
                                                     : roll < water + 0.25 ? kMarsh
                                                     : roll < water + 0.29 ? kTown
                                                                           : kClear;
                for (int d : {1, 2, 4}) {
                    const double side = m_random.Next();
                    const int feature = side < 0.05   ? kRoad
                                        : side < 0.10 ? kTrail
                                        : side < 0.16 ? kCreek
                                        : side < 0.20 ? kStream
                                        : side < 0.24 ? kFence
                                                      : -1;
                    if (feature >= 0) {
                        fixture::SetHexside(map, c, r, d, feature);
                    }
                }
            }
        }
        for (int road = 0; road < 2; ++road) {
            CHexLocation at = AnyHex(map);
            int d = kDirections[Roll(6)];
            for (int i = 0; i < width + height; ++i) {
                if (Chance(0.3)) {
                    d = kDirections[Roll(6)];
                }
                CHexLocation next;
                if (!map.GetNeighbour(d, at.m_column, at.m_row, next)) {
                    break;
                }
                fixture::SetHexside(map, at.m_column, at.m_row, d, kRoad);
                at = next;
            }
        }
    }

    // Writes the map and loads the battle from it as the game does.
    void Load(const CHexMap& map) {
        m_battle.ResetBattle();
        m_battle.m_hidden.RemoveAll();
        m_battle.m_fog = {false, false};
        ASSERT_TRUE(fixture::WriteMap(m_folder, "main.map", map));
        m_battle.SetDataFolder(m_folder);
        m_battle.m_mapFile = "main.map";
        m_battle.m_oobFile = "main.oob";
        m_battle.m_parameterFile = "main.pdt";
        ASSERT_TRUE(m_battle.LoadDataFiles());
        m_battle.m_optionalRules = 0;
    }

    // Places the mover of the kind in the start hex and answers its selection.
    CSelection PlaceMover(MoverKind kind, int side, CHexLocation start) {
        const CSideUnits& units = kUnits[side];
        const auto place = [&](const char* path, std::uint32_t flags = 0) {
            return fixture::Place(m_battle, path, start, flags, kDirections[Roll(6)]);
        };
        switch (kind) {
            case kLine:
                place(units.foot);
                return {1};
            case kColumn:
                place(units.foot, kFormationFlag);
                return {1};
            case kMounted:
                place(units.horse, kFormationFlag);
                return {1};
            case kLimbered:
                place(units.battery, kFormationFlag);
                return {1};
            case kGunboat:
            case kGunboatOnIce:
                fixture::SetTerrain(m_battle.m_map, start, kWater);
                place(units.gunboat);
                return {1};
            case kAboard:
                place(units.foot, kAboardFlag);
                place(units.horse, kAboardFlag | kFormationFlag);
                return {1, 2};
            case kLeaderAlone:
                place(units.leader);
                return {1};
            case kMixed:
                place(units.horse, kFormationFlag);
                place(units.foot, Chance(0.5) ? kFormationFlag : 0u);
                place(units.leader);
                return Chance(0.5) ? CSelection{1, 2, 3} : CSelection{2, 3};
            default:
                // More men and counters than a hex may take: the move's limit cuts it.
                for (int i = 0; i < 4; ++i) {
                    place(units.filler)->m_strength = 250 + Roll(200);
                }
                return {1, 2, 3, 4};
        }
    }

    // Enemy hexes facing any way, some hidden, some holding only leaders; own hexes filled
    // near the limits of men and counters.
    void PlaceOthers(int side, CHexLocation start, int hexes) {
        const CHexMap& map = m_battle.m_map;
        for (int i = 0; i < hexes; ++i) {
            const CHexLocation hex = AnyHex(map);
            if (hex == start || m_battle.GetStack(hex.m_column, hex.m_row)) {
                continue;
            }
            const int facing = kDirections[Roll(6)];
            if (Chance(0.45)) {
                const CSideUnits& enemy = kUnits[OtherSide(side)];
                const int roll = Roll(5);
                const char* path = roll < 3 ? enemy.foot : roll < 4 ? enemy.battery : enemy.leader;
                fixture::Place(m_battle, path, hex, 0, facing);
                if (Chance(0.25)) {
                    m_battle.m_hidden.Append(hex);
                }
            } else {
                const int counters = 1 + Roll(4);
                for (int k = 0; k < counters; ++k) {
                    fixture::Place(m_battle, kUnits[side].filler, hex, 0, facing)->m_strength =
                        50 + Roll(450);
                }
            }
        }
    }

    // What one round sets up: the mover, where it starts and where it is sent.
    struct Situation {
        MoverKind kind;
        bool boat;
        CHexLocation start;
        CHexLocation target;
        CSelection movers;
        const CStackEntry* mover;
    };

    // How often the rounds met the situations they are meant to cover.
    struct Tally {
        int searches = 0;
        int reached = 0;
        int stuck = 0;
        int drawn = 0;       // searches that broke ties by draws
        int relaxedGot = 0;  // bounded searches that reached a target the greedy one did not
        int stepLimit = 0;   // bounded searches stopped by their step limit
    };

    // Generates the map and the battle of one round and places the mover and the others.
    Situation SetUpRound(int round) {
        const MoverKind kind = static_cast<MoverKind>(round % kMoverKinds);
        // Mostly small maps; now and then a large one, where the bounded search can run into
        // its step limit.
        const bool large = round % 30 == 29;
        const int width = large ? 44 : 2 + Roll(17);
        const int height = large ? 32 : 2 + Roll(13);
        const bool boat = kind == kGunboat || kind == kGunboatOnIce;
        const double water = boat || kind == kAboard ? 0.4 : 0.08;
        CHexMap map;
        GenerateMap(map, width, height, water);
        CHexLocation start = AnyHex(map);
        CHexLocation target = AnyHex(map);
        const int where = Roll(20);
        if (where == 0) {
            target = start;
        } else if (where == 1) {
            target = Chance(0.5) ? CHexLocation(width, target.m_row) : CHexLocation::None();
        } else if (where <= 5 || large) {
            // A target ringed by Blocked hexes cannot be reached.
            for (int d : kDirections) {
                CHexLocation n;
                if (map.GetNeighbour(d, target.m_column, target.m_row, n) && n != start) {
                    map.GetHexForEdit(n.m_column, n.m_row)->m_terrain = kBlocked;
                }
            }
        }
        Load(map);
        const int side = Chance(0.25) ? 1 : 0;
        m_battle.m_clock.m_side = side;
        m_battle.m_winter = Chance(0.15) || kind == kGunboatOnIce;
        m_battle.m_fog = {Chance(0.3), Chance(0.3)};
        for (int c = 0; c < width; ++c) {
            for (int r = 0; r < height; ++r) {
                if (map.GetTerrain(c, r) == kWater && Chance(0.3)) {
                    m_battle.m_bridges.At(c, r).m_direction = CHexDirection(kDirections[Roll(6)]);
                }
            }
        }
        const CSelection movers = PlaceMover(kind, side, start);
        const CStackEntry* mover = m_battle.GetStack(start.m_column, start.m_row);
        PlaceOthers(side, start, width * height / 6);
        if (where == 2) {
            start = CHexLocation(start.m_column, height);  // off the map
        }

        return {kind, boat, start, target, movers, mover};
    }

    // Runs the greedy and then the bounded search of the round and holds each against the
    // reference search.
    void CompareSearches(int round, const Situation& s, Tally& tally) {
        int greedyDistance = 0;
        for (const bool bounded : {false, true}) {
            const std::int32_t seed = round * 2 + (bounded ? 2 : 1);
            m_battle.m_tieRandom->SetSeed(seed);
            CSelection selection = s.movers;
            CHexList found;
            const int distance =
                bounded
                    ? m_battle.FindPathBounded(s.start.m_column, s.start.m_row, s.target.m_column,
                                               s.target.m_row, selection, found)
                    : m_battle.FindPath(s.start.m_column, s.start.m_row, s.target.m_column,
                                        s.target.m_row, selection, found);
            std::vector<CHexLocation> path;
            for (const CHexListNode& node : found) {
                path.push_back(node.m_hex);
            }
            CRandom tie(seed);
            std::vector<CHexLocation> expected;
            int steps = 0;
            const int expectedDistance =
                ReferencePath(m_battle, s.start, s.target, bounded, tie, expected, steps);
            const std::string what = "round " + std::to_string(round) +
                                     (bounded ? " bounded" : " greedy") + ", mover kind " +
                                     std::to_string(s.kind);
            ASSERT_EQ(distance, expectedDistance) << what;
            ASSERT_EQ(path, expected) << what;
            ASSERT_EQ(m_battle.m_tieRandom->GetSeed(), tie.GetSeed()) << what << ": the draws";
            // A boat's path is one the movement layer lets it sail, step by step.
            for (std::size_t i = 1; s.boat && i < path.size(); ++i) {
                const CHexLocation from = path[i - 1];
                ASSERT_GT(m_battle.GetMoveCost(*s.mover, from.m_column, from.m_row,
                                               CHexDirection::Between(from, path[i]), 1),
                          0)
                    << what << ", step " << i;
            }
            ++tally.searches;
            tally.reached += distance == 0 ? 1 : 0;
            tally.stuck += distance > 0 ? 1 : 0;
            tally.drawn += tie.GetSeed() != seed ? 1 : 0;
            tally.relaxedGot += bounded && distance == 0 && greedyDistance > 0 ? 1 : 0;
            tally.stepLimit += bounded && steps == kReferenceBoundedSteps ? 1 : 0;
            greedyDistance = distance;
        }
    }

    Battle m_battle;
    CRandom m_random{12};
    std::string m_folder;
};

}  // namespace

TEST_F(BattlePathFinderComparisonTest, TheSearchIsTheOneItsRulesDescribe) {
    Tally tally;
    for (int round = 0; round < 300; ++round) {
        const Situation s = SetUpRound(round);
        CompareSearches(round, s, tally);
        if (HasFatalFailure()) {
            return;
        }
    }
    // The situations cover what they are meant to.
    EXPECT_GT(tally.reached, tally.searches / 5);
    EXPECT_GT(tally.stuck, tally.searches / 5);
    EXPECT_GT(tally.drawn, tally.searches / 5);
    EXPECT_GT(tally.relaxedGot, 0);
    EXPECT_GT(tally.stepLimit, 0);
}

// Costs kept from one search to the next answer as fresh ones do, while the units, the
// breastworks, the bridges and the season change between the searches.
TEST_F(BattlePathFinderComparisonTest, KeptMapCostsFollowWhatChangesBetweenSearches) {
    Tally tally;
    for (int round = 0; round < 120; ++round) {
        const Situation s = SetUpRound(round);
        m_battle.KeepMapCosts();
        for (int search = 0; search < 3; ++search) {
            CompareSearches(round * 3 + search, s, tally);
            if (HasFatalFailure()) {
                return;
            }
            const CHexMap& map = m_battle.m_map;
            PlaceOthers(m_battle.m_clock.m_side, s.start, 2 + Roll(4));
            for (int i = 0; i < 1 + map.GetWidth() * map.GetHeight() / 8; ++i) {
                const CHexLocation hex = AnyHex(map);
                m_battle.SetBreastworks(hex.m_column, hex.m_row, CHexDirection(Roll(64)));
                const CHexLocation water = AnyHex(map);
                if (map.GetTerrain(water.m_column, water.m_row) == kWater) {
                    m_battle.m_bridges.At(water.m_column, water.m_row).m_direction =
                        Chance(0.5) ? CHexDirection(kDirections[Roll(6)])
                                    : CHexDirection(CHexDirection::kNone);
                }
            }
            if (Chance(0.2)) {
                m_battle.m_winter = !m_battle.m_winter;
            }
        }
        m_battle.ForgetMapCosts();
    }
    EXPECT_GT(tally.reached, tally.searches / 5);
    EXPECT_GT(tally.drawn, tally.searches / 5);
}

// Kept costs too large for the kept sides' narrow fields are asked of the map at each step, and
// answer as fresh ones do beside terrain whose costs do fit.
TEST_F(BattlePathFinderComparisonTest, KeptCostsTooLargeToHoldAnswerAsFreshOnes) {
    // The parameter data's terrain costs follow the four movement allowances, a line for each
    // terrain; every other terrain costs thousands of times as much.
    std::ifstream in(fixture::FixturePath("fire.pdt"));
    std::ostringstream text;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number >= 18 && number <= 26 && number % 2 == 0) {
            std::istringstream values(line);
            line.clear();
            for (int value = 0; values >> value;) {
                line += std::to_string(value * 20000) + " ";
            }
        }
        text << line << "\n";
    }
    std::ofstream(m_folder + "/main.pdt", std::ios::trunc) << text.str();
    Tally tally;
    for (int round = 0; round < 60; ++round) {
        const Situation s = SetUpRound(round);
        m_battle.KeepMapCosts();
        for (int search = 0; search < 2; ++search) {
            CompareSearches(round * 2 + search, s, tally);
            if (HasFatalFailure()) {
                return;
            }
        }
        m_battle.ForgetMapCosts();
    }
    EXPECT_GT(tally.reached, tally.searches / 5);
    EXPECT_GT(tally.drawn, tally.searches / 5);
}
