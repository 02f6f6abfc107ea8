/*
 * Checks what a battle does at the ends of its phases and turns: captions, the clock, the checks
 * of a finished phase, the search for the next stack able to act, unit centres, objective points
 * and the start of a demo scenario. The fixture loads a battle without optional rules, and each
 * test then sets clock, phase, rules and units directly. The search for the next stack goes on
 * from where the last call stopped, so repeated calls in a test form a sequence whose order
 * matters. The demo scenario is read from its own data instead, with a changed text.
 */
#include "engine/battle/BattlePhases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/HexMath.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/fire.oob.
constexpr const char* kBrigadier = "1.2.1";
constexpr const char* kFoot = "1.2.2";
constexpr const char* kBattery = "1.2.6";
constexpr const char* kTrain = "1.2.8";
constexpr const char* kEnemyFoot = "2.2";

// A 10 x 10 clear map; fire.pdt: dawn 6:00, dusk 18:00, one hour of twilight, visibility 4,
// turns of 30 minutes by day and 60 by night, side 0 first.
class BattlePhasesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        m_battle.ResetBattle();
        const std::string row(10, ' ');
        if (!fixture::LoadBattle(m_battle, "phases",
                                 {row, row, row, row, row, row, row, row, row, row}, "fire.pdt",
                                 "fire.oob")) {
            return false;
        }
        m_battle.m_optionalRules = 0;
        // Set after the load, so that both sides have a known, nonzero artillery supply in every
        // test.
        m_battle.m_artilleryAmmunition = {5, 5};
        return true;
    }
    // Runs the checks for the clock's current phase and returns their report. The collected
    // changes are dropped, so the tests judge by the text and by the entries themselves.
    CText PhaseEnd() {
        CPhaseChanges changes;
        return m_battle.RunPhaseEnd(changes);
    }

    fixture::CFogBattle<CBattlePhases> m_battle;
};

}  // namespace

TEST_F(BattlePhasesTest, TheCaptionGivesTheLight) {
    // Twilight lies within the day: 6:30 is in the hour after dawn at 6:00, and 17:30 is in the
    // hour before dusk at 18:00. The night row also fixes the singular "1 hex".
    struct Case {
        int hour;
        int minute;
        const char* light;
    } cases[] = {
        {6, 30, ", Dawn (visibility = 4 hexes)"},
        {17, 30, ", Dusk (visibility = 4 hexes)"},
        {12, 0, ", Day"},
        {22, 0, ", Night (visibility = 1 hex)"},
    };
    for (const Case& c : cases) {
        m_battle.m_clock.m_time.m_hour = c.hour;
        m_battle.m_clock.m_time.m_minute = c.minute;
        // The date and time come from the clock's own text, so this comparison pins down only the
        // part about the light.
        EXPECT_EQ(m_battle.GetTurnCaption(), m_battle.m_clock.GetText(false) + CText(c.light));
    }
    EXPECT_EQ(m_battle.GetTitle(), "Fire Test Parameters");
    // A title set on the battle takes the place of the one GetTitle gave before.
    m_battle.m_title = "A Scenario";
    EXPECT_EQ(m_battle.GetTitle(), "A Scenario");
}

