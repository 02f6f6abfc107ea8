/*
 * Describes the picture sheets in one table and answers from it where a cell lies, how large a
 * sheet is and which file holds it. GetSheet reads the table by sheet number, and the size and
 * cell queries build on it together with RowsOf, which lets a row count set at run time replace
 * the table's. Measurements are kept at full size and divided by the sheet's scale only on the way
 * out. A second part matches six-bit shapes to forest, town and orchard pictures through lists
 * built once on first use. The row counts are the only state that changes, so SetSheetRows must
 * run before sizes or cells of a figure sheet are asked for.
 */
#include "display/sheets/SheetLayout.h"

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

// The 3D shoreline pieces, the same way: rows of pieces 75 or 37 wide and 66 or 33 high.
constexpr SheetPiece kShorePieces3D[] = {
    {37, 0, 75, 66, 2, 2, 3},       {36, -46, 75, 66, 79, 2, 1},    {-37, 0, 75, 66, 156, 2, 33},
    {-36, -46, 75, 66, 233, 2, 1},  {34, -16, 75, 33, 310, 2, 2},   {-34, -16, 75, 33, 387, 2, 32},
    {-57, 0, 75, 66, 2, 70, 48},    {-54, -13, 37, 66, 79, 70, 16}, {-27, 0, 75, 66, 118, 70, 24},
    {-37, 16, 75, 66, 195, 70, 8},  {37, 16, 75, 66, 272, 70, 8},   {27, 0, 75, 66, 349, 70, 12},
    {-34, 16, 75, 33, 2, 138, 16},  {34, 16, 75, 33, 79, 138, 4},   {57, 0, 75, 66, 156, 138, 6},
    {54, -13, 37, 66, 233, 138, 4},
};

// The cell is given at full size even for a half-size file: Map/2DGround50.bmp is listed as 38 x
// 32 with scale 2, and its cells come out as 19 x 16.
constexpr SheetSpec Grid(const char* name, platform::Size cell, int perRow, int rows, bool snow,
                         int scale) {
    return {name, cell, perRow, rows, true, snow, scale, {}, {}};
}

// A full-size sheet without a winter copy, keyed or not.
constexpr SheetSpec Picture(const char* name, platform::Size cell, int perRow, int rows,
                            bool keyed) {
    return {name, cell, perRow, rows, keyed, false, 1, {}, {}};
}

