// The enciphering of the battle files against plain copies in the same run: the e-mail files'
// running-key cipher and the enciphered battle file's XOR with its text check, each over 1 MB of
// battle text, against a memcpy of the same megabyte. The figures are regression marks.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "bench/LargeBattle.h"
#include "engine/Text.h"
#include "engine/TextCipher.h"
#include "net/EncryptedBattleFile.h"

namespace {

using bench::ThreadSeconds;

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";
constexpr const char* kKey = "Quill&Powder_77";
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The largest demo battle's text, repeated to 1 MB.
const std::string& Megabyte() {
    static const std::string text = [] {
        CBattle battle;
        battle.SetDataFolder(kData);
        std::ifstream in(kData + "/corran.scn");
        battle.ReadBattle(in, true);
        std::ostringstream out;
        battle.WriteBattle(out);
        const std::string one = out.str();
        std::string repeated;
        while (repeated.size() < kMegabyte) {
            repeated += one;
        }
        repeated.resize(kMegabyte);
        return repeated;
    }();
    return text;
}

// The megabyte as the e-mail writer enciphers it: line by line.
const std::vector<CText>& MegabyteLines() {
    static const std::vector<CText> lines = [] {
        std::vector<CText> split;
        std::istringstream in(Megabyte());
        std::string line;
        while (std::getline(in, line)) {
            split.emplace_back(line);
        }
        return split;
    }();
    return lines;
}

// Times `run` and a memcpy of the megabyte in turn, and reports both and their ratio; `reset`
// runs untimed after each run.
template <class Run, class Reset>
void AgainstMemcpy(benchmark::State& state, Run run, Reset reset) {
    const std::string& text = Megabyte();
    std::vector<char> copy(text.size());
    double measured = 0;
    double plain = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        run();
        measured += ThreadSeconds() - start;
        reset();
        start = ThreadSeconds();
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        plain += ThreadSeconds() - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms"] = 1000 * measured / runs;
    state.counters["memcpy_ms"] = 1000 * plain / runs;
    state.counters["over_memcpy"] = plain > 0 ? measured / plain : 0;
}

void BM_TextCipherMegabyte(benchmark::State& state) {
    const std::vector<CText>& lines = MegabyteLines();
    CTextCipher cipher;
    AgainstMemcpy(
        state,
        [&] {
            cipher.SetKey(CText(kKey));
            for (const CText& line : lines) {
                benchmark::DoNotOptimize(cipher.Encrypt(line));
            }
        },
        [] {});
}
BENCHMARK(BM_TextCipherMegabyte)->Unit(benchmark::kMillisecond);

void BM_XorCheckMegabyte(benchmark::State& state) {
    std::string stored = Megabyte();
    XorWithKey(stored, kKey);
    // The check deciphers in place; the file is enciphered again between the runs.
    AgainstMemcpy(
        state, [&] { benchmark::DoNotOptimize(DecodeAndCheck(stored, kKey)); },
        [&] { XorWithKey(stored, kKey); });
}
BENCHMARK(BM_XorCheckMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
