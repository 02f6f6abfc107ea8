// CBattleBase: the scenario and battle text.
#include <algorithm>
#include <array>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFileName.h"
#include "engine/Random.h"
#include "engine/ReadNumber.h"
#include "engine/TextWriter.h"
#include "engine/battle/BattleBase.h"

namespace {

// Loads a battle from text and writes it back in the same layout: a header, numbered records, a 0,
// then the AI scripts. ReadBattle must keep that order, since the header names the data files
// whose map and order of battle the records and scripts are read against. The number at the head
// of a record picks the reader that fills a grid or list of CBattleBase, and ReadNewScenario adds
// the steps of a fresh start. WriteBattle walks the same grids and lists, skips hexes with nothing
// to say and writes the newest version whatever version was read. Bad input shows as a false
// result and a failed stream.
constexpr int kLatestVersion = 4;

// Calls fn(i) for each i below count where used(i). Most hexes hold nothing to write, so runs
// of them are tested whole without a branch per hex first.
template <class Used, class Fn>
void ForEachUsedIndex(int count, Used&& used, Fn&& fn) {
    // With a count of 37, indexes 0 to 31 are tested as two runs and 32 to 36 one by one in the
    // last loop. A count below 16 goes straight to that loop.
    constexpr int kRun = 16;
    int i = 0;
    for (; i + kRun <= count; i += kRun) {
        bool any = false;
        for (int k = 0; k < kRun; ++k) {
            // The |= does not stop at the first hit, which keeps the loop free of branches. A run
            // with a hit is then tested again index by index, so used must have no side effects
            // and give the same answer twice.
            any |= used(i + k);
        }
        if (!any) {
            continue;
        }
        for (int k = 0; k < kRun; ++k) {
            if (used(i + k)) {
                fn(i + k);
            }
        }
    }
    for (; i < count; ++i) {
        if (used(i)) {
            fn(i);
        }
    }
}

// The columns and rows of the rectangle that lie in a grid of width x height.
struct CCellSpan {
    // The last column and row are one past the end. A rectangle wholly outside the grid gives a
    // first that is not below its last, which the walkers take as empty.
    int m_firstColumn;
    int m_lastColumn;
    int m_firstRow;
    int m_lastRow;
};

// Clips each edge by itself. For a width of 10, column -2 and 5 columns, the span is max(-2, 0) =
// 0 up to min(3, 10) = 3, so columns 0, 1 and 2.
CCellSpan SpanOf(int width, int height, int column, int row, int columns, int rows) {
    return CCellSpan{std::max(column, 0), std::min(column + columns, width), std::max(row, 0),
                     std::min(row + rows, height)};
}

// Calls fn(column, row, cell) for the cells of the rectangle that lie in the grid and are
// used, column by column and row by row within a column, as the records are written. Each
// column is one run of the grid's cells, walked without a look-up per hex.
template <class Grid, class Used, class Fn>
void ForEachUsedCell(const Grid& grid, int column, int row, int columns, int rows, Used&& used,
                     Fn&& fn) {
    const CCellSpan span = SpanOf(grid.GetWidth(), grid.GetHeight(), column, row, columns, rows);
    // Without this test an empty row span would still take the address of a cell at firstRow,
    // which may lie outside the grid. An empty column span needs no test, as the loop then does
    // not run.
    if (span.m_firstRow >= span.m_lastRow) {
        return;
    }
    for (int c = span.m_firstColumn; c < span.m_lastColumn; ++c) {
        // Rows are reached by indexing from the first cell, so the grid must keep the cells of one
        // column next to each other in row order.
        const auto* cells = &grid.At(c, span.m_firstRow);
        ForEachUsedIndex(
            span.m_lastRow - span.m_firstRow, [&](int i) { return used(cells[i]); },
            [&](int i) { fn(c, span.m_firstRow + i, cells[i]); });
    }
}

// The same over the whole of two grids at once, where both have cells: used(first, second),
// fn(column, row, first, second).
template <class T, class Used, class Fn>
void ForEachUsedCellPair(const CHexGrid<T>& first, const CHexGrid<T>& second, Used&& used,
                         Fn&& fn) {
    // The smaller width and height bound the walk, so neither grid is indexed past its end if
    // their sizes differ. The rectangle passed is the whole of the first grid, which the clipping
    // then cuts down.
    const CCellSpan span = SpanOf(std::min(first.GetWidth(), second.GetWidth()),
                                  std::min(first.GetHeight(), second.GetHeight()), 0, 0,
                                  first.GetWidth(), first.GetHeight());
    if (span.m_firstRow >= span.m_lastRow) {
        return;
    }
    for (int c = span.m_firstColumn; c < span.m_lastColumn; ++c) {
        const T* a = &first.At(c, span.m_firstRow);
        const T* b = &second.At(c, span.m_firstRow);
        ForEachUsedIndex(
            span.m_lastRow - span.m_firstRow, [&](int i) { return used(a[i], b[i]); },
            [&](int i) { fn(c, span.m_firstRow + i, a[i], b[i]); });
    }
}

// Records 1, the entries of every stack in map order. The entries are gathered first and
// written from the list, each entry's unit asked for a few entries ahead of its turn: the
// entries and their units lie all over memory, and the walk would otherwise wait on each.
void WriteUnitRecords(CTextWriter& out, const CStackGrid& stacks, const COrderOfBattle& oob) {
    // Points into the stacks rather than copying the entries, so the stacks must not change until
    // the last record is written.
    struct CPlaced {
        const CStackEntry* m_entry;
        int m_column;
        int m_row;
    };
    std::vector<CPlaced> placed;
    ForEachUsedCell(
        stacks, 0, 0, stacks.GetWidth(), stacks.GetHeight(),
        [](const CStackList& stack) { return !stack.IsEmpty(); },
        [&](int column, int row, const CStackList& stack) {
            for (const CStackEntry& entry : stack) {
                placed.push_back(CPlaced{&entry, column, row});
            }
        });
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // The bound keeps the look-ahead inside the list: with 20 entries, entry 0 asks for the
        // unit of entry 8, and from entry 12 on nothing is asked for. The prefetch is only a hint
        // and does not change what is written.
        if (i + kAhead < placed.size()) {
            __builtin_prefetch(placed[i + kAhead].m_entry->m_unit);
        }
        out << kUnitRecord << ' ';
        // The entry goes before its hex, the order in which ReadUnitRecord takes them.
        placed[i].m_entry->Write(out, oob);
        out << ' ';
        out.Record(placed[i].m_column, placed[i].m_row);
    }
}

