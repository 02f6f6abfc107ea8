/*
 * Runs the picture dialogs and the black backdrop on a simulated screen, clock and audio device,
 * and checks what closes them and what they paint. The fixture writes patterned bitmaps and short
 * waves into one folder, makes it the picture folder, and supplies the player and default device.
 * Modeless dialogs are created, pumped, given time, sound or input, and pumped again before their
 * end result is read. Modal ones block inside DoModal, so their input is queued as backend steps
 * beforehand. An end result of -1 means still open, OK means the person closed it, and Cancel
 * means it closed by itself.
 */
#include "game/media/PictureDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "game/media/BackdropDialog.h"
#include "game/media/SoundPictureDialog.h"
#include "game/media/SoundPlayer.h"
#include "platform/testing/Screenshot.h"
#include "tests/game/SoundFixture.h"
#include "tests/game/WaveFixture.h"

using namespace wavefixture;
using platform::kIdCancel;
using platform::kIdOk;

namespace {

constexpr int kRate = platform::AudioDevice::kPreferredRate;

// Gives each position a telling colour, so that a picture drawn at the wrong offset shows up. Blue
// mixes both coordinates because red and green repeat after 256 pixels: (0, 0) and (256, 0) differ
// only in blue, 0 against 85.
platform::Color PatternAt(int x, int y) {
    return platform::Rgb(x & 0xFF, y & 0xFF, (x / 3 + y / 5) & 0xFF);
}

// A picture of the pattern in the picture folder; answers its bare name.
std::string WritePicture(const std::string& name, int width, int height) {
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s.SetPixel(x, y, PatternAt(x, y));
        }
    }
    // PicturePath places the file in the current picture folder, so SetPictureFolder has to come
    // first. The dialogs are then given only the bare name.
    EXPECT_TRUE(CDibImage::FromSurface(s).Write(PicturePath(name)));
    return name;
}

std::string WriteSound(const std::string& name, int frames) {
    // Two values per frame, as the wave is stereo. At kRate frames a second, a count of kRate / 4
    // lasts a quarter of a second.
    std::vector<std::int16_t> v(2 * static_cast<std::size_t>(frames), 1000);
    return WriteFile(name, Wave(2, 16, kRate, Samples16(v)));
}

}  // namespace

class PictureDialogTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        CBackdropDialog::RegisterTemplate();
        // An empty file is written just to learn which folder WriteFile uses. Pictures then go to
        // the same place as the sounds.
        m_folder = std::filesystem::path(WriteFile("probe", {})).parent_path().string();
        SetPictureFolder(m_folder);
        // CPictureDialog is handed no player or device, so the test device is made the default one
        // for it.
        platform::AudioDevice::SetDefault(&Device());
        m_player.Open(&Device(), {}, false);
    }
    void TearDown() override {
        // The default device and the picture folder are global. Both are reset before the base
        // class tears down, so that no later test meets this fixture's device or folder.
        platform::AudioDevice::SetDefault(nullptr);
        SetPictureFolder(".");
        SoundTest::TearDown();
    }
    CSoundPlayer& Player() { return m_player; }
    platform::Color ScreenAt(int x, int y) {
        return App().GetScreen().GetPixel(x, y) & platform::kRgbMask;
    }

private:
    std::string m_folder;
    CSoundPlayer m_player{4, 1};
};

TEST_F(PictureDialogTest, AMissingPictureClosesAtOnceWithCancel) {
    std::uint64_t start = App().Now();
    CPictureDialog modal("BlankDialog", WriteSound("m.wav", 100), "missing.bmp", 2000);
    EXPECT_EQ(modal.DoModal(nullptr), kIdCancel);
    // The clock has not moved, so neither the valid sound nor the 2000 ms display time held the
    // dialog open.
    EXPECT_EQ(App().Now(), start);
    CSoundPictureDialog modeless(WriteSound("m2.wav", 100), "missing.bmp", &Player(), 2000);
    modeless.Create(nullptr);
    Pump();
    EXPECT_FALSE(modeless.IsShown());
    EXPECT_EQ(modeless.GetEndResult(), kIdCancel);
    // The picture is missing although the wave exists, and the sound is not started without it.
    EXPECT_EQ(modeless.GetSoundId(), 0);
}

