// The scrolling window through a derived class that writes down what it is asked to do.
#include "display/windows/ScrollWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/HeadlessFixture.h"

using namespace platform;

namespace {

// Stands in for a real view: the drawing hooks write their name and distance into a list instead
// of touching pixels. The base class still does the clamping, the positions and the choice between
// shifting and redrawing, so the list shows which way it chose, in what order and by how many
// pixels.
class CountingScrollWindow : public CScrollWindow {
public:
    std::vector<std::string> calls;

    // The bar's messages, as the platform delivers them.
    using CScrollWindow::OnHScroll;
    using CScrollWindow::OnVScroll;

    // The distance is in pixels and has the sign of the contents' movement, which is opposite to
    // the view's: one step right with a step of 10 gives -10.
    void ShiftContentsX(int d) override { calls.push_back("shiftX " + std::to_string(d)); }
    void ShiftContentsY(int d) override { calls.push_back("shiftY " + std::to_string(d)); }
    void RepaintStripX(int d) override { calls.push_back("stripX " + std::to_string(d)); }
    void RepaintStripY(int d) override { calls.push_back("stripY " + std::to_string(d)); }
    void Redraw() override { calls.push_back("redraw"); }
};

using Calls = std::vector<std::string>;

}  // namespace

// Puts a recording scroll window into a visible frame, with horizontal steps of 10 pixels up to
// position 20 and vertical steps of 5 up to 30. Tests bring it to a known position with StartAt,
// act through a method or through simulated mouse and time, and compare the recorded calls and the
// final positions. Input and time sent through the backend take effect once Pump has run.
class ScrollWindowTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_frame.Create({"Frame", {0, 0, 640, 480}, kStyleVisible}));
        // The style is passed as 0, so the styles found on the window later were added by its own
        // creation. The frame must exist first, as it is the parent.
        ASSERT_TRUE(m_window.Create({"", {20, 20, 320, 220}, 0, &m_frame}));
        // Horizontal again, as the map does: the vertical bar narrows the client area.
        m_window.SetHorzScroll(10, 20);
        m_window.SetVertScroll(5, 30);
        m_window.SetHorzScroll(10, 20);
        Pump();
    }

    // Puts the view at (x, y) without any drawing and forgets the calls.
    void StartAt(int x, int y) {
        m_window.SetScrollPosX(x);
        m_window.SetScrollPosY(y);
        // Cleared last, so that the list holds only what the test itself causes.
        m_window.calls.clear();
    }

    // Declared before its child window, so it is destroyed after it.
    Window m_frame;
    CountingScrollWindow m_window;
};

TEST_F(ScrollWindowTest, CreationAddsItsStyleAndSetsTheBars) {
    const unsigned style = m_window.GetStyle();
    EXPECT_TRUE(m_window.IsChild());
    EXPECT_NE(style & kStyleVisible, 0u);
    EXPECT_NE(style & kStyleHScroll, 0u);
    EXPECT_NE(style & kStyleVScroll, 0u);
    EXPECT_NE(style & kStyleClientEdge, 0u);
    EXPECT_EQ(m_window.GetScrollBar(ScrollBarKind::kHorizontal).GetMax(), 20);
    EXPECT_EQ(m_window.GetScrollBar(ScrollBarKind::kVertical).GetMax(), 30);
    // The page is what fits of the client area once both bars stand.
    const Rect client = m_window.GetClientRect();
    // Whole steps only: a client width of 297 with a step of 10 gives a page of 29.
    EXPECT_EQ(m_window.GetHorzPage(), client.Width() / 10);
    EXPECT_EQ(m_window.GetVertPage(), client.Height() / 5);
}

TEST_F(ScrollWindowTest, ScrollToTakesTheCheapestWay) {
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        bool alternative;
        Calls calls;
        int endX, endY;
    };
    // Distances are steps times pixels, after clamping. From row 5 to 9 the contents move 4 * 5 =
    // 20 up; from column 18 to 99 the target is cut to 20, which leaves 2 * 10 = 20 to the left.
    // One axis shifts and then repaints the strip laid bare, while two axes or alternative
    // scrolling redraw everything.
    const Case cases[] = {
        {"same", 5, 5, 5, 5, false, {}, 5, 5},
        {"one down", 5, 5, 5, 6, false, {"shiftY -5", "stripY -5"}, 5, 6},
        {"one up", 5, 5, 5, 4, false, {"shiftY 5", "stripY 5"}, 5, 4},
        {"one right", 5, 5, 6, 5, false, {"shiftX -10", "stripX -10"}, 6, 5},
        {"one left", 5, 5, 4, 5, false, {"shiftX 10", "stripX 10"}, 4, 5},
        {"rows only", 5, 5, 5, 9, false, {"shiftY -20", "stripY -20"}, 5, 9},
        {"columns only", 5, 5, 2, 5, false, {"shiftX 30", "stripX 30"}, 2, 5},
        {"both", 5, 5, 6, 6, false, {"redraw"}, 6, 6},
        {"negative", 3, 5, -5, 5, false, {"shiftX 30", "stripX 30"}, 0, 5},
        {"negative at 0", 0, 0, -1, -1, false, {}, 0, 0},
        {"beyond the end", 18, 5, 99, 5, false, {"shiftX -20", "stripX -20"}, 20, 5},
        {"alternative", 5, 5, 5, 6, true, {"redraw"}, 5, 6},
        {"alternative, one axis", 5, 5, 9, 5, true, {"redraw"}, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, because the window is shared by the cases and would keep the setting
        // of the one before.
        m_window.SetAlternativeScrolling(c.alternative);
        StartAt(c.fromX, c.fromY);
        m_window.ScrollTo(c.toX, c.toY);
        EXPECT_EQ(m_window.calls, c.calls);
        EXPECT_EQ(m_window.GetScrollX(), c.endX);
        EXPECT_EQ(m_window.GetScrollY(), c.endY);
        // The bars have their own position, which must follow the window's even where the target
        // was clamped.
        EXPECT_EQ(m_window.GetScrollPos(ScrollBarKind::kHorizontal), c.endX);
        EXPECT_EQ(m_window.GetScrollPos(ScrollBarKind::kVertical), c.endY);
    }
}

