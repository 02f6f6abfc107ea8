// COrderOfBattle: both sides' forces and the reader of the order-of-battle file.
#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/OobNode.h"
#include "engine/Text.h"

class CSupplyWagon;
class CTextWriter;

class COrderOfBattle : public COobNodeFactory {
public:
    COrderOfBattle() = default;
    COrderOfBattle(const COrderOfBattle&) = delete;
    COrderOfBattle& operator=(const COrderOfBattle&) = delete;

    // Clears the tree, then reads an order-of-battle file. True on success; on failure the
    // nodes read so far stay.
    [[nodiscard]] bool Read(std::istream& in);
    // Destroys every node, forgets both supply wagons, sets the leader number back to 0.
    void Clear();

    // A new node for a letter word ("A", "D", "B", "R", "L", "K", "U", "S", "G") with an empty
    // name; null for any other word. A leader takes the next running leader number.
    std::unique_ptr<COobNode> CreateOobNode(int side, std::string_view letter,
                                            COrganisation* parent) override;

    // The node named by a dotted path such as "2.1.3"; null when it names nothing.
    COobNode* FindByPath(const CText& path) const;
    // The node whose own path is exactly `path`; null for any other text, one that reads on
    // past a node that is no organisation included. Peers write only such paths.
    COobNode* FindByExactPath(const CText& path) const;
    // The dotted path of a node; "0" when it is not in the tree.
    CText GetPath(const COobNode* node) const;
    // The same path appended to `text`.
    void AppendPath(const COobNode* node, std::string& text) const;
    // The same path written to `out`.
    void WritePath(const COobNode* node, CTextWriter& out) const;

    // Each empties the list, then collects over the top-level nodes in depth-first file order.
    void CollectUnits(CUnitList& list) const;
    void CollectOrganisations(CUnitList& list) const;
    void FindByName(const CText& text, CUnitList& list) const;

    // The number of leaders created since the last Clear.
    int GetLeaderCount() const { return m_leaderCount; }
    // The top-level supply wagon of side 0 or 1; null before one is read or for another side.
    CSupplyWagon* GetSupplyWagon(int side) const;
    // The top-level nodes in file order (owned).
    const CLinkedList<COobNode>& GetTopLevel() const { return m_nodes; }
    // Appends a top-level node (kept in order; a supply wagon becomes its side's).
    COobNode* AppendTopLevel(std::unique_ptr<COobNode> node);

    int m_version = 1;

private:
    // The number of levels from the top-level list down to the node; 0 when it is not in the tree.
    int PathDepth(const COobNode* node) const;

    std::vector<COobNode*> m_topLevel;  // m_nodes by place, for paths
    CLinkedList<COobNode> m_nodes;
    CSupplyWagon* m_supplyWagons[2] = {nullptr, nullptr};
    int m_leaderCount = 0;
};

// The side of a side word: 0 for "American" or "French", 1 for "British", "Mexican" or
// "Indian", -1 for any other word.
int SideOfWord(const CText& word);
