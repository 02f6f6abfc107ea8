/*
 * Runs the computer's play inside the main frame. m_controller drives the steps and calls back
 * through CPresenter, which redraws the map, tells the peers and shows the texts. After
 * PresentStep the run waits: either the frame's timer or the action dialog's callback reaches
 * OnStepContinue, which lets the controller go on. Orders shown to the person return in the same
 * indirect way, through the order dialog and a posted command. AbandonRun clears all these waiting
 * places when the battle is replaced.
 */
#include "game/ai/MainFrameAI.h"

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameClock.h"
#include "engine/battle/OptionalRules.h"
#include "game/ai/ADFDialog.h"
#include "game/ai/AIDialog.h"
#include "game/ai/AdvantageDialog.h"
#include "game/ai/LeaderDialog.h"
#include "game/ai/OrderDialog.h"
#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/ui/ListBox.h"

namespace {

constexpr const char* kSpecialModes = "A/I cannot be changed when special modes are being used";
constexpr const char* kCompleted = "A/I processing completed";
// The code of kCommandActivateAI posted after an accepted order: the review goes on, in every play
// mode (the person's own side is under review).
constexpr int kReviewContinued = 1;
// How many selected units an automatic fire report notes and selects again.
constexpr int kNotedSelection = 128;

bool IsSet(const CHexLocation& hex) {
    return !hex.IsNone();
}

}  // namespace

CMainFrameAI::CMainFrameAI(bool campaign, int campaignSide)
    : CMainFrameModes(campaign, campaignSide),
      m_presenter(*this),
      m_controller(GetBattle(), m_presenter) {}

CMainFrameAI::~CMainFrameAI() = default;

// Operations of the other layers.

bool CMainFrameAI::AutomaticFireAt(int column, int row) {
    const bool fired = m_controller.AutomaticFireAt(column, row);
    // The search that found no (further) shot may have let the units around fire again; the
    // other copies learn of each hex whose marks it cleared.
    if (!GetBattle().IsPhasedPlay()) {
        // The cleared marks are sent whether or not a shot was fired. In phased play this loop is
        // skipped.
        for (const CHexListNode& node : GetBattle().GetClearedMarks()) {
            NotifyHexChanged(node.m_hex.m_column, node.m_hex.m_row);
        }
    }
    return fired;
}

void CMainFrameAI::RunAIIfComputerSide() {
    if (!IsSideToMoveManual()) {
        BeginAITurn();
    }
}

void CMainFrameAI::BeginAITurn() {
    CBusyCursor busy;
    m_controller.BeginTurn();
}

void CMainFrameAI::OnActivateAI() {
    // Either condition is enough to go on: a menu that is not free still allows the activation
    // when automatic defensive fire can run.
    if (!IsAIMenuFree() && !CanRunAutoDefensiveFire()) {
        ShowError(kSpecialModes);
        return;
    }
    ClearResults();
    CBusyCursor busy;
    m_controller.ActivateAI();
}

bool CMainFrameAI::SetOrderDialogTarget(int column, int row) {
    // False tells the caller that the hex was not used as an order's target, because no order
    // dialog is active.
    if (!m_orderDialog || !m_orderDialog->IsActive()) {
        return false;
    }
    m_orderDialog->SetTargetHex(column, row);
    GetMapWindow().RedrawMap(false);
    MoveHotSpot(column, row);
    return true;
}

void CMainFrameAI::AskCommanderLeaders(int side) {
    CLeaderDialog dialog(this, GetBattle(), side);
    // Cancel leaves the side's commanded leaders as they were.
    if (dialog.DoModal(this) == platform::kIdOk) {
        GetBattle().SetCommanderLeaders(side, dialog.GetChosenLeaders());
    }
}

bool CMainFrameAI::IsLocalControl() const {
    // During a run the person has no control, whatever the base class would answer.
    // OnAutoDefensiveFire asks this too and therefore refuses while the controller runs.
    if (m_controller.IsRunning()) {
        return false;
    }
    return CMainFrameModes::IsLocalControl();
}

// The frame's own virtual operations.

void CMainFrameAI::HideToolDialogs() {
    CMainFrameModes::HideToolDialogs();
    if (m_orderDialog && m_orderDialog->IsCreated()) {
        m_orderDialog->Show(false);
    }
}

