/*
 * Adds the special play modes to the main frame: network host and caller, play by e-mail, hot seat
 * and recording. m_playMode and m_localSide steer nearly everything: who may give orders, what the
 * status text says and where a message goes. The notification hooks turn battle events into text,
 * which SendMessage passes to the network or to the log file, and normal play sends nothing. A
 * mode is entered from a menu command, after the running one has been left through
 * LeaveSpecialMode, and EndSpecialMode brings the frame back to normal play.
 */
#include "game/modes/MainFrameModes.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MemberCallback.h"
#include "engine/AIScript.h"
#include "engine/GameClock.h"
#include "engine/battle/OptionalRules.h"
#include "game/dialogs/ReportDialog.h"
#include "game/modes/CommDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MultiDialog.h"
#include "net/MessageBuilder.h"
#include "net/MessageEffects.h"
#include "net/MessageLog.h"
#include "net/NetLink.h"
#include "platform/core/Application.h"
#include "platform/ui/MessageBox.h"

namespace {

// The clock's phase is a Defensive Fire phase that the computer fires for the side to move.
bool FiresDefensivelyByComputer(const CBattle& battle, const CGameClock& clock) {
    if (clock.m_phase != kDefensiveFirePhase) {
        return false;
    }
    // Either the optional rule automates this fire for both sides, or the side on the clock is
    // under automatic control as a whole.
    return (battle.m_optionalRules & kAutomatedDefensiveFireRule) != 0 ||
           battle.GetControlMode(clock.m_side) == kAutomaticControl;
}

constexpr const char* kCampaignRefusal = "Special mode cannot be invoked during campaign battle";

}  // namespace

CMainFrameModes::CMainFrameModes(bool campaign, int campaignSide)
    : CMainFrameSettings(campaign, campaignSide),
      m_commDialog(
          std::make_unique<CCommDialog>(NewMemberCallback(this, &CMainFrameModes::SendChat))),
      m_remoteReport(std::make_unique<CReportDialog>(false)) {
    // Made here, once the player lists it shows exist.
    m_multiDialog = std::make_unique<CMultiDialog>(GetBattle(), m_players[0], m_players[1]);
    // The callbacks are bound to this frame, so the dialog must not outlive it; the destructor
    // resets it by hand.
    m_multiDialog->SetCallbacks(NewMemberCallback(this, &CMainFrameModes::OnMultiShowOrganisation),
                                NewMemberCallback(this, &CMainFrameModes::OnMultiAssign),
                                NewMemberCallback(this, &CMainFrameModes::OnMultiDeassign),
                                NewMemberCallback(this, &CMainFrameModes::OnMultiPromote),
                                NewMemberCallback(this, &CMainFrameModes::OnMultiSwitch));
    MakeSession();
    MakeExchange();
    MakeReplayPlayer();
}

CMainFrameModes::~CMainFrameModes() {
    // The receive thread posts to this frame: it stops before anything else goes.
    m_session.reset();
    // The player and chat dialogs hold callbacks into this frame, so they go while its own members
    // are still there.
    m_multiDialog.reset();
    m_remoteReport.reset();
    m_commDialog.reset();
}

void CMainFrameModes::OnNewKey() {}

// Predicates.

bool CMainFrameModes::IsPbemEncrypted() const {
    // Either the option is on now, or the exchange reports that the battle was enciphered, so
    // switching the option off does not by itself make such a battle count as plain. A campaign
    // battle never counts as encrypted.
    return m_playMode == kPlayByEmail && (IsPbemEncryptionOn() || m_exchange->WasEnciphered()) &&
           !IsCampaign();
}

// Tells whether orders may be given at this computer now. A replay blocks them in every mode.
// Otherwise the side to move must be the local one, except that a host may also stand in for an
// empty side, and a completed e-mail battle takes no more orders. The remaining modes, normal play
// and recording, have no remote opponent and always answer true.
bool CMainFrameModes::IsLocalControl() const {
    if (IsReplaying()) {
        return false;
    }
    const bool toMove = GetBattle().m_clock.m_side == m_localSide;
    switch (m_playMode) {
        case kNetworkHost:
            return toMove || IsStandingInForSideToMove();
        case kNetworkCaller:
        case kHotSeat:
            return toMove;
        case kPlayByEmail:
            return toMove && !m_completed;
        default:
            return true;
    }
}

