/*
 * Decides whether units may fire, computes what their fire is worth and applies the results to the
 * target hex. CheckDirectFire and CheckIndirectFire run the chain of checks and answer an empty
 * text or the refusal left in m_fireRefusal. ResolveFire and ResolveIndirectFire do not repeat
 * those checks, so a caller makes them first. Resolution goes from fire value and modifiers to a
 * loss roll, then to casualties, fatigue and leader checks, and uses ammunition last, because that
 * step sets flags the fire values read. The firing and target hexes and counter positions are kept
 * as members for display.
 */
#include "engine/battle/BattleFire.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"
#include "engine/battle/RuleReports.h"

namespace {

// Men a gun when small arms fire at artillery.
constexpr int kMenPerGunForSmallArms = 25;
// Artillery fire value per gun.
constexpr int kArtilleryFactor = 50;
// Only artillery hurts a gun, at this fraction of its value.
constexpr int kAgainstGunDivisor = 20;
// Strengths and table values come from files. A product beyond this size stays beyond the range
// of int through every factor that follows (together they shrink it at most 640-fold), so it is
// held here, where the factors cannot overflow, without changing any answer.
constexpr long long kFireValueBound = 1LL << 41;

// " hex" or " hexes" after a count.
CText HexCount(int count) {
    return CText(std::to_string(count) + (count == 1 ? " hex" : " hexes"));
}

// A factor of the fire value: v becomes numerator x v / denominator; a positive value never
// falls below 1, a value that was not positive stays as it comes out.
long long ApplyFactor(long long value, int numerator, int denominator) {
    // Division drops the fraction at each factor: 3 x 3 / 4 gives 2, and 1 x 1 / 2 would give 0
    // but is held at 1.
    const long long result = value * numerator / denominator;
    return value > 0 && result <= 0 ? 1 : result;
}

// "n Man", "n Men", "n Gun", "n Guns".
CText LossWord(int loss, bool guns) {
    const char* word = guns ? (loss == 1 ? " Gun" : " Guns") : (loss == 1 ? " Man" : " Men");
    return CText(std::to_string(loss) + word);
}

}  // namespace

CBattleFire::~CBattleFire() = default;

// Answers false so that a check can return it directly. The text is stored only when a report was
// asked for; after a silent check m_fireRefusal still holds an older reason.
bool CBattleFire::RefuseFire(const CText& text) {
    if (m_fireReport) {
        m_fireRefusal = text;
    }
    return false;
}

bool CBattleFire::RefuseFire(const char* text) {
    if (m_fireReport) {
        m_fireRefusal = text;
    }
    return false;
}

// --- Checks ----------------------------------------------------------------------------------

bool CBattleFire::CanUnitFire(const CStackEntry& entry, bool report) {
    m_fireReport = report;
    const char* refusal = GetUnitFireRefusal(entry);
    return refusal == nullptr || RefuseFire(refusal);
}

// The tests run in a fixed order and the first that applies gives the reason, so moving one
// changes which text the player sees. Null means that the unit may fire.
const char* CBattleFire::GetUnitFireRefusal(const CStackEntry& entry) const {
    const int phase = m_clock.m_phase;
    const bool ownTurn = entry.GetSide() == m_clock.m_side;
    const bool artillery = entry.IsArtilleryOrGun();
    // In phased play only in the fire phases (guns in melee too, under their rule).
    if (IsPhasedPlay() && phase != kDefensiveFirePhase && phase != kOffensiveFirePhase &&
        !(phase == kMeleePhase && artillery && (m_optionalRules & kQuarrishCannonRule) != 0)) {
        return "Cannot fire on units except in fire phases";
    }
    // Ammunition, fire already given, melee, rout and formation.
    if (entry.HasFlags(kLowAmmoFlag) && ownTurn && phase != kDefensiveFirePhase) {
        return "Units low on ammo cannot fire during their turn";
    }
    if (entry.HasFlags(kNoAmmoFlag)) {
        return "Units with no ammo cannot fire";
    }
    // The mark of having fired counts only in the unit's own turn, so it does not stop fire in the
    // other side's turn.
    if (entry.HasFlags(kFiredFlag) && ownTurn) {
        return "Cannot fire using unit that has already fired";
    }
    if (entry.HasFlags(kMeleedFlag)) {
        return "Unit that has meleed cannot fire";
    }
    if (entry.HasFlags(kRoutedFlag)) {
        return "Routed units cannot fire";
    }
    if (entry.IsMountedCavalry()) {
        return "Mounted cavalry cannot fire";
    }
    // The same flag means limbered for artillery and column for the rest, so the artillery test
    // has to come before the general one.
    if (artillery && entry.HasFlags(kFormationFlag)) {
        return "Limbered artillery cannot fire";
    }
    if (entry.HasFlags(kFormationFlag)) {
        return "Units in column cannot fire";
    }
    if (entry.HasFlags(kDismountingFlag)) {
        return "Dismounting cavalry cannot fire";
    }
    // Artillery needs its side's ammunition.
    const int side = entry.GetSide();
    // The ammunition array has two places, so the side is checked before it is used as an index.
    if (artillery && (side == 0 || side == 1) &&
        m_artilleryAmmunition[static_cast<std::size_t>(side)] == 0) {
        return "No artillery ammunition";
    }
    // Guns are exempt here and may move and fire; for artillery units any movement used rules fire
    // out.
    if (artillery && !entry.IsGun() && entry.m_movementUsed != 0) {
        return "Artillery cannot move and fire in same turn";
    }
    if (entry.IsSupplyWagon()) {
        return "Supply wagons cannot fire";
    }
    return nullptr;
}

