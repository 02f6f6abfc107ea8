// The game's main frame, headless, on the demo battle: a scratch profile (no introduction
// unless a test asks), the generated pictures, and a frame that counts its start-ups.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "engine/HexLocation.h"
#include "game/app/GameContext.h"
#include "game/frame/MainFrame.h"
#include "platform/services/Profile.h"
#include "tests/platform/HeadlessFixture.h"

// The frame with its start-up counted instead of run (the file layer's start-up opens dialogs
// of its own).
class CCountingMainFrame : public CMainFrame {
public:
    explicit CCountingMainFrame(bool campaign = false)
        : CMainFrame("", 0, false, campaign, campaign ? 1 : 0) {}

    bool StartUp() override {
        ++m_startUps;
        return true;
    }

    int m_startUps = 0;
};

// A profile of its own under the test's scratch folder, named as the game names its profile.
inline void UseScratchProfile(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(SUITE_SCRATCH_DIR) / "profiles" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("SUITE_PROFILE_DIR", dir.c_str(), 1);
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication("vondra");
}

// Starts the scenario file of the data folder in the battle, both sides Manual, with fog of war
// for the sides asked.
inline bool StartScenario(CBattle& battle, const std::string& fileName,
                          std::array<bool, 2> fog = {false, false}) {
    battle.SetDataFolder(SUITE_DATA_DIR);
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/" + fileName);
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    return battle.StartFromScenario(in, {0, 0}, fog, report, arrivals, releases, hexes);
}

// Starts the demo scenario in the battle with both sides Manual.
inline bool StartDemoBattle(CBattle& battle) {
    return StartScenario(battle, "corran.scn");
}

// The frames made from now on read their battles' data files from the game's data folder.
inline void UseDataFolderBattles() {
    CMainFrameCore::SetBattleFactory([] {
        auto battle = std::make_unique<CBattle>();
        battle->SetDataFolder(SUITE_DATA_DIR);
        return battle;
    });
}

// How many stack entries the battle's map holds.
inline int CountStackEntries(const CBattle& battle) {
    int count = 0;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CStackList* stack = battle.GetStackList(column, row);
            count += stack == nullptr ? 0 : static_cast<int>(stack->GetCount());
        }
    }
    return count;
}

class MainFrameTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        HeadlessTest::SetUp();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        UseScratchProfile(std::string("frame-") + test->name());
        platform::Profile::Get().WriteInt("Options", "intro", 0);
        SetPictureFolder(SUITE_DATA_DIR);
        ResetGameContext();
    }

    void TearDown() override {
        if (m_frame) {
            m_frame.reset();
        }
        CMainFrameCore::SetBattleFactory({});
        SetPictureFolder(".");
        ResetGameContext();
    }

    // Makes the frame over the whole screen; with `demo` the demo battle is loaded into it.
    void MakeFrame(bool demo = true, bool campaign = false) {
        ShowFrame(std::make_unique<CCountingMainFrame>(campaign), demo);
    }

    // Makes `frame` the main window over the whole screen, as MakeFrame does.
    void ShowFrame(std::unique_ptr<CCountingMainFrame> frame, bool demo) {
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        if (demo) {
            ASSERT_TRUE(StartDemoBattle(m_frame->GetBattle()));
            m_frame->OnBattleLoaded();
        }
        Pump();
    }

    CCountingMainFrame& Frame() { return *m_frame; }

    std::unique_ptr<CCountingMainFrame> m_frame;
};
