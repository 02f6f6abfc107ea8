/*
 * Checks how CheckIsolation marks units cut off from supply, and how ammunition, late arrivals and
 * very large maps behave around it. The fixture tests place entries on a small clear map, close a
 * hex in with routed enemies, run the check and read the flags back through the entry pointers
 * that Place returned. Flags reflect the last check or relink, so a test that changes the board
 * must run one of these before it looks again. The last test loads a scenario from the data folder
 * instead and takes its opening phase through isolation, leader linking, command and resupply, in
 * that order.
 */
#include "engine/battle/BattleIsolation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// Paths of fixtures/command.oob.
constexpr const char* kFoot = "1.2.2.2.2";
constexpr const char* kBattery = "1.2.2.4";
constexpr const char* kGunboat = "1.3";
constexpr const char* kEnemyFoot = "3.2.2.2";

// Both bits are set and cleared together, so ClearFlags(kRouted) also takes the formation flag
// away when a test wants the unit to exert a zone again.
constexpr std::uint32_t kRouted = kRoutedFlag | kFormationFlag;
// Columns and rows run from 0 to 8, so the centre lies four hexes from each edge and neither it
// nor its ring touches the edge, which would supply it.
constexpr CHexLocation kCentre(4, 4);

// A 9 x 9 clear map with the isolation rule; side 0 to move.
class BattleIsolationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Parentheses are needed here: braces would build a string of two characters. The row must
        // also outlive the load call, which only sees views of it.
        const std::string row(9, ' ');
        if (!fixture::LoadBattle(m_battle, "isolation",
                                 {row, row, row, row, row, row, row, row, row}, "movement.pdt",
                                 "command.oob")) {
            return false;
        }
        // A plain assignment, so every other optional rule is off and cannot influence the result.
        m_battle.m_optionalRules = kIsolationRule;
        return true;
    }
    // Routed enemy units (no zone of control) in every neighbour of the hex but `open`.
    void Ring(CHexLocation hex, int open = 0) {
        // Direction 1 is the top neighbour and 2 the upper right. The default of 0 matches no
        // direction and leaves the ring closed.
        for (int d : kDirections) {
            if (d != open) {
                Place(m_battle, kEnemyFoot, NeighbourOf(hex, d), kRouted);
            }
        }
    }
    bool IsIsolated(const CStackEntry* entry) const { return entry->HasFlags(kIsolatedFlag); }

    CBattleIsolation m_battle;
    CHexList m_redraw;
};

}  // namespace

TEST_F(BattleIsolationTest, ASurroundedUnitIsIsolatedOnlyWithTheRule) {
    CStackEntry* unit = Place(m_battle, kFoot, kCentre);
    // Starts with the flag already set on a corner hex, so it can show both that a switched-off
    // rule leaves flags alone and that a real check clears them.
    CStackEntry* stored = Place(m_battle, kFoot, {0, 0}, kIsolatedFlag);
    Ring(kCentre);
    m_battle.m_optionalRules = 0;
    EXPECT_TRUE(m_battle.CheckIsolation(m_redraw).IsEmpty());
    EXPECT_FALSE(IsIsolated(unit));
    EXPECT_TRUE(IsIsolated(stored)) << "stored flags stay until a check runs";

    m_battle.m_optionalRules = kIsolationRule;
    EXPECT_EQ(m_battle.CheckIsolation(m_redraw),
              "***** The following units are isolated *****\nA Foot at (4, 4)\n");
    EXPECT_TRUE(IsIsolated(unit));
    EXPECT_FALSE(IsIsolated(stored)) << "the map's edge supplies it";
    // One hex gained the flag and the other lost it; both changes have to be redrawn.
    EXPECT_TRUE(m_redraw.Contains(kCentre));
    EXPECT_TRUE(m_redraw.Contains({0, 0}));
    for (int d : kDirections) {
        const CHexLocation next = NeighbourOf(kCentre, d);
        EXPECT_FALSE(IsIsolated(m_battle.GetStack(next.m_column, next.m_row)))
            << "only the side to move is checked";
    }

    // Once connected again the flag goes.
    m_battle.RemoveEntries(NeighbourOf(kCentre, 1).m_column, NeighbourOf(kCentre, 1).m_row, {1});
    // A single gap in the ring is enough: supply now comes in through the emptied top hex, and the
    // report is empty again.
    EXPECT_TRUE(m_battle.CheckIsolation(m_redraw).IsEmpty());
    EXPECT_FALSE(IsIsolated(unit));
}