// Checks one unit against one target: weapon and light first, then the unit's own state, then
// facing, and range last. The line of sight belongs to CanFireFromHex and is not looked at here.
bool CBattleFire::CanUnitFireAt(const CStackEntry& entry, CHexLocation firing, CHexLocation target,
                                bool indirect, bool report) {
    m_fireReport = report;
    const int range = HexDistance(firing, target);
    // Indirect fire needs its weapon; by night only next to the target.
    if (indirect && !HasIndirectFireWeapon(entry.m_unit, firing.m_column, firing.m_row)) {
        return RefuseFire("Only Ships and Indirect Fire weapons can fire indirect");
    }
    if (!indirect && range > 1 && !IsDaylight()) {
        return RefuseFire("Cannot fire more than one hex during night turns");
    }
    // The unit may fire at all.
    if (!CanUnitFire(entry, report)) {
        return false;
    }
    // A ship on open water turns its broadside as it likes.
    if ((entry.IsCombatUnit() || (entry.IsGun() && !IsOpenWater(firing.m_column, firing.m_row))) &&
        !IsInDirectionArc(firing, entry.m_facing, target)) {
        return RefuseFire("Firing unit is not facing target");
    }
    // The weapon reaches the target.
    const char weapon = entry.m_unit ? entry.m_unit->GetWeapon() : ' ';
    // A blank weapon skips the range test altogether. For the others a table value of 0 at this
    // range means that it cannot reach.
    if (weapon != ' ' && m_parameters.GetFireValue(weapon, range) == 0) {
        if (!m_fireReport) {
            return false;  // the silent check needs no reason
        }
        // With a longest range of 5 and a target at 7 the text says exceeded by 2 hexes; with a
        // shortest range of 3 and a target at 1 it says lacking by 2 hexes.
        const int longest = GetMaxRange(weapon);
        if (range > longest) {
            return RefuseFire("Range of weapon exceeded by " + HexCount(range - longest));
        }
        const int shortest = GetMinRange(weapon);
        if (shortest - range > 0) {
            return RefuseFire("Range of weapon lacking by " + HexCount(shortest - range));
        }
        return RefuseFire("Error: weapon type is not defined in parameter data");
    }
    return true;
}

bool CBattleFire::CanFireFromHex(CHexLocation firing, CHexLocation target, bool report) {
    m_fireReport = report;
    if (!HexHasVisibleUnits(target.m_column, target.m_row)) {
        return RefuseFire("Target hex is empty");
    }
    // Strength and counters are separate limits, and passing either one stops fire from the hex.
    // Leaders do not count toward the counters.
    if (GetHexStrength(firing.m_column, firing.m_row) > m_parameters.GetMaxStacking() ||
        CountNonLeaders(firing.m_column, firing.m_row) > m_parameters.GetMaxCounters()) {
        return RefuseFire("Cannot fire from over-stacked hex");
    }
    if (!CheckLineOfSight(firing.m_column, firing.m_row, target.m_column, target.m_row, report)) {
        // GetLosText is read after CheckLineOfSight has run, so that the refusal carries the
        // reason from this very check.
        return RefuseFire(GetLosText());
    }
    return true;
}

// One unit that cannot fire refuses the whole selection, with that unit's reason. The cheap tests
// on selection, phase and side come before the line of sight and the units.
bool CBattleFire::CanFire(CHexLocation firing, CHexLocation target, const CSelection& selection,
                          bool indirect, bool report) {
    m_fireReport = report;
    // Firers selected, in a fire phase, of the side to move.
    if (selection.empty()) {
        return RefuseFire("No units have been selected to fire");
    }
    if (IsPhasedPlay() && m_clock.m_phase != kDefensiveFirePhase &&
        m_clock.m_phase != kOffensiveFirePhase) {
        return RefuseFire("Cannot fire on units except in fire phases");
    }
    if (!IsHeldBy(firing.m_column, firing.m_row, m_clock.m_side)) {
        return RefuseFire("Cannot fire using units from other side");
    }
    // The line of fire.
    if (!indirect && !CanFireFromHex(firing, target, report)) {
        return false;
    }
    // Valid firers, at least one of them able to fire.
    if (!IsValidSelection(firing.m_column, firing.m_row, selection)) {
        return RefuseFire("No valid firing units have been selected");
    }
    bool anyFirer = false;
    for (const CStackEntry* entry : ResolveSelection(firing.m_column, firing.m_row, selection)) {
        // Leaders may be part of the selection without blocking it, but a selection of leaders
        // alone has no firer and is refused below.
        if (entry->IsLeader()) {
            continue;
        }
        if (!CanUnitFireAt(*entry, firing, target, indirect, report)) {
            return false;
        }
        anyFirer = true;
    }
    m_fireReport = report;
    return anyFirer || RefuseFire("No valid firing units have been selected");
}

