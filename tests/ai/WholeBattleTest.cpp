// The demo battles played from the scenario to their end through the battle object alone, by
// the fixed script of engine/testing/ScriptedBattle.h: Tarrow unphased, Corran phased, and the
// winter battle (the river frozen, so that the armies meet in melee) both ways, also with a
// British picket cut off among the American outposts.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "engine/testing/ScriptedBattle.h"
#include "tests/ai/BattleInvariants.h"

namespace {

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";

using fixture::CGenerators;

// A British company placed in the winter battle among six American outposts, one in each hex
// around it: four units, and two leaders in the hexes that two of the units face, so that a
// leader lost to fire leaves no way out. The units stand disrupted and cannot melee it in the
// first American turn; at the first British phase start it is cut off from every supply source.
constexpr const char* kPicket =
    "1 3.2.3.2 16 16 380 0 0 0 3 14\n"
    "1 1.2.3.2 8 2 400 0 0 2048 3 13\n"
    "1 1.2.3.3 2 2 300 0 0 2048 4 13\n"
    "1 1.2.3.4 2 2 350 0 0 2048 4 14\n"
    "1 1.3.3 32 2 160 0 0 2048 3 15\n"
    "1 1.2.3.1 2 2 2 0 0 131072 2 14\n"
    "1 1.2.1 2 2 3 0 0 131072 2 13\n";

// The scenario text of "name.scn", with the picket's records after the thirteen header lines
// for "name.scn picket".
std::string ScenarioText(const std::string& scenario) {
    std::ifstream file(kData + "/" + scenario.substr(0, scenario.find(' ')), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    if (scenario.find(" picket") != std::string::npos) {
        std::size_t at = 0;
        for (int line = 0; line < 13 && at != std::string::npos; ++line) {
            at = content.find('\n', at);
            at = at == std::string::npos ? at : at + 1;
        }
        EXPECT_NE(at, std::string::npos);
        content.insert(at == std::string::npos ? content.size() : at, kPicket);
    }
    return content;
}

// The report lines that the phase ends and arrivals of a whole battle must show: every check
// that runs at the start of a Movement phase, the disruption check of the Offensive Fire Phase
// in phased play, the releases where the scenario schedules them and the isolation of the
// picket.
std::vector<std::string> ExpectedReports(const std::string& scenario) {
    std::vector<std::string> reports = {
        "***** Reinforcements have arrived *****\n",
        " units undisrupted out of ",
        " units rallied out of ",
        " units recovered all fatigue out of ",
        " units routed out of ",
        " units resupplied out of ",
        "***** Leaders that have been replaced *****\n",
    };
    if (scenario.starts_with("corran") || scenario.ends_with(" phased")) {
        reports.push_back(" units disrupted out of ");
    }
    if (scenario.starts_with("tarrow") || scenario.starts_with("corran")) {
        reports.push_back("***** Units that have been released *****\n");
    }
    if (scenario.find(" picket") != std::string::npos) {
        reports.push_back("***** The following units are isolated *****\n");
    }
    return reports;
}

// One battle played by the script, with the invariants checked after every order.
class CWholeBattle {
public:
    // "name.scn", or "name.scn phased" to play it in phases whatever the scenario says; "picket"
    // before "phased" adds the picket.
    explicit CWholeBattle(const std::string& scenario) {
        m_battle.SetDataFolder(kData);
        std::istringstream file(ScenarioText(scenario));
        CGenerators{1778, 17, 23, 1}.Into(m_battle);
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        m_started = m_battle.StartBattle(file, report, arrivals, releases, hexes);
        if (scenario.ends_with(" phased")) {
            m_battle.SetOptionalRules(m_battle.m_optionalRules | kPhasedPlayRule);
        }
        m_script.m_log = report.str();
        m_initial = fixture::Strengths(m_battle);
    }
    // Goes on from a saved battle.
    CWholeBattle(const std::string& saved, const CGenerators& generators,
                 std::array<long long, 2> initial) {
        m_battle.SetDataFolder(kData);
        std::istringstream in(saved);
        m_started = m_battle.ReadBattle(in);
        generators.Into(m_battle);
        m_initial = initial;
    }

    // Plays phase after phase; `atBoundary` is called at the start of each Movement phase, after
    // its checks, and may stop the battle there by answering false.
    void Play(const std::function<bool(CWholeBattle&)>& atBoundary = {}) {
        do {
            CheckInvariants();
            if (atBoundary && m_battle.m_clock.m_phase == kMovementPhase && m_phases > 0 &&
                !atBoundary(*this)) {
                return;
            }
            m_script.PlayPhase();
            ++m_phases;
        } while (m_script.NextPhase());
        CheckInvariants();
        m_over = true;
    }
    std::string Saved() const {
        std::ostringstream out;
        EXPECT_TRUE(m_battle.WriteBattle(out));
        return out.str();
    }

    void CheckInvariants() {
        ++m_checks;
        fixture::CheckStacksAndLosses(m_battle, m_initial,
                                      "after order " + std::to_string(m_script.m_orders));
    }

    CBattle m_battle;
    fixture::CBattleScript<CBattle> m_script{m_battle, [this] { CheckInvariants(); }};
    std::array<long long, 2> m_initial = {0, 0};
    bool m_started = false;
    bool m_over = false;
    int m_phases = 0;
    int m_checks = 0;
};

class WholeBattleTest : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(WholeBattleTest, TheDemoBattleIsPlayedToItsEnd) {
    CWholeBattle first(GetParam());
    ASSERT_TRUE(first.m_started);
    first.Play();
    EXPECT_TRUE(first.m_over);
    EXPECT_FALSE(first.m_battle.AdvanceClock()) << "the battle has ended";
    EXPECT_GT(first.m_script.m_orders, 40);
    EXPECT_GT(first.m_checks, first.m_script.m_orders) << "the invariants after every order";
    EXPECT_GT(first.m_battle.m_lossTallies[0] + first.m_battle.m_lossTallies[1], 0)
        << "there was fighting";
    if (std::string(GetParam()).starts_with("winter")) {
        EXPECT_NE(first.m_script.m_log.find("Defend force of "), std::string::npos) << "and melee";
    }
    // Reinforcements came and were placed, and every check of the phase ends had its say.
    EXPECT_GT(first.m_script.m_placed, 0);
    for (const std::string& report : ExpectedReports(GetParam())) {
        EXPECT_NE(first.m_script.m_log.find(report), std::string::npos) << report;
    }
    // The same seeds give the same battle.
    CWholeBattle second(GetParam());
    second.Play();
    EXPECT_EQ(second.m_script.m_log, first.m_script.m_log);
    EXPECT_EQ(second.Saved(), first.Saved());
}

TEST_P(WholeBattleTest, SavingAtAMovementPhaseAndGoingOnChangesNothing) {
    // Played through once, saved at the start of the fourth Movement phase.
    std::string saved;
    CGenerators generators;
    std::size_t logged = 0;
    int boundaries = 0;
    CWholeBattle through(GetParam());
    ASSERT_TRUE(through.m_started);
    through.Play([&](CWholeBattle& battle) {
        if (++boundaries == 4) {
            saved = battle.Saved();
            generators = CGenerators::Of(battle.m_battle);
            logged = battle.m_script.m_log.size();
        }
        return true;
    });
    ASSERT_FALSE(saved.empty());
    // Read back and played on from there.
    CWholeBattle resumed(saved, generators, through.m_initial);
    ASSERT_TRUE(resumed.m_started);
    EXPECT_EQ(resumed.Saved(), saved) << "the save reads back as it was written";
    resumed.Play();
    EXPECT_EQ(resumed.m_script.m_log, through.m_script.m_log.substr(logged));
    EXPECT_EQ(resumed.Saved(), through.Saved());
}

INSTANTIATE_TEST_SUITE_P(Demo, WholeBattleTest,
                         testing::Values("tarrow.scn", "corran.scn", "winter.scn",
                                         "winter.scn phased", "winter.scn picket",
                                         "winter.scn picket phased"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string name(info.param);
                             return name.substr(0, name.find('.')) +
                                    (name.find(" picket") != std::string::npos ? "Picket" : "") +
                                    (name.ends_with("phased") ? "Phased" : "");
                         });
