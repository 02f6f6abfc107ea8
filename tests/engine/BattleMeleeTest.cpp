/*
 * Checks how a melee is declared, reinforced and fought on a small map that the fixture loads
 * again for each test. A test places units, names the defending hex with SetDefenderHex, commits
 * units with AddAttacker, may look at the forces, modifiers or odds text, and then calls
 * ResolveMelee. The calls answer with a text, and an empty one means the order was accepted, so
 * the exact wording of refusals and reports is part of what is tested. Outcomes hang on the global
 * random generator, so tests either seed it and predict the draws or try seeds until the wanted
 * outcome turns up.
 */
#include "engine/battle/BattleMelee.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/SupplyWagon.h"
#include "engine/Unit.h"
#include "engine/battle/OptionalRules.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using namespace fixture::fire;

// The defending hex D, and the attacking hex A below it; side 0 attacks.
constexpr CHexLocation kD(4, 4);
constexpr CHexLocation kA(4, 5);

// A 10 x 10 clear map, unphased, side 0 to move; fire.pdt: strength point 25, at most 1000 men
// and 4 counters a hex, melee leader losses 15, 8 and 10 in 100.
class BattleMeleeTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a battle
    // that did not load.
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Tests with a table or a seed loop call Reset again for each pass on this same object, so
        // whatever one pass changes must be set back here or by the load. Entry pointers from an
        // earlier pass must not be used afterwards; the loops fetch new ones.
        m_battle.ResetBattle();
        m_battle.m_fog = {false, false};
        const std::string row(10, ' ');
        if (!fixture::LoadBattle(m_battle, "melee",
                                 {row, row, row, row, row, row, row, row, row, row}, "fire.pdt",
                                 "fire.oob")) {
            return false;
        }
        // Set after the load, so each test starts with no optional rule whatever the loaded data
        // says. Tests that need a rule set it after Reset.
        m_battle.m_optionalRules = 0;
        m_battle.m_artilleryAmmunition = {5, 5};
        m_battle.ClearMelee();
        return true;
    }
    // Facing 8 is the side of D that looks at A, so by default the defender meets the attack head
    // on. Pass another facing, such as 1, to be attacked from the flank.
    CStackEntry* Defender(const char* path = kTarget, std::uint32_t flags = 0, int facing = 8) {
        return Place(m_battle, path, kD, flags, facing);
    }
    // The facing is worked out from the hex toward D, so a unit placed here cannot be refused for
    // looking the wrong way. Tests of the facing and distance refusals call Place directly with a
    // facing of their own.
    CStackEntry* Attacker(const char* path = kFoot, std::uint32_t flags = 0,
                          CHexLocation hex = kA) {
        return Place(m_battle, path, hex, flags, CHexDirection::Between(hex, kD));
    }
    // Declares D and commits every entry of A.
    CText Declare() {
        // Hands back the first refusal, so a test that expects success compares the result with an
        // empty text and sees the reason when it fails. Units at other hexes than A are not
        // committed here; a test adds them with AddAttacker.
        CText declared = m_battle.SetDefenderHex(kD.m_column, kD.m_row);
        if (!declared.IsEmpty()) {
            return declared;
        }
        CSelection all;
        // Selections count the entries of a stack from 1, not 0. The hex is written out as 4, 5
        // and has to change together with kA.
        for (int i = 1; i <= static_cast<int>(m_battle.m_stacks.At(4, 5).GetCount()); ++i) {
            all.push_back(i);
        }
        return m_battle.AddAttacker(kA.m_column, kA.m_row, all);
    }

    fixture::CFogBattle<CBattleMelee> m_battle;
};

// The first four draws as the two melee loss rolls give them.
struct CRolls {
    // The names tell who suffers the loss, not whose force is rolled: the loss to the attacker
    // comes from the defender's force, and the other way round.
    int m_toAttacker;
    int m_toDefender;
};
CRolls NextMeleeRolls(int defendForce, int defenceModifier, int attackForce, int attackModifier) {
    // Looks ahead without using up the draws: the seed is kept, both losses are rolled, and the
    // seed is put back, so the ResolveMelee that follows rolls the same numbers. Forces and
    // modifiers must be those the melee will use, or the prediction does not match.
    const std::int32_t seed = GlobalRandom().GetSeed();
    // Values in braces are evaluated from left to right, so the loss to the attacker is drawn
    // first. Swapping the members or turning this into a function call with two arguments could
    // change the order of the draws.
    CRolls rolls{CParameterData::RollMeleeLossHigh(defendForce, defenceModifier),
                 CParameterData::RollMeleeLossLow(attackForce, attackModifier)};
    SetRandomSeed(seed);
    return rolls;
}

}  // namespace

// Each step removes the reason for the refusal before it, which also fixes the order of the
// checks: outside the melee phase the phase is named, and only in the right phase does the side of
// the units matter.
TEST_F(BattleMeleeTest, DeclaringTheDefendingHex) {
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "No units in target hex");
    Defender();
    Attacker();
    m_battle.m_optionalRules = kPhasedPlayRule;
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "Can only initiate melee in Melee Phase");
    m_battle.m_clock.m_phase = kMeleePhase;
    EXPECT_EQ(m_battle.SetDefenderHex(4, 5), "Cannot melee against own units");
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "");
    EXPECT_EQ(m_battle.m_defendingHex, kD);
    m_battle.GetStack(4, 4)->SetFlags(kMeleedFlag);
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "All units in defending hex have already meleed");
    EXPECT_TRUE(m_battle.m_defendingHex.IsNone()) << "a refused hex is not declared";
    // Hidden units the enemy suspects, and an empty hex fired on, can be declared.
    m_battle.GetStack(4, 4)->ClearFlags(kMeleedFlag);
    // A hidden stack gives the same answer as an empty hex, so the refusal does not tell side 0
    // that somebody is there. Once side 0's entry in m_seen for the hex is 2, the declaration goes
    // through although the stack is still in m_hidden.
    m_battle.m_hidden.Append(kD);
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "No units in target hex");
    m_battle.m_seen[0].At(4, 4) = 2;
    EXPECT_EQ(m_battle.SetDefenderHex(4, 4), "");
    m_battle.MarkFiredOn(7, 7);
    EXPECT_EQ(m_battle.SetDefenderHex(7, 7), "");
    // Coordinates off the map get the ordinary refusal for an empty hex, so callers need not check
    // the range first.
    EXPECT_EQ(m_battle.SetDefenderHex(-1, -1), "No units in target hex");
}