bool CMainFrameModes::IsLocalCommanderInControl() const {
    // The most derived answer counts: a layer above may narrow local control further.
    if (!IsLocalControl()) {
        return false;
    }
    // Without a link, control of the side is enough. With one, several players may share the side,
    // so only its commander passes, or the host who stands in for a side without players.
    return !m_session->HasLink() || IsLocalCommander(m_localSide) || IsStandingInForSideToMove();
}

bool CMainFrameModes::IsStandingInForSideToMove() const {
    // No player is left on the side to move, or none came: the host plays its turn, so that
    // the battle never waits for a player who is not there.
    return m_playMode == kNetworkHost && GetBattle().m_clock.m_side != m_localSide &&
           GetPlayers(GetBattle().m_clock.m_side).IsEmpty();
}

bool CMainFrameModes::CanRunAutoDefensiveFire() const {
    // The question arises only while the clock stands on the other side: under local control the
    // person at this computer acts himself, and a replay takes its events from the log.
    if (m_playMode != kPlayByEmail || IsReplaying() || IsLocalControl()) {
        return false;
    }
    return FiresDefensivelyByComputer(GetBattle(), GetBattle().m_clock);
}

// Foretells whether the next phase advance hands an e-mail battle over to the opponent. With local
// side 0, a next phase of side 1 answers true, but side 1's Defensive Fire phase under the
// automated rule answers false, because it is run here.
bool CMainFrameModes::WillAdvanceEndPbemTurn() const {
    if (m_playMode != kPlayByEmail || !IsLocalControl()) {
        return false;
    }
    const CBattle& battle = GetBattle();
    // Advancing a copy looks ahead without moving the battle's own clock.
    CGameClock next = battle.m_clock;
    // The order matters: the copy is advanced only when the battle can go on. If it cannot, or if
    // the advance fails, no further phase is left to play here, which counts as the end of the
    // turn.
    if (!battle.CanContinueBattle() ||
        !next.Advance(battle.m_parameters.GetFirstSide(), 0, battle.IsPhasedPlay())) {
        return true;
    }
    // The other side's defensive fire that this computer runs keeps the turn here.
    return next.m_side != m_localSide && !FiresDefensivelyByComputer(battle, next);
}

bool CMainFrameModes::IsHexVisibleToViewer(int column, int row) const {
    const CBattle& battle = GetBattle();
    const int side = battle.m_clock.m_side;
    if (!battle.IsFogOfWar(side)) {
        return true;
    }
    // The viewer is taken to be the side that is not moving. With side 0 to move under fog of war,
    // the hex is visible when side 1's map of seen hexes holds anything but 0 there.
    return battle.m_seen[static_cast<std::size_t>(OtherSide(side))].Get(column, row, 0) != 0;
}

void CMainFrameModes::SetViewerFogOfWar() {
    CBattle& battle = GetBattle();
    // Every copy of a battle between two people holds the fog of war as its writer saw it:
    // his own side open, the other hidden. The reader takes it for his own side.
    if (battle.IsFogOfWar(0) || battle.IsFogOfWar(1)) {
        // For local side 1, this opens side 1 and hides side 0, whichever way the writer had them.
        // A battle without fog on either side is left alone.
        battle.SetAIFogOfWar(m_localSide, false);
        battle.SetAIFogOfWar(OtherSide(m_localSide), true);
    }
}

bool CMainFrameModes::ShouldScrollToAction(int column, int row) const {
    if (!m_scrollToAction || !IsHexVisibleToViewer(column, row)) {
        return false;
    }
    // A person who moves his own units is looking at them already, so the map follows only the
    // other side's moves, or either side's during a replay.
    return GetBattle().m_clock.m_side != m_localSide || IsReplaying();
}

// A network caller never marks the battle as changed, in step with SaveModified, which never asks
// a caller to save.
void CMainFrameModes::SetModified(bool modified) {
    if (m_playMode != kNetworkCaller) {
        CMainFrameSettings::SetModified(modified);
    }
}

// Notification hooks.

