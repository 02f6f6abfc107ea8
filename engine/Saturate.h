// Saturating integer arithmetic for values that come from files: strengths, tallies and points
// may hold anything a file gave them, and sums or products of them must not overflow.
#pragma once

#include <algorithm>
#include <limits>

// The value clamped into the range of int.
constexpr int SaturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Adds `amount` to `value`, the sum clamped into the range of int.
constexpr void AddSaturated(int& value, int amount) {
    value = SaturateToInt(static_cast<long long>(value) + amount);
}
