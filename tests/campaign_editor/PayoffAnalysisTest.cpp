/*
 * Tests the saddle point and dominance checks and the mixed strategy solver on payoff matrices,
 * where side 1 picks the row and wants a high payoff and side 0 picks the column and wants a low
 * one. Solver results pass through Solve and then up to two checks. ExpectOptimal accepts
 * whichever optimal strategies the solver picks, while ExpectWeights demands particular numbers
 * and so suits only games whose optimum is unique.
 */
#include "campaign_editor/PayoffAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Payoffs are listed row by row and replace the matrix's own storage, so the list must hold rows
// times columns values; nothing here checks that.
CPayoffMatrix Matrix(int rows, int columns, std::vector<std::int32_t> payoffs) {
    CPayoffMatrix matrix(rows, columns);
    matrix.m_payoffs = std::move(payoffs);
    return matrix;
}

struct Strategies {
    std::vector<double> m_rows;
    std::vector<double> m_columns;
};

Strategies Solve(const CPayoffMatrix& matrix) {
    Strategies strategies;
    SolveMixedStrategies(matrix, strategies.m_rows, strategies.m_columns);
    return strategies;
}

// Checks the optimality certificate: what side 1's row weights guarantee against every pure
// answer of side 0 equals what side 0's column weights concede against every pure answer of
// side 1, and each side's weights are a probability distribution.
void ExpectOptimal(const CPayoffMatrix& matrix, const Strategies& strategies) {
    // The sizes are asserted because the loops below index the weights by the matrix's dimensions.
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_EQ(strategies.m_rows.size(), static_cast<std::size_t>(matrix.m_rows));
    ASSERT_EQ(strategies.m_columns.size(), static_cast<std::size_t>(matrix.m_columns));
    double scale = 1.0;
    for (std::int32_t payoff : matrix.m_payoffs) {
        // Converted before taking the absolute value, since the smallest 32-bit integer has no
        // positive counterpart in 32 bits.
        scale = std::max(scale, std::abs(static_cast<double>(payoff)));
    }
    double rowSum = 0.0;
    for (double weight : strategies.m_rows) {
        EXPECT_GE(weight, 0.0);
        EXPECT_LE(weight, 1.0);
        rowSum += weight;
    }
    double columnSum = 0.0;
    for (double weight : strategies.m_columns) {
        EXPECT_GE(weight, 0.0);
        EXPECT_LE(weight, 1.0);
        columnSum += weight;
    }
    EXPECT_NEAR(rowSum, 1.0, 1e-9);
    EXPECT_NEAR(columnSum, 1.0, 1e-9);
    // The lowest gain over the columns is what side 1 is sure of, as side 0 may answer with its
    // best column.
    double guaranteed = std::numeric_limits<double>::infinity();
    for (int c = 0; c < matrix.m_columns; ++c) {
        double gain = 0.0;
        for (int r = 0; r < matrix.m_rows; ++r) {
            gain += strategies.m_rows[r] * matrix.At(r, c);
        }
        guaranteed = std::min(guaranteed, gain);
    }
    double conceded = -std::numeric_limits<double>::infinity();
    for (int r = 0; r < matrix.m_rows; ++r) {
        double gain = 0.0;
        for (int c = 0; c < matrix.m_columns; ++c) {
            gain += strategies.m_columns[c] * matrix.At(r, c);
        }
        conceded = std::max(conceded, gain);
    }
    // Rounding error grows with the payoffs, so the tolerance does too: 1e-9 for payoffs up to 1,
    // but 1e-6 when the largest is 1000.
    EXPECT_NEAR(guaranteed, conceded, 1e-9 * scale);
}

void ExpectWeights(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "weight " << i;
    }
}

}  // namespace

