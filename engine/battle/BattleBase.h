// CBattleBase: layer 1 of the battle object: the battle's state and its stacks of units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AIScript.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/HexGrid.h"
#include "engine/HexMap.h"
#include "engine/LossRecord.h"
#include "engine/OrderOfBattle.h"
#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "engine/StackEntry.h"
#include "engine/StackGrid.h"
#include "engine/StrengthTally.h"
#include "engine/Text.h"
#include "engine/UnitGroup.h"

// 1-based stack positions of one hex, top first; 0 names the bottom entry.
using CSelection = std::vector<int>;
// 1-based positions in a list of records (arrivals, releases), as they are reported.
using CPositionList = std::vector<int>;

// One side's losses and the victory points they give the other side.
struct CSideVictoryPoints {
    int m_infantryLost = 0;
    int m_cavalryLost = 0;
    int m_gunsLost = 0;
    int m_wagonsLost = 0;
    int m_infantryPoints = 0;
    int m_cavalryPoints = 0;
    int m_artilleryPoints = 0;
    int m_supplyPoints = 0;
    int m_leaderCount = 0;
    int m_leaderValue = 0;
};

// The objective of a hex: value > 0 points for holding it, < 0 an exit hex; owner -1 none.
struct CObjective {
    int m_value = 0;
    int m_owner = -1;
};

// The record types of the battle text: the number that starts each record line.
enum BattleRecordType : int {
    kUnitRecord = 1,
    kReinforcementRecord = 2,
    kLossRecord = 3,
    kReleaseRecord = 4,
    kArrivedRecord = 5,
    kStatusRecord = 6,
    kObjectiveRecord = 7,
    kSpottedRecord = 8,
    kCasualtyRecord = 9,
    kBreastworksRecord = 10,
    kBridgeRecord = 11,
    kRemovedRecord = 12,
    kEliminatedRecord = 13,
    kHexValueRecord = 14,
    kSupplySourceRecord = 15,
};

// The bridge of a Water hex; a direction of none means no bridge.
struct CHexBridge {
    CHexDirection m_direction = CHexDirection::kNone;
    int m_strength = 0;
    CHexDirection GetHexsides() const { return m_direction; }
};

// One hex as its exchange form carries it: the stack and the per-hex values that travel with it
// (the objective's owner but not its value).
struct CHexContents {
    CStackList m_entries;
    std::array<int, 2> m_seen = {0, 0};
    int m_owner = -1;
    std::uint8_t m_status = 0;
    std::array<int, 2> m_casualties = {0, 0};
    CHexDirection m_breastworks = 0;
    CHexBridge m_bridge;
};

// Optional-rules bits the base itself reads.
inline constexpr int kLeaderVictoryPointsRule = 0x10;
inline constexpr int kPhasedPlayRule = 0x8000;
inline constexpr int kDefaultOptionalRules = 0x84;

// The advantage runs from -100 to 100 percent: more would let loss adjustments run on for ever.
inline constexpr int kMaxAdvantage = 100;

// The status byte: bit 6 marks a hex fired on while it showed no units; the low six bits count
// the arrivals placed in the hex during the current Movement phase.
inline constexpr std::uint8_t kFiredOnStatus = 0x40;
inline constexpr std::uint8_t kArrivalCountMask = 0x3F;

// The battle object's foundation. Owns the map, the order of battle, the clock, every per-hex
// grid and every list of the battle. Stack operations take a hex and positions from outside (the
// player, a peer, a recording): a hex off the map does nothing, and a selection resolves to
// distinct existing entries only.
class CBattleBase {
public:
    // A 1 x 1 map, the default clock and every grid at the map's size.
    CBattleBase();
    CBattleBase(const CBattleBase&) = delete;
    CBattleBase& operator=(const CBattleBase&) = delete;

