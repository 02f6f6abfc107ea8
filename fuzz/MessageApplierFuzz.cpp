// Feeds arbitrary bytes as one message to the applier of the battle messages on the demo battle:
// a message that fails or is ignored must leave the battle's text as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"
#include "net/MessageApplier.h"
#include "net/MessageEffects.h"

namespace {

std::string Text(const CBattle& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

// The demo battle, read again whenever a message changed it.
CBattle& DemoBattle(bool changed) {
    static CBattle battle;
    static const std::string demo = [] {
        battle.SetDataFolder(DemoDataFolder());
        std::ifstream in(DemoDataFolder() + "/tarrow.scn");
        // Without the demo battle every input would be tried on nothing.
        if (!battle.ReadBattle(in, true)) {
            std::abort();
        }
        return Text(battle);
    }();
    if (changed) {
        std::istringstream in(demo);
        // Its own text, written a moment ago, reads.
        (void)battle.ReadBattle(in, false);
    }
    return battle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CBattle& battle = DemoBattle(false);
    const std::string before = Text(battle);
    CMessageEffects effects;
    const std::string message(reinterpret_cast<const char*>(data), size);
    const CMessageResult result = CMessageApplier(battle, effects).Apply(message);
    if (result.m_outcome != MessageOutcome::kApplied) {
        if (Text(battle) != before) {
            __builtin_trap();  // a message that did not apply changed the battle
        }
        return 0;
    }
    DemoBattle(true);
    return 0;
}
