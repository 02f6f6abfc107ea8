// A headless program: a map drawn from the generated ground sheet into a surface window,
// scrolled through its bars by lines, pages and the thumb. After every scroll the screen must
// show what the offscreen surface holds, and that must equal a full redraw at the new place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/MapSurfaceDC.h"
#include "display/windows/HexGeometryWindow.h"
#include "engine/HexMap.h"
#include "platform/testing/Screenshot.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

namespace {

// The smallest renderer over the window chain: each hex its ground cell and its outline, a
// rectangle at a time, as the terrain layer will do it.
class GroundView : public CHexGeometryWindow {
public:
    explicit GroundView(const CHexMap* map)
        : CHexGeometryWindow(map), m_ground(GetSheet(SheetId::kGround100).fileName) {
        m_ground.SetColorKey();
    }

    // Sets the ranges as the map does: horizontal, vertical, then horizontal again.
    void SetRanges() {
        for (int pass = 0; pass < 3; ++pass) {
            const Size visible = GetVisibleCount();
            if (pass != 1) {
                SetHorzScroll(GetColumnPitch(), GetMap()->GetWidth() - visible.width);
            } else {
                SetVertScroll(GetRowPitch(), GetMap()->GetHeight() - visible.height);
            }
        }
    }

    // Draws the map-pixel rectangle into the work surface.
    void Render(const Rect& r) {
        const Region clip(r);
        PushMapClipRegion(&clip, true);
        {
            CMapSurfaceDC dc(*this, true);
            dc.FillRect(r, kBlack);
        }
        const CHexRange range = GetHexRange(r.left, r.top, r.Width(), r.Height());
        const SheetSpec& sheet = GetSheet(SheetId::kGround100);
        for (int c = range.m_firstColumn; c < range.m_firstColumn + range.m_columnCount; ++c) {
            for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
                const int level = std::clamp(GetMap()->GetElevation(c, row), 0, 13);
                const Rect cell =
                    CellRect(SheetId::kGround100, level * sheet.perRow + HexVariant(c, row, 6));
                const Point centre = GetHexCenter(c, row);
                const Rect dst =
                    Rect::FromSize(centre.x - cell.Width() / 2, centre.y - cell.Height() / 2,
                                   cell.Width(), cell.Height());
                BlitToSurface(dst, m_ground, cell, true, true);
            }
        }
        {
            CMapSurfaceDC dc(*this, true);
            dc.SetPen(Pen::Solid(Rgb(70, 60, 40)));
            for (int c = range.m_firstColumn; c < range.m_firstColumn + range.m_columnCount; ++c) {
                for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
                    const CHexOutline o = GetOutlinePolyline(c, row);
                    dc.Polyline({o.m_points.data(), static_cast<std::size_t>(o.m_count)});
                }
            }
        }
        PushMapClipRegion(nullptr, true);
    }

    void Redraw() override {
        Render(GetViewRect());
        PresentAll();
    }
    // The uncovered strip is drawn before the base presents it.
    void ShiftContentsX(int d) override {
        CHexGeometryWindow::ShiftContentsX(d);
        const Rect client = GetClientRect();
        const Rect strip = d <= 0 ? Rect{client.right + d, 0, client.right, client.bottom}
                                  : Rect{0, 0, d, client.bottom};
        Render(strip.Offset(GetScrollPixelX(), GetScrollPixelY()));
    }
    void ShiftContentsY(int d) override {
        CHexGeometryWindow::ShiftContentsY(d);
        const Rect client = GetClientRect();
        const Rect strip = d <= 0 ? Rect{0, client.bottom + d, client.right, client.bottom}
                                  : Rect{0, 0, client.right, d};
        Render(strip.Offset(GetScrollPixelX(), GetScrollPixelY()));
    }

    bool HasGround() const { return m_ground.HasSurface(); }

private:
    CBitmapSurface m_ground;
};

}  // namespace

class ScrollingProgramTest : public DisplayTest {
protected:
    Size ScreenSize() const override { return {640, 480}; }

