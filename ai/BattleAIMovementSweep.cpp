// The sweep actions: what single stacks of an order do by themselves, hex by hex of its area.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ai/BattleAIMovement.h"
#include "engine/HexMath.h"
#include "engine/OccupiedCells.h"
#include "engine/Organisation.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// Of the results an action can give, kNoChange alone means that it applied to the stack but did
// nothing. kNotApplicable does not count as a try, so a stack that gets only that result stays
// unmarked and can be asked again at a later step.
bool IsTried(AIMoveResult result) {
    return result == AIMoveResult::kNoChange;
}

}  // namespace

// Does at most one action per call. It returns true as soon as a stack has acted, without
// advancing the sweep, so the next call takes up the same hex and collects its stacks anew. False
// means that the sweep hexes have run out, and the report is then empty.
bool CBattleAIMovement::MoveSweep(CAIOrder& order, CMoveStepReport& step) {
    for (; !GetSweepHex().IsNone(); AdvanceSweep()) {
        const CHexLocation hex = GetSweepHex();
        // This test has to come before GetStackList, whose result is dereferenced below without a
        // null check.
        if (!IsOwnHex(hex)) {
            continue;
        }
        std::vector<CStackEntry*> entries;
        for (CStackEntry& entry : *GetStackList(hex.m_column, hex.m_row)) {
            // The limit is 1 rather than 0 because MarchStack sets m_movementUsed to 1 on entries
            // whose march was refused. Such a stack may still act here, while one that has used 2
            // or more is passed by.
            if (BelongsToOrder(order, entry) && entry.m_movementUsed <= 1 &&
                !m_sweepTried.contains(entry.m_unit)) {
                entries.push_back(&entry);
            }
        }
        for (CStackEntry* entry : entries) {
            // Read before the action, which may raise it; StayedAtNoCost needs the old value to
            // tell a change that was paid for from one that was not.
            const int usedBefore = entry->m_movementUsed;
            const AIMoveResult result = TrySweepActions(hex, *entry, step);
            if (result == AIMoveResult::kActed) {
                // A change in place that cost nothing would come round at every step.
                if (!HasPendingFire() && StayedAtNoCost(hex, entry, usedBefore)) {
                    MarkTried(entry, m_sweepTried);
                }
                return true;
            }
            // Marking the stack keeps the next call, which starts again at this hex, from
            // repeating an action that has just been refused.
            if (IsTried(result)) {
                MarkTried(entry, m_sweepTried);
            }
        }
    }
    step.m_narrative = CText();
    step.m_hexes.RemoveAll();
    return false;
}

// Tries the actions in turn and stops at the first that acts, so a stack does one thing per step.
// If none acts, one kNoChange outweighs the kNotApplicable of the others, and MoveSweep then marks
// the stack as tried.
AIMoveResult CBattleAIMovement::TrySweepActions(CHexLocation hex, CStackEntry& entry,
                                                CMoveStepReport& step) {
    using Action =
        AIMoveResult (CBattleAIMovement::*)(CHexLocation, CStackEntry&, CMoveStepReport&);
    // The order is the priority. Capturing comes before withdrawing, and artillery is first asked
    // whether it must fall back and only then whether it should unlimber.
    static constexpr Action kActions[] = {
        &CBattleAIMovement::CaptureObjective,
        &CBattleAIMovement::MoveSupplyWagon,
        &CBattleAIMovement::MoveLeader,
        &CBattleAIMovement::WithdrawRouted,
        &CBattleAIMovement::ComeOutOfColumn,
        &CBattleAIMovement::FaceEnemy,
        &CBattleAIMovement::WithdrawUnsupportedArtillery,
        &CBattleAIMovement::UnlimberArtillery,
        &CBattleAIMovement::MoveGun,
    };
    bool tried = false;
    for (Action action : kActions) {
        // Several actions append to the report rather than assign to it, so whatever an earlier
        // action left there would run into the text and hexes of the one that acts.
        step.m_narrative = CText();
        step.m_hexes.RemoveAll();
        const AIMoveResult result = (this->*action)(hex, entry, step);
        if (result == AIMoveResult::kActed) {
            return result;
        }
        tried = tried || IsTried(result);
    }
    step.m_narrative = CText();
    step.m_hexes.RemoveAll();
    return tried ? AIMoveResult::kNoChange : AIMoveResult::kNotApplicable;
}

