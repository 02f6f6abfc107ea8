// Where a reader stopped in a text: the line the person is told to look at.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ReadStop.h"

TEST(ReadStopTest, NamesTheLineWhereTheReadingStopped) {
    const struct {
        const char* text;
        int reads;  // numbers asked for; the reading stops sooner at what is no number
        int line;
        bool atEnd;
    } cases[] = {
        {"1 2\n3\nx 4\n", 9, 3, false},  // at the word that is no number
        {"1\n\n\n2\n", 1, 1, false},     // the rest of line 1 is not read yet
        {"1\n2\n", 2, 2, false},         // the line end after the last number is left
        {"1\n2", 2, 2, true},            // no line end after the last number
        {"1\n2\n", 3, 3, true},          // a number asked for past the end
        {"", 1, 1, true},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        int value = 0;
        for (int i = 0; i < c.reads && in >> value; ++i) {
        }
        const CReadStop stop = FindReadStop(in);
        EXPECT_EQ(stop.line, c.line) << c.text;
        EXPECT_EQ(stop.atEnd, c.atEnd) << c.text;
    }
}
