// A started application on a headless backend, for the platform tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"

// Where a test writes the screenshot `name` for people to look at: the tests' scratch folder in
// the build tree, never the working directory.
inline std::string ScreenshotPath(const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(SUITE_SCRATCH_DIR, error);
    return std::string(SUITE_SCRATCH_DIR) + "/" + name;
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::unique_ptr<platform::HeadlessBackend> backend = MakeBackend();
        m_backend = backend.get();
        std::string error;
        ASSERT_TRUE(m_app.Start(std::move(backend), &error)) << error;
    }

    virtual platform::Size ScreenSize() const { return {640, 480}; }
    // The backend the application starts on; a test that watches it makes its own.
    virtual std::unique_ptr<platform::HeadlessBackend> MakeBackend() const {
        return std::make_unique<platform::HeadlessBackend>(ScreenSize());
    }

    platform::Application& App() { return m_app; }
    platform::HeadlessBackend& Backend() { return *m_backend; }
    void Pump() { m_app.ProcessPending(); }

private:
    platform::Application m_app;
    platform::HeadlessBackend* m_backend = nullptr;
};
