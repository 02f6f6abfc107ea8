// The computer's movers (the march, the careful move and the withdrawal), its turns and its
// narratives.
#include "ai/BattleAIMovement.h"

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// A path of at least two hexes: the hex of its first step after the start; none otherwise.
CHexLocation FirstStepOf(const CHexList& path) {
    // The first node of a path is the hex the stack stands in. An empty path or one with only that
    // node gives None, which CrossesCreekOrWater takes as no crossing.
    const CHexListNode* first = path.GetFirst();
    return first && first->m_next ? first->m_next->m_hex : CHexLocation::None();
}

// Splits the entries into groups that share a facing, in the order each facing first appears, and
// turns each group with turn(from, group); true when any group turned.
template <class TurnGroup>
bool TurnEachFacingGroup(std::vector<CStackEntry*> left, TurnGroup turn) {
    // Facings A, B, A take two passes: the first and third entries turn together, then the second.
    // Each pass works on what the one before left over, which is why the list is taken by value.
    bool any = false;
    while (!left.empty()) {
        const CHexDirection from = left.front()->GetFacing();
        std::vector<CStackEntry*> group;
        std::vector<CStackEntry*> rest;
        for (CStackEntry* entry : left) {
            (IsSameDirection(entry->GetFacing(), from) ? group : rest).push_back(entry);
        }
        left = std::move(rest);
        // The turn stands before the "or" so that it is carried out for every group, even after an
        // earlier one has succeeded.
        any = turn(from, group) || any;
    }
    return any;
}

}  // namespace

// Selections and bookkeeping.

CSelection CBattleAIMovement::SelectionOf(CHexLocation hex,
                                          const std::vector<CStackEntry*>& entries) const {
    // Gives the 1-based positions of the entries in the stack, in the order asked for: the third
    // and then the first entry give 3, 1. Entries are matched by address, so a copy is not found,
    // and one that is not in the hex is left out silently.
    CSelection selection;
    const CStackList* stack = GetStackList(hex.m_column, hex.m_row);
    if (!stack) {
        return selection;
    }
    for (const CStackEntry* wanted : entries) {
        int position = 0;
        for (const CStackEntry& entry : *stack) {
            ++position;
            if (&entry == wanted) {
                selection.push_back(position);
                break;
            }
        }
    }
    return selection;
}

// Fetches the entries anew from the mover's hex after a move. The caller must set m_hex to the new
// hex first, or the positions would be looked up in the old stack.
void CBattleAIMovement::ResolveMover(CMover& mover, const CSelection& selection) const {
    mover.m_entries = ResolveSelection(mover.m_hex.m_column, mover.m_hex.m_row, selection);
}

bool CBattleAIMovement::IsOwnHex(CHexLocation hex) const {
    return GetOccupyingSide(hex.m_column, hex.m_row) == SideToMove();
}

bool CBattleAIMovement::BelongsToOrder(const CAIOrder& order, const CStackEntry& entry) {
    // An order without a unit owns nothing. Without this test, entries with a null organisation or
    // unit would match it.
    return order.m_unit &&
           (entry.GetOrganisation() == order.m_unit || entry.m_unit == order.m_unit);
}

// The map check comes first so that hexsides are not asked for outside the map.
bool CBattleAIMovement::HasRoadHexside(CHexLocation hex) const {
    return m_map.IsOnMap(hex) && !m_map.GetHexsides(hex.m_column, hex.m_row, kRoad).IsEmpty();
}

bool CBattleAIMovement::CrossesCreekOrWater(CHexLocation from, CHexLocation to) const {
    // None stands for a path without a first step, and no direction can be worked out for it.
    if (to.IsNone()) {
        return false;
    }
    const CHexDirection d = CHexDirection::Between(from, to);
    return m_map.HasCreek(from.m_column, from.m_row, d) ||
           m_map.GetTerrain(from.m_column, from.m_row) == kWater ||
           m_map.GetTerrain(to.m_column, to.m_row) == kWater;
}

