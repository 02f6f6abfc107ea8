// What every whole battle must keep after each order or step, whoever plays it: the stacks, the
// strength totals against the loss tallies, and (for the computer opponent) its orders, areas
// and cursor; and the generator states that a battle file does not carry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "engine/HexBuckets.h"
#include "engine/OobNode.h"
#include "engine/Random.h"

namespace fixture {

// What the battle file does not carry, set alike wherever a battle starts or goes on: the global
// generator, the private ones of the automated fire, of the path finder and of the objective
// choice, and the automated fire's divisor.
struct CGenerators {
    std::int32_t m_global = 0;
    std::int32_t m_choices = 0;
    std::int32_t m_ties = 0;
    int m_divisor = 1;
    std::int32_t m_objectives = 0;

    static CGenerators Of(const CBattle& battle) {
        return CGenerators{GlobalRandom().GetSeed(), battle.m_choiceRandom->GetSeed(),
                           battle.m_tieRandom->GetSeed(), battle.m_repeatDivisor,
                           battle.m_objectiveRandom->GetSeed()};
    }
    void Into(CBattle& battle) const {
        SetRandomSeed(m_global);
        battle.m_choiceRandom->SetSeed(m_choices);
        battle.m_tieRandom->SetSeed(m_ties);
        battle.m_repeatDivisor = m_divisor;
        battle.m_objectiveRandom->SetSeed(m_objectives);
    }
};

// The men and guns of each side's combat units: on the map, waiting to arrive, arrived and
// gone through an exit.
inline std::array<long long, 2> Strengths(const CBattle& battle) {
    std::array<long long, 2> total = {0, 0};
    const auto add = [&](const CStackEntry& entry) {
        const int side = entry.GetSide();
        if (entry.IsCombatUnit() && (side == 0 || side == 1)) {
            total[static_cast<std::size_t>(side)] += entry.m_strength;
        }
    };
    for (const CStackList& stack : battle.m_stacks.Cells()) {
        for (const CStackEntry& entry : stack) {
            add(entry);
        }
    }
    for (const CReinforcementGroup& group : battle.m_reinforcements) {
        for (const CStackEntry& entry : group.m_entries) {
            add(entry);
        }
    }
    for (const CUnitGroupList& list : battle.m_arrived) {
        for (const CUnitGroupNode& node : list) {
            for (const CStackEntry& entry : node.m_group.m_entries) {
                add(entry);
            }
        }
    }
    for (const CStackEntry& entry : battle.m_removed) {
        add(entry);
    }
    return total;
}

// Every entry has a unit and a strength, no hex holds both sides or more than the counters and
// the stacking allow, and every man and gun lost is in the tallies. `when` names the moment in
// the failure messages.
inline void CheckStacksAndLosses(const CBattle& battle, std::array<long long, 2> initial,
                                 const std::string& when) {
    const int counters = battle.m_parameters.GetMaxCounters();
    const int stacking = battle.m_parameters.GetMaxStacking();
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            int side = -2;
            for (const CStackEntry* e = battle.GetStack(c, r); e; e = e->m_next) {
                ASSERT_NE(e->m_unit, nullptr) << "an entry without a unit at " << c << "," << r;
                ASSERT_GT(e->m_strength, e->IsLeader() ? -1 : 0) << e->GetName();
                side = side == -2 ? e->GetSide() : side;
                ASSERT_EQ(e->GetSide(), side) << "two sides in " << c << "," << r;
            }
            EXPECT_LE(battle.CountNonLeaders(c, r), counters) << c << "," << r;
            EXPECT_LE(battle.GetHexStrength(c, r), stacking) << c << "," << r;
        }
    }
    const std::array<long long, 2> now = Strengths(battle);
    for (int side : {0, 1}) {
        const long long tallied = static_cast<long long>(battle.m_lossTallies[side]) +
                                  battle.m_lossTallies[2 + side] + battle.m_lossTallies[4 + side];
        EXPECT_EQ(initial[static_cast<std::size_t>(side)] - now[static_cast<std::size_t>(side)],
                  tallied)
            << "side " << side << " " << when;
    }
}

