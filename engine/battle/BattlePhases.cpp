/*
 * Drives a battle from phase to phase on top of the rule layers it inherits. StartBattle reads a
 * scenario and works out leaders, command, ammunition, arrivals and spotting; from then on
 * AdvanceClock moves the clock and RunPhaseEnd runs the checks of whatever phase the clock shows,
 * so the clock has to move first. RunPhaseEnd compares hexes before and after those checks to
 * complete the redraw list. The remaining queries read the same stacks, map and objectives, and
 * m_nextUnitCursor carries the unit search from one call to the next until a reset, a load or a
 * clock step clears it.
 */
#include "engine/battle/BattlePhases.h"

#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/OobNode.h"
#include "engine/ReinforcementGroup.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// What the messages carry of one hex, for finding the hexes the phase checks changed.
struct CHexImage {
    // The unit is compared by address, so one unit taking another's place counts as a change even
    // when all the numbers agree.
    struct CEntryImage {
        const COobNode* m_unit;
        int m_facing;
        int m_counterPosition;
        int m_strength;
        int m_fatigue;
        int m_movementUsed;
        std::uint32_t m_flags;
        friend bool operator==(const CEntryImage&, const CEntryImage&) = default;
    };
    // Kept in stack order, so two images also differ when the same entries merely stand in another
    // order.
    std::vector<CEntryImage> m_entries;
    int m_owner = -1;
    std::uint8_t m_status = 0;
    friend bool operator==(const CHexImage&, const CHexImage&) = default;
};

// Copies values rather than keeping references, because the checks alter the live entries between
// the two images that are compared.
CHexImage ImageOf(const CBattleBase& battle, int column, int row) {
    CHexImage image;
    for (const CStackEntry& entry : battle.m_stacks.At(column, row)) {
        image.m_entries.push_back({entry.m_unit, entry.m_facing.Get(),
                                   entry.m_counterPosition.Get(), entry.m_strength, entry.m_fatigue,
                                   entry.m_movementUsed, entry.m_flags});
    }
    image.m_owner = battle.m_objectives.At(column, row).m_owner;
    image.m_status = battle.m_status.At(column, row);
    return image;
}

// Hexes with units or a status byte: the only ones a check can change.
bool MayChange(const CBattleBase& battle, int column, int row) {
    // A status byte counts without any unit, since it can be cleared on an empty hex and that has
    // to show as a difference.
    return !battle.m_stacks.At(column, row).IsEmpty() || battle.m_status.At(column, row) != 0;
}

}  // namespace

CBattlePhases::~CBattlePhases() = default;

CText CBattlePhases::GetTurnCaption() const {
    const std::string visibility = std::to_string(m_parameters.GetVisibility());
    const char* light = "Night (visibility = 1 hex)";
    std::string text;
    // Dawn and dusk are tested first, so IsDaylight only has to split the remaining hours into day
    // and night. The night text is fixed and does not use the visibility parameter.
    if (IsDawn()) {
        text = "Dawn (visibility = " + visibility + " hexes)";
    } else if (IsDusk()) {
        text = "Dusk (visibility = " + visibility + " hexes)";
    } else {
        text = IsDaylight() ? "Day" : light;
    }
    return CBattleIsolation::GetTurnCaption() + ", " + CText(text);
}

void CBattlePhases::ResetBattle() {
    // A cursor left over from the old battle would make the next search begin in the middle of the
    // new map.
    m_nextUnitCursor = CHexLocation::None();
    ClearMelee();
    CBattleIsolation::ResetBattle();
}

bool CBattlePhases::ReadBattle(std::istream& in, bool newScenario) {
    m_nextUnitCursor = CHexLocation::None();
    ClearMelee();
    // The cursor and the melee are already cleared here, so they are gone even when the reader
    // refuses the battle.
    return CBattleIsolation::ReadBattle(in, newScenario);
}

bool CBattlePhases::ReadScenarioBody(std::istream& in) {
    return ReadBattle(in, true);
}

bool CBattlePhases::WriteScenarioBody(std::ostream& out) const {
    return WriteBattle(out);
}