    // The nine operations of the chain, in their slot order.
    // True when the computer plays `side`; the base answers false.
    virtual bool IsComputerSide(int side) const;
    // Frees everything.
    virtual ~CBattleBase();
    // The window caption: the clock's text, phased when the phased-play rule is on.
    virtual CText GetTurnCaption() const;
    // True when the hex shows units; the base answers whether it has any entry.
    virtual bool HexHasVisibleUnits(int column, int row) const;
    // True when `to` can be seen from `from`; the base answers true.
    virtual bool HasLineOfSight(CHexLocation from, CHexLocation to) const;
    // True when `side` plays under fog of war; the base answers false.
    virtual bool IsFogOfWar(int side) const;
    // Reads the named map and order-of-battle files (an empty name keeps what is loaded; the
    // unit lists that point into the old order of battle are emptied before it is read again),
    // then makes every grid afresh at the map's size, in the memory it already holds. False when
    // a named file cannot be opened or read; the second file is read even when the first failed.
    virtual bool LoadDataFiles();
    // True when the side not to move plays under fog of war; the base answers false.
    virtual bool IsFogOfWarForSideToMove() const;
    // Brings a hex's derived state up to date after its units changed; nothing here.
    virtual void RelinkHexUnits(int column, int row);

    // Construction values: version 4, no title, optional rules 132, default clock, default point
    // values, every grid cleared at the current map size, every list emptied. The map, the order
    // of battle and the file names are kept.
    void ResetBattle();
    // Makes every per-hex grid at the map's size with its default.
    void AllocateGrids();
    // Frees every per-hex grid (the stacks with their entries).
    void FreeGrids();
    // The folder where data file names are looked up ("." , the game folder, unless set).
    void SetDataFolder(std::string folder) { m_dataFolder = std::move(folder); }
    const std::string& GetDataFolder() const { return m_dataFolder; }
    // The first data file that the last LoadDataFiles could not open or read; empty when every
    // named file loaded.
    const CText& GetFailedDataFile() const { return m_failedDataFile; }

    // Turn and phase.
    // Stores the word; without phased play the phase goes back to Movement.
    void SetOptionalRules(int word);
    // The clock a scenario starts from: turn 1 of `lastTurn` at the given time, side and phase.
    // A side other than 0 or 1 or a phase outside 0-3 changes nothing.
    void SetStartingClock(const CGameTime& time, int side, int phase, int lastTurn);
    // The side to move, 0 or 1; any other value changes nothing.
    void SetSideToMove(int side);
    bool IsPhasedPlay() const { return (m_optionalRules & kPhasedPlayRule) != 0; }
    // Advances the clock one phase and clears the per-phase flags; false when the battle cannot
    // go on or its last turn has ended.
    bool AdvancePhase(int firstSide, int minutesPerTurn);
    // False when some side could still gain an objective but no side that could gain has units.
    bool CanContinueBattle() const;
    // The phase is Movement and the side to move has arrived groups waiting.
    bool HasArrivedUnits() const;
    // The arrived groups of side 0 or 1; -1 (or any other value) the side to move.
    CUnitGroupList& GetArrivedList(int side);

