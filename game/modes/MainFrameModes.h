// CMainFrameModes: layer 4 of the game's main frame, the play-modes layer. It knows the current
// play mode and the side this computer's player plays, answers whether that player may act now, and
// turns every change the other layers make into the one-letter messages that go to the other
// players, to the e-mail or hot-seat move log, or to a recording. It owns the player lists, the
// turn timer and the chat window, and three collaborators it forwards to: the network session
// (CNetworkSession), the e-mail and hot-seat file exchange (CPbemExchange) and the replay of a log
// (CReplayPlayer).
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/HexLocation.h"
#include "engine/Text.h"
#include "engine/TextCipher.h"
#include "engine/battle/BattleBase.h"
#include "game/frame/MainFrameSettings.h"
#include "game/modes/NetworkSession.h"
#include "game/modes/PbemExchange.h"
#include "game/modes/PlayMode.h"
#include "game/modes/ReplayPlayer.h"
#include "net/ChatAllowance.h"
#include "net/MessageLetter.h"
#include "net/PeerActions.h"
#include "net/PlayerList.h"

class CCommDialog;
class CMessageEffects;
class CMessageSender;
class CMultiDialog;
class CNetLink;
class COobNode;
class CReportDialog;
class CStackEntry;
struct CAdminMessage;

namespace platform {
struct NetMessage;
}

// The frame timer of the turn timer; the replay's is kReplayTimer.
inline constexpr int kTurnTimer = 6;

class CMainFrameModes : public CMainFrameSettings {
public:
    CMainFrameModes(bool campaign, int campaignSide);
    ~CMainFrameModes() override;

    // A session key arrived; nothing here (the File layer opens its battle).
    virtual void OnNewKey();

    // ---- Mode, side and predicates (MainFrameModes.cpp) ----
    int GetPlayMode() const { return m_playMode; }
    int GetLocalSide() const { return m_localSide; }
    // The battle is over for this player: " (Completed)".
    bool IsCompleted() const { return m_completed; }
    void SetCompleted(bool completed) { m_completed = completed; }
    // The host waits for the caller's key before it opens its file.
    bool IsWaitingForKey() const { return m_waitingForKey; }
    void SetWaitingForKey(bool waiting) { m_waitingForKey = waiting; }
    // The last e-mail file read had an enciphered header.
    bool WasEnciphered() const { return m_exchange->WasEnciphered(); }
    void SetEnciphered(bool enciphered) { m_exchange->SetEnciphered(enciphered); }

    // This computer holds the master copy and sends the full state after reading a battle.
    bool IsSessionMaster() const {
        return m_playMode == kNetworkHost || m_playMode == kPlayByEmail ||
               m_playMode == kRecordBattle || m_playMode == kHotSeat;
    }
    bool IsFileExchangeMode() const { return m_playMode == kPlayByEmail || m_playMode == kHotSeat; }
    bool IsNetworkMode() const {
        return m_playMode == kNetworkHost || m_playMode == kNetworkCaller;
    }
    // The computer opponent's menu may be changed.
    bool IsNormalPlay() const { return m_playMode == kNormalPlay || m_playMode == kRecordBattle; }
    bool IsReplaying() const { return m_replay->IsOpen(); }
    bool IsPbemEncrypted() const;
    bool IsLocalControl() const override;
    bool IsLocalCommanderInControl() const;
    // The host plays the turn of a side that has no player.
    bool IsStandingInForSideToMove() const;
    bool CanRunAutoDefensiveFire() const;
    // In play by e-mail, while the local player is to move: does the next advance of the clock
    // hand the battle to the opponent (or end the scenario)? The hand-over then saves the file
    // for the opponent, so nothing before it writes one.
    bool WillAdvanceEndPbemTurn() const;
    bool IsHexVisibleToViewer(int column, int row) const;
    // The battle as this computer's player sees it: under fog of war (either side's flag set)
    // his own side's flag is cleared and the other side's set, so that he sees his own units in
    // full and the other side's only where his side spotted them. Without fog nothing changes.
    void SetViewerFogOfWar();
    bool ShouldScrollToAction(int column, int row) const;
    bool IsScrollToEnemyAction() const { return m_scrollToAction; }

