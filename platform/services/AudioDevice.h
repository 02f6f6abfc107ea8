// AudioDevice: the one sound output: mixes its streams into 16-bit stereo, saturating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AudioStream.h"

namespace platform {

// Streams join and leave under a lock that guards the membership alone: the mixer holds it
// while it mixes, a producer only while it adds or removes, never while it reads a file.
class AudioDevice {
public:
    // The rate asked of a real device; it may give another.
    static constexpr int kPreferredRate = 22050;

    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens a device as the run chooses it: SDL2 audio under the SDL display backend, none
    // under the headless one; SUITE_AUDIO "none" or "sdl" overrides. None with `error` empty
    // when sound is off by choice, none with the reason when the device did not open.
    static std::unique_ptr<AudioDevice> Open(std::string* error);
    // The device the programs share, opened by Open on first use; none when off or failed
    // (then `error`, when given, tells why). A device set by SetDefault takes its place.
    static AudioDevice* GetDefault(std::string* error = nullptr);
    // Puts a device (not owned; none: back to the rule above) in the shared one's place.
    static void SetDefault(AudioDevice* device);
    // Closes the shared device the first use opened.
    static void CloseDefault();

    // Frames per second of the output (always two channels of 16 bits).
    int GetRate() const { return m_rate; }
    // Frames the device asks for at a time (0 when it does not say).
    virtual std::size_t GetPeriodFrames() const { return 0; }

    // A stream of `source` samples with a ring of `ringBytes`, for this device's rate.
    std::shared_ptr<AudioStream> MakeStream(const PcmFormat& source, std::size_t ringBytes) const;
    // Starts mixing a stream; once only per stream.
    void Add(std::shared_ptr<AudioStream> stream);
    // Stops mixing it; when this answers the mixer no longer touches it.
    void Remove(const AudioStream* stream);
    std::size_t GetStreamCount() const;

    // A short tone, the stand-in for the system's beep.
    virtual void Beep();

    // Mixes `frames` stereo frames of every stream into `out`, saturating to 16 bits; the
    // real device's callback and the manual device's Pull call it.
    void Mix(std::int16_t* out, std::size_t frames);

protected:
    explicit AudioDevice(int rate);
    // The rate a backend settled on, before its first stream.
    void SetRate(int rate);

private:
    static constexpr std::size_t kChunk = 1024;

    int m_rate;
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<AudioStream>> m_streams;
    // Streams the device made itself (beeps), dropped once finished.
    std::vector<const AudioStream*> m_own;
    std::vector<std::int32_t> m_accumulator;
};

}  // namespace platform