// Indexed by the number of a SheetId, so the entries must stand in the order of that enum; a
// missing line still compiles and shifts the sheets after it by one. The runs of units, bases,
// campaign icons, scenario toolbars and org trees must stay unbroken, because FigureSheet and its
// neighbours add an index to the first of each run. Piece sheets are listed as a single cell as
// large as the whole sheet, which lets SheetSize treat them like grids.
const std::array<SheetSpec, kSheetCount> kSheets = {{
    Grid("Map/2DGround100.bmp", {38, 32}, 6, 28, true, 1),
    Grid("Map/2DGround50.bmp", {38, 32}, 6, 28, true, 2),
    Grid("Map/2DFeatures100.bmp", {36, 30}, kFeaturesPerRow, kFeatureRowCount, true, 1),
    Grid("Map/2DFeatures50.bmp", {36, 30}, kFeaturesPerRow, kFeatureRowCount, true, 2),
    Grid("Map/2DTrails100.bmp", {36, 30}, 6, 11, false, 1),
    Grid("Map/2DTrails50.bmp", {36, 30}, 6, 11, false, 2),
    Grid("Map/2DRoads100.bmp", {36, 30}, 6, 11, false, 1),
    Grid("Map/2DRoads50.bmp", {36, 30}, 6, 11, false, 2),
    Grid("Map/2DFords100.bmp", {36, 30}, 6, 11, false, 1),
    Grid("Map/2DFords50.bmp", {36, 30}, 6, 11, false, 2),
    Grid("Map/2DHexSides100.bmp", {42, 36}, kHexSidesPerRow, kHexSideRowCount, false, 1),
    Grid("Map/2DHexSides50.bmp", {42, 36}, kHexSidesPerRow, kHexSideRowCount, false, 2),
    {"Map/2DHexEdges100.bmp", {114, 62}, 1, 1, true, false, 1, kShorePieces, {}},
    {"Map/2DHexEdges50.bmp", {114, 62}, 1, 1, true, false, 2, kShorePieces, {}},
    {"Cursors/Move.bmp", {32, 32}, 1, 1, true, false, 1, {}, {1, 1}},
    {"Cursors/Fire.bmp", {32, 32}, 1, 1, true, false, 1, {}, {15, 15}},
    Grid("Map/3DGround100.bmp", {150, 94}, 6, 17, true, 1),
    Grid("Map/3DGround50.bmp", {150, 94}, 6, 17, true, 2),
    Grid("Map/3DWater100.bmp", {150, 93}, 6, 1, true, 1),
    Grid("Map/3DWater50.bmp", {150, 93}, 6, 1, true, 2),
    Grid("Map/3DTrees100.bmp", {150, 94}, 6, 6, true, 1),
    Grid("Map/3DTrees50.bmp", {150, 94}, 6, 6, true, 2),
    Grid("Map/3DFeatures100.bmp", {150, 140}, 6, 4, false, 1),
    Grid("Map/3DFeatures50.bmp", {150, 140}, 6, 4, false, 2),
    Grid("Map/3DTrails100.bmp", {124, 64}, 6, 11, false, 1),
    Grid("Map/3DTrails50.bmp", {124, 64}, 6, 11, false, 2),
    Grid("Map/3DRoads100.bmp", {124, 64}, 6, 11, false, 1),
    Grid("Map/3DRoads50.bmp", {124, 64}, 6, 11, false, 2),
    Grid("Map/3DFords100.bmp", {64, 36}, 6, 1, false, 1),
    Grid("Map/3DFords50.bmp", {64, 36}, 6, 1, false, 2),
    Grid("Map/3DBlocked100.bmp", {81, 39}, 3, 3, false, 1),
    Grid("Map/3DBlocked50.bmp", {81, 39}, 3, 3, false, 2),
    Grid("Map/3DStreams100.bmp", {60, 30}, 3, 9, false, 1),
    Grid("Map/3DStreams50.bmp", {60, 30}, 3, 9, false, 2),
    Grid("Map/3DCreeks100.bmp", {60, 30}, 3, 9, false, 1),
    Grid("Map/3DCreeks50.bmp", {60, 30}, 3, 9, false, 2),
    Grid("Map/3DBridges100.bmp", {71, 46}, 3, 1, false, 1),
    Grid("Map/3DBridges50.bmp", {71, 46}, 3, 1, false, 2),
    {"Map/3DHexEdges100.bmp", {466, 206}, 1, 1, true, false, 1, kShorePieces3D, {}},
    {"Map/3DHexEdges50.bmp", {466, 206}, 1, 1, true, false, 2, kShorePieces3D, {}},
    Grid("Map/2DSymbolsLg.bmp", {kSym2DCellSize, kSym2DCellSize}, kSym2DPerRow,
         kSym2DCount / kSym2DPerRow, false, 1),
    Grid("Map/2DSymbolsSm.bmp", {kSym2DCellSize, kSym2DCellSize}, kSym2DPerRow,
         kSym2DCount / kSym2DPerRow, false, 1),
    Grid("Map/3DSymbols100.bmp", {64, 64}, 12, 5, false, 1),
    Grid("Map/3DSymbols50.bmp", {64, 64}, 12, 5, false, 2),
    Grid("Map/2DBridge100.bmp", {32, 32}, 3, 2, false, 1),
    Grid("Map/2DBridge50.bmp", {32, 32}, 3, 2, false, 2),
    Grid("Map/3DBridge100.bmp", {136, 78}, 3, 2, false, 1),
    Grid("Map/3DBridge50.bmp", {136, 78}, 3, 2, false, 2),
    Grid("Map/3DExplosion100.bmp", {69, 64}, 11, 7, false, 1),
    // Sprite frames step by the half-size cell, 34 wide (not 69 halved).
    Grid("Map/3DExplosion50.bmp", {68, 64}, 11, 7, false, 2),
    Grid("Map/3DArtillery100.bmp", {40, 24}, 12, 6, false, 1),
    Grid("Map/3DArtillery50.bmp", {40, 24}, 12, 6, false, 2),
    Grid("Map/3DInfantry100.bmp", {74, 50}, 11, 6, false, 1),
    Grid("Map/3DInfantry50.bmp", {74, 50}, 11, 6, false, 2),
    // Figure sizes of the wide-symbol games, this game's.
    Grid("Map/3DUnits100a.bmp", {70, 70}, 6, 1, false, 1),
    Grid("Map/3DUnits100b.bmp", {82, 92}, 6, 1, false, 1),
    Grid("Map/3DUnits100c.bmp", {72, 50}, 12, 2, false, 1),
    Grid("Map/3DUnits100d.bmp", {116, 100}, 6, 6, false, 1),
    Grid("Map/3DUnits100e.bmp", {66, 74}, 6, 3, false, 1),
    Grid("Map/3DUnits100f.bmp", {166, 170}, 6, 1, false, 1),
    Grid("Map/3DUnits50a.bmp", {70, 70}, 6, 1, false, 2),
    Grid("Map/3DUnits50b.bmp", {82, 92}, 6, 1, false, 2),
    Grid("Map/3DUnits50c.bmp", {72, 50}, 12, 2, false, 2),
    Grid("Map/3DUnits50d.bmp", {116, 100}, 6, 6, false, 2),
    Grid("Map/3DUnits50e.bmp", {66, 74}, 6, 3, false, 2),
    Grid("Map/3DUnits50f.bmp", {166, 170}, 6, 1, false, 2),
    Grid("Map/3DBases100a.bmp", {80, 54}, 6, 5, false, 1),
    Grid("Map/3DBases100b.bmp", {118, 70}, 6, 5, false, 1),
    Grid("Map/3DBases100c.bmp", {84, 28}, 6, 5, false, 1),
    Grid("Map/3DBases100d.bmp", {86, 30}, 6, 5, false, 1),
    Grid("Map/3DBases50a.bmp", {80, 54}, 6, 5, false, 2),
    Grid("Map/3DBases50b.bmp", {118, 70}, 6, 5, false, 2),
    Grid("Map/3DBases50c.bmp", {84, 28}, 6, 5, false, 2),
    Grid("Map/3DBases50d.bmp", {86, 30}, 6, 5, false, 2),
    // White is the editor pictures' mask colour; the program icons are keyed.
    {"Editor/CampaignToolbar.bmp", {20, 20}, 11, 1, false, false, 1, {}, {}},
    {"Editor/CampaignIcons0.bmp", {15, 12}, 10, 1, false, false, 1, {}, {}},
    {"Editor/CampaignIcons1.bmp", {15, 12}, 10, 1, false, false, 1, {}, {}},
    {"Editor/CampaignIcons2.bmp", {15, 12}, 10, 1, false, false, 1, {}, {}},
    {"Editor/CampaignIcons3.bmp", {15, 12}, 10, 1, false, false, 1, {}, {}},
    {"Editor/CampaignIcons4.bmp", {15, 12}, 10, 1, false, false, 1, {}, {}},
    {"Editor/CampeditIconLg.bmp", {32, 32}, 1, 1, true, false, 1, {}, {}},
    {"Editor/CampeditIconSm.bmp", {16, 16}, 1, 1, true, false, 1, {}, {}},
    {"Editor/ScenarioToolbar1.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar2.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar3.bmp", {20, 20}, 35, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar4.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar5.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar6.bmp", {20, 20}, 35, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar7.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar8.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar9.bmp", {20, 20}, 35, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar10.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar11.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar12.bmp", {20, 20}, 35, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar13.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar14.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioToolbar15.bmp", {20, 20}, 35, 1, false, false, 1, {}, {}},
    {"Editor/OrgTree0.bmp", {18, 18}, 10, 1, false, false, 1, {}, {}},
    {"Editor/OrgTree1.bmp", {18, 18}, 10, 1, false, false, 1, {}, {}},
    {"Editor/OrgTree2.bmp", {18, 18}, 10, 1, false, false, 1, {}, {}},
    {"Editor/OrgTree3.bmp", {18, 18}, 10, 1, false, false, 1, {}, {}},
    {"Editor/OrgTree4.bmp", {18, 18}, 10, 1, false, false, 1, {}, {}},
    {"Editor/ScenarioIconLg.bmp", {32, 32}, 1, 1, true, false, 1, {}, {}},
    {"Editor/ScenarioIconSm.bmp", {16, 16}, 1, 1, true, false, 1, {}, {}},
    {"Editor/BEGINU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/BEGIND.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/BEGINF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LLEFTU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LLEFTD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LLEFTF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LEFTU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LEFTD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/LEFTF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/STOPU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/STOPD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/STOPF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RIGHTU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RIGHTD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RIGHTF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RRIGHTU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RRIGHTD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/RRIGHTF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/ENDU.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/ENDD.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    {"Editor/ENDF.bmp", {28, 24}, 1, 1, false, false, 1, {}, {}},
    // Boxes hold two sides' colourings (rows) unselected and selected (columns); unit
    // pictures and faces are cut by number.
    Picture("Info/BlankboxH.bmp", {40, 125}, 1, 1, false),
    Picture("Info/BlankboxV.bmp", {188, 40}, 1, 1, false),
    Picture("Info/TerrainH.bmp", {122, 118}, 1, 1, false),
    Picture("Info/TerrainV.bmp", {186, 118}, 1, 1, false),
    Picture("Info/Units.bmp", {66, 74}, 10, 5, true),
    Picture("Info/Unitbox.bmp", {186, 120}, 2, 2, false),
    Picture("Info/Leaderbox.bmp", {104, 120}, 2, 2, false),
    Picture("Info/Unitname.bmp", {90, 20}, 1, 1, false),
    Picture("Info/Leaders.bmp", {48, 60}, 12, 2, true),
    Picture("Info/Anon.bmp", {48, 60}, 12, 2, true),
    Picture("Info/Unknown.bmp", {66, 74}, 2, 1, true),
    Picture("Info/ShiftUpU.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftUpD.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftUpX.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftDownU.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftDownD.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftDownX.bmp", {94, 20}, 1, 1, false),
    Picture("Info/ShiftLeftU.bmp", {20, 62}, 1, 1, false),
    Picture("Info/ShiftLeftD.bmp", {20, 62}, 1, 1, false),
    Picture("Info/ShiftLeftX.bmp", {20, 62}, 1, 1, false),
    Picture("Info/ShiftRightU.bmp", {20, 62}, 1, 1, false),
    Picture("Info/ShiftRightD.bmp", {20, 62}, 1, 1, false),
    Picture("Info/ShiftRightX.bmp", {20, 62}, 1, 1, false),
    // White is the toolbar strips' button-face colour.
    {"Toolbar1.bmp", {20, 20}, 32, 1, false, false, 1, {}, {}},
    {"Toolbar2.bmp", {20, 20}, 27, 1, false, false, 1, {}, {}},
    {"Toolbar3.bmp", {20, 20}, 21, 1, false, false, 1, {}, {}},
    // White is the badges' transparent colour.
    {"Players.bmp", {18, 12}, 9, 1, false, false, 1, {}, {}},
}};

// Rows set for the figure sheets; 0 keeps the table's.
std::array<int, kSheetCount>& RowOverrides() {
    // Static storage starts at zero, which RowsOf reads as "not set". SetSheetRows writes here
    // through the returned reference.
    static std::array<int, kSheetCount> rows{};
    return rows;
}

// A range test: it holds only while the six full-size and six half-size unit sheets stay together
// in the enum with nothing else between them.
bool IsFigureSheet(SheetId sheet) {
    return sheet >= SheetId::k3DUnits100a && sheet <= SheetId::k3DUnits50f;
}

// Every value from 1 to 63 appears exactly once, so each non-empty set of six bits has one index
// and the empty set has none. The order is the index used by ShapeIndex and ShapedPictures; moving
// a value moves its picture list with it.
constexpr std::array<int, 63> kShapes = {
    27, 45, 43, 23, 46, 29, 6,  10, 18, 34, 12, 2,  3,  5,  9,  17, 33, 1,  20, 36, 24,
    40, 48, 4,  51, 39, 61, 59, 55, 47, 52, 44, 21, 42, 49, 32, 35, 7,  14, 28, 56, 54,
    19, 22, 26, 38, 37, 16, 25, 13, 11, 41, 50, 8,  58, 53, 15, 30, 60, 57, 31, 62, 63};

// Clear lanes of the shaped pictures: a picture fits every shape its lanes contain.
constexpr int kForestLanes[] = {9,  27, 3,  27, 13, 37, 11, 27, 21,
                                27, 63, 35, 63, 63, 63, 63, 63, 63};
// A picture's place in the array is its number. Picture 4 has lanes 13 = 8 + 4 + 1, so it fits
// shapes 1, 4, 5, 8, 9, 12 and 13.
constexpr int kTownLanes[] = {9, 27, 3, 27, 13, 37, 63, 63, 63, 63, 63, 63};
// With all six bits set, each orchard picture fits every shape, so only the hand-made rows narrow
// the choice.
constexpr int kOrchardLanes[] = {63, 63, 63, 63, 63, 63};

// Rows that keep their hand-made lists whatever the lanes say.
struct TellingRow {
    // The six-bit set itself, not its index; BuildShapedTable translates it with ShapeIndex.
    int shape;
    // Picture numbers, which are positions in the lane array of the same kind.
    std::vector<int> forest;
    std::vector<int> town;
    std::vector<int> orchard;
};

// Both ends are included: Range(2, 5) gives 2, 3, 4, 5. A start above the end gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) {
        r.push_back(i);
    }
    return r;
}

