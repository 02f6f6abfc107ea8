// CBattleMovement: the orders for the units of one hex that do not move them: stack order and
// counter layout, facing, formation and extended order.
#include "engine/battle/BattleMovement.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/OobNode.h"
#include "engine/Saturate.h"

namespace {

// The row of the facing, about-face and formation cost tables for a combat unit's arm; -1 for
// an arm that has none.
int CostArm(const CStackEntry& entry) {
    // Foot and horse artillery share one row, so a change to that row of the parameter data
    // affects both arms.
    switch (entry.GetArm()) {
        case kArmInfantry:
            return CParameterData::kInfantryCost;
        case kArmCavalry:
            return CParameterData::kCavalryCost;
        case kArmArtillery:
        case kArmHorseArtillery:
            return CParameterData::kArtilleryCost;
        default:
            return -1;
    }
}

}  // namespace

// Stack order.

CText CBattleMovement::StackOrder(int column, int row, const CSelection& selection,
                                  void (CBattleBase::*order)(int, int, const CSelection&)) {
    // The positions are checked before the member function behind `order` runs, so it only ever
    // receives distinct entries of this hex. Refuse stores the text and answers false, and Result
    // then turns that false into the stored text.
    if (!IsValidSelection(column, row, selection)) {
        return Result(Refuse(kNotAllowed));
    }
    // An empty selection counts as done here, even in a hex of the other side, because this test
    // stands before the side test. CounterLayout refuses the same input.
    if (selection.empty()) {
        return CText();
    }
    if (!IsHeldBy(column, row, m_clock.m_side)) {
        return Result(Refuse("Cannot change units from other side"));
    }
    (this->*order)(column, row, selection);
    return CText();
}

CText CBattleMovement::MoveToTopOfStack(int column, int row, const CSelection& selection) {
    return StackOrder(column, row, selection, &CBattleBase::MoveEntriesToTop);
}

CText CBattleMovement::MoveToBottomOfStack(int column, int row, const CSelection& selection) {
    return StackOrder(column, row, selection, &CBattleBase::MoveEntriesToBottom);
}

// Takes no selection, so the side test is the only one needed. As with the other stack orders,
// neither the phase nor the movement points matter, and no undo snapshot is taken here.
CText CBattleMovement::MoveLeadersToTop(int column, int row) {
    if (!IsHeldBy(column, row, m_clock.m_side)) {
        return Result(Refuse("Cannot change units from other side"));
    }
    LeadersToTop(column, row);
    return CText();
}

CText CBattleMovement::CounterLayout(int column, int row, const CSelection& selection,
                                     bool backward) {
    if (!IsValidSelection(column, row, selection)) {
        return Result(Refuse(kNotAllowed));
    }
    // Unlike StackOrder, an order without units is refused, and this is tested before the side.
    // The flag picks the wording here and the layout call below, so both must be kept in step.
    if (selection.empty()) {
        return Result(Refuse(backward ? "No units have been selected to move backward"
                                      : "No units have been selected to move forward"));
    }
    if (!IsHeldBy(column, row, m_clock.m_side)) {
        return Result(Refuse(backward ? "Cannot move units from other side backward"
                                      : "Cannot move units from other side forward"));
    }
    if (backward) {
        MoveCountersBackward(column, row, selection);
    } else {
        MoveCountersForward(column, row, selection);
    }
    return CText();
}

CText CBattleMovement::MoveForward(int column, int row, const CSelection& selection) {
    return CounterLayout(column, row, selection, false);
}

CText CBattleMovement::MoveBackward(int column, int row, const CSelection& selection) {
    return CounterLayout(column, row, selection, true);
}

// Facing.

int CBattleMovement::GetFacingCost(const CStackEntry& entry) const {
    // The gun test comes first, so a gun pays one point per hexside without a look at the
    // parameter data. What is neither a gun nor a combat unit turns free.
    if (entry.IsGun()) {
        return 1;
    }
    if (!entry.IsCombatUnit()) {
        return 0;
    }
    int arm = CostArm(entry);
    // For cavalry the formation flag means mounted. Without it the unit is on foot and pays the
    // infantry price, here and for an about face.
    if (arm == CParameterData::kCavalryCost && !entry.HasFlags(kFormationFlag)) {
        arm = CParameterData::kInfantryCost;  // dismounted
    }
    return m_parameters.GetFacingCost(arm);
}

