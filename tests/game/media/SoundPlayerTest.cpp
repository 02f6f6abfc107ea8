/*
 * Plays generated wave files through CSoundPlayer on a test audio device and checks the samples,
 * ids and messages that come out. A typical test writes a file, calls Play, pulls frames from the
 * device to move the sound along, and calls RefillAll, the pass that tops up the sounds and posts
 * their notices. The fixture opens its player without a worker thread, so a pass happens exactly
 * where the test asks for one. The messages land in a recorder window, where Received counts them.
 * The last test starts a real worker and lets it compete with Play, Stop and a mixing thread.
 */
#include "game/media/SoundPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/testing/DialogDriver.h"
#include "tests/game/SoundFixture.h"
#include "tests/game/WaveFixture.h"

using namespace wavefixture;

namespace {

// Files written at the device's own rate need no resampling, so pulled frames can be compared with
// the source sample for sample.
constexpr int kRate = platform::AudioDevice::kPreferredRate;

// Stereo 16-bit frames that differ from each other, from a fixed seed.
std::vector<std::int16_t> Noise(std::size_t frames, unsigned seed) {
    // Two values for each frame, left and right interleaved.
    std::vector<std::int16_t> v(2 * frames);
    std::uint32_t state = seed;
    for (auto& s : v) {
        // A linear congruential step; the unsigned product wraps modulo 2^32 by definition. The
        // low bits of such a generator repeat after short periods, so the sample is taken from
        // bits 8 to 23.
        state = state * 1103515245u + 12345u;
        s = static_cast<std::int16_t>((state >> 8) & 0xFFFF);
    }
    return v;
}

std::vector<std::int16_t> Constant(std::size_t frames, std::int16_t value) {
    return std::vector<std::int16_t>(2 * frames, value);
}

// Play takes ownership of the notice. The tag comes back as the first value of the posted message,
// which is how a test recognises it.
std::unique_ptr<CSoundNotify> NoticeTo(const platform::Window& w, std::int64_t tag = 1) {
    return std::make_unique<CSoundNotify>(CSoundNotify{w.GetHandle(), kSoundDoneMessage, tag, 0});
}

}  // namespace

class SoundPlayerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // No window is given for failures, so they wait in the player until TakeFailures; the
        // final false leaves the worker out.
        m_player.Open(&Device(), {}, false);
    }
    CSoundPlayer& Player() { return m_player; }
    std::string StereoFile(const std::string& name, const std::vector<std::int16_t>& frames) {
        return WriteFile(name, Wave(2, 16, kRate, Samples16(frames)));
    }

private:
    CSoundPlayer m_player{4, 1};
};

TEST_F(SoundPlayerTest, AShortSoundPlaysOnceAndPostsAtTheFirstPassAfterItsEnd) {
    auto source = Noise(kRate / 2, 1);
    int id = Player().Play(StereoFile("short.wav", source), NoticeTo(Recorder()));
    ASSERT_EQ(id, 1);
    // One frame short of the end, so the pass that follows must neither post nor drop the sound.
    auto first = Device().Pull(kRate / 2 - 1);
    Player().RefillAll();
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
    EXPECT_TRUE(Player().IsPlaying(id));
    auto rest = Device().Pull(kRate);
    first.insert(first.end(), rest.begin(), rest.end());
    EXPECT_TRUE(std::equal(source.begin(), source.end(), first.begin()));
    // Silence after the data, not a repeat of the ring.
    EXPECT_TRUE(std::all_of(first.begin() + static_cast<std::ptrdiff_t>(source.size()), first.end(),
                            [](std::int16_t s) { return s == 0; }));
    // The device has run past the end, but the message is posted by a pass and not by the mixing.
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
    Player().RefillAll();
    EXPECT_EQ(Received(kSoundDoneMessage), 1);
    EXPECT_FALSE(Player().IsPlaying(id));
    // A further pass must not post the same notice again.
    Player().RefillAll();
    EXPECT_EQ(Received(kSoundDoneMessage), 1);
    EXPECT_EQ(Recorder().messages.back().first, 1);
    EXPECT_EQ(Device().GetStreamCount(), 0u);
}

