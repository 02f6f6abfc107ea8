/*
 * Describes the picture sheets of the 2D map and cursors, and works out where each cell lies in
 * its sheet. Sizes and positions are kept at full size, and ScaleForSheet divides them for the
 * half-size sheets. A sheet is either a regular grid or, when it has pieces, a list of separate
 * rectangles. A second part lists which forest, town or orchard pictures fit a six-bit shape, from
 * tables built once on first use.
 */
#include "display/SheetLayout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The 2D shoreline pieces: offsets and sizes as the renderer places them; each has its own
// rectangle of the sheet, packed with a 2-pixel gap so that no two overlap.
constexpr SheetPiece kShorePieces[] = {
    {8, -7, 16, 16, 2, 2, 3},    {8, -11, 16, 11, 20, 2, 1},   {-4, -9, 25, 13, 38, 2, 33},
    {-8, -11, 16, 11, 65, 2, 1}, {10, -10, 20, 12, 83, 2, 2},  {-8, -10, 20, 12, 2, 20, 32},
    {-9, 0, 18, 18, 24, 20, 48}, {-9, 3, 16, 10, 44, 20, 16},  {-10, -4, 16, 12, 62, 20, 32},
    {-4, 10, 10, 8, 80, 20, 8},  {-8, 8, 18, 12, 92, 20, 24},  {4, 9, 12, 10, 2, 40, 8},
    {6, 8, 16, 14, 16, 40, 12},  {-9, 11, 12, 12, 34, 40, 16}, {9, 8, 12, 12, 48, 40, 4},
    {9, 0, 16, 20, 62, 40, 6},   {10, 2, 14, 12, 80, 40, 4},   {9, -4, 16, 14, 96, 40, 2},
};

// The cell is given at full size even when scale is 2. The piece list stays empty, which makes
// CellRect treat the sheet as a grid.
constexpr SheetSpec Terrain(const char* name, platform::Size cell, int perRow, int rows, bool snow,
                            int scale) {
    return {name, cell, perRow, rows, true, snow, scale, {}, {}};
}

// Indexed by the value of SheetId, so the order here must follow that enum.
const std::array<SheetSpec, kSheetCount> kSheets = {{
    Terrain("Map/2DGround100.bmp", {38, 32}, 6, 28, true, 1),
    Terrain("Map/2DGround50.bmp", {38, 32}, 6, 28, true, 2),
    Terrain("Map/2DFeatures100.bmp", {36, 30}, 6, 15, true, 1),
    Terrain("Map/2DFeatures50.bmp", {36, 30}, 6, 15, true, 2),
    Terrain("Map/2DTrails100.bmp", {36, 30}, 6, 11, false, 1),
    Terrain("Map/2DTrails50.bmp", {36, 30}, 6, 11, false, 2),
    Terrain("Map/2DRoads100.bmp", {36, 30}, 6, 11, false, 1),
    Terrain("Map/2DRoads50.bmp", {36, 30}, 6, 11, false, 2),
    Terrain("Map/2DFords100.bmp", {36, 30}, 6, 11, false, 1),
    Terrain("Map/2DFords50.bmp", {36, 30}, 6, 11, false, 2),
    Terrain("Map/2DHexSides100.bmp", {42, 36}, 7, 6, false, 1),
    Terrain("Map/2DHexSides50.bmp", {42, 36}, 7, 6, false, 2),
    {"Map/2DHexEdges100.bmp", {114, 62}, 1, 1, true, false, 1, kShorePieces, {}},
    {"Map/2DHexEdges50.bmp", {114, 62}, 1, 1, true, false, 2, kShorePieces, {}},
    {"Cursors/Move.bmp", {32, 32}, 1, 1, true, false, 1, {}, {1, 1}},
    {"Cursors/Fire.bmp", {32, 32}, 1, 1, true, false, 1, {}, {15, 15}},
}};

// Each six-bit set from 1 to 63 occurs once, and its position is the shape index used by the
// tables below. The empty set 0 has no index.
constexpr std::array<int, 63> kShapes = {
    27, 45, 43, 23, 46, 29, 6,  10, 18, 34, 12, 2,  3,  5,  9,  17, 33, 1,  20, 36, 24,
    40, 48, 4,  51, 39, 61, 59, 55, 47, 52, 44, 21, 42, 49, 32, 35, 7,  14, 28, 56, 54,
    19, 22, 26, 38, 37, 16, 25, 13, 11, 41, 50, 8,  58, 53, 15, 30, 60, 57, 31, 62, 63};

