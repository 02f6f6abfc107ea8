// Distribution: an order shared out over the orders of its organisation's direct
// sub-organisations, by the army rule or the general rule, and placed by the flank rule.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Saturate.h"
#include "engine/battle/OptionalRules.h"

namespace {

// What a used hex is measured by on one flank, and which way it must lie to widen the flank.
enum class FlankKey { kSum, kColumn, kDifference, kRow };

// One row of the flank test: the key to measure a hex by and the direction that counts as further
// out. With kSum and true, the hex with the smaller column + row is the more extreme one.
struct FlankExtreme {
    FlankKey m_key;
    bool m_less;  // the hex replaces the flank point when its key is smaller (else larger)
};

// Reduces a hex to one number, so that Widen can compare hexes along a row, a column or a diagonal
// of the grid. kRow leaves the switch and takes the final return, which gives the function a
// result on every path.
int KeyOf(FlankKey key, CHexLocation hex) {
    switch (key) {
        case FlankKey::kSum:
            return hex.m_column + hex.m_row;
        case FlankKey::kColumn:
            return hex.m_column;
        case FlankKey::kDifference:
            return hex.m_row - hex.m_column;
        case FlankKey::kRow:
            break;
    }
    return hex.m_row;
}

// The left and right flank extremes of the used hexes, by the octant from the centre to the
// target.
constexpr FlankExtreme kFlankExtremes[8][2] = {
    {{FlankKey::kSum, true}, {FlankKey::kColumn, false}},
    {{FlankKey::kColumn, true}, {FlankKey::kDifference, true}},
    {{FlankKey::kColumn, false}, {FlankKey::kDifference, false}},
    {{FlankKey::kSum, false}, {FlankKey::kColumn, true}},
    {{FlankKey::kRow, true}, {FlankKey::kSum, false}},
    {{FlankKey::kDifference, false}, {FlankKey::kRow, true}},
    {{FlankKey::kDifference, true}, {FlankKey::kRow, false}},
    {{FlankKey::kRow, false}, {FlankKey::kSum, true}},
};

// The shifts of the flank points beyond the extremes, (column, row) per octant for the attack's
// left and right and the defence's left and right. 1 stands for the spacing e, 2 for e / 2, 3
// for (e + 1) / 2; the sign is the direction.
constexpr int kFlankShifts[8][4][2] = {
    {{-1, 0}, {2, -3}, {-2, 3}, {1, 0}}, {{-2, -3}, {1, 0}, {-1, 0}, {2, 3}},
    {{2, 3}, {-1, 0}, {1, 0}, {-2, -3}}, {{1, 0}, {-2, 3}, {2, -3}, {-1, 0}},
    {{-3, 2}, {0, -1}, {0, 1}, {3, -2}}, {{0, -1}, {3, 2}, {-3, -2}, {0, 1}},
    {{0, 1}, {-3, -2}, {3, 2}, {0, -1}}, {{3, -2}, {0, 1}, {0, -1}, {-3, 2}},
};

// The code's size picks a magnitude from the table, so it must lie between -3 and 3. The sign is
// applied after the halving, so opposite shifts have equal length. With spacing 7, code 2 gives 3
// and code -3 gives -4; the two halves add up to the full spacing even when it is odd.
int ShiftOf(int code, int spacing) {
    const int magnitudes[4] = {0, spacing, spacing / 2, (spacing + 1) / 2};
    const int magnitude = magnitudes[code < 0 ? -code : code];
    return code < 0 ? -magnitude : magnitude;
}

// Moves the flank point out to the used hex when that lies strictly further in the flank's
// direction; on equal keys the point stays. With the kSum/smaller rule and a point at (10, 10), a
// used hex (8, 9) takes over since 17 < 20, while (9, 11) with 20 does not.
void Widen(const FlankExtreme& extreme, CHexLocation used, CHexLocation& point) {
    const int key = KeyOf(extreme.m_key, used);
    const int current = KeyOf(extreme.m_key, point);
    if (extreme.m_less ? key < current : key > current) {
        point = used;
    }
}

void Shift(const int (&shift)[2], int spacing, CHexLocation& point) {
    point.m_column += ShiftOf(shift[0], spacing);
    point.m_row += ShiftOf(shift[1], spacing);
}

// The inner std::max keeps the upper bound from falling below 0, because std::clamp requires the
// low bound not to exceed the high one. A map of no width or height gives coordinate 0.
CHexLocation ClampToMap(CHexLocation hex, const CHexMap& map) {
    return CHexLocation(std::clamp(hex.m_column, 0, std::max(map.GetWidth() - 1, 0)),
                        std::clamp(hex.m_row, 0, std::max(map.GetHeight() - 1, 0)));
}

// The flank points: the target while no hex is used, else the left and right extremes of
// the used hexes as seen from the centre, shifted outwards by the spacing and kept on the map.
std::pair<CHexLocation, CHexLocation> FlankPoints(CHexLocation centre, CHexLocation target,
                                                  const std::vector<CHexLocation>& used,
                                                  bool attack, int spacing, const CHexMap& map) {
    CHexLocation left = target;
    CHexLocation right = target;
    // With nothing placed yet, both flanks are the target itself, neither shifted nor clamped, so
    // the first flank placement lands on the target.
    if (used.empty()) {
        return {left, right};
    }
    const int octant = GetOctant(centre, target);
    for (CHexLocation hex : used) {
        // Both points began at the target, so the target takes part in the comparison: a flank
        // with no used hex beyond it is still measured from the target.
        Widen(kFlankExtremes[octant][0], hex, left);
        Widen(kFlankExtremes[octant][1], hex, right);
    }
    // The shift table holds the attack's left and right in entries 0 and 1 and the defence's in 2
    // and 3. Example: octant 0, attack, spacing 7, target (10, 10), one used hex (8, 9). Left
    // moves to (8, 9) and shifts by (-7, 0) to (1, 9); right stays at (10, 10) and shifts by (3,
    // -4) to (13, 6).
    const int column = attack ? 0 : 2;
    Shift(kFlankShifts[octant][column], spacing, left);
    Shift(kFlankShifts[octant][column + 1], spacing, right);
    return {ClampToMap(left, map), ClampToMap(right, map)};
}

// Some order of the list passes the test.
template <class Test>
bool AnyOrder(const CAIOrderList& orders, Test test) {
    for (const CAIOrder& order : orders) {
        if (test(order)) {
            return true;
        }
    }
    return false;
}

// Compares addresses, not values, so it holds only while the orders stay the same nodes of their
// list; the army rule does not unlink any while it uses this.
bool IsAssigned(const std::vector<const CAIOrder*>& assigned, const CAIOrder* order) {
    return std::find(assigned.begin(), assigned.end(), order) != assigned.end();
}

}  // namespace