TEST_F(SoundPlayerTest, ALongSoundStreamsEverySampleInOrderWithinItsRing) {
    auto source = Noise(10 * kRate, 2);
    int id = Player().Play(StereoFile("long.wav", source), NoticeTo(Recorder()));
    ASSERT_NE(id, 0);
    std::vector<std::int16_t> played;
    // The cap of 14 passes turns a sound that never ends into a failed check instead of an endless
    // loop; the data itself fills ten.
    for (int pass = 0; pass < 14 && Player().IsPlaying(id); ++pass) {
        auto second = Device().Pull(kRate);
        played.insert(played.end(), second.begin(), second.end());
        Player().RefillAll();
    }
    EXPECT_FALSE(Player().IsPlaying(id));
    ASSERT_GE(played.size(), source.size());
    std::uint64_t want = 0;
    std::uint64_t got = 0;
    // Folding both sequences into one number reports a mismatch once, not for each of many
    // samples. Multiplying by 31 at each step makes the result depend on the order, so swapped or
    // repeated blocks show as well.
    for (std::size_t i = 0; i < source.size(); ++i) {
        want = want * 31 + static_cast<std::uint16_t>(source[i]);
        got = got * 31 + static_cast<std::uint16_t>(played[i]);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(Received(kSoundDoneMessage), 1);
}

TEST_F(SoundPlayerTest, EightBitMonoAtHalfTheRateIsConvertedAndInterpolated) {
    Bytes samples;
    for (int i = 0; i < kRate / 2; ++i) {
        // 37 is odd, so the products run through all 256 byte values before they repeat.
        samples.push_back(static_cast<std::uint8_t>((i * 37) & 0xFF));
    }
    int id = Player().Play(WriteFile("bugle.wav", Wave(1, 8, kRate / 2, samples)), nullptr);
    ASSERT_NE(id, 0);
    auto out = Device().Pull(samples.size() * 2);
    // Source frame k lands on device frame 2k, whose left sample is at index 4k; index 4k + 2 is
    // the left sample of the frame between k and k + 1. The last source frame has no right-hand
    // neighbour and is left out.
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        // Eight-bit wave samples are unsigned with 128 as silence: 0 becomes -32768 and 255
        // becomes 32512.
        int a = (samples[k] - 128) * 256;
        int b = (samples[k + 1] - 128) * 256;
        ASSERT_EQ(out[4 * k], a) << k;      // on a source frame: the frame itself
        ASSERT_EQ(out[4 * k + 1], a) << k;  // mono on both channels
        int between = out[4 * k + 2];       // half-way: between its neighbours
        ASSERT_GE(between, std::min(a, b)) << k;
        ASSERT_LE(between, std::max(a, b)) << k;
        // Compares doubled values to stay in integers; a difference of 2 allows the midpoint to be
        // off by one.
        ASSERT_LE(std::abs(2 * between - a - b), 2) << k;
    }
}

TEST_F(SoundPlayerTest, StopNeverPostsAndUnknownIdsAreRefused) {
    std::string path = StereoFile("stop.wav", Noise(kRate, 3));
    int a = Player().Play(path, NoticeTo(Recorder()));
    int b = Player().Play(path, NoticeTo(Recorder()));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(Player().Stop(a));
    // The first Stop has already removed the id, so a second one finds nothing.
    EXPECT_FALSE(Player().Stop(a));
    EXPECT_FALSE(Player().Stop(0));
    EXPECT_FALSE(Player().Stop(99));
    // Ids are never reused.
    EXPECT_EQ(Player().Play(path, nullptr), 3);
    EXPECT_TRUE(Player().Stop(b));
    // Runs past the end of the one sound still playing. It has no notice, so the count stays 0 for
    // it too.
    Device().Pull(2 * kRate);
    Player().RefillAll();
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
}

