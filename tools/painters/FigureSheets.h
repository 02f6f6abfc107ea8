// The figure and base sheets of the 3D counters. Figure sheets a to f hold a row per counter
// picture of the order of battle (a unlimbered artillery, b mounted cavalry, c infantry and
// dismounted cavalry with the routed row last, f gunboats), d the limbered rows and the wagons'
// row, e the leaders by side and the native leaders; each row drawn in the colours of the side
// whose units carry that picture. Base sheets a to d hold bars across the facing.
#pragma once

#include <string>
#include <vector>

#include "tools/drawing/Canvas.h"

class COrderOfBattle;

// What a figure cell shows.
enum class FigureKind {
    kNone,  // a picture no unit of the order of battle carries: left empty
    kLine,
    kGrenadier,
    kLight,
    kMilitia,
    kNative,
    kDismounted,
    kMounted,
    kArtillery,
    kLimbered,
    kWagon,
    kLeader,
    kNativeLeader,
    kRouted,
    kGunboat,
};

struct FigureLook {
    FigureKind kind = FigureKind::kNone;
    int side = 0;
};

// Sets the rows of the twelve figure sheets for the units of `oob` (one row per counter
// picture up to the highest the sheet serves, plus the routed row of sheet c) and the look of
// every row.
void SizeFigureSheets(const COrderOfBattle& oob);
// Sizes them from "main.oob" in `folder`; without a readable file the rows stay as they were.
void SizeFigureSheetsFromFolder(const std::string& folder);

// The look of a cell of figure sheet `sheet` (0..5) as sized; kNone outside the sheet.
FigureLook FigureCellLook(int sheet, int cell);

// Where a figure's ground centre lies from its slot point (full-size pixels): the middle of the
// base that the map draws under it, which it moves by its own offsets for the kind and facing.
platform::Point FigureGroundOffset(FigureLook look, bool formation, int facing);

// A point relative to a slot point, full size.
struct FirePoint {
    double u;
    double v;
};
// The muzzles of a battery's two guns or a line's front rank facing `facing`.
std::vector<FirePoint> MuzzlePoints(bool artillery, int facing);
// What the map adds to the slot point to play a unit's fire toward `facing` (an artillery unit's
// arm is not 0).
FirePoint FireOffset(int facing, bool artillery);

// The cell `index` of a figure sheet with its anchor where the display puts the slot point:
// at half the cell's height, three quarters for the gunboats of sheet f.
art::Cell FigureCell(platform::Surface& sheet, SheetId id, int index);
// Draws a figure of `look` in `formation` (infantry columns) turned toward `facing` (0..5),
// standing on the middle of its base.
void PaintFigure(const art::Cell& cell, FigureLook look, bool formation, int facing);
// Draws cell `index` of base sheet `base` (0..3), its bar in the middle of the cell.
void PaintBase(const art::Cell& cell, int base, int index);
