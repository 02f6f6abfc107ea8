// The game's status bar: its panes, the position text and the control-state pictures drawn from
// the large symbol sheet.
#include "game/frame/GameStatusBar.h"

#include <gtest/gtest.h>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/MaskedBitmap.h"
#include "display/windows/TerrainWindow.h"
#include "engine/HexMap.h"
#include "platform/testing/Screenshot.h"
#include "tests/platform/HeadlessFixture.h"

#ifndef SUITE_DATA_DIR
// Without a directory from the build, the pictures are looked for relative to the directory the
// test is run from.
#define SUITE_DATA_DIR "."
#endif

// Holds a frame, its status bar and a terrain window that is made on demand. The bar works from
// the terrain window it was handed, so a test can look at it both before LoadSheet, with no sheet,
// and after it.
class GameStatusBarTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
        ASSERT_TRUE(m_frame.Create({"frame", {0, 0, 640, 480}, 0, nullptr, 0}));
        m_frame.Show(true);
        ASSERT_TRUE(m_bar.Create(m_frame, 59393));
        m_bar.Show(true);
        Pump();
    }
    void TearDown() override {
        // The bar lets go of the terrain window before that window is destroyed, so it is not left
        // pointing at a dead one. The frame goes last because the terrain window is its child.
        m_bar.SetSymbolWindow(nullptr);
        m_terrain.reset();
        m_frame.Destroy();
    }

    // The sheet is the map window's: it exists while a terrain window does.
    void LoadSheet() {
        m_terrain = std::make_unique<CTerrainWindow>(&m_map);
        ASSERT_TRUE(m_terrain->Create({"", {0, 0, 64, 64}, platform::kStyleChild, &m_frame}));
        ASSERT_NE(m_terrain->GetSymbolMask(), nullptr);
        m_bar.SetSymbolWindow(m_terrain.get());
    }
    // The bar as the screen shows it in `state`.
    platform::Surface Shot(int state) {
        m_bar.SetControlIcon(state);
        // The pending repaint has to run before the screen is cropped, or the picture would still
        // show the previous state.
        Pump();
        return App().GetScreen().Crop(m_bar.GetClientScreenRect());
    }

    platform::Window m_frame;
    CGameStatusBar m_bar;
    CHexMap m_map;
    std::unique_ptr<CTerrainWindow> m_terrain;
};

TEST_F(GameStatusBarTest, PanesAndThePositionText) {
    EXPECT_EQ(m_bar.GetPaneCount(), 2);
    const platform::Rect pane0 = m_bar.GetPaneRect(0);
    const platform::Rect pane1 = m_bar.GetPaneRect(1);
    // The first pane takes the room the position pane leaves in the 640 pixel frame. The position
    // pane may lose up to 9 pixels of its nominal width.
    EXPECT_LT(pane0.right, pane1.left);
    EXPECT_GT(pane0.Width(), 400);
    EXPECT_LE(pane1.Width(), CGameStatusBar::kPositionPaneWidth);
    EXPECT_GT(pane1.Width(), CGameStatusBar::kPositionPaneWidth - 10);
    m_bar.SetPosition(12, 7);
    EXPECT_EQ(m_bar.GetPaneText(1), "(12, 7)");
    m_bar.SetPosition(-1, -1);
    EXPECT_EQ(m_bar.GetPaneText(1), "(-1, -1)");
}

TEST_F(GameStatusBarTest, EachControlStateDrawsItsCellAtTheRightOfTheFirstPane) {
    m_frame.SetText("Turn 1");
    m_bar.SetText("Turn 1 of 12, June 17, 1775, 3:00 PM, American Movement Phase");
    // Without the sheet nothing is drawn, whatever the state.
    const platform::Surface plain = Shot(0);
    for (int state = 1; state <= 4; ++state) {
        EXPECT_TRUE(Shot(state).SamePixels(plain)) << state;
    }
    LoadSheet();
    // State 0 draws nothing even with the sheet present, so the plain picture serves as the
    // background for the comparisons below.
    EXPECT_TRUE(Shot(0).SamePixels(plain));
    const CMaskedBitmap& sheet = *m_terrain->GetSymbolMask();
    const platform::Rect pane = m_bar.GetPaneRect(0);
    // The cell sits flush with the pane's right edge and is centred on its height. In a pane 20
    // high with its top at 2, the square starts at 2 + 10 - 16 = -4, so its upper rows fall
    // outside the picture and are not compared.
    const platform::Rect square =
        platform::Rect::FromSize(pane.right - 32, pane.top + pane.Height() / 2 - 16, 32, 32);
    // States 3 and 4 take their cells in the opposite order: 105 comes before 104.
    const struct {
        int state;
        int cell;
    } cases[] = {{1, 102}, {2, 103}, {3, 105}, {4, 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(CGameStatusBar::IconCell(c.state), c.cell);
        const platform::Surface shot = Shot(c.state);
        // The sheet has 12 cells of 32 pixels in a row: cell 102 is column 6, row 8, so it starts
        // at (192, 256).
        const int cellX = (c.cell % 12) * 32;
        const int cellY = (c.cell / 12) * 32;
        int opaque = 0;
        int wrong = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                // A pixel keeps its plain colour unless an opaque sheet pixel covers it, so a
                // drawing that strayed outside the square or filled its transparent part would be
                // counted as wrong.
                platform::Color want = plain.GetPixel(x, y) & platform::kRgbMask;
                if (square.Contains(platform::Point{x, y})) {
                    const int sx = cellX + x - square.left;
                    const int sy = cellY + y - square.top;
                    // The mask is set where the sheet is transparent.
                    if ((sheet.GetMask().GetPixel(sx, sy) & platform::kRgbMask) == 0) {
                        want = sheet.GetImage().GetPixel(sx, sy) & platform::kRgbMask;
                        ++opaque;
                    }
                }
                wrong += (shot.GetPixel(x, y) & platform::kRgbMask) != want ? 1 : 0;
            }
        }
        // Without this check an entirely transparent or clipped cell would match the plain bar and
        // pass.
        EXPECT_GT(opaque, 20);
        EXPECT_EQ(wrong, 0);
    }
    std::string error;
    m_bar.SetControlIcon(1);
    EXPECT_TRUE(
        platform::SaveWindowShot(App(), m_bar, ScreenshotPath("status_bar_local.png"), &error))
        << error;
}
