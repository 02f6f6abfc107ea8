/*
 * Checks the computer's Movement phase, which runs as a series of steps. A step carries out one
 * action, such as a move, a turn or a change of formation, and returns a narrative with the hexes
 * involved; an empty narrative means nothing is left to do. Tests place units, give an order and
 * step, then look at where the units ended up. Goal hexes, the alternation state, movement used
 * and the marks of what was tried carry over between steps, so a test that wants a new phase
 * resets them itself. The slot and facing rules are also called directly, after the distance grid
 * has been filled for the enemies just placed.
 */
#include "ai/BattleAIMovement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/Random.h"
#include "engine/battle/RuleArithmetic.h"
#include "tests/ai/MovementFixture.h"
#include "tests/engine/DiceFixture.h"

namespace {

using namespace fixture::oob;
using fixture::CMovementStep;
using fixture::Place;
using fixture::Step;
using Hexes = std::vector<CHexLocation>;

// The 10 x 10 open battle of MovementFixture.h; side 0 to move by day.
class BattleAIMovementTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a battle that did
    // not load.
    void SetUp() override { ASSERT_TRUE(fixture::LoadMovementBattle(m_battle, "ai-movement")); }
    COobNode* Node(const char* path) const { return fixture::Node(m_battle, path); }
    CHexLocation HexOf(const char* path) const {
        CHexLocation hex;
        m_battle.FindUnitHex(Node(path), hex);
        return hex;
    }
    // FindUnitHex returns the unit's position in its stack, counted from 1, or 0 if it is not on
    // the map. In that case the result is null, so callers must be sure the unit is still in play
    // before they use it.
    CStackEntry* EntryOf(const char* path) const {
        CHexLocation hex;
        const int position = m_battle.FindUnitHex(Node(path), hex);
        return position ? m_battle.ResolveSelection(hex.m_column, hex.m_row, {position}).at(0)
                        : nullptr;
    }
    CAIOrder* Order(const char* path, int type, CHexLocation target) {
        return fixture::GiveOrder(m_battle, path, type, target);
    }
    int Distance(CHexLocation hex) const { return m_battle.GetEnemyDistance(hex); }

    fixture::CMovementBattle m_battle;
};

// The step and the orders' moves.

TEST_F(BattleAIMovementTest, LoneUnitsMoveOneAtATimeNearestTheTargetFirst) {
    // The farther unit is placed first on purpose: if the second one moves first, the order comes
    // from the distance to the target and not from placement.
    Place(m_battle, kFirstFoot, {2, 8});
    Place(m_battle, kSecondFoot, {2, 6});
    Place(m_battle, kEnemyFoot, {8, 1});
    Order(kFootRegiment, kAttack, {7, 2});

    const CMovementStep first = Step(m_battle);
    EXPECT_EQ(first.m_narrative, "Moving units at (2, 6)\n    Second Foot\nto hex at (6, 2)");
    EXPECT_EQ(first.m_hexes.front(), CHexLocation(2, 6));
    // The move ends at (6, 2), next to the target hex (7, 2) and not in it.
    EXPECT_EQ(first.m_hexes.back(), CHexLocation(6, 2));
    EXPECT_EQ(HexOf(kSecondFoot), CHexLocation(6, 2));
    const CMovementStep second = Step(m_battle);
    EXPECT_EQ(second.m_hexes.front(), CHexLocation(2, 8));
    // Only the departure is checked for the second unit, since its destination depends on the room
    // the first one left.
    EXPECT_NE(HexOf(kFirstFoot), CHexLocation(2, 8));
    EXPECT_EQ(Step(m_battle).m_narrative, "");
}

TEST_F(BattleAIMovementTest, AMarchStopsAtTheContactDistanceAndAWeakenedOneAtHalfItsAllowance) {
    for (const bool weakened : {false, true}) {
        SCOPED_TRACE(weakened);
        // A battle of its own for each case keeps the first march from affecting the second. The
        // fixture's helpers read m_battle, so units are looked up here through the local battle.
        fixture::CMovementBattle battle;
        ASSERT_TRUE(fixture::LoadMovementBattle(battle, "ai-movement-march"));
        battle.m_aiParameters.m_advanceDistance = 3;  // a march from ED 4 on
        Place(battle, kColLow, {0, 5}, kFormationFlag);
        Place(battle, kFirstFoot, {0, 5});
        Place(battle, kEnemyFoot, {9, 5});
        CAIOrder* order = fixture::GiveOrder(battle, kFootRegiment, kAttack, {8, 5});
        ASSERT_NE(order, nullptr);
        order->m_weakened = weakened;

        const CMovementStep step = Step(battle);
        ASSERT_FALSE(step.m_hexes.empty());
        // Searching backwards from position 0 succeeds only at the very start, so this is a prefix
        // test. The destination is left out because it differs between the two cases.
        EXPECT_EQ(step.m_narrative.rfind("Moving units at (0, 5)\n    Col. Low\n    First Foot\n"
                                         "to hex at ",
                                         0),
                  0U)
            << step.m_narrative;
        CHexLocation hex;
        battle.FindUnitHex(battle.m_oob.FindByPath(kFirstFoot), hex);
        EXPECT_EQ(hex, step.m_hexes.back());
        // Formation costs 2 of 6: a weakened stack has used half after one hex.
        EXPECT_EQ(battle.GetEnemyDistance(hex), weakened ? 8 : 5);
        // The next stack follows into the hex the leading one has just left.
        EXPECT_EQ(battle.m_goalHex, step.m_hexes[step.m_hexes.size() - 2]);
        // The leader stood in the same hex and must arrive with the unit, since the stack marches
        // as a whole.
        CHexLocation leader;
        battle.FindUnitHex(battle.m_oob.FindByPath(kColLow), leader);
        EXPECT_EQ(leader, hex);
    }
}

