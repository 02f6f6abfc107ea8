// The sheet layout table: halving, cells outside a sheet, the shape table and the shaped-picture
// tables, the shoreline pieces, the cursor resources.
#include "display/sheets/SheetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "display/sheets/MapCursors.h"
#include "platform/ui/Resources.h"

using platform::Rect;

namespace {

TEST(SheetLayout, HalfSizeSheetsHalveFullSizePositions) {
    // A 36 x 30 sprite at (72, 60) of the full-size sheet is 18 x 15 at (36, 30) of the half.
    EXPECT_EQ(CellRect(SheetId::kFeatures100, 14), Rect::FromSize(72, 60, 36, 30));
    // Cells are counted along the rows, six to a row here: cell 14 is column 2 of row 2, at (2 *
    // 36, 2 * 30) on the full sheet and half of that on this one.
    EXPECT_EQ(CellRect(SheetId::kFeatures50, 14), Rect::FromSize(36, 30, 18, 15));
    // 38-wide ground cells: the second starts at 19, the third at 38, each 19 wide.
    EXPECT_EQ(CellRect(SheetId::kGround50, 1), Rect::FromSize(19, 0, 19, 16));
    EXPECT_EQ(CellRect(SheetId::kGround50, 2), Rect::FromSize(38, 0, 19, 16));
    // 42 x 36 hexside cells in rows of seven.
    EXPECT_EQ(CellRect(SheetId::kHexSides50, 8), Rect::FromSize(21, 18, 21, 18));
    // 228 / 38 gives 6 cells to a row and 896 / 32 gives 28 rows, which agrees with the 168 cells
    // expected of this sheet in the next test.
    EXPECT_EQ(SheetSize(SheetId::kGround100), (platform::Size{228, 896}));
    EXPECT_EQ(SheetSize(SheetId::kGround50), (platform::Size{114, 448}));
    // Halving cuts towards zero, so -9 becomes -4 and not -5; negative offsets depend on this.
    EXPECT_EQ(ScaleForSheet(SheetId::kFeatures50, -9), -4);
}

TEST(SheetLayout, EveryCellLiesInsideItsSheetAndOthersAreEmpty) {
    // The cast relies on the sheet ids running from 0 to kSheetCount - 1 without a gap.
    for (int i = 0; i < kSheetCount; ++i) {
        const SheetId sheet = static_cast<SheetId>(i);
        const Rect bounds = Rect::FromSize({0, 0}, SheetSize(sheet));
        SCOPED_TRACE(GetSheet(sheet).fileName);
        for (int cell = 0; cell < SheetCellCount(sheet); ++cell) {
            EXPECT_TRUE(bounds.Contains(CellRect(sheet, cell))) << cell;
        }
        // The indexes just below and just past the valid range give an empty rectangle, so a
        // caller can test for a missing cell with IsEmpty.
        EXPECT_TRUE(CellRect(sheet, -1).IsEmpty());
        EXPECT_TRUE(CellRect(sheet, SheetCellCount(sheet)).IsEmpty());
    }
    // kCount is no sheet of its own, and asking for it must also end in an empty rectangle.
    EXPECT_TRUE(CellRect(SheetId::kCount, 0).IsEmpty());
    EXPECT_EQ(SheetCellCount(SheetId::kFeatures100), 90);
    EXPECT_EQ(SheetCellCount(SheetId::kGround100), 168);
}

TEST(SheetLayout, WinterCopiesLiveUnderSnow) {
    EXPECT_EQ(SheetFileName(SheetId::kFeatures100, true), "Map/Snow/2DFeatures100.bmp");
    EXPECT_EQ(SheetFileName(SheetId::kGround50, true), "Map/Snow/2DGround50.bmp");
    EXPECT_EQ(SheetFileName(SheetId::kGround50), "Map/2DGround50.bmp");
    // The trails have no winter copy: asking for one gives the ordinary file.
    EXPECT_EQ(SheetFileName(SheetId::kTrails100, true), "Map/2DTrails100.bmp");
}

// Six bits make 2^6 - 1 = 63 sets that are not empty, one table entry for each.
TEST(SheetLayout, ShapeTableHoldsEverySetOnce) {
    const std::span<const int> shapes = ShapeTable();
    ASSERT_EQ(shapes.size(), 63u);
    EXPECT_EQ(std::set<int>(shapes.begin(), shapes.end()).size(), 63u);
    for (int i = 0; i < 63; ++i) {
        // ShapeIndex has to be the exact inverse of the table, because the shaped-picture tables
        // are addressed by the row it returns and not by the shape's bits.
        EXPECT_EQ(ShapeIndex(shapes[static_cast<std::size_t>(i)]), i);
    }
    // The table is not in numeric order: shape 27 comes first, while 63 is last.
    EXPECT_EQ(ShapeIndex(27), 0);
    EXPECT_EQ(ShapeIndex(63), 62);
    // 0 is the empty set and 64 needs a seventh bit, so neither has a row.
    for (int bad : {0, 64, -1, 127}) {
        EXPECT_EQ(ShapeIndex(bad), -1) << bad;
    }
}

// The exact list of pictures expected for one kind and shape. The shape is given as its bits; the
// test turns it into a table row.
struct TellingCase {
    ShapedKind kind;
    int shape;
    std::vector<int> pictures;
};

// The next test skips these five shapes, so the contents and order of their rows are pinned only
// here, once for each of the three kinds.
TEST(SheetLayout, ShapedTablesKeepTheTellingRows) {
    // Both ends are included: range(2, 17) yields 16 pictures.
    auto range = [](int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) {
            r.push_back(i);
        }
        return r;
    };
    const TellingCase cases[] = {
        {ShapedKind::kForest, 27, {1, 3, 7, 9, 10, 13, 15, 16, 17}},
        {ShapedKind::kTown, 27, {1, 3, 7, 9, 10, 11}},
        {ShapedKind::kOrchard, 27, {1, 3, 4, 5}},
        {ShapedKind::kForest, 1, range(2, 17)},
        {ShapedKind::kTown, 1, range(2, 11)},
        {ShapedKind::kOrchard, 1, range(0, 5)},
        {ShapedKind::kForest, 9, {0, 4, 6, 7, 10, 12, 13, 14, 16}},
        {ShapedKind::kTown, 9, {0, 4, 6, 7, 8, 9}},
        {ShapedKind::kOrchard, 9, {0, 1, 2, 3}},
        {ShapedKind::kForest, 45, {10, 16, 17}},
        {ShapedKind::kTown, 45, {10, 11}},
        {ShapedKind::kOrchard, 45, {4, 5}},
        {ShapedKind::kForest, 63, range(12, 17)},
        {ShapedKind::kTown, 63, range(6, 11)},
        {ShapedKind::kOrchard, 63, range(0, 5)},
    };
    for (const TellingCase& c : cases) {
        const std::span<const int> row = ShapedPictures(c.kind, ShapeIndex(c.shape));
        // A span has no equality operator, so the row is copied into a vector to be compared.
        EXPECT_EQ(std::vector<int>(row.begin(), row.end()), c.pictures) << c.shape;
    }
}