void CMainFrameModes::SendMessages(const std::vector<std::string>& messages) {
    // This test covers the hooks that call here without one of their own.
    if (m_playMode == kNormalPlay) {
        return;
    }
    for (const std::string& message : messages) {
        SendMessage(message);
    }
}

void CMainFrameModes::NotifyPhaseAdvance() {
    // A replayed phase advance is the log's own 'p'; it is never logged twice.
    if (!IsReplaying()) {
        SendMessages(CMessageBuilder::NotifyPhaseAdvance());
    }
}

void CMainFrameModes::NotifyHexes(const CHexList& hexes) {
    // The mode is tested before the builder runs, which spares normal play the work of composing
    // messages that SendMessages would drop. The other hooks that build from the battle do the
    // same.
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyHexes(hexes));
    }
}

void CMainFrameModes::NotifyStackChanged(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyStackChanged({column, row}));
    }
}

void CMainFrameModes::NotifyReinforcements(const CPositionList& groups) {
    SendMessages(CMessageBuilder::NotifyReinforcements(groups));
}

void CMainFrameModes::NotifyReleases(const CPositionList& releases) {
    SendMessages(CMessageBuilder::NotifyReleases(releases));
}

void CMainFrameModes::NotifyFire(int position, const CHexLocation& firer, int direction,
                                 const CHexLocation& target) {
    // The message carries the line of fire's direction as the fire display set it.
    (void)direction;
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyFire(position, firer, target));
    }
}

void CMainFrameModes::NotifyMelee(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyMelee({column, row}));
    }
}

void CMainFrameModes::NotifyMeleeHexes(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyMeleeHexes({column, row}));
    }
}

void CMainFrameModes::NotifyLosses() {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyLosses());
    }
}

void CMainFrameModes::NotifyMove(const CHexLocation& from, const CHexLocation& to) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyMove(from, to));
    }
}

void CMainFrameModes::NotifyHexChanged(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyHexChanged({column, row}));
    }
}

void CMainFrameModes::NotifyObjectiveHex(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyObjectiveHex({column, row}));
    }
}

void CMainFrameModes::NotifyPlacement(int group, int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyPlacement(group, {column, row}));
    }
}

void CMainFrameModes::NotifyHexStack(int column, int row) {
    if (m_playMode != kNormalPlay) {
        SendMessages(CMessageBuilder(GetBattle()).NotifyHexStack({column, row}));
    }
}

void CMainFrameModes::NotifyReport(std::string_view text, int column, int row) {
    SendMessages(CMessageBuilder::NotifyReport(text, {column, row}));
}

void CMainFrameModes::SendCommandReport(std::string_view text) {
    // Only a mode with a live audience or a recording carries these reports: normal play has no
    // receiver, and an e-mail log leaves them out.
    if (m_playMode != kNormalPlay && m_playMode != kPlayByEmail) {
        SendMessage(CMessageBuilder::SideReport(m_localSide, text));
    }
}

// Sends the whole battle as one message, to start a recording or to bring the other computers into
// line. Apart from a recording, where the script's entries are set aside and put back, the current
// script is cleared for good before the state is built.
void CMainFrameModes::SendFullState() {
    CBusyCursor busy;
    CBattle& battle = GetBattle();
    CAIScript& script = battle.GetCurrentScript();
    if (m_playMode == kRecordBattle) {
        // The recording starts without the script's entries, but the recorder goes on
        // playing with them.
        CLinkedList<CAIScriptEntry> kept = std::move(script.m_entries);
        // The text must be complete before the entries return, or they would be part of the
        // recorded state.
        const std::string state = CMessageBuilder(battle).FullState(m_localSide);
        script.m_entries = std::move(kept);
        SendMessage(state);
        return;
    }
    battle.ClearCurrentScript();
    SendMessage(CMessageBuilder(battle).FullState(m_localSide));
}

void CMainFrameModes::SendMessage(std::string_view text) {
    if (IsNetworkMode()) {
        SendToPlayer(0, text);
    } else {
        LogMessage(text);
    }
}

void CMainFrameModes::LogMessage(std::string_view text) {
    // A message that arrives while no log is open is dropped without a notice.
    if (!m_log.is_open()) {
        return;
    }
    // Each message reaches the file at once, so the log is whole up to the last order given.
    WriteLoggedMessage(m_log, text);
    m_log.flush();
}

