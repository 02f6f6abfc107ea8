// What the walks of many lines together share: the lines from one hex to many (CheckLinesTo)
// and from many hexes to one (CheckLinesInto) are sorted by their angle and stepped across the
// sides of the hexes they pass in runs, as CHexCentreLine settles the crossings.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/HexMap.h"
#include "engine/HexMath.h"

namespace sight_fan {

inline long long UnitX(CHexLocation hex) {
    return CHexCentreLine::UnitX(hex.m_column);
}
inline long long UnitY(CHexLocation hex) {
    return CHexCentreLine::UnitY(hex.m_column, hex.m_row);
}

// How a line leaves a hex: by its main, clockwise or counter-clockwise forward side, by none,
// or too near a corner to tell; above these, whether it passed before or beyond each side asked
// before the one it leaves by.
constexpr int kNoSide = 3;
constexpr int kNearCorner = 4;

// An exit not yet reckoned.
constexpr int kUnknownExit = -1;

// Runs of this many lines or fewer walk on alone: a run costs more than a few lines' steps.
constexpr std::size_t kAloneRun = 3;

// The corners of a node's forward sides from the lines' start, the counter-clockwise side's
// first: main runs from corner 1 to 2, clockwise from 2 to 3, counter-clockwise from 0 to 1.
struct CCorners {
    long long m_x[4];
    long long m_y[4];
};

// The corners of a hex's forward sides, `x` and `y` from the lines' start.
template <class Walk>
CCorners CornersOf(const Walk& walk, CHexLocation hex) {
    CCorners corners;
    const long long x = UnitX(hex) - UnitX(walk.m_from);
    const long long y = UnitY(hex) - UnitY(walk.m_from);
    for (int k = 0; k < 4; ++k) {
        corners.m_x[k] = x + walk.m_cornerX[k];
        corners.m_y[k] = y + walk.m_cornerY[k];
    }
    return corners;
}

inline int ExitOf(const CCorners& corners, long long dx, long long dy) {
    // Which side of the line a corner lies on, times the line's length; each corner is
    // reckoned when a side asked needs it.
    const auto sideOf = [&](int k) { return dx * corners.m_y[k] - dy * corners.m_x[k]; };
    // Main, clockwise and counter-clockwise run from corner 1 to 2, 2 to 3 and 0 to 1. The test
    // is that of CHexCentreLine::Crosses; the walk takes the first side crossed and asks no
    // side after it. A side is settled away from its corners; when it is not crossed, whether
    // the line passed before or beyond it is noted.
    int passed = 0;
    const auto settles = [&passed](long long s1, long long s2, int k, int& exit) {
        const long long size1 = s1 < 0 ? -s1 : s1;
        const long long size2 = s2 < 0 ? -s2 : s2;
        const long long width = s1 > s2 ? s1 - s2 : s2 - s1;
        if (s1 == 0 || s2 == 0 || CHexCentreLine::kMargin * std::min(size1, size2) < width) {
            exit = kNearCorner;
            return true;
        }
        if ((s1 ^ s2) < 0) {
            exit = passed << 3 | k;
            return true;
        }
        passed |= (size1 < size2 ? 0 : 1) << k;
        return false;
    };
    int exit = kNoSide;
    const long long corner1 = sideOf(1);
    const long long corner2 = sideOf(2);
    if (settles(corner1, corner2, 0, exit) || settles(corner2, sideOf(3), 1, exit) ||
        settles(sideOf(0), corner1, 2, exit)) {
        return exit;
    }
    return passed << 3 | kNoSide;
}

// The key that orders a line (dx, dy) of main direction `main` by its angle among the lines of
// that direction, in the high 32 bits of the answer. Up and down the angle goes with dx / dy,
// elsewhere with dy / dx: within a sector the one divides by a number of one sign and larger than
// the other, so the quotient lies between -1 and 1. Quotients of whole numbers under 4096 differ
// by more than 2 to the -24, far above the rounding of the division, so the quotient's 24 bits
// after the point order the keys exactly as the angles; on the largest map a line's lengths stay
// under 3000 units.
inline std::uint64_t AngleKey(int main, long long dx, long long dy) {
    static_assert(3 * (CHexMap::kMaxSide - 1) < 4096, "angle keys need finer bits");
    const bool upright = main == 0 || main == 3;
    const double quotient = upright ? static_cast<double>(dx) / static_cast<double>(dy)
                                    : static_cast<double>(dy) / static_cast<double>(dx);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(quotient * 0x1p24 + 0x1p24)) << 32;
}

// Sorts the `size` keys and answers where they now stand (`keys` or `spare`): 32 keys or more
// are first spread by their high bits over more buckets than there are keys, then all are put in
// order. `spare` and `counts` are scratch.
inline std::uint64_t* SortKeys(std::uint64_t* keys, std::size_t size,
                               std::vector<std::uint64_t>& spare,
                               std::vector<std::uint32_t>& counts) {
    if (size >= 32) {
        std::uint64_t low = keys[0];
        std::uint64_t high = low;
        for (std::size_t index = 0; index < size; ++index) {
            low = std::min(low, keys[index]);
            high = std::max(high, keys[index]);
        }
        // (high - low) >> shift is at most one bit wider than size - 1: there are one to four
        // buckets a key, and few keys share one.
        const int spread = static_cast<int>(std::bit_width(high - low)) -
                           static_cast<int>(std::bit_width(size - 1)) - 1;
        const int shift = std::max(0, spread);
        const std::size_t buckets = static_cast<std::size_t>((high - low) >> shift) + 1;
        counts.assign(buckets + 1, 0);
        std::uint32_t* count = counts.data();
        for (std::size_t index = 0; index < size; ++index) {
            ++count[((keys[index] - low) >> shift) + 1];
        }
        for (std::size_t bucket = 1; bucket <= buckets; ++bucket) {
            count[bucket] += count[bucket - 1];
        }
        spare.resize(size);
        std::uint64_t* spreadKeys = spare.data();
        for (std::size_t index = 0; index < size; ++index) {
            spreadKeys[count[(keys[index] - low) >> shift]++] = keys[index];
        }
        keys = spreadKeys;
    }
    // Spread, nearly every key stands next to its place or in it: each key is first put in
    // order with the highest before it, without a branch, and only a key that belongs further
    // back walks on.
    std::uint64_t highest = keys[0];
    for (std::size_t index = 1; index < size; ++index) {
        const std::uint64_t key = keys[index];
        const std::uint64_t lower = std::min(highest, key);
        highest = std::max(highest, key);
        keys[index] = highest;
        std::size_t at = index - 1;
        for (; at > 0 && lower < keys[at - 1]; --at) {
            keys[at] = keys[at - 1];
        }
        keys[at] = lower;
    }
    return keys;
}

}  // namespace sight_fan
