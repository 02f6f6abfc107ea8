// The script dialog's order lines.
#pragma once

#include <string>

struct CAIScriptEntry;

// The side name, the time as "hh:mm mm/dd/yyyy", the order-type letters, "(column, row)" of
// the objective and the node's name, separated by tabs.
std::string ScriptOrderLine(const CAIScriptEntry& entry);
// The same line in `line`, replacing what it held (one buffer serves a whole list).
void WriteScriptOrderLine(const CAIScriptEntry& entry, std::string& line);
