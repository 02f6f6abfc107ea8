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
    k3DGround100,
    k3DGround50,
    k3DWater100,
    k3DWater50,
    k3DTrees100,
    k3DTrees50,
    k3DFeatures100,
    k3DFeatures50,
    k3DTrails100,
    k3DTrails50,
    k3DRoads100,
    k3DRoads50,
    k3DFords100,
    k3DFords50,
    k3DBlocked100,
    k3DBlocked50,
    k3DStreams100,
    k3DStreams50,
    k3DCreeks100,
    k3DCreeks50,
    k3DBridges100,
    k3DBridges50,
    k3DHexEdges100,
    k3DHexEdges50,
    k2DSymbolsLg,
    k2DSymbolsSm,
    k3DSymbols100,
    k3DSymbols50,
    k2DBridge100,
    k2DBridge50,
    k3DBridge100,
    k3DBridge50,
    k3DExplosion100,
    k3DExplosion50,
    k3DArtillery100,
    k3DArtillery50,
    k3DInfantry100,
    k3DInfantry50,
    // Figure sheets a to f (0 to 5), full size then half size; their rows follow the order of
    // battle (SetSheetRows).
    k3DUnits100a,
    k3DUnits100b,
    k3DUnits100c,
    k3DUnits100d,
    k3DUnits100e,
    k3DUnits100f,
    k3DUnits50a,
    k3DUnits50b,
    k3DUnits50c,
    k3DUnits50d,
    k3DUnits50e,
    k3DUnits50f,
    // Base sheets a to d (0 to 3), full size then half size.
    k3DBases100a,
    k3DBases100b,
    k3DBases100c,
    k3DBases100d,
    k3DBases50a,
    k3DBases50b,
    k3DBases50c,
    k3DBases50d,
    // The campaign editor: its toolbar, one icon strip per game row (0 to 4), its program icon.
    kCampaignToolbar,
    kCampaignIcons0,
    kCampaignIcons1,
    kCampaignIcons2,
    kCampaignIcons3,
    kCampaignIcons4,
    kCampeditIconLg,
    kCampeditIconSm,
    // The scenario editor: its toolbars by bitmap number (small, medium and complete for each
    // game row), the organisation-tree images of each game row, its program icon.
    kScenarioToolbar1,
    kScenarioToolbar2,
    kScenarioToolbar3,
    kScenarioToolbar4,
    kScenarioToolbar5,
    kScenarioToolbar6,
    kScenarioToolbar7,
    kScenarioToolbar8,
    kScenarioToolbar9,
    kScenarioToolbar10,
    kScenarioToolbar11,
    kScenarioToolbar12,
    kScenarioToolbar13,
    kScenarioToolbar14,
    kScenarioToolbar15,
    kOrgTree0,
    kOrgTree1,
    kOrgTree2,
    kOrgTree3,
    kOrgTree4,
    kScenarioIconLg,
    kScenarioIconSm,
    // The animation dialog's transport buttons, up, pressed and focused.
    kAnimBeginU,
    kAnimBeginD,
    kAnimBeginF,
    kAnimLLeftU,
    kAnimLLeftD,
    kAnimLLeftF,
    kAnimLeftU,
    kAnimLeftD,
    kAnimLeftF,
    kAnimStopU,
    kAnimStopD,
    kAnimStopF,
    kAnimRightU,
    kAnimRightD,
    kAnimRightF,
    kAnimRRightU,
    kAnimRRightD,
    kAnimRRightF,
    kAnimEndU,
    kAnimEndD,
    kAnimEndF,
    // The hex information area's pictures under "Info/".
    kInfoBlankboxH,
    kInfoBlankboxV,
    kInfoTerrainH,
    kInfoTerrainV,
    kInfoUnits,
    kInfoUnitbox,
    kInfoLeaderbox,
    kInfoUnitname,
    kInfoLeaders,
    kInfoAnon,
    kInfoUnknown,
    kInfoShiftUpU,
    kInfoShiftUpD,
    kInfoShiftUpX,
    kInfoShiftDownU,
    kInfoShiftDownD,
    kInfoShiftDownX,
    kInfoShiftLeftU,
    kInfoShiftLeftD,
    kInfoShiftLeftX,
    kInfoShiftRightU,
    kInfoShiftRightD,
    kInfoShiftRightX,
    // The game's toolbar strips, one 20-pixel picture per button of each set.
    kGameToolbar1,
    kGameToolbar2,
    kGameToolbar3,
    // The players' number badges of the multi-player dialog: cell 0 blank, cells 1 to 8.
    kPlayers,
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

