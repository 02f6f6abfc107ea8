/*
 * Checks the automated shot that a side fires at an enemy unit which has just moved into its view.
 * CheckAutoFire searches the hexes around the target, rolls against a chance that falls with
 * distance and with earlier shots, and keeps the accepted shot as pending; ResolveAutoFire then
 * carries it out, marks the firer and returns the report. The cases steer the rolls by seeding the
 * global generator with a seed whose first draws fall in wanted ranges, while m_choiceRandom has
 * its own seed. Shared state such as m_repeatDivisor and the fired marks carries over from one
 * check to the next, so the order of calls matters. The last case runs the same path on a real
 * scenario.
 */
#include "engine/battle/BattleAutoDefensiveFire.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/battle/OptionalRules.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/fire.oob.
constexpr const char* kFoot = "1.2.2";
constexpr const char* kRifles = "1.2.3";
constexpr const char* kPoorFoot = "1.2.4";
constexpr const char* kEnemyFoot = "2.2";  // musket: 3 hexes at most
constexpr const char* kEnemySecond = "2.3";
constexpr const char* kEnemyBattery = "2.4";  // 6 pounders: 10 hexes

// Side 0 has just moved into T; the enemy fires from the hexes above it.
constexpr CHexLocation kT(5, 22);

// The seed whose next global draws satisfy `wanted` in order.
std::int32_t SeedForDraws(std::initializer_list<std::pair<double, double>> ranges) {
    // The predicate takes one draw for each range and gives up at the first miss, so the seed
    // found guarantees only as many draws as there are ranges.
    return fixture::SeedWhere([&](CRandom& random) {
        for (const auto& [low, high] : ranges) {
            const double draw = random.Next();
            // Ranges are half-open: {0.0, 0.5} accepts 0.0 but not 0.5, which matches a roll that
            // succeeds when the draw is below the chance.
            if (draw < low || draw >= high) {
                return false;
            }
        }
        return true;
    });
}

// A 12 x 30 clear map by day, unphased, side 0 to move; automated fire at its widest.
class BattleAutoDefensiveFireTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a battle that did not load.
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Tests that loop over cases call Reset again on the same object, so units placed by the
        // previous case have to go first.
        m_battle.ResetBattle();
        const std::string row(12, ' ');
        if (!fixture::LoadBattle(
                m_battle, "adf",
                {row, row, row, row, row, row, row, row, row, row, row, row, row, row, row,
                 row, row, row, row, row, row, row, row, row, row, row, row, row, row, row},
                "fire.pdt", "fire.oob")) {
            return false;
        }
        m_battle.m_optionalRules = 0;
        m_battle.m_artilleryAmmunition = {5, 5};
        // A new battle seeds this generator from the clock, so without a fixed seed the choices
        // could differ from run to run.
        m_battle.m_choiceRandom->SetSeed(1);
        return true;
    }
    // An enemy unit `distance` hexes above T, facing it.
    CStackEntry* Enemy(int distance, const char* path = kEnemyFoot, std::uint32_t flags = 0) {
        return Place(m_battle, path, {kT.m_column, kT.m_row - distance}, flags, 8);
    }
    CStackEntry* Mover(const char* path = kFoot, std::uint32_t flags = 0) {
        return Place(m_battle, path, kT, flags);
    }
    // Not a plain query: success stores a pending shot and raises m_repeatDivisor, and a failed
    // search can reset the divisor and the fired marks.
    bool Check() { return m_battle.CheckAutoFire(kT.m_column, kT.m_row); }

    fixture::CFogBattle<CBattleAutoDefensiveFire> m_battle;
    CText m_ammunition;
};

}  // namespace

