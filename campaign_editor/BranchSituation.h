// CBranchSituation: a situation that is a two-person matrix game between the sides' choices.
#pragma once

#include <memory>
#include <vector>

#include "campaign_editor/CampaignChoice.h"
#include "campaign_editor/CampaignOutcome.h"
#include "campaign_editor/PayoffAnalysis.h"
#include "campaign_editor/Situation.h"

class CBranchSituation : public CSituation {
public:
    // Also empties both sides' choices and the outcome matrix.
    void Clear() override;
    // Reads the common part, the choices of both sides, "Outcome:" and the outcomes row by row.
    [[nodiscard]] bool Read(std::istream& in) override;
    // Writes the common part, side 0's choices, side 1's, "Outcome:" and the outcomes.
    void Write(std::ostream& out) const override;
    // Name "BRANCH", description "Branch", map "map.bmp", one default choice a side and one
    // default outcome.
    void SetDefaults() override;

    // The choices of side 0 (the matrix's columns) or side 1 (its rows), in list order; the list
    // changes only together with the matrix.
    const CLinkedList<CCampaignChoice>& GetChoices(int side) const { return m_choices[side]; }
    // Side 1's choice count.
    int GetRows() const { return m_rows; }
    // Side 0's choice count.
    int GetColumns() const { return m_columns; }
    // The outcome of side 1's choice `row` against side 0's choice `column`; owned by the branch.
    CCampaignOutcome* GetOutcome(int row, int column) const {
        return m_outcomes[static_cast<std::size_t>(row) * m_columns + column].get();
    }

    // Inserts `choice` at `position` (clamped to 0..count) of the side's list; the matrix gains a
    // column (side 0) or a row (side 1) of new outcomes of this branch there, the other cells
    // keeping their choices. Answers the inserted choice.
    CCampaignChoice* InsertChoice(int side, int position, std::unique_ptr<CCampaignChoice> choice);
    // Removes the choice at `position` with its column (side 0) or row (side 1); false, and
    // nothing changes, for a position outside the list or the side's only choice.
    bool RemoveChoice(int side, int position);
    // Exchanges the choices at `position` and `position` + 1 together with their columns (side 0)
    // or rows (side 1); false, and nothing changes, when there is no such pair.
    bool SwapChoices(int side, int position);
    // The choice at `position` of the side's list, or null.
    CCampaignChoice* GetChoice(int side, int position) const;

    // The payoffs of the outcomes, row by row.
    CPayoffMatrix GetPayoffMatrix() const;
    // True when the payoff matrix has a saddle point.
    bool HasSaddlePoint() const;
    // True when a row or a column of the payoff matrix dominates another.
    bool HasDominance() const;
    // Fills side 1's weights (one per row) and side 0's (one per column) of the optimal mixed
    // strategies.
    void SolveMixedStrategies(std::vector<double>& side1Weights,
                              std::vector<double>& side0Weights) const;

private:
    std::size_t CellIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * m_columns + column;
    }

    CLinkedList<CCampaignChoice> m_choices[2];
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::unique_ptr<CCampaignOutcome>> m_outcomes;  // row by row
};

// The side that a choice's side word names: 0, 1, or -1 when it is no side word. Besides the
// words every game of the family writes, the chosen game's own side names are taken.
int SideOfChoiceWord(const CText& word);
// The word side 1's choices are written with: the chosen game's side 1 name and ": ".
CText Side1Word();
