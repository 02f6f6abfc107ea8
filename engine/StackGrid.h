// CStackGrid: the stacks of the map's hexes, changed only through its own operations, which
// note each changed hex, so that what is kept about the stacks is brought up to date from the
// hexes that changed rather than from the whole map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/HexGrid.h"
#include "engine/StackEntry.h"

class CStackGrid {
public:
    // Empty stacks, width x height; what was kept about the old ones is to be made again.
    void Allocate(int width, int height);
    // No stacks at all.
    void Free();

    int GetWidth() const { return m_stacks.GetWidth(); }
    int GetHeight() const { return m_stacks.GetHeight(); }
    bool Contains(int column, int row) const { return m_stacks.Contains(column, row); }
    // The hex's stack, or null outside the grid. The entries' values may be changed through it,
    // the stack itself only through the operations below.
    const CStackList* Find(int column, int row) const { return m_stacks.Find(column, row); }
    // The stack of a hex known to lie inside the grid.
    const CStackList& At(int column, int row) const { return m_stacks.At(column, row); }
    // Every stack, column by column and row by row within a column.
    const std::vector<CStackList>& Cells() const { return m_stacks.Cells(); }
    // The cell of a hex inside the grid, its place in Cells().
    std::uint32_t CellOf(int column, int row) const {
        return static_cast<std::uint32_t>(column * m_stacks.GetHeight() + row);
    }

    // The changes. Each notes the hex, which must lie inside the grid.
    // A copy of the entry at the bottom of the stack; answers the new node.
    CStackEntry* Append(int column, int row, const CStackEntry& entry);
    CStackEntry* Append(int column, int row, std::unique_ptr<CStackEntry> entry);
    // The entry at the top of the stack; answers it.
    CStackEntry* InsertFront(int column, int row, std::unique_ptr<CStackEntry> entry);
    // The entry after `after` (at the top when `after` is null); answers it.
    CStackEntry* InsertAfter(int column, int row, CStackEntry* after,
                             std::unique_ptr<CStackEntry> entry);
    // Takes the entry, which stands in the hex, out of the stack and hands it back.
    std::unique_ptr<CStackEntry> Unlink(int column, int row, CStackEntry* entry);
    // Takes the entry out and frees it.
    void Remove(int column, int row, CStackEntry* entry);
    // Frees the hex's entries.
    void Clear(int column, int row);
    // Frees every hex's entries.
    void ClearAll();
    // The hex's stack becomes `stack`; the old entries are freed.
    void Replace(int column, int row, CStackList&& stack);
    // The hex's stack and `other` change places.
    void Exchange(int column, int row, CStackList& other);
    // The entry, which stands in the hex, stands from now on for another unit.
    void ReplaceUnit(int column, int row, CStackEntry& entry, COobNode* unit);
    // Notes that an entry of the hex now commands another organisation: its anonymous or
    // commands-above bit was changed in place.
    void NoteCommandChange(int column, int row) { Note(column, row); }

    // Where a reader of the changes stands: the grid as it was made when it last read them and
    // the number of changes read.
    struct CChangeCursor {
        std::uint64_t m_layout = 0;  // 0: never read
        std::uint64_t m_read = 0;
    };
    // The cells changed since the cursor (in the order of the changes, a cell once or more),
    // true; or false when the reader must look at every cell: the grid was made again since, or
    // the changes it has not read are no longer kept. Either way the cursor then stands after
    // the last change. The cells are valid until the next change.
    bool TakeChanges(CChangeCursor& cursor, std::span<const std::uint32_t>& cells) const;

private:
    void Note(int column, int row);
    void NewLayout();

    CHexGrid<CStackList> m_stacks;
    // The changes since the first still kept, and how many came before it.
    std::vector<std::uint32_t> m_changes;
    std::uint64_t m_dropped = 0;
    // The changes some reader has read; one after them is not yet read by any.
    mutable std::size_t m_read = 0;
    std::uint64_t m_layout = 1;
};
