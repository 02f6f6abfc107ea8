/*
 * Checks how windows behave on a screen held in memory: geometry, painting, stacking, input,
 * focus, capture, scroll bars, cursors and captions. Tests place input in the backend, let Pump
 * deliver it, and then compare what a Probe recorded, or read pixels from the application's
 * screen. Direct calls such as Create, SetFocus or SetScrollRange take effect at once, so several
 * checks follow them with no Pump between. Rectangles are given as left, top, right, bottom, and a
 * child's rectangle is relative to its parent's client area.
 */
#include "platform/core/Window.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessFixture.h"

using namespace platform;

namespace {

// A window that fills its client area with one colour and writes down its input.
class Probe : public Window {
public:
    explicit Probe(Color fill = kWhite) : m_fill(fill) {}
    // One entry per event in order of arrival, such as "down 70,70 shift" or "key 37 repeat ctrl".
    // Mouse points are client coordinates, so the same screen point reads differently in each
    // window.
    std::vector<std::string> log;
    // The size last passed to OnSize. Tests read it straight after Create or a scroll bar change,
    // so the notification has to come from within those calls.
    Size size;
    int paints = 0;
    // Code and position of each vertical scroll report. The handler never calls SetScrollPos, so
    // the bar stays where a test put it.
    std::vector<std::pair<ScrollCode, int>> scrolls;
    Cursor cursor = Cursor::Arrow();

protected:
    void OnPaint(DrawContext& dc) override {
        ++paints;
        dc.FillRect(GetClientRect(), m_fill);
    }
    void OnSize(Size s) override { size = s; }
    void OnLeftDown(const MouseEvent& e) override { Note("down", e); }
    void OnLeftUp(const MouseEvent& e) override { Note("up", e); }
    void OnLeftDoubleClick(const MouseEvent& e) override { Note("double", e); }
    void OnRightDown(const MouseEvent& e) override { Note("right", e); }
    void OnKeyDown(const KeyEvent& e) override {
        // The suffix order is fixed, repeat before ctrl, because tests compare whole strings.
        // Shift and alt are not written for keys.
        log.push_back("key " + std::to_string(static_cast<int>(e.key)) +
                      (e.repeat ? " repeat" : "") + (e.modifiers & kModCtrl ? " ctrl" : ""));
    }
    void OnChar(const CharEvent& e) override {
        log.push_back(std::string("char ") + static_cast<char>(e.character));
    }
    void OnSetFocus() override { log.push_back("focus"); }
    void OnKillFocus() override { log.push_back("unfocus"); }
    void OnVScroll(ScrollCode code, int pos) override { scrolls.push_back({code, pos}); }
    // Answering false outside the client area leaves the choice to the window's own handling,
    // which the cursor test expects to be the arrow over a caption.
    bool OnSetCursor(HitArea area) override {
        if (area != HitArea::kClient) {
            return false;
        }
        Application::Current()->SetCursor(cursor);
        return true;
    }

private:
    // Shift is the only modifier written here, so a ctrl or alt click logs the same text as a
    // plain one.
    void Note(const char* what, const MouseEvent& e) {
        log.push_back(std::string(what) + " " + std::to_string(e.point.x) + "," +
                      std::to_string(e.point.y) + (e.modifiers & kModShift ? " shift" : ""));
    }
    Color m_fill;
};

constexpr Color kRed = Rgb(200, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 200);

}  // namespace

class WindowTest : public HeadlessTest {};

