/*
 * Runs one network session and wakes the owner window when something arrives in it. Create starts
 * the receive thread and must come first; then Host, Join or ConnectFromLobby makes the one
 * session. The session's callback sets an event flag under the mutex, and the thread turns that
 * flag into a posted kNetMessage, on which the owner fetches messages with Receive. Close ends
 * both for good.
 */
#include "net/NetLink.h"

#include <cassert>
#include <string>

#include "platform/core/Application.h"
#include "platform/services/LobbySettings.h"

CNetLink::CNetLink(platform::WindowHandle owner, const platform::NetGuid& application,
                   const platform::NetLimits& limits)
    : m_owner(owner), m_guid(application), m_limits(limits) {}

CNetLink::~CNetLink() {
    Close();
}

bool CNetLink::Create() {
    // A closed link stays closed: Create succeeds once per object.
    if (m_created || m_closed) {
        return false;
    }
    // Fetched before the thread starts, because the thread posts through it without a check; null
    // passes only when there is no owner to post to.
    m_application = platform::Application::Current();
    if (m_owner && m_application == nullptr) {
        return false;
    }
    m_messageEvent = false;
    m_quitEvent = false;
    m_created = true;
    m_thread = std::thread([this] { ReceiveThread(); });
    return true;
}

bool CNetLink::EnumConnections(std::vector<CNetConnection>& list) {
    if (!m_created || m_closed) {
        return false;
    }
    list.emplace_back(CNetConnection::Reach::kThisComputer, m_limits.port);
    list.emplace_back(CNetConnection::Reach::kLocalNetwork, m_limits.port);
    return true;
}

bool CNetLink::EnumSessions(const CNetConnection& connection, std::vector<CNetSessionInfo>& list) {
    if (!m_created || m_closed || connection.GetAddress().empty()) {
        return false;
    }
    // Finding no session still returns true with nothing appended; false means the question could
    // not be asked.
    for (const platform::NetSessionEntry& entry : platform::NetSession::Enumerate(
             m_guid, connection.GetAddress(), connection.GetPort(), m_limits)) {
        list.emplace_back(entry.instance, CText(entry.name), connection.GetAddress(),
                          connection.GetPort());
    }
    return true;
}

bool CNetLink::MakeSession(std::uint16_t port) {
    if (!m_created || m_closed || m_session) {
        return false;
    }
    // The port goes into a copy, so m_limits keeps the default for later connections.
    platform::NetLimits limits = m_limits;
    limits.port = port;
    m_session = std::make_unique<platform::NetSession>(m_guid, limits, [this] { SignalMessage(); });
    return true;
}

bool CNetLink::Host(const CText& sessionName, const CText& playerName,
                    const CNetConnection& connection) {
    if (!MakeSession(connection.GetPort())) {
        return false;
    }
    if (!m_session->Host(connection.GetListenAddress(), sessionName.str(), playerName.str(),
                         nullptr)) {
        // MakeSession refuses while a session exists, so a failed one is dropped to let the caller
        // try again.
        m_session.reset();
        return false;
    }
    return true;
}

bool CNetLink::Join(const CText& playerName, const CNetSessionInfo& session) {
    if (!MakeSession(session.GetPort())) {
        return false;
    }
    if (!m_session->Join(session.GetAddress(), session.GetPort(), session.GetInstance(),
                         playerName.str(), nullptr)) {
        m_session.reset();
        return false;
    }
    return true;
}

CNetLink::LobbyStatus CNetLink::ConnectFromLobby() {
    platform::LobbySettings settings;
    switch (settings.Load(nullptr)) {
        case platform::LobbySettings::Status::kNotLobbied:
            return LobbyStatus::kNotLobbied;
        case platform::LobbySettings::Status::kFailed:
            return LobbyStatus::kFailed;
        case platform::LobbySettings::Status::kLobbied:
            break;
    }
    // Only this exact text counts as this computer; "localhost" would give kLocalNetwork, and a
    // host would then listen on 0.0.0.0.
    CNetConnection::Reach reach = settings.address == "127.0.0.1"
                                      ? CNetConnection::Reach::kThisComputer
                                      : CNetConnection::Reach::kLocalNetwork;
    // Port 0 in the settings means none was given: the limits' port is used.
    CNetConnection connection(reach, settings.port != 0 ? settings.port : m_limits.port);
    connection.SetAddress(settings.address);
    if (settings.host) {
        return Host(CText(settings.session), CText(settings.player), connection)
                   ? LobbyStatus::kConnected
                   : LobbyStatus::kFailed;
    }
    std::vector<CNetSessionInfo> sessions;
    if (!EnumSessions(connection, sessions)) {
        return LobbyStatus::kFailed;
    }
    for (const CNetSessionInfo& session : sessions) {
        // With no session named, the first one found is taken. The first match decides: if joining
        // it fails, no other is tried.
        if (settings.session.empty() || session.GetName() == settings.session.c_str()) {
            return Join(CText(settings.player), session) ? LobbyStatus::kConnected
                                                         : LobbyStatus::kFailed;
        }
    }
    return LobbyStatus::kFailed;
}

bool CNetLink::Send(std::uint32_t id, std::string_view text) {
    return m_session && !m_closed && m_session->Send(id, text);
}

bool CNetLink::Receive(platform::NetMessage& record) {
    return m_session && !m_closed && m_session->Receive(record);
}

CText CNetLink::GetPlayerName() const {
    return m_session && !m_closed ? CText(m_session->GetPlayerName()) : CText();
}

std::uint32_t CNetLink::GetLocalId() const {
    return m_session && !m_closed ? m_session->GetLocalId() : 0;
}

std::uint32_t CNetLink::GetHostId() const {
    return m_session && !m_closed ? m_session->GetHostId() : 0;
}

bool CNetLink::IsHost() const {
    return m_session && !m_closed && m_session->IsHost();
}

std::uint16_t CNetLink::GetLocalPort() const {
    return m_session && !m_closed ? m_session->GetLocalPort() : 0;
}

void CNetLink::Close() {
    assert((!m_thread.joinable() || std::this_thread::get_id() != m_thread.get_id()) &&
           "the receive thread cannot wait for itself");
    if (m_closed) {
        return;
    }
    // Set before the session closes, so that from here on sending, receiving and WakeAgain do
    // nothing.
    m_closed = true;
    if (m_session) {
        m_session->Close();
    }
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_eventMutex);
            // Set under the mutex, so the thread cannot miss it between testing its condition and
            // going to sleep.
            m_quitEvent = true;
        }
        m_eventSignal.notify_one();
        m_thread.join();
    }
}

void CNetLink::WakeAgain() {
    if (!m_closed) {
        SignalMessage();
    }
}

void CNetLink::SignalMessage() {
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        // A flag, not a count: three signals before the thread wakes give one post, so one
        // kNetMessage may stand for several messages.
        m_messageEvent = true;
    }
    m_eventSignal.notify_one();
}

void CNetLink::ReceiveThread() {
    for (;;) {
        std::unique_lock<std::mutex> lock(m_eventMutex);
        m_eventSignal.wait(lock, [this] { return m_messageEvent || m_quitEvent; });
        // The message event is asked first, as the owner expects every wake to be posted.
        if (m_messageEvent) {
            m_messageEvent = false;
            // Released before posting, so that a signalling thread need not wait for the post.
            lock.unlock();
            if (m_owner) {
                m_application->Post(m_owner, {kNetMessage, 0, 0});
            }
            continue;
        }
        // Reached only with no message event pending: a signal set before the quit is still posted
        // first.
        m_quitEvent = false;
        return;
    }
}
