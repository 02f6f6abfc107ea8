// The video player on small files of the layer's own writer: timing by the caller's clock or
// by the sound heard, late frames dropped, the end, and every refusal and failure of a hostile
// file ending in a mode, never in a crash or a hang.
#include "platform/services/VideoPlayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/services/ManualAudioDevice.h"
#include "platform/services/VideoWriter.h"
#include "tests/platform/VideoFixture.h"

using namespace platform;
using namespace videofixture;

namespace {

constexpr std::uint64_t kStart = 1000;

// Advances on the clock as a window's timer would, until the play ends; answers the time it
// ended at, or 0 when it was still playing after `limit` calls.
std::uint64_t PlayOut(VideoPlayer& player, std::uint64_t now, int limit = 10000) {
    for (int i = 0; i < limit && player.GetMode() == VideoMode::kPlaying; ++i) {
        now += player.GetNextDelay(now);
        player.Advance(now);
    }
    return player.GetMode() == VideoMode::kPlaying ? 0 : now;
}

// Root mean square of the samples.
double Level(const std::vector<std::int16_t>& samples) {
    double energy = 0;
    for (std::int16_t v : samples) {
        energy += static_cast<double>(v) * v;
    }
    return samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(samples.size()));
}

}  // namespace

TEST(VideoPlayerTest, PlaysEachCodecFrameByFrameOnTheCallersClockAndStopsAtTheEnd) {
    for (VideoCodec codec : {VideoCodec::kMpeg4, VideoCodec::kMotionJpeg}) {
        SCOPED_TRACE(codec == VideoCodec::kMpeg4 ? "MPEG-4" : "Motion JPEG");
        VideoShape shape;
        shape.codec = codec;
        const std::string path = WriteVideo("plain.avi", shape);
        VideoPlayer player;
        std::string error;
        ASSERT_TRUE(player.Open(path, &error)) << error;
        EXPECT_EQ(player.GetSize(), (Size{64, 48}));
        EXPECT_TRUE(player.HasSound());
        EXPECT_EQ(player.GetMode(), VideoMode::kStopped);

        // No device: silent, by the wall clock. The first frame is there at once.
        ASSERT_TRUE(player.Play(kStart, nullptr));
        EXPECT_EQ(FrameShown(player.GetPicture()), 0);
        EXPECT_EQ(player.GetNextDelay(kStart), 100u);
        EXPECT_FALSE(player.Advance(kStart + 99));
        EXPECT_TRUE(player.Advance(kStart + 100));
        EXPECT_EQ(FrameShown(player.GetPicture()), 1);
        // Half a second late: the frames between are decoded and dropped, not shown.
        EXPECT_TRUE(player.Advance(kStart + 650));
        EXPECT_EQ(FrameShown(player.GetPicture()), 6);
        EXPECT_EQ(player.GetFramesDropped(), 4);
        EXPECT_EQ(player.GetFramesShown(), 3);
        // The last frame has its time, then the play ends.
        EXPECT_TRUE(player.Advance(kStart + 900));
        EXPECT_EQ(FrameShown(player.GetPicture()), 9);
        EXPECT_EQ(player.GetMode(), VideoMode::kPlaying);
        player.Advance(kStart + 999);
        EXPECT_EQ(player.GetMode(), VideoMode::kPlaying);
        player.Advance(kStart + 1000);
        EXPECT_EQ(player.GetMode(), VideoMode::kStopped);
        EXPECT_TRUE(player.GetError().empty());

        // Played again, it starts from the start.
        ASSERT_TRUE(player.Play(5000, nullptr));
        EXPECT_EQ(FrameShown(player.GetPicture()), 0);
        EXPECT_EQ(PlayOut(player, 5000), 6000u);
        EXPECT_EQ(player.GetFramesShown() + player.GetFramesDropped(), 10);
    }
}

TEST(VideoPlayerTest, TheSoundIsMixedOnTheDeviceAndSetsThePicturesTime) {
    const std::string path = WriteVideo("sound.avi");
    ManualAudioDevice device;
    VideoPlayer player;
    ASSERT_TRUE(player.Open(path, nullptr));
    ASSERT_TRUE(player.Play(kStart, &device));
    EXPECT_EQ(device.GetStreamCount(), 1u);
    // The wall clock has gone on, but the sound has not been heard yet: the pictures wait.
    player.Advance(kStart + 300);
    EXPECT_EQ(FrameShown(player.GetPicture()), 0);
    // 350 ms heard: the tone, and the frame of that time.
    EXPECT_GT(Level(device.Pull(22050 * 35 / 100)), 3000.0);
    player.Advance(kStart + 350);
    EXPECT_EQ(FrameShown(player.GetPicture()), 3);
    // A device that stops playing holds the pictures back half a second at most.
    player.Advance(kStart + 1000);
    EXPECT_EQ(FrameShown(player.GetPicture()), 5);
    EXPECT_NE(PlayOut(player, kStart + 1000), 0u);
    EXPECT_EQ(device.GetStreamCount(), 0u);
}

