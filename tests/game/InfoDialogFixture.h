// Helpers for tests of the result and information dialogs: a headless application with a frame
// window, and a battle on the small test order of battle with fog of war switched per side.
#pragma once

#include <initializer_list>
#include <string_view>

#include "ai/Battle.h"
#include "game/dialogs/InfoDialogTemplates.h"
#include "platform/core/Window.h"
#include "tests/engine/BattleFixture.h"
#include "tests/engine/RulesFixture.h"
#include "tests/platform/HeadlessFixture.h"

namespace fixture {

using CInfoBattle = CFogBattle<CBattle>;

// Paths of the small order of battle.
inline constexpr const char* kGeneral = "1.1";      // Gen. Alpha, side 0
inline constexpr const char* kMilitia = "1.2.2.1";  // 1st Militia, in First Regiment
inline constexpr const char* kRifles = "1.2.3";     // Light Rifles, weapon R
inline constexpr const char* kBattery = "1.2.7";    // Foot Battery
inline constexpr const char* kChief = "2.1";        // Chief Gamma, side 1
inline constexpr const char* kRedcoats = "2.2";     // side 1, weapon D

}  // namespace fixture

class InfoDialogTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterInfoDialogTemplates();
        ASSERT_TRUE(m_frame.Create(
            {"Frame",
             {0, 0, 1024, 768},
             platform::kStyleCaption | platform::kStyleFrame | platform::kStyleVisible}));
    }
    void TearDown() override { m_frame.Destroy(); }

    // Loads the battle on a map of the given terrain rows ("w" Water), clear by default.
    void Load(const char* name, std::initializer_list<std::string_view> rows = {
                                    "      ", "      ", "      ", "      ", "      "}) {
        ASSERT_TRUE(fixture::LoadBattle(m_battle, name, rows));
    }

    platform::Window m_frame;
    fixture::CInfoBattle m_battle;
};
