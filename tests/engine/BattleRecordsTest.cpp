// Arrivals, releases, losses, victory points, tallies and the exchange forms of the battle base.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Leader.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/BattleBase.h"
#include "tests/engine/BattleFixture.h"

namespace {

// A battle in which the computer may play one side.
struct CComputerBattle : CBattleBase {
    // Lets a test hand a side to the computer, or take it back, by changing one field in the
    // middle of a battle.
    bool IsComputerSide(int side) const override { return side == m_computerSide; }
    // -1 matches neither side, so both are played by persons until a test says otherwise.
    int m_computerSide = -1;
};

class BattleRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "battle-records",
                                        {"      ", "      ", "      ", "      ", "      "}));
        // This is the time that due hours are measured against: groups and records for 16:00 and
        // 17:00 are due, those for 18:00 are not.
        m_battle.m_clock.m_time.Set(1778, 6, 14, 17, 0);
    }
    COobNode* Node(const char* path) const { return m_battle.m_oob.FindByPath(path); }
    // Units placed in one hex keep the order of placing, so the first is what GetStack returns and
    // is position 1 in a selection. The returned entry is the one on the map, so a test can change
    // its strength afterwards.
    CStackEntry* Place(const char* path, int column, int row, std::uint32_t flags = 0) {
        return m_battle.PlaceEntry(fixture::Entry(m_battle.m_oob, path, 1, flags), column, row);
    }
    // Schedules a group of the units at `paths`, due at `hour`:00, at `hex`.
    void Schedule(const std::vector<const char*>& paths, int hour, int probability,
                  CHexLocation hex = CHexLocation(0, 0)) {
        // The group is filled in completely before it is moved into the battle's list, because the
        // pointer here is empty after the move.
        auto group = std::make_unique<CReinforcementGroup>();
        for (const char* path : paths) {
            AppendStackEntry(group->m_entries, fixture::Entry(m_battle.m_oob, path));
        }
        group->m_time.Set(1778, 6, 14, hour, 0);
        group->m_probability = probability;
        group->m_hex = hex;
        m_battle.m_reinforcements.Append(std::move(group));
    }
    // A probability of 100 frees the unit whatever is drawn and 0 never does by chance, so the
    // results do not depend on the seed. The record goes to the end of the list, which decides the
    // position that is reported later.
    void Release(const char* path, int hour, int probability) {
        auto record = std::make_unique<CReleaseRecord>();
        record->m_node = Node(path);
        record->m_time.Set(1778, 6, 14, hour, 0);
        record->m_probability = probability;
        m_battle.m_releases.Append(std::move(record));
    }

    // Appends an entry for the node at `path`, due at `hour`:00, to script `script`.
    void Script(std::size_t script, const char* path, int hour) {
        // The script's index is not checked here, so a test must size m_scripts first.
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = Node(path);
        entry->m_time.Set(1778, 6, 14, hour, 0);
        m_battle.m_scripts[script].m_entries.Append(std::move(entry));
    }

    CComputerBattle m_battle;
};

}  // namespace

TEST_F(BattleRecordsTest, DueGroupsArriveByChanceAndReportShrinkingPositions) {
    Schedule({"1.2.3"}, 17, 100);  // arrives
    Schedule({"1.2.4"}, 16, 100);  // arrives, at position 1 again
    Schedule({"2.2"}, 17, 100);    // the other side's
    Schedule({"1.2.6"}, 18, 100);  // not yet due
    Schedule({"1.2.5"}, 17, 0);    // never
    // The chances of 100 and 0 make the seed irrelevant to who arrives. It is set so that the
    // number of draws can be counted afterwards.
    SetRandomSeed(7);
    CPositionList positions;
    EXPECT_EQ(m_battle.ArriveReinforcements(positions),
              "***** Reinforcements have arrived *****\n");
    // A position is that of the group in the list at the moment it is taken out. The first group
    // leaves position 1, the second moves up to 1 and leaves from there too, hence 1 and 1 instead
    // of 1 and 2. Whoever applies these positions must do so in order.
    EXPECT_EQ(positions, (CPositionList{1, 1}));
    // Left are the other side's group, the one due at 18:00 and the one with no chance.
    EXPECT_EQ(m_battle.m_reinforcements.GetCount(), 3u);
    ASSERT_EQ(m_battle.m_arrived[0].GetCount(), 2u);
    EXPECT_EQ(m_battle.m_arrived[0].GetFirst()->m_group.m_entries.GetFirst()->GetName(),
              "Light Rifles");
    // One draw for each due group of the side to move: the two arrivals and the zero chance.
    CRandom expected(7);
    for (int i = 0; i < 3; ++i) {
        expected.Next();
    }
    // Equal seeds show that the other side's group and the one not yet due took no draw, which the
    // lists alone could not show.
    EXPECT_EQ(GlobalRandom().GetSeed(), expected.GetSeed());

    // Emptied so that anything the second call added would be seen. The group with chance 0 is
    // still due and fails again.
    positions.clear();
    EXPECT_TRUE(m_battle.ArriveReinforcements(positions).IsEmpty());
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(m_battle.HasArrivedUnits());
    // The arrived units are still waiting, but the answer is yes only while units may move.
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    EXPECT_FALSE(m_battle.HasArrivedUnits());
}