TEST(PayoffAnalysisTest, SaddlePoints) {
    struct Case {
        CPayoffMatrix m_matrix;
        bool m_saddle;
    };
    // A saddle point is lowest in its row and highest in its column. In {1, 4, 2, 3} that is the
    // 2: below the 3 beside it and above the 1 over it.
    const Case cases[] = {
        {Matrix(1, 1, {7}), false},  // its row and column hold no other value
        {Matrix(2, 2, {3, 1, 2, 2}), true},
        {Matrix(2, 2, {1, 4, 2, 3}), true},
        {Matrix(2, 2, {5, 5, 5, 5}), false},  // all equal
        {Matrix(2, 2, {0, 1, 1, 0}), false},
        {Matrix(2, 2, {2, 2, 1, 3}), true},  // a row of equal values still counts
        {Matrix(3, 3, {0, -1, 1, 1, 0, -1, -1, 1, 0}), false},
        {Matrix(0, 3, {}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasSaddlePoint(c.m_matrix), c.m_saddle)
            << c.m_matrix.m_rows << " x " << c.m_matrix.m_columns;
    }
}

TEST(PayoffAnalysisTest, Dominance) {
    struct Case {
        CPayoffMatrix m_matrix;
        bool m_dominance;
    };
    // Lines are compared one to one. In the 2 x 3 case column 2 is (2, 1), exactly two thirds of
    // column 0 plus one third of column 1, but against either alone it is higher in one row and
    // lower in the other, so nothing dominates.
    const Case cases[] = {
        {Matrix(1, 1, {7}), false},
        {Matrix(2, 2, {3, 1, 2, 2}), true},        // column 0 over column 1
        {Matrix(2, 2, {1, 2, 1, 3}), true},        // weak: row 1 over row 0, equal in column 0
        {Matrix(3, 2, {4, 1, 1, 3, 0, 0}), true},  // row 0 over row 2, no saddle point
        {Matrix(2, 2, {0, 1, 1, 0}), false},
        {Matrix(2, 2, {5, 5, 5, 5}), false},  // equal lines never dominate
        {Matrix(2, 3, {3, 0, 2, 0, 3, 1}), false},
        {Matrix(0, 0, {}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasDominance(c.m_matrix), c.m_dominance)
            << c.m_matrix.m_rows << " x " << c.m_matrix.m_columns;
    }
}

TEST(PayoffAnalysisTest, KnownGames) {
    struct Case {
        CPayoffMatrix m_matrix;
        std::vector<double> m_rows;
        std::vector<double> m_columns;
    };
    // In the 2 x 3 game the row weights 2/3 and 1/3 gain 5/3, 5/3 and 8/3 against the three
    // columns, so side 0 never uses the last. In the game of extreme values the payoffs differ by
    // 4294967295, which overflows 32-bit arithmetic.
    const Case cases[] = {
        {Matrix(1, 1, {-4}), {1.0}, {1.0}},
        {Matrix(2, 2, {0, 1, 1, 0}), {0.5, 0.5}, {0.5, 0.5}},
        {Matrix(2, 3, {1, 2, 3, 3, 1, 2}), {2.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3, 0.0}},
        {Matrix(2, 2, {1, 4, 2, 3}), {0.0, 1.0}, {1.0, 0.0}},
        {Matrix(3, 3, {0, -1, 1, 1, 0, -1, -1, 1, 0}),
         {1.0 / 3, 1.0 / 3, 1.0 / 3},
         {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {Matrix(
             2, 2,
             {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}),
         {0.5, 0.5},
         {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_matrix.m_rows << " x " << c.m_matrix.m_columns);
        const Strategies strategies = Solve(c.m_matrix);
        ExpectOptimal(c.m_matrix, strategies);
        ExpectWeights(strategies.m_rows, c.m_rows);
        ExpectWeights(strategies.m_columns, c.m_columns);
    }
}

TEST(PayoffAnalysisTest, GamesWithSeveralOptimalStrategiesGetAnOptimalOne) {
    // Side 0 may mix column 0 up to one half here; side 1 must play row 1.
    const CPayoffMatrix matrix = Matrix(2, 2, {3, 1, 2, 2});
    const Strategies strategies = Solve(matrix);
    ExpectOptimal(matrix, strategies);
    ExpectWeights(strategies.m_rows, {0.0, 1.0});
    // With weight p on column 0, row 0 gains 3p + (1 - p) = 1 + 2p. That must not exceed the
    // game's value of 2, so any p up to one half is optimal and only the bound can be tested.
    EXPECT_LE(strategies.m_columns[0], 0.5 + 1e-9);
}

TEST(PayoffAnalysisTest, LargerAndDegenerateMatricesAreSolvedOptimally) {
    // Equal payoffs and repeated rows leave many optimal strategies; in the first matrix every
    // distribution is one. Only the certificate is checked, therefore, and no particular weights.
    const CPayoffMatrix matrices[] = {
        Matrix(4, 4, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}),
        Matrix(4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        Matrix(4, 3, {1, 2, 3, 1, 2, 3, 3, 2, 1, 3, 2, 1}),
        Matrix(5, 5, {0, 1, 2, 3, 4, 4, 0, 1, 2, 3, 3, 4, 0, 1, 2, 2, 3, 4, 0, 1, 1, 2, 3, 4, 0}),
        Matrix(5, 4, {3, -1, 0, 2, -2, 4, 1, 0, 0, 0, 3, -3, 1, 1, 1, 1, 2, -2, -1, 4}),
        Matrix(6, 6, {0,  1, -1, 2, -2, 3,  -1, 0,  1, -2, 2, -3, 1,  -1, 0,  3, -3, 2,
                      -2, 2, -3, 0, 1,  -1, 2,  -2, 3, -1, 0, 1,  -3, 3,  -2, 1, -1, 0}),
        Matrix(6, 2, {5, 0, 0, 5, 4, 1, 1, 4, 3, 3, 2, 2}),
    };
    for (const CPayoffMatrix& matrix : matrices) {
        SCOPED_TRACE(testing::Message() << matrix.m_rows << " x " << matrix.m_columns);
        ExpectOptimal(matrix, Solve(matrix));
    }
}

TEST(PayoffAnalysisTest, AddingAConstantKeepsTheWeights) {
    const CPayoffMatrix base = Matrix(2, 3, {1, 2, 3, 3, 1, 2});
    const Strategies expected = Solve(base);
    // Weights sum to 1, so a shift moves every gain by the same amount and the optimum stays put.
    // The negative shifts also make the game's value negative: 5/3 becomes about -998.3 at -1000.
    for (std::int32_t shift : {-1000, -3, 250, 1000000}) {
        CPayoffMatrix shifted = base;
        for (std::int32_t& payoff : shifted.m_payoffs) {
            payoff += shift;
        }
        const Strategies strategies = Solve(shifted);
        ExpectWeights(strategies.m_rows, expected.m_rows);
        ExpectWeights(strategies.m_columns, expected.m_columns);
    }
}

// With one side lacking choices there is no game to solve, but each weight list still keeps its
// side's length, filled with exact zeros instead of a distribution.
TEST(PayoffAnalysisTest, EmptyMatrixGivesZeroWeights) {
    const Strategies noColumns = Solve(Matrix(2, 0, {}));
    EXPECT_EQ(noColumns.m_rows, (std::vector<double>{0.0, 0.0}));
    EXPECT_TRUE(noColumns.m_columns.empty());
    const Strategies noRows = Solve(Matrix(0, 3, {}));
    EXPECT_TRUE(noRows.m_rows.empty());
    EXPECT_EQ(noRows.m_columns, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(PayoffAnalysisTest, RandomSmallIntegerMatricesAreSolvedOptimally) {
    // Small integers, as authors type them, give many ties and degenerate pivots.
    std::mt19937 generator(20240611);
    const std::int32_t ranges[][2] = {{-2, 2}, {0, 9}, {-50, 50}};
    for (int trial = 0; trial < 3000; ++trial) {
        std::uniform_int_distribution<int> size(1, 6);
        // The ranges take turns, giving each 1000 of the 3000 trials; the narrow one yields the
        // most ties.
        const auto [low, high] = ranges[trial % 3];
        std::uniform_int_distribution<std::int32_t> payoff(low, high);
        CPayoffMatrix matrix(size(generator), size(generator));
        for (std::int32_t& value : matrix.m_payoffs) {
            value = payoff(generator);
        }
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ExpectOptimal(matrix, Solve(matrix));
        // Failures inside the helper do not end this test, so it stops here at the first bad trial
        // instead of reporting thousands.
        if (HasFailure()) {
            return;
        }
    }
}