// MP3 sound (planar floats from its decoder), resampled to the device's rate: 22,050 frames a
// second in the file, 44,100 on the device.
TEST(VideoPlayerTest, MpegAudioIsResampledToTheDevicesFormat) {
    ManualAudioDevice device(44100);
    VideoPlayer player;
    std::string error;
    ASSERT_TRUE(player.Open(std::string(SUITE_TEST_DIR) + "/mp3-sound.avi", &error)) << error;
    EXPECT_EQ(player.GetSize(), (Size{32, 24}));
    ASSERT_TRUE(player.HasSound());
    ASSERT_TRUE(player.Play(kStart, &device));
    // Every frame in its turn, halfway through its time by the sound heard; a picture one
    // frame late or missing shows here.
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 5; ++i) {
        const std::vector<std::int16_t> heard = device.Pull(44100 * (i == 0 ? 50 : 100) / 1000);
        if (i > 0) {  // past the encoder's delay
            tone.insert(tone.end(), heard.begin(), heard.end());
        }
        player.Advance(kStart + 50 + 100 * i);
        EXPECT_EQ(FrameShown(player.GetPicture(), 5), i) << "at " << 50 + 100 * i << " ms";
    }
    EXPECT_GT(Level(tone), 3000.0);
}

// The stream declares two channels and its frames are mono: the decoder changes its layout
// after the resampler was made for the declared one. The play fails on the sound, the whole
// file as much as a few hundred bytes of it (the fuzz target's seed "mp3-mono-frames.avi").
TEST(VideoPlayerTest, ASoundWhoseLayoutChangesAfterItStartedIsRefused) {
    const std::vector<std::uint8_t> mono =
        WithMonoSoundFrames(ReadBytes(std::string(SUITE_TEST_DIR) + "/mp3-sound.avi"));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {{"mono-frames.avi", mono}, {"mp3-mono-frames.avi", Shortened(mono, 3)}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ManualAudioDevice device(44100);
        VideoPlayer player;
        std::string error;
        ASSERT_TRUE(player.Open(WriteBytes(file.name, file.bytes), &error)) << error;
        ASSERT_TRUE(player.HasSound());
        EXPECT_FALSE(player.Play(kStart, &device));
        EXPECT_EQ(player.GetMode(), VideoMode::kNotReady);
        EXPECT_NE(player.GetError().find("sound"), std::string::npos) << player.GetError();
        EXPECT_EQ(device.GetStreamCount(), 0u);
    }
}

TEST(VideoPlayerTest, StoppingTakesTheSoundOffTheDevice) {
    const std::string path = WriteVideo("stop.avi");
    ManualAudioDevice device;
    VideoPlayer player;
    ASSERT_TRUE(player.Open(path, nullptr));
    ASSERT_TRUE(player.Play(kStart, &device));
    EXPECT_FALSE(player.Play(kStart, &device));  // it plays already
    player.Stop();
    EXPECT_EQ(player.GetMode(), VideoMode::kStopped);
    EXPECT_EQ(device.GetStreamCount(), 0u);
    EXPECT_FALSE(player.Advance(kStart + 500));
    player.Close();
    EXPECT_EQ(player.GetMode(), VideoMode::kNotReady);
    EXPECT_EQ(player.GetSize(), (Size{0, 0}));
    EXPECT_FALSE(player.Play(kStart, nullptr));
}