// Capture.
AIMoveResult CBattleAIMovement::CaptureObjective(CHexLocation hex, CStackEntry& entry,
                                                 CMoveStepReport& step) {
    if (!entry.IsCombatUnit()) {
        return AIMoveResult::kNotApplicable;
    }
    const int enemy = OtherSide(SideToMove());
    bool tried = false;
    for (int d : kDirections) {
        CHexLocation next;
        if (!m_map.GetNeighbour(d, hex.m_column, hex.m_row, next)) {
            continue;
        }
        const CObjective objective = m_objectives.Get(next.m_column, next.m_row, CObjective{});
        // Only a value of zero rules an objective out here; a negative value held by the enemy
        // passes and can be captured.
        if (objective.m_value == 0 || objective.m_owner != enemy) {
            continue;
        }
        // Set before the move is tested, so that an objective in reach whose hex refuses the stack
        // gives kNoChange and not kNotApplicable.
        tried = true;
        CText text;
        NarrateStart(text, "Moving units", "Moving units at unknown location\n", hex, {&entry});
        CSelection selection = SelectionOf(hex, {&entry});
        // The directions are tried in the order of kDirections and the first move that succeeds is
        // taken; neither the size of the objective nor the enemy's distance is weighed.
        if (TestMove(hex.m_column, hex.m_row, next.m_column, next.m_row, selection)) {
            step.m_hexes.Append(hex);
            step.m_hexes.Append(next);
            NarrateEnd(text, next);
            step.m_narrative += text;
            CheckAutoFire(next.m_column, next.m_row);
            return AIMoveResult::kActed;
        }
    }
    return tried ? AIMoveResult::kNoChange : AIMoveResult::kNotApplicable;
}

namespace {

// The nearest hex of those offered, in the order offered; a hex as near as the best so far is
// drawn against it from the sweep seed's generator.
struct CNearestDraw {
    explicit CNearestDraw(int seed) : m_random(seed) {}
    // A hex at `distance`, no farther than the best so far.
    void Offer(CHexLocation at, int distance) {
        // Offered distances 5, 3 and 3, the first two each take the lead and set m_ties to 1, and
        // the third raises it to 2 and is drawn as second candidate. A farther hex would also land
        // in the drawing branch, which is why callers must filter it out first.
        if (distance < m_bestDistance) {
            m_best = at;
            m_bestDistance = distance;
            m_ties = 1;
        } else if (TakesKthCandidate(++m_ties, m_random)) {
            m_best = at;
        }
    }

    CRandom m_random;
    CHexLocation m_best = CHexLocation::None();
    // Larger than a real distance, so the first hex offered becomes the best without a draw.
    int m_bestDistance = INT_MAX;
    int m_ties = 0;
};

// The nearest of the cells (in map order, each once) to `from`, other than `from`, that the
// side holds and `matches` takes, ties drawn from the sweep seed's generator in map order: the
// answer a walk of all the side's hexes in map order gives when only these can match.
template <class Matches>
CHexLocation NearestOfCells(const std::vector<std::uint32_t>& cells, CHexLocation from,
                            const CHexBuckets& held, int seed, Matches&& matches) {
    CNearestDraw nearest(seed);
    for (const std::uint32_t cell : cells) {
        const CHexLocation at(held.ColumnOf(cell), held.RowOf(cell));
        // The cell lists come from the units or leaders, so a listed cell still has to be checked
        // against the hexes the side holds.
        if (!held.Contains(cell) || at == from) {
            continue;
        }
        const int distance = HexDistance(from, at);
        // A cell that is too far or does not match must not reach Offer: it would raise the tie
        // count and use up a random number, and the draw would no longer agree with that of
        // FindNearestOwnHex.
        if (distance > nearest.m_bestDistance || !matches(cell)) {
            continue;
        }
        nearest.Offer(at, distance);
    }
    return nearest.m_best;
}

}  // namespace

