/*
 * Drives the computer's turn step by step and checks what it shows, in which order, and what it
 * leaves in the battle. BeginTurn or ActivateAI starts a run that stops at something shown; each
 * Continue then resolves a choice, looks for the next one or, after the completion, ends the run
 * and asks for the phase to advance. A recording presenter keeps the events, and most checks
 * compare that list with the battle's state. The clock is moved by the tests themselves through
 * NextPhase, and fixed random seeds keep the choices repeatable.
 */
#include "ai/AITurnController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/battle/OptionalRules.h"
#include "tests/ai/AIFixture.h"
#include "tests/ai/BattleInvariants.h"
#include "tests/ai/RecordingPresenter.h"

namespace {

using namespace fixture::oob;
using fixture::CPresented;
using fixture::Place;

// Caps the number of Continue calls, so that a run that does not finish fails its test instead of
// hanging it.
constexpr int kLimit = 2000;

// A 12 x 10 open battle (30 x 10 where a march needs room) over orders.oob at noon, side 0 to move:
// its foot regiment with its colonel at (3, 5) facing the enemy regiment two hexes away at (5, 5);
// side 1's objective at (8, 5), which side 0 attacks.
class AITurnControllerTest : public testing::Test {
protected:
    void SetUp() override { Load(12); }
    // Loads over the same m_battle, so the controller's reference stays good, but a run in
    // progress is not ended by it; a test that loads again must also call Reset on the controller.
    void Load(int width) {
        ASSERT_TRUE(fixture::LoadOpenBattle(m_battle, "ai-controller-" + std::to_string(width),
                                            width, 10, "fire.pdt"));
        m_battle.m_clock.m_time = CGameTime(1778, 6, 14, 12, 0);
        m_battle.m_clock.m_lastTurn = 10;
        m_battle.m_artilleryAmmunition = {20, 20};
        m_battle.m_objectives.At(8, 5) = {10, 1};
        m_battle.m_aiValues = {kAttack, kDefend};
        // The global generator and the battle's three own ones are separate, and each needs its
        // seed for a test to play out the same way every time.
        SetRandomSeed(7);
        m_battle.m_choiceRandom->SetSeed(3);
        m_battle.m_tieRandom->SetSeed(5);
        m_battle.m_objectiveRandom->SetSeed(11);
    }
    // Left out of SetUp because several tests need another layout on an empty map.
    void PlaceForces() {
        Place(m_battle, kColLow, {3, 5}, 0, CHexDirection::kUpperRight);
        Place(m_battle, kFirstFoot, {3, 5}, 0, CHexDirection::kUpperRight);
        Place(m_battle, kSecondFoot, {3, 5}, 0, CHexDirection::kUpperRight);
        Place(m_battle, kColEnemy, {m_enemyColumn, 5}, 0, CHexDirection::kLowerLeft);
        Place(m_battle, kEnemyFoot, {m_enemyColumn, 5}, 0, CHexDirection::kLowerLeft);
    }
    int m_enemyColumn = 5;
    // The kinds of the narratives shown, in order.
    std::vector<int> NarrativeKinds() const {
        std::vector<int> kinds;
        for (const CPresented& event : m_presenter.Of(CPresented::kNarrative)) {
            kinds.push_back(event.m_kind);
        }
        return kinds;
    }
    // The clock and the battle's phase advance, as the frame makes them; false at the end.
    bool NextPhase() { return fixture::NextPhase(m_battle); }
    int Count(CPresented::What what) const { return static_cast<int>(m_presenter.Of(what).size()); }

    CBattle m_battle;
    fixture::CRecordingPresenter m_presenter;
    // Declared last because it is built from references to the battle and the presenter, and so is
    // also destroyed before them.
    CAITurnController m_controller{m_battle, m_presenter};
};

}  // namespace

// Kinds of step.

