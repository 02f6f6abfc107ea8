// CLeaderListBox: the leaders a person may command himself, one line each, indented under their
// superiors; a leader who cannot be in this battle is drawn as unavailable.
#pragma once

#include <memory>
#include <vector>

#include "engine/StackEntry.h"
#include "game/shared/UnitListBox.h"

class COobNode;

class CLeaderListBox : public CUnitListBox {
public:
    // A line's entry carries this flag while its leader is unavailable.
    static constexpr std::uint32_t kUnavailable = kDisruptedFlag;

    // Empties the lines and the entries behind them.
    void Clear();
    // A line for the leader: two blanks for each organisation above the leader's, its name,
    // and the name of the organisation it leads when that is not the leader itself. Its entry is
    // mounted for a leader above a regiment.
    void AddLeader(COobNode* leader);
    // The leader on a line (-1: the last line); null past the end.
    COobNode* GetUnit(int index) const;
    bool IsUnavailable(int index) const;
    // Every line of the leader becomes available.
    void MarkAvailable(const COobNode* leader);
    // Every line becomes unavailable.
    void MarkAllUnavailable();

    const CStackEntry* GetEntry(int index) const override;
    bool IsGreyed(int index) const override { return IsUnavailable(index); }

private:
    CStackEntry* EntryAt(int index) const;

    std::vector<std::unique_ptr<CStackEntry>> m_entries;
};
