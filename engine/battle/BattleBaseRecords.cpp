// CBattleBase: arrivals, releases, losses, victory points, tallies and the exchange forms.
#include <algorithm>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/battle/BattleBase.h"

namespace {

// Bit 14 of a casualty word is a mark that shares the word with the count. A word of 0x4003 reads
// as 3 casualties with the mark set, so code that wants the number must mask this bit out first,
// as GetCasualties does.
constexpr int kFireMark = 0x4000;

// Bases into m_lossTallies, spaced by two because the side (0 or 1) is added to pick the slot:
// guns lost by side 1 are at 4 + 1 = 5. The order is also the order of the numbers in the
// ammunition and losses form, so moving a base changes what a reader takes each number for.
enum TallyIndex : int {
    kInfantryTally = 0,
    kCavalryTally = 2,
    kGunTally = 4,
    kWagonTally = 6,
};

// Bases into m_pointValues, laid out by kind and side like the tallies, so a tally and its price
// sit at the same offset.
enum PointIndex : int {
    kInfantryPoints = 0,
    kCavalryPoints = 2,
    kArtilleryPoints = 4,
    kSupplyPoints = 6,
};

// Guards the arrays of two and the tally offsets: a side outside 0 and 1 would index past a pair
// or land in another kind's slot.
bool IsSide(int side) {
    return side == 0 || side == 1;
}

// Spends one random draw whatever the percentage, even at 0 or 100. Callers must therefore keep
// their cheaper tests in front of it, or the sequence of draws shifts.
bool IsChance(int percent) {
    return RandomReal() < percent * 0.01;
}

// Points for `amount` lost or exited at `value` points per `per`; both come from files, so the
// product is taken wide and clamped.
int PointsFor(int amount, int value, int per) {
    // The division comes last and drops the remainder: 30 lost at 4 points per 25 is 120 / 25 = 4
    // points, while dividing first would give 1 * 4 and hide the loss of the other 5.
    return SaturateToInt(static_cast<long long>(amount) * value / per);
}

}  // namespace

// Outside the movement phase nothing is drawn and the lists stay untouched. Arrivals go before
// releases, and both draw from the same generator, so swapping them would change which groups and
// units pass their chance.
CText CBattleBase::GetPhaseStartText(CPositionList& arrivals, CPositionList& releases,
                                     CHexList& hexes) {
    if (m_clock.m_phase != kMovementPhase) {
        return CText();
    }
    CText text = ArriveReinforcements(arrivals);
    text += ReleaseFixedUnits(releases, hexes);
    CollectFiredOnHexes(hexes);
    return text;
}

// Positions count from 1 in the list as it stands when the group leaves, so they can be replayed
// as removals in the order given. If the first two of three groups arrive, the result is 1, 1 and
// not 1, 2.
CText CBattleBase::ArriveReinforcements(CPositionList& positions) {
    bool arrived = false;
    int position = 1;
    for (CReinforcementGroup* group = m_reinforcements.GetFirst(); group;) {
        // The link is read first because ArriveGroup takes the group out of this list. The
        // qualified name picks the link that belongs to the reinforcement list.
        CReinforcementGroup* next = group->CListLinks<CReinforcementGroup>::m_next;
        // The chance is drawn only for groups that are due and of the side to move.
        if (IsNotLater(group->m_time, m_clock.m_time) && group->GetSide() == m_clock.m_side &&
            IsChance(group->m_probability)) {
            positions.push_back(position);
            ArriveGroup(group);
            arrived = true;
        } else {
            // The position advances past a group that stays. After a removal the next group has
            // moved up into the same position.
            ++position;
        }
        group = next;
    }
    return arrived ? CText("***** Reinforcements have arrived *****\n") : CText();
}

void CBattleBase::ArriveGroup(CReinforcementGroup* group) {
    const int side = group->GetSide();
    if (IsSide(side)) {
        // The group is copied into its side's arrivals before the original is removed. Removing it
        // first would leave nothing to copy from.
        m_arrived[side].Append(std::make_unique<CUnitGroupNode>(*group));
    }
    m_reinforcements.Remove(group);
}

// Matches the very node, not a superior of it: an entry for a brigade does not count for a
// regiment below it. An entry dated later than the clock is passed over.
bool CBattleBase::HasDueScriptEntry(const COobNode* node) const {
    for (const CAIScriptEntry& entry : GetCurrentScript().m_entries) {
        if (entry.m_node == node && IsNotLater(entry.m_time, m_clock.m_time)) {
            return true;
        }
    }
    return false;
}