TEST_F(BattleIsolationTest, SourcesAreTheEdgeBlockedHexesAndTheSidesOwn) {
    struct Case {
        const char* name;
        int source;    // the side whose source the centre is, -1 none
        bool blocked;  // the top neighbour is an empty Blocked hex
        bool zone;     // ... and an enemy unit's zone of control covers it
        bool isolated;
    } cases[] = {
        {"no source", -1, false, false, true},
        {"its own source", 0, false, false, false},
        {"the enemy's source", 1, false, false, true},
        {"a Blocked hex next to it", -1, true, false, false},
        {"a Blocked hex in an enemy zone", -1, true, true, false},
    };
    // Each case reloads the battle, because the ring, the source and the Blocked terrain of the
    // previous case would otherwise still stand. The unit pointer is therefore fetched anew each
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        CStackEntry* unit = Place(m_battle, kFoot, kCentre);
        const CHexLocation top = NeighbourOf(kCentre, 1);
        // The top hex is left out of the ring for the Blocked cases, since an enemy unit standing
        // there would spoil the empty hex they need.
        Ring(kCentre, c.blocked ? 1 : 0);
        m_battle.m_supplySources.At(4, 4) = c.source;
        if (c.blocked) {
            fixture::SetTerrain(m_battle.m_map, top, kBlocked);
        }
        if (c.zone) {
            // The ring's upper-right unit stands up again and faces the Blocked hex.
            const CHexLocation upperRight = NeighbourOf(kCentre, 2);
            CStackEntry* enemy = m_battle.GetStack(upperRight.m_column, upperRight.m_row);
            enemy->ClearFlags(kRouted);
            enemy->m_facing = CHexDirection::Between(upperRight, top);
            // Without this the last case could pass merely because the enemy faced the wrong way.
            // With the zone proven, the result shows that a Blocked hex supplies its neighbour
            // even inside an enemy zone.
            ASSERT_TRUE(m_battle.IsInEnemyZoc(top.m_column, top.m_row, 0));
        }
        m_battle.CheckIsolation(m_redraw);
        EXPECT_EQ(IsIsolated(unit), c.isolated) << c.name;
    }
    // A unit on the edge is always supplied.
    SCOPED_TRACE("a unit on the edge");
    ASSERT_TRUE(Reset());
    CStackEntry* unit = Place(m_battle, kFoot, {0, 4});
    // The ring is closed just as around the centre, but column 0 is itself the edge, so the unit
    // needs no path.
    Ring({0, 4});
    m_battle.CheckIsolation(m_redraw);
    EXPECT_FALSE(IsIsolated(unit));
}

TEST_F(BattleIsolationTest, EnemyZonesCutThePathButOwnHexesInThemDoNot) {
    CStackEntry* unit = Place(m_battle, kFoot, kCentre);
    const CHexLocation top = NeighbourOf(kCentre, 1);
    Ring(kCentre, 1);
    m_battle.CheckIsolation(m_redraw);
    EXPECT_FALSE(IsIsolated(unit)) << "through the open top neighbour";

    const CHexLocation upperRight = NeighbourOf(kCentre, 2);
    CStackEntry* enemy = m_battle.GetStack(upperRight.m_column, upperRight.m_row);
    enemy->ClearFlags(kRouted);
    enemy->m_facing = CHexDirection::Between(upperRight, top);
    // Ring and gap are the same as in the first check; only the zone over the top hex is new, so
    // it alone turns the result round.
    m_battle.CheckIsolation(m_redraw);
    EXPECT_TRUE(IsIsolated(unit)) << "the only way out lies in an enemy zone";

    // The picket stands in the gap, still inside the enemy zone. Its hex now passes supply on to
    // the centre and it is supplied itself.
    CStackEntry* picket = Place(m_battle, kFoot, top);
    m_battle.CheckIsolation(m_redraw);
    EXPECT_FALSE(IsIsolated(unit)) << "an own hex in the zone passes supply";
    EXPECT_FALSE(IsIsolated(picket));
}

