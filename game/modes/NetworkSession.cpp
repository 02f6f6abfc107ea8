#include "game/modes/NetworkSession.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/GameInfo.h"
#include "game/modes/AddressDialog.h"
#include "game/modes/ConnectionDialog.h"
#include "game/modes/PlayMode.h"
#include "game/modes/PlayerDialog.h"
#include "game/modes/SessionDialog.h"
#include "net/MessageBuilder.h"
#include "net/NetConnection.h"
#include "net/NetLink.h"
#include "net/NetSessionInfo.h"
#include "platform/core/Window.h"
#include "platform/services/NetSession.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kNetworkSection = "Network";
constexpr const char* kPortKey = "port";
constexpr const char* kHostKey = "host";
constexpr int kDefaultPort = 28411;

constexpr const char* kDirectPlayError = "Direct Play Error";
constexpr const char* kInitError = "Error initializing Direct Play";
constexpr const char* kCallerError = "Error establishing system as caller";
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

void ShowDirectPlayError(platform::Window* owner, const char* text, const char* caption) {
    platform::ShowMessageBox(owner, text, caption, platform::kMessageOk);
}

}  // namespace

struct CNetworkSession::CStart {
    std::unique_ptr<CNetLink> link;
    std::optional<CNetConnection> connection;
    CText name;
    bool sameSide = false;
};

CNetworkSession::CNetworkSession(platform::Window& window, CFrame& frame)
    : m_window(window), m_frame(frame) {}

CNetworkSession::~CNetworkSession() {
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
}

