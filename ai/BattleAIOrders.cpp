#include "ai/BattleAIOrders.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "engine/OccupiedCells.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"

CBattleAIOrders::CBattleAIOrders() {
    m_aiParameters.ReadFile(".");
    m_distanceGrid.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

CBattleAIOrders::~CBattleAIOrders() = default;

bool CBattleAIOrders::HexHasVisibleUnits(int column, int row) const {
    if (!CBattleColumnMovement::HexHasVisibleUnits(column, row)) {
        return false;
    }
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return true;
    }
    return !IsFogOfWar(holder) ||
           m_seen[static_cast<std::size_t>(OtherSide(holder))].Get(column, row, 0) == 1;
}

bool CBattleAIOrders::IsFogOfWar(int side) const {
    return (side == 0 || side == 1) && m_fogOfWar[static_cast<std::size_t>(side)];
}

bool CBattleAIOrders::LoadDataFiles() {
    EmptyOrderTable();
    m_distanceGrid.Free();
    m_distanceGridSide = -1;
    const bool loaded = CBattleColumnMovement::LoadDataFiles();
    m_distanceGrid.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    return loaded;
}

bool CBattleAIOrders::IsFogOfWarForSideToMove() const {
    return IsFogOfWar(OtherSide(m_clock.m_side));
}

bool CBattleAIOrders::CanSideSeeHex(int column, int row) const {
    const int side = m_clock.m_side;
    if (!IsFogOfWar(side)) {
        return true;
    }
    return m_map.IsOnMap(column, row) &&
           m_seen[static_cast<std::size_t>(OtherSide(side))].Get(column, row, 0) == 1;
}

bool CBattleAIOrders::ReadBattle(std::istream& in, bool newScenario) {
    EmptyOrderTable();
    if (!CBattleColumnMovement::ReadBattle(in, newScenario)) {
        return false;
    }
    if (newScenario) {
        return true;
    }
    for (int side = 0; side < 2; ++side) {
        if (!ReadOrderList(in, m_oob, m_map, side, m_orderTable.GetOrders(side))) {
            return false;
        }
    }
    int position = 0;
    CHexLocation sweep;
    if (!(in >> position) || !sweep.Read(in)) {
        return false;
    }
    if (position < 0 || !(sweep.IsNone() || m_map.IsOnMap(sweep))) {
        in.setstate(std::ios::failbit);
        return false;
    }
    SelectOrder(position, sweep);
    return true;
}

bool CBattleAIOrders::WriteBattle(std::ostream& out) const {
    if (!CBattleColumnMovement::WriteBattle(out)) {
        return false;
    }
    WriteOrderList(out, m_orderTable.GetOrders(0), m_oob);
    WriteOrderList(out, m_orderTable.GetOrders(1), m_oob);
    out << GetCursorPosition() << ' ' << m_sweepHex.m_column << ' ' << m_sweepHex.m_row << '\n';
    return !out.fail();
}

CText CBattleAIOrders::AdvancePhase(CPhaseChanges& changes) {
    const int side = m_clock.m_side;
    const CText report = RunPhaseEnd(changes);
    // In phased play the areas keep what planning or the last refresh gave them; the
    // refresh takes the arrived groups in at a Movement phase.
    if (!IsPhasedPlay() && !m_orderTable.GetOrders(side).IsEmpty()) {
        RefreshOrderAreas(side);
    }
    // Only phased play has a Defensive Fire phase: the side that has just moved is seen where
    // it now stands, for the fire and melee choices against it.
    if (m_clock.m_phase == kDefensiveFirePhase &&
        !m_orderTable.GetOrders(OtherSide(side)).IsEmpty()) {
        RefreshOrderAreas(OtherSide(side));
    }
    // The first order, or none for an empty list.
    RestartCursor();
    // A side under fog of war is told nothing of the phase end.
    return IsFogOfWar(side) ? CText() : report;
}

// The order table.

void CBattleAIOrders::EmptyOrders(int side) {
    CAIOrderList& orders = m_orderTable.GetOrders(side);
    for (const CAIOrder& order : orders) {
        if (&order == m_currentOrder) {
            ClearCursor();
            break;
        }
    }
    if (side == m_clock.m_side) {
        ClearCursor();
    }
    orders.RemoveAll();
}

void CBattleAIOrders::EmptyOrderTable() {
    ClearCursor();
    m_orderTable.EmptyAll();
}