void CBattleBase::ClearCurrentScript() {
    GetCurrentScript().m_entries.RemoveAll();
}

// Returns the index of the new script and leaves the current one selected.
int CBattleBase::AddScript(const CText& name) {
    m_scripts.emplace_back(name);
    return static_cast<int>(m_scripts.size()) - 1;
}

// Keeps at least one script in place, so that GetCurrentScript has something to return. Deleting
// the last one left just empties it and still counts as success.
bool CBattleBase::DeleteScript(int index) {
    const int count = static_cast<int>(m_scripts.size());
    if (index < 0 || index >= count) {
        return false;
    }
    if (count == 1) {
        m_scripts[0].m_entries.RemoveAll();
        return true;
    }
    m_scripts.erase(m_scripts.begin() + index);
    // Scripts behind the erased one move down by one. With the current script at 2, deleting 1
    // makes it 1, which is the same script as before.
    if (m_currentScript > index) {
        --m_currentScript;
    }
    // The count was taken before the erasure, so count - 2 is the last valid index now. Deleting
    // script 3 of four while it is current leaves the index at 3, and this brings it down to 2.
    m_currentScript = std::clamp(m_currentScript, 0, count - 2);
    return true;
}

// Works in two passes: the first decides which records fire and removes them, the second walks the
// map to free the units. Positions follow the same rule as for reinforcements, counted from 1 in
// the shrinking list.
CText CBattleBase::ReleaseFixedUnits(CPositionList& positions, CHexList& hexes) {
    CText names;
    std::vector<const COobNode*> released;
    int position = 1;
    for (CReleaseRecord* record = m_releases.GetFirst(); record;) {
        CReleaseRecord* next = record->m_next;
        const COobNode* node = record->m_node;
        bool fires = false;
        // A record without a node, not yet due or of the other side stays in the list without
        // spending a draw.
        if (node && IsNotLater(record->m_time, m_clock.m_time) && node->m_side == m_clock.m_side) {
            // The chance is drawn before the script is looked at, so a script entry does not alter
            // the number of draws. It can only rescue a failed draw, and only for a side the
            // computer plays.
            fires = IsChance(record->m_probability) ||
                    (IsComputerSide(node->m_side) && HasDueScriptEntry(node));
        }
        if (fires) {
            names += node->GetName();
            names += "\n";
            released.push_back(node);
            positions.push_back(position);
            // The node pointer was saved above because the second pass needs it after the record
            // has gone.
            m_releases.Remove(record);
        } else {
            ++position;
        }
        record = next;
    }
    // The walk ends early once every released node has been found as a unit. An organisation stays
    // in the list, since units below it may stand in hexes further on.
    for (int column = 0; column < m_stacks.GetWidth() && !released.empty(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight() && !released.empty(); ++row) {
            bool changed = false;
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                // Every remaining node is tested against the entry, since a unit and an
                // organisation above it may be released in the same phase. Erasing yields the next
                // iterator, so nothing is skipped.
                for (auto it = released.begin(); it != released.end();) {
                    const COobNode* node = *it;
                    if (entry.m_unit && node->IsSuperiorOf(entry.m_unit)) {
                        entry.ClearFlags(kFixedFlag);
                        changed = true;
                    }
                    // A released unit has one entry; an organisation frees all below it.
                    it = (node == entry.m_unit) ? released.erase(it) : it + 1;
                }
            }
            // The hex is reported once, however many of its entries were freed.
            if (changed) {
                hexes.Append(CHexLocation(column, row));
            }
        }
    }
    if (names.IsEmpty()) {
        return CText();
    }
    return "***** Units that have been released *****\n" + names;
}

// Takes the unit rather than the stack entry, and files the amount under the unit's own side. A
// null unit or a side outside 0 and 1 changes nothing.
void CBattleBase::AddLosses(const COobNode* unit, int column, int row, int amount) {
    if (!unit || !IsSide(unit->m_side)) {
        return;
    }
    const int side = unit->m_side;
    // Tallies and amounts may hold anything a file gave them: the sums saturate.
    if (unit->GetType() == kOobSupplyWagon) {
        AddSaturated(m_lossTallies[kWagonTally + side], amount);
        // Wagons go into their tally but not into the casualties of the hex, hence the early
        // return. A unit of an arm not listed below does the opposite: no tally, but hex
        // casualties.
        return;
    }
    switch (unit->GetArm()) {
        case kArmInfantry:
            AddSaturated(m_lossTallies[kInfantryTally + side], amount);
            break;
        case kArmCavalry:
            AddSaturated(m_lossTallies[kCavalryTally + side], amount);
            break;
        case kArmArtillery:
        case kArmHorseArtillery:
            AddSaturated(m_lossTallies[kGunTally + side], amount);
            break;
        default:
            break;
    }
    AddHexCasualties(amount, column, row, side);
}

