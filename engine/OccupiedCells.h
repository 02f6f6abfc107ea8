// ForEachOccupiedCell: the non-empty stacks of a stack grid's cells, for the many passes that
// look for the few occupied hexes of a large map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/StackEntry.h"

// Calls `visit(cell)` for every cell of [first, last) whose stack is not empty, in the order of
// the cells (map order for a CHexGrid's cells). Most cells are empty, so they are passed a run
// of kOccupiedRun at a time.
inline constexpr std::size_t kOccupiedRun = 16;
template <class Visit>
void ForEachOccupiedCell(const std::vector<CStackList>& cells, std::size_t first, std::size_t last,
                         Visit&& visit) {
    const auto head = [&cells](std::size_t cell) {
        return reinterpret_cast<std::uintptr_t>(cells[cell].GetFirst());
    };
    std::size_t cell = first;
    for (; cell + kOccupiedRun <= last; cell += kOccupiedRun) {
        std::uintptr_t any = 0;
        for (std::size_t next = cell; next < cell + kOccupiedRun; ++next) {
            any |= head(next);
        }
        if (any == 0) {
            continue;
        }
        for (std::size_t next = cell; next < cell + kOccupiedRun; ++next) {
            if (head(next) != 0) {
                visit(next);
            }
        }
    }
    for (; cell < last; ++cell) {
        if (head(cell) != 0) {
            visit(cell);
        }
    }
}

// The same over every cell.
template <class Visit>
void ForEachOccupiedCell(const std::vector<CStackList>& cells, Visit&& visit) {
    ForEachOccupiedCell(cells, 0, cells.size(), visit);
}
