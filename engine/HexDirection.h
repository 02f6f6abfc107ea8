// CHexDirection: one hexside direction, or a set of hexsides.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/HexLocation.h"

// Direction bits, clockwise from the top side (rows grow downward): 1 top, 2 upper right,
// 4 lower right, 8 bottom, 16 lower left, 32 upper left; 64 means none. As a facing, d names the
// front made of hexside d and the next hexside clockwise. A set of hexsides ORs the bits.
class CHexDirection {
public:
    static constexpr int kTop = 1;
    static constexpr int kUpperRight = 2;
    static constexpr int kLowerRight = 4;
    static constexpr int kBottom = 8;
    static constexpr int kLowerLeft = 16;
    static constexpr int kUpperLeft = 32;
    static constexpr int kNone = 64;
    static constexpr int kAllSides = 63;

    constexpr CHexDirection() = default;
    constexpr CHexDirection(int value) : m_value(value) {}  // NOLINT: implicit by design
    constexpr operator int() const { return m_value; }      // NOLINT: implicit by design
    constexpr int Get() const { return m_value; }

    // The direction from hex 1 to an adjacent hex 2; none when hex 2 is not adjacent.
    static CHexDirection Between(int c1, int r1, int c2, int r2);
    static CHexDirection Between(CHexLocation a, CHexLocation b) {
        return Between(a.m_column, a.m_row, b.m_column, b.m_row);
    }

    constexpr bool IsValid() const { return m_value != kNone; }
    // Shifts left by one bit: from 1 while IsValid visits the six directions clockwise.
    void Next() { m_value <<= 1; }
    // 32 becomes 1, none stays none.
    CHexDirection NextClockwise() const;
    // 1 becomes 32, none stays none.
    CHexDirection NextCounterClockwise() const;
    // n steps clockwise (counter-clockwise for negative n); none stays none.
    CHexDirection Rotate(int steps) const;
    // 1 and 8, 2 and 16, 4 and 32; anything else gives none.
    CHexDirection Opposite() const;
    // True when neither is none and d is this direction or its clockwise successor.
    bool IsThisOrNextClockwise(CHexDirection d) const;
    // True when this value is exactly one of the six direction bits.
    constexpr bool IsSingle() const {
        return m_value > 0 && m_value <= kUpperLeft && (m_value & (m_value - 1)) == 0;
    }
    // The display name of the facing's corner; "None" for anything but the six bits.
    const char* GetName() const;

    // Sets.
    void Clear() { m_value = 0; }
    constexpr bool IsEmpty() const { return m_value == 0; }
    // True when this direction's bits meet the set.
    constexpr bool IsIn(CHexDirection set) const { return (m_value & set.m_value) != 0; }

private:
    std::int32_t m_value = kNone;
};

// 0 for 1, 1 for 2, ... 5 for 32; 6 for anything else.
constexpr int DirectionIndex(CHexDirection d) {
    switch (d.Get()) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        case 16:
            return 4;
        case 32:
            return 5;
        default:
            return 6;
    }
}
// The bit of index 0 to 5; none for 6 and more; 1 for a negative index.
CHexDirection DirectionFromIndex(int index);
inline bool IsSameDirection(CHexDirection a, CHexDirection b) {
    return a.Get() == b.Get();
}
inline bool IsOtherDirection(CHexDirection a, CHexDirection b) {
    return a.Get() != b.Get();
}
inline void AddDirections(CHexDirection& set, CHexDirection bits) {
    set = set.Get() | bits.Get();
}
inline void RemoveDirections(CHexDirection& set, CHexDirection bits) {
    set = set.Get() & ~bits.Get();
}
// The value as a decimal integer.
[[nodiscard]] bool ReadDirection(std::istream& in, CHexDirection& d);
void WriteDirection(std::ostream& out, CHexDirection d);
// One character of a map file's hexside layer: its code minus 32, masked to the six sides.
CHexDirection HexsidesOfChar(char c);
// Reads one such character; false at the end of the stream.
[[nodiscard]] bool ReadHexsideChar(std::istream& in, CHexDirection& set);
// The character that ReadHexsideChar reads back as `set` (masked to the six sides).
char HexsideChar(CHexDirection set);
// A facing or counter position from outside: a single direction bit, or none.
inline CHexDirection SanitiseDirection(int value) {
    const CHexDirection d(value);
    return d.IsSingle() ? d : CHexDirection(CHexDirection::kNone);
}

// The hex next to (column, row) across the hexside of direction index 0 to 5, by the neighbour
// table. Map edges are not looked at.
inline CHexLocation NeighbourByIndex(int column, int row, int index) {
    // Offsets by direction index, for odd and for even columns.
    static constexpr int kOddColumn[6][2] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};
    static constexpr int kEvenColumn[6][2] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const int* offset = (column & 1) ? kOddColumn[index] : kEvenColumn[index];
    return CHexLocation(column + offset[0], row + offset[1]);
}
// The hex next to (column, row) across hexside `d`, by the neighbour table; none for a
// direction that is not a single bit. Map edges are not looked at.
inline CHexLocation NeighbourOf(int column, int row, CHexDirection d) {
    const int index = DirectionIndex(d);
    if (index > 5) {
        return CHexLocation::None();
    }
    return NeighbourByIndex(column, row, index);
}
inline CHexLocation NeighbourOf(CHexLocation hex, CHexDirection d) {
    return NeighbourOf(hex.m_column, hex.m_row, d);
}

// The six directions in clockwise order, for range-for loops.
inline constexpr int kDirections[6] = {1, 2, 4, 8, 16, 32};
