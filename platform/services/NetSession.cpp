/*
 * Runs one TCP session as a star: the host listens, admits callers and relays their messages,
 * while a caller holds a single connection, to the host. Host or Join sets the session up once and
 * Start launches the I/O thread, whose loop in Run polls, flushes, reads, accepts and does the
 * upkeep. Frames go from ReadFrom through TakeFrames and HandleFrame into m_arrived, which Receive
 * empties; outgoing frames go through Enqueue and Flush, on whichever thread sends. m_mutex guards
 * the connection list, the output queues and the arrivals. Code anywhere only marks a connection
 * dead; Reap takes it out on the I/O thread, so raw Connection pointers hold for a whole turn of
 * the loop.
 */
#include "platform/services/NetSession.h"

#include <poll.h>

#include <algorithm>
#include <cassert>
#include <random>

namespace platform {

namespace {

// One read takes this much; one connection gets at most kReadBudget per turn of the loop, so a
// flooding peer cannot starve the others.
constexpr std::size_t kReadChunk = 256 * 1024;
// That is 2 MiB. It is checked before each read, so a turn may pass it by less than one chunk.
constexpr std::size_t kReadBudget = 8 * kReadChunk;
// How long Close waits for the goodbyes to leave.
constexpr std::uint64_t kFlushOnCloseMs = 1000;

// One draw per byte, of which the low 8 bits are kept. A HELLO must name this value, so a caller
// who enumerated an earlier session at the same address is refused by its successor.
NetGuid MakeInstanceGuid() {
    std::random_device device;
    NetGuid guid{};
    for (std::uint8_t& byte : guid) {
        byte = static_cast<std::uint8_t>(device());
    }
    return guid;
}

// The frame is shared and constant, so a broadcast puts one allocation into many queues; how far
// each peer has got is kept in its own outOffset.
std::shared_ptr<const std::string> MakeFrame(NetFrameKind kind, std::string_view payload) {
    return std::make_shared<const std::string>(EncodeNetFrame(kind, payload));
}

}  // namespace

// One peer. On the host it begins as a stranger with id 0, then either becomes a player through
// HELLO or is answered and set closing; dead is the last stage before Reap. The socket's read side
// and the reader belong to the I/O thread once it runs, the other fields change under the
// session's lock.
struct NetSession::Connection {
    explicit Connection(NetReadBudget& budget) : reader(&budget) {}