// Supply wagons: away from the enemy, after their leaders, off the roads.
AIMoveResult CBattleAIMovement::MoveSupplyWagon(CHexLocation hex, CStackEntry& entry,
                                                CMoveStepReport& step) {
    if (!entry.IsSupplyWagon()) {
        return AIMoveResult::kNotApplicable;
    }
    const int contact = m_aiParameters.m_contactDistance;
    const int distance = GetEnemyDistance(hex);
    CMover mover{hex, {&entry}};
    // A wagon under fire withdraws only as far as the contact distance. If it already stands there
    // or beyond, WithdrawStack answers kNoChange and the wagon does not go on to look for its
    // leader or leave the road.
    if (entry.HasFlags(kReceivedFireFlag)) {
        return WithdrawStack(mover, contact, step);
    }
    // Doubling both sides keeps the test for one and a half contact distances in whole numbers.
    // With a contact distance of 5, a wagon at 7 withdraws (14 < 15) and one at 8 does not (16),
    // which agrees with the limit of 7.5 passed on.
    if (2 * distance < 3 * contact) {
        return WithdrawStack(mover, 1.5 * contact, step);
    }
    // The same bound is passed to MarchStack as its stop distance. Between one and a half and two
    // contact distances the wagon does not follow its leader and can only leave the road.
    if (distance >= 2 * contact) {
        const CHexLocation leader = FindWagonLeaderHex(hex, entry);
        if (!leader.IsNone() && HexDistance(hex, leader) > m_aiParameters.m_wagonLeaderDistance) {
            // MarchStack rewrites its goal for a following stack, so it gets a copy; a lone wagon
            // has no follower and the new value is dropped.
            CHexLocation goal = leader;
            return MarchStack(mover, goal, 2 * contact, false, step);
        }
    }
    if (!HasRoadHexside(hex)) {
        return AIMoveResult::kNotApplicable;
    }
    // A draw of 0.25 or more ends the attempt as kNoChange, not kNotApplicable, so that MoveSweep
    // marks the wagon instead of letting it draw again at the next step.
    if (RandomReal() >= 0.25) {
        return AIMoveResult::kNoChange;
    }
    CRandom random(GetSweepSeed());
    CHexLocation chosen = CHexLocation::None();
    int candidates = 0;
    const CSelection selection = SelectionOf(hex, {&entry});
    for (int d : kDirections) {
        CHexLocation next;
        // A hex at the same distance from the enemy is good enough here, unlike in WithdrawStack,
        // where each step must lead farther away.
        if (!m_map.GetNeighbour(d, hex.m_column, hex.m_row, next) || HasRoadHexside(next) ||
            GetEnemyDistance(next) < distance) {
            continue;
        }
        // Each direction is tested on its own copy, so that a trial cannot alter the selection
        // used for the other directions and for the move itself.
        CSelection trial = selection;
        // The count goes up only for hexes the wagon can enter, because the check for that stands
        // first; blocked hexes take no part in the draw.
        if (CanMoveUnits(hex.m_column, hex.m_row, next.m_column, next.m_row, trial) &&
            TakesKthCandidate(++candidates, random)) {
            chosen = next;
        }
    }
    CSelection moving = selection;
    // The check for None must come first, since the coordinates of the chosen hex are used in the
    // move.
    if (chosen.IsNone() ||
        !TestMove(hex.m_column, hex.m_row, chosen.m_column, chosen.m_row, moving)) {
        return AIMoveResult::kNoChange;
    }
    NarrateStart(step.m_narrative, "Moving units", "Moving units at unknown location\n", hex,
                 {&entry});
    step.m_hexes.Append(hex);
    step.m_hexes.Append(chosen);
    NarrateEnd(step.m_narrative, chosen);
    CheckAutoFire(chosen.m_column, chosen.m_row);
    return AIMoveResult::kActed;
}

