/*
 * Moves beaten groups away from the enemy and settles what becomes of those that cannot go.
 * RetreatAfterMelee drops unlimbered artillery, limits the group and then takes one hex at a time
 * through NextRetreatStep, which asks FindRetreatHex for a destination and, under the partial
 * retreats rule, pays strength until one opens up. Members are tracked by entry pointer, while the
 * selection calls work with stack positions; PositionsOf translates between the two and has to be
 * called again after each change to a stack.
 */
#include "engine/battle/BattleRetreat.h"

#include <algorithm>
#include <string>

#include "engine/OobNode.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// No retreat is needed from a visible enemy farther than this.
constexpr int kRetreatDistance = 6;

}  // namespace

// Positions count from 1 and come out in the order of the members, not of the stack. With a stack
// A, B, C the members C, A give 3, 1. A member no longer in the stack is left out.
CSelection PositionsOf(const CStackList& stack, const std::vector<CStackEntry*>& members) {
    CSelection positions;
    for (const CStackEntry* member : members) {
        int position = 1;
        for (const CStackEntry& entry : stack) {
            if (&entry == member) {
                positions.push_back(position);
                break;
            }
            ++position;
        }
    }
    return positions;
}

CBattleRetreat::~CBattleRetreat() = default;

// Uses the same limit as FindRetreatHex, which lets a caller tell a group that has no need to
// retreat from one that is blocked, as both get none from the search.
bool CBattleRetreat::IsRetreatNeeded(int column, int row) const {
    return GetNearestEnemyDistance(column, row, GetOccupyingSide(column, row)) <= kRetreatDistance;
}

// Tests one step for the whole group; a single broken condition refuses the hex. Distance to the
// enemy plays no part here and is left to FindRetreatHex.
bool CBattleRetreat::CanRetreatInto(int column, int row, CHexDirection direction,
                                    const CSelection& group, int side,
                                    bool ignoreEmbankment) const {
    CHexLocation next;
    if (!m_map.GetNeighbour(direction, column, row, next)) {
        return false;
    }
    const int c = next.m_column;
    const int r = next.m_row;
    // The enemy and its zone of control.
    if (IsHeldBy(c, r, OtherSide(side))) {
        return false;
    }
    // A hex in the enemy's zone of control is still open when the group's own side holds it, or
    // when the weak zone rule is on.
    if (IsInEnemyZoc(c, r, side) && !IsHeldBy(c, r, side) &&
        (m_optionalRules & kWeakZocRule) == 0) {
        return false;
    }
    // Terrain and the hexside crossed.
    if (m_map.GetTerrain(c, r) == kBlocked || IsOpenWater(c, r)) {
        return false;
    }
    if (m_map.IsCreekCrossing(column, row, direction)) {
        return false;
    }
    // A group standing on open water may leave only across a hexside that carries a trail.
    if (IsOpenWater(column, row) && !direction.IsIn(m_map.GetHexsides(column, row, kTrail))) {
        return false;
    }
    // Stacking.
    const long long strength =
        static_cast<long long>(GetSelectedStrength(column, row, group)) + GetHexStrength(c, r);
    if (strength > m_parameters.GetMaxStacking() ||
        CountSelectedNonLeaders(column, row, group) + CountNonLeaders(c, r) >
            m_parameters.GetMaxCounters()) {
        return false;
    }
    // An embankment holds back a rout, not a beaten melee defender.
    return ignoreEmbankment || !direction.IsIn(m_map.GetHexsides(column, row, kEmbank));
}

// Collects the hexsides that count as the rear: for each combat unit the side behind it and the
// two next to that. The sets of all members are joined, so units facing different ways widen the
// choice, and a group without combat units gets an empty set.
CHexDirection CBattleRetreat::GetRetreatFront(int column, int row, const CSelection& group) const {
    CHexDirection front(0);
    for (const CStackEntry* entry : ResolveSelection(column, row, group)) {
        if (!entry->IsCombatUnit()) {
            continue;
        }
        // A routed unit has already turned about.
        const CHexDirection rear =
            entry->HasFlags(kRoutedFlag) ? entry->m_facing : entry->m_facing.Opposite();
        // The two adjoining sides are only taken for a facing that is one single direction; other
        // facings add nothing.
        if (rear.IsSingle()) {
            AddDirections(front, rear);
            AddDirections(front, rear.NextClockwise());
            AddDirections(front, rear.NextCounterClockwise());
        }
    }
    return front;
}

