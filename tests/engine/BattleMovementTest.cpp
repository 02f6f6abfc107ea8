/*
 * Exercises the movement orders of a battle: which moves are refused and in what order, what they
 * cost, and what else they set off, such as disruption, stops in enemy zones, captures and
 * spotting. An order returns an empty text on success or the refusal, and tests compare that text
 * with the state of the hex. Positions in a selection count from 1 at the top of the stack. Most
 * tests build their own battle on an 8 x 6 clear map and move between two neighbouring hexes; the
 * last two read real scenarios from the data folder.
 */
#include "engine/battle/BattleMovement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/Unit.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/RulesFixture.h"

namespace {

using Battle = fixture::CFogBattle<CBattleMovement>;

// Hexes of the 8 x 6 test map: A and its neighbour B across side 1 (top).
constexpr CHexLocation kA(2, 2);
constexpr CHexLocation kB(2, 1);

// The movement.pdt costs by movement kind (line, column, mounted, artillery, wagon).
constexpr int kTerrainCosts[10][5] = {
    {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {3, 2, 4, 0, 0}, {2, 2, 2, 3, 3},
    {4, 3, 0, 0, 0}, {2, 1, 2, 2, 2}, {2, 2, 2, 3, 3}, {3, 3, 4, 0, 0}, {3, 3, 0, 0, 0},
};

// Returns a new battle on open ground with side 0 in its movement phase. A failed load is reported
// with EXPECT, as the ASSERT macros return without a value and cannot be used in a function that
// returns one.
std::unique_ptr<Battle> NewBattle(const char* name = "movement") {
    auto battle = std::make_unique<Battle>();
    const bool loaded = fixture::LoadBattle(
        *battle, name, {"        ", "        ", "        ", "        ", "        ", "        "},
        "movement.pdt");
    EXPECT_TRUE(loaded);
    return battle;
}

// Reads the test parameters again with whole lines replaced (for values no fixture has).
void ReadParameters(CBattleMovement& battle,
                    const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::ifstream file(fixture::FixturePath("movement.pdt"));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : replacements) {
        // The newlines around the search text make it match a whole line, so "6 0" is not found
        // inside "16 0". The match begins at the newline, hence the + 1 when replacing. The first
        // line of the file has no newline before it and cannot be replaced this way.
        const std::size_t at = text.find("\n" + from + "\n");
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at + 1, from.size(), to);
    }
    // The changed text is parsed over the parameters already loaded. A failed ASSERT in here
    // leaves this helper alone; the calling test carries on.
    std::istringstream in(text);
    ASSERT_TRUE(battle.m_parameters.Read(in));
}

// Takes the selection by value and drops the capture text. Tests that look at the shortened
// selection or at captured leaders call MoveUnits themselves.
CText Move(CBattleMovement& battle, CHexLocation from, CHexLocation to, CSelection selection) {
    CText capture;
    return battle.MoveUnits(from.m_column, from.m_row, to.m_column, to.m_row, selection, capture);
}

using fixture::Place;

// The direction is worked out from the two hexes, which have to be neighbours. The last argument
// is the number of combat units moving together; with the default of 1 a road or bridge can be
// used, with 2 it cannot.
int Cost(const CBattleMovement& battle, const CStackEntry& entry, CHexLocation from,
         CHexLocation to, int moving = 1) {
    return battle.GetMoveCost(entry, from.m_column, from.m_row, CHexDirection::Between(from, to),
                              moving);
}

void SetTime(CBattleBase& battle, int hour, int minute) {
    battle.m_clock.m_time.m_hour = hour;
    battle.m_clock.m_time.m_minute = minute;
}

int CountEntries(const CBattleBase& battle, CHexLocation hex) {
    int count = 0;
    for (const CStackEntry* e = battle.GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
        ++count;
    }
    return count;
}

// Hexes A and B back to plain Clear ground, without units, in summer.
void ClearHexes(CBattleBase& battle) {
    // Just these two hexes are reset. Anything a test has set elsewhere on the map stays, as do
    // the optional rules and the clock.
    for (CHexLocation hex : {kA, kB}) {
        *battle.m_map.GetHexForEdit(hex.m_column, hex.m_row) = CHexRecord();
        battle.m_breastworks.At(hex.m_column, hex.m_row) = 0;
        battle.m_bridges.At(hex.m_column, hex.m_row) = CHexBridge();
        battle.m_stacks.Clear(hex.m_column, hex.m_row);
    }
    battle.m_winter = false;
}

}  // namespace