// The length of the returned span is also the number of pictures of the kind, so adding a lane
// value adds a picture everywhere. Orchard leaves the switch for the final return, which also
// answers for a value outside the enum.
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

// Fills one list per shape in two passes: first each picture whose lanes cover the shape, in
// ascending order, then the hand-made rows over the top. No list ends up empty, because each kind
// has pictures with all six lanes and each hand-made list has entries.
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
            // Each bit of the shape must be among the lanes; extra lanes do no harm. For shape 5 =
            // 4 + 1, town pictures 4 (13) and 5 (37) pass and so do 6 to 11 (63), while picture 1
            // (27) fails for want of bit 4.
            if ((lanes[static_cast<std::size_t>(p)] & shape) == shape) {
                table[static_cast<std::size_t>(i)].push_back(p);
            }
        }
    }
    // Must follow the lane pass, since a row replaces the list rather than adding to it. For shape
    // 45 the lanes alone give forest pictures 10 and 12 to 17; the row leaves 10, 16 and 17.
    for (const TellingRow& row : telling) {
        const std::vector<int>& list = kind == ShapedKind::kForest ? row.forest
                                       : kind == ShapedKind::kTown ? row.town
                                                                   : row.orchard;
        // A shape in the rows has to occur in kShapes: ShapeIndex answers -1 for others, which as
        // an unsigned index would lie far outside the table.
        table[static_cast<std::size_t>(ShapeIndex(row.shape))] = list;
    }
    return table;
}