TEST_F(BattleAutoDefensiveFireTest, NothingFiresInPhasedPlayOrAtAnUnseenHex) {
    Mover();
    Enemy(1);
    m_battle.m_optionalRules = kPhasedPlayRule;
    SetRandomSeed(9);
    EXPECT_FALSE(Check());
    // No draws since the seed means the refusal came before any roll, so the value 9 has no
    // influence on the result.
    EXPECT_EQ(fixture::DrawsSince(9), 0);

    m_battle.m_optionalRules = 0;
    SCOPED_TRACE("a hex the enemy cannot see");
    ASSERT_TRUE(Reset());
    Mover();
    Enemy(2);
    // The forest stands in the one hex between the two units and blocks the line of sight.
    fixture::SetTerrain(m_battle.m_map, {kT.m_column, kT.m_row - 1}, kForest);
    SetRandomSeed(9);
    EXPECT_FALSE(Check()) << "the enemy cannot see the hex";
    EXPECT_EQ(fixture::DrawsSince(9), 0);
    EXPECT_FALSE(m_battle.HasPendingFire());
}

TEST_F(BattleAutoDefensiveFireTest, AMovingUnitIsFiredOnOnceUntilASearchFindsNothing) {
    CStackEntry* mover = Mover();
    CStackEntry* enemy = Enemy(2);
    // Two hexes away: accepted with chance 1/3.
    SetRandomSeed(SeedForDraws({{0.0, 1.0 / 3}}));
    ASSERT_TRUE(Check());
    EXPECT_TRUE(m_battle.HasPendingFire());
    const CHexLocation from(kT.m_column, kT.m_row - 2);
    EXPECT_EQ(m_battle.GetAutoFiringHex(), from);
    EXPECT_EQ(m_battle.GetAutoFirer(), 1);
    // Positions in the target hex count from 1, so the lone mover is 1.
    EXPECT_EQ(m_battle.GetAutoTargetIndex(), 1);
    // An accepted shot raises the divisor from 1 to 3, which cuts the chance of the next one to a
    // third.
    EXPECT_EQ(m_battle.m_repeatDivisor, 3);
    EXPECT_EQ(m_battle.m_seen[0].At(from.m_column, from.m_row), 1) << "the firer is seen";
    EXPECT_EQ(m_battle.m_firingHex, from);
    EXPECT_EQ(m_battle.m_targetHex, kT);
    EXPECT_EQ(m_battle.m_targetPosition, mover->m_counterPosition);

    // Set only after the check has picked its target, so that ResolveAutoFire is what has to clear
    // it.
    mover->SetFlags(kMoraleCheckFlag);
    const std::string report = m_battle.ResolveAutoFire(m_ammunition).str();
    // Only the head and the tail of the report are compared, which leaves open what result lines
    // stand between them.
    EXPECT_TRUE(report.starts_with("Firing unit: Target Foot\n")) << report;
    EXPECT_TRUE(report.ends_with("Range = 2 Modifier = 0\nFire =  2000\n")) << report;
    EXPECT_FALSE(m_battle.HasPendingFire());
    EXPECT_TRUE(enemy->HasFlags(kFiredAutomaticallyFlag | kFiredFlag));
    EXPECT_FALSE(mover->HasFlags(kMoraleCheckFlag)) << "the check was taken at once";

    // The same unit does not fire again; the search finds nothing and starts afresh.
    SetRandomSeed(SeedForDraws({{0.0, 0.01}}));
    // A draw below 0.01 would pass even the reduced chance of 1/9 (1/3 divided by 3), so the
    // refusal comes from the firer's mark and not from the roll.
    EXPECT_FALSE(Check());
    EXPECT_EQ(m_battle.m_repeatDivisor, 1);
    EXPECT_FALSE(enemy->HasFlags(kFiredAutomaticallyFlag));
    // With no shot pending, resolving gives an empty text.
    EXPECT_TRUE(m_battle.ResolveAutoFire(m_ammunition).IsEmpty());
}

