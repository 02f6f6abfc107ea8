/*
 * Keeps a script's entries in the editor's order and gives access to them by position. One
 * comparison defines the order; the check, the insertion and, through it, the sort all rely on it.
 * Entries that it does not separate stay in the order in which they arrived. Two small tables
 * supply the texts for the order types.
 */
#include "scenario_editor/lines/ScriptEntryOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/OobNode.h"

namespace {

// Byte-wise, as unsigned values: names of other code pages sort after plain letters.
bool NameBefore(const CText& a, const CText& b) {
    const std::string& x = a.str();
    const std::string& y = b.str();
    const std::size_t common = std::min(x.size(), y.size());
    // Only the shared length is compared, and when it matches the shorter name goes first: "Art"
    // comes before "Artillery".
    const int order = std::memcmp(x.data(), y.data(), common);
    return order != 0 ? order < 0 : x.size() < y.size();
}

}  // namespace

bool ComesBefore(const CAIScriptEntry& a, const CAIScriptEntry& b) {
    if (IsEarlier(a.m_time, b.m_time)) {
        return true;
    }
    if (IsEarlier(b.m_time, a.m_time)) {
        return false;
    }
    if (a.m_node == nullptr || b.m_node == nullptr) {
        // At equal times an entry with a node comes before one without. With two missing nodes
        // this is false both ways, so neither comes first.
        return a.m_node != nullptr;
    }
    if (a.m_node->m_side != b.m_node->m_side) {
        return a.m_node->m_side < b.m_node->m_side;
    }
    // One node's entries are neither's superior: otherwise each would come before the other
    // and merely listing a script would reverse them.
    if (a.m_node == b.m_node) {
        return false;
    }
    if (a.m_node->IsSuperiorOf(b.m_node)) {
        return true;
    }
    if (b.m_node->IsSuperiorOf(a.m_node)) {
        return false;
    }
    return NameBefore(a.m_node->m_name, b.m_node->m_name);
}

bool IsScriptOutOfOrder(const CAIScript& script) {
    const CAIScriptEntry* previous = nullptr;
    for (const CAIScriptEntry& entry : script.m_entries) {
        // Only direct neighbours are compared, and both directions are asked so that a pair in
        // which each claims to come first does not count as disorder.
        if (previous != nullptr && ComesBefore(entry, *previous) &&
            !ComesBefore(*previous, entry)) {
            return true;
        }
        previous = &entry;
    }
    return false;
}

void SortScriptEntries(CAIScript& script) {
    std::vector<std::unique_ptr<CAIScriptEntry>> entries;
    while (CAIScriptEntry* first = script.m_entries.GetFirst()) {
        // Unlink hands over ownership, and the list must be empty before the entries go back in,
        // because each insertion searches what the list already holds.
        entries.push_back(script.m_entries.Unlink(first));
    }
    // In their previous order, each after those it does not come before: equal entries keep
    // their order.
    for (std::unique_ptr<CAIScriptEntry>& entry : entries) {
        InsertScriptEntry(script, std::move(entry));
    }
}

int InsertScriptEntry(CAIScript& script, std::unique_ptr<CAIScriptEntry> entry) {
    int position = 0;
    CAIScriptEntry* before = nullptr;
    for (CAIScriptEntry& existing : script.m_entries) {
        // An existing entry that ranks equal is passed over, so the new one lands behind its
        // equals. Adding one at 9:00 to entries at 8:00, 9:00 and 10:00 that differ only in time
        // gives position 2.
        if (ComesBefore(*entry, existing)) {
            before = &existing;
            break;
        }
        ++position;
    }
    if (before == nullptr) {
        script.m_entries.Append(std::move(entry));
    } else {
        // The list inserts only behind a given entry, so the predecessor of `before` is looked up.
        script.m_entries.InsertAfter(script.m_entries.GetPrevious(before), std::move(entry));
    }
    return position;
}

CAIScriptEntry* GetScriptEntry(const CAIScript& script, int position) {
    // The countdown below would never meet zero from a negative start, so such a position is
    // refused at once.
    if (position < 0) {
        return nullptr;
    }
    for (CAIScriptEntry& entry : script.m_entries) {
        // Compares, then counts down: position 2 fails at 2 and 1 and matches on the third entry.
        // A position past the end runs out of entries and gives null.
        if (position-- == 0) {
            return &entry;
        }
    }
    return nullptr;
}

const char* OrderTypeLetters(int type) {
    static constexpr const char* kLetters[] = {"DX", "D", "N", "A", "AX"};
    // The range test guards the array, whose indexes are the type numbers; the table must stay in
    // that order.
    return type >= 0 && type < 5 ? kLetters[type] : "N";
}

const char* OrderTypeName(int type) {
    static constexpr const char* kNames[] = {"Defend (Extreme)", "Defend", "No Order", "Attack",
                                             "Attack (Extreme)"};
    return type >= 0 && type < 5 ? kNames[type] : kNames[kNoOrder];
}
