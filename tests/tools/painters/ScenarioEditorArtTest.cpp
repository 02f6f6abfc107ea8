// The scenario editor's pictures as the build wrote them into the game folder, read back the way
// the editor reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "scenario_editor/frame/ScenarioToolbarSets.h"
#include "tests/tools/painters/SheetReadBack.h"
#include "tools/drawing/Palette.h"

using platform::Surface;

namespace {

TEST(ScenarioEditorArt, ToolbarsHoldOneDistinctPicturePerButtonTheSameInEveryRow) {
    for (int number = 1; number <= 15; ++number) {
        const SheetId sheet = ScenarioToolbarSheet(number);
        SCOPED_TRACE(SheetFileName(sheet));
        const ToolbarSet set = GetBitmapToolbarSet(number);
        const int images = GetToolbarImageCount(set);
        const Surface s = ReadBack(sheet);
        ASSERT_EQ(s.GetSize(), (platform::Size{20 * images, 20}));
        EXPECT_EQ(s.GetPixel(0, 0) & platform::kRgbMask, platform::kWhite);
        std::set<std::vector<platform::Color>> seen;
        for (int cell = 0; cell < images; ++cell) {
            const auto pixels = CellPixels(s, sheet, cell);
            EXPECT_GT(Drawn(pixels, platform::kWhite), 10) << cell;
            EXPECT_TRUE(seen.insert(pixels).second) << "cell " << cell << " repeats another";
        }
        // Row 0's bitmap of the same set, picture by picture.
        const SheetId first = ScenarioToolbarSheet((number - 1) % 3 + 1);
        const Surface firstRow = ReadBack(first);
        for (int cell = 0; cell < images; ++cell) {
            EXPECT_TRUE(CellPixels(s, sheet, cell) == CellPixels(firstRow, first, cell)) << cell;
        }
    }
    // The button shared by every set keeps its picture: the last one of the small set is the
    // Organization highlight, drawn the same in the complete set.
    const auto small = ReadBack(ScenarioToolbarSheet(1));
    const auto complete = ReadBack(ScenarioToolbarSheet(3));
    EXPECT_EQ(CellPixels(small, ScenarioToolbarSheet(1), 20),
              CellPixels(complete, ScenarioToolbarSheet(3), 33));
}

TEST(ScenarioEditorArt, OrgTreeImagesWearTheirRowsSideColours) {
    for (int game = 0; game < 5; ++game) {
        const SheetId sheet = OrgTreeSheet(game);
        SCOPED_TRACE(SheetFileName(sheet));
        const Surface s = ReadBack(sheet);
        ASSERT_EQ(s.GetSize(), (platform::Size{180, 18}));
        for (int side = 0; side < 2; ++side) {
            const auto pixels = CellPixels(s, sheet, 8 + side);
            const platform::Color colour = art::kRowSides[game].side[side] & platform::kRgbMask;
            EXPECT_NE(std::find(pixels.begin(), pixels.end(), colour), pixels.end()) << side;
        }
    }
}

TEST(ScenarioEditorArt, ProgramIconsAreKeyedAndDrawn) {
    for (auto [sheet, side] :
         {std::pair{SheetId::kScenarioIconLg, 32}, std::pair{SheetId::kScenarioIconSm, 16}}) {
        SCOPED_TRACE(SheetFileName(sheet));
        const Surface s = ReadBack(sheet);
        ASSERT_EQ(s.GetSize(), (platform::Size{side, side}));
        EXPECT_EQ(s.GetPixel(0, 0) & platform::kRgbMask, kSheetKey);
        const int drawn = Drawn(CellPixels(s, sheet, 0), kSheetKey);
        EXPECT_GT(drawn, side * side / 3);
        EXPECT_LT(drawn, side * side);
    }
}

}  // namespace
