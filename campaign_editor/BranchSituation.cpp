/*
 * Holds a two-person game as two lists of choices and one flat, row by row vector of outcomes,
 * with side 1's choices as rows and side 0's as columns. Cell positions are computed from the
 * column count, so each edit changes list, vector and count in one call. Reading takes the choices
 * first, because their numbers tell how many outcomes follow. The analysis calls work on a fresh
 * copy of the payoffs.
 */
#include "campaign_editor/BranchSituation.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>

#include "campaign_editor/CampaignText.h"
#include "engine/GameInfo.h"

namespace {

constexpr const char* kSide0Word = "American: ";
constexpr const char* kOutcomeWord = "Outcome:";

bool NamesSide(const CText& word, const std::string& sideName) {
    return word == CText(sideName + ":");
}

}  // namespace

// The fixed words are accepted beside the current game's names, so a file that says "British:"
// still reads when side 1 is called something else. Side 0 is tested first and wins if a word fits
// both.
int SideOfChoiceWord(const CText& word) {
    const auto& names = CurrentGame().m_sideNames;
    if (word == "American:" || NamesSide(word, names[0])) {
        return 0;
    }
    if (word == "British:" || word == "Mexican:" || word == "Indian:" ||
        NamesSide(word, names[1])) {
        return 1;
    }
    return -1;
}

CText Side1Word() {
    return CText(CurrentGame().m_sideNames[1] + ": ");
}

void CBranchSituation::Clear() {
    CSituation::Clear();
    m_choices[0].RemoveAll();
    m_choices[1].RemoveAll();
    m_outcomes.clear();
    m_rows = 0;
    m_columns = 0;
}

bool CBranchSituation::Read(std::istream& in) {
    if (!CSituation::Read(in)) {
        return false;
    }
    const auto fail = [&in] {
        in.setstate(std::ios::failbit);
        return false;
    };
    CText word;
    // Choices of the two sides may come in any order, since each goes to the end of its own side's
    // list. The first word that names no side ends the loop, and it has to be the outcome word.
    for (;;) {
        if (!ReadCampaignWord(in, word)) {
            return fail();
        }
        const int side = SideOfChoiceWord(word);
        if (side < 0) {
            break;
        }
        auto choice = std::make_unique<CCampaignChoice>();
        if (!choice->Read(in)) {
            return fail();
        }
        m_choices[side].Append(std::move(choice));
    }
    if (word != kOutcomeWord) {
        return fail();
    }
    // Drops the rest of the "Outcome:" line, so that the first outcome is read from the start of
    // the next one.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    m_rows = static_cast<int>(m_choices[1].GetCount());
    m_columns = static_cast<int>(m_choices[0].GetCount());
    // Each outcome is made only once the one before it has been read, so the choice counts
    // never allocate more than the file actually holds.
    const std::size_t cells = static_cast<std::size_t>(m_rows) * m_columns;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        auto outcome = std::make_unique<CCampaignOutcome>(this);
        if (!outcome->Read(in)) {
            return fail();
        }
        m_outcomes.push_back(std::move(outcome));
    }
    return true;
}

void CBranchSituation::Write(std::ostream& out) const {
    CSituation::Write(out);
    for (const CCampaignChoice& choice : m_choices[0]) {
        choice.Write(out, kSide0Word);
    }
    const CText side1Word = Side1Word();
    for (const CCampaignChoice& choice : m_choices[1]) {
        choice.Write(out, side1Word.c_str());
    }
    out << kOutcomeWord << '\n';
    for (const auto& outcome : m_outcomes) {
        outcome->Write(out);
    }
}

void CBranchSituation::SetDefaults() {
    // Clearing first matters because the choices and the outcome below are appended; without it a
    // second call would leave more of them than the 1 x 1 counts say.
    Clear();
    CSituation::SetDefaults();
    m_name = "BRANCH";
    m_description = "Branch";
    m_choices[0].Append(std::make_unique<CCampaignChoice>());
    m_choices[1].Append(std::make_unique<CCampaignChoice>());
    m_rows = 1;
    m_columns = 1;
    m_outcomes.push_back(std::make_unique<CCampaignOutcome>(this));
}

// Walks the list from its head and answers null for a negative position or one past the end.
// InsertChoice depends on the null for -1 when it inserts at the front.
CCampaignChoice* CBranchSituation::GetChoice(int side, int position) const {
    if (position < 0) {
        return nullptr;
    }
    CCampaignChoice* choice = m_choices[side].GetFirst();
    for (int index = 0; choice && index < position; ++index) {
        choice = CLinkedList<CCampaignChoice>::GetNext(choice);
    }
    return choice;
}

