/*
 * Checks fire from the question whether a unit may shoot to what the shot leaves behind. Refusals
 * are tested first for a unit, then for a unit and a target, then for a whole order; after that
 * come the fire value, the modifiers, and the loss with its effects on men, guns, leaders, fatigue
 * and ammunition. Many tests fix a seed, work out the expected result with the same draws, set the
 * seed again and fire. They therefore depend on the exact order of draws, and a draw added or
 * moved in the engine shifts the results after it. Loops call Reset for a new battle, after which
 * entries must be placed again.
 */
#include "engine/battle/BattleFire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "engine/Unit.h"
#include "engine/battle/OptionalRules.h"
#include "engine/battle/RuleReports.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using namespace fixture::fire;

// The firer stands at F, the target two hexes above it at T, facing it.
constexpr CHexLocation kF(4, 6);
constexpr CHexLocation kT(4, 4);

// The using lines let the tests call CheckLeaderLoss and UseAmmunition directly, apart from a
// whole ResolveFire.
class TestBattle : public fixture::CFogBattle<CBattleFire> {
public:
    using CBattleFire::CheckLeaderLoss;
    using CBattleFire::UseAmmunition;
};

// A 10 x 10 clear map by day, unphased, side 0 to move, both sides with artillery ammunition;
// fire.pdt: musket 4 to range 2 and 2 at 3, rifle 3 to 3 and 1 to 5, carbine 2 to 2, 6 pounder
// 3 to 4 and 1 to 10, howitzer 2 from 3 to 6, swivel gun 2 at 1 and 3 only; strength point 25,
// ammunition base 24, maximum fatigue 90.
class BattleFireTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // The hidden hexes and the fog are cleared by hand besides the battle itself, so that a
        // case in a loop inherits nothing from the one before.
        m_battle.ResetBattle();
        m_battle.m_hidden.RemoveAll();
        m_battle.m_fog = {false, false};
        const std::string row(10, ' ');
        if (!fixture::LoadBattle(m_battle, "fire",
                                 {row, row, row, row, row, row, row, row, row, row}, "fire.pdt",
                                 "fire.oob")) {
            return false;
        }
        // Rules and ammunition are set after the load. A test that wants a rule has to set it
        // after Reset, which puts it back to 0.
        m_battle.m_optionalRules = 0;
        m_battle.m_artilleryAmmunition = {5, 5};
        return true;
    }
    // A firer at F that has fired before (no first-fire bonus) and a target at T facing it.
    CStackEntry* Firer(const char* path = kFoot, std::uint32_t flags = kHasFiredFlag) {
        return Place(m_battle, path, kF, flags);
    }
    CStackEntry* Target(const char* path = kTarget, std::uint32_t flags = 0) {
        // Facing 8 looks down the map toward F, so the target is not flanked. Facing 1 would add
        // 30 to the modifier.
        return Place(m_battle, path, kT, flags, 8);
    }
    // The fire loss the next two draws give.
    static int NextFireLoss(int value, int modifier) {
        // The roll uses the global generator, so its seed is read first and put back afterwards.
        // The next shot then draws the same numbers, provided that value and modifier match those
        // the engine works out.
        const std::int32_t seed = GlobalRandom().GetSeed();
        const int loss = CParameterData::RollFireLoss(value, modifier);
        SetRandomSeed(seed);
        return loss;
    }
    // Replaces a line of the parameter file and loads the data again.
    void RewriteParameters(const std::string& from, const std::string& to) {
        const std::string file = m_battle.GetDataFolder() + "/main.pdt";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string data = text.str();
        // Only the first match is replaced, so the text must be long enough to hit the intended
        // place. It fails the test when it is absent, which catches a changed data file.
        const std::size_t at = data.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        data.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before LoadDataFiles reads it.
        std::ofstream(file) << data;
        ASSERT_TRUE(m_battle.LoadDataFiles());
    }
    // Positions in the selection count from 1 and include leaders. Index 1 picks the first unit of
    // the target hex even when a leader stands before it. The ammunition text is emptied so that
    // it holds the lines of this shot alone.
    CText Fire(const CSelection& selection = {1}, int index = 1) {
        m_ammunition = CText();
        return m_battle.ResolveFire(kF, kT, selection, index, m_ammunition);
    }

    TestBattle m_battle;
    CText m_ammunition;
};

}  // namespace

