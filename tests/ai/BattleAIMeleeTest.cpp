/*
 * Checks how the computer looks for a melee, declares it and resolves it. A test puts stacks on
 * the map, gives one organisation an order with an area, and lets the search pick a defending hex.
 * A successful search leaves a declaration in the battle: the defending hex, marks on the
 * attackers and a narrative, which resolving or clearing then uses up. Because that state and the
 * memory of choices already tried outlive a search, a test that searches again must first clear,
 * reset or rebuild what it does not want carried over.
 */
#include "ai/BattleAIMelee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/battle/OptionalRules.h"
#include "tests/ai/CombatFixture.h"

namespace {

using namespace fixture::combat;

constexpr CHexLocation kH(4, 6);  // the attacking stack, facing up the column
constexpr CHexLocation kD(4, 5);  // the hex straight ahead of it
// Columns come first, then rows: column 4 to 4 and row 6 to 6. The area is H's own hex, so the
// defender is found although it lies outside the order's area.
constexpr CHexRect kAroundH{4, 4, 6, 6};

// Wraps the battle's calls that answer through output arguments, so that a test can compare a
// single value.
class BattleAIMeleeTest : public fixture::CombatTest {
protected:
    // One search: the defender hex, or none.
    CHexLocation Find() {
        CText narrative;
        CHexLocation defender;
        const bool found = m_battle->FindMelee(narrative, defender);
        // The return value, the narrative and the defender hex must tell the same story, so each
        // search made through this helper also checks that a failed one leaves both outputs empty.
        EXPECT_EQ(found, !narrative.IsEmpty());
        EXPECT_EQ(found, !defender.IsNone());
        return defender;
    }
    // The hex is dropped because the tests need only the report; an empty report means that
    // nothing was resolved.
    CText Resolve() {
        CText report;
        CHexLocation hex;
        m_battle->ResolveMelee(report, hex);
        return report;
    }
    std::string Narrative() const { return m_battle->GetMeleeNarrative().c_str(); }
};

// Both ends of each range count as inside, so an area of one hex covers that hex.
bool Covers(const CHexRect& area, CHexLocation hex) {
    return area.m_minColumn <= hex.m_column && hex.m_column <= area.m_maxColumn &&
           area.m_minRow <= hex.m_row && hex.m_row <= area.m_maxRow;
}

}  // namespace

TEST_F(BattleAIMeleeTest, TheAttackMustBeatTheDefenceByTheMargin) {
    // Strength point 25 and a margin of 2: 300 men need 50 more than the defence. Artillery
    // and leaders do not defend.
    struct Case {
        const char* name;
        std::vector<const char*> defenders;
        int strength;  // of the first defender
        int attack;
        bool attacks;
    } cases[] = {
        {"260 men", {kSouthFoot}, 260, 300, false},
        {"250 men", {kSouthFoot}, 250, 300, true},
        {"artillery and a leader", {kSouthBattery, kGenSouth}, 6, 1, true},
        {"a gun", {kSouthGunboat}, 2, 1, true},
    };
    // The margin is inclusive. Against 260 men, 300 is only 40 more and fails; against 250 it is
    // exactly 50 more and passes. Artillery, leaders and the gun count for nothing in defence, so
    // there even an attack of 1 goes in, far short of 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBattle();
        Put(kLineFoot, kH)->m_strength = c.attack;
        for (const char* path : c.defenders) {
            Put(path, kD, CHexDirection::kBottom);
        }
        // Set after the whole stack is placed, and on its first entry alone; a leader placed with
        // a battery keeps his own values.
        Top(kD)->m_strength = c.strength;
        Order(kRegiment, kAroundH);
        // A failed search returns no hex, which never equals D, so one comparison serves both
        // outcomes.
        EXPECT_EQ(Find() == kD, c.attacks);
        EXPECT_EQ(Top(kH)->HasFlags(kMeleeAttackerFlag), c.attacks);
        EXPECT_EQ(m_battle->m_defendingHex == kD, c.attacks) << "a failed test declares nothing";
        if (c.attacks) {
            EXPECT_EQ(Narrative(), "Melee attack by\n    Line Foot\nagainst defenders at (4, 5)");
        }
    }
}