// A column or row of -1 stands for no hex. The sum is made on the whole word, so a mark already
// set is carried along: 0x4003 plus 5 becomes 0x4008, read as 8.
void CBattleBase::AddHexCasualties(int amount, int column, int row, int side) {
    if (column == -1 || row == -1 || !IsSide(side)) {
        return;
    }
    if (int* word = m_casualties[side].Find(column, row)) {
        AddSaturated(*word, amount);
    }
}

int CBattleBase::GetCasualties(int column, int row, int side) const {
    return IsSide(side) ? (m_casualties[side].Get(column, row, 0) & ~kFireMark) : 0;
}

// Tests the whole words, so a hex that has the fire mark but no casualties counts as marked too.
bool CBattleBase::HasCasualtyMarks(int column, int row) const {
    return m_casualties[0].Get(column, row, 0) != 0 || m_casualties[1].Get(column, row, 0) != 0;
}

// The mark is kept in side 0's word, which is the one HasCasualtyFlag0 looks at.
void CBattleBase::SetCasualtyFlag(int column, int row) {
    if (int* word = m_casualties[0].Find(column, row)) {
        *word |= kFireMark;
    }
}

bool CBattleBase::HasCasualtyFlag0(int column, int row) const {
    return (m_casualties[0].Get(column, row, 0) & kFireMark) != 0;
}

bool CBattleBase::HasCasualtyFlag1(int column, int row) const {
    return (m_casualties[1].Get(column, row, 0) & kFireMark) != 0;
}

// Moves the entry without adding to the loss tallies, unlike EliminateEntries. The stack is
// searched first so that an entry from another hex is left alone.
void CBattleBase::EliminateEntry(int column, int row, CStackEntry* entry) {
    const CStackList* stack = GetStackList(column, row);
    if (!stack || !entry) {
        return;
    }
    for (CStackEntry& member : *stack) {
        if (&member == entry) {
            // The list keeps the entry itself; nothing else points at it once it left the hex.
            m_eliminated.Append(m_stacks.Unlink(column, row, entry));
            // The walk must stop here, because the entry it stands on is no longer linked into
            // this stack.
            return;
        }
    }
}

// Combat units are counted as losses and kept among the eliminated. Other entries are unlinked as
// well, but are destroyed when owned goes out of scope.
void CBattleBase::EliminateEntries(int column, int row, const CSelection& selection) {
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        std::unique_ptr<CStackEntry> owned = m_stacks.Unlink(column, row, entry);
        if (owned->IsCombatUnit()) {
            // The loss is booked before the move below, which leaves owned empty.
            AddLosses(owned->m_unit, column, row, owned->m_strength);
            m_eliminated.Append(std::move(owned));
        }
    }
}

// Prices an entry with the same divisors as GetVictoryPoints: 25 for infantry and cavalry, 1 for
// artillery, 10 for wagons. Infantry of strength 100 at a value of 3 gives 300 / 25 = 12 points.
int CBattleBase::GetExitPoints(const CStackEntry& entry) const {
    const int side = entry.GetSide();
    if (!IsSide(side)) {
        return 0;
    }
    const int strength = entry.m_strength;
    if (entry.IsSupplyWagon()) {
        return PointsFor(strength, m_pointValues[kSupplyPoints + side], 10);
    }
    // The arm is read through m_unit below, so entries that are not combat units must leave first.
    if (!entry.IsCombatUnit()) {
        return 0;
    }
    switch (entry.m_unit->GetArm()) {
        case kArmInfantry:
            return PointsFor(strength, m_pointValues[kInfantryPoints + side], 25);
        case kArmCavalry:
            return PointsFor(strength, m_pointValues[kCavalryPoints + side], 25);
        case kArmArtillery:
        case kArmHorseArtillery:
            return PointsFor(strength, m_pointValues[kArtilleryPoints + side], 1);
        default:
            return 0;
    }
}

