#include "ai/AITurnController.h"

#include "engine/HexDirection.h"
#include "engine/battle/RuleReports.h"

namespace {

// The opponent may see where the stack started and where it ended; otherwise the list keeps at
// most one hex that it may see.
void CutToVisible(const CBattle& battle, const CHexList& path, CHexList& shown) {
    shown.RemoveAll();
    if (path.IsEmpty()) {
        return;
    }
    const CHexLocation first = path.GetFirst()->m_hex;
    const CHexLocation last = path.GetLast()->m_hex;
    const bool firstSeen = battle.CanSideSeeHex(first.m_column, first.m_row);
    const bool lastSeen = battle.CanSideSeeHex(last.m_column, last.m_row);
    if (firstSeen && lastSeen) {
        for (const CHexListNode& node : path) {
            shown.Append(node.m_hex);
        }
    } else if (firstSeen) {
        shown.Append(first);
    } else if (lastSeen) {
        shown.Append(last);
    }
}

}  // namespace

CAITurnController::CAITurnController(CBattle& battle, CAIPresenter& presenter)
    : m_battle(battle), m_presenter(presenter) {}

CAITurnController::~CAITurnController() {
    m_battle.ForgetMapCosts();
}

void CAITurnController::BeginTurn() {
    if (m_running) {
        return;
    }
    // The step kind by the phase; unphased play begins with movement.
    m_stepKind = kMovementStep;
    if (m_battle.IsPhasedPlay()) {
        switch (m_battle.m_clock.m_phase) {
            case kDefensiveFirePhase:
            case kOffensiveFirePhase:
                m_stepKind = kFireStep;
                break;
            case kMeleePhase:
                m_stepKind = kMeleeStep;
                break;
            default:
                break;
        }
    }
    // The orders a person reviews first, one at a time; then the steps.
    CAIOrder order;
    CAIOrderList subOrders;
    if (m_battle.NextOrderForReview(order, subOrders)) {
        m_presenter.ShowOrderForReview(order, subOrders);
        return;
    }
    RunAISteps();
}

void CAITurnController::ActivateAI() {
    if (m_running) {
        return;
    }
    // A Manual side is planned for once; its mode stays, so the next phase empties its orders.
    if (m_battle.GetControlMode(m_battle.m_clock.m_side) == kManualControl) {
        m_battle.PlanOrders();
    }
    BeginTurn();
}

void CAITurnController::AcceptOrder(const CAIOrder& order, const CAIOrderList& subOrders) {
    m_battle.IssuePendingOrder(order, subOrders);
}

void CAITurnController::Continue() {
    if (!m_running || m_continuing) {
        return;
    }
    m_continuing = true;
    switch (m_pendingState) {
        case kChoiceShown:
            // The defender's side may fire at the attackers before the melee is fought.
            if (m_stepKind == kMeleeStep && !m_meleeHex.IsNone()) {
                for (int d : kDirections) {
                    const CHexLocation hex = NeighbourOf(m_meleeHex, d);
                    if (!m_battle.m_map.IsOnMap(hex)) {
                        continue;
                    }
                    bool declared = false;
                    for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e;
                         e = e->m_next) {
                        declared = declared || e->HasFlags(kMeleeAttackerFlag);
                    }
                    if (declared) {
                        AutomaticFireAt(hex.m_column, hex.m_row);
                    }
                }
            }
            ResolveStep();
            break;
        case kResultShown:
            if (m_stepKind != kMeleeStep && m_battle.m_map.IsOnMap(m_lastActionHex)) {
                AutomaticFireAt(m_lastActionHex.m_column, m_lastActionHex.m_row);
            }
            RunAISteps();
            break;
        case kCompletedShown:
            // The run ends before the phase advances, so that the next phase's turn can begin
            // from inside the advance.
            m_running = false;
            m_continuing = false;
            m_battle.ForgetMapCosts();
            m_presenter.AdvancePhase();
            return;
    }
    m_continuing = false;
}

void CAITurnController::Stop() {
    ClearLineOfFire();
    m_battle.ClearMeleeChoice();
    m_meleeHex = CHexLocation::None();
    m_running = false;
    m_battle.ForgetMapCosts();
}

void CAITurnController::Reset() {
    m_stepKind = kMovementStep;
    m_pendingState = kResultShown;
    m_lastActionHex = CHexLocation::None();
    m_meleeHex = CHexLocation::None();
    m_running = false;
    m_continuing = false;
    m_battle.ForgetMapCosts();
}

bool CAITurnController::AutomaticFireAt(int column, int row) {
    if (!m_battle.CheckAutoFire(column, row)) {
        return false;
    }
    ShowAutomaticFireReports();
    return true;
}