void CMainFrameAI::OnBattleReset() {
    CMainFrameModes::OnBattleReset();
    AbandonRun();
}

bool CMainFrameAI::OnBattleLoaded() {
    // The run is dropped before the base class handles the loaded battle, the other way round from
    // OnBattleReset. Anything the base class starts for the new battle is then not cancelled here.
    AbandonRun();
    return CMainFrameModes::OnBattleLoaded();
}

void CMainFrameAI::AbandonRun() {
    // A step still waiting belongs to the battle that went.
    m_controller.Reset();
    // The run may be waiting in the frame's timer or in a dialog, depending on where results are
    // shown, so both are cleared. The window is enabled at the end in every case, because a shown
    // step has disabled it.
    KillTimer(kAIStepTimer);
    if (m_aiDialog) {
        m_aiDialog->Abandon();
    }
    if (m_orderDialog) {
        m_orderDialog->Abandon();
    }
    RestoreCursor();
    Enable(true);
}

void CMainFrameAI::CreateDialogs() {
    CMainFrameModes::CreateDialogs();
    m_aiDialog = std::make_unique<CAIDialog>();
    // The first callback lets the controller go on, the second stops it. The same two methods also
    // serve the frame's step timer and the Escape key, so both ways of waiting end alike.
    m_aiDialog->SetCallbacks(NewMemberCallback(this, &CMainFrameAI::OnStepContinue),
                             NewMemberCallback(this, &CMainFrameAI::OnClearFireMarkers));
    m_orderDialog = std::make_unique<COrderDialog>(GetBattle());
    m_orderDialog->SetCallbacks(NewMemberCallback(this, &CMainFrameAI::OnOrderSelected),
                                NewMemberCallback(this, &CMainFrameAI::OnOrderAccepted));
}

void CMainFrameAI::DestroyDialogs() {
    // The dialogs hold callbacks bound to this frame, so they go before the base class takes down
    // its own. The pointers are null afterwards, which is why most users of m_aiDialog test it.
    m_orderDialog.reset();
    m_aiDialog.reset();
    CMainFrameModes::DestroyDialogs();
}

bool CMainFrameAI::OnCreate() {
    if (!CMainFrameModes::OnCreate()) {
        return false;
    }
    // A dialog that does not exist is no failure; one that exists but cannot be created makes the
    // frame's creation fail.
    if (m_aiDialog && !m_aiDialog->CreateModeless(this, false)) {
        return false;
    }
    return !m_orderDialog || m_orderDialog->CreateModeless(this, false);
}

// Menu, keys and timer.

bool CMainFrameAI::OnCommand(int id, int code) {
    if (id >= kCommandSide0Manual && id <= kCommandLastControlMode) {
        // The ids run in blocks of four, one block for each side, in menu order. An offset of 6
        // from the first id leaves entry 2.
        OnControlMode(id < kCommandSide1Manual ? 0 : 1, (id - kCommandSide0Manual) % 4);
        return true;
    }
    switch (id) {
        case kCommandSetAdvantage:
            OnSetAdvantage();
            return true;
        case kCommandAutoDefensiveFire:
            OnAutoDefensiveFire();
            return true;
        case kCommandActivateAI:
            // Goes straight to the controller, because OnActivateAI would clear the results and
            // could refuse in special modes.
            if (code == kReviewContinued) {
                CBusyCursor busy;
                m_controller.ActivateAI();
            } else {
                OnActivateAI();
            }
            return true;
        case kCommandAIHide:
        case kCommandAIFaster:
        case kCommandAINormalSpeed:
        case kCommandAISlower:
            OnSpeedKey(id);
            return true;
        default:
            return CMainFrameModes::OnCommand(id, code);
    }
}

bool CMainFrameAI::OnUpdateCommand(platform::CommandState& state) {
    if (state.id >= kCommandSide0Manual && state.id <= kCommandLastControlMode) {
        const int side = state.id < kCommandSide1Manual ? 0 : 1;
        const int entry = (state.id - kCommandSide0Manual) % 4;
        const CBattle& battle = GetBattle();
        const int mode = battle.GetControlMode(side);
        // Entries 2 and 3 are both Automatic, told apart by the fog of war.
        const int shown = mode == kAutomaticControl && battle.IsFogOfWar(side) ? 3 : mode;
        // The control mode is compared with the menu entry as a number, so the modes must keep the
        // menu's order. Automatic control under fog of war checks entry 3, without fog entry 2.
        state.checked = shown == entry;
        return true;
    }
    // Refusals come as status texts, so the advantage, the automatic fire and the activation
    // stay available.
    if (state.id >= kCommandSetAdvantage && state.id <= kCommandActivateAI) {
        state.enabled = true;
        return true;
    }
    return CMainFrameModes::OnUpdateCommand(state);
}