// One entry at or over half is enough to stop the whole stack, and leaders are not counted.
bool CBattleAIMovement::HasUsedHalfAllowance(CHexLocation hex, const CSelection& selection) const {
    for (const CStackEntry* entry : ResolveSelection(hex.m_column, hex.m_row, selection)) {
        // Doubling the used points avoids rounding the half: with an allowance of 7, 3 points used
        // give 6 and pass, while 4 give 8 and stop the stack. The wider type keeps the doubling
        // from overflowing.
        if (!entry->IsLeader() && !entry->HasFlags(kRoutedFlag | kDisruptedFlag) &&
            2 * static_cast<long long>(entry->m_movementUsed) >= GetMovementAllowance(*entry)) {
            return true;
        }
    }
    return false;
}

// WalkMarch asks this to avoid running into a column on the road. A column whose march was refused
// counts too, because MarchStack sets its used movement to 1.
bool CBattleAIMovement::HoldsMovedColumn(CHexLocation hex) const {
    const CStackList* stack = GetStackList(hex.m_column, hex.m_row);
    if (!stack) {
        return false;
    }
    for (const CStackEntry& entry : *stack) {
        if (!entry.IsLeader() && entry.m_movementUsed > 0 && entry.HasFlags(kFormationFlag)) {
            return true;
        }
    }
    return false;
}

// The path is built for the entries as they stand now. MarchStack therefore changes formation
// before calling this, while MoveCarefully calls it first because the first step of the path
// decides which formation is needed.
void CBattleAIMovement::BuildPath(const CMover& mover, CHexLocation goal, CHexList& path) {
    CSelection selection = SelectionOf(mover.m_hex, mover.m_entries);
    const CHexLocation from = mover.m_hex;
    if (goal == from) {
        FindPath(from.m_column, from.m_row, goal.m_column, goal.m_row, selection, path);
    } else {
        FindPathBounded(from.m_column, from.m_row, goal.m_column, goal.m_row, selection, path);
    }
}

// An exit is an objective of negative value owned by the side to move. While fire is pending it
// does not count as one, so nothing is removed then.
bool CBattleAIMovement::IsOwnExitObjective(CHexLocation hex) const {
    const CObjective objective = m_objectives.Get(hex.m_column, hex.m_row, CObjective{});
    return objective.m_value < 0 && objective.m_owner == SideToMove() && !HasPendingFire();
}

// After a success the entries are gone from the hex, so callers clear the mover's list. A refusal
// leaves the narrative untouched.
bool CBattleAIMovement::RemoveAtExit(CHexLocation hex, const CSelection& selection,
                                     CText& narrative) {
    if (!TryRemoveFromMap(hex.m_column, hex.m_row, selection)) {
        return false;
    }
    if (CanSideSeeHex(hex.m_column, hex.m_row)) {
        narrative += "\nRemoving units from map";
    }
    return true;
}

// A refused step leaves the position, the moved flag and the hex list as they were. The first
// successful step also records the starting hex, so a walk from A over B to C lists A, B, C, and a
// walk without steps lists nothing.
bool CBattleAIMovement::StepTo(CHexLocation& at, CHexLocation next, CSelection& selection,
                               bool& moved, CHexList& hexes) {
    if (!TestMove(at.m_column, at.m_row, next.m_column, next.m_row, selection)) {
        return false;
    }
    if (!moved) {
        hexes.Append(at);
    }
    moved = true;
    hexes.Append(next);
    at = next;
    return true;
}

// Movers.

