/*
 * Holds one battle's state and changes it: grids the size of the map, linked stacks of unit
 * entries in the hexes, lists of groups waiting off the map, and the clock. Stack operations first
 * turn 1-based positions into entry pointers through ResolveSelection, then unlink, relink or
 * change those entries, so positions that shift on the way do no harm. Entries point into the
 * order of battle, which is why the lists are emptied before that tree is read again. AdvancePhase
 * moves the clock and then ages the flags left by movement and fire. Two counters run through
 * several methods: the movement used by an entry, which becomes an exertion mark, and the arrivals
 * packed into a hex's status byte.
 */
#include "engine/battle/BattleBase.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "engine/DataFileName.h"
#include "engine/OobNode.h"
#include "engine/Saturate.h"

namespace {

// Cleared from the entries of both sides whenever AdvancePhase enters a Movement phase.
constexpr std::uint32_t kNewMovementPhaseClear = kMeleedFlag | kDismountingFlag;

// Counter positions of the entries of one kind (leaders or the others) in a stack.
std::array<bool, 6> UsedPositions(const CStackList& stack, bool leaders) {
    // Leaders and other entries are counted apart, so a leader may take the same position as a
    // unit. Entries whose position gives no index below 6 occupy nothing; LayOutAgain relies on
    // this when it blanks positions.
    std::array<bool, 6> used = {};
    for (const CStackEntry& entry : stack) {
        const int index = DirectionIndex(entry.m_counterPosition);
        if (entry.IsLeader() == leaders && index < 6) {
            used[index] = true;
        }
    }
    return used;
}

// Position 1 is the top entry, and a position past the end gives null. Values below 1 would also
// give the top entry, so the caller must filter them, as ResolveSelection does.
CStackEntry* NthEntry(const CStackList& stack, int position) {
    CStackEntry* entry = stack.GetFirst();
    for (int i = 1; entry && i < position; ++i) {
        entry = entry->m_next;
    }
    return entry;
}

}  // namespace

// A facing's front covers the facing itself and the next step clockwise. A move already in front
// changes nothing; otherwise the unit turns just far enough. For a move two steps clockwise, a
// turn of one step is enough, since the new front is then steps 1 and 2. A move or facing that is
// not a single direction leaves the facing alone.
CHexDirection TurnTowardMove(CHexDirection facing, CHexDirection move) {
    if (!move.IsSingle() || !facing.IsSingle()) {
        return facing;
    }
    if (move == facing.Rotate(0) || move == facing.Rotate(1)) {
        return facing;
    }
    if (move == facing.Rotate(-1)) {
        return move;
    }
    if (move == facing.Rotate(2)) {
        return facing.Rotate(1);
    }
    if (move == facing.Rotate(-2)) {
        return move;
    }
    return facing.Rotate(2);  // about: the front two steps clockwise holds it
}

// The script list must hold an entry from the start, because GetCurrentScript indexes it without a
// check.
CBattleBase::CBattleBase() {
    AllocateGrids();
    ResetScripts();
}

CBattleBase::~CBattleBase() = default;

bool CBattleBase::IsComputerSide(int) const {
    return false;
}

CText CBattleBase::GetTurnCaption() const {
    return m_clock.GetText(IsPhasedPlay());
}

bool CBattleBase::HexHasVisibleUnits(int column, int row) const {
    return GetStack(column, row) != nullptr;
}

bool CBattleBase::HasLineOfSight(CHexLocation, CHexLocation) const {
    return true;
}

// With this answer IsHexInfoVisible is true for every hex; a layer that overrides it brings the
// spotting levels into play.
bool CBattleBase::IsFogOfWar(int) const {
    return false;
}

bool CBattleBase::IsFogOfWarForSideToMove() const {
    return false;
}

void CBattleBase::RelinkHexUnits(int, int) {}

bool CBattleBase::LoadDataFiles() {
    // The grids are made afresh at the end, in the memory they already hold: freeing them
    // first would only have every read of a battle fetch and fill new memory.
    bool loaded = true;
    // Cleared before the first read, because NoteFailedDataFile keeps a name that is already
    // there.
    m_failedDataFile = CText();
    if (!m_mapFile.IsEmpty() && !m_map.ReadFile(m_dataFolder, m_mapFile.str())) {
        NoteFailedDataFile(m_mapFile);
        loaded = false;
    }
    if (!m_oobFile.IsEmpty()) {
        // Everything that points into the old tree goes before the tree is read again.
        ClearUnitLists();
        std::ifstream file;
        if (OpenDataFile(m_dataFolder, m_oobFile.str(), file).empty() || !m_oob.Read(file)) {
            NoteFailedDataFile(m_oobFile);
            loaded = false;
        }
    }
    // Runs after a failed read too, so that the grids match whatever size the map now reports. It
    // also means that a load empties the stacks even when no order of battle is named.
    AllocateGrids();
    return loaded;
}

