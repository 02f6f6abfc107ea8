/*
 * Carries a hex melee from declaration to result: a defending hex is named, units around it are
 * committed, the odds can be read, and the fight is resolved. The declared melee lives in
 * m_defendingHex, in kMeleeAttackerFlag on the entries beside it and in the remembered gun;
 * RecomputeForces derives m_attack, m_defence and m_attackingStrength from these. The order is
 * SetDefenderHex, AddAttacker, then ResolveMelee, which goes to Overrun when the defence has no
 * force and to ResolveMeleeOdds otherwise; both end in ClearMelee. CouldAttack puts much the same
 * questions without committing anything. A refusal travels up as false, with its text in
 * m_meleeRefusal while m_meleeReport is set.
 */
#include "engine/battle/BattleMelee.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "engine/Random.h"
#include "engine/SupplyWagon.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"
#include "engine/battle/RuleReports.h"

namespace {

// A factor of an adjusted strength: s becomes numerator x s / denominator; a strength that was
// not 0 does not fall to 0.
int Scale(int strength, int numerator, int denominator) {
    // The product is formed in 64 bits, so a large strength cannot overflow before the division.
    // Division truncates: 10 at 3/4 gives 7, while 3 at 1/4 would give 0 and is lifted to 1.
    const long long result = static_cast<long long>(strength) * numerator / denominator;
    return strength != 0 && result == 0 ? 1 : SaturateToInt(result);
}

// A weapon without a bayonet, or extended order: weak in melee.
bool IsWeakInMelee(const CStackEntry& entry) {
    const char weapon = entry.m_unit->GetWeapon();
    return weapon == 'R' || weapon == 'K' || entry.HasFlags(kExtendedOrderFlag);
}

}  // namespace

CBattleMelee::~CBattleMelee() = default;

// Returns false in every case, so that a test can refuse with "return RefuseMelee(...)". With
// m_meleeReport off the text is dropped, which lets trial tests run without overwriting the last
// refusal shown to the player.
bool CBattleMelee::RefuseMelee(const CText& text) {
    if (m_meleeReport) {
        m_meleeRefusal = text;
    }
    return false;
}

// --- Forces ----------------------------------------------------------------------------------

CMeleeForce CBattleMelee::AddUpDefenders(CHexLocation hex) const {
    // The factors below are applied one after another with truncation, so their order is part of
    // the result: strength 11 in extended order with weapon 'D' becomes 2 at 1/4 and then 3 at
    // 3/2, whereas the reverse order would give 16 and then 4.
    CMeleeForce defence;
    long long force = 0;
    for (const CStackEntry* entry = GetStack(hex.m_column, hex.m_row); entry;
         entry = entry->m_next) {
        if (entry->IsLeader()) {
            // A leader adds no strength, only the leader bonus, and gives it only while he has not
            // meleed yet.
            defence.m_hasLeader = defence.m_hasLeader || !entry->HasFlags(kMeleedFlag);
            continue;
        }
        if (!entry->IsCombatUnit()) {
            continue;
        }
        ++defence.m_count;
        const bool artillery = entry->IsArtilleryOrGun();
        const bool routed = entry->HasFlags(kRoutedFlag);
        const bool isolated = entry->HasFlags(kIsolatedFlag);
        int strength = entry->m_strength;
        if (artillery) {
            strength =
                SaturateToInt(static_cast<long long>(strength) * m_parameters.GetStrengthPoint());
        }
        // Zero survives the later factors, since Scale lifts only strengths that were not 0. Such
        // a unit adds nothing to the force but is still counted in m_count.
        if (routed && isolated) {
            strength = 0;
        } else if (routed || isolated) {
            strength = Scale(strength, 1, 4);
        }
        if (entry->HasFlags(kMeleedFlag)) {
            strength = Scale(strength, 1, 2);
        }
        if (artillery) {
            strength = Scale(strength, 1, 3);
        }
        if (IsWeakInMelee(*entry)) {
            strength = Scale(strength, 1, 4);
        } else {
            defence.m_allWeak = false;
        }
        if (entry->m_unit->GetWeapon() == 'D') {
            strength = Scale(strength, 3, 2);
        }
        if (entry->IsDismountedCavalry()) {
            strength = Scale(strength, 3, 4);
        }
        // An isolated mounted unit does not count as mounted, so its presence lifts the bar that
        // CanAttackFrom sets on attacking mounted cavalry with units on foot.
        if (!entry->IsMountedCavalry() || isolated) {
            defence.m_allMounted = false;
        }
        defence.m_worstQuality = std::min(defence.m_worstQuality, entry->m_unit->GetQuality());
        force += strength;
    }
    defence.m_force = SaturateToInt(force);
    return defence;
}

// Finds the committed entries by their flag in the hexes around the defending hex, so it yields
// nothing once the hex is cleared or the flags are gone. Entries of one hex follow each other in
// the list, and Advance relies on that to group them. The pointers lead into the live stacks: take
// a new list after entries have been eliminated or moved.
std::vector<std::pair<CHexLocation, CStackEntry*>> CBattleMelee::Committed() const {
    std::vector<std::pair<CHexLocation, CStackEntry*>> committed;
    if (m_defendingHex.IsNone()) {
        return committed;
    }
    for (int d : kDirections) {
        CHexLocation next;
        if (!m_map.GetNeighbour(d, m_defendingHex.m_column, m_defendingHex.m_row, next)) {
            continue;
        }
        for (CStackEntry* entry = GetStack(next.m_column, next.m_row); entry;
             entry = entry->m_next) {
            if (entry->HasFlags(kMeleeAttackerFlag)) {
                committed.emplace_back(next, entry);
            }
        }
    }
    return committed;
}

