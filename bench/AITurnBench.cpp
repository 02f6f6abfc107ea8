// The computer opponent's turn on generated battles from 32 x 24 with 50 units a side to
// 512 x 384 with 4000 (bench/ComputerBattle.h). A computer turn is the planning of side 0's
// Movement phase and its whole run of steps, movement, fire and melee, with the presenter going
// on at once. The phase end on the same battle runs beside it, as the measure
// the turn is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "ai/AIPresenter.h"
#include "ai/AITurnController.h"
#include "ai/Battle.h"
#include "bench/BattlePosition.h"
#include "bench/ComputerBattle.h"
#include "bench/SetUpsBySize.h"

namespace {

// Goes on at once; times each step and counts them.
class CTimingPresenter : public CAIPresenter {
public:
    void ShowOrderForReview(const CAIOrder&, const CAIOrderList&) override {}
    void StepsBegun() override {}
    void MovementStepped(const CHexList&, const CHexList&, const CText&) override {}
    void FireChosen(CHexLocation, CHexLocation, int) override {}
    void MeleeChosen(CHexLocation) override {}
    void ShowNarrative(AIStepKind, const CText&, CHexLocation) override { ++m_steps; }
    void FireResolved(CHexLocation, CHexLocation, const CText&) override {}
    void MeleeResolved(CHexLocation, const CText&) override {}
    void ShowResult(AIStepKind, const CText&, CHexLocation) override {}
    void ShowCompleted() override {}
    void AutomaticFireChosen(CHexLocation, CHexLocation, bool) override {}
    void AutomaticFireResolved(CHexLocation, CHexLocation, const CText&, const CText&) override {}
    void WaitStepDelay() override {}
    void AdvancePhase() override { m_advanced = true; }

    long long m_steps = 0;
    bool m_advanced = false;
};

struct CSetUp {
    std::unique_ptr<CBattle> m_battle;
    bench::CBattlePosition m_start;
};

void MakeSetUp(CSetUp& setUp, int width, int height, int units) {
    setUp.m_battle = std::make_unique<CBattle>();
    bench::SetUpComputerBattle(*setUp.m_battle, width, height, units);
    setUp.m_start.Take(*setUp.m_battle);
}

CSetUp& SetUp(int width, int height, int units) {
    static bench::CSetUpsBySize<CSetUp> setUps;
    return setUps.Get(width, height, units, MakeSetUp);
}

// The battle as it was set up, the computer opponent's state of the turn included.
void Restore(CSetUp& setUp) {
    CBattle& battle = *setUp.m_battle;
    setUp.m_start.Restore(battle);
    battle.m_objectiveRandom->SetSeed(1);
    battle.EmptyOrders(battle.m_clock.m_side);
    battle.ResetMovementState();
    battle.ResetFireTried();
    battle.ResetMeleeTried();
    battle.ClearMeleeChoice();
    battle.m_reinforcementsPending = true;
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({64, 48, 100})->Args({128, 96, 250})->Args({256, 192, 1000});
    // Each size from 128 x 96 on is four times the battle before it.
    bench->Args({512, 384, 4000});
    bench->Unit(benchmark::kMillisecond);
}

// Planning and the whole run of steps of side 0's Movement phase.
void BM_ComputerTurn(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    long long steps = 0;
    long long searches = 0;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(setUp);
        CTimingPresenter presenter;
        CAITurnController controller(battle, presenter);
        const long long searchesBefore = battle.m_searchCount;
        state.ResumeTiming();
        battle.FillDistanceGrid();
        battle.PlanOrders();
        controller.BeginTurn();
        while (!presenter.m_advanced && controller.IsRunning()) {
            const auto begun = std::chrono::steady_clock::now();
            controller.Continue();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - begun;
            worst = std::max(worst, took.count());
        }
        steps += presenter.m_steps;
        searches += battle.m_searchCount - searchesBefore;
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["paths"] =
        benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_ComputerTurn)->Apply(Sizes);

// The start of a Movement phase on the same battle: the measure of the turn.
void BM_RunPhaseEnd(benchmark::State& state) {
    CSetUp& setUp = SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2)));
    CBattle& battle = *setUp.m_battle;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(setUp);
        state.ResumeTiming();
        CHexList redraw;
        CHexList retreat;
        CPositionList arrivals;
        CPositionList releases;
        benchmark::DoNotOptimize(battle.RunPhaseEnd(redraw, retreat, arrivals, releases));
    }
}
BENCHMARK(BM_RunPhaseEnd)->Apply(Sizes);

}  // namespace