    // Stacks.
    // The top entry of the hex's stack; null for an empty hex or one off the map.
    CStackEntry* GetStack(int column, int row) const {
        const CStackList* stack = m_stacks.Find(column, row);
        return stack ? stack->GetFirst() : nullptr;
    }
    // The hex's stack list, changed only through m_stacks; null off the map.
    const CStackList* GetStackList(int column, int row) const { return m_stacks.Find(column, row); }
    // The entries the positions name, top first in selection order; positions past the stack,
    // negative ones and repeats of an entry are dropped. Empty off the map.
    std::vector<CStackEntry*> ResolveSelection(int column, int row,
                                               const CSelection& selection) const;
    // The n-th (1-based) entry that is not a leader; null when there are fewer.
    CStackEntry* GetNthNonLeader(int column, int row, int n) const;
    // The side of the top entry's unit; -1 for an empty hex, off the map or without a unit.
    int GetOccupyingSide(int column, int row) const {
        const CStackEntry* top = GetStack(column, row);
        return top ? top->GetSide() : -1;
    }
    // The hex has entries and the enemy knows of them without having identified them.
    bool HasSuspectedUnits(int column, int row) const;
    // The 1-based position of the unit's first entry on the map and its hex (columns from 0,
    // rows from 0, stacks from the top); 0 when the unit is not on the map or null.
    int FindUnitHex(const COobNode* unit, CHexLocation& hex) const;
    // A copy of the entry at the bottom of the hex's stack, with a free counter position; null
    // (nothing placed) off the map.
    CStackEntry* PlaceEntry(const CStackEntry& entry, int column, int row);
    // Moves the selected entries to the top of the other hex in selection order, turning those in
    // formation and guns toward the move and laying out their counters; rewrites the selection
    // to 1, 2, ... Answers the destination's objective value (UpdateObjectiveOwner).
    int MoveEntries(int c1, int r1, int c2, int r2, CSelection& selection);
    // The selected entries move to the top in selection order.
    void MoveEntriesToTop(int column, int row, const CSelection& selection);
    // Each selected entry in turn moves to the bottom.
    void MoveEntriesToBottom(int column, int row, const CSelection& selection);
    // Leaders above all others; each kind keeps its order.
    void LeadersToTop(int column, int row);
    // Frees the selected entries.
    void RemoveEntries(int column, int row, const CSelection& selection);
    // Formation change of the selected combat units.
    void ToggleFormation(int column, int row, const CSelection& selection);
    // Extended order of the selected militia, light or native entries that are not routed;
    // leaders (of native troops too) stay in formation.
    void ToggleExtendedOrder(int column, int row, const CSelection& selection);
    void TurnClockwise(int column, int row, const CSelection& selection);
    void TurnCounterclockwise(int column, int row, const CSelection& selection);
    void AboutFace(int column, int row, const CSelection& selection);
    // Lays the selected counters out again toward the facing (forward) or the rear (backward).
    void MoveCountersForward(int column, int row, const CSelection& selection);
    void MoveCountersBackward(int column, int row, const CSelection& selection);
    // A positive objective held by a combat entry (not a leader or wagon, not routed) passes to
    // the occupying side. Answers the objective's value (0 off the map).
    int UpdateObjectiveOwner(int column, int row);
    // Takes `amount` from the hex's first supply wagon; a wagon left with nothing leaves the hex,
    // unless the hex is `exempt`.
    void ConsumeSupply(int amount, CHexLocation exempt, int column, int row);
    // Exchanges the hex's stack with `saved` and its objective's owner with `savedOwner`.
    void ExchangeHexStack(int column, int row, CStackList& saved, int& savedOwner);
    void ClearEntryFlags(int column, int row, std::uint32_t bits);
    // Clears the bits on every entry of every hex held by `side`.
    void ClearFlagsOfSide(std::uint32_t bits, int side);
    void ClearFlagsEverywhere(std::uint32_t bits);
    // Every entry that used movement is marked as exerted and its movement used set to 0.
    void MarkMovedEntries();
    // Places an arrived group in its hex (see the arrival count of the status byte); `step` is
    // added to the count for each combat unit.
    void PlaceGroup(const CUnitGroup& group, int step);

    // Per-hex state.
    void MarkFiredOn(int column, int row);
    bool IsFiredOn(int column, int row) const;
    void ClearFiredOn(int column, int row);
    // Appends every fired-on hex (columns outer, rows inner) and clears every status byte.
    void CollectFiredOnHexes(CHexList& hexes);
    // The spotting level of the hex's units for the side opposite its holder; 0 when empty.
    int GetEnemySpotting(int column, int row) const;
    // True when the hex's contents may be shown (spotted, or fog of war off where it matters).
    bool IsHexInfoVisible(int column, int row) const;
    // Releases the "fixed until spotted" entries of the side to move that the enemy has spotted
    // (level 1); appends every changed hex. The text is empty.
    CText RevealSpottedUnits(CHexList& hexes);
    CHexDirection GetBreastworks(int column, int row) const;
    // Replaces the hex's fortified sides (masked to the six directions); the neighbours across
    // them keep theirs. Nothing off the map.
    void SetBreastworks(int column, int row, CHexDirection sides);
    bool HasBridge(int column, int row) const;
    // A Water hex with a Trail or Road on one of its sides.
    bool IsRoadOverWater(int column, int row) const;