int CBattleMovement::GetAboutFaceCost(const CStackEntry& entry) const {
    if (entry.IsGun()) {
        return 1;
    }
    if (!entry.IsCombatUnit()) {
        return 0;
    }
    int arm = CostArm(entry);
    if (arm == CParameterData::kCavalryCost && !entry.HasFlags(kFormationFlag)) {
        arm = CParameterData::kInfantryCost;
    }
    return m_parameters.GetAboutFaceCost(arm);
}

int CBattleMovement::GetFormationCost(const CStackEntry& entry) const {
    // Cavalry keeps its own row here even on foot, unlike in the two facing costs, so mounting and
    // dismounting are charged the same number of points before ChargeFormationCost rescales them.
    return entry.IsCombatUnit() ? m_parameters.GetFormationCost(CostArm(entry)) : 0;
}

bool CBattleMovement::CanTurn(int column, int row, const CSelection& selection,
                              const char* emptyText, bool aboutFace, int times) {
    if (!CanOrderInHex(column, row, selection,
                       {emptyText, "Units can change facing only in their Movement Phase",
                        "Cannot change facing of units from other side"})) {
        return false;
    }
    // One unit that fails refuses the order for the whole selection. Nothing is changed in this
    // loop, so the callers can apply the order afterwards without having to stop halfway.
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        // Leaders and wagons pay nothing to turn, so they skip the allowance and are not asked
        // whether they fired or meleed.
        if (!entry->IsCombatUnit() && !entry->IsGun()) {
            continue;
        }
        // Using up the allowance exactly is permitted. With 3 points used, an allowance of 6 and a
        // cost of 2, one hexside gives 5 and passes, while two give 7 and are refused. The product
        // is taken in long long so that a large cost cannot wrap round and pass the test.
        const long long cost = static_cast<long long>(times) *
                               (aboutFace ? GetAboutFaceCost(*entry) : GetFacingCost(*entry));
        // No exemption here for a unit that has not moved yet.
        if (entry->m_movementUsed + cost > GetMovementAllowance(*entry)) {
            return Refuse(kAllowanceExceeded);
        }
        if (!CheckNotFiredOrMeleed(*entry)) {
            return false;
        }
    }
    return true;
}

bool CBattleMovement::CanChangeFacing(int column, int row, const CSelection& selection, int times) {
    return CanTurn(column, row, selection, "No units have been selected to change facing", false,
                   times);
}

// An about face has its own price and is always counted once; it is not charged as a number of
// hexsides turned.
bool CBattleMovement::CanAboutFace(int column, int row, const CSelection& selection) {
    return CanTurn(column, row, selection, "No units have been selected to about face", true, 1);
}

bool CBattleMovement::TryTurn(int column, int row, const CSelection& selection, int steps) {
    // Tested before SaveHex, so a selection with bad positions leaves the earlier undo snapshot in
    // place.
    if (!IsValidSelection(column, row, selection)) {
        return Refuse(kNotAllowed);
    }
    // The snapshot comes first, also for an order that is then refused.
    SaveHex(column, row);
    // The sign of `steps` gives the direction and its size the price. For -2 the check and the
    // charge both use 2, while Rotate still gets -2 and turns counterclockwise.
    const int times = std::abs(steps);
    if (!CanChangeFacing(column, row, selection, times)) {
        return false;
    }
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        // Combat units and guns pay and turn; leaders turn free whatever the number of steps. In a
        // double turn of infantry, a leader and a wagon, the infantry pays twice, the leader turns
        // with it and the wagon keeps its facing.
        if (entry->IsCombatUnit() || entry->IsGun()) {
            entry->m_movementUsed = SaturateToInt(
                entry->m_movementUsed + static_cast<long long>(times) * GetFacingCost(*entry));
        } else if (times > 1 && !entry->IsLeader()) {
            continue;  // turning twice leaves wagons as they are
        }
        entry->m_facing = entry->m_facing.Rotate(steps);
    }
    // The counters are laid out toward the facing, so this has to follow the rotation; done
    // earlier, it would use the old direction.
    MoveCountersForward(column, row, selection);
    return true;
}

bool CBattleMovement::TryTurnClockwise(int column, int row, const CSelection& selection) {
    return TryTurn(column, row, selection, 1);
}

bool CBattleMovement::TryTurnCounterclockwise(int column, int row, const CSelection& selection) {
    return TryTurn(column, row, selection, -1);
}

bool CBattleMovement::TryTurnClockwiseTwice(int column, int row, const CSelection& selection) {
    return TryTurn(column, row, selection, 2);
}

bool CBattleMovement::TryTurnCounterclockwiseTwice(int column, int row,
                                                   const CSelection& selection) {
    return TryTurn(column, row, selection, -2);
}