void CBattleBase::NoteFailedDataFile(const CText& name) {
    if (m_failedDataFile.IsEmpty()) {
        m_failedDataFile = name;
    }
}

// Every grid indexed by hex belongs here and in FreeGrids: code elsewhere takes a hex found in one
// grid as valid in the others, as PlaceGroup does with the status and stack grids.
void CBattleBase::AllocateGrids() {
    const int width = m_map.GetWidth();
    const int height = m_map.GetHeight();
    m_stacks.Allocate(width, height);
    m_status.Allocate(width, height, 0);
    m_objectives.Allocate(width, height, CObjective());
    for (CHexGrid<int>& seen : m_seen) {
        seen.Allocate(width, height, 0);
    }
    m_breastworks.Allocate(width, height, CHexDirection(0));
    m_bridges.Allocate(width, height, CHexBridge());
    // The default is -1 because 0 would name side 0 as the owner of the source.
    m_supplySources.Allocate(width, height, -1);
    for (CHexGrid<int>& casualties : m_casualties) {
        casualties.Allocate(width, height, 0);
    }
    m_hexValues.Allocate(width, height, 0);
}

void CBattleBase::FreeGrids() {
    m_stacks.Free();
    m_status.Free();
    m_objectives.Free();
    for (CHexGrid<int>& seen : m_seen) {
        seen.Free();
    }
    m_breastworks.Free();
    m_bridges.Free();
    m_supplySources.Free();
    for (CHexGrid<int>& casualties : m_casualties) {
        casualties.Free();
    }
    m_hexValues.Free();
}

// The entries and records emptied here refer to nodes of the order of battle by pointer. They have
// to go while the old tree still stands, or they would be left pointing at nodes that the next
// read replaces.
void CBattleBase::ClearUnitLists() {
    m_stacks.ClearAll();
    m_reinforcements.RemoveAll();
    m_losses.RemoveAll();
    m_releases.RemoveAll();
    for (CUnitGroupList& arrived : m_arrived) {
        arrived.RemoveAll();
    }
    m_removed.RemoveAll();
    m_eliminated.RemoveAll();
    m_strengthTallies.RemoveAll();
    for (CAIScript& script : m_scripts) {
        script.m_entries.RemoveAll();
    }
}

void CBattleBase::ResetScripts() {
    m_scripts.clear();
    m_scripts.emplace_back(CAIScript::DefaultName(1));
    m_currentScript = 0;
}

void CBattleBase::ResetBattle() {
    AllocateGrids();
    ResetBattleValues();
}

// Where a list holds values for both sides, they come in pairs, side 0 before side 1.
void CBattleBase::ResetBattleValues() {
    m_fileVersion = 4;
    m_title = "";
    // The default word lacks the 0x8000 bit, so a reset battle is not in phased play.
    m_optionalRules = kDefaultOptionalRules;
    m_clock.Reset();
    // Read in pairs: infantry 10, cavalry 20, artillery 20 and supply 0 for each side.
    m_pointValues = {10, 10, 20, 20, 20, 20, 0, 0};
    m_artilleryAmmunition = {0, 0};
    m_lossTallies = {};
    ClearUnitLists();
    m_victoryLevels = {};
    m_aiValues = {2, 2};
    m_aiFlags = false;
    m_advantage = 0;
    m_adfLevels = {2, 2, 2, 2};
    m_winter = false;
    m_lastResultHex = CHexLocation::None();
    ResetScripts();
}

// Only the low 16 bits are kept, so 0x18084 is stored as 0x8084 and still turns phased play on.
// The phase is put right after the word is stored, because IsPhasedPlay reads the new word.
void CBattleBase::SetOptionalRules(int word) {
    m_optionalRules = word & 0xFFFF;
    if (!IsPhasedPlay()) {
        m_clock.m_phase = kMovementPhase;
    }
}

