// CBattleResupply: layer 15 of the battle object: units low on or out of ammunition draw wagons
// from a supply wagon in their hex or within 5 hexes along a path clear of the enemy.
#pragma once

#include <cstdint>

#include "engine/HexGrid.h"
#include "engine/battle/BattleAutoDefensiveFire.h"

class CBattleResupply : public CBattleAutoDefensiveFire {
public:
    // A distance grid at the map's size.
    CBattleResupply();
    ~CBattleResupply() override;

    // Loads the data files, then makes the distance grid afresh at the new map size.
    bool LoadDataFiles() override;

    // Every unit of the side to move that is low on or out of ammunition, and not routed, takes
    // one wagon for each 10 strength (rounded up) from a wagon in its hex that has enough, else
    // from the first such wagon its search reaches; its ammunition is then full. An emptied
    // wagon leaves the map (in the unit's own hex once the hex is done). Answers the count line,
    // or empty when no unit needed supply.
    CText Resupply(CHexList& redraw);
    // The wagons a unit of this strength needs.
    static int GetWagonsNeeded(int strength);
    // The hex of the side to move nearest to (column, row) along a safe path of at most 5 hexes
    // (in search order) that holds a wagon with at least `wagons`; none when there is none.
    CHexLocation FindSupplyHex(int column, int row, int wagons);

    // The path distance of each hex from the unit last searched for; 255 unvisited.
    CHexGrid<std::uint8_t> m_supplyDistance;

private:
    // The first supply wagon of the hex with at least `wagons`; null when there is none.
    CStackEntry* FindWagon(int column, int row, int wagons) const;
    // The hex neither is held by the enemy of `side` nor lies next to a hex it holds.
    bool IsSafeFromEnemy(int column, int row, int side) const;
};
