// NetSession: one network session of players over TCP, hosted here or joined at an address.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/NetFrame.h"
#include "platform/services/NetSocket.h"

namespace platform {

// The times and sizes a session enforces; tests shorten them.
struct NetLimits {
    std::uint16_t port = 28411;  // the host's port; 0 takes any free one
    std::uint32_t pingAfterMs = 5000;
    std::uint32_t dropAfterMs = 20000;
    // The longest a caller waits for the host's answer, and a stranger may stay at the host.
    std::uint32_t helloWithinMs = 5000;
    // A stranger (a connection that has not greeted) silent this long goes: a greeting takes
    // far less, on loopback and on a slow link alike.
    std::uint32_t strangerIdleMs = 2000;
    std::uint32_t enumerateMs = 1500;
    std::size_t maxQueued = 64u << 20;  // bytes waiting for one slow peer
    // Bytes of frames still arriving that all connections together hold beyond the room each
    // has of its own (NetFrameReader::kOwnRoom, more than any message of the game takes).
    std::size_t maxBuffered = 32u << 20;
    int maxCallers = 32;    // players besides the host
    int maxStrangers = 32;  // strangers at once
    // The milliseconds the session's own times count; the steady clock when empty.
    std::function<std::uint64_t()> clock;
};

// System event types, as the game knows them.
inline constexpr std::uint32_t kNetPlayerCreated = 3;
inline constexpr std::uint32_t kNetPlayerDestroyed = 5;
inline constexpr std::uint32_t kNetSessionLost = 49;

// One arrived message: DATA from a player (systemType 0), or a system event (from 0).
struct NetMessage {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::string data;
    std::uint32_t systemType = 0;
    std::uint32_t player = 0;  // the player a system event is about
    std::string playerName;
};

// A session that an address answered for.
struct NetSessionEntry {
    NetGuid instance{};
    std::string name;
};

// A star: the host relays each DATA to one id, or to all but its sender, in one relay order
// that every receiver sees; the messages of one sender keep their order. Ids: host 1, callers
// 2, 3, ... never reused within a session; 0 means "all" (and, as a sender, "system"). The host
// stamps each DATA with its connection's id.
//
// System events: 3 (created) reaches the host and every caller already there, never the
// newcomer, and before any DATA from it; 5 (destroyed) reaches everyone left when a caller
// leaves, breaks off or falls silent; 49 (session lost) reaches a caller whose host connection
// ended. There is no host migration.
//
// A peer that breaks a cap (frame sizes, the HELLO time, the queue of a slow peer, the room the
// frames still arriving share) or falls silent loses its connection; the session goes on. Every
// session pings after pingAfterMs idle and drops a peer silent for dropAfterMs.
//
// Strangers: a host keeps at most maxStrangers connections that have not greeted, each while it
// is not silent for strangerIdleMs and at most helloWithinMs in all. When a connection comes to
// a full house, the stranger silent the longest makes room for it, so idle connections cannot
// lock out a caller that speaks: a caller's first frame is read before later connections are
// taken, and enumerations and greetings whose connection was pushed out try again within their
// time.
//
// One I/O thread per session. Send, Receive and Close may be called from any thread but the
// I/O thread; the notify hook runs on the I/O thread when the arrived queue turns non-empty.
class NetSession {
public:
    static constexpr std::uint32_t kAll = 0;
    static constexpr std::uint32_t kHostId = 1;

    NetSession(const NetGuid& application, const NetLimits& limits, std::function<void()> notify);
    // Closes.
    ~NetSession();
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // Hosts a session on `address` ("127.0.0.1", or "0.0.0.0" for every interface) at the
    // limits' port. False, with the reason, when the port is taken or the session was used.
    bool Host(const std::string& address, const std::string& sessionName,
              const std::string& playerName, std::string* error);
    // Joins the session `instance` at `address`:`port`; waits at most helloWithinMs for the
    // host's answer. False, with the reason (the host's refusal among them), on failure.
    bool Join(const std::string& address, std::uint16_t port, const NetGuid& instance,
              const std::string& playerName, std::string* error);
    // Asks one address, for at most enumerateMs, for sessions of `application` that accept
    // players.
    static std::vector<NetSessionEntry> Enumerate(const NetGuid& application,
                                                  const std::string& address, std::uint16_t port,
                                                  const NetLimits& limits);

