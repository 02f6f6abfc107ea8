/*
 * Decides whether a stack may step into the next hex, charges movement points for the step and
 * applies what follows from it: capture, disruption, spotting and the stop in an enemy zone of
 * control. A land move runs from TryMoveUnits through CheckMove to CheckUnitMove for each entry,
 * while a selection of guns alone takes the boat path. Both paths finish their checks before
 * saving the undo snapshot, and spend points before moving the entries. Costs come from terrain,
 * hexsides, roads and breastworks, and a cost of 0 means the step is impossible. The rest covers
 * time of day, leaving the map and placing reinforcements.
 */
#include "engine/battle/BattleMovement.h"

#include <algorithm>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

constexpr const char* kNotMovementPhase = "Cannot move units unless in Movement Phase";
constexpr const char* kOtherSide = "Cannot move units from other side";
constexpr const char* kNotAdjacent = "Cannot move units to non-adjacent hex";
constexpr const char* kEnemyInHex = "Cannot move into hex containing enemy units";
constexpr const char* kFixed = "Fixed unit cannot move";
constexpr const char* kCapturedHeader = "*** Captured units ***\n";
// The project's own refusal for a group without an entry hex on the map.
constexpr const char* kNoEntryHex = "Reinforcements have no entry hex on the map";

// The nearest-enemy search looks this far; farther enemies count as this far.
constexpr int kEnemySearchRadius = 7;

// The line-disruption chance a unit's quality adds (qualities above 6 count as 6).
int QualityDisruption(int quality) {
    // Quality 1 adds 30 points and quality 5 takes 5 away. Quality 4, and a quality of 0 or less,
    // fall to the default and change nothing.
    switch (std::min(quality, 6)) {
        case 1:
            return 30;
        case 2:
            return 20;
        case 3:
            return 10;
        case 5:
            return -5;
        case 6:
            return -10;
        default:
            return 0;
    }
}

}  // namespace

CBattleMovement::~CBattleMovement() = default;

// Time of day.

bool CBattleMovement::IsDaylight() const {
    // The dawn minute belongs to the day and the dusk minute to the night. With dawn at 5:30 and
    // dusk at 19:15, 5:30 is daylight and 19:15 no longer is.
    const int hour = m_clock.m_time.m_hour;
    const int minute = m_clock.m_time.m_minute;
    const int dawn = m_parameters.GetDawnHour();
    const int dusk = m_parameters.GetDuskHour();
    return (hour > dawn && hour < dusk) ||
           (hour == dawn && minute >= m_parameters.GetDawnMinute()) ||
           (hour == dusk && minute < m_parameters.GetDuskMinute());
}

// The dawn window opens at the dawn time and runs for the twilight hours, its last minute
// excluded. With dawn at 5:30 and 2 twilight hours it covers 5:30 to 7:29. The hours are widened
// so that the sum cannot overflow.
bool CBattleMovement::IsDawn() const {
    const long long hour = m_clock.m_time.m_hour;
    const int minute = m_clock.m_time.m_minute;
    const long long dawn = m_parameters.GetDawnHour();
    const long long end = dawn + m_parameters.GetTwilightHours();
    const int dawnMinute = m_parameters.GetDawnMinute();
    return (hour == dawn && minute >= dawnMinute) || (hour > dawn && hour < end) ||
           (hour == end && minute < dawnMinute);
}

// The mirror of the dawn window: it closes at the dusk time, so the twilight hours are added to
// the present hour and compared with dusk. With dusk at 19:15 and 2 hours it covers 17:15 to
// 19:14.
bool CBattleMovement::IsDusk() const {
    const long long hour = m_clock.m_time.m_hour;
    const int minute = m_clock.m_time.m_minute;
    const long long dusk = m_parameters.GetDuskHour();
    const long long ahead = hour + m_parameters.GetTwilightHours();
    const int duskMinute = m_parameters.GetDuskMinute();
    return (ahead == dusk && minute >= duskMinute) || (ahead > dusk && hour < dusk) ||
           (hour == dusk && minute < duskMinute);
}

// Helpers.

bool CBattleMovement::IsValidSelection(int column, int row, const CSelection& selection) const {
    // A position that resolves to no entry makes the resolved list shorter than the selection.
    // Callers that need at least one unit test for an empty selection themselves.
    return ResolveSelection(column, row, selection).size() == selection.size();
}

// Frozen water does not count, so in winter the water rules built on this fall away. The map test
// comes before the terrain lookup because CheckMove gets here with a destination that may still be
// off the map.
bool CBattleMovement::IsOpenWater(int column, int row) const {
    return !m_winter && m_map.IsOnMap(column, row) && m_map.GetTerrain(column, row) == kWater;
}

// Moves.

