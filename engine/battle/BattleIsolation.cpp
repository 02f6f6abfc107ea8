/*
 * Decides which units of the side to move are cut off from supply, and marks them. CheckIsolation
 * floods outward from that side's supply sources into m_connected, then ApplyIsolation turns the
 * grid into flags on each stack the side holds. The grid stays valid for the side in
 * m_connectedSide, so a later relink of a hex can refresh its flags through UpdateHexIsolation
 * without a new flood.
 */
#include "engine/battle/BattleIsolation.h"

#include <algorithm>
#include <vector>

#include "engine/OobNode.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleReports.h"

namespace {

constexpr const char* kIsolatedHeader = "***** The following units are isolated *****\n";

// One step up: none becomes low, low becomes normal.
void ImproveAmmunition(CStackEntry& entry) {
    // The empty case must be tested first and end at low; clearing both flags at once would lift a
    // unit two steps in one call.
    if (entry.HasFlags(kNoAmmoFlag)) {
        entry.ClearFlags(kNoAmmoFlag);
        entry.SetFlags(kLowAmmoFlag);
    } else {
        entry.ClearFlags(kLowAmmoFlag);
    }
}

}  // namespace

CBattleIsolation::CBattleIsolation() {
    m_connected.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

CBattleIsolation::~CBattleIsolation() = default;

bool CBattleIsolation::LoadDataFiles() {
    // No side matches -1, so a hex relinked during the load is not judged by the old map's grid.
    m_connectedSide = -1;
    const bool loaded = CBattleCommand::LoadDataFiles();
    // Sized after the load, when the map has its new dimensions.
    m_connected.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    return loaded;
}

void CBattleIsolation::RelinkHexUnits(int column, int row) {
    UpdateHexIsolation(column, row);
}

// A hex the side holds passes supply even inside an enemy zone of control; an empty one does so
// only outside it.
bool CBattleIsolation::IsPassable(int column, int row, int side) const {
    if (IsHeldBy(column, row, side)) {
        return true;
    }
    return !IsHeldBy(column, row, OtherSide(side)) && !IsInEnemyZoc(column, row, side);
}

// Map edges count for either side: on a 10 by 8 map, columns 0 and 9 and rows 0 and 7.
bool CBattleIsolation::IsSupplySource(int column, int row, int side) const {
    return column == 0 || row == 0 || column == m_map.GetWidth() - 1 ||
           row == m_map.GetHeight() - 1 || m_map.GetTerrain(column, row) == kBlocked ||
           m_supplySources.Get(column, row, -1) == side;
}

void CBattleIsolation::FloodFrom(CHexLocation source, int side) {
    // A work list instead of recursion: a large map would overflow the stack, and the set of
    // connected hexes does not depend on the order in which they are found.
    std::vector<CHexLocation> work{source};
    // Marked when queued, not when taken off, so no hex enters the list twice. The source itself
    // is not tested for passability; the caller does that.
    m_connected.At(source.m_column, source.m_row) = 1;
    while (!work.empty()) {
        const CHexLocation hex = work.back();
        work.pop_back();
        for (int d : kDirections) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, hex.m_column, hex.m_row, next) &&
                m_connected.At(next.m_column, next.m_row) == 0 &&
                IsPassable(next.m_column, next.m_row, side)) {
                m_connected.At(next.m_column, next.m_row) = 1;
                work.push_back(next);
            }
        }
    }
}

bool CBattleIsolation::ApplyIsolation(int column, int row, CNameList* list) {
    const bool connected = IsConnected(column, row);
    bool changed = false;
    for (CStackEntry& entry : m_stacks.At(column, row)) {
        const std::uint32_t before = entry.m_flags;
        // Guns are never marked isolated, even in an unconnected hex.
        if (connected || entry.IsGun()) {
            entry.ClearFlags(kIsolatedFlag);
            const int side = entry.GetSide();
            // The side's stock is only tested here, not reduced.
            if (entry.IsArtilleryUnit() &&
                m_artilleryAmmunition[static_cast<std::size_t>(side)] > 0) {
                ImproveAmmunition(entry);
            }
        } else {
            entry.SetFlags(kIsolatedFlag);
            if (list) {
                list->Add(entry.GetName(), column, row);
            }
        }
        // Compares all flags, so an ammunition step also counts as a change and gets the hex
        // redrawn.
        changed = changed || entry.m_flags != before;
    }
    return changed;
}

CText CBattleIsolation::CheckIsolation(CHexList& redraw) {
    if ((m_optionalRules & kIsolationRule) == 0) {
        return CText();
    }
    const int side = m_clock.m_side;
    // No hex is connected yet.
    std::fill(m_connected.Cells().begin(), m_connected.Cells().end(), 0);
    m_connectedSide = side;
    // A source starts a fill only where supply can pass; a Blocked source always does.
    for (int column = 0; column < m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_map.GetHeight(); ++row) {
            // Hexes reached by an earlier fill are skipped, so connected sources share one flood.
            if (m_connected.At(column, row) == 0 && IsSupplySource(column, row, side) &&
                (m_map.GetTerrain(column, row) == kBlocked || IsPassable(column, row, side))) {
                FloodFrom(CHexLocation(column, row), side);
            }
        }
    }
    // Every own hex is marked isolated or not.
    CNameList list;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (IsHeldBy(column, row, side) && ApplyIsolation(column, row, &list)) {
                AddRedraw(redraw, CHexLocation(column, row));
            }
        }
    }
    // The report lists the isolated units.
    m_isolatedListed = list.GetCount();
    return list.GetCount() > 0 ? kIsolatedHeader + list.GetText() : CText();
}

void CBattleIsolation::UpdateHexIsolation(int column, int row) {
    const int side = m_clock.m_side;
    // The grid describes one side only; for the other side, or before a check, its zeros would
    // wrongly read as isolation.
    if (side != m_connectedSide || !m_connected.Contains(column, row) ||
        !IsHeldBy(column, row, side)) {
        return;
    }
    // Without a list, the names already reported are not added again.
    ApplyIsolation(column, row, nullptr);
}