CHexLocation CBattleAIMovement::WalkMarch(const CHexList& path, CHexLocation start,
                                          int stopDistance, bool weakened, CSelection& selection,
                                          bool& moved, CHexLocation& goal, CHexList& hexes) {
    CHexLocation at = start;
    // Starts at the second node, since the first is the hex the stack is in; an empty path ends
    // the walk where it began.
    for (const CHexListNode* node = path.GetFirst() ? path.GetFirst()->m_next : nullptr; node;
         node = node->m_next) {
        const CHexLocation next = node->m_hex;
        const int nextDistance = GetEnemyDistance(next);
        // The first step is exempt, so a stack can always try to leave its hex. With a stop
        // distance of 4, a stack under way at distance 4 does not step to 3, but one already at 3
        // may go on to another hex at 3.
        if (at != start && nextDistance < stopDistance && nextDistance < GetEnemyDistance(at)) {
            break;
        }
        // The march halts behind a column that has already moved along the road instead of
        // stacking onto it.
        if (HasRoadHexside(next) && HoldsMovedColumn(next)) {
            break;
        }
        // Checked before each step, the first included, so a weakened stack that has already used
        // half its allowance does not start.
        if (weakened && HasUsedHalfAllowance(at, selection)) {
            break;
        }
        const CHexLocation left = at;
        if (!StepTo(at, next, selection, moved, hexes)) {
            break;
        }
        // After a walk from A over B to C the goal is B. If no step succeeds, the goal stays what
        // the caller passed in.
        goal = left;  // the next stack of the order follows into the hex just left
        if (CheckAutoFire(at.m_column, at.m_row)) {
            break;
        }
    }
    return at;
}

// Puts the stack into column, finds the path, walks it and then deals with an exit or a crossing.
// The goal is rewritten for the next stack, and on success the mover holds the new hex and freshly
// fetched entries, or none if they left the map. The text is gathered locally, so a refusal adds
// nothing to the narrative.
AIMoveResult CBattleAIMovement::MarchStack(CMover& mover, CHexLocation& goal, int stopDistance,
                                           bool weakened, CText& narrative, CHexList& hexes) {
    const CHexLocation start = mover.m_hex;
    CText text;
    NarrateStart(text, "Moving units", "Moving units at unknown location\n", start,
                 mover.m_entries);
    // Into column, leaders placed.
    std::vector<CStackEntry*> outOfColumn;
    for (CStackEntry* entry : mover.m_entries) {
        if (!entry->HasFlags(kFormationFlag)) {
            outOfColumn.push_back(entry);
        }
    }
    const bool changed = ChangeFormations(start, outOfColumn);
    for (CStackEntry* entry : mover.m_entries) {
        if (entry->IsLeader()) {
            entry->SetFlags(kPlacedLeaderFlag);
        }
    }
    // Fire drawn by the formation change ends the march before a path is sought; the goal is left
    // unchanged.
    if (changed && CheckAutoFire(start.m_column, start.m_row)) {
        hexes.Append(start);
        NarrateEnd(text, start);
        narrative += text;
        return AIMoveResult::kActed;
    }
    // The path; a creek or water first step keeps the stack back from the enemy.
    CHexList path;
    BuildPath(mover, goal, path);
    // Replaces the caller's stop distance even when that was larger. After the first step, the
    // walk then refuses only a step that closes to distance 1.
    if (CrossesCreekOrWater(start, FirstStepOf(path))) {
        stopDistance = 2;
    }
    // The walk.
    CSelection selection = SelectionOf(start, mover.m_entries);
    bool moved = false;
    const CHexLocation at =
        WalkMarch(path, start, stopDistance, weakened, selection, moved, goal, hexes);
    // The refusal when nothing was done (a refused removal included): the entries are passed by
    // from now on. A stack that neither moved, changed formation nor stands on its exit meets it
    // before the areas and the end are looked at.
    const auto fail = [&] {
        for (CStackEntry* entry : mover.m_entries) {
            // Only zero is raised, so movement really spent is kept. The value 1 marks the entry
            // as dealt with, yet still passes the limit in MoveSweep.
            if (entry->m_movementUsed == 0) {
                entry->m_movementUsed = 1;
            }
        }
        hexes.RemoveAll();
        return AIMoveResult::kNoChange;
    };
    // Tested on the hex where the walk ended, which may be the starting hex: a stack already
    // standing on its exit can leave without a step.
    const bool atExit = IsOwnExitObjective(at);
    if (!moved && !changed && !atExit) {
        return fail();
    }
    // The hex must be set before the entries are resolved, because the selection refers to
    // positions in the new stack.
    mover.m_hex = at;
    ResolveMover(mover, selection);
    // Areas, the end, an exit, a crossing.
    if (!IsPhasedPlay()) {
        OfferHexToOrders(SideToMove(), at);
    }
    NarrateEnd(text, at);
    if (atExit && RemoveAtExit(at, selection, text)) {
        // The entries are no longer on the map, so the mover must not keep pointers to them. The
        // goal becomes the exit itself, so that a following stack heads there.
        mover.m_entries.clear();
        goal = at;
    } else if (!moved && !changed) {
        return fail();  // Nothing done but a refused removal.
    } else if (HasBridge(at.m_column, at.m_row) || IsRoadOverWater(at.m_column, at.m_row)) {
        // Overrides the hex just left, so no hex behind a bridge or a road over water is handed on
        // as the next goal.
        goal = CHexLocation::None();
    }
    // StepTo records the starting hex only when a step succeeds, so a change in place has to add
    // it here.
    if (!moved) {
        hexes.Append(start);
    }
    narrative += text;
    return AIMoveResult::kActed;
}