CText CBattleMovement::MoveUnits(int c1, int r1, int c2, int r2, CSelection& selection,
                                 CText& capture) {
    return Result(TryMoveUnits(c1, r1, c2, r2, selection, capture));
}

// A success really carries out the move, with its costs, disruption and undo snapshot. What
// differs from MoveUnits is the bool answer and that the list of captured units is dropped.
bool CBattleMovement::TestMove(int c1, int r1, int c2, int r2, CSelection& selection) {
    CText capture;
    return TryMoveUnits(c1, r1, c2, r2, selection, capture);
}

// Cuts the selection at the first entry that breaks a limit; it does not skip that entry to try
// smaller ones behind it. With a maximum of 1000, strengths 600, 300 and 200 are cut after the
// second, since the third would make 1100.
void CBattleMovement::LimitSelection(int column, int row, CSelection& selection) const {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    const long long maxStacking = m_parameters.GetMaxStacking();
    const int maxCounters = m_parameters.GetMaxCounters();
    long long strength = 0;
    int counters = 0;
    bool wagon = false;
    // A valid selection resolves position by position, so the cut point is an index into both.
    for (std::size_t i = 0; i < entries.size() && i < selection.size(); ++i) {
        const CStackEntry& entry = *entries[i];
        // Leaders use up neither strength nor counters, so they stay selected even when both
        // limits are already reached, as long as they stand before the cut.
        if (entry.IsLeader()) {
            continue;
        }
        const long long men = entry.IsCombatUnit() ? entry.m_strength : 0;
        if ((entry.IsCombatUnit() && strength + men > maxStacking) || counters + 1 > maxCounters ||
            (entry.IsSupplyWagon() && wagon)) {
            // The index of the entry that did not fit is also the number of entries kept. A second
            // supply wagon cuts here too, whatever room is left.
            selection.resize(i);
            return;
        }
        strength += men;
        ++counters;
        wagon = wagon || entry.IsSupplyWagon();
    }
}

// The order of the tests decides which refusal the player reads when several apply. The caller
// passes the texts because each kind of order words them its own way.
bool CBattleMovement::CanOrderInHex(int column, int row, const CSelection& selection,
                                    const COrderTexts& texts) {
    if (selection.empty()) {
        return Refuse(texts.m_noSelection);
    }
    if (m_clock.m_phase != kMovementPhase) {
        return Refuse(texts.m_notMovementPhase);
    }
    if (!IsHeldBy(column, row, m_clock.m_side)) {
        return Refuse(texts.m_otherSide);
    }
    return true;
}

// Shared by land units and boats, so a change to the phase, side or adjacency rule here reaches
// both.
bool CBattleMovement::CanStepBetween(int c1, int r1, int c2, int r2) {
    if (m_clock.m_phase != kMovementPhase) {
        return Refuse(kNotMovementPhase);
    }
    if (!IsHeldBy(c1, r1, m_clock.m_side)) {
        return Refuse(kOtherSide);
    }
    if (!CHexDirection::Between(c1, r1, c2, r2).IsValid()) {
        return Refuse(kNotAdjacent);
    }
    return true;
}

// The caller's selection is cut in place to what may move together, and TryMoveUnits relies on
// that: it then charges and moves the shortened selection.
bool CBattleMovement::CanMoveUnits(int c1, int r1, int c2, int r2, CSelection& selection) {
    return CheckMove(c1, r1, c2, r2, selection, true);
}

// Judges a move by the same rules except the routed unit's ban on nearing the enemy, which depends
// on which enemies are visible. The selection must already fit the limits, so here a cut is a
// refusal.
bool CBattleMovement::CanHaveMoved(int c1, int r1, int c2, int r2, const CSelection& selection) {
    if (!IsValidSelection(c1, r1, selection)) {
        return Refuse(kNotAllowed);
    }
    if (AreAllGuns(c1, r1, selection)) {
        return CanMoveBoats(c1, r1, c2, r2, selection);
    }
    // The mover's own limit cut the selection before it moved: what moved fits it whole.
    CSelection limited = selection;
    LimitSelection(c1, r1, limited);
    if (limited.size() != selection.size()) {
        return Refuse("Movement exceeds maximum stacking limitation");
    }
    return CheckMove(c1, r1, c2, r2, limited, false);
}

