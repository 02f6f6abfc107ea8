// The introduction's video dialog, headless on the test clock: the generated intro at its size
// in the middle of the screen, its frames moving on until it closes at its end; files that
// cannot play close it at once.
#include "game/media/VideoDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Png.h"
#include "tests/platform/HeadlessFixture.h"
#include "tests/platform/VideoFixture.h"

using namespace videofixture;

namespace {

const std::string kIntro = std::string(SUITE_DATA_DIR) + "/Media/intro.avi";

}  // namespace

class VideoDialogTest : public HeadlessTest {
protected:
    // The middle of this screen is (512, 384), the point the placement checks below use.
    platform::Size ScreenSize() const override { return {1024, 768}; }
    void SetUp() override {
        HeadlessTest::SetUp();
        // The dialogs below are created by the name "VideoDialog", so the template must be
        // registered first.
        CVideoDialog::RegisterTemplate();
    }
};

TEST_F(VideoDialogTest, TheIntroPlaysAtItsSizeInTheMiddleAndClosesAtItsEnd) {
    CVideoDialog dialog("VideoDialog", kIntro);
    std::vector<platform::Surface> frames;
    platform::Rect client;
    // Queues a step that runs inside DoModal, when the dialog is on screen. Each step copies the
    // dialog's area first and moves the clock afterwards, so its argument is the wait before the
    // next picture: the four are taken at about 0, 1500, 3500 and 6500 ms. The argument is
    // captured by value because this call has returned by the time the step runs.
    auto shoot = [&](std::uint64_t then) {
        Backend().AddStep([&, then] {
            ASSERT_NE(dialog.GetVideoWindow(), nullptr);
            client = dialog.GetClientScreenRect();
            frames.push_back(App().GetScreen().Crop(client));
            Backend().AdvanceTime(then);
        });
    };
    shoot(1500);  // the cover scene fading in
    shoot(2000);  // its title
    shoot(3000);  // the battlefield
    shoot(0);
    // With the steps used up, the clock has to move by itself for the film to reach its end.
    Backend().SetAutoAdvance(true);
    const std::uint64_t start = App().Now();
    EXPECT_EQ(dialog.DoModal(nullptr), platform::kIdCancel);
    const std::uint64_t played = App().Now() - start;

    EXPECT_EQ(client.GetSize(), (platform::Size{640, 480}));
    // One pixel of slack covers the halving of odd sums.
    EXPECT_LE(std::abs((client.left + client.right) / 2 - 512), 1);
    EXPECT_LE(std::abs((client.top + client.bottom) / 2 - 384), 1);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_FALSE(frames[i].SamePixels(frames[i - 1])) << "frame " << i;
    }
    // The generated intro runs eight seconds.
    EXPECT_GE(played, 7900u);
    EXPECT_LE(played, 8100u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string error;
        EXPECT_TRUE(platform::WritePng(
            frames[i], ScreenshotPath("intro-" + std::to_string(i) + ".png"), &error))
            << error;
    }
}

TEST_F(VideoDialogTest, AFileThatCannotPlayClosesTheDialogAtOnce) {
    const std::vector<std::uint8_t> intro = ReadBytes(kIntro);
    // Guards the slice below, which needs at least 2000 bytes, and shows that a real film was
    // read.
    ASSERT_GT(intro.size(), 100000u);
    const std::vector<std::uint8_t> header(intro.begin(), intro.begin() + 2000);
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", ScratchPath("absent.avi")},
        {"cut inside its header", WriteBytes("intro-header.avi", header)},
        {"damaged from its first frame",
         WriteBytes("intro-damaged.avi", WithDamagedFrames(intro, 0))},
        {"of size zero", WriteBytes("intro-zero.avi", WithDeclaredSize(intro, 0, 0))},
    };
    Backend().SetAutoAdvance(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t start = App().Now();
        CVideoDialog dialog("VideoDialog", c.path);
        EXPECT_EQ(dialog.DoModal(nullptr), platform::kIdCancel);
        // The clock advances by itself here, so an unchanged time shows that the dialog waited for
        // no frame or timer before closing.
        EXPECT_EQ(App().Now(), start);
    }
}

TEST_F(VideoDialogTest, AFileDamagedMidWayEndsThePlayThere) {
    // Frames 0 to 29 stay whole and last 30 / 15 = 2 seconds, so the dialog should close at about
    // 2000 ms.
    const std::string path = WriteBytes("intro-late.avi", WithDamagedFrames(ReadBytes(kIntro), 30));
    Backend().SetAutoAdvance(true);
    const std::uint64_t start = App().Now();
    CVideoDialog dialog("VideoDialog", path);
    EXPECT_EQ(dialog.DoModal(nullptr), platform::kIdCancel);
    // Frame 30 of fifteen a second.
    EXPECT_GE(App().Now() - start, 1900u);
    EXPECT_LE(App().Now() - start, 2100u);
}
