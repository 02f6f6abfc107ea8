#include "engine/battle/BattleSpotting.h"

#include <algorithm>

#include "engine/HexMath.h"

namespace {

// An enemy unit this close spots a fixed unit well enough to release it.
constexpr int kReleaseDistance = 5;

}  // namespace

CBattleSpotting::CBattleSpotting() {
    AllocateSpottingGrids();
}

CBattleSpotting::~CBattleSpotting() = default;

void CBattleSpotting::AllocateSpottingGrids() {
    for (CHexGrid<int>& grid : m_previousSeen) {
        grid.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    }
    m_changeMarks.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

bool CBattleSpotting::LoadDataFiles() {
    for (CHexGrid<int>& grid : m_previousSeen) {
        grid.Free();
    }
    m_changeMarks.Free();
    const bool loaded = CBattleLineOfSight::LoadDataFiles();
    AllocateSpottingGrids();
    return loaded;
}

bool CBattleSpotting::HasNonWagon(int column, int row) const {
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (!entry->IsSupplyWagon()) {
            return true;
        }
    }
    return false;
}

void CBattleSpotting::CollectOccupiedHexes() {
    for (std::vector<COccupant>& hexes : m_occupied) {
        hexes.clear();
    }
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            const int side = GetOccupyingSide(column, row);
            if (side == 0 || side == 1) {
                m_occupied[side].push_back(COccupant{CHexLocation(column, row),
                                                     HasNonWagon(column, row),
                                                     HasSupply(column, row, 1)});
            }
        }
    }
}

void CBattleSpotting::RecomputeSpotting() {
    const int a = m_clock.m_side == 1 ? 1 : 0;
    const int b = OtherSide(a);
    // The recompute's many checks are not the player's: the blocking hex stays as it was.
    const CHexLocation blocking = m_blockingHex;
    const bool report = m_report;
    // 1. From nothing, with every unit blocking the lines.
    for (CHexGrid<int>& seen : m_seen) {
        std::fill(seen.Cells().begin(), seen.Cells().end(), 0);
    }
    m_hiddenUnits = true;
    CollectOccupiedHexes();
    // 2. Every hex in map order; the hexes of both sides are known from the lists.
    std::size_t nextOwn = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            const int side = GetOccupyingSide(column, row);
            if (side == a) {
                SpotFromOwnHex(m_occupied[a][nextOwn++], a);
            } else if (side == b) {
                m_seen[b].At(column, row) = 1;
            } else if (side < 0 && !GetBreastworks(column, row).IsEmpty()) {
                SpotBreastworks(CHexLocation(column, row));
            }
        }
    }
    // 3. The hidden state and the blocking hex are restored.
    m_hiddenUnits = false;
    m_blockingHex = blocking;
    m_report = report;
}

void CBattleSpotting::SpotFromOwnHex(const COccupant& own, int a) {
    const int b = OtherSide(a);
    const int c = own.m_hex.m_column;
    const int r = own.m_hex.m_row;
    m_seen[a].At(c, r) = 1;
    int& seenByEnemy = m_seen[b].At(c, r);
    bool unmarkedFixed = false;
    for (const CStackEntry& entry : m_stacks.At(c, r)) {
        unmarkedFixed =
            unmarkedFixed || (entry.HasFlags(kFixedFlag) && !entry.HasFlags(kSpottedFixedFlag));
    }
    // Lines of sight count both ways here: each pair is tested once, from the own hex. The
    // marks only ever grow (0, then 2, then 1), so a pair whose answer could change nothing is
    // not tested at all.
    for (const COccupant& enemy : m_occupied[b]) {
        int& seenByOwn = m_seen[a].At(enemy.m_hex.m_column, enemy.m_hex.m_row);
        const bool releases = enemy.m_units && unmarkedFixed &&
                              HexDistance(own.m_hex, enemy.m_hex) <= kReleaseDistance;
        const bool tellsEnemy =
            (enemy.m_units && seenByEnemy != 1) || (enemy.m_wagons && seenByEnemy == 0);
        const bool tellsOwn = (own.m_units && seenByOwn != 1) || (own.m_wagons && seenByOwn == 0);
        if ((!releases && !tellsEnemy && !tellsOwn) ||
            !CheckLineOfSight(c, r, enemy.m_hex.m_column, enemy.m_hex.m_row, false)) {
            continue;
        }
        if (enemy.m_units) {
            seenByEnemy = 1;
            if (releases) {
                for (CStackEntry& entry : m_stacks.At(c, r)) {
                    if (entry.HasFlags(kFixedFlag)) {
                        entry.SetFlags(kSpottedFixedFlag);
                    }
                }
                unmarkedFixed = false;
            }
        } else if (enemy.m_wagons && seenByEnemy == 0) {
            seenByEnemy = 2;
        }
        if (own.m_units) {
            seenByOwn = 1;
        } else if (own.m_wagons && seenByOwn == 0) {
            seenByOwn = 2;
        }
    }
}

void CBattleSpotting::SpotBreastworks(CHexLocation hex) {
    for (int side : {0, 1}) {
        int& seen = m_seen[side].At(hex.m_column, hex.m_row);
        for (const COccupant& occupied : m_occupied[static_cast<std::size_t>(side)]) {
            if (seen == 1) {
                break;
            }
            if (CheckLineOfSight(occupied.m_hex.m_column, occupied.m_hex.m_row, hex.m_column,
                                 hex.m_row, false)) {
                seen = 1;
            }
        }
    }
}

void CBattleSpotting::UpdateSpotting(CHexList& redraw) {
    for (int side : {0, 1}) {
        m_previousSeen[side] = m_seen[side];
    }
    RecomputeSpotting();
    for (int column = 0; column < m_changeMarks.GetWidth(); ++column) {
        for (int row = 0; row < m_changeMarks.GetHeight(); ++row) {
            if (m_changeMarks.At(column, row) != 0 ||
                m_seen[0].At(column, row) != m_previousSeen[0].At(column, row) ||
                m_seen[1].At(column, row) != m_previousSeen[1].At(column, row)) {
                redraw.Append(CHexLocation(column, row));
            }
        }
    }
    std::fill(m_changeMarks.Cells().begin(), m_changeMarks.Cells().end(), 0);
}

bool CBattleSpotting::IsSeenFromSide(CHexLocation hex, int side) {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (IsHeldBy(column, row, side) && HasNonWagon(column, row) &&
                CheckLineOfSight(column, row, hex.m_column, hex.m_row, false)) {
                return true;
            }
        }
    }
    return false;
}

void CBattleSpotting::SpotHex(int column, int row) {
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return;
    }
    const int enemy = OtherSide(holder);
    if (m_seen[enemy].At(column, row) == 0 && IsSeenFromSide(CHexLocation(column, row), enemy)) {
        m_seen[enemy].At(column, row) = 1;
        m_changeMarks.At(column, row) = 1;
    }
}

bool CBattleSpotting::IsSpottedBy(int column, int row, int side) {
    // An empty hex has no enemy whose view could be asked.
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return false;
    }
    if (side == -1) {
        side = OtherSide(holder);
    }
    if (side != 0 && side != 1) {
        return false;
    }
    return m_seen[side].At(column, row) == 1 || IsSeenFromSide(CHexLocation(column, row), side);
}