    // The document's modified flag; a caller never counts as modified.
    void SetModified(bool modified);

    // ---- Notification hooks: nothing in normal play (MainFrameModes.cpp) ----
    void NotifyPhaseAdvance();
    void NotifyHexes(const CHexList& hexes);
    void NotifyStackChanged(int column, int row);
    void NotifyReinforcements(const CPositionList& groups);
    void NotifyReleases(const CPositionList& releases);
    // `position` is the firer's 1-based stack position (0 the last), `direction` the target
    // hexside.
    void NotifyFire(int position, const CHexLocation& firer, int direction,
                    const CHexLocation& target);
    void NotifyMelee(int column, int row);
    // The hexes of a resolved melee, the defender's and those around it, then 'l' and 'v'.
    void NotifyMeleeHexes(int column, int row);
    void NotifyLosses();
    void NotifyMove(const CHexLocation& from, const CHexLocation& to);
    void NotifyHexChanged(int column, int row);
    void NotifyObjectiveHex(int column, int row);
    void NotifyPlacement(int group, int column, int row);
    void NotifyHexStack(int column, int row);
    void NotifyReport(std::string_view text, int column, int row);
    void SendCommandReport(std::string_view text);
    // 's' to all; the battle's current computer-opponent script is emptied first.
    void SendFullState();
    // To every player in network play, else to the open log.
    void SendMessage(std::string_view text);
    // The text, "|" and a line end, to the message log.
    void LogMessage(std::string_view text);

    // ---- Starting and leaving the modes (MainFrameModes.cpp) ----
    void OnPlayByEmail();
    void OnHotSeat();
    void OnRecordBattle();
    // Opens a new move log and enters the mode (3 or 5); false when the log cannot be made.
    bool StartPlayByEmail();
    bool StartHotSeat();
    // Answers whether the mode was left; in normal play whether the document may be discarded.
    bool LeaveSpecialMode();
    void EndSpecialMode();
    void OnNewEncryptionKey();
    void OnResync();
    void OnCommDialog();
    void OnMultiPlayerDialog();
    void OnScrollToEnemyAction();

    // ---- Network play, through the network session (MainFrameModesNetwork.cpp) ----
    void OnDirectPlayHost();
    void OnDirectPlayCaller();
    // The kLobbyStart start-up mode: hosts or joins as the lobby file says.
    void StartFromLobby();
    // Closes and deletes the link; kNormalPlay.
    void CloseNetwork();
    // To one player (0 all); a failed send is reported once per link in the status bar.
    void SendToPlayer(std::uint32_t id, std::string_view text);
    // 'e': this caller's id, local side and name, to the host.
    void SendJoin();
    CNetLink* GetNetLink() { return m_session->GetLink(); }
    // The key the network host's saved battles are enciphered with.
    const CText& GetSessionKey() const { return m_session->GetSessionKey(); }
    // This computer's player id; 0 without a link.
    std::uint32_t GetLocalPlayerId() const;
    std::uint32_t GetHostPlayerId() const;
    // The receive thread's wake: every waiting message is handled, in order.
    void OnNetMessage();
    void OnSystemMessage(const platform::NetMessage& message);

    // ---- Messages (MainFrameModesMessages.cpp) ----
    // Applies one message, letter first; `sender` is the network sender's id (0 from a log).
    // The boxes it opens come once it is done (QueueSessionPrompt).
    void DispatchMessage(std::string_view message, std::uint32_t sender = 0);
    // A box or dialog that a peer's message asks for waits until no message is being handled
    // and the prompts queued before it have run; outside a message it runs at once. So no box
    // holds the messages behind it, and none opens over another.
    void QueueSessionPrompt(std::function<void()> prompt);
    // The prompt of an OK box.
    void ShowSessionBox(std::string text, std::string caption);
    // Sets kReplayTimer for the next replayed message; nothing in network play or without a replay.
    void ScheduleNextMessage(int delay);
    void ReplayReadError();
    // 's' to one player, the script kept.
    void SendFullStateToPlayer(std::uint32_t id);

