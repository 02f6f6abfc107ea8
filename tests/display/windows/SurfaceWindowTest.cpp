// The surface window's offscreen drawing: cuts, shifts, presenting, clips and pictures.
#include "display/windows/SurfaceWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/BitmapSurfaceDC.h"
#include "display/surfaces/ClientSurfaceDC.h"
#include "display/surfaces/MapSurfaceDC.h"
#include "platform/testing/DialogDriver.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

namespace {

constexpr Color kRed = Rgb(220, 0, 0);
constexpr Color kMagenta = Rgb(255, 0, 255);

}  // namespace

// Each test builds its own window through MakeWindow and then reads pixels back. The gradient
// picture makes this precise: its pixel at (x, y) has the colour Rgb(x, y, 7), so a colour found
// on a surface names the source pixel it came from. No gradient pixel can be mistaken for the
// white of a fresh surface, because its blue is 7.
class SurfaceWindowTest : public DisplayTest {
protected:
    // A window whose surfaces are 100 x 80, with a 40 x 40 gradient picture to draw from.
    void SetUp() override {
        DisplayTest::SetUp();
        WritePicture("Map/Gradient.bmp", Gradient(40, 40));
        m_picture = std::make_unique<CBitmapSurface>("Map/Gradient.bmp");
        // A picture without a surface draws nothing, so the tests would compare blank surfaces. A
        // fatal failure here makes the test framework skip the test body.
        ASSERT_TRUE(m_picture->HasSurface());
    }

    // A created window with surfaces of `width` x `height`, its client area 200 x 150.
    std::unique_ptr<CSurfaceWindow> MakeWindow(int width, int height, bool composed) {
        // The surface size is given apart from the window rectangle, so surfaces can be smaller or
        // larger than the client area. Zero for both takes the screen's size.
        auto w = std::make_unique<CSurfaceWindow>(width, height);
        // The rectangle is 204 x 154 and the frame takes 4 pixels in each direction, which leaves
        // the 200 x 150 client area the tests count on. The checks are EXPECT because ASSERT needs
        // a function that returns void.
        EXPECT_TRUE(w->Create({"", {10, 10, 214, 164}, 0, &m_frame}));
        if (composed) {
            EXPECT_TRUE(w->CreateComposedSurface());
        }
        return w;
    }

    std::unique_ptr<CBitmapSurface> m_picture;
};

TEST_F(SurfaceWindowTest, SurfacesAreWhiteAndTakeTheScreenSizeForZero) {
    auto w = MakeWindow(0, 0, true);
    EXPECT_EQ(w->GetClientRect(), (Rect{0, 0, 200, 150}));
    ASSERT_NE(w->GetWorkSurface(), nullptr);
    EXPECT_EQ(w->GetWorkSurface()->GetSize(), (Size{640, 480}));
    EXPECT_EQ(w->GetComposedSurface()->GetSize(), (Size{640, 480}));
    EXPECT_TRUE(w->GetWorkSurface()->SamePixels(Surface(640, 480, kWhite)));
    auto small = MakeWindow(100, 80, false);
    EXPECT_EQ(small->GetWorkSurface()->GetSize(), (Size{100, 80}));
    EXPECT_EQ(small->GetComposedSurface(), nullptr);
    // With no composed surface the screen is fed from the work surface itself, so the two pointers
    // must be the same and not merely hold equal pixels.
    EXPECT_EQ(small->GetScreenSource(), small->GetWorkSurface());
}

