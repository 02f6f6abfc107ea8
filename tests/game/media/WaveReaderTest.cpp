/*
 * Feeds CWaveReader wave files, built by helpers or stored with the tests, and checks the code
 * from Open, the format and size it reports and the bytes Read delivers. A bad header or format is
 * refused by Open, while data that ends before its chunk's stated size shows only in Read. Integer
 * samples deeper than 16 bits and 32-bit floats are delivered as 16-bit samples, and the reported
 * format and size describe the delivered data and not the file's. Read moves forward through the
 * data, so each new pass over a file needs a newly opened reader.
 */
#include "game/media/WaveReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/game/WaveFixture.h"

using namespace wavefixture;

namespace {

// The bytes run 3, 10, 17 and so on, modulo 256. As 7 is odd, no value repeats within 256 bytes,
// so a lost or shifted byte changes the comparison.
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
    // Stays 0 when Open fails, so it means something only when open is kOk.
    std::uint16_t read = 0;
    Bytes data;
    WaveFormat format;
};

// The default request of 1 MiB is larger than the files given here, so a single Read takes all the
// data.
Outcome OpenAndRead(const std::string& name, const Bytes& file, std::size_t ask = 1 << 20) {
    Outcome out;
    CWaveReader reader;
    out.open = reader.Open(WriteFile(name, file));
    // A failed Open must leave the reader closed.
    if (out.open != CWaveReader::kOk) {
        EXPECT_FALSE(reader.IsOpen());
        return out;
    }
    out.format = reader.GetFormat();
    // The 16 spare bytes keep buffer[got] in range even when the whole request is filled, and the
    // 0xEE filling reveals a write beyond the reported count.
    Bytes buffer(ask + 16, 0xEE);
    // Starts at a value no read here would give, so the check for 0 after an error proves that
    // Read set it.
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
        // One hundred frames of channels * bits / 8 bytes: 100 bytes for mono 8-bit, 400 for
        // stereo 16-bit.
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
    // The basic fields of a format chunk take 16 bytes, so 12 cannot hold them.
    Chunk shortFmt{"fmt ", Bytes(12, 0), {}};
    // The claimed size reaches far beyond the file, so the reader cannot skip this chunk to find
    // the next one.
    Chunk huge{"LIST", Bytes(8, 0), 0x7FFFFFF0};
    Chunk fmtPastFile = Fmt(2, 16, 22050);
    fmtPastFile.claimed = 4000;
    Chunk extraPastChunk = WithExtra(Fmt(1, 32, 8000, {}, 3), Bytes(2, 0));
    // Byte 16 is the low byte of the extra-size field, right behind the 16 basic bytes.
    extraPastChunk.body[16] = 10;  // ten extra bytes claimed, two there
    // The columns read and bytes count only in rows where open is 0. The codes stand as plain
    // numbers, so a changed constant in the reader fails here. In the padded row a chunk of 3
    // bytes is followed by a pad byte, as RIFF aligns chunks to even offsets; without skipping it
    // the reader would look for the next chunk one byte early. Rate 96001 is refused and 96000
    // accepted, which fixes the upper limit exactly.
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
        {"no extra size after a tag but PCM", Riff({Fmt(2, 16, 22050, {}, 3), Data(samples)}),
         0xE102, 0, 0},
        {"extra bytes past the chunk", Riff({extraPastChunk, Data(samples)}), 0xE101, 0, 0},
        {"16-bit float", Riff({WithExtra(Fmt(2, 16, 22050, {}, 3), {}), Data(samples)}), 0xE101, 0,
         0},
        {"64-bit float", Riff({WithExtra(Fmt(1, 64, 8000, {}, 3), {}), Data(samples)}), 0xE101, 0,
         0},
        {"ADPCM", Riff({WithExtra(Fmt(1, 4, 8000, 256, 2), Bytes(32, 0)), Data(samples)}), 0xE101,
         0, 0},
        {"extensible of 3 channels", Riff({Extensible(3, 16, 22050, 1), Data(samples)}), 0xE101, 0,
         0},
        {"extensible of another coding", Riff({Extensible(2, 16, 22050, 2), Data(samples)}), 0xE101,
         0, 0},
        {"extensible without its subformat",
         Riff({WithExtra(Fmt(2, 16, 22050, {}, 0xFFFE), Bytes(10, 0)), Data(samples)}), 0xE101, 0,
         0},
        {"zero alignment", Riff({Fmt(2, 16, 22050, 0), Data(samples)}), 0xE101, 0, 0},
        {"wrong alignment", Riff({Fmt(2, 16, 22050, 2), Data(samples)}), 0xE101, 0, 0},
        {"three channels", Riff({Fmt(3, 16, 22050), Data(samples)}), 0xE101, 0, 0},
        {"12 bits", Riff({Fmt(2, 12, 22050, 3), Data(samples)}), 0xE101, 0, 0},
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
            // The content is compared only where all 64 bytes are expected.
            if (c.bytes == samples.size()) {
                EXPECT_EQ(o.data, samples);
            }
        }
    }
}

