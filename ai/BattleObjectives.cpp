// The computer opponent's objectives: the objective hexes weighed by the forces around them,
// and the three ways of choosing one.
#include "ai/Battle.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// A unit that counts around an objective: a combat unit neither routed nor disrupted, not spent.
bool IsFightingUnit(const CStackEntry& entry) {
    return entry.IsCombatUnit() && !entry.HasFlags(kRoutedFlag | kDisruptedFlag) &&
           CBattleFatigue::GetFatigueLevel(entry) != 2;
}

}  // namespace

// The list starts afresh with support, contest and weight still to be filled in, so
// ScoreObjectives must run next and WeightObjectives after it, for the side that is choosing. The
// choosing methods return pointers into this list, which must not be kept past the next build.
void CBattle::BuildObjectiveTargets() {
    m_objectiveTargets.RemoveAll();
    for (int column = 0; column < m_objectives.GetWidth(); ++column) {
        for (int row = 0; row < m_objectives.GetHeight(); ++row) {
            const CObjective& objective = m_objectives.At(column, row);
            // Only hexes with a value become targets. They are listed by column and then by row,
            // an order that settles ties in ChooseNearestObjective.
            if (objective.m_value == 0) {
                continue;
            }
            auto target = std::make_unique<CObjectiveTarget>();
            target->m_value = objective.m_value;
            target->m_owner = objective.m_owner;
            target->m_hex = CHexLocation(column, row);
            m_objectiveTargets.Append(std::move(target));
        }
    }
}

// Support is the side's fighting units less the enemy's within the radius, plus its own defenders
// still on the way. Three units against five give -2, and one defender outside the radius lifts
// that to -1.
void CBattle::ScoreObjectives(int side) {
    const int radius = m_aiParameters.m_objectiveRadius;
    const int other = OtherSide(side);
    for (CObjectiveTarget& target : m_objectiveTargets) {
        target.m_support = 0;
        target.m_contested = false;
        // The forces within the radius, and whether the other side stands among them.
        const CHexBox box = m_map.GetBoxAround(target.m_hex.m_column, target.m_hex.m_row, radius);
        for (int column = box.m_minColumn; column <= box.m_maxColumn; ++column) {
            for (int row = box.m_minRow; row <= box.m_maxRow; ++row) {
                const int occupant = GetOccupyingSide(column, row);
                // The box only bounds the search; the distance test cuts it down to the hexes
                // within the radius.
                if (occupant < 0 || HexDistance(target.m_hex, CHexLocation(column, row)) > radius) {
                    continue;
                }
                for (const CStackEntry& entry : m_stacks.At(column, row)) {
                    if (IsFightingUnit(entry)) {
                        target.m_support += entry.GetSide() == side ? 1 : -1;
                    }
                }
                // Contest goes by who occupies the hex, not by fighting strength, so a hex holding
                // only routed units still counts. A target owned by neither side is never
                // contested.
                if ((target.m_owner == other && occupant == side) ||
                    (target.m_owner == side && occupant == other)) {
                    target.m_contested = true;
                }
            }
        }
        // Defenders sent to it who still stand outside the radius.
        for (const CAIOrder& order : GetOrderTable().GetOrders(side)) {
            // The order's target need only lie within the radius of the objective, so one order
            // can count towards two objectives that stand close together.
            if (!order.IsDefence() || order.m_target.IsNone() ||
                HexDistance(order.m_target, target.m_hex) > radius || order.m_area.IsEmpty()) {
                continue;
            }
            const CHexRect& area = order.m_area;
            for (int column = area.m_minColumn; column <= area.m_maxColumn; ++column) {
                for (int row = area.m_minRow; row <= area.m_maxRow; ++row) {
                    // Hexes within the radius were counted above; taking them again would count a
                    // defender twice.
                    if (GetOccupyingSide(column, row) != side ||
                        HexDistance(target.m_hex, CHexLocation(column, row)) <= radius) {
                        continue;
                    }
                    for (const CStackEntry& entry : m_stacks.At(column, row)) {
                        // The area is a rectangle and may cover hexes of other organisations, so
                        // each entry is checked against the order's unit.
                        if (IsEntryOf(entry, order.m_unit) && IsFightingUnit(entry)) {
                            ++target.m_support;
                        }
                    }
                }
            }
        }
    }
}

// Stretches the support of the enemy-held targets over 0 to 1, the highest where the side is
// strongest. Supports of -4, 0 and 4 give weights of 0, 0.5 and 1.
void CBattle::WeightObjectives(int side) {
    const int other = OtherSide(side);
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner == other) {
            lowest = std::min(lowest, target.m_support);
            highest = std::max(highest, target.m_support);
        }
    }
    for (CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner != other) {
            continue;
        }
        // Equal supports would divide zero by zero, so each target then weighs the same.
        target.m_weight = highest == lowest ? 1.0
                                            : static_cast<double>(target.m_support - lowest) /
                                                  static_cast<double>(highest - lowest);
    }
}

// Needs the weights WeightObjectives set for the same side. With nothing contested the loop
// returns no target and the nearest enemy-held one is taken; null means the enemy holds none.
CObjectiveTarget* CBattle::ChooseAttackObjective(int side) {
    const int other = OtherSide(side);
    double total = 0.0;
    for (const CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner == other && target.m_contested) {
            total += target.m_weight;
        }
    }
    const double draw = RandomReal() * total;
    // The running sum takes every held target's weight, but only a contested one is chosen.
    double sum = 0.0;
    for (CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner != other) {
            continue;
        }
        sum += target.m_weight;
        if (target.m_contested && sum >= draw) {
            return &target;
        }
    }
    return ChooseNearestObjective(other);
}

// The lowest support among the side's contested targets wins. With supports of 2, -1, -1 and 3,
// the second replaces the first, the third is offered as candidate two, and the fourth is passed
// over.
CObjectiveTarget* CBattle::ChooseDefenceObjective(int side) {
    CObjectiveTarget* weakest = nullptr;
    int ties = 0;
    for (CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner != side || !target.m_contested) {
            continue;
        }
        if (!weakest || target.m_support < weakest->m_support) {
            weakest = &target;
            ties = 1;
        } else if (target.m_support == weakest->m_support &&
                   TakesKthCandidate(++ties, *m_objectiveRandom)) {
            weakest = &target;
        }
    }
    return weakest ? weakest : ChooseNearestObjective(side);
}

CObjectiveTarget* CBattle::ChooseNearestObjective(int owner) const {
    const int opponent = OtherSide(owner);
    std::vector<CHexLocation> opponentHexes;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (GetOccupyingSide(column, row) == opponent) {
                opponentHexes.push_back(CHexLocation(column, row));
            }
        }
    }
    CObjectiveTarget* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (CObjectiveTarget& target : m_objectiveTargets) {
        if (target.m_owner != owner) {
            continue;
        }
        int distance = std::numeric_limits<int>::max();
        for (CHexLocation hex : opponentHexes) {
            distance = std::min(distance, HexDistance(target.m_hex, hex));
        }
        // With no opponent on the map every distance stays at the maximum, and only the "or equal"
        // lets a target be chosen. It also gives ties to the later target.
        if (distance <= nearestDistance) {
            nearest = &target;
            nearestDistance = distance;
        }
    }
    return nearest;
}