TEST_F(BattleAIMovementTest, AMarchStopsBeforeARoadHexWhereAColumnHasMoved) {
    // The layout is the preceding test's with one column added, so stopping after one hex instead
    // of four is due to that column.
    m_battle.m_aiParameters.m_advanceDistance = 3;
    Place(m_battle, kColLow, {0, 5}, kFormationFlag);
    Place(m_battle, kFirstFoot, {0, 5});
    Place(m_battle, kEnemyFoot, {9, 5});
    // The march's second hex holds a column that has moved, on a road.
    const CHexLocation road(2, 5);
    fixture::SetHexside(m_battle.m_map, road.m_column, road.m_row, 8, kRoad);
    CStackEntry* column = Place(m_battle, kDivisionFoot, road, kFormationFlag);
    // Any movement used marks the column as having moved this phase. Together with the formation
    // flag and the road, it makes the march halt in the hex before it.
    column->m_movementUsed = 1;
    Order(kFootRegiment, kAttack, {8, 5});

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_hexes, (Hexes{{0, 5}, {1, 5}}));
    EXPECT_EQ(HexOf(kFirstFoot), CHexLocation(1, 5));
}

TEST_F(BattleAIMovementTest, AUnitReachingItsSidesExitLeavesTheMap) {
    // From two hexes away, and from the exit itself.
    const struct {
        CHexLocation start;
        const char* narrative;
    } cases[] = {
        {{2, 5},
         "Moving units at (2, 5)\n    Division Foot\nto hex at (0, 5)\nRemoving units from map"},
        {{0, 5},
         "Moving units at (0, 5)\n    Division Foot\nto hex at (0, 5)\nRemoving units from map"},
    };
    // The second case starts on the exit itself. The unit has nowhere to go, but the step still
    // reports a move to its own hex and takes it off.
    for (const auto& exit : cases) {
        SCOPED_TRACE(exit.start.m_column);
        fixture::CMovementBattle battle;
        ASSERT_TRUE(fixture::LoadMovementBattle(battle, "ai-movement-exit"));
        // A negative value makes the objective an exit, here for side 0 and on the map's edge.
        battle.m_objectives.At(0, 5) = {-5, 0};
        Place(battle, kDivisionFoot, exit.start, 0, CHexDirection::kUpperRight);
        Place(battle, kEnemyFoot, {9, 5});
        fixture::GiveOrder(battle, kDivision, kAttack, {0, 5});

        const CMovementStep step = Step(battle);
        EXPECT_EQ(step.m_narrative, exit.narrative);
        EXPECT_EQ(step.m_hexes.back(), CHexLocation(0, 5));
        CHexLocation hex;
        // Position 0 means that the unit is in no stack on the map; the removed list must hold it
        // instead, so it is not simply lost.
        EXPECT_EQ(battle.FindUnitHex(battle.m_oob.FindByPath(kDivisionFoot), hex), 0);
        EXPECT_EQ(battle.m_removed.GetCount(), 1U);
        EXPECT_EQ(Step(battle).m_narrative, "");
    }
}

TEST_F(BattleAIMovementTest, AnExitObjectiveInsideTheMapKeepsTheUnitAndTheRefusalCountsNoStep) {
    // The same exit value as before, but at (4, 5), away from the edge, where units cannot leave
    // the map.
    m_battle.m_objectives.At(4, 5) = {-5, 0};
    Place(m_battle, kDivisionFoot, {2, 5}, 0, 2);
    Place(m_battle, kEnemyFoot, {9, 5});
    Order(kDivision, kAttack, {4, 5});

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_hexes.back(), CHexLocation(4, 5));
    EXPECT_EQ(step.m_narrative.find("Removing"), std::string::npos) << step.m_narrative;
    EXPECT_EQ(HexOf(kDivisionFoot), CHexLocation(4, 5));
    // The unit still stands on the objective, so the removal could be tried again and again. The
    // refusal has to give an empty narrative, or a caller that steps until nothing is left might
    // not come to an end.
    EXPECT_EQ(Step(m_battle).m_narrative, "");
}

