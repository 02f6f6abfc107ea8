#include "game/media/WaveReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::uint32_t Get32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;

// The extensible format's subformat after its first two bytes (which hold the coding's tag):
// the same for every coding that has a plain tag too.
constexpr unsigned char kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A 32-bit float sample as a 16-bit one: clamped to full scale, rounded; NaN is silence.
std::int16_t FloatTo16(const unsigned char* p) {
    const std::uint32_t bits = Get32(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) {
        return 0;
    }
    const double scaled = std::clamp(static_cast<double>(value), -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

CWaveReader::CWaveReader() = default;

CWaveReader::~CWaveReader() {
    Close();
}

void CWaveReader::Close() {
    if (m_file.is_open()) {
        m_file.close();
    }
    m_file.clear();
    m_format = {};
    m_sample = Sample::kAsIs;
    m_sampleBytes = 0;
    m_dataSize = 0;
    m_dataLeft = 0;
    m_hasCarry = false;
}

std::uint16_t CWaveReader::Fail(std::uint16_t code) {
    Close();
    return code;
}

std::uint16_t CWaveReader::Open(const std::string& path) {
    Close();
    // The file.
    m_file.open(path, std::ios::binary);
    if (!m_file.is_open()) {
        return Fail(kCannotOpen);
    }
    m_file.seekg(0, std::ios::end);
    std::streamoff size = m_file.tellg();
    m_file.seekg(0);
    if (!m_file || size < 0) {
        return Fail(kCannotOpen);
    }
    m_fileSize = static_cast<std::uint64_t>(size);
    m_position = 0;
    // The RIFF form of type "WAVE"; its declared end is held to the file's.
    unsigned char header[12];
    if (!ReadAt(0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return Fail(kNotWave);
    }
    m_riffEnd = std::min<std::uint64_t>(8 + std::uint64_t{Get32(header + 4)}, m_fileSize);
    // The format.
    Chunk format;
    if (!FindChunk("fmt ", format)) {
        return Fail(kNotWave);
    }
    if (std::uint16_t code = ReadFormat(format); code != kOk) {
        return Fail(code);
    }
    // The data, searched from the start: it may come before the format.
    Chunk data;
    if (!FindChunk("data", data)) {
        return Fail(kNotWave);
    }
    if (!ReadAt(data.start, nullptr, 0)) {
        return Fail(kCannotRead);
    }
    // Converted data counts in delivered bytes; a last partial sample is not played.
    m_dataSize = m_sample == Sample::kAsIs
                     ? data.size
                     : static_cast<std::uint32_t>(data.size / m_sampleBytes * 2);
    m_dataLeft = m_dataSize;
    return kOk;
}

bool CWaveReader::FindChunk(const char* id, Chunk& chunk) {
    std::uint64_t at = 12;
    bool isData = std::memcmp(id, "data", 4) == 0;
    while (at + 8 <= m_riffEnd) {
        unsigned char header[8];
        if (!ReadAt(at, header, sizeof header)) {
            return false;
        }
        std::uint32_t size = Get32(header + 4);
        std::uint64_t start = at + 8;
        bool fits = start + size <= m_riffEnd;
        if (std::memcmp(header, id, 4) == 0) {
            if (!fits && !isData) {
                return false;
            }
            std::memcpy(chunk.id, header, 4);
            chunk.start = start;
            chunk.size = size;
            return true;
        }
        if (!fits) {
            return false;
        }
        // Chunks are padded to an even size.
        at = start + size + (size & 1);
    }
    return false;
}

bool CWaveReader::ReadAt(std::uint64_t at, void* buffer, std::size_t n) {
    // Seeking empties the stream's buffer, so the walk seeks only where it must.
    if (at != m_position) {
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(at));
        if (!m_file) {
            return false;
        }
        m_position = at;
    }
    if (n == 0) {
        return true;
    }
    m_file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    m_position += static_cast<std::uint64_t>(m_file.gcount());
    return static_cast<std::size_t>(m_file.gcount()) == n;
}

std::uint16_t CWaveReader::ReadFormat(const Chunk& chunk) {
    // The fields every format has.
    if (chunk.size < 16) {
        return kNotWave;
    }
    unsigned char raw[16];
    if (!ReadAt(chunk.start, raw, sizeof raw)) {
        return kCannotRead;
    }
    WaveFormat f;
    f.tag = Get16(raw);
    f.channels = Get16(raw + 2);
    f.rate = Get32(raw + 4);
    f.blockAlign = Get16(raw + 12);
    f.bits = Get16(raw + 14);
    // Every tag but PCM brings an extra size and that many bytes, inside the chunk.
    std::vector<unsigned char> extra;
    if (f.tag != kPcmTag) {
        unsigned char size[2];
        if (chunk.size < 18 || !ReadAt(chunk.start + 16, size, sizeof size)) {
            return kCannotRead;
        }
        const std::uint16_t extraSize = Get16(size);
        if (chunk.size - 18 < extraSize) {
            return kNotWave;
        }
        extra.resize(extraSize);
        if (extraSize != 0 && !ReadAt(chunk.start + 18, extra.data(), extraSize)) {
            return kNotWave;
        }
    }
    // The extensible format names its coding in its subformat.
    std::uint16_t coding = f.tag;
    if (f.tag == kExtensibleTag) {
        if (extra.size() < 22 ||
            std::memcmp(extra.data() + 8, kSubformatTail, sizeof kSubformatTail) != 0) {
            return kNotWave;
        }
        coding = Get16(extra.data() + 6);
    }
    // Only what the device can be given plays; the header's byte rate is never trusted.
    Sample sample = Sample::kAsIs;
    if (coding == kPcmTag && (f.bits == 8 || f.bits == 16)) {
        sample = Sample::kAsIs;
    } else if (coding == kPcmTag && f.bits == 24) {
        sample = Sample::kPcm24;
    } else if (coding == kPcmTag && f.bits == 32) {
        sample = Sample::kPcm32;
    } else if (coding == kFloatTag && f.bits == 32) {
        sample = Sample::kFloat32;
    } else {
        return kNotWave;
    }
    const bool valid = (f.channels == 1 || f.channels == 2) && f.rate >= 1000 && f.rate <= 96000 &&
                       f.blockAlign == f.channels * f.bits / 8;
    if (!valid) {
        return kNotWave;
    }
    m_sample = sample;
    m_sampleBytes = f.bits / 8;
    f.tag = kPcmTag;
    if (sample != Sample::kAsIs) {
        f.bits = 16;
        f.blockAlign = static_cast<std::uint16_t>(f.channels * 2);
    }
    f.byteRate = f.rate * f.blockAlign;
    m_format = f;
    return kOk;
}

std::uint16_t CWaveReader::Read(std::size_t n, void* buffer, std::size_t* read) {
    if (read != nullptr) {
        *read = 0;
    }
    if (!m_file.is_open()) {
        return kCannotRead;
    }
    std::size_t count = std::min<std::size_t>(n, m_dataLeft);
    m_dataLeft -= static_cast<std::uint32_t>(count);
    if (count == 0) {
        return kOk;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    bool complete = true;
    if (m_sample == Sample::kAsIs) {
        m_file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        complete = static_cast<std::size_t>(m_file.gcount()) == count;
    } else {
        // A read may end inside a delivered sample: its second byte waits for the next.
        std::size_t done = 0;
        if (m_hasCarry) {
            out[done++] = m_carry;
            m_hasCarry = false;
        }
        const std::size_t whole = (count - done) / 2;
        complete = ReadConverted(whole, out + done);
        done += 2 * whole;
        if (complete && done < count) {
            std::uint8_t last[2];
            complete = ReadConverted(1, last);
            out[done] = last[0];
            m_carry = last[1];
            m_hasCarry = true;
        }
    }
    if (!complete) {
        m_dataLeft = 0;
        m_hasCarry = false;
        return kCorrupt;
    }
    if (read != nullptr) {
        *read = count;
    }
    return kOk;
}

bool CWaveReader::ReadConverted(std::size_t count, std::uint8_t* out) {
    unsigned char raw[4096];
    while (count > 0) {
        const std::size_t samples = std::min(count, sizeof raw / m_sampleBytes);
        const std::size_t bytes = samples * m_sampleBytes;
        m_file.read(reinterpret_cast<char*>(raw), static_cast<std::streamsize>(bytes));
        if (static_cast<std::size_t>(m_file.gcount()) != bytes) {
            return false;
        }
        for (std::size_t i = 0; i < samples; ++i) {
            const unsigned char* p = raw + i * m_sampleBytes;
            // Deeper PCM keeps its top 16 bits: the same scale, the finer steps dropped.
            std::uint8_t low = 0;
            std::uint8_t high = 0;
            switch (m_sample) {
                case Sample::kPcm24:
                    low = p[1];
                    high = p[2];
                    break;
                case Sample::kPcm32:
                    low = p[2];
                    high = p[3];
                    break;
                case Sample::kFloat32: {
                    const auto value = static_cast<std::uint16_t>(FloatTo16(p));
                    low = static_cast<std::uint8_t>(value & 0xFF);
                    high = static_cast<std::uint8_t>(value >> 8);
                    break;
                }
                case Sample::kAsIs:
                    break;
            }
            *out++ = low;
            *out++ = high;
        }
        count -= samples;
    }
    return true;
}
