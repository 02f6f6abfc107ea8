// CHexRect: the bounding rectangle of a set of hexes, in columns and rows.
#pragma once

#include <algorithm>
#include <iosfwd>

#include "engine/HexLocation.h"

class CHexMap;

struct CHexRect {
    // All four -1 means empty.
    int m_minColumn = -1;
    int m_maxColumn = -1;
    int m_minRow = -1;
    int m_maxRow = -1;

    bool IsEmpty() const {
        return m_minColumn == -1 && m_maxColumn == -1 && m_minRow == -1 && m_maxRow == -1;
    }
    void Empty() { *this = CHexRect(); }
    // On an empty rectangle the hex alone; otherwise the bounds widen to hold it.
    void Include(int column, int row) {
        if (IsEmpty()) {
            m_minColumn = m_maxColumn = column;
            m_minRow = m_maxRow = row;
            return;
        }
        m_minColumn = std::min(m_minColumn, column);
        m_maxColumn = std::max(m_maxColumn, column);
        m_minRow = std::min(m_minRow, row);
        m_maxRow = std::max(m_maxRow, row);
    }
    void Include(CHexLocation hex) { Include(hex.m_column, hex.m_row); }
    // The middle column and row, halves toward zero; (-1, -1) for the empty rectangle.
    CHexLocation GetCentre() const;
    // Empty, or both corners on the map with each minimum at most its maximum.
    bool IsValidOn(const CHexMap& map) const;

    // Minimum column, maximum column, minimum row, maximum row; false when the stream failed.
    [[nodiscard]] bool Read(std::istream& in);
    // The four bounds in the order Read takes them, separated by single blanks; no line end.
    void Write(std::ostream& out) const;

    friend bool operator==(const CHexRect&, const CHexRect&) = default;
};
