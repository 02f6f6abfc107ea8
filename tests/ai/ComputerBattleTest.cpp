// The demo battles played from the scenario to their end by the computer on both sides, through
// the turn controller as the frame drives it without a window: each phase's steps, then the
// clock, the battle's phase advance and the next side's turn, until the clock runs out.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/AITurnController.h"
#include "ai/Battle.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "tests/ai/BattleInvariants.h"
#include "tests/ai/RecordingPresenter.h"

namespace {

using fixture::CGenerators;

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";

// No phase of a demo battle takes anywhere near this many steps.
constexpr int kStepLimit = 20000;

// What the battle did, for the table of each case.
struct COutcome {
    bool m_closed = false;    // the attacker's units came nearer the defender's than they began
    bool m_fired = false;     // a computer fire was resolved
    bool m_meleed = false;    // a computer melee was resolved
    bool m_placed = false;    // a reinforcement group was placed
    bool m_scripted = false;  // an entry due after the start was applied
    friend bool operator==(const COutcome&, const COutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const COutcome& o) {
    return out << "closed " << o.m_closed << ", fired " << o.m_fired << ", meleed " << o.m_meleed
               << ", placed " << o.m_placed << ", scripted " << o.m_scripted;
}

// One way of playing a demo battle, and what it came to with the first and the second seeds.
struct CCase {
    const char* m_name;
    const char* m_scenario;
    bool m_phased = false;     // the rules word of the text gets the phased-play bit
    int m_fogSide = -1;        // the side that plays under fog of war
    bool m_commander = false;  // side 0 under Commander Control of two leaders
    std::array<COutcome, 2> m_outcomes = {};
};

void PrintTo(const CCase& c, std::ostream* out) {
    *out << c.m_name;
}

// The scenario's text; the rules word (the fifth number of its seventh line) with the phased
// play bit when asked, so that the battle is read as a phased one.
std::string ScenarioText(const CCase& c) {
    std::ifstream file(kData + "/" + c.m_scenario, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    if (!c.m_phased) {
        return content;
    }
    std::size_t begin = 0;
    for (int line = 0; line < 6; ++line) {
        begin = content.find('\n', begin) + 1;
    }
    const std::size_t end = content.find('\n', begin);
    std::istringstream fields(content.substr(begin, end - begin));
    std::array<long long, 6> values = {};
    for (long long& value : values) {
        fields >> value;
    }
    values[4] |= kPhasedPlayRule;
    std::ostringstream line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        line << (i ? " " : "") << values[i];
    }
    return content.replace(begin, end - begin, line.str());
}

// The two side-0 leaders a person commands in the Commander Control variant: the division's
// and the light horse's.
CUnitList CommanderLeaders(const CBattle& battle) {
    CUnitList leaders;
    for (const char* path : {"1.2.1", "1.3.1"}) {
        COobNode* node = battle.m_oob.FindByPath(CText(path));
        EXPECT_NE(node, nullptr) << path;
        if (node) {
            leaders.Append(node);
        }
    }
    return leaders;
}

// One demo battle played by the computer on both sides, with the invariants after every step.
class CComputerBattle {
public:
    CComputerBattle(const CCase& c, const CGenerators& generators) : m_case(c) {
        m_battle.SetDataFolder(kData);
        generators.Into(m_battle);
        std::istringstream in(ScenarioText(c));
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        const int mode0 = c.m_commander ? kCommanderControl : kAutomaticControl;
        m_started = m_battle.StartFromScenario(in, {mode0, kAutomaticControl},
                                               {c.m_fogSide == 0, c.m_fogSide == 1}, report,
                                               arrivals, releases, hexes);
        if (c.m_commander) {
            m_battle.SetCommanderLeaders(0, CommanderLeaders(m_battle));
        }
        m_log = report.str();
        m_initial = fixture::Strengths(m_battle);
        m_firstDistance = AttackerGap();
        m_startTime = m_battle.m_clock.m_time;
        for (const CAIScriptEntry& entry : m_battle.GetCurrentScript().m_entries) {
            m_laterEntries += entry.m_node && IsEarlier(m_startTime, entry.m_time) ? 1 : 0;
        }
    }
    // Goes on from a saved battle.
    CComputerBattle(const CCase& c, const std::string& saved, const CGenerators& generators,
                    std::array<long long, 2> initial)
        : m_case(c) {
        m_battle.SetDataFolder(kData);
        std::istringstream in(saved);
        m_started = m_battle.ReadBattle(in);
        generators.Into(m_battle);
        m_initial = initial;
    }

