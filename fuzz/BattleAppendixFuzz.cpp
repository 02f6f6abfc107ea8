// Feeds arbitrary bytes to the whole battle object's reader (the base text and the computer
// opponent's blocks) over the demo module's data files, then writes what was read and reads
// that again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "ai/Battle.h"

namespace {

const std::string& DataFolder() {
    static const std::string folder = (std::filesystem::path(SUITE_SOURCE_DIR) / "data").string();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CBattle battle;
    battle.SetDataFolder(DataFolder());
    if (!battle.ReadBattle(in)) {
        return 0;
    }
    std::ostringstream first;
    battle.WriteBattle(first);
    CBattle again;
    again.SetDataFolder(DataFolder());
    std::istringstream back(first.str());
    std::ostringstream second;
    if (!again.ReadBattle(back) || !again.WriteBattle(second) || first.str() != second.str()) {
        __builtin_trap();  // whatever was read must write back and read the same
    }
    return 0;
}
