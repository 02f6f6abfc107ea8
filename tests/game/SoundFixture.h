// A headless application, a manual audio device and a window that records the messages it
// gets, for the sound player and the media dialogs.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Window.h"
#include "platform/services/ManualAudioDevice.h"
#include "tests/platform/HeadlessFixture.h"

class MessageRecorder : public platform::Window {
public:
    std::vector<platform::Message> messages;

protected:
    std::int64_t OnMessage(const platform::Message& message) override {
        messages.push_back(message);
        return 0;
    }
};

class SoundTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_recorder.Create({"recorder", {0, 0, 10, 10}, 0, nullptr, 0}));
    }
    void TearDown() override { m_recorder.Destroy(); }

    platform::ManualAudioDevice& Device() { return m_device; }
    MessageRecorder& Recorder() { return m_recorder; }
    // Messages of `id` the recorder got so far, after pumping.
    int Received(std::uint32_t id) {
        Pump();
        int n = 0;
        for (const platform::Message& m : m_recorder.messages) {
            n += m.id == id ? 1 : 0;
        }
        return n;
    }
    // Pumps in real time until a message of `id` arrives or the time is up; answers the count.
    int WaitFor(std::uint32_t id, std::chrono::steady_clock::time_point limit) {
        while (Received(id) == 0 && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Received(id);
    }

private:
    platform::ManualAudioDevice m_device;
    MessageRecorder m_recorder;
};
