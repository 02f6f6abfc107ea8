/*
 * Reads and writes a hex's two numbers; a failed read leaves the old column and row unchanged.
 */
#include "engine/HexLocation.h"

#include <istream>
#include <ostream>

bool CHexLocation::Read(std::istream& in) {
    int column = 0;
    int row = 0;
    if (!(in >> column >> row)) {
        return false;
    }
    m_column = column;
    m_row = row;
    return true;
}

void CHexLocation::Write(std::ostream& out) const {
    out << m_column << ' ' << m_row;
}