// The three tables are built together on the first call and kept until the program ends, so spans
// into them stay valid. They are listed in the order of the ShapedKind values, because the kind is
// the index.
const ShapedTable& GetShapedTable(ShapedKind kind) {
    static const std::array<ShapedTable, 3> tables = {BuildShapedTable(ShapedKind::kForest),
                                                      BuildShapedTable(ShapedKind::kTown),
                                                      BuildShapedTable(ShapedKind::kOrchard)};
    return tables[static_cast<std::size_t>(kind)];
}

// Needed wherever a wrong number must be told apart from a real sheet, because GetSheet hides the
// difference.
bool IsValidSheet(SheetId sheet) {
    return static_cast<int>(sheet) >= 0 && static_cast<int>(sheet) < kSheetCount;
}

}  // namespace

// A number outside the table answers the first entry, Map/2DGround100.bmp, so callers get a usable
// reference in every case.
const SheetSpec& GetSheet(SheetId sheet) {
    return kSheets[IsValidSheet(sheet) ? static_cast<std::size_t>(sheet) : 0];
}

// Index 0 to 5 stands for the files a to f, and values outside are clamped: index 7 at half size
// gives the sheet of 3DUnits50f.
SheetId FigureSheet(int index, bool half) {
    const int first = static_cast<int>(half ? SheetId::k3DUnits50a : SheetId::k3DUnits100a);
    return static_cast<SheetId>(first + std::clamp(index, 0, 5));
}