TEST(BattleMovementTest, TimeOfDay) {
    auto battle = NewBattle();
    // Daylight is moved to 6:30 until 18:15 so that the minutes matter and not just the hours.
    ReadParameters(*battle, {{"6 0", "6 30"}, {"18 0", "18 15"}});
    struct Case {
        int hour, minute;
        bool daylight, dawn, dusk;
    };
    // The rows sit on both sides of each limit. Daylight includes its first minute and excludes
    // its last limit. Dawn is the first hour of it, 6:30 to 7:29, and dusk the last, 17:15 to
    // 18:14.
    const Case cases[] = {
        {6, 29, false, false, false}, {6, 30, true, true, false},  {7, 29, true, true, false},
        {7, 30, true, false, false},  {12, 0, true, false, false}, {17, 14, true, false, false},
        {17, 15, true, false, true},  {18, 14, true, false, true}, {18, 15, false, false, false},
        {23, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SetTime(*battle, c.hour, c.minute);
        EXPECT_EQ(battle->IsDaylight(), c.daylight) << c.hour << ":" << c.minute;
        EXPECT_EQ(battle->IsDawn(), c.dawn) << c.hour << ":" << c.minute;
        EXPECT_EQ(battle->IsDusk(), c.dusk) << c.hour << ":" << c.minute;
    }
}

// One row per legality step, in the order the checks run; each set-up also passes every
// earlier step, so a check that runs too early or too late shows up here.
namespace {

// A move that the rules refuse, with the refusal's text.
struct RefusalCase {
    // The fields with defaults come last, so a row can stop after its set-up when it moves the top
    // unit from A to B. To name a different start, a row must also spell out the target and the
    // selection.
    const char* text;
    std::function<void(Battle&)> setUp;
    CHexLocation to = kB;
    CSelection selection = {1};
    CHexLocation from = kA;
};

// Refusals for the unit, the phase and the hex moved into.
std::vector<RefusalCase> HexRefusals() {
    // The first row has one unit of 1200 men, over the limit for a selection, which 600 + 500
    // already exceeds, so no unit is left that may move. Since the steps run in a fixed order, a
    // new row belongs at the place where its check runs.
    return {
        {"Unit is not allowed to make requested move",
         [](Battle& b) { Place(b, "1.2.6", kA)->m_strength = 1200; }},
        {"Cannot move units unless in Movement Phase",
         [](Battle& b) {
             Place(b, "1.2.6", kA);
             b.m_clock.m_phase = kDefensiveFirePhase;
         }},
        {"Cannot move units from other side", [](Battle& b) { Place(b, "2.2", kA); }},
        {"Cannot move units to non-adjacent hex", [](Battle& b) { Place(b, "1.2.6", kA); },
         CHexLocation(2, 0)},
        {"Cannot move into hex containing enemy units",
         [](Battle& b) {
             // The enemy leader is not alone: a second enemy entry stands with him. A hex like
             // this cannot be entered by capture, while a lone leader can be taken.
             Place(b, "1.2.6", kA);
             Place(b, "2.1", kB);
             Place(b, "4", kB);
         }},
        {"Cannot move into hex containing enemy units",
         [](Battle& b) {
             Place(b, "1.1", kA);  // a leader has no strength to capture with
             Place(b, "2.1", kB);
         }},
        {"Cannot move units into blocked hex",
         [](Battle& b) {
             Place(b, "1.2.6", kA);
             fixture::SetTerrain(b.m_map, kB, kBlocked);
         }},
        {"Cannot move units into water hex",
         [](Battle& b) {
             Place(b, "1.2.6", kA);
             fixture::SetTerrain(b.m_map, kB, kWater);
         }},
        {"Other units block exit from bridge",
         [](Battle& b) {
             // Both units are in column and leave along the bridge's direction, so formation and
             // axis are in order. What remains to refuse is that two units are selected where one
             // may leave at a time.
             Place(b, "1.2.6", kA, kFormationFlag);
             Place(b, "1.2.4", kA, kFormationFlag);
             fixture::SetTerrain(b.m_map, kA, kWater);
             b.m_bridges.At(kA.m_column, kA.m_row).m_direction = 1;
         },
         kB,
         {1, 2}},
        {"Cannot leave leaders behind in water hexes",
         [](Battle& b) {
             // The selection is the default of the top unit alone, so the leader below it would be
             // left on the water.
             Place(b, "1.2.2.1", kA, kAboardFlag);
             Place(b, "1.1", kA);
             fixture::SetTerrain(b.m_map, kA, kWater);
         }},
    };
}

// Refusals for stacking, zones of control, the map's edge and the units' state.
std::vector<RefusalCase> StateRefusals() {
    const CHexLocation enemyFront(3, 2);  // its front (16 and 32) covers both A and B
    // Later rows have to pass stacking and zones first. The allowance row, for example, is a
    // column with 3 points used: 2 more for Clear ground make 5, above its 4. The row that leaves
    // the map starts at the top edge instead of at A.
    return {
        {"Movement exceeds maximum stacking limitation",
         [](Battle& b) {
             Place(b, "1.2.3", kA);
             Place(b, "1.2.6", kB);
         }},
        {"Movement exceeds maximum counter limitation",
         [](Battle& b) {
             Place(b, "1.2.5", kA);
             // Four counters already stand in the target hex, which is the most it takes, so the
             // arriving unit would be the fifth. Their strength stays low enough for the stacking
             // check before this one to pass.
             for (const char* path : {"1.2.7", "1.2.10", "1.3", "3"}) {
                 Place(b, path, kB);
             }
         }},
        {"Cannot move units from enemy ZOC to enemy ZOC",
         [enemyFront](Battle& b) {
             Place(b, "1.2.6", kA);
             Place(b, "2.2", enemyFront, 0, 16);
         }},
        {"Cannot move off map",
         [](Battle& b) { Place(b, "1.2.6", CHexLocation(2, 0)); },
         CHexLocation(2, -1),
         {1},
         CHexLocation(2, 0)},
        {"Unit that has fired cannot move", [](Battle& b) { Place(b, "1.2.6", kA, kFiredFlag); }},
        {"Unit that has meleed cannot move", [](Battle& b) { Place(b, "1.2.6", kA, kMeleedFlag); }},
        {"Fixed unit cannot move", [](Battle& b) { Place(b, "1.2.6", kA, kFixedFlag); }},
        {"Unit is not allowed to make requested move",
         [](Battle& b) { Place(b, "1.2.7", kA); }},  // unlimbered artillery
        {"Movement allowance exceeded",
         [](Battle& b) { Place(b, "1.2.6", kA, kFormationFlag)->m_movementUsed = 3; }},
        {"Routed unit cannot move closer to enemy",
         [](Battle& b) {
             // The enemy at (2, 0) is 2 hexes from A and 1 from B, so the step up brings the
             // routed unit closer.
             Place(b, "1.2.6", kA, kRoutedFlag);
             Place(b, "2.2", CHexLocation(2, 0));
         }},
        {"Cannot move supply unit into hex with another supply unit",
         [](Battle& b) {
             Place(b, "3", kA);
             Place(b, "3", kB);
         }},
    };
}

}  // namespace

TEST(BattleMovementTest, RefusalsInTheirOrder) {
    std::vector<RefusalCase> cases = HexRefusals();
    // The two tables are joined in the order in which the checks run, those for the hex first and
    // those for the units' state after them.
    for (RefusalCase& c : StateRefusals()) {
        cases.push_back(std::move(c));
    }
    for (const RefusalCase& c : cases) {
        // Each row gets its own battle, since a set-up changes terrain, clock or rules that would
        // leak into the next one.
        auto battle = NewBattle();
        c.setUp(*battle);
        const std::string before = fixture::HexText(*battle, c.from);
        EXPECT_EQ(Move(*battle, c.from, c.to, c.selection), c.text) << c.text;
        // The refusal is kept in the battle as well as returned, and both have to say the same.
        EXPECT_EQ(battle->GetRefusal(), std::string(c.text));
        EXPECT_EQ(fixture::HexText(*battle, c.from), before) << "a refusal changes nothing";
    }
}

// The same units and facing that give the refusal from zone to zone in the table above. The
// optional rule alone turns it into a legal move.
TEST(BattleMovementTest, WeakZonesOfControlAllowZoneToZone) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", kA);
    Place(*battle, "2.2", CHexLocation(3, 2), 0, 16);
    battle->m_optionalRules |= kWeakZocRule;
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "");
}

TEST(BattleMovementTest, SelectionLimitShortensTheCountSilently) {
    auto battle = NewBattle();
    Place(*battle, "1.1", kA);
    Place(*battle, "1.2.6", kA);  // 600
    Place(*battle, "1.2.3", kA);  // 500 would make 1100
    CSelection selection = {1, 2, 3};
    CText capture;
    EXPECT_EQ(battle->MoveUnits(2, 2, 2, 1, selection, capture), "");
    // The selection is passed by reference and comes back shortened. The leader adds no men, the
    // first unit brings 600, and the next 500 would make 1100, so the third position is dropped
    // without a refusal.
    EXPECT_EQ(selection, (CSelection{1, 2}));
    EXPECT_EQ(CountEntries(*battle, kB), 2);
    EXPECT_EQ(battle->GetStack(2, 2)->GetName(), "Light Rifles");

    // Five small counters: the fifth stays. Two wagons: the second stays.
    auto counters = NewBattle();
    for (const char* path : {"1.2.5", "1.2.4", "1.2.7", "1.2.10", "1.2.8"}) {
        Place(*counters, path, kA, kFormationFlag);
    }
    selection = {1, 2, 3, 4, 5};
    counters->LimitSelection(2, 2, selection);
    EXPECT_EQ(selection, (CSelection{1, 2, 3, 4}));
    Place(*counters, "3", kA);
    Place(*counters, "3", kA);
    // The limit works through the selection in its given order, not in stack order. The first
    // wagon and the infantry unit are accepted, and the second wagon is dropped because one wagon
    // has been taken, not because of the counter limit.
    selection = {6, 1, 7};
    counters->LimitSelection(2, 2, selection);
    EXPECT_EQ(selection, (CSelection{6, 1}));
}

TEST(BattleMovementTest, StaleOrRepeatedPositionsAreRefused) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", kA);
    Place(*battle, "1.2.4", kA);
    // With two entries in the hex, {1, 1} repeats a position, {3} is past the end, and {0, 2}
    // names the bottom entry twice, since 0 stands for it. Turning and removal refuse them with
    // the same text as a move.
    for (const CSelection& selection :
         {CSelection{1, 1}, CSelection{3}, CSelection{0, 2}, CSelection{-1}}) {
        EXPECT_EQ(Move(*battle, kA, kB, selection), "Unit is not allowed to make requested move");
        EXPECT_EQ(battle->TurnClockwise(2, 2, selection),
                  "Unit is not allowed to make requested move");
        EXPECT_EQ(battle->RemoveFromMap(2, 2, selection),
                  "Unit is not allowed to make requested move");
    }
    EXPECT_EQ(CountEntries(*battle, kA), 2);
    // The bottom entry is the one placed last, the Grenadiers, so Place adds below what already
    // stands in the hex.
    EXPECT_EQ(Move(*battle, kA, kB, {0}), "") << "position 0 is the bottom entry";
    EXPECT_EQ(battle->GetStack(2, 1)->GetName(), "Grenadiers");
}

TEST(BattleMovementTest, CostByEntryKindOverEveryTerrain) {
    auto battle = NewBattle();
    struct Kind {
        const char* name;
        const char* path;
        std::uint32_t flags;
        int kind;  // -1: never moves over land
    };
    // The last column picks the column of the cost table. Extended order pays like a column, and
    // so does a leader on foot; dismounted cavalry pays like a line. Guns and unlimbered artillery
    // have no column there.
    const Kind kinds[] = {
        {"line infantry", "1.2.6", 0, 0},
        {"column infantry", "1.2.6", kFormationFlag, 1},
        {"extended order", "1.2.3", kExtendedOrderFlag, 1},
        {"mounted cavalry", "1.2.9", kFormationFlag, 2},
        {"dismounted cavalry", "1.2.9", 0, 0},
        {"limbered artillery", "1.2.7", kFormationFlag, 3},
        {"limbered horse artillery", "1.2.10", kFormationFlag, 3},
        {"unlimbered artillery", "1.2.7", 0, -1},
        {"wagon", "3", kFormationFlag, 4},
        {"leader on foot", "1.1", 0, 1},
        {"mounted leader", "1.1", kFormationFlag, 2},
        {"gun", "1.3", 0, -1},
    };
    for (int terrain = kClear; terrain < kTerrainCount; ++terrain) {
        fixture::SetTerrain(battle->m_map, kB, terrain);
        for (const Kind& k : kinds) {
            CStackEntry entry = fixture::Entry(battle->m_oob, k.path);
            entry.m_flags = k.flags;
            // A cost of 0 does not mean free movement: it says that this entry cannot enter. Kinds
            // that do not move over land are therefore expected to give 0 for every terrain.
            const int expected = k.kind < 0 ? 0 : kTerrainCosts[terrain][k.kind];
            EXPECT_EQ(Cost(*battle, entry, kA, kB), expected) << k.name << " into " << terrain;
        }
    }
}