bool CBattlePhases::StartBattle(std::istream& in, CText& report, CPositionList& arrivals,
                                CPositionList& releases, CHexList& hexes) {
    // No unit cursor and no melee; the scenario is read.
    m_nextUnitCursor = CHexLocation::None();
    ClearMelee();
    // A refused scenario leaves the report and the three lists untouched, though the cursor and
    // the melee have been cleared by then.
    if (!ReadNewScenario(in)) {
        return false;
    }
    // Leaders, superiors and command worked out afresh.
    RebuildLeaderList();
    LinkSuperiors();
    CheckCommand();
    // Scheduled artillery carries its side's supply; it comes back when the group is placed.
    for (const CReinforcementGroup& group : m_reinforcements) {
        for (const CStackEntry& entry : group.m_entries) {
            if (entry.IsArtilleryUnit()) {
                const int side = entry.GetSide();
                UseArtilleryAmmunition(side, m_parameters.GetArtillerySupply(side));
            }
        }
    }
    // Arrivals and releases of the first phase, then spotting.
    report = ArriveReinforcements(arrivals);
    report += ReleaseFixedUnits(releases, hexes);
    RecomputeSpotting();
    RevealSpottedUnits(hexes);
    return true;
}

bool CBattlePhases::StartBattle(std::istream& in) {
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    return StartBattle(in, report, arrivals, releases, hexes);
}

bool CBattlePhases::AdvanceClock() {
    m_nextUnitCursor = CHexLocation::None();
    // The light is asked before AdvancePhase moves the clock, so the length passed on belongs to
    // the phase being left, not to the one that follows.
    const int minutes = IsDaylight() ? m_parameters.GetDayTurn() : m_parameters.GetNightTurn();
    return AdvancePhase(m_parameters.GetFirstSide(), minutes);
}

CText CBattlePhases::RunPhaseEnd(CHexList& redraw, CHexList& retreatRedraw, CPositionList& arrivals,
                                 CPositionList& releases) {
    // Some checks change units without listing their hexes (command rolls, morale and rally
    // marks, the arrival counts going back to 0); a peer learns of a change only through the
    // list, so every hex that differs afterwards joins it.
    std::unordered_map<std::size_t, CHexImage> before;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (MayChange(*this, column, row)) {
                // The key numbers hexes column by column: on a map 20 rows high, hex (3, 4) gets 3
                // * 20 + 4 = 64. The listed array and the second scan must use the same formula.
                // The cast comes before the product so that it is not computed in int.
                before.emplace(static_cast<std::size_t>(column) * m_stacks.GetHeight() + row,
                               ImageOf(*this, column, row));
            }
        }
    }
    CText report = RunPhaseChecks(redraw, retreatRedraw, arrivals, releases);
    // Marks the hexes the checks listed themselves, so that the comparison below does not add them
    // a second time.
    std::vector<bool> listed(static_cast<std::size_t>(m_stacks.GetWidth()) * m_stacks.GetHeight());
    for (const CHexListNode& node : redraw) {
        // A listed position outside the map would index past the end of the array, so it is passed
        // over.
        if (m_stacks.Contains(node.m_hex.m_column, node.m_hex.m_row)) {
            listed[static_cast<std::size_t>(node.m_hex.m_column) * m_stacks.GetHeight() +
                   node.m_hex.m_row] = true;
        }
    }
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            const std::size_t index = static_cast<std::size_t>(column) * m_stacks.GetHeight() + row;
            const auto found = before.find(index);
            const bool was = found != before.end();
            // A hex with no earlier image that still has neither units nor status had nothing to
            // compare and is skipped.
            if (listed[index] || (!was && !MayChange(*this, column, row))) {
                continue;
            }
            // No earlier image means that the hex was empty before and has gained units or a
            // status byte. A hex that lost its last unit is caught by the comparison, as its old
            // image still holds entries.
            if (!was || !(found->second == ImageOf(*this, column, row))) {
                redraw.Append(CHexLocation(column, row));
            }
        }
    }
    return report;
}