// Works like MarchStack but keeps within a band of enemy distances and looks after formation and
// facing. The goal ends as the hex reached, not the one left behind it, and a refusal does not
// touch the entries' used movement.
AIMoveResult CBattleAIMovement::MoveCarefully(CMover& mover, const CAIOrder& order,
                                              CHexLocation& goal, CCarefulLimits limits,
                                              bool weakened, CText& narrative, CHexList& hexes) {
    const CHexLocation start = mover.m_hex;
    CText text;
    NarrateStart(text, "Moving units", "Moving units at unknown location\n", start,
                 mover.m_entries);
    // Far from both the goal and the enemy.
    const bool far = HexDistance(start, goal) >= m_aiParameters.m_objectiveRadius &&
                     GetEnemyDistance(start) >= m_aiParameters.m_columnDistance;
    // Into column for a crossing; out of it and facing the enemy when near.
    CHexList path;
    BuildPath(mover, goal, path);
    // Not constant, because the walk may also turn the stack, and a turn without a step still
    // counts as acting.
    bool changed = PrepareCarefulMove(mover, order, path, far);
    if (changed && CheckAutoFire(start.m_column, start.m_row)) {
        hexes.Append(start);
        NarrateEnd(text, start);
        narrative += text;
        return AIMoveResult::kActed;
    }
    // The walk, inside the band of enemy distances.
    CSelection selection = SelectionOf(start, mover.m_entries);
    bool moved = false;
    const CHexLocation at =
        WalkCarefully(mover, order, path, limits, weakened, selection, moved, changed, hexes);
    // Nothing done (a refused removal included) fails.
    const bool atExit = IsOwnExitObjective(at);
    if (!moved && !changed && !atExit) {
        hexes.RemoveAll();
        return AIMoveResult::kNoChange;
    }
    if (!IsPhasedPlay()) {
        OfferHexToOrders(SideToMove(), at);
    }
    NarrateEnd(text, at);
    // Handled before the final facing step, which has nothing left to turn once the entries are
    // removed.
    if (atExit && RemoveAtExit(at, selection, text)) {
        mover.m_entries.clear();
        goal = at;
        if (!moved) {
            hexes.Append(start);
        }
        narrative += text;
        return AIMoveResult::kActed;
    }
    // Reached without a move or a change only when the stack stood on its exit and the removal was
    // refused.
    if (!moved && !changed) {
        hexes.RemoveAll();
        return AIMoveResult::kNoChange;
    }
    if (!moved) {
        hexes.Append(start);
    }
    // Turned once more in the hex reached, where the enemy may lie in another direction than at
    // the start. A stack that began far from both goal and enemy keeps the facing it arrived with.
    if (!far) {
        ApplyFacingStep(mover, order);
    }
    goal = at;
    narrative += text;
    return AIMoveResult::kActed;
}