    // Units.
    // "Wagons", "Ship" (a gun in Water) or "Artillery", or the arm's name; "Unknown" otherwise.
    const char* GetUnitClassName(const COobNode* unit, int column, int row) const;
    // A gun in unfrozen Water, or a weapon letter of A, E, H, J, U, V, X, Y or Z.
    bool HasIndirectFireWeapon(const COobNode* unit, int column, int row) const;
    // Subtracts from the side's artillery ammunition, not below 0.
    void UseArtilleryAmmunition(int side, int amount);

    // Settings of the battle.
    // The names of the map, order-of-battle and parameter files that LoadDataFiles reads. False,
    // changing nothing, when a name that is not empty has a folder part.
    bool SetDataFileNames(const CText& map, const CText& oob, const CText& parameters);
    // The advantage in percent, positive favouring side 0, limited to -100 to 100.
    void SetAdvantage(int percent);
    // The automated defensive fire levels of side 0 or 1 for its infantry and its artillery,
    // each limited to 0 ("Min") to 2 ("Max"); another side changes nothing.
    void SetDefensiveFireLevels(int side, int infantry, int artillery);

    // Records (BattleBaseRecords.cpp).
    // In the Movement phase: the arrivals and releases (their positions appended to `arrivals`
    // and `releases`, the released units' hexes to `hexes`), then the fired-on hexes appended to
    // `hexes` and every status byte cleared. Empty in other phases.
    CText GetPhaseStartText(CPositionList& arrivals, CPositionList& releases, CHexList& hexes);
    // Moves every due group of the side to move that passes its chance to the arrived list,
    // appending its position in the scheduled list at that moment; the header line when any
    // arrived, else empty.
    CText ArriveReinforcements(CPositionList& positions);
    // Moves a scheduled group (a copy of its units) to its side's arrived list and deletes it;
    // a group without entries is only deleted.
    void ArriveGroup(CReinforcementGroup* group);
    // Fires every due release of the side to move (by chance, or by a due script entry of a
    // computer side) and frees the fixed units below the released nodes; the header and the
    // released names, or empty.
    CText ReleaseFixedUnits(CPositionList& positions, CHexList& hexes);
    // True when the current script holds an entry for `node` that is due by the clock.
    bool HasDueScriptEntry(const COobNode* node) const;
    // Frees the entries of the current script.
    void ClearCurrentScript();
    // Appends an empty script; answers its index.
    int AddScript(const CText& name);
    // Deletes a script; the only one left is emptied instead. The current script stays the same
    // one when an earlier script goes; a deleted current script passes the choice to the one now
    // in its place, or to the last. False for an index outside the list.
    bool DeleteScript(int index);

    // Adds a loss of `amount` to the tally of the unit's arm and side, and, except for supply
    // wagons, to the side's casualty word of the hex.
    void AddLosses(const COobNode* unit, int column, int row, int amount);
    // Adds to the side's casualty word of a hex given by both coordinates.
    void AddHexCasualties(int amount, int column, int row, int side);
    // The side's casualty count in the hex, without the fire mark.
    int GetCasualties(int column, int row, int side) const;
    bool HasCasualtyMarks(int column, int row) const;
    // Sets the fire mark (in side 0's word).
    void SetCasualtyFlag(int column, int row);
    bool HasCasualtyFlag0(int column, int row) const;
    bool HasCasualtyFlag1(int column, int row) const;
    // The entry leaves the hex and joins the eliminated list.
    void EliminateEntry(int column, int row, CStackEntry* entry);
    // The selected combat units count their strength as losses and join the eliminated list;
    // every other selected entry is freed.
    void EliminateEntries(int column, int row, const CSelection& selection);
    // The selected entries leave the map through an exit hex: they join the removed list and
    // their exit points lower a negative objective their side holds there.
    void RemoveEntriesAtExit(int column, int row, const CSelection& selection);
    // The points the entry's leaving through an exit takes off its side's exit objective.
    int GetExitPoints(const CStackEntry& entry) const;
    // Appends a loss record of a copy of the entry.
    void AppendLossRecord(const CStackEntry& entry, int column, int row, int fate, bool flag);
    // Both sides' losses and victory points (leaders only with the leader points rule).
    std::array<CSideVictoryPoints, 2> GetVictoryPoints() const;
    // What a lost leader is worth: rating plus leadership, by its organisation's level and fate.
    int GetLeaderLossValue(const CLossRecord& record) const;
    // `count` lowered (for the favoured side) or raised (up to `limit`) by the advantage, one
    // draw per round.
    int ApplyAdvantage(int count, int limit, int side) const;
    // Rebuilds the strength tallies: one per organisation, over the guns and units on the map.
    void TallyStrength();