// The foot regiment stands next to the enemy's foot, facing away; the battery two hexes off.
void PlaceNextToTheEnemy(CBattle& battle) {
    const CHexLocation enemy(5, 5);
    // The enemy placed below faces lower left, straight at this hex, while the foot there also
    // faces lower left and so has its back to the enemy.
    const CHexLocation foot = NeighbourOf(enemy, CHexDirection::kLowerLeft);
    const CHexLocation battery =
        NeighbourOf(NeighbourOf(enemy, CHexDirection::kUpperLeft), CHexDirection::kUpperLeft);
    Place(battle, kColLow, foot, 0, CHexDirection::kLowerLeft);
    Place(battle, kFirstFoot, foot, 0, CHexDirection::kLowerLeft);
    Place(battle, kSecondFoot, foot, 0, CHexDirection::kLowerLeft);
    Place(battle, kBattery, battery, 0, CHexDirection::kLowerRight);
    Place(battle, kEnemyFoot, enemy, 0, CHexDirection::kLowerLeft);
    battle.SetAutomaticControl(0, false);
}

TEST_F(AITurnControllerTest, AnUnphasedTurnShowsMovementThenFireThenMeleeThenTheCompletion) {
    PlaceNextToTheEnemy(m_battle);
    ASSERT_GE(fixture::PlayComputerPhase(m_controller, m_presenter, kLimit), 0);
    const std::vector<int> kinds = NarrativeKinds();
    // The comparison is on the constants' values, so it proves movement, fire, melee only while
    // the step constants rise in that order.
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << "no kind comes back";
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kMovementStep), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kFireStep), kinds.end());
    // Every choice shown is resolved before the next step.
    EXPECT_EQ(Count(CPresented::kFireResolved), Count(CPresented::kFireChosen));
    EXPECT_EQ(Count(CPresented::kFireResolved),
              static_cast<int>(std::count(kinds.begin(), kinds.end(), kFireStep)));
    EXPECT_EQ(Count(CPresented::kMeleeResolved),
              static_cast<int>(std::count(kinds.begin(), kinds.end(), kMeleeStep)));
    EXPECT_EQ(Count(CPresented::kCompleted), 1);
    // The size is checked first because size() - 2 is unsigned and would wrap round on a shorter
    // list.
    ASSERT_GE(m_presenter.m_events.size(), 2u);
    EXPECT_EQ(m_presenter.m_events.back().m_what, CPresented::kAdvance);
    EXPECT_EQ(m_presenter.m_events[m_presenter.m_events.size() - 2].m_what, CPresented::kCompleted);
    EXPECT_FALSE(m_controller.IsRunning());
}

namespace {

// A frame whose blocking waits let a timer through: the timer's Continue arrives while the
// controller is still handling one.
class CReentrantPresenter : public fixture::CRecordingPresenter {
public:
    void WaitStepDelay() override {
        // The wait is recorded first, so the trace has the same entry as with the plain presenter,
        // and then the nested Continue is made.
        CRecordingPresenter::WaitStepDelay();
        if (m_controller) {
            m_controller->Continue();
        }
    }
    // Null until the test sets it: the controller needs the presenter to be constructed, so the
    // link back can only follow afterwards.
    CAITurnController* m_controller = nullptr;
};

}  // namespace

TEST_F(AITurnControllerTest, AContinueArrivingWhileOneIsHandledIsIgnored) {
    PlaceNextToTheEnemy(m_battle);
    // The battle and its generators are saved before the first run, which changes both. The second
    // run then starts from the same position, and a difference in the traces can be put down to
    // the nested Continue calls.
    std::ostringstream out;
    ASSERT_TRUE(m_battle.WriteBattle(out));
    const fixture::CGenerators generators = fixture::CGenerators::Of(m_battle);
    ASSERT_GE(fixture::PlayComputerPhase(m_controller, m_presenter, kLimit), 0);
    // Without a wait the re-entrant presenter would not call Continue, and equal traces would
    // prove nothing.
    ASSERT_GT(Count(CPresented::kWait), 0) << "the fixture makes automated fire during a step";

    CBattle again;
    again.SetDataFolder(m_battle.GetDataFolder());
    std::istringstream in(out.str());
    ASSERT_TRUE(again.ReadBattle(in));
    // The saved generators go in after the read, so that the second run starts from exactly these
    // states whatever the read did to them.
    generators.Into(again);
    CReentrantPresenter reentrant;
    CAITurnController controller(again, reentrant);
    reentrant.m_controller = &controller;
    ASSERT_GE(fixture::PlayComputerPhase(controller, reentrant, kLimit), 0);
    EXPECT_EQ(reentrant.Trace(), m_presenter.Trace());
}

