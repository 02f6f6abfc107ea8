// Writing and reading saved battles on generated battles (bench::MakeFileBattle): 256 x 192
// with 250, 1000 and 4000 units a side, and 500 x 375 with 4000. The write
// goes to memory and to a new file, beside the cost of making an empty file; the read is from a
// file and loads the battle's data files too (map, order of battle and parameter data), as opening
// a saved battle does. The rates count the bytes of the battle file, and for the read also the
// bytes of its data files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "bench/SetUpsBySize.h"

namespace {

struct CSetUp {
    std::unique_ptr<CBattle> m_battle;
    std::string m_folder;  // the data files
    std::string m_file;    // the battle written once, beside them
    std::size_t m_fileBytes = 0;
    std::size_t m_dataBytes = 0;
};

void MakeSetUp(CSetUp& setUp, int width, int height, int units) {
    setUp.m_battle = std::make_unique<CBattle>();
    CBattle& battle = *setUp.m_battle;
    bench::MakeFileBattle(battle, width, height, units);
    setUp.m_folder = (bench::Scratch().m_path / bench::FileBattleName(width, units)).string();
    setUp.m_file = setUp.m_folder + "/saved.btl";
    {
        std::ofstream out(setUp.m_file, std::ios::binary);
        if (!battle.WriteBattle(out)) {
            std::abort();
        }
    }
    setUp.m_fileBytes = std::filesystem::file_size(setUp.m_file);
    for (const char* data : {"main.map", "main.oob", "main.pdt"}) {
        setUp.m_dataBytes += std::filesystem::file_size(setUp.m_folder + "/" + data);
    }
}

CSetUp& SetUp(int width, int height, int units) {
    static bench::CSetUpsBySize<CSetUp> setUps;
    return setUps.Get(width, height, units, MakeSetUp);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({256, 192, 250})->Args({256, 192, 1000})->Args({256, 192, 4000});
    bench->Args({500, 375, 4000});
    bench->Unit(benchmark::kMillisecond);
}

CSetUp& SetUpFor(const benchmark::State& state) {
    return SetUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)));
}

// At each run makes `file` anew, has `write` write it and closes it. Each run makes a new file,
// as a save's temporary file is new; emptying the last one instead would have the file system
// write back and release its blocks at the close.
template <class Write>
void WriteNewFiles(benchmark::State& state, const std::string& file, Write write) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        write(out);
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
}

void BM_WriteBattleToMemory(benchmark::State& state) {
    CSetUp& setUp = SetUpFor(state);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        setUp.m_battle->WriteBattle(out);
        bytes += out.view().size();
        benchmark::DoNotOptimize(out.view().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["file bytes"] = static_cast<double>(setUp.m_fileBytes);
}
BENCHMARK(BM_WriteBattleToMemory)->Apply(Sizes);

void BM_WriteBattleToFile(benchmark::State& state) {
    CSetUp& setUp = SetUpFor(state);
    const std::string file = setUp.m_folder + "/written.btl";
    WriteNewFiles(state, file, [&setUp](std::ofstream& out) { setUp.m_battle->WriteBattle(out); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setUp.m_fileBytes));
    state.counters["file bytes"] = static_cast<double>(setUp.m_fileBytes);
}
BENCHMARK(BM_WriteBattleToFile)->Apply(Sizes);

// A new file made and closed with nothing written: what the file system costs the write to a
// file before a byte of the battle is written.
void BM_OpenEmptyCloseFile(benchmark::State& state) {
    CSetUp& setUp = SetUpFor(state);
    const std::string file = setUp.m_folder + "/written.btl";
    WriteNewFiles(state, file, [](std::ofstream&) {});
}
BENCHMARK(BM_OpenEmptyCloseFile)->Apply(Sizes);

void BM_ReadBattleFromFile(benchmark::State& state) {
    CSetUp& setUp = SetUpFor(state);
    CBattle battle;
    battle.SetDataFolder(setUp.m_folder);
    for (auto _ : state) {
        std::ifstream in(setUp.m_file, std::ios::binary);
        if (!battle.ReadBattle(in)) {
            state.SkipWithError("the battle file did not read");
            break;
        }
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (setUp.m_fileBytes + setUp.m_dataBytes)));
    state.counters["file bytes"] = static_cast<double>(setUp.m_fileBytes);
    state.counters["data bytes"] = static_cast<double>(setUp.m_dataBytes);
}
BENCHMARK(BM_ReadBattleFromFile)->Apply(Sizes);

}  // namespace