// Like FigureSheet but with four files a to d, so the clamp stops at 3.
SheetId BaseSheet(int index, bool half) {
    const int first = static_cast<int>(half ? SheetId::k3DBases50a : SheetId::k3DBases100a);
    return static_cast<SheetId>(first + std::clamp(index, 0, 3));
}

// Five sheets, numbered from 0; a game outside 0 to 4 takes the nearest one.
SheetId CampaignIconSheet(int game) {
    return static_cast<SheetId>(static_cast<int>(SheetId::kCampaignIcons0) +
                                std::clamp(game, 0, 4));
}

// Numbers start at 1, hence the step back after clamping: 1 adds nothing to the first sheet, 15
// adds 14, and 0 is treated as 1.
SheetId ScenarioToolbarSheet(int number) {
    return static_cast<SheetId>(static_cast<int>(SheetId::kScenarioToolbar1) +
                                std::clamp(number, 1, 15) - 1);
}

SheetId OrgTreeSheet(int game) {
    return static_cast<SheetId>(static_cast<int>(SheetId::kOrgTree0) + std::clamp(game, 0, 4));
}

// Calls for other sheets or with fewer than one row are ignored without notice. Full-size and
// half-size sheets are set separately, and a later call replaces the count but can't clear it back
// to the table's. The figure test also keeps the array index in range.
void SetSheetRows(SheetId sheet, int rows) {
    if (IsFigureSheet(sheet) && rows >= 1) {
        RowOverrides()[static_cast<std::size_t>(sheet)] = rows;
    }
}

