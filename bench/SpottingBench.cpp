// The spotting recompute and single line-of-sight checks on generated battles: maps from 32 x 24
// to 256 x 192 with hills and scattered woods, towns, orchards and fields (about one hex in
// seven), and 50 to 4000 units a side placed on their own halves of the map, by day.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "bench/SetUpsBySize.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/BattleSpotting.h"

namespace {

std::string OrderOfBattleText(int unitsPerSide) {
    std::ostringstream text;
    text << "1 generated\n";
    for (const char* side : {"American", "British"}) {
        text << side << " A Army\n\tBegin\n\tL 3 3 1 General\n";
        for (int i = 0; i < unitsPerSide; ++i) {
            text << "\tU 300 3 I M " << i << " 1 1 Unit " << i << "\n";
        }
        text << "\tEnd\n";
    }
    text << "French S 20 1 Wagons\nBritish S 20 2 Wagons\n";
    return text.str();
}

// A generated battle of the size, not yet recomputed.
std::unique_ptr<CBattleSpotting> MakeBattle(int width, int height, int units) {
    CRandom random(width * 1000 + units);
    auto battle = std::make_unique<CBattleSpotting>();
    bench::LoadGeneratedBattle(
        *battle, std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(units),
        width, height, OrderOfBattleText(units), random);
    for (int side : {0, 1}) {
        const COobNode* army = nullptr;
        for (const COobNode& node : battle->m_oob.GetTopLevel()) {
            if (node.m_side == side && node.GetType() == kOobArmy) {
                army = &node;
                break;
            }
        }
        // Each side keeps to its own 40 per cent of the columns.
        // Each side's units stand in its own two fifths of the columns, in whole columns.
        const int band = width * 2 / 5;
        const int first = side == 0 ? 0 : width - band;
        for (COobNode* unit = army->GetFirstChild(); unit; unit = unit->m_next) {
            const int column = first + static_cast<int>(random.Next() * band);
            const int row = static_cast<int>(random.Next() * height);
            if (battle->GetOccupyingSide(column, row) == OtherSide(side) ||
                battle->CountNonLeaders(column, row) >= 3) {
                continue;
            }
            battle->PlaceEntry(CStackEntry(unit), column, row);
        }
    }
    return battle;
}

// One generated battle per size, made once and kept.
CBattleSpotting& Battle(int width, int height, int units) {
    static bench::CSetUpsBySize<std::unique_ptr<CBattleSpotting>> battles;
    return *battles.Get(width, height, units,
                        [](std::unique_ptr<CBattleSpotting>& battle, int w, int h, int u) {
                            battle = MakeBattle(w, h, u);
                            // The first recompute walks every line; the ones measured keep what
                            // it found, as the recomputes of a turn do.
                            battle->RecomputeSpotting();
                        });
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({64, 48, 100})->Args({128, 96, 250})->Args({256, 192, 1000});
    // The growth in units on one map.
    bench->Args({256, 192, 250})->Args({256, 192, 4000});
    bench->Unit(benchmark::kMicrosecond);
}

void BM_RecomputeSpotting(benchmark::State& state) {
    CBattleSpotting& battle =
        Battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    for (auto _ : state) {
        battle.RecomputeSpotting();
        benchmark::DoNotOptimize(battle.m_seen[0].Cells().data());
    }
    int spotted = 0;
    for (int value : battle.m_seen[0].Cells()) {
        spotted += value == 1 ? 1 : 0;
    }
    state.counters["hexes spotted by side 0"] = spotted;
}
BENCHMARK(BM_RecomputeSpotting)->Apply(Sizes);

// The first recompute of a battle, which finds every line anew; from 64 x 48 with 62 units a side
// each battle is four times the one before it.
void BM_FirstRecomputeSpotting(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CBattleSpotting> battle =
            MakeBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2)));
        state.ResumeTiming();
        battle->RecomputeSpotting();
        benchmark::DoNotOptimize(battle->m_seen[0].Cells().data());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRecomputeSpotting)
    ->Args({64, 48, 62})
    ->Args({128, 96, 250})
    ->Args({256, 192, 1000})
    ->Args({512, 384, 4000})
    ->Args({256, 192, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A recompute after a stack of each side has moved one hex, as a turn's moves make them: each
// iteration moves the two stacks on and the next one back.
void BM_RecomputeAfterMove(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    CBattleSpotting& battle = Battle(width, height, static_cast<int>(state.range(2)));
    // For each side the first stack from the middle of its columns with an empty hex below.
    std::vector<std::pair<CHexLocation, CHexLocation>> moves;
    for (int column : {width / 5, width - width / 5}) {
        for (int row = height / 2; row + 1 < height; ++row) {
            if (battle.GetStack(column, row) && !battle.GetStack(column, row + 1)) {
                moves.emplace_back(CHexLocation(column, row), CHexLocation(column, row + 1));
                break;
            }
        }
    }
    const auto move = [&battle](CHexLocation from, CHexLocation to) {
        CSelection all(battle.m_stacks.At(from.m_column, from.m_row).GetCount());
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = static_cast<int>(i) + 1;
        }
        battle.MoveEntries(from.m_column, from.m_row, to.m_column, to.m_row, all);
    };
    bool moved = false;
    for (auto _ : state) {
        for (const auto& [from, to] : moves) {
            moved ? move(to, from) : move(from, to);
        }
        moved = !moved;
        battle.RecomputeSpotting();
        benchmark::DoNotOptimize(battle.m_seen[0].Cells().data());
    }
    // The battle is left as the other benchmarks know it.
    if (moved) {
        for (const auto& [from, to] : moves) {
            move(to, from);
        }
        battle.RecomputeSpotting();
    }
}
BENCHMARK(BM_RecomputeAfterMove)
    ->Args({256, 192, 250})
    ->Args({256, 192, 1000})
    ->Args({256, 192, 4000})
    ->Unit(benchmark::kMicrosecond);

void BM_LineOfSight(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    CBattleSpotting& battle = Battle(width, height, static_cast<int>(state.range(2)));
    CRandom random(7);
    std::vector<std::pair<CHexLocation, CHexLocation>> pairs;
    pairs.reserve(1024);
    for (int i = 0; i < 1024; ++i) {
        pairs.emplace_back(CHexLocation(static_cast<int>(random.Next() * width),
                                        static_cast<int>(random.Next() * height)),
                           CHexLocation(static_cast<int>(random.Next() * width),
                                        static_cast<int>(random.Next() * height)));
    }
    std::size_t next = 0;
    int visible = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[next++ % pairs.size()];
        visible += battle.CheckLineOfSight(from.m_column, from.m_row, to.m_column, to.m_row, false)
                       ? 1
                       : 0;
    }
    benchmark::DoNotOptimize(visible);
    state.counters["visible"] = benchmark::Counter(visible, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LineOfSight)->Apply(Sizes);

}  // namespace
