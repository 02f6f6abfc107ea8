/*
 * Checks how a score becomes a victory level, how a level becomes a text, and how the dialog
 * brings both together with losses and objectives. The level and text tests call plain functions.
 * The dialog test changes one objective's points per round, opens a new dialog over the same
 * battle and compares its controls with the total worked out by hand, seen from side 0.
 */
#include "game/dialogs/VictoryDialog.h"

#include <gtest/gtest.h>

#include "game/app/VictoryLevel.h"
#include "platform/testing/DialogDriver.h"
#include "tests/game/InfoDialogFixture.h"

// Tries the scores on both sides of each threshold, since an exchanged < and <= would show only
// there: -10 is still a minor defeat, -9 a draw, and 10 already a minor victory.
TEST(VictoryLevelTest, ThresholdsBelongToTheLevelTheRulesGiveThem) {
    struct Case {
        int score;
        int level;
    };
    // Thresholds -20, -10, 10, 20: defeats include their value, victories start at theirs.
    const Case cases[] = {{-21, kMajorDefeat},  {-20, kMajorDefeat}, {-19, kMinorDefeat},
                          {-10, kMinorDefeat},  {-9, kDraw},         {9, kDraw},
                          {10, kMinorVictory},  {19, kMinorVictory}, {20, kMajorVictory},
                          {1000, kMajorVictory}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetVictoryLevel(c.score, -20, -10, 10, 20), c.level) << c.score;
    }
    // All thresholds 0 (a scenario that sets none): 0 is a major defeat, above it major victory.
    EXPECT_EQ(GetVictoryLevel(0, 0, 0, 0, 0), kMajorDefeat);
    // The score 1 reaches the minor and the major victory threshold alike, and the higher level
    // wins. At 0 defeat and victory both match, and defeat takes precedence.
    EXPECT_EQ(GetVictoryLevel(1, 0, 0, 0, 0), kMajorVictory);
}

TEST(VictoryLevelTest, OutcomeTextsJoinTheSideNameWithoutFormatting) {
    EXPECT_EQ(CVictoryDialog::GetOutcomeText("French", kMajorDefeat), "French Major Defeat");
    EXPECT_EQ(CVictoryDialog::GetOutcomeText("French", kMinorVictory), "French Minor Victory");
    // A draw belongs to neither side, so the name is dropped.
    EXPECT_EQ(CVictoryDialog::GetOutcomeText("French", kDraw), "Draw");
    // A side name from a data file is shown as it is, never read as a format.
    EXPECT_EQ(CVictoryDialog::GetOutcomeText("%s%n %d", kMajorVictory), "%s%n %d Major Victory");
}

TEST_F(InfoDialogTest, VictoryDialogShowsLossesPointsAndTheOutcomeAtEachThreshold) {
    Load("victory-dialog");
    m_battle.m_victoryLevels = {-20, -10, 10, 20};
    m_battle.m_lossTallies[0] = 250;  // side 0 infantry: 100 points to side 1
    m_battle.m_lossTallies[5] = 3;    // side 1 guns: 60 points to side 0
    const std::string first = GetSideName(0);
    struct Case {
        int objective;  // held by side 0
        const char* outcome;
    };
    // Total = objective + 60 - 100.
    const Case cases[] = {{20, "Major Defeat"},
                          {30, "Minor Defeat"},
                          {31, "Draw"},
                          {50, "Minor Victory"},
                          {60, "Major Victory"}};
    platform::DialogDriver driver;
    for (const Case& c : cases) {
        // Overwrites the same hex each round, so the points do not add up from case to case. It
        // has to happen before the dialog below is built and shown.
        m_battle.m_objectives.At(2, 2) = {c.objective, 0};
        driver.OnceDialog(CVictoryDialog::kTemplateName, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Victory Dialog");
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kFirstSideName), first);
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kObjectivePoints),
                      std::to_string(c.objective));
            EXPECT_EQ(d.GetControlText(104), "250");  // side 0 infantry lost
            EXPECT_EQ(d.GetControlText(108), "100");  // and its points
            EXPECT_EQ(d.GetControlText(115), "3");    // side 1 guns lost
            EXPECT_EQ(d.GetControlText(119), "60");
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kSide0Losses), first + " Losses");
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kMinorDefeatValue), "-10");
            // 60 points gained less 100 lost is -40, so objectives of 20, 30, 50 and 60 land
            // exactly on -20, -10, 10 and 20, and 31 gives -9, one past the minor defeat.
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kTotalPoints),
                      std::to_string(c.objective - 40));
            const std::string outcome = c.outcome;
            // Side 0's name stands before each outcome but the draw, as GetOutcomeText builds it.
            EXPECT_EQ(d.GetControlText(CVictoryDialog::kOutcome),
                      outcome == "Draw" ? outcome : first + " " + outcome);
            d.PressButton(platform::kIdOk);
        });
        CVictoryDialog dialog(&m_frame, m_battle);
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    }
}
