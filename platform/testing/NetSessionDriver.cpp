/*
 * Runs a real NetSession on socket pairs and a hand-moved clock. The session owns the near end of
 * each pair and m_far keeps the far end, through which Write, Read and Close play the peer. Bytes
 * written to a far end wait in the socket until Step runs a turn, apart from those passed to
 * Connect, which are there before the accept.
 */
#include "platform/testing/NetSessionDriver.h"

#include <sys/socket.h>

namespace platform {

namespace {

bool MakePair(NetSocket& near, NetSocket& far) {
    int fds[2] = {-1, -1};
    // Non-blocking ends let Read and IsClosed stop when no bytes are waiting, instead of hanging
    // the test.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        return false;
    }
    near = NetSocket(fds[0]);
    far = NetSocket(fds[1]);
    return true;
}

}  // namespace

NetSessionDriver::NetSessionDriver(const NetLimits& limits, std::uint32_t callerId) {
    NetLimits own = limits;
    // Replaces the clock in the given limits, so the session reads the same time that Step moves.
    own.clock = [this] { return m_now; };
    m_session = std::make_unique<NetSession>(kApplication, own, std::function<void()>());
    NetSession& s = *m_session;
    s.m_sessionName = "Driven";
    s.m_playerName = callerId == 0 ? "Host" : "Caller";
    s.m_instance = kInstance;
    if (callerId == 0) {
        s.m_host = true;
        s.m_localId = NetSession::kHostId;
    } else {
        NetSocket near;
        NetSocket far;
        if (MakePair(near, far)) {
            m_far.push_back(std::move(far));
            s.AdoptHost(std::move(near), m_now);
        }
        s.m_host = false;
        s.m_localId = callerId;
    }
    std::lock_guard<std::mutex> lock(s.m_mutex);
    s.m_state = NetSession::State::kOpen;
}

NetSessionDriver::~NetSessionDriver() {
    m_session->Close();
}

bool NetSessionDriver::Connect(int& index, std::string_view first) {
    NetSession& s = *m_session;
    NetSocket near;
    NetSocket far;
    // A driven caller takes no further connections; it has only the one to its host.
    if (!s.m_host || !MakePair(near, far)) {
        return false;
    }
    // Entries are never removed from m_far, so an index stays good after its connection closes.
    index = static_cast<int>(m_far.size());
    m_far.push_back(std::move(far));
    Write(index, first);
    s.Accept(std::move(near), m_now);
    return true;
}

void NetSessionDriver::Write(int index, std::string_view bytes) {
    if (index < 0 || index >= static_cast<int>(m_far.size()) || !m_far[index].IsValid()) {
        return;
    }
    std::size_t sent = 0;
    // What the pair does not take now is lost, as bytes a peer never got to send.
    m_far[index].Write(bytes.data(), bytes.size(), sent);
}

void NetSessionDriver::Close(int index) {
    if (index >= 0 && index < static_cast<int>(m_far.size())) {
        m_far[index].Reset();
    }
}

std::string NetSessionDriver::Read(int index) {
    std::string got;
    if (index < 0 || index >= static_cast<int>(m_far.size()) || !m_far[index].IsValid()) {
        return got;
    }
    // Reads until nothing is waiting or the stream has ended; the result does not tell which.
    char buffer[4096];
    for (;;) {
        std::size_t n = 0;
        if (m_far[index].Read(buffer, sizeof buffer, n) != NetSocket::Io::kDone) {
            return got;
        }
        got.append(buffer, n);
    }
}

// Bytes waiting before the end of the stream are thrown away here, so call Read first if they
// matter. An unknown index, or a far end the driver closed itself, also counts as closed.
bool NetSessionDriver::IsClosed(int index) {
    if (index < 0 || index >= static_cast<int>(m_far.size()) || !m_far[index].IsValid()) {
        return true;
    }
    char buffer[4096];
    for (;;) {
        std::size_t n = 0;
        switch (m_far[index].Read(buffer, sizeof buffer, n)) {
            case NetSocket::Io::kClosed:
                return true;
            case NetSocket::Io::kWouldBlock:
                return false;
            case NetSocket::Io::kDone:
                break;
        }
    }
}

void NetSessionDriver::Step(std::uint64_t advanceMs) {
    // The time moves before the turn, so a timeout reached by this advance is seen in the same
    // step; 0 runs a turn at the same time.
    m_now += advanceMs;
    m_session->Turn(m_now);
}

int NetSessionDriver::CountStrangers() const {
    return m_session->CountLive(false);
}

int NetSessionDriver::CountPlayers() const {
    return m_session->CountLive(true);
}

}  // namespace platform
