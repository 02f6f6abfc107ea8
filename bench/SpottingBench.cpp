// The spotting recompute and single line-of-sight checks on generated battles: maps from 32 x 24
// to 256 x 192 with hills and scattered woods, towns, orchards and fields (about one hex in
// seven), and 50 to 1000 units a side placed on their own halves of the map, by day.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/HexMap.h"
#include "engine/MapFileWriter.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/BattleSpotting.h"

namespace {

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

ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

// A map of mostly open ground with scattered cover and a few rounded hills.
void GenerateMap(CHexMap& map, int width, int height, CRandom& random) {
    map.Resize(width, height);
    std::vector<std::tuple<double, double, double>> hills;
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

std::string OrderOfBattleText(int unitsPerSide) {
    std::ostringstream text;
    text << "1 generated\n";
    for (const char* side : {"American", "British"}) {
        text << side << " A Army\n\tBegin\n\tL 3 3 1 General\n";
        for (int i = 0; i < unitsPerSide; ++i) {
            text << "\tU 300 3 I M " << i << " 1 1 Unit " << i << "\n";
        }
        text << "\tEnd\n";
    }
    text << "French S 20 1 Wagons\nBritish S 20 2 Wagons\n";
    return text.str();
}

// One generated battle per size, made once and kept.
CBattleSpotting& Battle(int width, int height, int units) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<CBattleSpotting>> battles;
    auto& battle = battles[{width, height, units}];
    if (battle) {
        return *battle;
    }
    CRandom random(width * 1000 + units);
    const std::string folder =
        (Scratch().m_path /
         (std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(units)))
            .string();
    std::filesystem::create_directories(folder);
    CHexMap map;
    GenerateMap(map, width, height, random);
    WriteMapFile(folder + "/main.map", map);
    std::ofstream(folder + "/main.oob") << OrderOfBattleText(units);
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/data/main.pdt",
                               folder + "/main.pdt",
                               std::filesystem::copy_options::overwrite_existing);
    battle = std::make_unique<CBattleSpotting>();
    battle->SetDataFolder(folder);
    battle->m_mapFile = "main.map";
    battle->m_oobFile = "main.oob";
    battle->m_parameterFile = "main.pdt";
    if (!battle->LoadDataFiles()) {
        std::abort();
    }
    battle->m_clock.m_time.m_hour = 12;
    for (int side : {0, 1}) {
        const COobNode* army = nullptr;
        for (const COobNode& node : battle->m_oob.GetTopLevel()) {
            if (node.m_side == side && node.GetType() == kOobArmy) {
                army = &node;
                break;
            }
        }
        // Each side keeps to its own 40 per cent of the columns.
        const int first = side == 0 ? 0 : width - width * 2 / 5;
        for (COobNode* unit = army->GetFirstChild(); unit; unit = unit->m_next) {
            const int column = first + static_cast<int>(random.Next() * (width * 2 / 5));
            const int row = static_cast<int>(random.Next() * height);
            if (battle->GetOccupyingSide(column, row) == OtherSide(side) ||
                battle->CountNonLeaders(column, row) >= 3) {
                continue;
            }
            battle->PlaceEntry(CStackEntry(unit), column, row);
        }
    }
    return *battle;
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({32, 24, 50})->Args({64, 48, 100})->Args({128, 96, 250})->Args({256, 192, 1000});
    bench->Unit(benchmark::kMicrosecond);
}

void BM_RecomputeSpotting(benchmark::State& state) {
    CBattleSpotting& battle =
        Battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    for (auto _ : state) {
        battle.RecomputeSpotting();
        benchmark::DoNotOptimize(battle.m_seen[0].Cells().data());
    }
    int spotted = 0;
    for (int value : battle.m_seen[0].Cells()) {
        spotted += value == 1 ? 1 : 0;
    }
    state.counters["hexes spotted by side 0"] = spotted;
}
BENCHMARK(BM_RecomputeSpotting)->Apply(Sizes);

void BM_LineOfSight(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    CBattleSpotting& battle = Battle(width, height, static_cast<int>(state.range(2)));
    CRandom random(7);
    std::vector<std::pair<CHexLocation, CHexLocation>> pairs;
    for (int i = 0; i < 1024; ++i) {
        pairs.emplace_back(CHexLocation(static_cast<int>(random.Next() * width),
                                        static_cast<int>(random.Next() * height)),
                           CHexLocation(static_cast<int>(random.Next() * width),
                                        static_cast<int>(random.Next() * height)));
    }
    std::size_t next = 0;
    int visible = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[next++ % pairs.size()];
        visible += battle.CheckLineOfSight(from.m_column, from.m_row, to.m_column, to.m_row, false)
                       ? 1
                       : 0;
    }
    benchmark::DoNotOptimize(visible);
    state.counters["visible"] = benchmark::Counter(visible, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LineOfSight)->Apply(Sizes);

}  // namespace