CText CBattleFire::CheckDirectFire(CHexLocation firing, CHexLocation target,
                                   const CSelection& selection) {
    // The report is switched on, so a refusal in this call has written its own text and no older
    // one is returned.
    return CanFire(firing, target, selection, false, true) ? CText() : m_fireRefusal;
}

CText CBattleFire::CheckIndirectFire(CHexLocation firing, CHexLocation target,
                                     const CSelection& selection) {
    return CanFire(firing, target, selection, true, true) ? CText() : m_fireRefusal;
}

// Answers whether this fire has to be indirect: each selected entry, leaders included, needs the
// weapon, and the target must be out of sight. With a clear line of sight the answer is false.
bool CBattleFire::CanFireIndirect(const CSelection& selection, CHexLocation firing,
                                  CHexLocation target) {
    const std::vector<CStackEntry*> entries =
        ResolveSelection(firing.m_column, firing.m_row, selection);
    if (entries.empty()) {
        return false;
    }
    for (const CStackEntry* entry : entries) {
        if (!HasIndirectFireWeapon(entry->m_unit, firing.m_column, firing.m_row)) {
            return false;
        }
    }
    return !HasLineOfSight(firing, target);
}

// --- Values ----------------------------------------------------------------------------------

int CBattleFire::GetMaxRange(char weapon) const {
    for (int range = CParameterData::kMaxRange; range >= 1; --range) {
        if (m_parameters.GetFireValue(weapon, range) != 0) {
            return range;
        }
    }
    // A weapon with no value at any range gets 0 here and the full table range from GetMinRange,
    // so the two together describe an empty span.
    return 0;
}

int CBattleFire::GetMinRange(char weapon) const {
    for (int range = 1; range <= CParameterData::kMaxRange; ++range) {
        if (m_parameters.GetFireValue(weapon, range) != 0) {
            return range;
        }
    }
    return CParameterData::kMaxRange;
}

// The fire value is strength times the table value, passed through the factors in turn. Each one
// truncates, so their order matters: strength 100 at table value 3 gives 300, disrupted 150, after
// movement 75, in the other side's turn 37, and doubled as first fire 74. Doubling before the last
// halving would have given 75.
int CBattleFire::GetFireValue(const CStackEntry& firer, const CStackEntry* target,
                              int range) const {
    if (!firer.m_unit) {
        return 0;
    }
    const bool artillery = firer.IsArtilleryOrGun();
    // Two ints are multiplied in 64 bits, where the product always fits, and clamped before
    // further factors are applied.
    long long value = std::clamp(static_cast<long long>(firer.m_strength) *
                                     m_parameters.GetFireValue(firer.m_unit->GetWeapon(), range),
                                 -kFireValueBound, kFireValueBound);
    if (artillery) {
        value *= kArtilleryFactor;
    }
    if (firer.HasFlags(kDisruptedFlag)) {
        value = ApplyFactor(value, 1, 2);
    }
    if (firer.m_movementUsed != 0) {
        value = ApplyFactor(value, 1, 2);
    }
    if (firer.IsDismountedCavalry()) {
        value = ApplyFactor(value, 3, 4);
    }
    // Fire by the side that is not moving counts half.
    if (firer.GetSide() != m_clock.m_side) {
        value = ApplyFactor(value, 1, 2);
    }
    // First fire by small arms counts double. UseAmmunition sets this flag on combat units, so the
    // doubling lasts only until their first fire is resolved.
    if (!artillery && !firer.HasFlags(kHasFiredFlag)) {
        value = ApplyFactor(value, 2, 1);
    }
    // A gun target is the one case where a positive value may fall to 0: an artillery value of 19
    // divided by 20 does nothing. Small arms get 0 outright.
    if (target && target->IsGun()) {
        value = artillery ? value / kAgainstGunDivisor : 0;
    } else if (target && target->IsSupplyWagon()) {
        value *= 2;
    }
    return SaturateToInt(value);
}

