// Starts a battle from fuzzed data and plays a few phases of it with the scripted player, so
// that what a file may hold reaches the rule layers. The first byte picks the mode: even, the
// rest is a scenario over the demo module's data files; odd, the rest is the parameter file
// ("main.pdt") of the demo module, and bits 1 and 2 pick the demo scenario that is played on it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "ai/Battle.h"
#include "engine/Random.h"
#include "engine/testing/ScriptedBattle.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr int kPhases = 6;
constexpr const char* kScenarios[] = {"tarrow.scn", "corran.scn", "winter.scn", "tarrow.scn"};

const std::filesystem::path& DemoFolder() {
    static const std::filesystem::path folder = std::filesystem::path(SUITE_SOURCE_DIR) / "data";
    return folder;
}

// A private copy of the demo module without its parameter file, in the scratch folder.
const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path& made = FuzzScratchFolder();
        std::error_code error;
        for (const char* name :
             {"main.map", "main.oob", "tarrow.scn", "corran.scn", "winter.scn"}) {
            std::filesystem::copy_file(DemoFolder() / name, made / name,
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
        return made;
    }();
    return folder;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    CBattle battle;
    std::string scenario = rest;
    if ((data[0] & 1) == 0) {
        battle.SetDataFolder(DemoFolder().string());
    } else {
        std::ofstream parameters(WorkFolder() / "main.pdt", std::ios::binary | std::ios::trunc);
        parameters << rest;
        parameters.close();
        battle.SetDataFolder(WorkFolder().string());
        scenario = FileText(WorkFolder() / kScenarios[(data[0] >> 1) & 3]);
    }
    std::istringstream in(scenario);
    SetRandomSeed(1778);
    if (!battle.StartBattle(in)) {
        return 0;
    }
    battle.m_choiceRandom->SetSeed(17);
    battle.m_tieRandom->SetSeed(23);
    fixture::CBattleScript<CBattle> script(battle);
    for (int phase = 0; phase < kPhases; ++phase) {
        script.PlayPhase();
        if (!script.NextPhase()) {
            break;
        }
    }
    return 0;
}
