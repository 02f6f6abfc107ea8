/*
 * Picks the computer's shots one at a time and resolves each on request. A search walks the
 * current orders and the hexes of their sweep, tries the order's entries in stack order and stops
 * at the first with a target, leaving hexes, positions and the firer's unit in the members.
 * Resolving reads that record back, so it has to follow a successful search; it also lists the
 * unit as tried, which lets the next search move past it. The list must be emptied between phases,
 * or units that fired earlier would stay passed over.
 */
#include "ai/BattleAIFire.h"

#include <algorithm>
#include <cmath>

#include "engine/HexMap.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// Any entry but a leader may be aimed at; a gun only by artillery.
bool IsValidTarget(const CStackEntry& target, const CStackEntry& firer) {
    // Shared by the hex test and the draw of the target unit, so a hex accepted for a firer holds
    // at least one entry that the draw may take.
    return !target.IsLeader() && (!target.IsGun() || firer.IsArtilleryOrGun());
}

}  // namespace

CBattleAIFire::~CBattleAIFire() = default;

bool CBattleAIFire::FindFire(CText& narrative, CHexLocation& firer, CHexLocation& target,
                             int& firerPosition) {
    return SearchFire(m_clock.m_phase != kDefensiveFirePhase, narrative, firer, target,
                      firerPosition);
}

// The cursor is not advanced after a success, so the next call begins at the same hex and the rest
// of that stack gets its turn. The firer is skipped then because ResolveFire has listed it; two
// searches without a resolution between them can find it twice.
bool CBattleAIFire::SearchFire(bool offensive, CText& narrative, CHexLocation& firer,
                               CHexLocation& target, int& firerPosition) {
    // With the recorded unit dropped first, a ResolveFire that follows a failed search finds
    // nothing to resolve.
    ForgetChoice();
    while (const CAIOrder* order = GetCurrentOrder()) {
        while (!GetSweepHex().IsNone()) {
            if (TryFireAtSweepHex(*order, offensive)) {
                narrative = m_fireNarrative;
                firer = m_firerHex;
                target = m_fireTargetHex;
                firerPosition = m_firerPosition;
                return true;
            }
            AdvanceSweep();
        }
        StartNextOrder();
    }
    // The offensive search is followed by the melee search in the same turn, which walks the
    // orders again from the first.
    if (offensive) {
        RestartCursor();
    }
    narrative = CText();
    firer = CHexLocation::None();
    target = CHexLocation::None();
    firerPosition = m_firerPosition;
    return false;
}

bool CBattleAIFire::TryFireAtSweepHex(const CAIOrder& order, bool offensive) {
    const CHexLocation hex = GetSweepHex();
    if (GetOccupyingSide(hex.m_column, hex.m_row) != m_clock.m_side) {
        return false;
    }
    int position = 0;
    for (CStackEntry* entry = GetStack(hex.m_column, hex.m_row); entry; entry = entry->m_next) {
        // Counted before any entry is skipped, so it is the place in the whole stack, leaders
        // included: behind a leader and a unit of another organisation the next entry is 3.
        ++position;
        if (!BelongsTo(*entry, order.m_unit) ||
            std::find(m_fireTried.begin(), m_fireTried.end(), entry->m_unit) != m_fireTried.end()) {
            continue;
        }
        // A stack that could melee keeps its men for the melee.
        if (offensive && entry->m_facing.IsSingle() &&
            TryMeleeFrom(order.m_unit, entry->m_facing, true)) {
            // The test above really declares a melee and may mark artillery as fired, so its
            // success has to be undone here. It gives up the whole stack, not just this entry.
            ClearMeleeChoice();
            return false;
        }
        if (TryEntryFire(*entry, position, order.m_target)) {
            return true;
        }
    }
    return false;
}

bool CBattleAIFire::TryEntryFire(CStackEntry& entry, int position, CHexLocation orderTarget) {
    const CHexLocation hex = GetSweepHex();
    // Around the order's target, or around the firer when the order has none and the
    // entry has not been under fire.
    if (orderTarget.IsNone()) {
        // Without an order target, an entry not yet under fire gets this one search and its answer
        // is final. Once under fire, it goes straight to the daylight search below.
        if (!entry.HasFlags(kReceivedFireFlag)) {
            return TryAreaFire(entry, position, hex, true);
        }
    } else if (TryAreaFire(entry, position, orderTarget, true)) {
        return true;
    }
    // By day, anything in the weapon's reach.
    return MayLookForTarget(entry) && IsDaylight() && TryAreaFire(entry, position, hex, false);
}

bool CBattleAIFire::MayLookForTarget(const CStackEntry& entry) {
    return !entry.HasFlags(kFiredFlag | kRoutedFlag | kDismountingFlag);
}