int CBattleFire::GetFirerModifier(const CStackEntry& firer) const {
    int modifier = 0;
    switch (GetFatigueLevel(firer)) {
        case 1:
            modifier = -10;
            break;
        case 2:
            // The heavier penalty needs fatigue exactly at the maximum, where AddFatigue stops it;
            // below that, level 2 costs 20.
            modifier = firer.m_fatigue == m_parameters.GetMaxFatigue() ? -40 : -20;
            break;
        default:
            break;
    }
    if (firer.IsArtilleryOrGun()) {
        // Only the fatigue part is doubled, since quality is added afterwards: worn-out artillery
        // at the maximum fires at -80.
        modifier *= 2;
    }
    if ((m_optionalRules & kQualityFireModifiersRule) != 0 &&
        (firer.IsInfantry() || firer.IsCavalry())) {
        const int quality = firer.m_unit->GetQuality();
        // Quality 3 and 4 change nothing; 5 and up adds 10, 2 and below takes 10 off.
        if (quality > 4) {
            modifier += 10;
        } else if (quality < 3) {
            modifier -= 10;
        }
    }
    return modifier;
}

int CBattleFire::GetTerrainModifier(CHexLocation firing, CHexLocation target,
                                    const CStackEntry& entry) const {
    const int c = target.m_column;
    const int r = target.m_row;
    long long modifier = m_parameters.GetTerrainModifier(m_map.GetTerrain(c, r));
    // The target's hexsides that face the firer: the opposites of the one or two directions
    // toward the target, each counted once.
    const CDirectionPair toward = DirectionsToward(firing, target);
    CHexDirection facing(0);
    // A target that lies between two directions is shielded by two of its hexsides. An unused
    // second direction is not single and is passed over, and merging into one set keeps a repeated
    // direction from counting twice.
    for (const CHexDirection d : {toward.m_first, toward.m_second}) {
        if (d.IsSingle()) {
            AddDirections(facing, d.Opposite());
        }
    }
    const bool stood = entry.m_movementUsed == 0;
    for (int d : kDirections) {
        if (!CHexDirection(d).IsIn(facing)) {
            continue;
        }
        for (int feature = 0; feature < CParameterData::kFeatureCount; ++feature) {
            // A unit that has moved loses the cover of hexside features except the embankment.
            // Breastworks below help it whether it moved or not.
            if (CHexDirection(d).IsIn(m_map.GetHexsides(c, r, feature)) &&
                (feature == kEmbank || stood)) {
                modifier += m_parameters.GetFeatureModifier(feature);
            }
        }
        if (CHexDirection(d).IsIn(GetBreastworks(c, r))) {
            modifier += m_parameters.GetBreastworksModifier();
        }
    }
    // Only a target above the firer gains, and two levels are the most that count: 5 levels up
    // gives 2 times the elevation modifier. Firing downhill changes nothing.
    const long long rise = static_cast<long long>(m_map.GetElevation(c, r)) -
                           m_map.GetElevation(firing.m_column, firing.m_row);
    if (rise > 0) {
        modifier += std::min(rise, 2LL) * m_parameters.GetElevationModifier();
    }
    return SaturateToInt(modifier);
}

// Adds the target's formation and facing to the terrain. It is more than a query: it can mark the
// target as flanked, so calling it for a preview would leave that flag behind.
int CBattleFire::GetFireModifier(CHexLocation firing, CHexLocation target, CStackEntry& entry) {
    long long modifier = GetTerrainModifier(firing, target, entry);
    if (entry.IsCavalry() && entry.HasFlags(kFormationFlag | kDismountingFlag)) {
        modifier += m_parameters.GetCavalryModifier();
    }
    if ((entry.IsInfantry() || entry.IsArtilleryUnit()) && entry.HasFlags(kFormationFlag)) {
        modifier += m_parameters.GetEnfiladeModifier();
    }
    // The arc is tested from the target toward the firer, the reverse of the check made for a
    // firing unit. This case needs the formation flag clear and the one above needs it set, so the
    // enfilade modifier is added at most once.
    if (!entry.HasFlags(kFormationFlag) && !IsInDirectionArc(target, entry.m_facing, firing)) {
        entry.SetFlags(kFlankedFlag);
        modifier += m_parameters.GetEnfiladeModifier();
    }
    return SaturateToInt(modifier);
}

int CBattleFire::GetFireLoss(int value, int modifier) const {
    const int loss = CParameterData::RollFireLoss(value, modifier);
    if ((m_optionalRules & kOptionalFireResultsRule) == 0) {
        return loss;
    }
    // The optional rule averages two rolls, which evens out extremes; rolls of 3 and 6 give 4.
    // Without the rule the second roll is not drawn.
    const int again = CParameterData::RollFireLoss(value, modifier);
    return SaturateToInt((static_cast<long long>(loss) + again) / 2);
}

// --- Resolution ------------------------------------------------------------------------------