    // Plays phase after phase to the end; `atBoundary` is called at the start of each phase
    // after the first, once the phase has begun (its checks run, its side planned), and may stop
    // the battle there by answering false.
    void Play(const std::function<bool(CComputerBattle&)>& atBoundary = {}) {
        for (;;) {
            if (atBoundary && m_phases > 0 && !atBoundary(*this)) {
                return;
            }
            const int continues = fixture::PlayComputerPhase(m_controller, m_presenter, kStepLimit,
                                                             [this] { AfterStep(); });
            ASSERT_GE(continues, 0) << "the phase did not end: " << m_battle.GetTurnCaption();
            ++m_phases;
            if (!fixture::NextPhase(m_battle, &m_log)) {
                break;
            }
            AfterStep();
        }
        m_over = true;
    }

    std::string Saved() const {
        std::ostringstream out;
        EXPECT_TRUE(m_battle.WriteBattle(out));
        return out.str();
    }

    COutcome Outcome() const {
        COutcome outcome;
        outcome.m_closed = m_closest < m_firstDistance;
        outcome.m_fired = !m_presenter.Of(fixture::CPresented::kFireResolved).empty();
        outcome.m_meleed = !m_presenter.Of(fixture::CPresented::kMeleeResolved).empty();
        for (const fixture::CPresented& event : m_presenter.Of(fixture::CPresented::kNarrative)) {
            outcome.m_placed = outcome.m_placed ||
                               event.m_text.starts_with("Placing reinforcements") ||
                               event.m_text.starts_with("Movement at unknown location");
        }
        int later = 0;
        for (const CAIScriptEntry& entry : m_battle.GetCurrentScript().m_entries) {
            later += entry.m_node && IsEarlier(m_startTime, entry.m_time) ? 1 : 0;
        }
        outcome.m_scripted = later < m_laterEntries;
        return outcome;
    }

    CCase m_case;
    CBattle m_battle;
    fixture::CRecordingPresenter m_presenter;
    CAITurnController m_controller{m_battle, m_presenter};
    std::array<long long, 2> m_initial = {0, 0};
    bool m_started = false;
    bool m_over = false;
    int m_phases = 0;
    int m_steps = 0;
    std::string m_log;
    std::function<void(CBattle&)> m_eachStep;  // run after every step's checks

private:
    void AfterStep() {
        ++m_steps;
        const std::string when =
            "at step " + std::to_string(m_steps) + ", " + m_battle.GetTurnCaption().str();
        fixture::CheckStacksAndLosses(m_battle, m_initial, when);
        fixture::CheckComputerOrders(m_battle, when);
        MeasureApproach();
        if (m_eachStep) {
            m_eachStep(m_battle);
        }
    }

    // The attacking side (posture Attack or Attack (Extreme)); -1 when neither attacks.
    int AttackingSide() const {
        for (int side : {0, 1}) {
            const int posture = m_battle.m_aiValues[static_cast<std::size_t>(side)];
            if (posture == kAttack || posture == kAttackExtreme) {
                return side;
            }
        }
        return -1;
    }
    // How near the attacker's units stand to the defender's: the least distance between hexes
    // of their combat units.
    int AttackerGap() const {
        const int attacker = AttackingSide();
        if (attacker < 0) {
            return INT_MAX;
        }
        std::vector<CHexLocation> own;
        std::vector<CHexLocation> enemy;
        for (int c = 0; c < m_battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < m_battle.m_map.GetHeight(); ++r) {
                bool units = false;
                if (const CStackList* stack = m_battle.GetStackList(c, r)) {
                    for (const CStackEntry& entry : *stack) {
                        units = units || entry.IsCombatUnit();
                    }
                }
                if (!units) {
                    continue;
                }
                if (m_battle.IsHeldBy(c, r, attacker)) {
                    own.emplace_back(c, r);
                } else if (m_battle.IsHeldBy(c, r, OtherSide(attacker))) {
                    enemy.emplace_back(c, r);
                }
            }
        }
        int gap = INT_MAX;
        for (CHexLocation a : own) {
            for (CHexLocation e : enemy) {
                gap = std::min(gap, HexDistance(a, e));
            }
        }
        return gap;
    }
    void MeasureApproach() {
        if (m_firstDistance == INT_MAX) {
            m_firstDistance = AttackerGap();
        }
        m_closest = std::min(m_closest, AttackerGap());
    }

