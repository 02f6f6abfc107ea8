// CAIOrderIndex: the first order of each node in a side's order list, with its place there, so
// that an entry finds the first order it belongs to without walking the list. It is kept from
// one use to the next and made again only when the list has changed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ai/AIOrder.h"

class COobNode;
class CStackEntry;

class CAIOrderIndex {
public:
    // The index for `orders` as they now stand: kept when the list holds the same orders, each
    // naming the same node, as when it was last made; else made again.
    void Update(CAIOrderList& orders);
    // The order that a walk of the list would give the entry to (the first whose node is the
    // entry's unit or its organisation) and its place; (-1, null) for none.
    std::pair<int, CAIOrder*> Find(const CStackEntry& entry) const;
    // How many times the index has been made: the places it gives hold while this stays.
    std::uint64_t GetMadeCount() const { return m_madeCount; }

private:
    struct CSlot {
        const COobNode* m_node = nullptr;  // null: an empty slot
        int m_place = -1;
        CAIOrder* m_order = nullptr;
    };
    // The list as the index was made from it: each order and its node.
    struct CListed {
        const CAIOrder* m_order;
        const COobNode* m_node;
        bool operator==(const CListed&) const = default;
    };

    bool Matches(const CAIOrderList& orders) const;
    void Make(CAIOrderList& orders);
    std::size_t SlotOf(const COobNode* node) const {
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    const CSlot* Lookup(const COobNode* node) const {
        if (!node || m_slots.empty()) {
            return nullptr;
        }
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = SlotOf(node);; slot = (slot + 1) & mask) {
            const CSlot& at = m_slots[slot];
            if (at.m_node == node || !at.m_node) {
                return at.m_node ? &at : nullptr;
            }
        }
    }

    std::vector<CListed> m_listed;
    std::vector<CSlot> m_slots;  // open addressing, a power of two in size
    int m_shift = 64;            // the hash's top bits give the slot
    bool m_made = false;
    std::uint64_t m_madeCount = 0;
    bool m_namesPlacedKinds = false;  // some order names a leader, unit, wagon or gun
};
