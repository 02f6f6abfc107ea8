/*
 * Finds the computer's melee attacks and carries them out one at a time. A search walks the orders
 * and sweep hexes and tests each stack toward the hexsides around its entries' facings. The test
 * declares the attack for real, since joining the attackers is what yields the strength to weigh;
 * one too weak is withdrawn again. Joining can mark artillery as fired, so those marks are listed,
 * undone when the attack is dropped and kept when it is fought. Pairs of hexes already dealt with
 * are remembered until the phase reset.
 */
#include "ai/BattleAIMelee.h"

#include <algorithm>

#include "engine/HexMap.h"
#include "engine/OobNode.h"

CBattleAIMelee::~CBattleAIMelee() = default;

// Compares the entry's direct organisation without climbing the chain of command. A null
// organisation matches nothing, not even an entry that has none itself.
bool CBattleAIMelee::BelongsTo(const CStackEntry& entry, const COobNode* organisation) {
    return organisation &&
           (entry.GetOrganisation() == organisation || entry.m_unit == organisation);
}

// After a success the cursor stays on the same hex, so the stack may attack again in another
// direction; the pair that ResolveMelee records keeps the same attack from coming up twice. When
// the orders run out, the cursor is left at their end.
bool CBattleAIMelee::FindMelee(CText& narrative, CHexLocation& defender) {
    ClearMeleeChoice();
    m_meleeNarrative = CText();
    while (const CAIOrder* order = GetCurrentOrder()) {
        while (!GetSweepHex().IsNone()) {
            if (TryMeleeFromStack(order->m_unit, false)) {
                narrative = m_meleeNarrative;
                defender = m_meleeTarget;
                return true;
            }
            AdvanceSweep();
        }
        StartNextOrder();
    }
    m_meleeNarrative = CText();
    narrative = CText();
    defender = CHexLocation::None();
    return false;
}

bool CBattleAIMelee::TryMeleeFromStack(const COobNode* organisation, bool anyPhase) {
    const CHexLocation from = GetSweepHex();
    if (GetOccupyingSide(from.m_column, from.m_row) != m_clock.m_side) {
        return false;
    }
    // The facing hexside of an entry is tested once per stack, the hexsides beside it for each
    // entry that faces next to them.
    CHexDirection tried = 0;
    for (const CStackEntry* entry = GetStack(from.m_column, from.m_row); entry;
         entry = entry->m_next) {
        const CHexDirection facing = entry->m_facing;
        if (!BelongsTo(*entry, organisation) || !facing.IsValid() || !facing.IsSingle()) {
            continue;
        }
        for (CHexDirection d : {facing, facing.NextClockwise(), facing.NextCounterClockwise()}) {
            // If a first entry facing the top fails, a second one facing the top skips that
            // hexside but tests the two beside it again.
            if (d.IsIn(tried)) {
                continue;
            }
            if (TryMeleeFrom(organisation, d, anyPhase)) {
                return true;
            }
            if (d == facing) {
                AddDirections(tried, d);
            }
        }
    }
    return false;
}

bool CBattleAIMelee::LacksSupport(CHexLocation from, CHexLocation defender) const {
    const int side = m_clock.m_side;
    bool friendsBeside = false;
    bool supported = false;
    for (int d : kDirections) {
        CHexLocation next;
        if (m_map.GetNeighbour(d, from.m_column, from.m_row, next) &&
            GetOccupyingSide(next.m_column, next.m_row) == side) {
            friendsBeside = true;
        }
        // The attacking hex touches the defender too, so without its exclusion a stack would count
        // as its own support.
        if (m_map.GetNeighbour(d, defender.m_column, defender.m_row, next) && next != from &&
            GetOccupyingSide(next.m_column, next.m_row) == side) {
            supported = true;
        }
    }
    bool fighters = false;
    for (const CStackEntry* e = GetStack(defender.m_column, defender.m_row); e; e = e->m_next) {
        fighters = fighters || (!e->IsLeader() && !e->IsArtilleryOrGun());
    }
    // A stack with no friends beside it passes whatever the defender holds. One with a friend
    // beside it that does not touch the defender is held back if infantry stands there.
    return friendsBeside && !supported && fighters;
}

// Adds to the declaration TrySetDefenderHex has just made, so that call must have succeeded first.
// Strength is gathered from the hexes all round the defender, not just the sweep hex.
long long CBattleAIMelee::JoinAttackers(const COobNode* organisation, CHexLocation defender) {
    m_meleeNarrative = "Melee attack by\n";
    const bool fog = IsFogOfWar(m_clock.m_side);
    long long attack = 0;
    for (int d : kDirections) {
        CHexLocation next;
        if (!m_map.GetNeighbour(d, defender.m_column, defender.m_row, next)) {
            continue;
        }
        for (CStackEntry* e = GetStack(next.m_column, next.m_row); e; e = e->m_next) {
            const COobNode* own = e->GetOrganisation();
            if (!own || !own->IsSuperiorOf(organisation)) {
                continue;
            }
            // The flag is read before and after joining, so that a gun which had already fired in
            // its own right is not listed and does not get its fire back.
            const bool hadFired = e->HasFlags(kFiredFlag);
            if (!TryAddAttacker(next.m_column, next.m_row, *e)) {
                continue;
            }
            if (!hadFired && e->HasFlags(kFiredFlag)) {
                m_fireMarks.emplace_back(next, e->m_unit);
            }
            // Other entries that join take part without adding to the strength or the narrative.
            if (e->IsCombatUnit()) {
                attack += e->m_strength;
                if (!fog) {
                    m_meleeNarrative += "    " + e->GetName() + "\n";
                }
            }
        }
    }
    return attack;
}

