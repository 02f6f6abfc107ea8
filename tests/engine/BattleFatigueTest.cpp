/*
 * Checks how fatigue is sorted into levels, added up to a maximum and laid on units that come
 * under fire. The entries are built straight from their paths and never placed, so nothing here
 * depends on a hex. Points that arrive when a unit is already at the maximum turn into a request
 * for a morale check, while the variant of fire fatigue with a check asks for one at once.
 */
#include "engine/battle/BattleFatigue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "tests/engine/RulesFixture.h"

namespace {

class BattleFatigueTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "fatigue", {"  "}, "movement.pdt"));
    }
    CStackEntry Entry(const char* path) const { return fixture::Entry(m_battle.m_oob, path); }

    CBattleFatigue m_battle;
};

}  // namespace

TEST_F(BattleFatigueTest, LevelsUseFixedThresholds) {
    CStackEntry entry;
    for (auto [fatigue, level] : {std::pair{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {500, 2}}) {
        entry.m_fatigue = fatigue;
        EXPECT_EQ(CBattleFatigue::GetFatigueLevel(entry), level) << fatigue;
    }
}

TEST_F(BattleFatigueTest, FatigueGrowsToTheMaximumAndThenAsksForAMoraleCheck) {
    CStackEntry line = Entry("1.2.6");
    CStackEntry militia = Entry("1.2.2.1");
    m_battle.AddFatigue(line, 10);
    m_battle.AddFatigue(militia, 10);
    EXPECT_EQ(line.m_fatigue, 10);
    EXPECT_EQ(militia.m_fatigue, 20) << "militia tire twice as fast";
    line.m_fatigue = 85;
    m_battle.AddFatigue(line, 10);
    // 85 + 10 is cut to 90. Reaching the maximum does not yet ask for a check; only the next
    // addition does.
    EXPECT_EQ(line.m_fatigue, 90);
    EXPECT_FALSE(line.HasFlags(kMoraleCheckFlag));
    m_battle.AddFatigue(line, 10);
    EXPECT_EQ(line.m_fatigue, 90);
    EXPECT_TRUE(line.HasFlags(kMoraleCheckFlag));
    militia.m_fatigue = 0;
    // Doubled for militia this is 4,000,000,000, more than a 32-bit int can hold.
    m_battle.AddFatigue(militia, 2000000000);
    EXPECT_EQ(militia.m_fatigue, 90) << "no overflow on the way to the cap";
}

TEST_F(BattleFatigueTest, FireFatigue) {
    for (int seed : {1, 2, 3, 1234}) {
        CRandom probe(seed);
        // The share on top runs from 0 to 14, so 7 becomes 7 to 21. The probe draws from its own
        // generator with the same seed and leaves the global one alone.
        const int expected = 7 + static_cast<int>(std::floor(probe.Next() * 15.0));
        SetRandomSeed(seed);
        EXPECT_EQ(CBattleFatigue::AddFireFatigue(7), expected);
    }
    CStackEntry unit = Entry("1.2.6");
    CStackEntry gun = Entry("1.3");
    CStackEntry leader = Entry("1.1");
    for (CStackEntry* entry : {&unit, &gun, &leader}) {
        m_battle.TakeFireFatigueWithCheck(*entry, 5);
    }
    EXPECT_EQ(unit.m_fatigue, 5);
    EXPECT_EQ(gun.m_fatigue, 5);
    EXPECT_EQ(leader.m_fatigue, 0);
    EXPECT_EQ(unit.m_flags & (kReceivedFireFlag | kExertedFlag | kMoraleCheckFlag),
              kReceivedFireFlag | kExertedFlag | kMoraleCheckFlag);
    EXPECT_TRUE(gun.HasFlags(kMoraleCheckFlag));
    // A leader is marked as exerted but takes neither fatigue nor the other two marks.
    EXPECT_EQ(leader.m_flags & (kReceivedFireFlag | kExertedFlag | kMoraleCheckFlag), kExertedFlag);
    CStackEntry plain = Entry("1.2.4");
    m_battle.TakeFireFatigue(plain, 3);
    EXPECT_FALSE(plain.HasFlags(kMoraleCheckFlag));
    EXPECT_TRUE(plain.HasFlags(kReceivedFireFlag));
}
