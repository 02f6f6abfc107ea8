// The generated game folder read back through the programs' own readers: every wave the sound
// table and the screens name, every picture, at the formats, lengths and levels they need.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/surfaces/DibImage.h"
#include "game/media/WaveReader.h"

#ifndef SUITE_DATA_DIR
// Without a path from the build, the data is looked for relative to the directory the test is
// started in.
#define SUITE_DATA_DIR "."
#endif

namespace {

const std::string kData = SUITE_DATA_DIR;

// Filled by Measure. Levels are fractions of full scale, so 8-bit and 16-bit waves can be held to
// the same limits.
struct Measured {
    WaveFormat format;
    double seconds = 0;
    double peak = 0;      // of full scale
    double edge = 0;      // the largest of the first frame and the last 2 ms, of full scale
    double rmsDb = -999;  // of full scale
    int clipped = 0;      // samples at full scale
};

// Reads the whole wave and measures it; fails the test when it cannot.
bool Measure(const std::string& name, Measured& m) {
    CWaveReader reader;
    std::uint16_t code = reader.Open(kData + "/" + name);
    EXPECT_EQ(code, CWaveReader::kOk) << name;
    // The EXPECT above records the failure but does not stop the function, so this return keeps
    // the code below from working on a wave that did not open.
    if (code != CWaveReader::kOk) {
        return false;
    }
    m.format = reader.GetFormat();
    // The buffer is as large as the whole data chunk, so a single Read must fill it. A smaller
    // count means the header promises more than the file holds.
    std::vector<std::uint8_t> bytes(reader.GetDataSize());
    std::size_t got = 0;
    EXPECT_EQ(reader.Read(bytes.size(), bytes.data(), &got), CWaveReader::kOk) << name;
    EXPECT_EQ(got, bytes.size()) << name;
    std::vector<double> s;
    if (m.format.bits == 16) {
        // Samples are little-endian byte pairs: 0x00, 0x80 becomes 0x8000, which as a signed value
        // is -32768, or -1.0. Testing i + 1 leaves out an odd last byte instead of reading past
        // the end.
        for (std::size_t i = 0; i + 1 < got; i += 2) {
            s.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)) / 32768.0);
        }
    } else {
        // 8-bit wave samples are unsigned with silence at 128, so 0 becomes -1.0 and 255 becomes
        // 127/128.
        for (std::size_t i = 0; i < got; ++i) {
            s.push_back((bytes[i] - 128) / 128.0);
        }
    }
    m.seconds = static_cast<double>(got) / m.format.byteRate;
    double energy = 0;
    for (double v : s) {
        m.peak = std::max(m.peak, std::fabs(v));
        // The highest positive sample is one step short of 1.0, so the limit is that step.
        // Comparing with 1.0 would count only samples clipped on the negative side.
        m.clipped += std::fabs(v) >= (m.format.bits == 16 ? 32767.0 / 32768 : 127.0 / 128) ? 1 : 0;
        energy += v * v;
    }
    // The small addend keeps the logarithm finite: pure silence gives -120 dB. Dividing by at
    // least 1 gives an empty wave the same result instead of 0/0.
    m.rmsDb =
        10 * std::log10(energy / static_cast<double>(std::max<std::size_t>(1, s.size())) + 1e-12);
    // Counted in samples over all channels: at 22050 Hz, 44.1 is cut to 44 frames, which makes 88
    // samples in stereo.
    std::size_t edge = static_cast<std::size_t>(0.002 * m.format.rate) * m.format.channels;
    // Runs backwards from the last sample, and stops early when the wave is shorter than the 2 ms.
    for (std::size_t i = 0; i < edge && i < s.size(); ++i) {
        m.edge = std::max(m.edge, std::fabs(s[s.size() - 1 - i]));
    }
    // At the start only one sample per channel counts, so a sound may still rise steeply from its
    // second frame on.
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.format.channels) && i < s.size(); ++i) {
        m.edge = std::max(m.edge, std::fabs(s[i]));
    }
    return true;
}