TEST_F(PictureDialogTest, WithoutSoundThePictureStaysItsDisplayTime) {
    std::string picture = WritePicture("cover.bmp", 64, 48);
    // DoModal keeps control until the dialog closes, so the test cannot move the clock itself
    // meanwhile.
    Backend().SetAutoAdvance(true);
    std::uint64_t start = App().Now();
    CPictureDialog timed("BlankDialog", "", picture, 2000);
    EXPECT_EQ(timed.DoModal(nullptr), kIdCancel);
    EXPECT_EQ(App().Now() - start, 2000u);
    // A display time of 0 waits for the person.
    CPictureDialog untimed("BlankDialog", "", picture, 0);
    // Queued before DoModal, which carries it out from inside its own loop. Placed after the call,
    // the click would come too late to close the dialog.
    Backend().AddStep([&] { Backend().Click({5, 5}); });
    EXPECT_EQ(untimed.DoModal(nullptr), kIdOk);
    // Still the 2000 ms of the first dialog: the second one closed by the click without using any
    // simulated time.
    EXPECT_EQ(App().Now() - start, 2000u);
}

TEST_F(PictureDialogTest, TheCoverSoundEndsThePictureBeforeItsTime) {
    std::string picture = WritePicture("cover.bmp", 64, 48);
    CPictureDialog dialog("BlankDialog", WriteSound("cover.wav", kRate / 4), picture, 2000);
    std::uint64_t start = App().Now();
    // The sound plays out on the device, then the wave player's worker passes.
    Backend().AddStep([&] {
        Device().Advance(500);
        // A real sleep, because the worker is a thread that runs on real time and does not follow
        // the simulated clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), kIdCancel);
    // The simulated clock stood still, so it was the end of the sound and not the 2000 ms that
    // closed the picture.
    EXPECT_EQ(App().Now(), start);
}

TEST_F(PictureDialogTest, TheVictoryPictureClosesOnItsSoundsNotice) {
    CSoundPictureDialog dialog(WriteSound("avictory.wav", kRate / 2), WritePicture("v.bmp", 64, 48),
                               &Player(), 2000);
    ASSERT_TRUE(dialog.Create(nullptr));
    Pump();
    int id = dialog.GetSoundId();
    ASSERT_NE(id, 0);
    // Only the first paint starts the sound.
    dialog.Invalidate();
    Pump();
    EXPECT_EQ(dialog.GetSoundId(), id);
    // The order matters: the device first consumes the whole sound, RefillAll then lets the player
    // find it finished, and Pump delivers the notice to the dialog. The display time cannot be the
    // cause, as the clock is not advanced.
    Device().Pull(kRate);
    Player().RefillAll();
    Pump();
    EXPECT_EQ(dialog.GetEndResult(), kIdCancel);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsCreated());  // hidden: its owner deletes it
}

TEST_F(PictureDialogTest, AClickOrAKeyClosesWithOkAndStopsTheSound) {
    for (bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "key");
        // Three seconds of sound, so it is still playing when the click or key arrives.
        CSoundPictureDialog dialog(WriteSound("long.wav", 3 * kRate), WritePicture("v.bmp", 64, 48),
                                   &Player(), 2000);
        ASSERT_TRUE(dialog.Create(nullptr));
        Pump();
        int id = dialog.GetSoundId();
        ASSERT_TRUE(Player().IsPlaying(id));
        if (click) {
            // This point is on the black surround: a 64 by 48 picture centred on the 640 by 480
            // screen begins at 288, 216. A click anywhere there closes the dialog, not just one on
            // the picture.
            Backend().Click({300, 200});
        } else {
            Backend().PressKey(platform::Key::kSpace);
        }
        Pump();
        EXPECT_EQ(dialog.GetEndResult(), kIdOk);
        EXPECT_FALSE(Player().IsPlaying(id));
        EXPECT_EQ(Device().GetStreamCount(), 0u);
    }
}

