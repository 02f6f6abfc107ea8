// The computer opponent's turn on generated battles from 32 x 24 with 50 units a side to
// 256 x 192 with 1000: armies of divisions, brigades and regiments facing each other across the
// middle of the map (each side's within 12 columns of an 8-column gap), one objective for every
// 500 hexes, held by the side on whose 40 per cent of the columns it lies; side 0 attacks, side
// 1 defends, both under Automatic control, unphased, by day. A computer turn is the planning of
// side 0's Movement phase and its whole run of steps, movement, fire and melee, with the
// presenter going on at once. The phase end on the same battle runs beside it, as the measure
// the turn is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "ai/AIPresenter.h"
#include "ai/AITurnController.h"
#include "ai/Battle.h"
#include "bench/BattlePosition.h"
#include "bench/GeneratedBattle.h"

namespace {

// Each side: an army leader over divisions of three brigades; a brigade is a leader, three
// regiments of a colonel and three line infantry units, a battery and a train; the side's army
// wagons last.
std::string ArmyOrderOfBattle(int unitsPerSide) {
    std::ostringstream text;
    text << "1 generated divisions\n";
    int number = 0;
    for (const char* side : {"American", "British"}) {
        text << side << " A Army\n\tBegin\n\tL 4 4 1 General\n";
        int placed = 0;
        for (int division = 0; placed < unitsPerSide; ++division) {
            text << "\tD Division " << division << "\n\t\tBegin\n\t\tL 3 3 2 Major General "
                 << division << "\n";
            for (int b = 0; b < 3 && placed < unitsPerSide; ++b) {
                const int brigade = division * 3 + b;
                text << "\t\tB Brigade " << brigade << "\n\t\t\tBegin\n\t\t\tL 3 3 3 Brigadier "
                     << brigade << "\n";
                for (int r = 0; r < 3 && placed < unitsPerSide; ++r) {
                    text << "\t\t\tR Regiment " << brigade * 3 + r
                         << "\n\t\t\t\tBegin\n\t\t\t\tL 2 2 4 Colonel " << brigade * 3 + r << "\n";
                    for (int u = 0; u < 3 && placed < unitsPerSide; ++u, ++placed) {
                        text << "\t\t\t\tU 400 3 I M " << ++number << " 3 1 Unit " << placed
                             << "\n";
                    }
                    text << "\t\t\t\tEnd\n";
                }
                if (placed < unitsPerSide) {
                    text << "\t\t\tU 6 3 A S " << ++number << " 3 2 Battery " << placed++ << "\n";
                }
                text << "\t\t\tS 20 " << ++number << " Train " << brigade << "\n\t\t\tEnd\n";
            }
            text << "\t\tEnd\n";
        }
        text << "\tEnd\n";
    }
    text << "American S 40 1 Wagons\nBritish S 40 2 Wagons\n";
    return text.str();
}

// One objective for every 500 hexes at random places; a side holds those on its 40 per cent.
void PlaceObjectives(CBattle& battle, int width, int height, CRandom& random) {
    for (int i = 0; i < width * height / 500; ++i) {
        const int column = std::min(width - 1, static_cast<int>(random.Next() * width));
        const int row = std::min(height - 1, static_cast<int>(random.Next() * height));
        CObjective& objective = battle.m_objectives.At(column, row);
        objective.m_value = 10;
        objective.m_owner = column < width * 2 / 5 ? 0 : column >= width - width * 2 / 5 ? 1 : -1;
    }
}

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

CSetUp& SetUp(int width, int height, int units) {
    static std::map<std::tuple<int, int, int>, CSetUp> setUps;
    CSetUp& setUp = setUps[{width, height, units}];
    if (setUp.m_battle) {
        return setUp;
    }
    CRandom random(width * 1000 + units);
    setUp.m_battle = std::make_unique<CBattle>();
    CBattle& battle = *setUp.m_battle;
    bench::LoadGeneratedBattle(battle, "ai-" + std::to_string(width) + "-" + std::to_string(units),
                               width, height, ArmyOrderOfBattle(units), random);
    battle.m_clock.m_lastTurn = 1000000;
    battle.m_optionalRules = 0x84;
    battle.m_artilleryAmmunition = {1000, 1000};
    battle.m_aiValues = {kAttack, kDefend};
    bench::PlaceBrigades(battle, width, height, random, 12);
    PlaceObjectives(battle, width, height, random);
    battle.SetAutomaticControl(0, false);
    battle.SetAutomaticControl(1, false);
    setUp.m_start.Take(battle);
    return setUp;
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
