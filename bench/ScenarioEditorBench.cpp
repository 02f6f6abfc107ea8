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
#include "display/windows/MapWindow.h"
#include "engine/GameInfo.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/ui/ListBox.h"
#include "scenario_editor/dialogs/ScenarioDialogTemplates.h"
#include "scenario_editor/dialogs/ScriptDialog.h"
#include "scenario_editor/dialogs/ScriptDialogTemplates.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"
#include "scenario_editor/lines/ScriptOrderLines.h"

namespace {

// Times two editor dialogs against plain controls doing comparable work, and reports each pair as
// a ratio taken within one run. Both benchmarks first start one shared application, then use one
// shared battle; the first request builds each, and they are kept for the rest of the program.
// Inside each iteration, clock readings split the dialog's part from the plain control's, and the
// sums become counters after the loop. The script benchmark also writes its orders into the shared
// battle, so the battle is not read-only between benchmarks.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kPlaced = 3000;
constexpr int kGroups = 50;
constexpr int kScriptOrders = 1000;

platform::Application& App() {
    // The initialiser runs at the first call only, so the start and both template registrations
    // happen once however often a benchmark asks. The object is never deleted and so outlives
    // every benchmark.
    static platform::Application* app = [] {
        auto* made = new platform::Application;
        std::string error;
        if (!made->Start(std::make_unique<platform::HeadlessBackend>(), &error)) {
            // The caller gets a reference and has no way to learn of a failed start, so the
            // program ends here.
            std::abort();
        }
        RegisterScenarioDialogTemplates();
        RegisterScriptDialogTemplates();
        return made;
    }();
    return *app;
}

// Two sides of 1,600 units: the first 3,000 units and leaders placed three to a hex, each side
// on its own half, the rest spread over the groups.
CBattle& Scenario() {
    // Google Benchmark may call a benchmark function several times to settle its iteration count;
    // the static keeps the costly set-up to one build.
    static CBattle* battle = [] {
        auto* made = new CBattle;
        CRandom random(7);
        bench::LoadGeneratedBattle(*made, "scenario-editor", kWidth, kHeight,
                                   bench::BrigadeOrderOfBattle(1600), random);
        CUnitList units;
        made->m_oob.CollectUnits(units);
        // The vector starts with 50 null pointers, so each needs a group before the loop below
        // appends entries through it.
        std::vector<std::unique_ptr<CReinforcementGroup>> groups(kGroups);
        for (auto& group : groups) {
            group = std::make_unique<CReinforcementGroup>();
        }
        int placed = 0;
        int sideCounts[2] = {0, 0};
        int grouped = 0;
        for (const auto& unit : units) {
            COobNode* node = unit.m_item;
            // Wagons are passed over before any counting, so they take up neither a place on the
            // map nor a turn among the groups.
            if (node->GetType() == kOobSupplyWagon) {
                continue;
            }
            if (placed < kPlaced) {
                const int side = node->m_side == 1 ? 1 : 0;
                // The count before the increment gives the slot, so three entries share one. Side
                // 1's entry with count 301 gets slot 100, hence column 100 + 0 and row 1. Even
                // 3,000 entries on one side reach only slot 999, row 9, well inside the map.
                const int slot = sideCounts[side]++ / 3;
                const int column = side * kWidth / 2 + slot % (kWidth / 2);
                const int row = (slot / (kWidth / 2)) % kHeight;
                made->PlaceEntry(CStackEntry(node), column, row);
                ++placed;
            } else {
                // Entries are dealt out in rotation: the first goes to group 0, the fiftieth to
                // group 49, the next to group 0 again.
                AppendStackEntry(groups[static_cast<std::size_t>(grouped++ % kGroups)]->m_entries,
                                 CStackEntry(node));
            }
        }
        // The groups are handed over only once filled, since the move leaves null pointers in the
        // vector.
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
        // One reading ends the refill and starts the plain fill, so no time falls between the two
        // spans.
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

// A script of 1,000 orders for the first units, one a minute, in the editor's order.
void FillScript(CBattle& battle, CAIScript& script, bool reversed) {
    // Emptying the script first lets the same one be filled again, in each iteration or each call
    // of the benchmark, without piling up orders.
    script.m_entries.RemoveAll();
    CUnitList units;
    battle.m_oob.CollectUnits(units);
    CGameTime time(1776, 5, 3, 6, 0);
    int count = 0;
    for (const auto& unit : units) {
        // The check comes before the increment, so the body sees 1 to 1,000 and the loop stops at
        // the next unit. With fewer units the script is simply shorter.
        if (count++ == kScriptOrders) {
            break;
        }
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = unit.m_item;
        entry->m_time = time;
        // The types cycle through 1, 2, 3, 4, 0.
        entry->m_type = count % 5;
        time.AddMinutes(1);
        if (reversed) {
            // Times still rise as entries are made, but each goes in ahead of the earlier ones, so
            // the latest order ends up first.
            script.m_entries.InsertFront(std::move(entry));
        } else {
            script.m_entries.Append(std::move(entry));
        }
    }
}

// Showing an ordered script (the order check, then one line per order) against adding the same
// lines to a plain list; the re-sort of the script given the wrong way round is reported too.
void BM_ShowScriptAgainstListing(benchmark::State& state) {
    App();
    CBattle& battle = Scenario();
    CMapWindow map(&battle);
    battle.m_scripts.resize(1);
    FillScript(battle, battle.m_scripts[0], false);
    CScriptDialog dialog(battle, map, nullptr, nullptr, nullptr, nullptr);
    if (!dialog.CreateModeless(nullptr, false)) {
        state.SkipWithError("the script dialog could not be made");
        return;
    }
    // The texts are made before the timing, so the plain list's share is only clearing and adding.
    std::vector<std::string> lines;
    for (const CAIScriptEntry& entry : battle.m_scripts[0].m_entries) {
        lines.push_back(ScriptOrderLine(entry));
    }
    platform::ListBox plain;
    // Kept apart from the battle's scripts, so sorting it leaves the script on show alone.
    CAIScript reversed;
    double show = 0;
    double list = 0;
    double resort = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        dialog.Fill();
        const auto middle = std::chrono::steady_clock::now();
        plain.ResetContent();
        for (const std::string& line : lines) {
            plain.AddString(line);
        }
        const auto end = std::chrono::steady_clock::now();
        // The pause keeps the refill out of the benchmark's own time; the sums below rest on their
        // own clock readings. The refill is needed each time because the previous sort has already
        // put the entries in order.
        state.PauseTiming();
        FillScript(battle, reversed, true);
        state.ResumeTiming();
        const auto sortStart = std::chrono::steady_clock::now();
        SortScriptEntries(reversed);
        resort += Seconds(std::chrono::steady_clock::now() - sortStart);
        benchmark::DoNotOptimize(plain.GetCount());
        show += Seconds(middle - start);
        list += Seconds(end - middle);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["show_ms"] = 1000 * show / runs;
    state.counters["list_ms"] = 1000 * list / runs;
    state.counters["show_over_list"] = list > 0 ? show / list : 0;
    state.counters["resort_reversed_ms"] = 1000 * resort / runs;
    // The number of lines really listed, which shows whether the script reached its full 1,000.
    state.counters["orders"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ShowScriptAgainstListing)->Unit(benchmark::kMillisecond);

}  // namespace
