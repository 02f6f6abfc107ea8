/*
 * Turns a float track into the bytes of a PCM wave file and puts them on disk in one step.
 * WriteWave first converts the samples into a data buffer, then builds the header from that
 * buffer's size, since the chunk sizes come before the sound. The finished image goes to a
 * temporary file that is renamed over the target, so a failed write leaves an earlier file as it
 * was.
 */
#include "tools/sound/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// Low byte first, as RIFF wants, whatever the byte order of the machine: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// `tag` must have at least four characters; its terminator is not written.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWave(const std::string& path, const synth::Track& track, int bits) {
    if ((bits != 8 && bits != 16) || (track.channels != 1 && track.channels != 2)) {
        return false;
    }
    std::vector<std::uint8_t> data;
    data.reserve(track.samples.size() * static_cast<std::size_t>(bits / 8));
    if (bits == 16) {
        for (std::int16_t q : synth::ToPcm16(track)) {
            // The cast keeps the bit pattern of a negative sample: -2 is written as FE FF.
            Put16(data, static_cast<std::uint16_t>(q));
        }
    } else {
        synth::Noise dither(0x5EED);
        for (float s : track.samples) {
            double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
            double d = (dither.Unit() - dither.Unit()) * 0.5;
            // The difference of two uniform values, halved, lies within half a step of zero. A
            // sample of 1.0 may so round to 128 and -1.0 to -128; the clamp keeps the first at
            // 127. Adding 128 gives the unsigned bytes of 8-bit waves, with silence around 128.
            auto q = static_cast<std::int32_t>(std::lround(v * 127.0 + d));
            data.push_back(static_cast<std::uint8_t>(std::clamp(q, -128, 127) + 128));
        }
    }
    std::uint32_t block = static_cast<std::uint32_t>(track.channels * bits / 8);
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    // Counts everything after this field. With 5 data bytes it is 36 + 5 + 1 = 42, the last one
    // being the pad byte, which the data chunk's own size leaves out.
    Put32(file, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size() + (data.size() & 1)));
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    Put32(file, 16);
    Put16(file, 1);
    Put16(file, static_cast<std::uint32_t>(track.channels));
    Put32(file, static_cast<std::uint32_t>(track.rate));
    Put32(file, static_cast<std::uint32_t>(track.rate) * block);
    Put16(file, block);
    Put16(file, static_cast<std::uint32_t>(bits));
    PutTag(file, "data");
    Put32(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    if (data.size() % 2 == 1) {
        file.push_back(0);
    }

    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        // Closing flushes what is still buffered, so the test below catches a failed open, write
        // or flush alike.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