CCampaignChoice* CBranchSituation::InsertChoice(int side, int position,
                                                std::unique_ptr<CCampaignChoice> choice) {
    const int count = side == 0 ? m_columns : m_rows;
    position = std::clamp(position, 0, count);
    CCampaignChoice* inserted =
        m_choices[side].InsertAfter(GetChoice(side, position - 1), std::move(choice));
    std::vector<std::unique_ptr<CCampaignOutcome>> cells;
    cells.reserve(m_outcomes.size() + (side == 0 ? m_rows : m_columns));
    for (int row = 0; row < m_rows + (side == 1 ? 1 : 0); ++row) {
        for (int column = 0; column < m_columns + (side == 0 ? 1 : 0); ++column) {
            // Rebuilds the matrix in its new shape, taking old cells from one place back once past
            // the insertion. With cells A B / C D, a side 0 choice at position 1 gives A new B / C
            // new D: new column 2 maps to old column 1.
            const bool fresh = side == 0 ? column == position : row == position;
            if (fresh) {
                cells.push_back(std::make_unique<CCampaignOutcome>(this));
                continue;
            }
            const int oldRow = side == 1 && row > position ? row - 1 : row;
            const int oldColumn = side == 0 && column > position ? column - 1 : column;
            cells.push_back(std::move(m_outcomes[CellIndex(oldRow, oldColumn)]));
        }
    }
    // The counts may change only after the last move, since CellIndex needs the old column count
    // to find the old cells.
    m_outcomes = std::move(cells);
    (side == 0 ? m_columns : m_rows) += 1;
    return inserted;
}

bool CBranchSituation::RemoveChoice(int side, int position) {
    const int count = side == 0 ? m_columns : m_rows;
    CCampaignChoice* choice = GetChoice(side, position);
    // Keeping at least one choice a side means that a removal can't empty the matrix.
    if (!choice || count <= 1) {
        return false;
    }
    m_choices[side].Remove(choice);
    std::vector<std::unique_ptr<CCampaignOutcome>> cells;
    cells.reserve(m_outcomes.size());
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            // Cells of the removed line are not moved, so they are destroyed with the old vector.
            // Removing column 1 from 2 rows by 3 columns keeps cells 0, 2, 3 and 5.
            if ((side == 0 ? column : row) != position) {
                cells.push_back(std::move(m_outcomes[CellIndex(row, column)]));
            }
        }
    }
    m_outcomes = std::move(cells);
    (side == 0 ? m_columns : m_rows) -= 1;
    return true;
}

bool CBranchSituation::SwapChoices(int side, int position) {
    CCampaignChoice* first = GetChoice(side, position);
    CCampaignChoice* second = first ? CLinkedList<CCampaignChoice>::GetNext(first) : nullptr;
    if (!second) {
        return false;
    }
    // Takes the second choice out and puts it back ahead of the first. The two arguments may be
    // evaluated in either order, because unlinking the second doesn't alter what precedes the
    // first.
    m_choices[side].InsertAfter(m_choices[side].GetPrevious(first), m_choices[side].Unlink(second));
    if (side == 0) {
        for (int row = 0; row < m_rows; ++row) {
            // Only the owning pointers are exchanged, so each outcome stays at its address. Column
            // position + 1 exists because a second choice was found.
            std::swap(m_outcomes[CellIndex(row, position)],
                      m_outcomes[CellIndex(row, position + 1)]);
        }
    } else {
        for (int column = 0; column < m_columns; ++column) {
            std::swap(m_outcomes[CellIndex(position, column)],
                      m_outcomes[CellIndex(position + 1, column)]);
        }
    }
    return true;
}

CPayoffMatrix CBranchSituation::GetPayoffMatrix() const {
    CPayoffMatrix matrix(m_rows, m_columns);
    for (std::size_t cell = 0; cell < m_outcomes.size(); ++cell) {
        // The flat copy needs the payoffs to be laid out row by row, like m_outcomes.
        matrix.m_payoffs[cell] = m_outcomes[cell]->m_payoff;
    }
    return matrix;
}

bool CBranchSituation::HasSaddlePoint() const {
    // The leading :: is needed to reach the free function, which the member of the same name would
    // otherwise hide.
    return ::HasSaddlePoint(GetPayoffMatrix());
}

bool CBranchSituation::HasDominance() const {
    return ::HasDominance(GetPayoffMatrix());
}

void CBranchSituation::SolveMixedStrategies(std::vector<double>& side1Weights,
                                            std::vector<double>& side0Weights) const {
    ::SolveMixedStrategies(GetPayoffMatrix(), side1Weights, side0Weights);
}