void CMainFrameAI::OnKeyDown(const platform::KeyEvent& e) {
    CMainFrameModes::OnKeyDown(e);
    if (e.key == platform::Key::kEscape) {
        // The timer goes first, so that a step already due cannot continue the run after it has
        // been stopped.
        KillTimer(kAIStepTimer);
        OnClearFireMarkers();
    }
}

void CMainFrameAI::OnTimer(int id) {
    CMainFrameModes::OnTimer(id);
    if (id != kAIStepTimer) {
        return;
    }
    RestoreCursor();
    // Killed before the run goes on, because Continue may present another step and set this same
    // timer. Killing it afterwards would leave that step waiting for good.
    KillTimer(kAIStepTimer);
    OnStepContinue();
}

// Entry 0 is manual control, 1 asks for the leaders to command, 2 is automatic and 3 automatic
// with fog of war. Manual control returns without starting anything. The other entries end in
// RunAIIfComputerSide, which looks at the side to move and not at the side just changed.
void CMainFrameAI::OnControlMode(int side, int entry) {
    // Outside normal play a player may still hand the own side to the computer, but not hide
    // anything from the other side by fog of war.
    const bool ownSide = side == GetLocalSide() && entry != 3;
    if (!IsAIMenuFree() && !ownSide) {
        ShowError(kSpecialModes);
        return;
    }
    CBattle& battle = GetBattle();
    switch (entry) {
        case 0:
            battle.SetManualControl(side);
            ControlModeChanged();
            return;
        case 1: {
            CLeaderDialog dialog(this, battle, side);
            // Cancel keeps the old control mode and starts no turn.
            if (dialog.DoModal(this) != platform::kIdOk) {
                return;
            }
            battle.SetCommanderControl(side, dialog.GetChosenLeaders());
            break;
        }
        default:
            battle.SetAutomaticControl(side, entry == 3);
            break;
    }
    ControlModeChanged();
    RunAIIfComputerSide();
}

void CMainFrameAI::ControlModeChanged() {
    SetModified(true);
    // A change of mode can turn fog of war on or off, so the map and the hex information are both
    // brought up to date.
    GetMapWindow().RedrawMap(false);
    UpdateHexInfo();
    // The status text names the side to move's control.
    SetStatusText();
}

void CMainFrameAI::OnSetAdvantage() {
    if (!IsAIMenuFree()) {
        ShowError("Advantage value cannot be changed during Special modes");
        return;
    }
    CBattle& battle = GetBattle();
    CAdvantageDialog dialog(this, battle.m_advantage);
    if (dialog.DoModal(this) == platform::kIdOk) {
        // The dialog takes its value from the slider however it closes, so the answer is checked
        // first. OK marks the battle as modified even when the slider has not moved.
        battle.SetAdvantage(dialog.GetAdvantage());
        SetModified(true);
    }
}

void CMainFrameAI::OnAutoDefensiveFire() {
    CBattle& battle = GetBattle();
    if ((battle.m_optionalRules & kAutomatedDefensiveFireRule) == 0) {
        ShowError("Auto Defensive Fire Optional Rule not set");
        return;
    }
    if (!IsLocalControl()) {
        ShowError("Cannot set Auto Defensive Fire while under Remote Control");
        return;
    }
    // Infantry at the side's index, artillery two further on.
    const std::size_t side = battle.m_clock.m_side == 1 ? 1 : 0;
    // Side 1 uses elements 1 and 3 of the levels; any other value of m_side uses 0 and 2.
    CADFDialog dialog(this, battle.m_adfLevels[side], battle.m_adfLevels[2 + side]);
    if (dialog.DoModal(this) == platform::kIdOk) {
        battle.SetDefensiveFireLevels(static_cast<int>(side), dialog.GetInfantryLevel(),
                                      dialog.GetArtilleryLevel());
    }
}