TEST_F(BattlePhasesTest, TheClockAdvancesByDayAndNightTurns) {
    // With two turns and two sides there are four side turns, so the first three calls succeed and
    // the fourth reports the end.
    m_battle.m_clock.m_lastTurn = 2;
    m_battle.m_clock.m_time.m_hour = 12;
    // Points the cursor at a hex so that its clearing can be seen. The next side must not start
    // its search where the other side stopped.
    m_battle.m_nextUnitCursor = CHexLocation(3, 3);
    ASSERT_TRUE(m_battle.AdvanceClock());
    EXPECT_TRUE(m_battle.m_nextUnitCursor.IsNone());
    EXPECT_EQ(m_battle.m_clock.m_side, 1);
    ASSERT_TRUE(m_battle.AdvanceClock());
    // The turn number and the time move only when the second side has finished: 12:00 becomes
    // 12:30 after the second call.
    EXPECT_EQ(m_battle.m_clock.m_turn, 2);
    EXPECT_EQ(m_battle.m_clock.m_time.m_minute, 30);
    m_battle.m_clock.m_time.m_hour = 22;
    m_battle.m_clock.m_time.m_minute = 0;
    ASSERT_TRUE(m_battle.AdvanceClock());
    EXPECT_FALSE(m_battle.AdvanceClock()) << "the last turn has ended";
    // Nothing left to gain: side 1 owns a positive objective and side 0 has no units.
    SCOPED_TRACE("nothing left to gain");
    ASSERT_TRUE(Reset());
    // Raised so that running out of turns cannot be the reason for the false below.
    m_battle.m_clock.m_lastTurn = 9;
    m_battle.m_objectives.At(5, 5) = CObjective{5, 1};
    EXPECT_FALSE(m_battle.AdvanceClock());
    Place(m_battle, kFoot, {2, 2});
    // One unit for side 0 is the only difference from the call before, and it is enough to keep
    // the battle going.
    EXPECT_TRUE(m_battle.AdvanceClock());
}

TEST_F(BattlePhasesTest, TheTurnLengthIsTheLightsBeforeTheTurnEnds) {
    // The length comes from the light at the turn's start. 17:45 is still day, so 30 minutes are
    // added and the turn ends at 18:15, past dusk; 5:30 is still night, so a full hour is added,
    // to 6:30.
    struct Case {
        int hour;
        int minute;
        int nextHour;
        int nextMinute;
    } cases[] = {
        {12, 0, 12, 30},   // by day
        {22, 0, 23, 0},    // by night
        {17, 45, 18, 15},  // the last day turn runs into the dusk
        {5, 30, 6, 30},    // the last night turn runs into the dawn
    };
    // Both sides have something to gain.
    Place(m_battle, kFoot, {2, 2});
    Place(m_battle, kEnemyFoot, {7, 7});
    for (const Case& c : cases) {
        m_battle.m_clock.m_lastTurn = 9;
        // The call advances the turn, so turn, side and time are all put back for each row.
        // Starting with side 1 makes a single call end the whole turn.
        m_battle.m_clock.m_turn = 1;
        m_battle.m_clock.m_side = 1;  // the second side's turn ends
        m_battle.m_clock.m_time.m_hour = c.hour;
        m_battle.m_clock.m_time.m_minute = c.minute;
        ASSERT_TRUE(m_battle.AdvanceClock());
        EXPECT_EQ(m_battle.m_clock.m_time.m_hour, c.nextHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(m_battle.m_clock.m_time.m_minute, c.nextMinute) << c.hour << ":" << c.minute;
    }
}

TEST_F(BattlePhasesTest, AMovementPhaseRunsEveryCheckInOrder) {
    m_battle.m_optionalRules = kIsolationRule;
    // Side 0 to move: an isolated unit, a disrupted one, a routed one, a tired one, one marked for
    // a morale check, one short of ammunition, and a lost brigadier.
    for (int d : kDirections) {
        // Closes every hex around (5, 5), so the unit placed there next is cut off on all sides.
        Place(m_battle, kEnemyFoot, NeighbourOf({5, 5}, d), kRoutedFlag | kFormationFlag);
    }
    Place(m_battle, kFoot, {5, 5});
    Place(m_battle, kFoot, {1, 1}, kDisruptedFlag);
    Place(m_battle, kFoot, {1, 2}, kRoutedFlag | kFormationFlag);
    // Some fatigue is needed, or there would be nothing for the recovery check to report.
    Place(m_battle, kFoot, {1, 3})->m_fatigue = 20;
    Place(m_battle, kFoot, {1, 4}, kMoraleCheckFlag);
    Place(m_battle, kFoot, {1, 6}, kLowAmmoFlag);
    // The train stands in the same hex as the unit short of ammunition, which gives the resupply
    // check both a source and a unit to supply.
    Place(m_battle, kTrain, {1, 6});
    // The general is lost; his brigadier takes over.
    m_battle.AddLossRecord(fixture::Entry(m_battle.m_oob, "1.1"), 1, 7, kKilled);
    Place(m_battle, kBrigadier, {2, 8});
    const std::string text = PhaseEnd().str();
    // Each entry is the place of one check's wording in the report. Numbers are left out of the
    // searched text, so the test does not hang on how many units passed a check.
    const std::size_t order[] = {
        text.find("***** The following units are isolated *****"),
        text.find("units undisrupted out of"),
        text.find("units rallied out of"),
        text.find("units recovered all fatigue out of"),
        text.find("units routed out of"),
        text.find("units resupplied out of"),
        text.find("***** Leaders that have been replaced *****"),
    };
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // A missing text must stop the test here: npos is the largest size_t, so a missing last
        // entry would pass the order comparison below.
        ASSERT_NE(order[i], std::string::npos) << i << "\n" << text;
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << i;
        }
    }
}