TEST(BattleMovementTest, HexsideFeaturesElevationAndBreastworks) {
    auto battle = NewBattle();
    CStackEntry column = fixture::Entry(battle->m_oob, "1.2.6", 1, kFormationFlag);
    CStackEntry mounted = fixture::Entry(battle->m_oob, "1.2.9", 1, kFormationFlag);
    CStackEntry limbered = fixture::Entry(battle->m_oob, "1.2.7", 1, kFormationFlag);
    CStackEntry line = fixture::Entry(battle->m_oob, "1.2.6");
    const CHexDirection up = CHexDirection::kTop;
    // Called before each group of checks, because features, elevation and breastworks would
    // otherwise add up from one to the next.
    const auto reset = [&] { ClearHexes(*battle); };
    struct Case {
        const char* name;
        int feature;
        const CStackEntry* entry;
        int expected;
    };
    // Two movers: never a road move. Clear costs 2 for a column, 3 mounted, 4 limbered.
    const Case cases[] = {
        {"fence", kFence, &column, 2 + 1},
        {"fence stops guns", kFence, &limbered, 0},
        {"a stone wall stops horses, not cheapens", kStone, &mounted, 0},
        {"stream", kStream, &mounted, 3 + 2},
        {"creek with a road, two movers", kCreek, &column, 2 + 2},
        {"creek with a road, line", kCreek, &line, 0},
    };
    for (const Case& c : cases) {
        reset();
        fixture::SetHexside(battle->m_map, 2, 2, up, c.feature);
        if (c.feature == kCreek) {
            // The road is added to the creek on the same hexside, where both remain set. It opens
            // the crossing to a column, which pays 2 for the ground and 2 for the hexside, but not
            // to a line.
            fixture::SetHexside(battle->m_map, 2, 2, up, kRoad);
        }
        EXPECT_EQ(Cost(*battle, *c.entry, kA, kB, 2), c.expected) << c.name;
    }
    reset();
    fixture::SetHexside(battle->m_map, 2, 2, up, kCreek);
    EXPECT_EQ(Cost(*battle, column, kA, kB), 0) << "a creek crossing without road or trail";
    battle->m_winter = true;
    EXPECT_EQ(Cost(*battle, column, kA, kB), 2) << "frozen";
    EXPECT_EQ(Cost(*battle, line, kA, kB), 1) << "a line crosses a frozen creek";
    // The creek set before is still on this hexside. In winter neither it nor the stream counts,
    // so the mounted unit pays just the 3 of Clear ground.
    fixture::SetHexside(battle->m_map, 2, 2, up, kStream);
    EXPECT_EQ(Cost(*battle, mounted, kA, kB), 3) << "and a frozen stream costs nothing";

    reset();
    // The embankment is recorded in the entered hex, on its side facing the mover, instead of in
    // the hex left. The cost has to take in both halves of the hexside.
    battle->m_map.GetHexForEdit(2, 1)->SetFeature(CHexDirection::kBottom, kEmbank);
    EXPECT_EQ(Cost(*battle, column, kA, kB, 2), 2 + 1) << "embankment on the far side";
    // The embankment from the step before is still there, so the expected sum is 2 for the ground,
    // 1 for the embankment and 1 for the breastworks.
    battle->m_breastworks.At(2, 2) = CHexDirection::kTop;
    EXPECT_EQ(Cost(*battle, column, kA, kB, 2), 2 + 1 + 1) << "breastworks";

    reset();
    battle->m_map.GetHexForEdit(2, 1)->m_elevation = 2;
    EXPECT_EQ(Cost(*battle, column, kA, kB, 2), 2 + 2 * 1);
    EXPECT_EQ(Cost(*battle, mounted, kA, kB, 2), 3 + 2 * 2);
    // Level the target again and raise the start, which turns the climb into a descent of 3. Half
    // of 3 is truncated to 1, so the column pays 2 + 1 = 3.
    battle->m_map.GetHexForEdit(2, 1)->m_elevation = 0;
    battle->m_map.GetHexForEdit(2, 2)->m_elevation = 3;
    EXPECT_EQ(Cost(*battle, column, kA, kB, 2), 2 + 3 / 2) << "downhill costs half, truncated";
}

// A road move depends on the link between the hexes, on at most one combat unit moving, and on a
// target hex without units. It replaces the cost of the terrain instead of adding to it, which
// lets guns through a wood they could not enter otherwise.
TEST(BattleMovementTest, RoadTrailAndBridgeMoves) {
    auto battle = NewBattle();
    CStackEntry column = fixture::Entry(battle->m_oob, "1.2.6", 1, kFormationFlag);
    CStackEntry limbered = fixture::Entry(battle->m_oob, "1.2.7", 1, kFormationFlag);
    CStackEntry line = fixture::Entry(battle->m_oob, "1.2.6");
    fixture::SetTerrain(battle->m_map, kB, kForest);
    fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kTop, kRoad);
    EXPECT_TRUE(battle->IsRoadMove(2, 2, 2, 1, 1));
    EXPECT_TRUE(battle->IsRoadMove(2, 2, 2, 1, 0)) << "leaders alone";
    EXPECT_FALSE(battle->IsRoadMove(2, 2, 2, 1, 2)) << "two units march as a stack";
    EXPECT_EQ(Cost(*battle, column, kA, kB, 1), 1);
    EXPECT_EQ(Cost(*battle, limbered, kA, kB, 1), 1) << "guns pass the wood by road";
    EXPECT_EQ(Cost(*battle, column, kA, kB, 2), 2) << "two units pay the wood";
    EXPECT_EQ(Cost(*battle, line, kA, kB, 1), 3) << "a line ignores the road";
    Place(*battle, "1.2.4", kB);
    EXPECT_FALSE(battle->IsRoadMove(2, 2, 2, 1, 1)) << "a road move enters a hex without units";

    ClearHexes(*battle);
    fixture::SetTerrain(battle->m_map, kB, kRough);
    fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kTop, kTrail);
    EXPECT_EQ(Cost(*battle, column, kA, kB, 1), 2) << "the trail, not the rough ground";
    // The trail from the step before still crosses into the hex. With water beyond it the crossing
    // counts as a ford: 2 for the trail and 1 for the stream.
    fixture::SetTerrain(battle->m_map, kB, kWater);
    EXPECT_EQ(Cost(*battle, column, kA, kB, 1), 2 + 1) << "a ford adds the stream cost";
    EXPECT_EQ(Cost(*battle, line, kA, kB, 1), 0) << "only formed units use a ford";

    ClearHexes(*battle);
    fixture::SetTerrain(battle->m_map, kB, kWater);
    // A bridge stores one end of its axis, but it serves both directions. Moving up from A enters
    // the hex through its bottom side, so this axis fits. The axis set further down runs from
    // upper right to lower left and does not.
    battle->m_bridges.At(2, 1).m_direction = CHexDirection::kBottom;  // axis 8-1
    EXPECT_TRUE(battle->IsRoadMove(2, 2, 2, 1, 1));
    EXPECT_EQ(Cost(*battle, column, kA, kB, 1), 2) << "along the bridge's axis: the trail cost";
    battle->m_bridges.At(2, 1).m_direction = CHexDirection::kUpperRight;
    EXPECT_FALSE(battle->IsRoadMove(2, 2, 2, 1, 1));
    EXPECT_EQ(Cost(*battle, column, kA, kB, 1), 0);

    // The bridge still points the wrong way here. Ice makes it irrelevant: the hex is entered as
    // Clear ground, at 1 point for a line.
    battle->m_winter = true;
    EXPECT_EQ(Cost(*battle, line, kA, kB, 1), 1) << "ice is Clear for every kind";
}