// Several cases also carry the cause of a later refusal, such as fired with meleed or routed with
// formation. The text that comes back then proves which test is made first. Units of side 1 show
// which refusals hold only for the side to move.
TEST_F(BattleFireTest, CanUnitFireGivesItsThirteenReasonsInOrder) {
    struct Case {
        const char* name;
        const char* path;
        std::uint32_t flags;
        int rules;
        int phase;
        int ammunition;
        int moved;
        const char* refusal;
    } cases[] = {
        {"ready", kFoot, 0, 0, 0, 5, 0, ""},
        {"phased Movement", kFoot, 0, kPhasedPlayRule, 0, 5, 0,
         "Cannot fire on units except in fire phases"},
        {"Melee, artillery, Quarrish", kBattery, 0, kPhasedPlayRule | kQuarrishCannonRule, 3, 5, 0,
         ""},
        {"Melee, infantry, Quarrish", kFoot, 0, kPhasedPlayRule | kQuarrishCannonRule, 3, 5, 0,
         "Cannot fire on units except in fire phases"},
        {"low on its turn", kFoot, kLowAmmoFlag | kNoAmmoFlag, 0, 0, 5, 0,
         "Units low on ammo cannot fire during their turn"},
        {"low, enemy's turn", "2.2", kLowAmmoFlag, 0, 0, 5, 0, ""},
        {"low, Defensive Fire", kFoot, kLowAmmoFlag, kPhasedPlayRule, 1, 5, 0, ""},
        {"none", kFoot, kNoAmmoFlag | kFiredFlag, 0, 0, 5, 0, "Units with no ammo cannot fire"},
        {"fired", kFoot, kFiredFlag | kMeleedFlag, 0, 0, 5, 0,
         "Cannot fire using unit that has already fired"},
        {"fired, enemy's turn", "2.2", kFiredFlag, 0, 0, 5, 0, ""},
        {"meleed", kFoot, kMeleedFlag | kRoutedFlag, 0, 0, 5, 0,
         "Unit that has meleed cannot fire"},
        {"routed", kFoot, kRoutedFlag | kFormationFlag, 0, 0, 5, 0, "Routed units cannot fire"},
        {"mounted", kHorse, kFormationFlag, 0, 0, 5, 0, "Mounted cavalry cannot fire"},
        {"limbered", kBattery, kFormationFlag, 0, 0, 5, 0, "Limbered artillery cannot fire"},
        {"column", kFoot, kFormationFlag | kDismountingFlag, 0, 0, 5, 0,
         "Units in column cannot fire"},
        {"dismounting", kHorse, kDismountingFlag, 0, 0, 5, 0, "Dismounting cavalry cannot fire"},
        {"no artillery ammunition", kBattery, 0, 0, 0, 0, 1, "No artillery ammunition"},
        {"no ammunition for a gun", kGunboat, 0, 0, 0, 0, 0, "No artillery ammunition"},
        {"moved artillery", kBattery, 0, 0, 0, 5, 1, "Artillery cannot move and fire in same turn"},
        {"moved gun", kGunboat, 0, 0, 0, 5, 1, ""},
        {"wagon", kTrain, 0, 0, 0, 5, 0, "Supply wagons cannot fire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        m_battle.m_clock.m_phase = c.phase;  // side 0 to move, also in Defensive Fire
        m_battle.m_artilleryAmmunition = {c.ammunition, 5};
        CStackEntry* entry = Place(m_battle, c.path, {1, 1}, c.flags);
        entry->m_flags = c.flags;  // wagons are placed in formation
        entry->m_movementUsed = c.moved;
        // The const overload gives the bare answer, while the call with true also records the
        // reason. Both must agree.
        EXPECT_EQ(std::as_const(m_battle).CanUnitFire(*entry), *c.refusal == 0) << c.name;
        EXPECT_EQ(m_battle.CanUnitFire(*entry, true), *c.refusal == 0) << c.name;
        if (*c.refusal != 0) {
            EXPECT_EQ(m_battle.GetFireRefusal(), c.refusal) << c.name;
        }
    }
    // A wagon as the map holds it (always in formation) is stopped by the column test; a silent
    // test leaves the last refusal as it was.
    CStackEntry* wagon = Place(m_battle, kTrain, {2, 2});
    EXPECT_FALSE(m_battle.CanUnitFire(*wagon, true));
    EXPECT_EQ(m_battle.GetFireRefusal(), "Units in column cannot fire");
    wagon->m_flags = 0;
    // With its flags cleared the wagon would now be refused as a supply wagon. The text about
    // columns is still there because a call with false does not write it.
    EXPECT_FALSE(m_battle.CanUnitFire(*wagon, false));
    EXPECT_EQ(m_battle.GetFireRefusal(), "Units in column cannot fire");
}

// The firer stands at (4, 6), so row 3 is range 3 and row 2 is range 4. The swivel gun at 2 lies
// between its two ranges of 1 and 3: it passes both limits but has no entry in the table, which is
// a refusal of its own.
TEST_F(BattleFireTest, CanUnitFireAtTestsWeaponNightFacingAndRange) {
    struct Case {
        const char* name;
        const char* path;
        CHexLocation target;
        bool indirect;
        bool night;
        int facing;
        const char* refusal;
    } cases[] = {
        {"musket at 3", kFoot, {4, 3}, false, false, 1, ""},
        {"musket at 4", kFoot, {4, 2}, false, false, 1, "Range of weapon exceeded by 1 hex"},
        {"musket at 5", kFoot, {4, 1}, false, false, 1, "Range of weapon exceeded by 2 hexes"},
        {"howitzer at 2", kHowitzers, {4, 4}, false, false, 1, "Range of weapon lacking by 1 hex"},
        {"howitzer at 1",
         kHowitzers,
         {4, 5},
         false,
         false,
         1,
         "Range of weapon lacking by 2 hexes"},
        {"swivel gun at 2",
         kGunboat,
         {4, 4},
         false,
         false,
         1,
         "Error: weapon type is not defined in parameter data"},
        {"facing away", kFoot, {4, 4}, false, false, 8, "Firing unit is not facing target"},
        {"indirect musket",
         kFoot,
         {4, 2},
         true,
         false,
         1,
         "Only Ships and Indirect Fire weapons can fire indirect"},
        {"indirect howitzer", kHowitzers, {4, 2}, true, true, 1, ""},
        {"night at 2",
         kFoot,
         {4, 4},
         false,
         true,
         1,
         "Cannot fire more than one hex during night turns"},
        {"night at 1", kFoot, {4, 5}, false, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        // Hour 22 is a night turn. It limits direct fire to one hex, while the indirect howitzer
        // still reaches range 4.
        if (c.night) {
            m_battle.m_clock.m_time.m_hour = 22;
        }
        CStackEntry* entry = Place(m_battle, c.path, kF, 0, c.facing);
        EXPECT_EQ(m_battle.CanUnitFireAt(*entry, kF, c.target, c.indirect, true), *c.refusal == 0)
            << c.name;
        if (*c.refusal != 0) {
            EXPECT_EQ(m_battle.GetFireRefusal(), c.refusal) << c.name;
        }
    }
    // A ship on open water fires all round; on land it must face the target.
    SCOPED_TRACE("a ship");
    ASSERT_TRUE(Reset());
    fixture::SetTerrain(m_battle.m_map, kF, kWater);
    // The ship faces 8, away from its target at (4, 5), so only the rule for open water can let it
    // fire.
    CStackEntry* ship = Place(m_battle, kGunboat, kF, 0, 8);
    EXPECT_TRUE(m_battle.CanUnitFireAt(*ship, kF, {4, 5}, false, true));
    // In winter the same hex no longer serves as open water, and the facing counts again.
    m_battle.m_winter = true;
    EXPECT_FALSE(m_battle.CanUnitFireAt(*ship, kF, {4, 5}, false, true));
}

TEST_F(BattleFireTest, CanFireChecksTheOrderAsAWhole) {
    // Placed first, the brigadier takes position 1 and the musket unit position 2.
    Place(m_battle, kBrigadier, kF);
    Firer();
    Target();
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {}), "No units have been selected to fire");
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {1}), "No valid firing units have been selected")
        << "only the leader";
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {2, 7}), "No valid firing units have been selected")
        << "a position past the stack";
    // A leader in the selection is passed over as long as a valid firing unit is selected with
    // him.
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {1, 2}), "");
    EXPECT_EQ(m_battle.CheckDirectFire(kT, kF, {1}), "Cannot fire using units from other side");
    EXPECT_EQ(m_battle.CheckDirectFire(kF, {4, 3}, {2}), "Target hex is empty");
    // A hidden target gets the same answer as an empty hex, so the refusal does not tell the
    // player that units are there.
    m_battle.m_hidden.Append(kT);
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {2}), "Target hex is empty");
    EXPECT_EQ(m_battle.CheckIndirectFire(kF, kT, {2}),
              "Only Ships and Indirect Fire weapons can fire indirect")
        << "indirect fire needs no target in sight";
    m_battle.m_hidden.RemoveAll();

    m_battle.m_optionalRules = kPhasedPlayRule;
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {2}), "Cannot fire on units except in fire phases");
    m_battle.m_optionalRules = 0;

    fixture::SetTerrain(m_battle.m_map, {4, 5}, kForest);
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {2}),
              "Line-Of-Sight is blocked by terrain at (4, 5)");
    fixture::SetTerrain(m_battle.m_map, {4, 5}, kClear);

    // Two more units of 400 men join the first. The selected unit is the same one that was allowed
    // before; the hex as a whole now stops it.
    Firer();
    Firer();  // 1200 men
    EXPECT_EQ(m_battle.CheckDirectFire(kF, kT, {2}), "Cannot fire from over-stacked hex");
}

