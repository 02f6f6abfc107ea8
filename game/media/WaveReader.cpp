#include "game/media/WaveReader.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Get32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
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
    m_dataSize = 0;
    m_dataLeft = 0;
}

std::uint16_t CWaveReader::Fail(std::uint16_t code) {
    Close();
    return code;
}

std::uint16_t CWaveReader::Open(const std::string& path) {
    Close();
    // 1. The file.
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
    // 2. The RIFF form of type "WAVE"; its declared end is held to the file's.
    unsigned char header[12];
    if (!ReadAt(0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return Fail(kNotWave);
    }
    m_riffEnd = std::min<std::uint64_t>(8 + std::uint64_t{Get32(header + 4)}, m_fileSize);
    // 3-5. The format.
    Chunk format;
    if (!FindChunk("fmt ", format)) {
        return Fail(kNotWave);
    }
    if (std::uint16_t code = ReadFormat(format); code != kOk) {
        return Fail(code);
    }
    // 6. The data, searched from the start: it may come before the format.
    Chunk data;
    if (!FindChunk("data", data)) {
        return Fail(kNotWave);
    }
    if (!ReadAt(data.start, nullptr, 0)) {
        return Fail(kCannotRead);
    }
    m_dataSize = data.size;
    m_dataLeft = data.size;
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
    // Only plain PCM plays; the header's byte rate is never trusted.
    bool valid = f.tag == 1 && (f.channels == 1 || f.channels == 2) &&
                 (f.bits == 8 || f.bits == 16) && f.rate >= 1000 && f.rate <= 96000 &&
                 f.blockAlign == f.channels * f.bits / 8;
    if (!valid) {
        return kNotWave;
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
    m_file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(m_file.gcount()) != count) {
        m_dataLeft = 0;
        return kCorrupt;
    }
    if (read != nullptr) {
        *read = count;
    }
    return kOk;
}
