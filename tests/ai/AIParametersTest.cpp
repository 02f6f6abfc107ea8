/*
 * Checks how the computer's tuning numbers are read from plain text, from the shipped data file
 * and by a battle as it is constructed. Numbers are matched to parameters by position alone, so a
 * short or broken text changes the leading parameters and leaves the others at their defaults.
 */
#include "ai/AIParameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ai/Battle.h"
#include "tests/engine/MapFixture.h"

namespace {

// The changed list holds pointers to members, so a case names just the parameters that differ from
// a default CAIParameters, and the comparison still covers the whole object.
struct ParameterCase {
    const char* label;
    const char* text;
    std::vector<std::pair<int CAIParameters::*, int>> changed;
};

TEST(AIParametersTest, ReadsUpToEighteenNumbersAndKeepsTheRestAtTheirDefaults) {
    // A failed extraction ends the read: in "7 99999999999 5" the 7 is kept, the second parameter
    // keeps its default and the 5 is not reached. The depth is held to 2 through 127, so -30
    // becomes 2 and 200 becomes 127. The depth cases leave the leading 2 and 4 out of their lists
    // because these equal the defaults.
    const ParameterCase cases[] = {
        {"empty", "", {}},
        {"two fire ranges",
         "3 6",
         {{&CAIParameters::m_smallArmsRange, 3}, {&CAIParameters::m_artilleryRange, 6}}},
        {"nineteen numbers",
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19",
         {{&CAIParameters::m_smallArmsRange, 1},
          {&CAIParameters::m_artilleryRange, 2},
          {&CAIParameters::m_distanceDepth, 3},
          {&CAIParameters::m_meleeMargin, 4},
          {&CAIParameters::m_reserved5, 5},
          {&CAIParameters::m_contactDistance, 6},
          {&CAIParameters::m_objectiveRadius, 7},
          {&CAIParameters::m_brigadeAttackHealth, 8},
          {&CAIParameters::m_wagonLeaderDistance, 9},
          {&CAIParameters::m_mountedSpentHealth, 10},
          {&CAIParameters::m_spentHealth, 11},
          {&CAIParameters::m_artillerySpentHealth, 12},
          {&CAIParameters::m_reserved13, 13},
          {&CAIParameters::m_reserved14, 14},
          {&CAIParameters::m_advanceDistance, 15},
          {&CAIParameters::m_columnDistance, 16},
          {&CAIParameters::m_reserved17, 17},
          {&CAIParameters::m_reserved18, 18}}},
        {"a word stops the read",
         "7 8 9 10 x 11",
         {{&CAIParameters::m_smallArmsRange, 7},
          {&CAIParameters::m_artilleryRange, 8},
          {&CAIParameters::m_distanceDepth, 9},
          {&CAIParameters::m_meleeMargin, 10}}},
        {"a number too large stops the read",
         "7 99999999999 5",
         {{&CAIParameters::m_smallArmsRange, 7}}},
        {"depth 2", "2 4 2", {{&CAIParameters::m_distanceDepth, 2}}},
        {"depth 0 clamped", "2 4 0", {{&CAIParameters::m_distanceDepth, 2}}},
        {"depth negative clamped", "2 4 -30", {{&CAIParameters::m_distanceDepth, 2}}},
        {"depth 127", "2 4 127", {{&CAIParameters::m_distanceDepth, 127}}},
        {"depth 200 clamped", "2 4 200", {{&CAIParameters::m_distanceDepth, 127}}},
        {"CR LF",
         "3\r\n6\r\n",
         {{&CAIParameters::m_smallArmsRange, 3}, {&CAIParameters::m_artilleryRange, 6}}},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.label);
        CAIParameters expected;
        for (const auto& [parameter, value] : c.changed) {
            expected.*parameter = value;
        }
        CAIParameters read;
        std::istringstream in(c.text);
        read.Read(in);
        EXPECT_EQ(read, expected);
    }
}

TEST(AIParametersTest, TheShippedFileHoldsExactlyTheDefaults) {
    const std::string path = std::string(SUITE_SOURCE_DIR) + "/data/main.ai";
    std::ifstream file(path);
    ASSERT_TRUE(file.is_open());
    std::vector<int> numbers;
    for (int value = 0; file >> value;) {
        numbers.push_back(value);
    }
    // The loop ends at the first failed extraction, and a stray word would end it before the end
    // of the file was reached.
    EXPECT_TRUE(file.eof()) << "nothing but numbers";
    EXPECT_EQ(numbers.size(), 18u);

    CAIParameters read;
    read.m_smallArmsRange = 0;  // so that a file that is not read shows
    // ReadFile takes the folder and finds main.ai in it.
    read.ReadFile(std::string(SUITE_SOURCE_DIR) + "/data");
    EXPECT_EQ(read, CAIParameters());
}

TEST(AIParametersTest, TheBattleReadsMainAiFromTheCurrentFolderOnlyWhenItIsThere) {
    // The current folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECT, not ASSERT, since an early return would leave later tests in the scratch
    // folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::string folder = fixture::ScratchFolder("ai-parameters");
    std::filesystem::current_path(folder);
    {
        // Construction alone does the reading, so this battle has to be built before main.ai is
        // written and the next one after it.
        CBattle battle;
        EXPECT_EQ(battle.m_aiParameters, CAIParameters()) << "no file";
    }
    fixture::WriteText(folder, "main.ai", "3 6 40\n");
    CBattle battle;
    EXPECT_EQ(battle.m_aiParameters.m_smallArmsRange, 3);
    EXPECT_EQ(battle.m_aiParameters.m_artilleryRange, 6);
    EXPECT_EQ(battle.m_aiParameters.m_distanceDepth, 40);
    // The file stops after three numbers, so the fourth parameter shows its default.
    EXPECT_EQ(battle.m_aiParameters.m_meleeMargin, 2);
    std::filesystem::current_path(previous);
}

}  // namespace
