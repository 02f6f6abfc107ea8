/*
 * Works out a rectangle's middle, checks it against a map and turns it into text and back.
 */
#include "ai/HexRect.h"

#include <istream>
#include <ostream>

#include "engine/HexMap.h"

CHexLocation CHexRect::GetCentre() const {
    return CHexLocation((m_minColumn + m_maxColumn) / 2, (m_minRow + m_maxRow) / 2);
}

bool CHexRect::IsValidOn(const CHexMap& map) const {
    return IsEmpty() || (m_minColumn <= m_maxColumn && m_minRow <= m_maxRow &&
                         map.IsOnMap(m_minColumn, m_minRow) && map.IsOnMap(m_maxColumn, m_maxRow));
}

// The bounds are filled one by one, so after a failure the rectangle may be part old, part new.
bool CHexRect::Read(std::istream& in) {
    return static_cast<bool>(in >> m_minColumn >> m_maxColumn >> m_minRow >> m_maxRow);
}

void CHexRect::Write(std::ostream& out) const {
    out << m_minColumn << ' ' << m_maxColumn << ' ' << m_minRow << ' ' << m_maxRow;
}