void CBattleFire::MarkFiredOnWhenEmpty(CHexLocation hex) {
    // Asks about the hex as it is now, so callers remove the lost entries first.
    if (m_clock.m_phase == kOffensiveFirePhase && !HexHasVisibleUnits(hex.m_column, hex.m_row)) {
        MarkFiredOn(hex.m_column, hex.m_row);
    }
}

// Each leader in the hex is tested separately, for a wound first and for death only if the wound
// roll misses. Wounded and killed leaders alike leave the map, and their names go into the text
// returned.
CText CBattleFire::CheckLeaderLoss(CHexLocation hex, bool rifle) {
    CText lines;
    std::vector<CStackEntry*> hit;
    for (CStackEntry* entry = GetStack(hex.m_column, hex.m_row); entry; entry = entry->m_next) {
        if (!entry->IsLeader()) {
            continue;
        }
        entry->SetFlags(kReceivedFireFlag);
        const int side = entry->GetSide();
        const int factor = rifle ? 2 : 1;
        const long long wound =
            static_cast<long long>(m_parameters.GetLeaderLoss(side, CParameterData::kFireWound)) *
            factor;
        const long long kill =
            static_cast<long long>(m_parameters.GetLeaderLoss(side, CParameterData::kFireKill)) *
            factor;
        // Both numbers are drawn before either is compared, so a leader uses two draws whatever
        // the outcome.
        const int first = RandomInt(m_parameters.GetLossBase());
        const int second = RandomInt(m_parameters.GetLossBase());
        if (first <= wound) {
            lines += "Wounded: " + entry->GetName() + "\n";
            AddLossRecord(*entry, hex.m_column, hex.m_row, kWounded);
            // Leaders are collected and taken out after the loop, because removing one here would
            // break the chain that the loop follows through m_next.
            hit.push_back(entry);
        } else if (second <= kill) {
            lines += "Killed: " + entry->GetName() + "\n";
            AddLossRecord(*entry, hex.m_column, hex.m_row, kKilled);
            hit.push_back(entry);
        }
    }
    if (!hit.empty()) {
        RemoveEntries(hex.m_column, hex.m_row,
                      PositionsOf(m_stacks.At(hex.m_column, hex.m_row), hit));
        MarkFiredOnWhenEmpty(hex);
    }
    return lines;
}

// One failed roll moves a unit one step down, from supplied to low and from low to none; a unit
// already at none stays there and is not counted. `low` and `out` count the steps for the report.
void CBattleFire::CheckAmmunition(CStackEntry& firer, int& low, int& out) {
    const int side = firer.GetSide();
    const bool artillery = firer.IsArtilleryOrGun();
    const int die = artillery ? m_parameters.GetArtillerySupply(side) : m_parameters.GetAmmoBase();
    const int threshold = artillery ? 1 : m_parameters.GetInfantryAmmoLoss(side);
    // Off turn the die is doubled while the threshold stays, so 2 against a die of 20 becomes 2
    // against 40 and ammunition lasts about twice as long.
    const int roll =
        RandomInt(side == m_clock.m_side ? die : SaturateToInt(2LL * static_cast<long long>(die)));
    if (roll > threshold) {
        return;
    }
    if (!firer.HasFlags(kLowAmmoFlag | kNoAmmoFlag)) {
        firer.SetFlags(kLowAmmoFlag);
        ++low;
    } else if (firer.HasFlags(kLowAmmoFlag)) {
        firer.ClearFlags(kLowAmmoFlag);
        firer.SetFlags(kNoAmmoFlag);
        ++out;
    }
}

// Marks the firers as having fired and charges their ammunition. It must follow the fire values,
// because the flags set here would cancel the doubling for first fire. Entries that are neither
// combat units nor guns pass through untouched.
void CBattleFire::UseAmmunition(const std::vector<CStackEntry*>& firers, CText& ammunition) {
    int low = 0;
    int out = 0;
    CText ships;
    for (CStackEntry* firer : firers) {
        const int side = firer->GetSide();
        if (firer->IsCombatUnit()) {
            firer->SetFlags(kFiredFlag | kExertedFlag | kHasFiredFlag);
            if (firer->IsArtilleryUnit()) {
                // Artillery draws on its side's common stock: one point for each shot in its own
                // turn, and about every second shot otherwise. The random number is drawn only off
                // turn.
                if (side == m_clock.m_side || RandomReal() < 0.5) {
                    UseArtilleryAmmunition(side, 1);
                }
                // Isolated artillery also risks its own ammunition, on top of the point from the
                // stock.
                if (firer->HasFlags(kIsolatedFlag)) {
                    CheckAmmunition(*firer, low, out);
                }
            } else {
                CheckAmmunition(*firer, low, out);
            }
        } else if (firer->IsGun()) {
            firer->SetFlags(kFiredFlag | kExertedFlag);
            // The draw comes before the flag test, so a gun uses one random number even when it
            // has nothing left to lose.
            if (RandomReal() < 0.01 && !firer->HasFlags(kNoAmmoFlag)) {
                if (firer->HasFlags(kLowAmmoFlag)) {
                    firer->ClearFlags(kLowAmmoFlag);
                    firer->SetFlags(kNoAmmoFlag);
                } else {
                    firer->SetFlags(kLowAmmoFlag);
                }
                ships += "Ship with loss of ammunition\n";
            }
        }
    }
    if (low > 0) {
        ammunition += Num(low) + (low == 1 ? " firing unit with low ammunition\n"
                                           : " firing units with low ammunition\n");
    }
    if (out > 0) {
        ammunition += Num(out) + (out == 1 ? " firing unit out of ammunition\n"
                                           : " firing units out of ammunition\n");
    }
    // Lines about guns are gathered apart and come after the counts, which do not include them.
    ammunition += ships;
}