// Every order names a unit of the side whose list holds it, every area lies on the map, and the
// cursor is none or an order of the side to move's list.
inline void CheckComputerOrders(const CBattle& battle, const std::string& when) {
    for (int side : {0, 1}) {
        for (const CAIOrder& order : battle.GetOrderTable().GetOrders(side)) {
            ASSERT_NE(order.m_unit, nullptr) << "an order without a unit " << when;
            EXPECT_EQ(order.m_unit->m_side, side) << order.m_unit->GetName() << " " << when;
            EXPECT_TRUE(order.m_area.IsValidOn(battle.m_map))
                << "the area of " << order.m_unit->GetName() << " " << when;
        }
    }
    const CAIOrder* current = battle.GetCurrentOrder();
    if (current) {
        bool found = false;
        for (const CAIOrder& order : battle.GetOrderTable().GetOrders(battle.m_clock.m_side)) {
            found = found || &order == current;
        }
        EXPECT_TRUE(found) << "the cursor is outside the side to move's orders " << when;
    }
}

// What the refresh gives one order.
struct CRefreshed {
    CHexRect m_area;
    CStackEntry m_leaderEntry;
    CHexLocation m_leaderHex;
    bool operator==(const CRefreshed& other) const {
        return m_area == other.m_area && m_leaderHex == other.m_leaderHex &&
               m_leaderEntry.m_unit == other.m_leaderEntry.m_unit &&
               m_leaderEntry.m_flags == other.m_leaderEntry.m_flags &&
               m_leaderEntry.GetFacing() == other.m_leaderEntry.GetFacing();
    }
};

// The side's orders as the refresh leaves them, by the plain walk: every entry of the map
// (columns outer, rows inner), then at a Movement phase of the arrived groups, offered to the
// orders in list order until one is its unit's or its organisation's.
inline std::vector<CRefreshed> PlainRefresh(CBattle& battle, int side) {
    const CAIOrderList& orders = battle.GetOrderTable().GetOrders(side);
    std::vector<CRefreshed> refreshed;
    for (const CAIOrder& order : orders) {
        refreshed.push_back({CHexRect(), order.m_leaderEntry, order.m_leaderHex});
    }
    const auto offer = [&](const CStackEntry& entry, CHexLocation hex) {
        std::size_t i = 0;
        for (const CAIOrder& order : orders) {
            if (order.m_unit &&
                (entry.m_unit == order.m_unit || entry.GetOrganisation() == order.m_unit)) {
                refreshed[i].m_area.Include(hex);
                if (entry.IsCommandingLeader()) {
                    refreshed[i].m_leaderEntry = entry;
                    refreshed[i].m_leaderHex = hex;
                }
                return;
            }
            ++i;
        }
    };
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            if (battle.GetOccupyingSide(c, r) == side) {
                for (const CStackEntry& entry : *battle.GetStackList(c, r)) {
                    offer(entry, CHexLocation(c, r));
                }
            }
        }
    }
    if (battle.m_clock.m_phase == kMovementPhase) {
        for (const CUnitGroupNode& node : battle.GetArrivedList(side)) {
            for (const CStackEntry& entry : node.m_group.m_entries) {
                offer(entry, node.m_group.m_hex);
            }
        }
    }
    return refreshed;
}

// The refresh of both sides against the plain walk; the orders are put back as they were, so
// that the battle plays on untouched.
inline void CheckRefreshAgainstPlainWalk(CBattle& battle, const std::string& when) {
    for (int side : {0, 1}) {
        const std::vector<CRefreshed> expected = PlainRefresh(battle, side);
        std::vector<CRefreshed> before;
        for (const CAIOrder& order : battle.GetOrderTable().GetOrders(side)) {
            before.push_back({order.m_area, order.m_leaderEntry, order.m_leaderHex});
        }
        battle.RefreshOrderAreas(side);
        std::size_t i = 0;
        for (const CAIOrder& order : battle.GetOrderTable().GetOrders(side)) {
            const CRefreshed got{order.m_area, order.m_leaderEntry, order.m_leaderHex};
            EXPECT_TRUE(got == expected[i]) << "order " << i << " of side " << side << " " << when;
            if (CAIOrder* restored = order.m_unit ? battle.FindOrder(order.m_unit) : nullptr) {
                restored->m_area = before[i].m_area;
                restored->m_leaderEntry = before[i].m_leaderEntry;
                restored->m_leaderHex = before[i].m_leaderHex;
            }
            ++i;
        }
    }
}