void CBattleBase::RemoveEntriesAtExit(int column, int row, const CSelection& selection) {
    // The holder is read while the units still stand in the hex. After the loop the hex may be
    // empty and the answer different.
    const int holder = GetOccupyingSide(column, row);
    int points = 0;
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        AddSaturated(points, GetExitPoints(*entry));
        m_removed.Append(m_stacks.Unlink(column, row, entry));
    }
    CObjective* objective = m_objectives.Find(column, row);
    // A negative value marks an objective that gathers exit points, and it grows downwards: -5
    // with 12 points exited becomes -17. Nothing is credited unless the side that held the hex
    // also owns the objective. The entries leave the map either way.
    if (objective && objective->m_value < 0 && holder >= 0 && objective->m_owner == holder) {
        objective->m_value = SaturateToInt(static_cast<long long>(objective->m_value) - points);
    }
}

// Stores a copy of the entry, so the record stays valid after the entry itself is moved or
// destroyed.
void CBattleBase::AppendLossRecord(const CStackEntry& entry, int column, int row, int fate,
                                   bool flag) {
    auto record = std::make_unique<CLossRecord>();
    record->m_entry = entry;
    record->m_hex = CHexLocation(column, row);
    record->m_fate = fate;
    record->m_flag = flag;
    m_losses.Append(std::move(record));
}

// Works everything out afresh from the tallies and loss records, and changes no state. Each side's
// slot holds what that side lost, priced with that side's own values.
std::array<CSideVictoryPoints, 2> CBattleBase::GetVictoryPoints() const {
    std::array<CSideVictoryPoints, 2> points;
    for (int side : {0, 1}) {
        CSideVictoryPoints& p = points[side];
        p.m_infantryLost = m_lossTallies[kInfantryTally + side];
        p.m_cavalryLost = m_lossTallies[kCavalryTally + side];
        p.m_gunsLost = m_lossTallies[kGunTally + side];
        p.m_wagonsLost = m_lossTallies[kWagonTally + side];
        p.m_infantryPoints = PointsFor(p.m_infantryLost, m_pointValues[kInfantryPoints + side], 25);
        p.m_cavalryPoints = PointsFor(p.m_cavalryLost, m_pointValues[kCavalryPoints + side], 25);
        p.m_artilleryPoints = PointsFor(p.m_gunsLost, m_pointValues[kArtilleryPoints + side], 1);
        p.m_supplyPoints = PointsFor(p.m_wagonsLost, m_pointValues[kSupplyPoints + side], 10);
    }
    if (m_optionalRules & kLeaderVictoryPointsRule) {
        for (const CLossRecord& record : m_losses) {
            const int side = record.m_entry.GetSide();
            // Records without a hex earn nothing, and the side is checked because it indexes the
            // array.
            if (record.HasHex() && IsSide(side)) {
                ++points[side].m_leaderCount;
                AddSaturated(points[side].m_leaderValue, GetLeaderLossValue(record));
            }
        }
    }
    return points;
}

// Adds the rating and the leadership, multiplies by the level of the organisation, then adjusts
// for the fate. A rating of 3 and a leadership of 2 in a division give 5 * 3 = 15; wounded, that
// is 7, and captured, 30.
int CBattleBase::GetLeaderLossValue(const CLossRecord& record) const {
    const CStackEntry& entry = record.m_entry;
    // The rating and the leadership come from the order-of-battle file: the value is taken wide.
    long long value =
        entry.HasFlags(kAnonymousFlag) ? 1 : (entry.m_unit ? entry.m_unit->GetStrength() : 0);
    value += entry.GetLeadership();
    const COobNode* organisation = entry.GetOrganisation();
    // Without an organisation the type is taken as -1, which matches no case and leaves the value
    // as it is.
    switch (organisation ? organisation->GetType() : -1) {
        case kOobArmy:
            value *= 4;
            break;
        case kOobDivision:
            value *= 3;
            break;
        case kOobBrigade:
            value *= 2;
            break;
        default:
            break;
    }
    // Halving after the multiplication loses less to rounding: 5 * 3 / 2 is 7, while halving first
    // would give 6. Other fates keep the full value.
    if (record.m_fate == kWounded) {
        value /= 2;
    } else if (record.m_fate == kCaptured) {
        value *= 2;
    }
    return SaturateToInt(value);
}