TEST_F(BattleAIMovementTest, ReinforcementsBlockedByTheEnemyWaitWhileTheNextGroupComesOn) {
    // Builds a waiting group at its entry hex and hands its ownership to side 0's arrived list.
    // The order of the calls is the order in which the groups wait.
    const auto arrive = [this](const std::vector<const char*>& paths, CHexLocation hex) {
        auto node = std::make_unique<CUnitGroupNode>();
        node->m_group.m_hex = hex;
        for (const char* path : paths) {
            AppendStackEntry(node->m_group.m_entries, fixture::Entry(m_battle.m_oob, path));
        }
        m_battle.GetArrivedList(0).Append(std::move(node));
    };
    // The group that will be blocked is put first, so the test shows that it does not hold up the
    // one behind it.
    arrive({kDivisionFoot}, {0, 2});
    arrive({kFirstFoot, kSecondFoot}, {0, 7});
    Place(m_battle, kEnemyFoot, {0, 2});
    m_battle.FillDistanceGrid();

    const CMovementStep step = Step(m_battle);
    // A stack of several units is named by its first unit and dots, although both of them are
    // placed, as the check on the second one shows.
    EXPECT_EQ(step.m_narrative, "Placing reinforcements at (0, 7)\n    First Foot, ...");
    EXPECT_EQ(step.m_hexes, (Hexes{{0, 7}}));
    EXPECT_EQ(HexOf(kSecondFoot), CHexLocation(0, 7));
    // Of two groups one is left, and its hex shows that it is the blocked one.
    ASSERT_EQ(m_battle.GetArrivedList(0).GetCount(), 1U);
    EXPECT_EQ(m_battle.GetArrivedList(0).GetFirst()->m_group.m_hex, CHexLocation(0, 2));
    // Nothing else to do: the blocked group stays for a later phase.
    EXPECT_EQ(Step(m_battle).m_narrative, "");
    EXPECT_EQ(m_battle.GetArrivedList(0).GetCount(), 1U);
}

