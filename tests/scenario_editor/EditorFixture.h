// A small battle for the editor's tests: a 5 x 5 map of open ground (its edge hexes are exit
// hexes, the centre is not), the engine tests' small order of battle and parameter data that
// allow 4 counters and 1200 men per hex and fatigue up to 80.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "ai/Battle.h"
#include "tests/engine/BattleFixture.h"

namespace fixture {

// Paths of the small order of battle.
inline constexpr const char* kArmyLeader = "1.1";       // Gen. Alpha, first child of First Army
inline constexpr const char* kBrigadeLeader = "1.2.1";  // Col. Beta, first child of the brigade
inline constexpr const char* kMilitia = "1.2.2.1";      // 400 men
inline constexpr const char* kRifles = "1.2.3";         // 500 men
inline constexpr const char* kGrenadiers = "1.2.4";     // 300 men
inline constexpr const char* kScouts = "1.2.5";         // 200 men
inline constexpr const char* kLineFoot = "1.2.6";       // 600 men
inline constexpr const char* kBattery = "1.2.7";        // 4 guns
inline constexpr const char* kDragoons = "1.2.8";       // 250 men
inline constexpr const char* kHorse = "1.2.9";          // 350 men
inline constexpr const char* kJuniorLeader = "1.2.11";  // Maj. Delta, not a first child
inline constexpr const char* kEnemyFoot = "2.2";        // side 1, 500 men
inline constexpr const char* kWagons = "3";             // side 0's supply wagon

class EditorBattleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBattle(m_battle, "editor-battle",
                               {"     ", "     ", "     ", "     ", "     "}, "full.pdt"));
    }

    CStackEntry Make(const char* path, std::uint32_t flags = 0) {
        CStackEntry entry = Entry(m_battle.m_oob, path, 1, flags);
        EXPECT_NE(entry.m_unit, nullptr) << path;
        return entry;
    }
    CStackEntry* Put(const char* path, int column, int row, std::uint32_t flags = 0) {
        return m_battle.PlaceEntry(Make(path, flags), column, row);
    }
    // A reinforcement group at the end of the list with entries of the paths.
    CReinforcementGroup& AddGroup(std::initializer_list<const char*> paths) {
        auto group = std::make_unique<CReinforcementGroup>();
        for (const char* path : paths) {
            AppendStackEntry(group->m_entries, Make(path));
        }
        return *m_battle.m_reinforcements.Append(std::move(group));
    }
    int StackSize(int column, int row) const {
        return static_cast<int>(m_battle.GetStackList(column, row)->GetCount());
    }

    CBattle m_battle;
};

}  // namespace fixture