// Entry point that picks the rule. An order of type kNoOrder clears the sub-orders only when it
// has changed; otherwise they keep what they had. The army rule needs both an army as the unit and
// nonzero m_aiFlags; everything else, including an order without a unit, goes to the general rule.
void CBattle::DistributeOrder(const CAIOrder& order, CAIOrderList& subOrders, bool changed) {
    if (order.m_type == kNoOrder) {
        if (changed) {
            for (CAIOrder& sub : subOrders) {
                sub.SetTarget(kNoOrder, CHexLocation::None());
            }
        }
        return;
    }
    if (order.m_unit && order.m_unit->GetType() == kOobArmy && m_aiFlags) {
        DistributeByArmyRule(order, subOrders, changed);
    } else {
        DistributeByGeneralRule(order, subOrders, changed);
    }
}

// Works in two stages: sub-organisations with an average hex are matched to objectives by
// distance, then those with no units on the map and no order are handed to PlaceByFlankRule.
// allNoOrder is taken before the first assignment, so it describes the list as it was on entry.
void CBattle::DistributeByArmyRule(const CAIOrder& order, CAIOrderList& subOrders, bool changed) {
    const int side = m_clock.m_side;
    const int type = order.m_type;
    const bool allNoOrder =
        !AnyOrder(subOrders, [](const CAIOrder& sub) { return sub.m_type != kNoOrder; });
    // The order with strength whose units stand nearest the target; the first of equals.
    const auto nearestTo = [&](CHexLocation target, bool onlyNoOrder) {
        CAIOrder* nearest = nullptr;
        int nearestDistance = std::numeric_limits<int>::max();
        for (CAIOrder& sub : subOrders) {
            const CAIOrgSummary& summary = GetPlanningSummary(sub.m_unit);
            const CHexLocation average = summary.GetAverageHex();
            // Without strength there is nothing to send, and without an average hex there is no
            // distance to measure, so both are passed over.
            if (summary.GetTotalStrength() == 0 || average.IsNone() ||
                (onlyNoOrder && sub.m_type != kNoOrder)) {
                continue;
            }
            const int distance = HexDistance(average, target);
            if (distance < nearestDistance) {
                nearest = &sub;
                nearestDistance = distance;
            }
        }
        return nearest;
    };
    // One sub-organisation after another goes to the next objective.
    CHexLocation target = order.m_target;
    // An unchanged attack whose sub-orders already hold something is not shared out again, which
    // leaves running attacks alone.
    if (order.IsAttack() && (allNoOrder || changed)) {
        // The roulette may give a hex the side already stands on; an order is given once.
        std::vector<const CAIOrder*> assigned;
        while (!target.IsNone()) {
            CAIOrder* sub = nearestTo(target, type == kAttackExtreme);
            // The sharing ends here instead of trying the second nearest. It stops when nobody is
            // eligible, when the nearest was already served in this call, or when the nearest
            // still has a target its own side does not occupy. A sub-organisation whose old target
            // is occupied by its side is free to be sent on.
            if (!sub || IsAssigned(assigned, sub) ||
                (sub->m_type != kNoOrder && !sub->m_target.IsNone() &&
                 GetOccupyingSide(sub->m_target.m_column, sub->m_target.m_row) != side)) {
                break;
            }
            sub->SetTarget(type, target);
            assigned.push_back(sub);
            const CObjectiveTarget* next = ChooseAttackObjective(side);
            target = next ? next->m_hex : CHexLocation::None();
        }
    } else if (order.IsDefence() && allNoOrder) {
        while (!target.IsNone()) {
            // Only sub-orders of type kNoOrder are eligible, so one that has just been given the
            // defence is not picked again and the loop runs out of candidates.
            CAIOrder* sub = nearestTo(target, true);
            if (!sub) {
                break;
            }
            sub->SetTarget(type, target);
            const CAIOrgSummary& summary = GetPlanningSummary(sub->m_unit);
            // Only all-mounted or all-artillery formations let the loop go on to another
            // objective. If an all-artillery one takes the order's target and a mixed one takes
            // the next objective, the sharing stops there.
            if (!summary.m_allMounted && !summary.m_allArtillery) {
                break;
            }
            const CObjectiveTarget* next = ChooseDefenceObjective(side);
            target = next ? next->m_hex : CHexLocation::None();
        }
    }
    // Those with nothing on the map yet join the line.
    CAIOrderList candidates;
    std::vector<CHexLocation> used;
    for (CAIOrder* sub = subOrders.GetFirst(); sub;) {
        // The successor is fetched first because Unlink may take this order out of the list being
        // walked.
        CAIOrder* next = CAIOrderList::GetNext(sub);
        const CAIOrgSummary& summary = GetPlanningSummary(sub->m_unit);
        if (!sub->m_target.IsNone()) {
            used.push_back(sub->m_target);
        }
        if (summary.m_noUnitsOnMap && summary.GetTotalStrength() != 0 && sub->m_type == kNoOrder) {
            candidates.Append(subOrders.Unlink(sub));
        }
        sub = next;
    }
    // Passing false for both arms makes all-mounted and all-artillery candidates take the target
    // itself. The call also puts the unlinked candidates back into subOrders, behind those that
    // stayed.
    PlaceByFlankRule(order, candidates, subOrders, used, false, false);
}