// None means either that the enemy is far enough away or that no neighbour qualifies; callers that
// need to know which must ask IsRetreatNeeded.
CHexLocation CBattleRetreat::FindRetreatHex(int column, int row, const CSelection& group,
                                            bool ignoreEmbankment) {
    // No retreat far from the nearest visible enemy.
    const int side = GetOccupyingSide(column, row);
    const int nearest = GetNearestEnemyDistance(column, row, side);
    if (nearest > kRetreatDistance) {
        return CHexLocation::None();
    }
    // Away from the enemy if possible, else to the rear at the same distance.
    const CHexDirection front = GetRetreatFront(column, row, group);
    // With the nearest enemy 3 hexes away, the first pass accepts neighbours in any direction at
    // distance 4 or more. Only if there are none does the second accept distance 3, and then only
    // through the rear hexsides.
    for (bool away : {true, false}) {
        CHexLocation chosen = CHexLocation::None();
        int candidates = 0;
        for (int d : kDirections) {
            if (!away && !CHexDirection(d).IsIn(front)) {
                continue;
            }
            if (!CanRetreatInto(column, row, d, group, side, ignoreEmbankment)) {
                continue;
            }
            const CHexLocation next = NeighbourOf(column, row, d);
            const int distance = GetNearestEnemyDistance(next.m_column, next.m_row, side);
            if (away ? distance > nearest : distance >= nearest) {
                // The running number settles the choice in one pass without a list: a later hex
                // replaces the earlier one whenever it is accepted. Number 1 has to be accepted,
                // or a pass with a suitable hex could still end with none.
                if (TakesKthCandidate(++candidates)) {
                    chosen = next;
                }
            }
        }
        if (!chosen.IsNone()) {
            return chosen;
        }
    }
    return CHexLocation::None();
}

void CBattleRetreat::EliminateMember(CHexLocation hex, std::vector<CStackEntry*>& members,
                                     CStackEntry* member) {
    // The position must be taken while the entry is still in the stack. The pointer then leaves
    // the members before the entry is eliminated, so the list never holds an entry that is gone.
    const CSelection position = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), {member});
    members.erase(std::remove(members.begin(), members.end(), member), members.end());
    EliminateEntries(hex.m_column, hex.m_row, position);
}

// Names, artillery ammunition and captured leaders are all recorded first, since they are read
// from entries that the elimination at the end takes away.
void CBattleRetreat::EliminateGroup(CHexLocation hex, std::vector<CStackEntry*>& members,
                                    CText& list) {
    for (const CStackEntry* member : members) {
        list += member->GetName() + "\n";
        if (member->IsArtilleryUnit()) {
            const int side = member->GetSide();
            UseArtilleryAmmunition(side, m_parameters.GetArtilleryAmmoLoss(side));
        }
        if (member->IsLeader()) {
            AddLossRecord(*member, hex.m_column, hex.m_row, kCaptured);
        }
    }
    EliminateEntries(hex.m_column, hex.m_row,
                     PositionsOf(m_stacks.At(hex.m_column, hex.m_row), members));
    members.clear();
}

