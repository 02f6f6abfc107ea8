/*
 * Refills units short of ammunition from supply wagons. Resupply walks the stacks of the side to
 * move and tries the unit's own hex first; only when no wagon there has enough does FindSupplyHex
 * search outward, ring by ring, over hexes clear of the enemy. The search works in
 * m_supplyDistance, a grid shared by all searches, which must have the map's size and is reset
 * only around the hex being searched from. Each draw lowers a wagon's strength at once, so units
 * reached earlier can leave later ones without supply.
 */
#include "engine/battle/BattleResupply.h"

#include <algorithm>
#include <vector>

#include "engine/battle/RuleArithmetic.h"
#include "engine/battle/RuleReports.h"

namespace {

// Wagons are drawn from at most this far away.
constexpr int kSupplyRadius = 5;
// Must stay above kSupplyRadius, as the same byte holds the distances 0 to 5.
constexpr std::uint8_t kUnvisited = 255;

}  // namespace

CBattleResupply::CBattleResupply() {
    m_supplyDistance.Allocate(m_map.GetWidth(), m_map.GetHeight(), kUnvisited);
}

CBattleResupply::~CBattleResupply() = default;

bool CBattleResupply::LoadDataFiles() {
    const bool loaded = CBattleAutoDefensiveFire::LoadDataFiles();
    // The grid is indexed with map coordinates, so it has to follow the size of the map just
    // loaded. This is done even when loading reports failure.
    m_supplyDistance.Allocate(m_map.GetWidth(), m_map.GetHeight(), kUnvisited);
    return loaded;
}

// Strength 25 gives (25 + 9) / 10 = 3, strength 30 gives 39 / 10 = 3 and strength 0 gives 0. The
// sum is taken in 64 bits because adding 9 to a strength near the int limit would overflow.
int CBattleResupply::GetWagonsNeeded(int strength) {
    // Rounded up; C++ division already rounds a negative quotient up.
    return strength > 0 ? static_cast<int>((static_cast<long long>(strength) + 9) / 10)
                        : strength / 10;
}

CStackEntry* CBattleResupply::FindWagon(int column, int row, int wagons) const {
    for (CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        // The need must be met by a single wagon entry; two smaller ones in the same hex are not
        // added together.
        if (entry->IsSupplyWagon() && entry->m_strength >= wagons) {
            return entry;
        }
    }
    return nullptr;
}

bool CBattleResupply::IsSafeFromEnemy(int column, int row, int side) const {
    const int enemy = OtherSide(side);
    if (IsHeldBy(column, row, enemy)) {
        return false;
    }
    for (int d : kDirections) {
        CHexLocation next;
        if (m_map.GetNeighbour(d, column, row, next) &&
            IsHeldBy(next.m_column, next.m_row, enemy)) {
            return false;
        }
    }
    return true;
}

// A breadth-first search done by repeated scans: pass n gives distance n to each safe, unvisited
// hex that has a neighbour at n - 1. Hexes marked during a pass carry n and cannot extend the path
// in that same pass. The first hex with a suitable wagon ends the search, so a nearer hex wins,
// and at equal distance the lower column, then the lower row.
CHexLocation CBattleResupply::FindSupplyHex(int column, int row, int wagons) {
    const int side = GetOccupyingSide(column, row);
    // The square that is searched, and one hex more of unvisited cells around it, so that the
    // neighbours of its edge read as unvisited.
    const CHexBox margin = m_map.GetBoxAround(column, row, kSupplyRadius + 1);
    for (int c = margin.m_minColumn; c <= margin.m_maxColumn; ++c) {
        for (int r = margin.m_minRow; r <= margin.m_maxRow; ++r) {
            m_supplyDistance.At(c, r) = kUnvisited;
        }
    }
    // The starting hex is distance 0 without being tested for safety, so a unit next to the enemy
    // can still draw. Its own wagons are not looked at here, which is why Resupply tries them
    // beforehand.
    m_supplyDistance.Set(column, row, 0);
    const CHexBox square = m_map.GetBoxAround(column, row, kSupplyRadius);
    for (int distance = 1; distance <= kSupplyRadius; ++distance) {
        for (int c = square.m_minColumn; c <= square.m_maxColumn; ++c) {
            for (int r = square.m_minRow; r <= square.m_maxRow; ++r) {
                if (m_supplyDistance.At(c, r) != kUnvisited || !IsSafeFromEnemy(c, r, side)) {
                    continue;
                }
                bool reached = false;
                for (int d : kDirections) {
                    CHexLocation next;
                    // The margin cells read as 255, which never equals distance - 1 (0 to 4 here),
                    // so no path enters from outside the square through values of an earlier
                    // search.
                    if (m_map.GetNeighbour(d, c, r, next) &&
                        m_supplyDistance.At(next.m_column, next.m_row) == distance - 1 &&
                        !m_map.IsCreekCrossing(c, r, d)) {
                        reached = true;
                        break;
                    }
                }
                if (!reached) {
                    continue;
                }
                m_supplyDistance.At(c, r) = static_cast<std::uint8_t>(distance);
                if (IsHeldBy(c, r, side) && FindWagon(c, r, wagons)) {
                    return CHexLocation(c, r);
                }
            }
        }
    }
    return CHexLocation::None();
}

