// A scenario editor's frame on a started headless application in the game folder, with a
// profile of its own, the Open dialog at start switched off and its dialogs driven.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/GameInfo.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "scenario_editor/frame/ScenarioEditorApp.h"
#include "scenario_editor/frame/ScenarioFrame.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/scenario_editor/EditorFolderFixture.h"

class ScenarioEditingTest : public EditorFolderTest {
protected:
    void SetUp() override {
        EditorFolderTest::SetUp();
        SetUpGame(kThisGameIndex);
        UseFreshProfile("editing-test");
        ASSERT_TRUE(platform::Profile::Get().WriteInt("Options", "prompt", 0));
        ASSERT_TRUE(platform::Profile::Get().WriteInt("Options", "confirm", 0));
        std::string error;
        ASSERT_TRUE(m_app.Start(
            std::make_unique<platform::HeadlessBackend>(platform::Size{1024, 768}), &error))
            << error;
        m_frame = std::make_unique<CScenarioFrame>(m_fileName);
        ASSERT_TRUE(m_frame->CreateFrame("Tessaline Scenario Editor", {0, 0, 800, 600}));
        m_app.SetMainWindow(m_frame.get());
        m_frame->ShowMaximized();
        m_app.ProcessPending();
    }
    void TearDown() override {
        m_frame.reset();
        EditorFolderTest::TearDown();
    }

    CBattle& Battle() { return m_frame->GetBattle(); }
    // The whole file, byte for byte.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Open with `path` chosen in its dialog.
    bool Open(const std::string& path) {
        m_frame->SetFileName(path);
        return m_frame->ReadCurrentFile();
    }
    // What Save would write.
    std::string Written() {
        std::ostringstream out;
        EXPECT_TRUE(m_frame->WriteFile(out));
        return out.str();
    }
    // A scratch file name outside the game folder.
    static std::string Scratch(const std::string& name) {
        return fixture::ScratchFile("editing", name);
    }

    platform::Application m_app;
    platform::DialogDriver m_driver;
    CText m_fileName;
    std::unique_ptr<CScenarioFrame> m_frame;
};
