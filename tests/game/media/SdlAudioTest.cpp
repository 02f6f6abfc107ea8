// The SDL2 audio path through SDL's dummy driver, which consumes sound in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "game/media/SoundPlayer.h"
#include "game/media/WaveReader.h"
#include "platform/services/AudioDevice.h"
#include "platform/testing/DialogDriver.h"
#include "tests/game/SoundFixture.h"
#include "tests/game/WaveFixture.h"

using namespace wavefixture;

namespace {

// Sets the variables for the test's length and restores them after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the setenv below may invalidate the pointer that getenv
            // returned.
            m_old = old;
            m_had = true;
        }
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again rather than left empty, since code using
    // getenv can tell the two apart.
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// Which generated wave the real-time test plays; SUITE_MUSIC_FILE names another (a march).
std::string MusicFile() {
    const char* chosen = std::getenv("SUITE_MUSIC_FILE");
    return chosen != nullptr ? chosen : "Music/bugle.wav";
}

}  // namespace

using SdlAudioTest = SoundTest;

TEST_F(SdlAudioTest, ASoundPlaysInRealTimeAndItsNoticeArrivesAfterItsLength) {
    // Both variables must be set before the device is opened. As locals are destroyed in reverse
    // order, the player goes first, then the device, and the environment is restored last.
    ScopedEnv audio("SUITE_AUDIO", "sdl");
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<platform::AudioDevice> device = platform::AudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_GT(device->GetRate(), 0);

    constexpr int kRate = 22050;
    // 22050 values are 11025 stereo frames, which is half a second at 22050 Hz.
    std::vector<std::int16_t> frames(2 * kRate / 2);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A sawtooth that climbs from -5000 to 4950 every 200 values, well inside the 16-bit
        // range.
        frames[i] = static_cast<std::int16_t>((i % 200) * 50 - 5000);
    }
    std::string path = WriteFile("sdl.wav", Wave(2, 16, kRate, Samples16(frames)));
    CSoundPlayer player(4, 1);
    ASSERT_TRUE(player.Open(device.get()));
    auto start = std::chrono::steady_clock::now();
    ASSERT_NE(player.Play(path, std::make_unique<CSoundNotify>(
                                    CSoundNotify{Recorder().GetHandle(), kSoundDoneMessage, 1, 0})),
              0);
    // Length 0.5 s, one period 1 s, and a tolerance for a loaded machine.
    ASSERT_EQ(WaitFor(kSoundDoneMessage, start + std::chrono::milliseconds(500 + 1000 + 1500)), 1);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the notice waits for the sound to play instead of coming as soon
    // as its data is handed over. It leaves 50 ms for timing differences.
    EXPECT_GE(elapsed, std::chrono::milliseconds(450));
    EXPECT_EQ(device->GetStreamCount(), 0u);
}

TEST_F(SdlAudioTest, ADeviceThatFailsToOpenLeavesTheProgramSilentWithOneMessage) {
    ScopedEnv audio("SUITE_AUDIO", "sdl");
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Drops a default device left from earlier, so that OpenDefault really tries the driver named
    // above. The same call at the end keeps this failure from later tests.
    platform::AudioDevice::CloseDefault();
    platform::DialogDriver dialogs;
    CSoundPlayer first(4, 1);
    EXPECT_FALSE(first.OpenDefault());
    // Without a device, Play answers 0 instead of a sound id, even for a well-formed wave.
    EXPECT_EQ(first.Play(WriteFile("silent.wav", Wave(1, 8, 8000, Bytes(100, 128))), nullptr), 0);
    CSoundPlayer second(4, 1);
    EXPECT_FALSE(second.OpenDefault());
    // Two players failed to open, yet the person is told just once.
    ASSERT_EQ(dialogs.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.GetMessageBoxes()[0].text, "Failure to create Direct Sound object");
    platform::AudioDevice::CloseDefault();
}

// The generated music through the real device: the bugle converts from 8-bit mono 11,025 Hz
// as it plays; a march streams (half a minute, so only when SUITE_MUSIC_FILE asks for it).
TEST_F(SdlAudioTest, TheGeneratedBugleCallPlaysAndItsNoticeArrives) {
    ScopedEnv audio("SUITE_AUDIO", "sdl");
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<platform::AudioDevice> device = platform::AudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    std::string path = std::string(SUITE_DATA_DIR) + "/" + MusicFile();
    // This reader only supplies the length to wait for; the player opens the file by itself.
    CWaveReader reader;
    ASSERT_EQ(reader.Open(path), CWaveReader::kOk);
    // Multiplying before dividing keeps the part of a second: 27562 bytes at 11025 a second give
    // 2499 ms, where dividing first would give 2000.
    auto length =
        std::chrono::milliseconds(1000 * reader.GetDataSize() / reader.GetFormat().byteRate);
    CSoundPlayer player(4, 1);
    ASSERT_TRUE(player.Open(device.get()));
    auto start = std::chrono::steady_clock::now();
    int id = player.Play(path, std::make_unique<CSoundNotify>(
                                   CSoundNotify{Recorder().GetHandle(), kSoundDoneMessage, 1, 0}));
    ASSERT_NE(id, 0);
    // The deadline follows the length of the file, so a march chosen through the variable gets its
    // full playing time plus the same 2.5 s allowance.
    ASSERT_EQ(WaitFor(kSoundDoneMessage, start + length + std::chrono::milliseconds(1000 + 1500)),
              1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, length - std::chrono::milliseconds(50));
}