namespace {

// The validity check comes first because the override array is indexed directly; an invalid sheet
// then gets the row count of the first table entry.
int RowsOf(SheetId sheet) {
    const int set = IsValidSheet(sheet) ? RowOverrides()[static_cast<std::size_t>(sheet)] : 0;
    return set > 0 ? set : GetSheet(sheet).rows;
}

}  // namespace

// The winter copy lies in a Snow folder inside Map: Map/2DGround100.bmp becomes
// Map/Snow/2DGround100.bmp. Sheets without a winter copy keep their plain name even when winter is
// asked for.
std::string SheetFileName(SheetId sheet, bool winter) {
    const SheetSpec& entry = GetSheet(sheet);
    std::string name = entry.fileName;
    if (winter && entry.snow) {
        const std::string map = "Map/";
        name.insert(name.starts_with(map) ? map.size() : 0, "Snow/");
    }
    return name;
}

// Whole-number division drops the fraction towards zero, so at scale 2 both 81 gives 40 and -7
// gives -3. Each table entry has scale 1 or 2, so the divisor is never zero.
int ScaleForSheet(SheetId sheet, int n) {
    return n / GetSheet(sheet).scale;
}

// Piece sheets count their pieces, 18 for the 2D shore and 16 for the 3D one; their grid of 1 x 1
// would give a single cell. For a grid the count follows the rows set by SetSheetRows.
int SheetCellCount(SheetId sheet) {
    const SheetSpec& entry = GetSheet(sheet);
    if (!entry.pieces.empty()) {
        return static_cast<int>(entry.pieces.size());
    }
    return entry.perRow * RowsOf(sheet);
}

// The whole row is multiplied out before it is scaled. Map/3DBlocked50.bmp is 81 x 3 = 243 halved
// to 121 wide, where three halved cells would make only 120.
platform::Size SheetSize(SheetId sheet) {
    const SheetSpec& entry = GetSheet(sheet);
    return {ScaleForSheet(sheet, entry.cell.width * entry.perRow),
            ScaleForSheet(sheet, entry.cell.height * RowsOf(sheet))};
}

// Cells are numbered from 0 along each row and then downwards. Cell 4 of Map/3DBlocked50.bmp is
// column 1, row 1: full-size corner (81, 39), returned as corner (40, 19) with size 40 x 19. A
// wrong sheet or cell gives an empty rectangle; the sheet is tested here because SheetCellCount
// would answer for the first sheet instead.
platform::Rect CellRect(SheetId sheet, int cell) {
    if (!IsValidSheet(sheet) || cell < 0 || cell >= SheetCellCount(sheet)) {
        return {};
    }
    const SheetSpec& entry = GetSheet(sheet);
    int x = 0;
    int y = 0;
    int width = entry.cell.width;
    int height = entry.cell.height;
    // Pieces differ in size and carry their own place in the sheet, so the row and column sum
    // doesn't apply to them.
    if (!entry.pieces.empty()) {
        const SheetPiece& piece = entry.pieces[static_cast<std::size_t>(cell)];
        x = piece.x;
        y = piece.y;
        width = piece.width;
        height = piece.height;
    } else {
        x = width * (cell % entry.perRow);
        y = height * (cell / entry.perRow);
    }
    // Halving the full-size corner and size (not stepping by the halved cell) is what the
    // renderer does with every full-size position: 81-wide cells start at 0, 40, 81.
    return platform::Rect::FromSize(ScaleForSheet(sheet, x), ScaleForSheet(sheet, y),
                                    ScaleForSheet(sheet, width), ScaleForSheet(sheet, height));
}