TEST_F(BattleAIMovementTest, AnOrderWithoutTargetKeepsItsUnitsWhereTheyStandAndTurnsThemSafe) {
    Place(m_battle, kFirstFoot, {4, 5}, 0, CHexDirection::kLowerRight);
    Place(m_battle, kEnemyFoot, {4, 2});
    Order(kFootRegiment, kAttack, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    // The narrative's Up-Right is the facing kTop, whose front takes in the top and upper right
    // hexsides.
    EXPECT_EQ(step.m_narrative, "Changed facing of\n    First Foot\nto Up-Right at (4, 5)");
    EXPECT_EQ(step.m_hexes, (Hexes{{4, 5}}));
    EXPECT_EQ(HexOf(kFirstFoot), CHexLocation(4, 5));
    // With the enemy straight above, kTop and kUpperLeft both cover the threatened side. From
    // kLowerRight the first is two hexsides away and the second three, so the shorter turn wins.
    EXPECT_EQ(EntryOf(kFirstFoot)->GetFacing(), CHexDirection::kTop);
    EXPECT_EQ(Step(m_battle).m_narrative, "");
}

TEST_F(BattleAIMovementTest, NarrativesLeaveOutNamesUnderFogAndPlacesTheEnemyHasNotSpotted) {
    Place(m_battle, kFirstFoot, {4, 5}, 0, CHexDirection::kLowerRight);
    Place(m_battle, kEnemyFoot, {4, 2});
    m_battle.SetAIFogOfWar(0, true);
    for (const int seen : {1, 0}) {
        SCOPED_TRACE(seen);
        // Row 1 of the spotting data is what the enemy sees. Fog alone hides the unit's name; if
        // the enemy has not spotted the hex either, the position and even the kind of action
        // disappear.
        m_battle.m_seen[1].At(4, 5) = seen;
        // The first pass has turned the unit and used up its try. Facing, movement and the tried
        // marks are put back so that the second pass repeats the same action.
        EntryOf(kFirstFoot)->SetFacing(CHexDirection::kLowerRight);
        EntryOf(kFirstFoot)->m_movementUsed = 0;
        m_battle.ClearMovementTried();
        Order(kFootRegiment, kAttack, CHexLocation::None());
        EXPECT_EQ(Step(m_battle).m_narrative, seen ? "Changed facing of\nto Up-Right at (4, 5)"
                                                   : "Moving units at unknown location\n");
    }
}

TEST_F(BattleAIMovementTest, AnOrderInContactDeploysItsUnitsIntoALineAtItsLeader) {
    Place(m_battle, kColLow, {4, 5}, kPlacedLeaderFlag);
    Place(m_battle, kFirstFoot, {2, 5});
    Place(m_battle, kSecondFoot, {2, 5});
    Place(m_battle, kEnemyFoot, {8, 5});
    Order(kFootRegiment, kAttack, {7, 5});

    // The first unit goes to the leader, the next beside it, the line's ends alternating.
    const CMovementStep first = Step(m_battle);
    EXPECT_EQ(first.m_hexes.back(), CHexLocation(4, 5)) << first.m_narrative;
    EXPECT_EQ(m_battle.m_alternationState, 2);
    const CMovementStep second = Step(m_battle);
    // The leader's hex already holds 300 men, and 500 more would exceed the 400 that an ordinary
    // attack allows in one hex, so the second unit has to go beside it.
    const CHexLocation beside = HexOf(kSecondFoot);
    EXPECT_EQ(second.m_hexes.back(), beside) << second.m_narrative;
    EXPECT_EQ(HexDistance(beside, {4, 5}), 1);
    // The line may spread sideways or back, but a place in it must not be nearer the enemy than
    // the leader's own hex.
    EXPECT_GE(Distance(beside), Distance({4, 5}));
    // The state goes from 2 to 1 as the unit is placed, so the next one would go to the line's
    // other end.
    EXPECT_EQ(m_battle.m_alternationState, 1);
    EXPECT_EQ(EntryOf(kFirstFoot) != nullptr, true);
}

TEST_F(BattleAIMovementTest, ALineInPlaceAdvancesWithItsCommanderTowardTheTargetOnceAPhase) {
    for (const int type : {kAttack, kDefend}) {
        ASSERT_TRUE(fixture::LoadMovementBattle(m_battle, "ai-movement"));
        Place(m_battle, kColLow, {1, 5});
        Place(m_battle, kFirstFoot, {1, 5});
        Place(m_battle, kSecondFoot, {1, 4});
        Place(m_battle, kEnemyFoot, {8, 5});
        Order(kFootRegiment, type, {7, 5});
        ASSERT_LE(Distance({1, 5}), 12) << "in contact: the order deploys";
        CHexLocation before(1, 5);

        int advances = 0;
        // The limit of 20 only guards against a phase that does not end; normally the empty
        // narrative stops the loop. A change in the commander's hex from one step to the next
        // counts as an advance.
        for (int step = 0; step < 20 && !Step(m_battle).m_narrative.empty(); ++step) {
            const CHexLocation now = HexOf(kColLow);
            advances += now != before ? 1 : 0;
            before = now;
        }
        EXPECT_EQ(advances, 1) << "once a phase";
        const CHexLocation leader = HexOf(kColLow);
        EXPECT_LT(HexDistance(leader, {7, 5}), HexDistance(CHexLocation(1, 5), {7, 5})) << type;
        EXPECT_EQ(HexOf(kFirstFoot), leader) << "the unit beside him goes with him";
        EXPECT_EQ(HexOf(kSecondFoot), CHexLocation(1, 4)) << "the rest follow next phase";

        // The next phase forms the line on him anew and he goes on.
        m_battle.ClearMovementTried();
        m_battle.ResetMovementState();
        m_battle.RefreshOrderAreas(0);
        m_battle.RestartCursor();
        // After the advance the three units stand in just these two hexes, so both stacks must get
        // their movement back.
        for (CHexLocation hex : {leader, CHexLocation(1, 4)}) {
            for (CStackEntry& entry : *m_battle.GetStackList(hex.m_column, hex.m_row)) {
                entry.m_movementUsed = 0;
            }
        }
        // The body is empty because the steps are taken in the loop's condition.
        for (int step = 0; step < 20 && !Step(m_battle).m_narrative.empty(); ++step) {
        }
        EXPECT_LT(HexDistance(HexOf(kSecondFoot), leader), HexDistance(CHexLocation(1, 4), leader))
            << "the second unit closes up on the line";
    }
}

TEST_F(BattleAIMovementTest, ACommanderWhoseUnitsBesideHimAreFixedDoesNotAdvance) {
    Place(m_battle, kColLow, {1, 5});
    // The fixed flag is the difference from the preceding test: the unit beside the commander
    // cannot go with him, and he must not leave it behind.
    Place(m_battle, kFirstFoot, {1, 5}, kFixedFlag);
    Place(m_battle, kEnemyFoot, {8, 5});
    Order(kFootRegiment, kAttack, {7, 5});
    for (int step = 0; step < 20 && !Step(m_battle).m_narrative.empty(); ++step) {
    }
    EXPECT_EQ(HexOf(kColLow), CHexLocation(1, 5));
}

// The nearest own hex by the plain walk of the whole map: columns outer, rows inner, a tie at
// the nearest distance so far kept with chance 1/k from the sweep seed's generator.
CHexLocation PlainNearestOwnHex(const CBattle& battle, CHexLocation from) {
    // A new generator for each call, from the seed the battle itself uses. The search under test
    // must meet the ties in the same order and make the same draws, or the two pick different
    // hexes.
    CRandom random(battle.GetSweepSeed());
    CHexLocation best = CHexLocation::None();
    int bestDistance = INT_MAX;
    int ties = 0;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CHexLocation at(column, row);
            // The starting hex does not count even when it holds own units, so a lone unit
            // searching from its own hex finds none.
            if (at == from || battle.GetOccupyingSide(column, row) != battle.m_clock.m_side) {
                continue;
            }
            const int distance = HexDistance(from, at);
            // A nearer hex starts the count again at 1. The second hex at that distance then
            // replaces the first with chance 1/2 and the third with chance 1/3, which gives the
            // three equal chances. Farther hexes make no draw.
            if (distance < bestDistance) {
                best = at;
                bestDistance = distance;
                ties = 1;
            } else if (distance == bestDistance && TakesKthCandidate(++ties, random)) {
                best = at;
            }
        }
    }
    return best;
}

