// Frame-by-frame animation over a saved background.
#include "display/sheets/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/surfaces/BackgroundSaver.h"
#include "display/surfaces/MaskedBitmap.h"
#include "tests/display/DisplayFixture.h"

using namespace platform;

namespace {

constexpr Color kMagenta = Rgb(255, 0, 255);

// Frame i of a row of 5 x 5 frames is filled with FrameColour(i); the sheet's top-left pixel
// (in frame 0) is the key.
Color FrameColour(int i) {
    // Red climbs by 40 a frame, so the four frames used below have reds of 40, 80, 120 and 160.
    // The fixed blue of 90 keeps them apart from the gradient, whose blue is 7.
    return Rgb(40 * (i + 1), 0, 90);
}

CMaskedBitmap Sheet(int frames) {
    Surface sheet(5 * frames, 5);
    for (int i = 0; i < frames; ++i) {
        sheet.Fill({5 * i, 0, 5 * i + 5, 5}, FrameColour(i));
    }
    // Set after the fills, because filling frame 0 would paint over the key. CMaskedBitmap takes
    // the key from this pixel.
    sheet.SetPixel(0, 0, kMagenta);
    return CMaskedBitmap(std::move(sheet));
}

}  // namespace

class SpriteAnimatorTest : public DisplayTest {
protected:
    // The frame shown at (12, 12) of the screen picture, -1 for the background.
    int ShownFrame() const {
        // With frames drawn at (10, 10), this is pixel (2, 2) of the frame, clear of the key pixel
        // in frame 0's corner.
        const Color c = m_screen.GetPixel(12, 12) & kRgbMask;
        for (int i = 0; i < 8; ++i) {
            if (c == FrameColour(i)) {
                return i;
            }
        }
        // -2 stands for a colour that is neither a frame nor the background, so a damaged pixel
        // cannot pass for an erased one.
        return c == (m_background.GetPixel(12, 12) & kRgbMask) ? -1 : -2;
    }

    Surface m_screen = Gradient(40, 40);
    // Starts equal to m_screen and is never drawn on, so it is the reference for what erasing must
    // bring back.
    const Surface m_background = Gradient(40, 40);
};

TEST_F(SpriteAnimatorTest, WithoutALoopTheStepAfterTheLastFrameErasesIt) {
    const CMaskedBitmap sheet = Sheet(4);
    DrawContext dc(m_screen);
    CSpriteAnimator animator(8, 8);
    animator.Start(dc, {10, 10, 15, 15}, &sheet, {0, 0}, 4, -1);
    std::vector<int> shown;
    std::vector<bool> answers;
    for (int step = 0; step < 7; ++step) {
        answers.push_back(animator.Step(dc));
        shown.push_back(ShownFrame());
        if (step == 0) {
            // Frame 0's key pixel shows the background.
            EXPECT_EQ(m_screen.GetPixel(10, 10), m_background.GetPixel(10, 10));
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, -1, -1, -1}));
    // The fifth step both erases frame 3 and answers false; further steps keep answering false and
    // leave the screen alone.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false, false}));
    // Erased means the background exactly as it was.
    EXPECT_TRUE(m_screen.SamePixels(m_background));
}

TEST_F(SpriteAnimatorTest, ALoopFrameRepeatsFromThere) {
    const CMaskedBitmap sheet = Sheet(4);
    DrawContext dc(m_screen);
    CSpriteAnimator animator(8, 8);
    animator.Start(dc, {10, 10, 15, 15}, &sheet, {0, 0}, 4, 2);
    std::vector<int> shown;
    for (int step = 0; step < 8; ++step) {
        EXPECT_TRUE(animator.Step(dc));
        shown.push_back(ShownFrame());
    }
    // With loop frame 2, the step after frame 3 goes back to 2 instead of erasing, so Step never
    // answers false here.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 2, 3, 2, 3}));
}

TEST_F(SpriteAnimatorTest, TheSaverKeepsWhatFitsItsSize) {
    CBackgroundSaver saver(4, 3);
    DrawContext dc(m_screen);
    saver.Restore(dc);  // nothing saved yet
    EXPECT_TRUE(m_screen.SamePixels(m_background));
    saver.Save(dc, {6, 6, 20, 20});
    // The 14 x 14 request is cut to the saver's 4 x 3 and keeps its top-left corner: 6 + 4 = 10
    // and 6 + 3 = 9.
    EXPECT_EQ(saver.GetSavedRect(), (Rect{6, 6, 10, 9}));
    dc.FillRect({0, 0, 40, 40}, kBlack);
    saver.Restore(dc);
    EXPECT_EQ(m_screen.GetPixel(6, 6) & kRgbMask, Rgb(6, 6, 7));
    // (9, 8) is the last pixel inside the saved rectangle. The next two checks look one pixel past
    // its right and bottom edges, which must stay black.
    EXPECT_EQ(m_screen.GetPixel(9, 8) & kRgbMask, Rgb(9, 8, 7));
    EXPECT_EQ(m_screen.GetPixel(10, 8) & kRgbMask, kBlack);
    EXPECT_EQ(m_screen.GetPixel(9, 9) & kRgbMask, kBlack);
}
