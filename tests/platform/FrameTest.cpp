// A frame's icons: the large one goes to the screen window while the frame is the main window,
// the small one is drawn in its caption with its keyed pixels left out.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/core/FramePainter.h"
#include "platform/ui/Frame.h"

using namespace platform;

namespace {

constexpr Color kKey = Rgb(255, 0, 255);

// A square of `fill` whose top-left pixel is the key.
Surface Icon(int side, Color fill) {
    Surface s(side, side, fill);
    s.SetPixel(0, 0, kKey);
    s.SetColorKey(kKey);
    return s;
}

using FrameTest = HeadlessTest;

TEST_F(FrameTest, TheLargeIconGoesToTheScreenWindowWhileTheFrameIsTheMainWindow) {
    Frame frame;
    ASSERT_TRUE(frame.CreateFrame("Icons", {20, 20, 320, 220}));
    EXPECT_EQ(frame.GetLargeIcon(), nullptr);
    frame.SetIcons(Icon(32, Rgb(200, 0, 0)), Icon(16, Rgb(0, 160, 0)));
    ASSERT_NE(frame.GetLargeIcon(), nullptr);
    ASSERT_NE(frame.GetSmallIcon(), nullptr);
    EXPECT_EQ(frame.GetSmallIcon()->GetSize(), (Size{16, 16}));
    // Not the main window yet: the screen window keeps its own.
    EXPECT_TRUE(Backend().GetIcon().IsEmpty());
    App().SetMainWindow(&frame);
    EXPECT_EQ(Backend().GetIcon().GetSize(), (Size{32, 32}));
    EXPECT_EQ(Backend().GetIcon().GetPixel(5, 5) & kRgbMask, Rgb(200, 0, 0));
    // New icons of the main window reach it at once.
    frame.SetIcons(Icon(32, Rgb(0, 0, 200)), Icon(16, Rgb(0, 160, 0)));
    EXPECT_EQ(Backend().GetIcon().GetPixel(5, 5) & kRgbMask, Rgb(0, 0, 200));
    frame.Destroy();
}

TEST_F(FrameTest, TheSmallIconStandsAtTheCaptionsLeftEndWithItsKeyTransparent) {
    Frame plain;
    ASSERT_TRUE(plain.CreateFrame("Icons", {20, 20, 320, 220}));
    plain.Show(true);
    Pump();
    const Rect caption = FramePainter::Layout(plain, plain.GetRect().GetSize()).caption;
    const Point corner{20 + caption.left + 2, 20 + caption.top + 1};
    const Color captionColor = App().GetScreen().GetPixel(corner.x, corner.y);
    ASSERT_NE(captionColor & kRgbMask, Rgb(0, 160, 0));
    plain.Destroy();

    Frame frame;
    ASSERT_TRUE(frame.CreateFrame("Icons", {20, 20, 320, 220}));
    frame.SetIcons(Icon(32, Rgb(200, 0, 0)), Icon(16, Rgb(0, 160, 0)));
    frame.Show(true);
    Pump();
    const Surface& screen = App().GetScreen();
    EXPECT_EQ(screen.GetPixel(corner.x, corner.y), captionColor);  // the keyed pixel
    EXPECT_EQ(screen.GetPixel(corner.x + 1, corner.y) & kRgbMask, Rgb(0, 160, 0));
    EXPECT_EQ(screen.GetPixel(corner.x + 15, corner.y + 15) & kRgbMask, Rgb(0, 160, 0));
    frame.Destroy();
}

// A frame whose client area its children fill, as the programs' frames are filled by their
// bars and views: it still gets its paints (the programs open their files at the first).
class CoveredFrame : public Frame {
public:
    int paints = 0;

protected:
    void OnPaint(DrawContext& dc) override {
        dc.FillRect(GetClientRect(), Rgb(200, 0, 0));
        ++paints;
    }
};

TEST_F(FrameTest, AFrameCoveredByItsChildrenStillGetsItsPaint) {
    CoveredFrame frame;
    ASSERT_TRUE(frame.CreateFrame("Covered", {20, 20, 320, 220}));
    Window child;
    ASSERT_TRUE(child.Create({"", frame.GetClientRect(), kStyleChild | kStyleVisible, &frame}));
    child.SetBackground(Rgb(0, 0, 160));
    frame.Show(true);
    Pump();
    EXPECT_EQ(frame.paints, 1);
    // Nothing of the frame's own drawing reaches the screen over the child.
    const Point inside = frame.ClientToScreen({10, 10});
    EXPECT_EQ(App().GetScreen().GetPixel(inside.x, inside.y) & kRgbMask, Rgb(0, 0, 160));
    frame.Invalidate();
    Pump();
    EXPECT_EQ(frame.paints, 2);
    frame.Destroy();
}

}  // namespace
