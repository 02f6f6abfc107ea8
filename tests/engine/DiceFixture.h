// Helpers for tests of rules that roll dice: seeds chosen for the draws a test wants, and the
// draws a seed gives, both worked out on a private copy of the global generator.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Random.h"

namespace fixture {

// The d6 face of a draw, as RandomInt(6) makes it.
inline int D6(double draw) {
    return static_cast<int>(draw * 6 + 1.0);
}

// The first seed from 1 for which `wanted` accepts the generator it is given (seeded with it).
inline std::int32_t SeedWhere(const std::function<bool(CRandom&)>& wanted) {
    for (std::int32_t seed = 1; seed < 50'000'000; ++seed) {
        CRandom random(seed);
        if (wanted(random)) {
            return seed;
        }
    }
    return 0;
}

// Seeds the global generator so that its next d6 rolls show `faces` in order.
inline void RollDice(std::initializer_list<int> faces) {
    const std::vector<int> wanted(faces);
    SetRandomSeed(SeedWhere([&](CRandom& random) {
        for (int face : wanted) {
            if (D6(random.Next()) != face) {
                return false;
            }
        }
        return true;
    }));
}

// The next `count` draws of the global generator, without using them up.
inline std::vector<double> PeekDraws(int count) {
    CRandom copy(GlobalRandom().GetSeed());
    std::vector<double> draws;
    draws.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        draws.push_back(copy.Next());
    }
    return draws;
}

// How many draws the global generator made since it stood at `seed` (at most `limit`; -1 when
// it is not within reach).
inline int DrawsSince(std::int32_t seed, int limit = 10'000) {
    CRandom copy(seed);
    for (int draws = 0; draws <= limit; ++draws) {
        if (copy.GetSeed() == GlobalRandom().GetSeed()) {
            return draws;
        }
        copy.Next();
    }
    return -1;
}

}  // namespace fixture
