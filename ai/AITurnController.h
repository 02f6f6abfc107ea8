// CAITurnController: runs the computer's turn without windows: the review of orders for a
// person's leaders, then step after step (movement, fire, melee), each choice and each result
// handed to a presenter, and the automated defensive fire that the steps provoke.
#pragma once

#include "ai/AIPresenter.h"
#include "ai/Battle.h"

// The pending states of a run.
enum AIPendingState : int {
    kResultShown = 0,     // a resolved result is shown; Continue goes on with the steps
    kChoiceShown = 1,     // a step's choice is shown; Continue resolves it
    kCompletedShown = 2,  // "A/I processing completed" is shown; Continue advances the phase
};

class CAITurnController {
public:
    // Neither is owned; both outlive the controller.
    CAITurnController(CBattle& battle, CAIPresenter& presenter);
    // The battle no longer keeps the run's step costs.
    ~CAITurnController();
    CAITurnController(const CAITurnController&) = delete;
    CAITurnController& operator=(const CAITurnController&) = delete;

    // Begins (or resumes from the current cursor) the side to move's turn: the step kind by the
    // phase, then the orders for review one by one, then the steps. Nothing during a run.
    void BeginTurn();
    // Plans a Manual side to move (its mode stays), then BeginTurn. Nothing during a run.
    void ActivateAI();
    // Issues a reviewed order and its sub-orders; the frame then calls ActivateAI.
    void AcceptOrder(const CAIOrder& order, const CAIOrderList& subOrders);
    // Goes on by the pending state: resolves a shown choice, takes the next step after a shown
    // result, or ends the run and advances the phase after the completion. Ignored outside a
    // run and while one is being handled.
    void Continue();
    // Ends the run without advancing: the line of fire and the declared melee are cleared.
    void Stop();
    // Back to the state after construction (a battle was reset, read or started).
    void Reset();
    // Offers the hex to automated defensive fire; reports each shot, and the shots at the target
    // that follow while it keeps firing. True when it fired.
    bool AutomaticFireAt(int column, int row);

    // From the first step until Stop or the acknowledged completion.
    bool IsRunning() const { return m_running; }
    AIPendingState GetPendingState() const { return m_pendingState; }
    AIStepKind GetStepKind() const { return m_stepKind; }
    // The firer hex of the last fire choice or resolution, or the hex of the last melee
    // resolved; none before either.
    CHexLocation GetLastActionHex() const { return m_lastActionHex; }

private:
    // Steps of the current kind and those after it until one shows a narrative, or the
    // completion when no kind has anything left to do.
    void RunAISteps();
    // One step of each kind; each answers the narrative and the hex to tell it at.
    CText StepMovement(CHexLocation& hex);
    CText StepFire(CHexLocation& hex);
    CText StepMelee(CHexLocation& hex);
    // Resolves the shown choice and shows its result.
    void ResolveStep();
    // The kind that follows `kind` in this phase; false for none.
    bool NextKind(AIStepKind kind, AIStepKind& next) const;
    // Reports the pending automated fire and the shots at its target that follow.
    void ShowAutomaticFireReports();
    // The battle's line of fire goes.
    void ClearLineOfFire();

    CBattle& m_battle;
    CAIPresenter& m_presenter;
    AIStepKind m_stepKind = kMovementStep;
    AIPendingState m_pendingState = kResultShown;
    CHexLocation m_lastActionHex;
    CHexLocation m_meleeHex;  // the defender of the melee choice shown
    bool m_running = false;
    bool m_continuing = false;  // a Continue is being handled
};
