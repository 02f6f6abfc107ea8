/*
 * Fills the posts of lost commanding leaders by searching the stacks on the map. A loss has to be
 * recorded first; ReplaceLeaders later passes open records one at a time to ReplaceLeader, which
 * tries a leader of the same organisation and then, by the organisation's level, an anonymous
 * leader or a promotion. A promotion calls ReplaceLeader again for the post it vacates, so one
 * loss can change several hexes. The report text doubles as the result: empty means that nobody
 * was found, and the record stays open.
 */
#include "engine/battle/BattleLeaderReplacement.h"

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "engine/battle/RuleReports.h"

namespace {

constexpr const char* kReplacedHeader = "***** Leaders that have been replaced *****\n";

// `hex` is where the replacement stands, not where the leader was lost.
CText ReplacementLine(const CStackEntry& lost, const CText& name, CHexLocation hex) {
    return lost.GetName() + " with " + name + FormatHexPosition(hex.m_column, hex.m_row) + "\n";
}

}  // namespace

CBattleLeaderReplacement::~CBattleLeaderReplacement() = default;

void CBattleLeaderReplacement::AddLossRecord(const CStackEntry& entry, int column, int row,
                                             int fate) {
    AppendLossRecord(entry, column, row, fate, false);
}

CText CBattleLeaderReplacement::ReplaceLeaders(CHexList& redraw, int side) {
    side = SideOrSideToMove(side);
    CText lines;
    // Replacements change the stacks at once, so a later record searches what the earlier ones
    // left.
    for (CLossRecord& record : m_losses) {
        if (record.m_flag || record.m_entry.GetSide() != side ||
            !record.m_entry.IsCommandingLeader()) {
            continue;
        }
        const CText text =
            ReplaceLeader(record.m_entry, record.m_hex, record.m_entry.GetOrganisation(), redraw);
        if (!text.IsEmpty()) {
            record.m_flag = true;
            lines += text;
        }
    }
    return lines.IsEmpty() ? CText() : kReplacedHeader + lines;
}

CText CBattleLeaderReplacement::ReplaceLeader(const CStackEntry& lost, CHexLocation lostHex,
                                              COobNode* organisation, CHexList& redraw) {
    if (!organisation) {
        return CText();
    }
    CText text = TakeOverBySibling(lost, organisation, redraw);
    if (!text.IsEmpty()) {
        return text;
    }
    const int level = organisation->GetType();
    if (level == kOobRegiment) {
        return AppointAnonymous(lost, lostHex, organisation, redraw);
    }
    // Level numbers grow downwards, from army to regiment; outside that range a leader of the same
    // organisation is the one possible replacement.
    if (level >= kOobArmy && level < kOobRegiment) {
        return Promote(lost, lostHex, organisation, redraw);
    }
    return CText();
}

CText CBattleLeaderReplacement::TakeOverBySibling(const CStackEntry& lost, COobNode* organisation,
                                                  CHexList& redraw) {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                // The first match by column, row and stack order wins; rating and distance do not
                // count. Comparing with lost.m_unit matters during a promotion: the leaving leader
                // is still in his stack and would otherwise succeed himself.
                if (entry.IsLeader() && entry.GetSide() == lost.GetSide() &&
                    entry.m_unit->m_parent == organisation && entry.m_unit != lost.m_unit) {
                    entry.SetFlags(kCommandsAboveFlag | kFormationFlag);
                    m_stacks.NoteCommandChange(column, row);
                    const CHexLocation hex(column, row);
                    AddRedraw(redraw, hex);
                    return ReplacementLine(lost, entry.GetName(), hex);
                }
            }
        }
    }
    return CText();
}

CText CBattleLeaderReplacement::AppointAnonymous(const CStackEntry& lost, CHexLocation lostHex,
                                                 COobNode* organisation, CHexList& redraw) {
    CHexLocation nearest = CHexLocation::None();
    int nearestDistance = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (!IsHeldBy(column, row, lost.GetSide())) {
                continue;
            }
            for (const CStackEntry& entry : m_stacks.At(column, row)) {
                // An entry directly under the organisation marks the hex, leader or not. During a
                // promotion the leaving leader is such an entry himself, so his own hex wins at
                // distance 0 if his side holds it.
                if (entry.m_unit && entry.m_unit->m_parent == organisation) {
                    const int distance = HexDistance(CHexLocation(column, row), lostHex);
                    if (nearest.IsNone() || distance < nearestDistance) {
                        nearest = CHexLocation(column, row);
                        nearestDistance = distance;
                    }
                    break;
                }
            }
        }
    }
    if (nearest.IsNone() || !lost.m_unit) {
        return CText();
    }
    CStackEntry anonymous(lost.m_unit);
    anonymous.SetFlags(kAnonymousFlag | kFormationFlag);
    // The search found an entry in this hex, so the stack has a last one; its facing is read
    // before the new entry joins.
    anonymous.m_facing = m_stacks.At(nearest.m_column, nearest.m_row).GetLast()->m_facing;
    CStackEntry* placed = PlaceEntry(anonymous, nearest.m_column, nearest.m_row);
    // Wherever PlaceEntry put the new entry, relinking it makes the leader first in the stack.
    m_stacks.InsertFront(nearest.m_column, nearest.m_row,
                         m_stacks.Unlink(nearest.m_column, nearest.m_row, placed));
    AddRedraw(redraw, nearest);
    return ReplacementLine(lost, placed->GetName(), nearest);
}

CText CBattleLeaderReplacement::Promote(const CStackEntry& lost, CHexLocation lostHex,
                                        COobNode* organisation, CHexList& redraw) {
    // A candidate must beat this: a first candidate of rating 0 only counts within the map's
    // width plus height of the place where the leader was lost.
    CStackEntry* best = nullptr;
    CHexLocation bestHex;
    int bestRating = 0;
    int bestDistance = m_map.GetWidth() + m_map.GetHeight();
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                const COobNode* unit = entry.m_unit;
                // A candidate is the first child of a unit that itself lies directly under
                // `organisation`.
                if (!entry.IsLeader() || entry.GetSide() != lost.GetSide() ||
                    entry.HasFlags(kAnonymousFlag) || !unit->IsFirstChild() ||
                    unit->m_parent->m_parent != organisation) {
                    continue;
                }
                const int rating = unit->GetStrength();
                const int distance = HexDistance(CHexLocation(column, row), lostHex);
                // Rating comes first, distance breaks ties: after rating 3 at distance 9, rating 3
                // at distance 4 wins, but rating 2 at distance 1 does not. On a full tie the
                // earlier find stays.
                if (rating > bestRating || (rating == bestRating && distance < bestDistance)) {
                    best = &entry;
                    bestHex = CHexLocation(column, row);
                    bestRating = rating;
                    bestDistance = distance;
                }
            }
        }
    }
    if (!best) {
        return CText();
    }
    CText text = ReplacementLine(lost, best->GetName(), bestHex);
    // The promoted leader's own organisation lies one level below, so the refill always ends.
    const CStackEntry promoted(*best);
    // The promoted leader is treated as lost from his own hex. If nobody fills his old post, the
    // promotion still stands.
    text += ReplaceLeader(promoted, bestHex, promoted.m_unit->m_parent, redraw);
    // `best` is used again after the refill, which may add an entry to his stack, so placing
    // entries must not move existing ones in memory.
    best->SetFlags(kCommandsAboveFlag | kFormationFlag);
    best->ClearFlags(kOutOfCommandFlag);
    m_stacks.NoteCommandChange(bestHex.m_column, bestHex.m_row);
    AddRedraw(redraw, bestHex);
    return text;
}
