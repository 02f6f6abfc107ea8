/*
 * Keeps, for one side, which orders have entries on which cells, and answers each order's
 * rectangle and last leader from that. Update redoes only the changed cells or, when the basis has
 * shifted, everything. Both ways go through Take, which has Leave withdraw a cell's old shares
 * before new ones are given. The shares by cell and the cells by order mirror each other and must
 * change together.
 */
#include "ai/KeptOrderAreas.h"

#include <algorithm>
#include <span>

#include "engine/OccupiedCells.h"

namespace {

void InsertSorted(std::vector<std::uint32_t>& cells, std::uint32_t cell) {
    cells.insert(std::lower_bound(cells.begin(), cells.end(), cell), cell);
}

}  // namespace

void CKeptOrderAreas::Update(const CStackGrid& stacks, int side, const CAIOrderList& orders,
                             const CAIOrderIndex& index) {
    std::span<const std::uint32_t> changed;
    const bool kept = stacks.TakeChanges(m_read, changed);
    const std::size_t count = orders.GetCount();
    // Any of these makes the kept data meaningless: places may name other orders, the side decides
    // which stacks count, and the height is needed to turn a cell back into a hex.
    if (!kept || side != m_side || index.GetMadeCount() != m_indexMade ||
        m_places.size() != count || m_height != stacks.GetHeight()) {
        m_side = side;
        m_height = stacks.GetHeight();
        m_indexMade = index.GetMadeCount();
        m_places.assign(count, CPlace());
        Rebuild(stacks, index);
        return;
    }
    for (const std::uint32_t cell : changed) {
        Take(stacks, cell, index);
    }
}

void CKeptOrderAreas::Rebuild(const CStackGrid& stacks, const CAIOrderIndex& index) {
    // Update has just emptied the places; shares left here would make Leave erase cells that are
    // no longer in them.
    m_shares.clear();
    ForEachOccupiedCell(stacks.Cells(), [&](std::size_t cell) {
        Take(stacks, static_cast<std::uint32_t>(cell), index);
    });
}

// Works from the recorded shares, because the stack itself has already changed.
void CKeptOrderAreas::Leave(std::uint32_t cell) {
    const auto found = m_shares.find(cell);
    if (found == m_shares.end()) {
        return;
    }
    for (const CShare& share : found->second) {
        CPlace& place = m_places[static_cast<std::size_t>(share.m_place)];
        place.m_cells.erase(std::lower_bound(place.m_cells.begin(), place.m_cells.end(), cell));
        place.m_areaKept = false;
        if (share.m_leader) {
            const auto at =
                std::lower_bound(place.m_leaderCells.begin(), place.m_leaderCells.end(), cell);
            // The leader goes before his cell, as erasing the cell would invalidate the position
            // both are found by.
            place.m_leaders.erase(place.m_leaders.begin() + (at - place.m_leaderCells.begin()));
            place.m_leaderCells.erase(at);
        }
    }
    m_shares.erase(found);
}

void CKeptOrderAreas::Take(const CStackGrid& stacks, std::uint32_t cell,
                           const CAIOrderIndex& index) {
    Leave(cell);
    const CStackList& stack = stacks.Cells()[cell];
    // The first entry's side stands for the whole stack.
    if (stack.IsEmpty() || stack.GetFirst()->GetSide() != m_side) {
        return;
    }
    // Each entry to the first order it belongs to; the last commanding leader of each stays.
    std::vector<CShare> shares;
    for (const CStackEntry& entry : stack) {
        const auto [place, order] = index.Find(entry);
        if (!order) {
            continue;
        }
        auto share = std::find_if(shares.begin(), shares.end(),
                                  [place](const CShare& s) { return s.m_place == place; });
        if (share == shares.end()) {
            shares.push_back(CShare{place, nullptr});
            // Appending may move the vector's storage, so the position is taken again.
            share = shares.end() - 1;
        }
        if (entry.IsCommandingLeader()) {
            share->m_leader = &entry;
        }
    }
    if (shares.empty()) {
        return;
    }
    for (const CShare& share : shares) {
        CPlace& place = m_places[static_cast<std::size_t>(share.m_place)];
        InsertSorted(place.m_cells, cell);
        place.m_areaKept = false;
        if (share.m_leader) {
            const auto at =
                std::lower_bound(place.m_leaderCells.begin(), place.m_leaderCells.end(), cell);
            // Both lists take the same position, which keeps each leader paired with his cell. The
            // pointer leads into the stack, so it must be renewed when the stack changes.
            place.m_leaders.insert(place.m_leaders.begin() + (at - place.m_leaderCells.begin()),
                                   share.m_leader);
            place.m_leaderCells.insert(at, cell);
        }
    }
    m_shares.emplace(cell, std::move(shares));
}

CHexRect CKeptOrderAreas::AreaOf(int place) {
    CPlace& kept = m_places[static_cast<std::size_t>(place)];
    if (!kept.m_areaKept) {
        kept.m_area.Empty();
        for (const std::uint32_t cell : kept.m_cells) {
            // Cells run down each column in turn: with a height of 10, cell 37 is column 3, row 7.
            kept.m_area.Include(static_cast<int>(cell) / m_height,
                                static_cast<int>(cell) % m_height);
        }
        kept.m_areaKept = true;
    }
    return kept.m_area;
}

const CStackEntry* CKeptOrderAreas::LeaderOf(int place, CHexLocation& hex) const {
    const CPlace& kept = m_places[static_cast<std::size_t>(place)];
    if (kept.m_leaders.empty()) {
        return nullptr;
    }
    // The cells are sorted, so the last is the latest in map order. The caller's hex is left
    // untouched when there is no leader.
    const std::uint32_t cell = kept.m_leaderCells.back();
    hex = CHexLocation(static_cast<int>(cell) / m_height, static_cast<int>(cell) % m_height);
    return kept.m_leaders.back();
}
