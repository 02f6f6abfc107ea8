#include "campaign_editor/PayoffAnalysis.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Tableau values this close to zero are rounding noise, never a pivot or a reason to enter.
constexpr double kZero = 1e-11;
// Ratios this close (relative to their size) are ties, decided by the smaller label.
constexpr double kTie = 1e-11;
// Bland's rule ends in exact arithmetic; the cap only guards against rounding.
constexpr int kPivotsPerLine = 50;

bool IsSaddlePoint(const CPayoffMatrix& matrix, int row, int column) {
    const std::int32_t value = matrix.At(row, column);
    bool differs = false;
    for (int r = 0; r < matrix.m_rows; ++r) {
        const std::int32_t other = matrix.At(r, column);
        if (other > value) {
            return false;
        }
        differs = differs || other != value;
    }
    for (int c = 0; c < matrix.m_columns; ++c) {
        const std::int32_t other = matrix.At(row, c);
        if (other < value) {
            return false;
        }
        differs = differs || other != value;
    }
    return differs;
}

// True when line i is at least line j everywhere and differs somewhere; `at(line, k)` reads the
// k-th of `length` values of a line.
template <class At>
bool LineDominates(int i, int j, int length, At at) {
    bool differs = false;
    for (int k = 0; k < length; ++k) {
        if (at(i, k) < at(j, k)) {
            return false;
        }
        differs = differs || at(i, k) != at(j, k);
    }
    return differs;
}

template <class At>
bool AnyLineDominates(int lines, int length, At at) {
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < lines; ++j) {
            if (i != j && LineDominates(i, j, length, at)) {
                return true;
            }
        }
    }
    return false;
}

// The simplex tableau of the game: (rows + 1) x (columns + 1) values with a label per row and
// per column; labels below `columns` stand for side 0's choices, the others for side 1's.
class Tableau {
public:
    explicit Tableau(const CPayoffMatrix& matrix)
        : m_rows(matrix.m_rows),
          m_columns(matrix.m_columns),
          m_values(static_cast<std::size_t>(m_rows + 1) * (m_columns + 1)),
          m_rowLabels(m_rows),
          m_columnLabels(m_columns) {
        // Each payoff negated and shifted below zero, beside a right column and above a bottom
        // row of ones. In double from the start: the shifted payoffs overflow 32 bits. Dividing
        // by the largest magnitude puts every entry in [-1, 0), so that one absolute zero
        // tolerance fits every matrix.
        double smallest = 0.0;
        for (std::int32_t payoff : matrix.m_payoffs) {
            smallest = std::min(smallest, static_cast<double>(payoff));
        }
        double largest = 0.0;
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                At(r, c) = smallest - matrix.At(r, c) - 100.0;
                largest = std::max(largest, -At(r, c));
            }
        }
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                At(r, c) /= largest;
            }
            At(r, m_columns) = 1.0;
            m_rowLabels[r] = m_columns + r;
        }
        for (int c = 0; c < m_columns; ++c) {
            At(m_rows, c) = 1.0;
            m_columnLabels[c] = c;
        }
        At(m_rows, m_columns) = 0.0;
    }

    // Pivots until no column may enter or no row may leave.
    void Optimise() {
        const int cap = kPivotsPerLine * (m_rows + m_columns);
        for (int pivots = 0; pivots < cap; ++pivots) {
            const int entering = EnteringColumn();
            if (entering < 0) {
                return;
            }
            const int leaving = LeavingRow(entering);
            if (leaving < 0) {
                return;
            }
            Pivot(leaving, entering);
        }
    }

    // Each side's weights from the optimal tableau: side 0's from the rows whose label is one of
    // its choices, side 1's from the bottom row under the columns labelled with its choices, each
    // divided by the value in the tableau's corner.
    void Weights(std::vector<double>& rowWeights, std::vector<double>& columnWeights) const {
        const double value = -At(m_rows, m_columns);
        if (value == 0.0 || !std::isfinite(value)) {
            return;
        }
        for (int r = 0; r < m_rows; ++r) {
            if (m_rowLabels[r] < m_columns) {
                columnWeights[m_rowLabels[r]] = Clamp(-At(r, m_columns) / value);
            }
        }
        for (int c = 0; c < m_columns; ++c) {
            if (m_columnLabels[c] >= m_columns) {
                rowWeights[m_columnLabels[c] - m_columns] = Clamp(At(m_rows, c) / value);
            }
        }
    }

