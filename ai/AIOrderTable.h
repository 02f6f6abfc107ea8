// CAIOrderTable: the computer opponent's orders, one list per side, and the summaries of the
// side being planned.
#pragma once

#include <array>
#include <unordered_map>
#include <utility>

#include "ai/AIOrder.h"
#include "ai/AIOrgSummary.h"

// Orders and summaries point into the order of battle; the owner empties the table before the
// order of battle changes.
class CAIOrderTable {
public:
    // The order list of side 0 or 1.
    CAIOrderList& GetOrders(int side) { return m_orders[Index(side)]; }
    const CAIOrderList& GetOrders(int side) const { return m_orders[Index(side)]; }
    // Frees one side's orders.
    void EmptySide(int side) { GetOrders(side).RemoveAll(); }
    // Frees both sides' orders and every summary.
    void EmptyAll();

    // The order of the node, searched in the list of the node's side; null for none.
    CAIOrder* FindOrder(const COobNode* node) const;
    // Frees the node's order; false when it had none.
    bool RemoveOrder(const COobNode* node);
    // A copy of the order in front of (or after) its side's orders, in place of any order the
    // node had; null (nothing stored) for an order without a unit of side 0 or 1.
    CAIOrder* ReplaceAtFront(const CAIOrder& order) { return Replace(order, true); }
    CAIOrder* ReplaceAtEnd(const CAIOrder& order) { return Replace(order, false); }
    // A copy of the order after the side's last one.
    CAIOrder* Append(int side, const CAIOrder& order) {
        return AppendOrder(GetOrders(side), order);
    }

    // The summaries in the order they were made.
    const CAIOrgSummaryList& GetSummaries() const { return m_summaries; }
    // The node's summary; null for none (or a null node).
    CAIOrgSummary* FindSummary(const COobNode* node) const;
    // The node's summary, or an empty one (no strength, no average hex) when there is none, as
    // for orders read before any planning ran.
    const CAIOrgSummary& GetSummary(const COobNode* node) const;
    // The node's summary, made empty and appended when there is none.
    CAIOrgSummary& FindOrCreateSummary(COobNode* node);
    // The node's summary; when there is none, one is made from every existing summary of a node
    // below it and appended. An empty summary for a null node.
    const CAIOrgSummary& GetOrMakeSummary(COobNode* node);
    // Adds the entry to the first summary whose node is its organisation or its unit, made for
    // its organisation when there is none; entries without a unit and wagons are passed over.
    void AddToSummaries(const CStackEntry& entry, CHexLocation hex, bool arriving);
    void EmptySummaries();

private:
    // Side 0, or side 1 for any other value.
    static std::size_t Index(int side) { return side == 0 ? 0 : 1; }
    // The list an order of the node belongs in; null for no node or a side other than 0 and 1.
    CAIOrderList* ListOf(const COobNode* node);
    CAIOrder* Replace(const CAIOrder& order, bool atFront);
    // Appends the summary and files it under its node.
    CAIOrgSummary& AppendSummary(std::unique_ptr<CAIOrgSummary> summary);

    std::array<CAIOrderList, 2> m_orders;
    CAIOrgSummaryList m_summaries;
    // Each node's summary with its place in the list, so that a look-up need not walk it (a
    // node has at most one summary).
    std::unordered_map<const COobNode*, std::pair<int, CAIOrgSummary*>> m_summaryIndex;
    int m_summaryCount = 0;  // summaries appended since the list was last emptied
};

// The entry belongs to `node` directly: the node is the entry's organisation or its unit.
bool IsEntryOf(const CStackEntry& entry, const COobNode* node);
