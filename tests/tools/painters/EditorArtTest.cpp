// The campaign editor's pictures as the build wrote them into the game folder, read back the way
// the editor reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "tests/tools/painters/SheetReadBack.h"
#include "tools/drawing/Palette.h"

using platform::Surface;

namespace {

bool Holds(const std::vector<platform::Color>& pixels, platform::Color c) {
    return std::find(pixels.begin(), pixels.end(), c & platform::kRgbMask) != pixels.end();
}

TEST(EditorArt, ToolbarAndIconStripsHaveTheirSizesAndDistinctDrawnCells) {
    struct Case {
        SheetId sheet;
        platform::Size size;
        int firstDrawn;  // cells before it are white
    };
    std::vector<Case> cases = {{SheetId::kCampaignToolbar, {220, 20}, 0}};
    for (int game = 0; game < 5; ++game) {
        cases.push_back({CampaignIconSheet(game), {150, 12}, 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(SheetFileName(c.sheet));
        const Surface s = ReadBack(c.sheet);
        ASSERT_EQ(s.GetSize(), c.size);
        // White is the mask colour the editor gives these pictures.
        EXPECT_EQ(s.GetPixel(0, 0) & platform::kRgbMask, platform::kWhite);
        std::set<std::vector<platform::Color>> seen;
        for (int cell = 0; cell < SheetCellCount(c.sheet); ++cell) {
            const auto pixels = CellPixels(s, c.sheet, cell);
            if (cell < c.firstDrawn) {
                EXPECT_EQ(Drawn(pixels, platform::kWhite), 0) << cell;
                continue;
            }
            EXPECT_GT(Drawn(pixels, platform::kWhite), 10) << cell;
            EXPECT_TRUE(seen.insert(pixels).second) << "cell " << cell << " repeats another";
        }
    }
}

TEST(EditorArt, ChoiceHeadingsWearTheirRowsSideColours) {
    // This game's row wears its counters' colours, side 0 then side 1.
    const SheetId own = CampaignIconSheet(1);
    const Surface s = ReadBack(own);
    EXPECT_TRUE(Holds(CellPixels(s, own, 1), art::kCounterSides[0]));
    EXPECT_TRUE(Holds(CellPixels(s, own, 2), art::kCounterSides[1]));
    EXPECT_FALSE(Holds(CellPixels(s, own, 1), art::kCounterSides[1]));
    // The rows differ in their headings only.
    std::set<std::vector<platform::Color>> headings;
    for (int game = 0; game < 5; ++game) {
        const SheetId sheet = CampaignIconSheet(game);
        const Surface strip = ReadBack(sheet);
        auto both = CellPixels(strip, sheet, 1);
        const auto side1 = CellPixels(strip, sheet, 2);
        both.insert(both.end(), side1.begin(), side1.end());
        headings.insert(both);
        EXPECT_EQ(CellPixels(strip, sheet, 4), CellPixels(s, own, 4)) << game;
    }
    EXPECT_EQ(headings.size(), 5u);
}

TEST(EditorArt, ProgramIconsAreKeyedAndDrawn) {
    for (auto [sheet, side] :
         {std::pair{SheetId::kCampeditIconLg, 32}, std::pair{SheetId::kCampeditIconSm, 16}}) {
        SCOPED_TRACE(SheetFileName(sheet));
        const Surface s = ReadBack(sheet);
        ASSERT_EQ(s.GetSize(), (platform::Size{side, side}));
        EXPECT_EQ(s.GetPixel(0, 0) & platform::kRgbMask, kSheetKey);
        // Mostly scroll, with its corners left clear.
        const int drawn = Drawn(CellPixels(s, sheet, 0), kSheetKey);
        EXPECT_GT(drawn, side * side / 2);
        EXPECT_LT(drawn, side * side);
    }
}

}  // namespace