    // Exchange forms of the messages (no line ends unless stated).
    // The stack count, the entries, then spotting, owner, status, casualties, breastworks and
    // bridge of one hex.
    void WriteHex(std::ostream& out, CHexLocation hex) const;
    // Replaces the hex's stack and values by what WriteHex wrote, the spotting levels only when
    // asked. All or nothing: false, with the hex unchanged, when the hex is off the map or
    // something was not read or is a value the battle cannot hold (an entry needs a unit, named
    // by its own path).
    bool ReadHex(std::istream& in, CHexLocation hex, bool applySpotting);
    // Reads what WriteHex wrote into `contents` and changes nothing of the battle; false when
    // something was not read or refused.
    bool ReadHexContents(std::istream& in, CHexContents& contents) const;
    // Puts read contents into a hex on the map (the entries move); nothing off the map.
    void ApplyHexContents(CHexLocation hex, CHexContents& contents, bool applySpotting);
    // Both artillery ammunition values and the eight loss tallies.
    void WriteAmmunitionAndLosses(std::ostream& out) const;
    // All or nothing; false when a value was not read or is below 0.
    bool ReadAmmunitionAndLosses(std::istream& in);
    // The number of loss records, then each after a line end.
    void WriteEliminated(std::ostream& out) const;
    // Replaces the loss records, all or nothing: false, with the old records kept, when the
    // count or a record fails or a record names no unit.
    bool ReadEliminated(std::istream& in);

    // Battle text (BattleBaseText.cpp).
    // Reads a scenario or saved battle: the header (with the data files), the records and the
    // scripts. With `newScenario` the version becomes 4. False when anything is refused.
    bool ReadBattle(std::istream& in, bool newScenario);
    // Resets the battle, reads the header and loads the data files it names.
    bool ReadBattleHeader(std::istream& in, bool newScenario);
    // Reads a scenario for a new battle: no removed or eliminated units, and one script chosen
    // at random keeps its entries.
    bool ReadNewScenario(std::istream& in);
    // Writes the header, the records and the scripts; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;
    void WriteBattleHeader(std::ostream& out) const;
    // The script count and current index, then the scripts. A bad count or index fails.
    bool ReadAiScripts(std::istream& in);
    void WriteAiScripts(std::ostream& out, int columnOrigin, int rowOrigin) const;
    // Records 7, 10, 11 and 14 (objectives, breastworks, bridges, hex values) of the hexes inside
    // a rectangle, with coordinates relative to its first column and row.
    void WriteObjectives(std::ostream& out, int column, int row, int columns, int rows) const;
    void WriteBreastworks(std::ostream& out, int column, int row, int columns, int rows) const;
    void WriteBridges(std::ostream& out, int column, int row, int columns, int rows) const;
    void WriteHexValues(std::ostream& out, int column, int row, int columns, int rows) const;
    // The current script (there is always at least one).
    CAIScript& GetCurrentScript() { return m_scripts[static_cast<std::size_t>(m_currentScript)]; }
    const CAIScript& GetCurrentScript() const {
        return m_scripts[static_cast<std::size_t>(m_currentScript)];
    }