TEST_F(BattleFireTest, IndirectFireIsOfferedOnlyWithoutSight) {
    // Range 3 is the nearest the howitzers can reach and also within the musket's range, so sight
    // and type of weapon decide here, not distance.
    const CHexLocation target(4, 3);
    Place(m_battle, kHowitzers, kF);
    Place(m_battle, kFoot, kF);
    Place(m_battle, kTarget, target);
    EXPECT_FALSE(m_battle.CanFireIndirect({1}, kF, target)) << "the target is in sight";
    fixture::SetTerrain(m_battle.m_map, {4, 5}, kForest);
    EXPECT_TRUE(m_battle.CanFireIndirect({1}, kF, target));
    // One unit that cannot fire indirectly spoils the whole selection.
    EXPECT_FALSE(m_battle.CanFireIndirect({1, 2}, kF, target)) << "the musket cannot";
    EXPECT_FALSE(m_battle.CanFireIndirect({}, kF, target));
    EXPECT_EQ(m_battle.CheckIndirectFire(kF, target, {1}), "");
    EXPECT_EQ(m_battle.CheckDirectFire(kF, target, {1}),
              "Line-Of-Sight is blocked by terrain at (4, 5)");
}

TEST_F(BattleFireTest, RangesOfTheFireTables) {
    EXPECT_EQ(m_battle.GetMaxRange('M'), 3);
    EXPECT_EQ(m_battle.GetMinRange('M'), 1);
    EXPECT_EQ(m_battle.GetMaxRange('H'), 6);
    EXPECT_EQ(m_battle.GetMinRange('H'), 3);
    EXPECT_EQ(m_battle.GetMaxRange('Q'), 0);
    // For a weapon that is not in the tables the minimum of 100 lies above the maximum of 0, so no
    // range can fit between them.
    EXPECT_EQ(m_battle.GetMinRange('Q'), 100);
}

// Strength times table value is the base, and the factors are applied one after another. A
// battery's 900 shrinks to 45, a twentieth, against a gun, where small arms do nothing at all; a
// wagon doubles the musket's 1600 to 3200.
TEST_F(BattleFireTest, FireValuesByWeaponRangeAndFactor) {
    const CStackEntry* gun = Place(m_battle, "2.7", {8, 8});
    const CStackEntry* wagon = Place(m_battle, "2.8", {8, 9});
    const CStackEntry* foot = Place(m_battle, kTarget, {8, 7});
    struct Case {
        const char* name;
        const char* path;
        std::uint32_t flags;
        int moved;
        const CStackEntry* target;
        int range;
        int value;
    } cases[] = {
        {"musket at 2: 400 x 4", kFoot, kHasFiredFlag, 0, foot, 2, 1600},
        {"first fire counts double", kFoot, 0, 0, foot, 2, 3200},
        {"musket at 3", kFoot, kHasFiredFlag, 0, foot, 3, 800},
        {"out of range stays 0", kFoot, 0, 0, foot, 4, 0},
        {"artillery: 6 x 3 x 50, no first-fire bonus", kBattery, 0, 0, foot, 2, 900},
        {"disrupted", kFoot, kHasFiredFlag | kDisruptedFlag, 0, foot, 2, 800},
        {"moved", kFoot, kHasFiredFlag, 1, foot, 2, 800},
        {"dismounted cavalry: 200 x 2 x 3/4", kHorse, kHasFiredFlag, 0, foot, 2, 300},
        {"mounted cavalry", kHorse, kHasFiredFlag | kFormationFlag, 0, foot, 2, 400},
        {"the side not to move", "2.2", kHasFiredFlag, 0, foot, 2, 1000},
        {"artillery against a gun", kBattery, 0, 0, gun, 2, 45},
        {"small arms against a gun", kFoot, kHasFiredFlag, 0, gun, 2, 0},
        {"against a wagon", kFoot, kHasFiredFlag, 0, wagon, 2, 3200},
        {"no target", kFoot, kHasFiredFlag, 0, nullptr, 2, 1600},
    };
    for (const Case& c : cases) {
        // The range is passed to GetFireValue as a number, so the firers need no hex of their own.
        CStackEntry firer = fixture::Entry(m_battle.m_oob, c.path, 1, c.flags);
        firer.m_movementUsed = c.moved;
        EXPECT_EQ(m_battle.GetFireValue(firer, c.target, c.range), c.value) << c.name;
    }
    // Each factor keeps a positive value at 1 or more: 4, 2, 1, then 1 for the side not to move.
    CStackEntry weak = fixture::Entry(m_battle.m_oob, "2.2", 1, kHasFiredFlag | kDisruptedFlag);
    weak.m_strength = 1;
    weak.m_movementUsed = 1;
    EXPECT_EQ(m_battle.GetFireValue(weak, foot, 2), 1);
}

TEST_F(BattleFireTest, FireValuesOfHugeStrengthsAndTablesSaturate) {
    // Strengths and table values come from files; products beyond the range of int keep their
    // sign through every factor.
    RewriteParameters("M 2 4 3 2 -1", "M 2 -2147483648 3 2 -1");
    // A table line holds pairs of range and value and ends with -1: here the carbine has 2 up to
    // range 2. The rewrites put an extreme of int at the range of 2 used below.
    RewriteParameters("C 2 2 -1", "C 2 2147483647 -1");
    RewriteParameters("S 4 3 10 1 -1", "S 4 2147483647 10 1 -1");
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        const char* path;
        int strength;
        std::uint32_t flags;
        int value;
    } cases[] = {
        {"artillery x 50", kBattery, kMax, 0, kMax},
        {"dismounted cavalry x 3/4", kHorse, kMax, kHasFiredFlag, kMax},
        {"first fire x 2 of two negatives", kFoot, kMin, 0, kMax},
        {"a negative product, halved", kFoot, kMax, kHasFiredFlag | kDisruptedFlag, kMin},
    };
    const CStackEntry* foot = Place(m_battle, kTarget, {8, 7});
    // Even 64 bits are not enough without a limit between the steps. The smallest int times itself
    // is 2 to the power 62, and the doubling for first fire makes 2 to the power 63, one more than
    // a signed 64-bit number holds. In the last case half of the negative product is still far
    // below the smallest int, so the result stays there.
    for (const Case& c : cases) {
        CStackEntry firer = fixture::Entry(m_battle.m_oob, c.path, 1, c.flags);
        firer.m_strength = c.strength;
        EXPECT_EQ(m_battle.GetFireValue(firer, foot, 2), c.value) << c.name;
    }
}