TEST_F(BattleAIMeleeTest, UnderFogOfWarTheAttackersAreNotNamed) {
    // Index 0 is the attacking side. Its fog removes the line of unit names and leaves the
    // defenders' position in place.
    m_battle->m_fogOfWar[0] = true;
    Put(kLineFoot, kH);
    Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength = 100;
    Order(kRegiment, kAroundH);
    ASSERT_EQ(Find(), kD);
    EXPECT_EQ(Narrative(), "Melee attack by\nagainst defenders at (4, 5)");
}

TEST_F(BattleAIMeleeTest, TheStackTriesItsFacingAndTheHexsidesBesideIt) {
    // Each attacker must face the defender (its facing or the next hexside clockwise).
    struct Case {
        int facing;
        CHexDirection towardDefender;
        bool attacks;
    } cases[] = {
        {CHexDirection::kTop, CHexDirection::kTop, true},
        {CHexDirection::kTop, CHexDirection::kUpperRight, true},
        {CHexDirection::kUpperRight, CHexDirection::kTop, false},
        {CHexDirection::kTop, CHexDirection::kLowerRight, false},
    };
    // The front is two hexsides wide and not symmetrical. Facing the top, a unit reaches the top
    // and the upper right; facing the upper right, it does not reach the top, one step
    // anticlockwise. The lower right is two steps clockwise of the top and out of reach as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) + " toward " + std::to_string(c.towardDefender));
        NewBattle();
        Put(kLineFoot, kH, c.facing);
        const CHexLocation defender = NeighbourOf(kH, c.towardDefender);
        Put(kSouthFoot, defender, CHexDirection::kBottom)->m_strength = 100;
        Order(kRegiment, kAroundH);
        EXPECT_EQ(Find() == defender, c.attacks);
    }
}

// The works stand in the attackers' hex and have a direction. D lies across H's top hexside, so
// works there forbid the attack, while works on the bottom hexside leave it open.
TEST_F(BattleAIMeleeTest, NoAttackAcrossOwnBreastworks) {
    for (CHexDirection works :
         {CHexDirection(CHexDirection::kTop), CHexDirection(CHexDirection::kBottom)}) {
        SCOPED_TRACE(works.Get());
        NewBattle();
        m_battle->m_breastworks.At(kH.m_column, kH.m_row) = works;
        Put(kLineFoot, kH);
        Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength = 100;
        Order(kRegiment, kAroundH);
        EXPECT_EQ(Find() == kD, works != CHexDirection::kTop);
    }
}