// Moves the count step by step while draws fall below the size of the advantage. A positive
// advantage lowers the count of side 0 and raises that of side 1; a negative one does the reverse.
// Lowering stops at 0 and raising at the limit. Even an advantage of 0 spends one draw.
int CBattleBase::ApplyAdvantage(int count, int limit, int side) const {
    const double chance = std::abs(m_advantage) * 0.01;
    const bool lower = (m_advantage > 0 && side == 0) || (m_advantage < 0 && side == 1);
    if (chance >= 1.0) {
        // Every draw moves the count until the bound, and one more draw ends the rounds: the
        // answer is the bound, and the generator jumps the same draws (the bound comes from a
        // file and may be huge).
        const long long target = lower ? std::min(count, 0) : std::max(count, limit);
        // Raising 2 to a limit of 5 takes three draws that move the count and a fourth that meets
        // the bound, so 3 + 1 are skipped. A count already at or past its bound is returned as it
        // is and costs one draw.
        GlobalRandom().Skip(static_cast<std::uint64_t>(std::llabs(target - count)) + 1u);
        return static_cast<int>(target);
    }
    for (;;) {
        // The draw comes before the test of the bound, so the round that stops at the bound spends
        // one as well. The shortcut above counts on this; change both together or the generator
        // falls out of step.
        const double r = RandomReal();
        if (chance <= r) {
            break;
        }
        if (lower) {
            if (count <= 0) {
                break;
            }
            --count;
        } else {
            if (count >= limit) {
                break;
            }
            ++count;
        }
    }
    return count;
}

// Starts from an empty list, so calling it again does not count anything twice. One tally is made
// for each organisation before the map is walked.
void CBattleBase::TallyStrength() {
    m_strengthTallies.RemoveAll();
    CUnitList organisations;
    m_oob.CollectOrganisations(organisations);
    for (const auto& node : organisations) {
        m_strengthTallies.Append(std::make_unique<CStrengthTally>(node.m_item));
    }
    for (const CStackList& stack : m_stacks.Cells()) {
        for (const CStackEntry& entry : stack) {
            if (!entry.IsCombatUnit() && !entry.IsGun()) {
                continue;
            }
            for (CStrengthTally& tally : m_strengthTallies) {
                // There is no break after a match: a unit counts for every organisation above it,
                // so a brigade's strength also appears in its division.
                if (tally.m_organisation->IsSuperiorOf(entry.m_unit)) {
                    tally.Add(entry);
                }
            }
        }
    }
}

// The order of the fields is the contract with ReadHexContents, which has no labels to go by. The
// casualty words go out whole, with the fire mark in them.
void CBattleBase::WriteHex(std::ostream& out, CHexLocation hex) const {
    const int column = hex.m_column;
    const int row = hex.m_row;
    const CStackList* stack = GetStackList(column, row);
    out << (stack ? stack->GetCount() : 0);
    if (stack) {
        for (const CStackEntry& entry : *stack) {
            out << ' ';
            entry.Write(out, m_oob);
        }
    }
    const CHexBridge bridge = m_bridges.Get(column, row, CHexBridge());
    out << ' ' << m_seen[0].Get(column, row, 0) << ' ' << m_seen[1].Get(column, row, 0) << ' '
        << m_objectives.Get(column, row, CObjective()).m_owner << ' '
        << static_cast<int>(m_status.Get(column, row, 0)) << ' '
        << m_casualties[0].Get(column, row, 0) << ' ' << m_casualties[1].Get(column, row, 0) << ' '
        << GetBreastworks(column, row).Get() << ' ' << bridge.m_direction.Get() << ' '
        << bridge.m_strength;
}

