/*
 * Draws the sample scene twice in fresh windows and checks that the captures match pixel for
 * pixel, then checks that a PNG file survives a round trip and that bad input is refused. The
 * first capture is kept in a surface outside the loop, because its frame is destroyed before the
 * second round.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HeadlessFixture.h"
#include "SampleScene.h"
#include "platform/draw/Png.h"
#include "platform/testing/Screenshot.h"

using namespace platform;

class SampleSceneTest : public HeadlessTest {};

TEST_F(SampleSceneTest, RendersTheSameEveryTimeAndWritesScreenshots) {
    Surface first;
    for (int round = 0; round < 2; ++round) {
        SampleFrame frame;
        ASSERT_TRUE(frame.Make({40, 30, 540, 370}));
        Pump();
        Surface shot = App().CaptureWindow(frame);
        // The frame's rectangle gives 540 - 40 = 500 by 370 - 30 = 340.
        EXPECT_EQ(shot.GetSize(), (Size{500, 340}));
        if (round == 0) {
            first = shot;
            std::string error;
            EXPECT_TRUE(SaveScreenshot(App(), ScreenshotPath("platform-sample-screen.png"), &error))
                << error;
            EXPECT_TRUE(
                SaveWindowShot(App(), frame, ScreenshotPath("platform-sample-window.png"), &error))
                << error;
            // What was written reads back pixel for pixel.
            EXPECT_TRUE(
                ReadPng(ScreenshotPath("platform-sample-window.png"), &error).SamePixels(shot))
                << error;
        } else {
            EXPECT_TRUE(shot.SamePixels(first));
        }
        frame.Destroy();
        Pump();
    }
    std::string error;
    EXPECT_FALSE(WritePng(Surface(), "empty.png", &error));
    EXPECT_FALSE(WritePng(Surface(2, 2), "/nonexistent-folder/x.png", &error));
    EXPECT_TRUE(ReadPng("/nonexistent-folder/x.png", &error).IsEmpty());
    EXPECT_NE(error.find("Cannot open"), std::string::npos) << error;
    // A file that is not a picture is refused, not read into garbage.
    const std::string text = ScreenshotPath("platform-not-a-picture.png");
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before ReadPng opens the file.
    std::ofstream(text) << "not a picture\n";
    EXPECT_TRUE(ReadPng(text, &error).IsEmpty());
}