TEST_F(BattleRecordsTest, AReleasedOrganisationFreesEveryUnitBelowIt) {
    Place("1.2.2.1", 0, 0, kFixedFlag);  // in the regiment, inside the brigade
    Place("1.2.3", 2, 1, kFixedFlag);
    Place("1.3", 2, 1, kFixedFlag);  // the army's gun: outside the brigade
    Place("1.2.4", 4, 4, kFixedFlag);
    Release("2.2", 16, 100);    // the other side's: stays
    Release("1.2", 16, 100);    // the brigade
    Release("1.2.6", 20, 100);  // not yet due
    CPositionList positions;
    CHexList hexes;
    SetRandomSeed(3);
    EXPECT_EQ(m_battle.ReleaseFixedUnits(positions, hexes),
              "***** Units that have been released *****\nFirst Brigade\n");
    // The other side's record stays at position 1, so the brigade's is taken from position 2.
    EXPECT_EQ(positions, (CPositionList{2}));
    EXPECT_EQ(m_battle.m_releases.GetCount(), 2u);
    EXPECT_FALSE(m_battle.GetStack(0, 0)->HasFlags(kFixedFlag));
    EXPECT_FALSE(m_battle.GetStack(2, 1)->HasFlags(kFixedFlag));
    // The gun shares the hex with a freed unit and stays fixed, so release goes by organisation
    // and not by hex.
    EXPECT_TRUE(m_battle.GetStack(2, 1)->m_next->HasFlags(kFixedFlag));
    EXPECT_FALSE(m_battle.GetStack(4, 4)->HasFlags(kFixedFlag));
    // One hex for each of the three places where a unit was freed, for the caller to show anew.
    ASSERT_EQ(hexes.GetCount(), 3u);
    EXPECT_EQ(hexes.GetFirst()->m_hex, CHexLocation(0, 0));

    // A unit released by its own record; the phase-start text collects both steps.
    Place("1.2.6", 5, 0, kFixedFlag);
    // Moves the time on to 20:00, when the record for 1.2.6 falls due. The record for 2.2 still
    // stands before it, so the position is 2 again.
    m_battle.m_clock.m_time.Set(1778, 6, 14, 20, 0);
    m_battle.MarkFiredOn(3, 3);
    positions.clear();
    CPositionList arrivals;
    CHexList changed;
    EXPECT_EQ(m_battle.GetPhaseStartText(arrivals, positions, changed),
              "***** Units that have been released *****\nLine Foot\n");
    EXPECT_EQ(positions, (CPositionList{2}));
    // The freed unit's hex comes first and the fired-on hex last. Starting the phase also takes
    // the fired-on mark away, so such a hex has to be reported as changed.
    ASSERT_EQ(changed.GetCount(), 2u);
    EXPECT_EQ(changed.GetLast()->m_hex, CHexLocation(3, 3)) << "the fired-on hex";
    EXPECT_FALSE(m_battle.IsFiredOn(3, 3));
}