bool CNetworkSession::Begin(int mode, CStart& start) {
    if (m_frame.IsCampaign()) {
        m_frame.ShowError("Special mode cannot be invoked during campaign battle");
        return false;
    }
    if (m_frame.GetPlayMode() == mode) {
        m_frame.LeaveSpecialMode();
        return false;
    }
    // A second link over the first would never be drained: the current mode ends first. In
    // normal play the battle that the session replaces is saved or given up first.
    if (!m_frame.LeaveSpecialMode()) {
        return false;
    }
    const bool host = mode == kNetworkHost;
    CPlayerDialog player(CText(host ? "Host" : "Caller"), host);
    if (player.DoModal(&m_window) != platform::kIdOk) {
        return false;
    }
    start.name = player.GetName();
    start.sameSide = player.IsSameSide();
    start.link = std::make_unique<CNetLink>(m_window.GetHandle(), kApplicationGuid);
    if (!start.link->Create()) {
        ShowDirectPlayError(&m_window, kInitError, kDirectPlayError);
        return false;
    }
    std::vector<CNetConnection> connections;
    if (!start.link->EnumConnections(connections)) {
        ShowDirectPlayError(&m_window, "enumeration error", "");
        return false;
    }
    CConnectionDialog connectionDialog(connections);
    if (connectionDialog.DoModal(&m_window) != platform::kIdOk) {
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

void CNetworkSession::Started(std::unique_ptr<CNetLink> link, int mode, bool sameSideAsHost) {
    m_link = std::move(link);
    m_sendFailureShown = false;
    m_frame.OnSessionStarted(mode, sameSideAsHost);
    // A lobby's link is made before the player names himself: what arrived meanwhile told of
    // itself while there was no session to drain it, and the link tells only of the first
    // message to arrive after a drain.
    if (m_link) {
        m_link->WakeAgain();
    }
}

void CNetworkSession::Host() {
    CStart start;
    if (!Begin(kNetworkHost, start)) {
        return;
    }
    if (!start.link->Host(CText(CurrentGame().m_title), start.name, *start.connection)) {
        ShowDirectPlayError(&m_window, "Error establishing system as host", kDirectPlayError);
        return;
    }
    Started(std::move(start.link), kNetworkHost, true);
}

bool CNetworkSession::AskHostAddress(CNetConnection& connection) {
    platform::Profile& profile = platform::Profile::Get();
    CAddressDialog addressDialog(profile.GetString(kNetworkSection, kHostKey, ""));
    if (addressDialog.DoModal(&m_window) != platform::kIdOk) {
        return false;
    }
    std::string address;
    std::uint16_t port = connection.GetPort();
    if (!SplitAddress(addressDialog.GetAddress(), address, port)) {
        ShowDirectPlayError(&m_window, kCallerError, kDirectPlayError);
        return false;
    }
    profile.WriteString(kNetworkSection, kHostKey, addressDialog.GetAddress());
    connection.SetAddress(address);
    connection.SetPort(port);
    return true;
}

void CNetworkSession::Call() {
    CStart start;
    if (!Begin(kNetworkCaller, start)) {
        return;
    }
    CNetConnection& connection = *start.connection;
    if (connection.GetReach() == CNetConnection::Reach::kLocalNetwork &&
        !AskHostAddress(connection)) {
        return;
    }
    std::vector<CNetSessionInfo> sessions;
    if (!start.link->EnumSessions(connection, sessions)) {
        ShowDirectPlayError(&m_window, kCallerError, kDirectPlayError);
        return;
    }
    if (sessions.empty()) {
        ShowDirectPlayError(&m_window, "No valid sessions exist on specified connection",
                            kDirectPlayError);
        return;
    }
    CSessionDialog sessionDialog(sessions);
    if (sessionDialog.DoModal(&m_window) != platform::kIdOk) {
        return;
    }
    const int session = sessionDialog.GetChoice();
    if (session < 0 || session >= static_cast<int>(sessions.size())) {
        return;
    }
    if (!start.link->Join(start.name, sessions[static_cast<std::size_t>(session)])) {
        ShowDirectPlayError(&m_window, "join session error", "");
        return;
    }
    Started(std::move(start.link), kNetworkCaller, start.sameSide);
}

void CNetworkSession::StartFromLobby() {
    auto link = std::make_unique<CNetLink>(m_window.GetHandle(), kApplicationGuid);
    if (!link->Create()) {
        ShowDirectPlayError(&m_window, kInitError, kDirectPlayError);
        return;
    }
    switch (link->ConnectFromLobby()) {
        case CNetLink::LobbyStatus::kConnected:
            break;
        case CNetLink::LobbyStatus::kNotLobbied:
            ShowDirectPlayError(&m_window, "Application not lobbied", "Direct Play Message");
            ShowDirectPlayError(&m_window, kInitError, kDirectPlayError);
            return;
        case CNetLink::LobbyStatus::kFailed:
            ShowDirectPlayError(&m_window, kInitError, kDirectPlayError);
            return;
    }
    const bool host = link->IsHost();
    CPlayerDialog player(link->GetPlayerName(), host);
    if (player.DoModal(&m_window) != platform::kIdOk) {
        return;
    }
    Started(std::move(link), host ? kNetworkHost : kNetworkCaller, host || player.IsSameSide());
}

void CNetworkSession::Close() {
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    m_sendFailureShown = false;
}

std::uint32_t CNetworkSession::GetLocalId() const {
    return m_link ? m_link->GetLocalId() : 0;
}

std::uint32_t CNetworkSession::GetHostId() const {
    return m_link ? m_link->GetHostId() : 0;
}

CText CNetworkSession::GetPlayerName() const {
    return m_link ? m_link->GetPlayerName() : CText();
}

void CNetworkSession::SendTo(std::uint32_t id, std::string_view text) {
    if (!m_link) {
        return;
    }
    if (!m_link->Send(id, text) && !m_sendFailureShown) {
        m_sendFailureShown = true;
        m_frame.ShowError(kSendFailed);
    }
}

void CNetworkSession::SendJoin(int localSide) {
    if (!m_link) {
        return;
    }
    SendTo(GetHostId(),
           CMessageBuilder::Join(GetLocalId(), localSide, m_link->GetPlayerName().str()));
}

void CNetworkSession::DrainMessages() {
    // A box or dialog that a message opens runs a modal loop, which delivers the next wake: the
    // drain it starts takes the messages behind it at once, so that none waits for the box to
    // be answered. A message may end network play (the link is then gone).
    // One wake takes a batch; the rest wait for a wake of their own, behind the input, timers
    // and quit that the loop has taken since, so that a flood from one player stalls nothing.
    platform::NetMessage message;
    for (int taken = 0; m_link && taken < kDrainBatch; ++taken) {
        if (!m_link->Receive(message)) {
            return;
        }
        if (message.from != 0) {
            m_frame.DispatchMessage(message.data, message.from);
        } else {
            m_frame.OnSystemMessage(message);
        }
    }
    if (m_link) {
        m_link->WakeAgain();
    }
}