    NetSocket socket;
    std::uint32_t id = 0;  // 0 until its HELLO was accepted
    std::string name;
    NetFrameReader reader;
    std::deque<Frame> out;
    // Bytes of out.front() already written; back to 0 when that frame is popped.
    std::size_t outOffset = 0;
    // Bytes in `out` still to be written, the front frame counted without its sent part. Enqueue
    // compares it with maxQueued.
    std::size_t queued = 0;
    // Renewed by any bytes read, not only by whole frames.
    std::uint64_t lastHeard = 0;
    // When a frame last left completely; the ping interval counts from here.
    std::uint64_t lastSent = 0;
    // The latest time for a stranger to greet, and for a closing connection to get its answer out.
    // The connection to a host does not use it.
    std::uint64_t helloBy = 0;
    bool closing = false;  // goes once what it was last told has left
    // Nothing more is read from or queued to it. Send can set this from another thread through
    // Enqueue, so the I/O thread checks it again after taking the lock.
    bool dead = false;
    bool said = false;  // its end was announced (or needs no announcing)
};

NetSession::NetSession(const NetGuid& application, const NetLimits& limits,
                       std::function<void()> notify)
    : m_application(application), m_limits(limits), m_notify(std::move(notify)) {
    m_readBudget.limit = limits.maxBuffered;
}

// The reader keeps a pointer to m_readBudget, so a connection must not outlive its session.
std::unique_ptr<NetSession::Connection> NetSession::NewConnection() {
    return std::make_unique<Connection>(m_readBudget);
}

NetSession::~NetSession() {
    Close();
}

// The state leaves kIdle only in Start, so after a failed Listen the same object may try Host or
// Join again. All fields are filled in before Start because the I/O thread reads them from then
// on.
bool NetSession::Host(const std::string& address, const std::string& sessionName,
                      const std::string& playerName, std::string* error) {
    if (m_state != State::kIdle) {
        if (error != nullptr) {
            *error = "The session was already used";
        }
        return false;
    }
    m_listen = NetSocket::Listen(address, m_limits.port, error);
    if (!m_listen.IsValid()) {
        return false;
    }
    m_host = true;
    m_localId = kHostId;
    // Read back from the socket, as a requested port of 0 lets the system choose one.
    m_port = m_listen.GetLocalPort();
    m_sessionName = CleanNetName(sessionName);
    m_playerName = CleanNetName(playerName);
    m_instance = MakeInstanceGuid();
    Start();
    return true;
}

// Connects and greets on the calling thread, and starts the I/O thread only once the host has sent
// its WELCOME. A failure leaves the session idle.
bool NetSession::Join(const std::string& address, std::uint16_t port, const NetGuid& instance,
                      const std::string& playerName, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (m_state != State::kIdle) {
        return fail("The session was already used");
    }
    // One deadline for all tries together: with 5000 ms allowed and 1200 spent on a connection
    // that was closed, the next connect gets 3800.
    std::uint64_t deadline = NetNow() + m_limits.helloWithinMs;
    NetHello hello{m_application, kNetProtocolVersion, instance, playerName};
    const std::string frame = EncodeNetFrame(NetFrameKind::kHello, EncodeNetHello(hello));
    std::unique_ptr<Connection> host;
    // A host under a flood of idle connections may push this one out before it read the
    // greeting; it never does so after, so a closed connection without an answer is tried again.
    for (;;) {
        // Each try needs a new connection: the old reader may hold part of a frame from the socket
        // that closed.
        host = NewConnection();
        std::uint64_t start = NetNow();
        if (start >= deadline) {
            return fail("The host did not answer");
        }
        host->socket = NetSocket::Connect(address, port, static_cast<int>(deadline - start), error);
        if (!host->socket.IsValid()) {
            return false;
        }
        std::size_t sent = 0;
        // A fresh socket takes a frame this small whole.
        if (host->socket.Write(frame.data(), frame.size(), sent) != NetSocket::Io::kDone) {
            continue;
        }
        std::string why;
        const Greeting greeting = AwaitWelcome(*host, deadline, why);
        if (greeting == Greeting::kFailed) {
            return fail(why);
        }
        if (greeting == Greeting::kWelcomed) {
            break;
        }
        if (NetNow() >= deadline) {
            return fail("The host closed the connection");
        }
    }
    m_host = false;
    m_port = host->socket.GetLocalPort();
    m_playerName = CleanNetName(playerName);
    m_instance = instance;
    // With an id set, HandleFrame and KeepAlive treat this as an established peer, not as a
    // stranger who has yet to greet.
    host->id = kHostId;
    // Reap then announces the end of this connection as the loss of the session.
    host->said = false;
    m_connections.push_back(std::move(host));
    Start();
    return true;
}

// Runs before the I/O thread exists, so it takes no lock. The first whole frame decides: WELCOME
// succeeds, anything else fails for good, and only a close without an answer lets Join try again.
// Bytes that came behind the WELCOME stay in host.reader, which Join passes on with the
// connection.
NetSession::Greeting NetSession::AwaitWelcome(Connection& host, std::uint64_t deadline,
                                              std::string& why) {
    for (;;) {
        if (!WaitReadable(host.socket, deadline)) {
            why = "The host did not answer";
            return Greeting::kFailed;
        }
        char buffer[kNetMaxControl];
        std::size_t got = 0;
        if (host.socket.Read(buffer, sizeof buffer, got) == NetSocket::Io::kClosed) {
            return Greeting::kClosed;
        }
        host.reader.Feed(buffer, got);
        NetFrameKind kind{};
        std::string_view payload;
        const NetFrameReader::Result result = host.reader.Next(kind, payload);
        if (result == NetFrameReader::Result::kNeedMore) {
            continue;
        }
        if (result == NetFrameReader::Result::kFrame && kind == NetFrameKind::kRefuse) {
            // Cleaning also cuts the host's text to kNetMaxName bytes and blanks its control
            // characters.
            why = "The host refused: " + CleanNetName(payload);
            return Greeting::kFailed;
        }
        std::uint32_t own = 0;
        std::uint32_t hostId = 0;
        // The host must call itself kHostId and give the caller a higher id; otherwise the two
        // could not be told apart as senders and targets.
        if (result != NetFrameReader::Result::kFrame || kind != NetFrameKind::kWelcome ||
            !ParseNetWelcome(payload, own, hostId) || hostId != kHostId || own <= kHostId) {
            why = "The host does not speak this protocol";
            return Greeting::kFailed;
        }
        m_localId = own;
        return Greeting::kWelcomed;
    }
}

// Asks one address and port, so the list has at most one entry. It stays empty for every failure
// alike: no connection, no answer in time, a refusal or a malformed reply.
std::vector<NetSessionEntry> NetSession::Enumerate(const NetGuid& application,
                                                   const std::string& address, std::uint16_t port,
                                                   const NetLimits& limits) {
    std::vector<NetSessionEntry> found;
    std::uint64_t deadline = NetNow() + limits.enumerateMs;
    std::string request = EncodeNetFrame(
        NetFrameKind::kEnumRequest,
        std::string_view(reinterpret_cast<const char*>(application.data()), application.size()));
    // As for a greeting: a connection closed before the request was read is tried again.
    for (;;) {
        std::uint64_t start = NetNow();
        if (start >= deadline) {
            return found;
        }
        NetSocket socket =
            NetSocket::Connect(address, port, static_cast<int>(deadline - start), nullptr);
        if (!socket.IsValid()) {
            return found;
        }
        std::size_t sent = 0;
        if (socket.Write(request.data(), request.size(), sent) != NetSocket::Io::kDone) {
            continue;
        }
        // No session stands behind this reader, so it has no shared budget to draw from.
        NetFrameReader reader;
        bool closed = false;
        while (WaitReadable(socket, deadline)) {
            char buffer[kNetMaxControl];
            std::size_t got = 0;
            if (socket.Read(buffer, sizeof buffer, got) == NetSocket::Io::kClosed) {
                closed = true;
                break;
            }
            reader.Feed(buffer, got);
            NetFrameKind kind{};
            std::string_view payload;
            NetFrameReader::Result result = reader.Next(kind, payload);
            if (result == NetFrameReader::Result::kNeedMore) {
                continue;
            }
            NetEnumReply reply;
            if (result == NetFrameReader::Result::kFrame && kind == NetFrameKind::kEnumReply &&
                ParseNetEnumReply(payload, reply)) {
                found.push_back({reply.instance, reply.name});
            }
            // The first whole frame settles it, a REFUSE included; only a close without a frame
            // leads to another try.
            return found;
        }
        // A full session or another program closes without a reply too: one more try tells
        // nothing new, but costs only the time that is left.
        if (!closed) {
            return found;
        }
    }
}

// True means queued, not received. A caller's message always goes to the host, which reads the
// target from the header, so a caller gets true even for a player who does not exist; the host
// itself gets false for one. A message of exactly kNetMaxData bytes still passes.
bool NetSession::Send(std::uint32_t to, std::string_view bytes) {
    if (bytes.size() > kNetMaxData) {
        return false;
    }
    // The copy is made before the I/O thread has to wait for the lock.
    Frame frame = std::make_shared<const std::string>(EncodeNetDataFrame(m_localId, to, bytes));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::kOpen || m_stopping || to == m_localId) {
        return false;
    }
    if (!m_host) {
        // The list cannot be empty here: Reap removes the host's connection and sets kLost under
        // the same lock, and kLost was ruled out above.
        Connection& host = *m_connections.front();
        Enqueue(host, frame);
        return !host.dead;
    }
    if (to == kAll) {
        Broadcast(frame, nullptr);
        return true;
    }
    Connection* target = FindPlayer(to);
    if (target == nullptr) {
        return false;
    }
    Enqueue(*target, frame);
    return true;
}