// The offsets dx and dy give the piece's centre, so half the size is taken off to reach the
// corner. The first 2D piece, offset (8, -7) and 16 x 16, goes to (0, -15); at half size it goes
// to (0, -7) and is 8 x 8, as -7 / 2 is -3. Sheets without pieces give an empty rectangle for any
// number.
platform::Rect PieceDestination(SheetId sheet, int piece) {
    const SheetSpec& entry = GetSheet(sheet);
    if (!IsValidSheet(sheet) || piece < 0 || piece >= static_cast<int>(entry.pieces.size())) {
        return {};
    }
    const SheetPiece& p = entry.pieces[static_cast<std::size_t>(piece)];
    const int width = ScaleForSheet(sheet, p.width);
    const int height = ScaleForSheet(sheet, p.height);
    return platform::Rect::FromSize(ScaleForSheet(sheet, p.dx) - width / 2,
                                    ScaleForSheet(sheet, p.dy) - height / 2, width, height);
}

// A shape's position in this span is the index that ShapedPictures expects.
std::span<const int> ShapeTable() {
    return kShapes;
}

// Shape 27 gives 0 and shape 63 gives 62. The empty set and values above 63 give -1, which
// ShapedPictures accepts and answers with an empty list.
int ShapeIndex(int set) {
    const auto* at = std::find(kShapes.begin(), kShapes.end(), set);
    return at == kShapes.end() ? -1 : static_cast<int>(at - kShapes.begin());
}

namespace {

// Indexed by piece number. The listed cells lie between 0 and 26 in an order of their own, and 8
// is not among them, so a piece number can't stand in for a cell number.
constexpr int kWatercourseCells[kWatercoursePieceCount] = {
    18, 19, 20, 3, 4, 5, 0, 1, 2, 15, 16, 17, 21, 22, 23, 24, 25, 26, 12, 13, 14, 9, 10, 11, 6, 7};
// Runs parallel to kWatercourseCells: entry n of both belongs to piece n, so a change of order
// must be made in both.
constexpr platform::Point kWatercourseOffsets[kWatercoursePieceCount] = {
    {30, -17},  {54, -17},  {-36, -11}, {30, -17},  {64, -15},  {27, -18},  {30, -16},
    {54, 35},   {27, -16},  {54, -16},  {28, -17},  {-45, -1},  {54, 33},   {-15, -15},
    {-27, -14}, {76, 0},    {-29, -15}, {-29, -15}, {-18, -14}, {-29, -17}, {-15, 32},
    {-6, -14},  {-29, -14}, {-29, -14}, {76, 3},    {-14, 33}};

}  // namespace

// -1 marks a number outside the pieces; CellRect turns it into an empty rectangle.
int WatercoursePieceCell(int piece) {
    return piece >= 0 && piece < kWatercoursePieceCount
               ? kWatercourseCells[static_cast<std::size_t>(piece)]
               : -1;
}

// The offset comes back as stored, with no scale applied. A wrong number gives a zero offset,
// which looks like a real position, so test the number or the cell first.
platform::Point WatercoursePieceOffset(int piece) {
    return piece >= 0 && piece < kWatercoursePieceCount
               ? kWatercourseOffsets[static_cast<std::size_t>(piece)]
               : platform::Point{};
}

// 18 for forest, 12 for town and 6 for orchard.
int ShapedPictureCount(ShapedKind kind) {
    return static_cast<int>(Lanes(kind).size());
}

// 0 can only mean a wrong picture number, since each picture has at least one lane. The hand-made
// rows aren't reflected here: forest picture 1 has lanes 27, which include bit 1, yet the list for
// shape 1 starts at picture 2.
int ShapedPictureLanes(ShapedKind kind, int picture) {
    const std::span<const int> lanes = Lanes(kind);
    if (picture < 0 || picture >= static_cast<int>(lanes.size())) {
        return 0;
    }
    return lanes[static_cast<std::size_t>(picture)];
}

// Takes the index from ShapeIndex, not the shape itself. The span looks into the lasting table, so
// it may be kept but must not be expected to change.
std::span<const int> ShapedPictures(ShapedKind kind, int shapeIndex) {
    if (shapeIndex < 0 || shapeIndex >= 63) {
        return {};
    }
    return GetShapedTable(kind)[static_cast<std::size_t>(shapeIndex)];
}
