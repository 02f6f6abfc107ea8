// The state two copies of a battle in one session must agree on: the base's battle text without
// the spotting levels (record 8), the removed and eliminated entries (records 12 and 13) and the
// entries of the current script, none of which the messages carry.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "engine/AIScript.h"
#include "engine/battle/BattleBase.h"

namespace fixture {

inline std::string CanonicalDump(const CBattleBase& battle) {
    std::ostringstream header;
    battle.WriteBattleHeader(header);
    std::ostringstream whole;
    battle.WriteBattle(whole);
    const std::string text = whole.str();
    std::string dump = header.str();
    // The records run from the end of the header to the line "0".
    std::size_t at = dump.size();
    for (;;) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line == "0") {
            break;
        }
        if (!line.starts_with("8 ") && !line.starts_with("12 ") && !line.starts_with("13 ")) {
            dump.append(line);
            dump += '\n';
        }
    }
    std::ostringstream scripts;
    scripts << "0\n" << battle.m_scripts.size() << ' ' << battle.m_currentScript << '\n';
    for (std::size_t i = 0; i < battle.m_scripts.size(); ++i) {
        const CAIScript& script = battle.m_scripts[i];
        if (static_cast<int>(i) == battle.m_currentScript) {
            CAIScript(script.m_name).Write(scripts, battle.m_oob, 0, 0);
        } else {
            script.Write(scripts, battle.m_oob, 0, 0);
        }
    }
    return dump + scripts.str();
}

}  // namespace fixture
