#include "ai/BattleAIFire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/HexMath.h"
#include "engine/Random.h"
#include "engine/battle/OptionalRules.h"
#include "tests/ai/CombatFixture.h"

namespace {

using namespace fixture::combat;

constexpr CHexLocation kH(4, 8);  // the firer's hex, facing up the column
constexpr CHexRect kAroundH{4, 4, 8, 8};

class BattleAIFireTest : public fixture::CombatTest {
protected:
    // One search: the target hex, or none.
    CHexLocation Find() {
        CText narrative;
        CHexLocation firer;
        CHexLocation target;
        int position = 0;
        const bool found = m_battle->FindFire(narrative, firer, target, position);
        EXPECT_EQ(found, !narrative.IsEmpty());
        return found ? target : CHexLocation::None();
    }
    CText Resolve() {
        CText report;
        CText extra;
        CHexLocation firer;
        CHexLocation target;
        m_battle->ResolveFire(report, firer, target, extra);
        return report;
    }
    // `d` hexes up the column from H.
    static CHexLocation Up(int d) { return CHexLocation(kH.m_column, kH.m_row - d); }
};

}  // namespace

TEST_F(BattleAIFireTest, AChoiceNamesFirerAndTargetDrawsTheLineOfFireAndResolves) {
    Put(kLineFoot, kH);
    CStackEntry* target = Put(kSouthFoot, Up(1), CHexDirection::kBottom);
    target->m_strength = 400;  // too strong to be attacked
    CAIOrder* order = Order(kRegiment, kAroundH);

    CText narrative;
    CHexLocation firer;
    CHexLocation at;
    int position = 0;
    ASSERT_TRUE(m_battle->FindFire(narrative, firer, at, position));
    EXPECT_EQ(std::string(narrative.c_str()),
              "Firing unit at (4, 8)\n    Line Foot\nTarget unit at (4, 7)\n    South Foot");
    EXPECT_EQ(firer, kH);
    EXPECT_EQ(at, Up(1));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(m_battle->m_firingHex, kH);
    EXPECT_EQ(m_battle->m_targetHex, Up(1));
    EXPECT_EQ(m_battle->GetTargetPosition(), 1);

    EXPECT_FALSE(Resolve().IsEmpty());
    EXPECT_TRUE(Top(kH)->HasFlags(kFiredFlag));
    // Nothing is left; the offensive search puts the cursor back on the first order.
    EXPECT_TRUE(Find().IsNone());
    EXPECT_EQ(m_battle->GetCurrentOrder(), order);
    EXPECT_EQ(m_battle->GetSweepHex(), kH);
}

TEST_F(BattleAIFireTest, UnderFogOfWarTheFirerIsNotNamed) {
    m_battle->m_fogOfWar[0] = true;
    Put(kLineFoot, kH);
    Put(kSouthFoot, Up(1), CHexDirection::kBottom)->m_strength = 400;
    Order(kRegiment, kAroundH);
    ASSERT_FALSE(Find().IsNone());
    EXPECT_EQ(std::string(m_battle->GetFireNarrative().c_str()),
              "Firing unit at (4, 8)\nTarget unit at (4, 7)\n    South Foot");
}

TEST_F(BattleAIFireTest, TheDefensiveSearchLeavesTheCursorAtTheEnd) {
    m_battle->SetOptionalRules(kPhasedPlayRule);
    m_battle->m_clock.m_phase = kDefensiveFirePhase;
    Put(kLineFoot, kH);
    Order(kRegiment, kAroundH);
    EXPECT_TRUE(Find().IsNone());
    EXPECT_EQ(m_battle->GetCurrentOrder(), nullptr);
}

