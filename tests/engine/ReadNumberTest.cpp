#include "engine/ReadNumber.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

namespace {

std::string RestOf(std::istringstream& in) {
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads `text` twice, once by the stream's own extraction and once by ReadNumber, each a given
// number of times in a row and from a target that starts at 77, so that untouched values show.
template <class T>
void ExpectSameAsStream(const std::string& text, int times = 1) {
    std::istringstream plain(text);
    std::istringstream fast(text);
    for (int i = 0; i < times; ++i) {
        T plainValue = 77;
        T fastValue = 77;
        const bool plainResult = !(plain >> plainValue).fail();
        const bool fastResult = ReadNumber(fast, fastValue);
        ASSERT_EQ(fastValue, plainValue) << '"' << text << "\" reading " << i;
        ASSERT_EQ(fastResult, plainResult) << '"' << text << "\" reading " << i;
        ASSERT_EQ(fast.rdstate(), plain.rdstate()) << '"' << text << "\" reading " << i;
    }
    EXPECT_EQ(RestOf(fast), RestOf(plain)) << '"' << text << '"';
}

TEST(ReadNumberTest, ReadsEveryTextAsTheStreamsOwnExtractionDoes) {
    const char* const texts[] = {
        "0",
        "7",
        "-7",
        "+7",
        "  \t\n\v\f\r42 rest",
        "007",
        "-000",
        "12abc",
        "12 34",
        "1.5",
        "0x1F",
        "-",
        "+",
        "- 5",
        "-x",
        "",
        "   ",
        "\n",
        "x",
        "\2405",  // byte 0xA0, a no-break space in Latin-1, then 5
        "5\xA0",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "-123456789012345678901234",
        "1,000",
        "--5",
        "+-5",
        "42\n",
        "-0",
    };
    for (const char* text : texts) {
        ExpectSameAsStream<int>(text);
        ExpectSameAsStream<long long>(text);
        // A second and third reading meet a stream at its end or after a failure.
        ExpectSameAsStream<int>(text, 3);
        ExpectSameAsStream<long long>(text, 3);
    }
}

TEST(ReadNumbersTest, StopsAtTheFirstFailureAsAChainOfExtractionsDoes) {
    std::istringstream in("1 -2 x 4");
    int a = 0;
    long long b = 0;
    int c = 9;
    int d = 9;
    EXPECT_FALSE(ReadNumbers(in, a, b, c, d));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0);  // the failed number reads as 0
    EXPECT_EQ(d, 9);  // and the one after it is not touched
    std::istringstream good("5 6");
    EXPECT_TRUE(ReadNumbers(good, a, c));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(c, 6);
}

TEST(ReadNumberTest, AStreamSetUpOtherwiseIsReadByItsOwnExtraction) {
    std::istringstream hex("1f");
    hex >> std::hex;
    int value = 0;
    EXPECT_TRUE(ReadNumber(hex, value));
    EXPECT_EQ(value, 31);
    std::istringstream noSkip(" 5");
    noSkip >> std::noskipws;
    EXPECT_FALSE(ReadNumber(noSkip, value));
}

// Digits grouped by commas, as some locales read them.
struct CGroupedDigits : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

// The stream remembers that its locale is the classic one; a locale imbued afterwards, or
// formats copied from a stream with another, must be read by the stream's own extraction.
TEST(ReadNumberTest, ALocaleImbuedAfterAReadIsHonoured) {
    const std::locale grouped(std::locale::classic(), new CGroupedDigits);
    std::istringstream in("1 1,000 2,000 3,000");
    int value = 0;
    ASSERT_TRUE(ReadNumber(in, value));
    EXPECT_EQ(value, 1);
    in.imbue(grouped);
    ASSERT_TRUE(ReadNumber(in, value));
    EXPECT_EQ(value, 1000);
    in.imbue(std::locale::classic());
    ASSERT_TRUE(ReadNumber(in, value));
    EXPECT_EQ(value, 2);

    std::istringstream other;
    other.imbue(grouped);
    in.copyfmt(other);
    in.clear();
    in.str("4,000");
    ASSERT_TRUE(ReadNumber(in, value));
    EXPECT_EQ(value, 4000);
}

}  // namespace
