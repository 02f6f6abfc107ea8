// Feeds arbitrary bytes to the scenario editor's reading of a scenario file (the body without
// the computer opponent's appendices, then the author and description), writes what was read
// and reads that again: it must give the same scenario.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"
#include "scenario_editor/lines/ScenarioTrailer.h"

namespace {

// Reads a scenario file as the editor does; false when the body is refused.
bool ReadScenario(std::istream& in, CBattle& battle, CText& author,
                  std::vector<CText>& description) {
    battle.SetDataFolder(DemoDataFolder());
    if (!battle.ReadScenarioBody(in)) {
        return false;
    }
    ReadScenarioTrailer(in, author, description);
    return true;
}

std::string WriteScenario(const CBattle& battle, const CText& author,
                          const std::vector<CText>& description) {
    std::ostringstream out;
    battle.WriteScenarioBody(out);
    WriteScenarioTrailer(out, author, description);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CBattle battle;
    CText author;
    std::vector<CText> description;
    if (!ReadScenario(in, battle, author, description)) {
        return 0;
    }
    const std::string first = WriteScenario(battle, author, description);
    CBattle again;
    CText againAuthor;
    std::vector<CText> againDescription;
    std::istringstream back(first);
    if (!ReadScenario(back, again, againAuthor, againDescription) ||
        WriteScenario(again, againAuthor, againDescription) != first) {
        __builtin_trap();  // whatever was read must write back and read the same
    }
    return 0;
}