// The side and phase are checked before the clock is touched, so a refused call leaves the old
// clock whole. The last turn is stored unchecked.
void CBattleBase::SetStartingClock(const CGameTime& time, int side, int phase, int lastTurn) {
    if ((side != 0 && side != 1) || phase < kMovementPhase || phase > kMeleePhase) {
        return;
    }
    m_clock.Init(time, side, phase);
    m_clock.m_lastTurn = lastTurn;
}

void CBattleBase::SetSideToMove(int side) {
    if (side == 0 || side == 1) {
        m_clock.m_side = side;
    }
}

// The order of steps matters. The battle is tested before the clock moves, the old phase is saved
// because Advance overwrites it, and the flags are aged only once the new phase and side are
// known. A false answer means that no flag was changed.
bool CBattleBase::AdvancePhase(int firstSide, int minutesPerTurn) {
    if (!CanContinueBattle()) {
        return false;
    }
    const int oldPhase = m_clock.m_phase;
    if (!m_clock.Advance(firstSide, minutesPerTurn, IsPhasedPlay())) {
        return false;
    }
    const int phase = m_clock.m_phase;
    // Read after the clock has advanced, so it is the side not to move in the new phase, which may
    // differ from the one before the call.
    const int notToMove = OtherSide(m_clock.m_side);
    if (phase == kMovementPhase) {
        ClearFlagsEverywhere(kNewMovementPhaseClear);
    }
    if (oldPhase == kMovementPhase) {
        ClearFlagsOfSide(kExertedFlag, notToMove);
    }
    // On entry to Melee the marks of firing and of fire received stay; every other new phase drops
    // them.
    if (phase != kMeleePhase) {
        ClearFlagsEverywhere(kFiredFlag);
        // A flank mark lasts as long as the mark of fire received: the morale checks of the
        // marked side's next phase starts still see it, later fire does not inherit it.
        ClearFlagsOfSide(kReceivedFireFlag | kFlankedFlag, notToMove);
    }
    // This has to follow the clearing of exertion marks above. Done earlier, the marks just set on
    // entries of the side not to move would be wiped in the same call.
    if (phase == kMovementPhase || phase == kMeleePhase) {
        MarkMovedEntries();
    }
    return true;
}

// A side can gain from a positive objective that the other side owns, or from an owned objective
// of zero or less, such as an exit hex, that is its own. Take a single objective worth 50 owned by
// side 0: only side 1 can gain, so the battle goes on while side 1 has units on the map or
// scheduled, whatever side 0 has left.
bool CBattleBase::CanContinueBattle() const {
    bool hasUnits[2] = {false, false};
    bool canGain[2] = {false, false};
    for (int column = 0; column < m_objectives.GetWidth(); ++column) {
        for (int row = 0; row < m_objectives.GetHeight(); ++row) {
            const int side = GetOccupyingSide(column, row);
            if (side >= 0) {
                hasUnits[side] = true;
            }
            const CObjective& objective = m_objectives.At(column, row);
            if (objective.m_owner == 0 || objective.m_owner == 1) {
                canGain[objective.m_value > 0 ? OtherSide(objective.m_owner) : objective.m_owner] =
                    true;
            }
        }
    }
    // With no owned objective there is nothing to decide the battle early, so this test lets it go
    // on.
    if (!canGain[0] && !canGain[1]) {
        return true;
    }
    // Scheduled groups count as units, so a side whose map units are gone is still in the battle
    // while reinforcements are due.
    for (const CReinforcementGroup& group : m_reinforcements) {
        const int side = group.GetSide();
        if (side == 0 || side == 1) {
            hasUnits[side] = true;
        }
    }
    return (hasUnits[0] && canGain[0]) || (hasUnits[1] && canGain[1]);
}

bool CBattleBase::HasArrivedUnits() const {
    return m_clock.m_phase == kMovementPhase && (m_clock.m_side == 0 || m_clock.m_side == 1) &&
           !m_arrived[m_clock.m_side].IsEmpty();
}

// A reference must always be returned, so an unusable side falls back to the side to move, and a
// clock side other than 1 falls back to 0.
CUnitGroupList& CBattleBase::GetArrivedList(int side) {
    if (side != 0 && side != 1) {
        side = m_clock.m_side == 1 ? 1 : 0;
    }
    return m_arrived[side];
}