TEST_F(AITurnControllerTest, PhasedPlayShowsTheKindOfEachPhaseAndCompletesOncePerPhase) {
    PlaceForces();
    m_battle.m_optionalRules |= kPhasedPlayRule;
    // Side 1 is computer-run too, because the list includes the Defensive Fire phase, in which the
    // side that is not moving fires.
    m_battle.SetAutomaticControl(1, false);
    m_battle.SetAutomaticControl(0, false);
    const struct {
        int m_phase;
        int m_kind;
    } expected[] = {{kMovementPhase, kMovementStep},
                    {kDefensiveFirePhase, kFireStep},
                    {kOffensiveFirePhase, kFireStep},
                    {kMeleePhase, kMeleeStep}};
    for (const auto& phase : expected) {
        ASSERT_EQ(m_battle.m_clock.m_phase, phase.m_phase);
        // The events are cleared for each phase, so the counts of one completion and one advance
        // hold per phase and not for the whole turn.
        m_presenter.m_events.clear();
        ASSERT_GE(fixture::PlayComputerPhase(m_controller, m_presenter, kLimit), 0);
        // A phase in which nothing was done passes this loop; what it must still show is its
        // completion and the advance.
        for (int kind : NarrativeKinds()) {
            EXPECT_EQ(kind, phase.m_kind) << "phase " << phase.m_phase;
        }
        EXPECT_EQ(Count(CPresented::kCompleted), 1) << "phase " << phase.m_phase;
        EXPECT_EQ(Count(CPresented::kAdvance), 1) << "phase " << phase.m_phase;
        // The presenter merely records the request to advance, so the clock has to be moved here
        // before the next phase can be played.
        ASSERT_TRUE(NextPhase());
    }
}

// The pending state.

TEST_F(AITurnControllerTest, ThePendingStateSaysWhatTheNextContinueDoes) {
    PlaceForces();
    m_battle.m_optionalRules |= kPhasedPlayRule;
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    m_battle.SetAutomaticControl(0, false);
    // BeginTurn already looks for the first step and shows it, so the run is waiting on a choice
    // when the call returns.
    m_controller.BeginTurn();
    ASSERT_TRUE(m_controller.IsRunning());
    ASSERT_EQ(m_controller.GetPendingState(), kChoiceShown) << m_presenter.Trace();
    EXPECT_EQ(m_controller.GetStepKind(), kFireStep);
    ASSERT_EQ(Count(CPresented::kFireChosen), 1);
    // In a fire event m_hexes[0] is the firer's hex and m_hexes[1] the target's. The copy is kept
    // to compare with the result, which has the target's hex first.
    const CPresented chosen = m_presenter.Of(CPresented::kFireChosen)[0];
    EXPECT_EQ(m_presenter.m_events.back().m_what, CPresented::kNarrative);
    EXPECT_EQ(m_presenter.m_events.back().m_hexes[0], chosen.m_hexes[1]) << "told at the target";
    EXPECT_EQ(m_battle.m_firingHex, chosen.m_hexes[0]) << "the line of fire is drawn";
    // Neither a new turn nor Activate A/I breaks into a run.
    const std::size_t shown = m_presenter.m_events.size();
    m_controller.BeginTurn();
    m_controller.ActivateAI();
    EXPECT_EQ(m_presenter.m_events.size(), shown);

    // 1: the choice is resolved and its result shown at the target.
    m_controller.Continue();
    EXPECT_EQ(m_controller.GetPendingState(), kResultShown);
    ASSERT_EQ(Count(CPresented::kFireResolved), 1);
    EXPECT_EQ(m_presenter.m_events.back().m_what, CPresented::kResult);
    EXPECT_EQ(m_presenter.m_events.back().m_hexes[0], chosen.m_hexes[1]);
    EXPECT_TRUE(m_battle.m_firingHex.IsNone()) << "the line of fire is gone";
    EXPECT_EQ(m_controller.GetLastActionHex(), chosen.m_hexes[0]);
    // 0: the next choice, until nothing is left and the completion is shown.
    for (int i = 0; i < kLimit && m_controller.GetPendingState() != kCompletedShown; ++i) {
        m_controller.Continue();
    }
    ASSERT_EQ(m_controller.GetPendingState(), kCompletedShown);
    // Showing the completion does not end the run; that takes one more Continue, which is why no
    // advance has been asked for yet.
    EXPECT_TRUE(m_controller.IsRunning());
    EXPECT_EQ(Count(CPresented::kAdvance), 0);
    // 2: the run ends, then the phase is advanced.
    m_controller.Continue();
    EXPECT_FALSE(m_controller.IsRunning());
    EXPECT_EQ(Count(CPresented::kAdvance), 1);
    m_controller.Continue();
    EXPECT_EQ(Count(CPresented::kAdvance), 1) << "a second acknowledgement does nothing";
}

