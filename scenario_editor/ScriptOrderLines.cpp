#include "scenario_editor/ScriptOrderLines.h"

#include "engine/AIScriptEntry.h"

std::string ScriptOrderLine(const CAIScriptEntry&) {
    return {};
}
