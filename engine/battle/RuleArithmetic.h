// Arithmetic the rule layers share: values read from files can be as large as an int holds, so
// sums and products are formed wide and brought back into range.
#pragma once

#include <algorithm>
#include <limits>

// The value, or the nearest int when it lies outside the int range.
inline int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
