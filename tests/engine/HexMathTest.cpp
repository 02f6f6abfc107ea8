/*
 * Checks the hex grid arithmetic mostly by working out the same answer a second way and comparing:
 * distances against a breadth-first search, sectors and arcs against angles between hex centres,
 * whole-number line crossings against the floating-point rule. Small tables of hand-worked cases
 * cover the wrap-around, "none" and boundary values. Hexes are column and row, with y growing
 * downward and even columns lying half a row lower than odd ones, so the sweeps start from both
 * column parities where that matters. A direction is a single bit, 1 to 32 clockwise from the top
 * side, and 0 means none. The helpers in the unnamed namespace serve the distance, sector and arc
 * tests, and the later line tests walk from hex to hex with their own lambdas.
 */
#include "engine/HexMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <queue>
#include <vector>

namespace {

// Small enough to search from every hex and compare all 72 x 72 pairs, yet holding several columns
// of both parities. The flat index used with these sizes is column * kRows + row, in the search
// and in the test that reads its result.
constexpr int kColumns = 9;
constexpr int kRows = 8;

bool OnGrid(CHexLocation hex) {
    return hex.m_column >= 0 && hex.m_column < kColumns && hex.m_row >= 0 && hex.m_row < kRows;
}

// Step counts from `from` to every hex of the grid, by breadth-first search over the neighbours.
std::vector<int> StepsFrom(CHexLocation from) {
    // -1 marks a hex not reached yet, which also serves as the search's visited flag.
    std::vector<int> steps(kColumns * kRows, -1);
    std::queue<CHexLocation> open;
    steps[from.m_column * kRows + from.m_row] = 0;
    open.push(from);
    while (!open.empty()) {
        const CHexLocation hex = open.front();
        open.pop();
        for (int d : kDirections) {
            const CHexLocation next = NeighbourOf(hex, d);
            // OnGrid has to come first: row -1 of column 1 would give index 7, which is really row
            // 7 of column 0. A hex gets its count when it is queued, not when it is taken out, so
            // it enters the queue once and with its smallest count.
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
    // Passing dx first and -dy second puts zero at "up" and makes the angle grow clockwise, since
    // y grows downward. The result lies between -180 and 180, so a hex up and to the left at -60
    // is returned as 300.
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
                    // Between answers only for hexes sharing a side; both the same hex (0 steps)
                    // and anything 2 or more steps away must give none.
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
    // In half rows the centre of (0,0) is at 1 and that of (1,1) at 2, so they touch. From (1,1)
    // at 2, (2,1) at 3 touches as well, but (2,2) at 5 is three half rows down and takes two
    // steps.
    EXPECT_EQ(HexDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(HexDistance(1, 1, 2, 1), 1);
    EXPECT_EQ(HexDistance(1, 1, 2, 2), 2);
    EXPECT_EQ(CHexDirection::Between(1, 1, 2, 0), 2);
    EXPECT_EQ(CHexDirection::Between(2, 1, 3, 1), 2);
    // One column across but three half rows up, from 3 to 0, so the two hexes share no side.
    EXPECT_EQ(CHexDirection::Between(2, 1, 3, 0), CHexDirection::kNone);
    EXPECT_EQ(CHexDirection::Between(2, 1, 2, 1), CHexDirection::kNone);
}

TEST(HexMathTest, DirectionOperations) {
    for (int d : kDirections) {
        const CHexDirection dir(d);
        // Six steps of 60 degrees make a full turn, so rotation by 6 either way must return the
        // same bit.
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
    // A default direction is none, and turning or reversing it must leave it none rather than
    // produce a real side.
    const CHexDirection none;
    EXPECT_EQ(none, CHexDirection::kNone);
    EXPECT_EQ(none.Rotate(4), CHexDirection::kNone);
    EXPECT_EQ(none.NextClockwise(), CHexDirection::kNone);
    EXPECT_EQ(none.Opposite(), CHexDirection::kNone);
    EXPECT_FALSE(none.IsThisOrNextClockwise(1));
    // The ring closes between 32 and 1, where a plain bit shift would leave the six valid values.
    EXPECT_EQ(CHexDirection(32).NextClockwise(), 1);
    EXPECT_EQ(CHexDirection(1).NextCounterClockwise(), 32);
    // None has index 6, one past the last side, and converts back. A negative index gives the
    // first side: -3 yields 1, where wrapping modulo six would have yielded index 3, value 8.
    EXPECT_EQ(DirectionIndex(0), 6);
    EXPECT_EQ(DirectionFromIndex(6), CHexDirection::kNone);
    EXPECT_EQ(DirectionFromIndex(-3), 1);
    EXPECT_STREQ(CHexDirection(1).GetName(), "Up-Right");
    EXPECT_STREQ(CHexDirection(0).GetName(), "None");

    int visited = 0;
    // Next, unlike NextClockwise, does not wrap from 32 to 1 but leaves an invalid direction,
    // which is what ends this loop after six passes. It also fixes the order of kDirections as
    // clockwise from 1.
    for (CHexDirection d = 1; d.IsValid(); d.Next()) {
        EXPECT_EQ(d, kDirections[visited++]);
    }
    EXPECT_EQ(visited, 6);
}

TEST(HexMathTest, HexsideCharactersAreMaskedToSixSides) {
    std::istringstream in(std::string(" ?`\x01\xff", 5));
    CHexDirection set;
    std::vector<int> read;
    // The leading space is data, standing for an empty set, so the reader must not skip whitespace
    // as formatted extraction does.
    while (ReadHexsideChar(in, set)) {
        read.push_back(set);
    }
    // Each value is the character code less 32, cut to six bits: '?' is 63 - 32 = 31, '`' is 64
    // and wraps to 0, code 1 gives -31 and so 33, and code 255 gives 223 and so 31.
    EXPECT_EQ(read, (std::vector<int>{0, 31, 0, (1 - 32) & 63, (255 - 32) & 63}));
    EXPECT_EQ(HexsideChar(63), '_');
    // 12 is 4 and 8 together, two sides at once and so not a direction; 16 is a single side and
    // passes unchanged.
    EXPECT_EQ(SanitiseDirection(12), CHexDirection::kNone);
    EXPECT_EQ(SanitiseDirection(16), 16);
}

TEST(HexMathTest, DirectionsTowardNamedCases) {
    struct Case {
        int c1, r1, c2, r2, first, second;
    };
    // Equal values mean the target is inside one sector; different ones mean it is on the boundary
    // between two, the second being the next clockwise. From (2,5) to (4,5) the bearing is 90
    // degrees, halfway between side 2 at 60 and side 4 at 120.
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
            // Adding 30 moves the sector boundaries onto multiples of 60. Rounding can leave a
            // boundary hex just above or just below such a multiple, so the remainder is tested
            // against both 0 and 60.
            const double offset = std::fmod(bearing + 30.0, 60.0);
            if (std::abs(offset) < 1e-9 || std::abs(offset - 60.0) < 1e-9) {
                EXPECT_NE(pair.m_first, pair.m_second) << c << "," << r;
                continue;
            }
            // The final modulo joins the two halves of the top sector: bearing 345 becomes 375,
            // sector 6, and so 0, the same as bearing 10.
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
                // The own hex has no bearing, so it is settled before the angle is used; it counts
                // as inside whatever the facing.
                if (to == from) {
                    EXPECT_TRUE(inArc);
                    continue;
                }
                double offset = std::abs(BearingDegrees(from, to) - centre);
                // Takes the shorter way round the circle. For facing 32 the centre is 330, so
                // bearing 5 differs by 325 one way but only 35 the other, just outside the arc.
                offset = std::min(offset, 360.0 - offset);
                if (offset < 30.0 - 1e-9) {
                    EXPECT_TRUE(inArc) << facing << ": " << c << "," << r;
                } else if (offset > 30.0 + 1e-9) {
                    EXPECT_FALSE(inArc) << facing << ": " << c << "," << r;
                } else {
                    // A boundary belongs to the arcs on both its sides: a hex at bearing 60 is in
                    // front of facing 1, centred on 30, and of facing 2, centred on 90.
                    EXPECT_TRUE(inArc) << "boundary " << facing << ": " << c << "," << r;
                }
            }
        }
    }
    // Values that are not one of the six sides have an empty arc, even for a hex straight up the
    // column.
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
                // The line is endless in both directions, so it also leaves the hex through the
                // side opposite the neighbour; that crossing is expected and not counted.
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

// Every side of every hex a centre-to-centre walk passes, and of their neighbours, for lines
// from both column parities to a window of near targets (through many corners) and to far
// targets across the largest map: the integer answer is the floating-point rule's.
TEST(HexMathTest, CentreLineCrossingsAreTheFloatingPointRules) {
    const auto compare = [](CHexLocation from, CHexLocation to) {
        const CHexLine plain = HexCentreLine(from.m_column, from.m_row, to.m_column, to.m_row);
        const CHexCentreLine line(from.m_column, from.m_row, to.m_column, to.m_row);
        int differences = 0;
        // The centre hex is compared again for each of its six neighbours, so the total can count
        // one disagreement several times. Only zero has a meaning.
        const auto compareAround = [&](CHexLocation hex) {
            for (int d : kDirections) {
                const CHexLocation near = NeighbourOf(hex, d);
                for (CHexLocation h : {hex, near}) {
                    for (int side : kDirections) {
                        differences += line.Crosses(side, h.m_column, h.m_row) !=
                                       LineCrossesHexside(side, h.m_column, h.m_row, plain.m_slope,
                                                          plain.m_intercept);
                    }
                }
            }
        };
        // The walk of the general line-of-sight case, by the floating-point rule.
        const CDirectionPair toward = DirectionsToward(from, to);
        const CHexDirection main = toward.m_first;
        // The order settles which way the walk goes when the line crosses more than one of these
        // sides, as it can at a corner: the main direction first, then clockwise, then
        // counter-clockwise.
        const CHexDirection order[3] = {main, main.NextClockwise(), main.NextCounterClockwise()};
        CHexLocation current = from;
        // The step limit ends a walk that misses its target, since it follows crossings and is not
        // steered back toward the end hex.
        for (int steps = 0; steps < 2 * HexDistance(from, to) + 2 && current != to; ++steps) {
            compareAround(current);
            CHexLocation next = CHexLocation::None();
            for (CHexDirection d : order) {
                if (LineCrossesHexside(d, current.m_column, current.m_row, plain.m_slope,
                                       plain.m_intercept)) {
                    next = NeighbourOf(current, d);
                    break;
                }
            }
            if (next.IsNone()) {
                break;
            }
            current = next;
        }
        return differences;
    };
    int differences = 0;
    for (CHexLocation from : {CHexLocation(20, 20), CHexLocation(21, 20)}) {
        for (int column = 0; column <= 40; ++column) {
            for (int row = 0; row <= 40; ++row) {
                // Targets in the starting column are skipped because a vertical line has no slope
                // to compare with.
                if (column != from.m_column) {
                    differences += compare(from, CHexLocation(column, row));
                }
            }
        }
    }
    // A fixed seed gives the same number sequence on each run. The arithmetic is unsigned, so
    // overflow wraps in a defined way, and the shift by 8 drops the low bits, which repeat soonest
    // in this kind of generator.
    std::uint32_t seed = 12345;
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
    };
    for (int i = 0; i < 300; ++i) {
        const CHexLocation from(next(1000), next(250));
        const CHexLocation to(next(1000), next(250));
        if (from.m_column != to.m_column) {
            differences += compare(from, to);
        }
    }
    EXPECT_EQ(differences, 0);
}

// Far lines across the largest maps pass corners closer than a thousandth of a side, where the
// integer answer gives way to the floating-point rule's own.
TEST(HexMathTest, CrossingsNearACornerAreTheFloatingPointRules) {
    // Hex centres and corners in whole units: a third of a column's pitch across, half a row
    // down; the corners clockwise from the top side's left end.
    const auto x = [](int column) { return 3LL * column; };
    const auto y = [](int column, int row) { return 2LL * row + ((column & 1) ? 0 : 1); };
    // The first corner is repeated at the end so that side n runs from entry n to entry n + 1, the
    // last side included, without wrapping the index. Side 0 is the top, matching direction 1 <<
    // 0.
    constexpr int kCornerX[7] = {-1, 1, 2, 1, -1, -2, -1};
    constexpr int kCornerY[7] = {-1, -1, 0, 1, 1, 0, -1};
    std::uint32_t seed = 777;
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
    };
    int near = 0;
    int differences = 0;
    for (int i = 0; i < 4000; ++i) {
        // Maps of 1000 x 250 and of 250 x 1000 hexes.
        const bool wide = i % 2 == 0;
        const CHexLocation from(next(wide ? 1000 : 250), next(wide ? 250 : 1000));
        const CHexLocation to(next(wide ? 1000 : 250), next(wide ? 250 : 1000));
        if (from.m_column == to.m_column) {
            continue;
        }
        const CHexLine plain = HexCentreLine(from.m_column, from.m_row, to.m_column, to.m_row);
        const CHexCentreLine line(from.m_column, from.m_row, to.m_column, to.m_row);
        const long long dx = x(to.m_column) - x(from.m_column);
        const long long dy = y(to.m_column, to.m_row) - y(from.m_column, from.m_row);
        const CHexDirection main = DirectionsToward(from, to).m_first;
        const CHexDirection order[3] = {main, main.NextClockwise(), main.NextCounterClockwise()};
        CHexLocation current = from;
        for (int steps = 0; steps < 2 * HexDistance(from, to) + 2 && current != to; ++steps) {
            for (int side = 0; side < 6; ++side) {
                long long s[2];
                for (int end = 0; end < 2; ++end) {
                    const long long px = x(current.m_column) + kCornerX[side + end];
                    const long long py = y(current.m_column, current.m_row) + kCornerY[side + end];
                    // The cross product of the line with the vector to the corner: its sign tells
                    // which side of the line the corner is on, and zero means exactly on it. Whole
                    // numbers keep this exact, so it can pick cases without rounding of its own.
                    s[end] =
                        dx * (py - y(from.m_column, from.m_row)) - dy * (px - x(from.m_column));
                }
                // The product changes evenly along a side, so a corner's value divided by this
                // width is the distance from that corner to the crossing, as a share of the side.
                // With values 2 and -5000 the width is 5002 and the share about 0.0004, which is
                // kept. A side parallel to the line has width 0 and is skipped.
                const long long width = s[0] > s[1] ? s[0] - s[1] : s[1] - s[0];
                if (s[0] == 0 || s[1] == 0 ||
                    1000 * std::min(std::llabs(s[0]), std::llabs(s[1])) >= width) {
                    continue;
                }
                ++near;
                differences += line.Crosses(1 << side, current.m_column, current.m_row) !=
                               LineCrossesHexside(1 << side, current.m_column, current.m_row,
                                                  plain.m_slope, plain.m_intercept);
            }
            CHexLocation step = CHexLocation::None();
            for (CHexDirection d : order) {
                // This walk steps by the whole-number answer, whereas the previous test steps by
                // the floating-point rule.
                if (line.Crosses(d, current.m_column, current.m_row)) {
                    step = NeighbourOf(current, d);
                    break;
                }
            }
            if (step.IsNone()) {
                break;
            }
            current = step;
        }
    }
    EXPECT_EQ(differences, 0);
    // Guards against an empty success: without enough near-corner cases, zero differences would
    // prove nothing.
    EXPECT_GT(near, 100);
}

// The sector of a hex in another column told from the whole-number units of CHexCentreLine is
// DirectionsToward's, single directions and boundaries alike, from both column parities.
TEST(HexMathTest, SectorsInWholeUnitsAreDirectionsToward) {
    for (CHexLocation from : {CHexLocation(40, 40), CHexLocation(41, 40)}) {
        for (int column = 0; column <= 80; ++column) {
            for (int row = 0; row <= 80; ++row) {
                if (column == from.m_column) {
                    continue;
                }
                const CDirectionPair toward = DirectionsToward(from, CHexLocation(column, row));
                // SectorOf takes offsets between centres, not positions, hence the subtraction on
                // both axes. UnitY needs the column too, because its parity shifts the centre by
                // half a row.
                const int sector = CHexCentreLine::SectorOf(
                    CHexCentreLine::UnitX(column) - CHexCentreLine::UnitX(from.m_column),
                    CHexCentreLine::UnitY(column, row) -
                        CHexCentreLine::UnitY(from.m_column, from.m_row));
                // A boundary has no single sector and is reported as -1. From (40,40), the hex
                // (41,40) lies in direction 2 and gives index 1, while (42,40) is at 90 degrees,
                // between 2 and 4, and gives -1.
                const int expected =
                    toward.m_first == toward.m_second ? DirectionIndex(toward.m_first) : -1;
                ASSERT_EQ(sector, expected) << column << "," << row;
            }
        }
    }
}
