// The analysis of a branch's payoff matrix: saddle points, dominance, optimal mixed strategies.
#pragma once

#include <cstdint>
#include <vector>

// A payoff matrix: rows are side 1's choices, columns side 0's; a payoff is side 1's gain, so
// side 1 maximises it and side 0 minimises it.
struct CPayoffMatrix {
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::int32_t> m_payoffs;  // row by row

    CPayoffMatrix() = default;
    // A rows x columns matrix of zeros.
    CPayoffMatrix(int rows, int columns);
    std::int32_t At(int row, int column) const { return m_payoffs[row * m_columns + column]; }
    std::int32_t& At(int row, int column) { return m_payoffs[row * m_columns + column]; }
};

// True when some cell is the largest of its column and the smallest of its row while its row or
// column holds another value; an empty matrix has none.
bool HasSaddlePoint(const CPayoffMatrix& matrix);

// True when some row is at least another row in every column and differs from it somewhere, or
// likewise some column against another column.
bool HasDominance(const CPayoffMatrix& matrix);

// Fills side 1's weights (one per row) and side 0's weights (one per column) with an optimal
// mixed strategy of each side, each weight in [0, 1]; all weights are 0 for an empty matrix.
void SolveMixedStrategies(const CPayoffMatrix& matrix, std::vector<double>& rowWeights,
                          std::vector<double>& columnWeights);