// Fire at a hex without a target unit cannot cause casualties by strength. The losses are rolled
// with modifier 0 and summed only to set the chance of a leader check, so terrain, fatigue and
// quality play no part.
CText CBattleFire::ResolveFireAtLeaders(CHexLocation firing, CHexLocation target,
                                        const std::vector<CStackEntry*>& firers,
                                        CText& ammunition) {
    const int range = HexDistance(firing, target);
    CText values = "Fire = ";
    long long sum = 0;
    bool rifle = false;
    for (CStackEntry* firer : firers) {
        if (m_firingPosition == CHexDirection::kNone) {
            m_firingPosition = firer->m_counterPosition;
        }
        // With no target given, the adjustments for guns and supply wagons are left out.
        const int value = GetFireValue(*firer, nullptr, range);
        values += " " + Num(value);
        const int loss = GetFireLoss(value, 0);
        if (loss > 0) {
            sum += loss;
        }
        if ((m_optionalRules & kRifleFireEffectsRule) != 0 && firer->m_unit->IsRifle()) {
            rifle = true;
        }
    }
    CText result;
    if (ChanceOf(sum, 10)) {
        result += "Fire caused check for leader loss\n";
        result += CheckLeaderLoss(target, rifle);
    } else {
        result += "Fire had no effect\n";
    }
    UseAmmunition(firers, ammunition);
    if (m_resultsOnMap) {
        return "No Effect";
    }
    return result + "Range = " + Num(range) + " Modifier = 0\n" + values + "\n";
}

CText CBattleFire::ResolveFire(CHexLocation firing, CHexLocation target,
                               const CSelection& selection, int targetIndex, CText& ammunition) {
    std::vector<CStackEntry*> firers;
    for (CStackEntry* entry : ResolveSelection(firing.m_column, firing.m_row, selection)) {
        if (entry->IsCombatUnit() || entry->IsGun()) {
            firers.push_back(entry);
        }
    }
    // The target hex is remembered; fire frees an enemy's fixed units.
    m_targetHex = target;
    // Cleared so that the first firer met in the loop supplies the position; otherwise that of an
    // earlier shot would stay.
    m_firingPosition = CHexDirection::kNone;
    if (!IsHeldBy(target.m_column, target.m_row, m_clock.m_side)) {
        ClearEntryFlags(target.m_column, target.m_row, kFixedFlag);
    }
    // The target unit; fire at a hex of leaders only is resolved apart.
    CStackEntry* unit = GetNthNonLeader(target.m_column, target.m_row, targetIndex);
    if (!unit) {
        return ResolveFireAtLeaders(firing, target, firers, ammunition);
    }
    // Range, modifier and what the target is.
    const int range = HexDistance(firing, target);
    const int modifier = GetFireModifier(firing, target, *unit);
    const bool gunsTarget = unit->IsArtilleryOrGun();
    // Side and node are copied now because the unit may be eliminated below, while the tally and
    // the sighting still need them.
    const int side = unit->GetSide();
    const COobNode* targetNode = unit->m_unit;
    // Each firer's fire value and the losses and fatigue it causes.
    const CFireLosses losses = SumFirerLosses(firers, *unit, range, modifier);
    // Losses, elimination, fatigue and the leader check.
    const int total = SaturateToInt(std::min<long long>(losses.m_lost, unit->m_strength));
    const int fatigueTaken = SaturateToInt(losses.m_fatigue);
    CText result;
    if (total > 0) {
        result += "Loss of " + Num(total) + " to target unit\n";
        unit->m_strength -= total;
        const bool artilleryUnit = gunsTarget && !unit->IsGun();
        if (unit->m_strength <= 0) {
            result += EliminateTarget(target, unit, fatigueTaken);
            // The entry has been eliminated, so the pointer is dropped and nothing below may use
            // the unit.
            unit = nullptr;
        } else {
            // A larger loss makes the morale check likelier; the fatigue is the same either way.
            if (ChanceOf(total, 6)) {
                TakeFireFatigueWithCheck(*unit, fatigueTaken);
            } else {
                TakeFireFatigue(*unit, fatigueTaken);
            }
            if (losses.m_stripped) {
                unit->SetFlags(kLostLeadersFlag);
                result += "Target unit lost leaders\n";
            }
        }
        // Decided before the elimination, so the casualty mark is set even when the artillery unit
        // is gone.
        if (artilleryUnit) {
            SetCasualtyFlag(target.m_column, target.m_row);
        }
        // The leader check comes after the unit's own losses and walks the stack afresh, so an
        // elimination does not disturb it.
        if (ChanceOf(total, 10)) {
            result += CheckLeaderLoss(target, losses.m_rifle);
        }
    } else if (fatigueTaken > 0) {
        TakeFireFatigue(*unit, fatigueTaken);
        result += "Fire increased fatigue of target unit\n";
    } else {
        result += "Fire had no effect\n";
    }
    // The losses are tallied, the firing hex is seen, ammunition is used.
    if (total > 0) {
        AddLosses(targetNode, target.m_column, target.m_row, total);
    }
    // Firing gives the position away to the side that was shot at. The index is checked because
    // there are two maps.
    if (side == 0 || side == 1) {
        m_seen[static_cast<std::size_t>(side)].Set(firing.m_column, firing.m_row, 1);
    }
    UseAmmunition(firers, ammunition);
    // The short text for the map, or the whole report.
    if (m_resultsOnMap) {
        return total > 0 ? LossWord(total, gunsTarget)
                         : CText(fatigueTaken > 0 ? "Fatigue" : "No Effect");
    }
    return result + "Range = " + Num(range) + " Modifier = " + Num(modifier) + "\n" +
           losses.m_values + "\n";
}