bool CBattleMovement::TryAboutFace(int column, int row, const CSelection& selection) {
    if (!IsValidSelection(column, row, selection)) {
        return Refuse(kNotAllowed);
    }
    SaveHex(column, row);
    if (!CanAboutFace(column, row, selection)) {
        return false;
    }
    // Every selected entry is reversed, wagons included, which a double turn would leave alone.
    // Only combat units and guns are charged, with the same cost that CanAboutFace has just
    // tested.
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (entry->IsCombatUnit() || entry->IsGun()) {
            entry->m_movementUsed = SaturateToInt(static_cast<long long>(entry->m_movementUsed) +
                                                  GetAboutFaceCost(*entry));
        }
        entry->AboutFace();
    }
    MoveCountersForward(column, row, selection);
    return true;
}

CText CBattleMovement::TurnClockwise(int column, int row, const CSelection& selection) {
    // The Try form runs before Result reads m_refusal, so a failure returns its own text. After a
    // success the stored text is ignored, even if an earlier check left one there.
    return Result(TryTurnClockwise(column, row, selection));
}

CText CBattleMovement::TurnCounterclockwise(int column, int row, const CSelection& selection) {
    return Result(TryTurnCounterclockwise(column, row, selection));
}

CText CBattleMovement::AboutFace(int column, int row, const CSelection& selection) {
    return Result(TryAboutFace(column, row, selection));
}

// Formation and extended order.

void CBattleMovement::ChargeFormationCost(CStackEntry& entry, bool mountedAfter) const {
    // The cost is added before the rescaling, so it is counted in points of the old state. The
    // caller must not have toggled the formation yet, because the flag read below has to describe
    // the state being left.
    long long used = static_cast<long long>(entry.m_movementUsed) + GetFormationCost(entry);
    if (entry.IsCavalry()) {
        const auto allowance = [this](bool mounted) {
            return mounted ? m_parameters.GetCavalryAllowance()
                           : m_parameters.GetInfantryAllowance();
        };
        const long long before = allowance(entry.HasFlags(kFormationFlag));
        // Without an allowance to scale from, the points used stay as they are.
        if (before != 0) {
            // Keeps the used share of the allowance the same. With allowances of 12 mounted and 6
            // on foot, 3 points used and a cost of 1, dismounting gives 4 * 6 / 12 = 2.
            // Multiplying first matters, since 6 / 12 alone would be 0 in whole numbers; the
            // result is rounded down.
            used = used * allowance(mountedAfter) / before;
        }
    }
    entry.m_movementUsed = SaturateToInt(used);
}

bool CBattleMovement::CanChangeFormation(int column, int row, const CSelection& selection) {
    if (!CanOrderInHex(column, row, selection,
                       {"No units have been selected to change formation",
                        "Cannot change formation of units unless in Movement Phase",
                        "Cannot change formation of units from other side"})) {
        return false;
    }
    const bool water = IsOpenWater(column, row);
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        // The order of these tests decides which refusal the player reads when several apply: a
        // routed wagon is reported as routed, not as a wagon.
        if (entry->HasFlags(kRoutedFlag)) {
            return Refuse("Cannot change formation of routed unit");
        }
        // Turning also adds to m_movementUsed, so in phased play infantry that has paid to turn
        // can no longer change formation, even if it has not left its hex.
        if (IsPhasedPlay() && entry->IsInfantry() && entry->m_movementUsed > 0) {
            return Refuse("Infantry can only change formation at beginning of move");
        }
        if (entry->IsSupplyWagon()) {
            return Refuse("Supply wagons cannot change formation");
        }
        // A gun is refused in either case, and the water only changes the wording. What gets past
        // this test on open water must be standing on a bridge, and the next test refuses that as
        // well, leaders included.
        if (entry->IsGun()) {
            return Refuse(water ? "Ships cannot change formation" : "Unit cannot change formation");
        }
        if (water) {
            return Refuse("Cannot change formation on bridges");
        }
        if (entry->IsCombatUnit() &&
            static_cast<long long>(entry->m_movementUsed) + GetFormationCost(*entry) >
                GetMovementAllowance(*entry)) {
            return Refuse(kAllowanceExceeded);
        }
        if (!CheckNotFiredOrMeleed(*entry)) {
            return false;
        }
    }
    return true;
}