// Starting and leaving the modes.

void CMainFrameModes::OnPlayByEmail() {
    if (IsCampaign()) {
        ShowError(kCampaignRefusal);
        return;
    }
    // Must be read before LeaveSpecialMode, which resets m_playMode. It makes the command a
    // switch: chosen during play by e-mail it only ends that mode, chosen in any other it leaves
    // that one and starts this.
    const bool active = m_playMode == kPlayByEmail;
    if (!LeaveSpecialMode() || active) {
        return;
    }
    StartPlayByEmail();
}

void CMainFrameModes::OnHotSeat() {
    if (IsCampaign()) {
        ShowError(kCampaignRefusal);
        return;
    }
    // Read first for the same reason as in OnPlayByEmail: choosing hot seat while it runs only
    // switches it off.
    const bool active = m_playMode == kHotSeat;
    if (!LeaveSpecialMode() || active) {
        return;
    }
    StartHotSeat();
}

void CMainFrameModes::OnRecordBattle() {
    if (IsCampaign()) {
        ShowError(kCampaignRefusal);
        return;
    }
    if (m_playMode == kRecordBattle) {
        EndSpecialMode();
        return;
    }
    // Unlike e-mail and hot seat, recording does not end another special mode for the person; it
    // refuses until that mode is off.
    if (m_playMode != kNormalPlay) {
        platform::ShowMessageBox(this, "Must toggle special modes off before starting Record",
                                 "Modem State Error", platform::kMessageOk);
        UpdateNow();
        return;
    }
    if (!AskRecordFile()) {
        return;
    }
    m_playMode = kRecordBattle;
    // The recorder sits on the side without fog of war: side 1 when side 0 has the fog, otherwise
    // side 0.
    m_localSide = GetBattle().IsFogOfWar(0) ? 1 : 0;
    m_sameSideAsHost = false;
    // Comes after the mode and the side are set, because SendFullState chooses its recording
    // branch by m_playMode and writes the state for m_localSide.
    SendFullState();
}

bool CMainFrameModes::StartPlayByEmail() {
    return StartMoveLog(kPlayByEmail);
}

bool CMainFrameModes::StartHotSeat() {
    return StartMoveLog(kHotSeat);
}

bool CMainFrameModes::StartMoveLog(int mode) {
    // The log is restarted before anything else changes, so a failure leaves the play mode and the
    // local side as they were.
    if (!m_exchange->RestartMoveLog()) {
        // Resets the stream's error flags after the failed opening; otherwise they could linger
        // into a later use of the log.
        m_log.clear();
        platform::ShowMessageBox(this, std::string("Error opening log file: ") + kMoveLogName,
                                 "Modem Error", platform::kMessageOk);
        UpdateNow();
        return false;
    }
    m_playMode = mode;
    m_localSide = 0;
    m_sameSideAsHost = false;
    OnBattleReset();
    UpdateTurnTimer();
    return true;
}

// Ends whatever mode is running, and answers false when SaveModified refuses, in which case the
// mode goes on untouched. A recording ends without that question. Normal play has nothing to end,
// so only the question is asked.
bool CMainFrameModes::LeaveSpecialMode() {
    switch (m_playMode) {
        case kRecordBattle:
            EndSpecialMode();
            return true;
        case kNetworkHost:
        case kNetworkCaller:
            // Asked while the mode still stands, because SaveModified looks at m_playMode: a
            // caller passes without a question, and after EndSpecialMode he would be treated as in
            // normal play.
            if (!SaveModified()) {
                return false;
            }
            EndSpecialMode();
            return true;
        case kPlayByEmail:
        case kHotSeat:
            if (!SaveModified()) {
                return false;
            }
            EndSpecialMode();
            OnBattleReset();
            return true;
        default:
            return SaveModified();
    }
}

void CMainFrameModes::EndSpecialMode() {
    // Must be decided before m_playMode is reset below, since the mode tells whether there is a
    // network to close or a log to stop.
    if (IsNetworkMode()) {
        CloseNetwork();
    } else {
        StopRecording();
    }
    // Both end in normal play; kept here too so that no path leaves a stale mode behind.
    m_playMode = kNormalPlay;
    // Nobody else controls a side now: the control icon goes.
    UpdateTurnTimer();
}