TEST_F(BattleAIMovementTest, TheNearestOwnHexIsThePlainWalksFromEveryHexOfScatteredLayouts) {
    CRandom layout(29);
    // The trials use 1, 5, 9 and so on up to 21 placements, from nearly empty to crowded, with a
    // fixed seed so that a failure can be repeated.
    for (int trial = 0; trial < 6; ++trial) {
        ASSERT_TRUE(fixture::LoadMovementBattle(m_battle, "ai-movement", 17, 11));
        const int units = 1 + trial * 4;
        for (int i = 0; i < units; ++i) {
            const CHexLocation hex(static_cast<int>(layout.Next() * 17),
                                   static_cast<int>(layout.Next() * 11));
            Place(m_battle, i % 2 ? kFirstFoot : kSecondFoot, hex);
        }
        Place(m_battle, kEnemyFoot, {16, 10});
        for (int column = 0; column < 17; ++column) {
            for (int row = 0; row < 11; ++row) {
                const CHexLocation from(column, row);
                // The search filters for combat units while the plain walk does not. They agree
                // only because foot units alone are placed on the own side; a leader or a wagon in
                // the layout would need the filter in both.
                EXPECT_EQ(m_battle.FindNearestOwnHex(
                              from, [](const CStackEntry& entry) { return entry.IsCombatUnit(); }),
                          PlainNearestOwnHex(m_battle, from))
                    << "trial " << trial << " from " << column << ", " << row;
            }
        }
    }
}

// The sweep actions, each once.

TEST_F(BattleAIMovementTest, AUnitCapturesAnAdjacentObjectiveOfTheEnemy) {
    const CHexLocation objective = NeighbourOf(4, 5, CHexDirection::kUpperRight);
    m_battle.m_objectives.At(objective.m_column, objective.m_row) = {10, 1};
    Place(m_battle, kFirstFoot, {4, 5}, 0, CHexDirection::kUpperRight);
    Place(m_battle, kEnemyFoot, {9, 0});
    // An order of type kNoOrder without a target moves nobody by itself, so what the step does
    // comes from the sweep. The tests that follow use the same device.
    Order(kFootRegiment, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative, "Moving units at (4, 5)\n    First Foot\nto hex" +
                                    FormatHexPosition(objective.m_column, objective.m_row).str());
    EXPECT_EQ(HexOf(kFirstFoot), objective);
    // Moving in is not enough: the objective must also change its owner, from side 1 to side 0.
    EXPECT_EQ(m_battle.m_objectives.At(objective.m_column, objective.m_row).m_owner, 0);
}

TEST_F(BattleAIMovementTest, AWagonUnderFireWithdrawsToTheContactDistance) {
    // The received-fire flag is what makes the wagon leave.
    Place(m_battle, kBrigadeTrain, {4, 5}, kReceivedFireFlag);
    Place(m_battle, kEnemyFoot, {7, 5});
    Order(kBrigade, kNoOrder, CHexLocation::None());
    ASSERT_EQ(Distance({4, 5}), 3);

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative.rfind("Moving units at (4, 5)\n    Brigade Train\nto hex at", 0), 0U)
        << step.m_narrative;
    // It goes from 3 hexes to exactly 5 and no farther, since it stops on reaching the contact
    // distance.
    EXPECT_EQ(Distance(HexOf(kBrigadeTrain)), 5);
}

