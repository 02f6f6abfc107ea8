/*
 * Checks the editing of a branch's choices and the look-ups by name in a campaign. MarkedBranch
 * builds a matrix whose names and payoffs tell where each choice and cell began; a test then
 * inserts, removes or swaps a choice, and Payoffs and Names flatten the branch again, so one
 * comparison shows whether the cells moved along with their choices. The last test appends
 * situations to a campaign and checks links, free names and duplicates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/CampaignData.h"
#include "campaign_editor/TerminalSituation.h"

namespace {

// A branch of `rows` x `columns` whose choices are named by side and place ("A1", "B2") and whose
// cells carry the payoff 10 x (row + 1) + column + 1, so every cell can be told where it came from.
std::unique_ptr<CBranchSituation> MarkedBranch(int rows, int columns) {
    auto branch = std::make_unique<CBranchSituation>();
    // Leaves one choice on each side and one cell, which is why both loops below start at 1.
    branch->SetDefaults();
    for (int column = 1; column < columns; ++column) {
        branch->InsertChoice(0, column, std::make_unique<CCampaignChoice>());
    }
    for (int row = 1; row < rows; ++row) {
        branch->InsertChoice(1, row, std::make_unique<CCampaignChoice>());
    }
    for (int side = 0; side < 2; ++side) {
        int place = 1;
        for (CCampaignChoice& choice : branch->GetChoices(side)) {
            choice.m_name = CText((side == 0 ? "A" : "B") + std::to_string(place++));
        }
    }
    // The payoffs come last because InsertChoice makes the cells it needs, with payoff 0. The
    // lowest mark is 11, so a 0 in a later comparison can only be a cell added after this.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            branch->GetOutcome(row, column)->m_payoff = 10 * (row + 1) + column + 1;
        }
    }
    return branch;
}

// Lists the cells row by row: a marked 2 x 2 branch gives 11, 12, 21, 22.
std::vector<int> Payoffs(const CBranchSituation& branch) {
    std::vector<int> payoffs;
    for (int row = 0; row < branch.GetRows(); ++row) {
        for (int column = 0; column < branch.GetColumns(); ++column) {
            payoffs.push_back(branch.GetOutcome(row, column)->m_payoff);
        }
    }
    return payoffs;
}

std::vector<std::string> Names(const CBranchSituation& branch, int side) {
    std::vector<std::string> names;
    for (const CCampaignChoice& choice : branch.GetChoices(side)) {
        names.push_back(choice.m_name.str());
    }
    return names;
}

// A new cell looks like the one SetDefaults makes: every battle result leads back to the branch,
// with the default scenario name and payoff 0.
bool IsNewCell(const CBranchSituation& branch, int row, int column) {
    const CCampaignOutcome& cell = *branch.GetOutcome(row, column);
    for (const CSituation* target : cell.m_targets) {
        if (target != &branch) {
            return false;
        }
    }
    return cell.m_scenario == "scenario.scn" && cell.m_payoff == 0;
}

}  // namespace

TEST(CampaignEditingTest, InsertingASide1ChoiceAddsARowOfNewCellsAtItsPlace) {
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 11, 12, 13, 21, 22, 23},
        {11, 12, 13, 0, 0, 0, 21, 22, 23},
        {11, 12, 13, 21, 22, 23, 0, 0, 0},
    };
    // Position 2 equals the number of rows before the insertion, so it appends. The new choice
    // takes the given place and the rows from there on move down by one.
    for (int position = 0; position <= 2; ++position) {
        SCOPED_TRACE(position);
        auto branch = MarkedBranch(2, 3);
        auto choice = std::make_unique<CCampaignChoice>();
        choice->m_name = "New";
        branch->InsertChoice(1, position, std::move(choice));
        ASSERT_EQ(branch->GetRows(), 3);
        ASSERT_EQ(branch->GetColumns(), 3);
        EXPECT_EQ(Payoffs(*branch), expected[position]);
        EXPECT_EQ(Names(*branch, 1)[position], "New");
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(IsNewCell(*branch, position, column));
        }
    }
}

TEST(CampaignEditingTest, InsertingASide0ChoiceAddsAColumnAndClampsThePlace) {
    auto branch = MarkedBranch(2, 2);
    // Place 99 is cut to the end, so each row gains its 0 on the right; -5 below is cut to 0 and
    // adds one on the left.
    branch->InsertChoice(0, 99, std::make_unique<CCampaignChoice>());
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{11, 12, 0, 21, 22, 0}));
    branch->InsertChoice(0, -5, std::make_unique<CCampaignChoice>());
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{0, 11, 12, 0, 0, 21, 22, 0}));
    // A choice has its default name from construction, without any further call.
    EXPECT_EQ(Names(*branch, 0),
              (std::vector<std::string>{"Default choice", "A1", "A2", "Default choice"}));
}

TEST(CampaignEditingTest, RemovingTheMiddleOfThreeSide0ChoicesKeepsTheOuterColumns) {
    auto branch = MarkedBranch(2, 3);
    ASSERT_TRUE(branch->RemoveChoice(0, 1));
    EXPECT_EQ(Names(*branch, 0), (std::vector<std::string>{"A1", "A3"}));
    // Column 1 held 12 and 22, and both are gone. Removing row 0 next takes 11 and 13.
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{11, 13, 21, 23}));
    ASSERT_TRUE(branch->RemoveChoice(1, 0));
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{21, 23}));
}

TEST(CampaignEditingTest, RemovalRefusesTheLastChoiceAndPlacesOutsideTheList) {
    auto branch = MarkedBranch(1, 2);
    // Side 1 has a single choice, and a side must keep at least one. Place 2 is just past the two
    // choices of side 0. A refusal changes nothing, as the payoffs show.
    EXPECT_FALSE(branch->RemoveChoice(1, 0));
    EXPECT_FALSE(branch->RemoveChoice(0, 2));
    EXPECT_FALSE(branch->RemoveChoice(0, -1));
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{11, 12}));
}

TEST(CampaignEditingTest, SwappingExchangesChoicesWithTheirRowsOrColumns) {
    auto branch = MarkedBranch(3, 2);
    // The second argument is the earlier of two neighbours: place 1 trades with place 2, so the
    // rows starting with 21 and 31 change places together with B2 and B3.
    ASSERT_TRUE(branch->SwapChoices(1, 1));
    EXPECT_EQ(Names(*branch, 1), (std::vector<std::string>{"B1", "B3", "B2"}));
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{11, 12, 31, 32, 21, 22}));
    ASSERT_TRUE(branch->SwapChoices(0, 0));
    EXPECT_EQ(Names(*branch, 0), (std::vector<std::string>{"A2", "A1"}));
    EXPECT_EQ(Payoffs(*branch), (std::vector<int>{12, 11, 32, 31, 22, 21}));
    EXPECT_FALSE(branch->SwapChoices(0, 1));                   // no choice after the last
    EXPECT_EQ(branch->GetChoices(0).GetLast()->m_name, "A1");  // the ring still closes
}

TEST(CampaignEditingTest, SituationLookUpsTargetsAndFreeNames) {
    CCampaignData campaign;
    auto* start = static_cast<CBranchSituation*>(campaign.m_situations.Append(MarkedBranch(1, 1)));
    start->m_name = "BRANCH";
    auto end = std::make_unique<CTerminalSituation>();
    end->SetDefaults();
    CSituation* terminal = campaign.m_situations.Append(std::move(end));

    EXPECT_EQ(campaign.FindSituation("TERM"), terminal);
    // Names are compared with their case.
    EXPECT_EQ(campaign.FindSituation("term"), nullptr);
    // Its own outcomes lead back to the branch: that does not count.
    EXPECT_FALSE(campaign.IsTargetedByOther(*start));
    EXPECT_FALSE(campaign.IsTargetedByOther(*terminal));
    // A link from a single battle result is enough to count.
    start->GetOutcome(0, 0)->m_targets[3] = terminal;
    EXPECT_TRUE(campaign.IsTargetedByOther(*terminal));

    // A taken name gets the first free number, counting from 2, while a free name comes back
    // unchanged.
    EXPECT_EQ(campaign.MakeUniqueName("BRANCH"), "BRANCH2");
    EXPECT_EQ(campaign.MakeUniqueName("Other"), "Other");
    EXPECT_FALSE(campaign.HasDuplicateNames());
    auto second = std::make_unique<CTerminalSituation>();
    second->SetDefaults();
    // The new terminal is not in the list yet, so its own default name does not count as taken;
    // the clash is with the first terminal. Once it is appended, TERM and TERM2 are both in use
    // and the next answer is TERM3.
    second->m_name = campaign.MakeUniqueName("TERM");
    EXPECT_EQ(second->m_name, "TERM2");
    CSituation* added = campaign.m_situations.Append(std::move(second));
    EXPECT_EQ(campaign.MakeUniqueName("TERM"), "TERM3");
    // Assigning the name directly bypasses MakeUniqueName, so a duplicate can arise. It matters
    // because the file stores links by name, and two situations with one name could not be told
    // apart when read.
    added->m_name = "BRANCH";
    EXPECT_TRUE(campaign.HasDuplicateNames());
}