// When a destination sticks out of the surface, the source loses the same share. In "stretched,
// left" the destination is 80 wide for 40 source pixels and loses 20 on the left, so the source
// starts at 20 * 40 / 80 = 10. Surface pixel (2, 2) is then one source pixel further on, at (11,
// 1).
TEST_F(SurfaceWindowTest, BlitsCutTheSourceInProportionToTheDestination) {
    struct Case {
        const char* name;
        Rect dst;
        Rect src;
        Point probe;     // on the surface
        Point expected;  // of the picture, or x < 0 for "the surface stays white"
    };
    // The probes sit at the first or last pixel that is still drawn, where a rounding slip of one
    // would show. The last row asks for source pixels 35 to 45 of a picture 40 wide: such a blit
    // is dropped whole, not cut to the five columns that exist.
    const Case cases[] = {
        {"left edge", {-10, 5, 30, 45}, {0, 0, 40, 40}, {0, 5}, {10, 0}},
        {"left edge, far end", {-10, 5, 30, 45}, {0, 0, 40, 40}, {29, 44}, {39, 39}},
        {"top edge", {5, -10, 45, 30}, {0, 0, 40, 40}, {5, 0}, {0, 10}},
        {"right edge", {80, 5, 120, 45}, {0, 0, 40, 40}, {99, 5}, {19, 0}},
        {"bottom edge", {5, 60, 45, 100}, {0, 0, 40, 40}, {5, 79}, {0, 19}},
        {"stretched, left", {-20, 0, 60, 80}, {0, 0, 40, 40}, {0, 0}, {10, 0}},
        {"stretched, next pixel", {-20, 0, 60, 80}, {0, 0, 40, 40}, {2, 2}, {11, 1}},
        {"stretched, far end", {-20, 0, 60, 80}, {0, 0, 40, 40}, {59, 79}, {39, 39}},
        {"cell of a sheet", {0, 0, 10, 10}, {20, 30, 30, 40}, {9, 9}, {29, 39}},
        {"empty", {10, 10, 10, 30}, {0, 0, 40, 40}, {10, 10}, {-1, 0}},
        {"outside", {-50, 0, -10, 40}, {0, 0, 40, 40}, {0, 0}, {-1, 0}},
        {"source outside its picture", {0, 0, 10, 10}, {35, 35, 45, 45}, {0, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case gives a white surface again, which the cases that expect no
        // drawing compare against as a whole.
        auto w = MakeWindow(100, 80, false);
        w->BlitToSurface(c.dst, *m_picture, c.src, false, false);
        const Surface& surface = *w->GetWorkSurface();
        if (c.expected.x < 0) {
            EXPECT_TRUE(surface.SamePixels(Surface(100, 80, kWhite)));
        } else {
            // The mask leaves just the colour channels, so bits outside them in the stored pixel
            // do not matter to the comparison.
            EXPECT_EQ(surface.GetPixel(c.probe.x, c.probe.y) & kRgbMask,
                      Rgb(c.expected.x, c.expected.y, 7));
        }
    }
}

// The offset is the scroll position times the step: 2 * 10 = 20 pixels across and 3 * 4 = 12 down.
// Map pixel (20, 12) therefore lands on surface pixel (0, 0).
TEST_F(SurfaceWindowTest, MapPixelsAreClientPixelsPlusTheScrollOffset) {
    auto w = MakeWindow(100, 80, false);
    w->SetHorzScroll(10, 5);
    w->SetVertScroll(4, 5);
    w->SetScrollPosX(2);
    w->SetScrollPosY(3);
    w->BlitToSurfaceAt({20, 12, 60, 52}, *m_picture, {0, 0}, false, false);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(0, 0) & kRgbMask, Rgb(0, 0, 7));
    // Contexts in map pixels draw where the blit went; client contexts at the client place.
    {
        // The map context takes (25, 12) to surface pixel (5, 0), while the client context leaves
        // (50, 50) where it is. Both are open on the same surface at once, so neither may disturb
        // the other's origin.
        CMapSurfaceDC map(*w, true);
        map.SetPixel({25, 12}, kRed);
        CClientSurfaceDC client(*w, true);
        client.SetPixel({50, 50}, kRed);
    }
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(5, 0), kRed);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(50, 50), kRed);
    // A pushed map region moves by the offset as well.
    w->GetWorkSurface()->Fill({0, 0, 100, 80}, kWhite);
    // Less the offset this region is {0, 0, 10, 10} on the surface. The blit covers 40 x 40
    // pixels, so (9, 9) is the last pixel drawn on the diagonal and (10, 10) must stay white.
    const Region mapRegion(Rect{20, 12, 30, 22});
    w->PushMapClipRegion(&mapRegion, true);
    w->BlitToSurfaceAt({20, 12, 60, 52}, *m_picture, {0, 0}, false, false);
    w->PushMapClipRegion(nullptr, true);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(9, 9) & kRgbMask, Rgb(9, 9, 7));
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(10, 10) & kRgbMask, kWhite);
}