TEST_F(PictureDialogTest, AFailedVictorySoundLeavesThePictureUpUntilAClick) {
    // Never opened, so it stands for a player that has no device.
    CSoundPlayer silent(4, 1);
    struct Case {
        const char* what;
        std::string sound;
        CSoundPlayer* player;
        bool timed;  // the display time closes it
    } cases[] = {{"unreadable wave", "/nonexistent/v.wav", &Player(), false},
                 {"no device", WriteSound("v.wav", 100), &silent, false},
                 {"no player", WriteSound("v.wav", 100), nullptr, false},
                 {"no sound", "", &Player(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSoundPictureDialog dialog(c.sound, WritePicture("v.bmp", 64, 48), c.player, 2000);
        ASSERT_TRUE(dialog.Create(nullptr));
        Pump();
        EXPECT_EQ(dialog.GetSoundId(), 0);
        // Stops one millisecond short of the display time, so that the next step shows the exact
        // moment a timed picture closes.
        Backend().AdvanceTime(1999);
        Pump();
        EXPECT_EQ(dialog.GetEndResult(), -1);
        Backend().AdvanceTime(1);
        Pump();
        if (c.timed) {
            EXPECT_EQ(dialog.GetEndResult(), kIdCancel);
            continue;
        }
        // A sound that was named but could not start does not bring the display time back: a
        // further minute leaves the picture up. Only the case with no sound name is timed.
        Backend().AdvanceTime(60000);
        Pump();
        EXPECT_EQ(dialog.GetEndResult(), -1);
        Backend().Click({300, 200});
        Pump();
        EXPECT_EQ(dialog.GetEndResult(), kIdOk);
    }
}

TEST_F(PictureDialogTest, PicturesAreCentredOnBlackAndCutWhenLarger) {
    {
        // The overhang is cut equally on both sides: (800 - 640) / 2 = 80 and (600 - 480) / 2 =
        // 60, so the screen shows picture columns 80 to 719 and rows 60 to 539. The block destroys
        // this dialog before the small one is created.
        CSoundPictureDialog large("", WritePicture("large.bmp", 800, 600), nullptr, 0);
        ASSERT_TRUE(large.Create(nullptr));
        Pump();
        EXPECT_TRUE(large.IsMaximized());
        EXPECT_EQ(ScreenAt(0, 0), PatternAt(80, 60));
        EXPECT_EQ(ScreenAt(639, 479), PatternAt(719, 539));
        EXPECT_EQ(ScreenAt(320, 240), PatternAt(400, 300));
        std::string error;
        EXPECT_TRUE(platform::SaveScreenshot(App(), "picture_large.png", &error)) << error;
    }
    // Odd sizes fix the rounding: (640 - 201) / 2 = 219.5 and (480 - 101) / 2 = 189.5 both go up,
    // so the picture covers columns 220 to 420 and rows 190 to 290.
    CSoundPictureDialog small("", WritePicture("small.bmp", 201, 101), nullptr, 0);
    ASSERT_TRUE(small.Create(nullptr));
    Pump();
    EXPECT_EQ(ScreenAt(220, 190), PatternAt(0, 0));
    EXPECT_EQ(ScreenAt(420, 290), PatternAt(200, 100));
    EXPECT_EQ(ScreenAt(219, 190), platform::kBlack);
    EXPECT_EQ(ScreenAt(421, 291), platform::kBlack);
    EXPECT_EQ(ScreenAt(0, 0), platform::kBlack);
}

TEST_F(PictureDialogTest, TheBackdropCoversTheScreenInBlack) {
    CBackdropDialog backdrop;
    ASSERT_TRUE(backdrop.Create());
    Pump();
    EXPECT_TRUE(backdrop.IsMaximized());
    EXPECT_TRUE(backdrop.IsShown());
    EXPECT_EQ(backdrop.GetParent(), nullptr);
    EXPECT_EQ(ScreenAt(0, 0), platform::kBlack);
    EXPECT_EQ(ScreenAt(639, 479), platform::kBlack);
    // Post only queues the close message; it takes effect in the following Pump.
    backdrop.Post({platform::kMessageClose, 0, 0});
    Pump();
    EXPECT_FALSE(backdrop.IsShown());
}