// Callers get pointers, not positions, because positions shift as soon as one entry is moved. For
// a stack A, B, C the selection 2, 0, 3, 2, 7 gives B and C: 0 names the bottom entry C, 3 and the
// second 2 are repeats, and 7 is past the end.
std::vector<CStackEntry*> CBattleBase::ResolveSelection(int column, int row,
                                                        const CSelection& selection) const {
    std::vector<CStackEntry*> entries;
    const CStackList* stack = GetStackList(column, row);
    if (!stack) {
        return entries;
    }
    for (int position : selection) {
        CStackEntry* entry = nullptr;
        if (position == 0) {
            entry = stack->GetLast();
        } else if (position > 0) {
            entry = NthEntry(*stack, position);
        }
        // Dropping repeats is what lets RemoveEntries free each result, and the toggles flip each
        // one, exactly once.
        if (entry && std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// The count goes down on non-leaders only, because the leader test comes first in the condition.
// In a stack of leader, unit, leader, unit, n = 2 gives the fourth entry. An n of 0 or less finds
// nothing.
CStackEntry* CBattleBase::GetNthNonLeader(int column, int row, int n) const {
    for (CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (!entry->IsLeader() && --n == 0) {
            return entry;
        }
    }
    return nullptr;
}

bool CBattleBase::HasSuspectedUnits(int column, int row) const {
    return GetStack(column, row) && GetEnemySpotting(column, row) == 2;
}

// Searches hex by hex, column by column, and stops at the first match. `hex` is written only when
// the unit is found, so the caller must look at the answer before using it.
int CBattleBase::FindUnitHex(const COobNode* unit, CHexLocation& hex) const {
    // No unit is on the map, though entries read without one may stand there.
    if (!unit) {
        return 0;
    }
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            int position = 1;
            for (const CStackEntry& entry : m_stacks.At(column, row)) {
                if (entry.m_unit == unit) {
                    hex = CHexLocation(column, row);
                    return position;
                }
                ++position;
            }
        }
    }
    return 0;
}

CStackEntry* CBattleBase::PlaceEntry(const CStackEntry& entry, int column, int row) {
    const CStackList* stack = GetStackList(column, row);
    if (!stack) {
        return nullptr;
    }
    // Taken before the new entry is appended; otherwise its own copied position would count as
    // occupied.
    const std::array<bool, 6> used = UsedPositions(*stack, entry.IsLeader());
    CStackEntry* placed = m_stacks.Append(column, row, entry);
    // The fallback when all six positions are taken: the counter then shares the one at its
    // facing. The loop otherwise picks the free position nearest the facing, trying the opposite
    // side last.
    placed->m_counterPosition = entry.m_facing;
    for (int step : {0, -1, 1, -2, 2, 3}) {
        const CHexDirection position = entry.m_facing.Rotate(step);
        const int index = DirectionIndex(position);
        if (index < 6 && !used[index]) {
            placed->m_counterPosition = position;
            break;
        }
    }
    return placed;
}

// Leaders and others are laid out separately, each kind around its own facing. An odd number puts
// one counter on the facing and the rest in pairs beside it, while an even number starts with the
// pairs: three units facing alike in an empty hex get steps 0, -1 and 1, two get -1 and 1. Movers
// must not be counted in `present`, or their old positions would block them.
void CBattleBase::LayOutCounters(const CStackList& present, const std::vector<CStackEntry*>& movers,
                                 bool backward) const {
    static constexpr int kOddOffsets[6] = {0, -1, 1, -2, 2, 0};
    static constexpr int kEvenOffsets[6] = {-1, 1, -2, 2, 0, 0};
    for (bool leaders : {true, false}) {
        std::vector<CStackEntry*> kind;
        for (CStackEntry* entry : movers) {
            if (entry->IsLeader() == leaders) {
                kind.push_back(entry);
            }
        }
        if (kind.empty()) {
            continue;
        }
        const int* offsets = (kind.size() % 2 == 1) ? kOddOffsets : kEvenOffsets;
        std::array<bool, 6> used = UsedPositions(present, leaders);
        for (CStackEntry* entry : kind) {
            const CHexDirection base = backward ? entry->m_facing.Opposite() : entry->m_facing;
            // Kept when no offset is free. The tables hold five distinct steps and leave out the
            // one opposite the base, so a sixth counter of the same kind and facing shares the
            // base position.
            entry->m_counterPosition = base;
            for (int i = 0; i < 6; ++i) {
                const CHexDirection position = base.Rotate(offsets[i]);
                const int index = DirectionIndex(position);
                if (index < 6 && !used[index]) {
                    entry->m_counterPosition = position;
                    // Marked at once, so that the next mover of this kind, which starts again from
                    // the first offset, passes over it.
                    used[index] = true;
                    break;
                }
            }
        }
    }
}

// Entries are turned first, because the layout is built around the new facing, and laid out before
// they are linked into the destination, so that they do not block themselves. If either hex is off
// the map nothing moves and the selection ends up empty.
int CBattleBase::MoveEntries(int c1, int r1, int c2, int r2, CSelection& selection) {
    const CStackList* from = GetStackList(c1, r1);
    const CStackList* to = GetStackList(c2, r2);
    std::vector<CStackEntry*> movers;
    if (from && to) {
        movers = ResolveSelection(c1, r1, selection);
    }
    const CHexDirection move = CHexDirection::Between(c1, r1, c2, r2);
    for (CStackEntry* entry : movers) {
        if (entry->HasFlags(kFormationFlag) || entry->IsGun()) {
            entry->m_facing = TurnTowardMove(entry->m_facing, move);
        }
    }
    if (to) {
        LayOutCounters(*to, movers, false);
    }
    // Linking to the front in reverse leaves the first selected entry on top. Selecting 3, 1 from
    // A, B, C puts A in first and C above it, so the rewritten selection 1, 2 names C and A again.
    for (auto it = movers.rbegin(); it != movers.rend(); ++it) {
        m_stacks.InsertFront(c2, r2, m_stacks.Unlink(c1, r1, *it));
    }
    selection.clear();
    for (std::size_t i = 1; i <= movers.size(); ++i) {
        selection.push_back(static_cast<int>(i));
    }
    // Only the destination is updated: an objective that the movers have left keeps its owner.
    return UpdateObjectiveOwner(c2, r2);
}

void CBattleBase::MoveEntriesToTop(int column, int row, const CSelection& selection) {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        m_stacks.InsertFront(column, row, m_stacks.Unlink(column, row, *it));
    }
}