bool CBattleMovement::TryChangeFormation(int column, int row, const CSelection& selection) {
    if (!IsValidSelection(column, row, selection)) {
        return Refuse(kNotAllowed);
    }
    SaveHex(column, row);
    if (!CanChangeFormation(column, row, selection)) {
        return false;
    }
    // The pointers are kept across ToggleFormation, so the darkness test below looks at the same
    // entries in their new formation.
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    for (CStackEntry* entry : entries) {
        if (entry->IsCombatUnit()) {
            // Charged before the toggle: the flag still shows the old formation, and its opposite
            // is the state the unit is about to enter.
            ChargeFormationCost(*entry, !entry->HasFlags(kFormationFlag));
        }
    }
    ToggleFormation(column, row, selection);
    // Must follow the toggle, because only then does the test pick the artillery that has just
    // unlimbered. Before it, the test would hit the artillery that is about to limber up.
    if (!IsDaylight()) {
        for (CStackEntry* entry : entries) {
            if (entry->IsUnlimberedArtillery()) {
                entry->Disrupt();  // unlimbering in the dark
            }
        }
    }
    return true;
}

bool CBattleMovement::CanChangeExtendedOrder(int column, int row, const CSelection& selection) {
    constexpr const char* kRoutedOrDisrupted =
        "Routed and Disrupted units cannot change Extended Order";
    if (!CanOrderInHex(column, row, selection,
                       {"No units have been selected to change Extended Order",
                        "Units can only change Extended Order in Movement Phase",
                        "Cannot change Extended Order of units from other side"})) {
        return false;
    }
    const bool water = IsOpenWater(column, row);
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        const COobNode* unit = entry->m_unit;
        if (entry->IsSupplyWagon()) {
            return Refuse("Supply wagons cannot change extended line");
        }
        if (entry->IsGun()) {
            return Refuse(water ? "Ships cannot change extended line"
                                : "Unit cannot change extended line");
        }
        if (water) {
            return Refuse("Cannot change extended line on bridges");
        }
        const bool troubled = entry->HasFlags(kRoutedFlag | kDisruptedFlag);
        // The order is a toggle, so a unit already in extended order is judged by the rules for
        // leaving it. Its type, movement used and allowance are not looked at.
        if (entry->HasFlags(kExtendedOrderFlag)) {
            if (unit && unit->IsNative()) {
                return Refuse("Indian units cannot change out of Extended Order");
            }
            if (troubled) {
                return Refuse(kRoutedOrDisrupted);
            }
            continue;  // leaving extended order is never refused for its cost
        }
        if (entry->IsInfantry()) {
            // In phased play this binds only infantry with the formation flag set. Infantry
            // without it may still extend after moving, as long as the points last.
            if (IsPhasedPlay() && entry->HasFlags(kFormationFlag) && entry->m_movementUsed > 0) {
                return Refuse("Infantry can only change formation at beginning of move");
            }
            // The type is tested before rout and disruption, so routed line infantry is told that
            // its type cannot extend.
            if (unit->IsLight() || unit->IsMilitia() || unit->IsNative()) {
                if (troubled) {
                    return Refuse(kRoutedOrDisrupted);
                }
                if (static_cast<long long>(entry->m_movementUsed) + GetFormationCost(*entry) >
                    GetMovementAllowance(*entry)) {
                    return Refuse(kAllowanceExceeded);
                }
                continue;
            }
        } else if (entry->IsLeader()) {
            continue;
        }
        // Reached by infantry of any other type, which falls out of the block above, and by every
        // other entry that is not a leader, such as cavalry not yet in extended order.
        return Refuse("Only Light and Militia units can go into Extended Order");
    }
    return true;
}

bool CBattleMovement::TryChangeExtendedOrder(int column, int row, const CSelection& selection) {
    if (!IsValidSelection(column, row, selection)) {
        return Refuse(kNotAllowed);
    }
    if (!CanChangeExtendedOrder(column, row, selection)) {
        return false;
    }
    // Taken only once the order is known to be legal, unlike in turning and formation changes, so
    // a refused order keeps the previous undo snapshot.
    SaveHex(column, row);
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        // Both entering and leaving are charged. Since leaving is not tested against the
        // allowance, it can push the points used past it: 6 used of 6 with a cost of 1 becomes 7,
        // and later orders that cost points are then refused.
        if (entry->IsCombatUnit()) {
            ChargeFormationCost(*entry, false);  // extended order is never mounted
        }
    }
    ToggleExtendedOrder(column, row, selection);
    return true;
}

CText CBattleMovement::ChangeFormation(int column, int row, const CSelection& selection) {
    return Result(TryChangeFormation(column, row, selection));
}

CText CBattleMovement::ChangeExtendedOrder(int column, int row, const CSelection& selection) {
    return Result(TryChangeExtendedOrder(column, row, selection));
}