TEST_F(BattlePhasesTest, EachPhaseHasItsOwnChecks) {
    m_battle.m_optionalRules = kPhasedPlayRule;
    CStackEntry* marked = Place(m_battle, kFoot, {1, 1}, kMoraleCheckFlag);
    // The two phases that must leave the mark alone come first, because the end of Offensive Fire
    // takes it away and nothing would be left to check.
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    EXPECT_TRUE(PhaseEnd().IsEmpty());
    m_battle.m_clock.m_phase = kMeleePhase;
    EXPECT_TRUE(PhaseEnd().IsEmpty());
    EXPECT_TRUE(marked->HasFlags(kMoraleCheckFlag));
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    EXPECT_TRUE(PhaseEnd().str().starts_with("***** "));
    EXPECT_FALSE(marked->HasFlags(kMoraleCheckFlag)) << "the disruption check took it";
    // A Movement phase clears a melee left declared.
    m_battle.m_clock.m_phase = kMeleePhase;
    Place(m_battle, kEnemyFoot, {1, 0});
    // An empty answer means that the declaration was accepted. Without a defending hex there would
    // be nothing for the Movement phase to clear.
    ASSERT_EQ(m_battle.SetDefenderHex(1, 0), "");
    m_battle.m_clock.m_phase = kMovementPhase;
    PhaseEnd();
    EXPECT_TRUE(m_battle.m_defendingHex.IsNone());
}

TEST_F(BattlePhasesTest, TheNextStackThatCanMove) {
    Place(m_battle, kFoot, {1, 1});
    Place(m_battle, kFoot, {1, 2}, kFixedFlag);
    Place(m_battle, kFoot, {3, 0})->m_movementUsed = 2;
    Place(m_battle, kFoot, {3, 1}, kFiredFlag);
    Place(m_battle, kBrigadier, {3, 1});  // the leader may still move
    Place(m_battle, kEnemyFoot, {6, 6});
    // Passed over are the fixed unit at (1, 2), the one at (3, 0) with movement used, and the
    // enemy. (3, 1) counts although its foot has fired, because one entry able to move is enough
    // for the stack.
    EXPECT_EQ(m_battle.FindNextUnitToAct(true), CHexLocation(1, 1));
    EXPECT_EQ(m_battle.FindNextUnitToAct(true), CHexLocation(3, 1));
    // When no stack is left the answer is no hex, and that also rewinds the search, so the next
    // call finds (1, 1) again.
    EXPECT_TRUE(m_battle.FindNextUnitToAct(true).IsNone());
    EXPECT_EQ(m_battle.FindNextUnitToAct(true), CHexLocation(1, 1)) << "from the start again";
}