TEST(SheetLayout, OtherShapedRowsListEveryPictureWhoseLanesHoldTheShape) {
    const std::set<int> telling = {27, 1, 9, 45, 63};
    const std::pair<ShapedKind, std::size_t> kinds[] = {
        {ShapedKind::kForest, 19}, {ShapedKind::kTown, 15}, {ShapedKind::kOrchard, 7}};
    for (auto [kind, longest] : kinds) {
        for (int i = 0; i < 63; ++i) {
            const int shape = ShapeTable()[static_cast<std::size_t>(i)];
            const std::span<const int> row = ShapedPictures(kind, i);
            // Every shape needs at least one picture of each kind, or there would be nothing to
            // choose from for it.
            ASSERT_FALSE(row.empty()) << shape;
            EXPECT_LE(row.size(), longest);
            for (int p : row) {
                EXPECT_GE(p, 0);
                EXPECT_LT(p, ShapedPictureCount(kind));
            }
            if (telling.contains(shape)) {
                continue;
            }
            std::vector<int> expected;
            for (int p = 0; p < ShapedPictureCount(kind); ++p) {
                // True when the picture's lanes include every bit of the shape; further lanes do
                // no harm. Shape 9 (8 + 1) is held by lanes 27 (16 + 8 + 2 + 1), since 27 & 9 is
                // 9, but not by lanes 3, since 3 & 9 is 1.
                if ((ShapedPictureLanes(kind, p) & shape) == shape) {
                    expected.push_back(p);
                }
            }
            // The expected list was built in rising order, so the row must be in that order too.
            EXPECT_EQ(std::vector<int>(row.begin(), row.end()), expected) << shape;
        }
    }
    // -1 is what ShapeIndex returns for an unknown shape, so its result can be passed on unchecked
    // and yields an empty row.
    EXPECT_TRUE(ShapedPictures(ShapedKind::kForest, -1).empty());
    EXPECT_TRUE(ShapedPictures(ShapedKind::kForest, 63).empty());
}