// A shift moves pixels within the 200 x 150 view and leaves the uncovered strip with its old
// contents for the caller to redraw. With d = 10 along x, pixel 15 comes from 5, while pixel 5
// would come from -5 and so keeps its own value.
TEST_F(SurfaceWindowTest, ShiftsMoveTheViewAndLeaveTheRestAlone) {
    for (bool vertical : {false, true}) {
        // Both directions, no shift, and distances at or past the view's size are covered. 150 is
        // exactly the height and 200 exactly the width; from there on nothing is left to move and
        // the surface must stay as it was.
        for (int d : {10, -10, 0, 150, 200, -200, 999}) {
            SCOPED_TRACE(std::string(vertical ? "y " : "x ") + std::to_string(d));
            // The surfaces are larger than the view by 40 columns and 10 rows. That margin shows
            // whether a shift drags in or overwrites pixels beyond the client area.
            auto w = MakeWindow(240, 160, true);
            // Both surfaces hold the gradient over the whole view and beyond.
            Surface before = Gradient(240, 160);
            w->GetWorkSurface()->BlitAt({0, 0}, before, before.Bounds());
            w->GetComposedSurface()->BlitAt({0, 0}, before, before.Bounds());
            if (vertical) {
                w->ShiftContentsY(d);
            } else {
                w->ShiftContentsX(d);
            }
            // The view is 200 x 150: inside it every pixel came from d pixels back.
            const int span = vertical ? 150 : 200;
            for (const Surface* s : {w->GetWorkSurface(), w->GetComposedSurface()}) {
                for (int y = 0; y < 160; ++y) {
                    for (int x = 0; x < 240; ++x) {
                        const int along = vertical ? y : x;
                        const bool inView = x < 200 && y < 150;
                        // The source must lie inside the view too. With d = -10 along x, pixel 195
                        // would come from 205, which exists on the surface but is outside the
                        // view, so it is not taken.
                        const bool moved = inView && along - d >= 0 && along - d < span;
                        const int fromX = moved && !vertical ? x - d : x;
                        const int fromY = moved && vertical ? y - d : y;
                        ASSERT_EQ(s->GetPixel(x, y) & kRgbMask, before.GetPixel(fromX, fromY))
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(SurfaceWindowTest, PresentChangesExactlyItsRectangleOfTheScreen) {
    auto w = MakeWindow(0, 0, true);
    // The paints due from creating the window are handled first; otherwise a later one could
    // change the screen outside the presented rectangle.
    Pump();
    // Different colours in the two surfaces tell which one reached the screen: magenta means the
    // composed one.
    w->GetWorkSurface()->Fill(w->GetWorkSurface()->Bounds(), kRed);
    w->GetComposedSurface()->Fill({0, 0, 640, 480}, kMagenta);
    const Surface before = App().GetScreen().Crop(App().GetScreen().Bounds());
    // The rectangle reaches past the left and bottom edges of the client area, so just {0, 140,
    // 30, 150} may change. Comparing the whole screen afterwards also catches pixels that spill
    // over the frame.
    w->Present({-5, 140, 30, 170});
    Surface expected = before.Crop(before.Bounds());
    const Rect client = w->GetClientScreenRect();
    // Cut to the client area, from the composed surface.
    expected.Fill(Rect{0, 140, 30, 150}.Offset(client.left, client.top), kMagenta);
    EXPECT_TRUE(App().GetScreen().SamePixels(expected));
    // A strip is presented and validated: no paint follows for it.
    w->Invalidate(false);
    // A strip for -20 is the 20 columns uncovered on the right, 180 to 200. Presenting it takes it
    // out of the invalid area, which leaves {0, 0, 180, 150}; the zero strip below must leave that
    // unchanged.
    w->RepaintStripX(-20);
    EXPECT_EQ(w->GetUpdateRegion(), Region(Rect{0, 0, 180, 150}));
    w->RepaintStripY(0);
    EXPECT_EQ(w->GetUpdateRegion(), Region(Rect{0, 0, 180, 150}));
    // A paint copies the invalid part, with nothing erased first.
    Pump();
    EXPECT_EQ(App().GetScreen().GetPixel(client.left + 100, client.top + 100), kMagenta);
    EXPECT_TRUE(w->GetUpdateRegion().IsEmpty());
}

TEST_F(SurfaceWindowTest, PresentingLeavesTheScreenShowingTheScreenSource) {
    // Presents copy only what changed while the screen holds the rest: whatever happened since,
    // a present of the client area must leave the screen showing the screen source.
    enum Action { kBlit, kDraw, kCopy, kScroll, kWrite, kWindows, kPresentPart, kPresentAll };
    // Windows come and go now and then; presents of the whole view are checked often.
    constexpr Action kActions[] = {kBlit,       kBlit,       kBlit,       kDraw,
                                   kDraw,       kCopy,       kCopy,       kScroll,
                                   kScroll,     kWrite,      kWindows,    kPresentPart,
                                   kPresentAll, kPresentAll, kPresentAll, kPresentAll};
    // The fixed seed lets a build replay the same steps, and the step number in the trace says
    // where a run went wrong.
    std::mt19937 random(1809);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto rect = [&](int size) {
        // The corner runs from -30 to 229 across and -30 to 159 down, and a side may be zero.
        // Rectangles thus come out empty, cut by an edge or wholly outside the view.
        return Rect::FromSize(pick(260) - 30, pick(190) - 30, pick(size), pick(size));
    };
    for (const bool composed : {true, false}) {
        SCOPED_TRACE(composed);
        auto w = MakeWindow(240, 160, composed);
        platform::Window cover;
        ASSERT_TRUE(cover.Create({"Cover", {60, 40, 150, 110}, 0}));
        // Reads go through a const reference because the non-const getters hand out a surface that
        // can be written to, which is what the kWrite step does on purpose.
        const auto& view = std::as_const(*w);
        auto shows = [&] {
            const Surface shown = App().GetScreen().Crop(w->GetClientScreenRect());
            return shown.SamePixels(view.GetScreenSource()->Crop(w->GetClientRect()));
        };
        for (int step = 0; step < 800; ++step) {
            SCOPED_TRACE(step);
            const bool work = pick(2) == 0;
            // Each entry of the table is equally likely, so its repeats act as weights: 4 steps in
            // 16 present the whole view and 1 in 16 shows or hides a window.
            switch (kActions[pick(static_cast<int>(std::size(kActions)))]) {
                case kBlit:
                    // The source corner is at most 19 and the size at most 19, so the cell ends by
                    // 38 and fits the 40 x 40 picture. A source that reached outside would not be
                    // drawn, and the step would test nothing.
                    w->BlitToSurfaceAt(rect(20), *m_picture, {pick(20), pick(20)}, pick(2) == 0,
                                       work);
                    break;
                case kDraw: {
                    // The braces end the context's life with this step, so it is gone before the
                    // next action touches the surfaces.
                    platform::DrawContext dc = w->GetSurfaceDC(pick(2) == 0, work);
                    dc.FillRect(rect(70), Rgb(0, pick(256), pick(256)));
                    break;
                }
                case kCopy:
                    w->CopyToComposed(rect(70));
                    break;
                case kScroll: {
                    // The surfaces shift, the screen's picture moves along and the uncovered
                    // strip is presented.
                    const int d = pick(61) - 30;
                    if (pick(2) == 0) {
                        // Surface and screen must move by the same d, or the next present that
                        // copies just the changes would leave old pixels standing. The strip comes
                        // last, since the scroll is what uncovers it.
                        w->ShiftContentsX(d);
                        w->ScrollClient(d, 0);
                        w->RepaintStripX(d);
                    } else {
                        w->ShiftContentsY(d);
                        w->ScrollClient(0, d);
                        w->RepaintStripY(d);
                    }
                    break;
                }
                case kWrite:
                    if (pick(4) == 0) {
                        // Writing through the pointer goes round the window's own drawing calls,
                        // yet a later present must still bring these pixels to the screen.
                        Surface* target = work ? w->GetWorkSurface() : w->GetScreenSource();
                        target->Fill(rect(70), Rgb(pick(256), 0, 0));
                    }
                    break;
                case kWindows:
                    // Another window comes over part of this one or goes, or this one hides or
                    // shows; the paints they cause come now or later.
                    if (pick(3) == 0) {
                        w->Show(!w->IsVisible());
                    } else {
                        cover.Show(!cover.IsVisible());
                    }
                    // Half the time the paints stay pending, so the steps that follow also run
                    // while parts of the screen are out of date.
                    if (pick(2) == 0) {
                        Pump();
                    }
                    break;
                case kPresentPart:
                    // Nothing is checked here, because a partial present may leave other parts of
                    // the screen behind. What it did is judged at the next present of the whole
                    // view.
                    w->Present(rect(70));
                    break;
                case kPresentAll:
                    if (pick(4) == 0) {
                        Pump();
                    }
                    // A hidden window has no picture on the screen, and the cover hides part of
                    // this one, so a comparison makes sense just when the window is visible and
                    // the cover is not.
                    if (w->IsVisible()) {
                        w->PresentAll();
                        if (!cover.IsVisible()) {
                            ASSERT_TRUE(shows());
                        }
                    }
                    break;
            }
        }
        // The random steps can end with either window shown or hidden. This puts both into a known
        // state so that each run ends with a check.
        cover.Show(false);
        w->Show(true);
        Pump();
        w->PresentAll();
        EXPECT_TRUE(shows());
    }
}

TEST_F(SurfaceWindowTest, APresentBeforeThePaintOfAnUncoveredPartCopiesIt) {
    auto w = MakeWindow(240, 160, true);
    platform::Window cover;
    ASSERT_TRUE(cover.Create({"Cover", {60, 40, 150, 110}, 0}));
    const auto& view = std::as_const(*w);
    auto shows = [&] {
        const Surface shown = App().GetScreen().Crop(w->GetClientScreenRect());
        return shown.SamePixels(view.GetScreenSource()->Crop(w->GetClientRect()));
    };
    Pump();
    w->PresentAll();
    ASSERT_TRUE(shows());
    cover.Show(true);
    Pump();
    // This proves that the cover really replaced pixels of the window. Without it the last check
    // could pass with no work done.
    ASSERT_FALSE(shows());
    // Nothing changed in the surfaces, but the screen still shows the other window.
    cover.Show(false);
    // There is no Pump after the cover goes, so the paint for the uncovered part is still waiting.
    // The present must copy that part itself although no surface changed.
    w->PresentAll();
    EXPECT_TRUE(shows());
}

TEST_F(SurfaceWindowTest, ClipRegionsStackIntersectAndPop) {
    auto w = MakeWindow(100, 80, true);
    const Region left(Rect{0, 0, 40, 80});
    const Region top(Rect{0, 0, 100, 30});
    const Region far(Rect{60, 50, 100, 80});
    // Both surfaces clipped to the intersection of the first two.
    w->PushClientClipRegion(&left, true);
    w->PushClientClipRegion(&top, true);
    w->BlitToSurface({0, 0, 100, 80}, *m_picture, {0, 0, 40, 40}, false, true);
    w->BlitToSurface({0, 0, 100, 80}, *m_picture, {0, 0, 40, 40}, false, false);
    for (const Surface* s : {w->GetWorkSurface(), w->GetComposedSurface()}) {
        EXPECT_NE(s->GetPixel(39, 29) & kRgbMask, kWhite);
        EXPECT_EQ(s->GetPixel(40, 29) & kRgbMask, kWhite);
        EXPECT_EQ(s->GetPixel(39, 30) & kRgbMask, kWhite);
    }
    // A region apart from the top: nothing at all is drawn until it is popped.
    w->PushClientClipRegion(&far, true);
    const Surface snapshot = w->GetWorkSurface()->Crop({0, 0, 100, 80});
    w->BlitToSurface({0, 0, 100, 80}, *m_picture, {0, 0, 40, 40}, false, true);
    {
        CClientSurfaceDC dc(*w, true);
        dc.FillRect({0, 0, 100, 80}, kRed);
    }
    EXPECT_TRUE(w->GetWorkSurface()->SamePixels(snapshot));
    EXPECT_EQ(w->GetClipDepth(), 3);
    // A context keeps the region it was given after the pop.
    w->PushClientClipRegion(nullptr, true);
    CClientSurfaceDC kept(*w, true);
    w->PushClientClipRegion(nullptr, true);
    w->PushClientClipRegion(nullptr, true);
    kept.FillRect({0, 0, 100, 80}, kRed);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(30, 20), kRed);
    EXPECT_NE(w->GetWorkSurface()->GetPixel(50, 20), kRed);
    // The work surface's clip changes only when asked: a push for the composed one alone
    // leaves the work surface drawing everywhere.
    w->PushClientClipRegion(&far, false);
    w->BlitToSurfaceAt({0, 0, 10, 10}, *m_picture, {0, 0}, false, true);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(0, 0) & kRgbMask, Rgb(0, 0, 7));
    w->BlitToSurfaceAt({0, 0, 10, 10}, *m_picture, {30, 30}, false, false);
    EXPECT_NE(w->GetComposedSurface()->GetPixel(0, 0) & kRgbMask, Rgb(30, 30, 7));
    // The pop passes false like its push, so the work surface's clip is left alone both times.
    w->PushClientClipRegion(nullptr, false);
    EXPECT_EQ(w->GetClipDepth(), 0);
    // Popping an empty stack is a slip the window survives.
    EXPECT_DEBUG_DEATH(w->PushClientClipRegion(nullptr, true), "empty stack");
    // In a debug build the pop above ran in a child process and this window was not touched. In a
    // release build it ran right here, and the depth must stay at 0 rather than go negative.
    EXPECT_EQ(w->GetClipDepth(), 0);
}

TEST_F(SurfaceWindowTest, WithoutAComposedSurfaceEverythingUsesTheWorkSurface) {
    auto w = MakeWindow(0, 0, false);
    w->SetBlitLog(true);
    w->BlitToSurfaceAt({0, 0, 10, 10}, *m_picture, {5, 5}, false, false);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(0, 0) & kRgbMask, Rgb(5, 5, 7));
    {
        CMapSurfaceDC dc(*w, false);
        dc.SetPixel({20, 20}, kRed);
    }
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(20, 20), kRed);
    w->PresentAll();
    const Rect client = w->GetClientScreenRect();
    EXPECT_EQ(App().GetScreen().GetPixel(client.left + 20, client.top + 20), kRed);
    // One entry, because the log records blits: neither the pixel set through the context nor the
    // present adds to it.
    ASSERT_EQ(w->GetBlitLog().size(), 1u);
    // The source rectangle is the source point extended by the destination's size, {5, 5} to {15,
    // 15}. The target reads kWork although the call did not ask for it, since the log holds the
    // surface that was really used.
    EXPECT_EQ(w->GetBlitLog()[0], (CSurfaceWindow::BlitRecord{"Map/Gradient.bmp",
                                                              {5, 5, 15, 15},
                                                              {0, 0, 10, 10},
                                                              CSurfaceWindow::Target::kWork,
                                                              false}));
    // With one, blits go there unless asked for the work surface; CopyToComposed brings
    // work pixels over.
    ASSERT_TRUE(w->CreateComposedSurface());
    // No colour key was set on this picture, so asking for a keyed blit still draws its top left
    // pixel, as the check for Rgb(9, 9, 7) below shows.
    w->BlitToSurfaceAt({0, 0, 10, 10}, *m_picture, {9, 9}, true, false);
    EXPECT_EQ(w->GetBlitLog().back().target, CSurfaceWindow::Target::kComposed);
    EXPECT_TRUE(w->GetBlitLog().back().keyed);
    EXPECT_EQ(w->GetWorkSurface()->GetPixel(0, 0) & kRgbMask, Rgb(5, 5, 7));
    // The copied part holds the red pixel at (20, 20) but not (0, 0), so the composed surface
    // gains the one and keeps its own blit at the other.
    w->CopyToComposed({15, 15, 25, 25});
    EXPECT_EQ(w->GetComposedSurface()->GetPixel(20, 20), kRed);
    EXPECT_EQ(w->GetComposedSurface()->GetPixel(0, 0) & kRgbMask, Rgb(9, 9, 7));
}

TEST_F(SurfaceWindowTest, TheLogIsOffByDefault) {
    auto w = MakeWindow(100, 80, true);
    w->BlitToSurfaceAt({0, 0, 10, 10}, *m_picture, {0, 0}, false, false);
    EXPECT_TRUE(w->GetBlitLog().empty());
}

TEST_F(SurfaceWindowTest, AMissingPictureIsReportedOnceAndNeverDrawn) {
    // The driver has to exist before the picture, because the message box comes from the picture's
    // constructor.
    DialogDriver driver;
    CBitmapSurface missing("Map/Missing.bmp");
    EXPECT_FALSE(missing.HasSurface());
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "Failure to create bitmap surface: Map/Missing.bmp");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Direct Draw Message");
    auto w = MakeWindow(100, 80, true);
    w->SetBlitLog(true);
    missing.SetColorKey();
    // Keying, drawing and opening a context on a picture without a surface must all pass quietly:
    // the log stays empty and the message count stays at 1.
    missing.Draw({0, 0, 40, 40}, *w, {0, 0}, false);
    missing.Draw({0, 0, 40, 40}, *w, {0, 0}, true);
    EXPECT_TRUE(w->GetBlitLog().empty());
    EXPECT_TRUE(w->GetComposedSurface()->SamePixels(Surface(100, 80, kWhite)));
    CBitmapSurfaceDC dc(missing);
    dc.FillRect({0, 0, 10, 10}, kRed);
    EXPECT_EQ(driver.GetMessageBoxes().size(), 1u);
    // A size that cannot be made gives its own text.
    CBitmapSurface huge(20000, 10);
    EXPECT_FALSE(huge.HasSurface());
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    // A picture made from a size has no file to name, so the text ends without one.
    EXPECT_EQ(driver.GetMessageBoxes()[1].text, "Failure to create bitmap surface");
}

TEST_F(SurfaceWindowTest, TheTopLeftColourIsTransparentWhereverItOccurs) {
    Surface sprite(8, 8, Rgb(0, 90, 0));
    sprite.Fill({0, 0, 1, 1}, kMagenta);
    // The key is taken from pixel (0, 0). This second patch of the same colour, away from the
    // corner, shows that the colour counts and not the place: drawn at (10, 10), sprite pixel (4,
    // 4) lands on (14, 14) and must leave it white.
    sprite.Fill({3, 3, 5, 5}, kMagenta);
    WritePicture("Map/Sprite.bmp", sprite);
    CBitmapSurface picture("Map/Sprite.bmp");
    EXPECT_EQ(picture.GetFileName(), "Map/Sprite.bmp");
    EXPECT_EQ(picture.GetWidth(), 8);
    picture.SetColorKey();
    EXPECT_TRUE(picture.IsKeyed());
    auto w = MakeWindow(100, 80, false);
    picture.Draw({10, 10, 18, 18}, *w, {0, 0}, true);
    const Surface& s = *w->GetWorkSurface();
    EXPECT_EQ(s.GetPixel(10, 10) & kRgbMask, kWhite);
    EXPECT_EQ(s.GetPixel(14, 14) & kRgbMask, kWhite);
    EXPECT_EQ(s.GetPixel(11, 10) & kRgbMask, Rgb(0, 90, 0));
    // A run-time picture composed from a keyed one keeps its own pixels under the key.
    CBitmapSurface composed(8, 8);
    EXPECT_TRUE(composed.BlitIntoAt({0, 0, 8, 8}, picture, {0, 0}, true));
    EXPECT_EQ(composed.GetSurface().GetPixel(4, 4) & kRgbMask, kWhite);
    EXPECT_EQ(composed.GetSurface().GetPixel(1, 0) & kRgbMask, Rgb(0, 90, 0));
    // From (4, 4) an 8 x 8 cell would reach to 12 in a picture 8 wide, so the call refuses and
    // returns false.
    EXPECT_FALSE(composed.BlitIntoAt({0, 0, 8, 8}, picture, {4, 4}, true));
    composed.Release();
    EXPECT_FALSE(composed.HasSurface());
}

TEST_F(SurfaceWindowTest, CopyingToTheComposedSurfaceGivesWhatCopyingAllOfItWould) {
    // A keyed sprite sheet beside the plain gradient.
    Surface sheet = Gradient(40, 40);
    sheet.Fill({0, 0, 1, 1}, kMagenta);
    // Source corners run from 0 to 19, so many cells cross this transparent band, and keyed and
    // plain copies of the same cell then give different pixels.
    sheet.Fill({10, 0, 20, 40}, kMagenta);
    WritePicture("Map/Keyed.bmp", sheet);
    CBitmapSurface keyed("Map/Keyed.bmp");
    keyed.SetColorKey();
    std::mt19937 random(1812);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto rect = [&] { return Rect::FromSize(pick(260) - 30, pick(190) - 30, pick(60), pick(60)); };
    auto w = MakeWindow(240, 160, true);
    const auto& view = std::as_const(*w);
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const bool work = pick(2) == 0;
        switch (pick(7)) {
            case 0:
                w->BlitToSurfaceAt(rect(), pick(2) == 0 ? keyed : *m_picture, {pick(20), pick(20)},
                                   pick(2) == 0, work);
                break;
            case 1: {
                const Region clip(rect());
                w->PushMapClipRegion(&clip, pick(2) == 0);
                w->BlitToSurfaceAt(rect(), keyed, {pick(20), pick(20)}, true, work);
                w->PushMapClipRegion(nullptr, false);
                break;
            }
            case 2: {
                // Lines of differing width, a fill and text go through one context, because each
                // covers a different area that the following copy has to bring over.
                platform::DrawContext dc = w->GetSurfaceDC(pick(2) == 0, work);
                dc.SetPen(platform::Pen::Solid(Rgb(pick(256), 40, 90), 1 + pick(3)));
                dc.MoveTo(rect().TopLeft());
                dc.LineTo(rect().TopLeft());
                dc.FillRect(rect(), Rgb(0, pick(256), 0));
                dc.SetTextColor(kRed);
                dc.TextOut(rect().TopLeft(), "Tarrow");
                break;
            }
            case 3:
                if (pick(2) == 0) {
                    w->ShiftContentsX(pick(81) - 40);
                } else {
                    w->ShiftContentsY(pick(81) - 40);
                }
                break;
            case 4:
                // Once in a while a caller writes into a surface directly.
                if (pick(10) == 0) {
                    Surface* target = work ? w->GetWorkSurface() : w->GetComposedSurface();
                    target->Fill(rect(), Rgb(pick(256), pick(256), pick(256)));
                }
                break;
            // The values 5 and 6 both land here, so about two steps in seven make a copy and check
            // it, with a few changes piled up in between.
            default: {
                const Rect r = pick(4) == 0 ? w->GetClientRect() : rect();
                // The expected result is a full copy of the composed surface taken before the
                // call, with the rectangle then copied over plainly. Comparing whole surfaces also
                // shows changes outside the rectangle.
                Surface expected = *view.GetComposedSurface();
                // The random rectangle may lie partly or wholly off the surface, so it is cut
                // before the plain blit; an empty part means the call must change nothing.
                const Rect part = r.Intersect(expected.Bounds());
                if (!part.IsEmpty()) {
                    expected.Blit(part, *view.GetWorkSurface(), part);
                }
                w->CopyToComposed(r);
                ASSERT_TRUE(view.GetComposedSurface()->SamePixels(expected));
                break;
            }
        }
    }
}

