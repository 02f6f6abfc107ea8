// CPlayerRecord and CPlayerList: the people who play one side in network play, and which
// organisations each of them commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/OobNode.h"
#include "engine/Text.h"

// One player of a side.
struct CPlayerRecord {
    // Flag bit: done with the current phase.
    static constexpr int kDone = 1;

    std::uint32_t m_id = 0;
    CText m_name;
    // The organisations this player commands; not owned. A null entry stands for a path that
    // named nothing and matches no unit.
    CUnitList m_organisations;
    int m_flags = 0;
};

// The players of one side in join order; the first is the side's commander.
class CPlayerList {
public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    // The record at a 0-based index; null outside the list.
    CPlayerRecord* GetAt(int index);
    const CPlayerRecord* GetAt(int index) const;
    // The 0-based index of a 1-based position where 0 names the last; -1 outside the list.
    int IndexOfPosition(int position) const;
    // The 0-based index of the first record with the id; -1 when none has it.
    int Find(std::uint32_t id) const;
    // Appends a record with no organisations and no flags; answers it.
    CPlayerRecord& Append(std::uint32_t id, const CText& name);
    // Removes the first record with the id; its former index, or -1 when none had it.
    int Remove(std::uint32_t id);
    // Moves the record at the index to the front (it becomes the commander); false outside the
    // list.
    bool MoveToFront(int index);
    void Clear() { m_records.clear(); }
    void Swap(CPlayerList& other) noexcept { m_records.swap(other.m_records); }

    // The index of the first record whose organisations hold `organisation` itself; -1 when
    // nobody holds it.
    int FindHolder(const COobNode* organisation) const;
    // The id of the player who commands `organisation`: for each record the deepest of its
    // organisations that is the organisation or one of its superiors; over the records the
    // deepest wins, and among equals the later record. None when no record holds a superior.
    std::optional<std::uint32_t> GetCommandingPlayer(const COobNode* organisation) const;
    // The organisations of the player with `localId` go into `own`; every other player's are
    // appended to `others`.
    void CollectPlayerUnits(std::uint32_t localId, CUnitList& own, CUnitList& others) const;

    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<std::unique_ptr<CPlayerRecord>> m_records;
};