// Never waits. It still works after the session is lost, so the last messages and the loss event
// can be fetched. The notification comes only when the queue turns from empty to filled, so a
// reader must call this until it answers false.
bool NetSession::Receive(NetMessage& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::kClosed || m_arrived.empty()) {
        return false;
    }
    out = std::move(m_arrived.front());
    m_arrived.pop_front();
    return true;
}

// May be called again without effect. It sets m_stopping, wakes the I/O thread, and waits while
// Stop sends the goodbyes; messages not yet received are discarded.
void NetSession::Close() {
    assert(!OnIoThread() && "a session cannot close itself from its own thread");
    if (OnIoThread()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::kClosed) {
            return;
        }
        m_stopping = true;
    }
    if (m_thread.joinable()) {
        // Without the signal the thread could sleep in poll for up to a minute before it sees
        // m_stopping.
        m_wakeup.Signal();
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = State::kClosed;
    m_arrived.clear();
    m_connections.clear();
    m_listen.Reset();
    m_wakeup.Reset();
}

// False as soon as Close has begun, while the goodbyes are still leaving.
bool NetSession::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::kOpen && !m_stopping;
}

void NetSession::Start() {
    m_wakeup = NetSocket::MakeWakeup();
    std::uint64_t now = Now();
    for (auto& c : m_connections) {
        // Stamped afresh because Join measures with NetNow, while the upkeep uses the clock from
        // the limits, which may count from elsewhere.
        c->lastHeard = now;
        c->lastSent = now;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::kOpen;
    }
    m_thread = std::thread([this] {
        // Stored before Run, so that every Enqueue and Close made on this thread recognises it.
        m_ioThread.store(std::this_thread::get_id());
        Run();
    });
}

