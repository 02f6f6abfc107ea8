/*
 * Shifts each value by one in place; order and count stay.
 */
#include "game/shared/PositionLists.h"

void MakeOneBased(std::span<int> values) {
    for (int& value : values) {
        ++value;
    }
}

void MakeZeroBased(std::span<int> values) {
    for (int& value : values) {
        --value;
    }
}
