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
    std::size_t available =
        static_cast<std::size_t>(m_written.load(std::memory_order_acquire) - read) / kBlock;
    std::size_t at = static_cast<std::size_t>(read % m_capacity);
    std::size_t taken = 0;
    std::size_t done = 0;
    // Frames start at multiples of the block in a ring of whole blocks, so none wraps.
    auto advance = [&](std::size_t n) {
        at += n * kBlock;
        if (at == m_capacity) {
            at = 0;
        }
        available -= n;
        taken += n;
    };

    if (m_step == kOne && m_loaded == 0 && m_phase == 0) {
        // Same rate: each source frame is one output frame; straight runs of the ring.
        while (done < frames && available > 0) {
            std::size_t run = std::min({frames - done, available, (m_capacity - at) / kBlock});
            const std::uint8_t* p = m_ring.get() + at;
            std::int32_t* out = mix + 2 * done;
            for (std::size_t i = 0; i < run; ++i) {
                std::int32_t frame[2];
                Decode<Bits, Channels>(p + i * kBlock, frame);
                out[2 * i] += frame[0];
                out[2 * i + 1] += frame[1];
            }
            advance(run);
            done += run;
        }
        if (done < frames && ended) {
            m_finished.store(true, std::memory_order_release);
        }
    } else {
        // Interpolating: output frames lie between the source frames a and b. Locals, so that
        // the stores into the mix cannot make the compiler reload them.
        std::int32_t a[2] = {m_frames[0][0], m_frames[0][1]};
        std::int32_t b[2] = {m_frames[1][0], m_frames[1][1]};
        int loaded = m_loaded;
        std::uint64_t phase = m_phase;
        const std::uint64_t step = m_step;
        // Brings the state up to date: two frames loaded when the ring has them, the
        // position between them.
        auto settle = [&] {
            for (;;) {
                if (loaded < 2 && available > 0) {
                    Decode<Bits, Channels>(m_ring.get() + at, loaded == 0 ? a : b);
                    advance(1);
                    ++loaded;
                } else if (phase >= kOne && loaded > 0) {
                    a[0] = b[0];
                    a[1] = b[1];
                    --loaded;
                    phase -= kOne;
                } else {
                    return;
                }
            }
        };
        settle();
        if (step == kOne / 2 && phase == 0 && loaded == 2) {
            // Twice the source's rate (11,025 Hz on a 22,050 Hz device): each source frame
            // gives itself and the midpoint towards the next, two at a time without branches.
            while (done + 2 <= frames && available > 0) {
                std::size_t run =
                    std::min({(frames - done) / 2, available, (m_capacity - at) / kBlock});
                const std::uint8_t* p = m_ring.get() + at;
                std::int32_t* out = mix + 2 * done;
                for (std::size_t i = 0; i < run; ++i) {
                    std::int32_t next[2];
                    Decode<Bits, Channels>(p + i * kBlock, next);
                    out[4 * i] += a[0];
                    out[4 * i + 1] += a[1];
                    out[4 * i + 2] += a[0] + ((b[0] - a[0]) >> 1);
                    out[4 * i + 3] += a[1] + ((b[1] - a[1]) >> 1);
                    a[0] = b[0];
                    a[1] = b[1];
                    b[0] = next[0];
                    b[1] = next[1];
                }
                advance(run);
                done += 2 * run;
            }
        }
        while (done < frames) {
            settle();
            if (loaded == 0) {
                if (ended) {
                    m_finished.store(true, std::memory_order_release);
                }
                break;
            }
            if (loaded == 1) {
                if (!ended) {
                    break;  // the frame to interpolate towards has not arrived yet
                }
                b[0] = a[0];
                b[1] = a[1];
            }
            std::int64_t fraction = static_cast<std::int64_t>(phase >> 16);
            mix[2 * done] += a[0] + static_cast<std::int32_t>(((b[0] - a[0]) * fraction) >> 16);
            mix[2 * done + 1] += a[1] + static_cast<std::int32_t>(((b[1] - a[1]) * fraction) >> 16);
            phase += step;
            ++done;
        }
        m_frames[0][0] = a[0];
        m_frames[0][1] = a[1];
        m_frames[1][0] = b[0];
        m_frames[1][1] = b[1];
        m_loaded = loaded;
        m_phase = phase;
    }
    m_read.store(read + taken * kBlock, std::memory_order_release);
    m_framesConsumed.store(m_framesConsumed.load(std::memory_order_relaxed) + taken,
                           std::memory_order_relaxed);
    return done;
}

}  // namespace platform