TEST_F(BattlePhasesTest, TheNextStackThatCanFire) {
    m_battle.m_optionalRules = kPhasedPlayRule;
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    Place(m_battle, kEnemyFoot, {4, 1});
    Place(m_battle, kFoot, {4, 4}, 0, 1);         // three hexes: the musket reaches
    Place(m_battle, kFoot, {4, 5}, 0, 1);         // four: out of range
    // This unit and the one at (6, 1) stand two hexes from the enemy, well within the three that
    // the musket reaches, so distance is not what rules them out.
    Place(m_battle, kFoot, {2, 1}, kFiredFlag);   // already fired
    Place(m_battle, kFoot, {6, 1}, kNoAmmoFlag);  // out of ammunition
    EXPECT_EQ(m_battle.FindNextUnitToAct(false), CHexLocation(4, 4));
    EXPECT_TRUE(m_battle.FindNextUnitToAct(false).IsNone());
}

TEST_F(BattlePhasesTest, TheNextStackThatCanMeleeCommitsNothing) {
    m_battle.m_optionalRules = kPhasedPlayRule | kQuarrishCannonRule;
    m_battle.m_clock.m_phase = kMeleePhase;
    Place(m_battle, kEnemyFoot, {4, 4});
    Place(m_battle, kEnemyFoot, {8, 8});
    CStackEntry* foot = Place(m_battle, kFoot, {4, 5}, 0, 1);
    CStackEntry* guns = Place(m_battle, kBattery, {8, 9}, 0, 1);
    // The player has declared a melee at (4, 4) and committed the foot.
    ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
    // Positions count from 1, and the empty answer shows that the foot was accepted as an
    // attacker.
    ASSERT_EQ(m_battle.AddAttacker(4, 5, {1}), "");
    // A unit already committed to the declared melee is still offered. The next call finds the
    // guns, whose enemy at (8, 8) is not the declared hex.
    EXPECT_EQ(m_battle.FindNextUnitToAct(false), CHexLocation(4, 5));
    EXPECT_EQ(m_battle.FindNextUnitToAct(false), CHexLocation(8, 9)) << "artillery by fire";
    EXPECT_FALSE(guns->HasFlags(kFiredFlag)) << "looking commits nothing";
    // The search has to consider enemy hexes other than the declared one, so this makes sure that
    // the player's own declaration is still in place afterwards.
    EXPECT_EQ(m_battle.m_defendingHex, CHexLocation(4, 4)) << "the declared melee stands";
    EXPECT_TRUE(foot->HasFlags(kMeleeAttackerFlag));
    EXPECT_TRUE(m_battle.FindNextUnitToAct(false).IsNone());
}

TEST_F(BattlePhasesTest, TheNextStackThatCanMeleeIsOneThatCouldBeAdded) {
    m_battle.m_optionalRules = kPhasedPlayRule;
    m_battle.m_clock.m_phase = kMeleePhase;
    // Each own unit faces an enemy hex; only the one at (6, 5) could still be added.
    Place(m_battle, kEnemyFoot, {2, 4});
    Place(m_battle, kEnemyFoot, {4, 4});
    Place(m_battle, kEnemyFoot, {6, 4});
    Place(m_battle, kFoot, {2, 5}, kMeleedFlag, 1);  // won an overrun this phase
    Place(m_battle, kFoot, {4, 5}, 0, 1);            // a creek between
    // Side 1 of (4, 5) is the one shared with the enemy hex (4, 4), so the creek lies exactly
    // across the attack.
    fixture::SetHexside(m_battle.m_map, 4, 5, 1, kCreek);
    Place(m_battle, kFoot, {6, 5}, 0, 1);
    EXPECT_EQ(m_battle.FindNextUnitToAct(false), CHexLocation(6, 5));
    EXPECT_TRUE(m_battle.FindNextUnitToAct(false).IsNone());
}

