// AudioStream: one sound on its way to the device: a ring of the file's own samples, filled by
// one producer thread and converted to the device's format by the mixer as it plays.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// Linear PCM as a wave file holds it: 8-bit samples unsigned, 16-bit signed little-endian,
// channels interleaved.
struct PcmFormat {
    int channels = 2;  // 1 or 2
    int bits = 16;     // 8 or 16
    int rate = 22050;  // frames per second
    int BlockAlign() const { return channels * bits / 8; }
    bool IsValid() const {
        return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1000 &&
               rate <= 96000;
    }
};

// The producer writes through GetWriteSpans and Commit, then EndOfData once nothing more will
// come; the device's mixer is the one consumer. Neither side waits for the other: the ring's
// two positions are atomics, so a producer busy reading a file never holds up the mixer.
class AudioStream {
public:
    // A ring of `ringBytes` (at least one frame) of `source` samples, played at `deviceRate`.
    // An invalid format gives a stream that has already finished.
    AudioStream(const PcmFormat& source, std::size_t ringBytes, int deviceRate);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const PcmFormat& GetFormat() const { return m_format; }

    // Producer. The free part of the ring as at most two spans, whole frames only.
    void GetWriteSpans(std::span<std::uint8_t>& first, std::span<std::uint8_t>& second);
    // Hands over `bytes` written into the spans, in order (clamped to the free space).
    void Commit(std::size_t bytes);
    // Copies what fits; answers the bytes taken.
    std::size_t Write(std::span<const std::uint8_t> data);
    std::size_t GetFreeBytes() const;
    // No more data will come; the stream finishes once the mixer has played what it holds.
    void EndOfData();
    // The data has played out (end marked and every frame mixed).
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }

    // Consumer. Adds up to `frames` stereo frames at the device's rate into `mix`
    // (interleaved left, right, 16-bit scale) and answers how many it added; fewer when the
    // ring ran dry (an underrun, filled by silence) or the data ended.
    std::size_t MixInto(std::int32_t* mix, std::size_t frames);
    // Source frames taken from the ring so far.
    std::uint64_t GetFramesConsumed() const {
        return m_framesConsumed.load(std::memory_order_relaxed);
    }

private:
    template <int Bits, int Channels>
    std::size_t Mix(std::int32_t* mix, std::size_t frames);

    PcmFormat m_format;
    std::size_t m_block = 1;
    std::size_t m_capacity = 0;  // bytes, a whole number of frames
    std::unique_ptr<std::uint8_t[]> m_ring;
    // Bytes written and read since the start; the producer moves the first, the mixer the
    // second.
    std::atomic<std::uint64_t> m_written{0};
    std::atomic<std::uint64_t> m_read{0};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_finished{false};
    std::atomic<std::uint64_t> m_framesConsumed{0};

    // The mixer's own state: two source frames to interpolate between and the position
    // between them, in 1/2^32 of a source frame.
    std::uint64_t m_step = 0;
    std::uint64_t m_phase = 0;
    std::int32_t m_frames[2][2] = {{0, 0}, {0, 0}};
    int m_loaded = 0;
};

}  // namespace platform