bool NetSession::OnIoThread() const {
    return std::this_thread::get_id() == m_ioThread.load();
}

// Governs silence, pings and greeting times once the session runs. The waits in Join, Enumerate
// and Stop use NetNow, since they bound real time.
std::uint64_t NetSession::Now() const {
    return m_limits.clock ? m_limits.clock() : NetNow();
}

void NetSession::Run() {
    // Frames that came in behind the host's WELCOME wait in the reader already.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Poll would not report these bytes: they have already left the socket.
        for (auto& c : m_connections) {
            TakeFrames(*c);
        }
    }
    NotifyIfPending();
    std::vector<pollfd> polls;
    std::vector<Connection*> polled;
    for (;;) {
        polls.clear();
        polled.clear();
        // The order of entries matters below: the wakeup is 0, the listener 1 when there is one,
        // and the connections follow in the order of `polled`.
        polls.push_back({m_wakeup.GetFd(), POLLIN, 0});
        if (m_listen.IsValid()) {
            polls.push_back({m_listen.GetFd(), POLLIN, 0});
        }
        int timeout = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                break;
            }
            for (auto& c : m_connections) {
                short events = POLLIN;
                // Asked for only with output waiting; an idle socket is nearly always writable and
                // would make poll return at once every time.
                if (!c->out.empty()) {
                    events |= POLLOUT;
                }
                polls.push_back({c->socket.GetFd(), events, 0});
                // The pointer outlives the lock: only Reap, later on this same thread, removes
                // connections, and growth of the vector moves the owners, not the objects.
                polled.push_back(c.get());
            }
            timeout = PollTimeout(Now());
        }
        int ready = poll(polls.data(), polls.size(), timeout);
        std::uint64_t now = Now();
        if (ready > 0) {
            if ((polls[0].revents & POLLIN) != 0) {
                m_wakeup.Drain();
            }
            const std::size_t first = m_listen.IsValid() ? 2 : 1;
            for (std::size_t i = 0; i < polled.size(); ++i) {
                short revents = polls[first + i].revents;
                Connection& c = *polled[i];
                if ((revents & POLLOUT) != 0) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    Flush(c);
                }
                // Hang-ups and errors are read too, so bytes that arrived before the end are
                // handled before the read reports it.
                if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    ReadFrom(c, now);
                }
            }
            // New connections come after what the known ones said, so that a caller who
            // greeted is heard before later arrivals can push him out.
            if (m_listen.IsValid() && (polls[1].revents & POLLIN) != 0) {
                AcceptCallers(now);
            }
        }
        // Arrivals are told of before the upkeep, which can wait.
        NotifyIfPending();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // KeepAlive goes first so that what it marks dead is removed in the same turn. Reap
            // may deliver events of its own, hence the second notification after it.
            KeepAlive(now);
            Reap();
        }
        NotifyIfPending();
    }
    Stop();
}

// The callback runs on the I/O thread with the lock released, so it may call Send or Receive; it
// must not call Close, which would have the thread join itself.
void NetSession::NotifyIfPending() {
    bool notify = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        notify = m_notifyPending;
        m_notifyPending = false;
    }
    if (notify && m_notify) {
        m_notify();
    }
}

