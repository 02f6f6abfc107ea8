/*
 * Keeps a copy of each hex as it stood before movement changed it, so that the change can be
 * swapped back, and a grid of the directions in which units left. SaveMove has to run before the
 * units move, since SaveHex copies the stack as it stands. Restoring leaves the snapshots in
 * place; ClearUndo drops them, and the next save starts afresh.
 */
#include "engine/battle/BattleUndo.h"

#include <algorithm>

CBattleUndo::CBattleUndo() {
    m_trails.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

CBattleUndo::~CBattleUndo() = default;

bool CBattleUndo::LoadDataFiles() {
    // The snapshots copy entries that point into the order of battle, which the load replaces.
    m_snapshots.RemoveAll();
    m_trailOnly = false;
    const bool loaded = CBattleParameters::LoadDataFiles();
    m_trails.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    return loaded;
}

bool CBattleUndo::HasSnapshot(int column, int row) const {
    for (const CHexSnapshot& snapshot : m_snapshots) {
        if (snapshot.m_hex == CHexLocation(column, row)) {
            return true;
        }
    }
    return false;
}

void CBattleUndo::SaveHex(int column, int row) {
    const CStackList* stack = GetStackList(column, row);
    // With a second snapshot of a hex, the restore, going in order, would end on the later state
    // instead of the first.
    if (!stack || HasSnapshot(column, row)) {
        return;
    }
    auto snapshot = std::make_unique<CHexSnapshot>();
    snapshot->m_hex = CHexLocation(column, row);
    CopyStackEntries(*stack, snapshot->m_entries);
    snapshot->m_owner = m_objectives.At(column, row).m_owner;
    m_snapshots.Append(std::move(snapshot));
}

void CBattleUndo::Mark(CHexLocation from, CHexLocation to) {
    const int index = DirectionIndex(CHexDirection::Between(from, to));
    std::uint8_t* trail = m_trails.Find(from.m_column, from.m_row);
    // Direction 5 is stored as 6, which leaves 0 free for no mark; an index of 6 or more keeps the
    // old mark.
    if (trail && index < 6) {
        *trail = static_cast<std::uint8_t>(1 + index);
    }
}

void CBattleUndo::SaveMove(CHexLocation from, CHexLocation to) {
    SaveHex(from.m_column, from.m_row);
    SaveHex(to.m_column, to.m_row);
    Mark(from, to);
}

void CBattleUndo::MarkMove(CHexLocation from, CHexLocation to) {
    Mark(from, to);
    m_trailOnly = true;
}

void CBattleUndo::RestoreSavedHexes() {
    for (CHexSnapshot& snapshot : m_snapshots) {
        // Because this is a swap, a second call puts the changed state back.
        ExchangeHexStack(snapshot.m_hex.m_column, snapshot.m_hex.m_row, snapshot.m_entries,
                         snapshot.m_owner);
    }
}

void CBattleUndo::GetSavedHexes(CHexList& hexes) const {
    hexes.RemoveAll();
    for (const CHexSnapshot& snapshot : m_snapshots) {
        hexes.Append(snapshot.m_hex);
    }
    if (!m_trailOnly) {
        return;
    }
    for (int column = 0; column < m_trails.GetWidth(); ++column) {
        for (int row = 0; row < m_trails.GetHeight(); ++row) {
            const CHexLocation hex(column, row);
            // A marked hex with a snapshot is already in the list from the first loop.
            if (m_trails.At(column, row) != 0 && !HasSnapshot(column, row)) {
                hexes.Append(hex);
            }
        }
    }
}

void CBattleUndo::ClearUndo() {
    // The snapshots name the marks to erase, so this comes before they are freed.
    for (const CHexSnapshot& snapshot : m_snapshots) {
        m_trails.Set(snapshot.m_hex.m_column, snapshot.m_hex.m_row, 0);
    }
    m_snapshots.RemoveAll();
    // Marks made without a snapshot cannot be found through the list, so the whole grid is wiped.
    if (m_trailOnly) {
        std::fill(m_trails.Cells().begin(), m_trails.Cells().end(), 0);
        m_trailOnly = false;
    }
}

CHexDirection CBattleUndo::GetTrail(int column, int row) const {
    const int mark = m_trails.Get(column, row, 0);
    return mark == 0 ? CHexDirection(CHexDirection::kNone) : DirectionFromIndex(mark - 1);
}
