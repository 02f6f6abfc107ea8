/*
 * Checks that CHexStackListBox lists the units stacked on its current hex and tells when guns
 * there are afloat. One battle holds a stack on water and a gun on land, and the list is moved
 * between them and then off the map.
 */
#include "game/shared/HexStackListBox.h"

#include <gtest/gtest.h>

#include "engine/battle/BattleBase.h"
#include "tests/engine/BattleFixture.h"

TEST(HexStackListBoxTest, WalksTheHexStackAndPutsGunsInWaterAtSea) {
    CBattleBase battle;
    ASSERT_TRUE(fixture::LoadBattle(battle, "hex-stack-list", {"    ", "  w ", "    "}));
    const CStackEntry* gun =
        battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.3"), 2, 1);  // the siege gun, afloat
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.1"), 2, 1);
    battle.PlaceEntry(fixture::Entry(battle.m_oob, "1.3"), 0, 0);

    CHexStackListBox list(battle);
    EXPECT_EQ(list.GetEntry(0), nullptr);  // no hex yet
    list.SetHex({2, 1});
    ASSERT_NE(list.GetEntry(0), nullptr);
    ASSERT_NE(list.GetEntry(1), nullptr);
    EXPECT_EQ(list.GetEntry(2), nullptr);
    // Index -1 means the last entry, which is index 1 in this stack of two.
    EXPECT_EQ(list.GetEntry(-1), list.GetEntry(1));
    EXPECT_EQ(list.GetEntry(0), battle.GetStack(2, 1));
    // Finds the gun at either index, so the test does not depend on the stack's order.
    const CStackEntry* shown = list.GetEntry(0)->IsGun() ? list.GetEntry(0) : list.GetEntry(1);
    EXPECT_EQ(shown->m_unit, gun->m_unit);
    EXPECT_TRUE(list.GunsAtSea(0));
    EXPECT_EQ(CUnitListBox::KindCell(*shown, true, list.GunsAtSea(0)), CUnitListBox::kShipCell);

    // The same kind of gun on dry ground, so the terrain alone makes the difference.
    list.SetHex({0, 0});
    EXPECT_FALSE(list.GunsAtSea(0));
    EXPECT_EQ(CUnitListBox::KindCell(*list.GetEntry(0), true, list.GunsAtSea(0)), 1 + 6);
    list.SetHex({9, 9});  // off the map
    EXPECT_EQ(list.GetEntry(0), nullptr);
    EXPECT_FALSE(list.GunsAtSea(0));
}