void CMainFrameAI::OnSpeedKey(int id) {
    // The keys change the pace of a computer's turn, so they do nothing while the side to move is
    // under manual control.
    if (IsSideToMoveManual() || !m_aiDialog) {
        return;
    }
    switch (id) {
        case kCommandAIHide:
            m_aiDialog->Hide();
            break;
        case kCommandAIFaster:
            m_aiDialog->Faster();
            break;
        case kCommandAINormalSpeed:
            m_aiDialog->NormalSpeed();
            break;
        // OnCommand passes just the four speed commands, so what remains here is kCommandAISlower.
        default:
            m_aiDialog->Slower();
            break;
    }
}

// The run.

void CMainFrameAI::PresentStep(const CText& text, CHexLocation hex) {
    // The setting decides who takes the next step. With results on the map it is the frame's
    // timer, after the delay chosen in the dialog; otherwise the action dialog shows the text and
    // calls back by its button or its own pacing.
    if (GetBattle().m_resultsOnMap) {
        // A step without a place, such as the completion text, is shown at the hot spot.
        const CHexLocation at = IsSet(hex) ? hex : GetMapWindow().GetHotSpot();
        GetMapWindow().ShowOnMapResult(text.str(), at.m_column, at.m_row);
        // The delay is 0 when the dialog is hidden or does not exist. The step still goes through
        // the timer, so the controller is not entered again from inside its own call.
        SetTimer(kAIStepTimer, static_cast<std::uint32_t>(m_aiDialog ? m_aiDialog->GetDelay() : 0));
        return;
    }
    // The person may now have to press a button, so the wait cursor goes at once. On the map
    // branch it stays until OnTimer.
    RestoreCursor();
    if (m_aiDialog) {
        m_aiDialog->ShowText(text);
    }
}

void CMainFrameAI::OnStepContinue() {
    m_controller.Continue();
}

void CMainFrameAI::OnClearFireMarkers() {
    CBattle& battle = GetBattle();
    // Both hexes are copied before Stop, which may clear them in the battle, since the redraws
    // below need the old places.
    const CHexLocation firer = battle.m_firingHex;
    const CHexLocation target = battle.m_targetHex;
    m_controller.Stop();
    // The line between the hexes needs both ends. A target without a firer is still redrawn by
    // itself below.
    if (IsSet(firer) && IsSet(target)) {
        GetMapWindow().RedrawBetweenHexes(firer.m_column, firer.m_row, target.m_column,
                                          target.m_row);
    }
    if (battle.m_map.IsOnMap(target)) {
        RedrawHex(target.m_column, target.m_row);
    }
    ClearMeleeTarget();
    RestoreCursor();
}

void CMainFrameAI::OnOrderSelected() {
    CMapWindow& map = GetMapWindow();
    // With the dialog no longer active, an empty order replaces the one drawn on the map.
    if (!m_orderDialog->IsActive()) {
        map.ShowAiOrder(CAIOrder());
        map.RedrawMap(false);
        return;
    }
    const CAIOrder* order = m_orderDialog->GetSelectedOrder();
    // Without a selected order the map keeps what it shows.
    if (order == nullptr) {
        return;
    }
    map.ShowAiOrder(*order);
    map.RedrawMap(false);
    // None is not on the map, so an order whose unit has no summary moves the view nowhere.
    CHexLocation leader = CHexLocation::None();
    if (const CAIOrgSummary* summary = GetBattle().FindSummary(order->m_unit)) {
        leader = summary->m_leaderHex;
    }
    const CBattle& battle = GetBattle();
    if (battle.m_map.IsOnMap(leader)) {
        JumpToHex(leader.m_column, leader.m_row, false);
    }
    // The hot spot prefers the order's target and falls back to the leader's hex. With neither on
    // the map it stays where it is.
    const CHexLocation spot = battle.m_map.IsOnMap(order->m_target) ? order->m_target : leader;
    if (battle.m_map.IsOnMap(spot)) {
        MoveHotSpot(spot.m_column, spot.m_row);
    }
}

void CMainFrameAI::OnOrderAccepted() {
    CAIOrder order;
    CAIOrderList subOrders;
    // Both the order and its sub-orders are filled from the dialog, so that the controller
    // receives them as they stand at acceptance.
    m_orderDialog->GetOrder(order, subOrders);
    m_controller.AcceptOrder(order, subOrders);
    // The review goes on from the message loop, not from inside the dialog's button.
    Post(platform::Message{platform::kMessageCommand, kCommandActivateAI, kReviewContinued});
}