// A refused declaration has two possible effects on an earlier one. This test pins down which
// refusals come before the old melee is dropped and which come after it.
TEST_F(BattleMeleeTest, AHexThatCannotBeATargetLeavesTheDeclaredMeleeStanding) {
    Defender();
    CStackEntry* attacker = Attacker();
    ASSERT_EQ(Declare(), "");
    // Own units, and a hex with nothing to attack: the melee at D stands.
    EXPECT_EQ(m_battle.SetDefenderHex(kA.m_column, kA.m_row), "Cannot melee against own units");
    EXPECT_EQ(m_battle.SetDefenderHex(7, 7), "No units in target hex");
    EXPECT_EQ(m_battle.m_defendingHex, kD);
    EXPECT_TRUE(attacker->HasFlags(kMeleeAttackerFlag));
    // An empty readiness text means that the melee could be fought now: the refused declarations
    // have cost it neither its hex nor its attacker.
    EXPECT_EQ(m_battle.GetMeleeReadiness(), "");
    // A hex whose defenders have all meleed is a target: the earlier melee is given up.
    Place(m_battle, kSecondTarget, {7, 7}, kMeleedFlag);
    EXPECT_EQ(m_battle.SetDefenderHex(7, 7), "All units in defending hex have already meleed");
    EXPECT_TRUE(m_battle.m_defendingHex.IsNone());
    EXPECT_FALSE(attacker->HasFlags(kMeleeAttackerFlag));
}

TEST_F(BattleMeleeTest, ClearingWithoutADefendingHexTouchesNoUnit) {
    // The attacker flag is set by hand with no defending hex declared. A clear that swept the map
    // regardless would take it away, while the second half shows that a declared melee does lose
    // its flags.
    CStackEntry* corner = Place(m_battle, kFoot, {0, 0}, kMeleeAttackerFlag);
    m_battle.ClearMelee();
    EXPECT_TRUE(corner->HasFlags(kMeleeAttackerFlag));
    Defender();
    CStackEntry* attacker = Attacker();
    ASSERT_EQ(Declare(), "");
    EXPECT_TRUE(attacker->HasFlags(kMeleeAttackerFlag));
    m_battle.ClearMelee();
    EXPECT_FALSE(attacker->HasFlags(kMeleeAttackerFlag));
    EXPECT_TRUE(m_battle.m_defendingHex.IsNone());
}

