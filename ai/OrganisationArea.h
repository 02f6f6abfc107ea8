// COrganisationArea: where the units of an organisation named by a script stand, for drawing
// the script's arrows.
#pragma once

#include "ai/HexRect.h"
#include "engine/HexLocation.h"
#include "engine/LinkedList.h"

class COobNode;

class COrganisationArea : public CListLinks<COrganisationArea> {
public:
    explicit COrganisationArea(const COobNode* node) : m_node(node) {}
    COrganisationArea(const COrganisationArea&) = delete;
    COrganisationArea& operator=(const COrganisationArea&) = delete;

    // Includes the hex and remembers it as the leader's hex.
    void AddHex(int column, int row);

    const COobNode* m_node;  // not owned
    CHexRect m_area;
    CHexLocation m_hex;  // the last commanding leader's hex found, (-1, -1) none
};

class COrganisationAreaList : public CLinkedList<COrganisationArea> {
public:
    // The node's record; null for none.
    COrganisationArea* Find(const COobNode* node) const;
};
