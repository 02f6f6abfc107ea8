#include "engine/HexMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <vector>

namespace {

constexpr int kColumns = 9;
constexpr int kRows = 8;

bool OnGrid(CHexLocation hex) {
    return hex.m_column >= 0 && hex.m_column < kColumns && hex.m_row >= 0 && hex.m_row < kRows;
}

// Step counts from `from` to every hex of the grid, by breadth-first search over the neighbours.
std::vector<int> StepsFrom(CHexLocation from) {
    std::vector<int> steps(kColumns * kRows, -1);
    std::queue<CHexLocation> open;
    steps[from.m_column * kRows + from.m_row] = 0;
    open.push(from);
    while (!open.empty()) {
        const CHexLocation hex = open.front();
        open.pop();
        for (int d : kDirections) {
            const CHexLocation next = NeighbourOf(hex, d);
            if (OnGrid(next) && steps[next.m_column * kRows + next.m_row] < 0) {
                steps[next.m_column * kRows + next.m_row] =
                    steps[hex.m_column * kRows + hex.m_row] + 1;
                open.push(next);
            }
        }
    }
    return steps;
}

// The sector of hex b seen from hex a by plane geometry, as the angle from "up", clockwise.
double BearingDegrees(CHexLocation a, CHexLocation b) {
    const double dx = HexCentreX(b.m_column) - HexCentreX(a.m_column);
    const double dy = HexCentreY(b.m_column, b.m_row) - HexCentreY(a.m_column, a.m_row);
    double angle = std::atan2(dx, -dy) * 180.0 / M_PI;
    return angle < 0 ? angle + 360.0 : angle;
}

}  // namespace

TEST(HexMathTest, DistanceAndBetweenAgreeWithBreadthFirstSearch) {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const CHexLocation from(c, r);
            const std::vector<int> steps = StepsFrom(from);
            for (int c2 = 0; c2 < kColumns; ++c2) {
                for (int r2 = 0; r2 < kRows; ++r2) {
                    const int expected = steps[c2 * kRows + r2];
                    ASSERT_EQ(HexDistance(c, r, c2, r2), expected)
                        << c << "," << r << " to " << c2 << "," << r2;
                    const CHexDirection between = CHexDirection::Between(c, r, c2, r2);
                    if (expected == 1) {
                        ASSERT_EQ(NeighbourOf(from, between), CHexLocation(c2, r2));
                    } else {
                        ASSERT_EQ(between, CHexDirection::kNone);
                    }
                }
            }
        }
    }
}

