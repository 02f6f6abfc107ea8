// The unit palette's refill on a large scenario against one plain fill of the same order of
// battle, in one run with the ratio reported: a 200 x 150 map with 3,000 placed entries and 50
// reinforcement groups holding the remaining units.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "engine/GameInfo.h"
#include "game/OrgTreeCtrl.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "scenario_editor/ScenarioDialogTemplates.h"
#include "scenario_editor/UnitDialog.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kPlaced = 3000;
constexpr int kGroups = 50;

platform::Application& App() {
    static platform::Application* app = [] {
        auto* made = new platform::Application;
        std::string error;
        if (!made->Start(std::make_unique<platform::HeadlessBackend>(), &error)) {
            std::abort();
        }
        RegisterScenarioDialogTemplates();
        return made;
    }();
    return *app;
}

// Two sides of 1,600 units: the first 3,000 units and leaders placed three to a hex, each side
// on its own half, the rest spread over the groups.
CBattle& Scenario() {
    static CBattle* battle = [] {
        auto* made = new CBattle;
        CRandom random(7);
        bench::LoadGeneratedBattle(*made, "scenario-editor", kWidth, kHeight,
                                   bench::BrigadeOrderOfBattle(1600), random);
        CUnitList units;
        made->m_oob.CollectUnits(units);
        std::vector<std::unique_ptr<CReinforcementGroup>> groups(kGroups);
        for (auto& group : groups) {
            group = std::make_unique<CReinforcementGroup>();
        }
        int placed = 0;
        int sideCounts[2] = {0, 0};
        int grouped = 0;
        for (const auto& unit : units) {
            COobNode* node = unit.m_item;
            if (node->GetType() == kOobSupplyWagon) {
                continue;
            }
            if (placed < kPlaced) {
                const int side = node->m_side == 1 ? 1 : 0;
                const int slot = sideCounts[side]++ / 3;
                const int column = side * kWidth / 2 + slot % (kWidth / 2);
                const int row = (slot / (kWidth / 2)) % kHeight;
                made->PlaceEntry(CStackEntry(node), column, row);
                ++placed;
            } else {
                AppendStackEntry(groups[static_cast<std::size_t>(grouped++ % kGroups)]->m_entries,
                                 CStackEntry(node));
            }
        }
        for (auto& group : groups) {
            made->m_reinforcements.Append(std::move(group));
        }
        return made;
    }();
    return *battle;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_RefillAgainstFill(benchmark::State& state) {
    App();
    CBattle& battle = Scenario();
    CUnitDialog palette(&battle);
    if (!palette.CreateModeless(nullptr, false) || !palette.GetTree()) {
        state.SkipWithError("the palette could not be made");
        return;
    }
    COrgTreeCtrl plain("Available Organizations", &battle.m_oob.GetTopLevel());
    plain.SetSplitBySide(true);
    plain.SetUnitsSelectable(true);
    plain.CreateIndex();
    double refill = 0;
    double fill = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        palette.Refill();
        const auto middle = std::chrono::steady_clock::now();
        plain.Fill();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(palette.GetTree()->GetCount());
        benchmark::DoNotOptimize(plain.GetCount());
        refill += Seconds(middle - start);
        fill += Seconds(end - middle);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["refill_ms"] = 1000 * refill / runs;
    state.counters["fill_ms"] = 1000 * fill / runs;
    state.counters["refill_over_fill"] = fill > 0 ? refill / fill : 0;
    state.counters["items_left"] = static_cast<double>(palette.GetTree()->GetCount());
    state.counters["items_filled"] = static_cast<double>(plain.GetCount());
}
BENCHMARK(BM_RefillAgainstFill)->Unit(benchmark::kMillisecond);

}  // namespace