TEST(VideoPlayerTest, FilesThatCannotBePlayedAreRefusedAtOpen) {
    const std::vector<std::uint8_t> good = ReadBytes(WriteVideo("good.avi"));
    const std::string fifo = ScratchPath("fifo.avi");
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::uint8_t> wave = good;
    std::copy_n("WAVE", 4, wave.begin() + 8);
    const std::vector<std::uint8_t> header(good.begin(), good.begin() + 200);
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", ScratchPath("missing.avi")},
        {"a folder", ScratchPath("")},
        {"a pipe, which would never end", fifo},
        {"empty", WriteBytes("empty.avi", {})},
        {"another RIFF form", WriteBytes("wave.avi", wave)},
        {"cut inside its header", WriteBytes("header.avi", header)},
        {"no picture stream", WriteBytes("nopictures.avi", WithoutPictures(good))},
        {"wider than a surface", WriteBytes("wide.avi", WithDeclaredSize(good, 16385, 48))},
        {"more pixels than a surface", WriteBytes("huge.avi", WithDeclaredSize(good, 8192, 8192))},
        {"a negative size", WriteBytes("negative.avi", WithDeclaredSize(good, -64, 48))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoPlayer player;
        std::string error;
        EXPECT_FALSE(player.Open(c.path, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(player.GetMode(), VideoMode::kNotReady);
        EXPECT_FALSE(player.Play(kStart, nullptr));
    }
    ::unlink(fifo.c_str());
}

TEST(VideoPlayerTest, AVideoOfSizeZeroOpensButDoesNotPlay) {
    const std::string path =
        WriteBytes("zero.avi", WithDeclaredSize(ReadBytes(WriteVideo("z.avi")), 0, 0));
    VideoPlayer player;
    ASSERT_TRUE(player.Open(path, nullptr));
    EXPECT_EQ(player.GetSize(), (Size{0, 0}));
    EXPECT_FALSE(player.Play(kStart, nullptr));
    EXPECT_EQ(player.GetMode(), VideoMode::kStopped);
}

TEST(VideoPlayerTest, ACutFilePlaysWhatItHoldsAndADamagedOneEndsNotReady) {
    const std::vector<std::uint8_t> good = ReadBytes(WriteVideo("whole.avi"));
    {
        // Cut in the middle: no index, half the frames.
        SCOPED_TRACE("cut");
        const std::vector<std::uint8_t> cut(good.begin(),
                                            good.begin() + static_cast<long>(good.size() / 2));
        VideoPlayer player;
        ASSERT_TRUE(player.Open(WriteBytes("cut.avi", cut), nullptr));
        ASSERT_TRUE(player.Play(kStart, nullptr));
        const std::uint64_t end = PlayOut(player, kStart);
        EXPECT_EQ(player.GetMode(), VideoMode::kStopped);
        EXPECT_GT(end, kStart);
        EXPECT_LT(end, kStart + 1000);
        EXPECT_GT(player.GetFramesShown(), 1);
    }
    for (int first : {0, 3}) {
        SCOPED_TRACE("damaged from frame " + std::to_string(first));
        VideoPlayer player;
        ASSERT_TRUE(
            player.Open(WriteBytes("damaged.avi", WithDamagedFrames(good, first)), nullptr));
        const bool started = player.Play(kStart, nullptr);
        EXPECT_EQ(started, first != 0);
        PlayOut(player, kStart);
        EXPECT_EQ(player.GetMode(), VideoMode::kNotReady);
        EXPECT_FALSE(player.GetError().empty());
        EXPECT_LE(player.GetFramesShown(), first);
    }
}

TEST(VideoPlayerTest, TheWriterGivesTheSameBytesEveryTimeAndNothingUnfinished) {
    EXPECT_EQ(ReadBytes(WriteVideo("once.avi")), ReadBytes(WriteVideo("twice.avi")));
    const std::string path = ScratchPath("unfinished.avi");
    std::filesystem::remove(path);
    {
        VideoWriter writer;
        VideoFormat format;
        format.size = {32, 32};
        ASSERT_TRUE(writer.Open(path, format, nullptr));
        ASSERT_TRUE(writer.WriteFrame(Surface(32, 32, kBlack), nullptr));
        EXPECT_FALSE(writer.WriteFrame(Surface(30, 32, kBlack), nullptr));
    }
    // Neither the file nor its temporary copy is left.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchPath(""))) {
        EXPECT_EQ(entry.path().filename().string().find("unfinished"), std::string::npos);
    }
}

TEST(VideoPlayerTest, APictureOfRowsSpreadApartInMemoryIsWrittenAndPlayedRowByRow) {
    // 512 pixels wide: the surfaces' rows lie a little more than a row apart. Four bands of
    // colour; a row read or written at a row's width from the last would shift them sideways.
    constexpr Size kSize{512, 32};
    const Color bands[4] = {Rgb(200, 40, 40), Rgb(40, 200, 40), Rgb(40, 40, 200),
                            Rgb(200, 200, 40)};
    Surface picture(kSize.width, kSize.height);
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            picture.SetPixel(x, y, bands[x / 128]);
        }
    }
    const std::string path = ScratchPath("spread.avi");
    VideoFormat format;
    format.size = kSize;
    format.codec = VideoCodec::kMotionJpeg;
    format.soundRate = 0;
    {
        VideoWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, format, &error)) << error;
        ASSERT_TRUE(writer.WriteFrame(picture, &error)) << error;
        ASSERT_TRUE(writer.Finish(&error)) << error;
    }
    VideoPlayer player;
    std::string error;
    ASSERT_TRUE(player.Open(path, &error)) << error;
    ASSERT_TRUE(player.Play(kStart, nullptr));
    const Surface& shown = player.GetPicture();
    ASSERT_EQ(shown.GetSize(), kSize);
    for (int y : {2, 20, 29}) {
        for (int x : {40, 112, 144, 240, 272, 368, 400, 480}) {
            SCOPED_TRACE("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
            EXPECT_TRUE(Near(shown.GetPixel(x, y), bands[x / 128], 24));
        }
    }
}
