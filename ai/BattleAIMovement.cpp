// The computer's movement step: reinforcements, the orders' marches and deployments, and the
// slots of a line.
#include "ai/BattleAIMovement.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

// Runs the computer's movement phase in small steps, each ending at the first attempt that
// succeeds. RunMovementStep looks at arrived reinforcements, then goes through the orders: one
// with a target gets a march, a deployment or moves of lone units, and after that come the sweep
// actions. The goal, alternate hex and alternation state outlive a step, so successive units
// follow one trail or fill one line until the next order begins. The tried sets and the movement
// used keep failed units from being picked again, which lets the phase end.
CBattleAIMovement::~CBattleAIMovement() = default;

void CBattleAIMovement::ClearMovementTried() {
    m_orderTried.clear();
    m_sweepTried.clear();
}

void CBattleAIMovement::ResetMovementState() {
    m_goalHex = CHexLocation::None();
    m_alternateHex = CHexLocation::None();
    m_alternationState = 0;
    ClearMovementTried();
}

bool CBattleAIMovement::ReadBattle(std::istream& in, bool newScenario) {
    m_reinforcementsPending = true;
    ClearMovementTried();
    if (!CBattleAIFire::ReadBattle(in, newScenario)) {
        return false;
    }
    if (newScenario) {
        return true;
    }
    // Read into locals first, so a short or invalid line leaves the goal, alternate hex and state
    // as they were.
    CHexLocation goal;
    CHexLocation alternate;
    int state = 0;
    if (!goal.Read(in) || !alternate.Read(in) || !(in >> state)) {
        return false;
    }
    // None has to pass, because it is the regular value whenever an order has not yet chosen a
    // goal.
    const auto isHexOrNone = [this](CHexLocation hex) {
        return hex.IsNone() || m_map.IsOnMap(hex);
    };
    if (!isHexOrNone(goal) || !isHexOrNone(alternate) || state < 0 || state > 2) {
        // The numbers were readable but out of range, so the stream is failed by hand; a caller
        // that tests only the stream then sees the failure too.
        in.setstate(std::ios::failbit);
        return false;
    }
    m_goalHex = goal;
    m_alternateHex = alternate;
    m_alternationState = state;
    return true;
}

bool CBattleAIMovement::WriteBattle(std::ostream& out) const {
    if (!CBattleAIFire::WriteBattle(out)) {
        return false;
    }
    // The five numbers stand in the order in which ReadBattle takes them, so the two methods must
    // change together.
    out << m_goalHex.m_column << ' ' << m_goalHex.m_row << ' ' << m_alternateHex.m_column << ' '
        << m_alternateHex.m_row << ' ' << m_alternationState << '\n';
    return !out.fail();
}

// The step.

void CBattleAIMovement::DoMovementStep(CText& narrative, CHexList& hexes) {
    ClearUndo();
    hexes.RemoveAll();
    narrative = CText();
    m_placedGroup = 0;
    // Only a step that changed the battle has a narrative. One that changed nothing marked what
    // it tried as moved or passed by, so the phase ends after finitely many steps.
    if (!RunMovementStep(narrative, hexes)) {
        // Failed attempts may have left text or path hexes behind; an empty narrative is the sign
        // that the phase has nothing left to do, so both are wiped.
        narrative = CText();
        hexes.RemoveAll();
    }
    m_movementNarrative = narrative;
}

bool CBattleAIMovement::RunMovementStep(CText& narrative, CHexList& hexes) {
    // Reinforcements.
    if (PlaceReinforcements(narrative, hexes)) {
        return true;
    }
    // The orders in turn: the order-level move, then the sweep actions.
    for (CAIOrder* order = GetCurrentOrder();; order = GetCurrentOrder()) {
        if (!order) {
            // With the orders used up, the flag and the cursor are put back here, so that the next
            // call looks at arrived groups again and begins with the first order.
            m_reinforcementsPending = true;
            RestartCursor();
            return false;
        }
        // An order without a target has nowhere to march to; its units still get the sweep.
        if (order->m_type != kNoOrder && !order->m_target.IsNone() &&
            MoveOrder(*order, narrative, hexes)) {
            return true;
        }
        // The deployment walks the same sweep cursor and may have run it to its end, so the sweep
        // starts over for the actions.
        StartSweep();
        if (MoveSweep(*order, narrative, hexes)) {
            return true;
        }
        StartNextOrder();
        // The next order must not inherit this one's line. The alternate hex can stay as it is:
        // ChooseSlot uses it only in a nonzero state, and DeployUnit sets it together with state
        // 1.
        m_goalHex = CHexLocation::None();
        m_alternationState = 0;
    }
}

