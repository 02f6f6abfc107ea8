// Next Stack through the game's frame on a generated battle of 120 x 80 hexes with 400 units a
// side, in a fire phase where no unit can act (every call sweeps the whole map and ends with
// the "All units have been considered" box, answered at once), against the bare sweep of
// FindNextUnitToAct on the same battle in the same run. "frame_over_bare" is the share the
// frame adds; it should stay at or below 1.2.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "bench/LargeBattle.h"
#include "game/frame/MainFrame.h"
#include "game/frame/MainFrameView.h"
#include "platform/ui/UiHooks.h"

namespace {

using bench::kLargeHeight;
using bench::kLargeWidth;
using bench::ThreadSeconds;

// The frame (never shown) on the generated battle, phased, in the Defensive Fire phase.
CMainFrame& Frame() {
    static std::unique_ptr<CMainFrame> frame = [] {
        auto made = std::make_unique<CMainFrame>("", 0, false, false, 0);
        CBattle& battle = made->GetBattle();
        CRandom random(11);
        bench::LoadGeneratedBattle(battle, "next-stack", kLargeWidth, kLargeHeight,
                                   bench::BrigadeOrderOfBattle(bench::kLargeUnitsPerSide), random);
        bench::PlaceBrigades(battle, kLargeWidth, kLargeHeight, random, 12);
        battle.m_optionalRules |= kPhasedPlayRule;
        battle.m_clock.m_phase = kDefensiveFirePhase;
        return made;
    }();
    return *frame;
}

void BM_NextStackAgainstBareSweep(benchmark::State& state) {
    bench::HeadlessApp();
    platform::GetUiHooks().messageBox = [](const std::string&, const std::string&,
                                           unsigned) -> std::optional<int> { return 1; };
    CMainFrame& frame = Frame();
    CBattle& battle = frame.GetBattle();
    const bool moveMode = frame.IsMoveMode();
    double through = 0;
    double bare = 0;
    int found = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        frame.ExecuteCommand(kCommandNextStack);
        through += ThreadSeconds() - start;
        start = ThreadSeconds();
        const CHexLocation next = battle.FindNextUnitToAct(moveMode);
        bare += ThreadSeconds() - start;
        found += next.IsNone() ? 0 : 1;
    }
    platform::GetUiHooks().messageBox = nullptr;
    const double runs = static_cast<double>(state.iterations());
    state.counters["found"] = found;
    state.counters["frame_ms"] = 1000 * through / runs;
    state.counters["bare_ms"] = 1000 * bare / runs;
    state.counters["frame_over_bare"] = bare > 0 ? through / bare : 0;
}
BENCHMARK(BM_NextStackAgainstBareSweep)->Unit(benchmark::kMillisecond);

}  // namespace
