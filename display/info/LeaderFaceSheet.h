// The names of the leader-face sheets that belong to an order-of-battle file.
#pragma once

#include <string>
#include <string_view>

// The stem of the sheets: the order-of-battle file's name cut at the first "." of its last
// path part, or the whole name when that part has none ("main.oob" gives "main").
std::string LeaderFaceSheetStem(std::string_view oobFile);
// The name has a "." in its last path part, so that a sheet is named after it.
bool NamesLeaderFaceSheets(std::string_view oobFile);
// The large face sheet "<stem>.bmp", or the small one "<stem>_sm.bmp".
std::string LeaderFaceSheetName(std::string_view oobFile, bool small);
