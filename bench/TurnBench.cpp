// One Next Phase through the game's frame (headless, its window up, the phase box and reports
// answered at once, the auto save written atomically to a scratch file) on a generated battle of
// 120 x 80 hexes with 400 units a side, against the same phase on a second copy of the battle
// alone: AdvanceClock, CBattle::AdvancePhase and WriteBattle into an atomic file, in the same
// run. "frame_over_bare" is the share the frame adds; it should stay at or below 1.5.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "bench/LargeBattle.h"
#include "game/frame/MainFrame.h"
#include "platform/services/AtomicFileWriter.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"

namespace {

// The frame saves its battle as a plain battle file, as normal play does.
class CBenchFrame : public CMainFrame {
public:
    CBenchFrame() : CMainFrame("", 0, false, false, 0) {}
    bool StartUp() override { return true; }
    bool WriteFile(std::ostream& out) override { return GetBattle().WriteBattle(out); }
};

// The same generated battle, phased, both sides Manual, with turns enough for any run.
template <class Battle>
void MakeBattle(Battle& battle, const std::string& name) {
    CRandom random(23);
    bench::LoadGeneratedBattle(battle, name, bench::kLargeWidth, bench::kLargeHeight,
                               bench::BrigadeOrderOfBattle(bench::kLargeUnitsPerSide), random);
    bench::PlaceBrigades(battle, bench::kLargeWidth, bench::kLargeHeight, random, 12);
    battle.m_optionalRules |= kPhasedPlayRule;
    battle.m_clock.m_lastTurn = 1000000;
}

CBenchFrame& Frame() {
    static std::unique_ptr<CBenchFrame> frame = [] {
        auto made = std::make_unique<CBenchFrame>();
        if (!made->CreateFrame("vondra", {0, 0, 1024, 768})) {
            std::abort();
        }
        bench::HeadlessApp().SetMainWindow(made.get());
        made->Show(true);
        MakeBattle(made->GetBattle(), "turn-frame");
        made->SetFileName((bench::Scratch().m_path / "frame.btl").string());
        bench::HeadlessApp().ProcessPending();
        return made;
    }();
    return *frame;
}

CBattle& Bare() {
    static std::unique_ptr<CBattle> battle = [] {
        auto made = std::make_unique<CBattle>();
        MakeBattle(*made, "turn-bare");
        return made;
    }();
    return *battle;
}

void BM_NextPhaseAgainstBareAdvance(benchmark::State& state) {
    bench::HeadlessApp();
    platform::GetUiHooks().dialogOpened = [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); };
    platform::GetUiHooks().messageBox = [](const std::string&, const std::string&,
                                           unsigned) -> std::optional<int> { return 1; };
    CBenchFrame& frame = Frame();
    CBattle& bare = Bare();
    const std::string barePath = (bench::Scratch().m_path / "bare.btl").string();
    double through = 0;
    double alone = 0;
    bool saved = true;
    for (auto _ : state) {
        double start = bench::ThreadSeconds();
        frame.ExecuteCommand(kCommandNextPhase);
        through += bench::ThreadSeconds() - start;

        start = bench::ThreadSeconds();
        bare.AdvanceClock();
        CPhaseChanges changes;
        benchmark::DoNotOptimize(bare.AdvancePhase(changes));
        platform::AtomicFileWriter writer(barePath);
        saved = saved && bare.WriteBattle(writer.GetStream()) && writer.Close() && writer.Commit();
        alone += bench::ThreadSeconds() - start;
    }
    platform::GetUiHooks() = {};
    const double runs = static_cast<double>(state.iterations());
    state.counters["saved"] = saved ? 1 : 0;
    state.counters["turn"] = frame.GetBattle().m_clock.m_turn;
    state.counters["frame_ms"] = 1000 * through / runs;
    state.counters["bare_ms"] = 1000 * alone / runs;
    state.counters["frame_over_bare"] = alone > 0 ? through / alone : 0;
}
BENCHMARK(BM_NextPhaseAgainstBareAdvance)->Unit(benchmark::kMillisecond);

}  // namespace
