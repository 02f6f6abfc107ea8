/*
 * Checks the text class at its edges: null pointers, bytes above 127, line ends, and lines or
 * words longer than the limit. The reading tests make several reads from one stream, because what
 * a read leaves behind decides what the next one finds.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(TextTest, NullAndEmptyGiveOneTerminator) {
    // A null pointer counts as an empty text; the cast selects the const char* overload.
    CText fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.GetLength(), 0);
    ASSERT_NE(fromNull.c_str(), nullptr);
    EXPECT_EQ(fromNull.c_str()[0], '\0');
    CText assigned("abc");
    assigned = static_cast<const char*>(nullptr);
    EXPECT_TRUE(assigned.IsEmpty());
}

TEST(TextTest, ConcatenationWithNullSides) {
    EXPECT_EQ(ConcatText(nullptr, "right"), "right");
    EXPECT_EQ(ConcatText("left", nullptr), "left");
    EXPECT_EQ(CText("a") + "b" + CText("c"), "abc");
    CText appended("x");
    appended += static_cast<const char*>(nullptr);
    appended += CText("y");
    EXPECT_EQ(appended, "xy");
}

TEST(TextTest, ComparesBytesAndTakesStreams) {
    EXPECT_TRUE(CText("\xe9t\xe9") == CText("\xe9t\xe9"));
    EXPECT_FALSE(CText("abc") == CText("abd"));
    std::ostringstream out;
    out << "turn " << 3;
    CText taken(out);
    EXPECT_EQ(taken, "turn 3");
    // Taking the stream's text empties the stream, so it can be filled afresh.
    EXPECT_TRUE(out.str().empty());
}

TEST(TextTest, ReadLineHandlesLineEndsAndFinalLineWithoutNewline) {
    // A carriage return is dropped just before the line feed but kept inside a line.
    std::istringstream in("first\r\nsecond\rpart\nlast");
    CText line;
    EXPECT_TRUE(line.ReadLine(in));
    EXPECT_EQ(line, "first");
    line.ReadLine(in);
    EXPECT_EQ(line, "second\rpart");
    line.ReadLine(in);
    EXPECT_EQ(line, "last");
    // A last line ended by the end of the input is still a good read. Only the next read, which
    // finds nothing, fails.
    EXPECT_FALSE(in.fail());
    line.ReadLine(in);
    EXPECT_TRUE(in.fail());
}

TEST(TextTest, OverlongLineIsTruncatedAndTheRestDiscarded) {
    for (std::size_t limit : {CText::kMaxLineLength, CText::kShortLineLength}) {
        std::string longLine(limit + 500, 'x');
        // Marks the last character that still fits, so the check proves the limit is exact.
        longLine[limit - 1] = 'y';
        std::istringstream in(longLine + "\nnext\n");
        CText line;
        EXPECT_FALSE(line.ReadLine(in, '\n', limit));
        EXPECT_EQ(line.GetLength(), static_cast<int>(limit));
        EXPECT_EQ(line[limit - 1], 'y');
        EXPECT_TRUE(line.ReadLine(in, '\n', limit));
        EXPECT_EQ(line, "next");
    }
}

TEST(TextTest, WordReadSkipsWhiteSpaceAndDiscardsTheRestOfALongWord) {
    std::istringstream in("  alpha\t" + std::string(1500, 'w') + " 42\r\n");
    CText word;
    in >> word;
    EXPECT_EQ(word, "alpha");
    in >> word;
    // Of the 1500 characters 1023 are kept and 477 discarded. If they stayed in the stream, the
    // number read below would meet a "w" and fail.
    EXPECT_EQ(word.GetLength(), 1023);
    int number = 0;
    in >> number;
    EXPECT_EQ(number, 42);
    in >> word;
    EXPECT_TRUE(in.fail());
    // A failed read empties the word instead of leaving the previous one in it.
    EXPECT_TRUE(word.IsEmpty());
}

TEST(TextTest, BlankTest) {
    EXPECT_TRUE(CText("").IsBlank());
    EXPECT_TRUE(CText(" \t\r\n\v\f").IsBlank());
    EXPECT_FALSE(CText("  a ").IsBlank());
}

TEST(TextTest, WriteLineAppendsTheDelimiter) {
    std::ostringstream out;
    CText("one").WriteLine(out);
    CText("two").WriteLine(out, '|');
    out << CText("three");
    EXPECT_EQ(out.str(), "one\ntwo|three");
}
