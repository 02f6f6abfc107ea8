// The artillery dialog's fill on a generated battle of 120 x 80 hexes with 400 units a side, 60
// of them batteries, every enemy hex spotted, against a plain loop that makes the same
// CanUnitFire and CanFire calls. "fill_ms" is the absolute time of one fill; "fill_over_bare"
// the share the list itself adds (the calls are the same).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "bench/LargeBattle.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/InfoDialogTemplates.h"

namespace {

using bench::ThreadSeconds;

constexpr int kWidth = bench::kLargeWidth;
constexpr int kHeight = bench::kLargeHeight;

// Three units in every twenty are batteries.
bool ThreeInTwenty(int placed, int) {
    return placed % 20 < 3;
}

CBattle& Battle() {
    static std::unique_ptr<CBattle> battle = [] {
        auto made = std::make_unique<CBattle>();
        CRandom random(7);
        bench::LoadGeneratedBattle(
            *made, "art-dialog", kWidth, kHeight,
            bench::BrigadeOrderOfBattle(bench::kLargeUnitsPerSide, ThreeInTwenty), random);
        made->m_optionalRules = 0x84;  // unphased
        made->m_artilleryAmmunition = {1000, 1000};
        bench::PlaceBrigades(*made, kWidth, kHeight, random, 12);
        for (int column = 0; column < kWidth; ++column) {
            for (int row = 0; row < kHeight; ++row) {
                made->m_seen[0].At(column, row) = 1;
            }
        }
        return made;
    }();
    return *battle;
}

struct Entry {
    int position;
    CHexLocation hex;
    bool hasTarget;
};

// The dialog's calls without the dialog: the guns of the side to move that can fire, then each
// spotted enemy hex tried by every gun not yet marked.
std::size_t PlainFill(CBattle& battle, std::vector<Entry>& entries) {
    entries.clear();
    const int side = battle.m_clock.m_side;
    for (int column = 0; column < kWidth; ++column) {
        for (int row = 0; row < kHeight; ++row) {
            if (battle.GetOccupyingSide(column, row) != side) {
                continue;
            }
            int position = 0;
            for (const CStackEntry& entry : *battle.GetStackList(column, row)) {
                ++position;
                if (entry.IsArtilleryOrGun() && battle.CanUnitFire(entry, false)) {
                    entries.push_back({position, CHexLocation(column, row), false});
                }
            }
        }
    }
    const int enemy = OtherSide(side);
    for (int column = 0; column < kWidth; ++column) {
        for (int row = 0; row < kHeight; ++row) {
            if (battle.GetOccupyingSide(column, row) != enemy ||
                battle.m_seen[static_cast<std::size_t>(side)].At(column, row) != 1) {
                continue;
            }
            for (Entry& entry : entries) {
                if (!entry.hasTarget && battle.CanFire(entry.hex, CHexLocation(column, row),
                                                       {entry.position}, false, false)) {
                    entry.hasTarget = true;
                }
            }
        }
    }
    return entries.size();
}

void BM_ArtDialogFillAgainstPlainCalls(benchmark::State& state) {
    bench::HeadlessApp();
    RegisterInfoDialogTemplates();
    CBattle& battle = Battle();
    CArtDialog dialog(battle, nullptr, nullptr);
    if (!dialog.Create(nullptr)) {
        std::abort();
    }
    std::vector<Entry> entries;
    double fill = 0;
    double bare = 0;
    std::size_t guns = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        benchmark::DoNotOptimize(dialog.Fill());
        fill += ThreadSeconds() - start;
        start = ThreadSeconds();
        guns = PlainFill(battle, entries);
        bare += ThreadSeconds() - start;
    }
    int marked = 0;
    for (const Entry& entry : entries) {
        marked += entry.hasTarget ? 1 : 0;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["guns"] = static_cast<double>(guns);
    state.counters["with_target"] = marked;
    state.counters["fill_ms"] = 1000 * fill / runs;
    state.counters["bare_ms"] = 1000 * bare / runs;
    state.counters["fill_over_bare"] = bare > 0 ? fill / bare : 0;
    dialog.Destroy();
}
BENCHMARK(BM_ArtDialogFillAgainstPlainCalls)->Unit(benchmark::kMillisecond);

}  // namespace
