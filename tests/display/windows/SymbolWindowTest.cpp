// The symbol layer's mouse rules, scrolling to a hex, view changes and the overview thumbnail.
#include "display/windows/SymbolWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/surfaces/BitmapSurface.h"
#include "display/windows/MemberCallback.h"
#include "tests/display/TerrainFixture.h"

using namespace platform;

namespace {

// Writes down which callback was called.
struct Calls {
    // Calls are kept in the order they came. The tests compare the whole vector, so a missing,
    // extra or swapped call fails.
    std::vector<std::string> log;
    int HexChanged() { return Add("hex"); }
    int DoubleClick() { return Add("double"); }
    int RightClick() { return Add("right"); }
    int AltRightClick() { return Add("alt-right"); }
    int LeftRelease() { return Add("release"); }
    // The handlers share this and return its 0, which gives them the int result the callback slots
    // are filled with.
    int Add(const char* name) {
        log.emplace_back(name);
        return 0;
    }
};

}  // namespace

class SymbolWindowTest : public TerrainTest {
protected:
    // Builds a window over a clear map of 6 columns and 4 rows and fills the five callback slots
    // with handlers that write to m_calls.
    std::unique_ptr<TestMapWindow> MakeClickWindow() {
        fixture::SetTerrainRows(m_map, {"      ", "      ", "      ", "      "});
        auto w = MakeWindow();
        using S = CSymbolWindow::Callback;
        w->SetCallback(S::kHexChanged, NewMemberCallback(&m_calls, &Calls::HexChanged));
        w->SetCallback(S::kDoubleClick, NewMemberCallback(&m_calls, &Calls::DoubleClick));
        w->SetCallback(S::kRightClick, NewMemberCallback(&m_calls, &Calls::RightClick));
        w->SetCallback(S::kAltRightClick, NewMemberCallback(&m_calls, &Calls::AltRightClick));
        w->SetCallback(S::kLeftRelease, NewMemberCallback(&m_calls, &Calls::LeftRelease));
        return w;
    }
    // The screen point of a hex's centre.
    static Point At(TestMapWindow& w, int column, int row) {
        // Hex centres are in map pixels, so the scroll offset comes off before the conversion. The
        // backend's mouse calls take screen points.
        const Point offset = w.GetScrollOffset();
        const Point c = w.GetHexCenter(column, row);
        return w.ClientToScreen({c.x - offset.x, c.y - offset.y});
    }

    // The callbacks hold a pointer to this member. It outlives the windows because they are locals
    // of the test body, destroyed before the fixture.
    Calls m_calls;
};

TEST_F(SymbolWindowTest, ClicksFollowTheFiveMouseRules) {
    auto w = MakeClickWindow();
    // A click on the hot spot calls nothing.
    Backend().Click(At(*w, 0, 0));
    // Input is only queued by the backend calls; the log and hot spot are read after Pump has
    // delivered it.
    Pump();
    EXPECT_TRUE(m_calls.log.empty());
    EXPECT_EQ(w->GetHotSpot(), (CHexLocation{0, 0}));
    // Press on one hex, release on another.
    Backend().MouseDown(At(*w, 2, 1));
    Backend().MouseMove(At(*w, 3, 2));
    Backend().MouseUp(At(*w, 3, 2));
    Pump();
    // The press moves the hot spot to (2, 1) and reports "hex"; letting go on (3, 2) reports
    // "release". The hot spot stays at the press, while the last clicked hex is where the button
    // came up.
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"hex", "release"}));
    EXPECT_EQ(w->GetHotSpot(), (CHexLocation{2, 1}));
    EXPECT_EQ(w->GetLastClickedHex(), (CHexLocation{3, 2}));
    // A release without a press in the window.
    m_calls.log.clear();
    Backend().MouseUp(At(*w, 4, 2));
    Pump();
    EXPECT_TRUE(m_calls.log.empty());
    // Alt with the right button.
    Backend().Click(At(*w, 1, 1), MouseButton::kRight, kModAlt);
    // The same button without Alt must reach the other slot, so the two clicks are logged as
    // "alt-right" and then "right".
    Backend().Click(At(*w, 1, 2), MouseButton::kRight);
    Pump();
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"alt-right", "right"}));
    EXPECT_EQ(w->GetLastClickedHex(), (CHexLocation{1, 2}));
}

