// A headless application, a manual audio device and a window that records the messages it
// gets, for the sound player and the media dialogs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/services/ManualAudioDevice.h"

class MessageRecorder : public platform::Window {
public:
    std::vector<platform::Message> messages;

protected:
    std::int64_t OnMessage(const platform::Message& message) override {
        messages.push_back(message);
        return 0;
    }
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<platform::HeadlessBackend>(ScreenSize());
        m_backend = backend.get();
        std::string error;
        ASSERT_TRUE(m_app.Start(std::move(backend), &error)) << error;
        ASSERT_TRUE(m_recorder.Create({"recorder", {0, 0, 10, 10}, 0, nullptr, 0}));
    }
    void TearDown() override { m_recorder.Destroy(); }

    virtual platform::Size ScreenSize() const { return {640, 480}; }

    platform::Application& App() { return m_app; }
    platform::HeadlessBackend& Backend() { return *m_backend; }
    platform::ManualAudioDevice& Device() { return m_device; }
    MessageRecorder& Recorder() { return m_recorder; }
    void Pump() { m_app.ProcessPending(); }
    // Messages of `id` the recorder got so far, after pumping.
    int Received(std::uint32_t id) {
        Pump();
        int n = 0;
        for (const platform::Message& m : m_recorder.messages) {
            n += m.id == id ? 1 : 0;
        }
        return n;
    }

private:
    platform::Application m_app;
    platform::HeadlessBackend* m_backend = nullptr;
    platform::ManualAudioDevice m_device;
    MessageRecorder m_recorder;
};
