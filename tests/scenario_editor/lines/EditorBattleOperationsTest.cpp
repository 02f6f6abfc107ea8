/*
 * Checks three operations on a whole battle, using the small battle that the fixture supplies:
 * whether a unit may join a hex, the restoring of strengths, and the report of leaders who command
 * the same organization. The placement rules run as a table, where each row fills one hex and then
 * offers it one more unit. The other tests set up map stacks and reinforcement groups and look at
 * the entries or the report text afterwards.
 */
#include "scenario_editor/lines/EditorBattleOperations.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scenario_editor/EditorFixture.h"

namespace {

using fixture::EditorBattleTest;

constexpr const char* kMixed = "Cannot mix units from different sides in same hex";
constexpr const char* kLimit = "Placement exceeds maximum stack limitation";

struct PlacementCase {
    const char* name;
    std::vector<const char*> present;  // already in the hex, top first
    const char* placed;
    bool exitHex;
    // The exact refusal text; an empty one means that the unit must have been placed.
    const char* answer;
};

class CheckPlacementTest : public EditorBattleTest,
                           public testing::WithParamInterface<PlacementCase> {};

TEST_P(CheckPlacementTest, RefusesOrPlacesAtTheBottom) {
    const PlacementCase& c = GetParam();
    // The assertion below holds the fixture's map to this choice, since a row run on the wrong
    // kind of hex would test the wrong limits.
    const int at = c.exitHex ? 0 : 2;
    ASSERT_EQ(m_battle.IsExitHex(at, at), c.exitHex);
    for (const char* path : c.present) {
        Put(path, at, at);
    }
    const int before = StackSize(at, at);
    EXPECT_EQ(CheckPlacement(m_battle, Make(c.placed), at, at), c.answer);
    if (CText(c.answer).IsEmpty()) {
        // Stops the test on failure, because the next check dereferences the last entry.
        ASSERT_EQ(StackSize(at, at), before + 1);
        EXPECT_EQ(m_battle.GetStackList(at, at)->GetLast()->m_unit,
                  m_battle.m_oob.FindByPath(c.placed));
    } else {
        EXPECT_EQ(StackSize(at, at), before);
    }
}

using namespace fixture;
// Four counters refuse even a leader, yet leaders already present take no room: two of them, three
// counters and the horse still fit. Guns count as men: 600 foot, 500 rifles and four guns make 600
// + 500 + 4 * 50 = 1300 and are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPlacementTest,
    testing::Values(
        PlacementCase{"EmptyHex", {}, kLineFoot, false, ""},
        PlacementCase{"OwnSide", {kRifles}, kLineFoot, false, ""},
        PlacementCase{"OtherSide", {kEnemyFoot}, kLineFoot, false, kMixed},
        PlacementCase{"OtherSideInExitHex", {kEnemyFoot}, kLineFoot, true, kMixed},
        PlacementCase{"FullOfCountersRefusesLeader",
                      {kGrenadiers, kScouts, kDragoons, kHorse},
                      kBrigadeLeader,
                      false,
                      kLimit},
        PlacementCase{"LeadersDoNotCount",
                      {kArmyLeader, kJuniorLeader, kGrenadiers, kScouts, kDragoons},
                      kHorse,
                      false,
                      ""},
        PlacementCase{"MenExactlyAtTheLimit", {kLineFoot, kMilitia}, kScouts, false, ""},
        PlacementCase{"ArtilleryCountsFiftyPerGun", {kLineFoot, kRifles}, kBattery, false, kLimit},
        PlacementCase{"ExitHexHasNoCounterLimit",
                      {kGrenadiers, kScouts, kDragoons, kHorse},
                      kLineFoot,
                      true,
                      ""},
        PlacementCase{"ExitHexHasNoMenLimit", {kLineFoot, kRifles}, kBattery, true, ""}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(EditorBattleTest, RestoreUnitsReachesTheMapAndTheReinforcements) {
    CStackEntry* placed = Put(kLineFoot, 2, 2, kDisruptedFlag);
    placed->m_strength = 17;
    placed->m_fatigue = 30;
    CReinforcementGroup& group = AddGroup({kRifles, kBattery});
    // These entries are not on the map, so a pass over the stacks alone would leave them at 1 and
    // 2.
    group.m_entries.GetFirst()->m_strength = 1;
    group.m_entries.GetLast()->m_strength = 2;

    RestoreUnits(m_battle);

    EXPECT_EQ(placed->m_strength, 600);
    EXPECT_EQ(placed->m_fatigue, 30);
    EXPECT_TRUE(placed->HasFlags(kDisruptedFlag));
    EXPECT_EQ(group.m_entries.GetFirst()->m_strength, 500);
    EXPECT_EQ(group.m_entries.GetLast()->m_strength, 4);
}

TEST_F(EditorBattleTest, DuplicateLeaderReport) {
    EXPECT_EQ(ReportDuplicateLeaders(m_battle), "");

    // A leader that is not the first child does not command unless it commands the level above.
    Put(kArmyLeader, 1, 1);
    Put(kJuniorLeader, 2, 2);
    EXPECT_EQ(ReportDuplicateLeaders(m_battle), "");

    // Commanding the level above moves a first child up; the other leader stays in its own.
    Put(kBrigadeLeader, 3, 3, kCommandsAboveFlag);
    Put(kJuniorLeader, 1, 3, kCommandsAboveFlag);
    // This second Col. Beta lacks the flag and so meets Maj. Delta in the brigade, while the one
    // on the map has moved up beside Gen. Alpha.
    AddGroup({kRifles, kBrigadeLeader});
    EXPECT_EQ(ReportDuplicateLeaders(m_battle),
              "The following leaders are duplicate:\n"
              "   Gen. Alpha and Col. Beta in First Army\n"
              "   Maj. Delta and Col. Beta in First Brigade\n");
}

}  // namespace
