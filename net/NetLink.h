// CNetLink: the game's network session, its receive thread and the lists its dialogs show.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Text.h"
#include "net/NetConnection.h"
#include "net/NetSessionInfo.h"
#include "platform/core/Event.h"
#include "platform/services/NetSession.h"

namespace platform {
class Application;
}

// The message the receive thread posts to the owner once per wake; the owner then takes every
// waiting message with Receive.
inline constexpr std::uint32_t kNetMessage = platform::kMessageUser;

// This program's sessions: {6E6A2A41-1D7B-11D2-8298-444553540000}.
inline constexpr platform::NetGuid kApplicationGuid = {
    0x6E, 0x6A, 0x2A, 0x41, 0x1D, 0x7B, 0x11, 0xD2, 0x82, 0x98, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

// Everything but the receive thread runs on the user-interface thread. After Close every call
// answers false (or an empty value).
class CNetLink {
public:
    // What ConnectFromLobby found.
    enum class LobbyStatus { kConnected, kNotLobbied, kFailed };

    // `owner` receives kNetMessage (none: nothing is posted). No thread runs yet.
    CNetLink(platform::WindowHandle owner, const platform::NetGuid& application,
             const platform::NetLimits& limits = {});
    // Closes.
    ~CNetLink();
    CNetLink(const CNetLink&) = delete;
    CNetLink& operator=(const CNetLink&) = delete;

    // Makes the message and quit events and starts the receive thread; false when already
    // created or closed, or when no application runs.
    bool Create();
    // Adds "TCP/IP, this computer only" and "TCP/IP, local network"; false before Create.
    bool EnumConnections(std::vector<CNetConnection>& list);
    // Adds the sessions of this program that the connection's address answers for within its
    // time-out; false before Create or when the connection names no address.
    bool EnumSessions(const CNetConnection& connection, std::vector<CNetSessionInfo>& list);
    // Hosts a session on the connection; false when the port is taken or a session is open.
    bool Host(const CText& sessionName, const CText& playerName, const CNetConnection& connection);
    // Joins a listed session; false when it refuses or does not answer.
    bool Join(const CText& playerName, const CNetSessionInfo& session);
    // Hosts or joins as the file SUITE_LOBBY names says; shows nothing.
    LobbyStatus ConnectFromLobby();
    // Queues a text to one player or to all (0); false when there is no open session or the id
    // is unknown.
    bool Send(std::uint32_t id, std::string_view text);
    // Takes one arrived message or system event (3 created, 5 destroyed, 49 session lost);
    // false when none waits.
    bool Receive(platform::NetMessage& record);
    // Posts the owner one more wake, for messages that a drain left waiting.
    void WakeAgain();
    // The local player's name as the session keeps it; empty without a session.
    CText GetPlayerName() const;
    std::uint32_t GetLocalId() const;
    std::uint32_t GetHostId() const;
    bool IsHost() const;
    // The port a host listens on (useful when the limits asked for any port).
    std::uint16_t GetLocalPort() const;
    // Ends the session and the receive thread; no post happens after it returns. Must not be
    // called on the receive thread.
    void Close();

private:
    void ReceiveThread();
    void SignalMessage();
    // A new session whose host listens on `port`; false when one exists or the link cannot
    // have one.
    bool MakeSession(std::uint16_t port);

    platform::WindowHandle m_owner;
    platform::Application* m_application = nullptr;
    const platform::NetGuid m_guid;
    platform::NetLimits m_limits;
    std::unique_ptr<platform::NetSession> m_session;
    std::thread m_thread;
    bool m_created = false;
    bool m_closed = false;

    // The two auto-reset events the receive thread waits on.
    std::mutex m_eventMutex;
    std::condition_variable m_eventSignal;
    bool m_messageEvent = false;
    bool m_quitEvent = false;
};