// A whole-line field; a line end inside it would break every line after it.
void WriteWholeLine(std::ostream& out, const CText& text) {
    for (char c : text.str()) {
        out << ((c == '\n' || c == '\r') ? ' ' : c);
    }
    out << '\n';
}

// Reads a whole-line data file name; anything but a bare file name (or nothing) is refused.
bool ReadFileName(std::istream& in, CText& name) {
    name.ReadLine(in);
    // An empty name passes here; whether the battle can do without that file is left to
    // LoadDataFiles.
    if (in.fail() || (!name.IsEmpty() && !IsBareFileName(name.str()))) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// Marks the stream failed for values that parsed well but break a rule, so the caller sees the
// same state as after a bad extraction and later extractions fail too.
bool Refuse(std::istream& in) {
    in.setstate(std::ios::failbit);
    return false;
}

bool IsSideOrNone(int side) {
    return side >= -1 && side <= 1;
}

// The title line; a '|' in it reads as a blank.
bool ReadTitle(std::istream& in, CText& title) {
    CText line;
    line.ReadLine(in);
    if (in.fail()) {
        return false;
    }
    // The line is changed in a copy and the title set last, so a failed read leaves the title as
    // it was.
    std::string text = line.str();
    std::replace(text.begin(), text.end(), '|', ' ');
    title = std::string_view(text);
    return true;
}

// The point values of both sides (the fourth of each from version 4 on), then the victory
// levels; a failed extraction is left in the stream's state.
void ReadScoring(std::istream& in, int version, std::array<int, 8>& points,
                 std::array<int, 4>& levels) {
    // The array pairs the two sides for each kind of value, at index 2 * kind + side, while the
    // text lists all values of side 0 first. Side 1 thus fills 1, 3, 5 and, from version 4, 7. In
    // older versions slots 6 and 7 keep their reset values.
    for (int side : {0, 1}) {
        in >> points[0 + side] >> points[2 + side] >> points[4 + side];
        if (version > 3) {
            in >> points[6 + side];
        }
    }
    for (int& level : levels) {
        in >> level;
    }
}

// The loss tallies (eight from version 4 on, six before) and the four defensive fire levels;
// false when the stream failed, refused when a level is not 0 to 2.
bool ReadTalliesAndFireLevels(std::istream& in, int version, std::array<int, 8>& tallies,
                              std::array<int, 4>& fireLevels) {
    // For the older versions the last two tallies are not touched and keep what the reset gave
    // them.
    const int count = version > 3 ? 8 : 6;
    for (int i = 0; i < count; ++i) {
        in >> tallies[static_cast<std::size_t>(i)];
    }
    // The file lists the infantry and artillery level of side 0, then of side 1.
    for (int index : {0, 2, 1, 3}) {
        int level = 0;
        if (!(in >> level)) {
            return false;
        }
        if (level < 0 || level > 2) {
            return Refuse(in);
        }
        fireLevels[static_cast<std::size_t>(index)] = level;
    }
    return !in.fail();
}

}  // namespace

