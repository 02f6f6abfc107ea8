// CBattlePathFinder: layer 19 of the battle object: a path, hex by hex, for a selection of units
// toward a distant hex, by a greedy search that never steps farther from the target than the
// nearest it has come.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/HexDirection.h"
#include "engine/HexGrid.h"
#include "engine/Random.h"
#include "engine/battle/BattlePhases.h"
#include "engine/battle/PathCandidates.h"

// One step of a search: its hex, the cost of reaching it and the step it was reached from.
struct CHexStep {
    CHexLocation m_hex;
    int m_cost = 0;
    int m_from = -1;      // index of the step before it; -1 for the start
    int m_unvisited = 0;  // neighbours on the map not visited yet
};

class CBattlePathFinder : public CBattlePhases {
public:
    // The search grids at the map's size; the tie-breaks come from a generator seeded from the
    // clock.
    CBattlePathFinder();
    ~CBattlePathFinder() override;

    // Loads the data files, then makes the search grids at the new map size, or keeps them when
    // they have it already; either way the next search starts as on fresh grids.
    bool LoadDataFiles() override;

    // A path for the selected units of (c1, r1) toward (c2, r2): the smallest hex distance to
    // the target the search reached (0 when the path gets there). `path` gets the hexes from the
    // start to the last step. The selection is limited as a move is.
    int FindPath(int c1, int r1, int c2, int r2, CSelection& selection, CHexList& path);
    // The computer opponent's form: at most 1000 steps, and when the search is stuck up to 100
    // attempts that allow one hex more of distance.
    int FindPathBounded(int c1, int r1, int c2, int r2, CSelection& selection, CHexList& path);
    // The estimated cost for the searched selection of stepping from `from` to its neighbour
    // `to`; 0 when it cannot. The final-step cost leaves out the enemy-hex and stacking tests.
    int GetStepCost(CHexLocation from, CHexLocation to) const;
    int GetFinalStepCost(CHexLocation from, CHexLocation to) const;

    // The last search's state of a hex on the map: 0 unvisited, 1 open, 2 closed.
    int GetVisited(int column, int row) const;

    // Keeps what the step costs take from the map and the parameter data from one search to the
    // next, until ForgetMapCosts (or the data files are loaded again): the caller vouches that
    // neither changes meanwhile. A change of season is noticed. Without it each search keeps
    // them for itself alone.
    void KeepMapCosts();
    void ForgetMapCosts();

    CRandomPtr m_tieRandom;
    long long m_searchCount = 0;  // searches begun, for the benchmarks

private:
    // A hex's part of the search scratch. The hex is visited when it carries the current
    // search's number, so that a new search need not clear the grid; it is closed when its step
    // has no unvisited neighbour left.
    struct CSearchCell {
        std::uint32_t m_search = 0;
        int m_step = -1;  // the index of its step
        // The search that last asked whether the hex lies in the enemy's visible zone of
        // control, and the answer: nothing that decides it changes while a search runs.
        std::uint32_t m_zocSearch = 0;
        bool m_inZoc = false;
        // Whether what stands in the hex lets the movers in, and whether it holds no
        // non-leaders, kept the same way: the units do not move while a search runs.
        bool m_letsIn = false;
        bool m_noNonLeaders = false;
        std::uint32_t m_letInSearch = 0;
        std::uint32_t m_countSearch = 0;
    };

    // Every search's scratch, made at the map's size with the map.
    CHexLocation m_pathStart;
    CHexLocation m_pathTarget;
    mutable CHexGrid<CSearchCell> m_cells;
    std::uint32_t m_search = 0;     // the number of the current search
    std::uint32_t m_noSearch = 0;   // m_search while no search has run on the grid's map
    std::vector<CHexStep> m_steps;  // the steps of the current (or last) search
    // The searched selection.
    int m_pathSide = -1;
    int m_pathMoving = 0;       // non-leaders
    int m_pathStrength = 0;     // combat strength, artillery x50
    bool m_pathColumn = false;  // every entry a leader or in formation
    bool m_pathGuns = false;    // some entry a gun
    bool m_pathAboard = false;  // every non-leader aboard
    CPathCandidates m_candidates;