// The first rule that fails supplies the refusal text. The selection is limited before the other
// rules run, so strength and counters are those of the units that would really go, and it stays
// cut even when the move is then refused.
bool CBattleMovement::CheckMove(int c1, int r1, int c2, int r2, CSelection& selection,
                                bool bySight) {
    if (!IsValidSelection(c1, r1, selection)) {
        return Refuse(kNotAllowed);
    }
    // The selection limit.
    LimitSelection(c1, r1, selection);
    // Empty either because nothing was selected or because the first entry alone breaks a limit
    // and was cut.
    if (selection.empty()) {
        return Refuse(kNotAllowed);
    }
    // Phase, side and adjacency.
    if (!CanStepBetween(c1, r1, c2, r2)) {
        return false;
    }
    const int side = m_clock.m_side;
    // Enemy units, unless only leaders that can be captured.
    if (IsHeldBy(c2, r2, OtherSide(side)) && !CanCaptureLeaders(c1, r1, c2, r2, selection)) {
        return Refuse(kEnemyInHex);
    }
    // Blocked terrain (a hex off the map is refused below, unit by unit).
    if (m_map.IsOnMap(c2, r2) && m_map.GetTerrain(c2, r2) == kBlocked) {
        return Refuse("Cannot move units into blocked hex");
    }
    // Water.
    if (!CanEnterHex(c1, r1, c2, r2, selection)) {
        return false;
    }
    // Stacking in a hex of the own side.
    if (IsHeldBy(c2, r2, side)) {
        // LimitSelection measured the movers alone; here the units already in the destination are
        // added. With a maximum of 1000, 700 men may leave together but cannot join 400. The sum
        // is widened before adding.
        const long long strength =
            static_cast<long long>(GetSelectedStrength(c1, r1, selection)) + GetHexStrength(c2, r2);
        if (strength > m_parameters.GetMaxStacking()) {
            return Refuse("Movement exceeds maximum stacking limitation");
        }
        if (CountSelectedNonLeaders(c1, r1, selection) + CountNonLeaders(c2, r2) >
            m_parameters.GetMaxCounters()) {
            return Refuse("Movement exceeds maximum counter limitation");
        }
    }
    // Zone to zone.
    if ((m_optionalRules & kWeakZocRule) == 0 && IsInEnemyZoc(c1, r1, side) &&
        IsInEnemyZoc(c2, r2, side)) {
        return Refuse("Cannot move units from enemy ZOC to enemy ZOC");
    }
    // Each entry.
    const int moving = CountSelectedNonLeaders(c1, r1, selection);
    // One entry that cannot go holds back the whole group. `moving` is the size of the group
    // without its leaders, which decides whether road rates apply to each entry.
    for (const CStackEntry* entry : ResolveSelection(c1, r1, selection)) {
        if (!CheckUnitMove(*entry, c1, r1, c2, r2, moving, bySight)) {
            return false;
        }
    }
    return true;
}

// Where either hex is open water, the whole selection must be aboard, or be mounted and keep to a
// road move. The second case depends on the counter limit in IsRoadMove, so a stack too large for
// the road is stopped here as well.
bool CBattleMovement::CanEnterHex(int c1, int r1, int c2, int r2, const CSelection& selection) {
    const bool fromWater = IsOpenWater(c1, r1);
    const bool toWater = IsOpenWater(c2, r2);
    const bool passes = (!fromWater && !toWater) || IsSelectionAboard(c1, r1, selection) ||
                        (IsSelectionMounted(c1, r1, selection) &&
                         IsRoadMove(c1, r1, c2, r2, CountSelectedNonLeaders(c1, r1, selection)));
    if (!passes) {
        // A refusal with a dry destination means the units are leaving water and failed the road
        // test, hence the text about the bridge.
        return Refuse(toWater ? "Cannot move units into water hex"
                              : "Other units block exit from bridge");
    }
    // With no bridge in the water hex, leaders may stay only if some other kind of entry stays
    // with them. The walk covers the full stack to find whoever is not in the selection.
    if (fromWater && !HasBridge(c1, r1)) {
        const std::vector<CStackEntry*> moving = ResolveSelection(c1, r1, selection);
        bool leftBehind = false;
        bool onlyLeaders = true;
        for (const CStackEntry* entry = GetStack(c1, r1); entry; entry = entry->m_next) {
            if (std::find(moving.begin(), moving.end(), entry) == moving.end()) {
                leftBehind = true;
                onlyLeaders = onlyLeaders && entry->IsLeader();
            }
        }
        if (leftBehind && onlyLeaders) {
            return Refuse("Cannot leave leaders behind in water hexes");
        }
    }
    return true;
}

// Answers for one entry by the player's rules. Phase, side, stacking and zones of control are not
// looked at here; CheckMove tests those for the group.
bool CBattleMovement::CanMoveUnit(const CStackEntry& entry, int c1, int r1, int c2, int r2,
                                  int moving) {
    return CheckUnitMove(entry, c1, r1, c2, r2, moving, true);
}