TEST_F(ScrollWindowTest, ScrollCodesStopAtBothEnds) {
    // A step of 20 instead of 5 makes the page about a quarter as long, so that a page down from 3
    // can stop short of the maximum of 30.
    m_window.SetVertScroll(20, 30);
    const int page = m_window.GetVertPage();
    ASSERT_GT(page, 1);
    // Line and page from the top and the bottom, top and bottom ends, end of scroll.
    struct Case {
        int from;
        ScrollCode code;
        int pos;
        int end;
    };
    // The position counts for the thumb codes alone: 17 is taken as it is and 99 is cut to 30. The
    // end of a scroll carries 3 here and still leaves the view at 12.
    const Case cases[] = {
        {0, ScrollCode::kLineUp, 0, 0},           {30, ScrollCode::kLineDown, 0, 30},
        {3, ScrollCode::kPageUp, 0, 0},           {3, ScrollCode::kPageDown, 0, 3 + page},
        {29, ScrollCode::kPageDown, 0, 30},       {12, ScrollCode::kTop, 0, 0},
        {12, ScrollCode::kBottom, 0, 30},         {12, ScrollCode::kThumbTrack, 17, 17},
        {12, ScrollCode::kThumbPosition, 99, 30}, {12, ScrollCode::kEndScroll, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 100 + static_cast<int>(c.code));
        StartAt(0, c.from);
        m_window.OnVScroll(c.code, c.pos);
        EXPECT_EQ(m_window.GetScrollY(), c.end);
    }
    // A window whose maximum is 0 never scrolls.
    m_window.SetVertScroll(5, -3);
    // A negative maximum is raised to 0, which leaves position 0 as the only one.
    EXPECT_EQ(m_window.GetVertMax(), 0);
    m_window.calls.clear();
    m_window.LineDown();
    EXPECT_TRUE(m_window.calls.empty());
    EXPECT_EQ(m_window.GetScrollY(), 0);
}

TEST_F(ScrollWindowTest, APageOfStepZeroIsZero) {
    m_window.SetVertScroll(0, 30);
    // A step of 0 cannot divide the client height, so the page is defined as 0.
    EXPECT_EQ(m_window.GetVertPage(), 0);
    m_window.SetVertScroll(400, 30);
    // One step of 400 pixels is taller than the client area, and the whole-number division gives
    // 0.
    EXPECT_EQ(m_window.GetVertPage(), 0);
    m_window.SetVertScroll(5, 30);
    EXPECT_GT(m_window.GetVertPage(), 0);
}

TEST_F(ScrollWindowTest, ASmallerMaximumPullsThePositionWithoutDrawing) {
    // Both positions lie beyond the new maxima of 4 and 7, so both have to be pulled back.
    StartAt(15, 25);
    m_window.SetHorzScroll(10, 4);
    m_window.SetVertScroll(5, 7);
    EXPECT_EQ(m_window.GetScrollX(), 4);
    EXPECT_EQ(m_window.GetScrollY(), 7);
    EXPECT_EQ(m_window.GetScrollPos(ScrollBarKind::kHorizontal), 4);
    EXPECT_TRUE(m_window.calls.empty());
}

TEST_F(ScrollWindowTest, DraggingTheThumbScrollsAtEveryMove) {
    StartAt(0, 0);
    const Rect client = m_window.GetClientScreenRect();
    // The vertical bar lies right of the client area, its thumb just below the up arrow.
    const int barX = client.right + ScrollBar::kThickness / 2;
    // Three pixels below the arrow is inside the thumb only while the view stands at row 0, which
    // is why the test starts there.
    const Point thumb{barX, client.top + ScrollBar::kThickness + 3};
    Backend().MouseDown(thumb);
    Pump();
    int last = 0;
    for (int dy : {20, 45, 90}) {
        Backend().MouseMove({barX, thumb.y + dy});
        Pump();
        EXPECT_GT(m_window.GetScrollY(), last) << dy;
        last = m_window.GetScrollY();
    }
    // Three moves with a shift and a strip each. Pressing the button on the thumb has added no
    // call.
    EXPECT_EQ(m_window.calls.size(), 6u);
    Backend().MouseUp({barX, thumb.y + 90});
    Pump();
    EXPECT_EQ(m_window.GetScrollY(), last);
}

