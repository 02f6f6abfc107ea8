// The hex information area's pictures under "Info/": the portraits follow the order of battle.
#pragma once

#include <string>

class COrderOfBattle;

// Takes the side and kind of every counter and leader picture of `oob` for the unit portraits
// and the faces; pictures it does not name are painted as plain infantry of side 0.
void ReadInfoPortraits(const COrderOfBattle& oob);
// The same from "main.oob" in `folder`; without a readable file every picture stays plain.
void ReadInfoPortraitsFromFolder(const std::string& folder);