TEST(HexMathTest, NamedDistanceAndDirectionCases) {
    EXPECT_EQ(HexDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(HexDistance(1, 1, 2, 1), 1);
    EXPECT_EQ(HexDistance(1, 1, 2, 2), 2);
    EXPECT_EQ(CHexDirection::Between(1, 1, 2, 0), 2);
    EXPECT_EQ(CHexDirection::Between(2, 1, 3, 1), 2);
    EXPECT_EQ(CHexDirection::Between(2, 1, 3, 0), CHexDirection::kNone);
    EXPECT_EQ(CHexDirection::Between(2, 1, 2, 1), CHexDirection::kNone);
}

TEST(HexMathTest, DirectionOperations) {
    for (int d : kDirections) {
        const CHexDirection dir(d);
        EXPECT_EQ(dir.Rotate(6), d);
        EXPECT_EQ(dir.Rotate(-6), d);
        EXPECT_EQ(dir.Rotate(1), dir.NextClockwise());
        EXPECT_EQ(dir.Rotate(-1), dir.NextCounterClockwise());
        EXPECT_EQ(dir.Rotate(3), dir.Opposite());
        EXPECT_EQ(dir.Opposite().Opposite(), d);
        EXPECT_TRUE(dir.IsThisOrNextClockwise(dir.NextClockwise()));
        EXPECT_FALSE(dir.IsThisOrNextClockwise(dir.NextCounterClockwise()));
        EXPECT_EQ(DirectionFromIndex(DirectionIndex(dir)), d);
    }
    const CHexDirection none;
    EXPECT_EQ(none, CHexDirection::kNone);
    EXPECT_EQ(none.Rotate(4), CHexDirection::kNone);
    EXPECT_EQ(none.NextClockwise(), CHexDirection::kNone);
    EXPECT_EQ(none.Opposite(), CHexDirection::kNone);
    EXPECT_FALSE(none.IsThisOrNextClockwise(1));
    EXPECT_EQ(CHexDirection(32).NextClockwise(), 1);
    EXPECT_EQ(CHexDirection(1).NextCounterClockwise(), 32);
    EXPECT_EQ(DirectionIndex(0), 6);
    EXPECT_EQ(DirectionFromIndex(6), CHexDirection::kNone);
    EXPECT_EQ(DirectionFromIndex(-3), 1);
    EXPECT_STREQ(CHexDirection(1).GetName(), "Up-Right");
    EXPECT_STREQ(CHexDirection(0).GetName(), "None");

    int visited = 0;
    for (CHexDirection d = 1; d.IsValid(); d.Next()) {
        EXPECT_EQ(d, kDirections[visited++]);
    }
    EXPECT_EQ(visited, 6);
}

TEST(HexMathTest, HexsideCharactersAreMaskedToSixSides) {
    std::istringstream in(std::string(" ?`\x01\xff", 5));
    CHexDirection set;
    std::vector<int> read;
    while (ReadHexsideChar(in, set)) {
        read.push_back(set);
    }
    EXPECT_EQ(read, (std::vector<int>{0, 31, 0, (1 - 32) & 63, (255 - 32) & 63}));
    EXPECT_EQ(HexsideChar(63), '_');
    EXPECT_EQ(SanitiseDirection(12), CHexDirection::kNone);
    EXPECT_EQ(SanitiseDirection(16), 16);
}

TEST(HexMathTest, DirectionsTowardNamedCases) {
    struct Case {
        int c1, r1, c2, r2, first, second;
    };
    const Case cases[] = {
        {2, 5, 3, 4, 1, 2},    // on the 60-degree line up and right
        {2, 5, 4, 5, 2, 4},    // same parity, same row: the horizontal
        {2, 5, 2, 5, 64, 64},  // the same hex
        {2, 5, 2, 9, 8, 8},   {2, 5, 2, 1, 1, 1},   {2, 5, 3, 5, 2, 2},   {3, 5, 4, 5, 4, 4},
        {2, 5, 1, 5, 32, 32}, {3, 5, 2, 5, 16, 16}, {4, 5, 2, 5, 16, 32},
    };
    for (const Case& c : cases) {
        const CDirectionPair pair = DirectionsToward(c.c1, c.r1, c.c2, c.r2);
        EXPECT_EQ(pair.m_first, c.first) << c.c1 << "," << c.r1 << " to " << c.c2 << "," << c.r2;
        EXPECT_EQ(pair.m_second, c.second) << c.c1 << "," << c.r1 << " to " << c.c2 << "," << c.r2;
    }
}

TEST(HexMathTest, DirectionsTowardAgreesWithPlaneGeometry) {
    // Sector d is centred on the hexside's bearing: 1 at 0 degrees, 2 at 60, ... 32 at 300.
    const CHexLocation from(8, 10);
    for (int c = 0; c <= 16; ++c) {
        for (int r = 0; r <= 20; ++r) {
            const CHexLocation to(c, r);
            if (to == from) {
                continue;
            }
            const double bearing = BearingDegrees(from, to);
            const CDirectionPair pair = DirectionsToward(from, to);
            const double offset = std::fmod(bearing + 30.0, 60.0);
            if (std::abs(offset) < 1e-9 || std::abs(offset - 60.0) < 1e-9) {
                EXPECT_NE(pair.m_first, pair.m_second) << c << "," << r;
                continue;
            }
            const int sector = static_cast<int>((bearing + 30.0) / 60.0) % 6;
            EXPECT_EQ(pair.m_first, 1 << sector) << c << "," << r;
            EXPECT_EQ(pair.m_second, 1 << sector) << c << "," << r;
        }
    }
}

TEST(HexMathTest, ArcHoldsTheFrontSectorWithBoundaries) {
    const CHexLocation from(8, 10);
    for (int facing : kDirections) {
        // The front's centre is the corner between hexside `facing` and the next clockwise one.
        const double centre = DirectionIndex(facing) * 60.0 + 30.0;
        for (int c = 0; c <= 16; ++c) {
            for (int r = 0; r <= 20; ++r) {
                const CHexLocation to(c, r);
                const bool inArc = IsInDirectionArc(from, facing, to);
                if (to == from) {
                    EXPECT_TRUE(inArc);
                    continue;
                }
                double offset = std::abs(BearingDegrees(from, to) - centre);
                offset = std::min(offset, 360.0 - offset);
                if (offset < 30.0 - 1e-9) {
                    EXPECT_TRUE(inArc) << facing << ": " << c << "," << r;
                } else if (offset > 30.0 + 1e-9) {
                    EXPECT_FALSE(inArc) << facing << ": " << c << "," << r;
                } else {
                    EXPECT_TRUE(inArc) << "boundary " << facing << ": " << c << "," << r;
                }
            }
        }
    }
    EXPECT_FALSE(IsInDirectionArc(from, 64, CHexLocation(8, 5)));
    EXPECT_FALSE(IsInDirectionArc(from, 0, CHexLocation(8, 5)));
}

TEST(HexMathTest, LineCrossings) {
    // A horizontal line never crosses the top side.
    EXPECT_FALSE(LineCrossesHexside(1, 3, 3, 0.0, HexCentreY(3, 3) - 0.5));
    const CHexLine line = HexCentreLine(2, 2, 3, 2);
    EXPECT_TRUE(LineCrossesHexside(CHexDirection::Between(2, 2, 3, 2), 2, 2, line.m_slope,
                                   line.m_intercept));
    EXPECT_FALSE(LineCrossesHexside(64, 2, 2, line.m_slope, line.m_intercept));
    // Between neighbours the line through the centres crosses exactly the shared side.
    for (int d : {2, 4, 16, 32}) {
        for (int column : {4, 5}) {
            const CHexLocation next = NeighbourOf(column, 6, d);
            const CHexLine l = HexCentreLine(column, 6, next.m_column, next.m_row);
            int crossed = 0;
            for (int side : kDirections) {
                if (LineCrossesHexside(side, column, 6, l.m_slope, l.m_intercept) &&
                    side != CHexDirection(d).Opposite()) {
                    ++crossed;
                    EXPECT_EQ(side, d);
                }
            }
            EXPECT_EQ(crossed, 1);
        }
    }
}
