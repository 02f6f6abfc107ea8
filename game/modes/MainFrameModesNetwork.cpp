// Network play: the frame's side of its network session (the mode and players a new session
// starts with, the link's close) and the session's system events.
#include <string>

#include "game/modes/MainFrameModes.h"
#include "game/modes/MultiDialog.h"
#include "net/NetLink.h"
#include "platform/services/NetSession.h"
#include "platform/ui/MessageBox.h"

namespace {

// The session made this computer the host. Our transport has no host migration, so this never
// arrives today; it is handled for a transport that has.
constexpr std::uint32_t kNetBecameHost = 257;

constexpr const char* kMultiPlayerMessage = "Multi-Player Message";

// A peer's name as the texts show it: never a format, "Unknown" when it has none.
std::string ShownName(const std::string& name) {
    return name.empty() ? std::string("Unknown") : name;
}

}  // namespace

// The session's questions are answered, and its steps done, by the frame.
class CMainFrameModes::CSessionHooks final : public CNetworkSession::CFrame {
public:
    explicit CSessionHooks(CMainFrameModes& frame) : m_frame(frame) {}

    int GetPlayMode() const override { return m_frame.GetPlayMode(); }
    bool IsCampaign() const override { return m_frame.IsCampaign(); }
    void ShowError(std::string_view text) override { m_frame.ShowError(text); }
    bool LeaveSpecialMode() override { return m_frame.LeaveSpecialMode(); }
    void OnSessionStarted(int mode, bool sameSideAsHost) override {
        m_frame.OnSessionStarted(mode, sameSideAsHost);
    }
    void DispatchMessage(std::string_view message, std::uint32_t sender) override {
        m_frame.DispatchMessage(message, sender);
    }
    void OnSystemMessage(const platform::NetMessage& message) override {
        m_frame.OnSystemMessage(message);
    }

private:
    CMainFrameModes& m_frame;
};

void CMainFrameModes::MakeSession() {
    m_sessionHooks = std::make_unique<CSessionHooks>(*this);
    m_session = std::make_unique<CNetworkSession>(*this, *m_sessionHooks);
}

void CMainFrameModes::OnDirectPlayHost() {
    m_session->Host();
}

void CMainFrameModes::OnDirectPlayCaller() {
    m_session->Call();
}

void CMainFrameModes::StartFromLobby() {
    m_session->StartFromLobby();
}

void CMainFrameModes::OnSessionStarted(int mode, bool sameSideAsHost) {
    m_sameSideAsHost = sameSideAsHost;
    m_playMode = mode;
    m_localSide = m_sameSideAsHost ? 0 : 1;
    ResetPlayers();
    // A caller that never announced itself would have every order it gives refused.
    if (mode == kNetworkCaller) {
        SendJoin();
    }
    OnCommDialog();
    OnBattleReset();
    SetStatusText();
}

void CMainFrameModes::CloseNetwork() {
    m_session->Close();
    m_playMode = kNormalPlay;
    m_sameSideAsHost = false;
    OnBattleReset();
    UpdateTurnTimer();
}

void CMainFrameModes::SendToPlayer(std::uint32_t id, std::string_view text) {
    m_session->SendTo(id, text);
}

void CMainFrameModes::SendJoin() {
    m_session->SendJoin(m_localSide);
}

std::uint32_t CMainFrameModes::GetLocalPlayerId() const {
    return m_session->GetLocalId();
}

std::uint32_t CMainFrameModes::GetHostPlayerId() const {
    return m_session->GetHostId();
}

void CMainFrameModes::OnNetMessage() {
    m_session->DrainMessages();
}

void CMainFrameModes::OnSystemMessage(const platform::NetMessage& message) {
    ++m_messageDepth;
    HandleSystemMessage(message);
    --m_messageDepth;
    RunSessionPrompts();
}

void CMainFrameModes::HandleSystemMessage(const platform::NetMessage& message) {
    switch (message.systemType) {
        case platform::kNetPlayerCreated:
            ShowError("Player '" + ShownName(message.playerName) + "' has joined the game");
            if (m_playMode == kNetworkHost) {
                if (!IsWaitingForKey()) {
                    SendFullStateToPlayer(message.player);
                }
                SendPlayerListsTo(message.player);
            }
            break;
        case platform::kNetPlayerDestroyed: {
            const bool wasCommander = IsLocalCommander(m_localSide);
            RemovePlayer(message.player);
            const std::string left =
                "Player '" + ShownName(message.playerName) + "' has left the game";
            // The status bar no longer says he joined.
            ShowError(left);
            ShowSessionBox(left, kMultiPlayerMessage);
            if (!wasCommander && IsLocalCommander(m_localSide)) {
                ShowSessionBox("You are the Commander for your side", kMultiPlayerMessage);
                if (m_multiDialog) {
                    m_multiDialog->SetCommanderState(true);
                }
            }
            // A side left without players passes to the host.
            UpdateTurnTimer();
            break;
        }
        case platform::kNetSessionLost:
            ShowSessionBox("Connection to other players has been lost", kMultiPlayerMessage);
            break;
        case kNetBecameHost:
            ShowSessionBox("You are now the host computer", kMultiPlayerMessage);
            m_playMode = kNetworkHost;
            if (m_multiDialog) {
                m_multiDialog->SetHostState(true);
            }
            UpdateTurnTimer();
            break;
        default:
            break;
    }
}
