// Who may send what in a session: the table's rule for each letter, and the orders of units that
// only the player who commands them may give. A refused message leaves the battle as it was.
#include "net/MessageSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Battle.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "tests/net/SessionBattle.h"

namespace {

// Senders are checked at two depths. The first two tests ask CMessageSender::Refusal directly,
// with a letter and what the message names; the others pass whole messages through Apply, where
// the units concerned count too. From builds a sender from a player's id, the side to move and
// whether the host receives. Made hands a lambda a battle to change and returns the message
// telling of it, which is then tried on m_battle. Side 0 is American under the host; side 1 is
// British under Carl, with Dora below him. An applied message can change m_battle for later
// checks, so Reset and the order matter.
const CHexLocation kFort(9, 5);        // American: Tate, his battery and his train
const CHexLocation kRiverbank(13, 5);  // British: a leader and his battalion
const CHexLocation kBridge(12, 5);

class MessageSenderTest : public fixture::CSessionBattleTest {
protected:
    // The organisation of the entry at the hex's 1-based position.
    COobNode* OrganisationAt(CHexLocation hex, int position) {
        // The count is compared before it is raised, so position 1 is the first entry of the
        // stack. An empty hex, position 0 or a position past the last entry matches nothing and
        // ends in the null below.
        int at = 1;
        for (CStackEntry& entry : m_battle.m_stacks.At(hex.m_column, hex.m_row)) {
            if (at++ == position) {
                return entry.GetOrganisation();
            }
        }
        return nullptr;
    }
};

// Each row puts one question to the table, free of any units. Dora ending the phase on side 1's
// turn, for example, must be refused although she plays that side, because the phase belongs to
// its commander.
TEST_F(MessageSenderTest, EachLetterComesFromWhomTheTableNames) {
    struct Case {
        const char* why;
        MessageLetter letter;
        std::uint32_t from;
        int sideToMove;
        bool allowed;
        // False when the message is addressed to a caller's copy: a stranger's kJoin for himself
        // passes to the host and is refused to a caller.
        bool toHost = true;
        // The side the message speaks for, -1 when the row names none. It is independent of the
        // side to move: Carl may hand out side 1 while side 0 moves, but not side 0 while his own
        // side moves.
        int namedSide = -1;
        std::uint32_t namedId = 0;
    };
    using L = MessageLetter;
    const Case cases[] = {
        {"the commander ends his side's phase", L::kPhaseAdvance, kHost, 0, true},
        {"a caller ends the host's phase", L::kPhaseAdvance, kCarl, 0, false},
        {"a player below the commander ends the phase", L::kPhaseAdvance, kDora, 1, false},
        {"a stranger ends the phase", L::kPhaseAdvance, kStranger, 1, false},
        {"the side to move moves", L::kMove, kDora, 1, true},
        {"the other side moves", L::kMove, kCarl, 0, false},
        {"the host fires out of turn", L::kFireResult, kHost, 1, false},
        {"a stranger changes a hex", L::kHexChange, kStranger, 0, false},
        {"a player below the commander is done", L::kReady, kDora, 1, true, true, -1, kDora},
        {"the commander says he is done", L::kReady, kCarl, 1, false, true, -1, kCarl},
        {"a player is done for another", L::kReady, kDora, 1, false, true, -1, kCarl},
        {"a player is done out of turn", L::kReady, kDora, 0, false, true, -1, kDora},
        {"the host sends the battle any time", L::kFullState, kHost, 1, true},
        {"a caller resyncs on his turn", L::kFullState, kDora, 1, true},
        {"a caller resyncs on the host's turn", L::kFullState, kCarl, 0, false},
        {"the host's new battle sends hexes", L::kHexStack, kHost, 1, true},
        {"a placement by a player of the side", L::kHexStack, kDora, 1, true},
        {"hexes out of turn", L::kHexStack, kDora, 0, false},
        {"the host's new battle sends releases", L::kRelease, kHost, 1, true},
        {"the phase's releases by its commander", L::kRelease, kCarl, 1, true},
        {"releases by a player below him", L::kRelease, kDora, 1, false},
        {"arrivals by the commander", L::kArrival, kCarl, 1, true},
        {"arrivals by the host out of turn", L::kArrival, kHost, 1, false},
        {"the command report by the commander", L::kSideReport, kCarl, 1, true},
        {"the timer warning by the commander", L::kTimerWarning, kCarl, 1, true},
        {"the timer warning by the host out of turn", L::kTimerWarning, kHost, 1, false},
        {"losses by the host", L::kLossRecords, kHost, 1, true},
        {"totals by a stranger", L::kBattleTotals, kStranger, 0, false},
        {"a report without a hex, which no copy sends", L::kRemoteReport, kHost, 0, false},
        {"the host sets the timer", L::kTimer, kHost, 1, true},
        {"a caller sets the timer", L::kTimer, kCarl, 1, false},
        {"a caller assigns sides", L::kSideAssignment, kCarl, 1, false},
        {"a caller swaps sides", L::kSwapSides, kCarl, 1, false},
        {"a caller switches a player", L::kSideChange, kDora, 1, false},
        {"a caller promotes", L::kPromotion, kDora, 1, false},
        {"a stranger chats", L::kChat, kStranger, 0, true},
        {"a newcomer joins", L::kJoin, kStranger, 0, true, true, -1, kStranger},
        {"a newcomer joins for another", L::kJoin, kStranger, 0, false, true, -1, 4},
        {"a player joins again on the other side", L::kJoin, kDora, 0, false, true, -1, kDora},
        {"a join reaches a caller", L::kJoin, kStranger, 0, false, false, -1, kStranger},
        {"the opposite commander gives the key", L::kEncryptionKey, kCarl, 0, true},
        {"a player below him gives it", L::kEncryptionKey, kDora, 1, false},
        {"the key goes to a caller", L::kEncryptionKey, kCarl, 1, false, false},
        {"a commander hands out his side", L::kAssignments, kCarl, 0, true, true, 1},
        {"a commander hands out the other side", L::kAssignments, kCarl, 1, false, true, 0},
        {"the host tells a newcomer every side", L::kAssignments, kHost, 1, true, true, 1},
        {"a player below the commander hands out", L::kAssignments, kDora, 1, false, true, 1},
        {"the host tells a caller what it refused", L::kRefusal, kHost, 1, true, false},
        {"a caller tells of a refusal", L::kRefusal, kCarl, 1, false, false},
    };
    for (const Case& c : cases) {
        // Puts the row's name into a failure, since the rows all fail at the same two checks.
        SCOPED_TRACE(c.why);
        const CMessageSender sender = From(c.from, c.sideToMove, c.toHost);
        // Refusal answers null for a message that may pass and something else for one that may
        // not, so the comparison yields the row's yes or no.
        EXPECT_EQ(sender.Refusal(c.letter, c.namedSide, c.namedId) == nullptr, c.allowed);
        // A log's messages are never asked.
        EXPECT_EQ(CMessageSender().Refusal(c.letter, c.namedSide, c.namedId), nullptr);
    }
}

TEST_F(MessageSenderTest, TheHostStandsInForASideNobodyPlays) {
    // Takes both Carl and Dora off side 1, so that on its turn nobody but the host is left to end
    // the phase or move.
    m_players[1].Clear();
    EXPECT_EQ(From(kHost, 1).Refusal(MessageLetter::kPhaseAdvance), nullptr);
    EXPECT_EQ(From(kHost, 1).Refusal(MessageLetter::kMove), nullptr);
    // Carl's id alone gives him nothing: once he is off the side's list he is refused what the
    // table allowed its commander.
    EXPECT_NE(From(kCarl, 1).Refusal(MessageLetter::kPhaseAdvance), nullptr);
    // Standing in for side 1 does not loosen the host's own side: he commands side 0, and a
    // commander does not report himself ready.
    EXPECT_NE(From(kHost, 0).Refusal(MessageLetter::kReady, -1, kHost), nullptr);
}

// A move, a stack order or a hex change names units; only the player the assignments give
// them to may order them, and the deeper holding wins.
TEST_F(MessageSenderTest, OnlyTheCommandingPlayerOrdersAUnit) {
    // The moves are made as the British player's copy makes them, on the British turn.
    m_battle.m_clock.m_side = 1;
    // The message is built after the move succeeded, because it tells the two hexes as the move
    // left them. Selection 1 is the leader, the first entry on the riverbank.
    const std::string move = Made([](CBattle& a, const CMessageBuilder& b) {
        CSelection selection = {1};
        CText capture;
        EXPECT_TRUE(
            a.TryMoveUnits(kRiverbank.m_column, kRiverbank.m_row, 14, 5, selection, capture));
        return b.Move(kRiverbank, CHexLocation(14, 5));
    });
    // The refused senders come first: they leave the battle alone, so the same message still fits
    // when Carl sends it. The host is refused here although he commands a side, because these
    // units are not his.
    EXPECT_EQ(Apply(move, From(kDora, 1)), MessageOutcome::kRefused);
    EXPECT_EQ(Apply(move, From(kHost, 1)), MessageOutcome::kRefused);
    // Carl, who holds the whole side, may.
    EXPECT_EQ(Apply(move, From(kCarl, 1)), MessageOutcome::kApplied);
    // Carl's move was applied, so the riverbank has to be restored before the next move starts
    // there. The organisation is looked up only after this, as a reset battle has its order of
    // battle anew.
    Reset();

    // Dora is given the battalion's organisation: it is hers now, not Carl's.
    COobNode* organisation = OrganisationAt(kRiverbank, 2);
    ASSERT_NE(organisation, nullptr);
    // Nothing is taken from Carl's holdings. His hold on the whole side remains, and Dora's hold
    // on the one organisation lies deeper, which is enough to turn the two answers below round.
    m_players[1].GetAt(1)->m_organisations.Append(organisation);
    m_battle.m_clock.m_side = 1;
    const std::string battalion = Made([](CBattle& a, const CMessageBuilder& b) {
        CSelection selection = {2};
        CText capture;
        EXPECT_TRUE(
            a.TryMoveUnits(kRiverbank.m_column, kRiverbank.m_row, 14, 5, selection, capture));
        return b.Move(kRiverbank, CHexLocation(14, 5));
    });
    // The same battalion move gives the opposite answers to those for the leader above: the side's
    // commander is refused and the player below him is obeyed.
    EXPECT_EQ(Apply(battalion, From(kCarl, 1)), MessageOutcome::kRefused);
    EXPECT_EQ(Apply(battalion, From(kDora, 1)), MessageOutcome::kApplied);
}

// The messages are made once and then tried in rows that differ in the sender, the turn or what
// was told before, so each outcome can be traced to one of these.
TEST_F(MessageSenderTest, OrdersChangeNothingTheSenderDoesNotCommand) {
    struct Case {
        const char* why;
        std::vector<std::string> before;  // applied first, from the same sender
        std::string message;
        std::uint32_t from;
        int sideToMove;
        MessageOutcome outcome;
    };
    // The other side's stack turned, by a stack order.
    const std::string turnEnemy = Made([](CBattle& a, const CMessageBuilder& b) {
        // Facing is all that changes; no unit moves or loses strength, so a refusal of this order
        // rests on whose units they are.
        for (CStackEntry& entry : a.m_stacks.At(kFort.m_column, kFort.m_row)) {
            entry.SetFacing(CHexDirection(CHexDirection::kBottom));
        }
        return b.StackChange(kFort);
    });
    // The British battalion appears beside the fort out of nowhere.
    const std::string teleport = Made([](CBattle& a, const CMessageBuilder& b) {
        // MoveEntries shifts the battalion without asking the movement rules, as TryMoveUnits
        // would. That is why even Carl, who commands it, is refused.
        CSelection selection = {2};
        a.MoveEntries(kRiverbank.m_column, kRiverbank.m_row, 10, 6, selection);
        return b.HexChange(CHexLocation(10, 6));
    });
    // Fire took strength off the American battalion across the river, as the British battalion's
    // fire at it may.
    const CHexLocation across(11, 4);
    // The 2 handed to NotifyFire is the battalion's place on the riverbank. Only the first of the
    // messages is kept, the one that announces the fire; the losses travel separately in
    // `casualties`.
    const std::string fire = Made([across](CBattle& a, const CMessageBuilder& b) {
        a.m_targetPosition = 2;
        return b.NotifyFire(2, kRiverbank, across).front();
    });
    const std::string casualties = Made([across](CBattle& a, const CMessageBuilder& b) {
        for (CStackEntry& entry : a.m_stacks.At(across.m_column, across.m_row)) {
            entry.m_strength = entry.m_strength / 2;
        }
        return b.HexChange(across);
    });
    // A move that takes the fort's units away with it.
    const std::string raid = Made([](CBattle& a, const CMessageBuilder& b) {
        // The first unit is taken out of the fort and put nowhere, so neither hex in the message
        // holds it. Accepting the move would wipe the unit off the map.
        a.RemoveEntries(kFort.m_column, kFort.m_row, {1});
        return b.Move(kFort, CHexLocation(10, 6));
    });
    // The two rows with `casualties` differ only in `before`: Carl may report losses on American
    // units once his fire at that hex has been told, and not otherwise.
    const Case cases[] = {
        {"a stack order on the other side's units",
         {},
         turnEnemy,
         kCarl,
         1,
         MessageOutcome::kRefused},
        {"the same order by their commander", {}, turnEnemy, kHost, 0, MessageOutcome::kApplied},
        {"units brought into a hex by a player who does not command them",
         {},
         teleport,
         kDora,
         1,
         MessageOutcome::kRefused},
        {"the same by their commander, who cannot move them there either",
         {},
         teleport,
         kCarl,
         1,
         MessageOutcome::kRefused},
        {"fire results on the other side's units",
         {fire},
         casualties,
         kCarl,
         1,
         MessageOutcome::kApplied},
        {"the same results with no fire told", {}, casualties, kCarl, 1, MessageOutcome::kRefused},
        {"a move that takes the other side's units", {}, raid, kCarl, 1, MessageOutcome::kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Earlier rows may have turned units or taken strength, so each row starts from the battle
        // for which the messages were made.
        Reset();
        for (const std::string& message : c.before) {
            // An assertion, because the outcome checked below would mean nothing if the message
            // that prepares it had not been taken.
            ASSERT_EQ(Apply(message, From(c.from, c.sideToMove)), MessageOutcome::kApplied);
        }
        EXPECT_EQ(Apply(c.message, From(c.from, c.sideToMove)), c.outcome);
    }
}

TEST_F(MessageSenderTest, FireNamesAnOwnUnitOrTheOtherSidesAutomaticFirer) {
    const std::string british = Made([](CBattle& a, const CMessageBuilder& b) {
        a.m_targetPosition = 4;
        return b.NotifyFire(2, kRiverbank, kBridge).front();
    });
    // On the American turn the British battalion fires automatically, told by the mover.
    EXPECT_EQ(Apply(british, From(kHost, 0)), MessageOutcome::kApplied);
    EXPECT_EQ(Apply(british, From(kCarl, 1)), MessageOutcome::kApplied);
    // Dora plays the firing side on its own turn and is still refused, since the battalion has not
    // been given to her in this test.
    EXPECT_EQ(Apply(british, From(kDora, 1)), MessageOutcome::kRefused);
}

TEST_F(MessageSenderTest, AMeleeIsFoughtNextToTheSendersUnits) {
    // The message names only the hex to be fought over, so the sender's right has to come from
    // where his units stand. The bridge at column 12 touches the riverbank at column 13; the far
    // hex is eleven columns away.
    const std::string bridge = CMessageBuilder::MeleeHex(kBridge);
    const std::string far = CMessageBuilder::MeleeHex(CHexLocation(2, 15));
    EXPECT_EQ(Apply(bridge, From(kCarl, 1)), MessageOutcome::kApplied);
    EXPECT_EQ(Apply(bridge, From(kDora, 1)), MessageOutcome::kRefused);
    EXPECT_EQ(Apply(far, From(kCarl, 1)), MessageOutcome::kRefused);
}

TEST_F(MessageSenderTest, AResyncSaysTheSidesItsSenderPlays) {
    m_battle.m_clock.m_side = 1;
    const std::string british = CMessageBuilder(m_battle).FullState(1);
    const std::string american = CMessageBuilder(m_battle).FullState(0);
    // Dora plays side 1, so a battle sent as side 0's is refused even on her own turn. It is tried
    // first, while the battle is still as the fixture made it.
    EXPECT_EQ(Apply(american, From(kDora, 1)), MessageOutcome::kRefused);
    EXPECT_EQ(Apply(british, From(kDora, 1)), MessageOutcome::kApplied);
    EXPECT_EQ(Apply(british, From(kHost, 1)), MessageOutcome::kApplied);
}

}  // namespace
