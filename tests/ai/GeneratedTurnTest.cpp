// The computer opponent's turns on the benchmarks' generated battles, kept as they were played
// when these digests were taken: every step shown (with the global generator's state at it) and
// the battle saved after each phase. A faster search or a kept answer that took another step,
// drew once more or less or left another battle changes a digest.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "ai/AITurnController.h"
#include "ai/Battle.h"
#include "bench/ComputerBattle.h"
#include "tests/ai/BattleInvariants.h"
#include "tests/ai/RecordingPresenter.h"
#include "tests/ai/TextDigest.h"

namespace {

using fixture::Digest;

// No phase of these battles takes anywhere near this many steps.
constexpr int kStepLimit = 100000;

struct CGeneratedCase {
    int m_width;
    int m_height;
    int m_units;
    int m_phases;            // phases played, side 0's Movement phase first
    std::uint64_t m_digest;  // of every phase's trace and saved battle
};

void PrintTo(const CGeneratedCase& c, std::ostream* out) {
    *out << c.m_width << "x" << c.m_height << "/" << c.m_units;
}

// Plays the phases as the frame does, side 0's first as the benchmark plans it; answers the
// digest. `check` runs after every step and every phase advance.
std::uint64_t PlayPhases(const CGeneratedCase& c,
                         const std::function<void(CBattle&, const std::string&)>& check = {}) {
    CBattle battle;
    battle.m_aiParameters = CAIParameters();  // whatever main.ai the working folder holds
    bench::SetUpComputerBattle(battle, c.m_width, c.m_height, c.m_units);
    fixture::CGenerators{1778, 17, 23, 1, 5}.Into(battle);
    fixture::CRecordingPresenter presenter;
    CAITurnController controller(battle, presenter);
    std::uint64_t digest = Digest("");
    battle.FillDistanceGrid();
    battle.PlanOrders();
    int steps = 0;
    const auto afterStep = [&]() {
        if (check) {
            check(battle, "after step " + std::to_string(++steps));
        }
    };
    for (int phase = 0; phase < c.m_phases; ++phase) {
        EXPECT_GE(fixture::PlayComputerPhase(controller, presenter, kStepLimit, afterStep), 0)
            << "phase " << phase << " did not end";
        std::ostringstream saved;
        EXPECT_TRUE(battle.WriteBattle(saved));
        digest = Digest(presenter.Trace(), digest);
        digest = Digest(saved.str(), digest);
        presenter.m_events.clear();
        if (!fixture::NextPhase(battle)) {
            break;
        }
        afterStep();
    }
    return digest;
}

class GeneratedTurnTest : public testing::TestWithParam<CGeneratedCase> {};

}  // namespace

TEST_P(GeneratedTurnTest, TheTurnsArePlayedAsTheyWereRecorded) {
    EXPECT_EQ(PlayPhases(GetParam()), GetParam().m_digest);
}

// The hexes kept from the stacks' changes and the order areas made from them equal what a look at
// every hex gives, after every step; the looks change nothing of the play.
TEST_P(GeneratedTurnTest, WhatIsKeptOfTheStacksEqualsALookAtEveryHexAfterEveryStep) {
    const std::uint64_t digest =
        PlayPhases(GetParam(), [](CBattle& battle, const std::string& when) {
            fixture::CheckKeptHexes(battle, when);
            fixture::CheckRefreshAgainstPlainWalk(battle, when);
        });
    EXPECT_EQ(digest, GetParam().m_digest);
}

INSTANTIATE_TEST_SUITE_P(Bench, GeneratedTurnTest,
                         testing::Values(CGeneratedCase{32, 24, 50, 4, 18345902108053451269ull},
                                         CGeneratedCase{64, 48, 100, 4, 9593239553084738512ull},
                                         CGeneratedCase{128, 96, 250, 2, 11526014412290661640ull}),
                         [](const testing::TestParamInfo<CGeneratedCase>& info) {
                             return std::to_string(info.param.m_width) + "x" +
                                    std::to_string(info.param.m_height);
                         });
