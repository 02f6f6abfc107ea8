#include "ai/AIOrderTable.h"

#include <memory>

#include "engine/OobNode.h"
#include "engine/Organisation.h"

namespace {

// Orders are kept for the nodes of the two sides only.
bool HasSide(const COobNode* node) {
    return node && (node->m_side == 0 || node->m_side == 1);
}

}  // namespace

bool IsEntryOf(const CStackEntry& entry, const COobNode* node) {
    return node && (entry.m_unit == node || entry.GetOrganisation() == node);
}

void CAIOrderTable::EmptyAll() {
    m_orders[0].RemoveAll();
    m_orders[1].RemoveAll();
    m_summaries.RemoveAll();
}

CAIOrderList* CAIOrderTable::ListOf(const COobNode* node) {
    return HasSide(node) ? &GetOrders(node->m_side) : nullptr;
}

CAIOrder* CAIOrderTable::FindOrder(const COobNode* node) const {
    if (!HasSide(node)) {
        return nullptr;
    }
    for (CAIOrder& order : GetOrders(node->m_side)) {
        if (order.m_unit == node) {
            return &order;
        }
    }
    return nullptr;
}

bool CAIOrderTable::RemoveOrder(const COobNode* node) {
    CAIOrder* order = FindOrder(node);
    if (!order) {
        return false;
    }
    ListOf(node)->Remove(order);
    return true;
}

CAIOrder* CAIOrderTable::Replace(const CAIOrder& order, bool atFront) {
    CAIOrderList* list = ListOf(order.m_unit);
    if (!list) {
        return nullptr;
    }
    // The copy first: `order` may be the very node that is replaced.
    auto copy = std::make_unique<CAIOrder>(order);
    RemoveOrder(order.m_unit);
    return atFront ? list->InsertFront(std::move(copy)) : list->Append(std::move(copy));
}

void CAIOrderTable::CollectOrders(const COobNode* node, CAIOrderList& list) const {
    if (!HasSide(node)) {
        return;
    }
    for (const CAIOrder& order : GetOrders(node->m_side)) {
        if (order.m_unit == node || (order.m_unit && order.m_unit->m_parent == node)) {
            AppendOrder(list, order);
        }
    }
}

CAIOrgSummary* CAIOrderTable::FindSummary(const COobNode* node) const {
    if (!node) {
        return nullptr;
    }
    for (CAIOrgSummary& summary : m_summaries) {
        if (summary.m_node == node) {
            return &summary;
        }
    }
    return nullptr;
}

const CAIOrgSummary& CAIOrderTable::GetSummary(const COobNode* node) const {
    static const CAIOrgSummary empty(nullptr);
    const CAIOrgSummary* summary = FindSummary(node);
    return summary ? *summary : empty;
}

CAIOrgSummary& CAIOrderTable::FindOrCreateSummary(COobNode* node) {
    if (CAIOrgSummary* summary = FindSummary(node)) {
        return *summary;
    }
    return *m_summaries.Append(std::make_unique<CAIOrgSummary>(node));
}

const CAIOrgSummary& CAIOrderTable::GetOrMakeSummary(COobNode* node) {
    if (!node) {
        return GetSummary(node);
    }
    if (const CAIOrgSummary* summary = FindSummary(node)) {
        return *summary;
    }
    auto made = std::make_unique<CAIOrgSummary>(node);
    for (const CAIOrgSummary& below : m_summaries) {
        if (below.m_node != node && node->IsSuperiorOf(below.m_node)) {
            below.AddInto(*made);
        }
    }
    return *m_summaries.Append(std::move(made));
}

void CAIOrderTable::AddToSummaries(const CStackEntry& entry, CHexLocation hex, bool arriving) {
    if (!entry.m_unit || entry.IsSupplyWagon()) {
        return;
    }
    for (CAIOrgSummary& summary : m_summaries) {
        if (IsEntryOf(entry, summary.m_node)) {
            summary.AddEntry(entry, hex, arriving);
            return;
        }
    }
    FindOrCreateSummary(entry.GetOrganisation()).AddEntry(entry, hex, arriving);
}