TEST_F(BattleRecordsTest, AComputerSideReleasesWhatItsScriptHasDue) {
    m_battle.m_computerSide = 0;
    // Script 0 is the current one in this test; the second is there to show that its entries are
    // left out.
    m_battle.m_scripts.resize(2);
    Script(0, "1.2.6", 17);  // due
    Script(0, "1.2.4", 18);  // not yet
    Script(1, "1.2.3", 16);  // due, but not in the current script
    Place("1.2.6", 5, 0, kFixedFlag);
    Place("1.2.4", 4, 4, kFixedFlag);
    Place("1.2.3", 2, 1, kFixedFlag);
    // All three records are due but have no chance, so a unit can be freed only through the
    // script. Their order puts 1.2.6 at position 2.
    Release("1.2.4", 16, 0);
    Release("1.2.6", 16, 0);
    Release("1.2.3", 16, 0);
    EXPECT_TRUE(m_battle.HasDueScriptEntry(Node("1.2.6")));
    EXPECT_FALSE(m_battle.HasDueScriptEntry(Node("1.2.4")));
    EXPECT_FALSE(m_battle.HasDueScriptEntry(Node("1.2.3")));
    SetRandomSeed(5);
    CPositionList positions;
    CHexList hexes;
    EXPECT_EQ(m_battle.ReleaseFixedUnits(positions, hexes),
              "***** Units that have been released *****\nLine Foot\n");
    EXPECT_EQ(positions, (CPositionList{2}));
    EXPECT_FALSE(m_battle.GetStack(5, 0)->HasFlags(kFixedFlag));
    EXPECT_TRUE(m_battle.GetStack(4, 4)->HasFlags(kFixedFlag));
    EXPECT_TRUE(m_battle.GetStack(2, 1)->HasFlags(kFixedFlag));
    CRandom expected(5);
    // Three due records mean three draws, even though the script alone decides for 1.2.6. Skipping
    // the draw for a scripted unit would shift every random result after it.
    for (int i = 0; i < 3; ++i) {
        expected.Next();
    }
    EXPECT_EQ(GlobalRandom().GetSeed(), expected.GetSeed()) << "the chance is drawn first";

    // A side the person plays is not released by the script.
    m_battle.m_computerSide = 1;
    // Now 1.2.3 is due in the current script as well, so it would go free if the script were asked
    // for a side that the computer does not play.
    Script(0, "1.2.3", 16);
    positions.clear();
    EXPECT_TRUE(m_battle.ReleaseFixedUnits(positions, hexes).IsEmpty());
    EXPECT_EQ(m_battle.m_releases.GetCount(), 2u);

    m_battle.ClearCurrentScript();
    EXPECT_TRUE(m_battle.m_scripts[0].m_entries.IsEmpty());
    // The other script keeps its entry, so clearing touches the current script only.
    EXPECT_EQ(m_battle.m_scripts[1].m_entries.GetCount(), 1u);
}

TEST_F(BattleRecordsTest, OutsideTheMovementPhaseThePhaseStartChangesNothing) {
    // Due now and certain to come, so this group would arrive if the phase start did its work in
    // this phase.
    Schedule({"1.2.3"}, 17, 100);
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    m_battle.MarkFiredOn(1, 1);
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    EXPECT_TRUE(m_battle.GetPhaseStartText(arrivals, releases, hexes).IsEmpty());
    // The mark is kept, so the hex can still be reported at the start of a later Movement phase.
    EXPECT_TRUE(m_battle.IsFiredOn(1, 1));
    EXPECT_EQ(m_battle.m_reinforcements.GetCount(), 1u);
}

TEST_F(BattleRecordsTest, LossesTalliesAndExitPoints) {
    m_battle.AddLosses(Node("1.2.6"), 2, 2, 300);
    m_battle.AddLosses(Node("2.2"), 2, 2, 40);
    m_battle.AddLosses(Node("1.2.9"), -1, -1, 25);  // no hex: the tally only
    m_battle.AddLosses(Node("1.2.7"), 3, 3, 2);
    m_battle.AddLosses(Node("4"), 3, 3, 5);  // a wagon: the tally only
    // The tallies go in pairs by arm, with side 0 before side 1: infantry, cavalry, artillery,
    // supply. So 300 and 40 are the infantry of the two sides, 25 is side 0's cavalry, 2 its
    // artillery and the final 5 the supply of side 1. The point values use the same layout.
    EXPECT_EQ(m_battle.m_lossTallies, (std::array<int, 8>{300, 40, 25, 0, 2, 0, 0, 5}));
    EXPECT_EQ(m_battle.GetCasualties(2, 2, 0), 300);
    EXPECT_EQ(m_battle.GetCasualties(2, 2, 1), 40);
    EXPECT_EQ(m_battle.GetCasualties(3, 3, 0), 2);
    // The wagon belongs to side 1 and was lost in this hex, yet nothing shows for that side here.
    EXPECT_EQ(m_battle.GetCasualties(3, 3, 1), 0);
    // A gun or a leader has no arm: its loss is marked in the hex but tallied nowhere.
    m_battle.AddLosses(Node("1.3"), 4, 3, 2);
    m_battle.AddLosses(Node("1.1"), 4, 3, 1);
    EXPECT_EQ(m_battle.m_lossTallies, (std::array<int, 8>{300, 40, 25, 0, 2, 0, 0, 5}));
    // The gun's 2 and the leader's 1 add up in the hex.
    EXPECT_EQ(m_battle.GetCasualties(4, 3, 0), 3);
    // Marks a hex without counting any men, so a hex can have casualty marks while its casualties
    // are 0. Code that draws marks must not rely on the count alone.
    m_battle.SetCasualtyFlag(4, 4);
    EXPECT_TRUE(m_battle.HasCasualtyMarks(4, 4));
    EXPECT_TRUE(m_battle.HasCasualtyFlag0(4, 4));
    EXPECT_FALSE(m_battle.HasCasualtyFlag1(4, 4));
    EXPECT_EQ(m_battle.GetCasualties(4, 4, 0), 0);

    // 100 infantry leaving through an exit their side holds, at 10 points a 25 men.
    CStackEntry* foot = Place("1.2.6", 0, 4);
    foot->m_strength = 100;
    Place("1.1", 0, 4);
    m_battle.m_objectives.At(0, 4) = {-1, 0};
    // 100 men at 10 points for 25 give 40. An exit starts at -1 and goes down by the points
    // counted, so it ends at -41. Position 2 is given twice, but its leader leaves once and adds
    // nothing.
    m_battle.RemoveEntriesAtExit(0, 4, {1, 2, 2});
    EXPECT_EQ(m_battle.m_objectives.At(0, 4).m_value, -41);
    EXPECT_EQ(m_battle.GetStack(0, 4), nullptr);
    ASSERT_EQ(m_battle.m_removed.GetCount(), 2u);
    // The removed entry keeps the strength it left with.
    EXPECT_EQ(m_battle.m_removed.GetFirst()->m_strength, 100);
}