// The remembered unit is only compared with the entries now in m_gunHex, so a gun that has left
// that hex or been removed from it gives null and no support.
CStackEntry* CBattleMelee::FindAttackingGun() const {
    if (!m_gunUnit || m_gunHex.IsNone()) {
        return nullptr;
    }
    for (CStackEntry* entry = GetStack(m_gunHex.m_column, m_gunHex.m_row); entry;
         entry = entry->m_next) {
        if (entry->m_unit == m_gunUnit && entry->IsArtilleryOrGun()) {
            return entry;
        }
    }
    return nullptr;
}

// Rebuilds the sums from the map rather than adjusting them, so they stay right after units are
// lost or released. Two totals are kept for the attack: the plain one for the stacking limit and
// the adjusted one for the odds. A weak unit of 400 counts 400 in m_attackingStrength and 100 in
// m_attack.m_force.
void CBattleMelee::RecomputeForces() {
    m_defence = m_defendingHex.IsNone() ? CMeleeForce() : AddUpDefenders(m_defendingHex);
    m_attack = CMeleeForce();
    m_attackingStrength = 0;
    long long force = 0;
    long long plain = 0;
    for (const auto& [hex, entry] : Committed()) {
        if (entry->IsLeader()) {
            m_attack.m_hasLeader = true;
            continue;
        }
        if (!entry->IsCombatUnit()) {
            continue;
        }
        ++m_attack.m_count;
        int strength = entry->m_strength;
        plain += strength;
        if (entry->IsDismountedCavalry()) {
            strength = Scale(strength, 3, 4);
        }
        if (IsWeakInMelee(*entry)) {
            strength = Scale(strength, 1, 4);
        } else {
            m_attack.m_allWeak = false;
        }
        if (entry->m_unit->GetWeapon() == 'D') {
            strength = Scale(strength, 3, 2);
        }
        if (!entry->IsMountedCavalry()) {
            m_attack.m_allMounted = false;
        }
        m_attack.m_worstQuality = std::min(m_attack.m_worstQuality, entry->m_unit->GetQuality());
        force += strength;
    }
    m_attack.m_force = SaturateToInt(force);
    m_attackingStrength = SaturateToInt(plain);
    const CStackEntry* gun = FindAttackingGun();
    if (gun && (m_optionalRules & kQuarrishCannonRule) != 0) {
        // The supporting gun raises the force by half its fire value at this range, but by 1 at
        // least, so a fire value of 1 or 0 still counts. It is not added to m_attack.m_count and
        // so takes up no room in the stacking limits.
        const int value =
            std::max(1, GetFireValue(*gun, nullptr, HexDistance(m_gunHex, m_defendingHex)) / 2);
        m_attack.m_force = SaturateToInt(static_cast<long long>(m_attack.m_force) + value);
        m_defence.m_force = SaturateToInt(static_cast<long long>(m_defence.m_force) + value);
    }
}

// --- Declaring -------------------------------------------------------------------------------

bool CBattleMelee::CanTarget(int column, int row, bool anyPhase) {
    // The phase, units known in the hex, and not own ones.
    if (!anyPhase && IsPhasedPlay() && m_clock.m_phase != kMeleePhase) {
        return RefuseMelee("Can only initiate melee in Melee Phase");
    }
    // Suspected units and the fired-on mark count as well as visible units, so a hex that turns
    // out to be empty can still be declared a target.
    if (!HexHasVisibleUnits(column, row) && !HasSuspectedUnits(column, row) &&
        !IsFiredOn(column, row)) {
        return RefuseMelee("No units in target hex");
    }
    if (IsHeldBy(column, row, m_clock.m_side)) {
        return RefuseMelee("Cannot melee against own units");
    }
    return true;
}

bool CBattleMelee::HasDefendersToMeet(int column, int row, CMeleeForce& defence) {
    // Defenders that have not all meleed already.
    defence = AddUpDefenders(CHexLocation(column, row));
    // An empty stack leaves this true, as does one whose entries have all meleed. Either is
    // refused unless the hex is marked as fired on, which lets attackers move into a hex without
    // defenders.
    bool allMeleed = true;
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        allMeleed = allMeleed && entry->HasFlags(kMeleedFlag);
    }
    if (allMeleed && !IsFiredOn(column, row)) {
        return RefuseMelee("All units in defending hex have already meleed");
    }
    return true;
}

bool CBattleMelee::TrySetDefenderHex(int column, int row, bool anyPhase) {
    m_meleeReport = true;
    // A hex that cannot be a target at all leaves the declared melee as it stands.
    if (!CanTarget(column, row, anyPhase)) {
        return false;
    }
    // From here on the earlier declaration is gone: if HasDefendersToMeet refuses, no melee is
    // declared at all. The new defence is stored after the clearing because ClearMelee resets
    // m_defence.
    ClearMelee();
    CMeleeForce defence;
    if (!HasDefendersToMeet(column, row, defence)) {
        return false;
    }
    m_defendingHex = CHexLocation(column, row);
    m_defence = defence;
    return true;
}

// An empty text means that the hex was accepted. The refusal is read only after a failure, since a
// success does not reset m_meleeRefusal.
CText CBattleMelee::SetDefenderHex(int column, int row) {
    return TrySetDefenderHex(column, row) ? CText() : m_meleeRefusal;
}

// --- Attackers -------------------------------------------------------------------------------

bool CBattleMelee::CanUnitAttack(const CStackEntry& entry, bool report) {
    // The chosen report mode stays in force after the call, so a caller that needs the earlier one
    // must save it, as CouldAttack does.
    m_meleeReport = report;
    const char* refusal = GetUnitAttackRefusal(entry);
    return refusal == nullptr || RefuseMelee(refusal);
}