void CMainFrameModes::OnNewEncryptionKey() {
    if (m_playMode != kNetworkCaller) {
        ShowError("Encryption keys are only used with modem callers");
        return;
    }
    // The host takes a key only from the commander of the side opposite his.
    if (m_sameSideAsHost || !IsLocalCommander(m_localSide)) {
        ShowError("Only the commander of the side opposite the host sets the key");
        return;
    }
    CKeyDialog dialog(m_localSide);
    const int answer = dialog.DoModal(this);
    UpdateNow();
    if (answer == platform::kIdOk) {
        // Only the host keeps the key: it protects the battle file the host writes.
        SendToPlayer(GetHostPlayerId(), CMessageBuilder::EncryptionKey(dialog.GetKey().c_str()));
    }
}

// Sends the full state again, but only from the side to move. In a network mode it goes to the
// players; in the logged modes it is written to the log.
void CMainFrameModes::OnResync() {
    if (m_playMode == kNormalPlay) {
        ShowError("Resync only applies when using modem");
    } else if (GetBattle().m_clock.m_side != m_localSide) {
        ShowError("Resync can only be performed under local control");
    } else {
        SendFullState();
    }
}

void CMainFrameModes::OnCommDialog() {
    if (!m_session->HasLink()) {
        ShowError("Comm dialog only available when modem is being used");
        return;
    }
    // OnCreate already made the window, hidden, so it usually needs only to be shown. It is
    // created anew when it has gone since.
    if (m_commDialog->IsCreated()) {
        m_commDialog->Show(true);
    } else if (!m_commDialog->CreateModeless(this, true)) {
        return;
    }
    // Set at each opening, so that the lines typed from now on carry the session's present player
    // name.
    m_commDialog->SetSenderName(m_session->GetPlayerName());
}

void CMainFrameModes::OnMultiPlayerDialog() {
    if (!m_session->HasLink()) {
        ShowError("Multi-Player dialog only available under network play");
        return;
    }
    if (m_multiDialog->IsCreated()) {
        m_multiDialog->Show(true);
    } else {
        m_multiDialog->CreateModeless(this, true);
    }
}

void CMainFrameModes::OnScrollToEnemyAction() {
    m_scrollToAction = !m_scrollToAction;
}

// Commands.

bool CMainFrameModes::OnCommand(int id, int code) {
    // The two network commands are refused here for a campaign; e-mail, hot seat and recording
    // make the same check in their own handlers.
    if ((id == kCommandNetworkHost || id == kCommandNetworkCaller) && IsCampaign()) {
        ShowError(kCampaignRefusal);
        return true;
    }
    switch (id) {
        case kCommandNetworkHost:
            OnDirectPlayHost();
            return true;
        case kCommandNetworkCaller:
            OnDirectPlayCaller();
            return true;
        case kCommandPlayByEmail:
            OnPlayByEmail();
            return true;
        case kCommandHotSeat:
            OnHotSeat();
            return true;
        case kCommandRecordBattle:
            OnRecordBattle();
            return true;
        case kCommandNewEncryptionKey:
            OnNewEncryptionKey();
            return true;
        case kCommandResync:
            OnResync();
            return true;
        case kCommandRestartReplay:
            OnRestartReplay();
            return true;
        case kCommandPlaceBid:
            OnPlaceBid();
            return true;
        case kCommandRespondToBid:
            OnRespondToBid();
            return true;
        case kCommandCommDialog:
            OnCommDialog();
            return true;
        case kCommandMultiPlayerTimer:
            OnSetMultiPlayerTimer();
            return true;
        case kCommandMultiPlayerDialog:
            OnMultiPlayerDialog();
            return true;
        case kCommandScrollToEnemyAction:
            OnScrollToEnemyAction();
            return true;
        default:
            return CMainFrameSettings::OnCommand(id, code);
    }
}