TEST_F(BattleRecordsTest, ExitPointsOfEveryKindAreRoundedTermByTerm) {
    // The odd places belong to side 1. Their 99 would show at once in the result if the wrong
    // side's value were used for units of side 0.
    m_battle.m_pointValues = {10, 99, 20, 99, 20, 99, 4, 99};
    const struct {
        const char* path;
        int strength;
    } leaving[] = {{"3", 15}, {"1.2.9", 26}, {"1.2.6", 26}, {"1.2.7", 2}, {"1.1", 3}, {"1.3", 2}};
    // Wagons 15 x 4 / 10, cavalry 26 x 20 / 25, infantry 26 x 10 / 25, guns of a unit 2 x 20;
    // a leader and a gun add nothing. Rounded together the two arms would give one more.
    const int points = 6 + 20 + 10 + 40;
    // Points are counted only at an exit, that is a negative value, and only if the side leaving
    // holds it. The enemy's exit, the unowned one and the ordinary objective of 4 keep their
    // values.
    const struct {
        CObjective before;
        int after;
    } cases[] = {{{-1, 0}, -1 - points}, {{-3, 1}, -3}, {{-3, -1}, -3}, {{4, 0}, 4}};
    for (const auto& c : cases) {
        CSelection selection;
        for (const auto& unit : leaving) {
            Place(unit.path, 0, 4)->m_strength = unit.strength;
            // The size is read before the position is added, giving 1 to 6 in the order in which
            // the units were placed.
            selection.push_back(static_cast<int>(selection.size()) + 1);
        }
        m_battle.m_objectives.At(0, 4) = c.before;
        m_battle.RemoveEntriesAtExit(0, 4, selection);
        EXPECT_EQ(m_battle.m_objectives.At(0, 4).m_value, c.after) << c.before.m_owner;
        EXPECT_EQ(m_battle.GetStack(0, 4), nullptr);
        EXPECT_EQ(m_battle.m_removed.GetCount(), 6u) << "every kind joins the removed list";
        // Without this the count of 6 would hold for the first row only, as the list grows with
        // each exit.
        m_battle.m_removed.RemoveAll();
    }
}

TEST_F(BattleRecordsTest, EliminatedEntriesAreKeptAsTheyLeftTheHex) {
    Place("1.2.3", 1, 1);
    Place("1.1", 1, 1);
    CStackEntry* gun = Place("1.3", 1, 1);
    m_battle.EliminateEntry(1, 1, gun);
    m_battle.EliminateEntry(1, 1, gun);  // no longer there: nothing happens
    // Position 1 is given twice, but its unit must be lost only once: the tally below shows 500
    // men and not 1000.
    m_battle.EliminateEntries(1, 1, {1, 2, 1});
    EXPECT_EQ(m_battle.GetStack(1, 1), nullptr);
    // The gun and the infantry are in the list of eliminated entries. The leader has left the hex
    // but is not kept here.
    ASSERT_EQ(m_battle.m_eliminated.GetCount(), 2u);
    EXPECT_EQ(m_battle.m_eliminated.GetFirst()->GetName(), "Siege Gun");
    EXPECT_EQ(m_battle.m_eliminated.GetLast()->GetName(), "Light Rifles");
    EXPECT_EQ(m_battle.m_lossTallies[0], 500);
}