CText CBattleResupply::Resupply(CHexList& redraw) {
    const int side = m_clock.m_side;
    int checked = 0;
    int supplied = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (!IsHeldBy(column, row, side)) {
                continue;
            }
            const CHexLocation own(column, row);
            bool suppliedHere = false;
            // Removal waits because the loop below is walking this very stack; taking an entry out
            // of it meanwhile could break the iteration.
            std::vector<CStackEntry*> emptied;  // own wagons that leave once the hex is done
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                // Units low on or out of ammunition are checked; routed ones get nothing.
                if (!entry.HasFlags(kLowAmmoFlag | kNoAmmoFlag)) {
                    continue;
                }
                // Counted before the routed test, so routed units and those that find no wagon
                // still appear in the total: with three short units, one routed and one out of
                // reach, the line reports 1 of 3.
                ++checked;
                if (entry.HasFlags(kRoutedFlag)) {
                    continue;
                }
                // Wagons in the hex first, else in reach of it.
                const int wagons = GetWagonsNeeded(entry.m_strength);
                CHexLocation source = own;
                CStackEntry* wagon = FindWagon(column, row, wagons);
                if (!wagon) {
                    source = FindSupplyHex(column, row, wagons);
                    if (source.IsNone()) {
                        continue;
                    }
                    // Looks the wagon up again with the same need, which must find the one that
                    // made the search stop at this hex.
                    wagon = FindWagon(source.m_column, source.m_row, wagons);
                }
                // The wagons come from the wagon that had enough, not from whichever wagon
                // happens to stand first in its hex.
                // Strengths from a file may be anything (a negative one needs negative wagons).
                AddSaturated(wagon->m_strength, -wagons);
                if (wagon->m_strength == 0) {
                    if (source == own) {
                        // An emptied wagon stays in the stack until the hex is done, and a unit of
                        // strength 0 needs 0 wagons, so it can be found again. The check keeps it
                        // from being removed twice.
                        if (std::find(emptied.begin(), emptied.end(), wagon) == emptied.end()) {
                            emptied.push_back(wagon);
                        }
                    } else {
                        // This is a different stack from the one being walked, so the wagon can go
                        // at once.
                        m_stacks.Remove(source.m_column, source.m_row, wagon);
                    }
                }
                entry.ClearFlags(kLowAmmoFlag | kNoAmmoFlag);
                ++supplied;
                suppliedHere = true;
                if (source != own) {
                    AddRedraw(redraw, source);
                }
            }
            for (CStackEntry* wagon : emptied) {
                m_stacks.Remove(column, row, wagon);
            }
            if (suppliedHere) {
                AddRedraw(redraw, own);
            }
        }
    }
    // The line is left out when nobody was short, but it does appear when units were short and
    // none could be supplied.
    return checked > 0 ? CountLine(supplied, "resupplied", checked) : CText();
}