bool CMainFrameModes::OnUpdateCommand(platform::CommandState& state) {
    switch (state.id) {
        case kCommandNetworkHost:
        case kCommandNetworkCaller:
        case kCommandPlayByEmail:
        case kCommandHotSeat:
        case kCommandRecordBattle: {
            // Indexed by the distance from the first command, so the five command ids must follow
            // one another without a gap in this order. The hot seat command, for example, lies 3
            // after kCommandNetworkHost and picks kHotSeat.
            static constexpr int kModeOf[] = {kNetworkHost, kNetworkCaller, kPlayByEmail, kHotSeat,
                                              kRecordBattle};
            state.enabled = true;
            state.checked = m_playMode == kModeOf[state.id - kCommandNetworkHost];
            return true;
        }
        case kCommandScrollToEnemyAction:
            state.enabled = true;
            state.checked = m_scrollToAction;
            return true;
        case kCommandNewEncryptionKey:
        case kCommandResync:
        case kCommandRestartReplay:
        case kCommandPlaceBid:
        case kCommandRespondToBid:
        case kCommandCommDialog:
        case kCommandMultiPlayerTimer:
        case kCommandMultiPlayerDialog:
            // The entries stay enabled even where they do not apply: Resync in normal play, for
            // instance, is refused with an explanation by its handler.
            state.enabled = true;
            state.checked = false;
            return true;
        default:
            return CMainFrameSettings::OnUpdateCommand(state);
    }
}

// Frame operations.

bool CMainFrameModes::SaveModified() {
    // True means that the caller may go on. A network caller and a running replay have nothing of
    // their own to save, so the question is skipped.
    if (m_playMode == kNetworkCaller || IsReplaying()) {
        return true;
    }
    return CMainFrameSettings::SaveModified();
}

CText CMainFrameModes::GetStatusText() const {
    CText text = CMainFrameSettings::GetStatusText();
    // Completion outweighs the rest: no control or waiting note follows it.
    if (m_completed) {
        text += " (Completed)";
        return text;
    }
    switch (m_playMode) {
        case kNetworkHost:
        case kNetworkCaller:
        case kPlayByEmail:
        case kHotSeat:
            text += GetBattle().m_clock.m_side == m_localSide || IsStandingInForSideToMove()
                        ? " (Local Control)"
                        : " (Remote Control)";
            break;
        default:
            break;
    }
    // Nobody has joined the host yet, or everybody left.
    if (m_playMode == kNetworkHost && m_players[0].GetCount() + m_players[1].GetCount() <= 1) {
        text += " (Waiting for Players)";
    }
    return text;
}

// Test seams.

void CMainFrameModes::SetPlayModeForTest(int mode, int localSide) {
    // Sets only the two fields: no log is opened, no session started and no battle reset.
    m_playMode = mode;
    m_localSide = localSide;
}

bool CMainFrameModes::OpenReplayForTest(const std::string& path) {
    return m_replay->Open(path);
}

// Window messages.

bool CMainFrameModes::OnCreate() {
    if (!CMainFrameSettings::OnCreate()) {
        return false;
    }
    // Reports from the other players appear here, without stopping play; the chat and the
    // players wait hidden until a session needs them.
    m_remoteReport->CreateModeless(this, false);
    m_commDialog->CreateModeless(this, false);
    m_multiDialog->CreateModeless(this, false);
    return true;
}

void CMainFrameModes::OnTimer(int id) {
    // Makes each timer fire once. It comes before the handlers, so that one of them can set the
    // same timer again for a further tick; killed afterwards, that new timer would be lost.
    KillTimer(id);
    switch (id) {
        case kReplayTimer:
            OnReplayTimer();
            break;
        case kTurnTimer:
            OnTurnTimer();
            break;
        default:
            CMainFrameSettings::OnTimer(id);
            break;
    }
}

void CMainFrameModes::OnKeyDown(const platform::KeyEvent& e) {
    CMainFrameSettings::OnKeyDown(e);
    // Repeats are ignored, so holding the key down counts as one press. The base class has seen
    // the key by then, whether or not a replay runs.
    if (e.key == platform::Key::kEscape && !e.repeat && IsReplaying()) {
        m_replay->OnEscape();
    }
}

std::int64_t CMainFrameModes::OnMessage(const platform::Message& message) {
    // The message is only a signal: nothing from it is passed on to OnNetMessage, and it does not
    // reach the base class.
    if (message.id == kNetMessage) {
        OnNetMessage();
        return 0;
    }
    return CMainFrameSettings::OnMessage(message);
}
