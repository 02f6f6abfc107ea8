// CHexGrid: one value per hex, addressed [column][row], sized to the map.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class CHexGrid {
public:
    // Makes the grid width x height, every cell a copy of `value`.
    void Allocate(int width, int height, const T& value) {
        // One assignment of all cells: emptying the vector first and growing it back made the
        // compiler rebuild `value` in memory for every cell, a slow partial store and reload.
        m_cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value);
        m_width = width;
        m_height = height;
    }
    // Makes the grid width x height of default cells (for cells that cannot be copied).
    void Allocate(int width, int height) {
        m_cells.clear();
        m_cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        m_width = width;
        m_height = height;
    }
    // No cells at all.
    void Free() {
        m_cells.clear();
        m_cells.shrink_to_fit();
        m_width = 0;
        m_height = 0;
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool Contains(int column, int row) const {
        return column >= 0 && column < m_width && row >= 0 && row < m_height;
    }
    // The cell, or null outside the grid.
    T* Find(int column, int row) { return Contains(column, row) ? &At(column, row) : nullptr; }
    const T* Find(int column, int row) const {
        return Contains(column, row) ? &At(column, row) : nullptr;
    }
    // The cell's value, or `outside` outside the grid.
    T Get(int column, int row, const T& outside) const {
        return Contains(column, row) ? At(column, row) : outside;
    }
    // Sets the cell; nothing outside the grid.
    void Set(int column, int row, const T& value) {
        if (Contains(column, row)) {
            At(column, row) = value;
        }
    }
    // The cell of a hex known to lie inside the grid.
    T& At(int column, int row) { return m_cells[Index(column, row)]; }
    const T& At(int column, int row) const { return m_cells[Index(column, row)]; }

    // Every cell, column by column and row by row within a column.
    std::vector<T>& Cells() { return m_cells; }
    const std::vector<T>& Cells() const { return m_cells; }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(m_height) +
               static_cast<std::size_t>(row);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<T> m_cells;
};
