// Feeds arbitrary bytes to the scenario and battle reader over the demo module's data files,
// then writes what was read and reads that again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/battle/BattleParameters.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CBattleParameters battle;
    battle.SetDataFolder(DemoDataFolder());
    if (!battle.ReadBattle(in, (size & 1) != 0)) {
        return 0;
    }
    std::ostringstream first;
    battle.WriteBattle(first);
    CBattleParameters again;
    again.SetDataFolder(DemoDataFolder());
    std::istringstream back(first.str());
    std::ostringstream second;
    if (!again.ReadBattle(back, false) || !again.WriteBattle(second) ||
        first.str() != second.str()) {
        __builtin_trap();  // whatever was read must write back and read the same
    }
    return 0;
}