// Clear lanes of the shaped pictures: a picture fits every shape its lanes contain.
constexpr int kForestLanes[] = {9,  27, 3,  27, 13, 37, 11, 27, 21,
                                27, 63, 35, 63, 63, 63, 63, 63, 63};
constexpr int kTownLanes[] = {9, 27, 3, 27, 13, 37, 63, 63, 63, 63, 63, 63};
constexpr int kOrchardLanes[] = {63, 63, 63, 63, 63, 63};

// Rows that keep their hand-made lists whatever the lanes say.
struct TellingRow {
    // The bit set itself, not its index; BuildShapedTable converts it with ShapeIndex.
    int shape;
    std::vector<int> forest;
    std::vector<int> town;
    std::vector<int> orchard;
};

// Both ends are included: Range(2, 4) gives 2, 3, 4. The result is empty when from is above to.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) {
        r.push_back(i);
    }
    return r;
}

std::span<const int> Lanes(ShapedKind kind) {
    switch (kind) {
        case ShapedKind::kForest:
            return kForestLanes;
        case ShapedKind::kTown:
            return kTownLanes;
        case ShapedKind::kOrchard:
            break;
    }
    return kOrchardLanes;
}

using ShapedTable = std::array<std::vector<int>, 63>;

// Works in two passes: the lanes first fill every row, then the telling rows replace theirs, so
// the order matters.
ShapedTable BuildShapedTable(ShapedKind kind) {
    const std::vector<TellingRow> telling = {
        {27, {1, 3, 7, 9, 10, 13, 15, 16, 17}, {1, 3, 7, 9, 10, 11}, {1, 3, 4, 5}},
        {1, Range(2, 17), Range(2, 11), Range(0, 5)},
        {9, {0, 4, 6, 7, 10, 12, 13, 14, 16}, {0, 4, 6, 7, 8, 9}, {0, 1, 2, 3}},
        {45, {10, 16, 17}, {10, 11}, {4, 5}},
        {63, Range(12, 17), Range(6, 11), Range(0, 5)},
    };
    ShapedTable table;
    const std::span<const int> lanes = Lanes(kind);
    for (int i = 0; i < 63; ++i) {
        const int shape = kShapes[static_cast<std::size_t>(i)];
        for (int p = 0; p < static_cast<int>(lanes.size()); ++p) {
            // Every bit of the shape must be in the picture's lanes. For towns and shape 3, lanes
            // 27 fit because 27 & 3 is 3, but lanes 9 do not because 9 & 3 is 1; the row becomes
            // 1, 2, 3 and 6 to 11.
            if ((lanes[static_cast<std::size_t>(p)] & shape) == shape) {
                table[static_cast<std::size_t>(i)].push_back(p);
            }
        }
    }
    for (const TellingRow& row : telling) {
        const std::vector<int>& list = kind == ShapedKind::kForest ? row.forest
                                       : kind == ShapedKind::kTown ? row.town
                                                                   : row.orchard;
        // Replaces the row rather than adding to it: for towns and shape 9 the lanes give 0, 1, 3,
        // 4 and 6 to 11, but the list leaves 0, 4, 6, 7, 8, 9. A telling shape must occur in
        // kShapes, since a -1 would become a huge index.
        table[static_cast<std::size_t>(ShapeIndex(row.shape))] = list;
    }
    return table;
}

const ShapedTable& GetShapedTable(ShapedKind kind) {
    // Built on the first call and kept until the program ends, so the spans ShapedPictures returns
    // stay valid. The order must match the values of ShapedKind.
    static const std::array<ShapedTable, 3> tables = {BuildShapedTable(ShapedKind::kForest),
                                                      BuildShapedTable(ShapedKind::kTown),
                                                      BuildShapedTable(ShapedKind::kOrchard)};
    return tables[static_cast<std::size_t>(kind)];
}

bool IsValidSheet(SheetId sheet) {
    return static_cast<int>(sheet) >= 0 && static_cast<int>(sheet) < kSheetCount;
}

}  // namespace

// An unknown sheet falls back to the first one, so functions that must return an empty rectangle
// for it check IsValidSheet themselves.
const SheetSpec& GetSheet(SheetId sheet) {
    return kSheets[IsValidSheet(sheet) ? static_cast<std::size_t>(sheet) : 0];
}