    CGameTime m_startTime;
    int m_laterEntries = 0;
    int m_firstDistance = INT_MAX;
    int m_closest = INT_MAX;
};

// Outcomes: closed, fired, meleed, placed, scripted. Only Tarrow and Corran have script entries
// due after the start, and they are applied only where the order of their organisation is
// issued after that time. Corran's attacker is given defence orders around its own objectives
// and never comes into contact.
const CCase kCases[] = {
    {"Tarrow",
     "tarrow.scn",
     false,
     -1,
     false,
     {COutcome{false, true, false, true, true}, COutcome{true, true, true, true, true}}},
    {"Corran",
     "corran.scn",
     false,
     -1,
     false,
     {COutcome{false, true, false, true, false}, COutcome{false, true, false, true, true}}},
    {"Winter",
     "winter.scn",
     false,
     -1,
     false,
     {COutcome{true, true, true, true, false}, COutcome{true, true, true, true, false}}},
    {"WinterPhased",
     "winter.scn",
     true,
     -1,
     false,
     {COutcome{true, true, false, true, false}, COutcome{true, true, true, true, false}}},
    {"TarrowBritishFog",
     "tarrow.scn",
     false,
     1,
     false,
     {COutcome{false, true, false, true, true}, COutcome{true, true, true, true, true}}},
    {"WinterCommander",
     "winter.scn",
     false,
     -1,
     true,
     {COutcome{true, true, true, true, false}, COutcome{true, true, true, true, false}}},
};

// A battle as it stood at the start of a phase: its text, the generators the text does not
// carry and how much the presenter had shown by then.
struct CBoundary {
    std::string m_saved;
    CGenerators m_generators;
    std::size_t m_shown = 0;
    int m_phase = 0;
    std::string m_caption;
};

CBoundary BoundaryOf(const CComputerBattle& battle) {
    return {battle.Saved(), CGenerators::Of(battle.m_battle), battle.m_presenter.m_events.size(),
            battle.m_battle.m_clock.m_phase, battle.m_battle.GetTurnCaption().str()};
}

// The trace of the events shown from `from` up to `to`.
std::string TraceBetween(const fixture::CRecordingPresenter& presenter, std::size_t from,
                         std::size_t to) {
    fixture::CRecordingPresenter part;
    part.m_events.assign(presenter.m_events.begin() + static_cast<std::ptrdiff_t>(from),
                         presenter.m_events.begin() + static_cast<std::ptrdiff_t>(to));
    return part.Trace();
}

// The first line where the two texts differ, both ways; empty when they are the same.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    for (int line = 1;; ++line) {
        std::string x;
        std::string y;
        const bool more = static_cast<bool>(std::getline(a, x));
        if (static_cast<bool>(std::getline(b, y)) != more || x != y) {
            return "line " + std::to_string(line) + ": [" + x + "] became [" + y + "]";
        }
        if (!more) {
            return {};
        }
    }
}

