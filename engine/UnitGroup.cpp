#include "engine/UnitGroup.h"

#include <istream>
#include <ostream>

CUnitGroup::CUnitGroup(const CUnitGroup& other)
    : m_protection(other.m_protection), m_hex(other.m_hex) {
    CopyStackEntries(other.m_entries, m_entries);
}

CUnitGroup& CUnitGroup::operator=(const CUnitGroup& other) {
    if (this != &other) {
        m_entries.RemoveAll();
        CopyStackEntries(other.m_entries, m_entries);
        m_protection = other.m_protection;
        m_hex = other.m_hex;
    }
    return *this;
}

bool CUnitGroup::Read(std::istream& in, const COrderOfBattle& oob) {
    int count = 0;
    if (!(in >> m_protection) || !m_hex.Read(in) || !(in >> count)) {
        return false;
    }
    m_entries.RemoveAll();
    // The count is only a bound: entries are read one at a time, nothing is allocated ahead.
    for (int i = 0; i < count; ++i) {
        CStackEntry entry;
        if (!entry.Read(in, oob)) {
            return false;
        }
        if (!entry.m_unit) {
            in.setstate(std::ios::failbit);
            return false;
        }
        AppendStackEntry(m_entries, entry);
    }
    return true;
}

void CUnitGroup::Write(std::ostream& out, const COrderOfBattle& oob) const {
    out << m_protection << ' ' << m_hex.m_column << ' ' << m_hex.m_row << ' '
        << m_entries.GetCount();
    for (const CStackEntry& entry : m_entries) {
        out << "\n    ";
        entry.Write(out, oob);
    }
}

int CUnitGroup::GetSide() const {
    return m_entries.IsEmpty() ? -1 : m_entries.GetFirst()->GetSide();
}