TEST_F(AITurnControllerTest, StopEndsTheRunAndBeginTurnTakesItUpAgain) {
    PlaceForces();
    m_battle.m_optionalRules |= kPhasedPlayRule;
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    m_battle.SetAutomaticControl(0, false);
    m_controller.BeginTurn();
    ASSERT_EQ(m_controller.GetPendingState(), kChoiceShown);
    // Kept to recognise the choice when the run is taken up again.
    const std::string narrative = m_presenter.m_events.back().m_text;

    m_controller.Stop();
    EXPECT_FALSE(m_controller.IsRunning());
    EXPECT_TRUE(m_battle.m_firingHex.IsNone());
    EXPECT_TRUE(m_battle.m_targetHex.IsNone());
    // Stop clears the line of fire and drops the pending choice without resolving it. The Continue
    // that follows must therefore add no event, although a choice was on show a moment ago.
    const std::size_t shown = m_presenter.m_events.size();
    m_controller.Continue();
    EXPECT_EQ(m_presenter.m_events.size(), shown) << "nothing runs after Stop";
    EXPECT_EQ(Count(CPresented::kFireResolved), 0);

    m_controller.BeginTurn();
    EXPECT_TRUE(m_controller.IsRunning());
    ASSERT_EQ(m_controller.GetPendingState(), kChoiceShown);
    EXPECT_EQ(m_presenter.m_events.back().m_text, narrative) << "the unresolved fire again";
}

TEST_F(AITurnControllerTest, ActivateAIPlaysAManualSideOnceAndLeavesItManual) {
    PlaceForces();
    ASSERT_EQ(m_battle.GetControlMode(0), kManualControl);
    // With no orders at the start, the narratives checked below can only come from orders that
    // ActivateAI had planned itself.
    ASSERT_TRUE(m_battle.GetOrderTable().GetOrders(0).IsEmpty());
    m_controller.ActivateAI();
    for (int i = 0; i < kLimit && m_controller.IsRunning(); ++i) {
        m_controller.Continue();
    }
    EXPECT_FALSE(m_controller.IsRunning());
    EXPECT_EQ(Count(CPresented::kAdvance), 1);
    EXPECT_FALSE(NarrativeKinds().empty()) << "the planned orders were played";
    EXPECT_EQ(m_battle.GetControlMode(0), kManualControl);
}

TEST_F(AITurnControllerTest, WhatAPhaseTriedActsAgainAfterThePhaseAdvance) {
    PlaceForces();
    m_battle.m_optionalRules |= kPhasedPlayRule;
    m_battle.m_clock.m_phase = kOffensiveFirePhase;
    m_battle.SetAutomaticControl(0, false);
    ASSERT_GE(fixture::PlayComputerPhase(m_controller, m_presenter, kLimit), 0);
    const std::vector<CPresented> before = m_presenter.Of(CPresented::kFireChosen);
    ASSERT_FALSE(before.empty());
    // Round to side 0's next Offensive Fire phase; its firers were tried in the last one.
    do {
        // The loop steps before it tests, because the clock still stands at side 0's Offensive
        // Fire phase and a test made first would end it at once. The phases in between are passed
        // without being played, so the stacks stay where they were and the same firer and target
        // are expected again.
        ASSERT_TRUE(NextPhase());
    } while (m_battle.m_clock.m_side != 0 || m_battle.m_clock.m_phase != kOffensiveFirePhase);
    m_presenter.m_events.clear();
    ASSERT_GE(fixture::PlayComputerPhase(m_controller, m_presenter, kLimit), 0);
    const std::vector<CPresented> after = m_presenter.Of(CPresented::kFireChosen);
    ASSERT_FALSE(after.empty()) << "the firers of the last phase fire again";
    EXPECT_EQ(after[0].m_hexes, before[0].m_hexes);
}

