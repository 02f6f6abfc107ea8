// The set-ups a benchmark program makes once for each battle size (width, height and units a
// side) and keeps to its end, so that every benchmark of a size measures the same battle.
#pragma once

#include <map>
#include <tuple>

namespace bench {

template <class SetUp>
class CSetUpsBySize {
public:
    // The size's set-up; at its first use `make(setUp, width, height, units)` fills it in.
    // Set-ups never move, so the answer holds while the program runs.
    template <class Make>
    SetUp& Get(int width, int height, int units, Make make) {
        const auto [place, added] = m_setUps.try_emplace(std::make_tuple(width, height, units));
        if (added) {
            make(place->second, width, height, units);
        }
        return place->second;
    }

private:
    std::map<std::tuple<int, int, int>, SetUp> m_setUps;
};

}  // namespace bench