bool CBattleAIMovement::PlaceReinforcements(CText& narrative, CHexList& hexes) {
    if (!m_reinforcementsPending) {
        return false;
    }
    CUnitGroupList& arrived = GetArrivedList(SideToMove());
    int position = 0;
    for (CUnitGroupNode& node : arrived) {
        // Blocked groups count as well: if the first two cannot enter and the third can,
        // m_placedGroup becomes 3.
        ++position;
        const CUnitGroup& group = node.m_group;
        CHexList redraw;
        if (!TryPlaceUnit(group, redraw)) {
            continue;  // enemy units at its entry hex: the next group may still come on
        }
        m_placedGroup = position;
        // A copy, so that nothing after the group's removal from the list has to read its node.
        // The return then ends the loop before it could step on from that node.
        const CHexLocation hex = group.m_hex;
        if (CanSideSeeHex(hex.m_column, hex.m_row)) {
            narrative = "Placing reinforcements";
            narrative += FormatHexPosition(hex.m_column, hex.m_row);
            narrative += "\n";
            const CStackEntry* first = group.m_entries.GetFirst();
            if (first && !IsFogOfWar(SideToMove())) {
                narrative += CText("    ") + first->GetName();
                if (first->m_next) {
                    narrative += ", ...";
                }
            }
        } else {
            narrative = "Movement at unknown location";
        }
        hexes.Append(hex);
        arrived.Remove(&node);
        CheckAutoFire(hex.m_column, hex.m_row);
        return true;
    }
    // A full pass placed nobody, so later steps of the phase skip the list. After a success the
    // flag stays true and the next step looks again.
    m_reinforcementsPending = false;
    return false;
}

// Order-level moves.

bool CBattleAIMovement::MoveOrder(CAIOrder& order, CText& narrative, CHexList& hexes) {
    const CHexLocation leader = order.m_leaderHex;
    if (leader.IsNone() || !m_map.IsOnMap(leader)) {
        return MoveLoneUnits(order, narrative, hexes);
    }
    const CAIParameters& p = m_aiParameters;
    const int distance = GetEnemyDistance(leader);
    const int terrain = m_map.GetTerrain(leader.m_column, leader.m_row);
    // March while the enemy is far off, deploy once he is near. If the column distance were 8 and
    // the advance distance 12, a leader at 10 would march only with the placed flag, and one at 13
    // in either case. A leader in water marches at whatever distance, and one in disrupting
    // terrain does so down to the contact distance, so that no line is formed there.
    const bool marches =
        (order.m_leaderEntry.HasFlags(kPlacedLeaderFlag) && distance > p.m_columnDistance) ||
        distance > p.m_advanceDistance || terrain == kWater ||
        (m_parameters.IsDisruptingTerrain(terrain) && distance >= p.m_contactDistance);
    return marches ? MarchOrder(order, narrative, hexes) : DeployOrder(order, narrative, hexes);
}

CStackEntry* CBattleAIMovement::FindMarchingUnit(const CAIOrder& order, CHexLocation hex) const {
    const CStackList* stack = GetStackList(hex.m_column, hex.m_row);
    if (!stack) {
        return nullptr;
    }
    for (CStackEntry& entry : *stack) {
        if (entry.IsCombatUnit() && entry.m_movementUsed == 0 && BelongsToOrder(order, entry) &&
            !entry.HasFlags(kRoutedFlag | kFixedFlag) && !IsMovementTried(entry.m_unit)) {
            return &entry;
        }
    }
    return nullptr;
}