    void SetUp() override {
        DisplayTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
        // Rolling hills: levels 0 to 13 across the map.
        m_map.Reset();
        ASSERT_TRUE(m_map.Resize(40, 30));
        for (int c = 0; c < 40; ++c) {
            for (int r = 0; r < 30; ++r) {
                const int level = (c / 3 + r / 4 + (c * r) % 3) % 14;
                m_map.GetHexForEdit(c, r)->m_elevation = level;
            }
        }
        m_view = std::make_unique<GroundView>(&m_map);
        ASSERT_TRUE(m_view->HasGround());
        ASSERT_TRUE(m_view->Create({"", {10, 10, 630, 470}, 0, &m_frame}));
        m_view->SetRanges();
        m_view->Redraw();
        Pump();
    }

    // The screen's client area equals the work surface's view, and that equals a full redraw.
    void ExpectScreenShowsTheSurface(const char* step) {
        SCOPED_TRACE(step);
        Pump();
        const Rect client = m_view->GetClientRect();
        const Surface& work = *m_view->GetWorkSurface();
        const Surface offscreen = work.Crop(client);
        const Surface screen = App().GetScreen().Crop(m_view->GetClientScreenRect());
        EXPECT_TRUE(screen.SamePixels(offscreen));
        m_view->Render(m_view->GetViewRect());
        EXPECT_TRUE(work.Crop(client).SamePixels(offscreen));
    }

    CHexMap m_map;
    std::unique_ptr<GroundView> m_view;
};

TEST_F(ScrollingProgramTest, LinesPagesAndTheThumbKeepTheScreenInStep) {
    const Rect client = m_view->GetClientScreenRect();
    const Point down{client.right + 8, client.bottom - 8};
    const Point right{client.right - 8, client.bottom + 8};
    ExpectScreenShowsTheSurface("start");
    // Lines: the arrows of both bars.
    for (int i = 0; i < 3; ++i) {
        Backend().Click(down);
        Backend().Click(right);
    }
    Pump();
    EXPECT_EQ(m_view->GetScrollX(), 3);
    EXPECT_EQ(m_view->GetScrollY(), 3);
    ExpectScreenShowsTheSurface("lines");
    // A page: the track under the thumb.
    Backend().Click({client.right + 8, client.bottom - 24});
    Pump();
    EXPECT_EQ(m_view->GetScrollY(), std::min(3 + m_view->GetVertPage(), m_view->GetVertMax()));
    ExpectScreenShowsTheSurface("page");
    // The thumb of the horizontal bar dragged back to the left, and the vertical one up.
    const ScrollBar& bar = m_view->GetScrollBar(ScrollBarKind::kHorizontal);
    const Rect track{client.left, client.bottom, client.right, client.bottom + 16};
    const Rect thumb = bar.ThumbRect(track, ScrollBarKind::kHorizontal, m_view->GetScrollX());
    const Point grip{(thumb.left + thumb.right) / 2, thumb.top + 8};
    Backend().MouseDown(grip);
    Backend().MouseMove({grip.x - 20, grip.y});
    Pump();
    ExpectScreenShowsTheSurface("thumb dragged");
    Backend().MouseMove({grip.x - 400, grip.y});
    Backend().MouseUp({grip.x - 400, grip.y});
    Pump();
    EXPECT_EQ(m_view->GetScrollX(), 0);
    ExpectScreenShowsTheSurface("thumb released");
    // A jump along both axes redraws, and the keys' line scrolls follow.
    m_view->ScrollTo(5, 2);
    m_view->LineUp();
    m_view->LineRight();
    ExpectScreenShowsTheSurface("jump");
    const std::filesystem::path preview =
        std::filesystem::path(SUITE_DATA_DIR).parent_path() / "preview";
    std::filesystem::create_directories(preview);
    std::string error;
    EXPECT_TRUE(SaveScreenshot(App(), (preview / "surface-window-scroll.png").string(), &error))
        << error;
}