bool CBattleMovement::CheckUnitMove(const CStackEntry& entry, int c1, int r1, int c2, int r2,
                                    int moving, bool bySight) {
    if (!m_map.IsOnMap(c2, r2)) {
        return Refuse("Cannot move off map");
    }
    if (!CheckNotFiredOrMeleed(entry)) {
        return false;
    }
    if (entry.HasFlags(kFixedFlag)) {
        return Refuse(kFixed);
    }
    const CHexDirection direction = CHexDirection::Between(c1, r1, c2, r2);
    const int cost = GetMoveCost(entry, c1, r1, direction, moving);
    // Zero stands for an impossible step, not a free one.
    if (cost == 0) {
        return Refuse(kNotAllowed);
    }
    // A unit that has not moved this phase may always make one move.
    if (entry.m_movementUsed > 0 &&
        static_cast<long long>(entry.m_movementUsed) + cost > GetMovementAllowance(entry)) {
        // With an allowance of 4, a unit that has used 3 cannot pay 2, but a fresh unit may make a
        // step costing 9.
        return Refuse(kAllowanceExceeded);
    }
    // Staying at the same distance is allowed: 3 hexes to 3 passes, 3 to 2 does not. Since
    // distances are capped at 7, a step from 8 hexes away to 7 compares as equal and passes.
    if (bySight && entry.HasFlags(kRoutedFlag) &&
        GetNearestEnemyDistance(c2, r2, entry.GetSide()) <
            GetNearestEnemyDistance(c1, r1, entry.GetSide())) {
        return Refuse("Routed unit cannot move closer to enemy");
    }
    if (entry.IsSupplyWagon() && HasSupply(c2, r2, 1)) {
        return Refuse("Cannot move supply unit into hex with another supply unit");
    }
    return true;
}

// Nothing on the map changes until every check has passed, so a refusal leaves the units in place
// with their points unspent. `capture` is emptied first and is filled only when leaders were
// taken.
bool CBattleMovement::TryMoveUnits(int c1, int r1, int c2, int r2, CSelection& selection,
                                   CText& capture) {
    capture = "";
    if (!IsValidSelection(c1, r1, selection)) {
        return Refuse(kNotAllowed);
    }
    // Guns alone are boats.
    if (AreAllGuns(c1, r1, selection)) {
        return TryMoveBoats(c1, r1, c2, r2, selection);
    }
    // Legality.
    if (!CanMoveUnits(c1, r1, c2, r2, selection)) {
        return false;
    }
    const int side = m_clock.m_side;
    // Lone enemy leaders are captured.
    if (IsHeldBy(c2, r2, OtherSide(GetOccupyingSide(c1, r1)))) {
        // The capture runs before the undo snapshot, which is therefore taken with the captured
        // leaders already gone from the destination.
        capture = CaptureUnits(c2, r2);
    }
    // Undo.
    SaveMove(CHexLocation(c1, r1), CHexLocation(c2, r2));
    // Costs and the disruption of units moving in line.
    const CHexDirection direction = CHexDirection::Between(c1, r1, c2, r2);
    const int moving = CountSelectedNonLeaders(c1, r1, selection);
    for (CStackEntry* entry : ResolveSelection(c1, r1, selection)) {
        // The cost must be worked out before the entries move. A single counter gets road rates
        // only if the destination holds no other counter, and after the move it would count itself
        // there.
        const int cost = GetMoveCost(*entry, c1, r1, direction, moving);
        if (entry->IsCombatUnit() &&
            !entry->HasFlags(kRoutedFlag | kFormationFlag | kExtendedOrderFlag) &&
            DisruptsLine(*entry, c1, r1, c2, r2, direction)) {
            entry->Disrupt();
        }
        // The sum may pass the allowance, because a unit's first step of the phase is allowed at
        // any cost.
        entry->m_movementUsed = SaturateToInt(static_cast<long long>(entry->m_movementUsed) + cost);
    }
    // The move, what the units see on arrival, and the stop in a zone of control.
    MoveEntries(c1, r1, c2, r2, selection);
    // Spotting comes before the zone test, which looks at visible enemies, so that units
    // discovered by this very step can stop the movers.
    SpotAdjacentEnemies(c2, r2, side);
    if (IsInEnemyZocVisible(c2, r2, side)) {
        // The selection is resolved in the destination now, which relies on MoveEntries having
        // left it with the entries' new positions.
        for (CStackEntry* entry : ResolveSelection(c2, r2, selection)) {
            // With the whole allowance used, any further step costs at least 1 and is refused.
            entry->m_movementUsed = GetMovementAllowance(*entry);
        }
    }
    return true;
}

