#include "engine/battle/BattleMorale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"
#include "engine/battle/RuleReports.h"

namespace {

// A routed unit keeps running for at least this many hexes, and over open ground up to the most.
constexpr int kLeastRetreatSteps = 3;
constexpr int kMostRetreatSteps = 6;

// Army and division leaders steady units in the hexes around them.
bool IsHighCommand(const COobNode* organisation) {
    return organisation &&
           (organisation->GetType() == kOobArmy || organisation->GetType() == kOobDivision);
}

// The entry is one of the stack's.
bool StandsIn(const CStackList& stack, const CStackEntry* entry) {
    for (const CStackEntry& other : stack) {
        if (&other == entry) {
            return true;
        }
    }
    return false;
}

}  // namespace

template <class Visit>
void CBattleMorale::ForEachHeldHex(int side, Visit visit) {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (IsHeldBy(column, row, side)) {
                visit(column, row);
            }
        }
    }
}

CBattleMorale::~CBattleMorale() = default;

bool CBattleMorale::HasCoveredFlanks(const CStackEntry& entry, int column, int row) const {
    const int side = entry.GetSide();
    for (const CHexDirection flank : {entry.m_facing.Rotate(-1), entry.m_facing.Rotate(2)}) {
        CHexLocation next;
        if (!m_map.GetNeighbour(flank, column, row, next) ||
            !IsHeldBy(next.m_column, next.m_row, side) ||
            CountNonLeaders(next.m_column, next.m_row) == 0) {
            return false;
        }
    }
    return true;
}

int CBattleMorale::GetMoraleValue(const CStackEntry& entry, int column, int row) const {
    long long value = entry.m_unit ? entry.m_unit->GetQuality() : 0;
    if (HasLeader(column, row)) {
        value += 1;
    }
    if (entry.HasFlags(kLowAmmoFlag | kNoAmmoFlag)) {
        value -= 1;
    }
    if (!IsDaylight()) {
        value -= 2;
    }
    value -= GetFatigueLevel(entry);
    if (entry.HasFlags(kFlankedFlag)) {
        value -= 2;
    }
    if (entry.HasFlags(kDisruptedFlag)) {
        value -= 1;
    }
    if ((m_optionalRules & kFlankMoraleRule) != 0 && HasCoveredFlanks(entry, column, row)) {
        value += 1;
    }
    return SaturateToInt(std::max(0LL, value));
}

bool CBattleMorale::CheckMorale(CStackEntry& entry, int column, int row) {
    if (GetMoraleValue(entry, column, row) >= RandomInt(6)) {
        return false;
    }
    entry.Disrupt();
    return true;
}

CText CBattleMorale::CheckDisruption(CHexList& redraw) {
    const int side = m_clock.m_side;
    int checked = 0;
    int disrupted = 0;
    ForEachHeldHex(side, [&](int column, int row) {
        bool changed = false;
        for (CStackEntry& entry : m_stacks.At(column, row)) {
            if (!entry.HasFlags(kMoraleCheckFlag)) {
                continue;
            }
            entry.ClearFlags(kMoraleCheckFlag);
            ++checked;
            if (CheckMorale(entry, column, row)) {
                ++disrupted;
                changed = true;
            }
        }
        if (changed) {
            AddRedraw(redraw, CHexLocation(column, row));
        }
    });
    return checked > 0 ? CountLine(disrupted, "disrupted", checked) : CText();
}

CBattleMorale::RoutRoll CBattleMorale::CheckRoutUnit(CStackEntry& entry, int column, int row,
                                                     int depth) {
    // Once per check.
    if (entry.HasFlags(kRolledFlag)) {
        return RoutRoll::kSkipped;
    }
    entry.SetFlags(kRolledFlag);
    // Guns in action stand unless worn out.
    const bool artillery = entry.IsArtilleryOrGun();
    if (artillery && !entry.HasFlags(kFormationFlag) && GetFatigueLevel(entry) < 2) {
        return RoutRoll::kHeld;
    }
    // The morale value against a die: held means disrupted.
    long long value = GetMoraleValue(entry, column, row);
    if ((m_optionalRules & kRoutLimitingRule) != 0 && !entry.HasFlags(kMoraleCheckFlag)) {
        value += depth;
    }
    const int die = RandomInt(6);
    if (value >= die) {
        entry.Disrupt();
        return RoutRoll::kHeld;
    }
    // A unit already running loses stragglers, but never its last strength point.
    if (entry.HasFlags(kRoutedFlag) && entry.m_strength > 1) {
        long long stragglers = die - value;
        if (!artillery) {
            stragglers *= m_parameters.GetStrengthPoint();
        }
        const int before = entry.m_strength;
        entry.m_strength = SaturateToInt(std::max(1LL, before - stragglers));
        AddLosses(entry.m_unit, column, row, before - entry.m_strength);
    }
    entry.SetFlags(kRoutedInCheckFlag);
    return RoutRoll::kFailed;
}