TEST_F(BattleFireTest, FirerModifiersOfFatigueAndQuality) {
    struct Case {
        const char* path;
        int fatigue;
        int rules;
        int modifier;
    } cases[] = {
        {kFoot, 29, 0, 0},
        {kFoot, 30, 0, -10},
        {kFoot, 60, 0, -20},
        {kFoot, 90, 0, -40},
        {kBattery, 30, 0, -20},
        {kBattery, 90, 0, -80},
        {kRifles, 0, 0, 0},
        {kRifles, 0, kQualityFireModifiersRule, 10},
        {kPoorFoot, 30, kQualityFireModifiersRule, -20},
        {kFoot, 0, kQualityFireModifiersRule, 0},
        {"2.4", 0, kQualityFireModifiersRule, 0},
    };
    // Artillery takes twice the fatigue modifier of infantry, -80 against -40 at 90. The poor foot
    // at 30 adds -10 for fatigue and -10 for quality, which makes -20.
    for (const Case& c : cases) {
        m_battle.m_optionalRules = c.rules;
        CStackEntry firer = fixture::Entry(m_battle.m_oob, c.path);
        firer.m_fatigue = c.fatigue;
        EXPECT_EQ(m_battle.GetFirerModifier(firer), c.modifier) << c.path << " " << c.fatigue;
    }
    // The rifles' quality is raised from 5 to 6, and the bonus stays at 10 instead of growing with
    // it.
    static_cast<CUnit*>(m_battle.m_oob.FindByPath(kRifles))->m_quality = 6;
    m_battle.m_optionalRules = kQualityFireModifiersRule;
    EXPECT_EQ(m_battle.GetFirerModifier(fixture::Entry(m_battle.m_oob, kRifles)), 10);
}