// Tests the unit alone, without regard to hex or defender. Null means no objection. Leaders are
// let off the disruption test but not the fixed, routed and dismounting ones, and artillery can
// pass only under kQuarrishCannonRule and the ordinary fire rules.
const char* CBattleMelee::GetUnitAttackRefusal(const CStackEntry& entry) const {
    if (entry.HasFlags(kFixedFlag)) {
        return "Fixed unit cannot initiate melee";
    }
    if (entry.HasFlags(kRoutedFlag)) {
        return "Cannot attack with units that have been routed";
    }
    if (!entry.IsLeader() && entry.HasFlags(kDisruptedFlag)) {
        return "Cannot attack with units that have been disrupted";
    }
    if (entry.HasFlags(kDismountingFlag)) {
        return "Cannot attack with cavalry that is dismounting";
    }
    if (entry.IsArtilleryOrGun()) {
        if ((m_optionalRules & kQuarrishCannonRule) == 0) {
            return "Cannot attack with artillery";
        }
        return GetUnitFireRefusal(entry);
    }
    if (!entry.IsLeader() && !entry.IsCombatUnit() && !entry.IsGun()) {
        return "Non-fighting unit in attacking force";
    }
    return nullptr;
}

bool CBattleMelee::CanAttackFrom(const CStackEntry& entry, int column, int row,
                                 CHexLocation defender, const CMeleeForce& defence, int count,
                                 int strength) {
    // Judges by the defence and tallies passed in, not by the members, so that CouldAttack can ask
    // about a hex that has not been declared.
    const CHexLocation from(column, row);
    // Guns support by fire from where they stand: the fire rules decide, and the facing, stacking
    // and cavalry tests below do not apply to them.
    if (entry.IsArtilleryOrGun()) {
        if (!CanFireFromHex(from, defender, m_meleeReport) ||
            !CanUnitFireAt(entry, from, defender, false, m_meleeReport)) {
            return RefuseMelee(GetFireRefusal());
        }
        return true;
    }
    if (!entry.IsLeader() &&
        !entry.m_facing.IsThisOrNextClockwise(CHexDirection::Between(from, defender))) {
        return RefuseMelee("Cannot attack when not facing defending hex");
    }
    if (entry.IsCombatUnit()) {
        // The count and strength cover the committed units of all hexes around the defender
        // together, as they must fit into the one hex they may advance into. With a limit of 8
        // counters and 8 committed, a ninth is refused. The strength compared is the plain one,
        // without melee factors.
        if (count + 1 > m_parameters.GetMaxCounters()) {
            return RefuseMelee("Number of attacking units exceeds stacking limitations");
        }
        if (static_cast<long long>(strength) + entry.m_strength > m_parameters.GetMaxStacking()) {
            return RefuseMelee("Total attacking force exceeds stacking limitations");
        }
    }
    // Only horse meets horse; nothing mounted stands against an empty hex.
    if (defence.m_allMounted && defence.m_count > 0 &&
        !(entry.HasFlags(kFormationFlag) && !entry.IsInfantry())) {
        if (entry.IsInfantry() && entry.HasFlags(kFormationFlag)) {
            return RefuseMelee("Cannot melee attack mounted cavalry with infantry");
        }
        if (entry.IsLeader()) {
            return RefuseMelee("Dismounted leaders cannot melee against mounted cavalry");
        }
        return RefuseMelee("Cannot melee attack mounted cavalry with units in line");
    }
    return true;
}

// Judges against the declared melee. The sums are rebuilt first so that the limits see the units
// committed up to now.
bool CBattleMelee::CanAttackFrom(const CStackEntry& entry, int column, int row, bool report) {
    m_meleeReport = report;
    if (m_defendingHex.IsNone()) {
        return RefuseMelee("No defending hex has been specified");
    }
    RecomputeForces();
    return CanAttackFrom(entry, column, row, m_defendingHex, m_defence, m_attack.m_count,
                         m_attackingStrength);
}

bool CBattleMelee::TryAddAttacker(int column, int row, CStackEntry& entry) {
    m_meleeReport = true;
    // Needs a declared defending hex; AddAttacker checks that before it calls here.
    const CHexDirection toward = CHexDirection::Between(CHexLocation(column, row), m_defendingHex);
    // Beside the defender, not yet committed or attacked, and able to move in.
    if (!entry.IsArtilleryOrGun()) {
        if (!toward.IsValid()) {
            return RefuseMelee("Cannot attack from non-adjacent hex");
        }
        if (entry.HasFlags(kMeleeAttackerFlag)) {
            return RefuseMelee("Unit is already commited to attack");
        }
        // The move is costed for the whole group leaving this hex: this unit plus the non-leaders
        // already committed from it. With two committed, a third is tested as a group of 3, while
        // a leader adds nothing. A cost of 0 or less means that the move is impossible.
        int moving = entry.IsLeader() ? 0 : 1;
        for (const CStackEntry* e = GetStack(column, row); e; e = e->m_next) {
            if (!e->IsLeader() && e->HasFlags(kMeleeAttackerFlag)) {
                ++moving;
            }
        }
        if (GetMoveCost(entry, column, row, toward, moving) <= 0) {
            return RefuseMelee("Units cannot make move into attacking hex");
        }
        if (entry.HasFlags(kMeleedFlag)) {
            return RefuseMelee("Cannot attack with units that have already attacked");
        }
    }
    // The unit and its hex may attack.
    if (!CanUnitAttack(entry, true) || !CanAttackFrom(entry, column, row, true)) {
        return false;
    }
    // Guns support from their hex; other units join the attack.
    if (entry.IsArtilleryOrGun()) {
        // Support uses up the gun's fire: ClearMelee forgets the gun but does not take back its
        // fired mark.
        entry.SetFlags(kFiredFlag);
        m_gunHex = CHexLocation(column, row);
        m_gunUnit = entry.m_unit;
    } else {
        entry.SetFlags(kMeleeAttackerFlag);
        // Remembers that units were committed, so that GetMeleeReadiness can tell "attackers lost
        // since" from "none ever selected".
        m_attackersCommitted = true;
    }
    RecomputeForces();
    return true;
}