// The column pays 3 for marsh and 2 for the climb, 5 in all against an allowance of 4. A unit with
// no points used may still make the move and goes over its allowance. The next step finds points
// used and is refused.
TEST(BattleMovementTest, AFirstMoveIsAlwaysAllowed) {
    auto battle = NewBattle();
    fixture::SetTerrain(battle->m_map, kB, kMarsh);
    battle->m_map.GetHexForEdit(2, 1)->m_elevation = 2;
    Place(*battle, "1.2.6", kA, kFormationFlag);
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "");
    EXPECT_EQ(battle->GetStack(2, 1)->m_movementUsed, 3 + 2) << "above the allowance of 4";
    EXPECT_EQ(Move(*battle, kB, CHexLocation(2, 0), {1}), "Movement allowance exceeded");
}

TEST(BattleMovementTest, LinesAreDisruptedByTerrainNightAndTheOptionalRoll) {
    auto battle = NewBattle();
    fixture::SetTerrain(battle->m_map, kB, kMarsh);
    Place(*battle, "1.2.6", kA);
    Place(*battle, "1.2.4", kA, kFormationFlag);
    ASSERT_EQ(Move(*battle, kA, kB, {1, 2}), "");
    EXPECT_TRUE(battle->GetStack(2, 1)->HasFlags(kDisruptedFlag)) << "line into marsh";
    EXPECT_FALSE(battle->GetStack(2, 1)->m_next->HasFlags(kDisruptedFlag)) << "column";

    battle = NewBattle();
    Place(*battle, "1.2.6", kA);
    // A known seed is set so that a draw during the move would show as a changed seed. The move
    // itself should take no random number.
    SetRandomSeed(77);
    ASSERT_EQ(Move(*battle, kA, kB, {1}), "");
    EXPECT_FALSE(battle->GetStack(2, 1)->HasFlags(kDisruptedFlag));
    EXPECT_EQ(GlobalRandom().GetSeed(), 77) << "no roll without the optional rule";
    SetTime(*battle, 22, 0);
    ASSERT_EQ(Move(*battle, kB, CHexLocation(2, 0), {1}), "");
    EXPECT_TRUE(battle->GetStack(2, 0)->HasFlags(kDisruptedFlag)) << "a line moving at night";

    // The roll: side value 10, quality 3 adds 10, a stone wall 20: disrupted when 40 > 100 r.
    for (int seed = 1; seed < 40; ++seed) {
        battle = NewBattle();
        battle->m_optionalRules |= kLineMovementDisruptionRule;
        fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kTop, kStone);
        Place(*battle, "1.2.6", kA);
        // A separate generator with the same seed tells what the move's first draw will be, so the
        // outcome is known before the order is given.
        CRandom probe(seed);
        // A draw of 0.39 gives 40 > 39 and disrupts the line, while 0.41 does not.
        const bool expected = 40 > probe.Next() * 100.0;
        SetRandomSeed(seed);
        ASSERT_EQ(Move(*battle, kA, kB, {1}), "");
        EXPECT_EQ(battle->GetStack(2, 1)->HasFlags(kDisruptedFlag), expected) << seed;
    }
}

// The roll's value by the unit's quality, the terrain entered and the hexside crossed. For each
// value, a seed whose first draw lies just below value / 100 disrupts and one just above does
// not, so a value that is wrong by 4 or more shows.
TEST(BattleMovementTest, TheLineDisruptionValue) {
    // Searches for a seed whose first draw falls into the half-open range from low to high. It
    // returns 0 when none is found, which the caller takes as a failed test.
    const auto seedDrawingIn = [](double low, double high) {
        for (int seed = 1; seed < 100000; ++seed) {
            const double draw = CRandom(seed).Next();
            if (draw >= low && draw < high) {
                return seed;
            }
        }
        return 0;
    };
    struct Case {
        const char* name;
        int quality;
        int terrain;
        int feature;  // on the hexside crossed, -1 none
        bool beyond;  // the Embank on the entered hex's side of it
        int value;    // side 0's 10, the quality's share, less the terrain, plus the hexside
    };
    // The rows isolate one term at a time. The share of the quality falls from 30 at 1 to 10 at 3
    // and -10 at 6, and 0 gives no share. An orchard takes off 10 and a forest 30; a fence adds 10
    // and an embankment 30, on whichever side of the hexside it lies.
    const Case cases[] = {
        {"quality 0", 0, kClear, -1, false, 10},
        {"quality 1", 1, kClear, -1, false, 40},
        {"quality 2", 2, kClear, -1, false, 30},
        {"quality 4", 4, kClear, -1, false, 10},
        {"quality 5", 5, kClear, -1, false, 5},
        {"quality 6", 6, kClear, -1, false, 0},
        {"quality 9 counts as 6", 9, kClear, -1, false, 0},
        {"into an orchard", 1, kOrchard, -1, false, 30},
        {"into a forest", 1, kForest, -1, false, 10},
        {"over a fence", 3, kClear, kFence, false, 30},
        {"down an embankment", 3, kClear, kEmbank, false, 50},
        {"up an embankment", 3, kClear, kEmbank, true, 50},
    };
    for (const Case& c : cases) {
        for (const bool below : {true, false}) {
            if (below && c.value <= 0) {
                continue;  // no draw lies below 0
            }
            auto battle = NewBattle();
            battle->m_optionalRules |= kLineMovementDisruptionRule;
            // The quality is changed in this battle's own order of battle before the unit is
            // placed. The next pass builds a new battle and starts from the file's value.
            static_cast<CUnit*>(battle->m_oob.FindByPath("1.2.6"))->m_quality = c.quality;
            fixture::SetTerrain(battle->m_map, kB, c.terrain);
            if (c.beyond) {
                battle->m_map.GetHexForEdit(2, 1)->SetFeature(CHexDirection::kBottom, c.feature);
            } else if (c.feature >= 0) {
                fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kTop, c.feature);
            }
            Place(*battle, "1.2.6", kA);
            const double edge = c.value / 100.0;
            // For a value of 40 the seed draws from 0.36 up to 0.40 to disrupt, or from 0.40 up to
            // 0.44 to leave the line in order. The edge itself belongs to the upper range, as the
            // rule needs the value to be strictly greater.
            const int seed =
                below ? seedDrawingIn(edge - 0.04, edge) : seedDrawingIn(edge, edge + 0.04);
            ASSERT_NE(seed, 0);
            SetRandomSeed(seed);
            ASSERT_EQ(Move(*battle, kA, kB, {1}), "") << c.name;
            EXPECT_EQ(battle->GetStack(2, 1)->HasFlags(kDisruptedFlag), below)
                << c.name << (below ? ", a draw just below" : ", a draw just above");
        }
    }
}

TEST(BattleMovementTest, EnteringAVisibleZoneOfControlStopsTheMove) {
    auto battle = NewBattle();
    const CHexLocation start(2, 3);
    Place(*battle, "1.2.6", start);
    Place(*battle, "1.1", start);
    // The enemy faces lower left, so its zone covers A but not the starting hex. The first step is
    // therefore an entry into the zone and not a move from one zone to another.
    Place(*battle, "2.2", CHexLocation(3, 2), 0, 16);
    ASSERT_EQ(Move(*battle, start, kA, {1, 2}), "");
    // The line paid 1 point for Clear ground, but entering the zone raises its points used to the
    // full allowance of 4. No further step is possible in this phase.
    EXPECT_EQ(battle->GetStack(2, 2)->m_movementUsed, 4);
    EXPECT_EQ(battle->GetStack(2, 2)->m_next->m_movementUsed, 8) << "a mounted leader stops too";

    battle = NewBattle();
    Place(*battle, "1.2.6", start);
    Place(*battle, "2.2", CHexLocation(3, 2), 0, 16);
    // Hiding changes just one of the two zone rules. The unit is not stopped on entering and keeps
    // its other points, yet the next step is still refused, because the zone-to-zone check counts
    // the hidden enemy.
    battle->m_hidden.Append(CHexLocation(3, 2));
    ASSERT_EQ(Move(*battle, start, kA, {1}), "");
    EXPECT_EQ(battle->GetStack(2, 2)->m_movementUsed, 1) << "a hidden enemy does not stop it";
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Cannot move units from enemy ZOC to enemy ZOC");
}