TEST_F(BattleAutoDefensiveFireTest, EachShotMakesTheNextLessLikely) {
    Mover();
    Enemy(1);
    // Adjacent: 1/2 at first, then 1/6.
    SetRandomSeed(SeedForDraws({{0.49, 0.5}}));
    EXPECT_TRUE(Check());
    SetRandomSeed(SeedForDraws({{0.5, 0.51}}));
    // The accepted check above left the divisor at 3. Unless it is put back, a draw of 0.5 would
    // be measured against 1/6 and would say nothing about the limit of 1/2.
    m_battle.m_repeatDivisor = 1;
    EXPECT_FALSE(Check());

    m_battle.m_repeatDivisor = 1;
    // One seed serves both checks below: the first takes the draw under 1/2, the second the draw
    // from 0.17 up.
    SetRandomSeed(SeedForDraws({{0.0, 0.5}, {0.17, 0.5}}));
    EXPECT_TRUE(Check());
    EXPECT_EQ(m_battle.m_repeatDivisor, 3);
    EXPECT_FALSE(Check()) << "a 0.17 misses 1/6";
    EXPECT_EQ(m_battle.m_repeatDivisor, 1);
}

TEST_F(BattleAutoDefensiveFireTest, RangeSettingsLimitWhoFires) {
    // Infantry of side 1 is setting 1, artillery of side 1 setting 3.
    const CStackEntry foot = fixture::Entry(m_battle.m_oob, kEnemyFoot);
    const CStackEntry battery = fixture::Entry(m_battle.m_oob, kEnemyBattery);
    m_battle.m_adfLevels = {2, 2, 2, 2};
    EXPECT_EQ(m_battle.GetAutoFireRange(foot), 3);
    EXPECT_EQ(m_battle.GetAutoFireRange(battery), 10);
    // Level 0 gives the shortest reach, 2 hexes for infantry and 4 for artillery, and level 2 the
    // longest, here 3 and 10.
    m_battle.m_adfLevels = {2, 0, 2, 0};
    EXPECT_EQ(m_battle.GetAutoFireRange(foot), 2);
    EXPECT_EQ(m_battle.GetAutoFireRange(battery), 4);
    m_battle.m_adfLevels = {0, 1, 0, 1};
    // Level 1 rolls for the reach on each call, so the two calls must stay in this order: the low
    // draw gives the foot its shorter 2 hexes, the high one gives the battery its full 10.
    SetRandomSeed(SeedForDraws({{0.0, 0.5}, {0.99, 1.0}}));
    EXPECT_EQ(m_battle.GetAutoFireRange(foot), 2);
    EXPECT_EQ(m_battle.GetAutoFireRange(battery), 10);

    // At Min, infantry three hexes away holds its fire though the musket reaches; artillery
    // fires out to four.
    struct Case {
        const char* path;
        int distance;
        bool fires;
    } cases[] = {
        {kEnemyFoot, 3, false},
        {kEnemyFoot, 2, true},
        {kEnemyBattery, 5, false},
        {kEnemyBattery, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " at " << c.distance);
        ASSERT_TRUE(Reset());
        m_battle.m_adfLevels = {2, 0, 2, 0};
        Mover();
        Enemy(c.distance, c.path);
        // A draw this small passes the chance at each distance tried, which leaves the range as
        // the deciding factor.
        SetRandomSeed(SeedForDraws({{0.0, 0.01}}));
        EXPECT_EQ(Check(), c.fires) << c.path << " at " << c.distance;
    }
}

TEST_F(BattleAutoDefensiveFireTest, OnlyUnitsThatCouldFireQualify) {
    Mover();
    Enemy(2, kEnemyFoot, kFormationFlag);  // in column
    Enemy(1, kEnemySecond, kFiredAutomaticallyFlag);
    Place(m_battle, "2.1", {kT.m_column, kT.m_row - 3});  // a leader
    SetRandomSeed(9);
    EXPECT_FALSE(Check());
    // Formation, mark and leader are sorted out before the roll, so no draw is spent on them.
    EXPECT_EQ(fixture::DrawsSince(9), 0) << "no hex qualified";
}