TEST(SheetLayout, ShorePiecesHaveTheirOwnRectangles) {
    const std::pair<SheetId, int> sheets[] = {{SheetId::kHexEdges100, 18},
                                              {SheetId::kHexEdges50, 18},
                                              {SheetId::k3DHexEdges100, 16},
                                              {SheetId::k3DHexEdges50, 16}};
    for (auto [sheet, pieces] : sheets) {
        const int count = SheetCellCount(sheet);
        ASSERT_EQ(count, pieces);
        for (int a = 0; a < count; ++a) {
            EXPECT_FALSE(CellRect(sheet, a).Contains(platform::Point{0, 0}));
            // Source and destination agree in size, so a piece is copied without stretching.
            EXPECT_EQ(CellRect(sheet, a).GetSize(), PieceDestination(sheet, a).GetSize());
            // Starting at a + 1 takes each pair once. Pieces that overlapped would carry some of
            // each other's pixels along when drawn.
            for (int b = a + 1; b < count; ++b) {
                EXPECT_TRUE(CellRect(sheet, a).Intersect(CellRect(sheet, b)).IsEmpty()) << a << b;
            }
        }
    }
    // (-4, -9), 25 x 13: centred on the offset; halved: (-2, -4), 12 x 6.
    EXPECT_EQ(PieceDestination(SheetId::kHexEdges100, 2), Rect::FromSize(-16, -15, 25, 13));
    // The offset and the size are halved first, then the piece is centred: -2 - 12 / 2 = -8 and -4
    // - 6 / 2 = -7.
    EXPECT_EQ(PieceDestination(SheetId::kHexEdges50, 2), Rect::FromSize(-8, -7, 12, 6));
    EXPECT_TRUE(PieceDestination(SheetId::kHexEdges100, 18).IsEmpty());
}

TEST(SheetLayout, MapCursorsAreRegisteredWithTheirHotSpots) {
    // The registry is shared by the whole process. Clearing it first makes sure the lookups are
    // answered by this registration, and clearing it at the end keeps the cursors out of other
    // tests.
    platform::Resources::Get().Clear();
    RegisterMapCursors();
    EXPECT_EQ(platform::Resources::Get().FindFile(platform::ResourceFile::kCursor, "1"),
              "Cursors/Move.bmp");
    EXPECT_EQ(platform::Resources::Get().FindFile(platform::ResourceFile::kCursor, "2"),
              "Cursors/Fire.bmp");
    EXPECT_EQ(GetSheet(MapCursorSheet(kMoveCursorResource)).hotSpot, (platform::Point{1, 1}));
    EXPECT_EQ(GetSheet(MapCursorSheet(kFireCursorResource)).hotSpot, (platform::Point{15, 15}));
    platform::Resources::Get().Clear();
}

}  // namespace

