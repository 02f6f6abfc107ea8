// The jump map: its size from the map's proportions, the overview it shows and refreshes, the
// clicked point in map pixels, Escape.
#include "display/info/JumpDialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"
#include "tests/display/TerrainFixture.h"

using namespace platform;

// The expected sizes fit a column counted as five sixths of a row, with fractions cut off: 80 x
// 120 at 480 high gives 480 * 80 * 5 / (120 * 6) = 266 wide. Where the width of 640 is the tighter
// limit, the height follows from it: 200 x 100 gives 640 * 100 * 6 / (200 * 5) = 384.
TEST(JumpDialogSize, FollowsTheMapsProportionsWithinTheScreen) {
    struct Case {
        int columns;
        int rows;
        Size size;
    };
    const Case cases[] = {
        {50, 40, {250, 240}},   // too tall for 640: 480 high, 500 wide, then halved
        {80, 120, {266, 480}},  // tall; no reduction while the rows reach 72
        {80, 60, {399, 360}},   // three quarters
        {200, 100, {640, 384}},
        // Flat and narrow maps would give a side of 0 or 1: the minimum holds.
        {1000, 1, {640, 64}},
        {1, 1000, {64, 480}},
        {0, 0, {200, 240}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CJumpDialog::ComputeWindowSize(c.columns, c.rows), c.size)
            << c.columns << " x " << c.rows;
    }
}

// The frame sits off the middle of the screen, so a dialog centred on the screen instead of on its
// parent would fail the position checks.
class JumpDialogTest : public TerrainTest {
protected:
    Size ScreenSize() const override { return {800, 600}; }

    void SetUp() override {
        TerrainTest::SetUp();
        m_frame.Move({20, 10, 700, 560});
    }

    // The client area of the open dialog as the screen shows it.
    Surface ClientShot(Dialog& d) {
        // Queued painting has to reach the screen before it is copied, or the shot would show an
        // earlier state.
        App().ProcessPending();
        const Surface screen = App().GetScreen();
        const Rect client = d.GetClientScreenRect();
        Surface out(client.Width(), client.Height());
        out.Blit({0, 0, client.Width(), client.Height()}, screen, client);
        return out;
    }

    // What the map window draws for a thumbnail of that size.
    static Surface Overview(TestMapWindow& w, Size size) {
        // Drawn afresh from the window's present state, hot spot included, so a reference made
        // before a change no longer serves after it.
        Surface s(size.width, size.height);
        DrawContext dc(s);
        w.DrawOverviewWithView(dc, size.width, size.height);
        return s;
    }
};

TEST_F(JumpDialogTest, OpensCentredAtItsSizeAndShowsTheOverview) {
    m_map.Resize(50, 40);
    auto w = MakeWindow();
    DialogDriver driver;
    std::optional<Rect> rect;
    std::string caption;
    bool sameAsOverview = false;
    // DoModal returns only once the dialog has ended, so the callback is set up beforehand and
    // inspects the open dialog. Its findings go into locals that are checked afterwards.
    driver.OnceDialog("JumpDialog", [&](Dialog& d) {
        rect = d.GetRect();
        caption = d.GetText();
        const Surface shot = ClientShot(d);
        sameAsOverview = shot.SamePixels(Overview(*w, d.GetClientRect().GetSize()));
        d.EndDialog(kIdCancel);
    });
    CJumpDialog dialog(CJumpDialog::kTemplateName, &m_frame, w.get());
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // Empty if the callback did not run; the checks below dereference it.
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->GetSize(), (Size{250, 240}));
    const Rect parent = m_frame.GetWindowRect();
    EXPECT_EQ(rect->left, parent.left + parent.Width() / 2 - 125);
    EXPECT_EQ(rect->top, parent.top + parent.Height() / 2 - 120);
    EXPECT_EQ(caption, "Jump Dialog");
    EXPECT_TRUE(sameAsOverview);
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(JumpDialogTest, TheTimerRedrawsTheOverviewEverySecond) {
    m_map.Resize(50, 40);
    auto w = MakeWindow();
    DialogDriver driver;
    bool before = false;
    bool notYet = false;
    bool after = false;
    driver.OnceDialog("JumpDialog", [&](Dialog& d) {
        const Size client = d.GetClientRect().GetSize();
        before = ClientShot(d).SamePixels(Overview(*w, client));
        // The hot spot moves under the open dialog; nothing paints the dialog but its timer.
        w->SetHotSpot(40, 30);
        // One millisecond short of the period, the dialog must still show the old hot spot while
        // the reference already has the new one. The next millisecond completes the second and
        // brings the repaint.
        Backend().AdvanceTime(999);
        notYet = !ClientShot(d).SamePixels(Overview(*w, client));
        Backend().AdvanceTime(1);
        after = ClientShot(d).SamePixels(Overview(*w, client));
        d.EndDialog(kIdCancel);
    });
    CJumpDialog dialog(CJumpDialog::kTemplateName, &m_frame, w.get());
    dialog.DoModal();
    EXPECT_TRUE(before);
    EXPECT_TRUE(notYet);
    EXPECT_TRUE(after);
}

