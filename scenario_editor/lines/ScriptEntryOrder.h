// The editor's order of a computer-opponent script's entries, the re-sort, insertion, the
// order-type texts.
#pragma once

#include <memory>

#include "engine/AIScript.h"
#include "engine/Text.h"

// Entry a comes before entry b: an earlier time; at equal times side 0 before side 1; then a
// superior organisation before its subordinates; then the node names byte by byte (unsigned,
// case matters). Entries of one node at one time come before neither other.
bool ComesBefore(const CAIScriptEntry& a, const CAIScriptEntry& b);
// Two neighbouring entries are out of order: the second comes before the first and the first
// does not come before the second.
bool IsScriptOutOfOrder(const CAIScript& script);
// Takes the entries out and inserts each again in order, so that entries which come before
// neither other keep their previous order.
void SortScriptEntries(CAIScript& script);
// Inserts the entry before the first entry it comes before, else at the end; answers its
// 0-based position.
int InsertScriptEntry(CAIScript& script, std::unique_ptr<CAIScriptEntry> entry);
// The entry at a 0-based position, or none.
CAIScriptEntry* GetScriptEntry(const CAIScript& script, int position);

// The order list's letters: "DX", "D", "N", "A", "AX" for types 0 to 4, "N" for any other.
const char* OrderTypeLetters(int type);
// The order dialog's names of types 0 to 4; "No Order" for any other.
const char* OrderTypeName(int type);
