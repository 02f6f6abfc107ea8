// The phase driver, the path finder and a whole scripted turn on generated battles from 32 x 24
// with 50 units a side to 256 x 192 with 1000: brigades facing each other across the middle of
// the map (each side's within 12 columns of an 8-column gap, so that the test script, which
// marches only on enemies within 30 hexes, finds them on every map), by day, unphased, with
// isolation on. The phase end is the start of a Movement phase, with one unit in ten disrupted,
// one in twenty low on ammunition, marked for a morale check or routed, and fatigue here and
// there. The turn is both sides' play by the test script (engine/testing/ScriptedBattle.h) and
// both phase ends, always from the same starting position and the same generators' states.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "bench/BattlePosition.h"
#include "bench/GeneratedBattle.h"
#include "bench/SetUpsBySize.h"
#include "engine/testing/ScriptedBattle.h"

namespace {

struct CSetUp {
    std::unique_ptr<CBattle> m_battle;
    bench::CBattlePosition m_start;
    CHexLocation m_mover;    // the westernmost side-0 stack (from the middle row down)
    CSelection m_moverUnit;  // its first non-leader
};

void MakeSetUp(CSetUp& setUp, int width, int height, int units) {
    CRandom random(width * 1000 + units);
    setUp.m_battle = std::make_unique<CBattle>();
    CBattle& battle = *setUp.m_battle;
    bench::LoadGeneratedBattle(battle,
                               "phase-" + std::to_string(width) + "-" + std::to_string(units),
                               width, height, bench::BrigadeOrderOfBattle(units), random);
    battle.m_clock.m_lastTurn = 1000000;
    battle.m_optionalRules = 0x84;
    battle.m_artilleryAmmunition = {1000, 1000};
    battle.m_choiceRandom->SetSeed(1);
    battle.m_tieRandom->SetSeed(1);
    bench::PlaceBrigades(battle, width, height, random, 12);
    int n = 0;
    for (const CStackList& stack : battle.m_stacks.Cells()) {
        for (CStackEntry& entry : stack) {
            if (!entry.IsCombatUnit()) {
                continue;
            }
            ++n;
            if (n % 10 == 0) {
                entry.SetFlags(kDisruptedFlag);
            } else if (n % 20 == 1) {
                entry.SetFlags(kLowAmmoFlag);
            } else if (n % 20 == 3) {
                entry.SetFlags(kMoraleCheckFlag);
            } else if (n % 20 == 7) {
                entry.Rout();
            }
            entry.m_fatigue = (n * 7) % 40;
        }
    }
    for (int c = 0; c < width && setUp.m_mover.IsNone(); ++c) {
        for (int r = height / 2; r < height && setUp.m_mover.IsNone(); ++r) {
            if (battle.IsHeldBy(c, r, 0) && battle.CountNonLeaders(c, r) > 0) {
                setUp.m_mover = CHexLocation(c, r);
            }
        }
    }
    int position = 1;
    for (const CStackEntry* e = battle.GetStack(setUp.m_mover.m_column, setUp.m_mover.m_row);
         e && e->IsLeader(); e = e->m_next) {
        ++position;
    }
    setUp.m_moverUnit = {position};
    setUp.m_start.Take(battle);
}

CSetUp& SetUp(int width, int height, int units) {
    static bench::CSetUpsBySize<CSetUp> setUps;
    return setUps.Get(width, height, units, MakeSetUp);
}

// The hexes the last search visited: the steps it took.
int StepsTaken(const CBattle& battle) {
    int steps = 0;
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            steps += battle.GetVisited(c, r) != 0 ? 1 : 0;
        }
    }
    return steps;
}