// Makes up to three attempts, each only if the one before did not act: the commander's stack with
// one unit, a unit alone at an exit hex, and the eligible unit nearest the leader. All share
// m_goalHex, which MarchStack moves along the trail, so later units follow the earlier ones.
bool CBattleAIMovement::MarchOrder(CAIOrder& order, CText& narrative, CHexList& hexes) {
    const int contact = m_aiParameters.m_contactDistance;
    if (m_goalHex.IsNone()) {
        m_goalHex = order.m_target;
    }
    const CHexLocation leaderHex = order.m_leaderHex;
    CStackEntry* unit = FindMarchingUnit(order, leaderHex);
    // The leader's stack: its commander, the leaders above the organisation and one unit.
    CMover stack{leaderHex, {}};
    CStackEntry* commander = nullptr;
    if (const CStackList* list = GetStackList(leaderHex.m_column, leaderHex.m_row)) {
        for (CStackEntry& entry : *list) {
            if (!commander && entry.IsLeader() && entry.CommandsOrganisation(order.m_unit)) {
                commander = &entry;
            }
        }
        // Superior leaders come along only with a commander, and only if they have not moved yet;
        // the commander himself is taken whatever he has used.
        if (commander) {
            stack.m_entries.push_back(commander);
            for (CStackEntry& entry : *list) {
                const COobNode* organisation = entry.GetOrganisation();
                if (&entry != commander && entry.IsLeader() && entry.m_movementUsed == 0 &&
                    organisation && organisation->IsSuperiorOf(order.m_unit)) {
                    stack.m_entries.push_back(&entry);
                }
            }
        }
    }
    if (commander && unit) {
        stack.m_entries.push_back(unit);
        if (MarchStack(stack, m_goalHex, contact, order.m_weakened, narrative, hexes) ==
            AIMoveResult::kActed) {
            return true;
        }
        narrative = CText();
        // Searched again instead of reusing the pointer, because the failed march may have changed
        // what FindMarchingUnit tests: movement used, flags and the tried sets.
        unit = FindMarchingUnit(order, leaderHex);
    }
    // A unit at an exit hex leaves by itself.
    if (unit && IsExitHex(leaderHex.m_column, leaderHex.m_row)) {
        CMover mover{leaderHex, {unit}};
        if (MarchStack(mover, m_goalHex, contact, order.m_weakened, narrative, hexes) ==
            AIMoveResult::kActed) {
            return true;
        }
        narrative = CText();
    }
    // The next unit: the eligible one nearest the leader.
    CHexLocation hex;
    if (CStackEntry* next = ChooseNearestUnit(order, leaderHex, hex)) {
        CMover mover{hex, {next}};
        if (MarchStack(mover, m_goalHex, contact, order.m_weakened, narrative, hexes) ==
            AIMoveResult::kActed) {
            return true;
        }
        narrative = CText();
    }
    return false;
}

// Scans the order's area and keeps the nearest unit that passes all tests. `hex` is written only
// when a unit is found, so callers must check the result before using it.
CStackEntry* CBattleAIMovement::ChooseNearestUnit(const CAIOrder& order, CHexLocation to,
                                                  CHexLocation& hex) const {
    const CHexRect& area = order.m_area;
    if (area.IsEmpty()) {
        return nullptr;
    }
    // A local generator started from the sweep seed: the method stays const, and the same seed
    // with the same units gives the same choice.
    CRandom random(GetSweepSeed());
    CStackEntry* best = nullptr;
    int bestDistance = 0;
    int ties = 0;
    for (int column = area.m_minColumn; column <= area.m_maxColumn; ++column) {
        for (int row = area.m_minRow; row <= area.m_maxRow; ++row) {
            const CHexLocation at(column, row);
            // The ownership test has to come first, since the stack list below is dereferenced
            // without a null check.
            if (!m_map.IsOnMap(at) || !IsOwnHex(at)) {
                continue;
            }
            const int distance = HexDistance(at, to);
            for (CStackEntry& entry : *GetStackList(column, row)) {
                if (!entry.IsCombatUnit() || entry.m_movementUsed != 0 ||
                    !BelongsToOrder(order, entry) || IsMovementTried(entry.m_unit) ||
                    !IsEligibleUnit(order, entry, at)) {
                    continue;
                }
                if (!best || distance < bestDistance) {
                    best = &entry;
                    bestDistance = distance;
                    hex = at;
                    ties = 1;
                } else if (distance == bestDistance && TakesKthCandidate(++ties, random)) {
                    best = &entry;
                    hex = at;
                }
            }
        }
    }
    return best;
}