// Looks first for the nearest leader who commands the wagon's parent organisation and, if there is
// none, for the nearest one commanding a brigade. The wagon's own hex is left out in both
// searches, and None comes back when both fail.
CHexLocation CBattleAIMovement::FindWagonLeaderHex(CHexLocation hex,
                                                   const CStackEntry& wagon) const {
    // A wagon without a unit has no organisation; commandsWagon is then false for every leader and
    // the search falls through to the brigade commanders.
    const COobNode* organisation = wagon.m_unit ? wagon.m_unit->m_parent : nullptr;
    const auto commandsWagon = [organisation](const CStackEntry& leader) {
        return organisation && leader.CommandsOrganisation(organisation);
    };
    const auto commandsBrigade = [](const CStackEntry& leader) {
        const COobNode* commanded = leader.GetOrganisation();
        return leader.IsCommandingLeader() && commanded && commanded->GetType() == kOobBrigade;
    };
    // Only the leaders that could command the wagon's organisation can match: their hexes are
    // asked, as the walk of all the side's hexes would.
    const std::vector<CStackList>& stacks = m_stacks.Cells();
    CHexLocation found =
        NearestOfCells(CellsOfLeadersOver(organisation), hex, GetHeldHexes(SideToMove()),
                       GetSweepSeed(), [&](std::uint32_t cell) {
                           // The cell list only narrows the search, so the entries are asked again
                           // whether one of them really is a leader over the wagon.
                           for (const CStackEntry& entry : stacks[cell]) {
                               if (entry.IsLeader() && commandsWagon(entry)) {
                                   return true;
                               }
                           }
                           return false;
                       });
    if (found.IsNone()) {
        found = FindNearestOwnHex(hex, [&](const CStackEntry& entry) {
            return entry.IsLeader() && commandsBrigade(entry);
        });
    }
    return found;
}

// Walks the map by column and row and offers each own hex with a matching entry, so ties are drawn
// in map order. The walk narrows as nearer hexes are found; the starting hex never counts.
CHexLocation CBattleAIMovement::FindNearestOwnHex(
    CHexLocation from, const std::function<bool(const CStackEntry&)>& holds) const {
    CNearestDraw nearest(GetSweepSeed());
    const int height = m_map.GetHeight();
    const CHexBuckets& held = GetHeldHexes(SideToMove());
    const std::vector<CStackList>& cells = m_stacks.Cells();
    for (int column = 0; column < m_map.GetWidth(); ++column) {
        // A hex farther than the best so far neither wins nor draws: only the rows of the
        // column within that distance are looked at.
        const int dc = std::abs(column - from.m_column);
        // Crossing dc columns takes at least dc steps, so nothing in this column can be as near as
        // the best so far.
        if (dc > nearest.m_bestDistance) {
            continue;
        }
        int first = 0;
        int last = height - 1;
        // Before the first match the best distance is INT_MAX, and adding the slack to a row
        // number would overflow; the whole column is taken instead.
        if (nearest.m_bestDistance != INT_MAX) {
            // Odd and even columns are offset by half a row, so the rows reached without extra
            // steps depend on the parity of the start. From column 4, row 10, with a best of 3,
            // column 5 gives dc 1 and slack 2, hence rows 8 to 13; from column 5, column 6 gives
            // rows 7 to 12.
            const int odd = from.m_column & 1;
            const int slack = nearest.m_bestDistance - dc;
            first = std::max(first, from.m_row - (dc + odd) / 2 - slack);
            last = std::min(last, from.m_row + (dc + 1 - odd) / 2 + slack);
        }
        if (first > last) {
            continue;
        }
        // The side's own hexes of the column, in map order, as kept.
        held.ForEachInColumn(column, first, last, [&](std::uint32_t cell) {
            const CHexLocation at(column, held.RowOf(cell));
            const int distance = HexDistance(from, at);
            // The row range was fixed before the column was walked, but a match inside it can
            // shrink the best distance, so the distance is tested again for each cell.
            if (distance > nearest.m_bestDistance || at == from) {
                // Leaves only the callback for this cell; the walk goes on with the next one.
                return;
            }
            bool match = false;
            for (const CStackEntry& entry : cells[cell]) {
                if (holds(entry)) {
                    match = true;
                    break;
                }
            }
            if (!match) {
                return;
            }
            nearest.Offer(at, distance);
        });
    }
    return nearest.m_best;
}