// Boats have a shorter rule list than land units: stacking, zones of control and the routed unit's
// limits are not tested.
bool CBattleMovement::CanMoveBoats(int c1, int r1, int c2, int r2, const CSelection& selection) {
    if (selection.empty() || !IsValidSelection(c1, r1, selection)) {
        return Refuse(kNotAllowed);
    }
    if (!CanStepBetween(c1, r1, c2, r2)) {
        return false;
    }
    // In winter no hex is open water, so boats cannot leave their hex until the ice is gone.
    if (!IsOpenWater(c1, r1)) {
        return Refuse("Unit cannot move");
    }
    if (!IsOpenWater(c2, r2)) {
        return Refuse("Must move boat units from one water hex to another");
    }
    if (HasBridge(c2, r2)) {
        return Refuse("Boats cannot move under bridges");
    }
    if (IsHeldBy(c2, r2, OtherSide(m_clock.m_side))) {
        return Refuse(kEnemyInHex);
    }
    for (const CStackEntry* gun : ResolveSelection(c1, r1, selection)) {
        if (!CheckNotFiredOrMeleed(*gun)) {
            return false;
        }
        if (gun->HasFlags(kFixedFlag)) {
            return Refuse(kFixed);
        }
        // A boat step costs 1 point, so it is enough that one is left: with an allowance of 3, a
        // gun that has used 2 may go and one that has used 3 may not. There is no free first step
        // as on land.
        if (gun->m_movementUsed >= GetMovementAllowance(*gun)) {
            return Refuse(kAllowanceExceeded);
        }
    }
    return true;
}

bool CBattleMovement::TryMoveBoats(int c1, int r1, int c2, int r2, CSelection& selection) {
    if (!CanMoveBoats(c1, r1, c2, r2, selection)) {
        return false;
    }
    // The snapshot comes before the points are spent, so that an undo gives them back.
    SaveMove(CHexLocation(c1, r1), CHexLocation(c2, r2));
    for (CStackEntry* gun : ResolveSelection(c1, r1, selection)) {
        gun->AddMovementUsed(1);
    }
    MoveEntries(c1, r1, c2, r2, selection);
    return true;
}

CText CBattleMovement::CaptureUnits(int column, int row) {
    CText text = kCapturedHeader;
    CSelection everything;
    int position = 0;
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        text += entry->GetName() + "\n";
        if (entry->IsLeader()) {
            AddLossRecord(*entry, column, row, kCaptured);
        }
        // Each captured artillery unit also costs the side that lost it a set amount of its
        // artillery ammunition.
        if (entry->IsArtilleryUnit()) {
            const int side = entry->GetSide();
            UseArtilleryAmmunition(side, m_parameters.GetArtilleryAmmoLoss(side));
        }
        // Selection positions count from 1, so the counter is raised before it is stored.
        everything.push_back(++position);
    }
    // Removal waits until the walk is over, since the loop still follows the links between the
    // entries and reads their names.
    EliminateEntries(column, row, everything);
    return text;
}

// Disrupting terrain and darkness disrupt a line for certain. Otherwise the optional rule adds up
// a percentage and rolls against it.
bool CBattleMovement::DisruptsLine(const CStackEntry& entry, int c1, int r1, int c2, int r2,
                                   CHexDirection direction) const {
    const int terrain = m_map.GetTerrain(c2, r2);
    if (m_parameters.IsDisruptingTerrain(terrain)) {
        return true;
    }
    if (!IsDaylight()) {
        return true;
    }
    // Without the optional rule the answer is no, and no random number is drawn.
    if ((m_optionalRules & kLineMovementDisruptionRule) == 0) {
        return false;
    }
    long long value = m_parameters.GetLineDisruption(entry.GetSide());
    value += QualityDisruption(entry.m_unit->GetQuality());
    value -= m_parameters.GetTerrainModifier(terrain);
    if (direction.IsIn(m_map.GetHexsides(c1, r1, kFence))) {
        value += 10;
    }
    if (direction.IsIn(m_map.GetHexsides(c1, r1, kStone))) {
        value += 20;
    }
    // An embankment counts from either hex's record, while fences and stone walls are read from
    // the hex being left. It adds 30 once, even if both records have it.
    if (direction.IsIn(m_map.GetHexsides(c1, r1, kEmbank)) ||
        direction.Opposite().IsIn(m_map.GetHexsides(c2, r2, kEmbank))) {
        value += 30;
    }
    // A side value of 10, quality 2 (+20), a terrain modifier of 5 and a fence (+10) make 35, so
    // the unit is disrupted when the roll out of 100 is below 35. A sum of 0 or less leaves the
    // line in order.
    return static_cast<double>(value) > RandomReal() * 100.0;
}