    // The battle's state. The rule layers read and write these directly, the map window and the
    // information area only read them; a value that a rule limits is changed from outside
    // through its operation. The grids always have the map's size.
    CHexMap m_map;
    CGameClock m_clock;
    int m_fileVersion = 4;
    CText m_mapFile;
    CText m_oobFile;
    CText m_parameterFile;
    CText m_title;
    int m_optionalRules = kDefaultOptionalRules;
    COrderOfBattle m_oob;
    CStackGrid m_stacks;
    CHexGrid<std::uint8_t> m_status;
    CHexGrid<CObjective> m_objectives;
    std::array<CHexGrid<int>, 2> m_seen;  // 0 unseen, 1 spotted, 2 known but not identified
    CHexGrid<CHexDirection> m_breastworks;
    CHexGrid<CHexBridge> m_bridges;
    CReinforcementList m_reinforcements;
    CLossList m_losses;
    CReleaseList m_releases;
    std::array<CUnitGroupList, 2> m_arrived;
    CStackList m_removed;     // copies of the entries that left through an exit
    CStackList m_eliminated;  // copies of the entries eliminated
    CStrengthTallyList m_strengthTallies;
    CHexGrid<int> m_supplySources;  // the side whose source the hex is, -1 none
    std::array<int, 2> m_artilleryAmmunition = {0, 0};
    // Infantry men, cavalry men, guns and wagons lost, each side 0 then side 1.
    std::array<int, 8> m_lossTallies = {};
    std::array<CHexGrid<int>, 2> m_casualties;
    CHexGrid<int> m_hexValues;
    // Infantry, cavalry, artillery and supply values, each side 0 then side 1.
    std::array<int, 8> m_pointValues = {10, 10, 20, 20, 20, 20, 0, 0};
    // Major defeat, minor defeat, minor victory, major victory.
    std::array<int, 4> m_victoryLevels = {};
    std::array<int, 2> m_aiValues = {2, 2};
    bool m_aiFlags = false;
    int m_advantage = 0;  // percent, positive favours side 0
    // Infantry of side 0, infantry of side 1, artillery of side 0, artillery of side 1:
    // 0 "Min", 1 "Med", 2 "Max".
    std::array<int, 4> m_adfLevels = {2, 2, 2, 2};
    bool m_winter = false;
    bool m_resultsOnMap = false;
    // Where the last fire or melee result was reported; none until set. The frames clear it.
    CHexLocation m_lastResultHex;
    std::vector<CAIScript> m_scripts;  // at least one
    int m_currentScript = 0;

protected:
    // Sets the counter positions of `movers` for a hex whose other entries are `present`.
    void LayOutCounters(const CStackList& present, const std::vector<CStackEntry*>& movers,
                        bool backward) const;
    // Remembers a data file that LoadDataFiles could not open or read, unless an earlier one of
    // the same load failed already.
    void NoteFailedDataFile(const CText& name);

private:
    // Empties every list that points into the order of battle (the scripts keep their names).
    void ClearUnitLists();
    // What ResetBattle does but for the grids.
    void ResetBattleValues();
    // One empty script named "AI Script #1".
    void ResetScripts();
    // Reads one record after its type number; an unknown type fails the stream.
    bool ReadRecord(std::istream& in, int type);
    // The readers of each record type, after the type number: false when the stream failed (a
    // value the battle cannot hold fails it).
    bool ReadUnitRecord(std::istream& in);
    bool ReadReinforcementRecord(std::istream& in);
    bool ReadLossRecord(std::istream& in);
    bool ReadReleaseRecord(std::istream& in);
    bool ReadArrivedRecord(std::istream& in);
    bool ReadStatusRecord(std::istream& in);
    bool ReadObjectiveRecord(std::istream& in);
    bool ReadSpottedRecord(std::istream& in);
    bool ReadCasualtyRecord(std::istream& in);
    bool ReadBreastworksRecord(std::istream& in);
    bool ReadBridgeRecord(std::istream& in);
    bool ReadRemovedRecord(std::istream& in);
    bool ReadEliminatedRecord(std::istream& in);
    bool ReadHexValueRecord(std::istream& in);
    bool ReadSupplySourceRecord(std::istream& in);
    // A hex on the map; false, the stream not failed by it, for one outside.
    bool ReadRecordHex(std::istream& in, int& column, int& row) const;
    // One entry appended to the removed or eliminated list.
    bool ReadListedEntry(std::istream& in, CStackList& list);
    void WriteRecords(std::ostream& out) const;
    void ForEachEntry(int column, int row, const CSelection& selection,
                      void (CStackEntry::*operation)());
    void LayOutAgain(int column, int row, const CSelection& selection, bool backward);

    std::string m_dataFolder = ".";
    CText m_failedDataFile;
};

// The facing an entry in formation takes for a move in direction `move`: the nearest facing
// whose front holds the direction (no change for none).
CHexDirection TurnTowardMove(CHexDirection facing, CHexDirection move);