void CBattle::DistributeByGeneralRule(const CAIOrder& order, CAIOrderList& subOrders,
                                      bool changed) {
    const CAIOrgSummary& parent = GetPlanningSummary(order.m_unit);
    CAIOrderList candidates;
    for (CAIOrder* sub = subOrders.GetFirst(); sub;) {
        CAIOrder* next = CAIOrderList::GetNext(sub);
        // A changed order recalls sub-orders that already have a task; an unchanged one reaches
        // only the idle. Those unlinked here no longer count below, so their old targets do not
        // stretch the new line.
        if ((changed || sub->m_type == kNoOrder) && QualifiesForOrder(*sub, order.m_type)) {
            candidates.Append(subOrders.Unlink(sub));
        }
        sub = next;
    }
    std::vector<CHexLocation> used;
    for (const CAIOrder& sub : subOrders) {
        const CAIOrgSummary& summary = GetPlanningSummary(sub.m_unit);
        // Only targets of sub-organisations with the same arms flags as the parent form the line.
        // Under a mixed parent, the target of an all-mounted one is ignored and does not push the
        // flanks outwards.
        if (summary.m_allMounted == parent.m_allMounted &&
            summary.m_allArtillery == parent.m_allArtillery && !sub.m_target.IsNone()) {
            used.push_back(sub.m_target);
        }
    }
    PlaceByFlankRule(order, candidates, subOrders, used, parent.m_allMounted,
                     parent.m_allArtillery);
}