// Walks the sweep hexes until one unit of the order acts. That return skips AdvanceSweep, so the
// cursor still stands on this hex for its remaining units. Only when the sweep is exhausted does
// the line as a whole try to advance.
bool CBattleAIMovement::DeployOrder(CAIOrder& order, CText& narrative, CHexList& hexes) {
    for (; !GetSweepHex().IsNone(); AdvanceSweep()) {
        const CHexLocation hex = GetSweepHex();
        if (!IsOwnHex(hex)) {
            continue;
        }
        // Gathered before anything is tried, so that no move runs while the hex's stack is being
        // iterated.
        std::vector<CStackEntry*> units;
        for (CStackEntry& entry : *GetStackList(hex.m_column, hex.m_row)) {
            if (entry.IsCombatUnit() && entry.m_movementUsed == 0 && BelongsToOrder(order, entry) &&
                !entry.HasFlags(kRoutedFlag | kFixedFlag) && !IsMovementTried(entry.m_unit)) {
                units.push_back(&entry);
            }
        }
        for (CStackEntry* unit : units) {
            narrative = CText();
            hexes.RemoveAll();
            AIMoveResult result;
            if (unit->IsArtilleryUnit()) {
                if (ShouldUnlimberAt(*unit, hex)) {
                    continue;  // in range and supported: it stays to fire
                }
                // MarchStack changes the goal it is given as the stack walks. The copy protects
                // the order's own target, and using it instead of m_goalHex keeps guns from
                // shifting the line's next slot.
                CHexLocation target = order.m_target;
                CMover mover{hex, {unit}};
                result = MarchStack(mover, target, 2 * m_aiParameters.m_contactDistance,
                                    order.m_weakened, narrative, hexes);
            } else {
                result = DeployUnit(order, hex, *unit, narrative, hexes);
            }
            if (result == AIMoveResult::kActed) {
                return true;
            }
            // Without the mark the next step would pick the same unit and fail again.
            MarkTried(unit, m_orderTried);
        }
    }
    narrative = CText();
    hexes.RemoveAll();
    // Nothing else moves a line once every unit stands in it: the deployment only fills the
    // slots around the leader. Without this step an attack halts for good at its first line:
    // played by the computer on both sides with eight seeds each, the attackers of the two
    // demo battles that attack came no nearer the enemy than they began in 14 games of 16 and
    // meleed in one, against 2 of 16 and 10 with it.
    return AdvanceLine(order, narrative, hexes);
}

// Moves the commander's stack straight toward the order's target. It needs at least one unit of
// the order beside him that is neither routed nor fixed; leaders alone do not advance.
bool CBattleAIMovement::AdvanceLine(CAIOrder& order, CText& narrative, CHexList& hexes) {
    const CHexLocation leaderHex = order.m_leaderHex;
    if (order.m_target.IsNone() || leaderHex == order.m_target || !IsOwnHex(leaderHex)) {
        return false;
    }
    // The commander, the leaders above the organisation who have not moved, and the units of the
    // organisation standing with him (what they have used already the moves themselves weigh).
    CMover stack{leaderHex, {}};
    CStackEntry* commander = nullptr;
    for (CStackEntry& entry : *GetStackList(leaderHex.m_column, leaderHex.m_row)) {
        if (!commander && entry.IsLeader() && entry.CommandsOrganisation(order.m_unit)) {
            commander = &entry;
        }
    }
    // The mark set further down ends up here on the next call, which limits the advance to one
    // attempt.
    if (!commander || IsMovementTried(commander->m_unit)) {
        return false;
    }
    stack.m_entries.push_back(commander);
    bool withUnits = false;
    for (CStackEntry& entry : *GetStackList(leaderHex.m_column, leaderHex.m_row)) {
        const COobNode* organisation = entry.GetOrganisation();
        if (&entry == commander) {
            continue;
        }
        if (entry.IsLeader() && entry.m_movementUsed == 0 && organisation &&
            organisation->IsSuperiorOf(order.m_unit)) {
            stack.m_entries.push_back(&entry);
        } else if (entry.IsCombatUnit() && BelongsToOrder(order, entry) &&
                   !entry.HasFlags(kRoutedFlag | kFixedFlag)) {
            stack.m_entries.push_back(&entry);
            withUnits = true;
        }
    }
    // Once a phase: whatever it comes to, the commander has had his turn.
    MarkTried(commander, m_orderTried);
    if (!withUnits) {
        return false;
    }
    // A copy again, because MoveCarefully takes its goal by reference and must not alter the
    // order's target.
    CHexLocation goal = order.m_target;
    const CCarefulLimits limits{GetFarthestEnemyDistance() - 6, GetNearestEnemyDistance() + 6};
    if (MoveCarefully(stack, order, goal, limits, order.m_weakened, narrative, hexes) ==
        AIMoveResult::kActed) {
        return true;
    }
    narrative = CText();
    hexes.RemoveAll();
    return false;
}

