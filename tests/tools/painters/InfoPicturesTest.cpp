// The hex information area's generated pictures: they fit the area's positions, hold every
// cell the demo's order of battle asks for, and are art, not stand-ins.
#include "tools/painters/InfoPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tools/AssetGenerator.h"
#include "tools/Diagnostic.h"

namespace {

using platform::Rect;
using platform::Size;
using platform::Surface;

Surface Painted(SheetId sheet) {
    std::string error;
    Surface s = MakeSheet(sheet, false, false, &error);
    EXPECT_FALSE(s.IsEmpty()) << error;
    return s;
}

TEST(InfoPictures, SizesFitTheAreasPositions) {
    const Size unit = GetSheet(SheetId::kInfoUnitbox).cell;
    const Size leader = GetSheet(SheetId::kInfoLeaderbox).cell;
    const Size plate = SheetSize(SheetId::kInfoUnitname);
    const Rect unitBox = Rect::FromSize(0, 0, unit.width, unit.height);
    const Rect leaderBox = Rect::FromSize(0, 0, leader.width, leader.height);
    // Portrait, the two plates, the formation line and the facing symbol inside a unit box.
    EXPECT_TRUE(unitBox.Contains(Rect::FromSize(10, 3, 66, 74)));
    EXPECT_TRUE(unitBox.Contains(Rect::FromSize(2, 76, plate.width, 2 * plate.height)));
    EXPECT_TRUE(unitBox.Contains(Rect{112, 98, unit.width, 116}));
    EXPECT_GT(unit.width - 96, 80);
    // Face, plates and facing symbol inside a leader box.
    EXPECT_TRUE(leaderBox.Contains(Rect::FromSize(24, 6, 48, 60)));
    EXPECT_TRUE(leaderBox.Contains(Rect::FromSize(2, 76, plate.width, 2 * plate.height)));
    EXPECT_TRUE(leaderBox.Contains(Rect::FromSize(68, 84, 32, 32)));
    // Boxes, arrows and terrain fit the strips: 188 wide, 125 high.
    EXPECT_LE(unit.width, 188);
    EXPECT_LE(unit.height, 125);
    EXPECT_EQ(SheetSize(SheetId::kInfoShiftUpU).width + SheetSize(SheetId::kInfoShiftDownU).width,
              188);
    EXPECT_LE(
        SheetSize(SheetId::kInfoShiftLeftU).height + SheetSize(SheetId::kInfoShiftRightU).height,
        125);
    EXPECT_LE(SheetSize(SheetId::kInfoTerrainV).width, 188);
    EXPECT_LE(SheetSize(SheetId::kInfoTerrainH).height, 125);
    EXPECT_EQ(SheetSize(SheetId::kInfoBlankboxV).width, 188);
    EXPECT_EQ(SheetSize(SheetId::kInfoBlankboxH).height, 125);
    // The terrain text's table, 9 to 112, lies inside the horizontal picture.
    EXPECT_GE(SheetSize(SheetId::kInfoTerrainH).width, 112);
}

TEST(InfoPictures, EveryCellTheDemoAsksForLiesInsideItsSheet) {
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/main.oob");
    COrderOfBattle oob;
    ASSERT_TRUE(oob.Read(in));
    CUnitList units;
    oob.CollectUnits(units);
    int leaders = 0;
    for (const auto& item : units) {
        const COobNode* node = item.m_item;
        const int p = node->GetPicture();
        const int side = node->m_side;
        if (node->GetType() == kOobLeader) {
            ++leaders;
            EXPECT_FALSE(CellRect(SheetId::kInfoLeaders, p).IsEmpty()) << node->GetName().str();
            // Anonymous and hidden stand-ins of the default faces.
            EXPECT_FALSE(CellRect(SheetId::kInfoAnon, p % 11 + 12 * side + 1).IsEmpty());
            EXPECT_FALSE(CellRect(SheetId::kInfoAnon, 12 * side).IsEmpty());
        } else {
            EXPECT_FALSE(CellRect(SheetId::kInfoUnits, p).IsEmpty()) << node->GetName().str();
        }
    }
    EXPECT_GT(leaders, 0);
    EXPECT_EQ(SheetCellCount(SheetId::kInfoUnknown), 2);
}

TEST(InfoPictures, PortraitsFollowTheOrderOfBattleAndAreNoStandIns) {
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/main.oob");
    COrderOfBattle oob;
    ASSERT_TRUE(oob.Read(in));
    ReadInfoPortraits(oob);
    // One picture of each side and kind that the demo uses: the cells differ.
    CUnitList units;
    oob.CollectUnits(units);
    std::vector<int> samples;
    std::vector<std::pair<int, int>> seen;  // (side, kind)
    for (const auto& item : units) {
        const COobNode* node = item.m_item;
        if (node->GetType() == kOobLeader) {
            continue;
        }
        const std::pair<int, int> key{node->m_side, node->GetType() * 10 + node->GetArm()};
        // Pictures are shared across kinds only where the data shares them (wagons: 0).
        if (std::find(seen.begin(), seen.end(), key) == seen.end() &&
            std::find(samples.begin(), samples.end(), node->GetPicture()) == samples.end()) {
            seen.push_back(key);
            samples.push_back(node->GetPicture());
        }
    }
    ASSERT_GE(samples.size(), 3u);
    const Surface sheet = Painted(SheetId::kInfoUnits);
    auto cell = [&](int p) {
        const Rect r = CellRect(SheetId::kInfoUnits, p);
        Surface out(r.Width(), r.Height());
        out.Blit(out.Bounds(), sheet, r);
        return out;
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            EXPECT_FALSE(cell(samples[i]).SamePixels(cell(samples[j])))
                << samples[i] << " " << samples[j];
        }
    }
    for (int i = static_cast<int>(SheetId::kInfoBlankboxH);
         i <= static_cast<int>(SheetId::kInfoShiftRightX); ++i) {
        const SheetId id = static_cast<SheetId>(i);
        const Surface s = Painted(id);
        for (int c = 0; c < SheetCellCount(id); ++c) {
            const Rect r = CellRect(id, c);
            EXPECT_FALSE(DecodeDiagnostic(s.GetPixel(r.right - 1, r.bottom - 1)).has_value())
                << GetSheet(id).fileName << " " << c;
        }
    }
}

}  // namespace