bool CBattle::QualifiesForOrder(const CAIOrder& subOrder, int type) {
    // In this phase under this rule the later tests are skipped, so fixed or strengthless
    // sub-organisations qualify too.
    if (m_clock.m_phase == kDefensiveFirePhase &&
        (m_optionalRules & kAutomatedDefensiveFireRule) != 0) {
        return true;
    }
    const CAIOrgSummary& summary = GetPlanningSummary(subOrder.m_unit);
    if (summary.m_allFixed || summary.GetTotalStrength() == 0) {
        return false;
    }
    // The health test holds back brigades for kAttack alone, not for kAttackExtreme, and only with
    // nonzero m_aiFlags. Health equal to the threshold still qualifies.
    return !(m_aiFlags && type == kAttack && subOrder.m_unit &&
             subOrder.m_unit->GetType() == kOobBrigade &&
             summary.GetHealth() < m_aiParameters.m_brigadeAttackHealth);
}

// Places one candidate per round, moving it from candidates to subOrders, so the loop must end. On
// return candidates is empty whatever happened, and used has grown by the hexes that count towards
// the line.
void CBattle::PlaceByFlankRule(const CAIOrder& order, CAIOrderList& candidates,
                               CAIOrderList& subOrders, std::vector<CHexLocation>& used,
                               bool parentMounted, bool parentArtillery) {
    const int type = order.m_type;
    const CHexLocation target = order.m_target;
    const bool attack = order.IsAttack();
    const bool army = order.m_unit && order.m_unit->GetType() == kOobArmy;
    const int spacing = FlankSpacing(order);
    const CHexLocation centre = GetPlanningSummary(order.m_unit).GetAverageHex();
    while (!target.IsNone() &&
           AnyOrder(candidates, [this](const CAIOrder& c) { return HasPlacingStrength(c); })) {
        // Computed afresh in each round, because the hex added by the previous placement moves the
        // flanks further out.
        const auto [left, right] = FlankPoints(centre, target, used, attack, spacing, m_map);
        // The candidate and the point it takes.
        const std::size_t k = used.size();
        CAIOrder* chosen = nullptr;
        CHexLocation point = CHexLocation::None();
        if (attack) {
            chosen = ChooseAttackFlank(candidates, left, right, point);
        } else {
            // For a defence the measure alternates with the number of used hexes: even counts
            // compare the flanks' distance to the target, odd counts their distance to the enemy.
            // An army always goes by the enemy.
            point = ChooseDefenceFlank(left, right, target, k % 2 == 1 || army);
            chosen = NearestPlacingCandidate(candidates, point);
        }
        if (!chosen || point.IsNone()) {
            break;
        }
        // Arms unlike the parent's, and every fourth placement, hold the target itself. The
        // fourth counts as a used hex, so that the line goes on widening after it.
        const CAIOrgSummary& summary = GetPlanningSummary(chosen->m_unit);
        if ((summary.m_allArtillery && !parentArtillery) ||
            (summary.m_allMounted && !parentMounted)) {
            // The target is not added to used here, so the count k and the flanks are unchanged
            // for the next candidate.
            chosen->SetTarget(type, target);
        } else if (k % 4 == 3) {
            // Starting from no used hexes, k = 0 takes the target as both flanks coincide there, k
            // = 1 and 2 take flank points, k = 3 returns to the target, and k = 4 is on a flank
            // again.
            chosen->SetTarget(type, target);
            used.push_back(target);
        } else {
            chosen->SetTarget(type, point);
            used.push_back(point);
        }
        chosen->m_weakened = summary.IsWeakened();
        subOrders.Append(candidates.Unlink(chosen));
    }
    // Those that could not be placed are issued as they stand.
    while (CAIOrder* left = candidates.GetFirst()) {
        subOrders.Append(candidates.Unlink(left));
    }
}