TEST_F(BattleAIFireTest, TheHexStraightAheadComesBeforeTheOrdersTarget) {
    // The firer faces up-right. Around the order's target only the enemy two columns to the
    // right is in reach; another enemy stands straight ahead, outside the target's box.
    Put(kLineFoot, kH, CHexDirection::kUpperRight);
    const CHexLocation ahead = NeighbourOf(kH, CHexDirection::kUpperRight);
    const CHexLocation aside(kH.m_column + 2, kH.m_row);
    const CHexLocation objective(kH.m_column + 4, kH.m_row);
    ASSERT_EQ(ahead, CHexLocation(5, 8));
    ASSERT_EQ(HexDistance(kH, aside), 2);
    Put(kSouthFoot, ahead, CHexDirection::kLowerLeft)->m_strength = 400;
    Put(kSouthSecondFoot, aside, CHexDirection::kLowerLeft);
    Order(kRegiment, kAroundH, objective);
    EXPECT_EQ(Find(), ahead);

    // With nobody ahead the search goes round the target.
    m_battle->RemoveEntries(ahead.m_column, ahead.m_row, {1});
    EXPECT_EQ(Find(), aside);
}

TEST_F(BattleAIFireTest, GunsAreTargetsForArtilleryAloneEvenInAMixedHex) {
    // Guns first in the stack, so that a draw over every non-leader would meet them first.
    struct Case {
        const char* firer;
        bool mixed;
        bool fires;
        bool gunsOnlyTarget;  // in the mixed hex the choice always falls on the unit
    } cases[] = {
        {kLineFoot, false, false, false},
        {kLineBattery, false, true, false},
        {kLineFoot, true, true, true},
        {kLineBattery, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firer) + (c.mixed ? " mixed" : " guns only"));
        NewBattle();
        Put(c.firer, kH);
        // Two hexes off, so that no melee holds the fire.
        Put(kSouthGunboat, Up(2), CHexDirection::kBottom);
        if (c.mixed) {
            Put(kSouthFoot, Up(2), CHexDirection::kBottom);
        }
        bool gunTaken = false;
        for (int minute = 0; minute < 12; ++minute) {
            SetHour(12, minute);
            Order(kRegiment, kAroundH);
            const CHexLocation target = Find();
            ASSERT_EQ(!target.IsNone(), c.fires);
            if (c.fires) {
                gunTaken = gunTaken || m_battle->GetTargetPosition() == 1;
                if (c.mixed) {
                    EXPECT_TRUE(m_battle->GetTargetPosition() == 1 ||
                                m_battle->GetTargetPosition() == 2);
                }
            }
        }
        if (c.mixed) {
            EXPECT_EQ(gunTaken, !c.gunsOnlyTarget);
        }
    }
}

TEST_F(BattleAIFireTest, RangesFollowTheArmTheDayAndFireReceived) {
    // No order target: around its own hex the entry looks within the computer's range (2 for
    // small arms, 4 for artillery); one that has been under fire looks, by day only, as far as
    // its weapon reaches (musket 3, 6 pounder 10). By night no fire reaches past the next hex.
    struct Case {
        const char* firer;
        int distance;
        int hour;
        bool underFire;
        bool fires;
    } cases[] = {
        {kLineFoot, 2, 12, false, true},     {kLineFoot, 3, 12, false, false},
        {kLineFoot, 3, 12, true, true},      {kLineBattery, 4, 12, false, true},
        {kLineBattery, 5, 12, false, false}, {kLineBattery, 5, 12, true, true},
        {kLineFoot, 1, 2, false, true},      {kLineFoot, 1, 2, true, false},
        {kLineFoot, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firer) + " at " + std::to_string(c.distance) + ", hour " +
                     std::to_string(c.hour) + (c.underFire ? ", under fire" : ""));
        NewBattle();
        SetHour(c.hour);
        Put(c.firer, kH, CHexDirection::kTop,
            kHasFiredFlag | (c.underFire ? std::uint32_t{kReceivedFireFlag} : 0u));
        Put(kSouthFoot, Up(c.distance), CHexDirection::kBottom)->m_strength = 400;
        Order(kRegiment, kAroundH);
        EXPECT_EQ(Find() == Up(c.distance), c.fires);
    }
}