TEST_F(BattleAutoDefensiveFireTest, TheTargetIsAMeleeAttackerThenAFormedUnitThenAny) {
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        std::uint32_t third;
        // The expected position counted from 1 without the leader; 0 means that any of the three
        // will do.
        int index;
    } cases[] = {
        {kDisruptedFlag, kMeleeAttackerFlag | kDisruptedFlag, 0, 2},
        {kDisruptedFlag, kRoutedFlag, 0, 3},
        {kDisruptedFlag, kDisruptedFlag, kRoutedFlag | kFormationFlag, 0},  // any of them
    };
    for (const Case& c : cases) {
        // The pointer difference binds tighter than the shift operator and gives the index of the
        // case.
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        // The leader is placed first in the hex, so counting him would shift each expected
        // position by one.
        Place(m_battle, "1.2.1", kT);  // leaders are not counted
        Mover(kFoot, c.first);
        Mover(kRifles, c.second);
        Mover(kPoorFoot, c.third);
        Enemy(1);
        SetRandomSeed(SeedForDraws({{0.0, 0.5}}));
        ASSERT_TRUE(Check());
        if (c.index > 0) {
            EXPECT_EQ(m_battle.GetAutoTargetIndex(), c.index);
        } else {
            EXPECT_GE(m_battle.GetAutoTargetIndex(), 1);
            EXPECT_LE(m_battle.GetAutoTargetIndex(), 3);
        }
    }
}

TEST_F(BattleAutoDefensiveFireTest, AFailedSearchClearsTheMarksWithinTwentyHexes) {
    Mover();
    // kT lies in row 22, so these two stand in rows 2 and 1, just inside and just outside the
    // limit of twenty. Both are far beyond musket range, so the search is bound to fail.
    CStackEntry* near =
        Place(m_battle, kEnemyFoot, {kT.m_column, kT.m_row - 20}, kFiredAutomaticallyFlag);
    CStackEntry* far =
        Place(m_battle, kEnemySecond, {kT.m_column, kT.m_row - 21}, kFiredAutomaticallyFlag);
    EXPECT_FALSE(Check());
    EXPECT_FALSE(near->HasFlags(kFiredAutomaticallyFlag));
    EXPECT_TRUE(far->HasFlags(kFiredAutomaticallyFlag));
}

TEST_F(BattleAutoDefensiveFireTest, AHexTheEnemyCannotSeeResetsNothing) {
    Mover();
    CStackEntry* marked = Enemy(2, kEnemyFoot, kFiredAutomaticallyFlag);
    fixture::SetTerrain(m_battle.m_map, {kT.m_column, kT.m_row - 1}, kForest);
    // Set by hand as if a shot had already been fired, so that a wrongly made reset would show.
    m_battle.m_repeatDivisor = 3;
    EXPECT_FALSE(Check());
    // An unseen hex ends the check before the search, and only a search that finds nothing resets
    // the divisor and the marks.
    EXPECT_EQ(m_battle.m_repeatDivisor, 3);
    EXPECT_TRUE(marked->HasFlags(kFiredAutomaticallyFlag));
    // Seen, the same search starts afresh.
    fixture::SetTerrain(m_battle.m_map, {kT.m_column, kT.m_row - 1}, kClear);
    EXPECT_FALSE(Check());
    EXPECT_EQ(m_battle.m_repeatDivisor, 1);
    EXPECT_FALSE(marked->HasFlags(kFiredAutomaticallyFlag));
}

TEST_F(BattleAutoDefensiveFireTest, UnitsOfTheTargetHexMarkedForACheckRollAtOnce) {
    // Quality 2 at fatigue level 2: a morale value of 0, so the roll always disrupts.
    CStackEntry* mover = Mover(kPoorFoot, kMoraleCheckFlag);
    mover->m_fatigue = 60;
    Enemy(1);
    SetRandomSeed(SeedForDraws({{0.0, 0.5}}));
    ASSERT_TRUE(Check());
    m_battle.ResolveAutoFire(m_ammunition);
    EXPECT_TRUE(mover->HasFlags(kDisruptedFlag));
    EXPECT_FALSE(mover->HasFlags(kMoraleCheckFlag));
}

