#include "platform/services/AudioStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

}  // namespace

AudioStream::AudioStream(const PcmFormat& source, std::size_t ringBytes, int deviceRate)
    : m_format(source) {
    if (!source.IsValid() || deviceRate <= 0) {
        m_finished.store(true);
        return;
    }
    m_block = static_cast<std::size_t>(source.BlockAlign());
    m_capacity = std::max(m_block, ringBytes / m_block * m_block);
    m_ring = std::make_unique_for_overwrite<std::uint8_t[]>(m_capacity);
    m_step =
        (static_cast<std::uint64_t>(source.rate) << 32) / static_cast<std::uint64_t>(deviceRate);
}

void AudioStream::GetWriteSpans(std::span<std::uint8_t>& first, std::span<std::uint8_t>& second) {
    first = {};
    second = {};
    if (m_capacity == 0) {
        return;
    }
    std::uint64_t written = m_written.load(std::memory_order_relaxed);
    std::uint64_t read = m_read.load(std::memory_order_acquire);
    std::size_t free = m_capacity - static_cast<std::size_t>(written - read);
    std::size_t at = static_cast<std::size_t>(written % m_capacity);
    std::size_t firstLength = std::min(free, m_capacity - at);
    first = {m_ring.get() + at, firstLength};
    second = {m_ring.get(), free - firstLength};
}

std::size_t AudioStream::GetFreeBytes() const {
    if (m_capacity == 0) {
        return 0;
    }
    return m_capacity - static_cast<std::size_t>(m_written.load(std::memory_order_relaxed) -
                                                 m_read.load(std::memory_order_acquire));
}

void AudioStream::Commit(std::size_t bytes) {
    std::size_t taken = std::min(bytes, GetFreeBytes());
    m_written.store(m_written.load(std::memory_order_relaxed) + taken, std::memory_order_release);
}

std::size_t AudioStream::Write(std::span<const std::uint8_t> data) {
    std::span<std::uint8_t> first;
    std::span<std::uint8_t> second;
    GetWriteSpans(first, second);
    std::size_t a = std::min(data.size(), first.size());
    std::size_t b = std::min(data.size() - a, second.size());
    // An empty span may carry a null pointer, which memcpy must not be given even for no bytes.
    if (a > 0) {
        std::memcpy(first.data(), data.data(), a);
    }
    if (b > 0) {
        std::memcpy(second.data(), data.data() + a, b);
    }
    Commit(a + b);
    return a + b;
}

void AudioStream::EndOfData() {
    m_ended.store(true, std::memory_order_release);
}

namespace {

// One source frame as 16-bit stereo.
template <int Bits, int Channels>
inline void Decode(const std::uint8_t* p, std::int32_t* frame) {
    if constexpr (Bits == 8) {
        frame[0] = (static_cast<std::int32_t>(p[0]) - 128) * 256;
        frame[1] = Channels == 2 ? (static_cast<std::int32_t>(p[1]) - 128) * 256 : frame[0];
    } else {
        auto sample = [](const std::uint8_t* q) {
            if constexpr (std::endian::native == std::endian::little) {
                std::int16_t v;
                std::memcpy(&v, q, 2);
                return static_cast<std::int32_t>(v);
            } else {
                return static_cast<std::int32_t>(static_cast<std::int16_t>(q[0] | (q[1] << 8)));
            }
        };
        frame[0] = sample(p);
        frame[1] = Channels == 2 ? sample(p + 2) : frame[0];
    }
}

// The mixer's reading position in the ring during one mix, in frames of `Block` bytes.
template <std::size_t Block>
struct RingCursor {
    const std::uint8_t* ring;
    std::size_t capacity;   // bytes, a whole number of frames
    std::size_t at;         // bytes from the ring's start
    std::size_t available;  // whole frames committed from `at` on
    std::size_t taken = 0;  // frames taken in this mix

    const std::uint8_t* Here() const { return ring + at; }
    // The frames that can be read from `at` before the ring's end.
    std::size_t ToEnd() const { return (capacity - at) / Block; }
    // Frames start at multiples of the block in a ring of whole blocks, so none wraps.
    void Advance(std::size_t n) {
        at += n * Block;
        if (at == capacity) {
            at = 0;
        }
        available -= n;
        taken += n;
    }
};

// Two source frames to interpolate between, how many of them are loaded, and the position
// between them in 1/2^32 of a source frame.
struct InterpolationState {
    std::int32_t a[2];
    std::int32_t b[2];
    int loaded;
    std::uint64_t phase;
};

// Same rate: each source frame is one output frame; straight runs of the ring. Answers the
// frames added.
template <int Bits, int Channels, std::size_t Block>
inline std::size_t MixSameRate(RingCursor<Block>& ring, std::int32_t* mix, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && ring.available > 0) {
        std::size_t run = std::min({frames - done, ring.available, ring.ToEnd()});
        const std::uint8_t* p = ring.Here();
        std::int32_t* out = mix + 2 * done;
        for (std::size_t i = 0; i < run; ++i) {
            std::int32_t frame[2];
            Decode<Bits, Channels>(p + i * Block, frame);
            out[2 * i] += frame[0];
            out[2 * i + 1] += frame[1];
        }
        ring.Advance(run);
        done += run;
    }
    return done;
}

// Brings the state up to date: two frames loaded when the ring has them, the position between
// them.
template <int Bits, int Channels, std::size_t Block>
inline void SettleInterpolation(RingCursor<Block>& ring, InterpolationState& s) {
    for (;;) {
        if (s.loaded < 2 && ring.available > 0) {
            Decode<Bits, Channels>(ring.Here(), s.loaded == 0 ? s.a : s.b);
            ring.Advance(1);
            ++s.loaded;
        } else if (s.phase >= kOne && s.loaded > 0) {
            s.a[0] = s.b[0];
            s.a[1] = s.b[1];
            --s.loaded;
            s.phase -= kOne;
        } else {
            return;
        }
    }
}