// What the opponent may see of a move under fog of war.

TEST_F(AITurnControllerTest, AMoveUnderFogShowsOnlyTheEndsTheOpponentHasSpotted) {
    const struct {
        const char* m_case;
        bool m_startSeen;
        bool m_restSeen;
    } cases[] = {
        {"all seen", true, true},
        {"only the start seen", true, false},
        {"all but the start seen", false, true},
        {"nothing seen", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_case);
        Load(30);
        // Each case leaves its run waiting at the narrative. BeginTurn is ignored while a run is
        // going, so without the reset the second case would show nothing.
        m_controller.Reset();
        Place(m_battle, kColLow, {1, 5}, 0, CHexDirection::kUpperRight);
        Place(m_battle, kFirstFoot, {1, 5}, 0, CHexDirection::kUpperRight);
        Place(m_battle, kEnemyFoot, {24, 5}, 0, CHexDirection::kLowerLeft);
        // Woods hide the march from the enemy, so that only the case decides what it has seen.
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            for (int col = 20; col < 23; ++col) {
                // Columns 20 to 22 are wooded in every row, between the stack at column 1 and the
                // enemy at column 24.
                fixture::SetTerrain(m_battle.m_map, {col, row}, kForest);
            }
        }
        m_battle.SetAutomaticControl(0, true);
        for (int col = 0; col < m_battle.m_map.GetWidth(); ++col) {
            for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
                // m_seen[1] is what side 1, the opponent, has seen. The whole map is filled first
                // and the start hex (1, 5) set after it, as the other order would overwrite the
                // start.
                m_battle.m_seen[1].At(col, row) = c.m_restSeen ? 1 : 0;
            }
        }
        m_battle.m_seen[1].At(1, 5) = c.m_startSeen ? 1 : 0;
        m_presenter.m_events.clear();
        m_controller.BeginTurn();
        ASSERT_EQ(m_controller.GetStepKind(), kMovementStep) << m_presenter.Trace();
        // m_lastPath is the march as made and m_lastShown the part the opponent is shown; the rest
        // of the test derives the second from the first.
        const std::vector<CHexLocation> path = m_presenter.m_lastPath;
        ASSERT_GE(path.size(), 2u) << "the stack marched" << m_presenter.Trace();
        ASSERT_EQ(path.front(), CHexLocation(1, 5));
        // The move itself spotted nothing the case did not set.
        ASSERT_EQ(m_battle.CanSideSeeHex(path.front().m_column, path.front().m_row), c.m_startSeen);
        ASSERT_EQ(m_battle.CanSideSeeHex(path.back().m_column, path.back().m_row), c.m_restSeen);
        std::vector<CHexLocation> expected;
        // The march is shown whole if both ends are seen, as a single hex if one end is, and not
        // at all otherwise. With only the start seen, the list is just (1, 5).
        if (c.m_startSeen && c.m_restSeen) {
            expected = path;
        } else if (c.m_startSeen) {
            expected = {path.front()};
        } else if (c.m_restSeen) {
            expected = {path.back()};
        }
        EXPECT_EQ(m_presenter.m_lastShown, expected);
        if (expected != path) {
            EXPECT_TRUE(m_battle.m_snapshots.IsEmpty()) << "no undo trail to follow";
        }
        ASSERT_FALSE(m_presenter.m_events.empty());
        const CPresented narrative = m_presenter.m_events.back();
        ASSERT_EQ(narrative.m_what, CPresented::kNarrative);
        // The narrative is placed at the last hex shown, so a hidden destination is not given
        // away; with nothing shown it has no hex.
        EXPECT_EQ(narrative.m_hexes[0], expected.empty() ? CHexLocation::None() : expected.back());
    }
}

// Automated fire.

