#include "game/shared/UnitListBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "display/surfaces/MaskedBitmap.h"
#include "engine/OrderOfBattle.h"
#include "engine/StackEntry.h"
#include "game/shared/UnitEntryListBox.h"
#include "platform/testing/Screenshot.h"
#include "tests/platform/HeadlessFixture.h"

using platform::Rgb;

namespace {

constexpr std::uint32_t kMounted = kFormationFlag;  // also column and limbered

void ReadUnits(COrderOfBattle& oob) {
    std::ifstream in(std::string(SUITE_TEST_DIR) + "/units.oob");
    ASSERT_TRUE(oob.Read(in));
}

CStackEntry Entry(const COrderOfBattle& oob, const char* path, int facing, std::uint32_t flags) {
    CStackEntry entry(oob.FindByPath(path));
    EXPECT_NE(entry.m_unit, nullptr) << path;
    entry.m_facing = facing;
    entry.m_flags = flags;
    return entry;
}

// A symbol sheet of 12 x 9 cells in which pixel row y of cell c has colour (c, y, 100); its
// top-left pixel is the transparent key, which no other pixel has.
platform::Surface NumberedSheet() {
    platform::Surface sheet(12 * 32, 9 * 32);
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            sheet.SetPixel(x, y, Rgb((y / 32) * 12 + x / 32, y % 32, 100));
        }
    }
    sheet.SetPixel(0, 0, Rgb(255, 0, 255));
    return sheet;
}

}  // namespace

TEST(UnitListBoxTest, KindCells) {
    COrderOfBattle oob;
    ReadUnits(oob);
    struct Case {
        const char* path;
        int facing;
        std::uint32_t flags;
        bool graphical;
        bool sea;
        int cell;
    };
    const Case cases[] = {
        // Leaders: side 0 draws s = 1, side 1 s = 0.
        {"1.1", 1, 0, true, false, 3},
        {"1.1", 1, kMounted, true, false, 1},
        {"1.1", 1, 0, false, false, 85},
        {"2.1", 1, 0, true, false, 2},
        {"2.1", 1, kMounted, true, false, 0},
        {"2.1", 1, kMounted, false, false, 84},
        // Supply wagons.
        {"3", 1, 0, true, false, 9},
        {"4", 1, 0, true, false, 8},
        {"4", 1, 0, false, false, 86},
        // Guns: the ship cell at sea in both modes.
        {"1.6", 1, 0, true, true, 42},
        {"1.6", 1, 0, false, true, 42},
        {"1.6", 1, kMounted, true, false, 13},
        {"1.6", 1, 0, false, false, 7},
        // Infantry: down-left (facing 8) in line is 48 + 3.
        {"1.2", 8, 0, false, false, 51},
        {"1.2", 32, kMounted, false, false, 59},
        {"1.2", 64, 0, false, false, 48},  // no facing counts as index 0
        {"1.2", 8, 0, true, false, 5},
        {"1.2", 8, kMounted, true, false, 17},
        {"2.2", 8, 0, true, false, 4},
        {"2.2", 8, kMounted, true, false, 16},
        {"1.2", 8, kRoutedFlag, true, false, 19},
        {"1.2", 8, kRoutedFlag | kMounted, false, false, 87},
        // Cavalry.
        {"1.3", 2, kMounted, false, false, 67},
        {"1.3", 1, 0, false, false, 60},
        {"1.3", 1, kMounted, true, false, 15},
        {"1.3", 1, 0, true, false, 21},
        {"2.3", 1, kMounted, true, false, 14},
        {"2.3", 1, 0, true, false, 20},
        // Foot and horse artillery.
        {"1.4", 4, kMounted, false, false, 80},
        {"1.4", 4, 0, false, false, 74},
        {"1.5", 16, 0, false, false, 76},
        {"1.4", 1, kMounted, true, false, 13},
        {"1.5", 1, 0, true, true, 7},  // guns at sea concern guns only
    };
    for (const Case& c : cases) {
        const CStackEntry entry = Entry(oob, c.path, c.facing, c.flags);
        EXPECT_EQ(CUnitListBox::KindCell(entry, c.graphical, c.sea), c.cell)
            << c.path << " facing " << c.facing << " flags " << c.flags << " graphical "
            << c.graphical << " sea " << c.sea;
    }
    EXPECT_EQ(CUnitListBox::KindCell(CStackEntry(), true, true), 0);
}

class UnitListDrawingTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ReadUnits(m_oob);
        ASSERT_TRUE(m_host.Create({"Host", {0, 0, 300, 200}, platform::kStyleVisible, nullptr, 0}));
        m_host.SetBackground(platform::kWhite);
    }
    void TearDown() override {
        CUnitListBox::SetSymbolSheet(nullptr);
        m_host.Destroy();
    }
    platform::Color At(const platform::Window& w, int x, int y) {
        const platform::Point p = w.ClientToScreen({x, y});
        return App().GetScreen().GetPixel(p.x, p.y) & platform::kRgbMask;
    }

    COrderOfBattle m_oob;
    platform::Window m_host;
};

TEST_F(UnitListDrawingTest, IconsOverlaysGreyAndSelection) {
    const CMaskedBitmap sheet(NumberedSheet());
    CUnitListBox::SetSymbolSheet(&sheet);
    CStackList entries;
    AppendStackEntry(entries, Entry(m_oob, "1.2", 8, kDisruptedFlag | kLostLeadersFlag));
    AppendStackEntry(entries, Entry(m_oob, "2.1", 1, kDisruptedFlag));  // a leader: no overlay
    AppendStackEntry(entries, Entry(m_oob, "1.3", 2, kMounted));
    // Greys every line from the third on.
    struct GreyList : CUnitEntryListBox {
        using CUnitEntryListBox::CUnitEntryListBox;
        bool IsGreyed(int index) const override { return index >= 2; }
    };
    GreyList list(entries);
    FreeStackEntryList(entries);  // the list keeps copies
    ASSERT_TRUE(list.CreateControl(m_host, 5, {10, 10, 250, 120}, "", platform::kControlTabStop));
    list.AddNames();
    list.AddString("no entry");  // a fourth line without an entry stays blank
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetString(1), "Gen. Beta");
    EXPECT_EQ(list.GetEntry(-1), list.GetEntry(2));
    EXPECT_EQ(list.GetEntry(3), nullptr);
    list.SetCurSel(1);
    Pump();
    ASSERT_TRUE(platform::SaveWindowShot(App(), m_host, ScreenshotPath("unit-list.png")));

    const platform::Rect line0 = list.GetItemRect(0);
    EXPECT_EQ(line0.Height(), 14);
    // Pixel row k of a line shows row k + 9 of the kind cell, k + 10 of an overlay's.
    const int y = line0.top + 3;
    EXPECT_EQ(At(list, line0.left + 2, y), Rgb(5, 12, 100));     // kind icon: infantry, side 0
    EXPECT_EQ(At(list, line0.left + 30, y), Rgb(100, 13, 100));  // disrupted, at left 27 - 7
    EXPECT_EQ(At(list, line0.left + 48, y), Rgb(99, 13, 100));   // no leaders, 18 further
    // Line 1: a disrupted leader shows no overlay, and its selection inverts only the text part.
    const platform::Rect line1 = list.GetItemRect(1);
    EXPECT_EQ(At(list, line1.left + 2, line1.top + 3), Rgb(2, 12, 100));
    EXPECT_EQ(At(list, line1.left + 30, line1.top + 1), platform::kBlack);  // inverted white
    // Line 2 is grey: some pixel of its text is grey, none black.
    const platform::Rect line2 = list.GetItemRect(2);
    bool grey = false;
    for (int x = line2.left + 30; x < line2.right; ++x) {
        for (int yy = line2.top; yy < line2.bottom; ++yy) {
            const platform::Color c = At(list, x, yy);
            grey = grey || c == Rgb(128, 128, 128);
            EXPECT_NE(c, platform::kBlack);
        }
    }
    EXPECT_TRUE(grey);
    // Line 3 has no entry: blank.
    const platform::Rect line3 = list.GetItemRect(3);
    for (int x = line3.left; x < line3.right; ++x) {
        EXPECT_EQ(At(list, x, line3.top + 7), platform::kWhite);
    }

    // Symbols by facing after the toggle: cavalry mounted facing 2 is 66 + 1.
    list.ToggleIcons();
    Pump();
    EXPECT_EQ(At(list, line2.left + 2, line2.top + 3), Rgb(67, 12, 100));
}

TEST_F(UnitListDrawingTest, NoSheetDrawsNoIcons) {
    CStackList entries;
    AppendStackEntry(entries, Entry(m_oob, "1.2", 8, kDisruptedFlag));
    CUnitEntryListBox list(entries);
    FreeStackEntryList(entries);
    ASSERT_TRUE(list.CreateControl(m_host, 5, {10, 10, 250, 120}, "", 0));
    list.AddNames();
    Pump();
    const platform::Rect line0 = list.GetItemRect(0);
    EXPECT_EQ(At(list, line0.left + 2, line0.top + 3), platform::kWhite);
}