TEST_F(SymbolWindowTest, FollowMouseMovesTheHotSpotUntilTheNextPress) {
    auto w = MakeClickWindow();
    w->SetFollowMouse(true);
    // The hot spot starts at (0, 0), so each of the three moves enters a new hex. Pumping inside
    // the loop handles them one by one and gives three "hex" calls.
    for (int column = 1; column <= 3; ++column) {
        Backend().MouseMove(At(*w, column, 1));
        Pump();
    }
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"hex", "hex", "hex"}));
    EXPECT_EQ(w->GetHotSpot(), (CHexLocation{3, 1}));
    // This press lands on the current hot spot and ends follow mode. The move to column 4 must
    // therefore leave the hot spot at (3, 1).
    Backend().MouseDown(At(*w, 3, 1));
    Backend().MouseMove(At(*w, 4, 1));
    Pump();
    EXPECT_FALSE(w->IsFollowMouse());
    EXPECT_EQ(w->GetHotSpot(), (CHexLocation{3, 1}));
    // The second press of a double click only sets the button and calls its callback.
    Backend().MouseUp(At(*w, 4, 1));
    Backend().Click(At(*w, 0, 3));
    Pump();
    // Drops what the first click logged, so that the second press is judged alone. No time is
    // advanced between the two, which keeps them a double click.
    m_calls.log.clear();
    Backend().MouseDown(At(*w, 0, 3));
    Pump();
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"double"}));
    // No release has been sent after the second press, so the button still counts as down.
    EXPECT_TRUE(w->IsButtonDown());
}

TEST_F(SymbolWindowTest, ACallbackSlotLeftEmptyIsSkipped) {
    auto w = MakeClickWindow();
    // An empty slot must silence the call without stopping the work: the hot spot still moves to
    // (2, 2).
    w->SetCallback(CSymbolWindow::Callback::kHexChanged, nullptr);
    Backend().Click(At(*w, 2, 2));
    Pump();
    EXPECT_TRUE(m_calls.log.empty());
    EXPECT_EQ(w->GetHotSpot(), (CHexLocation{2, 2}));
}

TEST_F(SymbolWindowTest, SmoothScrollingStepsColumnsThenRows) {
    m_map.Reset();
    // The map must be larger than the window on both axes, or centring hex (20, 18) would need no
    // scrolling.
    ASSERT_TRUE(m_map.Resize(40, 40));
    auto w = MakeWindow();
    w->SetSmoothScroll(true);
    w->m_shifts.clear();
    // Starting at the origin makes the number of steps on each axis equal to the target position.
    // The shifts are cleared again afterwards so this jump is not counted.
    w->ScrollTo(0, 0);
    w->m_shifts.clear();
    w->ScrollToHex(20, 18, true);
    const Point target = w->GetCenteringScroll(20, 18);
    // Both targets must be positive: zero would leave an axis untested, and a negative value would
    // turn into a huge vector size below.
    ASSERT_GT(target.x, 0);
    ASSERT_GT(target.y, 0);
    // A column step is logged as 1 and a row step as 2. A target of (3, 2) would give 1, 1, 1, 2,
    // 2.
    std::vector<int> expected(static_cast<std::size_t>(target.x), 1);
    expected.insert(expected.end(), static_cast<std::size_t>(target.y), 2);
    EXPECT_EQ(w->m_shifts, expected);
    EXPECT_EQ(w->GetScrollX(), target.x);
    EXPECT_EQ(w->GetScrollY(), target.y);
}