// Rolls each firer separately and adds up losses, fatigue and rifle effects without touching the
// target, so later firers still see its full strength and its flags as they were.
CBattleFire::CFireLosses CBattleFire::SumFirerLosses(const std::vector<CStackEntry*>& firers,
                                                     const CStackEntry& unit, int range,
                                                     int modifier) {
    const bool gunsTarget = unit.IsArtilleryOrGun();
    const int side = unit.GetSide();
    CFireLosses losses;
    for (CStackEntry* firer : firers) {
        if (m_firingPosition == CHexDirection::kNone) {
            m_firingPosition = firer->m_counterPosition;
        }
        const int value = GetFireValue(*firer, &unit, range);
        const int firerModifier = GetFirerModifier(*firer);
        losses.m_values += " " + Num(value);
        if (firerModifier != 0) {
            losses.m_values += " (mod " + Num(firerModifier) + ")";
        }
        int loss =
            GetFireLoss(value, SaturateToInt(static_cast<long long>(firerModifier) + modifier));
        loss = ApplyAdvantage(loss, unit.m_strength, side);
        // Fatigue is taken from the loss before it is halved for extended order or turned into
        // guns, so it reflects the weight of fire and not the casualties.
        losses.m_fatigue += AddFireFatigue(loss);
        const bool rifleFirer = (m_optionalRules & kRifleFireEffectsRule) != 0 &&
                                firer->m_unit->IsRifle() && firer->GetSide() == 0;
        losses.m_rifle = losses.m_rifle || rifleFirer;
        if (!gunsTarget) {
            if (unit.HasFlags(kExtendedOrderFlag)) {
                loss /= 2;
            }
            losses.m_lost += loss;
            if (rifleFirer && !unit.HasFlags(kLostLeadersFlag) && !unit.IsSupplyWagon()) {
                // The draw stands first so that it is made for each rifle firer, even when an
                // earlier one has already stripped the unit of its leaders.
                losses.m_stripped = ChanceOf(loss, 6) || losses.m_stripped;
            }
        } else {
            // Men lost become guns lost; the strength point is a divisor from the data.
            const int perGun = firer->IsArtilleryOrGun()
                                   ? std::max(1, m_parameters.GetStrengthPoint())
                                   : kMenPerGunForSmallArms;
            long long guns = loss / perGun;
            // The remainder buys a chance of one more gun: a small arms loss of 60 at 25 men a gun
            // is 2 guns, and the 10 left over give a third with a chance of 10 in 25.
            if (loss % perGun > RandomReal() * perGun) {
                ++guns;
            }
            losses.m_lost += guns;
        }
    }
    return losses;
}