// Taken in forward order, so the last selected entry ends at the very bottom: selecting 1, 2 from
// A, B, C gives C, A, B.
void CBattleBase::MoveEntriesToBottom(int column, int row, const CSelection& selection) {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    for (CStackEntry* entry : entries) {
        m_stacks.Append(column, row, m_stacks.Unlink(column, row, entry));
    }
}

void CBattleBase::LeadersToTop(int column, int row) {
    const CStackList* stack = GetStackList(column, row);
    if (!stack) {
        return;
    }
    // The leaders are gathered first because relinking entries during the walk would disturb the
    // walk itself. Going back through them in reverse keeps their order.
    std::vector<CStackEntry*> leaders;
    for (CStackEntry& entry : *stack) {
        if (entry.IsLeader()) {
            leaders.push_back(&entry);
        }
    }
    for (auto it = leaders.rbegin(); it != leaders.rend(); ++it) {
        m_stacks.InsertFront(column, row, m_stacks.Unlink(column, row, *it));
    }
}

// The entries are simply freed: no loss is tallied and no record kept, which is the work of
// EliminateEntries.
void CBattleBase::RemoveEntries(int column, int row, const CSelection& selection) {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    for (CStackEntry* entry : entries) {
        m_stacks.Remove(column, row, entry);
    }
}

void CBattleBase::ToggleFormation(int column, int row, const CSelection& selection) {
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        if (entry->IsCombatUnit()) {
            entry->ToggleFormation();
        }
    }
}

void CBattleBase::ToggleExtendedOrder(int column, int row, const CSelection& selection) {
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        const COobNode* unit = entry->m_unit;
        // A leader of native troops answers native, but leaders never leave formation.
        if (unit && !entry->IsLeader() && !entry->HasFlags(kRoutedFlag) &&
            (unit->IsMilitia() || unit->IsLight() || unit->IsNative())) {
            entry->ToggleExtendedOrder();
        }
    }
}

// Applies one parameterless entry operation to the selection; the three turning commands differ
// only in the operation they pass.
void CBattleBase::ForEachEntry(int column, int row, const CSelection& selection,
                               void (CStackEntry::*operation)()) {
    for (CStackEntry* entry : ResolveSelection(column, row, selection)) {
        (entry->*operation)();
    }
}

void CBattleBase::TurnClockwise(int column, int row, const CSelection& selection) {
    ForEachEntry(column, row, selection, &CStackEntry::TurnClockwise);
}