void CMainFrameAI::WaitStepDelay() {
    WaitOnClock(m_aiDialog ? m_aiDialog->GetDelay() : 0);
}

void CMainFrameAI::WaitReportDelay() {
    // With the dialog hidden the delay is 0. During a run the report is then not held at all,
    // while after a person's order it is held for kNormalDelay, 1000.
    WaitOnClock(m_aiDialog ? m_aiDialog->GetReportDelay(m_controller.IsRunning()) : 0);
}

void CMainFrameAI::WaitOnClock(int delay) {
    platform::Application* app = platform::Application::Current();
    if (delay <= 0 || app == nullptr) {
        return;
    }
    CBusyCursor busy;
    // The window goes back to the state it was found in, because a shown step may already have
    // disabled it. A plain Enable(true) would then give control back before that step is taken.
    const bool enabled = IsEnabled();
    Enable(false);
    app->Delay(static_cast<std::uint32_t>(delay));
    Enable(enabled);
}

void CMainFrameAI::SetWaitCursor() {
    platform::Application* app = platform::Application::Current();
    if (app == nullptr) {
        return;
    }
    // The cursor is saved on the first call alone. A second call before RestoreCursor would
    // otherwise save the wait cursor and later restore that.
    if (!m_savedCursor) {
        m_savedCursor = app->GetCursor();
    }
    app->SetCursor(platform::Cursor::Wait());
}

void CMainFrameAI::RestoreCursor() {
    platform::Application* app = platform::Application::Current();
    if (app != nullptr && m_savedCursor) {
        app->SetCursor(*m_savedCursor);
    }
    // Emptied so that the next SetWaitCursor saves afresh and a repeated restore changes nothing.
    m_savedCursor.reset();
}

// Commander control does not count as manual: the computer still plays the rest of such a side.
bool CMainFrameAI::IsSideToMoveManual() const {
    const CBattle& battle = GetBattle();
    return battle.GetControlMode(battle.m_clock.m_side) == kManualControl;
}

// The presenter.

void CMainFrameAI::CPresenter::ShowOrderForReview(const CAIOrder& order,
                                                  const CAIOrderList& subOrders) {
    // The person's answer does not come back from this call but later, through OnOrderAccepted.
    if (m_frame.m_orderDialog) {
        m_frame.m_orderDialog->ShowOrder(order, subOrders);
    }
}

void CMainFrameAI::CPresenter::StepsBegun() {
    // The person's last move can no longer be taken back once the computer has begun to act.
    m_frame.ClearMoveUndo();
    m_frame.ClearMeleeTarget();
    m_frame.HideToolDialogs();
    CMapWindow& map = m_frame.GetMapWindow();
    // An empty text at -1, -1 takes down a result left over from before the run.
    if (!map.GetResultText().empty()) {
        map.ShowOnMapResult({}, -1, -1);
    }
    m_frame.SetWaitCursor();
}

void CMainFrameAI::CPresenter::MovementStepped(const CHexList& path, const CHexList& shown,
                                               const CText& narrative) {
    // A group placed from the arrived list leaves that list on the peers too.
    const int placed = m_frame.GetBattle().m_placedGroup;
    // Zero means that no group was placed. The placement is announced at the path's last hex,
    // before the moves.
    if (placed != 0 && !path.IsEmpty()) {
        const CHexLocation hex = path.GetLast()->m_hex;
        m_frame.NotifyPlacement(placed, hex.m_column, hex.m_row);
    }
    // The peers follow the whole path; what they show of it is theirs to cut.
    const CHexListNode* previous = nullptr;
    // A path of three hexes sends two moves. A path of one hex sends none, and just the hex change
    // after the loop reports it.
    for (const CHexListNode& node : path) {
        if (previous != nullptr) {
            m_frame.NotifyMove(previous->m_hex, node.m_hex);
            m_frame.NotifyObjectiveHex(node.m_hex.m_column, node.m_hex.m_row);
        }
        previous = &node;
    }
    // A turn in place moves nothing: the hex where the step ended goes to the peers as well.
    if (!path.IsEmpty()) {
        const CHexLocation last = path.GetLast()->m_hex;
        m_frame.NotifyHexChanged(last.m_column, last.m_row);
    }
    // A difference in length means that part of the path is not drawn here, and the undo is
    // dropped with it.
    if (shown.GetCount() != path.GetCount()) {
        m_frame.ClearMoveUndo();
    }
    for (const CHexListNode& node : shown) {
        m_frame.RedrawHex(node.m_hex.m_column, node.m_hex.m_row);
        m_frame.RedrawNeighbours(node.m_hex.m_column, node.m_hex.m_row);
    }
    // The hot spot follows the shown part, so it does not give away where an unseen move ended.
    // With nothing shown it stays put.
    if (!shown.IsEmpty()) {
        const CHexLocation last = shown.GetLast()->m_hex;
        m_frame.MoveHotSpot(last.m_column, last.m_row);
    }
    // A step without a narrative does not mark the battle as modified.
    if (!narrative.IsEmpty()) {
        m_frame.SetModified(true);
    }
}