// The earliest time at which KeepAlive would have something to do, at most 60 s away; its
// conditions must match those there. For instance, with an idle player last sent to at 10000 and
// pingAfterMs 5000, a call at 12000 gives 3000 unless another limit falls sooner.
int NetSession::PollTimeout(std::uint64_t now) const {
    std::uint64_t next = now + 60000;
    for (const auto& c : m_connections) {
        if (c->id == 0 || c->closing) {
            next = std::min(next, c->helloBy);
            if (!c->closing) {
                next = std::min(next, c->lastHeard + m_limits.strangerIdleMs);
            }
        } else {
            if (c->out.empty()) {
                next = std::min(next, c->lastSent + m_limits.pingAfterMs);
            }
            next = std::min(next, c->lastHeard + m_limits.dropAfterMs);
        }
        if (c->dead) {
            // A dead connection waits only for Reap, so poll must not sleep.
            next = now;
        }
    }
    return next <= now ? 0 : static_cast<int>(next - now);
}

void NetSession::AcceptCallers(std::uint64_t now) {
    // Half a house a turn at most: the strangers taken in one turn cannot push each other out
    // before they are read, and what is left waits in the backlog for the next turn.
    const int batch = std::max(1, m_limits.maxStrangers / 2);
    for (int taken = 0; taken < batch; ++taken) {
        NetSocket socket = m_listen.Accept();
        if (!socket.IsValid()) {
            return;
        }
        Accept(std::move(socket), now);
    }
}

void NetSession::Accept(NetSocket socket, std::uint64_t now) {
    Connection* c = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        c = AdoptStranger(std::move(socket), now);
    }
    // A caller greets as soon as he is connected; what is there already is read at once.
    if (c != nullptr) {
        // Outside the lock, since ReadFrom takes the non-recursive mutex itself.
        ReadFrom(*c, now);
    }
}

// Installs a connected socket as the link to the host, without greeting or starting the thread.
// Turn can then drive it.
void NetSession::AdoptHost(NetSocket socket, std::uint64_t now) {
    auto host = NewConnection();
    host->socket = std::move(socket);
    host->id = kHostId;
    host->lastHeard = now;
    host->lastSent = now;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connections.push_back(std::move(host));
}

// One round of the loop's work without poll, listener or notification: flush, read, upkeep. It
// must not run beside Run, because both use the readers and Reap frees the connections whose
// pointers are held here.
void NetSession::Turn(std::uint64_t now) {
    std::vector<Connection*> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& c : m_connections) {
            connections.push_back(c.get());
            Flush(*c);
        }
    }
    for (Connection* c : connections) {
        ReadFrom(*c, now);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    KeepAlive(now);
    Reap();
}

// Counts those with an id, or those without one, closing strangers included. On a caller the link
// to the host counts as a player.
int NetSession::CountLive(bool players) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const auto& c : m_connections) {
        count += !c->dead && (c->id != 0) == players;
    }
    return count;
}

// Needs the lock. When the strangers' places are taken, the one unheard for longest makes room:
// with a limit of 8, a ninth arrival marks it dead and 8 live ones remain. If all of them are
// already closing, the new socket is turned away and the result is null.
NetSession::Connection* NetSession::AdoptStranger(NetSocket socket, std::uint64_t now) {
    int strangers = 0;
    Connection* silent = nullptr;
    for (auto& other : m_connections) {
        if (other->id != 0 || other->dead) {
            continue;
        }
        ++strangers;
        // One that was answered leaves by itself once the answer is out.
        if (!other->closing && (silent == nullptr || other->lastHeard < silent->lastHeard)) {
            silent = other.get();
        }
    }
    if (strangers >= std::max(1, m_limits.maxStrangers)) {
        if (silent == nullptr) {
            return nullptr;
        }
        // Only marked: the loop may still hold a pointer to it from this turn.
        silent->dead = true;
    }
    auto c = NewConnection();
    c->socket = std::move(socket);
    c->lastHeard = now;
    c->lastSent = now;
    c->helloBy = now + m_limits.helloWithinMs;
    // A stranger was never announced, so his end is not either; HandleHello clears this on
    // admission.
    c->said = true;
    m_connections.push_back(std::move(c));
    return m_connections.back().get();
}