    // Queues a message to `to` (kAll: everyone else) and never blocks. False when the session
    // is not open (never opened, lost or closed), `to` is this player or a host's unknown id,
    // or the message is over kNetMaxData.
    bool Send(std::uint32_t to, std::string_view bytes);
    // Takes the oldest arrived message without waiting; false when none waits or after Close.
    bool Receive(NetMessage& out);
    // Says goodbye to the peers and ends the I/O thread; afterwards no hook runs and every call
    // answers false. Must not be called from the notify hook.
    void Close();

    // Hosted or joined, and neither lost nor closed.
    bool IsOpen() const;
    bool IsHost() const { return m_host; }
    std::uint32_t GetLocalId() const { return m_localId; }
    std::uint32_t GetHostId() const { return kHostId; }
    // The host's listening port, or a caller's own end.
    std::uint16_t GetLocalPort() const { return m_port; }
    const std::string& GetPlayerName() const { return m_playerName; }
    const NetGuid& GetInstance() const { return m_instance; }

private:
    struct Connection;
    using Frame = std::shared_ptr<const std::string>;
    enum class State { kIdle, kOpen, kLost, kClosed };

    // How the host answered a caller's greeting: with its welcome (the local id is set), by
    // closing the connection, or with a refusal or something else (the reason in `why`).
    enum class Greeting { kWelcomed, kClosed, kFailed };
    Greeting AwaitWelcome(Connection& host, std::uint64_t deadline, std::string& why);
    void Start();
    void Run();
    void Stop();
    // Runs the hook, without the lock, when the arrived queue turned non-empty.
    void NotifyIfPending();
    int PollTimeout(std::uint64_t now) const;
    void AcceptCallers(std::uint64_t now);
    void ReadFrom(Connection& connection, std::uint64_t now);
    // With the lock held.
    void TakeFrames(Connection& connection);
    void HandleFrame(Connection& connection, NetFrameKind kind, std::string_view payload);
    void HandleHello(Connection& connection, std::string_view payload);
    void HandleEnumRequest(Connection& connection, std::string_view payload);
    void HandleData(Connection& connection, std::string_view payload);
    void Refuse(Connection& connection, const std::string& why);
    // Refuses the connection when the session has its most players already; true when it did.
    bool RefuseWhenFull(Connection& connection);
    void KeepAlive(std::uint64_t now);
    void Reap();
    // With the lock held.
    void Enqueue(Connection& connection, const Frame& frame);
    void Flush(Connection& connection);
    void Deliver(NetMessage message);
    void DeliverEvent(std::uint32_t type, const Connection& about);
    void Broadcast(const Frame& frame, const Connection* except);
    Connection* FindPlayer(std::uint32_t id);
    bool OnIoThread() const;
    // The session's clock (the limits' or the steady clock).
    std::uint64_t Now() const;
    // With the lock held: a new stranger in the house, the longest-silent one pushed out when
    // the house is full; null when every place is taken by a stranger still being answered.
    Connection* AdoptStranger(NetSocket socket, std::uint64_t now);

    // For NetSessionDriver, which runs the state machine without the I/O thread.
    friend class NetSessionDriver;
    // A caller's connection to the host, already welcomed.
    void AdoptHost(NetSocket socket, std::uint64_t now);
    // A stranger as the accept takes it, and what it sent already.
    void Accept(NetSocket socket, std::uint64_t now);
    // One turn of the loop without waiting: every connection flushed and read, then upkeep.
    void Turn(std::uint64_t now);
    // Live connections that have greeted (players) or not.
    int CountLive(bool players) const;
    // A new connection whose reader draws on the session's budget.
    std::unique_ptr<Connection> NewConnection();

    const NetGuid m_application;
    const NetLimits m_limits;
    const std::function<void()> m_notify;
    bool m_host = false;
    std::uint32_t m_localId = 0;
    std::uint32_t m_nextId = kHostId + 1;
    std::uint16_t m_port = 0;
    std::string m_playerName;
    std::string m_sessionName;
    NetGuid m_instance{};
    NetSocket m_listen;
    NetSocket m_wakeup;
    std::thread m_thread;
    std::atomic<std::thread::id> m_ioThread{};
    // The connections' readers draw on it; it outlives them.
    NetReadBudget m_readBudget;

    mutable std::mutex m_mutex;  // guards what follows
    State m_state = State::kIdle;
    bool m_stopping = false;
    bool m_notifyPending = false;
    std::vector<std::unique_ptr<Connection>> m_connections;
    std::deque<NetMessage> m_arrived;
};

}  // namespace platform
