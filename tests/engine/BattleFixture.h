// Helpers for tests of the battle layers: a battle loaded from a scratch folder that holds a map
// drawn as terrain rows, the test order of battle and, when asked, a parameter-data file.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/OrderOfBattle.h"
#include "engine/StackEntry.h"
#include "tests/engine/MapFixture.h"

namespace fixture {

inline std::string FixturePath(std::string_view name) {
    return std::string(SUITE_SOURCE_DIR) + "/tests/engine/fixtures/" + std::string(name);
}

// Writes `map` as "main.map" and copies the order-of-battle file at `oobPath` as "main.oob" (and
// the parameter-data file at `parametersPath`, when one is named, as "main.pdt") into a fresh
// folder, then loads the battle's data files from there.
template <class Battle>
bool LoadBattleWithMap(Battle& battle, std::string_view name, const CHexMap& map,
                       const std::string& oobPath, const std::string& parametersPath) {
    const std::string folder = ScratchFolder(name);
    if (!WriteMap(folder, "main.map", map)) {
        return false;
    }
    std::filesystem::copy_file(oobPath, folder + "/main.oob");
    battle.SetDataFolder(folder);
    battle.m_mapFile = "main.map";
    battle.m_oobFile = "main.oob";
    if (!parametersPath.empty()) {
        std::filesystem::copy_file(parametersPath, folder + "/main.pdt");
        battle.m_parameterFile = "main.pdt";
    }
    return battle.LoadDataFiles();
}

// Writes "main.map" from the rows and copies the order of battle `oob` as "main.oob" (and
// "main.pdt" when `parameters` names a fixture) into a fresh folder, then loads the battle's data
// files from there.
template <class Battle>
bool LoadBattle(Battle& battle, std::string_view name, std::initializer_list<std::string_view> rows,
                std::string_view parameters = "", std::string_view oob = "small.oob") {
    CHexMap map;
    SetTerrainRows(map, rows);
    return LoadBattleWithMap(battle, name, map, FixturePath(oob),
                             parameters.empty() ? std::string() : FixturePath(parameters));
}

// An entry of the unit at `path` with the given facing and flags.
inline CStackEntry Entry(const COrderOfBattle& oob, const char* path, int facing = 1,
                         std::uint32_t flags = 0) {
    CStackEntry entry(oob.FindByPath(path));
    entry.m_facing = facing;
    entry.m_flags |= flags;
    return entry;
}

}  // namespace fixture