// Answers where a leader should go, with None meaning that he stays or has nowhere to go. It
// settles first which group he follows, then whether he is already close enough to it. The
// organisation must not be null; MoveLeader checks that beforehand.
CHexLocation CBattleAIMovement::FindLeaderTarget(CHexLocation hex,
                                                 const COobNode* organisation) const {
    const auto unitOf = [](const COobNode* group) {
        return [group](const CStackEntry& e) {
            return e.IsCombatUnit() && group && group->IsSuperiorOf(e.m_unit);
        };
    };
    // The nearest own hex holding one of the group's combat units, as FindNearestOwnHex would
    // answer for unitOf(group): the same hexes met in the same map order, found from the units'
    // kept cells rather than by a walk of the side's hexes.
    const auto nearestUnitOf = [this, hex](const COobNode* group) {
        return NearestOfCells(CellsOfUnitsUnder(group), hex, GetHeldHexes(SideToMove()),
                              GetSweepSeed(), [](std::uint32_t) { return true; });
    };
    // The leader's own organisation, or his parent's when his has no units on the map.
    const int contact = m_aiParameters.m_contactDistance;
    const auto holdsNearby = [this, hex, contact](const auto& holds) {
        // Every hex of the box is asked, with no distance test.
        const CHexBox box = m_map.GetBoxAround(hex.m_column, hex.m_row, contact);
        for (int column = box.m_minColumn; column <= box.m_maxColumn; ++column) {
            for (int row = box.m_minRow; row <= box.m_maxRow; ++row) {
                if (HexHoldsOwn(CHexLocation(column, row), holds)) {
                    return true;
                }
            }
        }
        return false;
    };
    const COobNode* group = organisation;
    bool nearby = holdsNearby(unitOf(group));
    CHexLocation target = CHexLocation::None();
    if (!nearby) {
        target = nearestUnitOf(group);
        // The parent's units are turned to only when his own organisation has none to go to
        // anywhere; units that are merely far away keep him with his own group.
        if (target.IsNone() && organisation->m_parent) {
            group = organisation->m_parent;
            nearby = holdsNearby(unitOf(group));
        }
    }
    // With units around him he stays, unless none shares his hex (army and division leaders only
    // near the enemy).
    const bool high = organisation->GetType() <= kOobDivision;
    // A leader with units two hexes off but none in his own hex is apart and will join them. One
    // of division level or higher in the same position stays unless the enemy is closer than the
    // contact distance.
    const bool apart =
        !HexHoldsOwn(hex, unitOf(group)) && (!high || GetEnemyDistance(hex) < contact);
    if (nearby && !apart) {
        return CHexLocation::None();
    }
    // The target is already known only when his own units exist but none was nearby. In the other
    // cases it is found here, for the group finally settled on.
    if (target.IsNone() || group != organisation) {
        target = nearestUnitOf(group);
    }
    return target;
}