TEST_F(BattleRecordsTest, VictoryPointsAndLeaderLossValues) {
    m_battle.m_lossTallies = {250, 50, 100, 0, 2, 1, 5, 0};
    m_battle.m_pointValues = {10, 10, 20, 20, 20, 20, 4, 4};
    // A leader of command 2 and leadership 3 in an organisation of level 1 (a division).
    CStackEntry leader = fixture::Entry(m_battle.m_oob, "2.1");
    m_battle.AppendLossRecord(leader, 3, 3, kCaptured, false);
    m_battle.AppendLossRecord(leader, 3, 3, kWounded, false);
    m_battle.AppendLossRecord(leader, -1, -1, kKilled, false);  // no hex: not counted
    // A leader's base value is command plus leadership, times a factor for the level led: 2 for a
    // brigade, 3 for a division, 4 for an army. Here (2 + 3) x 3 = 15. Capture doubles it to 30,
    // and a wound halves it to 7, rounded down.
    EXPECT_EQ(m_battle.GetLeaderLossValue(*m_battle.m_losses.GetFirst()), 30);
    EXPECT_EQ(m_battle.GetLeaderLossValue(*m_battle.m_losses.GetFirst()->m_next), 7);
    CLossRecord anonymous;
    anonymous.m_entry = fixture::Entry(m_battle.m_oob, "1.2.11", 1, kAnonymousFlag);
    EXPECT_EQ(m_battle.GetLeaderLossValue(anonymous), (1 + 1) * 2) << "brigade, rating 1";
    CLossRecord record;
    record.m_entry = fixture::Entry(m_battle.m_oob, "1.1");
    // The record's kind of loss was left at its default, which neither doubles nor halves the
    // value.
    EXPECT_EQ(m_battle.GetLeaderLossValue(record), (3 + 4) * 4) << "the army's leader";
    record.m_entry = fixture::Entry(m_battle.m_oob, "1.2.1");
    EXPECT_EQ(m_battle.GetLeaderLossValue(record), (2 + 3) * 2) << "a brigade's leader";
    // With this flag the brigadier is valued at the level above his own, so the factor goes from 2
    // to 4 while his ratings stay the same.
    record.m_entry.SetFlags(kCommandsAboveFlag);
    EXPECT_EQ(m_battle.GetLeaderLossValue(record), (2 + 3) * 4) << "commanding the army";

    std::array<CSideVictoryPoints, 2> points = m_battle.GetVictoryPoints();
    // Infantry and cavalry count for each 25 men and supply for each 10, while artillery counts
    // for each gun: 2 x 20 = 40.
    EXPECT_EQ(points[0].m_infantryPoints, 10 * 250 / 25);
    EXPECT_EQ(points[0].m_cavalryPoints, 20 * 100 / 25);
    EXPECT_EQ(points[0].m_artilleryPoints, 40);
    EXPECT_EQ(points[0].m_supplyPoints, 4 * 5 / 10);
    EXPECT_EQ(points[1].m_infantryPoints, 20);
    EXPECT_EQ(points[1].m_leaderCount, 0) << "leaders count only with their rule";
    m_battle.SetOptionalRules(kLeaderVictoryPointsRule);
    // Fetched again, because the array is a copy made before the rule was switched on.
    points = m_battle.GetVictoryPoints();
    EXPECT_EQ(points[1].m_leaderCount, 2);
    // The captured 30 and the wounded 7; the leader killed without a hex is in neither the count
    // nor the value.
    EXPECT_EQ(points[1].m_leaderValue, 37);
    EXPECT_EQ(points[0].m_leaderCount, 0);
}

TEST_F(BattleRecordsTest, TheAdvantageMovesCountsOneDrawARound) {
    const struct {
        int advantage, side, count, limit, expected;
    } cases[] = {
        {100, 0, 5, 10, 0},   // favoured side: down to 0
        {100, 1, 5, 10, 10},  // the other side: up to the limit
        {-100, 1, 5, 10, 0}, {-100, 0, 5, 10, 10}, {0, 0, 5, 10, 5},
    };
    // An advantage of 100 or -100 makes every round succeed, so the count runs to its bound
    // whatever the seed. With 0 no round succeeds and the count stays at 5.
    for (const auto& c : cases) {
        m_battle.m_advantage = c.advantage;
        SetRandomSeed(11);
        EXPECT_EQ(m_battle.ApplyAdvantage(c.count, c.limit, c.side), c.expected) << c.advantage;
    }
    SetRandomSeed(11);
    // The advantage is still 0 from the last row of the table. The draw is made all the same,
    // which keeps the random sequence in step whatever the advantage is.
    m_battle.ApplyAdvantage(5, 10, 0);
    CRandom once(11);
    once.Next();
    EXPECT_EQ(GlobalRandom().GetSeed(), once.GetSeed()) << "no advantage still draws once";
}

