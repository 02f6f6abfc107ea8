/*
 * Mixes audio streams into one 16-bit stereo output and plays it through SDL when the run asks for
 * sound. SDL's thread enters through the callback, which calls Mix; other threads change the
 * stream list through Add, Remove and Beep under the same lock. Open picks and starts a device,
 * while GetDefault keeps one shared device behind a lock of its own. The rate has to be settled
 * before the first stream is made, because MakeStream hands it to the stream.
 */
#include "platform/services/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string_view>

#include "platform/core/Application.h"

namespace platform {

namespace {

// SDL2 audio: the callback runs on SDL's own thread and only mixes.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() : AudioDevice(kPreferredRate) {}
    ~SdlAudioDevice() override {
        // Closing the device first ends the callbacks, which use this object and its base, before
        // their members are destroyed.
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
        }
        // Start can fail after the subsystem came up, so its release depends on this flag and not
        // on an open device.
        if (m_started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool Start(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        m_started = true;
        SDL_AudioSpec want{};
        want.freq = kPreferredRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the frequency may differ from the request; SDL converts the rest, so the callback
        // can count on 16-bit stereo, four bytes a frame.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (m_device == 0) {
            *error = SDL_GetError();
            return false;
        }
        SetRate(have.freq);
        m_period = have.samples;
        // A device opens paused; the callback starts here, once the rate and the period are
        // stored.
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    std::size_t GetPeriodFrames() const override { return m_period; }

private:
    static void Callback(void* self, Uint8* stream, int length) {
        static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                                static_cast<std::size_t>(length) / 4);
    }

    SDL_AudioDeviceID m_device = 0;
    bool m_started = false;
    std::size_t m_period = 0;
};

struct DefaultDevice {
    std::mutex lock;
    std::unique_ptr<AudioDevice> opened;
    AudioDevice* chosen = nullptr;
    bool tried = false;
    std::string error;
};

DefaultDevice& Shared() {
    // Never deleted, so code that runs during static destruction can still use it.
    static DefaultDevice* shared = new DefaultDevice();
    return *shared;
}

}  // namespace

AudioDevice::AudioDevice(int rate) : m_rate(std::max(1, rate)), m_accumulator(2 * kChunk) {}

AudioDevice::~AudioDevice() = default;

void AudioDevice::SetRate(int rate) {
    m_rate = std::max(1, rate);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string* error) {
    std::string ignored;
    std::string& reason = error != nullptr ? *error : ignored;
    reason.clear();
    const char* env = std::getenv("SUITE_AUDIO");
    std::string_view choice = env != nullptr ? env : "";
    // An empty value counts as unset; a value other than "sdl" gives no device and leaves the
    // reason empty.
    bool sdl = choice == "sdl";
    if (choice.empty()) {
        Application* app = Application::Current();
        sdl = app != nullptr && app->IsStarted() &&
              std::string_view(app->GetBackend().GetName()) == "sdl";
    }
    if (!sdl) {
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Start(&reason)) {
        if (reason.empty()) {
            reason = "no audio device";
        }
        return nullptr;
    }
    return device;
}

AudioDevice* AudioDevice::GetDefault(std::string* error) {
    DefaultDevice& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.chosen != nullptr) {
        return shared.chosen;
    }
    if (!shared.tried) {
        // Kept after a failure too: later calls report the stored error and do not try to open
        // again until CloseDefault.
        shared.tried = true;
        shared.opened = Open(&shared.error);
    }
    if (error != nullptr) {
        *error = shared.error;
    }
    return shared.opened.get();
}

void AudioDevice::SetDefault(AudioDevice* device) {
    DefaultDevice& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.chosen = device;
}

void AudioDevice::CloseDefault() {
    DefaultDevice& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.opened.reset();
    shared.tried = false;
    shared.error.clear();
}

std::shared_ptr<AudioStream> AudioDevice::MakeStream(const PcmFormat& source,
                                                     std::size_t ringBytes) const {
    return std::make_shared<AudioStream>(source, ringBytes, m_rate);
}

void AudioDevice::Add(std::shared_ptr<AudioStream> stream) {
    if (!stream) {
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (std::find(m_streams.begin(), m_streams.end(), stream) == m_streams.end()) {
        m_streams.push_back(std::move(stream));
    }
}

void AudioDevice::Remove(const AudioStream* stream) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_streams, [&](const auto& s) { return s.get() == stream; });
    // A pointer left here could match a later stream made at the same address.
    std::erase(m_own, stream);
}

std::size_t AudioDevice::GetStreamCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_streams.size();
}

void AudioDevice::Beep() {
    // 880 Hz for 120 ms with 5 ms ramps, so that neither end clicks.
    constexpr double kFrequency = 880.0;
    constexpr double kSeconds = 0.12;
    constexpr double kRamp = 0.005;
    int rate = m_rate;
    int frames = static_cast<int>(kSeconds * rate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // 1 ms after the start the gain is 0.001 / 0.005 = 0.2; between the ramps the 1.0 holds
        // it.
        double gain = std::min({1.0, t / kRamp, (kSeconds - t) / kRamp});
        auto v = static_cast<std::int16_t>(
            std::lround(9000.0 * gain * std::sin(2.0 * std::numbers::pi * kFrequency * t)));
        bytes[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    // The ring is sized for the whole tone (2646 frames, 5292 bytes at a rate of 22050), which is
    // written before the lock is taken, so the mixer does not wait for it.
    auto stream = MakeStream({1, 16, rate}, bytes.size());
    stream->Write(bytes);
    stream->EndOfData();
    std::lock_guard<std::mutex> guard(m_lock);
    m_own.push_back(stream.get());
    m_streams.push_back(std::move(stream));
}

void AudioDevice::Mix(std::int16_t* out, std::size_t frames) {
    std::lock_guard<std::mutex> guard(m_lock);
    while (frames > 0) {
        // The accumulator holds kChunk frames, so a larger request is mixed in parts: 2500 frames
        // go as 1024, 1024 and 452.
        std::size_t n = std::min(frames, kChunk);
        std::fill_n(m_accumulator.begin(), 2 * n, 0);
        for (const auto& stream : m_streams) {
            stream->MixInto(m_accumulator.data(), n);
        }
        // Clamped only after all streams are summed: 30000 + 10000 - 15000 gives 25000, where
        // clamping at each step would give 17767.
        for (std::size_t i = 0; i < 2 * n; ++i) {
            out[i] = static_cast<std::int16_t>(
                std::clamp<std::int32_t>(m_accumulator[i], std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max()));
        }
        out += 2 * n;
        frames -= n;
    }
    if (!m_own.empty()) {
        // Only the device's own streams are dropped here; one that joined through Add stays,
        // finished or not, until Remove.
        std::erase_if(m_streams, [&](const auto& s) {
            bool own = std::find(m_own.begin(), m_own.end(), s.get()) != m_own.end();
            if (own && s->IsFinished()) {
                std::erase(m_own, s.get());
                return true;
            }
            return false;
        });
    }
}

}  // namespace platform