// Twice the source's rate (11,025 Hz on a 22,050 Hz device), from a settled state at a source
// frame: each source frame gives itself and the midpoint towards the next, two at a time
// without branches. Answers the frames added.
template <int Bits, int Channels, std::size_t Block>
inline std::size_t MixDoubledRate(RingCursor<Block>& ring, InterpolationState& s, std::int32_t* mix,
                                  std::size_t frames) {
    // Locals, so that the stores into the mix cannot make the compiler reload them.
    std::int32_t a[2] = {s.a[0], s.a[1]};
    std::int32_t b[2] = {s.b[0], s.b[1]};
    std::size_t done = 0;
    while (done + 2 <= frames && ring.available > 0) {
        std::size_t run = std::min({(frames - done) / 2, ring.available, ring.ToEnd()});
        const std::uint8_t* p = ring.Here();
        std::int32_t* out = mix + 2 * done;
        for (std::size_t i = 0; i < run; ++i) {
            std::int32_t next[2];
            Decode<Bits, Channels>(p + i * Block, next);
            out[4 * i] += a[0];
            out[4 * i + 1] += a[1];
            out[4 * i + 2] += a[0] + ((b[0] - a[0]) >> 1);
            out[4 * i + 3] += a[1] + ((b[1] - a[1]) >> 1);
            a[0] = b[0];
            a[1] = b[1];
            b[0] = next[0];
            b[1] = next[1];
        }
        ring.Advance(run);
        done += 2 * run;
    }
    s.a[0] = a[0];
    s.a[1] = a[1];
    s.b[0] = b[0];
    s.b[1] = b[1];
    return done;
}

// Interpolating: output frames lie between the source frames a and b. Goes on from frame
// `done` and answers the frames added in all; `finished` is set once the data has played out.
template <int Bits, int Channels, std::size_t Block>
inline std::size_t MixInterpolated(RingCursor<Block>& ring, InterpolationState& state,
                                   std::uint64_t step, bool ended, std::int32_t* mix,
                                   std::size_t frames, std::size_t done, bool& finished) {
    // Locals, so that the stores into the mix cannot make the compiler reload them.
    InterpolationState s = state;
    RingCursor<Block> r = ring;
    while (done < frames) {
        SettleInterpolation<Bits, Channels>(r, s);
        if (s.loaded == 0) {
            finished = ended;
            break;
        }
        if (s.loaded == 1) {
            if (!ended) {
                break;  // the frame to interpolate towards has not arrived yet
            }
            s.b[0] = s.a[0];
            s.b[1] = s.a[1];
        }
        std::int64_t fraction = static_cast<std::int64_t>(s.phase >> 16);
        mix[2 * done] += s.a[0] + static_cast<std::int32_t>(((s.b[0] - s.a[0]) * fraction) >> 16);
        mix[2 * done + 1] +=
            s.a[1] + static_cast<std::int32_t>(((s.b[1] - s.a[1]) * fraction) >> 16);
        s.phase += step;
        ++done;
    }
    state = s;
    ring = r;
    return done;
}

}  // namespace

std::size_t AudioStream::MixInto(std::int32_t* mix, std::size_t frames) {
    if (m_finished.load(std::memory_order_relaxed)) {
        return 0;
    }
    switch (m_format.bits * 10 + m_format.channels) {
        case 81:
            return Mix<8, 1>(mix, frames);
        case 82:
            return Mix<8, 2>(mix, frames);
        case 161:
            return Mix<16, 1>(mix, frames);
        default:
            return Mix<16, 2>(mix, frames);
    }
}

template <int Bits, int Channels>
std::size_t AudioStream::Mix(std::int32_t* mix, std::size_t frames) {
    constexpr std::size_t kBlock = Bits / 8 * Channels;
    // The end mark is read before the ring: data committed before it is then all visible.
    bool ended = m_ended.load(std::memory_order_acquire);
    std::uint64_t read = m_read.load(std::memory_order_relaxed);
    RingCursor<kBlock> ring{
        m_ring.get(), m_capacity, static_cast<std::size_t>(read % m_capacity),
        static_cast<std::size_t>(m_written.load(std::memory_order_acquire) - read) / kBlock};
    std::size_t done = 0;
    bool finished = false;
    if (m_step == kOne && m_loaded == 0 && m_phase == 0) {
        done = MixSameRate<Bits, Channels>(ring, mix, frames);
        finished = done < frames && ended;
    } else {
        // A local copy of the state, so that the stores into the mix cannot make the compiler
        // reload it.
        InterpolationState s{
            {m_frames[0][0], m_frames[0][1]}, {m_frames[1][0], m_frames[1][1]}, m_loaded, m_phase};
        SettleInterpolation<Bits, Channels>(ring, s);
        if (m_step == kOne / 2 && s.phase == 0 && s.loaded == 2) {
            done = MixDoubledRate<Bits, Channels>(ring, s, mix, frames);
        }
        done = MixInterpolated<Bits, Channels>(ring, s, m_step, ended, mix, frames, done, finished);
        m_frames[0][0] = s.a[0];
        m_frames[0][1] = s.a[1];
        m_frames[1][0] = s.b[0];
        m_frames[1][1] = s.b[1];
        m_loaded = s.loaded;
        m_phase = s.phase;
    }
    if (finished) {
        m_finished.store(true, std::memory_order_release);
    }
    m_read.store(read + ring.taken * kBlock, std::memory_order_release);
    m_framesConsumed.store(m_framesConsumed.load(std::memory_order_relaxed) + ring.taken,
                           std::memory_order_relaxed);
    return done;
}

}  // namespace platform
