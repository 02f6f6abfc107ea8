/*
 * Reads and writes a leader's line and lists leaders by side; Write puts the K or L tag first, but
 * Read starts after it, the variant being set at construction.
 */
#include "engine/Leader.h"

#include <istream>
#include <ostream>

#include "engine/ReadNumber.h"

bool CLeader::Read(std::istream& in, COobNodeFactory&) {
    return ReadNumbers(in, m_command, m_leadership, m_picture) && ReadName(in);
}

bool CLeader::Write(std::ostream& out, int indent) const {
    WriteIndent(out, indent);
    out << (m_variant ? "K " : "L ") << m_command << ' ' << m_leadership << ' ' << m_picture;
    WriteName(out);
    return out.good();
}

void CLeader::CollectLeaders(int side, CUnitList& list) {
    if (side == m_side) {
        list.Append(this);
    }
}