// Called without the lock, which is taken only after each read, so a slow copy from the socket
// does not hold up Send. Frames are handled after every chunk, which keeps the reader's room
// small.
void NetSession::ReadFrom(Connection& c, std::uint64_t now) {
    std::size_t total = 0;
    while (total < kReadBudget) {
        std::size_t got = 0;
        const std::size_t wanted = c.reader.Wanted(kReadChunk);
        char* room = c.reader.Reserve(wanted);
        if (room == nullptr) {
            // Its frame would take more than the frames of all connections may hold together.
            std::lock_guard<std::mutex> lock(m_mutex);
            c.dead = true;
            return;
        }
        NetSocket::Io io = c.socket.Read(room, wanted, got);
        if (io == NetSocket::Io::kWouldBlock) {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (io == NetSocket::Io::kClosed) {
            c.dead = true;
        }
        // Send may have marked it dead on another thread during the read.
        if (c.dead) {
            return;
        }
        c.lastHeard = now;
        c.reader.Commit(got);
        total += got;
        TakeFrames(c);
        if (got < wanted) {
            return;  // the socket is very likely empty; poll tells if it is not
        }
    }
}

// Needs the lock. The payload is a view that the next call of Next invalidates, so handlers must
// copy what they keep. A handler may kill the connection, which ends the loop and leaves the
// remaining frames unread.
void NetSession::TakeFrames(Connection& c) {
    NetFrameKind kind{};
    std::string_view payload;
    while (!c.dead) {
        NetFrameReader::Result result = c.reader.Next(kind, payload);
        if (result == NetFrameReader::Result::kNeedMore) {
            return;
        }
        if (result == NetFrameReader::Result::kBroken) {
            c.dead = true;
            return;
        }
        HandleFrame(c, kind, payload);
    }
}

// What is allowed depends on the stage: a stranger at the host may only send HELLO or
// ENUM_REQUEST, and an established peer may send neither. A frame out of place costs the
// connection.
void NetSession::HandleFrame(Connection& c, NetFrameKind kind, std::string_view payload) {
    if (c.closing) {
        return;  // what a refused or answered stranger sends next does not matter
    }
    if (m_host && c.id == 0) {
        if (kind == NetFrameKind::kHello) {
            HandleHello(c, payload);
        } else if (kind == NetFrameKind::kEnumRequest) {
            HandleEnumRequest(c, payload);
        } else {
            c.dead = true;
        }
        return;
    }
    switch (kind) {
        case NetFrameKind::kData:
            HandleData(c, payload);
            return;
        case NetFrameKind::kSystem: {
            NetSystemEvent event;
            // Events flow from host to caller only; a caller who sends one is dropped.
            if (m_host || !ParseNetSystem(payload, event)) {
                c.dead = true;
                return;
            }
            // Other event types are ignored without dropping the host.
            if (event.type == kNetPlayerCreated || event.type == kNetPlayerDestroyed) {
                NetMessage message;
                message.to = m_localId;
                message.systemType = event.type;
                message.player = event.player;
                message.playerName = event.name;
                Deliver(std::move(message));
            }
            return;
        }
        case NetFrameKind::kBye:
            // Reap does the rest: the host announces the player's departure, a caller reports the
            // session as lost.
            c.dead = true;
            return;
        case NetFrameKind::kPing:
            // Its arrival has already renewed lastHeard in ReadFrom, and it is not answered.
            return;
        default:
            c.dead = true;
            return;
    }
}

void NetSession::HandleHello(Connection& c, std::string_view payload) {
    NetHello hello;
    if (!ParseNetHello(payload, hello)) {
        c.dead = true;
        return;
    }
    if (hello.application != m_application) {
        Refuse(c, "Not a session of this program");
        return;
    }
    if (hello.version != kNetProtocolVersion) {
        Refuse(c, "Another version of the protocol");
        return;
    }
    if (hello.instance != m_instance) {
        Refuse(c, "No such session");
        return;
    }
    if (RefuseWhenFull(c)) {
        return;
    }
    c.id = m_nextId++;
    c.name = hello.name;
    // Cleared before anything is queued: should the WELCOME fail to go out, the player announced
    // below is still announced as gone by Reap.
    c.said = false;
    // Queued before any other frame to this caller, as AwaitWelcome accepts nothing else as the
    // first one.
    Enqueue(c, MakeFrame(NetFrameKind::kWelcome, EncodeNetWelcome(c.id, kHostId)));
    NetSystemEvent event{kNetPlayerCreated, c.id, c.name};
    Broadcast(MakeFrame(NetFrameKind::kSystem, EncodeNetSystem(event)), &c);
    DeliverEvent(kNetPlayerCreated, c);
}

void NetSession::HandleEnumRequest(Connection& c, std::string_view payload) {
    NetGuid application{};
    if (!ParseNetGuid(payload, application)) {
        c.dead = true;
        return;
    }
    // Refused rather than dropped, so the caller knows not to ask again.
    if (application != m_application) {
        Refuse(c, "Not a session of this program");
        return;
    }
    if (RefuseWhenFull(c)) {
        return;
    }
    NetEnumReply reply{m_instance, m_sessionName};
    Enqueue(c, MakeFrame(NetFrameKind::kEnumReply, EncodeNetEnumReply(reply)));
    // KeepAlive ends the connection once the reply has left, or at helloBy if it does not leave.
    c.closing = true;
}

void NetSession::HandleData(Connection& c, std::string_view payload) {
    NetDataHeader header;
    if (!ParseNetDataHeader(payload, header)) {
        c.dead = true;
        return;
    }
    // The header is two 4-byte words, from and to; the check above ensures they are there.
    std::string_view bytes = payload.substr(8);
    if (!m_host) {
        NetMessage message;
        message.from = header.from;
        message.to = header.to;
        message.data.assign(bytes);
        Deliver(std::move(message));
        return;
    }
    // The host delivers to itself before it relays, so a caller that has a message knows the
    // host has it too.
    std::uint32_t from = c.id;
    if (header.to == kAll || header.to == kHostId) {
        NetMessage message;
        message.from = from;
        message.to = header.to;
        message.data.assign(bytes);
        Deliver(std::move(message));
    }
    if (header.to == kHostId) {
        return;
    }
    Frame frame = std::make_shared<const std::string>(EncodeNetDataFrame(from, header.to, bytes));
    if (header.to == kAll) {
        Broadcast(frame, &c);
    } else if (Connection* target = FindPlayer(header.to); target != nullptr && target != &c) {
        Enqueue(*target, frame);
    }
}

void NetSession::Refuse(Connection& c, const std::string& why) {
    Enqueue(c, MakeFrame(NetFrameKind::kRefuse, why));
    c.closing = true;
}

// Dead players still count until Reap removes them. The asking stranger has id 0 and does not:
// with maxCallers 4, he is admitted beside 3 players and refused beside 4.
bool NetSession::RefuseWhenFull(Connection& c) {
    const auto players = std::count_if(m_connections.begin(), m_connections.end(),
                                       [](const auto& other) { return other->id != 0; });
    if (players < m_limits.maxCallers) {
        return false;
    }
    Refuse(c, "The session is full");
    return true;
}

// Strangers have two limits: strangerIdleMs of silence, and helloBy, which holds even if bytes
// keep trickling in. Players are dropped after dropAfterMs of silence, and pinged only when
// nothing is queued, since queued frames show life as well.
void NetSession::KeepAlive(std::uint64_t now) {
    for (auto& c : m_connections) {
        if (c->dead) {
            continue;
        }
        if (c->id == 0 || c->closing) {
            const bool silent =
                c->id == 0 && !c->closing && now >= c->lastHeard + m_limits.strangerIdleMs;
            if (now >= c->helloBy || (c->closing && c->out.empty()) || silent) {
                c->dead = true;
            }
            continue;
        }
        if (now >= c->lastHeard + m_limits.dropAfterMs) {
            c->dead = true;
        } else if (c->out.empty() && now >= c->lastSent + m_limits.pingAfterMs) {
            Enqueue(*c, MakeFrame(NetFrameKind::kPing, {}));
        }
    }
}

// The dead leave the list before anything is announced, so the broadcasts reach only those who
// remain. A broadcast may mark further connections dead; they stay for the next turn, which
// PollTimeout starts at once.
void NetSession::Reap() {
    std::vector<std::unique_ptr<Connection>> gone;
    auto split = std::stable_partition(m_connections.begin(), m_connections.end(),
                                       [](const auto& c) { return !c->dead; });
    std::move(split, m_connections.end(), std::back_inserter(gone));
    m_connections.erase(split, m_connections.end());
    for (auto& c : gone) {
        c->socket.ShutdownWrite();
        if (c->said) {
            continue;
        }
        c->said = true;
        if (!m_host) {
            // A caller has no other connection, so its end is the end of the session; Send fails
            // from here on.
            m_state = State::kLost;
            NetMessage message;
            message.to = m_localId;
            message.systemType = kNetSessionLost;
            Deliver(std::move(message));
            continue;
        }
        NetSystemEvent event{kNetPlayerDestroyed, c->id, c->name};
        Broadcast(MakeFrame(NetFrameKind::kSystem, EncodeNetSystem(event)), nullptr);
        DeliverEvent(kNetPlayerDestroyed, *c);
    }
}

// Needs the lock. An empty queue is tried at once on the calling thread; otherwise the frame waits
// behind the earlier ones to keep their order.
void NetSession::Enqueue(Connection& c, const Frame& frame) {
    if (c.dead) {
        return;
    }
    bool wasEmpty = c.out.empty();
    c.out.push_back(frame);
    c.queued += frame->size();
    if (wasEmpty) {
        Flush(c);
    }
    // Checked after the write attempt, so only what the socket did not take counts. A peer that
    // reads too slowly is cut off instead of using up memory.
    if (c.queued > m_limits.maxQueued) {
        c.dead = true;
    }
    // A sleeping poll does not know of the new output or the death. The I/O thread needs no
    // signal, as it rebuilds its poll list each turn.
    if ((c.dead || !c.out.empty()) && !OnIoThread() && m_wakeup.IsValid()) {
        m_wakeup.Signal();
    }
}

// Writes until the queue is empty or the socket is full. If 60 of a frame's 100 bytes go out,
// outOffset becomes 60 and queued falls by 60; the next call goes on at byte 60, and the frame is
// popped when its last byte has left.
void NetSession::Flush(Connection& c) {
    while (!c.out.empty() && !c.dead) {
        const std::string& front = *c.out.front();
        std::size_t sent = 0;
        NetSocket::Io io =
            c.socket.Write(front.data() + c.outOffset, front.size() - c.outOffset, sent);
        c.outOffset += sent;
        c.queued -= sent;
        if (io == NetSocket::Io::kClosed) {
            c.dead = true;
            return;
        }
        if (io == NetSocket::Io::kWouldBlock) {
            return;
        }
        c.out.pop_front();
        c.outOffset = 0;
        c.lastSent = Now();
    }
}

void NetSession::Deliver(NetMessage message) {
    if (m_stopping) {
        return;
    }
    // Only the first message into an empty queue raises the notification; later ones are found by
    // the same round of Receive calls.
    if (m_arrived.empty()) {
        m_notifyPending = true;
    }
    m_arrived.push_back(std::move(message));
}

void NetSession::DeliverEvent(std::uint32_t type, const Connection& about) {
    NetMessage message;
    message.to = m_localId;
    message.systemType = type;
    message.player = about.id;
    message.playerName = about.name;
    Deliver(std::move(message));
}

// Strangers are left out, as they must see WELCOME first. Enqueue only marks connections dead and
// never alters the list, so the loop stays valid.
void NetSession::Broadcast(const Frame& frame, const Connection* except) {
    for (auto& c : m_connections) {
        if (c->id != 0 && c.get() != except) {
            Enqueue(*c, frame);
        }
    }
}

NetSession::Connection* NetSession::FindPlayer(std::uint32_t id) {
    for (auto& c : m_connections) {
        // Every stranger has id 0, so it must not match one.
        if (c->id == id && id != 0 && !c->dead) {
            return c.get();
        }
    }
    return nullptr;
}

// Last work of the I/O thread. Send and Deliver already refuse because m_stopping is set, so the
// queues only shrink once the goodbyes are in.
void NetSession::Stop() {
    std::uint64_t deadline = NetNow() + kFlushOnCloseMs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Frame bye = MakeFrame(NetFrameKind::kBye, {});
        for (auto& c : m_connections) {
            if (c->id != 0 && !c->dead) {
                Enqueue(*c, bye);
            }
        }
    }
    // The goodbyes leave, behind whatever was still queued, while the peers read.
    for (;;) {
        std::vector<pollfd> polls;
        std::vector<Connection*> polled;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto& c : m_connections) {
                if (!c->dead && !c->out.empty()) {
                    polls.push_back({c->socket.GetFd(), POLLOUT, 0});
                    polled.push_back(c.get());
                }
            }
        }
        std::uint64_t now = NetNow();
        if (polls.empty() || now >= deadline) {
            break;
        }
        // After a timeout or an interruption the list is built again, and the deadline check above
        // ends the loop.
        if (poll(polls.data(), polls.size(), static_cast<int>(deadline - now)) <= 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if ((polls[i].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
                Flush(*polled[i]);
                if ((polls[i].revents & (POLLERR | POLLHUP)) != 0) {
                    // Marked after the flush, so that the loop stops waiting for a peer that is
                    // gone.
                    polled[i]->dead = true;
                }
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& c : m_connections) {
        // Ends the outgoing stream of each connection; Close destroys the connections after
        // joining this thread.
        c->socket.ShutdownWrite();
    }
}

}  // namespace platform
