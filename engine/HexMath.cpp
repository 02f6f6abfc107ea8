/*
 * Works out where hexes lie relative to one another, on the grid with whole columns and rows and
 * in the plane with doubles. Hexes are flat-topped, rows count downward and an odd column stands
 * half a row above an even one, hence the parity terms. Direction bits run clockwise from 1,
 * straight up, to 32, upper left. CHexCentreLine decides crossings from whole numbers its
 * constructor prepares, and near a corner falls back on HexCentreLine and LineCrossesHexside.
 */
#include "engine/HexMath.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

constexpr double kSide = 0.5773502691896257;       // 1 / sqrt(3)
constexpr double kHalfSide = 0.28867513459481287;  // 1 / (2 sqrt(3))

int IsOdd(int column) {
    return (column & 1) ? 1 : 0;
}

}  // namespace

// The boundary climbs one and a half rows per column, and the parity term settles the half row:
// from column 2 to 3 it is 1 + (1 + 0) / 2 = 1, from column 3 to 4 it is 1 + (1 + 1) / 2 = 2.
int DiagonalUp(int c1, int c2) {
    const int dc = std::abs(c2 - c1);
    return dc + (dc + IsOdd(c1)) / 2;
}

int DiagonalDown(int c1, int c2) {
    const int dc = std::abs(c2 - c1);
    return dc + (dc + 1 - IsOdd(c1)) / 2;
}

CDirectionPair DirectionsToward(int c1, int r1, int c2, int r2) {
    auto one = [](int d) { return CDirectionPair{d, d}; };
    auto two = [](int first, int second) { return CDirectionPair{first, second}; };
    if (c1 == c2) {
        if (r2 > r1) {
            return one(8);
        }
        return r2 < r1 ? one(1) : one(64);
    }
    const bool sameParity = IsOdd(c1) == IsOdd(c2);
    const int up = r1 - DiagonalUp(c1, c2);
    const int down = r1 + DiagonalDown(c1, c2);
    if (c2 > c1) {
        if (r2 == r1) {
            if (sameParity) {
                return two(2, 4);
            }
            // Between columns of unlike parity the same row number is half a row off level, so the
            // hex falls inside one sector instead of on the boundary.
            return IsOdd(c1) ? one(4) : one(2);
        }
        if (r2 < r1) {
            if (r2 < up) {
                return one(1);
            }
            return r2 == up ? two(1, 2) : one(2);
        }
        if (r2 > down) {
            return one(8);
        }
        return r2 == down ? two(4, 8) : one(4);
    }
    if (r2 == r1) {
        if (sameParity) {
            return two(16, 32);
        }
        return IsOdd(c1) ? one(16) : one(32);
    }
    if (r2 < r1) {
        if (r2 < up) {
            return one(1);
        }
        return r2 == up ? two(32, 1) : one(32);
    }
    if (r2 > down) {
        return one(8);
    }
    return r2 == down ? two(8, 16) : one(16);
}

// These arcs lie between lines of adjoining hexes, not between the boundaries DirectionsToward
// uses: facing 1 spans from straight up to the upper-right line. From (1, 5) at column 2, u is 5 -
// 2 / 2 = 4 and d is 5 + 1 / 2 = 5, so facing 2 accepts rows 4 and 5.
bool IsInDirectionArc(int c1, int r1, CHexDirection facing, int c2, int r2) {
    const int odd1 = IsOdd(c1);
    // Divisions truncate toward zero, as C++ integer division does.
    const int u = r1 - (c2 - c1 + odd1) / 2;
    const int d = r1 + (c2 - c1 - odd1 + 1) / 2;
    const int uLeft = r1 - (c1 - c2 + odd1) / 2;
    const int dLeft = r1 + (c1 - c2 - odd1 + 1) / 2;
    switch (facing.Get()) {
        case 1:
            return c2 >= c1 && r2 <= u;
        case 2:
            return c2 >= c1 && u <= r2 && r2 <= d;
        case 4:
            return c2 >= c1 && r2 >= d;
        case 8:
            return c2 <= c1 && r2 >= dLeft;
        case 16:
            return c2 <= c1 && uLeft <= r2 && r2 <= dLeft;
        case 32:
            return c2 <= c1 && r2 <= uLeft;
        default:
            return false;
    }
}