// Without a unit the order is treated as a regiment's of the side to move. The products are formed
// in 64 bits and saturated, so a large distance parameter cannot overflow an int.
int CBattle::FlankSpacing(const CAIOrder& order) const {
    const int side = order.m_unit ? order.m_unit->m_side : m_clock.m_side;
    const int level = order.m_unit ? order.m_unit->GetType() : kOobRegiment;
    // The spacing of the flank points.
    int spacing = 0;
    if (level == kOobArmy && m_aiFlags) {
        spacing = SaturateToInt(3LL * m_parameters.GetBrigadeDistance(side));
    } else {
        const int distance = level >= kOobBrigade ? m_parameters.GetRegimentDistance(side)
                                                  : m_parameters.GetBrigadeDistance(side);
        // Multiplying before halving keeps the odd half: a distance of 5 gives 7. For
        // kAttackExtreme that is halved again, to 3.
        spacing = SaturateToInt(3LL * distance / 2);
    }
    if (order.m_type == kAttackExtreme) {
        spacing /= 2;
    }
    return spacing;
}

// The loop in PlaceByFlankRule and both candidate choosers share this test, so when the loop goes
// on, the chooser has somebody to consider. Loosening it in one place only would break that
// agreement.
bool CBattle::HasPlacingStrength(const CAIOrder& candidate) {
    const CAIOrgSummary& summary = GetPlanningSummary(candidate.m_unit);
    return summary.GetTotalStrength() != 0 && !summary.GetAverageHex().IsNone();
}

CAIOrder* CBattle::NearestPlacingCandidate(CAIOrderList& candidates, CHexLocation point) {
    CAIOrder* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (CAIOrder& candidate : candidates) {
        if (!HasPlacingStrength(candidate)) {
            continue;
        }
        const int distance =
            HexDistance(GetPlanningSummary(candidate.m_unit).GetAverageHex(), point);
        if (distance < nearestDistance) {
            nearest = &candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Searches all pairs of eligible candidate and flank for the shortest distance, and returns the
// flank through point, which is left untouched when nobody is eligible.
CAIOrder* CBattle::ChooseAttackFlank(CAIOrderList& candidates, CHexLocation left,
                                     CHexLocation right, CHexLocation& point) {
    CAIOrder* chosen = nullptr;
    int best = std::numeric_limits<int>::max();
    for (CAIOrder& candidate : candidates) {
        if (!HasPlacingStrength(candidate)) {
            continue;
        }
        const CHexLocation average = GetPlanningSummary(candidate.m_unit).GetAverageHex();
        for (CHexLocation flank : {left, right}) {
            const int distance = HexDistance(average, flank);
            // On a tie, a draw below 0.5 gives the place to the later pair. RandomReal is called
            // only on ties, so changing the order of these tests changes how many numbers are
            // drawn.
            if (distance < best || (distance == best && RandomReal() < 0.5)) {
                best = distance;
                chosen = &candidate;
                point = flank;
            }
        }
    }
    return chosen;
}

// Takes the flank with the smaller distance. By target this favours the side where the line
// reaches less far: left 6 and right 4 away gives right. By enemy it reads the distance grid as
// last filled, where distances are capped at the depth, so two remote flanks can tie and are then
// decided by a random draw.
CHexLocation CBattle::ChooseDefenceFlank(CHexLocation left, CHexLocation right, CHexLocation target,
                                         bool byEnemy) const {
    const int leftDistance = byEnemy ? GetEnemyDistance(left) : HexDistance(left, target);
    const int rightDistance = byEnemy ? GetEnemyDistance(right) : HexDistance(right, target);
    const bool takeRight =
        rightDistance < leftDistance || (rightDistance == leftDistance && RandomReal() < 0.5);
    return takeRight ? right : left;
}
