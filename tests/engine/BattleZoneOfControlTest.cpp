/*
 * Checks which hexes a unit's zone of control covers, who holds a hex, and how adjacent enemies
 * become known under fog of war. Each test starts from a fresh battle on a blank 5 x 4 map, places
 * units by their path in the order of battle, and then sets clock, fog and sighting fields
 * directly. Later checks within a test build on the state that earlier ones left, so their order
 * matters.
 */
#include "engine/battle/BattleZoneOfControl.h"

#include <gtest/gtest.h>

#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using Battle = fixture::CFogBattle<CBattleZoneOfControl>;

class BattleZoneOfControlTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a battle that did not load.
    void SetUp() override {
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "zoc", {"     ", "     ", "     ", "     "},
                                        "movement.pdt"));
    }
    Battle m_battle;
};

// An enemy at (3,2) facing 16: its front covers (2,2) (side 16) and (2,1) (side 32).
constexpr CHexLocation kEnemy(3, 2);

}  // namespace

TEST_F(BattleZoneOfControlTest, OnlyTheTwoHexsidesOfTheFrontOfAFormedCombatUnit) {
    struct Case {
        const char* name;
        const char* path;
        std::uint32_t flags;
        bool exerts;
    };
    // The same flag cuts both ways: kFormationFlag leaves units 1.2.6 and 1.2.9 their zone but
    // takes it from the batteries 1.2.7 and 1.2.10.
    const Case cases[] = {
        {"line", "1.2.6", 0, true},
        {"column", "1.2.6", kFormationFlag, true},
        {"mounted", "1.2.9", kFormationFlag, true},
        {"unlimbered battery", "1.2.7", 0, true},
        {"limbered battery", "1.2.7", kFormationFlag, false},
        {"limbered horse battery", "1.2.10", kFormationFlag, false},
        {"routed", "1.2.6", kRoutedFlag, false},
        {"leader", "1.1", 0, false},
        {"wagon", "3", 0, false},
        {"gun", "1.3", 0, false},
    };
    for (const Case& c : cases) {
        const CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, 4, c.flags);
        for (int d : kDirections) {
            // A front is the facing's own side and the next higher bit, so facing 4 covers sides 4
            // and 8.
            const bool front = d == 4 || d == 8;
            EXPECT_EQ(m_battle.ExertsZoc(entry, d), c.exerts && front) << c.name << " " << d;
        }
    }
}

TEST_F(BattleZoneOfControlTest, HexesInTheEnemyZone) {
    Place(m_battle, "2.2", kEnemy, 0, 16);
    EXPECT_TRUE(m_battle.IsInEnemyZoc(2, 2));
    EXPECT_TRUE(m_battle.IsInEnemyZoc(2, 1, 0));
    EXPECT_FALSE(m_battle.IsInEnemyZoc(3, 3)) << "behind its front";
    EXPECT_FALSE(m_battle.IsInEnemyZoc(2, 2, 1)) << "its own side";
    EXPECT_FALSE(m_battle.IsInEnemyZoc(2, 2, 7)) << "no such side";
    m_battle.m_clock.m_side = 1;
    EXPECT_FALSE(m_battle.IsInEnemyZoc(2, 2)) << "-1 is the side to move";

    // Side 0 must be to move again, because the calls below leave the side out.
    m_battle.m_clock.m_side = 0;
    m_battle.m_hidden.Append(kEnemy);
    EXPECT_TRUE(m_battle.IsInEnemyZoc(2, 2));
    EXPECT_FALSE(m_battle.IsInEnemyZocVisible(2, 2)) << "a hidden unit";
    // The mark belongs to the viewing side and sits on the unit's own hex (3,2), not on the hex
    // asked about.
    m_battle.m_seen[0].At(3, 2) = 2;
    EXPECT_TRUE(m_battle.IsInEnemyZocVisible(2, 2)) << "known to be there";
}

TEST_F(BattleZoneOfControlTest, AnEmptyHexIsNobodys) {
    EXPECT_FALSE(m_battle.IsHeldBy(1, 1, -1));
    EXPECT_FALSE(m_battle.IsHeldBy(1, 1, 0));
    Place(m_battle, "2.2", CHexLocation(1, 1));
    EXPECT_TRUE(m_battle.IsHeldBy(1, 1, 1));
    EXPECT_FALSE(m_battle.IsHeldBy(1, 1, -1));
    EXPECT_FALSE(m_battle.IsHeldBy(9, 9, 1));
}

TEST_F(BattleZoneOfControlTest, MarksOfAdjacentEnemies) {
    Place(m_battle, "2.2", kEnemy);
    Place(m_battle, "1.2.6", CHexLocation(3, 1));  // own unit next door
    m_battle.SpotAdjacentEnemies(2, 2);
    EXPECT_EQ(m_battle.m_seen[0].At(3, 2), 0) << "no fog of war, nothing to mark";
    // The fog flag is that of the side being spotted, so side 1's flag decides what side 0 has to
    // mark.
    m_battle.m_fog[1] = true;
    m_battle.SpotAdjacentEnemies(2, 2);
    EXPECT_EQ(m_battle.m_seen[0].At(3, 2), 1);
    EXPECT_EQ(m_battle.m_seen[0].At(3, 1), 0);

    // Phased play against a side under fog of war: known, not identified; known stays known.
    m_battle.m_seen[0].At(3, 2) = 0;
    m_battle.SetOptionalRules(m_battle.m_optionalRules | kPhasedPlayRule);
    m_battle.MarkSeen(3, 2, 0);
    EXPECT_EQ(m_battle.m_seen[0].At(3, 2), 2);
    m_battle.m_seen[0].At(3, 2) = 1;
    m_battle.MarkSeen(3, 2, 0);
    EXPECT_EQ(m_battle.m_seen[0].At(3, 2), 1);
    m_battle.MarkSeen(3, 2, 1);
    EXPECT_EQ(m_battle.m_seen[1].At(3, 2), 1) << "side 0 plays without fog of war";
    // A side of -1 and a column beyond the map have no cell to mark; the calls only have to
    // return.
    m_battle.MarkSeen(3, 2, -1);
    m_battle.MarkSeen(30, 2, 0);
}