TEST(BattleMovementTest, AMoveSpotsTheEnemiesNextToItUnderFogOfWar) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", CHexLocation(2, 3));
    Place(*battle, "2.2", CHexLocation(3, 2), 0, 1);  // facing away from A and B
    ASSERT_EQ(Move(*battle, CHexLocation(2, 3), kA, {1}), "");
    EXPECT_EQ(battle->m_seen[0].At(3, 2), 0) << "without fog of war nothing is marked";
    // The fog flag is set for side 1, and what side 0 has spotted is kept under index 0. The enemy
    // faces away, so its zone neither stops the unit at A nor forbids the second step.
    battle->m_fog[1] = true;
    ASSERT_EQ(Move(*battle, kA, kB, {1}), "");
    EXPECT_EQ(battle->m_seen[0].At(3, 2), 1);
}

TEST(BattleMovementTest, LoneEnemyLeadersAreCaptured) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", kA);
    Place(*battle, "2.1", kB);
    // Worth 5 points and held by side 1, so that the capture also has to pass the objective to the
    // side moving in.
    battle->m_objectives.At(2, 1) = CObjective{5, 1};
    CSelection selection = {1};
    CText capture;
    ASSERT_EQ(battle->MoveUnits(2, 2, 2, 1, selection, capture), "");
    EXPECT_EQ(capture, "*** Captured units ***\nChief Gamma\n");
    ASSERT_EQ(battle->m_losses.GetCount(), 1U);
    EXPECT_EQ(battle->m_losses.GetFirst()->m_fate, kCaptured);
    EXPECT_EQ(battle->m_losses.GetFirst()->m_hex, kB);
    // The captured leader is off the map and in the list of losses, with his fate and the hex
    // where he was taken. The unit stands there alone.
    EXPECT_EQ(CountEntries(*battle, kB), 1);
    EXPECT_EQ(battle->GetOccupyingSide(2, 1), 0);
    EXPECT_EQ(battle->m_objectives.At(2, 1).m_owner, 0);
    ASSERT_EQ(Move(*battle, kB, CHexLocation(2, 0), {1}), "");
    // The text from the earlier capture is still in the variable that is passed in. The order has
    // to empty it even when nobody is taken.
    EXPECT_EQ(battle->MoveUnits(2, 0, 3, 0, selection, capture), "");
    EXPECT_EQ(capture, "") << "no capture, no text";
}

// A gun on a water hex moves as a boat, with rules of its own: both hexes must be water, a bridge
// in the target blocks it, a step costs 1 point and the allowance is 6. On land or in frozen water
// it cannot move.
TEST(BattleMovementTest, BoatsMoveFromWaterToWater) {
    auto battle = NewBattle();
    for (CHexLocation hex : {kA, kB, CHexLocation(2, 0)}) {
        fixture::SetTerrain(battle->m_map, hex, kWater);
    }
    Place(*battle, "1.3", kA);
    EXPECT_EQ(Move(*battle, kA, CHexLocation(3, 2), {1}),
              "Must move boat units from one water hex to another");
    battle->m_bridges.At(2, 1).m_direction = 2;
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Boats cannot move under bridges");
    battle->m_bridges.At(2, 1).m_direction = CHexDirection::kNone;
    const std::string before = fixture::HexText(*battle, kA);
    ASSERT_EQ(Move(*battle, kA, kB, {1}), "");
    EXPECT_EQ(battle->GetStack(2, 1)->m_movementUsed, 1);
    EXPECT_EQ(battle->GetTrail(2, 2), CHexDirection::kTop);
    // The undo brings back the stack of both hexes as well as the points used. The entries are
    // fetched again from the map afterwards, not through older pointers.
    battle->RestoreSavedHexes();
    EXPECT_EQ(fixture::HexText(*battle, kA), before) << "the undo gives the point back";
    battle->ClearUndo();

    battle->GetStack(2, 2)->m_movementUsed = 6;
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Movement allowance exceeded");
    battle->GetStack(2, 2)->m_movementUsed = 0;
    battle->GetStack(2, 2)->m_flags = kFixedFlag;
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Fixed unit cannot move");

    battle = NewBattle();
    Place(*battle, "1.3", kA);
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Unit cannot move") << "a boat on land";
    fixture::SetTerrain(battle->m_map, kA, kWater);
    fixture::SetTerrain(battle->m_map, kB, kWater);
    battle->m_winter = true;
    EXPECT_EQ(Move(*battle, kA, kB, {1}), "Unit cannot move") << "frozen in";
}

TEST(BattleMovementTest, RoutedUnitsMaySidestepButNotCloseIn) {
    auto battle = NewBattle();
    const CHexLocation enemy(6, 2);
    const CHexLocation start(3, 2);
    Place(*battle, "2.2", enemy);
    Place(*battle, "1.2.6", start, kRoutedFlag);
    const int distance = HexDistance(start, enemy);
    ASSERT_EQ(battle->GetNearestEnemyDistance(3, 2, 0), distance);
    // The six neighbours cover steps toward, along and away from the enemy, which is 3 hexes off.
    // A step that keeps the distance is allowed; one that shortens it is not.
    for (int d : kDirections) {
        const CHexLocation next = NeighbourOf(start, d);
        const int nextDistance = HexDistance(next, enemy);
        CSelection selection = {1};
        EXPECT_EQ(battle->CanMoveUnits(3, 2, next.m_column, next.m_row, selection),
                  nextDistance >= distance)
            << d;
    }
    battle->m_hidden.Append(enemy);
    EXPECT_EQ(battle->GetNearestEnemyDistance(3, 2, 0), 7) << "a hidden enemy is not seen";
}

TEST(BattleMovementTest, NearestEnemyDistanceIsAtMostSeven) {
    // Built by hand, as the usual 6 rows are too few for a distance of 10 from corner to corner.
    auto battle = std::make_unique<Battle>();
    const std::string row(8, ' ');
    ASSERT_TRUE(fixture::LoadBattle(*battle, "far", {row, row, row, row, row, row, row, row},
                                    "movement.pdt"));
    Place(*battle, "2.2", CHexLocation(7, 7));
    ASSERT_EQ(HexDistance(0, 0, 7, 7), 10);
    // The value 7 means that no visible enemy stands closer than 7. It is also the answer when
    // there is none in reach, so it must not be read as an exact distance.
    EXPECT_EQ(battle->GetNearestEnemyDistance(0, 0, 0), 7) << "a corner of the box";
    EXPECT_EQ(battle->GetNearestEnemyDistance(0, 0, 1), 7) << "own units";
    Place(*battle, "2.2", CHexLocation(3, 0));
    EXPECT_EQ(battle->GetNearestEnemyDistance(0, 0, 0), 3);
}

TEST(BattleMovementTest, ExitHexesAndRemoval) {
    auto battle = NewBattle();
    EXPECT_TRUE(battle->IsExitHex(0, 3)) << "on the edge";
    EXPECT_FALSE(battle->IsExitHex(3, 3));
    EXPECT_FALSE(battle->IsExitHex(-1, 3));
    // The hex lies in the middle of the map, so it becomes an exit just through its blocked
    // neighbour on the upper right. The creek and then the road are put on that same hexside.
    fixture::SetTerrain(battle->m_map, CHexLocation(3, 2), kBlocked);
    EXPECT_TRUE(battle->IsExitHex(2, 2)) << "next to Blocked terrain";
    fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kUpperRight, kCreek);
    EXPECT_FALSE(battle->IsExitHex(2, 2)) << "a creek closes it";
    fixture::SetHexside(battle->m_map, 2, 2, CHexDirection::kUpperRight, kRoad);
    EXPECT_TRUE(battle->IsExitHex(2, 2)) << "a road leads out over the creek";

    const CHexLocation exit(0, 3);
    // A value of -1 marks the objective as one that collects points from the units leaving there.
    // The total is stored as a negative number, so removal makes it smaller.
    battle->m_objectives.At(0, 3) = CObjective{-1, 0};
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {}), "No units have been selected to remove");
    Place(*battle, "1.2.6", exit);
    Place(*battle, "1.2.7", exit);
    battle->m_clock.m_phase = kMeleePhase;
    // The refusals are tried from the general to the particular: selection, phase, side, exit hex,
    // then the state of the units. Each condition is put right before the next is tested.
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {1}), "Cannot remove units unless in Movement Phase");
    battle->m_clock.m_phase = kMovementPhase;
    battle->m_clock.m_side = 1;
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {1}), "Cannot remove units from other side");
    battle->m_clock.m_side = 0;
    Place(*battle, "1.2.6", CHexLocation(5, 3));
    EXPECT_EQ(battle->RemoveFromMap(5, 3, {1}), "Units are not on a valid exit hex");
    // One unit that may not leave refuses the whole selection. The infantry on top is held back
    // too and is still there for the next order.
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {1, 2}),
              "Unlimbered artillery cannot be removed from map");
    battle->GetStack(0, 3)->SetFlags(kFixedFlag);
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {1}), "Fixed unit cannot be removed");
    battle->GetStack(0, 3)->ClearFlags(kFixedFlag);
    EXPECT_EQ(battle->RemoveFromMap(0, 3, {1}), "");
    EXPECT_EQ(battle->m_removed.GetCount(), 1U);
    // The 600 men are worth 600 x 10 / 25 = 240 points, so the value goes from -1 to -241.
    EXPECT_EQ(battle->m_objectives.At(0, 3).m_value, -1 - 600 * 10 / 25);
    EXPECT_EQ(battle->GetStack(0, 3)->GetName(), "Foot Battery");
}

