#include "engine/battle/BattleSpotting.h"

#include <algorithm>

#include "engine/HexMath.h"

namespace {

// An enemy unit this close spots a fixed unit well enough to release it.
constexpr int kReleaseDistance = 5;

// At most this many blocked lines are kept (8 bytes each, about 13 million at 4000 units a
// side spread over a large map); beyond it lines are walked anew.
constexpr std::size_t kMaxBlockedLines = std::size_t{1} << 24;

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

void CBattleSpotting::ForgetBlockedLines() {
    m_blockedLines.assign(m_stacks.Cells().size(), {});
    m_linesMade.assign(m_stacks.Cells().size(), m_recompute);
    m_blockedLineCount = 0;
    m_signatures.assign(m_stacks.Cells().size(), CSightSignature{});
    m_hexChanged.assign(m_stacks.Cells().size(), m_recompute);
    m_groundChanged.assign(m_stacks.Cells().size(), m_recompute);
    m_keptManHeight = m_parameters.GetManHeight();
    m_keptContourInterval = m_map.m_contourInterval;
}

void CBattleSpotting::RefreshSightSignatures() {
    ++m_recompute;
    const std::size_t cells = m_stacks.Cells().size();
    if (m_recompute == 0 || m_blockedLines.size() != cells ||
        m_keptManHeight != m_parameters.GetManHeight() ||
        m_keptContourInterval != m_map.m_contourInterval ||
        m_map.GetWidth() != m_stacks.GetWidth() || m_map.GetHeight() != m_stacks.GetHeight()) {
        ForgetBlockedLines();
    }
    // Lines are kept by cell of the stacks' grid, which must be the map's.
    m_keepLines =
        m_map.GetWidth() == m_stacks.GetWidth() && m_map.GetHeight() == m_stacks.GetHeight();
    if (!m_keepLines) {
        return;
    }
    std::size_t cell = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row, ++cell) {
            const CHexRecord& record = m_map.GetHex(column, row);
            CSightSignature signature;
            signature.m_terrainHeight = m_parameters.GetTerrainHeight(record.m_terrain);
            signature.m_elevation = record.m_elevation;
            for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
                signature.m_units = signature.m_units || !entry->IsLeader();
            }
            CSightSignature& kept = m_signatures[cell];
            if (signature == kept) {
                continue;
            }
            if (signature.m_terrainHeight != kept.m_terrainHeight ||
                signature.m_elevation != kept.m_elevation) {
                m_groundChanged[cell] = m_recompute;
            }
            m_hexChanged[cell] = m_recompute;
            kept = signature;
        }
    }
}

bool CBattleSpotting::StillBlocked(const CBlockedLine& line, std::int32_t from,
                                   std::uint32_t made) const {
    const auto changedSince = [made](const std::vector<std::uint32_t>& stamps, std::int32_t cell) {
        return stamps[static_cast<std::size_t>(cell)] > made;
    };
    return !changedSince(m_groundChanged, from) && !changedSince(m_groundChanged, line.m_to) &&
           (line.m_blocking < 0 || !changedSince(m_hexChanged, line.m_blocking));
}

bool CBattleSpotting::CheckRecomputeLine(CHexLocation own, CHexLocation target,
                                         const std::vector<CBlockedLine>& kept, std::size_t& cursor,
                                         std::vector<CBlockedLine>& fresh) {
    if (!m_keepLines) {
        return CheckLineOfSight(own.m_column, own.m_row, target.m_column, target.m_row, false);
    }
    const std::int32_t from = CellOf(own);
    const std::int32_t to = CellOf(target);
    const std::uint32_t made = m_linesMade[static_cast<std::size_t>(from)];
    for (; cursor < kept.size() && kept[cursor].m_to < to; ++cursor) {
        PassKeptLine(kept, cursor, StillBlocked(kept[cursor], from, made), fresh);
    }
    if (cursor < kept.size() && kept[cursor].m_to == to) {
        const bool holds = StillBlocked(kept[cursor], from, made);
        PassKeptLine(kept, cursor++, holds, fresh);
        if (holds) {
            return false;
        }
    }
    if (CheckLineOfSight(own.m_column, own.m_row, target.m_column, target.m_row, false)) {
        return true;
    }
    // A line closed between two hexes depends on both of them; it is walked again each time.
    if (m_blockingPartner.IsNone() && m_blockedLineCount < kMaxBlockedLines) {
        LeaveKeptList(kept, cursor, fresh);
        fresh.push_back(
            CBlockedLine{to, m_map.IsOnMap(m_blockingHex) ? CellOf(m_blockingHex) : -1});
    }
    return false;
}

