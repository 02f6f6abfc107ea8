/*
 * Checks the rules for text typed into the campaign dialogs, as tables of inputs with the expected
 * answers. A check returns no value when it accepts the text, and otherwise the message, which
 * begins with the field's label. Joining block lines and parsing payoffs are tested as plain
 * functions, so no application is started here.
 */
#include "campaign_editor/CampaignFieldRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(CampaignFieldRulesTest, RefusalsNameTheField) {
    struct Case {
        std::optional<std::string> refusal;
        const char* expected;  // null: accepted
    };
    // One character over the limit of 900 for a single word. The accepted Background case has two
    // words of exactly 900, so the limit is per word and a blank starts the count again.
    const std::string longWord(901, 'x');
    const Case cases[] = {
        {CheckNameField("Name", "Ford"), nullptr},
        {CheckNameField("Name", "Two words"), "Name must not contain blanks"},
        {CheckNameField("Name", "tab\there"), "Name must not contain blanks"},
        {CheckNameField("Name", "\"\""), "Name must not be \"\""},
        {CheckNameField("Name", ""), "Name must not be empty"},
        {CheckNameField("Name", std::string(256, 'n')), "Name is longer than 255 characters"},
        {CheckLineField("Map", "map.bmp", kNameLimit), nullptr},
        {CheckLineField("Title", "one\r\ntwo", kTitleLimit), "Title must be a single line"},
        {CheckLineField("Scenario", "a/b.scn", kNameLimit, true),
         "Scenario must not contain \"/\""},
        {CheckLineField("Map", "a/b.bmp", kNameLimit), nullptr},
        {CheckLineField("Description", std::string(701, 'd'), kSituationDescriptionLimit),
         "Description is longer than 700 characters"},
        {CheckBlockField("Background", std::string(900, 'w') + " " + std::string(900, 'w')),
         nullptr},
        {CheckBlockField("Background", "short " + longWord),
         "Background has a word longer than 900 characters"},
        {CheckBlockField("Background", std::string(10241, ' ')),
         "Background is longer than 10240 characters"},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.refusal, std::string(c.expected));
        } else {
            EXPECT_EQ(c.refusal, std::nullopt);
        }
    }
}

TEST(CampaignFieldRulesTest, BlockLineBreaksBecomeOneBlankEach) {
    EXPECT_EQ(JoinBlockLines("one\r\ntwo\nthree\rfour"), "one two three four");
    // A "\r\n" pair counts as one break, so the empty line between the two pairs leaves two
    // blanks, not four and not one.
    EXPECT_EQ(JoinBlockLines("a\r\n\r\nb"), "a  b");
}

TEST(CampaignFieldRulesTest, PayoffsAreDecimalThirtyTwoBitNumbers) {
    struct Case {
        const char* text;
        bool refused;
        std::int32_t payoff;
    };
    const Case cases[] = {
        {"12", false, 12},        {"-7", false, -7},         {"abc", false, 0},
        {"", false, 0},           {"5x", false, 5},          {"2147483647", false, 2147483647},
        {"2147483648", true, 99}, {"-2147483649", true, 99}, {"99999999999999999999", true, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 99, a value no accepted case yields, so the refused cases also show that the
        // caller's number is left untouched. Text without leading digits is accepted as 0.
        std::int32_t payoff = 99;
        EXPECT_EQ(ParsePayoff(c.text, payoff).has_value(), c.refused);
        EXPECT_EQ(payoff, c.payoff);
    }
}