// Leaders: back to their units.
AIMoveResult CBattleAIMovement::MoveLeader(CHexLocation hex, CStackEntry& entry,
                                           CMoveStepReport& step) {
    if (!entry.IsLeader()) {
        return AIMoveResult::kNotApplicable;
    }
    const COobNode* organisation = entry.GetOrganisation();
    if (!organisation) {
        return AIMoveResult::kNotApplicable;
    }
    const CHexLocation target = FindLeaderTarget(hex, organisation);
    if (target.IsNone()) {
        return AIMoveResult::kNotApplicable;
    }
    // Mounted first, unless it leads a regiment.
    CText start;
    // Kept apart from the report because it opens three different endings: mounted under fire,
    // moved, or only mounted. A withdrawal writes its own text instead.
    NarrateStart(start, "Moving leader", "Moving units at unknown location\n", hex, {&entry});
    bool changed = false;
    if (organisation->GetType() != kOobRegiment && !entry.HasFlags(kFormationFlag)) {
        changed = ChangeFormations(hex, {&entry});
        // Fire drawn by mounting ends the action on the spot, with the leader's own hex as the
        // only one reported.
        if (changed && CheckAutoFire(hex.m_column, hex.m_row)) {
            step.m_narrative += start;
            step.m_hexes.Append(hex);
            NarrateEnd(step.m_narrative, hex);
            return AIMoveResult::kActed;
        }
    }
    CMover mover{hex, {&entry}};
    CHexList path;
    BuildPath(mover, target, path);
    const CHexListNode* last = path.GetLast();
    // A path that is empty, goes nowhere or ends in a hex the side does not hold is not walked;
    // the leader then falls back from the enemy if he can. The test also makes sure that the path
    // has a first node for the loop below.
    if (last && last->m_hex != hex && IsOwnHex(last->m_hex)) {
        CSelection selection = SelectionOf(hex, {&entry});
        CHexLocation at = hex;
        bool moved = false;
        for (const CHexListNode* node = path.GetFirst()->m_next; node; node = node->m_next) {
            // The fire check runs only after a step has succeeded, so a leader who is fired on
            // keeps the hex he has just entered.
            if (!StepTo(at, node->m_hex, selection, moved, step.m_hexes) ||
                CheckAutoFire(at.m_column, at.m_row)) {
                break;
            }
        }
        if (moved) {
            RefreshOrderAreas(SideToMove());
            step.m_narrative += start;
            NarrateEnd(step.m_narrative, at);
            return AIMoveResult::kActed;
        }
    } else {
        // This can act only when the enemy is nearer than the contact distance; otherwise
        // WithdrawStack refuses at once.
        const AIMoveResult result = WithdrawStack(mover, m_aiParameters.m_contactDistance, step);
        if (result == AIMoveResult::kActed) {
            return result;
        }
    }
    // A refused first step changes nothing, unless the leader mounted.
    if (!changed) {
        return AIMoveResult::kNoChange;
    }
    step.m_narrative = start;
    step.m_hexes.RemoveAll();
    step.m_hexes.Append(hex);
    NarrateEnd(step.m_narrative, hex);
    return AIMoveResult::kActed;
}

bool CBattleAIMovement::HexHoldsOwn(CHexLocation hex,
                                    const std::function<bool(const CStackEntry&)>& holds) const {
    if (!IsOwnHex(hex)) {
        return false;
    }
    for (const CStackEntry& entry : *GetStackList(hex.m_column, hex.m_row)) {
        if (holds(entry)) {
            return true;
        }
    }
    return false;
}

// Routed units run.
AIMoveResult CBattleAIMovement::WithdrawRouted(CHexLocation hex, CStackEntry& entry,
                                               CMoveStepReport& step) {
    const int contact = m_aiParameters.m_contactDistance;
    // The same distance is the limit of the withdrawal, so a routed stack that has got that far is
    // no longer picked up here.
    if (!entry.HasFlags(kRoutedFlag) || GetEnemyDistance(hex) >= contact) {
        return AIMoveResult::kNotApplicable;
    }
    CMover mover{hex, {}};
    std::vector<CStackEntry*> leaders;
    bool others = false;
    for (CStackEntry& present : *GetStackList(hex.m_column, hex.m_row)) {
        // The asking entry runs in any case. Others join it only if they are routed, belong to the
        // same organisation and have not used movement yet.
        const bool runs =
            &present == &entry || (present.HasFlags(kRoutedFlag) && present.m_movementUsed == 0 &&
                                   present.GetOrganisation() == entry.GetOrganisation());
        if (runs) {
            mover.m_entries.push_back(&present);
        } else if (present.IsLeader()) {
            leaders.push_back(&present);
        } else {
            // A routed unit of another organisation, or one that has already moved, also counts as
            // staying behind, and the leaders remain with it.
            others = true;
        }
    }
    // Leaders left alone with routed units go with them.
    if (!others) {
        mover.m_entries.insert(mover.m_entries.end(), leaders.begin(), leaders.end());
    }
    return WithdrawStack(mover, contact, step);
}