void CBattleSpotting::PassKeptLine(const std::vector<CBlockedLine>& kept, std::size_t index,
                                   bool holds, std::vector<CBlockedLine>& fresh) {
    if (!holds) {
        LeaveKeptList(kept, index, fresh);
    } else if (!m_sameAsKept) {
        fresh.push_back(kept[index]);
    }
}

void CBattleSpotting::LeaveKeptList(const std::vector<CBlockedLine>& kept, std::size_t passed,
                                    std::vector<CBlockedLine>& fresh) {
    if (m_sameAsKept) {
        fresh.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(passed));
        m_sameAsKept = false;
    }
}

bool CBattleSpotting::LoadDataFiles() {
    for (CHexGrid<int>& grid : m_previousSeen) {
        grid.Free();
    }
    m_changeMarks.Free();
    const bool loaded = CBattleLineOfSight::LoadDataFiles();
    AllocateSpottingGrids();
    ForgetBlockedLines();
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
    const CHexLocation partner = m_blockingPartner;
    const bool report = m_report;
    // 1. From nothing, with every unit blocking the lines.
    for (CHexGrid<int>& seen : m_seen) {
        std::fill(seen.Cells().begin(), seen.Cells().end(), 0);
    }
    m_hiddenUnits = true;
    CollectOccupiedHexes();
    m_sightLimit = GetSightLimit();
    RefreshSightSignatures();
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
    m_blockingPartner = partner;
    m_report = report;
}

std::pair<const CBattleSpotting::COccupant*, const CBattleSpotting::COccupant*>
CBattleSpotting::OccupiedInReach(CHexLocation hex, int side) const {
    const std::vector<COccupant>& hexes = m_occupied[static_cast<std::size_t>(side)];
    const COccupant* first = hexes.data();
    const COccupant* last = first + hexes.size();
    if (m_sightLimit == kNoSightLimit) {
        return {first, last};
    }
    // The lists are in map order, so the columns within reach are one run of them.
    const auto byColumn = [](const COccupant& occupant, int column) {
        return occupant.m_hex.m_column < column;
    };
    return {std::lower_bound(first, last, hex.m_column - m_sightLimit, byColumn),
            std::lower_bound(first, last, hex.m_column + m_sightLimit + 1, byColumn)};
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
    std::vector<CBlockedLine>& kept = m_blockedLines[static_cast<std::size_t>(CellOf(own.m_hex))];
    m_sameAsKept = true;
    std::size_t cursor = 0;
    const auto [firstEnemy, lastEnemy] = OccupiedInReach(own.m_hex, b);
    for (const COccupant* next = firstEnemy; next != lastEnemy; ++next) {
        const COccupant& enemy = *next;
        // Beyond the light's reach no line is seen, so none is walked.
        if (m_sightLimit != kNoSightLimit && HexDistance(own.m_hex, enemy.m_hex) > m_sightLimit) {
            continue;
        }
        int& seenByOwn = m_seen[a].At(enemy.m_hex.m_column, enemy.m_hex.m_row);
        const bool releases = enemy.m_units && unmarkedFixed &&
                              HexDistance(own.m_hex, enemy.m_hex) <= kReleaseDistance;
        const bool tellsEnemy =
            (enemy.m_units && seenByEnemy != 1) || (enemy.m_wagons && seenByEnemy == 0);
        const bool tellsOwn = (own.m_units && seenByOwn != 1) || (own.m_wagons && seenByOwn == 0);
        if ((!releases && !tellsEnemy && !tellsOwn) ||
            !CheckRecomputeLine(own.m_hex, enemy.m_hex, kept, cursor, m_freshLines)) {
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
    const std::int32_t from = CellOf(own.m_hex);
    std::uint32_t& made = m_linesMade[static_cast<std::size_t>(from)];
    for (; cursor < kept.size(); ++cursor) {
        PassKeptLine(kept, cursor, StillBlocked(kept[cursor], from, made), m_freshLines);
    }
    made = m_recompute;
    if (m_sameAsKept) {
        return;
    }
    m_blockedLineCount = m_blockedLineCount - kept.size() + m_freshLines.size();
    // The scratch keeps its room for the next viewer; the viewer's list gets what it needs.
    kept.assign(m_freshLines.begin(), m_freshLines.end());
}

void CBattleSpotting::SpotBreastworks(CHexLocation hex) {
    for (int side : {0, 1}) {
        int& seen = m_seen[side].At(hex.m_column, hex.m_row);
        const auto [first, last] = OccupiedInReach(hex, side);
        for (const COccupant* next = first; next != last; ++next) {
            const COccupant& occupied = *next;
            if (seen == 1) {
                break;
            }
            if (m_sightLimit != kNoSightLimit && HexDistance(occupied.m_hex, hex) > m_sightLimit) {
                continue;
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