TEST_F(SoundPlayerTest, FilesThatCannotPlayAnswerZeroAndDropTheirNotice) {
    EXPECT_EQ(Player().Play("/nonexistent/x.wav", NoticeTo(Recorder())), 0);
    EXPECT_EQ(
        Player().Play(WriteFile("text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}), NoticeTo(Recorder())),
        0);
    Player().RefillAll();
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
    // The id is 1, so the two failed calls above used up none.
    EXPECT_EQ(Player().Play(StereoFile("ok.wav", Noise(10, 4)), nullptr), 1);
}

TEST_F(SoundPlayerTest, TwoStreamsMixWithSaturation) {
    // The sum 60000 is held at 32767 and -60000 at -32768; wrapping to 16 bits would turn 60000
    // into -5536. The last pair sums to -1 and must pass unclipped.
    struct Case {
        std::int16_t a, b, mixed;
    } cases[] = {
        {1000, 2000, 3000}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {-32768, 32767, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        int x = Player().Play(StereoFile("a.wav", Constant(100, c.a)), nullptr);
        int y = Player().Play(StereoFile("b.wav", Constant(100, c.b)), nullptr);
        auto out = Device().Pull(100);
        EXPECT_TRUE(
            std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return s == c.mixed; }));
        // Both are removed so that the next case mixes only its own pair.
        Player().Stop(x);
        Player().Stop(y);
    }
}

TEST_F(SoundPlayerTest, AReadErrorDropsTheSoundPostsAndReportsOnce) {
    // The header promises ten seconds, the file holds six: the ring's first fill succeeds,
    // a later top-up meets the end.
    auto frames = Noise(6 * kRate, 5);
    // The claimed size is in bytes: ten seconds of frames at 4 bytes each, for two channels of 16
    // bits.
    Bytes file = Riff({Fmt(2, 16, kRate), Data(Samples16(frames), 10 * kRate * 4)});
    int id = Player().Play(WriteFile("cut.wav", file), NoticeTo(Recorder()));
    ASSERT_NE(id, 0);
    for (int pass = 0; pass < 4; ++pass) {
        Device().Pull(kRate);
        Player().RefillAll();
    }
    EXPECT_FALSE(Player().IsPlaying(id));
    EXPECT_EQ(Received(kSoundDoneMessage), 1);
    EXPECT_EQ(Player().TakeFailures(), std::vector<std::string>{CSoundPlayer::kReadErrorText});
    // Taking the failures empties the list.
    EXPECT_TRUE(Player().TakeFailures().empty());
}

TEST_F(SoundPlayerTest, TheWorkerPostsItsFailuresToTheInterfaceThread) {
    CSoundPlayer player(4, 1);
    // This player gets a window for its failures, and the test itself runs the worker's pass by
    // calling RefillAll.
    player.Open(&Device(), Recorder().GetHandle(), false);
    auto frames = Noise(5 * kRate, 6);
    Bytes file = Riff({Fmt(2, 16, kRate), Data(Samples16(frames), 9 * kRate * 4)});
    ASSERT_NE(player.Play(WriteFile("cut2.wav", file), nullptr), 0);
    // After three seconds the pass has room to read on, and it meets the end of the file at five
    // seconds where the header promises nine.
    Device().Pull(3 * kRate);
    platform::DialogDriver driver;
    player.RefillAll();
    EXPECT_TRUE(driver.GetMessageBoxes().empty());  // nothing shown by the worker's pass
    EXPECT_EQ(Received(kSoundFailureMessage), 1);
    // The box appears only now, when the thread that owns the interface asks for it.
    player.ShowFailures();
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, CSoundPlayer::kReadErrorText);
}

TEST_F(SoundPlayerTest, WithoutADeviceEveryPlayAnswersZeroAndNoBoxShows) {
    platform::DialogDriver driver;
    CSoundPlayer none(4, 1);
    EXPECT_FALSE(none.Open(nullptr));
    EXPECT_EQ(none.Play(StereoFile("quiet.wav", Noise(10, 7)), NoticeTo(Recorder())), 0);
    // The headless run has sound off by choice: no device and no failure to show.
    std::string error = "unset";
    EXPECT_EQ(platform::AudioDevice::Open(&error), nullptr);
    EXPECT_EQ(error, "");
    CSoundPlayer shared(4, 1);
    EXPECT_FALSE(shared.OpenDefault());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
}

TEST_F(SoundPlayerTest, ABeepIsAShortToneWithQuietEnds) {
    Device().Beep();
    EXPECT_EQ(Device().GetBeepCount(), 1);
    auto out = Device().Pull(kRate / 4);
    int peak = 0;
    for (auto s : out) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 4000);
    // The tone starts near zero, since a sudden jump at the start would be heard as a click.
    EXPECT_LT(std::abs(out[0]), 200);
    // The tone ends by itself and the device lets it go.
    EXPECT_EQ(out[out.size() - 2], 0);
    Device().Pull(16);
    EXPECT_EQ(Device().GetStreamCount(), 0u);
}

// Play and Stop from this thread while the worker tops up and another thread mixes, as the
// audio callback does; the sanitizers watch the locks and the ring.
TEST_F(SoundPlayerTest, PlayAndStopRaceTheWorkerAndTheMixer) {
    CSoundPlayer player(1, 1);
    // A pass each millisecond makes collisions with Play and Stop far more frequent.
    player.SetPeriod(std::chrono::milliseconds(1));
    player.Open(&Device(), {}, true);
    std::string path = StereoFile("stress.wav", Noise(kRate / 4, 8));
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        std::vector<std::int16_t> out(2 * 256);
        while (!done.load()) {
            Device().Mix(out.data(), 256);
        }
    });
    int last = 0;
    for (int i = 0; i < 300; ++i) {
        int id = player.Play(path, NoticeTo(Recorder()));
        ASSERT_GT(id, last);
        last = id;
        // One sound in three is left running, so some end through the worker while others are cut
        // off by Stop.
        if (i % 3 != 0) {
            player.Stop(id);
        }
        if (i % 50 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The flag must be set before the join, because the mixer loops until it sees it.
    done.store(true);
    mixer.join();
}
