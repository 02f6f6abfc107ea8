/*
 * Keeps one side's players as a vector of owned records and answers which of them holds or
 * commands an organisation. Find turns an id into an index, and GetAt and MoveToFront check the
 * index they are given, so a -1 from a failed search is harmless there. The order carries meaning,
 * because the front record is the commander; Remove and MoveToFront shift the indices of other
 * records, so an index kept across them must be looked up again.
 */
#include "net/PlayerList.h"

#include <utility>

namespace {

void AppendAll(const CUnitList& from, CUnitList& to) {
    for (const CUnitList::Node& item : from) {
        to.Append(item.m_item);
    }
}

}  // namespace

CPlayerRecord* CPlayerList::GetAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_records[static_cast<std::size_t>(index)].get();
}

const CPlayerRecord* CPlayerList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_records[static_cast<std::size_t>(index)].get();
}

// With three records, positions 0 and 3 both give index 2, and position 4 gives -1.
int CPlayerList::IndexOfPosition(int position) const {
    if (position == 0) {
        return GetCount() - 1;  // -1 for an empty list
    }
    if (position < 0 || position > GetCount()) {
        return -1;
    }
    return position - 1;
}

int CPlayerList::Find(std::uint32_t id) const {
    for (int index = 0; index < GetCount(); ++index) {
        if (m_records[static_cast<std::size_t>(index)]->m_id == id) {
            return index;
        }
    }
    return -1;
}

CPlayerRecord& CPlayerList::Append(std::uint32_t id, const CText& name) {
    // The record lives on the heap, so the reference answered here survives later appends and
    // moves within the vector; it ends when the record is removed or the list cleared.
    auto record = std::make_unique<CPlayerRecord>();
    record->m_id = id;
    record->m_name = name;
    m_records.push_back(std::move(record));
    return *m_records.back();
}

int CPlayerList::Remove(std::uint32_t id) {
    const int index = Find(id);
    if (index >= 0) {
        m_records.erase(m_records.begin() + index);
    }
    return index;
}

bool CPlayerList::MoveToFront(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    // The pointer is taken out first, since the erase would otherwise destroy the record. The
    // others keep their order: index 2 of A, B, C gives C, A, B.
    auto record = std::move(m_records[static_cast<std::size_t>(index)]);
    m_records.erase(m_records.begin() + index);
    m_records.insert(m_records.begin(), std::move(record));
    return true;
}

int CPlayerList::FindHolder(const COobNode* organisation) const {
    if (organisation == nullptr) {
        return -1;  // a null entry stands for nothing and matches nothing
    }
    for (int index = 0; index < GetCount(); ++index) {
        if (m_records[static_cast<std::size_t>(index)]->m_organisations.Contains(organisation)) {
            return index;
        }
    }
    return -1;
}

std::optional<std::uint32_t> CPlayerList::GetCommandingPlayer(const COobNode* organisation) const {
    std::optional<std::uint32_t> holder;
    int holderDepth = 0;
    for (const auto& record : m_records) {
        const COobNode* found = FindCommandingOrganisation(record->m_organisations, organisation);
        if (found == nullptr) {
            continue;
        }
        // ">=": among equally deep holdings the later record wins.
        const int depth = found->GetDepth();
        // Holdings of depth 2, 3, 3 and 1, in record order, leave the third record as the holder.
        if (!holder || depth >= holderDepth) {
            holder = record->m_id;
            holderDepth = depth;
        }
    }
    return holder;
}

void CPlayerList::CollectPlayerUnits(std::uint32_t localId, CUnitList& own,
                                     CUnitList& others) const {
    for (const auto& record : m_records) {
        // Neither list is emptied first, so what the caller already had in them stays.
        AppendAll(record->m_organisations, record->m_id == localId ? own : others);
    }
}
