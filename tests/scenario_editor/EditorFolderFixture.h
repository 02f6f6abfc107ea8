// A scenario editor test run in the game folder, where the editor finds its data and pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/GameInfo.h"
#include "platform/services/Profile.h"
#include "scenario_editor/frame/ScenarioFrameCore.h"

// Before the test: the game folder the working folder and the first paint still to come;
// after it: the working folder and the game's row as they were. A fixture that owns a frame
// destroys it before it calls TearDown.
class EditorFolderTest : public testing::Test {
protected:
    void SetUp() override {
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(SUITE_DATA_DIR);
        CScenarioFrameCore::ResetFirstPaint();
    }
    void TearDown() override {
        std::filesystem::current_path(m_old);
        FillGameValues(kThisGameIndex);
    }

    // A profile no other test has used: `kind`, the process and a count.
    static void UseFreshProfile(const std::string& kind) {
        static int profiles = 0;
        platform::Profile::Get().SetApplication(kind + "-" + std::to_string(getpid()) + "-" +
                                                std::to_string(++profiles));
    }

    std::filesystem::path m_old;
};
