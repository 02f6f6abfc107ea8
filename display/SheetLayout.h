// The layout of every bitmap sheet the display reads and the asset generator draws: file names,
// cells, free pieces and cursor hot spots, with the trail-and-road shape tables.
#pragma once

#include <span>
#include <string>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"

// The sheets, in table order. A "100" sheet is full size; its "50" pair holds every full-size
// position and size halved.
enum class SheetId {
    kGround100,
    kGround50,
    kFeatures100,
    kFeatures50,
    kTrails100,
    kTrails50,
    kRoads100,
    kRoads50,
    kFords100,
    kFords50,
    kHexSides100,
    kHexSides50,
    kHexEdges100,
    kHexEdges50,
    kMoveCursor,
    kFireCursor,
    kCount
};

inline constexpr int kSheetCount = static_cast<int>(SheetId::kCount);

// A free rectangle of a sheet, given full size: where it lands, as an offset of its centre from
// the hex centre with its size, and where it lies in the sheet. `land` holds the hexsides whose
// neighbour is land when the piece is chosen.
struct SheetPiece {
    int dx;
    int dy;
    int width;
    int height;
    int x;
    int y;
    int land;
};

struct SheetSpec {
    const char* fileName;  // relative to the game folder, "/" separated
    platform::Size cell;   // full-size cell; 0 x 0 for sheets of free pieces
    int perRow;
    int rows;
    bool keyed;  // pixel (0, 0) is the transparent colour, which no art uses
    bool snow;   // a winter copy exists under "Map/Snow/"
    int scale;   // 1 full size, 2 every full-size position and size halved
    std::span<const SheetPiece> pieces;
    platform::Point hotSpot;  // cursors
};

// The transparent colour of keyed sheets: magenta.
inline constexpr platform::Color kSheetKey = platform::Rgb(255, 0, 255);

// The table entry of a sheet.
const SheetSpec& GetSheet(SheetId sheet);
// The file name of a sheet; its winter copy when `winter` and the sheet has one.
std::string SheetFileName(SheetId sheet, bool winter = false);
// Number of cells (or free pieces) of a sheet.
int SheetCellCount(SheetId sheet);
// The size of the whole sheet file.
platform::Size SheetSize(SheetId sheet);
// Where a cell (or free piece) lies in the sheet; empty for a cell outside it.
platform::Rect CellRect(SheetId sheet, int cell);
// Where a free piece lands, relative to the hex centre, at the sheet's scale; empty outside.
platform::Rect PieceDestination(SheetId sheet, int piece);
// n at the sheet's scale (n div 2 for half-size sheets, truncated as the display scales).
int ScaleForSheet(SheetId sheet, int n);

// The 63 non-empty hexside sets in the order of the trail, road and ford sheets.
std::span<const int> ShapeTable();
// The position of a non-empty set (1..63) in ShapeTable; -1 for anything else.
int ShapeIndex(int set);

// Pictures drawn around trails and roads.
enum class ShapedKind { kForest, kTown, kOrchard };

// The number of shaped pictures of a kind (18, 12, 6).
int ShapedPictureCount(ShapedKind kind);
// The hexsides a shaped picture leaves clear for trails and roads.
int ShapedPictureLanes(ShapedKind kind, int picture);
// The pictures that fit the shape at `shapeIndex` (ShapeIndex of the hex's trails and roads);
// empty for an index outside 0..62.
std::span<const int> ShapedPictures(ShapedKind kind, int shapeIndex);