private:
    double& At(int row, int column) { return m_values[row * (m_columns + 1) + column]; }
    double At(int row, int column) const { return m_values[row * (m_columns + 1) + column]; }

    static double Clamp(double weight) { return std::clamp(weight, 0.0, 1.0); }

    // The column with a positive bottom entry and the smallest label, or -1.
    int EnteringColumn() const {
        int entering = -1;
        for (int c = 0; c < m_columns; ++c) {
            if (At(m_rows, c) > kZero &&
                (entering < 0 || m_columnLabels[c] < m_columnLabels[entering])) {
                entering = c;
            }
        }
        return entering;
    }

    // The row with a negative entry in the entering column and the smallest ratio, ties going to
    // the smaller label; -1 when no entry is negative.
    int LeavingRow(int entering) const {
        int leaving = -1;
        double best = 0.0;
        for (int r = 0; r < m_rows; ++r) {
            const double entry = At(r, entering);
            if (entry >= -kZero) {
                continue;
            }
            const double ratio = -At(r, m_columns) / entry;
            if (leaving < 0) {
                leaving = r;
                best = ratio;
                continue;
            }
            const bool tie =
                std::abs(ratio - best) <= kTie * std::max(std::abs(ratio), std::abs(best));
            if (tie ? m_rowLabels[r] < m_rowLabels[leaving] : ratio < best) {
                leaving = r;
                best = ratio;
            }
        }
        return leaving;
    }

    void Pivot(int leaving, int entering) {
        const double pivot = At(leaving, entering);
        for (int r = 0; r <= m_rows; ++r) {
            if (r == leaving) {
                continue;
            }
            At(r, entering) /= pivot;
            const double factor = At(r, entering);
            for (int k = 0; k <= m_columns; ++k) {
                if (k != entering) {
                    At(r, k) -= At(leaving, k) * factor;
                }
            }
        }
        for (int k = 0; k <= m_columns; ++k) {
            if (k != entering) {
                At(leaving, k) = -At(leaving, k) / pivot;
            }
        }
        At(leaving, entering) = 1.0 / pivot;
        std::swap(m_rowLabels[leaving], m_columnLabels[entering]);
    }

    int m_rows;
    int m_columns;
    std::vector<double> m_values;
    std::vector<int> m_rowLabels;
    std::vector<int> m_columnLabels;
};

}  // namespace

CPayoffMatrix::CPayoffMatrix(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_payoffs(static_cast<std::size_t>(rows) * columns) {}

bool HasSaddlePoint(const CPayoffMatrix& matrix) {
    for (int r = 0; r < matrix.m_rows; ++r) {
        for (int c = 0; c < matrix.m_columns; ++c) {
            if (IsSaddlePoint(matrix, r, c)) {
                return true;
            }
        }
    }
    return false;
}

bool HasDominance(const CPayoffMatrix& matrix) {
    const auto row = [&](int line, int k) { return matrix.At(line, k); };
    const auto column = [&](int line, int k) { return matrix.At(k, line); };
    return AnyLineDominates(matrix.m_rows, matrix.m_columns, row) ||
           AnyLineDominates(matrix.m_columns, matrix.m_rows, column);
}

void SolveMixedStrategies(const CPayoffMatrix& matrix, std::vector<double>& rowWeights,
                          std::vector<double>& columnWeights) {
    rowWeights.assign(matrix.m_rows, 0.0);
    columnWeights.assign(matrix.m_columns, 0.0);
    if (matrix.m_rows == 0 || matrix.m_columns == 0) {
        return;
    }
    Tableau tableau(matrix);
    tableau.Optimise();
    tableau.Weights(rowWeights, columnWeights);
}