bool CBattleBase::ReadBattleHeader(std::istream& in, bool newScenario) {
    // The grids are made when the data files are loaded, at the new map's size; clearing them
    // at the old size first would only write every cell twice. A read that stops before the
    // data files makes them as a reset does.
    struct CGridsOnExit {
        CBattleBase& m_battle;
        bool m_made = false;
        // Runs on every way out of ReadBattleHeader, so each early return leaves the battle with
        // allocated grids without having to do it itself.
        ~CGridsOnExit() {
            if (!m_made) {
                m_battle.AllocateGrids();
            }
        }
    } grids{*this};
    // Done before anything is read, so fields that an older version does not hold have their reset
    // values, and a refused file does not leave the old battle's values behind.
    ResetBattleValues();
    m_failedDataFile = CText();
    int version = 0;
    if (!(in >> version) || version < 1 || version > kLatestVersion) {
        return Refuse(in);
    }
    m_fileVersion = version;
    // Extracting a number leaves the rest of its line in the stream; without this the title would
    // be read from the end of the version line.
    SkipLine(in);
    if (!ReadTitle(in, m_title) || !m_clock.Read(in)) {
        return false;
    }
    ReadScoring(in, version, m_pointValues, m_victoryLevels);
    int flags = 0;
    int rules = 0;
    // Stays 0, no winter, for versions 1 and 2, which do not hold the field.
    int winter = 0;
    in >> m_aiValues[0] >> m_aiValues[1] >> flags >> m_advantage >> rules;
    if (version > 2) {
        in >> winter;
    }
    in >> m_artilleryAmmunition[0] >> m_artilleryAmmunition[1];
    if (in.fail()) {
        return false;
    }
    // Ammunition is used up to nothing, never below it.
    if (m_advantage < -kMaxAdvantage || m_advantage > kMaxAdvantage ||
        m_artilleryAmmunition[0] < 0 || m_artilleryAmmunition[1] < 0) {
        return Refuse(in);
    }
    m_aiFlags = flags != 0;
    m_winter = winter != 0;
    // Only a version 1 file opened as a new scenario gets this rule added. The same file read with
    // newScenario false keeps the rules exactly as written in it.
    if (version == 1 && newScenario) {
        rules |= kPhasedPlayRule;
    }
    SetOptionalRules(rules);
    // The three names are whole lines, so what is left of the ammunition line must go first or it
    // would be taken as the map name.
    SkipLine(in);
    if (!ReadFileName(in, m_mapFile) || !ReadFileName(in, m_oobFile) ||
        !ReadFileName(in, m_parameterFile)) {
        return false;
    }
    grids.m_made = true;  // by LoadDataFiles, whatever it answers
    // Must come after the three names and before any record, since the record readers look up
    // hexes in m_map and pass m_oob to the entries. It does not read from this stream, so its
    // failure has to be marked on it by hand.
    if (!LoadDataFiles()) {
        return Refuse(in);
    }
    return ReadTalliesAndFireLevels(in, version, m_lossTallies, m_adfLevels);
}