CHexLocation CBattleAIMovement::WalkCarefully(CMover& mover, const CAIOrder& order,
                                              const CHexList& path, CCarefulLimits limits,
                                              bool weakened, CSelection& selection, bool& moved,
                                              bool& changed, CHexList& hexes) {
    const CHexLocation start = mover.m_hex;
    CHexLocation at = start;
    bool faced = false;
    for (const CHexListNode* node = path.GetFirst() ? path.GetFirst()->m_next : nullptr; node;
         node = node->m_next) {
        const CHexLocation next = node->m_hex;
        const int here = GetEnemyDistance(at);
        const int there = GetEnemyDistance(next);
        // With limits of 2 and 5, a stack under way at 3 does not step to 2, nor one at 4 to 5. A
        // step from 6 to 5 is allowed because it leads back towards the band, and the first step
        // is exempt.
        if (at != start &&
            ((there <= limits.m_lo && there < here) || (there >= limits.m_hi && there > here))) {
            break;
        }
        // The stack turns while still at distance 2, before it becomes adjacent to the enemy, and
        // at most once in a walk.
        if (here == 2 && there == 1 && !faced) {
            faced = true;
            changed = ApplyFacingStep(mover, order) || changed;
        }
        // Ends a move from one hex adjacent to the enemy to another; unlike the band, this holds
        // for the first step too.
        if (here == 1 && there == 1) {
            break;
        }
        if (weakened && HasUsedHalfAllowance(at, selection)) {
            break;
        }
        if (!StepTo(at, next, selection, moved, hexes)) {
            break;
        }
        // Brought up to date after every step, because the facing step above works on the mover's
        // hex and entries and not on the selection.
        mover.m_hex = at;
        ResolveMover(mover, selection);
        if (CheckAutoFire(at.m_column, at.m_row)) {
            break;
        }
    }
    return at;
}

bool CBattleAIMovement::PrepareCarefulMove(const CMover& mover, const CAIOrder& order,
                                           const CHexList& path, bool far) {
    const CHexLocation start = mover.m_hex;
    // A crossing takes precedence over nearness: the stack goes into column whatever the enemy's
    // distance, and no facing is chosen.
    if (CrossesCreekOrWater(start, FirstStepOf(path))) {
        std::vector<CStackEntry*> outOfColumn;
        for (CStackEntry* entry : mover.m_entries) {
            if (!entry->HasFlags(kFormationFlag)) {
                outOfColumn.push_back(entry);
            }
        }
        return ChangeFormations(start, outOfColumn);
    }
    if (far) {
        return false;
    }
    std::vector<CStackEntry*> inColumn;
    for (CStackEntry* entry : mover.m_entries) {
        // Cavalry is left in column here; for those with a firearm, ComeOutOfColumn makes that
        // decision.
        if (entry->IsCombatUnit() && !entry->IsCavalry() && entry->HasFlags(kFormationFlag)) {
            inColumn.push_back(entry);
        }
    }
    const bool changed = ChangeFormations(start, inColumn);
    // The facing step stands first so that it is carried out even when a formation has already
    // changed.
    return ApplyFacingStep(mover, order) || changed;
}

// Moves one hex at a time, drawing among the neighbours that lie farther from the enemy, until the
// limit is reached or no step is possible. Stopping short of the limit still counts as acting if
// one step was made. The limit need not be whole: with 7.5 the stack moves on from 7 and stops at
// 8.
AIMoveResult CBattleAIMovement::WithdrawStack(CMover& mover, double limit, CText& narrative,
                                              CHexList& hexes) {
    const CHexLocation start = mover.m_hex;
    if (GetEnemyDistance(start) >= limit) {
        return AIMoveResult::kNoChange;
    }
    CText text;
    NarrateStart(text, "Moving units", "Moving units at unknown location\n", start,
                 mover.m_entries);
    // Drawn from the sweep seed, so the same seed and position lead to the same choice among equal
    // hexes.
    CRandom random(GetSweepSeed());
    CSelection selection = SelectionOf(start, mover.m_entries);
    CHexLocation at = start;
    bool moved = false;
    // Each step leaves the enemy farther behind, so the walk ends by the grid's depth.
    while (GetEnemyDistance(at) < limit) {
        const int here = GetEnemyDistance(at);
        CHexLocation chosen = CHexLocation::None();
        int candidates = 0;
        for (int d : kDirections) {
            CHexLocation next;
            // Only strictly greater distances qualify. Accepting an equal one would let the stack
            // wander to and fro without the loop ending.
            if (!m_map.GetNeighbour(d, at.m_column, at.m_row, next) ||
                GetEnemyDistance(next) <= here) {
                continue;
            }
            CSelection trial = selection;
            if (CanMoveUnits(at.m_column, at.m_row, next.m_column, next.m_row, trial) &&
                TakesKthCandidate(++candidates, random)) {
                chosen = next;
            }
        }
        // The check for None guards the step, which would otherwise be tried towards no hex.
        if (chosen.IsNone() || !StepTo(at, chosen, selection, moved, hexes)) {
            break;
        }
        if (CheckAutoFire(at.m_column, at.m_row)) {
            break;
        }
    }
    if (!moved) {
        hexes.RemoveAll();
        return AIMoveResult::kNoChange;
    }
    mover.m_hex = at;
    ResolveMover(mover, selection);
    NarrateEnd(text, at);
    narrative += text;
    return AIMoveResult::kActed;
}

