/*
 * Copies the entries once, then serves lines from the copies; AddNames walks them in the same
 * order, so line n names entry n.
 */
#include "game/shared/UnitEntryListBox.h"

CUnitEntryListBox::CUnitEntryListBox(const CStackList& entries) {
    CopyStackEntries(entries, m_entries);
}

const CStackEntry* CUnitEntryListBox::GetEntry(int index) const {
    return NthEntry(m_entries, index);
}

void CUnitEntryListBox::AddNames() {
    for (const CStackEntry* entry = m_entries.GetFirst(); entry != nullptr;
         entry = CStackList::GetNext(entry)) {
        AddString(entry->GetName().c_str());
    }
}