void CMainFrameAI::CPresenter::FireChosen(CHexLocation firer, CHexLocation target,
                                          int firerPosition) {
    m_frame.GetMapWindow().RedrawFireLine();
    m_frame.NotifyHexChanged(firer.m_column, firer.m_row);
    // The view moves before the shot is animated, so that the target is in sight. An off-map
    // target leaves the view alone.
    if (m_frame.GetBattle().m_map.IsOnMap(target)) {
        m_frame.JumpToHex(target.m_column, target.m_row, false);
    }
    m_frame.AnimateFire(firer.m_column, firer.m_row, firerPosition, target.m_column, target.m_row);
    m_frame.NotifyFire(firerPosition, firer, m_frame.GetBattle().m_targetPosition, target);
}

void CMainFrameAI::CPresenter::MeleeChosen(CHexLocation defender) {
    // As with fire, the view moves to the defender before the effects play.
    if (m_frame.GetBattle().m_map.IsOnMap(defender)) {
        m_frame.JumpToHex(defender.m_column, defender.m_row, false);
    }
    m_frame.RedrawHex(defender.m_column, defender.m_row);
    m_frame.RedrawNeighbours(defender.m_column, defender.m_row);
    m_frame.PlayMeleeEffects(defender.m_column, defender.m_row);
    m_frame.NotifyMelee(defender.m_column, defender.m_row);
}

void CMainFrameAI::CPresenter::ShowNarrative(AIStepKind kind, const CText& narrative,
                                             CHexLocation hex) {
    // Fire and melee have already moved the view in FireChosen and MeleeChosen, so a movement step
    // is the one that jumps here.
    if (kind == kMovementStep && m_frame.GetBattle().m_map.IsOnMap(hex)) {
        m_frame.JumpToHex(hex.m_column, hex.m_row, false);
    }
    // The peers learn of movement from the move messages and get the fire report in FireResolved,
    // so just the melee narrative is sent from here.
    if (kind == kMeleeStep) {
        m_frame.NotifyReport(narrative.str(), hex.m_column, hex.m_row);
    }
    m_frame.PresentStep(narrative, hex);
}

void CMainFrameAI::CPresenter::FireResolved(CHexLocation firer, CHexLocation target,
                                            const CText& report) {
    m_frame.SetModified(true);
    m_frame.GetMapWindow().RedrawBetweenHexes(firer.m_column, firer.m_row, target.m_column,
                                              target.m_row);
    m_frame.ClearFireDisplay(firer.m_column, firer.m_row, target.m_column, target.m_row);
    // The peers get both stacks first, then the losses, then the report that describes them.
    m_frame.NotifyHexStack(firer.m_column, firer.m_row);
    m_frame.NotifyHexStack(target.m_column, target.m_row);
    // The fire's losses, as the resolution left them.
    m_frame.NotifyLosses();
    m_frame.NotifyReport(report.str(), target.m_column, target.m_row);
}

void CMainFrameAI::CPresenter::MeleeResolved(CHexLocation hex, const CText& report) {
    (void)report;
    // The report is not used here; ShowResult is what puts a result's text before the person.
    m_frame.OnHexChanged(hex.m_column, hex.m_row);
    // Losses, the retreat and the advance reach no farther than the hexes around the defender.
    m_frame.NotifyMeleeHexes(hex.m_column, hex.m_row);
}

