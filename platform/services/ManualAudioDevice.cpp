/*
 * Mixes sound only when called and counts the frames played. Pull returns the samples, while
 * Advance mixes into one reused buffer.
 */
#include "platform/services/ManualAudioDevice.h"

#include <algorithm>

namespace platform {

std::vector<std::int16_t> ManualAudioDevice::Pull(std::size_t frames) {
    std::vector<std::int16_t> out(2 * frames);
    Mix(out.data(), frames);
    m_played += frames;
    return out;
}

void ManualAudioDevice::Advance(std::uint64_t ms) {
    // Rounds down in each call: at 22050 frames per second, 1 ms plays 22 frames.
    std::uint64_t frames = ms * static_cast<std::uint64_t>(GetRate()) / 1000;
    std::vector<std::int16_t> scratch(2 * 4096);
    while (frames > 0) {
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(frames, 4096));
        Mix(scratch.data(), n);
        m_played += n;
        frames -= n;
    }
}

void ManualAudioDevice::Beep() {
    ++m_beeps;
    AudioDevice::Beep();
}

}  // namespace platform
