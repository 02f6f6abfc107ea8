// The demo battle as one copy of a session holds it: the host commands side 0, Carl side 1 and
// Dora plays side 1 under him; messages made on a changed copy of the battle are applied from a
// sender, as the session's dispatch applies them, with what each sender did in the phase kept
// from one message to the next. A refused message must leave the battle byte-identical.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ai/Battle.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "net/MessageSender.h"
#include "net/PeerActions.h"
#include "net/PlayerList.h"
#include "tests/net/CanonicalDump.h"
#include "tests/net/CodecFixture.h"
#include "tests/net/RecordingEffects.h"

namespace fixture {

class CSessionBattleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kHost = 1;      // commands side 0
    static constexpr std::uint32_t kCarl = 2;      // commands side 1
    static constexpr std::uint32_t kDora = 3;      // plays side 1 under Carl
    static constexpr std::uint32_t kStranger = 9;  // in the session, on no side

    void SetUp() override { Reset(); }

    // The demo battle afresh, with the host on side 0 and Carl and Dora on side 1; the lists
    // point into the battle's order of battle, which a read makes anew.
    void Reset() {
        ASSERT_TRUE(LoadDemoBattle(m_battle));
        m_players[0].Clear();
        m_players[1].Clear();
        m_actions.Clear();
        Join(0, kHost, true);
        Join(1, kCarl, true);
        Join(1, kDora, false);
    }

    // The first of a side holds its top-level organisations, as a join gives them.
    void Join(int side, std::uint32_t id, bool commander) {
        CPlayerRecord& record = m_players[side].Append(id, CText("p" + std::to_string(id)));
        if (commander) {
            for (COobNode& node : m_battle.m_oob.GetTopLevel()) {
                if (node.m_side == side) {
                    record.m_organisations.Append(&node);
                }
            }
        }
    }

    // The sender, on the battle's clock with `sideToMove` to move.
    CMessageSender From(std::uint32_t id, int sideToMove, bool toHost = true) {
        m_battle.m_clock.m_side = sideToMove;
        return CMessageSender(id, kHost, toHost, sideToMove, m_players[0], m_players[1]);
    }

    // A message made on a copy of the battle that `change` changed.
    template <class Change>
    std::string Made(Change change) {
        CBattle copy;
        EXPECT_TRUE(CopyBattle(m_battle, copy));
        return change(copy, CMessageBuilder(copy));
    }

    // Applies the message from the sender; a refusal must leave the battle byte-identical.
    CMessageResult Result(const std::string& message, const CMessageSender& sender) {
        const std::string before = CanonicalDump(m_battle);
        const std::string text = BattleText(m_battle);
        CRecordingEffects effects(m_battle);
        const CMessageResult result =
            CMessageApplier(m_battle, effects, sender, &m_actions).Apply(message);
        if (result.m_outcome == MessageOutcome::kRefused) {
            EXPECT_NE(result.m_refusal, nullptr);
            EXPECT_EQ(CanonicalDump(m_battle), before);
            EXPECT_EQ(BattleText(m_battle), text);
            EXPECT_TRUE(effects.m_calls.empty());
        }
        return result;
    }
    MessageOutcome Apply(const std::string& message, const CMessageSender& sender) {
        return Result(message, sender).m_outcome;
    }

    CBattle m_battle;
    CPlayerList m_players[2];
    CPeerActions m_actions;  // what each sender did in the phase, as a session keeps it
};

}  // namespace fixture