TEST_F(BattleRecordsTest, AFullAdvantageAnswersTheBoundAndDrawsAsTheRoundsWould) {
    // The rounds of the rule: one draw each, moving the count while the draw is below the chance.
    const auto rounds = [](int advantage, int count, int limit, int side, CRandom& random) {
        // A positive advantage favours side 0 and a negative one side 1. The favoured side's count
        // goes down, the other side's goes up.
        const bool lower = (advantage > 0 && side == 0) || (advantage < 0 && side == 1);
        // At an advantage of 100 or -100 the chance is 1, so only the bound can end the loop.
        // Going from 5 down to 0 takes five draws that move the count and a sixth that meets the
        // bound.
        while (random.Next() < std::abs(advantage) * 0.01) {
            // Tested after the draw, so even a count already at its bound uses one number.
            // Comparing with <= and >= also leaves a count beyond the bound as it is: 12 with a
            // limit of 10 is not pulled back to 10.
            if (lower ? count <= 0 : count >= limit) {
                break;
            }
            count += lower ? -1 : 1;
        }
        return count;
    };
    for (const int advantage : {100, -100}) {
        for (const int side : {0, 1}) {
            // In order: an ordinary count, one with no room to move, one above its limit, and one
            // below 0.
            const std::pair<int, int> countsAndLimits[] = {{5, 10}, {0, 0}, {12, 10}, {-3, 40}};
            for (const auto& [count, limit] : countsAndLimits) {
                SCOPED_TRACE(testing::Message() << advantage << " side " << side << " count "
                                                << count << " limit " << limit);
                m_battle.m_advantage = advantage;
                SetRandomSeed(11);
                // A second generator with the same seed, handed on by reference, so that after the
                // call it shows how many numbers the rounds used.
                CRandom expected(11);
                // The two sides of the comparison draw from different generators, so the order in
                // which the compiler evaluates them does not matter.
                EXPECT_EQ(m_battle.ApplyAdvantage(count, limit, side),
                          rounds(advantage, count, limit, side, expected));
                EXPECT_EQ(GlobalRandom().GetSeed(), expected.GetSeed());
            }
        }
    }
    // A strength from a file: two thousand million rounds are one jump.
    m_battle.m_advantage = 100;
    SetRandomSeed(11);
    // The limit still fits into an int, whose largest value is 2147483647. Going one round at a
    // time would make this call far too slow, so the result has to be worked out directly.
    EXPECT_EQ(m_battle.ApplyAdvantage(0, 2'000'000'000, 1), 2'000'000'000);
    CRandom expected(11);
    // One draw for each of the 2000000000 steps and one more that meets the limit.
    expected.Skip(2'000'000'001);
    EXPECT_EQ(GlobalRandom().GetSeed(), expected.GetSeed());
}

TEST_F(BattleRecordsTest, StrengthTalliesPerOrganisation) {
    Place("1.2.3", 0, 0);                    // 500, in the brigade
    Place("1.2.2.1", 1, 0, kDisruptedFlag);  // 400, in the regiment
    Place("1.3", 2, 0, kRoutedFlag);         // a gun of the army
    Place("1.1", 2, 0);                      // leaders do not count
    m_battle.TallyStrength();
    // One tally for each organisation, a parent before those below it: army, brigade, regiment,
    // then the other side's division. The walk along m_next below relies on this order.
    ASSERT_EQ(m_battle.m_strengthTallies.GetCount(), 4u);
    const CStrengthTally* army = m_battle.m_strengthTallies.GetFirst();
    // A unit counts in every organisation above it, so the army has the infantry's 500 and 400 and
    // the gun's 2.
    EXPECT_EQ(army->m_total, 500 + 400 + 2);
    // Disrupted and routed strength together: 400 + 2.
    EXPECT_EQ(army->m_disordered, 402);
    const CStrengthTally* brigade = army->m_next;
    // Only 500 + 400, as the gun belongs to the army directly.
    EXPECT_EQ(brigade->m_total, 900);
    EXPECT_EQ(brigade->m_next->m_total, 400) << "the regiment";
    // An organisation without units on the map still gets its tally, with 0.
    EXPECT_EQ(brigade->m_next->m_next->m_total, 0) << "the other side's division";
}

TEST_F(BattleRecordsTest, ExchangeFormsRoundTrip) {
    Place("1.2.3", 2, 2, kFixedFlag);
    Place("1.1", 2, 2);
    // Every grid gets a value of its own, so that two fields swapped in the text would be noticed.
    m_battle.m_seen[0].At(2, 2) = 1;
    m_battle.m_seen[1].At(2, 2) = 2;
    m_battle.m_objectives.At(2, 2) = {4, 0};
    m_battle.m_status.At(2, 2) = 0x41;
    m_battle.m_casualties[1].At(2, 2) = 0x4005;
    m_battle.m_breastworks.At(2, 2) = 6;
    m_battle.m_bridges.At(2, 2) = CHexBridge{8, 3};
    std::ostringstream hex;
    m_battle.WriteHex(hex, CHexLocation(2, 2));
    // The number of entries comes first, then the entries, what each side has seen (1 2), the
    // objective's owner (0), the status 0x41 as 65, the casualties of both sides (0 and 0x4005 as
    // 16389), the breastworks (6) and the bridge (8 3). Neither the hex itself nor the objective's
    // value is in the text.
    EXPECT_EQ(hex.str(), "2 1.2.3 1 1 500 0 0 256 1.1 1 1 3 0 0 131072 1 2 0 65 0 16389 6 8 3");

    // The run without spotting has to come first: once the second run has stored the seen values,
    // they would no longer be 0.
    for (bool spotting : {false, true}) {
        std::istringstream in(hex.str());
        // Read into another hex than it was written from, which works because the record does not
        // name its hex.
        ASSERT_TRUE(m_battle.ReadHex(in, CHexLocation(4, 3), spotting));
        std::ostringstream again;
        m_battle.WriteHex(again, CHexLocation(4, 3));
        EXPECT_EQ(m_battle.m_seen[1].At(4, 3), spotting ? 2 : 0);
        EXPECT_EQ(m_battle.m_objectives.At(4, 3).m_value, 0) << "only the owner travels";
        EXPECT_EQ(m_battle.m_objectives.At(4, 3).m_owner, 0);
        if (spotting) {
            EXPECT_EQ(again.str(), hex.str());
        }
    }
    // A record that is cut short or holds a value the battle cannot hold changes nothing of
    // the hex, however far it was read.
    std::ostringstream before;
    // The hex is full at this point, so a refused record that had already cleared or changed
    // something would show in the comparison.
    m_battle.WriteHex(before, CHexLocation(4, 3));
    for (const char* refused :
         {"0 3 0 0 0 0 0 0 64 0", "0 0 0 2 0 0 0 0 64 0", "0 0 0 0 0 0 0 0 5 1", "1 1.2 1 1",
          "1 0 1 1 500 0 0 0 0 0 0 0 0 0 0 64 0", "-1 0 0 0 0 0 0 0 64 0",
          "1 1.2.3 1 1 500 0 0 256 0 0 0 0 0 0 0 64", "1 1.2.3 1 1 500 0 0 256"}) {
        // The refused values include 3 as a seen value, 2 as an owner and -1 as a count. The
        // record ending in 64 lacks only its last number, so a reader must have the whole record
        // before it changes the hex.
        std::istringstream in(refused);
        EXPECT_FALSE(m_battle.ReadHex(in, CHexLocation(4, 3), true)) << refused;
        std::ostringstream after;
        m_battle.WriteHex(after, CHexLocation(4, 3));
        EXPECT_EQ(after.str(), before.str()) << refused;
    }
    // The record itself is complete and valid, so only the hex, outside the 6 x 5 map, can be the
    // reason for refusing it.
    std::istringstream offMap("0 0 0 0 0 0 0 0 64 0");
    EXPECT_FALSE(m_battle.ReadHex(offMap, CHexLocation(9, 9), true));

    m_battle.m_artilleryAmmunition = {7, 8};
    m_battle.m_lossTallies = {1, 2, 3, 4, 5, 6, 7, 8};
    std::ostringstream losses;
    m_battle.WriteAmmunitionAndLosses(losses);
    EXPECT_EQ(losses.str(), "7 8 1 2 3 4 5 6 7 8");
    m_battle.m_fileVersion = 2;  // an old battle still exchanges all eight tallies
    // Emptied first, so that the 8 found afterwards must come from the text.
    m_battle.m_lossTallies = {};
    std::istringstream lossesIn(losses.str() + " 99");
    ASSERT_TRUE(m_battle.ReadAmmunitionAndLosses(lossesIn));
    EXPECT_EQ(m_battle.m_lossTallies[7], 8);
    // Reading the 99 next proves that the read stopped right after the eighth tally. What follows
    // in a file would otherwise be out of step.
    int next = 0;
    lossesIn >> next;
    EXPECT_EQ(next, 99);

    m_battle.AppendLossRecord(fixture::Entry(m_battle.m_oob, "2.1"), 3, 4, kWounded, true);
    m_battle.AppendLossRecord(fixture::Entry(m_battle.m_oob, "1.1"), -1, -1, kKilled, false);
    std::ostringstream eliminated;
    m_battle.WriteEliminated(eliminated);
    // The count has a line of its own, then each record has one: the entry as in a hex record, the
    // hex, the kind of loss and the flag given last. A hex of -1 -1 is written as it is, for a
    // loss without a place.
    EXPECT_EQ(eliminated.str(), "2\n2.1 1 1 2 0 0 131072 3 4 1 1\n1.1 1 1 3 0 0 131072 -1 -1 0 0");
    std::istringstream eliminatedIn(eliminated.str());
    ASSERT_TRUE(m_battle.ReadEliminated(eliminatedIn));
    std::ostringstream again;
    m_battle.WriteEliminated(again);
    // Equal texts also show that reading replaces the records already there instead of adding to
    // them.
    EXPECT_EQ(again.str(), eliminated.str());
    // A failed list keeps the records there were.
    for (const char* broken : {"2\n2.1 1 1 2 0 0 131072 3 4 1 1\n2.1 1 1 2 0 0 131072 3 40 1 1\n",
                               "-1", "x", "3\n2.1 1 1 2 0 0 131072 3 4 1 1\n"}) {
        std::istringstream in(broken);
        EXPECT_FALSE(m_battle.ReadEliminated(in)) << broken;
        std::ostringstream kept;
        m_battle.WriteEliminated(kept);
        EXPECT_EQ(kept.str(), eliminated.str()) << broken;
    }
}

TEST_F(BattleRecordsTest, ValuesFromFilesSaturateInsteadOfOverflowing) {
    // Tallies, casualty words, point values, strengths and ratings are read from files and may
    // hold anything; what is added to or made from them stays within int.
    m_battle.m_lossTallies = {INT_MAX, 0, 0, 0, 0, 0, 0, INT_MIN};
    m_battle.m_casualties[0].At(2, 2) = INT_MAX;
    // The tally and the hex already hold the largest int. Adding 5 must leave both there, since
    // signed overflow is undefined in C++.
    m_battle.AddLosses(Node("1.2.6"), 2, 2, 5);
    // The same at the lower end: -5 is added to a tally that already holds the smallest int.
    m_battle.AddLosses(Node("4"), 2, 2, -5);
    EXPECT_EQ(m_battle.m_lossTallies[0], INT_MAX);
    EXPECT_EQ(m_battle.m_lossTallies[7], INT_MIN);
    EXPECT_EQ(m_battle.m_casualties[0].At(2, 2), INT_MAX);

    // Each pair multiplies beyond int: the infantry's INT_MAX by INT_MAX, the guns' 2 by INT_MAX,
    // and the supply of side 1 with a negative value, which has to stop at INT_MIN.
    m_battle.m_pointValues = {INT_MAX, 10, 20, 20, INT_MAX, 20, 0, INT_MIN};
    m_battle.m_lossTallies = {INT_MAX, 0, 0, 0, 2, 0, 0, INT_MAX};
    std::array<CSideVictoryPoints, 2> points = m_battle.GetVictoryPoints();
    EXPECT_EQ(points[0].m_infantryPoints, INT_MAX);
    EXPECT_EQ(points[0].m_artilleryPoints, INT_MAX);
    EXPECT_EQ(points[1].m_supplyPoints, INT_MIN);

    auto* chief = dynamic_cast<CLeader*>(Node("1.1"));
    // The cast gives null if the node is not a leader, so this must end the test before the
    // pointer is used.
    ASSERT_NE(chief, nullptr);
    // Changed in the organisation itself, where the value of a loss takes its ratings from. The
    // sum of the two ratings is already too large, before the factor for the army and the doubling
    // for capture.
    chief->m_command = INT_MAX;
    m_battle.AppendLossRecord(fixture::Entry(m_battle.m_oob, "1.1"), 1, 1, kCaptured, false);
    // The second record makes the total overflow as well, not only the single values.
    m_battle.AppendLossRecord(fixture::Entry(m_battle.m_oob, "1.1"), 1, 1, kCaptured, false);
    EXPECT_EQ(m_battle.GetLeaderLossValue(*m_battle.m_losses.GetFirst()), INT_MAX);
    // Leaders are left out of the victory points without this rule, and the total would be 0.
    m_battle.SetOptionalRules(kLeaderVictoryPointsRule);
    EXPECT_EQ(m_battle.GetVictoryPoints()[0].m_leaderValue, INT_MAX);

    // Guns worth all an int each, leaving through an exit that already counts nearly all.
    m_battle.m_objectives.At(0, 4) = {INT_MIN + 1, 0};
    Place("1.2.7", 0, 4)->m_strength = INT_MAX;
    Place("1.2.10", 0, 4)->m_strength = INT_MAX;
    // Place 4 is side 0's artillery. The exit stood one above the smallest int, so the first unit
    // already takes it to the end of the range and the second must not carry it past.
    m_battle.m_pointValues[4] = INT_MAX;
    m_battle.RemoveEntriesAtExit(0, 4, {1, 2});
    EXPECT_EQ(m_battle.m_objectives.At(0, 4).m_value, INT_MIN);

    // One unit is routed and the other disrupted, and both count as disordered, so the total and
    // the disordered strength each go past the largest int.
    Place("1.2.3", 1, 1, kRoutedFlag)->m_strength = INT_MAX;
    Place("1.2.4", 1, 1, kDisruptedFlag)->m_strength = INT_MAX;
    m_battle.TallyStrength();
    EXPECT_EQ(m_battle.m_strengthTallies.GetFirst()->m_total, INT_MAX);
    EXPECT_EQ(m_battle.m_strengthTallies.GetFirst()->m_disordered, INT_MAX);
}