TEST_F(BattleAutoDefensiveFireTest, ResultsOnTheMapLeaveOutTheFirer) {
    m_battle.m_resultsOnMap = true;
    Mover();
    Enemy(1);
    SetRandomSeed(SeedForDraws({{0.0, 0.5}}));
    ASSERT_TRUE(Check());
    const std::string report = m_battle.ResolveAutoFire(m_ammunition).str();
    EXPECT_EQ(report.find("Firing unit"), std::string::npos) << report;
}

TEST_F(BattleAutoDefensiveFireTest, TheChoicesComeFromAGeneratorSeededByTheClock) {
    // A constant clock gives both battles the same seed; the value itself does not matter.
    SetCalendarClock([] { return 0x12345; });
    const CBattleAutoDefensiveFire first;
    const CBattleAutoDefensiveFire second;
    EXPECT_EQ(first.m_choiceRandom->GetSeed(), ClockSeed());
    EXPECT_EQ(second.m_choiceRandom->GetSeed(), first.m_choiceRandom->GetSeed());
    // The clock setting outlives this test, so it is undone for the tests that follow.
    SetCalendarClock({});
}

TEST(BattleDemoFireTest, BrooksRiflemenFireAtTarrowAndTheGunsAnswer) {
    fixture::CFogBattle<CBattleAutoDefensiveFire> battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    // The riflemen (position 2 under their colonel at (11, 4)) fire at Crane's brigade across
    // the river, behind the breastworks of (13, 5).
    const CHexLocation riflemen(11, 4);
    const CHexLocation crane(13, 5);
    // The list holds positions in the firing hex. Position 1 is refused with a message, while an
    // empty text means the shot is allowed.
    EXPECT_EQ(battle.CheckDirectFire(riflemen, crane, {1}),
              "No valid firing units have been selected");
    ASSERT_EQ(battle.CheckDirectFire(riflemen, crane, {2}), "");
    // The exact losses below hang on this seed and on the order of the draws, so a change in how
    // many draws the fire takes will change the expected text.
    SetRandomSeed(1778);
    CText ammunition;
    EXPECT_EQ(battle.ResolveFire(riflemen, crane, {2}, 1, ammunition),
              "Loss of 21 to target unit\n"
              "Killed: Brig. Walter Crane\n"
              "Range = 2 Modifier = -30\n"
              "Fire =  2400 (mod 10)\n");
    // With the brigadier killed, the stack now begins with the foot, whose 359 men are what 21
    // losses leave of 380.
    const CStackEntry* foot = battle.GetStack(crane.m_column, crane.m_row);
    EXPECT_EQ(foot->GetName(), "33rd Foot");
    EXPECT_EQ(foot->m_strength, 359);
    EXPECT_EQ(battle.m_losses.GetLast()->m_entry.GetName(), "Brig. Walter Crane");
    // The tally holds the 21 men alone; the killed leader goes into the loss list without adding
    // to it.
    EXPECT_EQ(battle.m_lossTallies[1], 21);

    // The British guns at (14, 4) answer the shot by themselves.
    battle.m_choiceRandom->SetSeed(1);
    SetRandomSeed(1);
    ASSERT_TRUE(battle.CheckAutoFire(riflemen.m_column, riflemen.m_row));
    EXPECT_EQ(battle.GetAutoFiringHex(), CHexLocation(14, 4));
    EXPECT_EQ(battle.ResolveAutoFire(ammunition),
              "Firing unit: Royal Artillery\n"
              "Loss of 8 to target unit\n"
              "Range = 3 Modifier = 0\n"
              "Fire =  1800\n");
}