TEST_F(JumpDialogTest, AClickGivesTheMapPointInTheCurrentView) {
    m_map.Resize(80, 120);
    for (int mode : {kView2DNormal, kView3DNormal}) {
        auto w = MakeWindow(300, 220, mode);
        DialogDriver driver;
        Rect client;
        driver.OnceDialog("JumpDialog", [&](Dialog& d) {
            client = d.GetClientScreenRect();
            // The right and bottom edges lie just outside the rectangle, so the last pixel that
            // can be clicked is one less on each axis.
            Backend().Click({client.right - 1, client.bottom - 1});
        });
        CJumpDialog dialog(CJumpDialog::kTemplateName, &m_frame, w.get());
        ASSERT_EQ(dialog.DoModal(), kIdOk) << mode;
        const Point p = dialog.GetClickedPoint();
        const int width = w->GetMapPixelWidth();
        const int height = w->GetMapPixelHeight();
        // The click is scaled from client to map pixels and rounded down. The product is taken in
        // 64 bits so that it cannot overflow before the division.
        EXPECT_EQ(p.x, static_cast<int>(std::int64_t{client.Width() - 1} * width / client.Width()));
        EXPECT_EQ(p.y,
                  static_cast<int>(std::int64_t{client.Height() - 1} * height / client.Height()));
        // One client pixel stands for width / client.Width() map pixels, so the last one must land
        // within about that distance of the map's far edge.
        EXPECT_GT(p.x, width - width / client.Width() - 2) << mode;
        EXPECT_GT(p.y, height - height / client.Height() - 2) << mode;
        // The frame jumps there.
        w->JumpToPoint(p);
        EXPECT_EQ(w->GetHotSpot(), (CHexLocation{79, 119})) << mode;
    }
}

TEST_F(JumpDialogTest, AFlatMapStillGetsAWindowToClick) {
    m_map.Resize(1000, 1);
    auto w = MakeWindow();
    DialogDriver driver;
    Rect rect;
    driver.OnceDialog("JumpDialog", [&](Dialog& d) {
        rect = d.GetRect();
        const Rect client = d.GetClientScreenRect();
        // Halfway across 1000 columns must give column 500, although the map's own proportions
        // would leave the window less than one pixel high.
        Backend().Click({client.left + client.Width() / 2, client.top});
    });
    CJumpDialog dialog(CJumpDialog::kTemplateName, &m_frame, w.get());
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(rect.GetSize(), (Size{640, 64}));
    EXPECT_EQ(w->HexFromPixel(dialog.GetClickedPoint().x, 0).m_column, 500);
}

TEST_F(JumpDialogTest, EscapeCancelsWithoutAPoint) {
    m_map.Resize(50, 40);
    auto w = MakeWindow();
    DialogDriver driver;
    driver.OnceDialog("JumpDialog", [&](Dialog&) { Backend().PressKey(Key::kEscape); });
    CJumpDialog dialog(CJumpDialog::kTemplateName, &m_frame, w.get());
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // A click in the top left corner could give this point too, so a caller has to go by the
    // result of DoModal and not by the point.
    EXPECT_EQ(dialog.GetClickedPoint(), (Point{0, 0}));
}
