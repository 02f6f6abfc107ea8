// The message codec on the demo battles: the lock-step log of a scripted Tarrow (every message
// its hooks sent, replayed into a copy with effects that do nothing), each letter's mean time in
// it, 'g' and 'x' against a bare ReadHex of the same hex, 's' against one ReadBattle of the
// largest demo scenario, and the log reader over 4 MB against std::getline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/testing/ScriptedBattle.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "net/MessageEffects.h"
#include "net/MessageLog.h"
#include "net/testing/ScriptedMessages.h"

namespace {

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";

bool LoadScenario(CBattle& battle, const char* name) {
    battle.SetDataFolder(kData);
    std::ifstream in(kData + "/" + name);
    return battle.ReadBattle(in, true);
}

// A scripted Tarrow played to its end: the opening 's' and the log of everything after it.
struct CLockStepLog {
    std::string m_start;
    std::string m_log;
    std::vector<std::string> m_messages;

    CLockStepLog() {
        CBattle a;
        a.SetDataFolder(kData);
        std::ifstream in(kData + "/tarrow.scn");
        SetRandomSeed(7);
        a.StartFromScenario(in);
        a.ClearCurrentScript();
        m_start = CMessageBuilder(a).FullState(0);
        std::ostringstream log;
        fixture::CBattleScript<CBattle> script(a, [&](const fixture::CScriptedOrder& order) {
            for (const std::string& message : fixture::ScriptedOrderMessages(a, order)) {
                WriteLoggedMessage(log, message);
                m_messages.push_back(message);
            }
        });
        script.PlayToTheEnd();
        m_log = log.str();
    }
};

const CLockStepLog& LockStepLog() {
    static const CLockStepLog log;
    return log;
}

// The copy that follows: its phase advances with each 'p', and nothing is shown.
class CFollowingEffects : public CMessageEffects {
public:
    explicit CFollowingEffects(CBattle& battle) : m_battle(battle) {}
    void AdvancePhase() override { m_battle.AdvanceClock(); }

private:
    CBattle& m_battle;
};

void BM_LockStepLog(benchmark::State& state) {
    const CLockStepLog& log = LockStepLog();
    std::map<char, std::pair<double, int>> letters;  // seconds and count
    CBattle b;
    b.SetDataFolder(kData);
    CFollowingEffects effects(b);
    CMessageApplier applier(b, effects);
    for (auto _ : state) {
        state.PauseTiming();
        applier.Apply(log.m_start);
        std::istringstream in(log.m_log);
        state.ResumeTiming();
        std::string message;
        while (ReadLoggedMessage(in, message)) {
            const auto start = std::chrono::steady_clock::now();
            const CMessageResult result = applier.Apply(message);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            auto& [seconds, count] = letters[message[0]];
            seconds += took.count();
            ++count;
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["messages"] = static_cast<double>(log.m_messages.size());
    for (const auto& [letter, time] : letters) {
        state.counters[std::string(1, letter) + "_us"] = time.first / time.second * 1e6;
    }
}
BENCHMARK(BM_LockStepLog)->Unit(benchmark::kMillisecond);

// The fort at Tarrow: Tate, his battery and his train.
const CHexLocation kFort(9, 5);

std::string HexRecord(const CBattle& battle, CHexLocation hex) {
    std::ostringstream out;
    battle.WriteHex(out, hex);
    return out.str();
}

void BM_BareReadHex(benchmark::State& state) {
    CBattle battle;
    LoadScenario(battle, "tarrow.scn");
    const std::string record = HexRecord(battle, kFort);
    for (auto _ : state) {
        std::istringstream in(record);
        benchmark::DoNotOptimize(battle.ReadHex(in, kFort, false));
    }
}
BENCHMARK(BM_BareReadHex);

// Applies the same message to Tarrow again and again.
template <class Build>
void ApplyToTarrow(benchmark::State& state, Build build) {
    CBattle battle;
    LoadScenario(battle, "tarrow.scn");
    const std::string message = build(CMessageBuilder(battle));
    CMessageEffects effects;
    CMessageApplier applier(battle, effects);
    for (auto _ : state) {
        benchmark::DoNotOptimize(applier.Apply(message));
    }
}

void BM_ApplyHexChange(benchmark::State& state) {
    ApplyToTarrow(state, [](const CMessageBuilder& b) { return b.HexChange(kFort); });
}
BENCHMARK(BM_ApplyHexChange);

void BM_ApplyMove(benchmark::State& state) {
    ApplyToTarrow(state,
                  [](const CMessageBuilder& b) { return b.Move(kFort, CHexLocation(9, 6)); });
}
BENCHMARK(BM_ApplyMove);

// Corran is the largest demo scenario.
void BM_ReadBattle(benchmark::State& state) {
    CBattle battle;
    LoadScenario(battle, "corran.scn");
    std::ostringstream out;
    battle.WriteBattle(out);
    const std::string text = out.str();
    for (auto _ : state) {
        std::istringstream in(text);
        benchmark::DoNotOptimize(battle.ReadBattle(in, true));
    }
}
BENCHMARK(BM_ReadBattle)->Unit(benchmark::kMicrosecond);

void BM_ApplyFullState(benchmark::State& state) {
    CBattle battle;
    LoadScenario(battle, "corran.scn");
    const std::string message = CMessageBuilder(battle).FullState(0);
    CMessageEffects effects;
    CMessageApplier applier(battle, effects);
    for (auto _ : state) {
        benchmark::DoNotOptimize(applier.Apply(message));
    }
}
BENCHMARK(BM_ApplyFullState)->Unit(benchmark::kMicrosecond);

// 4 MB of the lock-step log, repeated.
const std::string& FourMegabytes() {
    static const std::string text = [] {
        std::string log;
        while (log.size() < (std::size_t{4} << 20)) {
            log += LockStepLog().m_log;
        }
        return log;
    }();
    return text;
}

void BM_ReadLoggedMessage(benchmark::State& state) {
    const std::string& log = FourMegabytes();
    for (auto _ : state) {
        std::istringstream in(log);
        std::string message;
        std::size_t read = 0;
        while (ReadLoggedMessage(in, message)) {
            read += message.size();
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_ReadLoggedMessage)->Unit(benchmark::kMillisecond);

void BM_Getline(benchmark::State& state) {
    const std::string& log = FourMegabytes();
    for (auto _ : state) {
        std::istringstream in(log);
        std::string line;
        std::size_t read = 0;
        while (std::getline(in, line)) {
            read += line.size();
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond);

}  // namespace