namespace {

constexpr CHexLocation kMoved(5, 5);

// Side 0's foot has just moved into (5, 5); the enemy's two regiments stand above and below it,
// facing it. Answers the shots reported after AutomaticFireAt there with the global seed given.
int ShootAtTheMovedUnit(CBattle& battle, CAITurnController& controller,
                        fixture::CRecordingPresenter& presenter, std::int32_t seed) {
    // Called many times on one battle, so the stacks, the divisor, the events and the global seed
    // are all set anew; what an earlier try left of these cannot affect the count.
    battle.m_stacks.ClearAll();
    Place(battle, kFirstFoot, kMoved);
    Place(battle, kEnemyFoot, {5, 4}, 0, CHexDirection::kBottom);
    Place(battle, kEnemySecondFoot, {5, 6}, 0, CHexDirection::kTop);
    battle.m_repeatDivisor = 1;
    presenter.m_events.clear();
    SetRandomSeed(seed);
    controller.AutomaticFireAt(kMoved.m_column, kMoved.m_row);
    return static_cast<int>(presenter.Of(CPresented::kAutoFireResolved).size());
}

}  // namespace

TEST_F(AITurnControllerTest, AutomatedFireGoesOnAtTheTargetWhileItFiresAndIsReportedShotByShot) {
    m_battle.SetAutomaticControl(0, false);
    std::int32_t seed = 1;
    // Whether a regiment fires depends on the draws, so seeds from 1 up are tried until both do.
    // The events of the successful try stay in the presenter for the checks below.
    while (seed < 500 && ShootAtTheMovedUnit(m_battle, m_controller, m_presenter, seed) < 2) {
        ++seed;
    }
    ASSERT_LT(seed, 500) << "no seed makes both regiments fire";
    EXPECT_FALSE(m_battle.HasPendingFire());
    // Each shot is announced, then resolved with its report, from its own firer at the hex.
    std::vector<CHexLocation> firers;
    const std::vector<CPresented>& events = m_presenter.m_events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].m_what != CPresented::kAutoFireChosen) {
            continue;
        }
        // An announced shot may not be the last event, since its resolution is read from the next
        // one.
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i].m_text, firers.empty() ? "first" : "again");
        EXPECT_EQ(events[i + 1].m_what, CPresented::kAutoFireResolved);
        EXPECT_EQ(events[i + 1].m_hexes, events[i].m_hexes);
        EXPECT_FALSE(events[i + 1].m_text.empty()) << "the fire report";
        EXPECT_EQ(events[i].m_hexes[1], kMoved);
        firers.push_back(events[i].m_hexes[0]);
    }
    // Asserted before indexing: two shots are expected, one from each enemy regiment.
    ASSERT_EQ(firers.size(), 2u);
    EXPECT_NE(firers[0], firers[1]) << "a regiment fires by itself once";
    // The computer's turn waits once after the reports; the line of fire and undo are gone.
    EXPECT_EQ(Count(CPresented::kWait), 1);
    EXPECT_EQ(events.back().m_what, CPresented::kWait);
    EXPECT_TRUE(m_battle.m_firingHex.IsNone());
    EXPECT_TRUE(m_battle.m_snapshots.IsEmpty());

    // A person's move is reported the same way, without the wait.
    m_battle.SetManualControl(0);
    // The same seed gives the same two shots, so the missing wait is due to manual control and not
    // to a different course of fire. The helper has cleared the events, so the count of waits
    // covers this call alone.
    EXPECT_EQ(ShootAtTheMovedUnit(m_battle, m_controller, m_presenter, seed), 2);
    EXPECT_EQ(Count(CPresented::kWait), 0);
}

TEST_F(AITurnControllerTest, NoAutomatedFireAnswersFalseAndShowsNothing) {
    Place(m_battle, kFirstFoot, kMoved);
    Place(m_battle, kEnemyFoot, {5, 2}, 0, CHexDirection::kTop);  // facing away
    EXPECT_FALSE(m_controller.AutomaticFireAt(kMoved.m_column, kMoved.m_row));
    EXPECT_TRUE(m_presenter.m_events.empty());
}

TEST_F(AITurnControllerTest, ContinueOutsideARunDoesNothing) {
    // Forces that could act are on the map, so the silence comes from the lack of a run and not
    // from having nothing to do.
    PlaceForces();
    m_controller.Continue();
    EXPECT_TRUE(m_presenter.m_events.empty());
    EXPECT_FALSE(m_controller.IsRunning());
}
