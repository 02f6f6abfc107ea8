// CAIPresenter: what the computer opponent's turn shows, sends to a peer and waits for, as the
// turn controller tells it. The game's frame implements it over its map, dialogs and timers;
// tests implement it over a record.
#pragma once

#include "ai/AIOrder.h"
#include "engine/HexLocation.h"
#include "engine/Text.h"

// The kinds of step of a computer turn.
enum AIStepKind : int {
    kMovementStep = 0,
    kFireStep = 1,
    kMeleeStep = 2,
};

// Every operation returns at once and never calls back into the controller: pacing (the Step
// button, a timer, a loop in a test) calls CAITurnController::Continue afterwards.
class CAIPresenter {
public:
    virtual ~CAIPresenter() = default;

    // An order of a person's leader awaits review, with its sub-organisations' orders. Once the
    // person has accepted it (possibly changed), the frame calls AcceptOrder, then ActivateAI.
    virtual void ShowOrderForReview(const CAIOrder& order, const CAIOrderList& subOrders) = 0;
    // Steps begin or go on: tool dialogs hidden, the on-map result removed, the wait cursor on;
    // the movement undo's trail marks may still be drawn away (the controller clears it after).
    virtual void StepsBegun() = 0;
    // A movement step: `path` as the stack went (for the peer), `shown` the part the opponent
    // may see (to redraw, with the hot spot on its last hex); a non-empty narrative changed the
    // battle. When `shown` is shorter the controller clears the movement undo afterwards.
    virtual void MovementStepped(const CHexList& path, const CHexList& shown,
                                 const CText& narrative) = 0;
    // A firer was chosen: the line of fire is set in the battle.
    virtual void FireChosen(CHexLocation firer, CHexLocation target, int firerPosition) = 0;
    // A melee was declared against `defender`.
    virtual void MeleeChosen(CHexLocation defender) = 0;
    // A step's narrative, told at `hex` (none when it has none); the next Continue resolves it.
    virtual void ShowNarrative(AIStepKind kind, const CText& narrative, CHexLocation hex) = 0;
    // The chosen fire was resolved; the line of fire is cleared in the battle.
    virtual void FireResolved(CHexLocation firer, CHexLocation target, const CText& report) = 0;
    // The declared melee was resolved at `hex`.
    virtual void MeleeResolved(CHexLocation hex, const CText& report) = 0;
    // A resolved step's report, told at `hex`; the next Continue goes on with the steps.
    virtual void ShowResult(AIStepKind kind, const CText& report, CHexLocation hex) = 0;
    // "A/I processing completed": the run has ended; the next Continue advances the phase.
    virtual void ShowCompleted() = 0;
    // Automated defensive fire is about to be resolved from `firer` at `target`; `first` for the
    // first shot of a series (a later one waits until the last report has been seen).
    virtual void AutomaticFireChosen(CHexLocation firer, CHexLocation target, bool first) = 0;
    // The automated fire was resolved: its report, titled "Fire Report", with the ammunition
    // lines apart.
    virtual void AutomaticFireResolved(CHexLocation firer, CHexLocation target, const CText& report,
                                       const CText& ammunition) = 0;
    // Waits the step delay, after a series of automated fire reports in the computer's turn.
    virtual void WaitStepDelay() = 0;
    // The completion was acknowledged: the phase is to be advanced.
    virtual void AdvancePhase() = 0;
};