// Reads whitespace-separated numbers until one cannot be read. A missing file gives an empty list,
// which the caller notices by checking the size.
std::vector<int> SoundTable() {
    std::ifstream in(kData + "/sounds.dat");
    std::vector<int> counts;
    int n = 0;
    while (in >> n) {
        counts.push_back(n);
    }
    return counts;
}

void ExpectEffect(const std::string& name, double minSeconds, double maxSeconds) {
    SCOPED_TRACE(name);
    Measured m;
    if (!Measure(name, m)) {
        return;
    }
    EXPECT_EQ(m.format.rate, 22050u);
    EXPECT_EQ(m.format.bits, 16);
    EXPECT_GE(m.seconds, minSeconds);
    EXPECT_LE(m.seconds, maxSeconds);
    EXPECT_EQ(m.clipped, 0);
    EXPECT_GT(m.peak, 0.5);
    // -32 dB is an average level of about 2.5% of full scale. It catches a wave that has one loud
    // peak but is otherwise almost silent.
    EXPECT_GT(m.rmsDb, -32.0);
    // No click where it starts or stops.
    EXPECT_LT(m.edge, 0.01);
}

}  // namespace

TEST(GeneratedMedia, EverySoundTheTableCountsIsThere) {
    std::vector<int> counts = SoundTable();
    // Has to be an ASSERT: the code below indexes the list up to entry 27.
    ASSERT_EQ(counts.size(), 28u);
    for (int letter = 0; letter < 26; ++letter) {
        int expected = letter == 'A' - 'A' || letter == 'I' - 'A' ? 3 : letter == 'R' - 'A' ? 2 : 0;
        EXPECT_EQ(counts[letter], expected) << static_cast<char>('A' + letter);
        // Runs to the table's own count, so each wave the table promises is opened even when that
        // count is not the expected one.
        for (int k = 0; k < counts[letter]; ++k) {
            std::string stem = "Media/" + std::string(1, static_cast<char>('A' + letter));
            ExpectEffect(stem + "weapon" + std::to_string(k) + ".wav", 0.8, 3.0);
            ExpectEffect(stem + "explosion" + std::to_string(k) + ".wav", 0.8, 3.0);
        }
    }
    // The two entries after the letters count the imelee and cmelee waves, whose names carry a
    // number from 0 but no letter.
    EXPECT_EQ(counts[26], 2);
    EXPECT_EQ(counts[27], 2);
    for (int k = 0; k < counts[26]; ++k) {
        ExpectEffect("Media/imelee" + std::to_string(k) + ".wav", 1.0, 3.5);
    }
    for (int k = 0; k < counts[27]; ++k) {
        ExpectEffect("Media/cmelee" + std::to_string(k) + ".wav", 1.0, 3.5);
    }
}

TEST(GeneratedMedia, FanfaresCoverAndMusic) {
    struct Case {
        const char* name;
        int channels, bits;
        unsigned rate;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"Media/cover.wav", 2, 16, 22050, 2.0, 6.0},
        {"Media/avictory.wav", 2, 16, 22050, 1.0, 3.0},
        {"Media/bvictory.wav", 2, 16, 22050, 1.0, 3.0},
        {"Media/nvictory.wav", 2, 16, 22050, 1.0, 3.0},
        // Longer than the player's four-second ring, so they stream.
        {"Music/march1.wav", 2, 16, 22050, 20.0, 60.0},
        {"Music/march2.wav", 2, 16, 22050, 20.0, 60.0},
        // Converted as it plays.
        {"Music/bugle.wav", 1, 8, 11025, 1.0, 3.99},
    };
    // The bugle's upper limit of 3.99 s keeps it under the four seconds that both marches must
    // exceed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Measured m;
        if (!Measure(c.name, m)) {
            continue;
        }
        EXPECT_EQ(m.format.channels, c.channels);
        EXPECT_EQ(m.format.bits, c.bits);
        EXPECT_EQ(m.format.rate, c.rate);
        EXPECT_GE(m.seconds, c.minSeconds);
        EXPECT_LE(m.seconds, c.maxSeconds);
        EXPECT_EQ(m.clipped, 0);
        EXPECT_GT(m.peak, 0.3);
        // For the 8-bit bugle this leaves one step around silence: 1/128 is about 0.008 and
        // passes, 2/128 is about 0.016 and fails.
        EXPECT_LT(m.edge, 0.01);
    }
    // The marches stay below the effects, so that both together rarely reach the limit.
    Measured march;
    Measured cannon;
    // These stop the test on failure, because an unread wave would keep its peak of 0 and make the
    // comparison below meaningless.
    ASSERT_TRUE(Measure("Music/march1.wav", march));
    ASSERT_TRUE(Measure("Media/Aweapon0.wav", cannon));
    EXPECT_LT(march.peak, cannon.peak);
}