TEST_F(BattleAIMeleeTest, AStackWithFriendsBesideItDoesNotAttackFootOrHorseAlone) {
    // The brigade's own foot attacks; the regiment's units stand by (not the brigade's own, so
    // they do not join its attacks).
    const CHexLocation besideH(kH.m_column, kH.m_row + 1);  // next to H, not to D
    const CHexLocation besideD(kD.m_column, kD.m_row - 1);  // next to D, not to H
    struct Case {
        const char* name;
        bool friendBesideH;
        bool friendBesideD;
        const char* defender;
        bool attacks;
    } cases[] = {
        {"alone", false, false, kSouthFoot, true},
        {"friends beside, none at the defender", true, false, kSouthFoot, false},
        {"friends beside, none at the defender, horse", true, false, kSouthHorse, false},
        {"friends beside, artillery defends", true, false, kSouthBattery, true},
        {"friends beside, one at the defender", true, true, kSouthFoot, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBattle();
        // The order goes to the brigade, so the attacker has to be the brigade's own foot; a unit
        // of the regiment would not attack under it.
        Put(kBrigadeFoot, kH);
        if (c.friendBesideH) {
            Put(kSecondFoot, besideH);
        }
        if (c.friendBesideD) {
            Put(kLineFoot, besideD, CHexDirection::kBottom);
        }
        // Ten men are few enough for the strength test to pass, as the first case shows, so the
        // other results turn on the friends and on the defender's arm.
        Put(c.defender, kD, CHexDirection::kBottom)->m_strength = 10;
        Order(kBrigade, kAroundH);
        EXPECT_EQ(Find() == kD, c.attacks);
    }
}

TEST_F(BattleAIMeleeTest, SubOrganisationsAttackUnderTheirOwnOrders) {
    // Both stand beside the defender facing it: the brigade's foot and a unit of its regiment.
    const CHexLocation other = NeighbourOf(kD, CHexDirection::kUpperRight);
    Put(kBrigadeFoot, kH);
    CStackEntry* regimental = Put(kLineFoot, other, CHexDirection::kLowerLeft);
    Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength = 10;

    Order(kBrigade, kAroundH);
    ASSERT_EQ(Find(), kD);
    EXPECT_TRUE(Top(kH)->HasFlags(kMeleeAttackerFlag));
    EXPECT_FALSE(regimental->HasFlags(kMeleeAttackerFlag));
    EXPECT_EQ(Narrative(), "Melee attack by\n    Brigade Foot\nagainst defenders at (4, 5)");

    // The regiment's own order finds its attack, which the brigade's foot joins.
    m_battle->ClearMeleeChoice();
    // The area is the regimental unit's hex alone. H lies outside it, yet the brigade's foot is
    // expected to join: the area limits where an attack starts, not who takes part.
    Order(kRegiment, CHexRect{other.m_column, other.m_column, other.m_row, other.m_row});
    ASSERT_EQ(Find(), kD);
    EXPECT_TRUE(regimental->HasFlags(kMeleeAttackerFlag));
    EXPECT_TRUE(Top(kH)->HasFlags(kMeleeAttackerFlag));
}

// Follows the battery's fired mark through four endings. It may keep the mark only if the melee is
// really resolved; a search that fails, a cleared choice and a later search that replaces the
// choice must each leave it free to fire.
TEST_F(BattleAIMeleeTest, ClearingItsOwnDeclarationGivesTheArtilleryItsFireBack) {
    // Under the rule that lets artillery join by fire, joining marks the battery as fired.
    enum class Ending { kTooWeak, kCleared, kNextSearch, kResolved };
    for (Ending ending :
         {Ending::kTooWeak, Ending::kCleared, Ending::kNextSearch, Ending::kResolved}) {
        SCOPED_TRACE(static_cast<int>(ending));
        NewBattle();
        m_battle->SetOptionalRules(kQuarrishCannonRule);
        Put(kLineFoot, kH);
        CStackEntry* battery = Put(kLineBattery, kH);
        // 300 defenders are too many for the attackers and 100 are not, so this one number decides
        // whether a declaration is made at all.
        Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength =
            ending == Ending::kTooWeak ? 300 : 100;
        Order(kRegiment, kAroundH);
        const CHexLocation found = Find();
        switch (ending) {
            case Ending::kTooWeak:
                EXPECT_TRUE(found.IsNone());
                break;
            case Ending::kCleared:
                ASSERT_EQ(found, kD);
                EXPECT_TRUE(battery->HasFlags(kFiredFlag)) << "the battery joined by fire";
                m_battle->ClearMeleeChoice();
                EXPECT_TRUE(m_battle->m_defendingHex.IsNone());
                break;
            case Ending::kNextSearch:
                ASSERT_EQ(found, kD);
                // Positions in a stack count from 1. With the lone defender gone the next search
                // finds nothing, but it still has to undo the earlier declaration and hand back
                // the fire.
                m_battle->RemoveEntries(kD.m_column, kD.m_row, {1});
                EXPECT_TRUE(Find().IsNone());
                break;
            case Ending::kResolved:
                ASSERT_EQ(found, kD);
                EXPECT_FALSE(Resolve().IsEmpty());
                break;
        }
        EXPECT_EQ(battery->HasFlags(kFiredFlag), ending == Ending::kResolved);
    }
}

TEST_F(BattleAIMeleeTest, AChoiceLeftStandingAtAPhaseAdvanceGivesNothingBackLater) {
    // The phase advance clears the units' marks itself; a mark the battery earns afterwards
    // by firing is its own.
    m_battle->SetOptionalRules(kQuarrishCannonRule);
    Put(kLineFoot, kH);
    CStackEntry* battery = Put(kLineBattery, kH);
    Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength = 100;
    Order(kRegiment, kAroundH);
    ASSERT_EQ(Find(), kD);
    // Unlike ClearMeleeChoice, this drops the declaration without touching the battery's mark. The
    // mark left standing here plays the part of one earned later by firing.
    m_battle->ClearMelee();
    m_battle->ResetMeleeTried();
    EXPECT_TRUE(m_battle->GetMeleeTarget().IsNone());
    EXPECT_TRUE(battery->HasFlags(kFiredFlag));
    m_battle->RemoveEntries(kD.m_column, kD.m_row, {1});
    // In the preceding test the same search took the mark back, since the declaration still stood.
    // Here there is none left to undo, so the mark must survive.
    EXPECT_TRUE(Find().IsNone());
    EXPECT_TRUE(battery->HasFlags(kFiredFlag));
}

TEST_F(BattleAIMeleeTest, AStaleDeclarationResolvesNothingAndIsNotChosenAgain) {
    enum class Stale { kCleared, kAttackersGone };
    for (Stale stale : {Stale::kCleared, Stale::kAttackersGone}) {
        SCOPED_TRACE(static_cast<int>(stale));
        NewBattle();
        Put(kLineFoot, kH);
        CStackEntry* defender = Put(kSouthFoot, kD, CHexDirection::kBottom);
        defender->m_strength = 100;
        Order(kRegiment, kAroundH);
        ASSERT_EQ(Find(), kD);
        if (stale == Stale::kCleared) {
            m_battle->ClearMelee();
        } else {
            // Automatic fire at the attackers' hex took them off.
            m_battle->RemoveEntries(kH.m_column, kH.m_row, {1});
            // Another unit takes the place of the declared attackers, so H is occupied again but
            // by a stack that never declared. Resolving must not let it fight in their stead.
            Put(kSecondFoot, kH);
        }
        EXPECT_TRUE(Resolve().IsEmpty());
        EXPECT_EQ(defender->m_strength, 100);
        EXPECT_FALSE(defender->HasFlags(kMeleedFlag));
        // Puts the search back to its beginning, so that finding nothing is due to the remembered
        // choice and not to a cursor that has already passed the order.
        m_battle->RestartCursor();
        EXPECT_TRUE(Find().IsNone()) << "the choice is not made again in this phase";
        m_battle->ResetMeleeTried();
        m_battle->RestartCursor();
        EXPECT_EQ(Find(), kD) << "a new phase tries it again";
    }
}

TEST_F(BattleAIMeleeTest, AResolvedMeleeBringsBothSidesOrdersUpToDate) {
    Put(kLineFoot, kH);
    Put(kSouthFoot, kD, CHexDirection::kBottom)->m_strength = 100;
    // This is (4, 4), on the far side of D from the attackers, where the melee does not reach. The
    // enemy order's area has to be worked out anew to cover it.
    const CHexLocation enemyBeside = NeighbourOf(kD, CHexDirection::kTop);
    Put(kSouthSecondFoot, enemyBeside, CHexDirection::kBottom);
    CAIOrder enemy;
    enemy.m_unit = fixture::Node(*m_battle, "2");
    const CAIOrder* enemyOrder = m_battle->AppendOrder(1, enemy);
    CAIOrder* own = Order(kRegiment, kAroundH);

    ASSERT_EQ(Find(), kD);
    EXPECT_FALSE(Resolve().IsEmpty());
    // H may be empty afterwards, because the attackers advanced or were lost, so the mark is
    // checked only if a stack is still there.
    EXPECT_TRUE(Top(kH) == nullptr || Top(kH)->HasFlags(kMeleedFlag));
    EXPECT_TRUE(Covers(enemyOrder->m_area, enemyBeside));
    // The test does not fix the result of the fight; the attackers' order must cover D only when
    // they have taken it.
    if (m_battle->GetOccupyingSide(kD.m_column, kD.m_row) == 0) {
        EXPECT_TRUE(Covers(own->m_area, kD)) << "the attackers advanced into the hex";
    }
    // The same melee is not chosen twice.
    m_battle->RestartCursor();
    EXPECT_TRUE(Find().IsNone());
}

TEST_F(BattleAIMeleeTest, TheDeclarationCanSetAsideThePhaseRuleAlone) {
    m_battle->SetOptionalRules(kPhasedPlayRule);
    m_battle->m_clock.m_phase = kOffensiveFirePhase;
    Put(kLineFoot, kH);
    Put(kSouthFoot, kD, CHexDirection::kBottom);
    EXPECT_FALSE(m_battle->TrySetDefenderHex(kD.m_column, kD.m_row));
    EXPECT_EQ(std::string(m_battle->GetMeleeRefusal().c_str()),
              "Can only initiate melee in Melee Phase");
    // The last argument waives the phase rule and nothing else: H holds the side's own stack and
    // is refused even with it, while D is then accepted.
    EXPECT_FALSE(m_battle->TrySetDefenderHex(kH.m_column, kH.m_row, true))
        << "own units stay refused";
    EXPECT_TRUE(m_battle->TrySetDefenderHex(kD.m_column, kD.m_row, true));
    EXPECT_EQ(m_battle->m_defendingHex, kD);
}