TEST(BattleMovementTest, ReinforcementsArriveWithTheirProtection) {
    auto battle = NewBattle();
    const CHexLocation entry(3, 3);
    // Enemies stand in the entry hex, 2 hexes away and 3 hexes away. With a protection of 3, the
    // first is cleared out, the second routs because its distance is below 3, and the third is
    // left alone.
    Place(*battle, "2.2", entry);
    Place(*battle, "2.2", CHexLocation(5, 3));  // distance 2: routs
    Place(*battle, "2.1", CHexLocation(5, 3));
    Place(*battle, "2.2", CHexLocation(6, 3));  // distance 3: stays
    CUnitGroup group;
    group.m_hex = entry;
    group.m_protection = 3;
    for (const char* path : {"1.2.1", "1.2.6", "1.2.7"}) {
        AppendStackEntry(group.m_entries, fixture::Entry(battle->m_oob, path));
    }
    CHexList redraw;
    EXPECT_EQ(battle->PlaceUnit(group, redraw), "");
    EXPECT_EQ(battle->GetOccupyingSide(3, 3), 0) << "the entry hex was emptied first";
    EXPECT_EQ(CountEntries(*battle, entry), 3);
    const CStackEntry* routed = battle->GetStack(5, 3);
    EXPECT_TRUE(routed->HasFlags(kRoutedFlag));
    EXPECT_FALSE(routed->m_next->HasFlags(kRoutedFlag)) << "leaders do not rout";
    EXPECT_FALSE(battle->GetStack(6, 3)->HasFlags(kRoutedFlag));
    EXPECT_TRUE(redraw.Contains(CHexLocation(5, 3)));
    EXPECT_FALSE(redraw.Contains(CHexLocation(6, 3)));
    EXPECT_EQ(battle->m_artilleryAmmunition[0], 6) << "the battery brings its supply";
    // New arrivals begin with no points used and in column, ready to move. Guns are the exception,
    // as they have no formation to take up.
    for (const CStackEntry* e = battle->GetStack(3, 3); e; e = e->m_next) {
        EXPECT_EQ(e->m_movementUsed, 0);
        EXPECT_EQ(e->IsGun() || e->HasFlags(kFormationFlag), true);
    }
    // The next group in the same hex starts with what the first spent: 2 for each of its two
    // combat units (the Clear cost of a column).
    CUnitGroup next;
    next.m_hex = entry;
    AppendStackEntry(next.m_entries, fixture::Entry(battle->m_oob, "1.2.4"));
    EXPECT_EQ(battle->PlaceUnit(next, redraw), "");
    // Three entries came with the first group, so the new unit is the fourth in the stack. Its two
    // predecessors that count, the infantry and the battery, spent 2 points each; the leader adds
    // nothing.
    EXPECT_EQ(battle->GetStack(3, 3)->m_next->m_next->m_next->m_movementUsed, 4);

    battle = NewBattle();
    Place(*battle, "2.2", entry);
    fixture::SetHexside(battle->m_map, 3, 3, CHexDirection::kTop, kRoad);
    // The group is filled again from the new battle, because the battle that supplied its first
    // entries has just been replaced.
    group.m_entries.RemoveAll();
    for (const char* path : {"1.2.1", "1.2.6", "1.2.7"}) {
        AppendStackEntry(group.m_entries, fixture::Entry(battle->m_oob, path));
    }
    // Without protection the enemy is not cleared out, and the group cannot be placed until the
    // hex is emptied by other means.
    group.m_protection = 0;
    EXPECT_EQ(battle->PlaceUnit(group, redraw), "Cannot place unit with enemy units");
    battle->m_stacks.Clear(3, 3);
    EXPECT_EQ(battle->PlaceUnit(group, redraw), "");
    // The hex remembers what the arrivals have spent for groups that follow. The road makes it 1
    // point for each of the two combat units, not the 2 of Clear ground.
    EXPECT_EQ(battle->m_status.At(3, 3) & kArrivalCountMask, 2 * 1) << "arrival by road";
    // A group without a hex is refused even though its units and the battle are in order.
    group.m_hex = CHexLocation::None();
    EXPECT_EQ(battle->PlaceUnit(group, redraw), "Reinforcements have no entry hex on the map");
}

// Turning, about face, formation and extended order.

TEST(BattleMovementTest, TurningSpendsPointsAndTurnsTheSelection) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", kA, 0, 1);               // infantry: 1 a hexside
    Place(*battle, "1.2.9", kA, kFormationFlag, 1);  // mounted: 2
    Place(*battle, "1.2.7", kA, kFormationFlag, 1);  // artillery: 3
    Place(*battle, "1.3", kA, 0, 1);                 // gun: 1
    Place(*battle, "1.1", kA, kFormationFlag, 1);    // leader: free
    Place(*battle, "3", kA, 0, 1);                   // wagon
    // All six entries turn in one order, so the lists below give their points and facings from top
    // to bottom.
    const CSelection all = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(battle->TurnClockwise(2, 2, all), "");
    std::vector<int> used;
    std::vector<int> facings;
    for (const CStackEntry* e = battle->GetStack(2, 2); e; e = e->m_next) {
        used.push_back(e->m_movementUsed);
        facings.push_back(e->m_facing.Get());
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 1, 0, 0}));
    EXPECT_EQ(facings, (std::vector<int>{2, 2, 2, 2, 2, 2}));

    battle = NewBattle();
    Place(*battle, "1.2.6", kA, 0, 1);
    Place(*battle, "1.2.9", kA, kFormationFlag, 1);
    Place(*battle, "1.2.7", kA, kFormationFlag, 1);
    Place(*battle, "1.3", kA, 0, 1);
    Place(*battle, "1.1", kA, kFormationFlag, 1);
    Place(*battle, "3", kA, 0, 1);
    // Two turns are made as one attempt at double the cost. From 1 the facing goes through 32 to
    // 16. The wagon is passed over here, although the single turn above took it along.
    EXPECT_TRUE(battle->TryTurnCounterclockwiseTwice(2, 2, all));
    used.clear();
    facings.clear();
    for (const CStackEntry* e = battle->GetStack(2, 2); e; e = e->m_next) {
        used.push_back(e->m_movementUsed);
        facings.push_back(e->m_facing.Get());
    }
    EXPECT_EQ(used, (std::vector<int>{2, 4, 6, 2, 0, 0}));
    EXPECT_EQ(facings, (std::vector<int>{16, 16, 16, 16, 16, 1})) << "the wagon stays";

    battle = NewBattle();
    Place(*battle, "1.2.6", kA, 0, 1);
    // For infantry the about face costs 2 points, less than the 3 that three single turns would
    // cost.
    EXPECT_EQ(battle->AboutFace(2, 2, {1}), "");
    EXPECT_EQ(battle->GetStack(2, 2)->m_facing, CHexDirection::kBottom);
    EXPECT_EQ(battle->GetStack(2, 2)->m_movementUsed, 2);
}