TEST_F(BattleIsolationTest, SuppliedArtilleryRegainsAmmunitionAndGunsAreNeverIsolated) {
    CStackEntry* supplied = Place(m_battle, kBattery, {1, 1}, kNoAmmoFlag);
    CStackEntry* cut = Place(m_battle, kBattery, kCentre, kNoAmmoFlag);
    CStackEntry* gun = Place(m_battle, kGunboat, kCentre, kIsolatedFlag | kNoAmmoFlag);
    Ring(kCentre);
    // Indexed by side: side 0 has ammunition to give out, side 1 has none.
    m_battle.m_artilleryAmmunition = {3, 0};
    m_battle.CheckIsolation(m_redraw);
    EXPECT_TRUE(supplied->HasFlags(kLowAmmoFlag));
    EXPECT_FALSE(supplied->HasFlags(kNoAmmoFlag));
    // Recovery takes one step per check: the first turned no ammunition into low, and this one
    // turns low into normal.
    m_battle.CheckIsolation(m_redraw);
    EXPECT_FALSE(supplied->HasFlags(kLowAmmoFlag | kNoAmmoFlag)) << "low becomes normal";
    EXPECT_TRUE(cut->HasFlags(kNoAmmoFlag | kIsolatedFlag));
    // The gun shares the ringed hex with the isolated battery and began with the flag set, so the
    // check must have removed it.
    EXPECT_FALSE(IsIsolated(gun));
    EXPECT_TRUE(gun->HasFlags(kNoAmmoFlag)) << "a gun is not an artillery unit";

    supplied->SetFlags(kNoAmmoFlag);
    // The amounts are swapped, so side 1's stock must not serve side 0's battery.
    m_battle.m_artilleryAmmunition = {0, 3};
    m_battle.CheckIsolation(m_redraw);
    EXPECT_TRUE(supplied->HasFlags(kNoAmmoFlag)) << "none left for side 0";
}

TEST_F(BattleIsolationTest, TheListNamesEightUnits) {
    for (int i = 0; i < 10; ++i) {
        Place(m_battle, kFoot, kCentre);
    }
    Ring(kCentre);
    std::string expected = "***** The following units are isolated *****\n";
    for (int i = 0; i < 8; ++i) {
        expected += "A Foot at (4, 4)\n";
    }
    // Ten entries of the same unit in one hex are listed singly, not merged. Eight get a line, the
    // closing line stands for the other two, and the counter still reaches 10.
    EXPECT_EQ(m_battle.CheckIsolation(m_redraw).str(), expected + "and others...\n");
    EXPECT_EQ(m_battle.m_isolatedListed, 10);
}

TEST_F(BattleIsolationTest, AHexIsBroughtUpToDateFromTheLastCheck) {
    Ring(kCentre);
    CStackEntry* first = Place(m_battle, kFoot, kCentre);
    m_battle.RelinkHexUnits(kCentre.m_column, kCentre.m_row);
    EXPECT_FALSE(IsIsolated(first)) << "no check made yet";
    m_battle.CheckIsolation(m_redraw);
    CStackEntry* latecomer = Place(m_battle, kFoot, kCentre);
    // The latecomer was placed after the check. Relinking its hex applies the result already
    // stored for it, with no new check.
    m_battle.RelinkHexUnits(kCentre.m_column, kCentre.m_row);
    EXPECT_TRUE(IsIsolated(latecomer));
    // The enemy's hexes are not the check's business.
    const CHexLocation top = NeighbourOf(kCentre, 1);
    m_battle.RelinkHexUnits(top.m_column, top.m_row);
    EXPECT_FALSE(IsIsolated(m_battle.GetStack(top.m_column, top.m_row)));
    // Nor is anything once the other side moves.
    m_battle.m_clock.m_side = 1;
    // The last check still holds the centre as cut off, so a relink for side 0 would set the flag
    // again; with side 1 to move it stays clear.
    latecomer->ClearFlags(kIsolatedFlag);
    m_battle.RelinkHexUnits(kCentre.m_column, kCentre.m_row);
    EXPECT_FALSE(IsIsolated(latecomer));
}