// The figure sheet `index` (0..5) and the base sheet `index` (0..3), full or half size.
SheetId FigureSheet(int index, bool half);
SheetId BaseSheet(int index, bool half);
// The campaign editor's icon strip of game row `game` (0..4, clamped).
SheetId CampaignIconSheet(int game);
// The scenario editor's toolbar of bitmap number `number` (1..15, clamped) and the
// organisation-tree images of game row `game` (0..4, clamped).
SheetId ScenarioToolbarSheet(int number);
SheetId OrgTreeSheet(int game);

// Cells of the 2D symbol sheets (2DSymbolsLg; 2DSymbolsSm holds the same cells that 2D zoom-out
// draws). Pairs run side 1, then side 0; facing runs add the direction index 0..5.
enum Symbol2D : int {
    kSym2DLeaderMounted = 0,
    kSym2DLeaderFoot = 2,
    kSym2DInfantry = 4,
    kSym2DArtillery = 6,  // unlimbered artillery, guns
    kSym2DWagon = 8,
    kSym2DExtended = 10,
    kSym2DLimbered = 12,
    kSym2DCavalryMounted = 14,
    kSym2DColumn = 16,
    kSym2DRouted = 18,
    kSym2DCavalryDismounted = 20,
    kSym2DResult = 22,
    kSym2DObjective = 23,  // owner side 0; + 1 owner side 1
    kSym2DTarget = 25,     // melee defender and line-of-fire target
    kSym2DUnitsHidden = 26,
    kSym2DTrailMark = 26,  // + trail byte 1..6
    kSym2DSuspected = 33,  // side 1; + 1 side 0
    kSym2DRose = 35,
    kSym2DCounter = 36,  // side 1 plain, highlighted, alternative; side 0 from 39
    kSym2DShip = 42,
    kSym2DSupply = 43,      // side 1; + 1 side 0
    kSym2DFacingLine = 48,  // facing figures: F + 48
    kSym2DFacingColumn = 54,
    kSym2DFacingDismounted = 60,
    kSym2DFacingMounted = 66,
    kSym2DFacingGun = 72,
    kSym2DFacingLimbered = 78,
    kSym2DLeaderSymbol = 84,  // side 1; + 1 side 0
    kSym2DWagonSymbol = 86,
    kSym2DRoutedSymbol = 87,
    kSym2DFacingExtended = 90,
    kSym2DNoLeaders = 99,
    kSym2DDisrupted = 100,
    kSym2DFiredOn = 101,
    kSym2DControlState = 102,  // states 1, 2, 4, 3 at 102..105
    kSym2DInfoExtended = 108,  // information area facings
    kSym2DInfoLine = 120,
    kSym2DInfoColumn = 126,
    kSym2DBreastworks = 132,
    kSym2DCount = 144,
};

// Cells of the 3D symbol sheets. Pairs run side 0, then side 1.
enum Symbol3D : int {
    kSym3DSuspected = 0,
    kSym3DCasualties0 = 4,  // 4..7 light, 8..9 heavy, 10..11 heaviest
    kSym3DMelee = 13,
    kSym3DObjective = 14,
    kSym3DCasualties1 = 16,
    kSym3DTrailMark = 23,  // + trail byte 1..6
    kSym3DBreastworks = 30,
    kSym3DResult = 36,
    kSym3DFiredOn = 38,
    kSym3DFireMark0 = 39,  // 39..41
    kSym3DFireMark1 = 42,  // 42..43
    kSym3DSupply = 44,
    kSym3DOpenWater = 48,  // + facing index
    kSym3DCount = 60,
};

// The table entry of a sheet.
const SheetSpec& GetSheet(SheetId sheet);
// Sets the rows of a figure sheet (the generator sizes them from the order of battle); other
// sheets and counts below 1 are ignored.
void SetSheetRows(SheetId sheet, int rows);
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

// The 26 watercourse pieces of the 3D stream and creek sheets: the cell a piece is cut from
// (cell 8 is unused) and its full-size offset from the hex centre; -1 and (0, 0) outside 0..25.
inline constexpr int kWatercoursePieceCount = 26;
int WatercoursePieceCell(int piece);
platform::Point WatercoursePieceOffset(int piece);

// Pictures drawn around trails and roads.
enum class ShapedKind { kForest, kTown, kOrchard };

// The number of shaped pictures of a kind (18, 12, 6).
int ShapedPictureCount(ShapedKind kind);
// The hexsides a shaped picture leaves clear for trails and roads.
int ShapedPictureLanes(ShapedKind kind, int picture);
// The pictures that fit the shape at `shapeIndex` (ShapeIndex of the hex's trails and roads);
// empty for an index outside 0..62.
std::span<const int> ShapedPictures(ShapedKind kind, int shapeIndex);
