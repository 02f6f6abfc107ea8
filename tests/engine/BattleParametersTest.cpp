/*
 * Tests how the battle parameters layer loads its parameter file on top of the base's data files,
 * and how it answers questions about the units stacked in a hex. A fixture loads a small battle,
 * and the tests then place entries in chosen hexes with chosen flags and strengths. Selections
 * name entries by their 1-based place in the stack, so the order of placing decides what each
 * expected value means.
 */
#include "engine/battle/BattleParameters.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/OobNode.h"
#include "tests/engine/BattleFixture.h"

namespace {

using fixture::ReadAll;

// GoogleTest builds a new fixture for each test, so units placed or strengths changed in one test
// never reach another.
class BattleParametersTest : public testing::Test {
protected:
    void SetUp() override {
        // Three rows of four blanks make a map 4 wide and 3 high. A fatal failure here keeps the
        // test body from running on a half-loaded battle.
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "battle-parameters", {"    ", "    ", "    "},
                                        "full.pdt"));
    }
    CStackEntry* Place(const char* path, int column, int row, std::uint32_t flags = 0) {
        return m_battle.PlaceEntry(fixture::Entry(m_battle.m_oob, path, 1, flags), column, row);
    }

    CBattleParameters m_battle;
};

}  // namespace

TEST_F(BattleParametersTest, LoadsTheParameterFileAfterTheBase) {
    CParameterData defaults;
    // A title unlike the default shows that the parameter file was read; the map width below shows
    // that the base's map was loaded too.
    EXPECT_NE(m_battle.m_parameters.GetTitle(), defaults.GetTitle());
    EXPECT_EQ(m_battle.m_map.GetWidth(), 4);

    CBattleParameters fresh;
    EXPECT_TRUE(fixture::LoadBattle(fresh, "battle-parameters-none", {"  "}));
    EXPECT_EQ(fresh.m_parameters.GetTitle(), defaults.GetTitle()) << "no third file name";
    EXPECT_EQ(fresh.m_parameters.GetStrengthPoint(), 25);

    fresh.m_parameterFile = "missing.pdt";
    EXPECT_FALSE(fresh.LoadDataFiles());
    // The third file is found as the other two are: a bare name, exact or ignoring case.
    fixture::WriteText(fresh.GetDataFolder(), "Other.PDT",
                       ReadAll(fixture::FixturePath("full.pdt")));
    fresh.m_parameterFile = "other.pdt";
    EXPECT_TRUE(fresh.LoadDataFiles());
    // The file written is a copy of full.pdt, so equal titles prove that it was found despite the
    // different case.
    EXPECT_EQ(fresh.m_parameters.GetTitle(), m_battle.m_parameters.GetTitle());
    // A name with directory parts is refused, even though it ends in the file name that was just
    // accepted.
    fresh.m_parameterFile = "../battle-parameters-none/Other.PDT";
    EXPECT_FALSE(fresh.LoadDataFiles());
    fixture::WriteText(fresh.GetDataFolder(), "version2.pdt", "2 a refused version\n");
    fresh.m_parameterFile = "version2.pdt";
    EXPECT_FALSE(fresh.LoadDataFiles());
    fresh.m_parameterFile = "";
    fresh.m_mapFile = "missing.map";
    EXPECT_FALSE(fresh.LoadDataFiles()) << "the base's failure counts";
}

