// The automated defensive fire's search after each step of a moving unit, on generated battles
// from 32 x 24 with 50 units a side to 256 x 192 with 1000 units a side, by day, unphased: a
// side-0 unit walks east along the middle row into the enemy's side of the map, and after each
// step the enemy looks for a shot at it (a shot found is not resolved, so the walk goes on).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "bench/SetUpsBySize.h"
#include "engine/battle/BattleAutoDefensiveFire.h"

namespace {

struct CWalk {
    std::unique_ptr<CBattleAutoDefensiveFire> m_battle;
    std::vector<CHexLocation> m_path;  // hexes without enemy units, west to east
};

void MakeWalk(CWalk& walk, int width, int height, int units) {
    CRandom random(width * 1000 + units);
    walk.m_battle = std::make_unique<CBattleAutoDefensiveFire>();
    CBattleAutoDefensiveFire& battle = *walk.m_battle;
    bench::LoadGeneratedBattle(battle, "adf-" + std::to_string(width) + "-" + std::to_string(units),
                               width, height, bench::BrigadeOrderOfBattle(units), random);
    battle.m_optionalRules = 0x84;  // unphased
    battle.m_artilleryAmmunition = {1000, 1000};
    battle.m_choiceRandom->SetSeed(1);
    bench::PlaceBrigades(battle, width, height, random);
    // East along the middle row, from the middle of the map to 90 per cent of its width.
    CHexLocation hex(width / 2, height / 2);
    for (int step = 0; hex.m_column < width * 9 / 10; ++step) {
        if (battle.GetOccupyingSide(hex.m_column, hex.m_row) != 1) {
            walk.m_path.push_back(hex);
        }
        hex = NeighbourOf(hex,
                          step % 2 == 0 ? CHexDirection::kUpperRight : CHexDirection::kLowerRight);
    }
    const COobNode* mover = battle.m_oob.FindByPath("1.2.2");
    battle.PlaceEntry(CStackEntry(const_cast<COobNode*>(mover)), walk.m_path.front().m_column,
                      walk.m_path.front().m_row);
}

CWalk& Walk(int width, int height, int units) {
    static bench::CSetUpsBySize<CWalk> walks;
    return walks.Get(width, height, units, MakeWalk);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({64, 48, 100})->Args({128, 96, 250})->Args({256, 192, 1000});
    bench->Unit(benchmark::kMicrosecond);
}

void BM_CheckAutoFireAfterEachStep(benchmark::State& state) {
    CWalk& walk = Walk(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2)));
    CBattleAutoDefensiveFire& battle = *walk.m_battle;
    SetRandomSeed(1);
    std::size_t at = 0;
    int shots = 0;
    for (auto _ : state) {
        // The mover stands at the top of its hex's stack.
        const CHexLocation from = walk.m_path[at];
        at = (at + 1) % walk.m_path.size();
        const CHexLocation to = walk.m_path[at];
        CSelection mover = {1};
        battle.MoveEntries(from.m_column, from.m_row, to.m_column, to.m_row, mover);
        if (battle.CheckAutoFire(to.m_column, to.m_row)) {
            ++shots;
            battle.DropPendingFire();
        }
    }
    state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
    state.counters["path"] = static_cast<double>(walk.m_path.size());
}
BENCHMARK(BM_CheckAutoFireAfterEachStep)->Apply(Sizes);

}  // namespace