bool CBattleAIFire::TryAreaFire(CStackEntry& entry, int position, CHexLocation centre,
                                bool limited) {
    // The limited searches arrive here without this test, so it is made before GetFireRange can
    // use up draws of the global generator.
    if (!MayLookForTarget(entry)) {
        return false;
    }
    const int range = GetFireRange(entry, limited);
    const CHexLocation hex = GetSweepHex();
    const CHexDirection facing = entry.m_facing;
    // RecordChoice goes on with the same generator, so the target unit drawn also depends on the
    // ties drawn here.
    CRandom random(GetSweepSeed() ^ position);
    // Straight ahead first, whatever lies nearer elsewhere.
    CHexLocation ahead;
    // The hex ahead is not compared with the range or the centre: IsTargetHex alone decides, even
    // when the order's target lies elsewhere.
    if (facing.IsSingle() && m_map.GetNeighbour(facing, hex.m_column, hex.m_row, ahead) &&
        IsTargetHex(entry, position, ahead)) {
        RecordChoice(entry, position, ahead, random);
        return true;
    }
    // The box of the range around the centre; around the firer's own hex only its half toward
    // the facing (a gun fires all round).
    int minColumn = std::max(0, centre.m_column - range);
    // Clipped to the map: with 20 columns, a centre at column 17 and a range of 5 end at column
    // 19, not 22.
    int maxColumn = std::min(m_map.GetWidth() - 1, centre.m_column + range);
    int minRow = std::max(0, centre.m_row - range);
    int maxRow = std::min(m_map.GetHeight() - 1, centre.m_row + range);
    if (centre == hex && !entry.IsGun()) {
        // Rows grow downward, so facing the top caps the row. The slanted facings cut by column
        // alone, and the firer's own row or column stays in the half that is kept.
        switch (facing.Get()) {
            case CHexDirection::kTop:
                maxRow = std::min(maxRow, hex.m_row);
                break;
            case CHexDirection::kUpperRight:
            case CHexDirection::kLowerRight:
                minColumn = std::max(minColumn, hex.m_column);
                break;
            case CHexDirection::kBottom:
                minRow = std::max(minRow, hex.m_row);
                break;
            case CHexDirection::kLowerLeft:
            case CHexDirection::kUpperLeft:
                maxColumn = std::min(maxColumn, hex.m_column);
                break;
            default:
                return false;
        }
    }
    CHexLocation best;
    int bestDistance = 0;
    int ties = 0;
    for (int column = minColumn; column <= maxColumn; ++column) {
        for (int row = minRow; row <= maxRow; ++row) {
            const CHexLocation candidate(column, row);
            if (!IsTargetHex(entry, position, candidate)) {
                continue;
            }
            const int distance = HexDistance(hex, candidate);
            if (best.IsNone() || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
                // A nearer hex restarts the count. Of three hexes at one distance the first is
                // taken outright, and the others are offered to the draw as numbers 2 and 3.
                ties = 1;
            } else if (distance == bestDistance && TakesKthCandidate(++ties, random)) {
                best = candidate;
            }
        }
    }
    // Distances count from the firer, not from the centre. With a range of 4, an enemy beside the
    // order's target but 6 hexes from the firer is in the box and still refused. As the best is
    // the nearest, the other candidates are then out of range too.
    if (best.IsNone() || bestDistance > range) {
        return false;
    }
    RecordChoice(entry, position, best, random);
    return true;
}

bool CBattleAIFire::IsTargetHex(const CStackEntry& entry, int position, CHexLocation target) {
    if (GetOccupyingSide(target.m_column, target.m_row) != OtherSide(m_clock.m_side)) {
        return false;
    }
    bool valid = false;
    for (const CStackEntry* e = GetStack(target.m_column, target.m_row); e && !valid;
         e = e->m_next) {
        valid = IsValidTarget(*e, entry);
    }
    // The firer is named by stack position here, so it must be the position of this same entry in
    // the sweep hex; otherwise one unit's aim and another's fire would be tested.
    return valid && CanFire(GetSweepHex(), target, CSelection{position}, false, false);
}