    // ---- Players, assignments, timer and chat (MainFrameModesPlayers.cpp) ----
    CPlayerList& GetPlayers(int side) { return m_players[side & 1]; }
    const CPlayerList& GetPlayers(int side) const { return m_players[side & 1]; }
    void SetLocalSide(int side);
    void ResetPlayers();
    void AddPlayer(const CText& name, int side, std::uint32_t id);
    void RemovePlayer(std::uint32_t id);
    void SendPlayerListsTo(std::uint32_t id);
    void SwapPlayerLists();
    bool IsLocalCommander(int side) const;
    // May this computer's player hand out the side's organisations, as the session allows?
    bool MayAssign(int side) const;
    void ResetSideAssignments(int side);
    // The commanding player's id, or -1.
    std::int64_t GetCommandingPlayer(const COobNode* organisation) const;
    bool IsEntryOwned(const CStackEntry& entry) const;
    // May the local player order the stack positions of the hex? True without a link.
    bool AreSelectedUnitsOwned(std::span<const int> positions, int column, int row) const;
    bool HexHasOwnUnit(int column, int row) const;
    void CollectPlayerUnits(CUnitList& own, CUnitList& others) const;
    void ShowPlayerUnits();
    void SendPlayerReady();
    // 'j': the player's record is marked done in both lists, `side`'s first.
    void MarkPlayerReady(std::uint32_t id, int side);
    // The receiver of 't': every record of the side with the id gets exactly these.
    void ApplyAssignments(std::uint32_t id, int side, const CUnitList& organisations);
    // The record at the 1-based position (0 the last) becomes the commander.
    void PromoteToCommander(int position, int side);
    // The receiver of 'u', after its checks.
    void ApplySideChange(int side, std::uint32_t id, const CText& name);
    // The receiver of 'A', after its checks.
    void ApplyTimer(int minutes);
    int GetTurnTimerMinutes() const { return m_timerMinutes; }
    void OnMultiShowOrganisation();
    void OnMultiAssign();
    void OnMultiDeassign();
    void OnMultiPromote();
    void OnMultiSwitch();
    void OnSetMultiPlayerTimer();
    void UpdateTurnTimer();
    void OnTurnTimer();
    void SendChat();
    // The halves of the dialog's callbacks below its selection; the callbacks read the
    // selection and call these. A row of -1 names the side's last record.
    void AssignOrganisation(const COobNode* organisation, int row, int side);
    void DeassignOrganisation(const COobNode* organisation);
    void PromoteRow(int row, int side);
    void SwitchRow(int row, int side);
    // 'c' with the text cut to the chat limit; side-only text goes to the own side's ids only.
    void SendChatText(std::string_view text, bool sideOnly);

    // Tests: stands in for the network link in the players' questions (is there a link, the
    // ids, this player's name) and takes their sends, in order (id 0: to all).
    struct CPlayersLinkStandIn {
        std::uint32_t m_localId = 0;
        std::uint32_t m_hostId = 0;
        CText m_localName;
        std::vector<std::pair<std::uint32_t, std::string>> m_sent;
    };
    // Not owned; null restores the real link.
    void SetPlayersLinkStandIn(CPlayersLinkStandIn* standIn) { m_linkStandIn = standIn; }

    // ---- Recording, and the replay through its player (MainFrameModesReplay.cpp) ----
    bool AskRecordFile();
    void StopRecording();
    void StartReplay(std::string_view fileName);
    void OnReplayTimer();
    // Replays the log's next message; false at its end or where a message cannot be read.
    bool ReplayNextMessage();
    // Puts back the cursor a paced replay step replaced, when one did.
    void RestoreSavedCursor();
    void OnRestartReplay();
    bool IsShowingReplayedReports() const { return m_replay->IsShowingReports(); }

