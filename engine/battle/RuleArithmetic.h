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
