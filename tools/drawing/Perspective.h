// The 3D views' hexagon as the 3D sheets draw it, and their cells centred on the hex.
#pragma once

#include "tools/drawing/Canvas.h"

namespace art {

// The drop of the ground below the hex centre at full size (the half-size views use 8).
inline constexpr int kGroundDrop = 15;

// A 3D hexagon: half height, top-edge half-width, corner distance. Full size 32, 37, 74.
HexShape HexShape3D(int scale);

// The cell `index` of a 3D sheet whose picture is drawn `lift` full-size pixels below the hex
// centre (negative: above), so that (0, 0) of the cell is the hex centre.
Cell Cell3D(platform::Surface& sheet, SheetId id, int index, int lift);

}  // namespace art
