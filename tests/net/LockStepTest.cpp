// Battle A is played by the scripted player; after each order the messages its hooks send go
// through a message log into battle B, which never runs a rule for them but judges each as a
// session's copy judges a peer's: from the player of the side to move, by what B's own rules
// could have made. The two copies must agree throughout, and B refuses nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "engine/Random.h"
#include "engine/testing/ScriptedBattle.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "net/MessageLog.h"
#include "net/MessageSender.h"
#include "net/PeerActions.h"
#include "net/PlayerList.h"
#include "net/testing/ScriptedMessages.h"
#include "tests/net/CanonicalDump.h"
#include "tests/net/CodecFixture.h"
#include "tests/net/RecordingEffects.h"

namespace {

using fixture::ScriptedOrderKind;

// The lines of A's dump that B's lacks, and B's that A's lacks.
std::string Difference(const std::string& a, const std::string& b) {
    auto lines = [](const std::string& text) {
        std::multiset<std::string> set;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            set.insert(line);
        }
        return set;
    };
    const std::multiset<std::string> inA = lines(a);
    const std::multiset<std::string> inB = lines(b);
    std::string difference;
    for (const std::string& line : inA) {
        if (inB.count(line) < inA.count(line)) {
            difference += "A: " + line + "\n";
        }
    }
    for (const std::string& line : inB) {
        if (inA.count(line) < inB.count(line)) {
            difference += "B: " + line + "\n";
        }
    }
    return difference;
}

class LockStep {
public:
    LockStep() : m_effects(m_b) {
        m_effects.m_onAdvance = [this] { m_b.AdvanceClock(); };
    }

    // Player 1 commands side 0, player 2 side 1, as a session's joins give them their sides'
    // organisations; B is a third copy. Once the battle has arrived.
    void SeatPlayers() {
        for (int side : {0, 1}) {
            CPlayerRecord& record =
                m_players[side].Append(static_cast<std::uint32_t>(side + 1), CText("p"));
            for (COobNode& node : m_b.m_oob.GetTopLevel()) {
                if (node.m_side == side) {
                    record.m_organisations.Append(&node);
                }
            }
        }
    }

    // Logs the order's messages, then replays them into B.
    void Tell(const fixture::CScriptedOrder& order) {
        std::ostringstream log;
        for (const std::string& message : fixture::ScriptedOrderMessages(m_a, order)) {
            ASSERT_TRUE(WriteLoggedMessage(log, message));
        }
        std::istringstream replay(log.str());
        std::string message;
        // The player of A's side to move sent them; B's clock says whose turn it is there.
        const auto sender = static_cast<std::uint32_t>(m_a.m_clock.m_side + 1);
        while (ReadLoggedMessage(replay, message)) {
            const CMessageSender from(sender, 1, false, m_b.m_clock.m_side, m_players[0],
                                      m_players[1]);
            const CMessageResult result =
                CMessageApplier(m_b, m_effects, from, &m_actions).Apply(message);
            ASSERT_EQ(result.m_outcome, MessageOutcome::kApplied)
                << message << "\n"
                << (result.m_refusal ? result.m_refusal : "");
        }
        ++m_kinds[order.m_kind];
        ++m_orders;
        if (order.m_kind == ScriptedOrderKind::kMelee &&
            !m_a.IsHeldBy(order.m_target.m_column, order.m_target.m_row,
                          OtherSide(m_a.m_clock.m_side))) {
            ++m_defendersDriven;
        }
        if (order.m_kind == ScriptedOrderKind::kFire && m_a.m_lossTallies != m_tallies) {
            ++m_firesWithLosses;
        }
        m_tallies = m_a.m_lossTallies;
        if (order.m_kind == ScriptedOrderKind::kPhaseAdvance) {
            return;  // B is a phase ahead until A's clock follows and its checks have run
        }
        const std::string a = fixture::CanonicalDump(m_a);
        if (a != fixture::CanonicalDump(m_b) && m_firstDivergence.empty()) {
            m_firstDivergence =
                "after an order of kind " + std::to_string(static_cast<int>(order.m_kind)) +
                " at " + std::to_string(order.m_hex.m_column) + " " +
                std::to_string(order.m_hex.m_row) + ", order " + std::to_string(m_orders) + ":\n" +
                Difference(a, fixture::CanonicalDump(m_b));
        }
    }

    CBattle m_a;
    CBattle m_b;
    fixture::CRecordingEffects m_effects;
    CPlayerList m_players[2];
    CPeerActions m_actions;
    std::map<ScriptedOrderKind, int> m_kinds;
    int m_orders = 0;
    int m_defendersDriven = 0;
    int m_firesWithLosses = 0;
    std::array<int, 8> m_tallies = {};
    std::string m_firstDivergence;
};

// Plays the scenario to its end on A and keeps B in step; the counts of what was played.
void PlayInLockStep(const char* scenario, LockStep& run) {
    ASSERT_TRUE(fixture::LoadDemoBattle(run.m_a, scenario));
    std::ifstream in(fixture::DemoFolder() + "/" + scenario);
    ASSERT_TRUE(run.m_a.StartFromScenario(in));
    // The session starts with the whole battle, as the host sends it.
    run.m_a.ClearCurrentScript();
    run.m_b.SetDataFolder(run.m_a.GetDataFolder());
    CMessageApplier start(run.m_b, run.m_effects);
    ASSERT_EQ(start.Apply(CMessageBuilder(run.m_a).FullState(0)).m_outcome,
              MessageOutcome::kApplied);
    ASSERT_EQ(fixture::CanonicalDump(run.m_b), fixture::CanonicalDump(run.m_a));
    run.SeatPlayers();

    fixture::CBattleScript<CBattle> script(
        run.m_a, [&run](const fixture::CScriptedOrder& order) { run.Tell(order); });
    script.PlayToTheEnd();
    EXPECT_EQ(run.m_firstDivergence, "") << scenario;
    EXPECT_EQ(fixture::CanonicalDump(run.m_b), fixture::CanonicalDump(run.m_a)) << scenario;
}

TEST(LockStepTest, TheMessagesKeepTheTwoCopiesEqual) {
    std::map<ScriptedOrderKind, int> kinds;
    int defendersDriven = 0;
    int firesWithLosses = 0;
    // Tarrow in unphased play, with automated fire; Corran phased.
    // The generators are fixed before the battles are made, so that every run plays the same
    // battles: ones seeded from the clock sometimes play no melee at all.
    SetCalendarClock([] { return 1778; });
    for (const char* scenario : {"tarrow.scn", "corran.scn"}) {
        SetRandomSeed(1778);
        LockStep run;
        PlayInLockStep(scenario, run);
        for (const auto& [kind, count] : run.m_kinds) {
            kinds[kind] += count;
        }
        defendersDriven += run.m_defendersDriven;
        firesWithLosses += run.m_firesWithLosses;
    }
    EXPECT_GT(kinds[ScriptedOrderKind::kMove], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kColumnMove], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kFormation], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kPlacement], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kAutomatedFire], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kMarksCleared], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kMelee], 0);
    EXPECT_GT(kinds[ScriptedOrderKind::kPhaseEnd], 0);
    EXPECT_GT(firesWithLosses, 0);
    EXPECT_GT(defendersDriven, 0) << "a melee that drove the defenders out";
    SetCalendarClock(nullptr);
}

}  // namespace