std::string SheetFileName(SheetId sheet, bool winter) {
    const SheetSpec& spec = GetSheet(sheet);
    std::string name = spec.fileName;
    if (winter && spec.snow) {
        const std::string map = "Map/";
        // "Map/2DGround100.bmp" becomes "Map/Snow/2DGround100.bmp"; a name outside "Map/" would
        // get "Snow/" at its front.
        name.insert(name.starts_with(map) ? map.size() : 0, "Snow/");
    }
    return name;
}

int ScaleForSheet(SheetId sheet, int n) {
    // Integer division rounds towards zero, so -7 at scale 2 becomes -3.
    return n / GetSheet(sheet).scale;
}

int SheetCellCount(SheetId sheet) {
    const SheetSpec& spec = GetSheet(sheet);
    // Pieces take precedence over the grid: the hex edge sheets hold 18 pieces although their grid
    // is 1 by 1.
    if (!spec.pieces.empty()) {
        return static_cast<int>(spec.pieces.size());
    }
    return spec.perRow * spec.rows;
}

platform::Size SheetSize(SheetId sheet) {
    const SheetSpec& spec = GetSheet(sheet);
    return {ScaleForSheet(sheet, spec.cell.width * spec.perRow),
            ScaleForSheet(sheet, spec.cell.height * spec.rows)};
}

platform::Rect CellRect(SheetId sheet, int cell) {
    if (!IsValidSheet(sheet) || cell < 0 || cell >= SheetCellCount(sheet)) {
        return {};
    }
    const SheetSpec& spec = GetSheet(sheet);
    int x = 0;
    int y = 0;
    int width = spec.cell.width;
    int height = spec.cell.height;
    if (!spec.pieces.empty()) {
        const SheetPiece& piece = spec.pieces[static_cast<std::size_t>(cell)];
        x = piece.x;
        y = piece.y;
        width = piece.width;
        height = piece.height;
    } else {
        // Cells count along each row first: cell 8 of the full-size ground sheet is column 2, row
        // 1, so its corner is (76, 32), and (38, 16) on the half-size sheet.
        x = width * (cell % spec.perRow);
        y = height * (cell / spec.perRow);
    }
    // Halving the full-size corner and size (not stepping by the halved cell) is what the
    // renderer does with every full-size position: 81-wide cells start at 0, 40, 81.
    return platform::Rect::FromSize(ScaleForSheet(sheet, x), ScaleForSheet(sheet, y),
                                    ScaleForSheet(sheet, width), ScaleForSheet(sheet, height));
}

platform::Rect PieceDestination(SheetId sheet, int piece) {
    const SheetSpec& spec = GetSheet(sheet);
    // A grid sheet has no pieces, so every piece number gives an empty rectangle there.
    if (!IsValidSheet(sheet) || piece < 0 || piece >= static_cast<int>(spec.pieces.size())) {
        return {};
    }
    const SheetPiece& p = spec.pieces[static_cast<std::size_t>(piece)];
    const int width = ScaleForSheet(sheet, p.width);
    const int height = ScaleForSheet(sheet, p.height);
    // dx and dy mark the piece's centre, so half the scaled size is taken off. Piece 0 (8, -7, 16
    // x 16) starts at (0, -15) at full size and at (0, -7) at half size.
    return platform::Rect::FromSize(ScaleForSheet(sheet, p.dx) - width / 2,
                                    ScaleForSheet(sheet, p.dy) - height / 2, width, height);
}

std::span<const int> ShapeTable() {
    return kShapes;
}

// Returns -1 for a set that is not listed, such as 0 or anything above 63; 45 gives 1.
int ShapeIndex(int set) {
    const auto* at = std::find(kShapes.begin(), kShapes.end(), set);
    return at == kShapes.end() ? -1 : static_cast<int>(at - kShapes.begin());
}

int ShapedPictureCount(ShapedKind kind) {
    return static_cast<int>(Lanes(kind).size());
}

int ShapedPictureLanes(ShapedKind kind, int picture) {
    const std::span<const int> lanes = Lanes(kind);
    if (picture < 0 || picture >= static_cast<int>(lanes.size())) {
        // No picture has an empty lane set, so 0 can only mean a picture number out of range.
        return 0;
    }
    return lanes[static_cast<std::size_t>(picture)];
}

std::span<const int> ShapedPictures(ShapedKind kind, int shapeIndex) {
    // Also catches the -1 of ShapeIndex, so its result can be passed on unchecked.
    if (shapeIndex < 0 || shapeIndex >= 63) {
        return {};
    }
    return GetShapedTable(kind)[static_cast<std::size_t>(shapeIndex)];
}
