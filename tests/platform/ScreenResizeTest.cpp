// The screen as a window on a person's desktop: a maximised main window leaves its caption to
// the desktop's title bar, follows the screen when the person resizes it, and the windows about
// it are painted again and kept in view.
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessFixture.h"
#include "platform/core/FramePainter.h"
#include "platform/core/Window.h"

using namespace platform;

namespace {

constexpr Color kBlue = Rgb(0, 0, 200);
constexpr Color kRed = Rgb(200, 0, 0);
constexpr unsigned kFrameStyle = kStyleCaption | kStyleCloseBox | kStyleFrame;

// Fills its client area with one colour; counts its paints and keeps its last size.
class Filled : public Window {
public:
    explicit Filled(Color fill) : m_fill(fill) {}
    int paints = 0;
    Size size;

protected:
    void OnPaint(DrawContext& dc) override {
        ++paints;
        dc.FillRect(GetClientRect(), m_fill);
    }
    void OnSize(Size s) override { size = s; }

private:
    Color m_fill;
};

class ScreenResizeTest : public HeadlessTest {
protected:
    std::unique_ptr<HeadlessBackend> MakeBackend() const override {
        auto backend = std::make_unique<HeadlessBackend>(ScreenSize());
        backend->SetDesktopWindow(true);
        return backend;
    }
};

}  // namespace

TEST_F(ScreenResizeTest, TheMaximisedMainWindowLeavesItsCaptionToTheTitleBar) {
    Filled other(kRed);
    Filled frame(kBlue);
    ASSERT_TRUE(other.Create({"Other", {0, 0, 300, 200}, kFrameStyle}));
    ASSERT_TRUE(frame.Create({"Frame", {0, 0, 300, 200}, kFrameStyle}));
    App().SetMainWindow(&frame);
    frame.ShowMaximized();
    other.ShowMaximized();
    frame.BringToTop();
    Pump();
    EXPECT_TRUE(frame.IsCaptionHosted());
    EXPECT_EQ(frame.GetClientScreenRect(), (Rect{0, 0, 640, 480}));
    // No caption and no close box of its own: the top right corner is the client area's.
    EXPECT_EQ(App().GetScreen().GetPixel(632, 4), kBlue);
    // A maximised window that is not the main one keeps its caption.
    EXPECT_FALSE(other.IsCaptionHosted());
    EXPECT_EQ(other.GetClientScreenRect().top, FramePainter::kCaptionHeight);
    // The main window changes: the caption goes with it.
    App().SetMainWindow(&other);
    EXPECT_FALSE(frame.IsCaptionHosted());
    EXPECT_EQ(other.GetClientScreenRect().top, 0);
    // Moved, a window is a framed one again, with its caption.
    other.Move({10, 10, 300, 200});
    EXPECT_FALSE(other.IsCaptionHosted());
    EXPECT_EQ(other.GetClientScreenRect().top,
              10 + FramePainter::kFrameWidth + FramePainter::kCaptionHeight);
}

TEST_F(ScreenResizeTest, TheMaximisedMainWindowFollowsTheScreenAndEverythingIsPaintedAgain) {
    Filled frame(kBlue);
    Filled dialog(kRed);
    Filled apart(kRed);
    ASSERT_TRUE(frame.Create({"Frame", {0, 0, 300, 200}, kFrameStyle}));
    App().SetMainWindow(&frame);
    frame.ShowMaximized();
    ASSERT_TRUE(
        dialog.Create({"Dialog", {400, 300, 600, 440}, kFrameStyle | kStyleVisible, &frame}));
    // A window already partly off the screen is left where it is.
    ASSERT_TRUE(apart.Create({"Apart", {-50, 20, 100, 120}, kFrameStyle | kStyleVisible}));
    Pump();
    const int framePaints = frame.paints;
    const int dialogPaints = dialog.paints;

    Backend().ResizeScreen({1000, 700});
    Pump();
    EXPECT_EQ(App().GetScreenSize(), (Size{1000, 700}));
    EXPECT_EQ(App().GetScreen().GetSize(), (Size{1000, 700}));
    EXPECT_EQ(frame.GetWindowRect(), (Rect{0, 0, 1000, 700}));
    EXPECT_TRUE(frame.IsMaximized());
    EXPECT_EQ(frame.size, (Size{1000, 700}));
    EXPECT_GT(frame.paints, framePaints);
    EXPECT_GT(dialog.paints, dialogPaints);
    EXPECT_EQ(App().GetScreen().GetPixel(990, 690), kBlue);
    EXPECT_EQ(App().GetScreen().GetPixel(500, 400), kRed);
    EXPECT_EQ(dialog.GetWindowRect(), (Rect{400, 300, 600, 440}));

    // Smaller than the dialog's corner: the dialog moves back into view, whole.
    Backend().ResizeScreen({520, 400});
    Pump();
    EXPECT_EQ(frame.GetWindowRect(), (Rect{0, 0, 520, 400}));
    EXPECT_EQ(dialog.GetWindowRect(), (Rect{320, 260, 520, 400}));
    EXPECT_EQ(apart.GetWindowRect(), (Rect{-50, 20, 100, 120}));
    EXPECT_EQ(App().GetScreen().GetPixel(400, 300), kRed);
    EXPECT_EQ(App().GetScreen().GetPixel(100, 300), kBlue);
}

TEST_F(ScreenResizeTest, APlacementIsRestoredOnlyOnADesktopWindow) {
    Filled frame(kBlue);
    ASSERT_TRUE(frame.Create({"Frame", {0, 0, 300, 200}, kFrameStyle}));
    App().SetMainWindow(&frame);
    frame.ShowMaximized();
    App().RestoreScreenPlacement({{800, 600}, true});
    EXPECT_EQ(App().GetScreenSize(), (Size{800, 600}));
    EXPECT_EQ(frame.GetWindowRect(), (Rect{0, 0, 800, 600}));
    EXPECT_TRUE(App().GetScreenPlacement().maximized);
    // Maximised by the person and back: the placement keeps the size it had unmaximised.
    Backend().ResizeScreen({1200, 900}, false);
    Backend().ResizeScreen({1600, 1000}, true);
    Pump();
    EXPECT_EQ(App().GetScreenPlacement().size, (Size{1200, 900}));
    EXPECT_TRUE(App().GetScreenPlacement().maximized);
    EXPECT_EQ(frame.GetWindowRect(), (Rect{0, 0, 1600, 1000}));
}

// A screen of a fixed size (a test's, or a display without a window manager's bar): the main
// window keeps its caption, and no placement is taken.
class FixedScreenTest : public HeadlessTest {};

TEST_F(FixedScreenTest, TheMainWindowKeepsItsCaptionAndNoPlacementIsTaken) {
    Filled frame(kBlue);
    ASSERT_TRUE(frame.Create({"Frame", {0, 0, 300, 200}, kFrameStyle}));
    App().SetMainWindow(&frame);
    frame.ShowMaximized();
    EXPECT_FALSE(frame.IsCaptionHosted());
    EXPECT_EQ(frame.GetClientScreenRect().top, FramePainter::kCaptionHeight);
    App().RestoreScreenPlacement({{800, 600}, true});
    EXPECT_EQ(App().GetScreenSize(), (Size{640, 480}));
    EXPECT_FALSE(App().GetScreenPlacement().maximized);
    EXPECT_EQ(App().GetScreenPlacement().size, (Size{640, 480}));
}