double HexCentreX(int column) {
    return column * kSide * 1.5;
}

double HexCentreY(int column, int row) {
    return IsOdd(column) ? row : row + 0.5;
}

CHexLine HexCentreLine(int c1, int r1, int c2, int r2) {
    assert(c1 != c2 && "HexCentreLine needs hexes in different columns");
    const double x1 = HexCentreX(c1);
    const double y1 = HexCentreY(c1, r1);
    const double slope = (HexCentreY(c2, r2) - y1) / (HexCentreX(c2) - x1);
    return CHexLine{slope, y1 - x1 * slope};
}

bool LineCrossesHexside(CHexDirection d, int column, int row, double slope, double intercept) {
    const double x = HexCentreX(column);
    const double y = HexCentreY(column, row);
    double x1, y1, x2, y2;
    switch (d.Get()) {
        case 1:
            x1 = x - kHalfSide, y1 = y - 0.5, x2 = x + kHalfSide, y2 = y - 0.5;
            break;
        case 2:
            x1 = x + kHalfSide, y1 = y - 0.5, x2 = x + kSide, y2 = y;
            break;
        case 4:
            x1 = x + kSide, y1 = y, x2 = x + kHalfSide, y2 = y + 0.5;
            break;
        case 8:
            x1 = x + kHalfSide, y1 = y + 0.5, x2 = x - kHalfSide, y2 = y + 0.5;
            break;
        case 16:
            x1 = x - kHalfSide, y1 = y + 0.5, x2 = x - kSide, y2 = y;
            break;
        case 32:
            x1 = x - kSide, y1 = y, x2 = x - kHalfSide, y2 = y - 0.5;
            break;
        default:
            return false;
    }
    // No side of a flat-topped hex is vertical, so this never divides by zero.
    const double k = (y2 - y1) / (x2 - x1);
    if (k == slope) {
        return false;
    }
    const double xi = (intercept - (y1 - x1 * k)) / (k - slope);
    // Comparing as floats absorbs tiny rounding differences at the corners. Both orders are tested
    // below because sides 4, 8 and 16 run from right to left.
    const float fx1 = static_cast<float>(x1);
    const float fx2 = static_cast<float>(x2);
    const float fxi = static_cast<float>(xi);
    return (fx1 <= fxi && fxi <= fx2) || (fx2 <= fxi && fxi <= fx1);
}

CHexCentreLine::CHexCentreLine(int c1, int r1, int c2, int r2)
    : m_c1(c1),
      m_r1(r1),
      m_c2(c2),
      m_r2(r2),
      m_x(UnitX(c1)),
      m_y(UnitY(c1, r1)),
      m_dx(UnitX(c2) - UnitX(c1)),
      m_dy(UnitY(c2, r2) - UnitY(c1, r1)) {
    assert(c1 != c2 && "CHexCentreLine needs hexes in different columns");
    for (int i = 0; i < 7; ++i) {
        // Side() is linear, so adding this offset to any hex centre's value gives the value at
        // that corner.
        m_corners[i] = m_dx * kCornerY[i] - m_dy * kCornerX[i];
    }
    for (int i = 0; i < 6; ++i) {
        const long long width = std::llabs(m_corners[i] - m_corners[i + 1]);
        // Rounds up: a width of 6 gives margin 1, while a side parallel to the line has width 0
        // and margin 0.
        m_margins[i] = (width + kMargin - 1) / kMargin;
    }
}

bool CHexCentreLine::CrossesByTheRule(CHexDirection d, int column, int row) const {
    const CHexLine line = HexCentreLine(m_c1, m_r1, m_c2, m_r2);
    return LineCrossesHexside(d, column, row, line.m_slope, line.m_intercept);
}
