#include "engine/battle/BattleZoneOfControl.h"

#include "engine/HexDirection.h"
#include "engine/OobNode.h"

CBattleZoneOfControl::~CBattleZoneOfControl() = default;

bool CBattleZoneOfControl::ExertsZoc(const CStackEntry& entry, CHexDirection direction) const {
    // The flag and the facing first: they settle most entries without asking the unit's kind.
    if (entry.HasFlags(kRoutedFlag) || !entry.m_facing.IsThisOrNextClockwise(direction)) {
        return false;
    }
    return entry.IsCombatUnit() && !entry.IsLimberedArtillery();
}

bool CBattleZoneOfControl::IsInZoc(int column, int row, int side, bool visibleOnly) const {
    // Asked for every step the path search weighs: the neighbours are worked out here rather
    // than through the map's checked look-up, whose origin test holds for all six.
    if (!m_map.IsOnMap(column, row)) {
        return false;
    }
    const int enemy = OtherSide(SideOrSideToMove(side));
    for (int d : kDirections) {
        const CHexLocation neighbour = NeighbourOf(column, row, d);
        if (!m_map.IsOnMap(neighbour) || !IsHeldBy(neighbour.m_column, neighbour.m_row, enemy)) {
            continue;
        }
        // Whether the units face the hex is cheaper to ask than whether they are seen.
        const CHexDirection toward = CHexDirection(d).Opposite();
        bool exerts = false;
        for (const CStackEntry* entry = GetStack(neighbour.m_column, neighbour.m_row);
             entry && !exerts; entry = entry->m_next) {
            exerts = ExertsZoc(*entry, toward);
        }
        if (exerts && (!visibleOnly || HexHasVisibleUnits(neighbour.m_column, neighbour.m_row) ||
                       HasSuspectedUnits(neighbour.m_column, neighbour.m_row))) {
            return true;
        }
    }
    return false;
}

bool CBattleZoneOfControl::IsInEnemyZoc(int column, int row, int side) const {
    return IsInZoc(column, row, side, false);
}

bool CBattleZoneOfControl::IsInEnemyZocVisible(int column, int row, int side) const {
    return IsInZoc(column, row, side, true);
}

void CBattleZoneOfControl::SpotAdjacentEnemies(int column, int row, int side) {
    if (!IsFogOfWarForSideToMove()) {
        return;
    }
    const int viewer = SideOrSideToMove(side);
    for (int d : kDirections) {
        CHexLocation neighbour;
        if (m_map.GetNeighbour(d, column, row, neighbour) &&
            IsHeldBy(neighbour.m_column, neighbour.m_row, OtherSide(viewer))) {
            MarkSeen(neighbour.m_column, neighbour.m_row, viewer);
        }
    }
}

void CBattleZoneOfControl::MarkSeen(int column, int row, int side) {
    if (side != 0 && side != 1) {
        return;
    }
    int* seen = m_seen[side].Find(column, row);
    if (!seen) {
        return;
    }
    if (IsPhasedPlay() && IsFogOfWar(OtherSide(side))) {
        if (*seen == 0) {
            *seen = 2;
        }
        return;
    }
    *seen = 1;
}
