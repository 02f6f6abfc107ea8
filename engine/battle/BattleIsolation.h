// CBattleIsolation: layer 17 of the battle object: with the isolation rule, the units of the
// side to move that cannot trace a path clear of enemy units and enemy zones of control to a
// supply source are isolated.
#pragma once

#include <cstdint>

#include "engine/HexGrid.h"
#include "engine/battle/BattleCommand.h"

class CNameList;

class CBattleIsolation : public CBattleCommand {
public:
    // A connection grid at the map's size, nothing connected.
    CBattleIsolation();
    ~CBattleIsolation() override;

    // Loads the data files, then makes the connection grid afresh at the new map size.
    bool LoadDataFiles() override;
    // UpdateHexIsolation.
    void RelinkHexUnits(int column, int row) override;

    // With the isolation rule: works out which hexes connect to a supply source for the side to
    // move (the map's edge, Blocked hexes, the side's own sources), then frees the units in
    // connected hexes (artillery regains a step of ammunition while its side has some) and
    // isolates the others. Answers the header and the isolated units (eight, then "and
    // others..."), or empty when none is isolated. Without the rule nothing changes.
    CText CheckIsolation(CHexList& redraw);
    // Sets or clears the isolated flag of the hex's units from the last check's connections,
    // when the side to move holds the hex and that check was made for it.
    void UpdateHexIsolation(int column, int row);
    // The hex was connected to a supply source by the last check.
    bool IsConnected(int column, int row) const { return m_connected.Get(column, row, 0) != 0; }

    CHexGrid<std::uint8_t> m_connected;
    int m_isolatedListed = 0;  // units listed by the last check, for the "and others" limit

private:
    // A hex the side to move may trace supply through.
    bool IsPassable(int column, int row, int side) const;
    // A hex that supplies the side to move.
    bool IsSupplySource(int column, int row, int side) const;
    // Marks every passable hex reachable from the source as connected.
    void FloodFrom(CHexLocation source, int side);
    // Frees the entries of a connected hex (and guns anywhere), isolates the others; answers
    // whether some entry changed. Isolated entries go to `list`.
    bool ApplyIsolation(int column, int row, CNameList* list);

    int m_connectedSide = -1;  // the side the connection grid was worked out for; -1 none
};