bool CBattleBase::ReadRecord(std::istream& in, int type) {
    using Reader = bool (CBattleBase::*)(std::istream&);
    // By record type, from kUnitRecord (1) on.
    static constexpr Reader kReaders[] = {
        &CBattleBase::ReadUnitRecord,         &CBattleBase::ReadReinforcementRecord,
        &CBattleBase::ReadLossRecord,         &CBattleBase::ReadReleaseRecord,
        &CBattleBase::ReadArrivedRecord,      &CBattleBase::ReadStatusRecord,
        &CBattleBase::ReadObjectiveRecord,    &CBattleBase::ReadSpottedRecord,
        &CBattleBase::ReadCasualtyRecord,     &CBattleBase::ReadBreastworksRecord,
        &CBattleBase::ReadBridgeRecord,       &CBattleBase::ReadRemovedRecord,
        &CBattleBase::ReadEliminatedRecord,   &CBattleBase::ReadHexValueRecord,
        &CBattleBase::ReadSupplySourceRecord,
    };
    // Catches a record type added without a reader, or the reverse. It checks the number of
    // readers only; their order must match the record numbers by hand.
    static_assert(std::size(kReaders) == kSupplySourceRecord);
    // Guards the table index below: type 1 takes slot 0 and kSupplySourceRecord the last slot, and
    // anything outside would read past the table.
    if (type < kUnitRecord || type > kSupplySourceRecord) {
        return Refuse(in);
    }
    return (this->*kReaders[type - kUnitRecord])(in);
}

// The readers call this before they use At on a grid, so no cell off the map is written. It does
// not mark the stream for a hex off the map; the callers do that with Refuse.
bool CBattleBase::ReadRecordHex(std::istream& in, int& column, int& row) const {
    return ReadNumbers(in, column, row) && m_map.IsOnMap(column, row);
}

bool CBattleBase::ReadUnitRecord(std::istream& in) {
    CStackEntry entry;
    int column = 0;
    int row = 0;
    if (!entry.Read(in, m_oob) || !ReadNumbers(in, column, row)) {
        return false;
    }
    // An entry can read well and still name no unit, and a stack on the map must not hold such an
    // entry.
    if (!entry.m_unit || !m_map.IsOnMap(column, row)) {
        return Refuse(in);
    }
    // A supply wagon gets the formation flag on every load, whatever its record says.
    if (entry.IsSupplyWagon()) {
        entry.SetFlags(kFormationFlag);
    }
    m_stacks.Append(column, row, entry);
    return true;
}

bool CBattleBase::ReadReinforcementRecord(std::istream& in) {
    auto group = std::make_unique<CReinforcementGroup>();
    if (!group->Read(in, m_oob)) {
        return false;
    }
    if (!m_map.IsOnMap(group->m_hex)) {
        return Refuse(in);
    }
    // A group without entries is dropped but its record still counts as read, so loading goes on.
    // Its hex has been checked by then, so an empty group off the map is still refused.
    if (!group->m_entries.IsEmpty()) {
        m_reinforcements.Append(std::move(group));
    }
    return true;
}

bool CBattleBase::ReadLossRecord(std::istream& in) {
    auto record = std::make_unique<CLossRecord>();
    if (!record->Read(in, m_oob, m_map)) {
        return false;
    }
    m_losses.Append(std::move(record));
    return true;
}

bool CBattleBase::ReadReleaseRecord(std::istream& in) {
    auto record = std::make_unique<CReleaseRecord>();
    if (!record->Read(in, m_oob)) {
        return false;
    }
    m_releases.Append(std::move(record));
    return true;
}

