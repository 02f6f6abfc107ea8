// CUnitEntryListBox: a unit list over its own copies of a list of stack entries (reinforcement
// groups, removed units).
#pragma once

#include "engine/StackEntry.h"
#include "game/shared/UnitListBox.h"

class CUnitEntryListBox : public CUnitListBox {
public:
    // Copies the entries' values; the list may change or go afterwards.
    explicit CUnitEntryListBox(const CStackList& entries);

    // The copy shown on a line (-1: the last), or none past the copies.
    const CStackEntry* GetEntry(int index) const override;
    // A line per entry with its display name, in list order.
    void AddNames();

private:
    CStackList m_entries;
};