// Out of column near the enemy.
AIMoveResult CBattleAIMovement::ComeOutOfColumn(CHexLocation hex, CStackEntry& entry,
                                                CMoveStepReport& step) {
    if (!entry.IsCombatUnit() || !entry.HasFlags(kFormationFlag) || entry.HasFlags(kRoutedFlag)) {
        return AIMoveResult::kNotApplicable;
    }
    const int distance = GetEnemyDistance(hex);
    const char weapon = entry.m_unit->GetWeapon();
    const bool firearm = weapon != ' ' && GetMaxRange(weapon) > 0;
    // Cavalry with a firearm leaves column at distance 4 or less, and without one not at all;
    // other combat units do so only with the enemy adjacent. A blank weapon is ruled out before
    // its range is asked.
    const bool wanted = entry.IsCavalry() ? firearm && distance < 5 : distance == 1;
    if (!wanted) {
        return AIMoveResult::kNotApplicable;
    }
    if (!ChangeFormations(hex, {&entry})) {
        return AIMoveResult::kNoChange;
    }
    // The turn belongs to the same action as the formation change. Its result is not needed, since
    // the change alone already counts as acting.
    TurnUnsafeEntries(CMover{hex, {&entry}});
    NarrateInPlace(step.m_narrative, "Changing formation of units", hex, entry);
    step.m_hexes.Append(hex);
    CheckAutoFire(hex.m_column, hex.m_row);
    return AIMoveResult::kActed;
}

// Facing the enemy.
AIMoveResult CBattleAIMovement::FaceEnemy(CHexLocation hex, CStackEntry& entry,
                                          CMoveStepReport& step) {
    if (entry.HasFlags(kRoutedFlag) || entry.IsSupplyWagon() || entry.IsGun() ||
        (entry.IsArtilleryUnit() && entry.HasFlags(kFormationFlag)) ||
        IsSafeFacing(hex, entry.GetFacing())) {
        return AIMoveResult::kNotApplicable;
    }
    const CHexDirection from = entry.GetFacing();
    std::vector<CStackEntry*> group;
    // The group must share one facing because TurnEntries works out a single turn from it and
    // applies that to the whole selection.
    for (CStackEntry& present : *GetStackList(hex.m_column, hex.m_row)) {
        if (&present == &entry ||
            (present.GetOrganisation() == entry.GetOrganisation() &&
             IsSameDirection(present.GetFacing(), from) && !present.HasFlags(kRoutedFlag) &&
             !present.IsSupplyWagon() && !present.IsGun())) {
            group.push_back(&present);
        }
    }
    const CHexDirection to = ChooseSafeFacing(hex, from);
    // No valid direction means that no other facing passes IsSafeFacing. The stack is then marked
    // as tried instead of being asked at every step.
    if (!to.IsValid() || !TurnEntries(hex, group, from, to)) {
        return AIMoveResult::kNoChange;
    }
    if (CanSideSeeHex(hex.m_column, hex.m_row)) {
        step.m_narrative = "Changed facing of\n";
        for (const CStackEntry* turned : group) {
            step.m_narrative += NameLine(*turned);
        }
        step.m_narrative +=
            CText("to ") + to.GetName() + FormatHexPosition(hex.m_column, hex.m_row);
    } else {
        step.m_narrative = "Moving units at unknown location\n";
    }
    step.m_hexes.Append(hex);
    return AIMoveResult::kActed;
}

