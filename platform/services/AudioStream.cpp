#include "platform/services/AudioStream.h"

#include <algorithm>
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
    std::memcpy(first.data(), data.data(), a);
    if (b > 0) {
        std::memcpy(second.data(), data.data() + a, b);
    }
    Commit(a + b);
    return a + b;
}

void AudioStream::EndOfData() {
    m_ended.store(true, std::memory_order_release);
}

bool AudioStream::TakeFrame(std::int32_t& left, std::int32_t& right) {
    std::uint64_t read = m_read.load(std::memory_order_relaxed);
    if (m_written.load(std::memory_order_acquire) - read < m_block) {
        return false;
    }
    std::uint8_t bytes[4];
    std::size_t at = static_cast<std::size_t>(read % m_capacity);
    if (at + m_block <= m_capacity) {
        std::memcpy(bytes, m_ring.get() + at, m_block);
    } else {
        for (std::size_t i = 0; i < m_block; ++i) {
            bytes[i] = m_ring[(at + i) % m_capacity];
        }
    }
    if (m_format.bits == 8) {
        left = (static_cast<std::int32_t>(bytes[0]) - 128) * 256;
        right = m_format.channels == 2 ? (static_cast<std::int32_t>(bytes[1]) - 128) * 256 : left;
    } else {
        left = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
        right =
            m_format.channels == 2 ? static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8)) : left;
    }
    m_read.store(read + m_block, std::memory_order_release);
    m_framesConsumed.store(m_framesConsumed.load(std::memory_order_relaxed) + 1,
                           std::memory_order_relaxed);
    return true;
}

std::size_t AudioStream::MixInto(std::int32_t* mix, std::size_t frames) {
    if (m_finished.load(std::memory_order_relaxed)) {
        return 0;
    }
    auto fill = [&] {
        while (m_loaded < 2 && TakeFrame(m_frames[m_loaded][0], m_frames[m_loaded][1])) {
            ++m_loaded;
        }
    };
    auto drop = [&] {
        m_frames[0][0] = m_frames[1][0];
        m_frames[0][1] = m_frames[1][1];
        --m_loaded;
    };
    std::size_t done = 0;
    while (done < frames) {
        // Read before the ring: data committed before the end mark is then visible to fill.
        bool ended = m_ended.load(std::memory_order_acquire);
        fill();
        while (m_phase >= kOne && m_loaded > 0) {
            drop();
            m_phase -= kOne;
            fill();
        }
        if (m_loaded == 0) {
            if (ended) {
                m_finished.store(true, std::memory_order_release);
            }
            break;
        }
        if (m_loaded == 1 && !ended) {
            break;  // the frame to interpolate towards has not arrived yet
        }
        const std::int32_t* a = m_frames[0];
        const std::int32_t* b = m_loaded == 2 ? m_frames[1] : m_frames[0];
        std::int64_t fraction = static_cast<std::int64_t>(m_phase >> 16);
        mix[2 * done] += a[0] + static_cast<std::int32_t>(((b[0] - a[0]) * fraction) >> 16);
        mix[2 * done + 1] += a[1] + static_cast<std::int32_t>(((b[1] - a[1]) * fraction) >> 16);
        m_phase += m_step;
        ++done;
    }
    return done;
}

}  // namespace platform