// Picks the cost column from the entry's type, arm and formation, and answers 0 for a step it
// cannot make. `moving` is the number of counters moving together and matters for the road test
// alone.
int CBattleMovement::GetMoveCost(const CStackEntry& entry, int column, int row,
                                 CHexDirection direction, int moving) const {
    const CHexLocation to = NeighbourOf(column, row, direction);
    if (to.IsNone()) {
        return 0;
    }
    const bool road = IsRoadMove(column, row, to.m_column, to.m_row, moving);
    // Water is crossed only aboard, by boat, over the ice, or in formation along a road.
    if ((IsOpenWater(column, row) || IsOpenWater(to.m_column, to.m_row)) &&
        !entry.HasFlags(kAboardFlag) && !entry.IsGun() &&
        !(entry.HasFlags(kFormationFlag) && road)) {
        return 0;
    }
    const bool formation = entry.HasFlags(kFormationFlag);
    switch (entry.GetUnitType()) {
        case kOobLeader:
            return GetKindCost(
                formation ? CParameterData::kMountedCavalry : CParameterData::kColumnInfantry,
                column, row, direction, road);
        case kOobUnit:
            switch (entry.GetArm()) {
                case kArmInfantry:
                    // Infantry in extended order pays the column rate, though it is not in
                    // formation.
                    return GetKindCost(formation || entry.HasFlags(kExtendedOrderFlag)
                                           ? CParameterData::kColumnInfantry
                                           : CParameterData::kLineInfantry,
                                       column, row, direction, road);
                case kArmCavalry:
                    return GetKindCost(
                        formation ? CParameterData::kMountedCavalry : CParameterData::kLineInfantry,
                        column, row, direction, road);
                case kArmArtillery:
                case kArmHorseArtillery:
                    // Artillery out of formation cannot move at all.
                    return formation ? GetKindCost(CParameterData::kArtillery, column, row,
                                                   direction, road)
                                     : 0;
                default:
                    return 0;
            }
        case kOobSupplyWagon:
            return GetKindCost(CParameterData::kSupplyWagon, column, row, direction, road);
        case kOobGun:
            // The single point agrees with the one TryMoveBoats charges. On dry land or ice a gun
            // has no move.
            return IsOpenWater(column, row) ? 1 : 0;
        default:
            return 0;
    }
}

// A line ignores roads and pays for terrain and hexsides. Other kinds on a road move pay the road
// or trail rate in place of terrain, hexsides, elevation and breastworks, and off the road they
// pay those in full.
int CBattleMovement::GetKindCost(int kind, int column, int row, CHexDirection direction,
                                 bool road) const {
    if (kind == CParameterData::kLineInfantry) {
        // A line cannot cross a creek at all, bridged or not.
        if (!m_winter && m_map.HasCreek(column, row, direction)) {
            return 0;
        }
        return GetTerrainAndHexsideCost(kind, column, row, direction);
    }
    if (road) {
        // Where road and trail cross the same hexside, the road rate is used.
        if (direction.IsIn(m_map.GetHexsides(column, row, kRoad))) {
            return m_parameters.GetFeatureCost(kind, kRoad);
        }
        const int trail = m_parameters.GetFeatureCost(kind, kTrail);
        if (direction.IsIn(m_map.GetHexsides(column, row, kTrail))) {
            const CHexLocation to = NeighbourOf(column, row, direction);
            const bool intoWater = m_map.GetTerrain(to.m_column, to.m_row) == kWater;
            // A trail leading into a water hex also pays for a stream: a trail cost of 2 and a
            // stream cost of 1 make 3.
            return SaturateToInt(static_cast<long long>(trail) +
                                 (intoWater ? m_parameters.GetFeatureCost(kind, kStream) : 0));
        }
        return trail;  // along a bridge's axis without road or trail
    }
    if (!m_winter && m_map.IsCreekCrossing(column, row, direction)) {
        return 0;
    }
    return GetTerrainAndHexsideCost(kind, column, row, direction);
}

int CBattleMovement::GetTerrainAndHexsideCost(int kind, int column, int row,
                                              CHexDirection direction) const {
    long long cost = 0;
    // The impassable answer must leave before breastworks are added, or their cost would turn an
    // impossible step into a payable one.
    if (!GetMapMoveCost(kind, column, row, direction, cost)) {
        return 0;
    }
    return SaturateToInt(cost + GetBreastworksMoveCost(column, row, direction));
}

// Depends on the map, the season and the parameter tables, not on breastworks. `cost` is set only
// when the answer is true, and the neighbour must exist, which GetMoveCost checks first.
bool CBattleMovement::GetMapMoveCost(int kind, int column, int row, CHexDirection direction,
                                     long long& cost) const {
    const CHexLocation to = NeighbourOf(column, row, direction);
    int terrain = m_map.GetTerrain(to.m_column, to.m_row);
    if (m_winter && terrain == kWater) {
        terrain = kClear;  // frozen
    }
    const int terrainCost = m_parameters.GetTerrainCost(kind, terrain);
    long long hexsideCost = 0;
    // Any impassable part makes the whole move impassable.
    if (terrainCost == 0 || !GetHexsideCost(kind, column, row, direction, hexsideCost)) {
        return false;
    }
    cost = terrainCost + hexsideCost;
    return true;
}

