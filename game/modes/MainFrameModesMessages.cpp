#include "game/modes/MainFrameModes.h"

#include <string>
#include <utility>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/OobNode.h"
#include "engine/StackEntry.h"
#include "game/dialogs/ReportDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/CommDialog.h"
#include "game/shared/FrameMapView.h"
#include "net/AdminMessage.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "net/MessageEffects.h"
#include "net/MessageLetter.h"
#include "net/MessageSender.h"
#include "net/SessionLog.h"
#include "platform/core/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// A whole battle from the session that does not read here: the two copies' data files differ.
constexpr const char* kUnreadableBattle =
    "The battle sent by the other computer could not be read. The game's data files on this "
    "computer differ from those on the other one: both need the same files.";

// The longest turn timer a host may set, in minutes: one day.
constexpr int kMaxTimerMinutes = 1440;

// The status bar's control icon after the other side's timer warning.
constexpr int kWarnedLocalIcon = 2;
constexpr int kWarnedRemoteIcon = 3;

bool IsAdminLetter(MessageLetter letter) {
    switch (letter) {
        case MessageLetter::kTimer:
        case MessageLetter::kChat:
        case MessageLetter::kSideAssignment:
        case MessageLetter::kJoin:
        case MessageLetter::kReady:
        case MessageLetter::kEncryptionKey:
        case MessageLetter::kSwapSides:
        case MessageLetter::kAssignments:
        case MessageLetter::kSideChange:
        case MessageLetter::kPromotion:
        case MessageLetter::kTimerWarning:
        case MessageLetter::kRefusal:
            return true;
        default:
            return false;
    }
}

