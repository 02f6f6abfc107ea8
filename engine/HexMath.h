// Hex arithmetic: distances, sectors and the plane geometry that line of sight uses.
#pragma once

#include <algorithm>

#include "engine/HexDirection.h"

// The number of hex steps between two hexes.
inline int HexDistance(int c1, int r1, int c2, int r2) {
    const int odd1 = c1 & 1;
    const int dc = c2 > c1 ? c2 - c1 : c1 - c2;
    const int top = r1 - (dc + odd1) / 2;
    const int bottom = r1 + (dc + 1 - odd1) / 2;
    int distance = dc;
    if (r2 < top) {
        distance += top - r2;
    }
    if (r2 > bottom) {
        distance += r2 - bottom;
    }
    return distance;
}
inline int HexDistance(CHexLocation a, CHexLocation b) {
    return HexDistance(a.m_column, a.m_row, b.m_column, b.m_row);
}

// Rows between hex 1's row and the 60-degree sector boundary above it at column c2.
int DiagonalUp(int c1, int c2);
// Rows between hex 1's row and the 60-degree sector boundary below it at column c2.
int DiagonalDown(int c1, int c2);

// The two directions of the sector that holds hex 2 as seen from hex 1: the same direction twice
// inside a sector; on a boundary the counter-clockwise sector first; none twice for the same hex.
struct CDirectionPair {
    CHexDirection m_first;
    CHexDirection m_second;
};
CDirectionPair DirectionsToward(int c1, int r1, int c2, int r2);
inline CDirectionPair DirectionsToward(CHexLocation a, CHexLocation b) {
    return DirectionsToward(a.m_column, a.m_row, b.m_column, b.m_row);
}

// True when hex 2 lies in the 60-degree sector of the facing's front (boundaries included, the
// hex itself always); false for any facing but the six bits.
bool IsInDirectionArc(int c1, int r1, CHexDirection facing, int c2, int r2);
inline bool IsInDirectionArc(CHexLocation a, CHexDirection facing, CHexLocation b) {
    return IsInDirectionArc(a.m_column, a.m_row, facing, b.m_column, b.m_row);
}

// Plane coordinates of a hex centre; the unit is the distance between two hexes of a column.
double HexCentreX(int column);
double HexCentreY(int column, int row);

struct CHexLine {
    double m_slope;
    double m_intercept;
};
// The straight line through two hex centres. The hexes must lie in different columns.
CHexLine HexCentreLine(int c1, int r1, int c2, int r2);

// True when the line crosses side `d` of hex (column, row); false for anything but the six bits.
bool LineCrossesHexside(CHexDirection d, int column, int row, double slope, double intercept);

// The line through the centres of two hexes in different columns, asked which hexsides it
// crosses: Crosses answers exactly what LineCrossesHexside answers for HexCentreLine of the two,
// for hexes of maps within the largest size.
class CHexCentreLine {
public:
    // A hex's corners from its centre in the units of Side(), clockwise from the top side's left
    // end: side d of direction index i runs from corner i to corner i + 1.
    static constexpr int kCornerX[7] = {-1, 1, 2, 1, -1, -2, -1};
    static constexpr int kCornerY[7] = {-1, -1, 0, 1, 1, 0, -1};
    // Within 1 / kMargin of a side from a corner, a crossing is left to the floating-point rule.
    static constexpr long long kMargin = 1000;

    CHexCentreLine(int c1, int r1, int c2, int r2);
    bool Crosses(CHexDirection d, int column, int row) const {
        const int index = DirectionIndex(d);
        if (index > 5) {
            return false;
        }
        const long long centre = Side(column, row);
        const long long s1 = centre + m_corners[index];
        const long long s2 = centre + m_corners[index + 1];
        // The line meets the side's own line a fraction s1 / (s1 - s2) of the way from its first
        // corner. A thousandth of the side or more from both corners, the floating-point rule's
        // rounding (under a fifth of that on the largest map) cannot move the answer; a line
        // nearer a corner than that, or through one, is left to the rule itself.
        const long long near = std::min(s1 < 0 ? -s1 : s1, s2 < 0 ? -s2 : s2);
        if (s1 != 0 && s2 != 0 && near >= m_margins[index]) {
            return (s1 < 0) != (s2 < 0);
        }
        return CrossesByTheRule(d, column, row);
    }

    // A hex centre in units in which every centre and corner lies on whole numbers: thirds of
    // the distance between two columns' centres across, halves of the distance between two
    // hexes of a column down.
    static long long UnitX(int column) { return 3LL * column; }
    static long long UnitY(int column, int row) { return 2LL * row + 1 - (column & 1); }

    // The distance in hexes of a hex (dx, dy) away in these units, where a column is 3 across
    // and a row 2 down: each column crossed moves 1 up or down on the way, and every 2 more are
    // a hex of their own.
    static long long DistanceOf(long long dx, long long dy) {
        const long long across = (dx < 0 ? -dx : dx) / 3;
        const long long down = dy < 0 ? -dy : dy;
        return across + (down > across ? (down - across) / 2 : 0);
    }

    // The index of the one direction DirectionsToward gives toward a hex that lies (dx, dy)
    // away in these units, in another column; -1 on a boundary between two sectors.
    static int SectorOf(long long dx, long long dy) {
        const long long across = dx < 0 ? -dx : dx;
        if (dy == 0 || across == (dy < 0 ? -dy : dy)) {
            return -1;
        }
        if (dy < 0) {
            return across < -dy ? 0 : (dx > 0 ? 1 : 5);
        }
        return across < dy ? 3 : (dx > 0 ? 2 : 4);
    }

private:
    // Which side of the line a hex centre lies on, times the line's length.
    long long Side(int column, int row) const {
        return m_dx * (UnitY(column, row) - m_y) - m_dy * (UnitX(column) - m_x);
    }
    [[gnu::cold]] bool CrossesByTheRule(CHexDirection d, int column, int row) const;

    int m_c1;
    int m_r1;
    int m_c2;
    int m_r2;
    long long m_x;  // the first centre
    long long m_y;
    long long m_dx;  // to the second
    long long m_dy;
    // Side() of the corners from their hex's centre, and the least distance from both that
    // settles side i.
    long long m_corners[7];
    long long m_margins[6];
};