TEST(BattleMovementTest, TurningRefusals) {
    auto battle = NewBattle();
    EXPECT_EQ(battle->TurnClockwise(2, 2, {}), "No units have been selected to change facing");
    EXPECT_EQ(battle->AboutFace(2, 2, {}), "No units have been selected to about face");
    CStackEntry* foot = Place(*battle, "1.2.6", kA);
    // The allowance may be used up exactly but not exceeded: 3 + 1 = 4 passes, and the next point
    // is one too many.
    foot->m_movementUsed = 3;
    EXPECT_EQ(battle->TurnClockwise(2, 2, {1}), "") << "3 + 1 is the allowance";
    EXPECT_EQ(battle->TurnClockwise(2, 2, {1}), "Movement allowance exceeded");
    CStackEntry* battery = Place(*battle, "1.2.7", kA, kFormationFlag);
    // One hexside costs artillery 3 points, and 4 + 3 = 7 is above its allowance of 6.
    battery->m_movementUsed = 4;
    EXPECT_EQ(battle->TurnCounterclockwise(2, 2, {2}), "Movement allowance exceeded")
        << "no exemption for a unit that has not moved";
    battery->m_movementUsed = 0;
    EXPECT_EQ(battle->AboutFace(2, 2, {2}), "") << "about face of 4 within 6";
    // The about face just made left 4 points used, so the check for the double turn looks at 4 + 6
    // = 10.
    EXPECT_FALSE(battle->TryTurnClockwiseTwice(2, 2, {2})) << "4 + 2 x 3 is above 6";
    battery->m_movementUsed = 0;
    battery->SetFlags(kFiredFlag);
    EXPECT_EQ(battle->TurnClockwise(2, 2, {2}), "Unit that has fired cannot move");
    // This assignment replaces the whole set, so the fired mark is gone and the melee refusal can
    // be reached.
    battery->m_flags = kMeleedFlag;
    EXPECT_EQ(battle->TurnClockwise(2, 2, {2}), "Unit that has meleed cannot move");
    battle->m_clock.m_phase = kOffensiveFirePhase;
    EXPECT_EQ(battle->TurnClockwise(2, 2, {1}),
              "Units can change facing only in their Movement Phase");
    battle->m_clock.m_phase = kMovementPhase;
    battle->m_clock.m_side = 1;
    EXPECT_EQ(battle->AboutFace(2, 2, {1}), "Cannot change facing of units from other side");
}

// A cavalry change first adds its cost of 1 and then rescales the points used to the new
// allowance, 8 mounted or 4 on foot. Mounting gives (2 + 1) x 8 / 4 = 6 and dismounting (6 + 1) x
// 4 / 8 = 3, truncated. The share of the move already spent stays about the same.
TEST(BattleMovementTest, FormationChangesAndTheirRefusals) {
    auto battle = NewBattle();
    // The cavalry mounts: (2 + 1) x 8 / 4 points used; it dismounts: (6 + 1) x 4 / 8.
    CStackEntry* horse = Place(*battle, "1.2.9", kA);
    horse->m_movementUsed = 2;
    EXPECT_EQ(battle->ChangeFormation(2, 2, {1}), "");
    EXPECT_TRUE(horse->HasFlags(kFormationFlag));
    EXPECT_EQ(horse->m_movementUsed, 6);
    EXPECT_EQ(battle->ChangeFormation(2, 2, {1}), "");
    EXPECT_EQ(horse->m_movementUsed, 3);
    EXPECT_TRUE(horse->HasFlags(kDismountingFlag));

    // Unlimbering: artillery is disrupted at night, not by day.
    for (int hour : {12, 22}) {
        battle = NewBattle();
        SetTime(*battle, hour, 0);
        CStackEntry* battery = Place(*battle, "1.2.7", kA, kFormationFlag);
        EXPECT_EQ(battle->ChangeFormation(2, 2, {1}), "");
        EXPECT_FALSE(battery->HasFlags(kFormationFlag));
        EXPECT_EQ(battery->m_movementUsed, 3);
        EXPECT_EQ(battery->HasFlags(kDisruptedFlag), hour == 22) << hour;
    }

    struct Case {
        const char* text;
        std::function<void(Battle&)> setUp;
    };
    const Case cases[] = {
        {"Cannot change formation of units unless in Movement Phase",
         [](Battle& b) {
             Place(b, "1.2.6", kA);
             b.m_clock.m_phase = kMeleePhase;
         }},
        {"Cannot change formation of units from other side",
         [](Battle& b) { Place(b, "2.2", kA); }},
        {"Cannot change formation of routed unit",
         [](Battle& b) { Place(b, "1.2.6", kA, kRoutedFlag); }},
        {"Infantry can only change formation at beginning of move",
         [](Battle& b) {
             Place(b, "1.2.6", kA)->m_movementUsed = 1;
             // The requirement to change formation before moving comes with phased play. Without
             // that rule, points used matter only through the allowance.
             b.SetOptionalRules(b.m_optionalRules | kPhasedPlayRule);
         }},
        {"Supply wagons cannot change formation", [](Battle& b) { Place(b, "3", kA); }},
        {"Unit cannot change formation", [](Battle& b) { Place(b, "1.3", kA); }},
        {"Ships cannot change formation",
         [](Battle& b) {
             Place(b, "1.3", kA);
             fixture::SetTerrain(b.m_map, kA, kWater);
         }},
        {"Cannot change formation on bridges",
         [](Battle& b) {
             Place(b, "1.2.6", kA);
             fixture::SetTerrain(b.m_map, kA, kWater);
         }},
        {"Movement allowance exceeded",
         [](Battle& b) { Place(b, "1.2.6", kA)->m_movementUsed = 3; }},
        {"Unit that has fired cannot move", [](Battle& b) { Place(b, "1.2.6", kA, kFiredFlag); }},
        {"Unit that has meleed cannot move", [](Battle& b) { Place(b, "1.2.6", kA, kMeleedFlag); }},
    };
    for (const Case& c : cases) {
        battle = NewBattle();
        c.setUp(*battle);
        const std::string before = fixture::HexText(*battle, kA);
        EXPECT_EQ(battle->ChangeFormation(2, 2, {1}), c.text);
        EXPECT_EQ(fixture::HexText(*battle, kA), before) << c.text;
        // A refused order leaves a snapshot behind, though the hex is unchanged. This differs from
        // extended order, where a refusal takes none.
        EXPECT_TRUE(battle->HasSnapshot(2, 2)) << "taken before the checks";
    }
    battle = NewBattle();
    EXPECT_EQ(battle->ChangeFormation(2, 2, {}), "No units have been selected to change formation");
}

TEST(BattleMovementTest, ACavalryRescaleFromNoAllowanceKeepsThePointsUsed) {
    auto battle = NewBattle();
    // Sets the allowance on foot to 0 and the cavalry's change cost to 0. The rescale would then
    // divide by the old allowance of 0, so the points used have to be kept as they are.
    ReadParameters(*battle, {{"4 8 6 6", "0 8 6 6"}, {"2 1 3", "2 0 3"}});
    CStackEntry* horse = Place(*battle, "1.2.9", kA);
    EXPECT_EQ(battle->ChangeFormation(2, 2, {1}), "");
    EXPECT_TRUE(horse->HasFlags(kFormationFlag));
    EXPECT_EQ(horse->m_movementUsed, 0);
}