bool CBattleBase::ReadArrivedRecord(std::istream& in) {
    int side = 0;
    auto node = std::make_unique<CUnitGroupNode>();
    if (!ReadNumber(in, side) || !node->m_group.Read(in, m_oob)) {
        return false;
    }
    // The side is used as an index into m_arrived below, so it must be 0 or 1 here; -1 for no side
    // is not accepted.
    if ((side != 0 && side != 1) || !m_map.IsOnMap(node->m_group.m_hex)) {
        return Refuse(in);
    }
    if (!node->m_group.m_entries.IsEmpty()) {
        m_arrived[side].Append(std::move(node));
    }
    return true;
}

bool CBattleBase::ReadStatusRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int value = 0;
    if (!ReadRecordHex(in, column, row) || !ReadNumber(in, value)) {
        return Refuse(in);
    }
    // The cell is one byte, so only the low eight bits are kept: 300 is stored as 44 and -1 as
    // 255. As in the other grid readers, a second record for the same hex replaces the first.
    m_status.At(column, row) = static_cast<std::uint8_t>(value & 0xFF);
    return true;
}

bool CBattleBase::ReadObjectiveRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    CObjective objective;
    // The hex, the value and the owner are all checked before the grid is touched, so a refused
    // record changes nothing. An owner of -1 means neither side.
    if (!ReadRecordHex(in, column, row) || !ReadNumbers(in, objective.m_value, objective.m_owner) ||
        !IsSideOrNone(objective.m_owner)) {
        return Refuse(in);
    }
    m_objectives.At(column, row) = objective;
    return true;
}

bool CBattleBase::ReadSpottedRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int side = 0;
    int level = 0;
    // Level 0 is accepted and clears the hex for the sides named, although WriteRecords writes
    // only levels above 0.
    if (!ReadRecordHex(in, column, row) || !ReadNumbers(in, side, level) || level < 0 ||
        level > 2) {
        return Refuse(in);
    }
    // Side 0 or 1 sets that side's level; any other value sets both.
    if (side != 1) {
        m_seen[0].At(column, row) = level;
    }
    if (side != 0) {
        m_seen[1].At(column, row) = level;
    }
    return true;
}

bool CBattleBase::ReadCasualtyRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int words[2] = {0, 0};
    if (!ReadRecordHex(in, column, row) || !ReadNumbers(in, words[0], words[1])) {
        return Refuse(in);
    }
    m_casualties[0].At(column, row) = words[0];
    m_casualties[1].At(column, row) = words[1];
    return true;
}

bool CBattleBase::ReadBreastworksRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int sides = 0;
    if (!ReadRecordHex(in, column, row) || !ReadNumber(in, sides)) {
        return Refuse(in);
    }
    // Bits outside the hex sides are dropped rather than refused. If none remain, the hex counts
    // as having no breastworks and is not written again.
    m_breastworks.At(column, row) = sides & CHexDirection::kAllSides;
    return true;
}

bool CBattleBase::ReadBridgeRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int direction = 0;
    int strength = 0;
    // A bridge crosses one hex side, so a direction that combines several is refused; kNone is let
    // through.
    if (!ReadRecordHex(in, column, row) || !ReadNumbers(in, direction, strength) ||
        (direction != CHexDirection::kNone && !CHexDirection(direction).IsSingle())) {
        return Refuse(in);
    }
    m_bridges.At(column, row) = CHexBridge{direction, strength};
    return true;
}

// Shared by the removed and eliminated lists, whose records hold an entry alone with no hex after
// it.
bool CBattleBase::ReadListedEntry(std::istream& in, CStackList& list) {
    CStackEntry entry;
    if (!entry.Read(in, m_oob)) {
        return false;
    }
    AppendStackEntry(list, entry);
    return true;
}

bool CBattleBase::ReadRemovedRecord(std::istream& in) {
    return ReadListedEntry(in, m_removed);
}

bool CBattleBase::ReadEliminatedRecord(std::istream& in) {
    return ReadListedEntry(in, m_eliminated);
}