TEST_F(BattleAIFireTest, AGunOnOpenWaterLooksAllRound) {
    // A ship turns its broadside as it likes, so its search is not cut to the half ahead.
    fixture::SetTerrain(m_battle->m_map, kH, kWater);
    Put(kGunboat, kH);
    const CHexLocation behind(kH.m_column, kH.m_row + 1);
    Put(kSouthFoot, behind, CHexDirection::kTop)->m_strength = 400;
    Order(kArmy, kAroundH);
    EXPECT_EQ(Find(), behind);
}

TEST_F(BattleAIFireTest, FireRangeTakesTheLevelsWithTheirDrawsInOrder) {
    struct Case {
        const char* name;
        const char* path;
        bool defensive;  // the Defensive Fire phase under automated defensive fire
        int level;
        bool hasFired;
        bool limited;
        int draws;  // 0, or the level draw, then the first-fire draw
    } cases[] = {
        {"small arms", kLineFoot, false, 0, true, true, 0},
        {"small arms, weapon", kLineFoot, false, 0, true, false, 0},
        {"artillery", kLineBattery, false, 0, false, true, 0},
        {"artillery, weapon", kLineBattery, false, 0, false, false, 0},
        {"level 0", kLineFoot, true, 0, true, false, 0},
        {"level 2", kLineFoot, true, 2, true, true, 0},
        {"level 1", kLineFoot, true, 1, true, true, 1},
        {"level 1, first fire", kLineFoot, true, 1, false, true, 2},
        {"level 0, first fire", kLineFoot, true, 0, false, true, 1},
        {"artillery level 1, first fire", kLineBattery, true, 1, false, true, 1},
        {"side 1, level 1", kSouthFoot, true, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBattle();
        if (c.defensive) {
            m_battle->SetOptionalRules(kPhasedPlayRule | kAutomatedDefensiveFireRule);
            m_battle->m_clock.m_phase = kDefensiveFirePhase;
        }
        CStackEntry* entry =
            Put(c.path, kH, CHexDirection::kTop, c.hasFired ? std::uint32_t{kHasFiredFlag} : 0u);
        const bool artillery = entry->IsArtilleryOrGun();
        const int longest = artillery ? 10 : 3;
        const int base = artillery ? 4 : 2;
        // Only the entry's own level is set, so a level read from another slot shows.
        m_battle->m_adfLevels = {0, 0, 0, 0};
        m_battle->m_adfLevels[static_cast<std::size_t>((artillery ? 2 : 0) + entry->GetSide())] =
            c.level;

        SetRandomSeed(4242);
        CRandom copy(4242);
        int expected = c.limited ? base : longest;
        if (c.defensive) {
            expected = c.level == 2 ? longest : base;
            if (c.level == 1) {
                expected = base + static_cast<int>(std::floor(copy.Next() * (longest - base + 1)));
            }
            if (!artillery && !c.hasFired) {
                expected = static_cast<int>(std::floor(copy.Next() * expected)) + 1;
            }
        }
        EXPECT_EQ(m_battle->GetFireRange(*entry, c.limited), expected);
        CRandom counted(4242);
        for (int i = 0; i < c.draws; ++i) {
            counted.Next();
        }
        EXPECT_EQ(GlobalRandom().GetSeed(), counted.GetSeed()) << "draws made";
    }
}

TEST_F(BattleAIFireTest, AStackThatCouldMeleeHoldsItsFireForTheMelee) {
    // Line Foot faces a weak enemy straight ahead; the unit behind it in the hex faces an enemy
    // it could fire at but is too weak to attack.
    struct Case {
        const char* name;
        bool phased;
        int aheadStrength;
        bool fires;
    } cases[] = {
        {"unphased", false, 100, false},
        {"phased", true, 100, false},
        {"unphased, too strong to attack", false, 400, true},
        {"phased, too strong to attack", true, 400, true},
    };
    const CHexLocation below(kH.m_column, kH.m_row + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBattle();
        m_battle->SetOptionalRules(c.phased ? kPhasedPlayRule : 0);
        m_battle->m_clock.m_phase = c.phased ? kOffensiveFirePhase : kMovementPhase;
        Put(kLineFoot, kH);
        Put(kSecondFoot, kH, CHexDirection::kBottom);
        Put(kSouthFoot, Up(1), CHexDirection::kBottom)->m_strength = c.aheadStrength;
        Put(kSouthSecondFoot, below, CHexDirection::kTop)->m_strength = 400;
        Order(kRegiment, kAroundH);

        EXPECT_EQ(!Find().IsNone(), c.fires);
        EXPECT_TRUE(m_battle->m_defendingHex.IsNone()) << "the test's declaration is cleared";
        if (c.fires) {
            continue;
        }
        EXPECT_FALSE(Top(kH)->HasFlags(kMeleeAttackerFlag));
        if (c.phased) {
            m_battle->m_clock.m_phase = kMeleePhase;
        }
        m_battle->RestartCursor();
        CText narrative;
        CHexLocation defender;
        EXPECT_TRUE(m_battle->FindMelee(narrative, defender));
        EXPECT_EQ(defender, Up(1));
    }
}

TEST_F(BattleAIFireTest, TheMeleeTestGivesBackTheFireItCostTheBattery) {
    // Under the rule that lets artillery join a melee by fire, the test declares the battery
    // with the attackers, which marks it as fired; clearing the test gives its fire back.
    m_battle->SetOptionalRules(kQuarrishCannonRule);
    Put(kLineFoot, kH);
    CStackEntry* battery = Put(kLineBattery, kH);
    Put(kSouthFoot, Up(1), CHexDirection::kBottom)->m_strength = 100;
    Order(kRegiment, kAroundH);
    EXPECT_TRUE(Find().IsNone());
    EXPECT_FALSE(battery->HasFlags(kFiredFlag));
}

TEST_F(BattleAIFireTest, AStaleChoiceResolvesNothingAndIsNotMadeAgain) {
    enum class Stale { kReplaced, kTargetGone, kCannotFire, kNextPhase };
    for (Stale stale :
         {Stale::kReplaced, Stale::kTargetGone, Stale::kCannotFire, Stale::kNextPhase}) {
        SCOPED_TRACE(static_cast<int>(stale));
        NewBattle();
        CStackEntry* firer = Put(kLineFoot, kH);
        CStackEntry* target = Put(kSouthFoot, Up(1), CHexDirection::kBottom);
        target->m_strength = 400;
        Order(kRegiment, kAroundH);
        ASSERT_EQ(Find(), Up(1));
        switch (stale) {
            case Stale::kReplaced:
                // Another unit now stands on top of the firer's hex.
                m_battle->RemoveEntries(kH.m_column, kH.m_row, {1});
                Put(kSecondFoot, kH);
                firer = Top(kH);
                break;
            case Stale::kTargetGone:
                m_battle->RemoveEntries(Up(1).m_column, Up(1).m_row, {1});
                target = nullptr;
                break;
            case Stale::kCannotFire:
                firer->SetFlags(kFiredFlag);
                break;
            case Stale::kNextPhase:
                m_battle->ResetFireTried();
                break;
        }
        EXPECT_TRUE(Resolve().IsEmpty());
        if (target) {
            EXPECT_EQ(target->m_strength, 400) << "nothing was fired";
        }
        if (stale == Stale::kReplaced || stale == Stale::kNextPhase) {
            EXPECT_FALSE(firer->HasFlags(kFiredFlag));
            continue;  // nothing was tried
        }
        firer->ClearFlags(kFiredFlag);
        if (target) {
            EXPECT_TRUE(Find().IsNone()) << "the firer is not chosen again in this phase";
            m_battle->ResetFireTried();
            m_battle->RestartCursor();
            EXPECT_EQ(Find(), Up(1)) << "a new phase tries it again";
        }
    }
}
