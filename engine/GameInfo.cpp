/*
 * Holds the constant table of games and one changeable set of values copied from a row of it.
 * CurrentGame builds the set from the default row on first use, and FillGameValues overwrites the
 * same object, so references handed out earlier show the new row. FindMainProgram merely reports
 * which row fits a folder; its answer takes effect when passed to FillGameValues.
 */
#include "engine/GameInfo.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kFarrowmarkCells[9] = {0, 0, 1, 1, 3, 4, 4, 2, 2};

// The side names that the table leaves open are taken from the words the file readers accept.
constexpr GameInfo kGames[kGameCount] = {
    {"tamsel", "Harrowfeld", 1700, 1865, {"French", "British"}, true, true, false, nullptr, 2, 2},
    {"vondra",
     "Farrowmark",
     1775,
     1815,
     {"American", "British"},
     true,
     false,
     true,
     kFarrowmarkCells,
     5,
     5},
    {"orvain", "Quenmoor", 1700, 1865, {"American", "Mexican"}, false, false, true, nullptr, 2, 2},
    {"pellick", "Saltreach", 1700, 1865, {"French", "Indian"}, true, false, true, nullptr, 2, 2},
    {"wendrow", "Vellmark", 1700, 1865, {"American", "Indian"}, true, false, true, nullptr, 2, 3},
};

CurrentGameValues FromRow(int index) {
    const GameInfo& row = GetGameInfo(index);
    CurrentGameValues values;
    values.m_firstYear = row.m_firstYear;
    values.m_lastYear = row.m_lastYear;
    values.m_title = row.m_title;
    values.m_sideNames = {row.m_sideNames[0], row.m_sideNames[1]};
    values.m_snow = row.m_snow;
    values.m_leaderFaces = row.m_leaderFaces;
    values.m_wideSymbols = row.m_wideSymbols;
    // Repeats the fallback of GetGameInfo, so that an index of -1 or 5 gives the values of row 1
    // together with index 1, not with a number that fits no row.
    values.m_gameIndex = (index >= 0 && index < kGameCount) ? index : kThisGameIndex;
    // Copies the pointer, not the cells: the array is static, and the pointer is null for games
    // without their own cells.
    values.m_symbolCells = row.m_symbolCells;
    values.m_wagonCell2D = row.m_wagonCell2D;
    values.m_wagonCell3D = row.m_wagonCell3D;
    return values;
}

CurrentGameValues& Values() {
    // Being local to the function, the set is built on the first call, so it is ready even for
    // objects constructed before main, such as a default CGameTime.
    static CurrentGameValues values = FromRow(kThisGameIndex);
    return values;
}

}  // namespace

const GameInfo& GetGameInfo(int index) {
    return (index >= 0 && index < kGameCount) ? kGames[index] : kGames[kThisGameIndex];
}

const CurrentGameValues& CurrentGame() {
    return Values();
}

void FillGameValues(int index) {
    // The -1 of FindMainProgram may be passed straight in and selects the game's own row.
    Values() = FromRow(index);
}

int FindMainProgram(std::string_view folder) {
    const std::filesystem::path base(folder);
    // Table order decides when a folder holds several programs: the lowest index wins, under
    // either spelling.
    for (int index = 0; index < kGameCount; ++index) {
        const std::string code = kGames[index].m_programCode;
        for (const std::string& name : {code, code + ".exe"}) {
            std::error_code error;
            if (std::filesystem::is_regular_file(base / name, error)) {
                return index;
            }
        }
    }
    return -1;
}
