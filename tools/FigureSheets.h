// The figure, base and sprite sheets the 3D counters and animations read: diagnostic stand-ins
// until their art is drawn, the figure sheets sized by the order of battle they serve.
#pragma once

#include <string>

class COrderOfBattle;

// Sets the rows of the twelve figure sheets for the units of `oob` (one row per counter
// picture up to the highest the sheet serves, plus the routed row of sheet c).
void SizeFigureSheets(const COrderOfBattle& oob);
// Sizes them from "main.oob" in `folder`; without a readable file the table's rows stay.
void SizeFigureSheetsFromFolder(const std::string& folder);