// Takes the unit off the map and passes its fatigue to one other combat unit in the hex, chosen at
// random, with a morale check. Unlimbered artillery is passed over, and with no candidate the
// fatigue is lost.
CText CBattleFire::EliminateTarget(CHexLocation target, CStackEntry* unit, int fatigue) {
    // Elimination goes first, so neither the test for an empty hex nor the walk below finds the
    // unit again.
    EliminateEntry(target.m_column, target.m_row, unit);
    MarkFiredOnWhenEmpty(target);
    CStackEntry* other = nullptr;
    int candidates = 0;
    for (CStackEntry* e = GetStack(target.m_column, target.m_row); e; e = e->m_next) {
        if (e->IsCombatUnit() && !e->IsUnlimberedArtillery() && TakesKthCandidate(++candidates)) {
            other = e;
        }
    }
    if (other) {
        TakeFireFatigueWithCheck(*other, fatigue);
    }
    return CText("*** Target unit was eliminated ***\n");
}

// Indirect fire tires its target but takes no strength from it: the losses are rolled only to
// derive fatigue. The target is a combat unit of the hex picked at random, not one chosen by the
// player.
CText CBattleFire::ResolveIndirectFire(CHexLocation firing, CHexLocation target,
                                       const CSelection& selection, CText& ammunition) {
    std::vector<CStackEntry*> firers;
    for (CStackEntry* entry : ResolveSelection(firing.m_column, firing.m_row, selection)) {
        if (HasIndirectFireWeapon(entry->m_unit, firing.m_column, firing.m_row)) {
            firers.push_back(entry);
        }
    }
    CStackEntry* unit = nullptr;
    int candidates = 0;
    for (CStackEntry* e = GetStack(target.m_column, target.m_row); e; e = e->m_next) {
        if (e->IsCombatUnit() && TakesKthCandidate(++candidates)) {
            unit = e;
        }
    }
    if (!unit) {
        // Shots at a hex without a combat unit still cost ammunition.
        UseAmmunition(firers, ammunition);
        return "Fire had no effect\n";
    }
    CText report =
        "Target unit: " + unit->GetName() + FormatHexPosition(target.m_column, target.m_row) + "\n";
    const int range = HexDistance(firing, target);
    // Called once, before the loop, since it may mark the unit as flanked and holds for all firers
    // alike.
    const int modifier = GetFireModifier(firing, target, *unit);
    long long fatigue = 0;
    for (CStackEntry* firer : firers) {
        const int loss =
            GetFireLoss(GetFireValue(*firer, unit, range),
                        SaturateToInt(static_cast<long long>(GetFirerModifier(*firer)) + modifier));
        fatigue += AddFireFatigue(loss);
    }
    if (fatigue > 0) {
        TakeFireFatigue(*unit, SaturateToInt(fatigue));
        report += "Fire increased fatigue of target unit\n";
    } else {
        report += "Fire had no effect\n";
    }
    UseAmmunition(firers, ammunition);
    return report;
}

// Moves the aim by up to two random steps. A step off the map is skipped and not drawn again, and
// the second may undo the first, so the target can end up 0, 1 or 2 hexes away.
void CBattleFire::ScatterTarget(CHexLocation& target) {
    for (int step = 0; step < 2; ++step) {
        const CHexDirection d = DirectionFromIndex(RandomInt(6) - 1);
        CHexLocation next;
        if (m_map.GetNeighbour(d, target.m_column, target.m_row, next)) {
            target = next;
        }
    }
}

void CBattleFire::SetFireLine(CHexDirection firingPosition, CHexLocation firing,
                              CHexDirection targetPosition, CHexLocation target) {
    m_firingPosition = firingPosition;
    m_firingHex = firing;
    m_targetPosition = targetPosition;
    m_targetHex = target;
}

void CBattleFire::ClearFireLine() {
    SetFireLine(CHexDirection::kNone, CHexLocation::None(), CHexDirection::kNone,
                CHexLocation::None());
}

// Drops the two hexes but keeps the counter positions, unlike ClearFireLine, which resets all four
// members.
void CBattleFire::HideFireLine() {
    m_firingHex = CHexLocation::None();
    m_targetHex = CHexLocation::None();
}

void CBattleFire::SetFireDisplay(const CSelection& selection, CHexLocation firing,
                                 CHexLocation target, int targetIndex) {
    m_firingHex = firing;
    m_targetHex = target;
    const CStackEntry* unit = GetNthNonLeader(target.m_column, target.m_row, targetIndex);
    m_targetPosition = unit ? unit->m_counterPosition : CHexDirection(CHexDirection::kNone);
    const int side = GetOccupyingSide(firing.m_column, firing.m_row);
    // Under fog of war a firing hex that is not spotted returns here, before the firing position
    // is touched, so the firer's place in its hex is not given away.
    if (IsFogOfWar(side) && GetEnemySpotting(firing.m_column, firing.m_row) != 1) {
        return;
    }
    // The first entry that is not a leader gives the position; a selection of leaders alone leaves
    // it at none.
    m_firingPosition = CHexDirection::kNone;
    for (const CStackEntry* entry : ResolveSelection(firing.m_column, firing.m_row, selection)) {
        if (!entry->IsLeader()) {
            m_firingPosition = entry->m_counterPosition;
            break;
        }
    }
}