CAIOrder* CBattleAIOrders::ReplaceOrderAtFront(const CAIOrder& order) {
    CAIOrder* stored = m_orderTable.ReplaceAtFront(order);
    if (stored) {
        RestartCursor();
    }
    return stored;
}

CAIOrder* CBattleAIOrders::ReplaceOrderAtEnd(const CAIOrder& order) {
    CAIOrder* stored = m_orderTable.ReplaceAtEnd(order);
    if (stored) {
        RestartCursor();
    }
    return stored;
}

// Summaries and areas.

void CBattleAIOrders::RebuildSummaries(int side, bool updateOrders) {
    m_orderTable.EmptySummaries();
    // Units with orders or due script entries of their own are summarised apart from their
    // organisations.
    for (const CAIOrder& order : m_orderTable.GetOrders(side)) {
        if (order.m_unit && order.m_unit->GetType() >= kOobLeader) {
            m_orderTable.FindOrCreateSummary(order.m_unit);
        }
    }
    for (const CAIScriptEntry& entry : GetCurrentScript().m_entries) {
        if (entry.m_node && entry.m_node->m_side == side && entry.m_node->GetType() >= kOobLeader &&
            IsNotLater(entry.m_time, m_clock.m_time)) {
            m_orderTable.FindOrCreateSummary(entry.m_node);
        }
    }
    // The map, columns outer.
    const CHexBuckets& held = GetHeldHexes(side);
    for (int column = 0; (side == 0 || side == 1) && column < m_stacks.GetWidth(); ++column) {
        held.ForEachInColumn(column, 0, m_stacks.GetHeight() - 1, [&](std::uint32_t cell) {
            const CHexLocation hex(column, held.RowOf(cell));
            for (const CStackEntry& entry : m_stacks.Cells()[cell]) {
                m_orderTable.AddToSummaries(entry, hex, false);
            }
        });
    }
    // The arrived groups, at their entry hexes.
    for (const CUnitGroupNode& node : GetArrivedList(side)) {
        for (const CStackEntry& entry : node.m_group.m_entries) {
            m_orderTable.AddToSummaries(entry, node.m_group.m_hex, true);
        }
    }
    // A regiment whose leader stands apart goes by its brigade's leader.
    for (CAIOrgSummary& summary : m_orderTable.GetSummaries()) {
        if (summary.m_node->GetType() != kOobRegiment || !summary.m_leaderHex.IsNone() ||
            summary.m_allArtillery || summary.m_allNative) {
            continue;
        }
        const CAIOrgSummary* parent = m_orderTable.FindSummary(summary.m_node->m_parent);
        if (parent && !parent->m_leaderHex.IsNone()) {
            summary.AddEntry(parent->m_leaderEntry, parent->m_leaderHex, false);
        }
    }
    // Values pass upward in list order; sums already received pass on with them, which
    // weights a higher organisation's average toward its deeper units.
    for (const CAIOrgSummary& summary : m_orderTable.GetSummaries()) {
        for (CAIOrgSummary& superior : m_orderTable.GetSummaries()) {
            if (&superior != &summary && superior.m_node->IsSuperiorOf(summary.m_node)) {
                summary.AddInto(superior);
            }
        }
    }
    // Each order takes its summary's leader and weakened flag, or an empty summary's.
    if (!updateOrders) {
        return;
    }
    for (CAIOrder& order : m_orderTable.GetOrders(side)) {
        const CAIOrgSummary* summary = m_orderTable.FindSummary(order.m_unit);
        order.m_weakened = summary && summary->IsWeakened();
        order.m_leaderEntry = summary ? summary->m_leaderEntry : CStackEntry();
        order.m_leaderHex = summary ? summary->m_leaderHex : CHexLocation::None();
    }
}

namespace {

// The entry's hex joins the order's area; a commanding leader becomes the order's leader there.
void TakeEntry(CAIOrder& order, const CStackEntry& entry, CHexLocation hex) {
    order.m_area.Include(hex);
    if (entry.IsCommandingLeader()) {
        order.m_leaderEntry = entry;
        order.m_leaderHex = hex;
    }
}

}  // namespace

