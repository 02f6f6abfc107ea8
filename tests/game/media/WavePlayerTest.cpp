/*
 * Checks CWavePlayer, which opens one wave file and plays it on the default audio device. With a
 * window, Play returns while the sound is still running and a message marks its end; without one,
 * it blocks until the end. The tests move the device's time themselves through Advance, so a
 * blocking Play needs a second thread to do it.
 */
#include "game/media/WavePlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/media/SoundNotify.h"
#include "tests/game/SoundFixture.h"
#include "tests/game/WaveFixture.h"

using namespace wavefixture;

class WavePlayerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The player is given no device of its own, so the test device has to be the default.
        platform::AudioDevice::SetDefault(&Device());
        std::vector<std::int16_t> frames(2 * 22050 / 4, 500);
        m_path = WriteFile("wave_player.wav", Wave(2, 16, 22050, Samples16(frames)));
    }
    void TearDown() override {
        // The default is withdrawn before the base class tears down, so it does not outlast the
        // test device.
        platform::AudioDevice::SetDefault(nullptr);
        SoundTest::TearDown();
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST_F(WavePlayerTest, AClosedPlayerDoesNothing) {
    CWavePlayer player(WriteFile("not_a_wave.wav", Bytes{'R', 'I', 'F', 'F'}));
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.Play(Recorder().GetHandle()));
    player.Stop();
    player.Close();
    EXPECT_EQ(Device().GetStreamCount(), 0u);
    EXPECT_TRUE(player.Open(Path()));
    player.Close();
    EXPECT_FALSE(player.Play());
}

TEST_F(WavePlayerTest, PlayWithAWindowPostsTheCompletionNotice) {
    CWavePlayer player(Path());
    ASSERT_TRUE(player.Play(Recorder().GetHandle()));
    // 400 ms lies past the end of the quarter-second sound.
    Device().Advance(400);
    // The player's own worker passes once a second.
    ASSERT_EQ(
        WaitFor(kSoundDoneMessage, std::chrono::steady_clock::now() + std::chrono::seconds(3)), 1);
    EXPECT_EQ(Recorder().messages.back().first, 1);
    EXPECT_EQ(Recorder().messages.back().second, 0);
}

TEST_F(WavePlayerTest, PlayWithoutAWindowReturnsAtTheEnd) {
    std::atomic<bool> done{false};
    // Play blocks this thread, so another one must move the device on or the call would never
    // return.
    std::thread clock([&] {
        while (!done.load()) {
            Device().Advance(20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    CWavePlayer player(Path());
    EXPECT_TRUE(player.Play());
    EXPECT_EQ(Device().GetStreamCount(), 0u);
    done.store(true);
    clock.join();
    EXPECT_EQ(Received(kSoundDoneMessage), 0);
}
