#include "game/media/WaveReader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/game/WaveFixture.h"

using namespace wavefixture;

namespace {

Bytes Ramp(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return b;
}

// Opens the bytes; on success reads the data back whole.
struct Outcome {
    std::uint16_t open = 0;
    std::uint16_t read = 0;
    Bytes data;
    WaveFormat format;
};

Outcome OpenAndRead(const std::string& name, const Bytes& file, std::size_t ask = 1 << 20) {
    Outcome out;
    CWaveReader reader;
    out.open = reader.Open(WriteFile(name, file));
    if (out.open != CWaveReader::kOk) {
        EXPECT_FALSE(reader.IsOpen());
        return out;
    }
    out.format = reader.GetFormat();
    Bytes buffer(ask + 16, 0xEE);
    std::size_t got = 12345;
    out.read = reader.Read(ask, buffer.data(), &got);
    if (out.read != CWaveReader::kOk) {
        EXPECT_EQ(got, 0u);
        return out;
    }
    out.data.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    // Nothing is written past what was reported.
    EXPECT_EQ(buffer[got], 0xEE);
    return out;
}

}  // namespace

TEST(WaveReader, ValidFormatsReadBackExactly) {
    struct Case {
        int channels, bits, rate;
    } cases[] = {{1, 8, 11025}, {2, 8, 22050}, {1, 16, 44100}, {2, 16, 22050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        Bytes samples = Ramp(static_cast<std::size_t>(c.channels * c.bits / 8) * 100);
        Outcome o = OpenAndRead("valid.wav", Wave(c.channels, c.bits, c.rate, samples));
        ASSERT_EQ(o.open, CWaveReader::kOk);
        EXPECT_EQ(o.read, CWaveReader::kOk);
        EXPECT_EQ(o.data, samples);
        EXPECT_EQ(o.format.channels, c.channels);
        EXPECT_EQ(o.format.bits, c.bits);
        EXPECT_EQ(o.format.rate, static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(o.format.byteRate, static_cast<std::uint32_t>(c.rate * c.channels * c.bits / 8));
    }
}

TEST(WaveReader, BrokenFilesGiveTheirCodes) {
    Bytes samples = Ramp(64);
    Chunk shortFmt{"fmt ", Bytes(12, 0), {}};
    Chunk huge{"LIST", Bytes(8, 0), 0x7FFFFFF0};
    Chunk fmtPastFile = Fmt(2, 16, 22050);
    fmtPastFile.claimed = 4000;
    struct Case {
        const char* what;
        Bytes file;
        std::uint16_t open;
        std::uint16_t read;
        std::size_t bytes;
    } cases[] = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0xE101, 0, 0},
        {"not WAVE", Riff({Fmt(2, 16, 22050), Data(samples)}, {}, "AVI "), 0xE101, 0, 0},
        {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 4}, 0xE101, 0, 0},
        {"short fmt", Riff({shortFmt, Data(samples)}), 0xE101, 0, 0},
        {"no data chunk", Riff({Fmt(2, 16, 22050)}), 0xE101, 0, 0},
        {"truncated data", Riff({Fmt(2, 16, 22050), Data(samples, 1000)}), 0, 0xE103, 0},
        {"chunk past the file", Riff({huge, Fmt(2, 16, 22050), Data(samples)}), 0xE101, 0, 0},
        {"fmt past the file", Riff({fmtPastFile, Data(samples)}), 0xE101, 0, 0},
        {"odd chunk padded", Riff({{"junk", Bytes(3, 9), {}}, Fmt(2, 16, 22050), Data(samples)}), 0,
         0, 64},
        {"data before fmt", Riff({Data(samples), Fmt(2, 16, 22050)}), 0, 0, 64},
        {"RIFF size past the file", Riff({Fmt(2, 16, 22050), Data(samples)}, 100000), 0, 0, 64},
        {"non-PCM tag", Riff({Fmt(2, 16, 22050, {}, 3), Data(samples)}), 0xE101, 0, 0},
        {"zero alignment", Riff({Fmt(2, 16, 22050, 0), Data(samples)}), 0xE101, 0, 0},
        {"wrong alignment", Riff({Fmt(2, 16, 22050, 2), Data(samples)}), 0xE101, 0, 0},
        {"three channels", Riff({Fmt(3, 16, 22050), Data(samples)}), 0xE101, 0, 0},
        {"24 bits", Riff({Fmt(2, 24, 22050), Data(samples)}), 0xE101, 0, 0},
        {"rate 999", Riff({Fmt(1, 8, 999), Data(samples)}), 0xE101, 0, 0},
        {"rate 96001", Riff({Fmt(1, 8, 96001), Data(samples)}), 0xE101, 0, 0},
        {"rate 96000", Riff({Fmt(1, 8, 96000), Data(samples)}), 0, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = OpenAndRead("broken.wav", c.file);
        EXPECT_EQ(o.open, c.open);
        if (o.open == CWaveReader::kOk) {
            EXPECT_EQ(o.read, c.read);
            EXPECT_EQ(o.data.size(), c.bytes);
            if (c.bytes == samples.size()) {
                EXPECT_EQ(o.data, samples);
            }
        }
    }
}

TEST(WaveReader, ReadsClampToTheDataAndTheByteRateIsRecomputed) {
    Bytes samples = Ramp(10);
    Bytes file = Riff({Fmt(1, 16, 8000, {}, 1, 1), Data(samples), {"LIST", Bytes(20, 1), {}}});
    CWaveReader reader;
    ASSERT_EQ(reader.Open(WriteFile("clamp.wav", file)), CWaveReader::kOk);
    EXPECT_EQ(reader.GetFormat().byteRate, 16000u);
    Bytes buffer(64, 0);
    std::size_t got = 0;
    EXPECT_EQ(reader.Read(4, buffer.data(), &got), CWaveReader::kOk);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(reader.Read(64, buffer.data() + 4, &got), CWaveReader::kOk);
    EXPECT_EQ(got, 6u);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), buffer.begin()));
    EXPECT_EQ(reader.Read(64, buffer.data(), &got), CWaveReader::kOk);
    EXPECT_EQ(got, 0u);
}

TEST(WaveReader, MissingFileAndClosedReader) {
    CWaveReader reader;
    EXPECT_EQ(reader.Open("/nonexistent/none.wav"), CWaveReader::kCannotOpen);
    std::uint8_t byte = 0;
    std::size_t got = 7;
    EXPECT_EQ(reader.Read(1, &byte, &got), CWaveReader::kCannotRead);
    EXPECT_EQ(got, 0u);
}
