/*
 * Moves a column one stack at a time. MoveByColumn moves the head and records the hex it leaves,
 * the hex it enters and the organisation that will pick the followers. FindNextColumnHex reads
 * that record, picks a neighbouring stack, moves it into the hex just left and advances the
 * record, so it can be called again until `next` comes back as none. MoveByColumn must come first,
 * since it is what resets the record.
 */
#include "engine/battle/BattleColumnMovement.h"

#include <vector>

#include "engine/OobNode.h"
#include "engine/battle/RuleArithmetic.h"

CBattleColumnMovement::~CBattleColumnMovement() = default;

CSelection CBattleColumnMovement::CutAtFirstNonLeader(int column, int row,
                                                      const CSelection& selection) const {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    CSelection cut;
    // Positions and entries are read in parallel, so the shorter list bounds the walk. From
    // leader, leader, unit, unit the first three are kept: the leaders go along with the first
    // unit after them.
    for (std::size_t i = 0; i < selection.size() && i < entries.size(); ++i) {
        cut.push_back(selection[i]);
        if (!entries[i]->IsLeader()) {
            break;
        }
    }
    return cut;
}

CSelection CBattleColumnMovement::WholeStack(int column, int row) const {
    CSelection whole;
    int position = 1;
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        whole.push_back(position++);
    }
    return CutAtFirstNonLeader(column, row, whole);
}

CText CBattleColumnMovement::MoveByColumn(int c1, int r1, int c2, int r2, CSelection& selection,
                                          CText& capture) {
    m_columnHex = CHexLocation(c1, r1);
    m_columnTarget = CHexLocation(c2, r2);
    m_columnVisited.RemoveAll();
    // The destination counts as visited from the start, so a stack already standing there is not
    // drawn back into the column.
    m_columnVisited.Append(m_columnTarget);
    m_columnOrganisation = nullptr;
    if (selection.empty()) {
        selection = WholeStack(c1, r1);
    } else {
        const std::vector<CStackEntry*> entries = ResolveSelection(c1, r1, selection);
        if (!entries.empty()) {
            const CStackEntry& first = *entries.front();
            m_columnOrganisation =
                first.IsSupplyWagon() || first.IsGun() ? first.m_unit : first.GetOrganisation();
        }
        // A selection that did not resolve in full is passed on uncut, because its positions no
        // longer pair with the entries.
        if (entries.size() == selection.size()) {
            selection = CutAtFirstNonLeader(c1, r1, selection);
        }
    }
    return MoveUnits(c1, r1, c2, r2, selection, capture);
}

CText CBattleColumnMovement::FindNextColumnHex(CHexLocation& next, CHexLocation& current,
                                               CText& capture) {
    capture = CText();
    // The column goes on only from a hex its units have all left.
    current = m_columnHex;
    next = CHexLocation::None();
    if (CountNonLeaders(m_columnHex.m_column, m_columnHex.m_row) > 0) {
        return CText();
    }
    // The stacks around, but the one ahead, that the column has not come through.
    const CHexDirection ahead = CHexDirection::Between(m_columnHex, m_columnTarget);
    std::vector<std::pair<CHexDirection, CHexLocation>> candidates;
    for (int d : kDirections) {
        CHexLocation hex;
        if (d == ahead || !m_map.GetNeighbour(d, m_columnHex.m_column, m_columnHex.m_row, hex) ||
            !GetStack(hex.m_column, hex.m_row) || m_columnVisited.Contains(hex)) {
            continue;
        }
        candidates.emplace_back(d, hex);
    }
    CHexLocation chosen = CHexLocation::None();
    if (m_columnOrganisation) {
        // Its own node first, one of them at random.
        int count = 0;
        // The node test comes first, so the counter rises only on a match and gives the match's
        // place among those found so far.
        for (const auto& [d, hex] : candidates) {
            if (GetStack(hex.m_column, hex.m_row)->m_unit == m_columnOrganisation &&
                TakesKthCandidate(++count)) {
                chosen = hex;
            }
        }
        if (chosen.IsNone()) {
            std::vector<std::pair<CHexDirection, CHexLocation>> below;
            for (const auto& candidate : candidates) {
                const COobNode* own =
                    GetStack(candidate.second.m_column, candidate.second.m_row)->GetOrganisation();
                if (own && m_columnOrganisation->IsSuperiorOf(own)) {
                    below.push_back(candidate);
                }
            }
            candidates = below;
        }
    }
    // A road decides between candidates; two roads leave the column in doubt.
    if (chosen.IsNone()) {
        bool chosenRoad = false;
        for (const auto& [d, hex] : candidates) {
            const bool road =
                d.IsIn(m_map.GetHexsides(m_columnHex.m_column, m_columnHex.m_row, kRoad)) ||
                d.IsIn(m_map.GetHexsides(m_columnHex.m_column, m_columnHex.m_row, kTrail));
            // A candidate without a road is replaced by the next one, a road is kept. Plain, road,
            // plain picks the second; plain, plain picks the last; road, road is ambiguous and
            // returns with the record unchanged and `next` none.
            if (chosen.IsNone() || !chosenRoad) {
                chosen = hex;
                chosenRoad = road;
            } else if (road) {
                return "Ambiguous next unit to move by column";
            }
        }
    }
    if (chosen.IsNone()) {
        return CText();
    }
    // The column moves on to the chosen stack.
    m_columnVisited.Append(m_columnHex);
    m_columnTarget = m_columnHex;
    m_columnHex = chosen;
    next = chosen;
    CSelection selection = WholeStack(chosen.m_column, chosen.m_row);
    return MoveUnits(chosen.m_column, chosen.m_row, m_columnTarget.m_column, m_columnTarget.m_row,
                     selection, capture);
}