TEST_F(BattleAIMovementTest, ALeaderAwayFromHisUnitsRidesToTheNearest) {
    Place(m_battle, kBrigMid, {1, 1});
    Place(m_battle, kBattery, {6, 6});
    Place(m_battle, kEnemyFoot, {9, 9});
    Order(kBrigade, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    // A leader who rides alone gets a narrative of his own, with "leader" in place of "units".
    EXPECT_EQ(step.m_narrative.rfind("Moving leader at (1, 1)\n    Brig. Mid\nto hex at", 0), 0U)
        << step.m_narrative;
    // He need not arrive in one step, so only the shorter distance to the battery is required.
    EXPECT_LT(HexDistance(HexOf(kBrigMid), {6, 6}), HexDistance({1, 1}, {6, 6}));
    EXPECT_TRUE(EntryOf(kBrigMid)->HasFlags(kFormationFlag));
}

TEST_F(BattleAIMovementTest, ALeaderWhoCannotTakeAStepCountsNoStep) {
    // In the corner some neighbours lie off the map, where GetNeighbour returns false; those that
    // exist are blocked, which leaves the leader no way out.
    for (int d : kDirections) {
        CHexLocation next;
        if (m_battle.m_map.GetNeighbour(d, 0, 0, next)) {
            fixture::SetTerrain(m_battle.m_map, next, kBlocked);
        }
    }
    Place(m_battle, kBrigMid, {0, 0}, kFormationFlag, CHexDirection::kUpperRight);
    Place(m_battle, kBattery, {6, 6}, 0, CHexDirection::kTop);
    Place(m_battle, kEnemyFoot, {9, 0});
    Order(kBrigade, kNoOrder, CHexLocation::None());

    // He has a reason to ride to the battery but cannot. A narrative here would report a step that
    // changed nothing.
    EXPECT_EQ(Step(m_battle).m_narrative, "");
    EXPECT_EQ(HexOf(kBrigMid), CHexLocation(0, 0));
}

TEST_F(BattleAIMovementTest, ARoutedUnitNearTheEnemyRunsToTheContactDistance) {
    Place(m_battle, kFirstFoot, {5, 5}, kRoutedFlag);
    Place(m_battle, kEnemyFoot, {8, 5});
    Order(kFootRegiment, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative.rfind("Moving units at (5, 5)\n    First Foot\nto hex at", 0), 0U)
        << step.m_narrative;
    // Like the wagon under fire, the routed unit starts 3 hexes from the enemy and stops at 5.
    EXPECT_EQ(Distance(HexOf(kFirstFoot)), 5);
}

TEST_F(BattleAIMovementTest, AColumnNextToTheEnemyFormsLine) {
    // The formation flag means column for foot, so it must be gone afterwards, with the unit still
    // in its hex.
    Place(m_battle, kFirstFoot, {4, 5}, kFormationFlag, CHexDirection::kTop);
    Place(m_battle, kEnemyFoot, NeighbourOf(4, 5, CHexDirection::kTop));
    Order(kFootRegiment, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative, "Changing formation of units at (4, 5)\n    First Foot\n");
    EXPECT_FALSE(EntryOf(kFirstFoot)->HasFlags(kFormationFlag));
    EXPECT_EQ(HexOf(kFirstFoot), CHexLocation(4, 5));
}

TEST_F(BattleAIMovementTest, UnsupportedArtilleryLimbersAndFallsBack) {
    Place(m_battle, kBattery, {5, 5}, 0, CHexDirection::kUpperRight);
    Place(m_battle, kEnemyFoot, {8, 5});
    Order(kBrigade, kNoOrder, CHexLocation::None());
    // The facing is already safe, so the step cannot be a mere turn, and what follows is due to
    // the lack of support.
    ASSERT_TRUE(m_battle.IsSafeFacing({5, 5}, CHexDirection::kUpperRight));

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative.rfind("Moving units at (5, 5)\n    Battery\nto hex at", 0), 0U)
        << step.m_narrative;
    // For artillery the flag means limbered: the guns were set without it and have to take it on
    // before they can fall back.
    EXPECT_TRUE(EntryOf(kBattery)->HasFlags(kFormationFlag));
    EXPECT_GT(Distance(HexOf(kBattery)), 3);
}

TEST_F(BattleAIMovementTest, SupportedArtilleryInContactUnlimbers) {
    Place(m_battle, kBattery, {3, 5}, kFormationFlag, CHexDirection::kUpperRight);
    // The foot next to the battery is its support. Without it, guns this near the enemy would fall
    // back, as in the preceding test.
    Place(m_battle, kFirstFoot, {3, 6});
    Place(m_battle, kEnemyFoot, {7, 5});
    Order(kBrigade, kNoOrder, CHexLocation::None());
    ASSERT_EQ(Distance({3, 5}), 4);

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_narrative, "Unlimbering artillery at (3, 5)\n    Battery\n");
    EXPECT_FALSE(EntryOf(kBattery)->HasFlags(kFormationFlag));
}