TEST(GeneratedMedia, PicturesReadBackAtTheirSizes) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"cover.bmp", 640, 480},
                 {"avictory.bmp", 640, 480},
                 {"bvictory.bmp", 640, 480},
                 {"nvictory.bmp", 640, 480},
                 {"phasebox.bmp", 1331, 275}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage image(kData + "/" + c.name);
        ASSERT_FALSE(image.IsEmpty());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

TEST(GeneratedMedia, ThePhaseBoxFramesItsCellsAndLeavesTheNumbersPlacesPlain) {
    CDibImage image(kData + "/phasebox.bmp");
    platform::Surface s = image.ToSurface();
    ASSERT_EQ(s.Width(), 1331);
    // The corner pixel supplies the frame colour, so the test holds whatever that colour is. The
    // mask limits the comparisons to the colour bits.
    platform::Color line = s.GetPixel(0, 0) & platform::kRgbMask;
    // Five cells need six vertical lines, 266 pixels apart; the last, at 5 * 266 = 1330, is the
    // picture's last column. Every seventh row is sampled.
    for (int c = 0; c <= 5; ++c) {
        for (int y = 0; y < s.Height(); y += 7) {
            ASSERT_EQ(s.GetPixel(266 * c, y) & platform::kRgbMask, line) << c << " " << y;
        }
    }
    // Two rows of cells need three horizontal lines, at 0, 137 and 274, the last being the bottom
    // row of a picture 275 high.
    for (int r = 0; r <= 2; ++r) {
        for (int x = 0; x < s.Width(); x += 7) {
            ASSERT_EQ(s.GetPixel(x, 137 * r) & platform::kRgbMask, line) << r << " " << x;
        }
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << ", " << r);
            // The first pixel inside the grid lines. Cell 4 in row 1 starts at 1065, 138 and has
            // 265 by 136 pixels before the next lines.
            int ox = 266 * c + 1;
            int oy = 137 * r + 1;
            // Each picture's own frame: its left and top edges are the frame colour too.
            EXPECT_EQ(s.GetPixel(ox, oy + 60) & platform::kRgbMask, line);
            EXPECT_EQ(s.GetPixel(ox + 100, oy) & platform::kRgbMask, line);
            // Inside: a picture, not the frame colour.
            EXPECT_NE(s.GetPixel(ox + 133, oy + 70) & platform::kRgbMask, line);
            // Two blocks of 17 by 16 pixels in each cell must be one flat colour: columns 36 to 52
            // and 70 to 86, rows 115 to 130.
            for (int centre : {44, 78}) {
                // The colour comes from the block itself, so blocks may differ from each other as
                // long as each is even.
                platform::Color plain = s.GetPixel(ox + centre, oy + 115) & platform::kRgbMask;
                for (int y = 115; y <= 130; ++y) {
                    for (int x = centre - 8; x <= centre + 8; ++x) {
                        ASSERT_EQ(s.GetPixel(ox + x, oy + y) & platform::kRgbMask, plain)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
}