bool CBattleAIMelee::TryMeleeFrom(const COobNode* organisation, CHexDirection direction,
                                  bool anyPhase) {
    const int side = m_clock.m_side;
    const CHexLocation from = GetSweepHex();
    // An enemy hex beside the sweep hex, not attacked from here already in this phase.
    CHexLocation defender;
    // GetNeighbour fills in the defender, so it has to come before the tests that read it. A
    // refusal here leaves an earlier declaration standing.
    if (!organisation || from.IsNone() ||
        !m_map.GetNeighbour(direction, from.m_column, from.m_row, defender) ||
        GetOccupyingSide(defender.m_column, defender.m_row) != OtherSide(side) ||
        WasTried(from, defender)) {
        return false;
    }
    // A stack with friends beside it attacks infantry or cavalry only with support.
    if (LacksSupport(from, defender)) {
        return false;
    }
    // Not across own breastworks, and a hex the rules let be declared.
    if (direction.IsIn(GetBreastworks(from.m_column, from.m_row)) ||
        !TrySetDefenderHex(defender.m_column, defender.m_row, anyPhase)) {
        return false;
    }
    // The declaration replaced any earlier one; the fire an earlier one of ours took goes back.
    ReturnFireMarks();
    // Recorded before the strengths are weighed, because ClearMeleeChoice withdraws a declaration
    // only when its hex equals this target.
    m_meleeTarget = defender;
    m_meleeOrigin = from;
    // Every entry of the organisation or its superiors around the hex that may join.
    const long long attack = JoinAttackers(organisation, defender);
    // Enough men against the defenders that are not artillery.
    long long defence = 0;
    for (const CStackEntry* e = GetStack(defender.m_column, defender.m_row); e; e = e->m_next) {
        if (e->IsCombatUnit() && !e->IsArtilleryUnit()) {
            defence += e->m_strength;
        }
    }
    const long long margin =
        static_cast<long long>(m_aiParameters.m_meleeMargin) * m_parameters.GetStrengthPoint();
    // With a margin of 2 and a strength point of 100, 500 defenders call for 700 attackers; 699
    // are refused. Against a defence of 0, any attacking strength is enough.
    if (attack == 0 || (defence != 0 && attack < defence + margin)) {
        ClearMeleeChoice();
        return false;
    }
    // The place.
    m_meleeNarrative += "against defenders" + FormatHexPosition(defender.m_column, defender.m_row);
    return true;
}

void CBattleAIMelee::ResolveMelee(CText& report, CHexLocation& meleeHex) {
    meleeHex = m_meleeTarget;
    report = CText();
    const CHexLocation origin = m_meleeOrigin;
    if (m_meleeTarget.IsNone()) {
        return;
    }
    // Noted before the declaration is checked, so a stale choice counts as tried as well and the
    // search does not return to it.
    m_meleeTried.emplace_back(origin, m_meleeTarget);
    // A declaration replaced or emptied since it was chosen (automatic fire at the attackers,
    // another declaration) is not resolved.
    if (m_defendingHex != m_meleeTarget || !GetMeleeReadiness().IsEmpty()) {
        ClearMeleeChoice();
        return;
    }
    report = ResolveMelee();
    // The fire the artillery gave is spent in the melee.
    m_fireMarks.clear();
    m_meleeTarget = CHexLocation::None();
    m_meleeOrigin = CHexLocation::None();
    const int side = m_clock.m_side;
    // Read after the fight, so the hex is offered to the side's own orders only if that side holds
    // it now. The neighbours are offered whatever the result.
    if (GetOccupyingSide(meleeHex.m_column, meleeHex.m_row) == side) {
        OfferHexToOrders(side, meleeHex);
    }
    RegisterNeighbourUnits(meleeHex);
}

void CBattleAIMelee::RegisterNeighbourUnits(CHexLocation hex) {
    const int other = OtherSide(m_clock.m_side);
    for (int d : kDirections) {
        CHexLocation next;
        if (m_map.GetNeighbour(d, hex.m_column, hex.m_row, next) &&
            GetOccupyingSide(next.m_column, next.m_row) == other) {
            OfferHexToOrders(other, next);
        }
    }
}

void CBattleAIMelee::ClearMeleeChoice() {
    ReturnFireMarks();
    // The comparison needs the old target, so it comes before the target is set to none.
    if (!m_meleeTarget.IsNone() && m_defendingHex == m_meleeTarget) {
        ClearMelee();
    }
    m_meleeTarget = CHexLocation::None();
    m_meleeOrigin = CHexLocation::None();
    m_meleeNarrative = CText();
}

void CBattleAIMelee::ResetMeleeTried() {
    m_meleeTried.clear();
    // The marks are dropped, not returned; kept into a later phase, they could wipe the fired flag
    // of a unit that has fired since.
    m_fireMarks.clear();
    m_meleeTarget = CHexLocation::None();
    m_meleeOrigin = CHexLocation::None();
    m_meleeNarrative = CText();
}

void CBattleAIMelee::ReturnFireMarks() {
    for (const auto& [hex, unit] : m_fireMarks) {
        for (CStackEntry* e = GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
            // The unit is looked for only in the hex where it joined; if it is no longer there,
            // its flag stays as it is.
            if (e->m_unit == unit) {
                e->ClearFlags(kFiredFlag);
                break;
            }
        }
    }
    m_fireMarks.clear();
}

// The pair is matched as a whole, so a defender attacked from one hex can still be attacked from
// another.
bool CBattleAIMelee::WasTried(CHexLocation from, CHexLocation defender) const {
    return std::find(m_meleeTried.begin(), m_meleeTried.end(), std::pair(from, defender)) !=
           m_meleeTried.end();
}