// Finds the next hex and brings group up to date for the move that follows. Under the partial
// retreats rule a blocked group loses one strength point per attempt, which can bring it under the
// stacking limit of a neighbour: 3 points over the limit cost 3 rounds.
CHexLocation CBattleRetreat::NextRetreatStep(CHexLocation hex, std::vector<CStackEntry*>& members,
                                             CSelection& group, bool ignoreEmbankment,
                                             CText& trapped, int& losses) {
    group = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), members);
    CHexLocation next = FindRetreatHex(hex.m_column, hex.m_row, group, ignoreEmbankment);
    // Buying the way out only makes sense when a retreat is needed at all, and only while some
    // combat unit is left to lose the strength.
    while (next.IsNone() && (m_optionalRules & kPartialRetreatsRule) != 0 &&
           IsRetreatNeeded(hex.m_column, hex.m_row)) {
        CStackEntry* loser = nullptr;
        int candidates = 0;
        // Leaders and other members that are not combat units are never picked, so once the last
        // combat unit is gone no loser is found and the loop ends.
        for (CStackEntry* member : members) {
            if (member->IsCombatUnit() && TakesKthCandidate(++candidates)) {
                loser = member;
            }
        }
        if (!loser) {
            break;
        }
        --loser->m_strength;
        AddLosses(loser->m_unit, hex.m_column, hex.m_row, 1);
        ++losses;
        if (loser->m_strength <= 0) {
            // The name is read before EliminateMember, after which the loser must not be used any
            // more.
            trapped += loser->GetName() + "\n";
            EliminateMember(hex, members, loser);
        }
        // Nobody is left to move, and the hex may now be empty, so no further search is made from
        // it.
        if (members.empty()) {
            break;
        }
        // An eliminated entry shifts the positions of those behind it, so the selection is rebuilt
        // before it is used again.
        group = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), members);
        next = FindRetreatHex(hex.m_column, hex.m_row, group, ignoreEmbankment);
    }
    return next;
}

// Retreats the group by up to the given number of steps and answers the report text. An invalid or
// empty selection is cleared and gives an empty report. Afterwards group holds the survivors'
// positions in the hex they reached, not in the starting hex.
CText CBattleRetreat::RetreatAfterMelee(int column, int row, CSelection& group, int steps,
                                        bool ignoreEmbankment) {
    if (!IsValidSelection(column, row, group) || group.empty()) {
        group.clear();
        return CText();
    }
    CHexLocation hex(column, row);
    // Read before anything is eliminated, because the hex may lose its last unit and with it the
    // side that holds it.
    const int side = GetOccupyingSide(column, row);
    std::vector<CStackEntry*> members = ResolveSelection(column, row, group);

    // Unlimbered artillery cannot leave.
    CText stranded;
    // Walks a copy, since EliminateMember erases from members during the loop.
    for (CStackEntry* member : std::vector<CStackEntry*>(members)) {
        if (member->IsUnlimberedArtillery()) {
            stranded += member->GetName() + "\n";
            UseArtilleryAmmunition(side, m_parameters.GetArtilleryAmmoLoss(side));
            EliminateMember(hex, members, member);
        }
    }
    // The group is limited as a move is.
    group = PositionsOf(m_stacks.At(column, row), members);
    LimitSelection(column, row, group);
    // Entries that the limit dropped from the selection also leave the members, so they stay in
    // the hex and take no part in the steps.
    members = ResolveSelection(column, row, group);

    // Step by step.
    CText trapped;
    int losses = 0;
    for (int step = 0; step < steps && !members.empty(); ++step) {
        const CHexLocation next =
            NextRetreatStep(hex, members, group, ignoreEmbankment, trapped, losses);
        if (next.IsNone()) {
            // Being stuck is fatal only in an enemy zone of control; elsewhere the group stops
            // where it is and survives. The members can also be empty here, when the last of them
            // was lost while paying for a way out.
            if (!members.empty() && IsInEnemyZoc(hex.m_column, hex.m_row, side)) {
                EliminateGroup(hex, members, trapped);
            }
            break;
        }
        // Uses the positions NextRetreatStep has just set. The members are found in the new hex by
        // address, so their pointers have to stay valid across the move.
        MoveEntries(hex.m_column, hex.m_row, next.m_column, next.m_row, group);
        hex = next;
    }
    group = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), members);

    // The report.
    CText report;
    if (!stranded.IsEmpty()) {
        report += "Units that could not leave hex and were eliminated:\n" + stranded;
    }
    if (!trapped.IsEmpty()) {
        report += "Units that could not retreat out of ZOC and were eliminated:\n" + trapped;
    }
    if (losses > 0) {
        report += CText(std::to_string(losses)) + " lost due to overstacking or ZOC\n\n";
    }
    return report;
}