TEST_F(BattlePhasesTest, TheCentreOfUnits) {
    // On an empty map no organisation gives (0, 0), while an organisation without units on the map
    // gives no hex at all. Callers must tell the two apart.
    EXPECT_EQ(m_battle.GetUnitsCentre(nullptr), CHexLocation(0, 0));
    const COobNode* brigade = m_battle.m_oob.FindByPath("1.2");
    EXPECT_TRUE(m_battle.GetUnitsCentre(brigade).IsNone());
    Place(m_battle, kFoot, {2, 2});
    Place(m_battle, kFoot, {6, 4});
    Place(m_battle, "1.1", {4, 8});  // the general is above the brigade
    // Columns and rows are averaged apart: (2 + 6) / 2 = 4 and (2 + 4) / 2 = 3.
    EXPECT_EQ(m_battle.GetUnitsCentre(brigade), CHexLocation(4, 3));
    // With the general included the rows give (2 + 4 + 8) / 3 = 4.67, which is cut to 4.
    EXPECT_EQ(m_battle.GetUnitsCentre(m_battle.m_oob.FindByPath("1")), CHexLocation(4, 4));
    EXPECT_EQ(m_battle.GetUnitsCentre(m_battle.m_oob.FindByPath(kFoot)), CHexLocation(4, 3));
    // Without an organisation a centre that shows units gives way to a free neighbour.
    Place(m_battle, kFoot, {4, 4});
    // All four units average to column 16 / 4 = 4 and row 18 / 4 = 4.5, cut to 4. A unit now
    // stands at (4, 4), so the neighbour in direction 1 is given instead.
    EXPECT_EQ(m_battle.GetUnitsCentre(nullptr), NeighbourOf({4, 4}, 1));
}

TEST_F(BattlePhasesTest, ObjectivePointsFromTheFirstSidesView) {
    m_battle.m_objectives.At(1, 1) = CObjective{10, 0};
    m_battle.m_objectives.At(1, 2) = CObjective{7, 1};
    m_battle.m_objectives.At(1, 3) = CObjective{-5, 1};
    m_battle.m_objectives.At(1, 4) = CObjective{-3, 0};
    m_battle.m_objectives.At(1, 5) = CObjective{-2, -1};
    // The positive objective held by side 0 counts 10 and the one held by side 1 adds nothing. A
    // negative value stands for -1 minus the points counted, so -5 is 4 points for side 1 and -3
    // is 2 for side 0. The unowned -2 is 1 point, taken off.
    EXPECT_EQ(m_battle.GetObjectiveVictoryPoints(), 10 - 4 + 2 - 1);
}

TEST(BattleDemoStartTest, TarrowStartsWithCommandSpottingAndTheArtillerysSupply) {
    const std::string data = std::string(SUITE_SOURCE_DIR) + "/data";
    std::ifstream file(data + "/tarrow.scn", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The British cavalry due at 18:00 brings the Royal Artillery along.
    std::string scenario = text.str();
    const std::string group = "2 1778 6 14 18 0 80 2 22 5 3\n";
    const std::size_t at = scenario.find(group);
    // Stops the test if the data no longer holds this exact line, since replacing at npos would
    // throw.
    ASSERT_NE(at, std::string::npos);
    // The last number of the group's line goes from 3 to 4 to match the one unit line put in after
    // it.
    scenario.replace(at, group.size(), "2 1778 6 14 18 0 80 2 22 5 4\n    3.2.3.5 16 16 6 0 0 0\n");
    fixture::CFogBattle<CBattlePhases> battle;
    battle.SetDataFolder(data);
    std::istringstream in(scenario);
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    // Starting the battle draws random numbers, so the seed is set first to make the outcome
    // repeat.
    SetRandomSeed(1);
    ASSERT_TRUE(battle.StartBattle(in, report, arrivals, releases, hexes));
    EXPECT_TRUE(report.IsEmpty()) << "nothing is due at 17:00";
    EXPECT_EQ(battle.m_artilleryAmmunition[1], 30 - 4);
    EXPECT_EQ(battle.m_artilleryAmmunition[0], 40);
    EXPECT_EQ(battle.GetLeaderList().size(), 7u) << "the American command was rolled";
    EXPECT_EQ(battle.m_seen[0].At(9, 5), 1) << "own hexes are known";
    EXPECT_EQ(battle.m_seen[1].At(13, 5), 1);
}