void CAITurnController::RunAISteps() {
    // A clean slate for the steps. The presenter clears the movement undo first, so that the
    // map still knows which hexes its trail marks are on and draws them away. The map and the
    // parameter data stay as they are until the run ends, so the searches share their costs.
    if (!m_running) {
        m_battle.KeepMapCosts();
    }
    m_running = true;
    m_presenter.StepsBegun();
    m_battle.ClearUndo();
    m_battle.ClearMeleeChoice();
    m_meleeHex = CHexLocation::None();
    // Steps of this kind, then of the kinds after it, until one has something to show.
    for (;;) {
        CHexLocation hex;
        CText narrative;
        switch (m_stepKind) {
            case kMovementStep:
                narrative = StepMovement(hex);
                break;
            case kFireStep:
                narrative = StepFire(hex);
                break;
            case kMeleeStep:
                narrative = StepMelee(hex);
                break;
        }
        if (!narrative.IsEmpty()) {
            m_pendingState = kChoiceShown;
            m_presenter.ShowNarrative(m_stepKind, narrative, hex);
            return;
        }
        AIStepKind next = m_stepKind;
        if (!NextKind(m_stepKind, next)) {
            m_pendingState = kCompletedShown;
            m_presenter.ShowCompleted();
            return;
        }
        m_stepKind = next;
    }
}

CText CAITurnController::StepMovement(CHexLocation& hex) {
    CText narrative;
    CHexList path;
    m_battle.DoMovementStep(narrative, path);
    CHexList shown;
    CutToVisible(m_battle, path, shown);
    hex = shown.IsEmpty() ? CHexLocation::None() : shown.GetLast()->m_hex;
    m_presenter.MovementStepped(path, shown, narrative);
    if (shown.GetCount() != path.GetCount()) {
        // The undo trail would show the opponent where the stack went.
        m_battle.ClearUndo();
    }
    if (m_battle.HasPendingFire()) {
        ShowAutomaticFireReports();
    }
    return narrative;
}

CText CAITurnController::StepFire(CHexLocation& hex) {
    CText narrative;
    CHexLocation firer;
    CHexLocation target;
    int position = 0;
    m_battle.FindFire(narrative, firer, target, position);
    m_lastActionHex = firer;
    if (!narrative.IsEmpty()) {
        m_presenter.FireChosen(firer, target, position);
    }
    hex = target;
    return narrative;
}

CText CAITurnController::StepMelee(CHexLocation& hex) {
    CText narrative;
    CHexLocation defender;
    m_battle.FindMelee(narrative, defender);
    if (!narrative.IsEmpty()) {
        m_meleeHex = defender;
        m_presenter.MeleeChosen(defender);
    }
    hex = defender;
    return narrative;
}

void CAITurnController::ResolveStep() {
    CText report;
    CHexLocation hex;
    switch (m_stepKind) {
        case kMovementStep:
            // A movement step was carried out when it was chosen; its narrative only paused.
            RunAISteps();
            return;
        case kFireStep: {
            CHexLocation firer;
            CText extra;
            m_battle.ResolveFire(report, firer, hex, extra);
            m_lastActionHex = firer;
            ClearLineOfFire();
            if (!m_battle.IsFogOfWar(m_battle.m_clock.m_side)) {
                report = JoinReport(report, extra);
            }
            m_presenter.FireResolved(firer, hex, report);
            break;
        }
        case kMeleeStep:
            m_battle.ResolveMelee(report, hex);
            m_lastActionHex = hex;
            m_meleeHex = CHexLocation::None();
            m_presenter.MeleeResolved(hex, report);
            break;
    }
    m_pendingState = kResultShown;
    m_presenter.ShowResult(m_stepKind, report, hex);
}

bool CAITurnController::NextKind(AIStepKind kind, AIStepKind& next) const {
    if (m_battle.IsPhasedPlay()) {
        return false;
    }
    switch (kind) {
        case kMovementStep:
            next = kFireStep;
            return true;
        case kFireStep:
            next = kMeleeStep;
            return true;
        case kMeleeStep:
            return false;
    }
    return false;
}

void CAITurnController::ShowAutomaticFireReports() {
    bool first = true;
    while (m_battle.HasPendingFire()) {
        const CHexLocation firer = m_battle.GetAutoFiringHex();
        const CHexLocation target = m_battle.GetAutoTargetHex();
        m_presenter.AutomaticFireChosen(firer, target, first);
        CText ammunition;
        const CText report = m_battle.ResolveAutoFire(ammunition);
        ClearLineOfFire();
        m_presenter.AutomaticFireResolved(firer, target, report, ammunition);
        m_battle.ClearUndo();
        first = false;
        // The target may draw fire again while something still fires at it.
        if (!m_battle.CheckAutoFire(target.m_column, target.m_row)) {
            break;
        }
    }
    if (m_battle.GetControlMode(m_battle.m_clock.m_side) != kManualControl) {
        m_presenter.WaitStepDelay();
    }
}

void CAITurnController::ClearLineOfFire() {
    m_battle.ClearFireLine();
}