CText CBattleMelee::AddAttacker(int column, int row, const CSelection& selection) {
    m_meleeReport = true;
    if (!IsHeldBy(column, row, m_clock.m_side)) {
        RefuseMelee("Cannot attack using units from other side");
        return m_meleeRefusal;
    }
    if (selection.empty() || !IsValidSelection(column, row, selection)) {
        RefuseMelee("No attacking units have been selected");
        return m_meleeRefusal;
    }
    if (m_defendingHex.IsNone()) {
        RefuseMelee("No defending hex has been specified");
        return m_meleeRefusal;
    }
    // Entries are committed one at a time, each tested against the sums that include those before
    // it. At the first refusal the loop stops, and the entries already accepted stay committed.
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (!TryAddAttacker(column, row, *entry)) {
            return m_meleeRefusal;
        }
    }
    return CText();
}

// Tells whether at least one non-leader in the hex could attack the defender; a leader alone is
// not enough. The report mode is switched off for the tests, so m_meleeRefusal keeps its text, and
// restored before the return because CanUnitAttack changes it.
bool CBattleMelee::CouldAttack(int column, int row, CHexLocation defender) {
    const bool report = m_meleeReport;
    m_meleeReport = false;
    CMeleeForce defence;
    bool could = m_map.IsOnMap(defender.m_column, defender.m_row) &&
                 CanTarget(defender.m_column, defender.m_row) &&
                 HasDefendersToMeet(defender.m_column, defender.m_row, defence);
    const CHexDirection toward = CHexDirection::Between(CHexLocation(column, row), defender);
    bool attacker = false;
    for (const CStackEntry* entry = GetStack(column, row); could && entry && !attacker;
         entry = entry->m_next) {
        // The tests of committing that commit nothing: a unit that has meleed, or that could
        // not move into the hex, would be refused as surely as one that cannot attack at all.
        // A declaration made for the test would have released the hex's committed units, so
        // the unit would move in alone.
        const bool couldMoveIn =
            entry->IsArtilleryOrGun() || (!entry->HasFlags(kMeleedFlag) && toward.IsValid() &&
                                          GetMoveCost(*entry, column, row, toward, 1) > 0);
        // The tallies are 0 and 0 because a new declaration would start with no units committed;
        // only the unit's own size is held against the stacking limits.
        attacker = !entry->IsLeader() && couldMoveIn && CanUnitAttack(*entry, false) &&
                   CanAttackFrom(*entry, column, row, defender, defence, 0, 0);
    }
    m_meleeReport = report;
    return could && attacker;
}

// --- Odds ------------------------------------------------------------------------------------

CText CBattleMelee::GetMeleeReadiness() {
    if (m_defendingHex.IsNone()) {
        return "No defending hex has been specified";
    }
    // Besides answering, this refreshes m_attack and m_defence. GetOddsText and ResolveMelee read
    // them right after the call and count on that.
    RecomputeForces();
    // Both values are needed: a supporting gun alone gives a force with a count of 0, and that is
    // not an attack.
    if (m_attack.m_force != 0 && m_attack.m_count != 0) {
        return CText();
    }
    if (m_attackersCommitted) {
        return kAttackersLostText;
    }
    return "No attacking units have been selected";
}

// The direction runs from the defending hex towards the attacker. Hexside features and breastworks
// do not add up; the lowest value among them counts, and positive ones are ignored. Height is
// added on top, and only when the defender stands higher. With features of -20 and -10, a defender
// 2 levels up and -10 a level, the result is -20 - 20 = -40.
int CBattleMelee::GetTerrainModifier(CHexDirection direction, int attackerElevation) const {
    const int c = m_defendingHex.m_column;
    const int r = m_defendingHex.m_row;
    int lowest = 0;
    for (int feature = 0; feature < CParameterData::kFeatureCount; ++feature) {
        if (direction.IsIn(m_map.GetHexsides(c, r, feature))) {
            lowest = std::min(lowest, m_parameters.GetFeatureModifier(feature));
        }
    }
    if (direction.IsIn(GetBreastworks(c, r))) {
        lowest = std::min(lowest, m_parameters.GetBreastworksModifier());
    }
    const long long higher = static_cast<long long>(m_map.GetElevation(c, r)) - attackerElevation;
    return SaturateToInt(lowest + (higher > 0 ? higher * m_parameters.GetElevationModifier() : 0));
}

