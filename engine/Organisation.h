// COrganisation: an organisation of the order of battle at one of four levels.
#pragma once

#include "engine/OobNode.h"

class COrganisation : public COobNode {
public:
    // Organisations nest at most this deep, counting the top-level one as 1.
    static constexpr int kMaxNesting = 32;

    COrganisation(int side, COrganisation* parent, int level)
        : COobNode(side, parent), m_level(level) {}

    int GetType() const override { return m_level; }
    // The name, "Begin", child records up to "End" (or the end of the file). A child of a lower
    // level, an unknown letter, a failed child or nesting deeper than kMaxNesting fails.
    [[nodiscard]] bool Read(std::istream& in, COobNodeFactory& factory) override;
    bool Write(std::ostream& out, int indent) const override;
    COobNode* FindByIndex(std::istream& path) override;
    bool Contains(const COobNode* node, COobPath& path) const override;
    void CollectUnits(CUnitList& list) override;
    void CollectOrganisations(CUnitList& list) override;
    void FindByName(const CText& text, CUnitList& list) override;
    void CollectLeaders(int side, CUnitList& list) override;
    COobNode* GetFirstChild() const override { return m_children.GetFirst(); }
    bool HasLeader() const override;

    // The letter the file uses for this level: "A", "D", "B" or "R".
    const char* GetLetter() const;
    // The child at a 1-based place; null outside 1 to the number of children.
    COobNode* GetChild(int place) const;

    int m_level;
    CLinkedList<COobNode> m_children;  // owned, in file order; Read is the one that adds to it

private:
    std::vector<COobNode*> m_childAt;  // m_children by place, for paths
};
