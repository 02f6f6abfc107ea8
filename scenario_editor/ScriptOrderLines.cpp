#include "scenario_editor/ScriptOrderLines.h"

#include <cstdio>

#include "engine/AIScriptEntry.h"
#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "scenario_editor/ScriptEntryOrder.h"

std::string ScriptOrderLine(const CAIScriptEntry& entry) {
    const CGameTime& t = entry.m_time;
    char time[64];
    std::snprintf(time, sizeof time, "%02d:%02d %02d/%02d/%d", t.m_hour, t.m_minute, t.m_month,
                  t.m_day, t.m_year);
    char hex[40];
    std::snprintf(hex, sizeof hex, "(%d, %d)", entry.m_hex.m_column, entry.m_hex.m_row);
    std::string line;
    if (entry.m_node != nullptr) {
        line += GetSideName(entry.m_node->m_side);
    }
    line += '\t';
    line += time;
    line += '\t';
    line += OrderTypeLetters(entry.m_type);
    line += '\t';
    line += hex;
    line += '\t';
    if (entry.m_node != nullptr) {
        line += entry.m_node->m_name.str();
    }
    return line;
}