// The battle letters whose failure ends a replay; the others are passed over.
bool EndsReplayOnFailure(MessageLetter letter) {
    switch (letter) {
        case MessageLetter::kMeleeHex:
        case MessageLetter::kObjectiveValue:
        case MessageLetter::kFireResult:
        case MessageLetter::kHexChange:
        case MessageLetter::kHexStack:
        case MessageLetter::kArrival:
        case MessageLetter::kLossRecords:
        case MessageLetter::kStackChange:
        case MessageLetter::kPlacement:
        case MessageLetter::kFullState:
        case MessageLetter::kBattleTotals:
        case MessageLetter::kRelease:
        case MessageLetter::kMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The applier's questions are answered, and its display steps done, by the frame.
class CMainFrameModes::CFrameEffects final : public CMessageEffects {
public:
    explicit CFrameEffects(CMainFrameModes& frame) : m_frame(frame) {}

    bool IsHexVisibleToViewer(CHexLocation hex) override {
        return m_frame.IsHexVisibleToViewer(hex.m_column, hex.m_row);
    }
    bool ShouldScrollToAction(CHexLocation hex) override {
        return m_frame.ShouldScrollToAction(hex.m_column, hex.m_row);
    }
    bool ShowsObjectives() override { return m_frame.GetMapWindow().AreObjectivesShown(); }
    int GetLocalSide() override { return m_frame.GetLocalSide(); }

    void JumpToHexForced(CHexLocation hex) override {
        m_frame.JumpToHexForced(hex.m_column, hex.m_row, false);
    }
    void RedrawHex(CHexLocation hex) override { m_frame.RedrawHex(hex.m_column, hex.m_row); }
    void PlayMeleeEffects(CHexLocation hex) override {
        m_frame.PlayMeleeEffects(hex.m_column, hex.m_row);
    }
    void RedrawFireLine() override { m_frame.GetMapWindow().RedrawFireLine(); }
    void AnimateFireFrom(const COobNode* unit, CHexDirection facing, CHexLocation from,
                         CHexLocation to) override {
        // The firer as the frame's effects take it; the unit itself is only read.
        CStackEntry firer(const_cast<COobNode*>(unit));
        firer.SetFacing(facing);
        m_frame.AnimateFireFrom(firer, from, to);
    }
    void RedrawBetweenHexes(CHexLocation from, CHexLocation to) override {
        m_frame.GetMapWindow().RedrawBetweenHexes(from.m_column, from.m_row, to.m_column, to.m_row);
    }
    void UpdateHexInfo(CHexLocation hex) override {
        if (m_frame.GetMapWindow().GetHotSpot() == hex) {
            m_frame.UpdateHexInfo();
        }
    }
    void ShowOnMapResult(CHexLocation hex, const std::string& text) override {
        m_frame.GetMapWindow().ShowOnMapResult(text, hex.m_column, hex.m_row);
    }
    void ShowRemoteReport(const std::string& text) override { m_frame.ShowRemoteReport(text); }
    void ShowCommandReport(const std::string& text) override {
        m_frame.HideRemoteReport();
        m_frame.ShowCommandReport(text, m_frame.GetLocalSide());
    }
    void AdvancePhase() override {
        // The result of the other side's last action stays readable for the report delay.
        if (!m_frame.GetMapWindow().GetResultText().empty() && m_frame.GetReportDelay() > 0) {
            if (platform::Application* app = platform::Application::Current()) {
                app->Delay(static_cast<std::uint32_t>(m_frame.GetReportDelay()));
            }
        }
        m_frame.HideRemoteReport();
        m_frame.AdvancePhase(false);
    }
    bool OnFullStateRead(int senderSide) override { return m_frame.OnFullStateRead(senderSide); }
    void SetModified() override { m_frame.SetModified(true); }

private:
    CMainFrameModes& m_frame;
};

CMessageEffects& CMainFrameModes::GetMessageEffects() {
    if (!m_effects) {
        m_effects = std::make_unique<CFrameEffects>(*this);
    }
    return *m_effects;
}

CMessageSender CMainFrameModes::MessageSenderOf(std::uint32_t sender) const {
    // A log holds what this copy's hooks wrote, or the other player's whole turn: all of it
    // applies.
    if (!IsNetworkMode()) {
        return CMessageSender();
    }
    const std::uint32_t host = m_linkStandIn ? m_linkStandIn->m_hostId : GetHostPlayerId();
    return CMessageSender(sender, host, m_playMode == kNetworkHost, GetBattle().m_clock.m_side,
                          m_players[0], m_players[1]);
}

void CMainFrameModes::DispatchMessage(std::string_view message, std::uint32_t sender) {
    ++m_messageDepth;
    HandleMessage(message, sender);
    --m_messageDepth;
    RunSessionPrompts();
}

void CMainFrameModes::QueueSessionPrompt(std::function<void()> prompt) {
    if (m_messageDepth == 0 && !m_runningPrompts) {
        prompt();
        return;
    }
    m_prompts.push_back(std::move(prompt));
}

void CMainFrameModes::ShowSessionBox(std::string text, std::string caption) {
    QueueSessionPrompt([this, text = std::move(text), caption = std::move(caption)] {
        platform::ShowMessageBox(this, text, caption, platform::kMessageOk);
    });
}

void CMainFrameModes::RunSessionPrompts() {
    if (m_messageDepth > 0 || m_runningPrompts) {
        return;
    }
    // Each prompt's modal loop drains the messages that arrive meanwhile; their prompts queue
    // behind it and run here in their turn.
    m_runningPrompts = true;
    while (!m_prompts.empty()) {
        std::function<void()> prompt = std::move(m_prompts.front());
        m_prompts.pop_front();
        prompt();
    }
    m_runningPrompts = false;
}

void CMainFrameModes::HandleMessage(std::string_view message, std::uint32_t sender) {
    if (message.empty()) {
        return;
    }
    const MessageLetter letter = LetterOf(message);
    const CMessageSender from = MessageSenderOf(sender);
    if (IsAdminLetter(letter)) {
        const bool accepted = ReceiveAdminMessage(message, from);
        ScheduleNextMessage(0);
        if (letter == MessageLetter::kEncryptionKey && accepted) {
            OnNewKey();
        }
        return;
    }
    CMessageApplier applier(GetBattle(), GetMessageEffects(), from, &m_peerActions);
    // A message handled inside this one's modal loop leaves the flag as this one set it.
    const bool outerFromHost = m_fullStateFromHost;
    m_fullStateFromHost = from.IsHost();
    const CMessageResult result = applier.Apply(message);
    m_fullStateFromHost = outerFromHost;
    if (result.m_outcome == MessageOutcome::kRefused) {
        RefuseMessage(letter, sender, result.m_refusal);
        return;
    }
    bool failed = result.m_outcome == MessageOutcome::kFailed;
    // A full state counts only once the frame has taken the battle up too.
    if (letter == MessageLetter::kFullState && result.m_outcome == MessageOutcome::kApplied &&
        !OnBattleLoaded()) {
        failed = true;
    }
    // A battle of the session that this copy cannot read: the player learns why his screen
    // does not show it. (A phase box closed by other means than OK read the battle well.)
    if (result.m_outcome == MessageOutcome::kFailed && letter == MessageLetter::kFullState &&
        IsNetworkMode()) {
        WriteSessionLog(UnreadableBattleLine(sender));
        ShowSessionBox(kUnreadableBattle, "Multi-Player Message");
    }
    if (failed && EndsReplayOnFailure(letter)) {
        ReplayReadError();
        return;
    }
    ScheduleNextMessage(failed ? 0 : result.m_delay);
}

void CMainFrameModes::ScheduleNextMessage(int delay) {
    if (!IsNetworkMode()) {
        m_replay->ScheduleNext(delay);
    }
}

void CMainFrameModes::ReplayReadError() {
    if (!IsNetworkMode()) {
        m_replay->ReadError();
    }
}

void CMainFrameModes::SendFullStateToPlayer(std::uint32_t id) {
    SendToPlayer(id, CMessageBuilder(GetBattle()).FullState(m_localSide));
}

bool CMainFrameModes::OnFullStateRead(int senderSide) {
    // The side follows the host's: the same one on the host's side, else the other. A
    // caller's Resync carries the caller's side, which says nothing of where the host stands:
    // the sides stay as the host set them. A recording is watched from its recorder's side;
    // an e-mail or hot-seat log is the other player's turn.
    int side = m_localSide;
    if (IsReplaying() && !IsFileExchangeMode()) {
        side = senderSide;
    } else if (m_fullStateFromHost) {
        side = m_sameSideAsHost ? senderSide : 1 - senderSide;
    }
    // A change of side takes the player lists along.
    if (side != m_localSide) {
        SwapPlayerLists();
        m_localSide = side;
    }
    CBattle& battle = GetBattle();
    // The computer opponent never runs during a replay; the fog of war stays as the
    // battle text gave it.
    if (IsReplaying()) {
        battle.SetBothSidesManual();
    }
    // This player sees his own units, and the other side's only where his side spotted
    // them, whichever side the sender played.
    SetViewerFogOfWar();
    // The turn timer runs for the side now to move.
    UpdateTurnTimer();
    return true;
}

void CMainFrameModes::HideRemoteReport() {
    if (m_remoteReport && m_remoteReport->IsCreated()) {
        m_remoteReport->Show(false);
    }
}

void CMainFrameModes::ShowRemoteReport(const std::string& text) {
    switch (m_playMode) {
        case kNormalPlay:
        case kPlayByEmail:
        case kHotSeat:
            if (!m_replay->IsShowingReports()) {
                return;
            }
            {
                CReportDialog dialog(CReportDialog::kOkCancelTemplate, this, true);
                dialog.SetReport(text, "Report");
                if (dialog.Run() == platform::kIdCancel) {
                    m_replay->StopShowingReports();
                }
            }
            return;
        case kNetworkHost:
        case kNetworkCaller:
            if (m_remoteReport && m_remoteReport->IsCreated()) {
                m_remoteReport->SetReport(text, "");
            }
            return;
        default:
            return;
    }
}

// Administration letters exist only between the players of a session: a log never holds them
// (the hooks write battle letters only), so one read from a log is passed over. In a session
// each is checked against its sender (the table of CMessageSender) before anything changes.
bool CMainFrameModes::ReceiveAdminMessage(std::string_view message, const CMessageSender& from) {
    if (!IsNetworkMode()) {
        return false;
    }
    CAdminMessage record;
    if (!ParseAdminMessage(message, record)) {
        return false;
    }
    if (const char* why = from.Refusal(record.m_letter, record.m_side, record.m_playerId)) {
        RefuseMessage(record.m_letter, from.GetId(), why);
        return false;
    }
    switch (record.m_letter) {
        case MessageLetter::kTimer:
            // A timer within a day.
            if (record.m_minutes < 0 || record.m_minutes > kMaxTimerMinutes) {
                return false;
            }
            ApplyTimer(record.m_minutes);
            return true;
        case MessageLetter::kChat:
            return ReceiveChat(record, from.GetId());
        case MessageLetter::kSideAssignment:
            if (record.m_playerId == GetLocalPlayerId()) {
                m_localSide = record.m_side;
            }
            AddPlayer(CText(record.m_name), record.m_side, record.m_playerId);
            return true;
        case MessageLetter::kJoin:
            // The caller counted sides from the host's side, which may have changed since.
            AddPlayer(CText(record.m_name), m_localSide == 1 ? 1 - record.m_side : record.m_side,
                      record.m_playerId);
            return true;
        case MessageLetter::kReady:
            MarkPlayerReady(record.m_playerId, GetBattle().m_clock.m_side);
            return true;
        case MessageLetter::kEncryptionKey:
            m_session->SetSessionKey(CText(record.m_text));
            return true;
        case MessageLetter::kSwapSides:
            SwapPlayerLists();
            m_localSide = 1 - m_localSide;
            UpdateTurnTimer();
            return true;
        case MessageLetter::kAssignments:
            return ReceiveAssignments(record);
        case MessageLetter::kSideChange:
            ApplySideChange(record.m_side, record.m_playerId, CText(record.m_name));
            return true;
        case MessageLetter::kPromotion:
            // A player the side's list holds.
            if (GetPlayers(record.m_side).IndexOfPosition(record.m_position) < 0) {
                return false;
            }
            PromoteToCommander(record.m_position, record.m_side);
            return true;
        case MessageLetter::kTimerWarning:
            if (CGameStatusBar* bar = GetGameStatusBar()) {
                bar->SetControlIcon(IsLocalControl() ? kWarnedLocalIcon : kWarnedRemoteIcon);
            }
            return true;
        case MessageLetter::kRefusal: {
            // This copy's battle may now differ from the host's: the player is told at once.
            const std::string notice = RefusalNoticeText(record.m_refused, record.m_text);
            WriteSessionLog(notice);
            ShowError(notice);
            return true;
        }
        default:
            return false;
    }
}

void CMainFrameModes::RefuseMessage(MessageLetter letter, std::uint32_t sender,
                                    std::string_view why) {
    WriteSessionLog(DroppedMessageLine(letter, sender, why));
    // The host speaks for the session; the other copies only note what they dropped.
    if (m_playMode == kNetworkHost && sender != 0 && sender != GetLocalPlayerId()) {
        SendToPlayer(sender, CMessageBuilder::Refusal(letter, why));
    }
}

bool CMainFrameModes::ReceiveChat(const CAdminMessage& record, std::uint32_t sender) {
    // A message for the sender's team reaches only the players on that team.
    if (record.m_sideOnly && record.m_sameSide != m_sameSideAsHost) {
        return false;
    }
    // A player who chats faster than anyone types is told once, and the rest of his run is
    // passed over unseen.
    platform::Application* app = platform::Application::Current();
    switch (m_chatAllowance.Take(sender, app != nullptr ? app->Now() : 0)) {
        case CChatAllowance::Verdict::kShow:
            break;
        case CChatAllowance::Verdict::kDropFirst:
            RefuseMessage(MessageLetter::kChat, sender, "chat lines come faster than are shown");
            return false;
        case CChatAllowance::Verdict::kDrop:
            return false;
    }
    if (m_commDialog) {
        // The text is shown as the sender wrote it, name and all.
        m_commDialog->AddText(record.m_text);
    }
    BeepOnError(GetMapWindow());
    return true;
}

bool CMainFrameModes::ReceiveAssignments(const CAdminMessage& record) {
    // The side's own organisations, and nothing else.
    const COrderOfBattle& oob = GetBattle().m_oob;
    CUnitList organisations;
    for (const std::string& path : record.m_paths) {
        COobNode* node = oob.FindByPath(CText(path));
        if (node != nullptr && (node->GetType() > kOobRegiment || node->m_side != record.m_side)) {
            return false;
        }
        // A path that names nothing stays in the list as a null entry.
        organisations.Append(node);
    }
    ApplyAssignments(record.m_playerId, record.m_side, organisations);
    return true;
}
