// CBattleSpotting: layer 10 of the battle object: what each side knows of the other's
// positions, recomputed from line of sight, marked hex by hex, and the hexes whose view changed.
#pragma once

#include <array>
#include <cstdint>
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

    void AllocateSpottingGrids();
    // The hexes held by each side, in map order.
    void CollectOccupiedHexes();
    // The own-hex pass of a hex of the side to move against every enemy hex.
    void SpotFromOwnHex(const COccupant& own, int side);
    // Every occupied hex that sees the empty breastworks hex spots it.
    void SpotBreastworks(CHexLocation hex);
    // Some hex of `side` with a unit other than a wagon sees the hex.
    bool IsSeenFromSide(CHexLocation hex, int side);
    // The hex holds an entry other than a supply wagon.
    bool HasNonWagon(int column, int row) const;

    std::array<std::vector<COccupant>, 2> m_occupied;  // scratch of the recompute
};