// The steps of the last search and the time per step, which should not grow with them.
void SetStepCounters(benchmark::State& state, const CBattle& battle) {
    const int steps = StepsTaken(battle);
    state.counters["steps"] = steps;
    state.counters["per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({64, 48, 100})->Args({128, 96, 250})->Args({256, 192, 1000});
    // The same map with four times the units, and the same units on four times the map, to
    // tell the growth in hexes from the growth in units.
    bench->Args({128, 96, 1000})->Args({256, 192, 250})->Args({256, 192, 4000});
    bench->Unit(benchmark::kMillisecond);
}

void BM_RunPhaseEnd(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    std::size_t length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp.m_start.Restore(battle);
        state.ResumeTiming();
        CHexList redraw;
        CHexList retreat;
        CPositionList arrivals;
        CPositionList releases;
        length += battle.RunPhaseEnd(redraw, retreat, arrivals, releases).str().size();
    }
    state.counters["report"] =
        benchmark::Counter(static_cast<double>(length), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunPhaseEnd)->Apply(Sizes);

// From the western stack to the far east of the map, over open ground and cover.
void BM_FindPathReachable(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    setUp.m_start.Restore(battle);
    const CHexLocation from = setUp.m_mover;
    const CHexLocation to(battle.m_map.GetWidth() - 1, battle.m_map.GetHeight() / 2);
    int reached = 0;
    std::size_t length = 0;
    for (auto _ : state) {
        battle.m_tieRandom->SetSeed(1);
        CSelection selection = setUp.m_moverUnit;
        CHexList path;
        reached +=
            battle.FindPath(from.m_column, from.m_row, to.m_column, to.m_row, selection, path) == 0
                ? 1
                : 0;
        length += path.GetCount();
    }
    state.counters["reached"] = benchmark::Counter(reached, benchmark::Counter::kAvgIterations);
    state.counters["path"] =
        benchmark::Counter(static_cast<double>(length), benchmark::Counter::kAvgIterations);
    SetStepCounters(state, battle);
}
BENCHMARK(BM_FindPathReachable)->Apply(Sizes);

// The same toward a hex ringed by Blocked hexes: the search gives up once nothing nearer is left.
void BM_FindPathUnreachable(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    setUp.m_start.Restore(battle);
    const CHexLocation from = setUp.m_mover;
    const CHexLocation to(battle.m_map.GetWidth() - 3, battle.m_map.GetHeight() / 2);
    std::vector<std::pair<CHexLocation, int>> ring;
    for (int d : kDirections) {
        const CHexLocation hex = NeighbourOf(to, d);
        ring.emplace_back(hex, battle.m_map.GetTerrain(hex.m_column, hex.m_row));
        battle.m_map.GetHexForEdit(hex.m_column, hex.m_row)->m_terrain = kBlocked;
    }
    std::size_t length = 0;
    int distance = 0;
    for (auto _ : state) {
        battle.m_tieRandom->SetSeed(1);
        CSelection selection = setUp.m_moverUnit;
        CHexList path;
        distance =
            battle.FindPath(from.m_column, from.m_row, to.m_column, to.m_row, selection, path);
        length += path.GetCount();
    }
    SetStepCounters(state, battle);
    for (const auto& [hex, terrain] : ring) {
        battle.m_map.GetHexForEdit(hex.m_column, hex.m_row)->m_terrain = terrain;
    }
    state.counters["distance"] = distance;
    state.counters["path"] =
        benchmark::Counter(static_cast<double>(length), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPathUnreachable)->Apply(Sizes);

// The time per step of the reachable search on a small map (about 200 steps) and on a large
// one (about 10,000), in one run.
void PathSizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({500, 375, 1000})->Args({500, 375, 4000});
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FindPathReachable)->Apply(PathSizes);

// Both sides' turn by the script: moves, fire, melee, automated fire and both phase ends.
void BM_ScriptedTurn(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    int orders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp.m_start.Restore(battle);
        fixture::CBattleScript<CBattle> script(battle);
        state.ResumeTiming();
        for (int side = 0; side < 2; ++side) {
            script.PlayPhase();
            script.NextPhase();
        }
        orders += script.m_orders;
    }
    state.counters["orders"] = benchmark::Counter(orders, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScriptedTurn)->Apply(Sizes);

}  // namespace