// Each phase boundary of the battle played with the seeds is saved and read into a new battle
// object with a new turn controller; the resumed battle must show what the uninterrupted one
// showed and reach the same text: over the next phase from every boundary (a piece of state lost
// at a read shows in the first phase that uses it, and every such phase follows some boundary),
// and to the end of the battle from the first boundary of each kind of phase (from every
// boundary with `allToTheEnd`).
void CheckResumedAtEveryBoundary(const CCase& c, const CGenerators& seeds,
                                 bool allToTheEnd = false) {
    CComputerBattle through(c, seeds);
    ASSERT_TRUE(through.m_started);
    std::vector<CBoundary> boundaries;
    through.Play([&](CComputerBattle& battle) {
        boundaries.push_back(BoundaryOf(battle));
        return true;
    });
    ASSERT_TRUE(through.m_over);
    std::array<bool, 4> playedOut = {};
    for (std::size_t k = 0; k < boundaries.size(); ++k) {
        const CBoundary& at = boundaries[k];
        const bool toTheEnd =
            !std::exchange(playedOut[static_cast<std::size_t>(at.m_phase) % playedOut.size()],
                           true) ||
            allToTheEnd;
        const bool last = toTheEnd || k + 1 == boundaries.size();
        CComputerBattle resumed(c, at.m_saved, at.m_generators, through.m_initial);
        ASSERT_TRUE(resumed.m_started) << at.m_caption;
        resumed.Play([&](CComputerBattle& battle) { return toTheEnd || battle.m_phases < 1; });
        const std::size_t shown =
            last ? through.m_presenter.m_events.size() : boundaries[k + 1].m_shown;
        EXPECT_EQ(FirstDifference(TraceBetween(through.m_presenter, at.m_shown, shown),
                                  resumed.m_presenter.Trace()),
                  "")
            << "resumed at " << at.m_caption;
        EXPECT_EQ(
            FirstDifference(last ? through.Saved() : boundaries[k + 1].m_saved, resumed.Saved()),
            "")
            << "resumed at " << at.m_caption;
    }
}

class ComputerBattleTest : public testing::TestWithParam<CCase> {
protected:
    void SetUp() override {
        SetCalendarClock([] { return 1778; });
    }
    void TearDown() override { SetCalendarClock({}); }
};

}  // namespace

TEST_P(ComputerBattleTest, TheBattleIsPlayedToItsEndTheSameWayForTheSameSeeds) {
    const CGenerators seeds{1778, 17, 23, 1, 5};
    CComputerBattle first(GetParam(), seeds);
    ASSERT_TRUE(first.m_started);
    first.Play();
    ASSERT_TRUE(first.m_over);
    EXPECT_FALSE(first.m_battle.AdvanceClock()) << "the battle has ended";
    EXPECT_GT(first.m_steps, 100);
    EXPECT_GT(first.m_battle.m_lossTallies[0] + first.m_battle.m_lossTallies[1], 0)
        << "there was fighting";
    if (GetParam().m_commander) {
        EXPECT_FALSE(first.m_presenter.Of(fixture::CPresented::kReview).empty())
            << "the commander's leaders reviewed their orders";
    }

    EXPECT_EQ(first.Outcome(), GetParam().m_outcomes[0]);

    CComputerBattle again(GetParam(), seeds);
    again.Play();
    EXPECT_EQ(again.m_presenter.Trace(), first.m_presenter.Trace());
    EXPECT_EQ(again.Saved(), first.Saved());

    CComputerBattle other(GetParam(), CGenerators{1812, 17, 23, 1, 5});
    other.Play();
    EXPECT_TRUE(other.m_over);
    EXPECT_EQ(other.Outcome(), GetParam().m_outcomes[1]);
    EXPECT_NE(other.m_presenter.Trace(), first.m_presenter.Trace());
}

TEST_P(ComputerBattleTest, SavingAtTheThirdMovementPhaseAndGoingOnChangesNothing) {
    const CGenerators seeds{1778, 17, 23, 1, 5};
    std::string saved;
    CGenerators generators;
    std::size_t traced = 0;
    int boundaries = 0;
    CComputerBattle through(GetParam(), seeds);
    ASSERT_TRUE(through.m_started);
    through.Play([&](CComputerBattle& battle) {
        if (battle.m_battle.m_clock.m_phase == kMovementPhase && ++boundaries == 3) {
            saved = battle.Saved();
            generators = CGenerators::Of(battle.m_battle);
            traced = battle.m_presenter.m_events.size();
        }
        return true;
    });
    ASSERT_FALSE(saved.empty());
    CComputerBattle resumed(GetParam(), saved, generators, through.m_initial);
    ASSERT_TRUE(resumed.m_started);
    if (GetParam().m_commander) {
        EXPECT_EQ(resumed.m_battle.GetCommanderLeaders(0).GetCount(), 2u);
    }
    resumed.Play();
    const std::vector<fixture::CPresented>& all = through.m_presenter.m_events;
    fixture::CRecordingPresenter rest;
    rest.m_events.assign(all.begin() + static_cast<std::ptrdiff_t>(traced), all.end());
    EXPECT_EQ(resumed.m_presenter.Trace(), rest.Trace());
    EXPECT_EQ(resumed.Saved(), through.Saved());
}