void CBattleAIOrders::RefreshOrderAreas(int side) {
    CAIOrderList& orders = m_orderTable.GetOrders(side);
    CAIOrderIndex& index = IndexOf(orders);
    index.Update(orders);
    // Each order's area and leader from the side's hexes in map order, as kept from the stacks'
    // changes; an order no commanding leader is met for keeps its own.
    CKeptOrderAreas& kept = m_keptAreas[static_cast<std::size_t>(side)];
    kept.Update(m_stacks, side, orders, index);
    int place = 0;
    for (CAIOrder& order : orders) {
        order.m_area = kept.AreaOf(place);
        CHexLocation hex;
        if (const CStackEntry* leader = kept.LeaderOf(place, hex)) {
            order.m_leaderEntry = *leader;
            order.m_leaderHex = hex;
        }
        ++place;
    }
    // The arrived groups come after the map.
    if (m_clock.m_phase == kMovementPhase) {
        for (const CUnitGroupNode& node : GetArrivedList(side)) {
            for (const CStackEntry& entry : node.m_group.m_entries) {
                if (CAIOrder* order = index.Find(entry).second) {
                    TakeEntry(*order, entry, node.m_group.m_hex);
                }
            }
        }
    }
}

void CBattleAIOrders::OfferHexToOrders(int side, CHexLocation hex) {
    const CStackList* stack = GetStackList(hex.m_column, hex.m_row);
    if (!stack) {
        return;
    }
    CAIOrderList& orders = m_orderTable.GetOrders(side);
    CAIOrderIndex& index = IndexOf(orders);
    index.Update(orders);
    // Each entry to the first order it belongs to.
    for (const CStackEntry& entry : *stack) {
        if (CAIOrder* order = index.Find(entry).second) {
            TakeEntry(*order, entry, hex);
        }
    }
}

CAIOrderIndex& CBattleAIOrders::IndexOf(const CAIOrderList& orders) {
    return m_orderIndexes[&orders == &m_orderTable.GetOrders(0) ? 0 : 1];
}

const CHexBuckets& CBattleAIOrders::GetHeldHexes(int side) const {
    std::span<const std::uint32_t> changed;
    const std::vector<CStackList>& cells = m_stacks.Cells();
    const auto holder = [&cells](std::uint32_t cell) {
        return cells[cell].IsEmpty() ? -1 : cells[cell].GetFirst()->GetSide();
    };
    if (!m_stacks.TakeChanges(m_heldRead, changed)) {
        for (CHexBuckets& held : m_heldHexes) {
            held.Reset(m_stacks.GetWidth(), m_stacks.GetHeight());
        }
        ForEachOccupiedCell(cells, [&](std::size_t cell) {
            const int at = holder(static_cast<std::uint32_t>(cell));
            if (at == 0 || at == 1) {
                m_heldHexes[static_cast<std::size_t>(at)].Insert(static_cast<std::uint32_t>(cell));
            }
        });
    } else {
        for (const std::uint32_t cell : changed) {
            const int at = holder(cell);
            for (int held : {0, 1}) {
                if (held == at) {
                    m_heldHexes[static_cast<std::size_t>(held)].Insert(cell);
                } else {
                    m_heldHexes[static_cast<std::size_t>(held)].Erase(cell);
                }
            }
        }
    }
    return m_heldHexes[static_cast<std::size_t>(side == 1 ? 1 : 0)];
}

void CBattleAIOrders::RefreshUnitCells() const {
    const std::vector<CStackList>& stacks = m_stacks.Cells();
    const auto note = [this, &stacks](std::uint32_t cell) {
        for (const CStackEntry& entry : stacks[cell]) {
            if (entry.IsCombatUnit() || entry.IsLeader()) {
                m_unitCells[entry.m_unit] = cell;
            }
        }
    };
    std::span<const std::uint32_t> changed;
    if (!m_stacks.TakeChanges(m_unitCellsRead, changed)) {
        m_unitCells.clear();
        ForEachOccupiedCell(stacks,
                            [&](std::size_t cell) { note(static_cast<std::uint32_t>(cell)); });
    } else {
        // One that moved is noted again in the cell it reached; the cell it left is checked
        // when it is looked up.
        for (const std::uint32_t cell : changed) {
            note(cell);
        }
    }
}

void CBattleAIOrders::FindKeptCell(const COobNode* node) const {
    const auto kept = m_unitCells.find(node);
    if (kept == m_unitCells.end()) {
        return;
    }
    for (const CStackEntry& entry : m_stacks.Cells()[kept->second]) {
        if (entry.m_unit == node) {
            m_unitCellsFound.push_back(kept->second);
            return;
        }
    }
}

