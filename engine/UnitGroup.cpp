/*
 * Copies a group by duplicating its entries into its own list, and takes its side from the first
 * entry.
 */
#include "engine/UnitGroup.h"

CUnitGroup::CUnitGroup(const CUnitGroup& other)
    : m_protection(other.m_protection), m_hex(other.m_hex) {
    CopyStackEntries(other.m_entries, m_entries);
}

CUnitGroup& CUnitGroup::operator=(const CUnitGroup& other) {
    // Without this test, self-assignment would empty the list before copying from it.
    if (this != &other) {
        m_entries.RemoveAll();
        CopyStackEntries(other.m_entries, m_entries);
        m_protection = other.m_protection;
        m_hex = other.m_hex;
    }
    return *this;
}

int CUnitGroup::GetSide() const {
    return m_entries.IsEmpty() ? -1 : m_entries.GetFirst()->GetSide();
}