TEST_F(BattleFireTest, TargetModifiersOfGroundHexsidesAndFormation) {
    // The target's hexside toward the firer below it is 8.
    struct Case {
        const char* name;
        int terrain;
        int feature;   // on hexside 8 of the target, -1 none
        int sideAway;  // a feature on hexside 1 instead, -1 none
        bool breastworks;
        int elevation;
        int moved;
        const char* path;
        std::uint32_t flags;
        int facing;
        int modifier;
    } cases[] = {
        {"open ground", kClear, -1, -1, false, 0, 0, kTarget, 0, 8, 0},
        {"woods", kForest, -1, -1, false, 0, 0, kTarget, 0, 8, -30},
        {"stone wall toward the firer", kClear, kStone, -1, false, 0, 0, kTarget, 0, 8, -30},
        {"stone wall, target moved", kClear, kStone, -1, false, 0, 1, kTarget, 0, 8, 0},
        {"embankment, target moved", kClear, kEmbank, -1, false, 0, 1, kTarget, 0, 8, -20},
        {"stone wall away from the firer", kClear, -1, kStone, false, 0, 0, kTarget, 0, 8, 0},
        {"breastworks", kClear, -1, -1, true, 0, 0, kTarget, 0, 8, -30},
        {"one level up", kClear, -1, -1, false, 1, 0, kTarget, 0, 8, -10},
        {"three levels up counts two", kClear, -1, -1, false, 3, 0, kTarget, 0, 8, -20},
        {"mounted cavalry", kClear, -1, -1, false, 0, 0, kTargetHorse, kFormationFlag, 8, 20},
        {"dismounting cavalry", kClear, -1, -1, false, 0, 0, kTargetHorse, kDismountingFlag, 8, 20},
        {"infantry in column", kClear, -1, -1, false, 0, 0, kTarget, kFormationFlag, 8, 30},
        {"limbered artillery", kClear, -1, -1, false, 0, 0, kTargetBattery, kFormationFlag, 8, 30},
        {"flanked", kClear, -1, -1, false, 0, 0, kTarget, 0, 1, 30},
        {"a column is never flanked", kClear, -1, -1, false, 0, 0, kTarget, kFormationFlag, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        fixture::SetTerrain(m_battle.m_map, kT, c.terrain);
        if (c.feature >= 0) {
            fixture::SetHexside(m_battle.m_map, kT.m_column, kT.m_row, 8, c.feature);
        }
        if (c.sideAway >= 0) {
            fixture::SetHexside(m_battle.m_map, kT.m_column, kT.m_row, 1, c.sideAway);
        }
        if (c.breastworks) {
            // The stored value is a hexside. Side 8 of the target looks toward the firer, so the
            // works count.
            m_battle.m_breastworks.At(kT.m_column, kT.m_row) = 8;
        }
        // Only the target is raised and F stays at 0, so this is the difference in height. Each
        // level gives -10, but three levels stop at -20.
        m_battle.m_map.GetHexForEdit(kT.m_column, kT.m_row)->m_elevation = c.elevation;
        CStackEntry* target = Place(m_battle, c.path, kT, c.flags, c.facing);
        target->m_movementUsed = c.moved;
        EXPECT_EQ(m_battle.GetFireModifier(kF, kT, *target), c.modifier) << c.name;
        // GetFireModifier also writes to the target: it sets the flag when the fire comes from
        // behind. A unit in formation keeps its single +30 and gets no second one for the flank.
        EXPECT_EQ(target->HasFlags(kFlankedFlag), c.facing == 1 && c.flags == 0) << c.name;
    }
    // A firer on a sector boundary faces two of the target's hexsides; a fence on each counts.
    SCOPED_TRACE("a firer on a sector boundary");
    ASSERT_TRUE(Reset());
    CHexLocation firing;
    // The search takes the first hex two away whose directions to T differ, which is what lying on
    // a boundary means here. Both loops stop as soon as one is found.
    for (int c = 0; c < 10 && firing.IsNone(); ++c) {
        for (int r = 0; r < 10 && firing.IsNone(); ++r) {
            const CDirectionPair pair = DirectionsToward(c, r, kT.m_column, kT.m_row);
            if (HexDistance(c, r, kT.m_column, kT.m_row) == 2 && pair.m_first != pair.m_second) {
                firing = CHexLocation(c, r);
            }
        }
    }
    ASSERT_FALSE(firing.IsNone());
    const CDirectionPair pair = DirectionsToward(firing, kT);
    CStackEntry* target = Place(m_battle, kTarget, kT, kFormationFlag);  // never flanked
    const int column = 30;                                               // the enfilade of a column
    // The pair runs from the firer to the target, so the opposite directions are the target's own
    // hexsides that look back at the firer.
    fixture::SetHexside(m_battle.m_map, kT.m_column, kT.m_row, pair.m_first.Opposite(), kFence);
    EXPECT_EQ(m_battle.GetFireModifier(firing, kT, *target), column - 10);
    fixture::SetHexside(m_battle.m_map, kT.m_column, kT.m_row, pair.m_second.Opposite(), kFence);
    // One fence gives 30 - 10 = 20, and the second brings it to 30 - 20 = 10.
    EXPECT_EQ(m_battle.GetFireModifier(firing, kT, *target), column - 20);
}

TEST_F(BattleFireTest, DirectFireTakesTheRolledLoss) {
    CStackEntry* firer = Firer();
    CStackEntry* target = Target(kTarget, kFixedFlag);
    SetRandomSeed(4242);
    // 400 men times 4 at range 2 make 1600, and open ground without fatigue makes the modifier 0.
    const int loss = NextFireLoss(1600, 0);
    // Without a loss the report has another form, so the seed itself is tested before the shot.
    ASSERT_GT(loss, 0);
    EXPECT_EQ(Fire().str(), "Loss of " + std::to_string(loss) +
                                " to target unit\nRange = 2 Modifier = 0\nFire =  1600\n");
    EXPECT_EQ(target->m_strength, 500 - loss);
    EXPECT_EQ(m_battle.m_lossTallies[1], loss) << "side 1 infantry";
    EXPECT_EQ(m_battle.GetCasualties(kT.m_column, kT.m_row, 1), loss);
    EXPECT_TRUE(target->HasFlags(kReceivedFireFlag | kExertedFlag));
    // The mark was set on purpose when the target was placed, to show that being fired on removes
    // it.
    EXPECT_FALSE(target->HasFlags(kFixedFlag)) << "fired on";
    EXPECT_TRUE(firer->HasFlags(kFiredFlag));
    EXPECT_TRUE(firer->HasFlags(kExertedFlag));
    EXPECT_EQ(m_battle.m_seen[1].At(kF.m_column, kF.m_row), 1) << "the firer is seen";
    EXPECT_EQ(m_battle.m_targetHex, kT);
    EXPECT_EQ(m_battle.m_firingPosition, firer->m_counterPosition);
}

TEST_F(BattleFireTest, OptionalFireResultsAverageTwoRolls) {
    Firer();
    Target();
    m_battle.m_optionalRules = kOptionalFireResultsRule;
    // The two expected rolls are made on the global generator, one after the other. The seed is
    // then set again so that the shot repeats them.
    SetRandomSeed(99);
    const int first = CParameterData::RollFireLoss(1600, 0);
    const int second = CParameterData::RollFireLoss(1600, 0);
    SetRandomSeed(99);
    EXPECT_TRUE(Fire().str().starts_with("Loss of " + std::to_string((first + second) / 2) +
                                         " to target unit\n"));
}

TEST_F(BattleFireTest, ModifiersReachTheRollAndExtendedOrderHalves) {
    Firer(kRifles);  // 200 x 3 = 600, quality 5
    CStackEntry* target = Target(kTargetRifles, kExtendedOrderFlag);
    fixture::SetTerrain(m_battle.m_map, kT, kForest);
    m_battle.m_optionalRules = kQualityFireModifiersRule;
    SetRandomSeed(7);
    // The roll uses the sum of the firer's +10 for quality and the target's -30 for woods, while
    // the report lists the two apart. Extended order halves the loss after the roll, and an odd
    // loss is rounded down.
    const int loss = NextFireLoss(600, 10 - 30);
    EXPECT_EQ(Fire().str(),
              "Loss of " + std::to_string(loss / 2) +
                  " to target unit\nRange = 2 Modifier = -30\nFire =  600 (mod 10)\n");
    EXPECT_EQ(target->m_strength, 300 - loss / 2);
}

TEST_F(BattleFireTest, MenLostBecomeGunsLost) {
    Firer();
    CStackEntry* battery = Target(kTargetBattery);
    SetRandomSeed(31);
    const int men = NextFireLoss(1600, 0);
    // Draws: two for the loss, one for the advantage, one for the fatigue, one for the rest.
    const double rest = fixture::PeekDraws(5)[4];
    // Each full strength point of 25 men costs a gun, and the remainder is the chance of one more.
    // With 60 men, two guns go and 10 men remain, so a third goes when the draw is below 0.4. The
    // battery cannot lose more than its 6 guns.
    const int guns = std::min(6, men / 25 + (men % 25 > rest * 25 ? 1 : 0));
    Fire();
    EXPECT_EQ(battery->m_strength, 6 - guns);
    // The seed may cost no gun at all, in which case there is no tally or mark to look for.
    if (guns > 0) {
        EXPECT_TRUE(m_battle.HasCasualtyFlag0(kT.m_column, kT.m_row));
        EXPECT_EQ(m_battle.m_lossTallies[5], guns) << "side 1 guns";
    }
}

TEST_F(BattleFireTest, AStrengthPointOfZeroIsNoDivisor) {
    // Artillery converts men to guns by the strength point of the data.
    RewriteParameters("\n25\n", "\n0\n");
    // Shows that the rewrite hit the strength point and not some other 25 in the file.
    ASSERT_EQ(m_battle.m_parameters.GetStrengthPoint(), 0);
    Firer(kBattery);
    CStackEntry* battery = Target(kTargetBattery);
    Fire();
    // With nothing to divide by, the shot still has to cost guns and must not fail.
    EXPECT_LT(battery->m_strength, 6);
}

TEST_F(BattleFireTest, AnEliminatedTargetPassesItsFatigueOn) {
    m_battle.m_optionalRules = kPhasedPlayRule;
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    Firer();
    CStackEntry* target = Target();
    // With a single man left, a loss above 0 eliminates the unit. The report then names the 1 man
    // who was there, not the larger number that was rolled.
    target->m_strength = 1;
    SetRandomSeed(5);
    ASSERT_GT(NextFireLoss(1600, 0), 0);
    EXPECT_TRUE(Fire().str().starts_with(
        "Loss of 1 to target unit\n*** Target unit was eliminated ***\nRange = 2"));
    EXPECT_EQ(m_battle.GetStack(kT.m_column, kT.m_row), nullptr);
    EXPECT_TRUE(m_battle.IsFiredOn(kT.m_column, kT.m_row)) << "no units left to show";
    // The unit has left the map, so it is found through the list of eliminated units and not
    // through its old pointer.
    EXPECT_EQ(m_battle.m_eliminated.GetLast()->GetName(), "Target Foot");
    EXPECT_EQ(m_battle.m_lossTallies[1], 1);

    // Guns in action left in the hex take no fatigue; limbered ones do.
    for (const std::uint32_t limbered : {0u, static_cast<std::uint32_t>(kFormationFlag)}) {
        SCOPED_TRACE(testing::Message() << "limbered " << limbered);
        ASSERT_TRUE(Reset());
        Firer();
        Target()->m_strength = 1;
        CStackEntry* battery = Target(kTargetBattery, limbered);
        // Seed 5 was shown above to give a loss for the same value of 1600, so the single man
        // falls here as well.
        SetRandomSeed(5);
        Fire();
        EXPECT_EQ(battery->HasFlags(kMoraleCheckFlag | kReceivedFireFlag), limbered != 0)
            << limbered;
        EXPECT_EQ(battery->m_fatigue > 0, limbered != 0) << limbered;
    }

    SCOPED_TRACE("two targets");
    ASSERT_TRUE(Reset());
    Firer();
    target = Target();
    target->m_strength = 1;
    // This unit is not the one aimed at. It inherits the fatigue because it is left in the hex
    // when the first one is gone.
    CStackEntry* second = Target(kSecondTarget);
    SetRandomSeed(5);
    Fire();
    EXPECT_EQ(m_battle.GetStack(kT.m_column, kT.m_row), second);
    EXPECT_TRUE(second->HasFlags(kMoraleCheckFlag)) << "the fatigue comes with a check";
    EXPECT_TRUE(second->HasFlags(kReceivedFireFlag));
    EXPECT_FALSE(m_battle.IsFiredOn(kT.m_column, kT.m_row));
}

TEST_F(BattleFireTest, AHitTiresTheTargetAndMayCheckItsMoraleAndItsLeaders) {
    // The draws of one firer's hit: two for the loss, one for the advantage, one for the
    // fatigue share (the fatigue is loss + floor(r x (2 loss + 1))), then the morale check with
    // chance loss / (loss + 6) and the leaders' check with chance loss / (loss + 10). Each case
    // puts a draw where the two chances part.
    struct Case {
        const char* name;
        bool morale;
        bool leaders;
    } cases[] = {
        {"morale checked, leaders spared", true, false},
        {"morale not checked, leaders checked", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        Firer();
        Place(m_battle, kTargetGeneral, kT);
        CStackEntry* target = Target();
        int fatigue = 0;
        const std::int32_t seed = fixture::SeedWhere([&](CRandom& random) {
            // RollFireLoss and RandomReal use the global generator, so it is set to the seed under
            // trial. The draws then follow in the same order as in the shot.
            SetRandomSeed(random.GetSeed());
            const int loss = CParameterData::RollFireLoss(1600, 0);
            RandomReal();
            const int share = static_cast<int>(RandomReal() * (2 * loss + 1));
            // With a loss of 10 the chances are 10 / 16 = 0.625 for morale and 10 / 20 = 0.5 for
            // the leaders. A draw of 0.55 passes the first and fails the second, so swapped
            // formulas would show.
            const double six = loss / (loss + 6.0);
            const double ten = loss / (loss + 10.0);
            const double morale = RandomReal();
            const double leaders = RandomReal();
            fatigue = loss + share;
            // The share must be above 0 so that the fatigue differs from the bare loss.
            return loss > 0 && share > 0 &&
                   (c.morale ? morale >= ten && morale < six : morale >= six) &&
                   (c.leaders ? leaders < ten : leaders >= ten && leaders < six);
        });
        SetRandomSeed(seed);
        Fire();
        EXPECT_EQ(target->m_fatigue, std::min(fatigue, 90)) << c.name;
        EXPECT_EQ(target->HasFlags(kMoraleCheckFlag), c.morale) << c.name;
        const CStackEntry* top = m_battle.GetStack(kT.m_column, kT.m_row);
        // A leaders' check leaves one of two traces: a leader entered among the losses, or one
        // still on top of the stack and marked as fired on.
        const bool leadersChecked =
            !m_battle.m_losses.IsEmpty() || (top->IsLeader() && top->HasFlags(kReceivedFireFlag));
        EXPECT_EQ(leadersChecked, c.leaders) << c.name;
    }
}

TEST_F(BattleFireTest, TheAdvantageMovesTheLossByTheTargetsSide) {
    // A certain advantage for side 0 raises side 1's loss to the whole unit; one for side 1
    // lowers it to nothing.
    for (const int advantage : {100, -100}) {
        SCOPED_TRACE(testing::Message() << "advantage " << advantage);
        ASSERT_TRUE(Reset());
        m_battle.m_advantage = advantage;
        Firer();
        CStackEntry* target = Target();
        SetRandomSeed(3);
        const std::string report = Fire().str();
        if (advantage > 0) {
            EXPECT_TRUE(report.starts_with("Loss of 500 to target unit\n")) << report;
        } else {
            // A shot without loss may report either more fatigue or no effect, so the strength is
            // tested and not the text.
            EXPECT_EQ(target->m_strength, 500) << report;
        }
    }
}

TEST_F(BattleFireTest, OnlyAHexOfTheSideNotToMoveLosesItsFixedMark) {
    // Side 1 fires at side 0, the side to move (as automated fire does).
    Place(m_battle, kTargetRifles, kF, kHasFiredFlag);
    // In the test of direct fire a target of side 1 loses this mark. Here the target belongs to
    // side 0, which is to move, and keeps it.
    CStackEntry* target = Place(m_battle, kFoot, kT, kFixedFlag, 8);
    SetRandomSeed(3);
    Fire();
    EXPECT_TRUE(target->HasFlags(kFixedFlag));
}

TEST_F(BattleFireTest, FireWithoutLossMayStillTire) {
    // A single man fires: the loss is 0 or 1; against a unit in extended order 1 halves to 0.
    CStackEntry* firer = Firer();
    // One man times 4 gives the value of 4 that the seed searches below pass to RollFireLoss.
    firer->m_strength = 1;
    Target(kTargetRifles, kExtendedOrderFlag);
    // This seed rolls a loss of 1, which extended order turns into 0 men. The target is still
    // tired, since that follows the roll before the halving.
    SetRandomSeed(fixture::SeedWhere([](CRandom& random) {
        SetRandomSeed(random.GetSeed());
        return CParameterData::RollFireLoss(4, 0) == 1;
    }));
    EXPECT_TRUE(Fire().str().starts_with("Fire increased fatigue of target unit\nRange"));
    // Nothing is reset between the shots. ResolveFire does not stop a unit that has already fired,
    // so the same entries serve again, now with a rolled loss of 0.
    SetRandomSeed(fixture::SeedWhere([](CRandom& random) {
        SetRandomSeed(random.GetSeed());
        return CParameterData::RollFireLoss(4, 0) == 0;
    }));
    EXPECT_TRUE(Fire().str().starts_with("Fire had no effect\nRange"));
}

TEST_F(BattleFireTest, FireAtLeadersOnlyChecksTheLeaders) {
    bool checked = false;
    bool missed = false;
    // Whether the check takes place is drawn. The loop covers thirty seeds and notes both
    // outcomes, so that neither goes untested.
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(Reset());
        Firer();
        Place(m_battle, kTargetGeneral, kT);
        SetRandomSeed(seed);
        const std::string report = Fire().str();
        EXPECT_EQ(report.find("Loss of"), std::string::npos);
        EXPECT_TRUE(report.ends_with("Range = 2 Modifier = 0\nFire =  1600\n")) << report;
        checked = checked || report.starts_with("Fire caused check for leader loss\n");
        missed = missed || report.starts_with("Fire had no effect\n");
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(missed);
}

TEST_F(BattleFireTest, TheLeaderLossCheck) {
    // Loss base 100; wounds at 12 or less, deaths at 6 or less; the rifle doubles both.
    struct Case {
        int wound;
        int kill;
        bool rifle;
        const char* line;
        int fate;
    } cases[] = {
        {12, 1, false, "Wounded: Gen. Target\n", kWounded},
        {13, 6, false, "Killed: Gen. Target\n", kKilled},
        {13, 7, false, "", -1},
        {24, 50, true, "Wounded: Gen. Target\n", kWounded},
        {25, 12, true, "Killed: Gen. Target\n", kKilled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        Place(m_battle, kTargetGeneral, kT);
        CStackEntry* unit = Target();
        // Two draws become rolls from 1 to 100, the wound first and then the kill. The first case
        // has a kill roll of 1, which would be deadly, and still ends in a wound, because the
        // wound is decided first. With a rifle the limits are 24 and 12, so 25 misses the wound
        // and 12 kills.
        SetRandomSeed(fixture::SeedWhere([&](CRandom& random) {
            return static_cast<int>(random.Next() * 100 + 1) == c.wound &&
                   static_cast<int>(random.Next() * 100 + 1) == c.kill;
        }));
        EXPECT_EQ(m_battle.CheckLeaderLoss(kT, c.rifle), c.line);
        if (c.fate >= 0) {
            ASSERT_EQ(m_battle.m_losses.GetCount(), 1u);
            EXPECT_EQ(m_battle.m_losses.GetFirst()->m_fate, c.fate);
            EXPECT_EQ(m_battle.GetStack(kT.m_column, kT.m_row), unit) << "the leader left";
        } else {
            EXPECT_TRUE(m_battle.m_losses.IsEmpty());
            // A leader who escapes stays on top of the stack and carries the mark of having been
            // under fire.
            EXPECT_TRUE(m_battle.GetStack(kT.m_column, kT.m_row)->HasFlags(kReceivedFireFlag));
        }
    }
}

TEST_F(BattleFireTest, RiflesOfSideZeroStripTheTargetOfItsLeaders) {
    m_battle.m_optionalRules = kRifleFireEffectsRule;
    bool stripped = false;
    // The loss of leaders is drawn, so seeds are tried until it happens. On the way there, report
    // and flag must agree for each seed.
    for (int seed = 1; seed <= 30 && !stripped; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(Reset());
        // Reset has just cleared the rules, so the rule is set again for each seed.
        m_battle.m_optionalRules = kRifleFireEffectsRule;
        Firer(kRifles);
        CStackEntry* target = Target();
        SetRandomSeed(seed);
        const std::string report = Fire().str();
        stripped = report.find("Target unit lost leaders\n") != std::string::npos;
        EXPECT_EQ(stripped, target->HasFlags(kLostLeadersFlag));
    }
    EXPECT_TRUE(stripped);
    // Never without the rule, and never by rifles of side 1.
    for (int seed = 1; seed <= 30; ++seed) {
        for (const bool sideOne : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << (sideOne ? ", side 1" : ", side 0"));
            ASSERT_TRUE(Reset());
            // Each setting lacks exactly one condition: rifles of side 0 fire without the rule,
            // and those of side 1 fire with it.
            m_battle.m_optionalRules = sideOne ? kRifleFireEffectsRule : 0;
            Firer(sideOne ? kTargetRifles : kRifles);
            CStackEntry* target = Target(sideOne ? kFoot : kTarget);
            SetRandomSeed(seed);
            Fire();
            EXPECT_FALSE(target->HasFlags(kLostLeadersFlag)) << seed << " " << sideOne;
        }
    }
}

TEST_F(BattleFireTest, InFireAtLeadersRiflesOfEitherSideDoubleTheChances) {
    // Side 1's riflemen fire at a hex of side 0 that holds only a leader: the loss (two draws),
    // the chance loss / (loss + 10), then a wound roll above 12 but not above 24 and a kill roll
    // above 12 wound the leader only because the rifle doubles the wound value.
    m_battle.m_optionalRules = kRifleFireEffectsRule;
    const CStackEntry* firer = Firer(kTargetRifles);
    Place(m_battle, kBrigadier, kT);
    // The value is asked from the engine, because side 1 is not to move and its fire is reduced.
    // The hex holds no unit, so no target is passed.
    const int value = m_battle.GetFireValue(*firer, nullptr, 2);
    const std::int32_t seed = fixture::SeedWhere([&](CRandom& random) {
        SetRandomSeed(random.GetSeed());
        const int loss = CParameterData::RollFireLoss(value, 0);
        // Unlike a hit on a unit, fire at leaders alone draws nothing for an advantage or fatigue
        // between the loss and this chance. The search has to keep to that order.
        const double chance = RandomReal();
        const int wound = RandomInt(100);
        const int kill = RandomInt(100);
        return loss > 0 && chance < loss / (loss + 10.0) && wound > 12 && wound <= 24 && kill > 12;
    });
    SetRandomSeed(seed);
    EXPECT_TRUE(
        Fire().str().starts_with("Fire caused check for leader loss\nWounded: Brig. Fire\n"));
}

TEST_F(BattleFireTest, ResultsOnTheMapAreShort) {
    m_battle.m_resultsOnMap = true;
    Firer();
    CStackEntry* target = Target();
    SetRandomSeed(4242);
    const int loss = NextFireLoss(1600, 0);
    const CText report = Fire();
    // The short form has no line break at its end, and a single man is named in the singular.
    EXPECT_EQ(report.str(), std::to_string(loss) + (loss == 1 ? " Man" : " Men"));
    EXPECT_EQ(target->m_strength, 500 - loss);
    // The ammunition lines that may follow it keep a line of their own (on the map, after a
    // comma), as they do after a whole report.
    const CText ammunition("1 firing unit with low ammunition\n");
    // JoinReport adds a line break only where the report lacks one and there are ammunition lines
    // to follow, as the three calls show.
    EXPECT_EQ(JoinReport(report, ammunition).str(), report.str() + "\n" + ammunition.str());
    EXPECT_EQ(JoinReport(CText("Fire =  1000\n"), ammunition).str(),
              "Fire =  1000\n" + ammunition.str());
    EXPECT_EQ(JoinReport(report, CText()).str(), report.str());
}

TEST_F(BattleFireTest, AmmunitionIsUsedAndReported) {
    // Infantry of the side to move: a d24 of 2 or less (its loss value) costs a step.
    CStackEntry* foot = Firer();
    // Looks for a seed whose first draw gives a roll of 1 to most on 24 sides. With 2 that means a
    // draw below 1/12.
    const auto rollD24 = [](int most) {
        SetRandomSeed(fixture::SeedWhere(
            [&](CRandom& random) { return static_cast<int>(random.Next() * 24 + 1) <= most; }));
    };
    rollD24(2);
    m_battle.UseAmmunition({foot}, m_ammunition);
    EXPECT_EQ(m_ammunition, "1 firing unit with low ammunition\n");
    EXPECT_TRUE(foot->HasFlags(kLowAmmoFlag | kFiredFlag | kExertedFlag | kHasFiredFlag));
    // The unit is already low, so the second bad roll takes the last step. Low is then replaced by
    // none, and the two flags do not stand together.
    rollD24(2);
    m_ammunition = CText();
    m_battle.UseAmmunition({foot}, m_ammunition);
    EXPECT_EQ(m_ammunition, "1 firing unit out of ammunition\n");
    EXPECT_TRUE(foot->HasFlags(kNoAmmoFlag));
    EXPECT_FALSE(foot->HasFlags(kLowAmmoFlag));

    // Artillery of the side to move uses a round of its side's stock without a check, unless
    // it is isolated.
    CStackEntry* battery = Place(m_battle, kBattery, {1, 1});
    SetRandomSeed(3);
    m_ammunition = CText();
    m_battle.UseAmmunition({battery}, m_ammunition);
    // The stock belongs to the side and not to the battery, and falls from 5 to 4. The battery
    // itself gets no mark, and no number is drawn.
    EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 4);
    EXPECT_EQ(fixture::DrawsSince(3), 0);
    EXPECT_TRUE(m_ammunition.IsEmpty());
    // Cut off from supply, the battery has to roll for its own ammunition like infantry.
    battery->SetFlags(kIsolatedFlag);
    SetRandomSeed(fixture::SeedWhere([](CRandom& random) { return random.Next() < 1.0 / 6; }));
    m_battle.UseAmmunition({battery}, m_ammunition);
    EXPECT_TRUE(battery->HasFlags(kLowAmmoFlag)) << "a 1 on its side's supply die of 6";

    // The other side's artillery uses a round only half the time.
    CStackEntry* enemy = Place(m_battle, kTargetBattery, {8, 8});
    for (const auto& [draw, stock] : {std::pair{0.25, 4}, {0.75, 5}}) {
        m_battle.m_artilleryAmmunition[1] = 5;
        const double wanted = draw;
        SetRandomSeed(fixture::SeedWhere([&](CRandom& random) {
            // The windows run from 0.05 to 0.45 and from 0.55 to 0.95. Both keep clear of 0.5,
            // where the outcome changes.
            const double next = random.Next();
            return next > wanted - 0.2 && next < wanted + 0.2;
        }));
        m_battle.UseAmmunition({enemy}, m_ammunition);
        EXPECT_EQ(m_battle.m_artilleryAmmunition[1], stock) << draw;
    }

    // A ship loses ammunition once in a hundred shots.
    CStackEntry* ship = Place(m_battle, kGunboat, {2, 2});
    SetRandomSeed(fixture::SeedWhere([](CRandom& random) { return random.Next() < 0.01; }));
    m_ammunition = CText();
    m_battle.UseAmmunition({ship}, m_ammunition);
    EXPECT_EQ(m_ammunition, "Ship with loss of ammunition\n");
    EXPECT_TRUE(ship->HasFlags(kLowAmmoFlag | kFiredFlag | kExertedFlag));
    // Infantry gets this mark with its first shot and loses the first-fire bonus by it; a ship
    // does not.
    EXPECT_FALSE(ship->HasFlags(kHasFiredFlag));

    // Counts above one.
    CStackEntry* other = Place(m_battle, kPoorFoot, {3, 3});
    // The first unit ran out of ammunition above. Cleared of that mark it starts full again, so
    // that both units drop to low in one call.
    foot->ClearFlags(kNoAmmoFlag);
    // Each unit draws once, so the seed needs two draws in a row that give 2 or less.
    SetRandomSeed(fixture::SeedWhere(
        [](CRandom& random) { return random.Next() * 24 + 1 < 3 && random.Next() * 24 + 1 < 3; }));
    m_ammunition = CText();
    m_battle.UseAmmunition({foot, other}, m_ammunition);
    EXPECT_EQ(m_ammunition, "2 firing units with low ammunition\n");
}

TEST_F(BattleFireTest, IndirectFireTiresARandomUnit) {
    Place(m_battle, kHowitzers, kF);
    // Range 4 lies within the howitzers' 3 to 6. The report names this very hex, so
    // ResolveIndirectFire does not scatter by itself.
    const CHexLocation target(4, 2);
    CStackEntry* first = Place(m_battle, kTarget, target);
    CStackEntry* second = Place(m_battle, kSecondTarget, target);
    SetRandomSeed(11);
    // The first draw picks the unit in the hex, and the lower half takes the second one.
    const bool secondChosen = fixture::PeekDraws(1)[0] < 0.5;
    const std::string report = m_battle.ResolveIndirectFire(kF, target, {1}, m_ammunition).str();
    const CStackEntry* hit = secondChosen ? second : first;
    EXPECT_TRUE(report.starts_with("Target unit: " + hit->GetName().str() + " at (4, 2)\n"))
        << report;
    EXPECT_EQ(first->m_strength, 500);
    EXPECT_EQ(second->m_strength, 500);
    // No men are lost in either case. The mark and the last line of the report both tell whether
    // the shot had an effect, and they must agree.
    EXPECT_EQ(hit->HasFlags(kReceivedFireFlag),
              report.ends_with("Fire increased fatigue of target unit\n"));
    // Nothing there: no effect, but the round is spent.
    const CText empty = m_battle.ResolveIndirectFire(kF, {2, 2}, {1}, m_ammunition);
    EXPECT_EQ(empty, "Fire had no effect\n");
    // Two shots have brought the stock from 5 to 3, and the one at the empty hex is among them.
    EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 3);
}

