// Generated battles for the benchmarks: a scratch folder for their data files, maps of mostly
// open ground with scattered cover and a few rounded hills, and armies of brigades placed on
// their own sides of the map. Every battle uses the demo module's parameter data.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "engine/MapFileWriter.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/StackEntry.h"

namespace bench {

// The size, army and seed of a generated battle, for tables of cases.
struct GeneratedShape {
    int m_width;
    int m_height;
    int m_units;
    int m_seed;
};

// Puts `feature` on the sides of `from` towards `to` and back, when both are on the map: a route
// or crossing between neighbours.
inline void LinkSides(CHexMap& map, CHexLocation from, CHexLocation to, int feature) {
    if (!map.IsOnMap(from) || !map.IsOnMap(to)) {
        return;
    }
    map.GetHexForEdit(from.m_column, from.m_row)
        ->SetFeature(CHexDirection::Between(from, to), feature);
    map.GetHexForEdit(to.m_column, to.m_row)->SetFeature(CHexDirection::Between(to, from), feature);
}

// Removes the scratch folder when the program ends.
struct ScratchFolder {
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("vondra-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::filesystem::path m_path;
};

inline ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

// About one hex in seven is cover (woods, town, orchard, field, rough); hills rise up to 8 levels.
inline void GenerateMap(CHexMap& map, int width, int height, CRandom& random) {
    map.Resize(width, height);
    std::vector<std::tuple<double, double, double>> hills;
    hills.reserve(static_cast<std::size_t>(width * height / 400 + 1));
    for (int i = 0; i < width * height / 400 + 1; ++i) {
        hills.emplace_back(random.Next() * width, random.Next() * height, 2 + random.Next() * 6);
    }
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            CHexRecord* hex = map.GetHexForEdit(column, row);
            const double roll = random.Next();
            hex->m_terrain = roll < 0.06   ? kForest
                             : roll < 0.08 ? kTown
                             : roll < 0.10 ? kOrchard
                             : roll < 0.14 ? kField
                             : roll < 0.15 ? kRough
                                           : kClear;
            double level = 0;
            for (const auto& [x, y, radius] : hills) {
                const double d2 = (column - x) * (column - x) + (row - y) * (row - y);
                level += std::max(0.0, 3.0 * (1.0 - d2 / (radius * radius)));
            }
            hex->m_elevation = static_cast<int>(std::min(level, 8.0));
        }
    }
}

// A folder named `name` holding "main.map", "main.oob" (the text given) and the demo's
// "main.pdt".
inline std::string WriteDataFiles(const std::string& name, const CHexMap& map,
                                  const std::string& orderOfBattle) {
    std::string folder = (Scratch().m_path / name).string();
    std::filesystem::create_directories(folder);
    WriteMapFile(folder + "/main.map", map);
    std::ofstream(folder + "/main.oob") << orderOfBattle;
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/data/main.pdt",
                               folder + "/main.pdt",
                               std::filesystem::copy_options::overwrite_existing);
    return folder;
}

// Whether a side's unit is a battery, by its count on the side and its place in its brigade.
using BatteryRule = bool (*)(int placed, int inBrigade);

inline bool LastOfEachBrigade(int, int inBrigade) {
    return inBrigade == 9;
}

// Each side: an army leader over brigades of a leader and up to ten units (batteries by the
// rule, the last of each brigade unless told, the rest line infantry with muskets) and a train
// of wagons; the side's army wagons last.
inline std::string BrigadeOrderOfBattle(int unitsPerSide, BatteryRule battery = LastOfEachBrigade) {
    std::ostringstream text;
    text << "1 generated brigades\n";
    int number = 0;
    for (const char* side : {"American", "British"}) {
        text << side << " A Army\n\tBegin\n\tL 4 4 1 General\n";
        for (int placed = 0, brigade = 0; placed < unitsPerSide; ++brigade) {
            text << "\tB Brigade " << brigade << "\n\t\tBegin\n\t\tL 3 3 2 Brigadier " << brigade
                 << "\n";
            for (int i = 0; i < 10 && placed < unitsPerSide; ++i, ++placed) {
                if (battery(placed, i)) {
                    text << "\t\tU 6 3 A S " << ++number << " 3 2 Battery " << placed << "\n";
                } else {
                    text << "\t\tU 400 3 I M " << ++number << " 3 1 Unit " << placed << "\n";
                }
            }
            text << "\t\tS 20 " << ++number << " Train " << brigade << "\n\t\tEnd\n";
        }
        text << "\tEnd\n";
    }
    text << "American S 40 1 Wagons\nBritish S 40 2 Wagons\n";
    return text.str();
}