AIMoveResult CBattleAIMovement::DeployUnit(CAIOrder& order, CHexLocation hex, CStackEntry& unit,
                                           CText& narrative, CHexList& hexes) {
    // The goal: the leader's hex to start a line, then the next slot along it.
    if (m_goalHex.IsNone()) {
        if (order.m_leaderEntry.HasFlags(kPlacedLeaderFlag)) {
            // State 1 makes the line grow both ways, and both ends begin at the leader's hex.
            // Without the flag the state stays 0 and the line has a single end.
            m_alternationState = 1;
            m_alternateHex = order.m_leaderHex;
        }
        m_goalHex = order.m_leaderHex;
    }
    const int strength = unit.IsArtilleryUnit() ? unit.m_strength * 50 : unit.m_strength;
    ChooseSlot(hex, strength, order.m_type);
    // The unit with the leaders there who command it; they are placed from now on.
    CMover mover{hex, {}};
    for (CStackEntry& entry : *GetStackList(hex.m_column, hex.m_row)) {
        if (entry.IsLeader() && entry.m_movementUsed == 0 &&
            entry.CommandsOrganisation(unit.GetOrganisation())) {
            // Cleared before the move is tried, so it stays cleared even when the move comes to
            // nothing.
            entry.ClearFlags(kPlacedLeaderFlag);
            mover.m_entries.push_back(&entry);
        }
    }
    mover.m_entries.push_back(&unit);
    // Within six hexes of the order's nearest and farthest units.
    const CCarefulLimits limits{GetFarthestEnemyDistance() - 6, GetNearestEnemyDistance() + 6};
    return MoveCarefully(mover, order, m_goalHex, limits, order.m_weakened, narrative, hexes);
}

// Sets m_goalHex to the slot for one unit. In state 1, with both ends at leader hex L and every
// filled slot full, the first unit gets L, the second a neighbour A on one side, the third a
// neighbour B on the other, and the fourth the next hex beyond A, because each call swaps the ends
// and flips the state between 1 and 2. State 0 neither swaps nor flips.
void CBattleAIMovement::ChooseSlot(CHexLocation unitHex, int strength, int type) {
    // The neighbours tried by sweep octant: states 0 and 1, then state 2.
    static constexpr int kSlotDirections[8][2][3] = {
        {{16, 8, 4}, {32, 1, 2}}, {{4, 8, 16}, {2, 1, 32}}, {{32, 1, 2}, {16, 8, 4}},
        {{2, 1, 32}, {4, 8, 16}}, {{2, 4, 8}, {32, 16, 8}}, {{32, 16, 8}, {2, 4, 8}},
        {{4, 2, 1}, {16, 32, 1}}, {{16, 32, 1}, {4, 2, 1}},
    };
    const int state = m_alternationState;
    if (state != 0) {
        // The line grows at its two ends in turn.
        std::swap(m_goalHex, m_alternateHex);
    }
    const CHexLocation base = m_goalHex;
    const int maxStacking = m_parameters.GetMaxStacking();
    // Widened before adding, so the sum cannot overflow an int.
    const long long total =
        static_cast<long long>(GetHexStrength(base.m_column, base.m_row)) + strength;
    // In state 0 a unit already standing on the slot stays, since its own strength would otherwise
    // count twice. An empty hex takes a unit of any strength. Otherwise two fifths of the stacking
    // limit is the ceiling: with a limit of 1000, 250 plus 150 fits and 250 plus 151 does not. An
    // extreme attack may fill the hex up to the full 1000.
    const bool fits =
        (state == 0 && base == unitHex) || GetHexStrength(base.m_column, base.m_row) == 0 ||
        total <= 2 * maxStacking / 5 || (type == kAttackExtreme && total <= maxStacking);
    if (!fits) {
        const int octant = std::clamp(GetSweepOctant(), 0, 7);
        const int baseDistance = GetEnemyDistance(base);
        // The first neighbour that passes wins, so the order within a triple is a preference. A
        // slot is never nearer the enemy than the base, across a creek or in water. If none
        // passes, the goal stays on the full base hex.
        for (int d : kSlotDirections[octant][state == 2 ? 1 : 0]) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, base.m_column, base.m_row, next) &&
                GetEnemyDistance(next) >= baseDistance &&
                !m_map.IsCreekCrossing(base.m_column, base.m_row, d) &&
                m_map.GetTerrain(next.m_column, next.m_row) != kWater) {
                m_goalHex = next;
                break;
            }
        }
    }
    if (state == 1) {
        m_alternationState = 2;
    } else if (state == 2) {
        m_alternationState = 1;
    }
}

