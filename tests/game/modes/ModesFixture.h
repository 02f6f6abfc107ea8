// The game's main frame, headless, on the demo battle, with its play mode, local side and replay
// stream set directly by the test, running in a scratch working folder of its own (the modes
// write their move logs and recordings into the working folder).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "net/MessageLog.h"
#include "tests/game/MainFrameFixture.h"

// The frame with the modes layer's test seams opened up.
class CModesFrame : public CCountingMainFrame {
public:
    explicit CModesFrame(bool campaign = false) : CCountingMainFrame(campaign) {}

    // The mode and side as a start would leave them, without its dialogs and files.
    void SetMode(int mode, int localSide = 0) { SetPlayModeForTest(mode, localSide); }
    // `path` becomes the open replay stream; an empty path closes it.
    bool OpenReplay(const std::string& path) { return OpenReplayForTest(path); }
};

// Every message of a log, in order.
inline std::vector<std::string> ReadLogMessages(const std::filesystem::path& path) {
    std::vector<std::string> messages;
    std::ifstream in(path, std::ios::binary);
    std::string message;
    while (ReadLoggedMessage(in, message)) {
        messages.push_back(message);
    }
    return messages;
}

// The letters of the messages, one character each.
inline std::string MessageLetters(const std::vector<std::string>& messages) {
    std::string letters;
    for (const std::string& message : messages) {
        letters += message.empty() ? '?' : message[0];
    }
    return letters;
}

class ModesTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests carry "/" in their names.
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        m_folder = std::filesystem::path(SUITE_SCRATCH_DIR) / "modes" / name;
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        std::filesystem::create_directories(m_folder, error);
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }

    void TearDown() override {
        MainFrameTest::TearDown();
        std::error_code error;
        std::filesystem::current_path(m_oldFolder, error);
    }

    // The frame over the whole screen; with `demo` the demo battle is loaded into it.
    void MakeModesFrame(bool demo = true, bool campaign = false) {
        ShowFrame(std::make_unique<CModesFrame>(campaign), demo);
    }

    CModesFrame& Modes() { return static_cast<CModesFrame&>(*m_frame); }
    // The test's working folder.
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_oldFolder;
};
