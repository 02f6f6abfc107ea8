// ManualAudioDevice: the headless runs' sound output; time moves only when the test pulls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/services/AudioDevice.h"

namespace platform {

class ManualAudioDevice : public AudioDevice {
public:
    explicit ManualAudioDevice(int rate = kPreferredRate) : AudioDevice(rate) {}

    // Plays `frames` stereo frames and answers them, interleaved left and right.
    std::vector<std::int16_t> Pull(std::size_t frames);
    // Plays `ms` milliseconds, keeping nothing.
    void Advance(std::uint64_t ms);

    // Counts, then sounds the tone like any device.
    void Beep() override;
    int GetBeepCount() const { return m_beeps; }

private:
    std::uint64_t m_played = 0;
    int m_beeps = 0;
};

}  // namespace platform
