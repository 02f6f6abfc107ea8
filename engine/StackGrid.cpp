/*
 * Changes the map's stacks and keeps a log of the cells touched, so that readers can catch up
 * without scanning the map. Single-hex operations log through Note before they act, while
 * operations on the whole grid start a new layout, which sends every reader back to a full look.
 * TakeChanges gives a reader the part of the log after its cursor. Positions count from the first
 * change ever noted, with m_dropped standing for the entries already discarded.
 */
#include "engine/StackGrid.h"

#include <algorithm>
#include <utility>

namespace {

// Changes kept for the readers that have not read them: at least this many, and one for every
// eighth cell, so that a reader that missed more looks at every cell at a cost that the changes
// it missed outweigh.
constexpr std::size_t kKeptChanges = 4096;
// A grid of 40000 cells keeps up to 5000 changes; one of 10000 would get 1250 and so keeps 4096.
constexpr std::size_t kCellsPerKeptChange = 8;

}  // namespace

void CStackGrid::NewLayout() {
    ++m_layout;
    // Discarded changes are still counted, so positions never run backwards.
    m_dropped += m_changes.size();
    m_changes.clear();
    m_read = 0;
}

void CStackGrid::Allocate(int width, int height) {
    m_stacks.Allocate(width, height);
    NewLayout();
}

void CStackGrid::Free() {
    m_stacks.Free();
    NewLayout();
}

void CStackGrid::Note(int column, int row) {
    const std::uint32_t cell = CellOf(column, row);
    // A hex changed again before anyone read its last change is noted once.
    if (m_changes.size() > m_read && m_changes.back() == cell) {
        return;
    }
    // A full log is dropped whole. Readers that had not finished it then find their position below
    // m_dropped and must look at every cell.
    if (m_changes.size() >= std::max(kKeptChanges, m_stacks.Cells().size() / kCellsPerKeptChange)) {
        m_dropped += m_changes.size();
        m_changes.clear();
        m_read = 0;
    }
    m_changes.push_back(cell);
}

CStackEntry* CStackGrid::Append(int column, int row, const CStackEntry& entry) {
    return Append(column, row, std::make_unique<CStackEntry>(entry));
}

CStackEntry* CStackGrid::Append(int column, int row, std::unique_ptr<CStackEntry> entry) {
    Note(column, row);
    return m_stacks.At(column, row).Append(std::move(entry));
}

CStackEntry* CStackGrid::InsertFront(int column, int row, std::unique_ptr<CStackEntry> entry) {
    Note(column, row);
    return m_stacks.At(column, row).InsertFront(std::move(entry));
}

CStackEntry* CStackGrid::InsertAfter(int column, int row, CStackEntry* after,
                                     std::unique_ptr<CStackEntry> entry) {
    Note(column, row);
    return m_stacks.At(column, row).InsertAfter(after, std::move(entry));
}

std::unique_ptr<CStackEntry> CStackGrid::Unlink(int column, int row, CStackEntry* entry) {
    Note(column, row);
    return m_stacks.At(column, row).Unlink(entry);
}

void CStackGrid::Remove(int column, int row, CStackEntry* entry) {
    Note(column, row);
    m_stacks.At(column, row).Remove(entry);
}

void CStackGrid::Clear(int column, int row) {
    Note(column, row);
    m_stacks.At(column, row).RemoveAll();
}

void CStackGrid::ClearAll() {
    for (CStackList& stack : m_stacks.Cells()) {
        stack.RemoveAll();
    }
    NewLayout();
}

void CStackGrid::Replace(int column, int row, CStackList&& stack) {
    Note(column, row);
    m_stacks.At(column, row) = std::move(stack);
}

void CStackGrid::Exchange(int column, int row, CStackList& other) {
    Note(column, row);
    std::swap(m_stacks.At(column, row), other);
}

void CStackGrid::ReplaceUnit(int column, int row, CStackEntry& entry, COobNode* unit) {
    Note(column, row);
    // Only the unit changes; strength, flags and facing stay those of the old one.
    entry.m_unit = unit;
}

bool CStackGrid::TakeChanges(CChangeCursor& cursor, std::span<const std::uint32_t>& cells) const {
    // With 4096 dropped and 10 kept, a cursor at 4100 skips 4 and gets the last 6, then moves to
    // 4106.
    const bool kept = cursor.m_layout == m_layout && cursor.m_read >= m_dropped;
    cells = kept ? std::span<const std::uint32_t>(m_changes).subspan(
                       static_cast<std::size_t>(cursor.m_read - m_dropped))
                 : std::span<const std::uint32_t>();
    cursor.m_layout = m_layout;
    cursor.m_read = m_dropped + m_changes.size();
    // From here Note must log even a repeat of the last cell, because this reader has already
    // passed it.
    m_read = m_changes.size();
    return kept;
}
