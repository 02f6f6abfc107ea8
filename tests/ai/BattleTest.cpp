#include "ai/Battle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <type_traits>

#include "tests/engine/BattleFixture.h"

// The chain, base first: each layer derives directly from the one before.
static_assert(std::is_base_of_v<CBattleBase, CBattleParameters>);
static_assert(std::is_base_of_v<CBattleParameters, CBattleUndo>);
static_assert(std::is_base_of_v<CBattleUndo, CBattleZoneOfControl>);
static_assert(std::is_base_of_v<CBattleZoneOfControl, CBattleLeaderReplacement>);
static_assert(std::is_base_of_v<CBattleLeaderReplacement, CBattleFatigue>);
static_assert(std::is_base_of_v<CBattleFatigue, CBattleMovement>);
static_assert(std::is_base_of_v<CBattleMovement, CBattleRetreat>);
static_assert(std::is_base_of_v<CBattleRetreat, CBattleLineOfSight>);
static_assert(std::is_base_of_v<CBattleLineOfSight, CBattleSpotting>);
static_assert(std::is_base_of_v<CBattleSpotting, CBattleFire>);
static_assert(std::is_base_of_v<CBattleFire, CBattleMorale>);
static_assert(std::is_base_of_v<CBattleMorale, CBattleMelee>);
static_assert(std::is_base_of_v<CBattleMelee, CBattleAutoDefensiveFire>);
static_assert(std::is_base_of_v<CBattleAutoDefensiveFire, CBattleResupply>);
static_assert(std::is_base_of_v<CBattleResupply, CBattleCommand>);
static_assert(std::is_base_of_v<CBattleCommand, CBattleIsolation>);
static_assert(std::is_base_of_v<CBattleIsolation, CBattlePhases>);
static_assert(std::is_base_of_v<CBattlePhases, CBattlePathFinder>);
static_assert(std::is_base_of_v<CBattlePathFinder, CBattleColumnMovement>);
static_assert(std::is_base_of_v<CBattleColumnMovement, CBattleAIOrders>);
static_assert(std::is_base_of_v<CBattleAIOrders, CBattleAIMelee>);
static_assert(std::is_base_of_v<CBattleAIMelee, CBattleAIFire>);
static_assert(std::is_base_of_v<CBattleAIFire, CBattleAIMovement>);
static_assert(std::is_base_of_v<CBattleAIMovement, CBattle>);
static_assert(std::has_virtual_destructor_v<CBattleBase>);

TEST(BattleChainTest, TheWholeChainLoadsThroughTheBaseInterface) {
    std::unique_ptr<CBattleBase> battle = std::make_unique<CBattle>();
    ASSERT_TRUE(fixture::LoadBattle(*battle, "battle-chain", {"   ", "   "}, "full.pdt"));
    EXPECT_FALSE(static_cast<CBattle&>(*battle).m_parameters.GetTitle().IsEmpty())
        << "the parameter layer's load ran";
    EXPECT_EQ(battle->m_stacks.GetWidth(), 3);
    EXPECT_FALSE(battle->IsComputerSide(0));
    EXPECT_TRUE(battle->HasLineOfSight(CHexLocation(0, 0), CHexLocation(1, 0))) << "adjacent";
    EXPECT_FALSE(battle->IsFogOfWar(1));
    EXPECT_FALSE(battle->IsFogOfWarForSideToMove());
    EXPECT_FALSE(battle->HexHasVisibleUnits(1, 1));
    battle->PlaceEntry(CStackEntry(battle->m_oob.FindByPath("1.2.3")), 1, 1);
    EXPECT_TRUE(battle->HexHasVisibleUnits(1, 1));
    battle->RelinkHexUnits(1, 1);
    EXPECT_EQ(battle->GetTurnCaption(), battle->m_clock.GetText(false) + ", Day");
}

TEST(BattleChainTest, ScenariosStartAndBattlesSaveThroughTheTopOfTheChain) {
    const std::string data = std::string(SUITE_SOURCE_DIR) + "/data";
    CBattle battle;
    battle.SetDataFolder(data);
    std::ifstream scenario(data + "/tarrow.scn");
    ASSERT_TRUE(battle.StartFromScenario(scenario));
    std::ostringstream saved;
    ASSERT_TRUE(battle.WriteBattle(saved));
    CBattle loaded;
    loaded.SetDataFolder(data);
    std::istringstream in(saved.str());
    ASSERT_TRUE(loaded.ReadBattle(in));
    std::ostringstream again;
    ASSERT_TRUE(loaded.WriteBattle(again));
    EXPECT_EQ(again.str(), saved.str());
    EXPECT_EQ(loaded.m_fileVersion, 4);
}