// Relies on m_attack being fresh from RecomputeForces. One figure serves the whole attack, so the
// worst terrain and the highest fatigue among the committed units weigh on everyone.
int CBattleMelee::GetAttackModifier() const {
    if (m_defendingHex.IsNone()) {
        return 0;
    }
    const int c = m_defendingHex.m_column;
    const int r = m_defendingHex.m_row;
    bool anyHex = false;
    int lowest = 0;
    bool flank = false;
    int fatigue = 0;
    bool fired = false;
    bool suitable = true;
    for (int d : kDirections) {
        CHexLocation next;
        if (!m_map.GetNeighbour(d, c, r, next)) {
            continue;
        }
        bool committed = false;
        bool nonLeaders = false;
        for (const CStackEntry* e = GetStack(next.m_column, next.m_row); e; e = e->m_next) {
            if (!e->HasFlags(kMeleeAttackerFlag)) {
                continue;
            }
            committed = true;
            nonLeaders = nonLeaders || !e->IsLeader();
            // A unit at the maximum fatigue counts as level 4 whatever GetFatigueLevel says; each
            // level costs 10 in the sum below.
            const int level =
                e->m_fatigue == m_parameters.GetMaxFatigue() ? 4 : GetFatigueLevel(*e);
            fatigue = std::max(fatigue, level);
            fired = fired || e->HasFlags(kFiredFlag);
            const bool clear = m_map.GetTerrain(next.m_column, next.m_row) == kClear &&
                               m_map.GetTerrain(c, r) == kClear;
            // One committed non-leader that is not mounted, or is not on clear ground attacking
            // clear ground, loses the mounted bonus for the whole attack. Leaders do not affect
            // it.
            suitable = suitable && (e->IsLeader() || (e->IsMountedCavalry() && clear));
        }
        if (!committed) {
            continue;
        }
        const int t = GetTerrainModifier(d, m_map.GetElevation(next.m_column, next.m_row));
        // The first committed hex sets the value outright; comparing it with the initial 0 would
        // hide a positive modifier.
        lowest = anyHex ? std::min(lowest, t) : t;
        anyHex = true;
        if (nonLeaders) {
            bool faced = false;
            for (const CStackEntry* e = GetStack(c, r); e && !faced; e = e->m_next) {
                // Attackers are on the flank when no defending combat unit that has yet to melee
                // has their hex in its arc. Hexes that hold just committed leaders are not tested,
                // and the bonus is given once however many hexes qualify.
                faced = e->IsCombatUnit() && !e->HasFlags(kMeleedFlag) &&
                        IsInDirectionArc(m_defendingHex, e->m_facing, next);
            }
            flank = flank || !faced;
        }
    }
    // Example: none has fired (10), on foot (0), one hex on the flank (20), terrain -10, fatigue
    // level 2 (-20), with a leader (10) makes 10.
    long long modifier = (fired ? 0 : 10) + (suitable ? 10 : 0) + (flank ? 20 : 0) +
                         static_cast<long long>(lowest) - 10LL * fatigue +
                         (m_attack.m_hasLeader ? 10 : 0);
    if ((m_optionalRules & kQualityMeleeModifiersRule) != 0) {
        // The worst unit decides, and a quality of 3 or 4 changes nothing.
        if (m_attack.m_worstQuality <= 2) {
            modifier -= 10;
        } else if (m_attack.m_worstQuality > 4) {
            modifier += 10;
        }
    }
    return SaturateToInt(modifier);
}

int CBattleMelee::GetDefenceModifier() const {
    int modifier = m_defence.m_hasLeader ? 10 : 0;
    if ((m_optionalRules & kQualityMeleeModifiersRule) != 0) {
        if (m_defence.m_worstQuality <= 2) {
            modifier -= 10;
        } else if (m_defence.m_worstQuality >= 5) {
            modifier += 10;
        }
    }
    return modifier;
}

CText CBattleMelee::GetOddsText() {
    CText ready = GetMeleeReadiness();
    if (!ready.IsEmpty()) {
        return ready;
    }
    // Fog is tested before the force, so that the text "Automatic victory" does not give away an
    // undefended hex.
    if (IsFogOfWar(0) || IsFogOfWar(1)) {
        return "Unknown melee odds (FOW)";
    }
    if (m_defence.m_force == 0) {
        return "Automatic victory";
    }
    return "Melee odds: " + Num(m_attack.m_force) + " to " + Num(m_defence.m_force) + ", " +
           "Modifier of " + Num(GetAttackModifier()) + "/" + Num(GetDefenceModifier());
}

// --- Resolution ------------------------------------------------------------------------------

void CBattleMelee::ClearMelee() {
    // With no hex declared there are no committed units to release.
    if (!m_defendingHex.IsNone()) {
        // The flags must go before m_defendingHex is reset, since that hex is what leads to the
        // committed units. The defending hex itself is not swept, which is why Advance clears the
        // flags of the units it moves there.
        for (int d : kDirections) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, m_defendingHex.m_column, m_defendingHex.m_row, next)) {
                ClearEntryFlags(next.m_column, next.m_row, kMeleeAttackerFlag);
            }
        }
    }
    m_defendingHex = CHexLocation::None();
    m_defence = CMeleeForce();
    m_attack = CMeleeForce();
    m_attackingStrength = 0;
    m_gunHex = CHexLocation::None();
    m_gunUnit = nullptr;
    m_attackersCommitted = false;
}

