// CWaveReader: reads the format and the sample data of a RIFF wave file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/services/AudioStream.h"

// The samples as Read delivers them: linear PCM of 8 or 16 bits, whatever depth the file holds.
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

    // Opens the file, checks its format and stands at the start of its "data" chunk. Plays:
    // 1 or 2 channels at 1,000 to 96,000 frames a second with the matching alignment, as PCM
    // of 8, 16, 24 or 32 bits or as 32-bit float (format tag 1 or 3, or the extensible tag
    // 0xFFFE with a PCM or float subformat); 24- and 32-bit samples are delivered as 16-bit.
    // Answers kOk or an error code (kNotWave for a format that cannot be played, kCannotRead
    // when the "fmt " chunk ends before the extra size that a tag other than 1 needs); on
    // error the file is closed.
    std::uint16_t Open(const std::string& path);
    // Reads up to `n` bytes of the delivered data left into `buffer`; `*read` gets the count on
    // success, 0 otherwise. kCorrupt when the file ends before the data chunk's size.
    std::uint16_t Read(std::size_t n, void* buffer, std::size_t* read);
    void Close();

    bool IsOpen() const { return m_file.is_open(); }
    // Valid after a successful Open.
    const WaveFormat& GetFormat() const { return m_format; }
    // The delivered size of the "data" chunk as written (whole samples), and what of it is
    // still unread.
    std::uint32_t GetDataSize() const { return m_dataSize; }
    std::uint32_t GetDataLeft() const { return m_dataLeft; }

private:
    struct Chunk {
        char id[4];
        std::uint64_t start = 0;  // the first byte after its header
        std::uint32_t size = 0;
    };
    // How the file's samples become the delivered ones.
    enum class Sample { kAsIs, kPcm24, kPcm32, kFloat32 };

    // Finds chunk `id` among the RIFF chunk's children. A child whose size runs past its
    // parent ends the search, except the data chunk, whose reads end at the file's end.
    bool FindChunk(const char* id, Chunk& chunk);
    std::uint16_t ReadFormat(const Chunk& chunk);
    // Reads `n` bytes at offset `at` (none: only moves there); false on a short read.
    [[nodiscard]] bool ReadAt(std::uint64_t at, void* buffer, std::size_t n);
    // Reads `count` samples of the file and writes them as 16-bit samples to `out`.
    [[nodiscard]] bool ReadConverted(std::size_t count, std::uint8_t* out);
    std::uint16_t Fail(std::uint16_t code);

    std::ifstream m_file;
    std::uint64_t m_position = 0;  // where the stream stands
    WaveFormat m_format;
    Sample m_sample = Sample::kAsIs;
    std::size_t m_sampleBytes = 0;  // of one sample in the file
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_riffEnd = 0;
    std::uint32_t m_dataSize = 0;
    std::uint32_t m_dataLeft = 0;
    // The second byte of a converted sample whose first byte ended the last read.
    std::uint8_t m_carry = 0;
    bool m_hasCarry = false;
};