// Everything is read and checked in a local CHexContents before the map is touched, so input that
// fails halfway leaves the hex as it was.
bool CBattleBase::ReadHex(std::istream& in, CHexLocation hex, bool applySpotting) {
    if (!m_map.IsOnMap(hex)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    CHexContents contents;
    if (!ReadHexContents(in, contents)) {
        return false;
    }
    ApplyHexContents(hex, contents, applySpotting);
    return true;
}

bool CBattleBase::ReadHexContents(std::istream& in, CHexContents& contents) const {
    // A number that parses but is out of range sets failbit too, so a caller that tests the stream
    // sees the same failure as for malformed text.
    auto refuse = [&in]() {
        in.setstate(std::ios::failbit);
        return false;
    };
    int count = 0;
    if (!(in >> count)) {
        return false;
    }
    if (count < 0) {
        return refuse();
    }
    // The count sizes nothing: entries are appended as they are read.
    for (int i = 0; i < count; ++i) {
        CStackEntry entry;
        // A stack on the map never holds an entry without a unit (the battle text refuses one
        // too), and a peer writes each unit's own path, so nothing else names one.
        if (!entry.Read(in, m_oob, true)) {
            return false;
        }
        AppendStackEntry(contents.m_entries, entry);
    }
    int owner = 0;
    int status = 0;
    int breastworks = 0;
    int direction = 0;
    if (!(in >> contents.m_seen[0] >> contents.m_seen[1] >> owner >> status >>
          contents.m_casualties[0] >> contents.m_casualties[1] >> breastworks >> direction >>
          contents.m_bridge.m_strength)) {
        return false;
    }
    for (int level : contents.m_seen) {
        if (level < 0 || level > 2) {
            return refuse();
        }
    }
    // An owner is -1, 0 or 1. A bridge lies on one hex side or has no direction, so a combination
    // of sides is refused.
    if (owner < -1 || owner > 1 ||
        (direction != CHexDirection::kNone && !CHexDirection(direction).IsSingle())) {
        return refuse();
    }
    contents.m_owner = owner;
    // Status and breastworks are cut down to their valid bits rather than refused: a status of
    // 0x1FF is taken as 0xFF.
    contents.m_status = static_cast<std::uint8_t>(status & 0xFF);
    contents.m_breastworks = breastworks & CHexDirection::kAllSides;
    contents.m_bridge.m_direction = direction;
    return true;
}

// Consumes the contents: the entries are moved into the map, so the caller must not use them
// again.
void CBattleBase::ApplyHexContents(CHexLocation hex, CHexContents& contents, bool applySpotting) {
    const int column = hex.m_column;
    const int row = hex.m_row;
    if (!m_map.IsOnMap(hex)) {
        return;
    }
    m_stacks.Replace(column, row, std::move(contents.m_entries));
    // The spotting levels are part of the form either way. Without the flag they are read and
    // dropped, and the hex keeps its present levels.
    if (applySpotting) {
        m_seen[0].At(column, row) = contents.m_seen[0];
        m_seen[1].At(column, row) = contents.m_seen[1];
    }
    // Just the owner is replaced. The objective's value, which may hold gathered exit points, is
    // not part of the form and stays.
    m_objectives.At(column, row).m_owner = contents.m_owner;
    m_status.At(column, row) = contents.m_status;
    m_casualties[0].At(column, row) = contents.m_casualties[0];
    m_casualties[1].At(column, row) = contents.m_casualties[1];
    m_breastworks.At(column, row) = contents.m_breastworks;
    m_bridges.At(column, row) = contents.m_bridge;
}

void CBattleBase::WriteAmmunitionAndLosses(std::ostream& out) const {
    out << m_artilleryAmmunition[0] << ' ' << m_artilleryAmmunition[1];
    for (int tally : m_lossTallies) {
        out << ' ' << tally;
    }
}

// Reads into locals and assigns both arrays at the end, so short or negative input leaves the
// present figures whole.
bool CBattleBase::ReadAmmunitionAndLosses(std::istream& in) {
    std::array<int, 2> ammunition = {};
    std::array<int, 8> tallies = {};
    if (!(in >> ammunition[0] >> ammunition[1])) {
        return false;
    }
    // The writer always sends all eight tallies, whatever the open battle's version.
    for (int& tally : tallies) {
        if (!(in >> tally)) {
            return false;
        }
    }
    // Ammunition is spent down to none, and losses only add up.
    const auto negative = [](int value) { return value < 0; };
    if (std::any_of(ammunition.begin(), ammunition.end(), negative) ||
        std::any_of(tallies.begin(), tallies.end(), negative)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    m_artilleryAmmunition = ammunition;
    m_lossTallies = tallies;
    return true;
}

// Writes the loss records in m_losses, not the entries held in m_eliminated. The count goes first
// because the reader relies on it to know when to stop.
void CBattleBase::WriteEliminated(std::ostream& out) const {
    out << m_losses.GetCount();
    for (const CLossRecord& record : m_losses) {
        out << '\n';
        record.Write(out, m_oob);
    }
}

bool CBattleBase::ReadEliminated(std::istream& in) {
    int count = 0;
    if (!(in >> count)) {
        return false;
    }
    if (count < 0) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The count sizes nothing: records are appended as they are read.
    CLossList losses;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<CLossRecord>();
        // Only a unit that was on the map is lost: a path that names none is no loss.
        if (!record->Read(in, m_oob, m_map, true)) {
            return false;
        }
        losses.Append(std::move(record));
    }
    // The new list replaces the old one after the last record has been read. A failure on any
    // record returns earlier and leaves m_losses as it was.
    m_losses = std::move(losses);
    return true;
}
