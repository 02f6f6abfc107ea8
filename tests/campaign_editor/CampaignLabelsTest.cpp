/*
 * Checks the exact text of the campaign editor's labels and the reading of a scenario's title from
 * disk. Labels are compared as whole strings, so padding and brackets count as much as the
 * numbers. One test changes the game's values and another the current folder; both are shared by
 * the whole process, so each is put back for the tests that follow.
 */
#include "campaign_editor/CampaignLabels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "campaign_editor/CampaignOutcome.h"
#include "campaign_editor/TerminalSituation.h"
#include "engine/GameInfo.h"
#include "tests/engine/ScratchFolder.h"

TEST(CampaignLabelsTest, ChoiceWeightsShowWholePercentagesInTwoPlaces) {
    struct Case {
        double weight;
        const char* label;
    };
    // The percentage is cut, not rounded: 0.999 shows 99. Yet 0.49999999999999895 must show 50, so
    // a tiny error has to be absorbed before the cut, and a tiny negative weight must show no
    // minus sign.
    const Case cases[] = {
        {0.0, "A3 ( 0%) Hold"},
        {0.05, "A3 ( 5%) Hold"},
        {0.49999999999999895, "A3 (50%) Hold"},  // solver noise under one half
        {0.999, "A3 (99%) Hold"},
        {1.0, "A3 (100%) Hold"},
        {-1e-12, "A3 ( 0%) Hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(ChoiceLabel(0, 3, c.weight, "Hold"), c.label);
    }
    EXPECT_EQ(ChoiceLabel(1, 1, 0.25, "Ford"), "B1 (25%) Ford");
    EXPECT_EQ(ChoiceHeadingLabel(1), "British Choices");
}

TEST(CampaignLabelsTest, OutcomeRowAndResultLabelsUseTheSideNames) {
    CCampaignOutcome outcome(nullptr);
    outcome.m_payoff = -3;
    EXPECT_EQ(OutcomeRowLabel(2), "B2");
    EXPECT_EQ(OutcomeLabel(4, outcome, std::nullopt), "A4 scenario.scn [-3]");
    EXPECT_EQ(OutcomeLabel(1, outcome, std::string("The Ford")), "A1 scenario.scn [-3] The Ford");

    CTerminalSituation end;
    end.SetDefaults();
    EXPECT_EQ(SituationLabel(end), "Terminal (TERM)");
    EXPECT_EQ(ResultLabel(0, &end), "(American Maj Def) Terminal (TERM)");
    EXPECT_EQ(ResultLabel(2, &end), "(Draw) Terminal (TERM)");
    EXPECT_EQ(ResultLabel(4, nullptr), "(American Maj Vic) ");
    // Side names follow the current game's values, so the same kind of label now names the French.
    FillGameValues(0);
    EXPECT_EQ(ResultLabel(3, &end), "(French Min Vic) Terminal (TERM)");
    FillGameValues(kThisGameIndex);
}

TEST(CampaignLabelsTest, ScenarioTitlesComeFromTheSecondLineOfRegularFilesOnly) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path folder = fixture::ScratchFolder("titles");
    // The titles below are asked for by bare file name, which resolves against the current folder.
    fs::current_path(folder);
    std::ofstream("day0.scn") << "1\r\nFirst Day\r\nrest\n";
    std::ofstream("short.scn") << "1\n";
    fs::create_directories("folder.scn");
    ASSERT_EQ(mkfifo("pipe.scn", 0600), 0);

    EXPECT_EQ(ReadScenarioTitle("day0.scn"), "First Day");
    EXPECT_EQ(ReadScenarioTitle("day?.scn"), "First Day");  // the first "?" reads as "0"
    EXPECT_EQ(ReadScenarioTitle("missing.scn"), std::nullopt);
    EXPECT_EQ(ReadScenarioTitle("short.scn"), std::nullopt);
    EXPECT_EQ(ReadScenarioTitle("folder.scn"), std::nullopt);
    EXPECT_EQ(ReadScenarioTitle("pipe.scn"), std::nullopt);  // would block if opened
    EXPECT_EQ(ReadScenarioTitle(""), std::nullopt);

    // Leaves the folder before deleting it, so that the process does not stay in a removed
    // directory.
    fs::current_path(old);
    fs::remove_all(folder);
}