bool CBattleBase::ReadHexValueRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int value = 0;
    if (!ReadRecordHex(in, column, row) || !ReadNumber(in, value)) {
        return Refuse(in);
    }
    m_hexValues.At(column, row) = value;
    return true;
}

bool CBattleBase::ReadSupplySourceRecord(std::istream& in) {
    int column = 0;
    int row = 0;
    int side = 0;
    if (!ReadRecordHex(in, column, row) || !ReadNumber(in, side) || !IsSideOrNone(side)) {
        return Refuse(in);
    }
    m_supplySources.At(column, row) = side;
    return true;
}

bool CBattleBase::ReadAiScripts(std::istream& in) {
    int count = 0;
    int current = 0;
    // At least one script is required, and the current one must be an index from 0 to count - 1.
    // With a count of 3, a current of 3 is refused.
    if (!(in >> count >> current) || count < 1 || current < 0 || current >= count) {
        return Refuse(in);
    }
    // Scripts are read one at a time: the count allocates nothing ahead.
    std::vector<CAIScript> scripts;
    for (int i = 0; i < count; ++i) {
        CAIScript script;
        if (!script.Read(in, m_oob, m_map)) {
            return false;
        }
        if (script.m_name.IsEmpty()) {
            // Default names count from 1, so the first script, index 0, gets DefaultName(1).
            script.m_name = CAIScript::DefaultName(i + 1);
        }
        scripts.push_back(std::move(script));
    }
    // The scripts are put in place only when all of them have been read, so a failure part way
    // leaves the battle's own list and current index alone.
    m_scripts = std::move(scripts);
    m_currentScript = current;
    return true;
}

bool CBattleBase::ReadBattle(std::istream& in, bool newScenario) {
    if (!ReadBattleHeader(in, newScenario)) {
        return false;
    }
    for (;;) {
        int type = 0;
        // If the stream ends here, ReadAiScripts finds nothing to read and the whole read still
        // fails; the closing 0 is needed for a complete battle.
        if (!ReadNumber(in, type) || type == 0) {
            break;  // the end of the stream also ends the records
        }
        if (!ReadRecord(in, type)) {
            return false;
        }
    }
    if (!ReadAiScripts(in)) {
        return false;
    }
    // Set only after everything has been read. A battle that is not a new scenario keeps the
    // version found in its file.
    if (newScenario) {
        m_fileVersion = kLatestVersion;
    }
    return true;
}

bool CBattleBase::ReadNewScenario(std::istream& in) {
    // The result is kept and returned at the end, so the steps below run after a failed read as
    // well and must cope with a partly filled battle.
    const bool read = ReadBattle(in, true);
    m_removed.RemoveAll();
    m_eliminated.RemoveAll();
    const int count = static_cast<int>(m_scripts.size());
    // Replaces the script chosen in the file by a random one. With 3 scripts, a draw of 0.7 gives
    // 2.1, cut to 2; the min keeps a draw of 1.0 from giving 3. With no scripts the pick is -1 and
    // the loop below does not run.
    m_currentScript = std::min(count - 1, static_cast<int>(RandomReal() * count));
    for (int i = 0; i < count; ++i) {
        if (i != m_currentScript) {
            // The scripts not picked lose their entries but keep their places, so m_currentScript
            // stays a valid index and the count does not change.
            m_scripts[static_cast<std::size_t>(i)].m_entries.RemoveAll();
        }
    }
    return read;
}

