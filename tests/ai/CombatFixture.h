// A battle for tests of the computer's fire and melee: an open 10 x 10 map by day, unphased,
// side 0 to move, the order of battle of tests/ai/fixtures/combat.oob and the fire tests'
// parameter data (musket to range 3, 6 pounder to 10, swivel gun at 1 and 3, strength point 25).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ai/Battle.h"
#include "engine/HexDirection.h"
#include "tests/ai/AIFixture.h"

namespace fixture {

// Paths of combat.oob. Side 0: an army with a brigade (two units of its own and one regiment)
// and a gun; side 1: an army of units without sub-organisations.
namespace combat {
inline constexpr const char* kArmy = "1";
inline constexpr const char* kBrigade = "1.2";
inline constexpr const char* kRegiment = "1.2.2";
inline constexpr const char* kColonel = "1.2.2.1";
inline constexpr const char* kLineFoot = "1.2.2.2";     // 300 men, musket
inline constexpr const char* kSecondFoot = "1.2.2.3";   // 200 men, musket
inline constexpr const char* kLineBattery = "1.2.2.4";  // 6 guns, 6 pounder
inline constexpr const char* kBrigadeFoot = "1.2.3";    // 150 men, the brigade's own
inline constexpr const char* kBrigadeBattery = "1.2.4";
inline constexpr const char* kGunboat = "1.3";  // a gun, swivel
inline constexpr const char* kGenSouth = "2.1";
inline constexpr const char* kSouthFoot = "2.2";  // 300 men
inline constexpr const char* kSouthSecondFoot = "2.3";
inline constexpr const char* kSouthBattery = "2.4";
inline constexpr const char* kSouthHorse = "2.5";
inline constexpr const char* kSouthGunboat = "2.6";
}  // namespace combat

class CombatTest : public testing::Test {
protected:
    void SetUp() override { NewBattle(); }

    // A fresh battle in place of the one before (each case of a table starts from one).
    void NewBattle() {
        m_battle = std::make_unique<CBattle>();
        ASSERT_TRUE(LoadOpenBattle(*m_battle, "ai-combat", 10, 10, "fire.pdt", "combat.oob"));
        m_battle->SetOptionalRules(0);
        m_battle->m_clock.m_side = 0;
        m_battle->m_clock.m_phase = kMovementPhase;
        SetHour(12);
        m_battle->m_artilleryAmmunition = {5, 5};
    }
    void SetHour(int hour, int minute = 0) {
        m_battle->m_clock.m_time.m_hour = hour;
        m_battle->m_clock.m_time.m_minute = minute;
    }
    // An entry of the unit at the bottom of the hex's stack, facing `facing`; it has fired in
    // earlier turns, so that its range is not cut as a first fire's is.
    CStackEntry* Put(const char* path, CHexLocation hex, int facing = CHexDirection::kTop,
                     std::uint32_t flags = kHasFiredFlag) {
        return Place(*m_battle, path, hex, flags, facing);
    }
    CStackEntry* Top(CHexLocation hex) const { return m_battle->GetStack(hex.m_column, hex.m_row); }
    // The organisation's order over the area, the cursor on it and its sweep started.
    CAIOrder* Order(const char* path, CHexRect area, CHexLocation target = CHexLocation::None()) {
        CAIOrder order;
        order.m_unit = Node(*m_battle, path);
        order.m_area = area;
        order.m_target = target;
        return m_battle->ReplaceOrderAtFront(order);
    }

    std::unique_ptr<CBattle> m_battle;
};

}  // namespace fixture