TEST_F(BattleParametersTest, StackQueries) {
    Place("1.1", 0, 0);                                    // leader
    Place("1.2.3", 0, 0, kAboardFlag);                     // 500 men
    Place("1.2.7", 0, 0, kFormationFlag);                  // 4 guns of foot artillery
    Place("3", 0, 0);                                      // 20 wagons
    Place("1.3", 0, 0, kMeleeAttackerFlag | kAboardFlag);  // a gun
    // Only the men and the foot artillery count, 500 + 200 = 700; the leader, the wagons and the
    // gun add nothing.
    EXPECT_EQ(m_battle.GetHexStrength(0, 0), 500 + 4 * 50);
    // The repeated 3 counts once and 9, past the end of the stack, is ignored, leaving 4 guns *
    // 50.
    EXPECT_EQ(m_battle.GetSelectedStrength(0, 0, {3, 3, 9}), 200);
    EXPECT_EQ(m_battle.CountNonLeaders(0, 0), 4);
    EXPECT_EQ(m_battle.CountSelectedNonLeaders(0, 0, {1, 2, 2}), 1);
    EXPECT_TRUE(m_battle.HasLeader(0, 0));
    EXPECT_FALSE(m_battle.HasLeader(1, 0));
    EXPECT_TRUE(m_battle.HasSupply(0, 0, 20));
    EXPECT_FALSE(m_battle.HasSupply(0, 0, 21));
    // The leader and the wagons do not spoil the answer; entry 2, placed without the formation
    // flag, does.
    EXPECT_TRUE(m_battle.IsSelectionMounted(0, 0, {1, 3, 4}));
    EXPECT_FALSE(m_battle.IsSelectionMounted(0, 0, {1, 2}));
    EXPECT_TRUE(m_battle.AreAllGuns(0, 0, {5}));
    EXPECT_FALSE(m_battle.AreAllGuns(0, 0, {5, 3}));
    EXPECT_TRUE(m_battle.HasMeleeAttacker(0, 0));
    EXPECT_TRUE(m_battle.IsSelectionAboard(0, 0, {1, 2, 5}));
    EXPECT_FALSE(m_battle.IsSelectionAboard(0, 0, {2, 3}));
    EXPECT_FALSE(m_battle.IsSelectionAboard(0, 0, {1})) << "a leader alone is not aboard";

    Place("2.1", 2, 1);
    EXPECT_TRUE(m_battle.HoldsOnlyEnemyLeaders(true, 2, 1));
    EXPECT_FALSE(m_battle.HoldsOnlyEnemyLeaders(false, 2, 1));
    EXPECT_TRUE(m_battle.CanCaptureLeaders(0, 0, 2, 1, {2}));
    EXPECT_FALSE(m_battle.CanCaptureLeaders(0, 0, 2, 1, {1})) << "a leader has no strength";
    Place("2.2", 2, 1);
    EXPECT_FALSE(m_battle.HoldsOnlyEnemyLeaders(true, 2, 1));
    m_battle.m_clock.m_side = 1;
    EXPECT_FALSE(m_battle.CanCaptureLeaders(0, 0, 2, 1, {2}));
}

TEST_F(BattleParametersTest, StrengthSumsOfHugeStrengthsAreClamped) {
    // Strengths come from files: an artillery unit counts 50 a gun and sums may pass any int.
    Place("1.2.7", 1, 1)->m_strength = INT_MAX / 50 + 1;
    // INT_MAX / 50 + 1 is 42949673 guns, and times 50 that is 2147483650, 3 more than an int
    // holds.
    EXPECT_EQ(m_battle.GetHexStrength(1, 1), INT_MAX);
    Place("1.2.3", 1, 1)->m_strength = -1000;
    // The true sum, 2147482650, fits again. Clamping the artillery's term first would give 3 less.
    // The LL keeps the expected product itself from overflowing.
    EXPECT_EQ(m_battle.GetHexStrength(1, 1), (INT_MAX / 50 + 1) * 50LL - 1000)
        << "the sum is clamped, not its terms";
    EXPECT_EQ(m_battle.GetSelectedStrength(1, 1, {2}), -1000);
    Place("1.2.6", 1, 1)->m_strength = INT_MAX;
    Place("1.2.4", 1, 1)->m_strength = INT_MAX;
    EXPECT_EQ(m_battle.GetSelectedStrength(1, 1, {3, 4}), INT_MAX);
    Place("1.2.7", 2, 2)->m_strength = INT_MIN;
    Place("1.2.6", 2, 2)->m_strength = INT_MIN;
    EXPECT_EQ(m_battle.GetHexStrength(2, 2), INT_MIN);
    EXPECT_EQ(m_battle.GetSelectedStrength(2, 2, {1}), INT_MIN);
}

TEST_F(BattleParametersTest, MovementAllowanceOfEntries) {
    const CParameterData& p = m_battle.m_parameters;
    const CStackEntry foot = fixture::Entry(m_battle.m_oob, "1.2.6");
    const CStackEntry disrupted = fixture::Entry(m_battle.m_oob, "1.2.6", 1, kDisruptedFlag);
    const CStackEntry mounted = fixture::Entry(m_battle.m_oob, "1.2.9", 1, kFormationFlag);
    EXPECT_EQ(m_battle.GetMovementAllowance(foot), p.GetInfantryAllowance());
    // Disruption halves the allowance by integer division, so an odd allowance rounds down.
    EXPECT_EQ(m_battle.GetMovementAllowance(disrupted), p.GetInfantryAllowance() / 2);
    EXPECT_EQ(m_battle.GetMovementAllowance(mounted), p.GetCavalryAllowance());
    EXPECT_EQ(m_battle.GetMovementAllowance(fixture::Entry(m_battle.m_oob, "1.3")), 6);
    EXPECT_EQ(m_battle.GetMovementAllowance(CStackEntry()), 0) << "no unit";
}