// Several rows carry two flags on purpose, to show which reason wins: a meleed and fixed unit is
// told it has already attacked, a fixed and routed one that it is fixed. Changing the order of the
// checks in AddAttacker changes these texts. The last row shows that disruption, which stops the
// foot, does not stop a leader.
TEST_F(BattleMeleeTest, AttackersAreRefusedForTheirReasons) {
    struct Case {
        const char* name;
        const char* path;
        std::uint32_t flags;
        int rules;
        const char* refusal;
    } cases[] = {
        {"ready", kFoot, 0, 0, ""},
        {"committed", kFoot, kMeleeAttackerFlag, 0, "Unit is already commited to attack"},
        {"meleed", kFoot, kMeleedFlag | kFixedFlag, 0,
         "Cannot attack with units that have already attacked"},
        {"fixed", kFoot, kFixedFlag | kRoutedFlag, 0, "Fixed unit cannot initiate melee"},
        {"routed", kFoot, kRoutedFlag | kFormationFlag, 0,
         "Cannot attack with units that have been routed"},
        {"disrupted", kFoot, kDisruptedFlag, 0,
         "Cannot attack with units that have been disrupted"},
        {"dismounting", kHorse, kDismountingFlag, 0,
         "Cannot attack with cavalry that is dismounting"},
        {"artillery", kBattery, 0, 0, "Cannot attack with artillery"},
        {"artillery by fire", kBattery, 0, kQuarrishCannonRule, ""},
        {"artillery out of ammunition", kBattery, kNoAmmoFlag, kQuarrishCannonRule,
         "Units with no ammo cannot fire"},
        {"a wagon", kTrain, 0, 0, "Non-fighting unit in attacking force"},
        {"a disrupted leader", kBrigadier, kDisruptedFlag, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        Defender();
        CStackEntry* entry = Attacker(c.path);
        ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
        // Keeps the formation the entry was placed with and replaces its other flags by those of
        // the case, so the refusal comes from the flags in the table and not from a change of
        // formation.
        entry->m_flags = (entry->m_flags & kFormationFlag) | c.flags;
        EXPECT_EQ(m_battle.AddAttacker(4, 5, {1}), c.refusal) << c.name;
    }
    SCOPED_TRACE("the order of the refusals");
    ASSERT_TRUE(Reset());
    Defender();
    Attacker();
    // From here on each call satisfies the check that stopped the one before: a hex is declared,
    // units are selected, they belong to the right side, they are adjacent, and they face D.
    EXPECT_EQ(m_battle.AddAttacker(4, 5, {1}), "No defending hex has been specified");
    ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
    EXPECT_EQ(m_battle.AddAttacker(4, 5, {}), "No attacking units have been selected");
    EXPECT_EQ(m_battle.AddAttacker(4, 4, {1}), "Cannot attack using units from other side");
    // Three rows below D, so the distance is refused although the unit looks up the column toward
    // D.
    Place(m_battle, kFoot, {4, 7}, 0, 1);
    EXPECT_EQ(m_battle.AddAttacker(4, 7, {1}), "Cannot attack from non-adjacent hex");
    // This one is adjacent but faces 1, which from this neighbour does not point at D.
    Place(m_battle, kFoot, NeighbourOf(kD, 2), 0, 1);
    EXPECT_EQ(m_battle.AddAttacker(NeighbourOf(kD, 2).m_column, NeighbourOf(kD, 2).m_row, {1}),
              "Cannot attack when not facing defending hex");
    // The creek lies on side 1 of A, the side shared with D. The foot at A was acceptable until
    // now, so the hexside alone brings the refusal.
    fixture::SetHexside(m_battle.m_map, 4, 5, 1, kCreek);
    EXPECT_EQ(m_battle.AddAttacker(4, 5, {1}), "Units cannot make move into attacking hex");
}

// Two limits are met one at a time: first the men with few counters, then the counters with few
// men.
TEST_F(BattleMeleeTest, TheAttackMustKeepWithinTheStackingLimits) {
    Defender();
    // The directions are single bits, one for each side of a hex. Leaving out A gives five
    // attackers of 400 men in five different hexes, so the limit is seen to apply to the whole
    // attack and not to one hex.
    for (int d : {1, 2, 4, 8, 16, 32}) {
        if (NeighbourOf(kD, d) != kA) {
            Attacker(kFoot, 0, NeighbourOf(kD, d));
        }
    }
    ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
    int refused = 0;
    std::vector<std::string> texts;
    for (int d : {1, 2, 4, 8, 16, 32}) {
        const CHexLocation hex = NeighbourOf(kD, d);
        if (hex == kA) {
            continue;
        }
        const CText text = m_battle.AddAttacker(hex.m_column, hex.m_row, {1});
        if (!text.IsEmpty()) {
            ++refused;
            texts.push_back(text.str());
        }
    }
    // 400 men each: the third would make 1200.
    EXPECT_EQ(m_battle.GetAttackForce().m_count, 2);
    // A refused unit adds nothing to the force. After two acceptances it stays at 800, so each of
    // the other three would make 1200 and is refused in turn.
    ASSERT_EQ(refused, 3);
    EXPECT_EQ(texts.front(), "Total attacking force exceeds stacking limitations");

    SCOPED_TRACE("five small attackers");
    ASSERT_TRUE(Reset());
    Defender();
    for (int d : {1, 2, 4, 8, 16}) {
        // Direction 1 is swapped for 32, which gives the same five hexes that the second loop
        // commits, A among them. With 10 men each they make 50, far below 1000, so only the
        // counter limit can stop them.
        CStackEntry* small = Attacker(kFoot, 0, NeighbourOf(kD, d == 1 ? 32 : d));
        small->m_strength = 10;
    }
    ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
    CText last;
    for (int d : {32, 2, 4, 8, 16}) {
        // Only the last answer is kept: the fifth unit is the one that goes past four counters.
        last = m_battle.AddAttacker(NeighbourOf(kD, d).m_column, NeighbourOf(kD, d).m_row, {1});
    }
    EXPECT_EQ(last, "Number of attacking units exceeds stacking limitations");
}

// The formation flag reads differently by arm: horse with it is mounted, and without it counts as
// a unit in line. So dismounted cavalry gets the same refusal as foot in line, and foot with the
// flag is refused as infantry.
TEST_F(BattleMeleeTest, OnlyHorseMeetsMountedCavalry) {
    struct Case {
        const char* path;
        std::uint32_t flags;
        const char* refusal;
    } cases[] = {
        {kFoot, kFormationFlag, "Cannot melee attack mounted cavalry with infantry"},
        {kFoot, 0, "Cannot melee attack mounted cavalry with units in line"},
        {kBrigadier, 0, "Dismounted leaders cannot melee against mounted cavalry"},
        {kHorse, 0, "Cannot melee attack mounted cavalry with units in line"},
        {kHorse, kFormationFlag, ""},
        {kBrigadier, kFormationFlag, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        Defender(kTargetHorse, kFormationFlag);
        CStackEntry* entry = Attacker(c.path);
        // The flags are replaced as a whole, so the formation is exactly that of the case,
        // whatever Place gave the unit.
        entry->m_flags = c.flags;
        ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
        EXPECT_EQ(m_battle.AddAttacker(4, 5, {1}), c.refusal) << c.path << " " << c.flags;
    }
}

// All the foot rows start from 500 men: routed or isolated leaves a quarter, 125, and meleed
// leaves half, 250. Routed and isolated together leave 0, not a quarter of a quarter, which would
// be 31.
TEST_F(BattleMeleeTest, AdjustedStrengthsOfTheDefenders) {
    struct Case {
        const char* name;
        const char* path;
        std::uint32_t flags;
        int force;
    } cases[] = {
        {"plain", kTarget, 0, 500},
        {"routed", kTarget, kRoutedFlag | kFormationFlag, 125},
        {"isolated", kTarget, kIsolatedFlag, 125},
        {"routed and isolated", kTarget, kRoutedFlag | kIsolatedFlag, 0},
        {"meleed", kTarget, kMeleedFlag, 250},
        {"artillery: 6 x 25 / 3", kTargetBattery, 0, 50},
        {"rifles", "2.6", 0, 75},
        {"extended order", kTarget, kExtendedOrderFlag, 125},
        {"dismounted cavalry", kTargetHorse, 0, 150},
        {"mounted cavalry", kTargetHorse, kFormationFlag, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        Defender(c.path, c.flags);
        // The general stands in the hex in each case, yet the expected force is that of the other
        // unit alone: a leader sets m_hasLeader and adds no strength.
        Place(m_battle, kTargetGeneral, kD);
        Attacker(kHorse, kFormationFlag);  // may charge anything
        ASSERT_EQ(Declare(), "") << c.name;
        EXPECT_EQ(m_battle.GetDefenceForce().m_force, c.force) << c.name;
        EXPECT_TRUE(m_battle.GetDefenceForce().m_hasLeader);
    }
    SCOPED_TRACE("two defenders and two attackers");
    ASSERT_TRUE(Reset());
    Defender(kTarget);
    Defender(kTargetHorse, kFormationFlag);
    Attacker(kFoot);
    Attacker(kRifles);
    ASSERT_EQ(Declare(), "");
    // 500 for the foot and 200 for the mounted cavalry. One unit on foot is enough to make
    // m_allMounted false.
    EXPECT_EQ(m_battle.GetDefenceForce().m_force, 700);
    EXPECT_EQ(m_battle.GetDefenceForce().m_count, 2);
    EXPECT_FALSE(m_battle.GetDefenceForce().m_allMounted);
    EXPECT_FALSE(m_battle.GetDefenceForce().m_allWeak);
    EXPECT_EQ(m_battle.GetAttackForce().m_force, 400 + 50) << "rifles at a quarter";
    EXPECT_EQ(m_battle.GetAttackForce().m_count, 2);
    EXPECT_EQ(m_battle.GetAttackForce().m_worstQuality, 3);
    // This figure counts the men themselves, 400 foot and 200 rifles, while m_force above takes
    // the rifles at a quarter, 200 / 4 = 50.
    EXPECT_EQ(m_battle.GetAttackingStrength(), 600);
    EXPECT_FALSE(m_battle.GetAttackForce().m_hasLeader);
}

// The text goes through the same stages as the declaration: no hex, no attackers, then the odds,
// with the attack modifier before the slash and the defence modifier after it.
TEST_F(BattleMeleeTest, TheOddsText) {
    Defender();
    Attacker();
    EXPECT_EQ(m_battle.GetOddsText(), "No defending hex has been specified");
    ASSERT_EQ(m_battle.SetDefenderHex(4, 4), "");
    EXPECT_EQ(m_battle.GetOddsText(), "No attacking units have been selected");
    ASSERT_EQ(m_battle.AddAttacker(4, 5, {1}), "");
    // 10 with no firer yet; infantry is not suited to the charge.
    EXPECT_EQ(m_battle.GetOddsText(), "Melee odds: 400 to 500, Modifier of 10/0");
    // Fog for the second side alone is enough to hide the figures, and the declared melee itself
    // is not changed by it.
    m_battle.m_fog = {false, true};
    EXPECT_EQ(m_battle.GetOddsText(), "Unknown melee odds (FOW)");
    m_battle.m_fog = {false, false};
    // With nobody in the declared hex there are no odds to give. Declaring 7, 7 also gives up the
    // melee at D, so a new attacker has to be committed from the hex below.
    m_battle.MarkFiredOn(7, 7);
    ASSERT_EQ(m_battle.SetDefenderHex(7, 7), "");
    Place(m_battle, kFoot, NeighbourOf({7, 7}, 8), 0, 1);
    ASSERT_EQ(m_battle.AddAttacker(7, 8, {1}), "");
    EXPECT_EQ(m_battle.GetOddsText(), "Automatic victory");
}

// Committed attackers that are disrupted before the melee is fought leave it; the melee then
// says why it cannot be fought, and nothing of it is resolved.
TEST_F(BattleMeleeTest, AMeleeWhoseAttackersAllLeftSaysSo) {
    CStackEntry* defender = Defender();
    CStackEntry* first = Attacker();
    CStackEntry* second = Attacker();
    ASSERT_EQ(Declare(), "");
    // Disrupting a committed unit takes it out of the attack without any call to the melee. The
    // attack can still be fought as long as one attacker remains.
    first->Disrupt();
    EXPECT_EQ(m_battle.GetMeleeReadiness(), "") << "one attacker is left";
    second->Disrupt();
    EXPECT_EQ(m_battle.GetMeleeReadiness(), kAttackersLostText);
    EXPECT_EQ(m_battle.GetOddsText(), kAttackersLostText);
    const int strength = defender->m_strength;
    EXPECT_EQ(m_battle.ResolveMelee(), kAttackersLostText);
    EXPECT_EQ(defender->m_strength, strength);
    EXPECT_FALSE(defender->HasFlags(kMeleedFlag));
    // A new declaration starts afresh.
    m_battle.ClearMelee();
    ASSERT_EQ(m_battle.SetDefenderHex(kD.m_column, kD.m_row), "");
    EXPECT_EQ(m_battle.GetMeleeReadiness(), "No attacking units have been selected");
}

// The rows are read against the plain case, 10 for the attack and 0 for the defence. The flank
// adds 20, a stone wall takes 30, two levels of height take 20, fatigue 40 takes 10 and fatigue 90
// takes 40. A leader adds 10 to his own side.
TEST_F(BattleMeleeTest, AttackAndDefenceModifiers) {
    struct Case {
        const char* name;
        int rules;
        int defenderFacing;
        int feature;  // on the defending hex's side toward A, -1 none
        int elevation;
        int fatigue;
        bool leaders;
        int attack;
        int defence;
    } cases[] = {
        {"plain", 0, 8, -1, 0, 0, false, 10, 0},
        {"from the flank", 0, 1, -1, 0, 0, false, 30, 0},
        {"over a stone wall", 0, 8, kStone, 0, 0, false, -20, 0},
        {"uphill", 0, 8, -1, 2, 0, false, -10, 0},
        {"tired", 0, 8, -1, 0, 40, false, 0, 0},
        {"worn out", 0, 8, -1, 0, 90, false, -30, 0},
        {"leaders on both sides", 0, 8, -1, 0, 0, true, 20, 10},
        {"quality", kQualityMeleeModifiersRule, 8, -1, 0, 0, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        m_battle.m_optionalRules = c.rules;
        Defender(kTarget, 0, c.defenderFacing);
        if (c.feature >= 0) {
            // Side 8 of D is the one the attack from A crosses; a feature on another side would
            // not lie between the two hexes.
            fixture::SetHexside(m_battle.m_map, 4, 4, 8, c.feature);
        }
        m_battle.m_map.GetHexForEdit(4, 4)->m_elevation = c.elevation;
        CStackEntry* attacker = Attacker();
        attacker->m_fatigue = c.fatigue;
        if (c.leaders) {
            Place(m_battle, kTargetGeneral, kD);
            // Placed before Declare, which commits everything standing at A, so the leader takes
            // part in the attack.
            Attacker(kBrigadier);
        }
        ASSERT_EQ(Declare(), "") << c.name;
        EXPECT_EQ(m_battle.GetAttackModifier(), c.attack) << c.name;
        EXPECT_EQ(m_battle.GetDefenceModifier(), c.defence) << c.name;
    }
    // Quality: poor attackers lose 10, good defenders (5 or more) gain 10.
    SCOPED_TRACE("quality");
    ASSERT_TRUE(Reset());
    m_battle.m_optionalRules = kQualityMeleeModifiersRule;
    Defender("2.6");  // quality 3
    Attacker(kPoorFoot);
    ASSERT_EQ(Declare(), "");
    EXPECT_EQ(m_battle.GetAttackModifier(), 0);
    static_cast<CUnit*>(m_battle.m_oob.FindByPath("2.6"))->m_quality = 5;
    // The answer is dropped. The call is made so that the figures take in the quality just changed
    // in the order of battle, after the melee was declared.
    m_battle.GetMeleeReadiness();
    EXPECT_EQ(m_battle.GetDefenceModifier(), 10);
    // Mounted cavalry charging over open ground is suited to it.
    SCOPED_TRACE("mounted cavalry charging");
    ASSERT_TRUE(Reset());
    Defender();
    Attacker(kHorse, kFormationFlag);
    ASSERT_EQ(Declare(), "");
    // The plain 10 and another 10 for a charge by a force suited to it.
    EXPECT_EQ(m_battle.GetAttackModifier(), 20);
}

// Replays each melee from a predicted pair of losses. The forces and modifiers given to
// NextMeleeRolls are those of the plain case: 500 with 0 for the defender, 400 with 10 for the
// attacker.
TEST_F(BattleMeleeTest, AOneOnOneMeleeTakesTheRolledLosses) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(Reset());
        CStackEntry* defender = Defender();
        CStackEntry* attacker = Attacker();
        ASSERT_EQ(Declare(), "");
        // Seeded after the declaration, so nothing drawn while units are placed or committed can
        // shift the rolls.
        SetRandomSeed(seed);
        const CRolls rolls = NextMeleeRolls(500, 0, 400, 10);
        // The defender is beaten only by a strictly greater loss; equal losses leave him in the
        // hex.
        const bool defeated = rolls.m_toDefender > rolls.m_toAttacker;
        // A defender who holds loses at most 400, the strength of the attack. With a roll of 450
        // against 500 he holds and loses 400; a beaten defender takes the rolled loss in full.
        const int toDefender = defeated ? rolls.m_toDefender : std::min(rolls.m_toDefender, 400);
        const std::string report = m_battle.ResolveMelee().str();
        const std::string head =
            "Loss of " + std::to_string(toDefender) + " to defender and " +
            std::to_string(rolls.m_toAttacker) + " to attacker\n" +
            (defeated ? "Defender defeated\n" : "Attacker fails to take hex\n") +
            "Attack force of 400\nDefend force of 500\nModifier of 10/0\n";
        // Only the start of the report is compared, since retreats, captures or leader casualties
        // may add lines after it.
        EXPECT_TRUE(report.starts_with(head)) << seed << "\n" << report;
        EXPECT_TRUE(m_battle.m_defendingHex.IsNone()) << "the melee is cleared";
        EXPECT_EQ(m_battle.m_lossTallies[0], rolls.m_toAttacker);
        EXPECT_EQ(m_battle.m_lossTallies[1], toDefender);
        if (defeated) {
            // Compares pointers: the very entry that attacked now heads the stack at D, so the
            // advance moves the entry and does not make a new one.
            EXPECT_EQ(m_battle.GetStack(4, 4), attacker) << "the attacker advanced";
            EXPECT_TRUE(attacker->HasFlags(kMeleedFlag | kDisruptedFlag));
            EXPECT_FALSE(attacker->HasFlags(kMeleeAttackerFlag));
        } else {
            EXPECT_EQ(m_battle.GetStack(4, 4), defender);
            // The defender who holds is disrupted as well, as long as some of the attack is left;
            // the next test covers the other case.
            EXPECT_TRUE(defender->HasFlags(kDisruptedFlag));
            EXPECT_TRUE(attacker->HasFlags(kDisruptedFlag | kMeleedFlag));
            EXPECT_FALSE(attacker->HasFlags(kMeleeAttackerFlag));
        }
    }
}

TEST_F(BattleMeleeTest, AnAttackWipedOutNeitherWinsNorDisrupts) {
    CStackEntry* defender = Defender();
    CStackEntry* attacker = Attacker();
    // With a single man any loss removes the whole attack. The test relies on seed 3 giving the
    // attacker a loss.
    attacker->m_strength = 1;
    ASSERT_EQ(Declare(), "");
    SetRandomSeed(3);
    const std::string report = m_battle.ResolveMelee().str();
    EXPECT_TRUE(report.find("Attacker fails to take hex\n") != std::string::npos) << report;
    EXPECT_FALSE(defender->HasFlags(kDisruptedFlag));
    // The defender has still fought: he is marked as meleed although he is spared the disruption.
    EXPECT_TRUE(defender->HasFlags(kMeleedFlag));
    EXPECT_EQ(m_battle.GetStack(4, 5), nullptr) << "the attacker was eliminated";
}

TEST_F(BattleMeleeTest, MountedForcesLoseAQuarter) {
    Defender(kTargetHorse, kFormationFlag);
    Attacker(kHorse, kFormationFlag);
    ASSERT_EQ(Declare(), "");
    SetRandomSeed(8);
    const CRolls rolls = NextMeleeRolls(200, 0, 200, 20);
    // Each loss is divided by four, rounded down, but a loss above zero stays at least 1: 3 gives
    // 1, 10 gives 2, and 0 stays 0.
    const auto quarter = [](int loss) { return loss == 0 ? 0 : std::max(1, loss / 4); };
    // The winner is decided on the full rolls. After the division 9 and 11 would both be 2 and
    // look like a tie.
    const bool defeated = rolls.m_toDefender > rolls.m_toAttacker;
    int toDefender = quarter(rolls.m_toDefender);
    if (!defeated) {
        // The limit for a defender who holds, here the 200 attackers, is applied after the
        // division by four.
        toDefender = std::min(toDefender, 200);
    }
    EXPECT_TRUE(m_battle.ResolveMelee().str().starts_with(
        "Loss of " + std::to_string(toDefender) + " to defender and " +
        std::to_string(quarter(rolls.m_toAttacker)) + " to attacker\n"));
}

TEST_F(BattleMeleeTest, AMeleedDefenderTakesNoShareOfTheLoss) {
    CStackEntry* tired = Defender(kTarget, kMeleedFlag);
    CStackEntry* fresh = Defender(kSecondTarget);
    Attacker();
    ASSERT_EQ(Declare(), "");
    // The meleed unit still counts for half its men in the defence, 250, although none of the loss
    // falls on it.
    EXPECT_EQ(m_battle.GetDefenceForce().m_force, 250 + 500);
    SetRandomSeed(21);
    m_battle.ResolveMelee();
    EXPECT_EQ(tired->m_strength, 500);
    EXPECT_LE(fresh->m_strength, 500);
}

TEST_F(BattleMeleeTest, TheAttackingGunAddsToBothForcesAndIsFoundAgain) {
    m_battle.m_optionalRules = kQuarrishCannonRule;
    Defender();
    Attacker();
    // Two hexes from D, off A's line, facing it.
    const CHexLocation between = NeighbourOf(kD, 4);
    // Two steps from D in the same direction, so the guns are not adjacent. The facing is taken
    // from the hex in between, which does touch D and lies on the same line.
    const CHexLocation guns = NeighbourOf(between, 4);
    Place(m_battle, kBattery, guns, 0, CHexDirection::Between(between, kD));
    ASSERT_EQ(Declare(), "");
    // Accepted from a distance that would be refused to foot. Committing the guns already fires
    // them, as the flag checked next shows, before the melee is resolved.
    ASSERT_EQ(m_battle.AddAttacker(guns.m_column, guns.m_row, {1}), "");
    EXPECT_TRUE(m_battle.GetStack(guns.m_column, guns.m_row)->HasFlags(kFiredFlag));
    // 6 guns x 3 x 50 = 900, halved.
    EXPECT_EQ(m_battle.GetAttackForce().m_force, 400 + 450);
    EXPECT_EQ(m_battle.GetDefenceForce().m_force, 500 + 450);
    // A peer's update replaces the hex's entries by copies: the gun is the same unit.
    CStackList copy;
    CopyStackEntries(m_battle.m_stacks.At(guns.m_column, guns.m_row), copy);
    int owner = -1;
    m_battle.ExchangeHexStack(guns.m_column, guns.m_row, copy, owner);
    // Called for its effect on the figures, which must come out the same although the hex now
    // holds other entry objects. A melee that remembered the entry by its address would lose the
    // gun here.
    m_battle.GetMeleeReadiness();
    EXPECT_EQ(m_battle.GetAttackForce().m_force, 850);
    // Gone from its hex, it adds nothing.
    m_battle.RemoveEntries(guns.m_column, guns.m_row, {1});
    copy.RemoveAll();
    // The foot at A is still committed, so the melee can be fought without the gun. Its 450 leave
    // both forces together.
    EXPECT_EQ(m_battle.GetMeleeReadiness(), "");
    EXPECT_EQ(m_battle.GetAttackForce().m_force, 400);
    EXPECT_EQ(m_battle.GetDefenceForce().m_force, 500);
}

TEST_F(BattleMeleeTest, ABeatenDefenderThatCannotLeaveIsLostWithItsWagons) {
    // Blocked all round but for A, whose attackers hold D in their zone: the four units that
    // the retreat takes are eliminated in the zone; the fifth (past the counter limit) and the
    // general stay and are captured; the wagon changes sides.
    bool defeated = false;
    // Tries seeds until the defender is beaten and checks the aftermath of that one melee. The
    // check after the loop makes the test fail if no seed brings a defeat.
    for (int seed = 1; seed <= 40 && !defeated; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(Reset());
        for (int d : kDirections) {
            if (NeighbourOf(kD, d) != kA) {
                fixture::SetTerrain(m_battle.m_map, NeighbourOf(kD, d), kBlocked);
            }
        }
        for (int i = 0; i < 5; ++i) {
            // Five units of 20 make 100 men against 800, so a defeat comes soon. Only the fifth is
            // a Second Target, so its name in the report shows which one stayed behind.
            Defender(i == 4 ? kSecondTarget : kTarget)->m_strength = 20;
        }
        Place(m_battle, kTargetGeneral, kD);
        CStackEntry* wagon = Place(m_battle, kTargetTrain, kD);
        Attacker();
        Attacker();  // 800 men
        ASSERT_EQ(Declare(), "");
        SetRandomSeed(seed);
        const std::string report = m_battle.ResolveMelee().str();
        defeated = report.find("Defender defeated\n") != std::string::npos;
        if (!defeated) {
            continue;
        }
        const std::size_t trapped =
            report.find("Units that could not retreat out of ZOC and were eliminated:\n");
        const std::size_t captured =
            report.find("Defending units captured and removed:\nSecond Target\nGen. Target\n");
        const std::size_t wagons = report.find("1 supply units captured\n");
        EXPECT_NE(trapped, std::string::npos) << report;
        EXPECT_NE(captured, std::string::npos) << report;
        EXPECT_NE(wagons, std::string::npos) << report;
        // The parts of the report must come in the order in which things happen: losses in the
        // retreat, then captured units, then wagons.
        EXPECT_LT(trapped, captured);
        EXPECT_LT(captured, wagons);
        EXPECT_EQ(wagon->GetSide(), 0);
        // The captured wagon keeps its entry on the map, but the entry now points at the supply
        // wagon of side 0 in the order of battle. That link and the side change together.
        EXPECT_EQ(wagon->m_unit, static_cast<COobNode*>(m_battle.m_oob.GetSupplyWagon(0)));
        // The captor gets 10, while side 1 is charged with a loss of 20: half of the supplies do
        // not change hands.
        EXPECT_EQ(wagon->m_strength, 10);
        EXPECT_EQ(m_battle.m_lossTallies[7], 20) << "side 1 wagons";
        ASSERT_FALSE(m_battle.m_losses.IsEmpty());
        EXPECT_EQ(m_battle.m_losses.GetLast()->m_entry.GetName(), "Gen. Target");
        EXPECT_EQ(m_battle.m_losses.GetLast()->m_fate, kCaptured);
        EXPECT_EQ(m_battle.CountNonLeaders(4, 4), 3) << "two attackers and the wagon";
        EXPECT_EQ(m_battle.GetOccupyingSide(4, 4), 0);
    }
    EXPECT_TRUE(defeated);
}

// A wagon does not count as a defender. The hex is treated as empty and taken without any rolls,
// so the attacker is marked as meleed but not disrupted. The mark of having been fired on, which
// allowed the declaration, is used up.
TEST_F(BattleMeleeTest, AnEmptyHexFiredOnIsOverrun) {
    m_battle.MarkFiredOn(4, 4);
    CStackEntry* wagon = Place(m_battle, kTargetTrain, kD);
    m_battle.m_hidden.Append(kD);
    CStackEntry* attacker = Attacker();
    ASSERT_EQ(Declare(), "");
    EXPECT_EQ(m_battle.ResolveMelee(), "Defending hex overrun\n1 supply units captured\n");
    EXPECT_EQ(m_battle.GetStack(4, 4), attacker);
    EXPECT_TRUE(attacker->HasFlags(kMeleedFlag));
    EXPECT_FALSE(attacker->HasFlags(kDisruptedFlag | kMeleeAttackerFlag));
    EXPECT_EQ(wagon->GetSide(), 0);
    EXPECT_FALSE(m_battle.IsFiredOn(4, 4));
}

// Leader casualties depend on chance, so seeds are tried until a report has that section; the last
// check fails if none does.
TEST_F(BattleMeleeTest, LeaderCasualtiesFollowTheLosses) {
    bool hit = false;
    for (int seed = 1; seed <= 60 && !hit; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(Reset());
        Defender();
        Place(m_battle, kTargetGeneral, kD);
        Attacker();
        Attacker(kBrigadier);
        ASSERT_EQ(Declare(), "");
        SetRandomSeed(seed);
        const std::string report = m_battle.ResolveMelee().str();
        const std::size_t at = report.find("Leader casualties:\n");
        if (at == std::string::npos) {
            continue;
        }
        hit = true;
        // 19 is the length of the heading with its line break, so this takes the first casualty
        // line without its own line break.
        const std::string line = report.substr(at + 19, report.find('\n', at + 19) - at - 19);
        EXPECT_TRUE(line.starts_with("Wounded: ") || line.starts_with("Killed: ") ||
                    line.starts_with("Captured: "))
            << line;
        ASSERT_FALSE(m_battle.m_losses.IsEmpty());
        // The modifier line shows both leaders at work, 20 and 10. If it were absent, find would
        // give npos, which is not below the position, so this also proves that the line is there.
        EXPECT_TRUE(report.find("Modifier of 20/10\n") < at) << "after the head lines";
    }
    EXPECT_TRUE(hit);
}

// Artillery strength is reckoned with a third of the strength point, as in 6 x 25 / 3. For a
// strength point of 2 that third is 0 in whole numbers, and dividing a loss by it would be a
// division by zero.
TEST_F(BattleMeleeTest, AStrengthPointBelowThreeIsNoDivisor) {
    const std::string folder = m_battle.GetDataFolder();
    std::ifstream in(folder + "/main.pdt");
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    // The 4 is the length of the text searched for. If the data no longer had 25 on a line of its
    // own, replace would throw and the test would fail here.
    data.replace(data.find("\n25\n"), 4, "\n2\n");
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // LoadDataFiles reads it.
    std::ofstream(folder + "/main.pdt") << data;
    ASSERT_TRUE(m_battle.LoadDataFiles());
    CStackEntry* guns = Defender(kTargetBattery);
    Attacker();
    Attacker();
    ASSERT_EQ(Declare(), "");
    SetRandomSeed(2);
    m_battle.ResolveMelee();
    EXPECT_LE(guns->m_strength, 6);
}

// Side 0 marches up to D and melees it after a refused order on D left a snapshot there. The
// melee cannot be taken back, whatever its outcome: an undo would put the attackers back where
// they came from with their strength before the melee, bring back an attacker eliminated in it
// while it is listed as eliminated, or put the beaten defenders back beside their retreat.
TEST_F(BattleMeleeTest, AResolvedMeleeCannotBeUndone) {
    // Every entry on the map with its hex and strength.
    const auto state = [this] {
        // Collected as text in a fixed order of columns, rows and stack positions, so a moved,
        // doubled, missing or weakened unit makes the two lists differ.
        std::vector<std::string> entries;
        for (int c = 0; c < 10; ++c) {
            for (int r = 0; r < 10; ++r) {
                for (const CStackEntry* e = m_battle.GetStack(c, r); e; e = e->m_next) {
                    entries.push_back(e->GetName().str() + " " + std::to_string(c) + "," +
                                      std::to_string(r) + " " + std::to_string(e->m_strength));
                }
            }
        }
        return entries;
    };
    struct Case {
        const char* name;
        int attackers;  // strength of the marching unit
        bool defended;  // D holds a unit, else it is an empty hex fired on
    } cases[] = {
        {"beaten or holding", 400, true},
        {"the attacker wiped out", 1, true},
        {"an overrun", 400, false},
    };
    // Only the first case has to show both outcomes. It goes on to further seeds until each has
    // been seen; the other two cases stop after one melee.
    bool outcomes[2] = {false, false};  // the defender held, the defender was beaten
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            ASSERT_TRUE(Reset());
            if (c.defended) {
                Defender()->m_strength = 150;  // beaten about as often as not
            } else {
                m_battle.MarkFiredOn(kD.m_column, kD.m_row);
            }
            // Starts two hexes below A and marches up, because a unit simply placed at A would
            // have no move that an undo could take back.
            Place(m_battle, kFoot, {4, 7}, 0, CHexDirection::kTop)->m_strength = c.attackers;
            CSelection marching = {1};
            CText capture;
            ASSERT_EQ(m_battle.MoveUnits(4, 7, 4, 6, marching, capture), "") << c.name;
            ASSERT_EQ(m_battle.MoveUnits(4, 6, 4, 5, marching, capture), "") << c.name;
            // The unit at D belongs to the other side, so the order is refused and its result is
            // not looked at. It comes after the marches and before the declaration, so what it
            // leaves behind is there when the melee is resolved.
            m_battle.TurnClockwise(kD.m_column, kD.m_row, {1});
            ASSERT_EQ(Declare(), "") << c.name;
            SetRandomSeed(seed);
            const std::string report = m_battle.ResolveMelee().str();
            EXPECT_TRUE(m_battle.m_snapshots.IsEmpty()) << c.name;
            const std::vector<std::string> resolved = state();
            // This is the undo. After a resolved melee it must find nothing to restore, so the map
            // has to read the same before and after it.
            m_battle.RestoreSavedHexes();
            EXPECT_EQ(state(), resolved) << c.name << " " << seed << "\n" << report;
            if (c.attackers == 1) {
                // Counted after the undo: the unit stays listed as eliminated, and the comparison
                // above shows that it did not come back to the map.
                EXPECT_EQ(m_battle.m_eliminated.GetCount(), 1u) << "the attacker";
            }
            if (c.defended && c.attackers > 1) {
                outcomes[report.find("Defender defeated\n") != std::string::npos ? 1 : 0] = true;
                if (!outcomes[0] || !outcomes[1]) {
                    continue;
                }
            }
            break;
        }
    }
    EXPECT_TRUE(outcomes[0] && outcomes[1]) << "both outcomes were tried";
    // With nothing to undo, the trail marks of routed units are left alone.
    SCOPED_TRACE("nothing to undo");
    ASSERT_TRUE(Reset());
    Defender();
    Attacker();
    // No unit has moved in this battle; the trail is marked by hand from 7, 5 to the hex below it.
    // Resolving the melee must leave it, since dropping snapshots may touch trails only when there
    // is something to drop.
    m_battle.MarkMove(CHexLocation(7, 5), CHexLocation(7, 6));
    ASSERT_EQ(Declare(), "");
    m_battle.ResolveMelee();
    EXPECT_EQ(m_battle.GetTrail(7, 5), CHexDirection::kBottom);
}
