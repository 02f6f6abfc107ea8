/*
 * Checks the text form in which messages are logged and read back. A message ends with a bar and a
 * line end and may itself span lines, so a bar inside it must not reach the log. Reading stops at
 * an empty message, at one whose bar is missing, or at one over the size cap.
 */
#include "net/MessageLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects messages until the first read that fails; whatever follows that point is not returned.
std::vector<std::string> ReadAll(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> messages;
    std::string message;
    while (ReadLoggedMessage(in, message)) {
        messages.push_back(message);
    }
    return messages;
}

TEST(MessageLogTest, ReadsWhatTheLogHolds) {
    using Messages = std::vector<std::string>;
    // One character more than 10240, so the message cannot fit in one buffer and has to be pieced
    // together.
    const std::string big(10241, 'x');
    const struct {
        const char* why;
        std::string log;
        Messages messages;
    } rows[] = {
        {"messages of several lines", "p|\nl1\nrecord|\ni2|\n", {"p", "l1\nrecord", "i2"}},
        {"one longer than the read buffer", "p|\n" + big + "|\nq|\n", {"p", big, "q"}},
        {"the last without its bar", "p|\ni2", {"p"}},
        {"the last without its line end", "p|\ni2|", {"p", "i2"}},
        {"an empty message ends the log", "p|\n|\ni2|\n", {"p"}},
        {"the rest of a line is skipped", "p| comment\ni2|\n", {"p", "i2"}},
        {"CR LF line ends", "p|\r\nl1\r\nrecord|\r\ni2|\r\n", {"p", "l1\nrecord", "i2"}},
        {"a lone CR stays", "Ba\rb|\n", {"Ba\rb"}},
        {"every CR before a line end goes", "a\r\r\nb\r\r|\n", {"a\nb\r\r"}},
        {"nothing", "", {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ReadAll(row.log), row.messages) << row.why;
    }
}

TEST(MessageLogTest, WhatWasReadWritesBackAndReadsTheSame) {
    // Found by fuzzing: a run of two CRs before a line end.
    const std::vector<std::string> read = ReadAll(
        "p\\\ra\r\n\r\xb3"
        "b\xb3\r\r\n\xb3|\n4");
    // Both CRs before the line end must go at once. If one stayed, writing and reading again would
    // drop it and the two results would differ. The final "4" has no bar and is lost.
    ASSERT_EQ(read, (std::vector<std::string>{"p\\\ra\n\r\xb3"
                                              "b\xb3\n\xb3"}));
    std::ostringstream out;
    ASSERT_TRUE(WriteLoggedMessage(out, read.front()));
    EXPECT_EQ(ReadAll(out.str()), read);
}

TEST(MessageLogTest, ABarInsideAMessageIsWrittenAsABlank) {
    std::ostringstream out;
    ASSERT_TRUE(WriteLoggedMessage(out, "B3 4 Fire | Melee\nresult|"));
    ASSERT_TRUE(WriteLoggedMessage(out, "s0\nscript | name"));
    // Even a bar that closes the message becomes a blank; the writer then adds its own.
    EXPECT_EQ(out.str(), "B3 4 Fire   Melee\nresult |\ns0\nscript   name|\n");
    EXPECT_EQ(ReadAll(out.str()),
              (std::vector<std::string>{"B3 4 Fire   Melee\nresult ", "s0\nscript   name"}));
}

TEST(MessageLogTest, AMessageOverTheCapFails) {
    std::string log = "p|\n" + std::string(kMaxLoggedMessage + 1, 'x') + "|\ni2|\n";
    std::istringstream in(log);
    std::string message;
    ASSERT_TRUE(ReadLoggedMessage(in, message));
    // The cap itself is allowed, one character more is not. The stream is left failed and message
    // emptied, so neither "p" nor a part of the long text remains.
    EXPECT_FALSE(ReadLoggedMessage(in, message));
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(message.empty());

    std::istringstream atCap(std::string(kMaxLoggedMessage, 'x') + "|\n");
    ASSERT_TRUE(ReadLoggedMessage(atCap, message));
    EXPECT_EQ(message.size(), kMaxLoggedMessage);
}

}  // namespace