// Unsupported artillery limbers and falls back.
AIMoveResult CBattleAIMovement::WithdrawUnsupportedArtillery(CHexLocation hex, CStackEntry& entry,
                                                             CMoveStepReport& step) {
    const int contact = m_aiParameters.m_contactDistance;
    // An enemy at exactly the contact distance still drives the battery back, whereas
    // WithdrawRouted no longer acts at that distance.
    if (!entry.IsArtilleryUnit() || entry.HasFlags(kFixedFlag) || GetEnemyDistance(hex) > contact ||
        IsSupportedArtillery(hex)) {
        return AIMoveResult::kNotApplicable;
    }
    // The change comes before the withdrawal so that the battery moves in its new formation. It is
    // remembered because it must be reported as an action even when no step back is possible.
    const bool limbered = !entry.HasFlags(kFormationFlag) && ChangeFormations(hex, {&entry});
    CMover mover{hex, {&entry}};
    if (WithdrawStack(mover, 2 * contact, step) == AIMoveResult::kActed) {
        return AIMoveResult::kActed;
    }
    if (!limbered) {
        return AIMoveResult::kNoChange;
    }
    step.m_narrative = CText();
    step.m_hexes.RemoveAll();
    NarrateInPlace(step.m_narrative, "Changing formation of units", hex, entry);
    step.m_hexes.Append(hex);
    return AIMoveResult::kActed;
}

// Supported artillery in range unlimbers.
AIMoveResult CBattleAIMovement::UnlimberArtillery(CHexLocation hex, CStackEntry& entry,
                                                  CMoveStepReport& step) {
    if (!entry.IsArtilleryUnit() || !entry.HasFlags(kFormationFlag) ||
        !ShouldUnlimberAt(entry, hex)) {
        return AIMoveResult::kNotApplicable;
    }
    if (!ChangeFormations(hex, {&entry})) {
        return AIMoveResult::kNoChange;
    }
    TurnUnsafeEntries(CMover{hex, {&entry}});
    NarrateInPlace(step.m_narrative, "Unlimbering artillery", hex, entry);
    step.m_hexes.Append(hex);
    return AIMoveResult::kActed;
}

// Guns far from every objective make for the water by the nearest.
AIMoveResult CBattleAIMovement::MoveGun(CHexLocation hex, CStackEntry& entry,
                                        CMoveStepReport& step) {
    if (!entry.IsGun()) {
        return AIMoveResult::kNotApplicable;
    }
    // Scans the whole map and keeps the first hex met at the smallest distance, column by column,
    // so ties go to the lower column and then the lower row without a draw. The starting hex may
    // itself be the answer, at distance 0.
    const auto nearest = [this](CHexLocation from, auto matches) {
        CHexLocation best = CHexLocation::None();
        int bestDistance = INT_MAX;
        for (int column = 0; column < m_map.GetWidth(); ++column) {
            for (int row = 0; row < m_map.GetHeight(); ++row) {
                const int distance = HexDistance(from, CHexLocation(column, row));
                if (matches(column, row) && distance < bestDistance) {
                    best = CHexLocation(column, row);
                    bestDistance = distance;
                }
            }
        }
        return best;
    };
    // The owner is not looked at, so objectives of both sides count, including those with a
    // negative value.
    const CHexLocation objective = nearest(hex, [this](int column, int row) {
        return m_objectives.Get(column, row, CObjective{}).m_value != 0;
    });
    // A gun 6 hexes away stays where it is; at 7 it sets out.
    if (objective.IsNone() || HexDistance(hex, objective) <= 6) {
        return AIMoveResult::kNotApplicable;
    }
    // Measured from the objective and not from the gun, so the gun may pass nearer water on its
    // way.
    CHexLocation water = nearest(
        objective, [this](int column, int row) { return m_map.GetTerrain(column, row) == kWater; });
    if (water.IsNone()) {
        return AIMoveResult::kNotApplicable;
    }
    CMover mover{hex, {&entry}};
    return MarchStack(mover, water, 2, false, step);
}

void CBattleAIMovement::NarrateInPlace(CText& narrative, const char* header, CHexLocation hex,
                                       const CStackEntry& entry) const {
    // A hex the side cannot see yields neither position nor name, so the text does not give the
    // stack away.
    if (!CanSideSeeHex(hex.m_column, hex.m_row)) {
        narrative += "Movement at unknown location";
        return;
    }
    narrative += header;
    narrative += FormatHexPosition(hex.m_column, hex.m_row);
    narrative += "\n";
    narrative += NameLine(entry);
}