void CBattleBase::TurnCounterclockwise(int column, int row, const CSelection& selection) {
    ForEachEntry(column, row, selection, &CStackEntry::TurnCounterclockwise);
}

void CBattleBase::AboutFace(int column, int row, const CSelection& selection) {
    ForEachEntry(column, row, selection, &CStackEntry::AboutFace);
}

void CBattleBase::LayOutAgain(int column, int row, const CSelection& selection, bool backward) {
    const std::vector<CStackEntry*> entries = ResolveSelection(column, row, selection);
    for (CStackEntry* entry : entries) {
        // The selected entries are still in the stack that LayOutCounters treats as present.
        // Blanking their positions keeps them from blocking the places they are about to be given.
        entry->m_counterPosition = CHexDirection::kNone;
    }
    if (const CStackList* stack = GetStackList(column, row)) {
        LayOutCounters(*stack, entries, backward);
    }
}

void CBattleBase::MoveCountersForward(int column, int row, const CSelection& selection) {
    LayOutAgain(column, row, selection, false);
}

void CBattleBase::MoveCountersBackward(int column, int row, const CSelection& selection) {
    LayOutAgain(column, row, selection, true);
}

// Any steady unit in the stack can hold the hex, but the side is read from the top entry, so the
// stack is taken to belong to one side. A hex with only leaders, wagons or routed units keeps its
// former owner, and so does an exit hex, whose value is negative.
int CBattleBase::UpdateObjectiveOwner(int column, int row) {
    CObjective* objective = m_objectives.Find(column, row);
    if (!objective) {
        return 0;
    }
    bool holds = false;
    for (const CStackEntry& entry : m_stacks.At(column, row)) {
        if (entry.m_unit && !entry.IsLeader() && !entry.IsSupplyWagon() &&
            !entry.HasFlags(kRoutedFlag)) {
            holds = true;
            break;
        }
    }
    const int side = GetOccupyingSide(column, row);
    if (holds && objective->m_value > 0 && side >= 0) {
        objective->m_owner = side;
    }
    return objective->m_value;
}

// Only the first wagon from the top pays. If it has 5 and 8 are asked for, the missing 3 are not
// taken from the next wagon.
void CBattleBase::ConsumeSupply(int amount, CHexLocation exempt, int column, int row) {
    const CStackList* stack = GetStackList(column, row);
    if (!stack) {
        return;
    }
    for (CStackEntry& entry : *stack) {
        if (!entry.IsSupplyWagon()) {
            continue;
        }
        // A strength from a file may be anything: the subtraction saturates.
        entry.m_strength = SaturateToInt(static_cast<long long>(entry.m_strength) - amount);
        if (entry.m_strength <= 0 && exempt != CHexLocation(column, row)) {
            m_stacks.Remove(column, row, &entry);
        }
        // Ends the walk at the first wagon. It must not go on, since the entry it stands on may
        // just have been freed.
        return;
    }
}

// A pure swap: a second call with the same arguments puts the hex back as it was. The objective's
// value stays with the hex.
void CBattleBase::ExchangeHexStack(int column, int row, CStackList& saved, int& savedOwner) {
    if (!m_stacks.Contains(column, row)) {
        return;
    }
    m_stacks.Exchange(column, row, saved);
    std::swap(m_objectives.At(column, row).m_owner, savedOwner);
}

void CBattleBase::ClearEntryFlags(int column, int row, std::uint32_t bits) {
    if (const CStackList* stack = GetStackList(column, row)) {
        for (CStackEntry& entry : *stack) {
            entry.ClearFlags(bits);
        }
    }
}

// The side is judged by the top entry, and then the whole stack is cleared.
void CBattleBase::ClearFlagsOfSide(std::uint32_t bits, int side) {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (GetOccupyingSide(column, row) == side) {
                ClearEntryFlags(column, row, bits);
            }
        }
    }
}

void CBattleBase::ClearFlagsEverywhere(std::uint32_t bits) {
    for (const CStackList& stack : m_stacks.Cells()) {
        for (CStackEntry& entry : stack) {
            entry.ClearFlags(bits);
        }
    }
}

// Turns the movement count of the phase into a lasting mark and starts the count again. Entries
// that did not move keep any mark they had; AdvancePhase is what takes old marks away.
void CBattleBase::MarkMovedEntries() {
    for (const CStackList& stack : m_stacks.Cells()) {
        for (CStackEntry& entry : stack) {
            if (entry.m_movementUsed != 0) {
                entry.SetFlags(kExertedFlag);
                entry.m_movementUsed = 0;
            }
        }
    }
}