int CBattleMelee::ShareLosses(const std::vector<std::pair<CHexLocation, CStackEntry*>>& units,
                              int loss, int count, bool defending, bool defeated) {
    // A count of 0 is raised to 1 to keep the division valid.
    const int n = std::max(1, count);
    // Each unit draws up to about twice an even share, so the average comes near the even share. A
    // loss of 100 over 4 units gives a share of 50: draws of 50, 40 and 30 become 50, 40 and 10,
    // and the fourth unit loses nothing.
    const long long share = 2LL * loss / n;
    // Guns lost: the strength point is a divisor from the data.
    const int menPerGun = std::max(1, m_parameters.GetStrengthPoint() / 3);
    long long sum = 0;
    int k = 0;
    for (const auto& [hex, entry] : units) {
        ++k;
        long long d = static_cast<long long>(RandomReal() * static_cast<double>(share + 1));
        if (sum + d > loss || k == n) {
            d = loss - sum;
        }
        const bool artillery = entry->IsArtilleryOrGun();
        // Men are turned into guns by rounding up, so even a small loss costs a gun. With a
        // strength point of 50, menPerGun is 16 and a loss of 20 takes 2 guns.
        long long lost = artillery ? (d + menPerGun - 1) / menPerGun : d;
        // A unit cannot lose more than it has. For units other than artillery just the men really
        // lost enter the sum, so later units can take up the excess, and the total returned may be
        // below the loss asked for.
        if (lost > entry->m_strength) {
            lost = entry->m_strength;
            d = artillery ? lost * m_parameters.GetStrengthPoint() : lost;
        }
        const int men = SaturateToInt(d);
        // Fatigue grows with the men lost, from about one to three times their number, and the
        // losing side tires more. At a tiredness of 40 a defeated defender takes 80 and one that
        // holds 60; attackers take 60 when they win and 80 when they fail.
        const long long tiredness = men + static_cast<long long>(RandomReal() * (2.0 * men + 1));
        if (defending) {
            if (defeated) {
                TakeFireFatigueWithCheck(*entry, SaturateToInt(2 * tiredness));
            } else if (ChanceOf(men, 6)) {
                TakeFireFatigueWithCheck(*entry, SaturateToInt(3 * tiredness / 2));
            } else {
                TakeFireFatigue(*entry, SaturateToInt(3 * tiredness / 2));
            }
        } else {
            TakeFireFatigue(*entry, SaturateToInt(defeated ? 3 * tiredness / 2 : 2 * tiredness));
        }
        entry->m_strength -= static_cast<int>(lost);
        // The loss is recorded before a spent unit is eliminated, as the entry is still needed for
        // it. Walking the prepared list instead of the stack lets entries disappear during the
        // loop.
        AddLosses(entry->m_unit, hex.m_column, hex.m_row, static_cast<int>(lost));
        if (entry->m_strength <= 0) {
            EliminateEntry(hex.m_column, hex.m_row, entry);
        }
        sum += d;
    }
    return SaturateToInt(sum);
}

CText CBattleMelee::LeaderCasualties(bool defenders, bool attackers) {
    const int base = m_parameters.GetLossBase();
    CText lines;
    // The results are tried in the order wound, kill, capture, and the first that applies ends the
    // matter, so a leader suffers at most one of them.
    const auto fate = [&](CStackEntry& leader, CHexLocation hex, int wound, int kill, int capture) {
        const int side = leader.GetSide();
        int kind = -1;
        if (wound <= m_parameters.GetLeaderLoss(side, CParameterData::kMeleeWound)) {
            lines += "Wounded: " + leader.GetName() + "\n";
            kind = kWounded;
        } else if (kill <= m_parameters.GetLeaderLoss(side, CParameterData::kMeleeKill)) {
            lines += "Killed: " + leader.GetName() + "\n";
            kind = kKilled;
        } else if (capture <= m_parameters.GetLeaderLoss(side, CParameterData::kMeleeCapture)) {
            lines += "Captured: " + leader.GetName() + "\n";
            kind = kCaptured;
        }
        if (kind >= 0) {
            AddLossRecord(leader, hex.m_column, hex.m_row, kind);
        }
        return kind >= 0;
    };
    std::vector<std::pair<CHexLocation, CStackEntry*>> hit;
    if (defenders) {
        for (CStackEntry* e = GetStack(m_defendingHex.m_column, m_defendingHex.m_row); e;
             e = e->m_next) {
            if (!e->IsLeader()) {
                continue;
            }
            // The draws go into variables because C++ does not fix the order in which arguments
            // are evaluated; this way each draw belongs to a definite result.
            const int b = RandomInt(base);
            const int c = RandomInt(base);
            const int d = RandomInt(base);
            if (fate(*e, m_defendingHex, b, c, d)) {
                hit.emplace_back(m_defendingHex, e);
            }
        }
    }
    if (attackers) {
        for (const auto& [hex, e] : Committed()) {
            if (!e->IsLeader()) {
                continue;
            }
            // One draw serves all three tests here, so a kill needs a limit above that of a wound,
            // and a capture one above both. With limits of 2, 4 and 5, a draw of 4 kills and a
            // draw of 5 captures.
            const int d = RandomInt(base);
            if (fate(*e, hex, d, d, d)) {
                hit.emplace_back(hex, e);
            }
        }
    }
    // Removal waits until both loops are done, because it would break the walk along the stack.
    // Wounded leaders leave the map as well. Positions are looked up anew for each leader, since
    // an earlier removal shifts those behind it.
    for (const auto& [hex, e] : hit) {
        RemoveEntries(hex.m_column, hex.m_row,
                      PositionsOf(m_stacks.At(hex.m_column, hex.m_row), {e}));
    }
    return lines.IsEmpty() ? CText() : "Leader casualties:\n" + lines;
}

CText CBattleMelee::Capture(int& captured) {
    const int c = m_defendingHex.m_column;
    const int r = m_defendingHex.m_row;
    CText names;
    std::vector<CStackEntry*> taken;
    // No side is tested, so this must run before Advance brings the attackers into the hex, or
    // they would be captured too. Supply wagons are passed over and left to CaptureSupply.
    for (CStackEntry* e = GetStack(c, r); e; e = e->m_next) {
        if (!e->IsLeader() && !e->IsCombatUnit() && !e->IsGun()) {
            continue;
        }
        names += e->GetName() + "\n";
        if (e->IsArtilleryUnit()) {
            const int side = e->GetSide();
            UseArtilleryAmmunition(side, m_parameters.GetArtilleryAmmoLoss(side));
        }
        if (e->IsLeader()) {
            AddLossRecord(*e, c, r, kCaptured);
        }
        taken.push_back(e);
    }
    captured = static_cast<int>(taken.size());
    if (taken.empty()) {
        return CText();
    }
    EliminateEntries(c, r, PositionsOf(m_stacks.At(c, r), taken));
    return "Defending units captured and removed:\n" + names;
}

