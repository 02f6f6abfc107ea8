// CBattleSpotting: layer 10 of the battle object: what each side knows of the other's
// positions, recomputed from line of sight, marked hex by hex, and the hexes whose view changed.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/HexGrid.h"
#include "engine/battle/BattleLineOfSight.h"

class CBattleSpotting : public CBattleLineOfSight {
public:
    // Grids at the map's size, all clear.
    CBattleSpotting();
    ~CBattleSpotting() override;

    // Drops its grids, loads the data files, then makes clear grids at the new map size.
    bool LoadDataFiles() override;

    // Rebuilds both sides' seen grids from scratch: own hexes are known, hexes seen from an enemy
    // hex with a unit other than a wagon are spotted, hexes seen only by wagons are known but
    // not identified, empty breastworks are spotted by whoever sees them, and fixed units of the
    // side to move that an enemy unit sees from 5 hexes or less are marked to be released. The
    // blocking hex of the player's last check is left as it was.
    void RecomputeSpotting();
    // Recomputes and appends every hex whose seen value changed for either side or that was
    // marked by SpotHex since the last update (columns outer, rows inner); clears the marks.
    void UpdateSpotting(CHexList& redraw);
    // The enemy spots the hex's units when they are still unseen and an enemy hex with a unit
    // other than a wagon sees them; the hex is marked as changed. Nothing for an empty hex.
    void SpotHex(int column, int row);
    // `side` (-1 the enemy of the hex's holder) has spotted the hex, or an own hex with a unit
    // other than a wagon sees it. An empty hex is never spotted.
    bool IsSpottedBy(int column, int row, int side = -1);

    std::array<CHexGrid<int>, 2> m_previousSeen;
    CHexGrid<std::uint8_t> m_changeMarks;

private:
    // A hex held by a side, as the recompute sees it.
    struct COccupant {
        CHexLocation m_hex;
        bool m_units;   // an entry other than a supply wagon
        bool m_wagons;  // a supply wagon with at least one wagon
    };

    // A line of the recompute found blocked. It stays blocked while the hex that blocks it
    // and the ground of its two ends stay as they were: whatever else changes along it can
    // only block it sooner. Every line of a viewer's list held when the list was last made.
    struct CBlockedLine {
        std::int32_t m_to;        // the target's cell
        std::int32_t m_blocking;  // the blocking hex's cell; -1 when the walk fails for good
    };
    // What a line of the recompute looks at in a hex between its ends.
    struct CSightSignature {
        int m_terrainHeight = 0;
        int m_elevation = 0;
        bool m_units = false;  // an entry other than a leader
        bool operator==(const CSightSignature&) const = default;
    };

    void AllocateSpottingGrids();
    // Stamps the hexes whose signature changed since the last recompute; forgets every kept
    // line when the map's size, the contour interval or the man height changed.
    void RefreshSightSignatures();
    void ForgetBlockedLines();
    // The recompute's check of the line from `own` to `target`: false from a kept blocked line
    // that still holds, else the full check, whose blocked answer is kept. `kept` is the
    // viewer's kept lines by target and `cursor` the next of them; every line passed over that
    // still holds is moved to `fresh`.
    bool CheckRecomputeLine(CHexLocation own, CHexLocation target,
                            const std::vector<CBlockedLine>& kept, std::size_t& cursor,
                            std::vector<CBlockedLine>& fresh);
    // The line still holds as it did when the viewer's list was last made in recompute `made`.
    bool StillBlocked(const CBlockedLine& line, std::int32_t from, std::uint32_t made) const;
    // The kept line `index` passed by the viewer's pass goes to the new list when it `holds`.
    void PassKeptLine(const std::vector<CBlockedLine>& kept, std::size_t index, bool holds,
                      std::vector<CBlockedLine>& fresh);
    // The new list stops being the kept one: `fresh` gets the first `passed` kept lines.
    void LeaveKeptList(const std::vector<CBlockedLine>& kept, std::size_t passed,
                       std::vector<CBlockedLine>& fresh);
    std::int32_t CellOf(CHexLocation hex) const {
        return static_cast<std::int32_t>(hex.m_column * m_stacks.GetHeight() + hex.m_row);
    }
    // The hexes held by each side, in map order.
    void CollectOccupiedHexes();
    // The own-hex pass of a hex of the side to move against every enemy hex the light lets it
    // see.
    void SpotFromOwnHex(const COccupant& own, int side);
    // The hexes of `side` in the columns that a line of sight from `hex` can reach by the light
    // of the hour (all of them by day), in map order.
    std::pair<const COccupant*, const COccupant*> OccupiedInReach(CHexLocation hex, int side) const;
    // Every occupied hex that sees the empty breastworks hex spots it.
    void SpotBreastworks(CHexLocation hex);
    // Some hex of `side` with a unit other than a wagon sees the hex.
    bool IsSeenFromSide(CHexLocation hex, int side);
    // The hex holds an entry other than a supply wagon.
    bool HasNonWagon(int column, int row) const;

    std::array<std::vector<COccupant>, 2> m_occupied;  // scratch of the recompute
    int m_sightLimit = kNoSightLimit;                  // the light's, for the recompute

    // The recompute's blocked lines, kept from one recompute to the next: by the viewer's cell,
    // each list by target cell.
    std::vector<std::vector<CBlockedLine>> m_blockedLines;
    std::vector<std::uint32_t> m_linesMade;  // by the viewer's cell: the recompute that made them
    std::vector<CBlockedLine> m_freshLines;  // scratch
    // While every kept line the viewer's pass has passed still holds and none was added, the new
    // list is the kept one and nothing is copied.
    bool m_sameAsKept = true;
    std::size_t m_blockedLineCount = 0;
    std::vector<CSightSignature> m_signatures;   // by cell, as of the last recompute
    std::vector<std::uint32_t> m_hexChanged;     // the recompute in which the signature changed
    std::vector<std::uint32_t> m_groundChanged;  // ... its terrain height or ground
    std::uint32_t m_recompute = 0;
    bool m_keepLines = false;  // the map and the stacks' grid have one size
    int m_keptManHeight = 0;
    int m_keptContourInterval = 0;
};
