/*
 * Keeps one stack entry for each text line, at the same index, so that a line number leads
 * straight to its leader. AddLeader and Clear must change both together. Availability is a flag on
 * the entry, and the methods that change it invalidate the list to have it redrawn.
 */
#include "game/ai/LeaderListBox.h"

#include <string>

#include "engine/OobNode.h"

void CLeaderListBox::Clear() {
    m_entries.clear();
    ResetContent();
}

void CLeaderListBox::AddLeader(COobNode* leader) {
    auto entry = std::make_unique<CStackEntry>(leader);
    const COobNode* organisation = entry->GetOrganisation();
    // Leaders of brigades and above ride; a regiment's colonel is drawn on foot.
    if (organisation != nullptr && organisation->GetType() <= 2) {
        entry->SetFlags(kFormationFlag);
    } else {
        entry->ClearFlags(kFormationFlag);
    }
    std::string text;
    if (organisation != nullptr) {
        // A leader whose organisation lies at depth 3 is indented by six blanks; one without an
        // organisation gets none.
        text.append(2 * static_cast<std::size_t>(organisation->GetDepth()), ' ');
    }
    text += entry->GetName().str();
    if (organisation != nullptr && organisation != leader) {
        text += ", ";
        text += organisation->GetName().str();
    }
    m_entries.push_back(std::move(entry));
    AddString(text);
}

// Any negative index gives the last line, not just -1. An empty list or an index past the end
// gives null, which the callers test.
CStackEntry* CLeaderListBox::EntryAt(int index) const {
    if (m_entries.empty()) {
        return nullptr;
    }
    if (index < 0) {
        return m_entries.back().get();
    }
    return static_cast<std::size_t>(index) < m_entries.size() ? m_entries[index].get() : nullptr;
}

COobNode* CLeaderListBox::GetUnit(int index) const {
    const CStackEntry* entry = EntryAt(index);
    return entry != nullptr ? entry->m_unit.Get() : nullptr;
}

bool CLeaderListBox::IsUnavailable(int index) const {
    const CStackEntry* entry = EntryAt(index);
    return entry != nullptr && entry->HasFlags(kUnavailable);
}

void CLeaderListBox::MarkAvailable(const COobNode* leader) {
    for (const auto& entry : m_entries) {
        if (entry->m_unit == leader) {
            entry->ClearFlags(kUnavailable);
        }
    }
    Invalidate();
}

void CLeaderListBox::MarkAllUnavailable() {
    for (const auto& entry : m_entries) {
        entry->SetFlags(kUnavailable);
    }
    Invalidate();
}

const CStackEntry* CLeaderListBox::GetEntry(int index) const {
    return EntryAt(index);
}
