// The battle files of e-mail and network play against plain work in the same run: an enciphered
// e-mail file of the largest demo battle with a turn's move log, written and read as the frame
// does it, against a plain WriteBattle and ReadBattle of the same battle (at most three times
// as long); and the e-mail files' running-key cipher and the enciphered battle file's XOR with
// its text check, each over 1 MB of battle text, against a memcpy of the same megabyte (kept as
// regression marks).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "bench/LargeBattle.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/TextCipher.h"
#include "engine/testing/ScriptedBattle.h"
#include "net/EncryptedBattleFile.h"
#include "net/MessageLog.h"
#include "net/PbemFile.h"
#include "net/testing/ScriptedMessages.h"

namespace {

using bench::ThreadSeconds;

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";
constexpr const char* kKey = kPbemHeaderKey;
constexpr std::size_t kTurnMessages = 1000;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The largest demo battle's text, repeated to 1 MB; empty when the battle does not read.
const std::string& Megabyte() {
    static const std::string text = [] {
        CBattle battle;
        battle.SetDataFolder(kData);
        std::ifstream in(kData + "/corran.scn");
        if (!battle.ReadBattle(in, true)) {
            return std::string();
        }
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

bool LoadScenario(CBattle& battle, const char* name) {
    battle.SetDataFolder(kData);
    std::ifstream in(kData + "/" + name);
    return battle.ReadBattle(in, true);
}

// The move log of the first kTurnMessages messages that the scripted play of Corran, the
// largest demo battle, sends.
const std::string& TurnLog() {
    static const std::string text = [] {
        // The path finder's tie-breaks draw from a generator seeded from the clock.
        SetCalendarClock([] { return 7; });
        SetRandomSeed(7);
        CBattle played;
        LoadScenario(played, "corran.scn");
        std::ostringstream log;
        std::size_t messages = 0;
        fixture::CBattleScript<CBattle> script(played, [&](const fixture::CScriptedOrder& order) {
            for (const std::string& message : fixture::ScriptedOrderMessages(played, order)) {
                if (messages < kTurnMessages) {
                    WriteLoggedMessage(log, message);
                    ++messages;
                }
            }
        });
        do {
            script.PlayPhase();
        } while (messages < kTurnMessages && script.NextPhase());
        SetCalendarClock({});
        return log.str();
    }();
    return text;
}

// The parts of the e-mail file's round, in seconds summed over the runs.
struct CMailTimes {
    double m_write = 0;    // the battle text, then the file under both keys
    double m_grammar = 0;  // the file read back and deciphered
    double m_battles = 0;  // the battle tried on a scratch copy, then read into the live one
};

// The e-mail file's round: the battle and the log written under both keys, then read back as the
// frame reads it.
bool MailRound(CBattle& battle, const std::string& log, CMailTimes& times) {
    double start = ThreadSeconds();
    CPbemFile file;
    file.m_enciphered = true;
    file.m_keys[0] = CText("Anna's key");
    file.m_keys[1] = CText("Bert's key");
    file.m_body = {1, 1, -1, -1};
    std::ostringstream text;
    if (!battle.WriteBattle(text)) {
        return false;
    }
    file.m_battle = text.str();
    file.m_moveLog = log;
    std::ostringstream out;
    if (!WritePbemFile(out, file)) {
        return false;
    }
    times.m_write += ThreadSeconds() - start;
    start = ThreadSeconds();
    std::istringstream in(out.str());
    CPbemFile read;
    if (ReadPbemFile(in, read) != PbemReadResult::kRead) {
        return false;
    }
    times.m_grammar += ThreadSeconds() - start;
    start = ThreadSeconds();
    CBattle scratch;
    scratch.SetDataFolder(battle.GetDataFolder());
    std::istringstream trial(read.m_battle);
    if (!scratch.ReadBattle(trial, true)) {
        return false;
    }
    std::istringstream live(read.m_battle);
    const bool loaded = battle.ReadBattle(live, true);
    times.m_battles += ThreadSeconds() - start;
    return loaded;
}

// The plain battle file's round.
bool PlainRound(CBattle& battle) {
    std::ostringstream out;
    if (!battle.WriteBattle(out)) {
        return false;
    }
    std::istringstream in(out.str());
    return battle.ReadBattle(in);
}

void BM_MailFileAgainstPlainBattleFile(benchmark::State& state) {
    const std::string& log = TurnLog();
    CBattle battle;
    LoadScenario(battle, "corran.scn");
    CMailTimes parts;
    double mail = 0;
    double plain = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        if (!MailRound(battle, log, parts)) {
            state.SkipWithError("the e-mail file did not read back");
            return;
        }
        mail += ThreadSeconds() - start;
        start = ThreadSeconds();
        if (!PlainRound(battle)) {
            state.SkipWithError("the battle file did not read back");
            return;
        }
        plain += ThreadSeconds() - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["log_kb"] = static_cast<double>(log.size()) / 1024;
    state.counters["mail_ms"] = 1000 * mail / runs;
    state.counters["mail_write_ms"] = 1000 * parts.m_write / runs;
    state.counters["mail_grammar_read_ms"] = 1000 * parts.m_grammar / runs;
    state.counters["mail_battle_reads_ms"] = 1000 * parts.m_battles / runs;
    state.counters["plain_ms"] = 1000 * plain / runs;
    state.counters["mail_over_plain"] = plain > 0 ? mail / plain : 0;
}
BENCHMARK(BM_MailFileAgainstPlainBattleFile)->Unit(benchmark::kMillisecond);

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
    if (text.empty()) {
        state.SkipWithError("corran.scn does not read");
        return;
    }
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