const std::vector<std::uint32_t>& CBattleAIOrders::CellsOfUnitsUnder(const COobNode* group) const {
    std::vector<std::uint32_t>& cells = m_unitCellsFound;
    cells.clear();
    if (!group) {
        return cells;
    }
    RefreshUnitCells();
    // Every node at or below the group, depth first.
    std::vector<const COobNode*>& pending = m_unitWalk;
    pending.assign(1, group);
    while (!pending.empty()) {
        const COobNode* node = pending.back();
        pending.pop_back();
        for (const COobNode* child = node->GetFirstChild(); child; child = child->m_next) {
            pending.push_back(child);
        }
        if (node->GetType() == kOobUnit) {
            FindKeptCell(node);
        }
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

const std::vector<std::uint32_t>& CBattleAIOrders::CellsOfLeadersOver(
    const COobNode* organisation) const {
    std::vector<std::uint32_t>& cells = m_unitCellsFound;
    cells.clear();
    const COobNode* commanded = organisation;
    while (commanded && !commanded->HasLeader()) {
        commanded = commanded->m_parent;
    }
    if (!commanded) {
        return cells;
    }
    RefreshUnitCells();
    // A leader's command is over his own organisation, or the one above when he is the first
    // child of his own and commands above.
    for (const COobNode* child = commanded->GetFirstChild(); child; child = child->m_next) {
        if (child->GetType() == kOobLeader) {
            FindKeptCell(child);
        } else if (const COobNode* first = child->GetFirstChild();
                   first && first->GetType() == kOobLeader) {
            FindKeptCell(first);
        }
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// Cursor and sweep.

void CBattleAIOrders::ClearCursor() {
    m_currentOrder = nullptr;
    m_sweepHex = CHexLocation::None();
}

int CBattleAIOrders::GetCursorPosition() const {
    int position = 1;
    for (const CAIOrder& order : m_orderTable.GetOrders(m_clock.m_side)) {
        if (&order == m_currentOrder) {
            return position;
        }
        ++position;
    }
    return 0;
}

void CBattleAIOrders::SelectOrder(int position, CHexLocation sweep) {
    m_currentOrder = nullptr;
    int at = 1;
    for (CAIOrder& order : m_orderTable.GetOrders(m_clock.m_side)) {
        if (at++ == position) {
            m_currentOrder = &order;
            break;
        }
    }
    m_sweepHex = sweep;
    m_sweepOctant = m_currentOrder ? SweepOctantOf(*m_currentOrder) : 0;
}

void CBattleAIOrders::RestartCursor() {
    m_currentOrder = m_orderTable.GetOrders(m_clock.m_side).GetFirst();
    StartSweep();
}

void CBattleAIOrders::StartNextOrder() {
    if (m_currentOrder) {
        m_currentOrder = CAIOrderList::GetNext(m_currentOrder);
    }
    StartSweep();
}

int CBattleAIOrders::SweepOctantOf(const CAIOrder& order) {
    const int octant = order.m_direction;
    if (!order.m_leaderHex.IsNone() && !order.m_leaderEntry.HasFlags(kPlacedLeaderFlag)) {
        return (octant + 4) % 8;
    }
    return octant;
}

void CBattleAIOrders::StartSweep() {
    if (!m_currentOrder) {
        m_sweepHex = CHexLocation::None();
        m_sweepOctant = 1;
        return;
    }
    if (m_clock.m_phase == kMovementPhase) {
        MeasureAreaDistances();
    }
    m_sweepOctant = SweepOctantOf(*m_currentOrder);
    // Bit 0 of the octant starts at the last column, bit 1 at the last row.
    const CHexRect& area = m_currentOrder->m_area;
    m_sweepHex.m_column = (m_sweepOctant & 1) ? area.m_maxColumn : area.m_minColumn;
    m_sweepHex.m_row = (m_sweepOctant & 2) ? area.m_maxRow : area.m_minRow;
}

namespace {

// One step along an axis of the sweep; past either bound the axis starts again from the other
// end and the other axis takes its step. False when the other axis has left its bounds too.
bool StepAxis(int& along, int alongStep, int alongMin, int alongMax, int& across, int acrossStep,
              int acrossMin, int acrossMax) {
    along += alongStep;
    if (along >= alongMin && along <= alongMax) {
        return true;
    }
    along = alongStep > 0 ? alongMin : alongMax;
    across += acrossStep;
    return across >= acrossMin && across <= acrossMax;
}

}  // namespace

void CBattleAIOrders::AdvanceSweep() {
    if (!m_currentOrder || m_sweepHex.IsNone()) {
        return;
    }
    // Octants 0-3 walk along the rows, 4-7 down the columns; bit 0 walks the columns backward,
    // bit 1 the rows.
    const CHexRect& area = m_currentOrder->m_area;
    const int columnStep = (m_sweepOctant & 1) ? -1 : 1;
    const int rowStep = (m_sweepOctant & 2) ? -1 : 1;
    CHexLocation& hex = m_sweepHex;
    const bool going = m_sweepOctant < 4
                           ? StepAxis(hex.m_column, columnStep, area.m_minColumn, area.m_maxColumn,
                                      hex.m_row, rowStep, area.m_minRow, area.m_maxRow)
                           : StepAxis(hex.m_row, rowStep, area.m_minRow, area.m_maxRow,
                                      hex.m_column, columnStep, area.m_minColumn, area.m_maxColumn);
    if (!going) {
        m_sweepHex = CHexLocation::None();
    }
}

void CBattleAIOrders::MeasureAreaDistances() {
    const CAIOrder& order = *m_currentOrder;
    const CHexRect& area = order.m_area;
    int nearest = std::numeric_limits<int>::max();
    int farthest = -1;
    for (int column = area.m_minColumn; column <= area.m_maxColumn; ++column) {
        for (int row = area.m_minRow; row <= area.m_maxRow; ++row) {
            if (GetOccupyingSide(column, row) != m_clock.m_side) {
                continue;
            }
            // A hex counts through its first unit of the order that can still fight forward.
            for (const CStackEntry& entry : m_stacks.At(column, row)) {
                if (IsEntryOf(entry, order.m_unit) && !entry.HasFlags(kRoutedFlag) &&
                    !entry.IsArtilleryOrGun() && !entry.IsLeader()) {
                    const int distance = GetEnemyDistance(column, row);
                    nearest = std::min(nearest, distance);
                    farthest = std::max(farthest, distance);
                    break;
                }
            }
        }
    }
    // No hex counted: as far from the enemy as the grid tells, and no farthest unit.
    m_nearestEnemyDistance = farthest < 0 ? m_aiParameters.GetDistanceDepth() : nearest;
    m_farthestEnemyDistance = std::max(farthest, 0);
}

int CBattleAIOrders::GetSweepSeed() const {
    const CGameTime& time = m_clock.m_time;
    return m_sweepHex.m_column ^ m_sweepHex.m_row ^ time.m_year ^ time.m_month ^ time.m_day ^
           time.m_hour ^ time.m_minute;
}

// Distances.

void CBattleAIOrders::FillDistanceGridForSideToMove() {
    if (m_distanceGridSide != m_clock.m_side) {
        FillDistanceGrid();
    }
}

void CBattleAIOrders::MeasureCurrentOrderDistances() {
    if (m_currentOrder) {
        MeasureAreaDistances();
    }
}

void CBattleAIOrders::FillDistanceGrid() {
    m_distanceGridSide = m_clock.m_side;
    const int depth = m_aiParameters.GetDistanceDepth();
    const int enemy = OtherSide(m_clock.m_side);
    std::fill(m_distanceGrid.Cells().begin(), m_distanceGrid.Cells().end(), std::int8_t{0});
    // The enemy's hexes with combat strength, columns outer.
    std::vector<CHexLocation> queue;
    for (int column = 0; column < m_distanceGrid.GetWidth(); ++column) {
        for (int row = 0; row < m_distanceGrid.GetHeight(); ++row) {
            if (GetOccupyingSide(column, row) == enemy && GetHexStrength(column, row) != 0) {
                m_distanceGrid.At(column, row) = static_cast<std::int8_t>(depth);
                queue.push_back(CHexLocation(column, row));
            }
        }
    }
    // Each ring one less than the ring inside it; nothing spreads beyond the value 1.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const CHexLocation hex = queue[next];
        const std::int8_t value = m_distanceGrid.At(hex.m_column, hex.m_row);
        for (int d : kDirections) {
            CHexLocation neighbour;
            if (!m_map.GetNeighbour(d, hex.m_column, hex.m_row, neighbour)) {
                continue;
            }
            std::int8_t* cell = m_distanceGrid.Find(neighbour.m_column, neighbour.m_row);
            if (cell && *cell == 0) {
                *cell = static_cast<std::int8_t>(value - 1);
                if (value != 2) {
                    queue.push_back(neighbour);
                }
            }
        }
    }
}

int CBattleAIOrders::GetEnemyDistance(int column, int row) const {
    const int depth = m_aiParameters.GetDistanceDepth();
    if (!m_map.IsOnMap(column, row)) {
        return depth;
    }
    return depth - m_distanceGrid.Get(column, row, 0);
}