CText CBattleMelee::CaptureSupply() {
    const int c = m_defendingHex.m_column;
    const int r = m_defendingHex.m_row;
    // The wagons join the capturing side's own train.
    COobNode* train = m_oob.GetSupplyWagon(m_clock.m_side);
    int count = 0;
    for (CStackEntry* e = GetStack(c, r); e; e = e->m_next) {
        if (!e->IsSupplyWagon() || e->GetSide() == m_clock.m_side) {
            continue;
        }
        // The loss has to be booked before ReplaceUnit, while the entry still belongs to the
        // losing side's unit. It covers the full strength, although half of it lives on with the
        // captor.
        AddLosses(e->m_unit, c, r, e->m_strength);
        if (train) {
            m_stacks.ReplaceUnit(c, r, *e, train);
        }
        // The captor gets half the wagon's strength, rounded down but at least 1: 5 becomes 2, and
        // 1 stays 1.
        e->m_strength = std::max(1, e->m_strength / 2);
        ++count;
    }
    return count > 0 ? Num(count) + " supply units captured\n" : CText();
}

void CBattleMelee::Advance() {
    const int c = m_defendingHex.m_column;
    const int r = m_defendingHex.m_row;
    std::vector<std::pair<CHexLocation, std::vector<CStackEntry*>>> moving;
    for (const auto& [hex, entry] : Committed()) {
        // Groups the entries by hex so that each hex moves in one step; positions worked out for a
        // stack would no longer fit after part of it had left.
        if (moving.empty() || moving.back().first != hex) {
            moving.emplace_back(hex, std::vector<CStackEntry*>());
        }
        moving.back().second.push_back(entry);
    }
    for (auto& [hex, entries] : moving) {
        for (CStackEntry* entry : entries) {
            // The mark has to go before the move: ClearMelee looks only at the hexes around the
            // defender, and a unit that had arrived with it would keep it.
            entry->ClearFlags(kMeleeAttackerFlag);
        }
        CSelection selection = PositionsOf(m_stacks.At(hex.m_column, hex.m_row), entries);
        MoveEntries(hex.m_column, hex.m_row, c, r, selection);
    }
    SpotAdjacentEnemies(c, r, m_clock.m_side);
}

CText CBattleMelee::Overrun() {
    int captured = 0;
    CText report = Capture(captured);
    if (captured == 0) {
        report = "Defending hex overrun\n";
    }
    report += CaptureSupply();
    // Marked before Advance, because afterwards Committed no longer finds these units.
    for (const auto& [hex, entry] : Committed()) {
        entry->SetFlags(kMeleedFlag);
    }
    Advance();
    // Comes before ClearMelee, which forgets the hex.
    ClearFiredOn(m_defendingHex.m_column, m_defendingHex.m_row);
    ClearMelee();
    return m_resultsOnMap ? CText("Overrun") : report;
}

CText CBattleMelee::ResolveMeleeOdds() {
    // Both modifiers are taken before the losses, since the fatigue, casualties and marks that
    // follow would change them.
    const int attackModifier = GetAttackModifier();
    const int defenceModifier = GetDefenceModifier();
    // The forces as they stood before the losses; the report gives them.
    const CMeleeForce attack = m_attack;
    const CMeleeForce defence = m_defence;
    const MeleeLosses losses = RollMeleeLosses(attack, defence, attackModifier, defenceModifier);
    const bool defeated = losses.m_defeated;
    // The defenders that have not meleed yet share their loss.
    const CHexLocation hex = m_defendingHex;
    std::vector<std::pair<CHexLocation, CStackEntry*>> defenders;
    for (CStackEntry* e = GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
        // This list must be built before MarkMeleed, which marks each defender in the hex and
        // would leave it empty.
        if (e->IsCombatUnit() && !e->HasFlags(kMeleedFlag)) {
            defenders.emplace_back(hex, e);
        }
    }
    const int lossD =
        ShareLosses(defenders, SaturateToInt(losses.m_toDefender), defence.m_count, true, defeated);
    // The attackers share their losses.
    std::vector<std::pair<CHexLocation, CStackEntry*>> attackers;
    for (const auto& member : Committed()) {
        if (member.second->IsCombatUnit()) {
            attackers.push_back(member);
        }
    }
    const int lossA =
        ShareLosses(attackers, SaturateToInt(losses.m_toAttacker), attack.m_count, false, defeated);
    // The defenders are disrupted and marked as meleed.
    MarkMeleed(losses.m_wipedOut);
    // Leader casualties.
    const CText casualties = LeaderCasualties(lossD > 0, lossA > 0);
    // A defeated defender retreats and the attackers may advance.
    const CText outcome = defeated ? DefeatDefender() : CText();
    // The melee ends; the short text for the map, or the whole report.
    ClearMelee();
    if (m_resultsOnMap) {
        return Num(lossA) + " Attacker, " + Num(lossD) + " Defender";
    }
    CText report = "Loss of " + Num(lossD) + " to defender and " + Num(lossA) + " to attacker\n";
    report += defeated ? "Defender defeated\n" : "Attacker fails to take hex\n";
    report += "Attack force of " + Num(attack.m_force) +
              (attack.m_hasLeader ? " (with leader)" : "") + "\n";
    report += "Defend force of " + Num(defence.m_force) +
              (defence.m_hasLeader ? " (with leader)" : "") + "\n";
    report += "Modifier of " + Num(attackModifier) + "/" + Num(defenceModifier) + "\n";
    return report + casualties + outcome;
}

