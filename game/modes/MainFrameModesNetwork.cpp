// Network play: hosting and joining a session, the link's lifetime, sending, and the receive
// thread's wake with the session's system events.
#include "game/modes/MainFrameModes.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameInfo.h"
#include "game/modes/AddressDialog.h"
#include "game/modes/ConnectionDialog.h"
#include "game/modes/MultiDialog.h"
#include "game/modes/PlayerDialog.h"
#include "game/modes/SessionDialog.h"
#include "net/MessageBuilder.h"
#include "net/NetLink.h"
#include "platform/services/NetSession.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kNetworkSection = "Network";
constexpr const char* kPortKey = "port";
constexpr const char* kHostKey = "host";
constexpr int kDefaultPort = 28411;

// The session made this computer the host. Our transport has no host migration, so this never
// arrives today; it is handled for a transport that has.
constexpr std::uint32_t kNetBecameHost = 257;

constexpr const char* kDirectPlayError = "Direct Play Error";
constexpr const char* kMultiPlayerMessage = "Multi-Player Message";
constexpr const char* kInitError = "Error initializing Direct Play";
constexpr const char* kSendFailed =
    "A message did not reach the other players; Resync with Remote is advised";

// The port sessions are hosted and looked for at; a value a port cannot have gives the default.
std::uint16_t ProfilePort() {
    int port = platform::Profile::Get().GetInt(kNetworkSection, kPortKey, kDefaultPort);
    return port >= 0 && port <= 65535 ? static_cast<std::uint16_t>(port)
                                      : static_cast<std::uint16_t>(kDefaultPort);
}

// "address" or "address:port"; false for an empty address or a port that is not 1-65535.
bool SplitAddress(const std::string& typed, std::string& address, std::uint16_t& port) {
    std::string::size_type colon = typed.rfind(':');
    address = typed.substr(0, colon);
    if (colon != std::string::npos) {
        const char* first = typed.data() + colon + 1;
        const char* last = typed.data() + typed.size();
        unsigned value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || end != last || value == 0 || value > 65535) {
            return false;
        }
        port = static_cast<std::uint16_t>(value);
    }
    return !address.empty();
}

// A peer's name as the texts show it: never a format, "Unknown" when it has none.
std::string ShownName(const std::string& name) {
    return name.empty() ? std::string("Unknown") : name;
}

void ShowDirectPlayError(platform::Window* owner, const char* text, const char* caption) {
    platform::ShowMessageBox(owner, text, caption, platform::kMessageOk);
}

}  // namespace

// What the two network starts share, up to the chosen connection.
struct CMainFrameModes::CNetworkStart {
    std::unique_ptr<CNetLink> link;
    std::optional<CNetConnection> connection;
    CText name;
    bool sameSide = false;
};

bool CMainFrameModes::BeginNetworkStart(int mode, CNetworkStart& start) {
    if (IsCampaign()) {
        ShowError("Special mode cannot be invoked during campaign battle");
        return false;
    }
    if (m_playMode == mode) {
        LeaveSpecialMode();
        return false;
    }
    // A second link over the first would never be drained: the current mode ends first.
    if (m_playMode != kNormalPlay && !LeaveSpecialMode()) {
        return false;
    }
    const bool host = mode == kNetworkHost;
    CPlayerDialog player(CText(host ? "Host" : "Caller"), host);
    if (player.DoModal(this) != platform::kIdOk) {
        return false;
    }
    start.name = player.GetName();
    start.sameSide = player.IsSameSide();
    start.link = std::make_unique<CNetLink>(GetHandle(), kApplicationGuid);
    if (!start.link->Create()) {
        ShowDirectPlayError(this, kInitError, kDirectPlayError);
        return false;
    }
    std::vector<CNetConnection> connections;
    if (!start.link->EnumConnections(connections)) {
        ShowDirectPlayError(this, "enumeration error", "");
        return false;
    }
    CConnectionDialog connectionDialog(connections);
    if (connectionDialog.DoModal(this) != platform::kIdOk) {
        return false;
    }
    const int choice = connectionDialog.GetChoice();
    if (choice < 0 || choice >= static_cast<int>(connections.size())) {
        return false;
    }
    start.connection = connections[static_cast<std::size_t>(choice)];
    start.connection->SetPort(ProfilePort());
    return true;
}

void CMainFrameModes::OnDirectPlayHost() {
    CNetworkStart start;
    if (!BeginNetworkStart(kNetworkHost, start)) {
        return;
    }
    std::unique_ptr<CNetLink>& link = start.link;
    if (!link->Host(CText(CurrentGame().m_title), start.name, *start.connection)) {
        ShowDirectPlayError(this, "Error establishing system as host", kDirectPlayError);
        return;
    }
    m_link = std::move(link);
    m_sendFailureShown = false;
    m_sameSideAsHost = true;
    m_playMode = kNetworkHost;
    m_localSide = 0;
    ResetPlayers();
    OnCommDialog();
    OnBattleReset();
}