// The field order must match ReadBattleHeader exactly, as the header carries no labels. Since the
// latest version is written, every field that depends on the version must be there: the fourth
// point values, winter and all eight tallies.
void CBattleBase::WriteBattleHeader(std::ostream& out) const {
    out << kLatestVersion << '\n';
    WriteWholeLine(out, m_title);
    m_clock.Write(out);
    out << '\n';
    for (int side : {0, 1}) {
        out << m_pointValues[0 + side] << ' ' << m_pointValues[2 + side] << ' '
            << m_pointValues[4 + side] << ' ' << m_pointValues[6 + side] << '\n';
    }
    out << m_victoryLevels[0] << ' ' << m_victoryLevels[1] << ' ' << m_victoryLevels[2] << ' '
        << m_victoryLevels[3] << '\n';
    out << m_aiValues[0] << ' ' << m_aiValues[1] << ' ' << (m_aiFlags ? 1 : 0) << ' ' << m_advantage
        << ' ' << m_optionalRules << ' ' << (m_winter ? 1 : 0) << '\n';
    out << m_artilleryAmmunition[0] << ' ' << m_artilleryAmmunition[1] << '\n';
    WriteWholeLine(out, m_mapFile);
    WriteWholeLine(out, m_oobFile);
    WriteWholeLine(out, m_parameterFile);
    for (std::size_t i = 0; i < m_lossTallies.size(); ++i) {
        out << (i ? " " : "") << m_lossTallies[i];
    }
    // Slots 0, 2, 1, 3 undo the order used in ReadTalliesAndFireLevels, so both levels of side 0
    // come before those of side 1.
    out << '\n'
        << m_adfLevels[0] << ' ' << m_adfLevels[2] << ' ' << m_adfLevels[1] << ' ' << m_adfLevels[3]
        << '\n';
}

// Hexes are written relative to the corner of the rectangle: with column 10 and row 20, the hex at
// 12, 23 is written as 2, 3. From origin 0, 0 they are the map's own positions, as
// ReadObjectiveRecord needs. An objective worth 0 is skipped, and its owner with it.
void CBattleBase::WriteObjectives(std::ostream& stream, int column, int row, int columns,
                                  int rows) const {
    CTextWriter out(stream);
    ForEachUsedCell(
        m_objectives, column, row, columns, rows,
        [](const CObjective& objective) { return objective.m_value != 0; },
        [&](int c, int r, const CObjective& objective) {
            out.Record(kObjectiveRecord, c - column, r - row, objective.m_value, objective.m_owner);
        });
}

// Uses its own writer on the stream, as the other rectangle writers do, so a caller with text
// waiting in a writer must flush it first to keep the order.
void CBattleBase::WriteBreastworks(std::ostream& stream, int column, int row, int columns,
                                   int rows) const {
    CTextWriter out(stream);
    ForEachUsedCell(
        m_breastworks, column, row, columns, rows,
        [](const CHexDirection& sides) { return !sides.IsEmpty(); },
        [&](int c, int r, const CHexDirection& sides) {
            out.Record(kBreastworksRecord, c - column, r - row, sides.Get());
        });
}

void CBattleBase::WriteBridges(std::ostream& stream, int column, int row, int columns,
                               int rows) const {
    CTextWriter out(stream);
    ForEachUsedCell(
        m_bridges, column, row, columns, rows,
        [](const CHexBridge& bridge) { return bridge.m_direction.IsValid(); },
        [&](int c, int r, const CHexBridge& bridge) {
            out.Record(kBridgeRecord, c - column, r - row, bridge.m_direction.Get(),
                       bridge.m_strength);
        });
}

void CBattleBase::WriteHexValues(std::ostream& stream, int column, int row, int columns,
                                 int rows) const {
    CTextWriter out(stream);
    ForEachUsedCell(
        m_hexValues, column, row, columns, rows, [](int value) { return value != 0; },
        [&](int c, int r, int value) { out.Record(kHexValueRecord, c - column, r - row, value); });
}