    // ---- The e-mail and hot-seat files, through the exchange (MainFrameModesFiles.cpp) ----
    // Each forwards to its counterpart in CPbemExchange, whose comment gives the contract:
    // Write, Read, LoadBattleState, Reset, AskPlayerKey and CheckPlayerKey.
    bool WritePbemBattle(std::ostream& out);
    // After a save replaced the file: in e-mail play, the notice of what the file is for.
    void OnFileWritten() override;
    bool ReadPbemBattle(std::istream& in);
    bool LoadPbemBattleState(bool restartLog, bool showUnits);
    void ResetExchange();
    void AskPlayerKey();
    bool CheckPlayerKey(int side, const CText& storedKey);
    // Tests: the deciphered battle text that LoadPbemBattleState reads next.
    void SetPbemBattleForTest(std::string text) { m_exchange->SetBattleText(std::move(text)); }

    // ---- The enciphered battle file of network play (MainFrameModesEncrypted.cpp) ----
    bool WriteEncryptedBattle(std::ostream& out);
    bool ReadEncryptedBattle(std::istream& in);

    // ---- Termination bids and a new modem game's settings (MainFrameModesBids.cpp) ----
    // kCommandPlaceBid: in e-mail play the bid dialog, whose OK sets this player's bid; refused in
    // the status bar otherwise.
    void OnPlaceBid();
    // kCommandRespondToBid: in e-mail play with an opponent's bid, the respond dialog; Accept ends
    // the battle at the bid's level. Refused in the status bar otherwise.
    void OnRespondToBid();
    // The battle's first side (0 or 1) and the level it stands at now, measured as the victory
    // screen measures it.
    void GetCurrentVictoryLevel(int& firstSide, int& level) const;
    // In e-mail play, the level (for the first side) at which both players agreed to end the
    // battle; -1 while none was agreed.
    int GetAgreedLevel() const;
    // The battle ends at the agreed level: this layer marks it completed; the Turn layer shows
    // the end as the end of the scenario does.
    virtual void EndBattleByAgreement(int firstSideLevel);
    // The levels bid in this player's and the opponent's last e-mail files; -1 none.
    int GetOwnBid() const { return m_exchange->GetOwnBid(); }
    int GetOpponentBid() const { return m_exchange->GetOpponentBid(); }
    // Tests: both bids as a read e-mail file would leave them.
    void SetBidsForTest(int own, int opponent) { m_exchange->SetBids(own, opponent); }
    // The settings a new e-mail, hot-seat or network battle starts with; false: cancelled.
    bool AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

    // The dialogs this layer keeps; their windows may not exist yet.
    CCommDialog& GetCommDialog() { return *m_commDialog; }

    // ---- Frame operations (MainFrameModes.cpp, but for the two of the players' file) ----
    // No question in kNetworkCaller or during a replay; else the document frame's.
    bool SaveModified() override;
    // The core's text and the title suffix.
    CText GetStatusText() const override;
    // MainFrameModesPlayers.cpp: assignments back to the commanders, then the base.
    bool OnBattleLoaded() override;
    // MainFrameModesPlayers.cpp: clears the side to move's done flags, then the base.
    bool AdvancePhase(bool local) override;

protected:
    // ---- Test seams (MainFrameModes.cpp) ----
    // Puts the frame into a mode and side without the start's dialogs and files.
    void SetPlayModeForTest(int mode, int localSide);
    // Opens `path` as the replay stream (an empty path closes it), with nothing scheduled.
    bool OpenReplayForTest(const std::string& path);

    bool OnCreate() override;
    void OnTimer(int id) override;
    void OnKeyDown(const platform::KeyEvent& e) override;
    std::int64_t OnMessage(const platform::Message& message) override;

private:
    // ---- Fields of MainFrameModes.cpp ----
    int m_playMode = kNormalPlay;
    int m_localSide = 0;
    bool m_completed = false;
    bool m_waitingForKey = false;
    bool m_scrollToAction = true;
    // The "Play same side as Host player" choice; true for the host itself.
    bool m_sameSideAsHost = false;
    std::unique_ptr<CCommDialog> m_commDialog;
    std::unique_ptr<CReportDialog> m_remoteReport;
    std::unique_ptr<CMultiDialog> m_multiDialog;
    // The move log in kPlayByEmail and kHotSeat, the recording in kRecordBattle.
    std::ofstream m_log;

