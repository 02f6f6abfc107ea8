// The computer opponent's use of the scenario's scripts: entries that come due become orders,
// and the queries behind the map's script arrows.
#include "ai/Battle.h"

#include "engine/OobNode.h"
#include "engine/Organisation.h"

namespace {

// What the arrows name when no later entry follows; no game's years reach it.
const CGameTime kNoLaterScriptTime(1866, 1, 1, 12, 0);

// An entry is due from its own time on, that very moment included.
bool IsDue(const CAIScriptEntry& entry, const CGameTime& now) {
    return IsNotLater(entry.m_time, now);
}

}  // namespace

// Climbs from the node through its parents and stops at the first order led by one of the side's
// commander leaders, so a unit is under review when it or a superior is. The side is checked first
// because it indexes the array of leader lists.
bool CBattle::IsUnderReview(const COobNode* node) const {
    if (!node || (node->m_side != 0 && node->m_side != 1)) {
        return false;
    }
    const CUnitList& leaders = m_commanderLeaders[static_cast<std::size_t>(node->m_side)];
    if (leaders.IsEmpty()) {
        return false;
    }
    for (const COobNode* at = node; at; at = at->m_parent) {
        const CAIOrder* order = FindOrder(at);
        if (order && order->m_leaderEntry.m_unit && leaders.Contains(order->m_leaderEntry.m_unit)) {
            return true;
        }
    }
    return false;
}

// Takes the due entries for exactly this unit, in list order. When several are due, each
// overwrites the one before and the last stands. The caller's flag is only ever raised, so a
// change found earlier is not lost.
void CBattle::ApplyScriptEntries(CAIOrder& order, bool& changed) {
    if (!order.m_unit) {
        return;
    }
    // The person reviews the order as it stands; the entry is spent either way.
    const bool reviewed = IsUnderReview(order.m_unit);
    CLinkedList<CAIScriptEntry>& entries = GetCurrentScript().m_entries;
    for (CAIScriptEntry* entry = entries.GetFirst(); entry;) {
        // The next entry is fetched first, since this one may be removed below.
        CAIScriptEntry* next = CLinkedList<CAIScriptEntry>::GetNext(entry);
        if (entry->m_node == order.m_unit && IsDue(*entry, m_clock.m_time)) {
            if (!reviewed) {
                order.SetTarget(entry->m_type, entry->m_hex);
                changed = true;
            }
            entries.Remove(entry);
        }
        entry = next;
    }
}

// Makes orders directly for nodes from kOobLeader up. Unlike in ApplyScriptEntries, an entry whose
// node is under review stays in the list and is tried again on the next call.
void CBattle::ApplyUnitScriptEntries() {
    const int side = m_clock.m_side;
    CLinkedList<CAIScriptEntry>& entries = GetCurrentScript().m_entries;
    for (CAIScriptEntry* entry = entries.GetFirst(); entry;) {
        CAIScriptEntry* next = CLinkedList<CAIScriptEntry>::GetNext(entry);
        COobNode* node = entry->m_node;
        if (node && node->m_side == side && node->GetType() >= kOobLeader &&
            IsDue(*entry, m_clock.m_time) && !IsUnderReview(node)) {
            CAIOrder order(node, FindSummary(node), kNoOrder, CHexLocation::None());
            order.SetTarget(entry->m_type, entry->m_hex);
            ReplaceOrderAtEnd(order);
            entries.Remove(entry);
        }
        entry = next;
    }
}

// Finds the hex a superior was last sent to before this entry's time. With superiors' entries at
// 8:00, 10:00 and 11:00, an entry for 11:00 gets the hex of 10:00, as equal times do not count as
// earlier.
CHexLocation CBattle::GetScriptObjective(int script, const CAIScriptEntry& entry) const {
    if (script < 0 || script >= static_cast<int>(m_scripts.size())) {
        return CHexLocation::None();
    }
    CGameTime latest;
    CHexLocation hex = CHexLocation::None();
    for (const CAIScriptEntry& earlier : m_scripts[static_cast<std::size_t>(script)].m_entries) {
        // Entries without a hex are passed over, so an older one that has a hex can still answer.
        // Of two at the same time, the later in the list wins.
        if (earlier.m_node && earlier.m_node->IsSuperiorOf(entry.m_node) &&
            !earlier.m_hex.IsNone() && IsEarlier(earlier.m_time, entry.m_time) &&
            IsNotLater(latest, earlier.m_time)) {
            latest = earlier.m_time;
            hex = earlier.m_hex;
        }
    }
    return hex;
}

// Narrows the answer down from the far-off limit to the earliest superior's entry after this one.
// A script number out of range gives the limit itself.
CGameTime CBattle::GetNextScriptTime(int script, const CAIScriptEntry& entry) const {
    CGameTime next = kNoLaterScriptTime;
    if (script < 0 || script >= static_cast<int>(m_scripts.size())) {
        return next;
    }
    for (const CAIScriptEntry& later : m_scripts[static_cast<std::size_t>(script)].m_entries) {
        if (later.m_node && later.m_node->IsSuperiorOf(entry.m_node) &&
            IsEarlier(entry.m_time, later.m_time) && IsNotLater(later.m_time, next)) {
            next = later.m_time;
        }
    }
    return next;
}

// One area for each node, however many entries name it. The areas are still blank:
// ComputeScriptAreas fills them, and GetScriptAreaCentre reads them after that.
void CBattle::CollectScriptOrganisations(int script, COrganisationAreaList& areas) const {
    areas.RemoveAll();
    if (script < 0 || script >= static_cast<int>(m_scripts.size())) {
        return;
    }
    for (const CAIScriptEntry& entry : m_scripts[static_cast<std::size_t>(script)].m_entries) {
        if (entry.m_node && !areas.Find(entry.m_node)) {
            areas.Append(std::make_unique<COrganisationArea>(entry.m_node));
        }
    }
}

// An entry is offered to every area whose node is its superior, not just to the first. The node is
// used unchecked, which holds because CollectScriptOrganisations skips entries without one.
void CBattle::OfferToScriptAreas(const CStackEntry& entry, CHexLocation hex,
                                 COrganisationAreaList& areas) {
    for (COrganisationArea& area : areas) {
        if (!area.m_node->IsSuperiorOf(entry.m_unit)) {
            continue;
        }
        if (entry.IsCommandingLeader()) {
            area.AddHex(hex.m_column, hex.m_row);
        } else {
            area.m_area.Include(hex);
        }
    }
}

void CBattle::ComputeScriptAreas(COrganisationAreaList& areas) const {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            for (const CStackEntry& entry : m_stacks.At(column, row)) {
                OfferToScriptAreas(entry, CHexLocation(column, row), areas);
            }
        }
    }
    // Reinforcements count at their group's hex, so an organisation with no unit on the map can
    // still have an area.
    for (const CReinforcementGroup& group : m_reinforcements) {
        for (const CStackEntry& entry : group.m_entries) {
            OfferToScriptAreas(entry, group.m_hex, areas);
        }
    }
}

CHexLocation CBattle::GetScriptAreaCentre(const COobNode* node,
                                          const COrganisationAreaList& areas) const {
    const COrganisationArea* area = areas.Find(node);
    if (!area) {
        return CHexLocation::None();
    }
    // The area's own hex goes before the middle of its rectangle.
    return area->m_hex.IsNone() ? area->m_area.GetCentre() : area->m_hex;
}
