// CHexLocation: the column and row of one hex.
#pragma once

#include <iosfwd>

#include "engine/LinkedList.h"

struct CHexLocation {
    int m_column = -1;
    int m_row = -1;

    constexpr CHexLocation() = default;
    constexpr CHexLocation(int column, int row) : m_column(column), m_row(row) {}

    // (-1, -1) names no hex.
    static constexpr CHexLocation None() { return CHexLocation(); }
    constexpr bool IsNone() const { return m_column == -1 && m_row == -1; }

    // Two decimal integers, column then row; the stream tells whether they were read.
    [[nodiscard]] bool Read(std::istream& in);
    // The column, one blank, the row.
    void Write(std::ostream& out) const;

    friend constexpr bool operator==(const CHexLocation&, const CHexLocation&) = default;
};

// A list node holding one hex.
struct CHexListNode : CListLinks<CHexListNode> {
    explicit CHexListNode(CHexLocation hex) : m_hex(hex) {}
    CHexLocation m_hex;
};

// A list of hexes in the list discipline of CLinkedList.
class CHexList : public CLinkedList<CHexListNode> {
public:
    CHexListNode* Append(CHexLocation hex) {
        return CLinkedList::Append(std::make_unique<CHexListNode>(hex));
    }
    bool Contains(CHexLocation hex) const {
        for (const CHexListNode& node : *this) {
            if (node.m_hex == hex) {
                return true;
            }
        }
        return false;
    }
};
