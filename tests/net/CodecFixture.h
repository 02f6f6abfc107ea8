// The demo battle at the bridge of Tarrow, read as a new scenario (no dice), and copies of it
// through the battle text, for the tests of the message codec.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "ai/Battle.h"

namespace fixture {

inline std::string DemoFolder() {
    return std::string(SUITE_SOURCE_DIR) + "/data";
}

inline bool LoadDemoBattle(CBattle& battle, const char* scenario = "tarrow.scn") {
    battle.SetDataFolder(DemoFolder());
    std::ifstream in(DemoFolder() + "/" + scenario);
    return battle.ReadBattle(in, true);
}

// The whole battle text, every layer's part included.
inline std::string BattleText(const CBattle& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

inline bool CopyBattle(const CBattle& from, CBattle& to) {
    to.SetDataFolder(from.GetDataFolder());
    std::istringstream in(BattleText(from));
    return to.ReadBattle(in, false);
}

}  // namespace fixture