// Places copies, so the group itself is unchanged and still in its list until the caller removes
// it. The arrival count is read once, before the loop: with a count of 2, a step of 1 and three
// combat units, each entry starts with 2 movement used and the count becomes 5. A later group in
// the same hex therefore starts with more used.
void CBattleBase::PlaceGroup(const CUnitGroup& group, int step) {
    const int column = group.m_hex.m_column;
    const int row = group.m_hex.m_row;
    std::uint8_t* status = m_status.Find(column, row);
    if (!status) {
        return;
    }
    // The count shares its byte with the fired-on bit: it stays in the low six bits.
    const int arrivals = *status & kArrivalCountMask;
    int count = arrivals;
    for (const CStackEntry& member : group.m_entries) {
        CStackEntry entry(member);
        entry.m_movementUsed = arrivals;
        if (!entry.IsGun()) {
            entry.SetFlags(kFormationFlag);
        }
        if (entry.IsLeader()) {
            entry.SetFlags(kPlacedLeaderFlag);
        }
        PlaceEntry(entry, column, row);
        if (entry.IsCombatUnit()) {
            // Limited to 0 to 63 so that the count cannot spill into the fired-on bit: a status of
            // 0x42 raised by three becomes 0x45, with the mark intact.
            count = std::clamp(count + step, 0, static_cast<int>(kArrivalCountMask));
        }
    }
    // Follows the placing, since ownership depends on the units now in the hex.
    UpdateObjectiveOwner(column, row);
    *status = static_cast<std::uint8_t>((*status & ~kArrivalCountMask) | count);
}

void CBattleBase::MarkFiredOn(int column, int row) {
    if (std::uint8_t* status = m_status.Find(column, row)) {
        *status |= kFiredOnStatus;
    }
}

bool CBattleBase::IsFiredOn(int column, int row) const {
    return (m_status.Get(column, row, 0) & kFiredOnStatus) != 0;
}

void CBattleBase::ClearFiredOn(int column, int row) {
    if (std::uint8_t* status = m_status.Find(column, row)) {
        *status &= static_cast<std::uint8_t>(~kFiredOnStatus);
    }
}

// Hexes are added to whatever the list already holds.
void CBattleBase::CollectFiredOnHexes(CHexList& hexes) {
    for (int column = 0; column < m_status.GetWidth(); ++column) {
        for (int row = 0; row < m_status.GetHeight(); ++row) {
            if (m_status.At(column, row) & kFiredOnStatus) {
                hexes.Append(CHexLocation(column, row));
            }
        }
    }
    // Clears whole bytes, not just the mark, so the arrival counts that PlaceGroup reads start
    // again from 0 as well.
    std::fill(m_status.Cells().begin(), m_status.Cells().end(), 0);
}

// m_seen is indexed by the side that looks, not the side that is seen: units of side 0 have their
// level in m_seen[1].
int CBattleBase::GetEnemySpotting(int column, int row) const {
    const int side = GetOccupyingSide(column, row);
    if (side < 0) {
        return 0;
    }
    return m_seen[OtherSide(side)].Get(column, row, 0);
}

// The tests run from spotted units, through a holder without fog of war, to a side without fog
// that sees the hex. If side 0 plays under fog and side 1 does not, an unspotted hex held by side
// 0 stays hidden, while one held by side 1 is shown. An empty hex has no holder, so only the last
// two tests can show it.
bool CBattleBase::IsHexInfoVisible(int column, int row) const {
    if (GetEnemySpotting(column, row) != 0) {
        return true;
    }
    const int side = GetOccupyingSide(column, row);
    if (side >= 0 && !IsFogOfWar(side)) {
        return true;
    }
    for (int viewer : {0, 1}) {
        if (m_seen[viewer].Get(column, row, 0) != 0 && !IsFogOfWar(viewer)) {
            return true;
        }
    }
    return !IsFogOfWar(0) && !IsFogOfWar(1);
}