CText CBattlePhases::RunPhaseChecks(CHexList& redraw, CHexList& retreatRedraw,
                                    CPositionList& arrivals, CPositionList& releases) {
    // The phase's caption, arrivals and releases.
    CText report = GetPhaseStartText(arrivals, releases, redraw);
    // The clock must already stand on the new phase, since this choice and the start text both
    // depend on it. Phases without a case contribute only their start text.
    switch (m_clock.m_phase) {
        case kOffensiveFirePhase:
            // Fire disrupts at the end of the Offensive Fire Phase.
            report += CheckDisruption(redraw);
            break;
        case kMovementPhase:
            // A new Movement phase runs every check of the turn.
            ClearMelee();
            if ((m_optionalRules & kIsolationRule) != 0) {
                report += CheckIsolation(redraw);
            }
            report += CheckUndisrupt(redraw);
            report += CheckRally(redraw);
            report += RecoverFatigue(redraw);
            report += CheckRout(redraw);
            // Resupply passes over units that carry kRoutedFlag, so it goes by the flags as the
            // rally and rout checks above have left them.
            report += Resupply(redraw);
            report += ReplaceLeaders(redraw);
            CheckCommand();
            RetreatRoutedUnits(redraw, retreatRedraw);
            // Spotting follows the retreats so that it is worked out from the positions the routed
            // units end in.
            UpdateSpotting(redraw);
            RevealSpottedUnits(redraw);
            break;
        case kDefensiveFirePhase:
            // The Defensive Fire Phase only looks again.
            UpdateSpotting(redraw);
            RevealSpottedUnits(redraw);
            break;
        default:
            break;
    }
    return report;
}

CText CBattlePhases::GetTitle() const {
    return m_title.IsEmpty() ? m_parameters.GetTitle() : m_title;
}

