/*
 * Keeps the orders of both sides and the summaries used in planning. Orders are found by walking
 * the list of the node's side, while summaries are found through a map that runs beside their
 * list. That map holds plain pointers to the list's nodes together with their places, so list, map
 * and count have to change together, which AppendSummary and EmptySummaries see to. Entries are
 * added to summaries one by one, and a superior's summary can then be put together from those
 * below it.
 */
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
    EmptySummaries();
}

// The map's pointers would dangle if it outlived the list's nodes, and the count restarts so that
// places again begin at 0.
void CAIOrderTable::EmptySummaries() {
    m_summaries.RemoveAll();
    m_summaryIndex.clear();
    m_summaryCount = 0;
}

CAIOrgSummary& CAIOrderTable::AppendSummary(std::unique_ptr<CAIOrgSummary> summary) {
    CAIOrgSummary* appended = m_summaries.Append(std::move(summary));
    if (appended->m_node) {
        // try_emplace leaves an existing entry alone, so the first summary filed for a node stays
        // the one found. The place is the count before this summary is added.
        m_summaryIndex.try_emplace(appended->m_node, m_summaryCount, appended);
    }
    ++m_summaryCount;
    return *appended;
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
    // ListOf cannot give null here, since FindOrder finds orders only for nodes of side 0 or 1.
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

CAIOrgSummary* CAIOrderTable::FindSummary(const COobNode* node) const {
    if (!node) {
        return nullptr;
    }
    const auto found = m_summaryIndex.find(node);
    return found == m_summaryIndex.end() ? nullptr : found->second.second;
}

const CAIOrgSummary& CAIOrderTable::GetSummary(const COobNode* node) const {
    // One shared object serves every miss, which is why it is handed out as const.
    static const CAIOrgSummary empty(nullptr);
    const CAIOrgSummary* summary = FindSummary(node);
    return summary ? *summary : empty;
}

CAIOrgSummary& CAIOrderTable::FindOrCreateSummary(COobNode* node) {
    if (CAIOrgSummary* summary = FindSummary(node)) {
        return *summary;
    }
    return AppendSummary(std::make_unique<CAIOrgSummary>(node));
}

// A summary made here is a snapshot: entries added later to summaries below the node do not reach
// it. One that already exists is returned as it is, without gathering anything.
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
    return AppendSummary(std::move(made));
}

void CAIOrderTable::AddToSummaries(const CStackEntry& entry, CHexLocation hex, bool arriving) {
    if (!entry.m_unit || entry.IsSupplyWagon()) {
        return;
    }
    // The earlier in the list of the unit's and the organisation's summaries.
    COobNode* organisation = entry.GetOrganisation();
    // Comparing places gives the same choice as walking the list: with the unit's summary at place
    // 4 and the organisation's at place 2, the entry goes to the organisation's.
    const auto unit = m_summaryIndex.find(entry.m_unit);
    const auto own = organisation ? m_summaryIndex.find(organisation) : m_summaryIndex.end();
    const auto end = m_summaryIndex.end();
    if (unit != end && (own == end || unit->second.first < own->second.first)) {
        unit->second.second->AddEntry(entry, hex, arriving);
        return;
    }
    if (own != end) {
        own->second.second->AddEntry(entry, hex, arriving);
        return;
    }
    FindOrCreateSummary(organisation).AddEntry(entry, hex, arriving);
}