void CMainFrameModes::OnDirectPlayCaller() {
    CNetworkStart start;
    if (!BeginNetworkStart(kNetworkCaller, start)) {
        return;
    }
    std::unique_ptr<CNetLink>& link = start.link;
    CNetConnection& connection = *start.connection;
    if (connection.GetReach() == CNetConnection::Reach::kLocalNetwork) {
        platform::Profile& profile = platform::Profile::Get();
        CAddressDialog addressDialog(profile.GetString(kNetworkSection, kHostKey, ""));
        if (addressDialog.DoModal(this) != platform::kIdOk) {
            return;
        }
        std::string address;
        std::uint16_t port = connection.GetPort();
        if (!SplitAddress(addressDialog.GetAddress(), address, port)) {
            ShowDirectPlayError(this, "Error establishing system as caller", kDirectPlayError);
            return;
        }
        profile.WriteString(kNetworkSection, kHostKey, addressDialog.GetAddress());
        connection.SetAddress(address);
        connection.SetPort(port);
    }
    std::vector<CNetSessionInfo> sessions;
    if (!link->EnumSessions(connection, sessions)) {
        ShowDirectPlayError(this, "Error establishing system as caller", kDirectPlayError);
        return;
    }
    if (sessions.empty()) {
        ShowDirectPlayError(this, "No valid sessions exist on specified connection",
                            kDirectPlayError);
        return;
    }
    CSessionDialog sessionDialog(sessions);
    if (sessionDialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    int session = sessionDialog.GetChoice();
    if (session < 0 || session >= static_cast<int>(sessions.size())) {
        return;
    }
    if (!link->Join(start.name, sessions[static_cast<std::size_t>(session)])) {
        ShowDirectPlayError(this, "join session error", "");
        return;
    }
    m_link = std::move(link);
    m_sendFailureShown = false;
    m_sameSideAsHost = start.sameSide;
    m_playMode = kNetworkCaller;
    m_localSide = m_sameSideAsHost ? 0 : 1;
    ResetPlayers();
    SendJoin();
    OnCommDialog();
    OnBattleReset();
}

void CMainFrameModes::StartFromLobby() {
    auto link = std::make_unique<CNetLink>(GetHandle(), kApplicationGuid);
    if (!link->Create()) {
        ShowDirectPlayError(this, kInitError, kDirectPlayError);
        return;
    }
    switch (link->ConnectFromLobby()) {
        case CNetLink::LobbyStatus::kConnected:
            break;
        case CNetLink::LobbyStatus::kNotLobbied:
            ShowDirectPlayError(this, "Application not lobbied", "Direct Play Message");
            ShowDirectPlayError(this, kInitError, kDirectPlayError);
            return;
        case CNetLink::LobbyStatus::kFailed:
            ShowDirectPlayError(this, kInitError, kDirectPlayError);
            return;
    }
    const bool host = link->IsHost();
    CPlayerDialog player(link->GetPlayerName(), host);
    if (player.DoModal(this) != platform::kIdOk) {
        return;
    }
    m_link = std::move(link);
    m_sendFailureShown = false;
    m_sameSideAsHost = host || player.IsSameSide();
    m_playMode = host ? kNetworkHost : kNetworkCaller;
    m_localSide = m_sameSideAsHost ? 0 : 1;
    ResetPlayers();
    // A caller that never announced itself would have every order it gives refused.
    if (!host) {
        SendJoin();
    }
    OnCommDialog();
    OnBattleReset();
}

void CMainFrameModes::CloseNetwork() {
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    m_playMode = kNormalPlay;
    m_sameSideAsHost = false;
    m_sendFailureShown = false;
    OnBattleReset();
}

void CMainFrameModes::SendToPlayer(std::uint32_t id, std::string_view text) {
    if (!m_link) {
        return;
    }
    if (!m_link->Send(id, text) && !m_sendFailureShown) {
        m_sendFailureShown = true;
        ShowError(kSendFailed);
    }
}

void CMainFrameModes::SendJoin() {
    if (!m_link) {
        return;
    }
    SendToPlayer(GetHostPlayerId(), CMessageBuilder::Join(GetLocalPlayerId(), m_localSide,
                                                          m_link->GetPlayerName().str()));
}

std::uint32_t CMainFrameModes::GetLocalPlayerId() const {
    return m_link ? m_link->GetLocalId() : 0;
}

std::uint32_t CMainFrameModes::GetHostPlayerId() const {
    return m_link ? m_link->GetHostId() : 0;
}

void CMainFrameModes::OnNetMessage() {
    // A box that a message shows runs a modal loop, which delivers the next wake: the loop
    // below is still draining and takes those messages in their turn.
    if (m_draining) {
        return;
    }
    m_draining = true;
    platform::NetMessage message;
    // A message may end network play (the link is then gone).
    while (m_link && m_link->Receive(message)) {
        if (message.from != 0) {
            DispatchMessage(message.data, message.from);
        } else {
            OnSystemMessage(message);
        }
    }
    m_draining = false;
}

void CMainFrameModes::OnSystemMessage(const platform::NetMessage& message) {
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
            platform::ShowMessageBox(
                this, "Player '" + ShownName(message.playerName) + "' has left the game",
                kMultiPlayerMessage, platform::kMessageOk);
            if (!wasCommander && IsLocalCommander(m_localSide)) {
                platform::ShowMessageBox(this, "You are the Commander for your side",
                                         kMultiPlayerMessage, platform::kMessageOk);
                UpdateTurnTimer();
                if (m_multiDialog) {
                    m_multiDialog->SetCommanderState(true);
                }
            }
            break;
        }
        case platform::kNetSessionLost:
            platform::ShowMessageBox(this, "Connection to other players has been lost",
                                     kMultiPlayerMessage, platform::kMessageOk);
            break;
        case kNetBecameHost:
            platform::ShowMessageBox(this, "You are now the host computer", kMultiPlayerMessage,
                                     platform::kMessageOk);
            m_playMode = kNetworkHost;
            if (m_multiDialog) {
                m_multiDialog->SetHostState(true);
            }
            break;
        default:
            break;
    }
}
