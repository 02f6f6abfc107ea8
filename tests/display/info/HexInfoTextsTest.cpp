// The texts of the demo battles' units and leaders against the boxes of the hex information area
// that show them: every one must fit whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "display/info/HexInfoArea.h"
#include "engine/StackEntry.h"
#include "tests/display/HexInfoFixture.h"

namespace {

class HexInfoTextsTest : public HexInfoTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HexInfoTest::SetUp();
        WritePictures();
        const std::string folder = std::string(SUITE_SOURCE_DIR) + "/data";
        m_battle.SetDataFolder(folder);
        std::ifstream in(folder + "/" + GetParam());
        ASSERT_TRUE(m_battle.ReadBattle(in, true)) << GetParam();
    }

    // Each text drawn since the log was cleared that is wider than its rectangle, with the hex.
    static void ExpectTextsFit(const CHexInfoArea& area, CHexLocation hex, int& checked) {
        for (const CHexInfoArea::TextRecord& r : area.GetTextLog()) {
            ++checked;
            EXPECT_LE(r.width, r.rect.Width())
                << '"' << r.text << "\" at " << hex.m_column << "," << hex.m_row;
        }
    }
};

TEST_P(HexInfoTextsTest, EveryUnitAndLeaderTextFitsItsBox) {
    // A strip tall enough for the largest stack of the demo battles.
    auto area = MakeArea(kInfoLeft, 188, 24 * infopics::kUnitBox.height);
    int checked = 0;
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            if (m_battle.GetStack(column, row) == nullptr) {
                continue;
            }
            const CHexLocation hex{column, row};
            Show(*area, hex);
            ExpectTextsFit(*area, hex, checked);
            // The alternate display, the right button held over the first box.
            area->ClearTextLog();
            Press(*area, {20, 20}, platform::MouseButton::kRight);
            ExpectTextsFit(*area, hex, checked);
            Release(*area, {20, 20}, platform::MouseButton::kRight);
        }
    }
    EXPECT_GT(checked, 100) << "the demo battle showed hardly any text";
}

INSTANTIATE_TEST_SUITE_P(DemoBattles, HexInfoTextsTest,
                         testing::Values("tarrow.scn", "corran.scn", "winter.scn"));

}  // namespace