// Answers by the phase: movement with movementOnly looks for units yet to move, melee for a
// neighbour that could be attacked, and everything else for a possible shot. In the movement phase
// without movementOnly the shot test therefore applies. A hex not held by the side to move fails
// at once.
bool CBattlePhases::CanActFrom(CHexLocation hex, bool movementOnly) {
    const int c = hex.m_column;
    const int r = hex.m_row;
    if (!IsHeldBy(c, r, m_clock.m_side)) {
        return false;
    }
    const int phase = m_clock.m_phase;
    if (phase == kMovementPhase && movementOnly) {
        for (const CStackEntry* e = GetStack(c, r); e; e = e->m_next) {
            // One unit that has spent no movement is enough; a stack whose units have all begun to
            // move is not offered again.
            if (e->m_movementUsed == 0 && !e->HasFlags(kFiredFlag | kMeleedFlag | kFixedFlag)) {
                return true;
            }
        }
        return false;
    }
    if (phase == kMeleePhase) {
        for (int d : kDirections) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, c, r, next) && CouldAttack(c, r, next)) {
                return true;
            }
        }
        return false;
    }
    // A unit that has not fired and can fire at a shown enemy hex within its reach.
    const int enemy = OtherSide(m_clock.m_side);
    for (const CStackEntry* e = GetStack(c, r); e; e = e->m_next) {
        if ((!e->IsCombatUnit() && !e->IsGun()) || e->HasFlags(kFiredFlag) ||
            !CanUnitFire(*e, false)) {
            continue;
        }
        // The box only bounds the scan. CanUnitFireAt and CanFireFromHex decide on each target, so
        // the extra ring around the maximum range costs tests but lets no shot through by itself.
        const CHexBox box = m_map.GetBoxAround(c, r, GetMaxRange(e->m_unit->GetWeapon()) + 1);
        for (int tc = box.m_minColumn; tc <= box.m_maxColumn; ++tc) {
            for (int tr = box.m_minRow; tr <= box.m_maxRow; ++tr) {
                const CHexLocation target(tc, tr);
                // The cheap tests for an enemy and for shown units come first, so the fire rules
                // are asked only about hexes that can be targets.
                if (IsHeldBy(tc, tr, enemy) && HexHasVisibleUnits(tc, tr) &&
                    CanUnitFireAt(*e, hex, target, false, false) &&
                    CanFireFromHex(hex, target, false)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Continues one hex after the previous result, so repeated calls walk through the stacks in turn.
// Once it has answered none, the cursor is none as well and the next call starts over at (0, 0).
CHexLocation CBattlePhases::FindNextUnitToAct(bool movementOnly) {
    const int width = m_map.GetWidth();
    const int height = m_map.GetHeight();
    // Goes down a column, then to the top of the next: with 20 rows, (3, 19) is followed by (4,
    // 0). Past the last column the cursor becomes none, which ends the loop below.
    const auto step = [&](CHexLocation& hex) {
        if (++hex.m_row >= height) {
            hex.m_row = 0;
            if (++hex.m_column >= width) {
                hex = CHexLocation::None();
            }
        }
    };
    if (m_nextUnitCursor.IsNone()) {
        // The first hex is set without a step, so that (0, 0) is tested too.
        m_nextUnitCursor = CHexLocation(0, 0);
    } else {
        step(m_nextUnitCursor);
    }
    while (!m_nextUnitCursor.IsNone() && !CanActFrom(m_nextUnitCursor, movementOnly)) {
        step(m_nextUnitCursor);
    }
    return m_nextUnitCursor;
}

CHexLocation CBattlePhases::GetUnitsCentre(const COobNode* organisation) const {
    long long columns = 0;
    long long rows = 0;
    long long count = 0;
    for (int c = 0; c < m_stacks.GetWidth(); ++c) {
        for (int r = 0; r < m_stacks.GetHeight(); ++r) {
            if (!HexHasVisibleUnits(c, r)) {
                continue;
            }
            // Without an organisation every shown hex counts and the stack is not walked at all.
            bool holds = !organisation;
            for (const CStackEntry* e = GetStack(c, r); e && !holds; e = e->m_next) {
                const COobNode* own = e->GetOrganisation();
                // A unit matches when it is the organisation itself or when its own organisation
                // stands below it. Each hex counts once, however many of its units match.
                holds = e->m_unit == organisation || (own && organisation->IsSuperiorOf(own));
            }
            if (holds) {
                columns += c;
                rows += r;
                ++count;
            }
        }
    }
    if (count == 0) {
        return organisation ? CHexLocation::None() : CHexLocation(0, 0);
    }
    // The division drops the fraction: columns 3 and 6 give 9 / 2 = 4. The result can be a hex
    // that holds none of the units. The zero count has to be dealt with before this.
    CHexLocation centre(static_cast<int>(columns / count), static_cast<int>(rows / count));
    if (!organisation && HexHasVisibleUnits(centre.m_column, centre.m_row)) {
        for (int d : kDirections) {
            CHexLocation next;
            if (m_map.GetNeighbour(d, centre.m_column, centre.m_row, next) &&
                !HexHasVisibleUnits(next.m_column, next.m_row)) {
                return next;
            }
        }
    }
    // When all neighbours show units as well, the centre itself is the answer.
    return centre;
}

// A positive value scores only while the first side owns the hex. A negative value v stands for -v
// - 1 points that count for the first side when it owns the hex and against it otherwise, also
// when nobody does: -11 gives +10 or -10, and -1 gives 0.
int CBattlePhases::GetObjectiveVictoryPoints() const {
    const int first = m_parameters.GetFirstSide();
    long long points = 0;
    for (const CObjective& objective : m_objectives.Cells()) {
        if (objective.m_value > 0 && objective.m_owner == first) {
            points += objective.m_value;
        } else if (objective.m_value < 0) {
            // Widened before the sign is turned, because the lowest int has no positive
            // counterpart in int.
            const long long value = -static_cast<long long>(objective.m_value) - 1;
            points += objective.m_owner == first ? value : -value;
        }
    }
    // The sum is kept in 64 bits and limited only here, so that large values of opposite sign can
    // still cancel out.
    return SaturateToInt(points);
}