// Level 2, known but not identified, does not release anyone. Entries that are fixed without the
// spotted-fixed flag stay fixed, and a hex is listed once however many of its entries were freed.
CText CBattleBase::RevealSpottedUnits(CHexList& hexes) {
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            if (GetOccupyingSide(column, row) != m_clock.m_side ||
                GetEnemySpotting(column, row) != 1) {
                continue;
            }
            bool changed = false;
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                if (entry.HasFlags(kSpottedFixedFlag)) {
                    entry.ClearFlags(kSpottedFixedFlag | kFixedFlag);
                    changed = true;
                }
            }
            if (changed) {
                hexes.Append(CHexLocation(column, row));
            }
        }
    }
    return CText();
}

CHexDirection CBattleBase::GetBreastworks(int column, int row) const {
    return m_breastworks.Get(column, row, CHexDirection(0));
}

void CBattleBase::SetBreastworks(int column, int row, CHexDirection sides) {
    if (m_map.IsOnMap(column, row)) {
        // The mask keeps the six direction bits, so 70 is stored as 6.
        m_breastworks.Set(column, row, CHexDirection(sides.Get() & 63));
    }
}

bool CBattleBase::HasBridge(int column, int row) const {
    const CHexBridge* bridge = m_bridges.Find(column, row);
    return bridge && bridge->m_direction.IsValid();
}

bool CBattleBase::IsRoadOverWater(int column, int row) const {
    if (!m_map.IsOnMap(column, row) || m_map.GetTerrain(column, row) != kWater) {
        return false;
    }
    return !m_map.GetHexsides(column, row, kTrail).IsEmpty() ||
           !m_map.GetHexsides(column, row, kRoad).IsEmpty();
}

const char* CBattleBase::GetUnitClassName(const COobNode* unit, int column, int row) const {
    if (!unit) {
        return "Unknown";
    }
    // The node's type is looked at before its arm, so a gun standing in Water is a ship whatever
    // its arm says.
    switch (unit->GetType()) {
        case kOobSupplyWagon:
            return "Wagons";
        case kOobGun:
            return m_map.GetTerrain(column, row) == kWater ? "Ship" : "Artillery";
        default:
            break;
    }
    switch (unit->GetArm()) {
        case kArmInfantry:
            return "Infantry";
        case kArmArtillery:
            return "Artillery";
        case kArmCavalry:
            return "Cavalry";
        case kArmHorseArtillery:
            return "Horse Artillery";
        default:
            return "Unknown";
    }
}

bool CBattleBase::HasIndirectFireWeapon(const COobNode* unit, int column, int row) const {
    if (!unit) {
        return false;
    }
    // In winter a gun in Water loses this advantage but is not ruled out: its weapon letter below
    // still decides.
    if (unit->GetType() == kOobGun && !m_winter && m_map.IsOnMap(column, row) &&
        m_map.GetTerrain(column, row) == kWater) {
        return true;
    }
    switch (unit->GetWeapon()) {
        case 'A':
        case 'E':
        case 'H':
        case 'J':
        case 'U':
        case 'V':
        case 'X':
        case 'Y':
        case 'Z':
            return true;
        default:
            return false;
    }
}

// The subtraction is done in long long and then saturated, so extreme amounts cannot overflow: 3
// less 5 gives 0, and a negative amount adds.
void CBattleBase::UseArtilleryAmmunition(int side, int amount) {
    if (side == 0 || side == 1) {
        m_artilleryAmmunition[side] = std::max(
            0, SaturateToInt(static_cast<long long>(m_artilleryAmmunition[side]) - amount));
    }
}

// All three names are checked before any is stored, so a refusal cannot leave a mix of old and
// new. Nothing is read here; the names take effect at the next LoadDataFiles.
bool CBattleBase::SetDataFileNames(const CText& map, const CText& oob, const CText& parameters) {
    for (const CText* name : {&map, &oob, &parameters}) {
        if (!name->IsEmpty() && !IsBareFileName(name->str())) {
            return false;
        }
    }
    m_mapFile = map;
    m_oobFile = oob;
    m_parameterFile = parameters;
    return true;
}

void CBattleBase::SetAdvantage(int percent) {
    m_advantage = std::clamp(percent, -kMaxAdvantage, kMaxAdvantage);
}

void CBattleBase::SetDefensiveFireLevels(int side, int infantry, int artillery) {
    if (side == 0 || side == 1) {
        // Infantry levels stand at index 0 and 1 and artillery levels at 2 and 3, so side 1 uses 1
        // and 3.
        m_adfLevels[static_cast<std::size_t>(side)] = std::clamp(infantry, 0, 2);
        m_adfLevels[static_cast<std::size_t>(2 + side)] = std::clamp(artillery, 0, 2);
    }
}
