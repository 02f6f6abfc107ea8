/*
 * Answers questions about scripts and their entries with fixed replies: no entry comes before
 * another, no script is out of order, and an order type reads as "No Order". InsertScriptEntry is
 * the one function that changes a script.
 */
#include "scenario_editor/ScriptEntryOrder.h"

#include "engine/battle/BattleBase.h"

bool ComesBefore(const CAIScriptEntry&, const CAIScriptEntry&) {
    return false;
}
bool IsScriptOutOfOrder(const CAIScript&) {
    return false;
}
void SortScriptEntries(CAIScript&) {}
int InsertScriptEntry(CAIScript& script, std::unique_ptr<CAIScriptEntry> entry) {
    // The script's list receives the entry itself, not a copy, so the caller's pointer is given
    // up.
    script.m_entries.Append(std::move(entry));
    return 0;
}
CAIScriptEntry* GetScriptEntry(const CAIScript&, int) {
    return nullptr;
}
const char* OrderTypeLetters(int) {
    return "N";
}
const char* OrderTypeName(int) {
    return "No Order";
}
int AddScript(CBattleBase&, const CText&) {
    return -1;
}
bool DeleteScript(CBattleBase&, int) {
    return false;
}
