/*
 * Handles hex directions as bits, so that one value can hold a single direction or a set of
 * hexsides. The bits follow each other clockwise, which makes a turn a doubling or halving with a
 * wrap at the ends. Rotate goes through indexes 0 to 5 instead, to take many steps at once. Files
 * hold a direction as a number, or a set of hexsides as one character.
 */
#include "engine/HexDirection.h"

#include <istream>
#include <ostream>

CHexDirection CHexDirection::Between(int c1, int r1, int c2, int r2) {
    for (int d : kDirections) {
        if (NeighbourOf(c1, r1, d) == CHexLocation(c2, r2)) {
            return d;
        }
    }
    // Reached for two hexes that are not adjacent, and for a hex compared with itself.
    return kNone;
}

CHexDirection CHexDirection::NextClockwise() const {
    if (m_value == kNone) {
        return kNone;
    }
    // The last direction wraps by hand, as its double would lie beyond the six bits.
    return m_value == kUpperLeft ? kTop : m_value * 2;
}

CHexDirection CHexDirection::NextCounterClockwise() const {
    if (m_value == kNone) {
        return kNone;
    }
    return m_value == kTop ? kUpperLeft : m_value / 2;
}

CHexDirection CHexDirection::Rotate(int steps) const {
    // A set of several hexsides has no single index and comes back unrotated.
    if (!IsSingle()) {
        return m_value == kNone ? CHexDirection(kNone) : *this;
    }
    // The remainder keeps the sign of `steps`, hence the added 6: from index 1, -8 steps give 1 -
    // 2 + 6 = 5.
    int index = (DirectionIndex(*this) + steps % 6 + 6) % 6;
    return DirectionFromIndex(index);
}

CHexDirection CHexDirection::Opposite() const {
    switch (m_value) {
        case kTop:
            return kBottom;
        case kBottom:
            return kTop;
        case kUpperRight:
            return kLowerLeft;
        case kLowerLeft:
            return kUpperRight;
        case kLowerRight:
            return kUpperLeft;
        case kUpperLeft:
            return kLowerRight;
        default:
            return kNone;
    }
}

bool CHexDirection::IsThisOrNextClockwise(CHexDirection d) const {
    if (m_value == kNone || d.m_value == kNone) {
        return false;
    }
    return d.m_value == m_value || d.m_value == NextClockwise().m_value;
}

// The texts are turned a little clockwise from the constants, kTop reading "Up-Right" and kBottom
// "Down-Left", so match them through this switch and not by name.
const char* CHexDirection::GetName() const {
    switch (m_value) {
        case kTop:
            return "Up-Right";
        case kUpperRight:
            return "Right";
        case kLowerRight:
            return "Down-Right";
        case kBottom:
            return "Down-Left";
        case kLowerLeft:
            return "Left";
        case kUpperLeft:
            return "Up-Left";
        default:
            return "None";
    }
}

CHexDirection DirectionFromIndex(int index) {
    // The two ends differ: an index below 0 gives the first direction, one above 5 gives none.
    if (index < 0) {
        return CHexDirection::kTop;
    }
    if (index > 5) {
        return CHexDirection::kNone;
    }
    return 1 << index;
}

bool ReadDirection(std::istream& in, CHexDirection& d) {
    int value = 0;
    if (!(in >> value)) {
        return false;
    }
    d = value;
    return true;
}

void WriteDirection(std::ostream& out, CHexDirection d) {
    out << d.Get();
}

CHexDirection HexsidesOfChar(char c) {
    // '%' has code 37, and 37 - 32 = 5 sets bits 1 and 4, the directions of indexes 0 and 2. The
    // cast keeps codes above 127 from being negative.
    return (static_cast<unsigned char>(c) - 32) & CHexDirection::kAllSides;
}

bool ReadHexsideChar(std::istream& in, CHexDirection& set) {
    char c = 0;
    // Uses get because the empty set is written as a blank, which >> would skip.
    if (!in.get(c)) {
        return false;
    }
    set = HexsidesOfChar(c);
    return true;
}

char HexsideChar(CHexDirection set) {
    // Adding 32 moves the six-bit value clear of the control characters, so a line end can never
    // stand for a set.
    return static_cast<char>(32 + (set.Get() & CHexDirection::kAllSides));
}