TEST_F(SurfaceWindowTest, ABatchDrawsAndLogsWhatItsCopiesOneByOneWould) {
    // Squares on the key in cells of 16 (counters), a ragged shape and the plain gradient.
    Surface squares(64, 32, kMagenta);
    squares.Fill({2, 2, 14, 14}, kRed);
    squares.Fill({18, 2, 30, 14}, Rgb(0, 90, 0));
    squares.Fill({34, 4, 46, 12}, Rgb(0, 0, 200));
    squares.Fill({50, 2, 62, 14}, Rgb(9, 9, 9));
    // The hole in the fourth square makes its outline more than a simple rectangle, and the row
    // below has no key pixels at all, so transparent cells of several shapes and solid ones are
    // mixed in a pile.
    squares.SetPixel(55, 7, kMagenta);
    squares.Fill({0, 16, 64, 32}, Rgb(200, 200, 0));
    WritePicture("Map/Squares.bmp", squares);
    CBitmapSurface keyed("Map/Squares.bmp");
    keyed.SetColorKey();
    std::mt19937 random(1863);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Both windows get the same steps and differ just in how the pile is drawn. They share a place
    // on the screen, which does not matter because the surfaces are what is compared.
    auto one = MakeWindow(120, 90, true);
    auto batched = MakeWindow(120, 90, true);
    one->SetBlitLog(true);
    batched->SetBlitLog(true);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // A pile: copies a step apart, now and then one that misses its sheet or its surface.
        std::vector<CSurfaceWindow::BlitRequest> pile;
        Point at{pick(130) - 20, pick(100) - 20};
        for (int n = 1 + pick(6); n > 0; --n) {
            const bool plain = pick(6) == 0;
            // The cell at (50, 24) would end at (66, 40) in a sheet of 64 x 32, so it misses and
            // must be handled alike in both windows.
            const Point cell = pick(8) == 0 ? Point{50, 24} : Point{16 * pick(4), 16 * pick(2)};
            // One copy in four goes to the work surface, so a single batch mixes both targets as
            // well as both pictures and keyed with plain copies.
            pile.push_back({Rect::FromSize(at, {16, 16}), plain ? m_picture.get() : &keyed, cell,
                            !plain && pick(5) != 0, pick(4) == 0});
            // A copy lands on the one before it or at most 2 pixels away, so they overlap heavily
            // and a batch that changed their order would give other pixels.
            at = pick(3) == 0 ? at : Point{at.x + pick(3), at.y - pick(3)};
        }
        const Region clip(Rect::FromSize(pick(100), pick(70), 10 + pick(60), 10 + pick(60)));
        const bool clipped = pick(3) == 0;
        if (clipped) {
            one->PushMapClipRegion(&clip, true);
            batched->PushMapClipRegion(&clip, true);
        }
        for (const auto& r : pile) {
            one->BlitToSurfaceAt(r.dst, *r.src, r.srcPoint, r.keyed, r.toWork);
        }
        batched->BlitBatchToSurface(pile);
        if (clipped) {
            one->PushMapClipRegion(nullptr, true);
            batched->PushMapClipRegion(nullptr, true);
        }
        if (pick(4) == 0) {
            one->CopyToComposed(one->GetClientRect());
            batched->CopyToComposed(batched->GetClientRect());
        }
        const auto& a = std::as_const(*one);
        const auto& b = std::as_const(*batched);
        ASSERT_TRUE(b.GetComposedSurface()->SamePixels(*a.GetComposedSurface()));
        ASSERT_TRUE(b.GetWorkSurface()->SamePixels(*a.GetWorkSurface()));
    }
    // Equality over all 300 rounds demands the same entries in the same order, so a batch has to
    // log its copies one by one and not as a single draw.
    EXPECT_EQ(batched->GetBlitLog(), one->GetBlitLog());
}