TEST_F(WindowTest, FramesClientAreasAndCoordinates) {
    Probe top;
    ASSERT_TRUE(
        top.Create({"Top", {100, 50, 400, 300}, kStyleCaption | kStyleFrame | kStyleVisible}));
    Rect client = top.GetClientScreenRect();
    // The frame takes 3 pixels on each side and the caption 18 more at the top: left 100 + 3 =
    // 103, top 50 + 3 + 18 = 71, right 400 - 3 = 397, bottom 300 - 3 = 297.
    EXPECT_EQ(client, (Rect{103, 71, 397, 297}));
    EXPECT_EQ(top.size, (Size{294, 226}));
    EXPECT_EQ(top.ClientToScreen({0, 0}), (Point{103, 71}));
    EXPECT_EQ(top.ScreenToClient({110, 80}), (Point{7, 9}));
    Probe child;
    ASSERT_TRUE(child.Create(
        {"", {10, 20, 60, 70}, kStyleChild | kStyleVisible | kStyleClientEdge, &top, 5}));
    // The child's place counts from the parent's client origin: 103 + 10 = 113 and 71 + 20 = 91.
    // Its client edge then takes 2 pixels per side, leaving 46 of 50.
    EXPECT_EQ(child.GetWindowRect(), (Rect{113, 91, 163, 141}));
    EXPECT_EQ(child.GetClientRect(), (Rect{0, 0, 46, 46}));
    EXPECT_EQ(top.FindChild(5), &child);
    EXPECT_EQ(top.FindChild(6), nullptr);
    EXPECT_EQ(child.GetTopLevel(), &top);
    // A child needs a parent that exists.
    Probe orphan;
    EXPECT_FALSE(orphan.Create({"", {0, 0, 5, 5}, kStyleChild, nullptr}));
    top.ShowMaximized();
    EXPECT_EQ(top.GetWindowRect(), (Rect{0, 0, 640, 480}));
    // Only the 18 pixels of caption lie above the client area now; a maximised window gives up the
    // 3 pixel frame.
    EXPECT_EQ(top.GetClientScreenRect().top, 18);
}

TEST_F(WindowTest, HidingAndMovingRepaintWhatComesIntoView) {
    Probe back(kBlue);
    Probe front(kRed);
    ASSERT_TRUE(back.Create({"Back", {0, 0, 300, 200}, kStyleFrame | kStyleVisible}));
    ASSERT_TRUE(front.Create({"Front", {100, 100, 200, 180}, kStyleFrame | kStyleVisible}));
    Pump();
    // The point (150, 150) lies in both windows, so its colour tells which one is in front. The
    // window created later starts on top.
    EXPECT_EQ(App().GetScreen().GetPixel(150, 150), kRed);
    int backPaints = back.paints;
    front.Show(false);
    Pump();
    // Exactly one more paint: the uncovered area must reach the window behind as a single repaint,
    // neither lost nor split.
    EXPECT_EQ(back.paints, backPaints + 1);
    EXPECT_EQ(App().GetScreen().GetPixel(150, 150), kBlue);
    front.Show(true);
    // Moved to {400, 300}, the 100 by 80 window covers (450, 350) and no longer touches (150,
    // 150).
    front.MoveTo({400, 300});
    Pump();
    EXPECT_EQ(App().GetScreen().GetPixel(150, 150), kBlue);
    EXPECT_EQ(App().GetScreen().GetPixel(450, 350), kRed);
    // The desktop shows where no window is.
    front.Destroy();
    Pump();
    EXPECT_EQ(App().GetScreen().GetPixel(450, 350), GetSystemColor(SystemColor::kDesktop));
    // A context kept past its window's end draws nothing.
    DrawContext late = back.GetDrawContext();
    back.Destroy();
    late.FillRect({0, 0, 50, 50}, kRed);
    // There is no Pump after Destroy, so the desktop must already be back at this point, and the
    // late red fill must not have reached it.
    EXPECT_EQ(App().GetScreen().GetPixel(10, 10), GetSystemColor(SystemColor::kDesktop));
}