TEST_F(BattleAIMovementTest, AGunFarFromTheObjectivesSailsTowardTheWaterNearest) {
    // A single row of water crosses the map, so the gunboat's course is along row 2.
    for (int column = 0; column < 10; ++column) {
        fixture::SetTerrain(m_battle.m_map, {column, 2}, kWater);
    }
    // The objective is two rows below the water, so it cannot be reached; the boat makes for the
    // part of the water that lies nearest to it.
    m_battle.m_objectives.At(9, 4) = {10, 0};
    Place(m_battle, fixture::kGunboat, {0, 2});
    Place(m_battle, kEnemyFoot, {9, 9});
    Order(kArmy, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(m_battle);
    EXPECT_EQ(step.m_hexes.front(), CHexLocation(0, 2)) << step.m_narrative;
    EXPECT_EQ(HexOf(fixture::kGunboat).m_row, 2);
    EXPECT_GT(HexOf(fixture::kGunboat).m_column, 0);
}

TEST_F(BattleAIMovementTest, FreeFormationChangesInPlaceComeRoundOncePerPhase) {
    // Unsupported artillery in column beside the enemy, hemmed in, with formation changes free:
    // coming out of column and limbering to withdraw would undo each other at every step.
    fixture::CMovementBattle battle;
    ASSERT_TRUE(
        fixture::LoadMovementBattle(battle, "ai-movement-free", 10, 10, "movement-free.pdt"));
    const CHexLocation corner(0, 0);
    CHexLocation enemy = CHexLocation::None();
    for (int d : kDirections) {
        CHexLocation next;
        if (!battle.m_map.GetNeighbour(d, 0, 0, next)) {
            continue;
        }
        // The first neighbour on the map takes the enemy and the rest are blocked, so the battery
        // has contact but nowhere to withdraw.
        if (enemy.IsNone()) {
            enemy = next;
        } else {
            fixture::SetTerrain(battle.m_map, next, kBlocked);
        }
    }
    Place(battle, kBattery, corner, kFormationFlag);
    Place(battle, kEnemyFoot, enemy);
    fixture::GiveOrder(battle, kBrigade, kNoOrder, CHexLocation::None());

    const CMovementStep step = Step(battle);
    EXPECT_EQ(step.m_narrative.rfind("Changing formation of units at (0, 0)", 0), 0U)
        << step.m_narrative;
    // The change costs no movement, so movement used cannot stop it from being repeated; it has to
    // be remembered as tried.
    EXPECT_EQ(Step(battle).m_narrative, "");
}

// The slot rule.

TEST_F(BattleAIMovementTest, AFullHexSendsTheNextUnitToTheNeighbourTheOctantAndStateName) {
    const CHexLocation base(5, 5);
    Place(m_battle, kFirstFoot, base);
    // With the 300 men of the first unit the hex holds 800, so the 100 men asking for a slot below
    // cannot fit and must go to a neighbour.
    Place(m_battle, kSecondFoot, base);  // 500 men: more than 2 x 1000 / 5
    // First neighbour by octant for states 0 and 1, then for state 2.
    const int first[8][2] = {{16, 32}, {4, 2},  {32, 16}, {2, 4},
                             {2, 32},  {32, 2}, {4, 16},  {16, 4}};
    for (int octant = 0; octant < 8; ++octant) {
        for (int state = 0; state <= 2; ++state) {
            SCOPED_TRACE(testing::Message() << "octant " << octant << " state " << state);
            CAIOrder order;
            order.m_unit = Node(kFootRegiment);
            order.m_area = CHexRect{5, 5, 5, 5};
            order.m_direction = octant;
            m_battle.ReplaceOrderAtFront(order);
            ASSERT_EQ(m_battle.GetSweepOctant(), octant);
            // State 0 extends the line from the goal hex, states 1 and 2 from the alternate hex.
            // For those two the goal is set to a far corner, so a slot next to the base proves
            // that the alternate hex was used.
            m_battle.m_goalHex = state == 0 ? base : CHexLocation(0, 0);
            m_battle.m_alternateHex = base;
            m_battle.m_alternationState = state;
            m_battle.ChooseSlot({1, 1}, 100, kAttack);
            // For octant 0, states 0 and 1 give the neighbour in direction 16 and state 2 the one
            // in direction 32, so the two ends grow on different sides.
            EXPECT_EQ(m_battle.m_goalHex, NeighbourOf(base, first[octant][state == 2 ? 1 : 0]));
            // 3 - state turns 1 into 2 and 2 into 1, while 0 stays 0 and does not alternate.
            EXPECT_EQ(m_battle.m_alternationState, state == 0 ? 0 : 3 - state);
            if (state != 0) {
                // The old goal becomes the alternate hex: the line's two ends change places, and
                // the next call extends the other one.
                EXPECT_EQ(m_battle.m_alternateHex, CHexLocation(0, 0));
            }
        }
    }
}

TEST_F(BattleAIMovementTest, TheSlotRuleSkipsWaterAndHexesNearerTheEnemyAndFillsUpToItsLimits) {
    const CHexLocation base(5, 5);
    CStackEntry* holder = Place(m_battle, kFirstFoot, base);  // 300 men
    const struct {
        int strength;
        int type;
        bool fits;
    } limits[] = {{100, kAttack, true},
                  {101, kAttack, false},
                  {700, kAttackExtreme, true},
                  {701, kAttackExtreme, false}};
    CAIOrder order;
    order.m_unit = Node(kFootRegiment);
    order.m_area = CHexRect{5, 5, 5, 5};
    order.m_direction = 0;  // first 16, then 8, then 4
    m_battle.ReplaceOrderAtFront(order);
    // The 300 men already there count toward the limit. An ordinary attack allows 400, so 100 more
    // fit and 101 do not; an extreme attack allows 1000, so 700 fit and 701 do not.
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit.strength);
        // ChooseSlot writes its answer into the goal hex, so the base must be set again before
        // each call.
        m_battle.m_goalHex = base;
        m_battle.m_alternationState = 0;
        m_battle.ChooseSlot({1, 1}, limit.strength, limit.type);
        EXPECT_EQ(m_battle.m_goalHex == base, limit.fits);
    }
    // The unit's own hex takes it whatever stands there.
    m_battle.m_goalHex = base;
    // 1000 men on top of 300 exceed the limit, but a unit that is already there has to be allowed
    // to stay.
    m_battle.ChooseSlot(base, 1000, kAttack);
    EXPECT_EQ(m_battle.m_goalHex, base);
    // Water at the first neighbour, the enemy beyond the second: the third.
    fixture::SetTerrain(m_battle.m_map, NeighbourOf(base, 16), kWater);
    // The enemy stands two hexes away in direction 8, so the neighbour on that side is nearer to
    // him than the base and is passed over.
    Place(m_battle, kEnemyFoot, NeighbourOf(NeighbourOf(base, 8), 8));
    // The slot rule compares enemy distances, so the grid must be filled again once the new enemy
    // is placed.
    m_battle.FillDistanceGrid();
    m_battle.m_goalHex = base;
    // 300 and 200 make 500, over the limit of 400, so the base is full and the neighbours are
    // tried in turn.
    m_battle.ChooseSlot({1, 1}, 200, kAttack);
    EXPECT_EQ(m_battle.m_goalHex, NeighbourOf(base, 4));
    holder->m_strength = 0;
}