// Works on either side of the crossed hexside cost the same flat amount, charged once even when
// both hexes have them.
long long CBattleMovement::GetBreastworksMoveCost(int column, int row,
                                                  CHexDirection direction) const {
    const CHexLocation to = NeighbourOf(column, row, direction);
    if (direction.IsIn(GetBreastworks(column, row)) ||
        direction.Opposite().IsIn(GetBreastworks(to.m_column, to.m_row))) {
        return m_parameters.GetBreastworksCost();
    }
    return 0;
}

bool CBattleMovement::GetHexsideCost(int kind, int column, int row, CHexDirection direction,
                                     long long& cost) const {
    const CHexLocation to = NeighbourOf(column, row, direction);
    const CHexDirection back = direction.Opposite();
    // The path search weighs every step it considers: both records are fetched once.
    const CHexRecord& here = m_map.GetHex(column, row);
    const CHexRecord& there = m_map.GetHex(to.m_column, to.m_row);
    cost = 0;
    for (int feature : {kStream, kCreek, kFence, kStone, kEmbank}) {
        // Frozen streams and creeks cost nothing and cannot block the step.
        if (m_winter && (feature == kStream || feature == kCreek)) {
            continue;
        }
        bool crossed = direction.IsIn(here.m_features[static_cast<std::size_t>(feature)]);
        if (feature == kEmbank) {
            crossed = crossed || back.IsIn(there.m_features[kEmbank]);
        }
        if (!crossed) {
            continue;
        }
        const int featureCost = m_parameters.GetFeatureCost(kind, feature);
        // A feature cost of 0 marks a hexside this kind cannot cross. The points added so far then
        // mean nothing, so callers must look at the answer before using `cost`.
        if (featureCost == 0) {
            return false;
        }
        cost += featureCost;
    }
    const long long rise = static_cast<long long>(there.m_elevation) - here.m_elevation;
    const long long perLevel = m_parameters.GetElevationCost(kind);
    // Climbing pays the full rate per level and descending half, rounded down. At 3 per level, two
    // levels up cost 6, two down cost 3 and one down costs 1. A rate of 0 makes slopes free, not
    // impassable.
    cost += rise > 0 ? rise * perLevel : (-rise * perLevel) / 2;
    return true;
}

bool CBattleMovement::IsRoadMove(int c1, int r1, int c2, int r2, int moving) const {
    // Leaders alone (0 counters) may use a road whatever stands ahead. One counter needs a
    // destination free of other counters, and two or more get no road rate.
    if (moving != 0 && !(moving == 1 && CountNonLeaders(c2, r2) == 0)) {
        return false;
    }
    const CHexDirection direction = CHexDirection::Between(c1, r1, c2, r2);
    if (!direction.IsValid()) {
        return false;
    }
    if (direction.IsIn(m_map.GetHexsides(c1, r1, kRoad)) ||
        direction.IsIn(m_map.GetHexsides(c1, r1, kTrail))) {
        return true;
    }
    // A bridge in either hex carries the road when the step runs along its axis, in one direction
    // or the other.
    const auto alongBridge = [&](int column, int row) {
        const CHexBridge* bridge = m_bridges.Find(column, row);
        return bridge && bridge->m_direction.IsValid() &&
               (bridge->m_direction == direction || bridge->m_direction == direction.Opposite());
    };
    return alongBridge(c1, r1) || alongBridge(c2, r2);
}

int CBattleMovement::GetNearestEnemyDistance(int column, int row, int side) const {
    const int enemy = OtherSide(side);
    const CHexBox box = m_map.GetBoxAround(column, row, kEnemySearchRadius);
    // Starting at the search radius gives the answer when nobody is found, and also discards
    // enemies in the corners of the box that lie farther away than that.
    int nearest = kEnemySearchRadius;
    for (int c = box.m_minColumn; c <= box.m_maxColumn; ++c) {
        for (int r = box.m_minRow; r <= box.m_maxRow; ++r) {
            // Hidden enemies are left out, so the result tells the player nothing about units he
            // has not seen.
            if (IsHeldBy(c, r, enemy) && HexHasVisibleUnits(c, r)) {
                nearest = std::min(nearest, HexDistance(column, row, c, r));
            }
        }
    }
    return nearest;
}

// Removal and placement.

CText CBattleMovement::RemoveFromMap(int column, int row, const CSelection& selection) {
    return Result(TryRemoveFromMap(column, row, selection));
}