    // Opens a new, owner-only move log and enters `mode` (3 or 5) on side 0.
    bool StartMoveLog(int mode);
    // Sends every message of a hook's sequence; nothing in normal play.
    void SendMessages(const std::vector<std::string>& messages);

    // ---- The collaborators, each with the frame's side of its interface ----
    // MainFrameModesNetwork.cpp.
    class CSessionHooks;
    void MakeSession();
    // The session's link is up: the mode, side and players of a new session.
    void OnSessionStarted(int mode, bool sameSideAsHost);
    std::unique_ptr<CNetworkSession::CFrame> m_sessionHooks;
    std::unique_ptr<CNetworkSession> m_session;
    // MainFrameModesFiles.cpp.
    class CExchangeHooks;
    void MakeExchange();
    std::unique_ptr<CPbemExchange::CFrame> m_exchangeHooks;
    std::unique_ptr<CPbemExchange> m_exchange;
    // MainFrameModesReplay.cpp.
    class CReplayHooks;
    void MakeReplayPlayer();
    std::unique_ptr<CReplayPlayer::CFrame> m_replayHooks;
    std::unique_ptr<CReplayPlayer> m_replay;

    // ---- Fields of MainFrameModesMessages.cpp ----
    // The frame as the battle messages' applier sees it.
    class CFrameEffects;
    CMessageEffects& GetMessageEffects();
    // The sender of a message as this copy knows the session; unchecked outside network play.
    CMessageSender MessageSenderOf(std::uint32_t sender) const;
    // An administration letter with its sender checks; false when it was dropped.
    bool ReceiveAdminMessage(std::string_view message, const CMessageSender& from);
    bool ReceiveChat(const CAdminMessage& record, std::uint32_t sender);
    // A session message its sender may not give: the log's line, and on the host the notice
    // to the sender ('R'), who sees it in the status bar.
    void RefuseMessage(MessageLetter letter, std::uint32_t sender, std::string_view why);
    bool ReceiveAssignments(const CAdminMessage& record);
    // The frame's steps around a full state the applier read.
    bool OnFullStateRead(int senderSide);
    // A report of several lines from the other side or from a replay.
    void ShowRemoteReport(const std::string& text);
    void HideRemoteReport();

    std::unique_ptr<CMessageEffects> m_effects;
    // The full state being read came from the host (or a log).
    bool m_fullStateFromHost = true;
    // DispatchMessage and OnSystemMessage without their prompts.
    void HandleMessage(std::string_view message, std::uint32_t sender);
    void HandleSystemMessage(const platform::NetMessage& message);
    // Runs the waiting prompts in order, unless a message is being handled or they run already.
    void RunSessionPrompts();
    // Messages being handled, one inside another's modal loop counting twice.
    int m_messageDepth = 0;
    bool m_runningPrompts = false;
    std::deque<std::function<void()>> m_prompts;

    // ---- Fields of MainFrameModesPlayers.cpp ----
    CPlayerList m_players[2];
    CChatAllowance m_chatAllowance;
    // What each player's battle messages did in the phase, for judging those that follow.
    CPeerActions m_peerActions;
    int m_timerMinutes = 0;
    CPlayersLinkStandIn* m_linkStandIn = nullptr;
    bool HasPlayersLink() const;
    std::uint32_t LocalPlayerId() const;
    void SendPlayersMessage(std::uint32_t id, std::string_view text);
    // The side's top-level organisations, in the order of battle's order.
    void AssignAllTopLevel(int side, CUnitList& organisations) const;
    bool IsShowingCommandedUnits();
    int GetControlIcon();
    void SetControlIcon(int state);
    void RefreshMultiDialog();
    void SetMultiCommanderState(bool commander);
    void ShowMultiPlayerMessage(std::string_view text);
};