// Each side's loss is rolled from the other side's force and modifier. Returns both losses,
// whether the defender is defeated and whether the attack was wiped out; nothing on the map
// changes here.
CBattleMelee::MeleeLosses CBattleMelee::RollMeleeLosses(const CMeleeForce& attack,
                                                        const CMeleeForce& defence,
                                                        int attackModifier, int defenceModifier) {
    const CHexLocation hex = m_defendingHex;
    const int attackerSide = m_clock.m_side;
    const int defenderSide = GetOccupyingSide(hex.m_column, hex.m_row);
    // The loss rolls of both sides.
    long long toAttacker = CParameterData::RollMeleeLossHigh(defence.m_force, defenceModifier);
    long long toDefender = CParameterData::RollMeleeLossLow(attack.m_force, attackModifier);
    if ((m_optionalRules & kOptionalMeleeResultsRule) != 0) {
        // Under this rule each loss is the mean of two rolls, which makes extreme results rarer:
        // 30 and 41 give 35.
        toAttacker =
            (toAttacker + CParameterData::RollMeleeLossHigh(defence.m_force, defenceModifier)) / 2;
        toDefender =
            (toDefender + CParameterData::RollMeleeLossLow(attack.m_force, attackModifier)) / 2;
    }
    // Who is defeated, and the factors on the losses.
    bool defeated = toDefender > toAttacker;
    if (attack.m_allMounted && defence.m_allMounted) {
        toDefender = Scale(SaturateToInt(toDefender), 1, 4);
        toAttacker = Scale(SaturateToInt(toAttacker), 1, 4);
    }
    if (defence.m_allWeak && !attack.m_allWeak && defeated) {
        toDefender /= 2;
    }
    if (!defeated) {
        toDefender = std::min<long long>(toDefender, attack.m_force);
    }
    bool wipedOut = false;
    // An attack that loses its whole force cannot take the hex, whatever it did to the defender.
    // The test uses the loss as it stands before ApplyAdvantage.
    if (toAttacker >= attack.m_force) {
        defeated = false;
        wipedOut = true;
    }
    // The advantage moves the losses.
    toDefender = ApplyAdvantage(SaturateToInt(toDefender), defence.m_force, defenderSide);
    toAttacker = ApplyAdvantage(SaturateToInt(toAttacker), attack.m_force, attackerSide);
    // A defender who ends up without loss is not driven out. This has to come last, since the
    // steps above can bring the loss down to 0.
    if (toDefender == 0) {
        defeated = false;
    }
    return MeleeLosses{toAttacker, toDefender, defeated, wipedOut};
}

void CBattleMelee::MarkMeleed(bool wipedOut) {
    const CHexLocation hex = m_defendingHex;
    const bool firedOn = IsFiredOn(hex.m_column, hex.m_row);
    for (CStackEntry* e = GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
        // Routed units are not disrupted on top, and defenders who wiped out the attack keep their
        // order. The melee mark below goes to each entry, wagons included, so that
        // HasDefendersToMeet can refuse a second melee here.
        if (!wipedOut && !e->HasFlags(kRoutedFlag) &&
            (e->IsLeader() || e->IsCombatUnit() || e->IsGun())) {
            // Disrupt would also drop a melee mark; defenders carry none.
            e->Disrupt();
        }
        e->SetFlags(kMeleedFlag);
    }
    for (const auto& [at, e] : Committed()) {
        // Attackers on a hex marked as fired on are spared disruption. For the others the flag is
        // set directly, because Disrupt would drop the committed mark that LeaderCasualties and
        // Advance still need.
        if (!firedOn) {
            // The committed mark stays until the advance.
            e->SetFlags(kDisruptedFlag);
        }
        e->SetFlags(kMeleedFlag);
    }
}

CText CBattleMelee::DefeatDefender() {
    const CHexLocation hex = m_defendingHex;
    CText outcome;
    CSelection group;
    // Positions in a selection count from 1, and skipped entries such as wagons still use up a
    // number.
    int position = 1;
    for (const CStackEntry* e = GetStack(hex.m_column, hex.m_row); e; e = e->m_next, ++position) {
        if (e->IsLeader() || e->IsCombatUnit() || e->IsGun()) {
            group.push_back(position);
        }
    }
    if (!group.empty()) {
        outcome += RetreatAfterMelee(hex.m_column, hex.m_row, group, 1, true);
    }
    int captured = 0;
    // The retreat comes first, so Capture takes just those who could not get away. The hex must be
    // emptied of them before the attackers advance into it.
    outcome += Capture(captured);
    outcome += CaptureSupply();
    Advance();
    return outcome;
}

CText CBattleMelee::ResolveMelee() {
    CText ready = GetMeleeReadiness();
    if (!ready.IsEmpty()) {
        return ready;
    }
    // A melee cannot be taken back, whatever its outcome. A snapshot taken before it (of a hex
    // the attackers came from, of the hex the defenders retreat into, or of the defending hex
    // after a refused order there) would bring that hex back without the losses, the retreat
    // and the advance: units would stand in two places at once, fight on with the strength they
    // had, reappear after their elimination, or vanish with the freed snapshot. Without
    // snapshots there is nothing to discard, and the trail marks of routed units stay.
    if (!m_snapshots.IsEmpty()) {
        ClearUndo();
    }
    // Done after the readiness test, so a refused order changes nothing. The attacked units are no
    // longer held in place, whichever way the melee ends.
    ClearEntryFlags(m_defendingHex.m_column, m_defendingHex.m_row, kFixedFlag);
    return m_defence.m_force == 0 ? Overrun() : ResolveMeleeOdds();
}
