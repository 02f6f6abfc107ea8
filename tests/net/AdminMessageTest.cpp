/*
 * Holds ParseAdminMessage to the text that CMessageBuilder writes, and to hand-written text the
 * builder calls here do not produce. The round trip builds a message, parses it into a
 * CAdminMessage and compares the fields. Two further tests feed raw strings: overlong names and
 * texts must be shortened yet accepted, while malformed messages must make the parser return
 * false.
 */
#include "net/AdminMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Battle.h"
#include "net/MessageBuilder.h"
#include "tests/net/CodecFixture.h"

namespace {

TEST(AdminMessageTest, WhatTheBuilderWritesParsesBack) {
    // One record takes all the messages of this test in turn, so compare only fields that the
    // latest message carries; others may still hold an earlier value.
    CAdminMessage record;
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::Timer(15), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kTimer);
    EXPECT_EQ(record.m_minutes, 15);

    // The leading blank is deliberate: a parser that skipped white space after the two flags would
    // lose it.
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::Chat(true, false, " hold the ford"), record));
    EXPECT_TRUE(record.m_sideOnly);
    EXPECT_FALSE(record.m_sameSide);
    EXPECT_EQ(record.m_text, " hold the ford") << "the text starts right after the digits";

    // 4000000000 is above 2147483647, the largest signed 32-bit value, but still fits in 32
    // unsigned bits.
    ASSERT_TRUE(
        ParseAdminMessage(CMessageBuilder::SideAssignment(1, 4000000000u, "Gen. Pell"), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kSideAssignment);
    EXPECT_EQ(record.m_side, 1);
    EXPECT_EQ(record.m_playerId, 4000000000u) << "ids are unsigned";
    EXPECT_EQ(record.m_name, "Gen. Pell");

    // Join takes the player id before the side, the reverse of SideAssignment; the differing
    // values 3 and 0 would expose a swap.
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::Join(3, 0, "Caller 2"), record));
    EXPECT_EQ(record.m_playerId, 3u);
    EXPECT_EQ(record.m_side, 0);
    EXPECT_EQ(record.m_name, "Caller 2");

    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::SideChange(0, 5, "Über Ney"), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kSideChange);
    EXPECT_EQ(record.m_name, "Über Ney") << "other bytes pass unchanged";

    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::Ready(7), record));
    EXPECT_EQ(record.m_playerId, 7u);
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::EncryptionKey("a key with blanks"), record));
    EXPECT_EQ(record.m_text, "a key with blanks");
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::SwapSides(), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kSwapSides);
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::TimerWarning(), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kTimerWarning);
    ASSERT_TRUE(ParseAdminMessage(CMessageBuilder::Promotion(2, 1), record));
    EXPECT_EQ(record.m_position, 2);
    EXPECT_EQ(record.m_side, 1);
    ASSERT_TRUE(ParseAdminMessage(
        CMessageBuilder::Refusal(MessageLetter::kAssignments, "not the commander"), record));
    EXPECT_EQ(record.m_letter, MessageLetter::kRefusal);
    EXPECT_EQ(record.m_refused, MessageLetter::kAssignments);
    EXPECT_EQ(record.m_text, "not the commander");

    CBattle battle;
    ASSERT_TRUE(fixture::LoadDemoBattle(battle));
    CUnitList organisations;
    organisations.Append(battle.m_oob.FindByPath("1.2.2"));
    organisations.Append(battle.m_oob.FindByPath("1.2.3"));
    // A null organisation keeps its place in the list: it is written as the path "0" and counted,
    // hence the 3 in the expected first line.
    organisations.Append(nullptr);
    const std::string assignments = CMessageBuilder(battle).Assignments(0, 2, organisations);
    EXPECT_EQ(assignments, "t0 2 3\n1.2.2\n1.2.3\n0");
    ASSERT_TRUE(ParseAdminMessage(assignments, record));
    // Paths come back as plain strings in list order; the parser is given no battle in which to
    // look them up.
    EXPECT_EQ(record.m_paths, (std::vector<std::string>{"1.2.2", "1.2.3", "0"}));
}

TEST(AdminMessageTest, NamesAndChatAreCut) {
    CAdminMessage record;
    ASSERT_TRUE(ParseAdminMessage("d0 2 " + std::string(200, 'n') + "\nmore", record));
    EXPECT_EQ(record.m_name, std::string(79, 'n'));
    ASSERT_TRUE(ParseAdminMessage("c00" + std::string(2000, 'c'), record));
    EXPECT_EQ(record.m_text, std::string(1023, 'c'));
    // The blank after the side is required even when the name is empty: "e3 0" without it is
    // refused in the next test.
    ASSERT_TRUE(ParseAdminMessage("e2 1 ", record));
    EXPECT_EQ(record.m_name, "") << "an empty name is the session's to replace";
    ASSERT_TRUE(ParseAdminMessage("Rx why\nand more", record));
    EXPECT_EQ(record.m_text, "why") << "a refusal's reason is one line";
}

TEST(AdminMessageTest, MalformedMessagesAreRefused) {
    // Numbers must fit and counts must match: "j4294967296" is one past the largest 32-bit id, and
    // "t0 2 3" followed by two paths is one short.
    for (const std::string message : {
             "",
             "A",
             "Ax",
             "A5 6",
             "A99999999999",
             "c",
             "c1",
             "c2 text",
             "cx1text",
             "d0 -1 name",
             "d2 3 name",
             "d0 3name",
             "d0 99999999999 name",
             "d0 +3 name",
             "e-1 0 name",
             "e3 2 name",
             "e3 0",
             "j-1",
             "j",
             "j1 2",
             "j4294967296",
             "q1",
             "z now",
             "t0 2 3\n1.2\n1.3",
             "t0 2 99999999\n1.2",
             "t2 2 0",
             "t0 2 -1",
             "t0 2 1\n\n",
             "t0 2 1 1.2",
             "t0 2 1\n1.2 1.3",
             "u0 x name",
             "y-1 0",
             "y1 2",
             "y1",
             "R",
             "Rt",
             "Rtwhy",
             "R\x01 why",
             "p",
             "x",
             "#",
         }) {
        // A fresh record for each message keeps one refused parse from influencing the next.
        CAdminMessage record;
        EXPECT_FALSE(ParseAdminMessage(message, record)) << message;
    }
}

}  // namespace
