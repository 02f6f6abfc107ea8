#include "ai/AIOrderIndex.h"

#include <algorithm>

#include "engine/OobNode.h"
#include "engine/StackEntry.h"

bool CAIOrderIndex::Matches(const CAIOrderList& orders) const {
    std::size_t at = 0;
    for (const CAIOrder& order : orders) {
        if (at == m_listed.size() || !(m_listed[at] == CListed{&order, order.m_unit})) {
            return false;
        }
        ++at;
    }
    return at == m_listed.size();
}

void CAIOrderIndex::Make(CAIOrderList& orders) {
    m_listed.clear();
    for (const CAIOrder& order : orders) {
        m_listed.push_back(CListed{&order, order.m_unit});
    }
    // At most half the slots filled, so that a look-up ends soon at an empty one.
    std::size_t size = 2;
    int bits = 1;
    while (size < 2 * m_listed.size()) {
        size *= 2;
        ++bits;
    }
    m_shift = 64 - bits;
    m_slots.assign(size, CSlot{});
    m_namesPlacedKinds = false;
    int place = 0;
    for (CAIOrder& order : orders) {
        if (order.m_unit) {
            m_namesPlacedKinds = m_namesPlacedKinds || order.m_unit->GetType() >= kOobLeader;
            std::size_t slot = SlotOf(order.m_unit);
            while (m_slots[slot].m_node && m_slots[slot].m_node != order.m_unit) {
                slot = (slot + 1) & (size - 1);
            }
            // The first order of a node is the one found.
            if (!m_slots[slot].m_node) {
                m_slots[slot] = CSlot{order.m_unit, place, &order};
            }
        }
        ++place;
    }
    m_made = true;
    ++m_madeCount;
}

void CAIOrderIndex::Update(CAIOrderList& orders) {
    if (!m_made || !Matches(orders)) {
        Make(orders);
    }
}

std::pair<int, CAIOrder*> CAIOrderIndex::Find(const CStackEntry& entry) const {
    // Orders name organisations far more often than anything placed: then an entry's own unit
    // is worth looking up only when it is an organisation itself.
    const bool ownLooked =
        m_namesPlacedKinds || (entry.m_unit && entry.m_unit->GetType() < kOobLeader);
    const CSlot* unit = ownLooked ? Lookup(entry.m_unit) : nullptr;
    const CSlot* organisation = Lookup(entry.GetOrganisation());
    const CSlot* first = !unit                                                    ? organisation
                         : !organisation || unit->m_place < organisation->m_place ? unit
                                                                                  : organisation;
    return first ? std::pair<int, CAIOrder*>(first->m_place, first->m_order)
                 : std::pair<int, CAIOrder*>(-1, nullptr);
}