// The hexes of each side as the battle keeps them (those that see, and those held) against a
// look at every hex of the stacks as they now stand.
inline void CheckKeptHexes(CBattle& battle, const std::string& when) {
    for (int side : {0, 1}) {
        std::vector<std::uint32_t> viewers;
        std::vector<std::uint32_t> held;
        for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
                if (battle.GetOccupyingSide(c, r) != side) {
                    continue;
                }
                const auto cell = static_cast<std::uint32_t>(c * battle.m_map.GetHeight() + r);
                held.push_back(cell);
                for (const CStackEntry& entry : *battle.GetStackList(c, r)) {
                    if (!entry.IsSupplyWagon()) {
                        viewers.push_back(cell);
                        break;
                    }
                }
            }
        }
        const auto listed = [](const CHexBuckets& kept) {
            std::vector<std::uint32_t> cells;
            for (int b = 0; b < kept.GetBucketColumns() * kept.GetBucketRows(); ++b) {
                for (const std::uint32_t cell : kept.InBucket(b)) {
                    cells.push_back(cell);
                }
            }
            std::sort(cells.begin(), cells.end());
            return cells;
        };
        EXPECT_EQ(listed(battle.GetViewers(side)), viewers) << "side " << side << " " << when;
        EXPECT_EQ(listed(battle.GetHeldHexes(side)), held) << "side " << side << " " << when;
    }
    // The hexes of each organisation's combat units, and of the leaders who could command a
    // wagon's organisation, as kept by unit against the same look at every hex.
    std::map<const COobNode*, std::vector<std::uint32_t>> unitCells;
    std::set<const COobNode*> wagonOrganisations;
    std::vector<std::pair<std::uint32_t, const CStackEntry*>> leaders;  // in map order
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            const auto cell = static_cast<std::uint32_t>(c * battle.m_map.GetHeight() + r);
            for (const CStackEntry& entry : *battle.GetStackList(c, r)) {
                if (entry.IsSupplyWagon() && entry.m_unit->m_parent) {
                    wagonOrganisations.insert(entry.m_unit->m_parent);
                }
                if (entry.IsLeader()) {
                    leaders.emplace_back(cell, &entry);
                }
                if (!entry.IsCombatUnit()) {
                    continue;
                }
                for (const COobNode* above = entry.m_unit; above; above = above->m_parent) {
                    std::vector<std::uint32_t>& cells = unitCells[above];
                    if (cells.empty() || cells.back() != cell) {
                        cells.push_back(cell);
                    }
                }
            }
        }
    }
    for (const auto& [organisation, cells] : unitCells) {
        EXPECT_EQ(battle.CellsOfUnitsUnder(organisation), cells) << when;
    }
    for (const COobNode* organisation : wagonOrganisations) {
        std::vector<std::uint32_t> commanding;
        for (const auto& [cell, leader] : leaders) {
            if (leader->CommandsOrganisation(organisation) &&
                (commanding.empty() || commanding.back() != cell)) {
                commanding.push_back(cell);
            }
        }
        std::vector<std::uint32_t> kept;
        for (const std::uint32_t cell : battle.CellsOfLeadersOver(organisation)) {
            const int height = battle.m_map.GetHeight();
            for (const CStackEntry& entry : *battle.GetStackList(static_cast<int>(cell) / height,
                                                                 static_cast<int>(cell) % height)) {
                if (entry.IsLeader() && entry.CommandsOrganisation(organisation)) {
                    kept.push_back(cell);
                    break;
                }
            }
        }
        EXPECT_EQ(kept, commanding) << when;
    }
}

}  // namespace fixture
