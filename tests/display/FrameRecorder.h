// A headless backend that keeps the screen as it was at every pause of the user-interface
// thread, so that tests can look at the frames of an animation that blocks the thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/draw/Surface.h"

class CFrameRecorder : public platform::HeadlessBackend {
public:
    struct Pause {
        std::uint32_t ms;
        platform::Surface screen;
    };

    using HeadlessBackend::HeadlessBackend;

    void Delay(std::uint32_t ms) override {
        if (m_recording) {
            if (platform::Application* app = platform::Application::Current()) {
                m_pauses.push_back({ms, app->GetScreen()});
            }
        }
        HeadlessBackend::Delay(ms);
    }

    // Keeps the screens from now on, forgetting those kept before.
    void StartRecording() {
        m_pauses.clear();
        m_recording = true;
    }
    void StopRecording() { m_recording = false; }
    const std::vector<Pause>& GetPauses() const { return m_pauses; }

private:
    bool m_recording = false;
    std::vector<Pause> m_pauses;
};
