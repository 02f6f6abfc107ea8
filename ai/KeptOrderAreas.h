// CKeptOrderAreas: one side's hexes as the computer's order areas take them, kept from the
// stacks' changes, so that the areas are made again from the hexes that changed rather than from
// the whole map: for each hex the side holds, the orders its entries belong to and the commanding
// leader of each there; for each order, its hexes and the hexes of its leaders.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ai/AIOrderIndex.h"
#include "ai/HexRect.h"
#include "engine/StackGrid.h"

class CKeptOrderAreas {
public:
    // Brings what is kept up to date with the stacks for the side's `orders` as `index` (made
    // for them) finds each entry's order. The orders are named by their place in the list.
    void Update(const CStackGrid& stacks, int side, const CAIOrderList& orders,
                const CAIOrderIndex& index);
    // The bounding rectangle of the hexes of the side that hold an entry of the order at
    // `place`; empty for none.
    CHexRect AreaOf(int place);
    // The order's commanding leader that a walk of the side's hexes in map order, each stack
    // from the top, meets last, and his hex; null for none.
    const CStackEntry* LeaderOf(int place, CHexLocation& hex) const;

private:
    // An order that the entries of a hex belong to, and its last commanding leader there.
    struct CShare {
        int m_place;
        const CStackEntry* m_leader;
    };
    struct CPlace {
        std::vector<std::uint32_t> m_cells;  // in map order
        // The hexes with a leader of the order, in map order, with the last leader in each.
        std::vector<std::uint32_t> m_leaderCells;
        std::vector<const CStackEntry*> m_leaders;
        CHexRect m_area;
        bool m_areaKept = false;
    };

    // Everything made again from the side's hexes.
    void Rebuild(const CStackGrid& stacks, const CAIOrderIndex& index);
    // The hex's shares taken out, then given again from its stack as it now stands.
    void Take(const CStackGrid& stacks, std::uint32_t cell, const CAIOrderIndex& index);
    void Leave(std::uint32_t cell);

    int m_side = -1;
    int m_height = 0;
    std::uint64_t m_indexMade = 0;  // the making of the index the shares were found with
    CStackGrid::CChangeCursor m_read;
    std::unordered_map<std::uint32_t, std::vector<CShare>> m_shares;  // by cell
    std::vector<CPlace> m_places;
};