// A Fire or Melee phase that keeps the side's orders has the closing steps work from the side to
// move: its own organisations' summaries (not those of whichever side planned last) and the
// enemy's distances from where the enemy now stands.
TEST_P(ComputerBattleTest, APhaseThatKeepsItsOrdersSeesTheSideToMoveAsItNowStands) {
    CComputerBattle battle(GetParam(), CGenerators{1778, 17, 23, 1, 5});
    ASSERT_TRUE(battle.m_started);
    int kept = 0;
    battle.Play([&](CComputerBattle& played) {
        const CBattle& b = played.m_battle;
        const int side = b.m_clock.m_side;
        if (b.m_clock.m_phase == kMovementPhase || b.GetOrderTable().GetOrders(side).IsEmpty()) {
            return true;
        }
        ++kept;
        for (const CAIOrgSummary& summary : b.GetOrderTable().GetSummaries()) {
            EXPECT_EQ(summary.m_node->m_side, side) << b.GetTurnCaption();
        }
        for (int c = 0; c < b.m_map.GetWidth(); ++c) {
            for (int r = 0; r < b.m_map.GetHeight(); ++r) {
                const bool enemy =
                    b.GetOccupyingSide(c, r) == OtherSide(side) && b.GetHexStrength(c, r) != 0;
                EXPECT_EQ(b.GetEnemyDistance(c, r) == 0, enemy)
                    << c << "," << r << " " << b.GetTurnCaption();
            }
        }
        return true;
    });
    EXPECT_EQ(kept > 0, battle.m_battle.IsPhasedPlay());
}

TEST_P(ComputerBattleTest, ResumingAtEveryPhaseBoundaryPlaysOnAsIfNeverSaved) {
    for (const std::int32_t global : {1778, 1812, 3}) {
        SCOPED_TRACE("global seed " + std::to_string(global));
        CheckResumedAtEveryBoundary(GetParam(), CGenerators{global, 17, 23, 1, 5});
    }
}

// The same over many more seeds, each resumed battle played to the end: minutes, not for
// every run (--gtest_also_run_disabled_tests).
TEST_P(ComputerBattleTest, DISABLED_ResumingAtEveryPhaseBoundaryOverManySeeds) {
    for (std::int32_t global = 1; global <= 20; ++global) {
        SCOPED_TRACE("global seed " + std::to_string(global));
        CheckResumedAtEveryBoundary(GetParam(), CGenerators{global, 17, 23, 1, 5}, true);
    }
}

TEST_P(ComputerBattleTest, RefreshingTheAreasGivesWhatThePlainWalkGivesAtEveryStep) {
    const CGenerators seeds{1778, 17, 23, 1, 5};
    CComputerBattle plain(GetParam(), seeds);
    plain.Play();
    CComputerBattle checked(GetParam(), seeds);
    ASSERT_TRUE(checked.m_started);
    checked.m_eachStep = [&checked](CBattle& battle) {
        fixture::CheckRefreshAgainstPlainWalk(battle, "at step " + std::to_string(checked.m_steps));
    };
    checked.Play();
    EXPECT_EQ(checked.m_presenter.Trace(), plain.m_presenter.Trace())
        << "the checks changed nothing";
    EXPECT_EQ(checked.Saved(), plain.Saved());
}

INSTANTIATE_TEST_SUITE_P(Demo, ComputerBattleTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CCase>& info) {
                             return std::string(info.param.m_name);
                         });
