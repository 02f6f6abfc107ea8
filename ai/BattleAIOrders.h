// CBattleAIOrders: layer 21 of the battle object: the computer opponent's orders, their
// summaries, the cursor and sweep that walk them, the distance grid and the parameters.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "ai/AIOrderIndex.h"
#include "ai/AIOrderTable.h"
#include "ai/AIParameters.h"
#include "ai/KeptOrderAreas.h"
#include "engine/HexBuckets.h"
#include "engine/HexGrid.h"
#include "engine/battle/BattleColumnMovement.h"

class CBattleAIOrders : public CBattleColumnMovement {
public:
    // Reads "main.ai" of the current folder; an empty table, no current order, the grid at the
    // map's size.
    CBattleAIOrders();
    ~CBattleAIOrders() override;

    // False when the layers below hide the hex, or when its holder plays under fog of war and
    // the other side has not spotted it (seen value 1).
    bool HexHasVisibleUnits(int column, int row) const override;
    // The side's fog-of-war flag.
    bool IsFogOfWar(int side) const override;
    // Empties the orders, summaries and cursor (they point into the order of battle), loads
    // through the layers below, then makes the distance grid at the new map size.
    bool LoadDataFiles() override;
    // The fog-of-war flag of the side that is not to move.
    bool IsFogOfWarForSideToMove() const override;
    // A narrative may name the hex of an action of the side to move: its fog flag is clear, or
    // the other side has spotted the hex.
    bool CanSideSeeHex(int column, int row) const;

    // Empties both order lists, reads a saved battle through the layers below, then (unless it
    // is a new scenario) this layer's block: both sides' orders, the cursor and the sweep hex.
    // Orders naming no unit are dropped; a count or cursor below 0, an order of the other side's
    // list or a sweep hex neither on the map nor none fails. False on any failure.
    [[nodiscard]] bool ReadBattle(std::istream& in, bool newScenario);
    // Writes the battle through the layers below, then this layer's block; false when the
    // stream failed.
    bool WriteBattle(std::ostream& out) const;
    // The phase-end checks of the phase that has just begun (RunPhaseEnd), then the side to
    // move's order areas refreshed (unless phased play), the other side's too at a Defensive
    // Fire phase, and the cursor on the first order. Answers the report, empty under the side to
    // move's fog of war.
    CText AdvancePhase(CPhaseChanges& changes);

    // The order table. Only this layer changes its lists, so that the cursor never dangles.
    const CAIOrderTable& GetOrderTable() const { return m_orderTable; }
    // The node's order, whose values may be changed; null for none.
    CAIOrder* FindOrder(const COobNode* node) const { return m_orderTable.FindOrder(node); }
    // The node's summary; null for none.
    const CAIOrgSummary* FindSummary(const COobNode* node) const {
        return m_orderTable.FindSummary(node);
    }
    // The node's summary as planning needs it: made from the summaries below it when the node
    // has none of its own (an organisation whose leader is not on the map).
    const CAIOrgSummary& GetPlanningSummary(COobNode* node) {
        return m_orderTable.GetOrMakeSummary(node);
    }
    // Frees one side's orders; the cursor goes with them when it was among them.
    void EmptyOrders(int side);
    // Frees both sides' orders and every summary; no current order.
    void EmptyOrderTable();
    // Stores a copy in front of (or after) its side's orders in place of the node's old order,
    // then restarts the cursor; null (nothing changed) for an order without a unit.
    CAIOrder* ReplaceOrderAtFront(const CAIOrder& order);
    CAIOrder* ReplaceOrderAtEnd(const CAIOrder& order);
    // A copy after the side's last order; the cursor stays.
    CAIOrder* AppendOrder(int side, const CAIOrder& order) {
        return m_orderTable.Append(side, order);
    }

    // Summaries and areas.
    // Rebuilds every summary for the side from its orders, the due script entries, the map and
    // the arrived groups, then (when `updateOrders`) gives each of its orders its summary's
    // leader and weakened flag.
    void RebuildSummaries(int side, bool updateOrders = true);
    // Empties the areas of the side's orders and fills them again from the map (and, at a
    // Movement phase, from the arrived groups), with the leaders' entries and hexes.
    void RefreshOrderAreas(int side);
    // Offers the hex's entries to the side's orders as the refresh does, without emptying.
    void OfferHexToOrders(int side, CHexLocation hex);
    // The hexes held by side 0 or 1, brought up to date from the stacks' changes.
    const CHexBuckets& GetHeldHexes(int side) const;
    // The cells, in map order and each once, of the hexes where a combat unit at or below
    // `group` stands, looked up from the units' kept cells rather than over the map; empty for
    // a null group. The list holds until the next call.
    const std::vector<std::uint32_t>& CellsOfUnitsUnder(const COobNode* group) const;
    // The cells, in map order and each once, where a leader stands who could command
    // `organisation` (a leader among the children of the first organisation at or above it
    // with one, or the first child of one of its child organisations); empty for none. The list
    // holds until the next call.
    const std::vector<std::uint32_t>& CellsOfLeadersOver(const COobNode* organisation) const;

