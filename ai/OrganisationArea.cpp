/*
 * Widens an organisation's area hex by hex and finds its record by node.
 */
#include "ai/OrganisationArea.h"

void COrganisationArea::AddHex(int column, int row) {
    m_area.Include(column, row);
    m_hex = CHexLocation(column, row);
}

COrganisationArea* COrganisationAreaList::Find(const COobNode* node) const {
    for (COrganisationArea& area : *this) {
        // Compares node addresses, not contents; the first match wins.
        if (area.m_node == node) {
            return &area;
        }
    }
    return nullptr;
}
