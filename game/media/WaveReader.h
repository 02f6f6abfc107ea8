// CWaveReader: reads the format and the sample data of a RIFF wave file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/services/AudioStream.h"

// The "fmt " fields as the file holds them, checked; the byte rate is recomputed.
struct WaveFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;

    platform::PcmFormat ToPcm() const {
        return {static_cast<int>(channels), static_cast<int>(bits), static_cast<int>(rate)};
    }
};

class CWaveReader {
public:
    static constexpr std::uint16_t kOk = 0;
    static constexpr std::uint16_t kOutOfMemory = 0xE000;
    static constexpr std::uint16_t kCannotOpen = 0xE100;
    static constexpr std::uint16_t kNotWave = 0xE101;
    static constexpr std::uint16_t kCannotRead = 0xE102;
    static constexpr std::uint16_t kCorrupt = 0xE103;

    CWaveReader();
    ~CWaveReader();
    CWaveReader(const CWaveReader&) = delete;
    CWaveReader& operator=(const CWaveReader&) = delete;

    // Opens the file, checks its format (PCM, 1 or 2 channels, 8 or 16 bits, 1,000 to 96,000
    // frames a second, the matching alignment) and stands at the start of its "data" chunk.
    // Answers kOk or an error code; on error the file is closed.
    std::uint16_t Open(const std::string& path);
    // Reads up to `n` bytes of the data left into `buffer`; `*read` gets the count on success,
    // 0 otherwise. kCorrupt when the file ends before the data chunk's size.
    std::uint16_t Read(std::size_t n, void* buffer, std::size_t* read);
    void Close();

    bool IsOpen() const { return m_file.is_open(); }
    // Valid after a successful Open.
    const WaveFormat& GetFormat() const { return m_format; }
    // The "data" chunk's size as written, and what of it is still unread.
    std::uint32_t GetDataSize() const { return m_dataSize; }
    std::uint32_t GetDataLeft() const { return m_dataLeft; }

private:
    struct Chunk {
        char id[4];
        std::uint64_t start = 0;  // the first byte after its header
        std::uint32_t size = 0;
    };
    // Finds chunk `id` among the RIFF chunk's children. A child whose size runs past its
    // parent ends the search, except the data chunk, whose reads end at the file's end.
    bool FindChunk(const char* id, Chunk& chunk);
    std::uint16_t ReadFormat(const Chunk& chunk);
    // Reads `n` bytes at offset `at` (none: only moves there); false on a short read.
    bool ReadAt(std::uint64_t at, void* buffer, std::size_t n);
    std::uint16_t Fail(std::uint16_t code);

    std::ifstream m_file;
    std::uint64_t m_position = 0;  // where the stream stands
    WaveFormat m_format;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_riffEnd = 0;
    std::uint32_t m_dataSize = 0;
    std::uint32_t m_dataLeft = 0;
};