TEST_F(ScrollWindowTest, AutoScrollMovesOneStepPerTickTowardTheEdgeTouched) {
    struct Case {
        Point cursor;
        int dx;
        int dy;
    };
    // The screen is 640 by 480, and only its outermost pixels count: (1, 1) and (638, 478) scroll
    // nothing. In a corner one edge wins, in the order left, top, right, bottom: (639, 0) goes up,
    // but (639, 479) goes right.
    const Case cases[] = {
        {{0, 0}, -1, 0},    {{0, 479}, -1, 0},  {{639, 479}, 1, 0}, {{639, 0}, 0, -1},
        {{320, 0}, 0, -1},  {{320, 479}, 0, 1}, {{639, 240}, 1, 0}, {{1, 1}, 0, 0},
        {{638, 478}, 0, 0}, {{320, 240}, 0, 0},
    };
    m_window.SetAutoScroll(true);
    EXPECT_FALSE(m_window.GetScrollBar(ScrollBarKind::kHorizontal).IsVisible());
    EXPECT_FALSE(m_window.GetScrollBar(ScrollBarKind::kVertical).IsVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
        // Starts away from both ends, so that a step in either direction has room.
        StartAt(10, 15);
        Backend().MouseMove(c.cursor);
        Pump();
        Backend().AdvanceTime(CScrollWindow::kAutoScrollPeriod);
        Pump();
        EXPECT_EQ(m_window.GetScrollX(), 10 + c.dx);
        EXPECT_EQ(m_window.GetScrollY(), 15 + c.dy);
    }
    // A second in which the timer could not fire gives one step, not twenty.
    StartAt(10, 15);
    Backend().MouseMove({0, 240});
    Backend().AdvanceTime(1000);
    Pump();
    EXPECT_EQ(m_window.GetScrollX(), 9);
    // While the bars are hidden, new ranges leave them hidden.
    m_window.SetHorzScroll(10, 25);
    EXPECT_FALSE(m_window.GetScrollBar(ScrollBarKind::kHorizontal).IsVisible());
    // Off: the bars come back with the ranges and positions of now, and the timer stops.
    m_window.SetAutoScroll(false);
    EXPECT_TRUE(m_window.GetScrollBar(ScrollBarKind::kHorizontal).IsVisible());
    EXPECT_TRUE(m_window.GetScrollBar(ScrollBarKind::kVertical).IsVisible());
    EXPECT_EQ(m_window.GetScrollBar(ScrollBarKind::kHorizontal).GetMax(), 25);
    EXPECT_EQ(m_window.GetScrollPos(ScrollBarKind::kHorizontal), 9);
    EXPECT_EQ(m_window.GetScrollPos(ScrollBarKind::kVertical), 15);
    // The pointer still rests on the left edge, so a timer left running would move the view on
    // from 9.
    Backend().AdvanceTime(500);
    Pump();
    EXPECT_EQ(m_window.GetScrollX(), 9);
}

TEST_F(ScrollWindowTest, TheTableCursorShowsOverTheClientArea) {
    // The two cursors differ in colour and hot spot, so the comparison can tell which one is
    // shown.
    const Cursor move(Surface(4, 4, Rgb(1, 2, 3)), {0, 0}, kWhite);
    const Cursor fire(Surface(4, 4, Rgb(3, 2, 1)), {2, 2}, kWhite);
    m_window.SetTableCursor(0, move);
    m_window.SetTableCursor(1, fire);
    const Point inside = m_window.ClientToScreen({30, 30});
    Backend().MouseMove(inside);
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), move);
    // Shown now: the new one appears at once.
    m_window.SelectCursor(1);
    // No Pump in between: the change must not wait for the next mouse message.
    EXPECT_EQ(Backend().GetShownCursor(), fire);
    EXPECT_EQ(m_window.GetCursorIndex(), 1);
    // Not shown (the pointer is over the frame): the choice waits for the next move inside.
    Backend().MouseMove({600, 400});
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), Cursor::Arrow());
    m_window.SelectCursor(0);
    // The index changes at once, but the frame's arrow must stay while the pointer is outside the
    // scroll window.
    EXPECT_EQ(Backend().GetShownCursor(), Cursor::Arrow());
    EXPECT_EQ(m_window.GetCursorIndex(), 0);
    Backend().MouseMove(inside);
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), move);
    // Indexes beyond the table are ignored.
    m_window.SelectCursor(2);
    EXPECT_EQ(m_window.GetCursorIndex(), 0);
}
