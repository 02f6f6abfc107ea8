// Arithmetic and chance the rule layers share. Values read from files can be as large as an int
// holds, so sums and products are formed wide and brought back into range (engine/Saturate.h).
#pragma once

#include "engine/Random.h"
#include "engine/Saturate.h"

// A random choice among candidates met one by one: the k-th candidate (counting from 1) replaces
// the choice with chance 1/k, so every candidate is equally likely. The first is taken without a
// draw; each later one draws once from the global generator.
inline bool TakesKthCandidate(int k) {
    return k <= 1 || RandomReal() < 1.0 / k;
}

// The same choice drawn from a generator of its own (choices that peers need not reproduce).
inline bool TakesKthCandidate(int k, CRandom& random) {
    return k <= 1 || random.Next() < 1.0 / k;
}

// The chance n / (n + k) as one draw of the global generator; no chance when n + k is not
// positive.
inline bool ChanceOf(long long n, int k) {
    const double denominator = static_cast<double>(n) + k;
    return RandomReal() < (denominator > 0 ? static_cast<double>(n) / denominator : 0.0);
}