bool CBattleMorale::RollHexForRout(int column, int row, int depth, int& checked) {
    bool failed = false;
    for (CStackEntry& entry : m_stacks.At(column, row)) {
        if (!entry.IsCombatUnit()) {
            continue;
        }
        const RoutRoll roll = CheckRoutUnit(entry, column, row, depth);
        if (roll != RoutRoll::kSkipped) {
            ++checked;
        }
        failed = failed || roll == RoutRoll::kFailed;
    }
    return failed;
}

void CBattleMorale::SpreadRout(CHexLocation origin, CHexList& redraw, int& checked) {
    // Depth first: the neighbours of a hex in direction order 1, 2, 4, 8, 16, 32, and the spread
    // enters a neighbour as soon as one of its units failed there, before the next neighbour is
    // looked at. Peers reproduce the draws, so the order is fixed. An explicit stack stands in
    // for the recursion, which a long front would otherwise carry very deep.
    struct CFrame {
        CHexLocation m_hex;
        int m_depth;
        int m_next;  // the index of the next direction to look at
    };
    const int side = GetOccupyingSide(origin.m_column, origin.m_row);
    std::vector<CFrame> frames{{origin, 0, 0}};
    while (!frames.empty()) {
        CFrame& frame = frames.back();
        if (frame.m_next == 6) {
            frames.pop_back();
            continue;
        }
        const CHexDirection d = kDirections[frame.m_next++];
        const int depth = frame.m_depth + 1;
        CHexLocation next;
        if (!m_map.GetNeighbour(d, frame.m_hex.m_column, frame.m_hex.m_row, next) ||
            !IsHeldBy(next.m_column, next.m_row, side)) {
            continue;
        }
        const int before = checked;
        const bool failed = RollHexForRout(next.m_column, next.m_row, depth, checked);
        if (checked > before) {
            AddRedraw(redraw, next);
        }
        if (failed) {
            frames.push_back(CFrame{next, depth, 0});
        }
    }
}

CText CBattleMorale::RoutFailedUnits(int& routed) {
    CNameList list;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                if (!entry.HasFlags(kRoutedInCheckFlag)) {
                    continue;
                }
                list.Add(entry.GetName(), column, row,
                         entry.HasFlags(kRoutedFlag) ? " [lost stragglers]" : "");
                entry.Rout();
            }
        }
    }
    routed = list.GetCount();
    return list.GetText();
}

CText CBattleMorale::CheckRout(CHexList& redraw) {
    const int side = m_clock.m_side;
    int checked = 0;
    ForEachHeldHex(side, [&](int column, int row) {
        const int before = checked;
        bool failed = false;
        for (CStackEntry& entry : m_stacks.At(column, row)) {
            if (!entry.HasFlags(kMoraleCheckFlag)) {
                continue;
            }
            entry.ClearFlags(kMoraleCheckFlag);
            const RoutRoll roll = CheckRoutUnit(entry, column, row, 0);
            if (roll != RoutRoll::kSkipped) {
                ++checked;
            }
            failed = failed || roll == RoutRoll::kFailed;
        }
        if (failed) {
            // The rest of the hex goes with the ones that broke, then the neighbours.
            RollHexForRout(column, row, 0, checked);
            SpreadRout(CHexLocation(column, row), redraw, checked);
        }
        if (checked > before) {
            AddRedraw(redraw, CHexLocation(column, row));
        }
    });
    if (checked == 0) {
        return CText();
    }
    int routed = 0;
    const CText list = RoutFailedUnits(routed);
    ClearFlagsEverywhere(kMoraleCheckFlag | kRolledFlag | kRoutedInCheckFlag | kDismountingFlag);
    return CountLine(routed, "routed", checked) + list;
}

int CBattleMorale::GetRallyValue(const CStackEntry& entry, int column, int row) const {
    const int quality = entry.m_unit ? entry.m_unit->GetQuality() : 0;
    long long value = quality;
    const bool daylight = IsDaylight();
    const auto helpFrom = [&](int c, int r, bool neighbour) {
        for (const CStackEntry* leader = GetStack(c, r); leader; leader = leader->m_next) {
            if (!leader->CommandsUnit(entry.m_unit) && !leader->IsSuperiorOf(entry.m_unit)) {
                continue;
            }
            if (neighbour && !IsHighCommand(leader->GetOrganisation())) {
                continue;
            }
            if (leader->GetLeadership() > value) {
                value = leader->GetLeadership();
            } else if (value == quality) {
                value += 1;
            }
        }
    };
    helpFrom(column, row, false);
    if (daylight) {
        for (int d : kDirections) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, column, row, next) &&
                IsHeldBy(next.m_column, next.m_row, entry.GetSide())) {
                helpFrom(next.m_column, next.m_row, true);
            }
        }
    } else {
        // Rounded up: (v + 1) / 2 for the values a quality can give, floor division for the rest.
        value = value >= 0 ? (value + 1) / 2 : value / 2;
    }
    return SaturateToInt(std::max(1LL, value));
}