namespace {

TEST(SheetLayout, ThreeDShorePiecesLandWhereTheRulesPlaceThem) {
    // (x offset, y offset, width, height) of each 3D shoreline piece, as the rules list them.
    const int pieces[16][4] = {
        {37, 0, 75, 66},   {36, -46, 75, 66},  {-37, 0, 75, 66}, {-36, -46, 75, 66},
        {34, -16, 75, 33}, {-34, -16, 75, 33}, {-57, 0, 75, 66}, {-54, -13, 37, 66},
        {-27, 0, 75, 66},  {-37, 16, 75, 66},  {37, 16, 75, 66}, {27, 0, 75, 66},
        {-34, 16, 75, 33}, {34, 16, 75, 33},   {57, 0, 75, 66},  {54, -13, 37, 66}};
    // The listed offset is the piece's centre. For the half sheet, offset and size are each cut to
    // whole pixels before they are combined, so the result is not always half the full rectangle:
    // piece 2 starts at -37 - 37 = -74 in full size, but at -18 - 18 = -36 in half size, not -37.
    for (int i = 0; i < 16; ++i) {
        const auto& p = pieces[i];
        EXPECT_EQ(PieceDestination(SheetId::k3DHexEdges100, i),
                  Rect::FromSize(p[0] - p[2] / 2, p[1] - p[3] / 2, p[2], p[3]))
            << i;
        EXPECT_EQ(PieceDestination(SheetId::k3DHexEdges50, i),
                  Rect::FromSize(p[0] / 2 - p[2] / 4, p[1] / 2 - p[3] / 4, p[2] / 2, p[3] / 2))
            << i;
    }
}

TEST(SheetLayout, WatercoursePiecesUseEveryCellButEight) {
    std::set<int> cells;
    for (int piece = 0; piece < kWatercoursePieceCount; ++piece) {
        cells.insert(WatercoursePieceCell(piece));
    }
    // 26 different cells from 0 to 26 with 8 left out can only be all the others, so these four
    // checks together fix the set completely.
    EXPECT_EQ(cells.size(), 26u);
    EXPECT_EQ(cells.count(8), 0u);
    EXPECT_EQ(*cells.begin(), 0);
    EXPECT_EQ(*cells.rbegin(), 26);
    EXPECT_EQ(SheetCellCount(SheetId::k3DStreams100), 27);
    EXPECT_EQ(WatercoursePieceCell(26), -1);
    EXPECT_EQ(WatercoursePieceOffset(15), (platform::Point{76, 0}));
    // A piece number out of range gives a zero offset, while its cell is -1; only the cell tells
    // that the piece does not exist.
    EXPECT_EQ(WatercoursePieceOffset(-1), (platform::Point{}));
}

TEST(SheetLayout, ThreeDSheetsKeepTheirCellsAndHalves) {
    struct Case {
        SheetId sheet;
        int cell;
        Rect rect;
    };
    // Indexes written as 6 * 16 + 1 mean column 1 of row 16 in rows of six: x is 1 * 150 and y is
    // 16 * 94 = 1504. On the half sheet the same row starts at 16 * 47 = 752.
    const Case cases[] = {
        {SheetId::k3DGround100, 6 * 16 + 1, Rect::FromSize(150, 1504, 150, 94)},
        {SheetId::k3DGround50, 6 * 16 + 2, Rect::FromSize(150, 752, 75, 47)},
        {SheetId::k3DTrees100, 35, Rect::FromSize(750, 470, 150, 94)},
        {SheetId::k3DFeatures50, 13, Rect::FromSize(75, 140, 75, 70)},
        {SheetId::k3DRoads100, 62, Rect::FromSize(248, 640, 124, 64)},
        {SheetId::k3DBlocked50, 5, Rect::FromSize(81, 19, 40, 19)},
        {SheetId::k3DBridges100, 2, Rect::FromSize(142, 0, 71, 46)},
        {SheetId::k3DBridge50, 4, Rect::FromSize(68, 39, 68, 39)},
        {SheetId::k2DBridge50, 5, Rect::FromSize(32, 16, 16, 16)},
        // Sprite frames step by their own half-size cell.
        {SheetId::k3DExplosion50, 60, Rect::FromSize(170, 160, 34, 32)},
        {SheetId::k3DInfantry50, 12, Rect::FromSize(37, 25, 37, 25)},
        {SheetId::k3DArtillery100, 71, Rect::FromSize(440, 120, 40, 24)},
        {SheetId::k3DSymbols50, 59, Rect::FromSize(352, 128, 32, 32)},
        {SheetId::k2DSymbolsLg, 137, Rect::FromSize(160, 352, 32, 32)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellRect(c.sheet, c.cell), c.rect) << GetSheet(c.sheet).fileName;
    }
    EXPECT_EQ(SheetFileName(SheetId::k3DGround100, true), "Map/Snow/3DGround100.bmp");
    EXPECT_EQ(SheetFileName(SheetId::k3DWater50, true), "Map/Snow/3DWater50.bmp");
    EXPECT_EQ(SheetFileName(SheetId::k3DTrees50, true), "Map/Snow/3DTrees50.bmp");
    // Unlike their 2D counterparts, the 3D features keep one file for both seasons.
    EXPECT_EQ(SheetFileName(SheetId::k3DFeatures100, true), "Map/3DFeatures100.bmp");
}

TEST(SheetLayout, SymbolCellsTheDisplayAsksForLieInTheirSheets) {
    // The highest cell of each run: breastworks, information facings, open-water figures.
    EXPECT_LE(kSym2DBreastworks + 5, SheetCellCount(SheetId::k2DSymbolsLg) - 1);
    // Each run has six cells, so its base plus 5 must not pass the last index. Beyond that
    // CellRect returns an empty rectangle and the symbol would have no picture.
    EXPECT_LE(kSym2DInfoColumn + 5, SheetCellCount(SheetId::k2DSymbolsSm) - 1);
    EXPECT_LE(kSym3DOpenWater + 5, SheetCellCount(SheetId::k3DSymbols100) - 1);
    // The constants and the sheet layout are kept separately; adding a symbol means changing both.
    EXPECT_EQ(SheetCellCount(SheetId::k2DSymbolsLg), kSym2DCount);
    EXPECT_EQ(SheetCellCount(SheetId::k3DSymbols50), kSym3DCount);
}

// Numbers outside the range are drawn to the nearest sheet: 9 gives the last figure sheet, f, and
// -1 gives the first base sheet, a.
TEST(SheetLayout, FigureSheetsTakeTheRowsTheyAreGiven) {
    EXPECT_EQ(SheetFileName(FigureSheet(2, true)), "Map/3DUnits50c.bmp");
    EXPECT_EQ(SheetFileName(FigureSheet(9, false)), "Map/3DUnits100f.bmp");
    EXPECT_EQ(SheetFileName(BaseSheet(3, false)), "Map/3DBases100d.bmp");
    EXPECT_EQ(SheetFileName(BaseSheet(-1, true)), "Map/3DBases50a.bmp");
    const SheetId c = FigureSheet(2, false);
    // Figure sheets have 12 cells to a row, so this is the present number of rows, kept for the
    // end of the test.
    const int before = SheetCellCount(c) / 12;
    SetSheetRows(c, 7);
    // Twelve cells of 72 make 864 across, and seven rows of 50 make 350 down. That is 7 * 12 = 84
    // cells, so 83 is the last valid index.
    EXPECT_EQ(SheetSize(c), (platform::Size{864, 350}));
    EXPECT_FALSE(CellRect(c, 83).IsEmpty());
    EXPECT_TRUE(CellRect(c, 84).IsEmpty());
    SetSheetRows(SheetId::k3DBases100a, 9);  // not a figure sheet: unchanged
    EXPECT_EQ(SheetCellCount(SheetId::k3DBases100a), 30);
    // The row count lives in the shared sheet table. Without this the tests that run later in the
    // process would see seven rows.
    SetSheetRows(c, before);
}

}  // namespace
