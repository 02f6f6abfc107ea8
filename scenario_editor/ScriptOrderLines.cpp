/*
 * Turns one script entry into a line of tab-separated columns: side, time and date, order type,
 * hex and unit name.
 */
#include "scenario_editor/ScriptOrderLines.h"

#include <cstdio>

#include "engine/AIScriptEntry.h"
#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "scenario_editor/ScriptEntryOrder.h"

std::string ScriptOrderLine(const CAIScriptEntry& entry) {
    const CGameTime& t = entry.m_time;
    const COobNode* node = entry.m_node;
    // One formatting call per line: scripts of a thousand orders are listed at every showing.
    char fields[128];
    // The date is written month first: hour 9, minute 5, month 7, day 1 and year 1863 give "09:05
    // 07/01/1863". Without a node the side column is empty but keeps its tab, so the later columns
    // stay in place.
    const int length = std::snprintf(
        fields, sizeof fields, "%s\t%02d:%02d %02d/%02d/%d\t%s\t(%d, %d)\t",
        node != nullptr ? GetSideName(node->m_side) : "", t.m_hour, t.m_minute, t.m_month, t.m_day,
        t.m_year, OrderTypeLetters(entry.m_type), entry.m_hex.m_column, entry.m_hex.m_row);
    // A negative length reports a formatting error and gives an empty start, where a plain cast
    // would turn it into a huge size.
    std::string line(fields, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The name is added outside the fixed buffer, so its length does not count against the 128
    // characters.
    if (node != nullptr) {
        line += node->m_name.str();
    }
    return line;
}