void CBattleAIFire::RecordChoice(const CStackEntry& entry, int position, CHexLocation target,
                                 CRandom& random) {
    const CHexLocation hex = GetSweepHex();
    m_firerHex = hex;
    m_fireTargetHex = target;
    m_firerPosition = position;
    m_firerUnit = entry.m_unit;
    m_firerCounter = entry.m_counterPosition;
    // The target unit: a draw among the entries this firer may aim at, its position counted
    // among every non-leader of the hex, as the fire rules take it.
    const CStackEntry* chosen = GetStack(target.m_column, target.m_row);
    m_targetUnitPosition = 1;
    int index = 0;
    int valid = 0;
    for (const CStackEntry* e = chosen; e; e = e->m_next) {
        if (e->IsLeader()) {
            continue;
        }
        // For an infantry firer, a stack of leader, gun and two infantry numbers the gun 1 and the
        // infantry 2 and 3. Drawing the last one records 3, although it is only the second valid
        // entry.
        ++index;
        if (IsValidTarget(*e, entry) && TakesKthCandidate(++valid, random)) {
            chosen = e;
            m_targetUnitPosition = index;
        }
    }
    m_targetCounter = chosen ? chosen->m_counterPosition : CHexDirection(CHexDirection::kTop);
    SetFireDisplay(CSelection{position}, hex, target, m_targetUnitPosition);
    m_fireNarrative = "Firing unit" + FormatHexPosition(hex.m_column, hex.m_row) + "\n";
    if (!IsFogOfWar(m_clock.m_side)) {
        m_fireNarrative += "    " + entry.GetName() + "\n";
    }
    m_fireNarrative += "Target unit" + FormatHexPosition(target.m_column, target.m_row) + "\n";
    if (chosen) {
        m_fireNarrative += "    " + chosen->GetName();
    }
}

void CBattleAIFire::ForgetChoice() {
    m_fireNarrative = CText();
    // The null unit is what marks the record as void; the hexes and positions keep their old
    // values.
    m_firerUnit = nullptr;
}

void CBattleAIFire::ResolveFire(CText& report, CHexLocation& firer, CHexLocation& target,
                                CText& extra) {
    report = CText();
    extra = CText();
    firer = m_firerHex;
    target = m_fireTargetHex;
    const COobNode* unit = m_firerUnit;
    if (!unit) {
        return;
    }
    m_firerUnit = nullptr;
    // Listed before the checks below, so a choice that proves stale is not found again.
    m_fireTried.push_back(unit);
    // The choice may have gone stale since it was made (a reset, a read, the units moved on).
    const CSelection selection{m_firerPosition};
    const std::vector<CStackEntry*> firers =
        ResolveSelection(m_firerHex.m_column, m_firerHex.m_row, selection);
    // The unit is compared because a changed stack can put another one at the same position: with
    // the firer at 2, removing the first entry moves its successor there.
    if (firers.empty() || firers.front()->m_unit != unit ||
        !CanFire(m_firerHex, m_fireTargetHex, selection, false, false) ||
        !GetNthNonLeader(m_fireTargetHex.m_column, m_fireTargetHex.m_row, m_targetUnitPosition)) {
        return;
    }
    report = ResolveFire(m_firerHex, m_fireTargetHex, selection, m_targetUnitPosition, extra);
}

int CBattleAIFire::GetFireRange(const CStackEntry& entry, bool limited) {
    const bool artillery = entry.IsArtilleryOrGun();
    const int longest = entry.m_unit ? GetMaxRange(entry.m_unit->GetWeapon()) : 0;
    const int base = artillery ? m_aiParameters.m_artilleryRange : m_aiParameters.m_smallArmsRange;
    if (m_clock.m_phase != kDefensiveFirePhase ||
        (m_optionalRules & kAutomatedDefensiveFireRule) == 0) {
        return limited ? base : longest;
    }
    // The side's automated defensive fire level: 0 the computer's own range, 1 a draw up to the
    // weapon's, 2 the weapon's; a unit that has never fired may not wait that long.
    const int side = entry.GetSide();
    // Small arms come first, then artillery, two sides each: artillery of side 1 reads index 2 + 1
    // = 3. A side other than 0 or 1 gets level 0.
    const int level = side == 0 || side == 1
                          ? m_adfLevels[static_cast<std::size_t>((artillery ? 2 : 0) + side)]
                          : 0;
    int range = base;
    if (level == 2) {
        range = longest;
    } else if (level == 1) {
        // With a base of 3 and a weapon reaching 8, a draw of 0.5 adds floor(0.5 * 6) = 3 and
        // gives 6. The + 1 lets the weapon's full reach come up.
        range = base + static_cast<int>(std::floor(RandomReal() * (longest - base + 1)));
    }
    if (!artillery && !entry.HasFlags(kHasFiredFlag)) {
        // From a range of 6, a draw of 0.5 gives floor(3) + 1 = 4. The + 1 keeps the result from
        // falling to 0.
        range = static_cast<int>(std::floor(RandomReal() * range)) + 1;
    }
    return range;
}

// The choice goes together with the list, so a shot found before the reset cannot be resolved
// after it.
void CBattleAIFire::ResetFireTried() {
    m_fireTried.clear();
    ForgetChoice();
}