CText CBattleMorale::CheckRally(CHexList& redraw) {
    const int side = m_clock.m_side;
    int checked = 0;
    int rallied = 0;
    ForEachHeldHex(side, [&](int column, int row) {
        bool changed = false;
        for (CStackEntry& entry : m_stacks.At(column, row)) {
            if (entry.HasFlags(kRoutedFlag)) {
                ++checked;
                if (RandomInt(6) < GetRallyValue(entry, column, row)) {
                    entry.RallyFromRout();
                    UpdateObjectiveOwner(column, row);
                    ++rallied;
                    changed = true;
                }
            } else if (entry.HasFlags(kFixedFlag) && IsInEnemyZoc(column, row, side)) {
                entry.ClearFlags(kFixedFlag);
                changed = true;
            }
        }
        if (changed) {
            AddRedraw(redraw, CHexLocation(column, row));
        }
    });
    return checked > 0 ? CountLine(rallied, "rallied", checked) : CText();
}

CText CBattleMorale::RecoverFatigue(CHexList& redraw) {
    const int side = m_clock.m_side;
    const bool daylight = IsDaylight();
    int checked = 0;
    int recovered = 0;
    ForEachHeldHex(side, [&](int column, int row) {
        bool changed = false;
        for (CStackEntry& entry : m_stacks.At(column, row)) {
            if (entry.m_fatigue <= 0 || entry.HasFlags(kRoutedFlag | kExertedFlag)) {
                continue;
            }
            ++checked;
            double rate =
                daylight ? m_parameters.GetDayRecovery() : m_parameters.GetNightRecovery();
            if ((m_optionalRules & kHigherFatigueRecoveryRule) != 0) {
                const int level = GetFatigueLevel(entry);
                rate *= level == 0 ? 5.0 : level == 1 ? 3.0 : 1.0;
            }
            const double drop = std::floor(RandomReal() * (rate + 1.0) * 2.0);
            const int fatigue = static_cast<int>(
                std::clamp(entry.m_fatigue - drop, 0.0, double{std::numeric_limits<int>::max()}));
            changed = changed || fatigue != entry.m_fatigue;
            entry.m_fatigue = fatigue;
            if (entry.m_fatigue == 0) {
                ++recovered;
            }
        }
        if (changed) {
            AddRedraw(redraw, CHexLocation(column, row));
        }
    });
    return checked > 0 ? CountLine(recovered, "recovered all fatigue", checked) : CText();
}

void CBattleMorale::RetreatRoutedEntry(CStackEntry& entry, CHexLocation hex, CHexList& redraw,
                                       CHexList& retreatRedraw) {
    // Half the allowance spent, no longer fixed; a lone unit takes its hex's leaders along.
    entry.m_movementUsed = GetMovementAllowance(entry) / 2;
    entry.ClearFlags(kFixedFlag);
    std::vector<CStackEntry*> members{&entry};
    if (!entry.IsLeader() && CountNonLeaders(hex.m_column, hex.m_row) == 1) {
        for (CStackEntry& leader : m_stacks.At(hex.m_column, hex.m_row)) {
            if (leader.IsLeader()) {
                members.push_back(&leader);
            }
        }
    }
    // At least three hexes, and on while the ground stays open, but never past six.
    for (int steps = 0;
         steps < kMostRetreatSteps &&
         (steps < kLeastRetreatSteps || m_map.GetTerrain(hex.m_column, hex.m_row) == kClear);
         ++steps) {
        CSelection group = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), members);
        const CHexLocation next = FindRetreatHex(hex.m_column, hex.m_row, group, false);
        if (next.IsNone()) {
            break;
        }
        MoveEntries(hex.m_column, hex.m_row, next.m_column, next.m_row, group);
        AddRedraw(steps == 0 ? redraw : retreatRedraw, hex);
        MarkMove(hex, next);
        hex = next;
    }
    // The hex reached is linked and redrawn.
    if ((m_optionalRules & kIsolationRule) != 0) {
        RelinkHexUnits(hex.m_column, hex.m_row);
    }
    AddRedraw(redraw, hex);
}

void CBattleMorale::RetreatRoutedUnits(CHexList& redraw, CHexList& retreatRedraw) {
    // Hex by hex in map order, each hex's units as they stand when the walk reaches it, so that
    // a leader taken along into a hex further on is met there, as it always was. The units that
    // retreated are remembered: their movement used need not keep them out of a hex further on
    // (half an allowance of 0 or 1 is 0).
    const int side = m_clock.m_side;
    std::unordered_set<const CStackEntry*> retreated;
    std::vector<CStackEntry*> here;
    ForEachHeldHex(side, [&](int column, int row) {
        here.clear();
        for (CStackEntry& entry : m_stacks.At(column, row)) {
            here.push_back(&entry);
        }
        const CHexLocation hex(column, row);
        for (CStackEntry* entry : here) {
            // An earlier unit of the hex may have taken it along.
            if (!entry->HasFlags(kRoutedFlag) || entry->m_movementUsed != 0 ||
                retreated.contains(entry) || !StandsIn(m_stacks.At(column, row), entry)) {
                continue;
            }
            retreated.insert(entry);
            RetreatRoutedEntry(*entry, hex, redraw, retreatRedraw);
        }
    });
}