TEST_F(BattleIsolationTest, TheLargestMapFillsWithoutRecursion) {
    // That is 250,000 hexes. A fill that called itself for each hex could nest about that deep and
    // exhaust the call stack.
    m_battle.m_map.Resize(1000, 250);
    m_battle.m_mapFile = "";
    m_battle.m_oobFile = "";
    ASSERT_TRUE(m_battle.LoadDataFiles());
    CStackEntry* unit = Place(m_battle, kFoot, {500, 125});
    EXPECT_TRUE(m_battle.CheckIsolation(m_redraw).IsEmpty());
    EXPECT_FALSE(IsIsolated(unit));
    // The last column and row, the corner farthest from the origin.
    EXPECT_TRUE(m_battle.IsConnected(999, 249));
}

TEST(BattleDemoPhaseStartTest, TarrowsFirstMovementPhaseChecks) {
    CBattleIsolation battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    ASSERT_EQ(battle.m_clock.m_side, 0);
    CHexList redraw;

    // Nothing is cut off yet, on either side.
    EXPECT_TRUE(battle.CheckIsolation(redraw).IsEmpty());

    // Tate's brigade: Tate at (9, 5) commands Ames (10, 5) and Brook (11, 4) within 5 hexes;
    // Marlow above him, Voss at the top.
    battle.RebuildLeaderList();
    battle.LinkSuperiors();
    std::vector<std::string> leaders;
    for (const CCommandLeader& leader : battle.GetLeaderList()) {
        leaders.push_back(leader.m_entry->GetName().str());
    }
    // The order matters, not just the names: the checks below pick Tate by index 3 and Ames by
    // index 5.
    EXPECT_EQ(leaders, (std::vector<std::string>{"Gen. Harlan Voss", "Col. Rufus Reed",
                                                 "Brig. Gen. Abel Dunmore",
                                                 "Brig. Gen. Josiah Tate", "Maj. Gen. Edwin Marlow",
                                                 "Col. Nathan Ames", "Lt. Col. Silas Brook"}));
    EXPECT_EQ(battle.GetLeaderList()[5].m_superior, battle.m_oob.FindByPath("1.2.2"));
    EXPECT_EQ(battle.GetLeaderList()[3].m_superior, battle.m_oob.FindByPath("1.2"));
    // A fixed seed makes the command draws repeat from run to run. The checks still accept any
    // strength from 1 to 6 rather than one exact outcome.
    SetRandomSeed(1778);
    battle.CheckCommand();
    for (const CCommandLeader& leader : battle.GetLeaderList()) {
        EXPECT_FALSE(leader.m_entry->HasFlags(kOutOfCommandFlag)) << leader.m_entry->GetName();
        EXPECT_GE(leader.m_entry->m_strength, 1);
        EXPECT_LE(leader.m_entry->m_strength, 6);
    }
    // The top of the stack is passed over; the battalion is the entry beneath it.
    CStackEntry* battalion = battle.GetStack(10, 5)->m_next;
    ASSERT_EQ(battalion->GetName(), "1st Corran, 1st Bn");
    // The expected value comes from Ames's state after the draws: a strength of 4 gives the
    // battalion 4, but 0 if he is disrupted.
    EXPECT_EQ(battle.GetLeaderValue(*battalion, 10, 5),
              battle.GetLeaderList()[5].m_entry->HasFlags(kDisruptedFlag)
                  ? 0
                  : battle.GetLeaderList()[5].m_entry->m_strength);

    // Hale's battery, short of ammunition, draws one wagon from Tate's train next to it.
    CStackEntry* battery = battle.GetStack(9, 5)->m_next;
    ASSERT_EQ(battery->GetName(), "Hale's Battery");
    battery->SetFlags(kLowAmmoFlag);
    // Only the battery was short, so one unit is checked and one resupplied; the train keeps two
    // wagons after giving up one.
    EXPECT_EQ(battle.Resupply(redraw), "***** 1 units resupplied out of 1 units checked *****\n");
    EXPECT_EQ(battle.GetStack(8, 5)->m_strength, 2);
}