// Serves orders whose leader hex is none or off the map. Units are taken nearest the target first;
// distant ones, units in formation beyond the column distance and all artillery march, while the
// rest move carefully without distance limits.
bool CBattleAIMovement::MoveLoneUnits(CAIOrder& order, CText& narrative, CHexList& hexes) {
    const CAIParameters& p = m_aiParameters;
    // An earlier unit's trail is kept as the goal until it comes within contact distance of the
    // enemy; then the units head for the target itself again.
    if (m_goalHex.IsNone() ||
        (m_goalHex != order.m_target && GetEnemyDistance(m_goalHex) < p.m_contactDistance)) {
        m_goalHex = order.m_target;
    }
    CHexLocation hex;
    while (CStackEntry* unit = ChooseNearestUnit(order, order.m_target, hex)) {
        narrative = CText();
        hexes.RemoveAll();
        const int distance = GetEnemyDistance(hex);
        const bool artillery = unit->IsArtilleryUnit();
        CMover mover{hex, {unit}};
        if (artillery || (unit->HasFlags(kFormationFlag) && distance > p.m_columnDistance) ||
            distance > p.m_advanceDistance) {
            int stop = p.m_contactDistance;
            // With a contact distance of 5, guns under a defend or attack order halt at 10, guns
            // under other orders get a stop distance of 0, and other units halt at 5.
            if (artillery) {
                const bool standOff = order.m_type == kDefend || order.m_type == kAttack;
                stop = standOff ? 2 * p.m_contactDistance : 0;
            }
            if (MarchStack(mover, m_goalHex, stop, order.m_weakened, narrative, hexes) ==
                AIMoveResult::kActed) {
                // MarchStack updates the mover's hex, so this compares where the stack ended, not
                // where it began.
                if (mover.m_hex == order.m_target) {
                    UnlimberOnArrival(mover);
                }
                return true;
            }
        } else if (MoveCarefully(mover, order, m_goalHex, CCarefulLimits{}, order.m_weakened,
                                 narrative, hexes) == AIMoveResult::kActed) {
            return true;
        }
        // It could not move: the next one is taken.
        if (unit->m_movementUsed == 0) {
            // Ends the loop's interest in this unit: ChooseNearestUnit takes only units with no
            // movement used. MarkTried ignores an entry without a unit, so for such an entry this
            // point alone keeps the loop from running forever.
            unit->m_movementUsed = 1;
        }
        MarkTried(unit, m_orderTried);
    }
    narrative = CText();
    hexes.RemoveAll();
    return false;
}

// Entries other than artillery drop out in ShouldUnlimberAt. The turn comes after the change of
// formation and only if that succeeded, and each entry is handled as a mover of its own.
void CBattleAIMovement::UnlimberOnArrival(const CMover& mover) {
    for (CStackEntry* entry : mover.m_entries) {
        if (entry->HasFlags(kFormationFlag) && ShouldUnlimberAt(*entry, mover.m_hex) &&
            ChangeFormations(mover.m_hex, {entry})) {
            TurnUnsafeEntries(CMover{mover.m_hex, {entry}});
        }
    }
}

// Unit rules.