// Formation and facing.

bool CBattleAIMovement::ChangeFormations(CHexLocation hex,
                                         const std::vector<CStackEntry*>& entries) {
    // The entries are changed one by one, so a refusal for one does not hold back the others, and
    // a single success makes the result true. The wanted formation is not passed on, so callers
    // must hand over only entries whose formation should change.
    bool changed = false;
    for (CStackEntry* entry : entries) {
        const CSelection selection = SelectionOf(hex, {entry});
        // An entry that is not in this hex gives an empty selection and is passed over.
        if (!selection.empty() && TryChangeFormation(hex.m_column, hex.m_row, selection)) {
            changed = true;
        }
    }
    return changed;
}

bool CBattleAIMovement::IsSafeFacing(CHexLocation hex, CHexDirection facing) const {
    // A facing that is not one single direction, or a hex off the map, is answered with false, so
    // callers try to turn such an entry.
    if (!facing.IsSingle() || !m_map.IsOnMap(hex)) {
        return false;
    }
    const int here = GetEnemyDistance(hex);
    const CHexDirection rear = facing.Opposite();
    // The rear hexside, the two beside it and the flank clockwise of the front: every side but
    // the two of the front.
    for (int steps : {0, 1, 2, -1}) {
        CHexLocation next;
        // For a facing with index 0 the rear is 3, and the sides tested are 3, 4, 5 and 2, leaving
        // 0 and 1 as the front. A side fails when its hex is nearer the enemy than this one and
        // not held by the own side; the edge of the map is no threat.
        if (m_map.GetNeighbour(rear.Rotate(steps), hex.m_column, hex.m_row, next) &&
            GetEnemyDistance(next) < here && !IsOwnHex(next)) {
            return false;
        }
    }
    return true;
}

CHexDirection CBattleAIMovement::ChooseSafeFacing(CHexLocation hex, CHexDirection from) const {
    if (!from.IsSingle()) {
        return CHexDirection::kNone;
    }
    // Tries the smallest turn first and does not test the present facing again. At three steps
    // both directions are the same about-face, so the draw between them makes no difference.
    for (int steps = 1; steps <= 3; ++steps) {
        const CHexDirection counter = from.Rotate(-steps);
        const CHexDirection clockwise = from.Rotate(steps);
        const bool counterSafe = IsSafeFacing(hex, counter);
        const bool clockwiseSafe = IsSafeFacing(hex, clockwise);
        if (counterSafe && clockwiseSafe) {
            return RandomReal() >= 0.5 ? clockwise : counter;
        }
        if (clockwiseSafe) {
            return clockwise;
        }
        if (counterSafe) {
            return counter;
        }
    }
    return CHexDirection::kNone;
}

