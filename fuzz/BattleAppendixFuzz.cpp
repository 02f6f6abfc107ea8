// Feeds arbitrary bytes to the whole battle object's reader (the base text and the computer
// opponent's blocks) over the demo module's data files, then writes what was read and reads
// that again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CBattle battle;
    battle.SetDataFolder(DemoDataFolder());
    if (!battle.ReadBattle(in)) {
        return 0;
    }
    std::ostringstream first;
    battle.WriteBattle(first);
    CBattle again;
    again.SetDataFolder(DemoDataFolder());
    std::istringstream back(first.str());
    std::ostringstream second;
    if (!again.ReadBattle(back) || !again.WriteBattle(second) || first.str() != second.str()) {
        __builtin_trap();  // whatever was read must write back and read the same
    }
    return 0;
}