// Records may come in any order, as each starts with its type; supply sources, for one, go out
// before casualties. What matters is that text held in out reaches the stream before something
// else writes to the stream directly.
void CBattleBase::WriteRecords(std::ostream& stream) const {
    CTextWriter out(stream);
    const int width = m_stacks.GetWidth();
    const int height = m_stacks.GetHeight();
    WriteUnitRecords(out, m_stacks, m_oob);
    for (const CReinforcementGroup& group : m_reinforcements) {
        out << kReinforcementRecord << ' ';
        // The group writes to the stream itself and not through out. Without the flush its text
        // would land ahead of the record number that introduces it.
        out.Flush();
        group.Write(stream, m_oob);
        out << '\n';
    }
    for (const CLossRecord& record : m_losses) {
        out << kLossRecord << ' ';
        out.Flush();
        record.Write(stream, m_oob);
        out << '\n';
    }
    for (const CReleaseRecord& record : m_releases) {
        out << kReleaseRecord << ' ';
        out.Flush();
        // No line end is added here, unlike after the other groups and losses, so the next record
        // follows directly on what the release record writes.
        record.Write(stream, m_oob);
    }
    for (int side : {0, 1}) {
        for (const CUnitGroupNode& node : m_arrived[side]) {
            out << kArrivedRecord << ' ' << side << ' ';
            out.Flush();
            node.m_group.Write(stream, m_oob);
            out << '\n';
        }
    }
    ForEachUsedCell(
        m_status, 0, 0, width, height, [](std::uint8_t cell) { return cell != 0; },
        [&](int column, int row, std::uint8_t cell) {
            // The cast makes the byte go out as a number and not as a character.
            out.Record(kStatusRecord, column, row, static_cast<int>(cell));
        });
    out.Flush();
    WriteObjectives(stream, 0, 0, width, height);
    // Each side with a level above 0 gets its own record: levels 0 and 2 give one record, for side
    // 1, and levels 1 and 2 give two. The form that sets both sides at once is read but not
    // written.
    ForEachUsedCellPair(
        m_seen[0], m_seen[1], [](int seenBy0, int seenBy1) { return (seenBy0 | seenBy1) != 0; },
        [&](int column, int row, int seenBy0, int seenBy1) {
            const int levels[2] = {seenBy0, seenBy1};
            for (int side : {0, 1}) {
                if (const int level = levels[side]) {
                    out.Record(kSpottedRecord, column, row, side, level);
                }
            }
        });
    // Empty is -1 here and not 0 as in the other grids, because 0 is a side. A test for nonzero
    // would lose the sources of side 0.
    ForEachUsedCell(
        m_supplySources, 0, 0, width, height, [](int side) { return side != -1; },
        [&](int column, int row, int side) { out.Record(kSupplySourceRecord, column, row, side); });
    // One word above or below 0 is enough to write the hex, and both words always go out together,
    // since the reader sets both from one record.
    ForEachUsedCellPair(
        m_casualties[0], m_casualties[1], [](int word0, int word1) { return (word0 | word1) != 0; },
        [&](int column, int row, int word0, int word1) {
            out.Record(kCasualtyRecord, column, row, word0, word1);
        });
    out.Flush();
    WriteBreastworks(stream, 0, 0, width, height);
    WriteBridges(stream, 0, 0, width, height);
    for (const CStackEntry& entry : m_removed) {
        out << kRemovedRecord << ' ';
        // Entries write through out itself, so no flush is needed between them, only before the
        // hex values that follow.
        entry.Write(out, m_oob);
        out << '\n';
    }
    for (const CStackEntry& entry : m_eliminated) {
        out << kEliminatedRecord << ' ';
        entry.Write(out, m_oob);
        out << '\n';
    }
    out.Flush();
    WriteHexValues(stream, 0, 0, width, height);
}

// The count and the current index lead, as ReadAiScripts expects. The origin is handed to each
// script for its hexes, and WriteBattle passes 0, 0 to keep map positions.
void CBattleBase::WriteAiScripts(std::ostream& out, int columnOrigin, int rowOrigin) const {
    out << m_scripts.size() << ' ' << m_currentScript << '\n';
    for (const CAIScript& script : m_scripts) {
        script.Write(out, m_oob, columnOrigin, rowOrigin);
    }
}

bool CBattleBase::WriteBattle(std::ostream& out) const {
    WriteBattleHeader(out);
    WriteRecords(out);
    // Ends the records; without it ReadBattle would take the script count for a record type.
    out << "0\n";
    WriteAiScripts(out, 0, 0);
    // One test at the end is enough, because a stream that fails during any of the steps stays
    // failed.
    return out.good();
}