void CMainFrameAI::CPresenter::ShowResult(AIStepKind kind, const CText& report, CHexLocation hex) {
    (void)kind;
    m_frame.PresentStep(report, hex);
}

void CMainFrameAI::CPresenter::ShowCompleted() {
    // Presented like any other step, so the timer or the dialog calls the controller once more
    // after it.
    m_frame.PresentStep(CText(kCompleted), CHexLocation::None());
}

void CMainFrameAI::CPresenter::AutomaticFireChosen(CHexLocation firer, CHexLocation target,
                                                   bool first) {
    CMapWindow& map = m_frame.GetMapWindow();
    // A result still on the map is given its time to be read.
    if (!map.GetResultText().empty() && (m_frame.IsSideToMoveManual() || !first)) {
        // The first shot during a computer side's turn does not wait; later ones do. When the side
        // to move is played by hand, the first waits as well.
        m_frame.WaitReportDelay();
    }
    if (!map.GetResultText().empty()) {
        map.ShowOnMapResult({}, -1, -1);
    }
    // Kept in the frame because choosing and resolving a shot are separate calls.
    // AutomaticFireResolved selects these units again at the target.
    m_frame.m_notedSelection =
        m_frame.GetInfoArea().GetSelectionList().GetSelectedItems(kNotedSelection);
    m_frame.RedrawHex(firer.m_column, firer.m_row);
    const CBattle& battle = m_frame.GetBattle();
    m_frame.AnimateFire(firer.m_column, firer.m_row, battle.GetAutoFirer(), target.m_column,
                        target.m_row);
}

void CMainFrameAI::CPresenter::AutomaticFireResolved(CHexLocation firer, CHexLocation target,
                                                     const CText& report, const CText& ammunition) {
    CBattle& battle = m_frame.GetBattle();
    m_frame.SelectUnitsAt(target.m_column, target.m_row, m_frame.m_notedSelection);
    m_frame.ClearFireDisplay(firer.m_column, firer.m_row, target.m_column, target.m_row);
    m_frame.NotifyFire(battle.GetAutoFirer(), firer, battle.m_targetPosition, target);
    CText text = report;
    // With results on the map the ammunition is left out, and the peers get the same shorter text.
    if (!battle.m_resultsOnMap) {
        text += ammunition;
    }
    // While the computer plays, its action dialog owns the report, which then closes by itself
    // as the steps run (or is passed over when the dialog is hidden). Fire that answers a
    // person's order is the frame's to show: it stays until the person has read it.
    CAIDialog* dialog = m_frame.m_controller.IsRunning() ? m_frame.m_aiDialog.get() : nullptr;
    if (dialog != nullptr) {
        // The owner must be in place before ShowReport and removed right after it, or a later
        // report would also be treated as the dialog's.
        m_frame.PushReportOwner(dialog, dialog->IsRunning(), dialog->GetDelay());
    }
    m_frame.ShowReport(text.str(), "Fire Report", target.m_column, target.m_row);
    if (dialog != nullptr) {
        m_frame.PopReportOwner();
    }
    m_frame.NotifyReport(text.str(), target.m_column, target.m_row);
    // The shot has changed the battle, so a move made before it can no longer be undone.
    m_frame.ClearMoveUndo();
}

void CMainFrameAI::CPresenter::WaitStepDelay() {
    m_frame.WaitStepDelay();
}

void CMainFrameAI::CPresenter::AdvancePhase() {
    // Outstanding drawing is finished first, so that the screen shows the end of this phase before
    // the next one begins.
    m_frame.UpdateNow();
    // The computer's phase also leaves marks that no step message carries (movement spent by
    // units that could not move, automatic-fire marks cleared by a check): before the phase
    // ends on both copies, every held hex goes to the peers as this copy has it.
    const CBattle& battle = m_frame.GetBattle();
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CStackList* stack = battle.GetStackList(column, row);
            // Hexes with no stack or an empty one are passed over, so the traffic grows with the
            // number of held hexes and not with the map's size.
            if (stack != nullptr && !stack->IsEmpty()) {
                m_frame.NotifyHexChanged(column, row);
            }
        }
    }
    // As after a single shot, the losses follow the hexes they belong to.
    m_frame.NotifyLosses();
    m_frame.AdvancePhase(true);
}