// Loads the battle's data files from `folder`; aborts when they cannot be read.
template <class Battle>
void LoadFrom(Battle& battle, const std::string& folder) {
    battle.SetDataFolder(folder);
    battle.m_mapFile = "main.map";
    battle.m_oobFile = "main.oob";
    battle.m_parameterFile = "main.pdt";
    if (!battle.LoadDataFiles()) {
        std::abort();
    }
}

// Generates a map of the size, writes it with the order of battle into the scratch folder
// `name`, and loads the battle from there, at noon.
template <class Battle>
void LoadGeneratedBattle(Battle& battle, const std::string& name, int width, int height,
                         const std::string& orderOfBattle, CRandom& random) {
    CHexMap map;
    GenerateMap(map, width, height, random);
    LoadFrom(battle, WriteDataFiles(name, map, orderOfBattle));
    battle.m_clock.m_time.m_hour = 12;
}

// Places every brigade of each side around a random centre on the side's 40 per cent of the
// columns, at most three non-leaders a hex and never on the enemy, facing the enemy's side.
// With a `depth`, the centres keep to that many columns (at most the 40 per cent) on either
// side of an 8-column gap in the middle, so that the armies are within a march of each other
// on any map; a depth of 12 on a map 32 wide is the same as none.
template <class Battle>
void PlaceBrigades(Battle& battle, int width, int height, CRandom& random, int depth = 0) {
    const int band = depth > 0 ? std::min(depth, width * 2 / 5) : width * 2 / 5;
    for (int side : {0, 1}) {
        const int first = depth > 0 ? (side == 0 ? std::max(0, width / 2 - 4 - band)
                                                 : std::min(width / 2 + 4, width - band))
                                    : (side == 0 ? 0 : width - width * 2 / 5);
        for (const COobNode& army : battle.m_oob.GetTopLevel()) {
            if (army.m_side != side || army.GetType() != kOobArmy) {
                continue;
            }
            for (COobNode* child = army.GetFirstChild(); child; child = child->m_next) {
                CUnitList members;
                child->CollectUnits(members);
                const int centreColumn = first + static_cast<int>(random.Next() * band);
                const int centreRow = static_cast<int>(random.Next() * height);
                for (const auto& member : members) {
                    for (int tries = 0; tries < 20; ++tries) {
                        const int column = std::clamp(
                            centreColumn + static_cast<int>(random.Next() * 7) - 3, 0, width - 1);
                        const int row = std::clamp(
                            centreRow + static_cast<int>(random.Next() * 7) - 3, 0, height - 1);
                        if (battle.GetOccupyingSide(column, row) == OtherSide(side) ||
                            battle.CountNonLeaders(column, row) >= 3) {
                            continue;
                        }
                        CStackEntry entry(member.m_item);
                        entry.m_facing =
                            side == 0 ? CHexDirection::kUpperRight : CHexDirection::kLowerLeft;
                        battle.PlaceEntry(entry, column, row);
                        break;
                    }
                }
            }
        }
    }
}

// The battle the file benchmarks save and open: a map width x height, `units` a side in
// brigades placed with the generator seeded from the size, and the spotting worked out, so
// that the file carries the spotted hexes a saved battle has. Its data files are in the
// scratch folder `FileBattleName(...)`.
inline std::string FileBattleName(int width, int units) {
    return "file-" + std::to_string(width) + "-" + std::to_string(units);
}

template <class Battle>
void MakeFileBattle(Battle& battle, int width, int height, int units) {
    CRandom random(width * 1000 + units);
    LoadGeneratedBattle(battle, FileBattleName(width, units), width, height,
                        BrigadeOrderOfBattle(units), random);
    PlaceBrigades(battle, width, height, random);
    battle.RecomputeSpotting();
}

}  // namespace bench