    // Cursor and sweep.
    // The current order, in the side to move's list; null for none.
    CAIOrder* GetCurrentOrder() const { return m_currentOrder; }
    // The 1-based place of the current order in the side to move's list; 0 for none.
    int GetCursorPosition() const;
    // The n-th order of the side to move's list (none for 0 or past the end) with the sweep at
    // `sweep`; the octant follows the order, 0 without one.
    void SelectOrder(int position, CHexLocation sweep);
    // The cursor on the side to move's first order, its sweep started.
    void RestartCursor();
    // The cursor on the next order of the list (none after the last), its sweep started.
    void StartNextOrder();
    // Starts the current order's sweep at the corner its octant names; (-1, -1) and octant 1
    // without a current order. At a Movement phase the area's enemy distances come first.
    void StartSweep();
    // The next hex of the area in the octant's order; (-1, -1) once the area is done.
    void AdvanceSweep();
    CHexLocation GetSweepHex() const { return m_sweepHex; }
    int GetSweepOctant() const { return m_sweepOctant; }
    // The smallest and largest enemy distance over the current order's area at the last start
    // of a sweep in a Movement phase.
    int GetNearestEnemyDistance() const { return m_nearestEnemyDistance; }
    int GetFarthestEnemyDistance() const { return m_farthestEnemyDistance; }
    // The sweep hex and the clock's date and time folded into one seed.
    int GetSweepSeed() const;

    // Distances.
    // Fills the grid from the hexes of the side not to move that hold combat strength.
    void FillDistanceGrid();
    // Fills the grid unless it was last filled for the side to move.
    void FillDistanceGridForSideToMove();
    // The hex's distance to the nearest enemy hex, at most the depth; the depth off the map.
    int GetEnemyDistance(int column, int row) const;
    int GetEnemyDistance(CHexLocation hex) const {
        return GetEnemyDistance(hex.m_column, hex.m_row);
    }

    CAIParameters m_aiParameters;
    std::array<bool, 2> m_fogOfWar = {false, false};  // per side: concealed from the opponent

protected:
    // The smallest and largest enemy distance over the current order's area, measured again
    // (after a read, where they are not stored).
    void MeasureCurrentOrderDistances();

private:
    // No current order; the sweep has ended.
    void ClearCursor();
    // The sweep's octant for an order: its direction, turned about when a leader stands with it
    // who has not been placed yet.
    static int SweepOctantOf(const CAIOrder& order);
    // The smallest and largest enemy distance over the current order's area.
    void MeasureAreaDistances();
    // The kept index of one side's list.
    CAIOrderIndex& IndexOf(const CAIOrderList& orders);

    CAIOrderTable m_orderTable;
    std::array<CAIOrderIndex, 2> m_orderIndexes;  // by side, made again when its list changed
    std::array<CKeptOrderAreas, 2> m_keptAreas;   // by side
    // The hexes each side holds, kept from the stacks' changes as they are asked for.
    mutable std::array<CHexBuckets, 2> m_heldHexes;
    mutable CStackGrid::CChangeCursor m_heldRead;
    // The cell each combat unit and leader was last seen placed in, kept from the stacks'
    // changes; one that has left the map keeps a cell that no longer holds it.
    mutable std::unordered_map<const COobNode*, std::uint32_t> m_unitCells;
    mutable CStackGrid::CChangeCursor m_unitCellsRead;
    mutable std::vector<std::uint32_t> m_unitCellsFound;  // the last answer of CellsOf...
    mutable std::vector<const COobNode*> m_unitWalk;      // the nodes still to look at
    // The kept cells brought up to date from the stacks' changes.
    void RefreshUnitCells() const;
    // Adds the node's kept cell to the found ones when it still stands there.
    void FindKeptCell(const COobNode* node) const;
    CAIOrder* m_currentOrder = nullptr;  // a node of the side to move's list, or null
    CHexLocation m_sweepHex;
    int m_sweepOctant = 0;
    int m_nearestEnemyDistance = 0;
    int m_farthestEnemyDistance = 0;
    CHexGrid<std::int8_t> m_distanceGrid;  // depth at enemy hexes, one less per step away
    int m_distanceGridSide = -1;           // the side it was filled for; -1 none
};