// Facing.

TEST_F(BattleAIMovementTest, AFacingIsSafeWhenNoSideButItsFrontLeadsNearerTheEnemy) {
    Place(m_battle, kEnemyFoot, {4, 2});
    m_battle.FillDistanceGrid();
    const CHexLocation hex(4, 5);
    // The enemy is straight above, so only the top hexside leads nearer to him. A front covers the
    // facing and the next hexside clockwise: kTop covers the top directly and kUpperLeft covers it
    // as its second side.
    for (int facing : kDirections) {
        SCOPED_TRACE(facing);
        EXPECT_EQ(m_battle.IsSafeFacing(hex, facing),
                  facing == CHexDirection::kTop || facing == CHexDirection::kUpperLeft);
    }
    // An own unit in the hex toward the enemy covers every side.
    Place(m_battle, kSecondFoot, NeighbourOf(hex, CHexDirection::kTop));
    for (int facing : kDirections) {
        EXPECT_TRUE(m_battle.IsSafeFacing(hex, facing)) << facing;
    }
}

TEST_F(BattleAIMovementTest, BetweenEnemiesOnOppositeSidesNoFacingIsSafe) {
    const CHexLocation hex(4, 5);
    Place(m_battle, kEnemyFoot, NeighbourOf(hex, CHexDirection::kTop));
    Place(m_battle, kEnemySecondFoot, NeighbourOf(hex, CHexDirection::kBottom));
    m_battle.FillDistanceGrid();
    // A front covers two neighbouring hexsides, and the top and bottom are opposite each other, so
    // one of the two enemies is always on an open side.
    for (int facing : kDirections) {
        EXPECT_FALSE(m_battle.IsSafeFacing(hex, facing)) << facing;
    }
    // Callers have to expect kNone, which means that no turn would help.
    EXPECT_EQ(m_battle.ChooseSafeFacing(hex, CHexDirection::kTop), CHexDirection::kNone);
}

TEST_F(BattleAIMovementTest, OfTwoSafeFacingsTheDrawChoosesClockwiseFromOneHalf) {
    // With each facing safe, the two hexsides next to kBottom are equally near, and the draw has
    // to decide between them.
    m_battle.FillDistanceGrid();  // no enemy: every facing is safe
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        // Looks for a seed whose first draw falls in the wanted half: 0.5 and above turns
        // clockwise, to the lower left, and anything less turns to the lower right.
        const std::int32_t seed = fixture::SeedWhere(
            [clockwise](CRandom& random) { return (random.Next() >= 0.5) == clockwise; });
        SetRandomSeed(seed);
        EXPECT_EQ(m_battle.ChooseSafeFacing({4, 5}, CHexDirection::kBottom),
                  clockwise ? CHexDirection::kLowerLeft : CHexDirection::kLowerRight);
        // Exactly one draw may be used; another would shift the random numbers for whatever comes
        // after.
        EXPECT_EQ(fixture::DrawsSince(seed), 1);
    }
}

}  // namespace
