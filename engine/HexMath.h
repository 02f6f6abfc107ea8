// Hex arithmetic: distances, sectors and the plane geometry that line of sight uses.
#pragma once

#include "engine/HexDirection.h"

// The number of hex steps between two hexes.
int HexDistance(int c1, int r1, int c2, int r2);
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