bool CBattleMovement::TryRemoveFromMap(int column, int row, const CSelection& selection) {
    if (!IsValidSelection(column, row, selection)) {
        return Refuse(kNotAllowed);
    }
    if (!CanOrderInHex(column, row, selection,
                       {"No units have been selected to remove",
                        "Cannot remove units unless in Movement Phase",
                        "Cannot remove units from other side"})) {
        return false;
    }
    if (!IsExitHex(column, row)) {
        return Refuse("Units are not on a valid exit hex");
    }
    // Every entry is tested before any is removed, so the group leaves as a whole or not at all.
    for (const CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (entry->HasFlags(kFixedFlag)) {
            return Refuse("Fixed unit cannot be removed");
        }
        if (entry->IsUnlimberedArtillery()) {
            return Refuse("Unlimbered artillery cannot be removed from map");
        }
    }
    RemoveEntriesAtExit(column, row, selection);
    return true;
}

// Units can leave where a neighbour is off the map, or is a blocked hex they can reach. A creek on
// that hexside closes the way unless a road crosses it.
bool CBattleMovement::IsExitHex(int column, int row) const {
    if (!m_map.IsOnMap(column, row)) {
        return false;
    }
    for (int d : kDirections) {
        const CHexLocation neighbour = NeighbourOf(column, row, d);
        if (!m_map.IsOnMap(neighbour)) {
            return true;
        }
        if (m_map.GetTerrain(neighbour.m_column, neighbour.m_row) == kBlocked &&
            (CHexDirection(d).IsIn(m_map.GetHexsides(column, row, kRoad)) ||
             !m_map.HasCreek(column, row, d))) {
            return true;
        }
    }
    return false;
}

CText CBattleMovement::PlaceUnit(const CUnitGroup& group, CHexList& redraw) {
    return Result(TryPlaceUnit(group, redraw));
}

// A group with protection first makes room for itself, then the entry hex is tested, ammunition is
// credited and the group is placed. The hexes changed by the protection join `redraw`.
bool CBattleMovement::TryPlaceUnit(const CUnitGroup& group, CHexList& redraw) {
    const CHexLocation hex = group.m_hex;
    if (!m_map.IsOnMap(hex)) {
        return Refuse(kNoEntryHex);
    }
    const int enemy = OtherSide(m_clock.m_side);
    if (group.m_protection > 0) {
        for (int column = 0; column < m_stacks.GetWidth(); ++column) {
            for (int row = 0; row < m_stacks.GetHeight(); ++row) {
                const CHexLocation other(column, row);
                if (!IsHeldBy(column, row, enemy)) {
                    continue;
                }
                if (other == hex) {
                    // Enemies standing on the entry hex are removed outright, not routed.
                    m_stacks.Clear(column, row);
                } else if (HexDistance(other, hex) < group.m_protection) {
                    // The radius itself is outside the effect: with a protection of 3, combat
                    // units 1 or 2 hexes away rout and those at 3 are untouched. Leaders and other
                    // entries in those hexes keep their state.
                    for (CStackEntry& entry : m_stacks.At(column, row)) {
                        if (entry.IsCombatUnit()) {
                            entry.Rout();
                        }
                    }
                } else {
                    continue;
                }
                redraw.Append(other);
            }
        }
    }
    // This must follow the protection step, which has emptied the hex for a protected group;
    // tested earlier, it would refuse that group as well.
    if (IsHeldBy(hex.m_column, hex.m_row, enemy)) {
        return Refuse("Cannot place unit with enemy units");
    }
    const int side = group.GetSide();
    for (const CStackEntry& entry : group.m_entries) {
        // Each artillery unit brings its side's supply amount, so three of them add it three
        // times. The side test guards the array index.
        if (entry.IsArtilleryUnit() && (side == 0 || side == 1)) {
            m_artilleryAmmunition[side] =
                SaturateToInt(static_cast<long long>(m_artilleryAmmunition[side]) +
                              m_parameters.GetArtillerySupply(side));
        }
    }
    PlaceGroup(group, GetArrivalCost(hex.m_column, hex.m_row));
    return true;
}

// The whole group pays one cost at the infantry column rate, whatever its units are. A road in the
// hex comes before a trail and a trail before the terrain, and frozen water counts as clear
// ground.
int CBattleMovement::GetArrivalCost(int column, int row) const {
    const int kind = CParameterData::kColumnInfantry;
    if (!m_map.GetHexsides(column, row, kRoad).IsEmpty()) {
        return m_parameters.GetFeatureCost(kind, kRoad);
    }
    if (!m_map.GetHexsides(column, row, kTrail).IsEmpty()) {
        return m_parameters.GetFeatureCost(kind, kTrail);
    }
    int terrain = m_map.GetTerrain(column, row);
    if (m_winter && terrain == kWater) {
        terrain = kClear;
    }
    return m_parameters.GetTerrainCost(kind, terrain);
}