TEST_F(SymbolWindowTest, ChangingTheViewKeepsTheMiddleHexOrCentresTheHotSpot) {
    m_map.Reset();
    ASSERT_TRUE(m_map.Resize(60, 60));
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        auto w = MakeWindow(500, 400);
        w->MoveHotSpot(4, 5);
        // Scrolling to (20, 20) takes the view away from the hot spot at (4, 5), so the two rules
        // lead to different positions.
        w->ScrollTo(20, 20);
        // Taken before the view changes, because the number of visible hexes depends on the view.
        // With 10 by 8 visible the middle is (25, 24).
        const Size before = w->GetVisibleCount();
        const CHexLocation middle{20 + before.width / 2, 20 + before.height / 2};
        w->ChangeViewMode(kView3DZoomOut, keep);
        EXPECT_EQ(w->GetViewMode(), kView3DZoomOut);
        const Size after = w->GetVisibleCount();
        const CHexLocation expected = keep ? middle : CHexLocation{4, 5};
        // Half the new visible count is taken off to put the hex in the middle, with 0 as the
        // lower limit. Hot spot column 4 with 20 visible columns would give -6, so the scroll is
        // 0.
        const Point want{std::max(0, expected.m_column - after.width / 2),
                         std::max(0, expected.m_row - after.height / 2)};
        EXPECT_EQ(w->GetScrollX(), want.x);
        EXPECT_EQ(w->GetScrollY(), want.y);
    }
}

TEST_F(SymbolWindowTest, BusyWaitMovesTheHeadlessClockByItsSpan) {
    const std::uint64_t before = App().Now();
    // The headless clock moves inside the call itself; no Pump is needed before reading it.
    CSymbolWindow::BusyWait(80);
    EXPECT_EQ(App().Now(), before + 80);
}

TEST_F(SymbolWindowTest, TheThumbnailIsKeptForItsSizeAndSamplesTheHalfSheets) {
    fixture::SetTerrainRows(m_map, {"wf x", "  rt", "w  w"});
    auto w = MakeWindow();
    Surface target(200, 200);
    DrawContext dc(target);
    w->DrawOverview(dc, 40, 30);
    // Stops here on failure, since the next step writes through the pointer.
    ASSERT_NE(w->GetOverview(), nullptr);
    // A mark survives a second request of the same size, not another size or a free.
    w->GetOverview()->GetDC().SetPixel({1, 1}, Rgb(1, 2, 3));
    w->DrawOverview(dc, 40, 30);
    EXPECT_EQ(w->GetOverview()->GetSurface().GetPixel(1, 1), Rgb(1, 2, 3));
    // Asking for 44 and then 40 again shows that a single size is kept: a cache of both would
    // bring the marked picture back.
    w->DrawOverview(dc, 44, 30);
    w->DrawOverview(dc, 40, 30);
    EXPECT_NE(w->GetOverview()->GetSurface().GetPixel(1, 1), Rgb(1, 2, 3));
    // The rebuilt picture has lost the mark, so it is set again before the free is tested.
    w->GetOverview()->GetDC().SetPixel({1, 1}, Rgb(1, 2, 3));
    w->FreeOverview();
    EXPECT_EQ(w->GetOverview(), nullptr);
    w->DrawOverview(dc, 40, 30);
    EXPECT_NE(w->GetOverview()->GetSurface().GetPixel(1, 1), Rgb(1, 2, 3));
    // Block (4, 12) of hex (0, 1) (Clear, level 0), moved 2 down in an odd block column: the
    // ground cell's centre of its variant in the half-size sheet.
    const CBitmapSurface ground("Map/2DGround50.bmp");
    // The variant is asked of the window, so the expected pixel follows whichever picture the hex
    // takes. For variant 2 the column is (2 * 38 + 19) / 2 + 1 = 48.
    const int v = w->HexVariant(0, 1, 6);
    EXPECT_EQ(target.GetPixel(5, 13), ground.GetSurface().GetPixel((v * 38 + 19) / 2 + 1, 9));
    // The last block row reaches the bottom edge and stops there.
    const Surface& thumbnail = w->GetOverview()->GetSurface();
    // In a picture 30 pixels high the last line is y = 29. A black pixel there would mean that the
    // blocks stopped short.
    for (int x = 0; x < 40; ++x) {
        EXPECT_NE(thumbnail.GetPixel(x, 29), kBlack) << x;
    }
}
