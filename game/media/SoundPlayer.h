// CSoundPlayer: plays wave files on the audio device, streaming each from a ring of a few
// seconds that a worker thread tops up, and posts each caller's notice when its sound ends.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/media/SoundNotify.h"
#include "game/media/SoundStream.h"
#include "platform/core/Event.h"

namespace platform {
class Application;
class AudioDevice;
}  // namespace platform

class CSoundPlayer {
public:
    // The texts a failure shows; each is shown once per run.
    static constexpr const char* kNoDeviceText = "Failure to create Direct Sound object";
    static constexpr const char* kReadErrorText = "Error reading from wave file";

    // `bufferSeconds` of audio per sound at most; the worker tops up every `periodSeconds`.
    CSoundPlayer(int bufferSeconds, int periodSeconds);
    // Stops the worker at once and drops every sound unposted.
    ~CSoundPlayer();
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Takes the device (not owned, and it must outlive the player; none: silent) and, when
    // `worker`, starts the worker thread.
    // Failures the worker finds are posted as kSoundFailureMessage to `failures` (when given),
    // whose handler calls ShowFailures. Answers whether there is a device.
    bool Open(platform::AudioDevice* device, platform::WindowHandle failures = {},
              bool worker = true);
    // Opens on the run's shared device; when one was asked for and failed, shows its failure
    // once per run.
    bool OpenDefault(platform::WindowHandle failures = {});
    bool HasDevice() const { return m_device != nullptr; }
    // The worker's period in place of whole seconds; before Open (stress tests).
    void SetPeriod(std::chrono::milliseconds period) { m_period = period; }

    // Starts a sound; answers its id (from 1, never reused) or 0, when the notice is dropped
    // unposted. The player owns the notice from here on.
    int Play(const std::string& path, std::unique_ptr<CSoundNotify> notice);
    // Stops a sound without posting its notice; false for an unknown id.
    bool Stop(int id);
    bool IsPlaying(int id) const;
    // The worker's pass: drops the sounds that played out or failed (posting their notices)
    // and tops up the others.
    void RefillAll();

    // Shows on the interface thread the failures the worker reported, each text once per run.
    void ShowFailures();
    // Failure texts reported since the last ShowFailures.
    std::vector<std::string> TakeFailures();
    // The longest time Play waited for a pass of the worker to release the list.
    std::chrono::microseconds GetLongestPlayWait() const {
        return std::chrono::microseconds(m_longestWait.load());
    }

    // Shows a failure text unless this run has shown it already (interface thread only).
    static void ShowFailureOnce(const std::string& text);

private:
    void Worker();
    void Release(CSoundStream& stream);
    void ReportFailure(const char* text);

    const int m_bufferSeconds;
    std::chrono::milliseconds m_period;
    platform::AudioDevice* m_device = nullptr;
    platform::Application* m_app = nullptr;
    platform::WindowHandle m_failureWindow;
    int m_nextId = 1;

    mutable std::mutex m_lock;  // the list of playing sounds
    std::vector<std::unique_ptr<CSoundStream>> m_streams;

    std::mutex m_quitLock;
    std::condition_variable m_quitSignal;
    bool m_quit = false;
    std::thread m_worker;

    std::mutex m_failureLock;
    std::vector<std::string> m_failures;
    std::atomic<std::int64_t> m_longestWait{0};
};
