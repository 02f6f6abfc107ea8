/*
 * Runs the sample program on a headless 800 x 600 screen and saves pictures of the frame, its
 * dialog and its open menu. The modal dialog and the menu are driven by steps handed over before
 * they open, which then run while they are up.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"
#include "SampleApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"

using namespace platform;

class SampleProgramTest : public HeadlessTest {
protected:
    Size ScreenSize() const override { return {800, 600}; }
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterSampleResources();
    }
};

TEST_F(SampleProgramTest, ScreenshotsOfTheFrameTheDialogAndAnOpenMenu) {
    SampleAppFrame frame;
    ASSERT_TRUE(frame.Make({0, 0, 800, 600}));
    frame.Show(true);
    App().SetMainWindow(&frame);
    Pump();
    DialogDriver driver;
    bool shot = false;
    // Set up before command 302, because DoModal does not return until the dialog ends. Pressing
    // OK in this callback ends it, and shot proves that the callback ran.
    driver.OnceDialog("SampleDialog", [&](Dialog& d) {
        App().ProcessPending();
        EXPECT_TRUE(d.GetControl(kSampleName)->HasFocus());
        std::string error;
        EXPECT_TRUE(SaveScreenshot(App(), ScreenshotPath("platform-sample-program.png"), &error))
            << error;
        EXPECT_TRUE(SaveWindowShot(App(), d, ScreenshotPath("platform-sample-dialog.png"), &error))
            << error;
        shot = true;
        d.PressButton(kIdOk);
    });
    EXPECT_TRUE(frame.ExecuteCommand(302));
    EXPECT_TRUE(shot);
    // The View menu, opened by a click on its title, with its submenu open.
    Rect bar = frame.GetMenuBarScreenRect();
    // Points at an item of the dropped menu to open its submenu before the next step takes the
    // picture.
    Backend().AddStep([&] { Backend().MouseMove({bar.left + 60, bar.top + 40}); });
    Backend().AddStep([&] {
        App().ProcessPending();
        std::string error;
        EXPECT_TRUE(SaveScreenshot(App(), ScreenshotPath("platform-sample-menu.png"), &error))
            << error;
        Backend().KeyDown(Key::kEscape);
    });
    Backend().Click({bar.left + 60, bar.top + 8});
    Pump();
}