// Turns all the entries by one and the same amount, so they must share the facing given as the
// start.
bool CBattleAIMovement::TurnEntries(CHexLocation hex, const std::vector<CStackEntry*>& entries,
                                    CHexDirection from, CHexDirection to) {
    const CSelection selection = SelectionOf(hex, entries);
    if (selection.empty() || !from.IsSingle() || !to.IsSingle()) {
        return false;
    }
    // Adding 6 keeps the difference from going negative: from 5 to 1 gives 2, two steps clockwise,
    // and from 1 to 5 gives 4, which is carried out as two steps counterclockwise.
    const int steps = (DirectionIndex(to) - DirectionIndex(from) + 6) % 6;
    const int column = hex.m_column;
    const int row = hex.m_row;
    switch (steps) {
        case 1:
            return TryTurnClockwise(column, row, selection);
        case 2:
            return TryTurnClockwiseTwice(column, row, selection);
        case 3:
            return TryAboutFace(column, row, selection);
        case 4:
            return TryTurnCounterclockwiseTwice(column, row, selection);
        case 5:
            return TryTurnCounterclockwise(column, row, selection);
        default:
            // Zero steps means that the entries already face that way; nothing is turned, so it
            // does not count as a change.
            return false;
    }
}

bool CBattleAIMovement::TurnUnsafeEntries(const CMover& mover) {
    std::vector<CStackEntry*> unsafe;
    for (CStackEntry* entry : mover.m_entries) {
        if (!entry->IsSupplyWagon() && !entry->IsGun() &&
            !IsSafeFacing(mover.m_hex, entry->GetFacing())) {
            unsafe.push_back(entry);
        }
    }
    // Those that share a facing turn together.
    return TurnEachFacingGroup(std::move(unsafe),
                               [&](CHexDirection from, const std::vector<CStackEntry*>& group) {
                                   const CHexDirection to = ChooseSafeFacing(mover.m_hex, from);
                                   // A group for which no facing passes stays as it is, and the
                                   // other groups are still turned.
                                   return to.IsValid() && TurnEntries(mover.m_hex, group, from, to);
                               });
}

// Prefers the facing of the order's leader and turns everyone to it, provided it passes
// IsSafeFacing in the mover's hex. Without such a leader or facing, only the entries with an
// unsafe facing are turned, each group by its own choice.
bool CBattleAIMovement::ApplyFacingStep(const CMover& mover, const CAIOrder& order) {
    if (!order.m_leaderHex.IsNone()) {
        const CHexDirection wanted = order.m_leaderEntry.GetFacing();
        if (wanted.IsSingle() && IsSafeFacing(mover.m_hex, wanted)) {
            std::vector<CStackEntry*> others;
            for (CStackEntry* entry : mover.m_entries) {
                if (IsOtherDirection(entry->GetFacing(), wanted) && !entry->IsSupplyWagon() &&
                    !entry->IsGun()) {
                    others.push_back(entry);
                }
            }
            // Returned even when nobody turned. Once the leader's facing is accepted,
            // TurnUnsafeEntries is not asked as well.
            return TurnEachFacingGroup(
                std::move(others), [&](CHexDirection from, const std::vector<CStackEntry*>& group) {
                    return TurnEntries(mover.m_hex, group, from, wanted);
                });
        }
    }
    return TurnUnsafeEntries(mover);
}

// Narratives.

CText CBattleAIMovement::NameLine(const CStackEntry& entry) const {
    // Under fog of war the line is left out altogether, so the report gives the position but not
    // who is there.
    if (IsFogOfWar(SideToMove())) {
        return CText();
    }
    return CText("    ") + entry.GetName() + "\n";
}

void CBattleAIMovement::NarrateStart(CText& narrative, const char* header, const char* unseen,
                                     CHexLocation hex,
                                     const std::vector<CStackEntry*>& entries) const {
    // The unseen text replaces header, position and names together.
    if (!CanSideSeeHex(hex.m_column, hex.m_row)) {
        narrative += unseen;
        return;
    }
    narrative += header;
    narrative += FormatHexPosition(hex.m_column, hex.m_row);
    narrative += "\n";
    for (const CStackEntry* entry : entries) {
        narrative += NameLine(*entry);
    }
}

void CBattleAIMovement::NarrateEnd(CText& narrative, CHexLocation hex) {
    // Spotting comes before the visibility test, so that what it brings to light already counts
    // for the text.
    SpotHex(hex.m_column, hex.m_row);
    if (CanSideSeeHex(hex.m_column, hex.m_row)) {
        narrative += "to hex";
        narrative += FormatHexPosition(hex.m_column, hex.m_row);
    } else {
        narrative += "to hex at unknown location";
    }
}
