// Helpers for tests of the computer opponent: a battle on an open map with the four-level order
// of battle of tests/ai/fixtures/orders.oob, and the paths of its nodes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ai/Battle.h"
#include "tests/engine/RulesFixture.h"

namespace fixture {

// Side 0: an army, a division, a brigade and three regiments; side 1: an army, a brigade and a
// regiment. Leaders are the first child of their organisation unless named otherwise.
namespace oob {
inline constexpr const char* kArmy = "1";
inline constexpr const char* kGenTop = "1.1";
inline constexpr const char* kDivision = "1.2";
inline constexpr const char* kGenDiv = "1.2.1";
inline constexpr const char* kBrigade = "1.2.2";
inline constexpr const char* kBrigMid = "1.2.2.1";
inline constexpr const char* kFootRegiment = "1.2.2.2";
inline constexpr const char* kColLow = "1.2.2.2.1";
inline constexpr const char* kFirstFoot = "1.2.2.2.2";     // 300 men
inline constexpr const char* kSecondFoot = "1.2.2.2.3";    // 200 men
inline constexpr const char* kMajAide = "1.2.2.2.4";       // a leader, not the first child
inline constexpr const char* kHorseRegiment = "1.2.2.3";   // no leader of its own
inline constexpr const char* kHussars = "1.2.2.3.1";       // 250 cavalry
inline constexpr const char* kHorseBattery = "1.2.2.3.2";  // 6 guns, horse artillery
inline constexpr const char* kNativeRegiment = "1.2.2.4";  // no leader of its own
inline constexpr const char* kScouts = "1.2.2.4.1";        // 100 natives
inline constexpr const char* kBattery = "1.2.2.5";         // 6 guns, foot artillery
inline constexpr const char* kBrigadeTrain = "1.2.2.6";
inline constexpr const char* kDivisionFoot = "1.2.3";  // 400 men
inline constexpr const char* kEnemy = "2";
inline constexpr const char* kGenEnemy = "2.1";
inline constexpr const char* kEnemyBrigade = "2.2";
inline constexpr const char* kEnemyRegiment = "2.2.2";
inline constexpr const char* kColEnemy = "2.2.2.1";
inline constexpr const char* kEnemyFoot = "2.2.2.2";
inline constexpr const char* kEnemySecondFoot = "2.2.2.3";
}  // namespace oob

// planning.oob: an army of three divisions; the first holds a brigade of five regiments of one
// unit each, the others one unit each. Side 1: an army with one regiment of two units.
namespace planning {
inline constexpr const char* kNorth = "1";
inline constexpr const char* kGenNorth = "1.1";
inline constexpr const char* kFirstDivision = "1.2";
inline constexpr const char* kGenFirst = "1.2.1";
inline constexpr const char* kLineBrigade = "1.2.2";
inline constexpr const char* kBrigLine = "1.2.2.1";
// The regiments are 1.2.2.2 to 1.2.2.6, each with its unit as child 1.
inline constexpr const char* kRegiments[5] = {"1.2.2.2", "1.2.2.3", "1.2.2.4", "1.2.2.5",
                                              "1.2.2.6"};
inline constexpr const char* kRegimentFoot[5] = {"1.2.2.2.1", "1.2.2.3.1", "1.2.2.4.1", "1.2.2.5.1",
                                                 "1.2.2.6.1"};
inline constexpr const char* kSecondDivision = "1.3";
inline constexpr const char* kSecondFoot = "1.3.2";
inline constexpr const char* kThirdDivision = "1.4";
inline constexpr const char* kThirdFoot = "1.4.2";
inline constexpr const char* kSouth = "2";
inline constexpr const char* kSouthFoot = "2.2.2";
inline constexpr const char* kSouthSecondFoot = "2.2.3";
}  // namespace planning

inline std::string AIFixturePath(std::string_view name) {
    return std::string(SUITE_TEST_DIR) + "/fixtures/" + std::string(name);
}

// Loads the battle's data files from a fresh folder: an open map of width x height Clear hexes,
// an order of battle of tests/ai/fixtures and, when named, a parameter-data fixture of
// tests/engine/fixtures.
inline bool LoadOpenBattle(CBattle& battle, std::string_view name, int width, int height,
                           std::string_view parameters = "", std::string_view oob = "orders.oob") {
    CHexMap map;
    if (!map.Resize(width, height)) {
        return false;
    }
    return LoadBattleWithMap(battle, name, map, AIFixturePath(oob),
                             parameters.empty() ? std::string() : FixturePath(parameters));
}

inline COobNode* Node(const CBattle& battle, const char* path) {
    return battle.m_oob.FindByPath(path);
}

}  // namespace fixture