bool CBattleAIMovement::IsEligibleUnit(const CAIOrder& order, const CStackEntry& entry,
                                       CHexLocation hex) const {
    if (entry.HasFlags(kRoutedFlag | kFixedFlag)) {
        return false;
    }
    if (!entry.IsArtilleryUnit()) {
        return true;
    }
    // A gun already in range stays to fire if the enemy sees it or it is not daylight. The test is
    // strict: with a range of 6, a gun at 5 stays and one at 6 may still move up.
    if (order.IsAttack() && GetEnemyDistance(hex) < GetMaxRange(entry.m_unit->GetWeapon()) &&
        (IsSpottedByEnemy(hex) || !IsDaylight())) {
        return false;
    }
    // A defending gun close to its target is already where the order wants it.
    if (order.IsDefence() && !order.m_target.IsNone() &&
        HexDistance(hex, order.m_target) <= m_aiParameters.m_contactDistance) {
        return false;
    }
    return HasArtilleryAmmunition();
}

// Needs support and ammunition first, then an enemy near enough. With a distance depth of 8, a
// range of 5 and a contact distance of 3, a gun at 2 unlimbers in any case, one at 4 only if
// spotted, and one at 5 not at all.
bool CBattleAIMovement::ShouldUnlimberAt(const CStackEntry& entry, CHexLocation hex) const {
    if (!entry.IsArtilleryUnit() || !IsSupportedArtillery(hex)) {
        return false;
    }
    const int distance = GetEnemyDistance(hex);
    const int reach =
        std::min(m_aiParameters.m_distanceDepth, GetMaxRange(entry.m_unit->GetWeapon()));
    return (distance < reach && IsSpottedByEnemy(hex)) ||
           distance < m_aiParameters.m_contactDistance;
}

bool CBattleAIMovement::IsSupportedArtillery(CHexLocation hex) const {
    if (!HasArtilleryAmmunition()) {
        return false;
    }
    // The halving rounds down: a contact distance of 5 searches 2 hexes around. The area is a box
    // of columns and rows, not a measured hex distance.
    const CHexBox box =
        m_map.GetBoxAround(hex.m_column, hex.m_row, m_aiParameters.m_contactDistance / 2);
    for (int column = box.m_minColumn; column <= box.m_maxColumn; ++column) {
        for (int row = box.m_minRow; row <= box.m_maxRow; ++row) {
            // Also guards the dereference below, as only hexes held by the side to move are
            // searched.
            if (GetOccupyingSide(column, row) != SideToMove()) {
                continue;
            }
            for (const CStackEntry& entry : *GetStackList(column, row)) {
                if (entry.IsInfantry() || entry.IsCavalry()) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool CBattleAIMovement::IsSpottedByEnemy(CHexLocation hex) const {
    // Indexed by the enemy's side, not by the side to move; values other than 1 count as not
    // spotted.
    return m_seen[OtherSide(SideToMove()) == 0 ? 0 : 1].Get(hex.m_column, hex.m_row, 0) == 1;
}

bool CBattleAIMovement::HasArtilleryAmmunition() const {
    // The supply is counted per side, not per gun. At zero IsEligibleUnit turns down every gun and
    // ShouldUnlimberAt keeps them all from going into action.
    return m_artilleryAmmunition[SideToMove() == 0 ? 0 : 1] > 0;
}

// The tried sets.

void CBattleAIMovement::MarkTried(const CStackEntry* entry,
                                  std::unordered_set<const COobNode*>& set) {
    // The set is keyed by the unit, not by the stack entry, so the mark holds whichever hex the
    // unit stands in. The sets do not own these pointers.
    if (entry && entry->m_unit) {
        set.insert(entry->m_unit);
    }
}

bool CBattleAIMovement::StayedAtNoCost(CHexLocation hex, const CStackEntry* entry,
                                       int usedBefore) const {
    const CStackList* stack = GetStackList(hex.m_column, hex.m_row);
    if (!stack) {
        return false;
    }
    for (const CStackEntry& present : *stack) {
        // The pointer is only compared, never dereferenced, so it may belong to an entry that has
        // left the hex; the result is then false. If 3 points were used before, 3 now gives true
        // and 5 gives false.
        if (&present == entry) {
            return present.m_movementUsed == usedBefore;
        }
    }
    return false;
}