TEST_F(BattleFireTest, TheTargetScattersTwoStepsOnTheMap) {
    CHexLocation target(4, 4);
    // A 1 is a step up and a 4 a step down, so the two cancel out. Two steps up lead from row 4 to
    // row 2.
    fixture::RollDice({1, 4});  // up, then down
    m_battle.ScatterTarget(target);
    EXPECT_EQ(target, CHexLocation(4, 4));
    fixture::RollDice({1, 1});
    m_battle.ScatterTarget(target);
    EXPECT_EQ(target, CHexLocation(4, 2));
    CHexLocation edge(4, 0);
    // Both steps would leave the map above row 0, so the target stays where it is.
    fixture::RollDice({1, 1});
    m_battle.ScatterTarget(edge);
    EXPECT_EQ(edge, CHexLocation(4, 0));
}

TEST_F(BattleFireTest, TheLineOfFireHidesAFirerTheEnemyHasNotSpotted) {
    Place(m_battle, kBrigadier, kF);
    CStackEntry* firer = Firer();
    firer->m_counterPosition = 4;
    CStackEntry* target = Target();
    target->m_counterPosition = 2;
    // The brigadier comes first in the selection, but the line starts from the counter of the
    // musket unit behind him.
    m_battle.SetFireDisplay({1, 2}, kF, kT, 1);
    EXPECT_EQ(m_battle.m_firingPosition, CHexDirection(4));
    EXPECT_EQ(m_battle.m_targetPosition, CHexDirection(2));
    EXPECT_EQ(m_battle.m_firingHex, kF);
    // 16 is a value that neither counter holds. It shows that the call leaves the field alone
    // while F is unseen by side 1; writing the firer's 4 there would give it away.
    m_battle.m_firingPosition = 16;
    m_battle.m_fog = {true, false};
    m_battle.SetFireDisplay({2}, kF, kT, 1);
    EXPECT_EQ(m_battle.m_firingPosition, CHexDirection(16)) << "left as it was";
    m_battle.m_seen[1].At(kF.m_column, kF.m_row) = 1;
    m_battle.SetFireDisplay({2}, kF, kT, 1);
    EXPECT_EQ(m_battle.m_firingPosition, CHexDirection(4));
    // There is no second unit at T, so the position becomes none and does not keep the 2 from the
    // call before.
    m_battle.SetFireDisplay({2}, kF, kT, 2);
    EXPECT_EQ(m_battle.m_targetPosition, CHexDirection(CHexDirection::kNone));
}
