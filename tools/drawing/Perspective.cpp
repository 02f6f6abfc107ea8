/*
 * Gives the hexagon of the 3D views at full or half size and shifts a cell's origin to the hex
 * centre, counting the drop in the sheet's own pixels.
 */
#include "tools/drawing/Perspective.h"

namespace art {

HexShape HexShape3D(int scale) {
    return scale == 2 ? HexShape{16, 18.5, 37} : HexShape{32, 37, 74};
}

Cell Cell3D(platform::Surface& sheet, SheetId id, int index, int lift) {
    Cell cell = CellOf(sheet, id, index);
    cell.hex = HexShape3D(cell.scale);
    // The views drop by 15 and 8, not by 15 halved.
    const int drop = lift == kGroundDrop    ? (cell.scale == 2 ? 8 : 15)
                     : lift == -kGroundDrop ? (cell.scale == 2 ? -8 : -15)
                                            : lift / cell.scale;
    cell.cy -= drop;
    return cell;
}

}  // namespace art
