// CBattleUndo: layer 3 of the battle object: the hexes that movement orders changed, so that the
// orders can be taken back, and the trail of the direction in which units last left each hex.
#pragma once

#include <cstdint>

#include "engine/HexGrid.h"
#include "engine/LinkedList.h"
#include "engine/battle/BattleParameters.h"

// A hex as it was before the first change since the undo was last cleared.
struct CHexSnapshot : CListLinks<CHexSnapshot> {
    CHexLocation m_hex;
    CStackList m_entries;  // copies, in stack order
    int m_owner = -1;      // the hex objective's owner
};

class CBattleUndo : public CBattleParameters {
public:
    // No snapshots; a trail grid at the map's size, all clear.
    CBattleUndo();
    ~CBattleUndo() override;

    // Drops the snapshots (they point into the data about to be replaced), loads the data
    // files, then makes a clear trail grid at the new map size.
    bool LoadDataFiles() override;

    // Takes a snapshot of the hex unless it already has one; nothing off the map.
    void SaveHex(int column, int row);
    // Snapshots of both hexes, then the trail mark of the move out of `from`.
    void SaveMove(CHexLocation from, CHexLocation to);
    // The trail mark of the move out of `from` without snapshots (retreats of routed units).
    void MarkMove(CHexLocation from, CHexLocation to);
    // Exchanges every snapshot hex with its saved state, in the order they were taken; each
    // snapshot then holds the state it replaced.
    void RestoreSavedHexes();
    // Empties the list, then adds the snapshot hexes and, after trail-only marks, every hex with
    // a trail mark.
    void GetSavedHexes(CHexList& hexes) const;
    // Frees the snapshots and erases their trail marks (every mark after trail-only marks).
    void ClearUndo();
    // True when the hex has a snapshot.
    bool HasSnapshot(int column, int row) const;
    // The direction in which units last left the hex; none without a mark or off the map.
    CHexDirection GetTrail(int column, int row) const;

    CLinkedList<CHexSnapshot> m_snapshots;
    CHexGrid<std::uint8_t> m_trails;  // 0 no mark, else 1 + the direction index of the move
    bool m_trailOnly = false;         // some mark was made without a snapshot

private:
    void Mark(CHexLocation from, CHexLocation to);
};
