// PositionLists: list-box selections (counted from 0) to stack positions (counted from 1) and
// back, for every frame that hands selected units to the battle.
#pragma once

#include <span>

// Adds 1 to each value.
void MakeOneBased(std::span<int> values);
// Subtracts 1 from each value.
void MakeZeroBased(std::span<int> values);