    // The hex a step's costs start from, with whether it lies in the enemy's visible zone of
    // control, asked at most once for the six neighbours (-1 not asked yet), and whether it is
    // open water. `m_searching`: the answers of the zone of control may be kept for the search.
    struct CStepOrigin {
        CStepOrigin(CHexLocation hex, bool water, bool searching)
            : m_hex(hex), m_water(water), m_searching(searching) {}
        CHexLocation m_hex;
        bool m_water;
        bool m_searching;
        mutable int m_inZoc = -1;
    };
    CStepOrigin OriginOf(CHexLocation hex, bool searching) const {
        return CStepOrigin(hex, IsOpenWater(hex.m_column, hex.m_row), searching);
    }
    // The costs toward the neighbour `to` that lies in direction `d`.
    int StepCost(const CStepOrigin& from, CHexLocation to, CHexDirection d) const;
    int FinalStepCost(const CStepOrigin& from, CHexLocation to, CHexDirection d) const;
    // Whether the hex lies in the enemy's visible zone of control for the searched side.
    bool IsInSearchedZoc(CHexLocation hex, bool searching) const;
    // Whether a column's step from a hex in the enemy's zone of control goes into another such
    // hex; the origin keeps its own answer.
    bool MarchesAlongEnemyFront(const CStepOrigin& origin, CHexLocation to) const;

    // What stepping across one side of a hex costs by the map, the season and the parameter
    // data alone; the rest (units, zones of control, bridges, breastworks) is asked each time.
    // A large map keeps six for every hex, so the costs are held in 16 bits: one that does not
    // fit marks the side wide, and its costs are then asked of the map at each step.
    struct CMapSide {
        std::int16_t m_lineCost = 0;    // a line's terrain, feature and elevation cost
        std::int16_t m_columnCost = 0;  // a column's
        std::int16_t m_roadCost = 0;    // a column's cost along the side as a road
        std::uint8_t m_back = 0;        // the side as the neighbour sees it, a direction's bit
        bool m_onMap = false;           // the neighbour lies on the map
        bool m_lineCanCross = false;
        bool m_columnCanCross = false;
        bool m_intoWater = false;  // the neighbour is open water
        bool m_roadSide = false;   // a road or trail leaves across the side
        bool m_creek = false;      // an open creek stops the step
        bool m_wide = false;       // some cost did not fit
    };
    // A hex's six sides in direction order, made when `m_stamp` is not the current number.
    struct CMapSides {
        std::uint32_t m_stamp = 0;
        std::array<CMapSide, 6> m_sides;
    };
    const CMapSides& MapSidesOf(CHexLocation hex) const;
    // A column's road cost and a line's or column's map cost across the kept side `d` of
    // `from`, asked of the map when the side is wide.
    int KeptRoadCost(CHexLocation from, CHexDirection d, const CMapSide& side) const;
    long long KeptMapCost(CHexLocation from, CHexDirection d, const CMapSide& side) const;
    // The step's cost from the kept sides; the same as FinalStepCost.
    int FinalStepCostKept(const CStepOrigin& from, CHexLocation to, CHexDirection d,
                          const CMapSide& side) const;
    // Whether the units in the neighbour `to` let the searched selection in (the enemy-hex and
    // stacking tests of a step that is not the final one).
    bool UnitsLetIn(CHexLocation to) const;
    // UnitsLetIn asked once per hex in a search, the answer kept in the hex's cell.
    bool UnitsLetInSearched(CHexLocation to) const;
    // A column may take the road from `from` to its neighbour `to` across a side: with at most
    // one non-leader moving into a hex without them, along a road or a bridge's axis.
    bool IsKeptRoadMove(CHexLocation from, CHexLocation to, CHexDirection d, const CMapSide& side,
                        int moving, bool searching) const;
    // The hex holds no non-leaders; asked once per hex in a search when `searching`.
    bool HoldsNoNonLeaders(CHexLocation hex, bool searching) const;

    mutable CHexGrid<CMapSides> m_mapSides;
    std::uint32_t m_mapStamp = 0;
    bool m_keepMapCosts = false;
    bool m_mapSidesWinter = false;  // the season the kept sides were made in

    // The search grids at the map's size, kept when they have it already; no search has run on
    // them and no map cost is kept.
    void AllocateSearchGrids();
    void SetUpSearch(int c1, int r1, int c2, int r2, CSelection& selection, CHexList& path);
    int Search(bool bounded, CHexList& path);
    bool IsVisited(CHexLocation hex) const {
        return m_cells.At(hex.m_column, hex.m_row).m_search == m_search;
    }
    // Appends the step (it is visited, its candidates join the list).
    void TakeStep(const CHexStep& step);
    // Chooses the next step among the candidates; false when there is none.
    bool ChooseNext(int& best, CHexStep& next);
    // A relaxed attempt: one hex more of distance, every step costed as a final one.
    bool ChooseRelaxed(int& best, CHexStep& next);
};