TEST_F(WindowTest, ZOrderDecidesWhoGetsTheClickAndOwnedWindowsStayInFront) {
    Probe owner(kBlue);
    Probe owned(kRed);
    Probe other;
    ASSERT_TRUE(owner.Create({"Owner", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(owned.Create({"Owned", {50, 50, 150, 150}, kStyleVisible, &owner}));
    ASSERT_TRUE(other.Create({"Other", {100, 100, 400, 400}, kStyleVisible}));
    Backend().Click({120, 120});
    Pump();
    // The click hits the window created last: (120, 120) less its origin (100, 100) gives 20,20.
    EXPECT_EQ(other.log.back(), "up 20,20");
    // Raising the owner must take its owned window along and keep it in front. The same click then
    // lands in the owned window, at 120 - 50 = 70.
    owner.BringToTop();
    Backend().Click({120, 120});
    Pump();
    // Just the last three entries are compared, so anything logged before this click does not
    // matter. Focus has to arrive before the press that causes it.
    EXPECT_EQ(std::vector<std::string>(owned.log.end() - 3, owned.log.end()),
              (std::vector<std::string>{"focus", "down 70,70", "up 70,70"}));
    EXPECT_EQ(App().GetScreen().GetPixel(120, 120), kRed);
    // A click on a window behind brings it forward.
    Backend().Click({350, 350});
    Pump();
    EXPECT_EQ(App().GetWindowManager().GetTopLevels().front(), &other);
}

TEST_F(WindowTest, OwnedWindowsOutliveTheirOwner) {
    // Held by pointer so that the owner can be deleted while the window it owns is still alive; as
    // locals they would go in the opposite order.
    auto owner = std::make_unique<Probe>(kBlue);
    Probe owned(kRed);
    Probe other;
    ASSERT_TRUE(owner->Create({"Owner", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(owned.Create({"Owned", {50, 50, 150, 150}, kStyleVisible, owner.get()}));
    ASSERT_TRUE(other.Create({"Other", {100, 100, 400, 400}, kStyleVisible}));
    owner.reset();
    EXPECT_EQ(owned.GetParent(), nullptr);
    // Raising and clicking go on among the windows that are left.
    other.BringToTop();
    // The other window starts at 100, so this point still belongs to the owned one, at 60 - 50 =
    // 10.
    Backend().Click({60, 60});
    Pump();
    EXPECT_EQ(owned.log.back(), "up 10,10");
    // Hiding the active window must pass activation to one that remains, not to the deleted owner.
    owned.Show(false);
    EXPECT_EQ(App().GetWindowManager().GetActive(), &other);
}

TEST_F(WindowTest, DisabledWindowsAndTheirChildrenGetNoInput) {
    Probe top;
    Probe child;
    ASSERT_TRUE(top.Create({"Top", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(child.Create({"", {10, 10, 100, 100}, kStyleChild | kStyleVisible, &top}));
    top.Enable(false);
    // The child was never disabled itself; its answer takes the parent's state into account.
    EXPECT_FALSE(child.IsEnabled());
    Backend().Click({20, 20});
    // Setting the focus by call still works on a disabled window and logs "focus", but the click
    // and the key that are pumped afterwards must leave no trace.
    child.SetFocus();
    Backend().PressKey(Key::kA);
    Pump();
    EXPECT_EQ(child.log, (std::vector<std::string>{"focus"}));
    top.Enable(true);
    Backend().Click({20, 20});
    Pump();
    // There is no second "focus", because the child kept it from the earlier call and the click
    // has nothing to change.
    EXPECT_EQ(child.log, (std::vector<std::string>{"focus", "down 10,10", "up 10,10"}));
}

TEST_F(WindowTest, AnUnhandledContextMenuGoesToTheParent) {
    // Records the request in screen coordinates, which stay the same as it climbs, and lets a test
    // choose whether it stops here.
    struct Menus : public Probe {
        bool handles = false;
        bool OnContextMenu(Point screen) override {
            log.push_back("menu " + std::to_string(screen.x) + "," + std::to_string(screen.y));
            return handles;
        }
    };
    Menus top;
    Menus middle;
    Probe child;
    ASSERT_TRUE(top.Create({"Top", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(middle.Create({"", {10, 10, 200, 200}, kStyleChild | kStyleVisible, &top}));
    ASSERT_TRUE(child.Create({"", {10, 10, 100, 100}, kStyleChild | kStyleVisible, &middle}));
    const Point inside = child.ClientToScreen({5, 5});
    Pump();
    // Creation may have logged focus changes; with the logs cleared, the comparisons below see
    // menu requests alone. The right press itself is logged by the child.
    top.log.clear();
    middle.log.clear();
    Backend().Click(inside, MouseButton::kRight);
    Pump();
    const std::string at = std::to_string(inside.x) + "," + std::to_string(inside.y);
    EXPECT_EQ(middle.log, (std::vector<std::string>{"menu " + at}));
    EXPECT_EQ(top.log, (std::vector<std::string>{"menu " + at}));
    middle.handles = true;
    Backend().Click(inside, MouseButton::kRight);
    Pump();
    // Once the middle window answers true the request ends there: its log grows to two while the
    // top one stays at one.
    EXPECT_EQ(middle.log.size(), 2u);
    EXPECT_EQ(top.log.size(), 1u);
    // A left release opens no menu.
    Backend().Click(inside);
    Pump();
    EXPECT_EQ(middle.log.size(), 2u);
}

TEST_F(WindowTest, DoubleClicksNeedTimeAndPlace) {
    Probe w;
    ASSERT_TRUE(w.Create({"W", {0, 0, 200, 200}, kStyleVisible}));
    // Presses fall at 0, 300, 400, 500, 600, 1200 and 1300 ms. The second pairs with the first and
    // the fourth with the third; the fifth is single again, because a finished pair cannot serve
    // as the start of another.
    Backend().Click({10, 10});
    Backend().AdvanceTime(300);
    Backend().Click({11, 12}, MouseButton::kLeft, kModShift);  // close enough, soon enough
    Backend().AdvanceTime(100);
    Backend().Click({11, 12});  // a third press starts again
    Backend().AdvanceTime(100);
    Backend().Click({11, 12});
    Backend().AdvanceTime(100);
    Backend().Click({11, 12});
    Backend().AdvanceTime(600);
    Backend().Click({11, 12});  // too late for a pair
    Backend().AdvanceTime(100);
    Backend().Click({30, 12});  // too far
    Pump();
    std::vector<std::string> presses;
    for (const std::string& s : w.log) {
        // Releases and the focus change are dropped, leaving one entry per press. Calling rfind
        // with position 0 tests for a prefix.
        if (s.rfind("up", 0) != 0 && s != "focus") {
            presses.push_back(s);
        }
    }
    EXPECT_EQ(presses,
              (std::vector<std::string>{"down 10,10", "double 11,12 shift", "down 11,12",
                                        "double 11,12", "down 11,12", "down 11,12", "down 30,12"}));
}

TEST_F(WindowTest, KeysGoToTheFocusWithRepeatFlagAndModifiers) {
    Probe top;
    Probe a;
    Probe b;
    ASSERT_TRUE(top.Create({"Top", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(a.Create({"", {0, 0, 50, 50}, kStyleChild | kStyleVisible, &top}));
    ASSERT_TRUE(b.Create({"", {60, 0, 110, 50}, kStyleChild | kStyleVisible, &top}));
    a.SetFocus();
    Backend().KeyDown(Key::kLeft, kModCtrl);
    Backend().KeyDown(Key::kLeft, kModCtrl, true);
    Backend().Type("x");
    Pump();
    // The typed character came last and carried no modifiers, so the ctrl of the earlier keys must
    // be gone.
    EXPECT_EQ(App().GetModifiers(), 0u);
    // The keys were pumped before the focus moves, so they belong to the first child, whose log
    // closes with "unfocus".
    b.SetFocus();
    Backend().KeyDown(Key::kZ);
    Pump();
    EXPECT_EQ(a.log, (std::vector<std::string>{"focus", "key 37 ctrl", "key 37 repeat ctrl",
                                               "char x", "unfocus"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"focus", "key 90"}));
    // The state of the modifiers is the one of the event being handled.
    Backend().MouseDown({70, 10}, MouseButton::kRight, kModCtrl | kModAlt);
    Pump();
    EXPECT_EQ(App().GetModifiers(), kModCtrl | kModAlt);
    // Losing the focus window hands the focus to its parent.
    b.Destroy();
    EXPECT_TRUE(top.HasFocus());
}

TEST_F(WindowTest, CaptureKeepsTheMouseAndLosingItIsReported) {
    Probe top;
    Probe a;
    ASSERT_TRUE(top.Create({"Top", {0, 0, 300, 300}, kStyleVisible}));
    ASSERT_TRUE(a.Create({"", {0, 0, 50, 50}, kStyleChild | kStyleVisible, &top}));
    a.SetCapture();
    // The point is far outside the 50 by 50 child, yet it gets both press and release, with
    // coordinates beyond its own client area.
    Backend().Click({200, 200});
    Pump();
    EXPECT_EQ(a.log.back(), "up 200,200");
    a.ReleaseCapture();
    EXPECT_FALSE(a.HasCapture());
    Backend().Click({200, 200});
    Pump();
    EXPECT_EQ(top.log.back(), "up 200,200");
}

TEST_F(WindowTest, ScrollBarsShowOnlyWithARangeAndReportPresses) {
    Probe w;
    ASSERT_TRUE(w.Create({"W", {0, 0, 200, 200}, kStyleVisible | kStyleVScroll | kStyleHScroll}));
    // Both scroll styles are set, but without a range no bar takes space. With one, the vertical
    // bar takes 16 pixels: 200 - 16 = 184.
    EXPECT_EQ(w.size, (Size{200, 200}));
    w.SetScrollRange(ScrollBarKind::kVertical, 0, 10);
    EXPECT_EQ(w.size, (Size{184, 200}));
    // A position past the end is clamped to the range, here from 25 to 10.
    w.SetScrollPos(ScrollBarKind::kVertical, 25);
    EXPECT_EQ(w.GetScrollPos(ScrollBarKind::kVertical), 10);
    w.SetScrollPos(ScrollBarKind::kVertical, 4);
    w.ShowScrollBar(ScrollBarKind::kVertical, false);
    EXPECT_EQ(w.size, (Size{200, 200}));
    w.ShowScrollBar(ScrollBarKind::kVertical, true);
    // Hiding the bar must not lose its position.
    EXPECT_EQ(w.GetScrollPos(ScrollBarKind::kVertical), 4);
    // Arrows, the track and the thumb report; the bar itself moves only when told.
    Backend().Click({192, 5});    // the up arrow
    Backend().Click({192, 195});  // the down arrow
    Backend().Click({192, 180});  // the track below the thumb
    Pump();
    using S = std::pair<ScrollCode, int>;
    // The position stays 4 throughout because the window ignores the reports, and every release
    // adds an end report with position 0.
    EXPECT_EQ(w.scrolls, (std::vector<S>{{ScrollCode::kLineUp, 4},
                                         {ScrollCode::kEndScroll, 0},
                                         {ScrollCode::kLineDown, 4},
                                         {ScrollCode::kEndScroll, 0},
                                         {ScrollCode::kPageDown, 4},
                                         {ScrollCode::kEndScroll, 0}}));
    // Holding an arrow repeats it, after a delay.
    w.scrolls.clear();
    Backend().MouseDown({192, 195});
    Pump();
    Backend().AdvanceTime(400);
    Pump();
    Backend().AdvanceTime(50);
    Pump();
    Backend().MouseUp({192, 195});
    Pump();
    // The four are the press itself, a repeat after 400 ms, another 50 ms later, and the end
    // report on release.
    EXPECT_EQ(w.scrolls.size(), 4u);
    // Dragging the thumb reports while it moves, not only at the end.
    w.scrolls.clear();
    Rect thumb = w.GetScrollBar(ScrollBarKind::kVertical)
                     .ThumbRect({184, 0, 200, 200}, ScrollBarKind::kVertical, 4);
    // Grabbing the thumb 2 pixels below its top and moving to 40 below drags it 38 pixels. The
    // move to y = 500 leaves the window, and the position must stop at the maximum of 10.
    Backend().MouseDown({192, thumb.top + 2});
    Backend().MouseMove({192, thumb.top + 40});
    Backend().MouseMove({192, 500});
    Backend().MouseUp({192, 500});
    Pump();
    // Stops the test before the indexing below could run past a short list.
    ASSERT_GE(w.scrolls.size(), 4u);
    EXPECT_EQ(w.scrolls[0].first, ScrollCode::kThumbTrack);
    EXPECT_GT(w.scrolls[0].second, 4);
    // The final position comes second to last, since the end report follows it.
    EXPECT_EQ(w.scrolls[w.scrolls.size() - 2], (S{ScrollCode::kThumbPosition, 10}));
    w.SetScrollRange(ScrollBarKind::kVertical, 0, 0);
    EXPECT_EQ(w.size, (Size{200, 200}));
    // The whole range of int: the thumb runs from the top to the bottom of its track.
    w.SetScrollRange(ScrollBarKind::kVertical, INT_MIN, INT_MAX);
    const ScrollBar& bar = w.GetScrollBar(ScrollBarKind::kVertical);
    Rect track{184, 0, 200, 200};
    EXPECT_EQ(bar.ThumbRect(track, ScrollBarKind::kVertical, INT_MIN).top, 16);
    EXPECT_EQ(bar.ThumbRect(track, ScrollBarKind::kVertical, INT_MAX).bottom, 200 - 16);
    // ThumbRect is given a position, but HitTest is not, so the bar's own position has to be set
    // first. With the thumb at the bottom, y = 100 lies above it.
    w.SetScrollPos(ScrollBarKind::kVertical, INT_MAX);
    EXPECT_EQ(bar.HitTest(track, ScrollBarKind::kVertical, {192, 100}), ScrollPart::kPageUp);
    Pump();
}

TEST_F(WindowTest, ScrollingMovesTheScreenAndInvalidatesTheUncoveredStrip) {
    // Column x is painted with red value x, so a pixel's colour tells which column it was copied
    // from.
    class Stripes : public Window {
    protected:
        void OnPaint(DrawContext& dc) override {
            for (int x = 0; x < GetClientRect().Width(); ++x) {
                dc.FillRect({x, 0, x + 1, GetClientRect().Height()}, Rgb(x, 0, 0));
            }
        }
    } w;
    ASSERT_TRUE(w.Create({"", {0, 0, 100, 50}, kStyleVisible}));
    Pump();
    w.ScrollClient(10, 0);
    // Column 50 now shows what stood at column 40. No Pump has run, so the pixels were moved and
    // not repainted.
    EXPECT_EQ(App().GetScreen().GetPixel(50, 5), Rgb(40, 0, 0));
    EXPECT_EQ(w.GetUpdateRegion(), Region(Rect{0, 0, 10, 50}));
    w.ScrollClient(-30, 0);
    // The strip left invalid by the first scroll moves along with the contents, from 0..10 to
    // -30..-20, and drops out of the region. Column 50 takes what stood at 80, which was column 70
    // originally.
    EXPECT_EQ(w.GetUpdateRegion(), Region(Rect{70, 0, 100, 50}));
    EXPECT_EQ(App().GetScreen().GetPixel(50, 5), Rgb(70, 0, 0));
}

TEST_F(WindowTest, CursorsFollowTheWindowUnderThePointer) {
    Probe w;
    ASSERT_TRUE(w.Create({"W", {0, 0, 200, 200}, kStyleVisible | kStyleCaption}));
    Surface picture(8, 8, kRed);
    w.cursor = Cursor(picture, {20, 3}, kWhite);
    // The hot spot is clamped into the 8 by 8 picture, so x = 20 becomes 7.
    EXPECT_EQ(w.cursor.GetHotSpot(), (Point{7, 3}));
    Backend().MouseMove({50, 50});
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), w.cursor);
    Backend().MouseMove({50, 5});  // the caption
    Pump();
    EXPECT_EQ(Backend().GetShownCursor(), Cursor::Arrow());
    // A cursor set directly shows at once, without a mouse move or a Pump.
    App().SetCursor(Cursor::Wait());
    EXPECT_EQ(Backend().GetShownCursor().GetKind(), Cursor::Kind::kWait);
    EXPECT_EQ(App().GetCursorPos(), (Point{50, 5}));
    EXPECT_EQ(App().GetScreenSize(), (Size{640, 480}));
}

TEST_F(WindowTest, TheCloseBoxAndTheCaption) {
    Probe w;
    ASSERT_TRUE(w.Create(
        {"W", {100, 100, 300, 300}, kStyleVisible | kStyleCaption | kStyleFrame | kStyleCloseBox}));
    // Dragging the caption moves the window.
    Backend().MouseDown({150, 110});
    Backend().MouseMove({170, 140});
    Backend().MouseUp({170, 140});
    Pump();
    // The window moves by the drag distance, 20 across and 30 down, and keeps its size.
    EXPECT_EQ(w.GetWindowRect(), (Rect{120, 130, 320, 330}));
    // Pressing the close box and letting go outside does nothing; inside, the window closes.
    Backend().MouseDown({310, 140});
    Backend().MouseUp({250, 250});
    Pump();
    EXPECT_TRUE(w.IsCreated());
    Backend().Click({310, 140});
    Pump();
    EXPECT_FALSE(w.IsCreated());
}

TEST_F(WindowTest, AFlashedCaptionShowsTheOtherActivation) {
    Probe w;
    ASSERT_TRUE(w.Create({"W", {100, 100, 300, 300}, kStyleVisible | kStyleCaption | kStyleFrame}));
    Probe other;
    ASSERT_TRUE(other.Create({"O", {400, 100, 600, 300}, kStyleVisible | kStyleCaption}));
    // Makes the first window the active one, whatever creating the second did to activation.
    App().GetWindowManager().Activate(&w);
    Pump();
    const Color lit = GetSystemColor(SystemColor::kCaption);
    const Color dim = GetSystemColor(SystemColor::kInactiveCaption);
    // The test proves nothing if both colours are equal, so it stops here in that case.
    ASSERT_NE(lit, dim);
    const auto caption = [&](Point p) { return App().GetScreen().GetPixel(p.x, p.y); };
    ASSERT_EQ(caption({250, 110}), lit);
    ASSERT_EQ(caption({550, 108}), dim);
    // Flashing inverts the look and not the activation: the active window turns dim, the inactive
    // one lit.
    w.FlashCaption(true);
    other.FlashCaption(true);
    Pump();
    EXPECT_TRUE(w.IsCaptionFlashed());
    EXPECT_EQ(caption({250, 110}), dim);
    EXPECT_EQ(caption({550, 108}), lit);
    w.FlashCaption(false);
    Pump();
    EXPECT_FALSE(w.IsCaptionFlashed());
    EXPECT_EQ(caption({250, 110}), lit);
    // A window without a caption has nothing to flash.
    Probe bare;
    ASSERT_TRUE(bare.Create({"B", {0, 350, 100, 450}, kStyleVisible}));
    bare.FlashCaption(true);
    EXPECT_FALSE(bare.IsCaptionFlashed());
}