TEST(WaveReader, FilesOfPythonsWaveModuleAreDeliveredInTheirDepthOrAsSixteenBits) {
    struct Case {
        const char* file;
        int channels, bits, rate;
        Bytes delivered;
    } cases[] = {
        {"mono8.wav", 1, 8, 11025, Bytes{0, 128, 255, 64}},
        {"stereo16.wav", 2, 16, 22050, Samples16({0x1234, -0x1234, 32767, -32768})},
        {"stereo24.wav", 2, 16, 44100, Samples16({0x1234, -0x1235, 0x7FFF, -0x8000, 0, -1})},
        {"mono32.wav", 1, 16, 8000, Samples16({0x1234, -0x1235, 0x7FFF, -0x8000})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CWaveReader reader;
        ASSERT_EQ(reader.Open(std::string(SUITE_TEST_DIR) + "/media/waves/" + c.file),
                  CWaveReader::kOk);
        const WaveFormat& format = reader.GetFormat();
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_EQ(format.bits, c.bits);
        EXPECT_EQ(format.rate, static_cast<std::uint32_t>(c.rate));
        // The frame size follows the delivered depth: the stereo 24-bit file reports 2 * 16 / 8 =
        // 4 bytes, although its own frames take 6.
        EXPECT_EQ(format.blockAlign, c.channels * c.bits / 8);
        EXPECT_EQ(format.byteRate, static_cast<std::uint32_t>(c.rate * format.blockAlign));
        // The size also counts delivered bytes: six samples of the 24-bit file make 12, not the 18
        // they take on disk.
        EXPECT_EQ(reader.GetDataSize(), c.delivered.size());
        Bytes buffer(64, 0);
        std::size_t got = 0;
        EXPECT_EQ(reader.Read(buffer.size(), buffer.data(), &got), CWaveReader::kOk);
        // Cutting the buffer to the reported count makes the comparison cover the length too.
        buffer.resize(got);
        EXPECT_EQ(buffer, c.delivered);
    }
}

TEST(WaveReader, FloatAndExtensibleFilesAreDeliveredAsSixteenBits) {
    const Bytes floats = SamplesFloat({0.5f, -1.0f, 2.0f, -0.25f, std::nanf(""), 0.0f});
    // Floats are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and -0.25 gives
    // -8191.75 and so -8192. The value 2.0 is held at 32767, and a NaN becomes silence.
    const Bytes fromFloats = Samples16({16384, -32767, 32767, -8192, 0, 0});
    const Bytes deep = Samples24({0x123456, -0x123456, 0x7FFFFF, -0x800000});
    // The top 16 of the 24 bits are kept, which rounds towards minus infinity: 0x123456 gives
    // 0x1234, but -0x123456 gives -0x1235.
    const Bytes fromDeep = Samples16({0x1234, -0x1235, 0x7FFF, -0x8000});
    struct Case {
        const char* what;
        Chunk format;
        const Bytes& samples;
        const Bytes& delivered;
        int bits;
    } cases[] = {
        {"float", WithExtra(Fmt(2, 32, 22050, {}, 3), {}), floats, fromFloats, 16},
        {"extensible float", Extensible(2, 32, 22050, 3), floats, fromFloats, 16},
        {"extensible 24-bit PCM", Extensible(2, 24, 22050, 1), deep, fromDeep, 16},
        {"extensible 16-bit PCM", Extensible(2, 16, 22050, 1), fromDeep, fromDeep, 16},
        {"float with padding after its extra bytes",
         [] {
             Chunk c = WithExtra(Fmt(2, 32, 22050, {}, 3), Bytes(2, 7));
             // Two more bytes follow the declared extra bytes inside the chunk, and the reader
             // must accept them.
             c.body.insert(c.body.end(), {1, 2});
             return c;
         }(),
         floats, fromFloats, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteFile("converted.wav", Riff({c.format, Data(c.samples)}));
        // Read whole, and in pieces of 1, 2 and 3 bytes that split the delivered samples.
        for (std::size_t piece :
             {std::size_t{1024}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            // Pieces of 1 and 3 bytes end in the middle of a 16-bit sample, so the reader must
            // carry the other half over to the next call.
            CWaveReader reader;
            ASSERT_EQ(reader.Open(path), CWaveReader::kOk);
            EXPECT_EQ(reader.GetFormat().bits, c.bits);
            // 22050 frames a second at 4 bytes each, for stereo in 16 bits, whatever the depth in
            // the file.
            EXPECT_EQ(reader.GetFormat().byteRate, 22050u * 4u);
            EXPECT_EQ(reader.GetDataSize(), c.delivered.size());
            Bytes all;
            Bytes buffer(piece);
            std::size_t got = 0;
            // The end of the data is kOk with 0 bytes, so both the code and the count have to be
            // tested.
            while (reader.Read(piece, buffer.data(), &got) == CWaveReader::kOk && got != 0) {
                all.insert(all.end(), buffer.begin(),
                           buffer.begin() + static_cast<std::ptrdiff_t>(got));
            }
            EXPECT_EQ(all, c.delivered) << "pieces of " << piece;
        }
    }
    // Converted data that ends before its chunk's size is corrupt, as plain data is.
    Outcome cut = OpenAndRead("cut.wav", Riff({Extensible(2, 24, 22050, 1), Data(deep, 1200)}));
    EXPECT_EQ(cut.open, CWaveReader::kOk);
    EXPECT_EQ(cut.read, CWaveReader::kCorrupt);
}

TEST(WaveReader, ReadsClampToTheDataAndTheByteRateIsRecomputed) {
    Bytes samples = Ramp(10);
    // The header states a byte rate of 1, and the reader must report 8000 * 2 = 16000 instead. The
    // chunk after the data must not leak into the reads.
    Bytes file = Riff({Fmt(1, 16, 8000, {}, 1, 1), Data(samples), {"LIST", Bytes(20, 1), {}}});
    CWaveReader reader;
    ASSERT_EQ(reader.Open(WriteFile("clamp.wav", file)), CWaveReader::kOk);
    EXPECT_EQ(reader.GetFormat().byteRate, 16000u);
    Bytes buffer(64, 0);
    std::size_t got = 0;
    EXPECT_EQ(reader.Read(4, buffer.data(), &got), CWaveReader::kOk);
    EXPECT_EQ(got, 4u);
    // Of the 64 bytes asked for, only the remaining 10 - 4 = 6 are delivered, and this is no
    // error.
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
    // A reader that failed to open refuses to read and still resets the count, here from 7 to 0.
    EXPECT_EQ(reader.Read(1, &byte, &got), CWaveReader::kCannotRead);
    EXPECT_EQ(got, 0u);
}