TEST(BattleMovementTest, ExtendedOrder) {
    auto battle = NewBattle();
    CStackEntry* rifles = Place(*battle, "1.2.3", kA, kFormationFlag);
    // Going into extended order takes the unit out of column and costs 2 points.
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}), "");
    EXPECT_TRUE(rifles->HasFlags(kExtendedOrderFlag));
    EXPECT_FALSE(rifles->HasFlags(kFormationFlag));
    EXPECT_EQ(rifles->m_movementUsed, 2);
    rifles->m_movementUsed = 4;
    // The cost of 2 is still added when the unit leaves extended order, but the allowance is not
    // checked. A unit at 4 of 4 points ends with 6.
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}), "") << "leaving needs no points left";
    EXPECT_FALSE(rifles->HasFlags(kExtendedOrderFlag));
    EXPECT_EQ(rifles->m_movementUsed, 6);
    EXPECT_TRUE(battle->HasSnapshot(2, 2));

    struct Case {
        const char* text;
        const char* path;
        std::uint32_t flags;
    };
    // The rows show which reason wins: wagons and guns are turned away by kind, and disruption or
    // rout is reported for units whose kind would otherwise qualify. The last two rows are in good
    // order but of the wrong kind.
    const Case cases[] = {
        {"Supply wagons cannot change extended line", "3", 0},
        {"Unit cannot change extended line", "1.3", 0},
        {"Indian units cannot change out of Extended Order", "1.2.5", kExtendedOrderFlag},
        {"Routed and Disrupted units cannot change Extended Order", "1.2.3",
         kExtendedOrderFlag | kDisruptedFlag},
        {"Routed and Disrupted units cannot change Extended Order", "1.2.2.1", kRoutedFlag},
        {"Only Light and Militia units can go into Extended Order", "1.2.6", 0},
        {"Only Light and Militia units can go into Extended Order", "1.2.9", 0},
    };
    for (const Case& c : cases) {
        battle = NewBattle();
        Place(*battle, c.path, kA, c.flags);
        EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}), c.text) << c.path;
        EXPECT_FALSE(battle->HasSnapshot(2, 2)) << "taken only after the checks";
    }
    battle = NewBattle();
    Place(*battle, "1.2.2.1", kA)->m_movementUsed = 3;
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}), "Movement allowance exceeded");
    // The unit now has 1 point used, so the allowance would suffice and the phased play rule is
    // what refuses.
    battle->GetStack(2, 2)->m_flags = kFormationFlag;
    battle->GetStack(2, 2)->m_movementUsed = 1;
    battle->SetOptionalRules(battle->m_optionalRules | kPhasedPlayRule);
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}),
              "Infantry can only change formation at beginning of move");
    Place(*battle, "1.1", kA);
    battle->GetStack(2, 2)->m_flags = 0;
    battle->GetStack(2, 2)->m_movementUsed = 0;
    // The leader is named first and the light unit second. He is passed over instead of refusing
    // the order for his kind.
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {2, 1}), "") << "a leader may come along";
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {}),
              "No units have been selected to change Extended Order");
    battle->m_clock.m_phase = kDefensiveFirePhase;
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}),
              "Units can only change Extended Order in Movement Phase");
    battle->m_clock.m_phase = kMovementPhase;
    fixture::SetTerrain(battle->m_map, kA, kWater);
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}), "Cannot change extended line on bridges");
    // The hex is still water, so the text shows that the side is checked before the bridge.
    battle->m_clock.m_side = 1;
    EXPECT_EQ(battle->ChangeExtendedOrder(2, 2, {1}),
              "Cannot change Extended Order of units from other side");
}

TEST(BattleMovementTest, StackOrderCommands) {
    auto battle = NewBattle();
    Place(*battle, "1.2.6", kA);
    Place(*battle, "1.1", kA);
    Place(*battle, "1.2.4", kA);
    // An empty selection is accepted here and changes nothing, whereas moving counters forward or
    // backward refuses it.
    EXPECT_EQ(battle->MoveToTopOfStack(2, 2, {}), "");
    EXPECT_EQ(battle->MoveToTopOfStack(2, 2, {3}), "");
    EXPECT_EQ(battle->GetStack(2, 2)->GetName(), "Grenadiers");
    // The Grenadiers go from the top back to the bottom, which leaves the first unit on top, the
    // leader second. Raising the leaders then brings him to the top.
    EXPECT_EQ(battle->MoveToBottomOfStack(2, 2, {1}), "");
    EXPECT_EQ(battle->MoveLeadersToTop(2, 2), "");
    EXPECT_EQ(battle->GetStack(2, 2)->GetName(), "Gen. Alpha");
    EXPECT_EQ(battle->MoveForward(2, 2, {}), "No units have been selected to move forward");
    EXPECT_EQ(battle->MoveBackward(2, 2, {}), "No units have been selected to move backward");
    // The counter shifts against the unit's own facing, so the facing is set first: a unit facing
    // the top has its rear at the bottom.
    battle->GetStack(2, 2)->m_next->m_facing = CHexDirection::kTop;
    EXPECT_EQ(battle->MoveBackward(2, 2, {2}), "");
    EXPECT_EQ(battle->GetStack(2, 2)->m_next->m_counterPosition, CHexDirection::kBottom)
        << "toward the rear";
    battle->m_clock.m_side = 1;
    EXPECT_EQ(battle->MoveToTopOfStack(2, 2, {2}), "Cannot change units from other side");
    EXPECT_EQ(battle->MoveToBottomOfStack(2, 2, {2}), "Cannot change units from other side");
    EXPECT_EQ(battle->MoveLeadersToTop(2, 2), "Cannot change units from other side");
    EXPECT_EQ(battle->MoveForward(2, 2, {1}), "Cannot move units from other side forward");
    EXPECT_EQ(battle->MoveBackward(2, 2, {1}), "Cannot move units from other side backward");
}

// The demo battle, driven as a player would: the brigade at (10,5) marches down the road to the
// bridge under the British guns, a fixed unit refuses to leave Hollin Hill, and everything the
// orders touched is undone.
TEST(BattleMovementDemoTest, TheBridgeAtTarrowCanBeApproachedAndUndone) {
    CBattleMovement battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    ASSERT_EQ(battle.m_clock.m_side, 0);
    const CHexLocation road(10, 5);
    const CHexLocation bend(11, 6);
    const CHexLocation bridge(12, 5);
    // The texts of the three hexes are taken before any order, as the undo has to bring back this
    // state and not one in between.
    std::vector<std::string> before;
    for (CHexLocation hex : {road, bend, bridge}) {
        before.push_back(fixture::HexText(battle, hex));
    }

    ASSERT_EQ(Move(battle, road, bend, {1, 2, 3}), "");  // Ames and both battalions
    EXPECT_EQ(Move(battle, bend, CHexLocation(12, 6), {1, 2, 3}),
              "Cannot move units into water hex");
    EXPECT_EQ(Move(battle, bend, bridge, {1, 2, 3}), "Cannot move units into water hex")
        << "a stack cannot march over the bridge";
    // Leaders do not count against the road, so a colonel with one battalion is still a single
    // combat unit. The same hexside refused the stack with two battalions.
    CSelection selection = {1, 2};
    CText capture;
    ASSERT_EQ(battle.MoveUnits(11, 6, 12, 5, selection, capture), "")
        << "one battalion with its colonel crosses by the road";
    const CStackEntry* colonel = battle.GetStack(12, 5);
    EXPECT_EQ(colonel->m_movementUsed, battle.GetMovementAllowance(*colonel))
        << "the British line at (13,5) stops them on the bridge";
    EXPECT_EQ(colonel->m_next->m_movementUsed, battle.GetMovementAllowance(*colonel->m_next));
    // Only the battalion is selected. The enemy in the target is reported first, although the unit
    // has no points left either.
    EXPECT_EQ(Move(battle, bridge, CHexLocation(13, 5), {2}),
              "Cannot move into hex containing enemy units");
    // The battalion left behind is turned, so this hex is changed twice, by the march and by the
    // turn. The undo must go back past both.
    EXPECT_EQ(battle.TurnClockwise(11, 6, {1}), "");
    EXPECT_EQ(Move(battle, CHexLocation(4, 12), CHexLocation(3, 12), {1}),
              "Fixed unit cannot move");

    battle.RestoreSavedHexes();
    CHexList saved;
    // Restoring does not empty the list of saved hexes, so it can still be read for redrawing
    // until ClearUndo. It holds the three hexes of the march and not the hex of the fixed unit,
    // whose move was refused.
    battle.GetSavedHexes(saved);
    EXPECT_EQ(saved.GetCount(), 3U);
    battle.ClearUndo();
    int index = 0;
    for (CHexLocation hex : {road, bend, bridge}) {
        // The index runs in step with the loop, so the hexes must come in the same order as when
        // their texts were taken. The trails drawn by the march have to be gone too.
        EXPECT_EQ(fixture::HexText(battle, hex), before[index++]);
        EXPECT_EQ(battle.GetTrail(hex.m_column, hex.m_row), CHexDirection::kNone);
    }
}

TEST(BattleMovementDemoTest, AnArrivedGroupIsPlacedAtItsHex) {
    CBattleMovement battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/corran.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    ASSERT_FALSE(battle.m_arrived[1].IsEmpty());
    // The waiting group belongs to side 1, so that side is given the move before the group is
    // placed.
    battle.m_clock.m_side = 1;
    // A reference into the list of arrived groups. Its hex is read again after the placement, so
    // the list must stay unchanged until then.
    const CUnitGroup& group = battle.m_arrived[1].GetFirst()->m_group;
    CHexList redraw;
    EXPECT_EQ(battle.PlaceUnit(group, redraw), "");
    EXPECT_EQ(battle.GetOccupyingSide(group.m_hex.m_column, group.m_hex.m_row), 1);
}
