// The map window's two cursors, registered as the program's cursor resources 1 and 2.
#pragma once

#include "display/sheets/SheetLayout.h"

// Cursor resources of the map window: 1 the move arrow, 2 the fire crosshair.
inline constexpr int kMoveCursorResource = 1;
inline constexpr int kFireCursorResource = 2;

// Registers both cursor files with the program's resources.
void RegisterMapCursors();
// The sheet of a cursor resource (its file and hot spot); the move cursor for any other number.
SheetId MapCursorSheet(int resource);
