/*
 * Wraps Linux TCP sockets and an eventfd behind one owning, move-only descriptor, so that a poll
 * loop can serve many peers without blocking on any of them. Connect and WaitReadable wait in poll
 * against a deadline on the NetNow clock; reads and writes return at once and report whether to go
 * on, wait or give up. Failed set-up steps return an invalid socket, and a descriptor already
 * opened is closed when its local owner goes out of scope.
 */
#include "platform/services/NetSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

bool MakeAddress(const std::string& address, std::uint16_t port, sockaddr_in& out) {
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    return inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

// Reads errno, so it must run straight after the failing call, before anything else can change it.
void SetError(std::string* error, const char* what) {
    if (error != nullptr) {
        *error = std::string(what) + ": " + std::strerror(errno);
    }
}

// A fresh socket for `address`:`port`, which `where` then holds.
NetSocket MakeTcp(const std::string& address, std::uint16_t port, sockaddr_in& where,
                  std::string* error) {
    if (!MakeAddress(address, port, where)) {
        if (error != nullptr) {
            *error = "Not an IPv4 address: " + address;
        }
        return {};
    }
    NetSocket s(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!s.IsValid()) {
        SetError(error, "socket");
    }
    return s;
}

// Messages are small and interactive: send each at once.
void SetNoDelay(const NetSocket& socket) {
    int on = 1;
    setsockopt(socket.GetFd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Turns a deadline into poll's relative wait: 0 once it has passed, which makes poll only look,
// and at most 60000 so that the value fits an int.
int PollTimeout(std::uint64_t deadlineMs) {
    std::uint64_t now = NetNow();
    return deadlineMs <= now ? 0
                             : static_cast<int>(std::min<std::uint64_t>(deadlineMs - now, 60000));
}

}  // namespace

NetSocket& NetSocket::operator=(NetSocket&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far, which would otherwise leak; the self-check above
        // keeps a self-move from closing the one being kept.
        Reset();
        m_fd = other.Release();
    }
    return *this;
}

NetSocket NetSocket::Listen(const std::string& address, std::uint16_t port, std::string* error) {
    sockaddr_in where{};
    NetSocket s = MakeTcp(address, port, where, error);
    if (!s.IsValid()) {
        return {};
    }
    // Lets a host start again at once on a port whose last session is still closing; a second
    // listener on the same port is refused all the same.
    int on = 1;
    setsockopt(s.GetFd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(s.GetFd(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        SetError(error, "bind");
        return {};
    }
    // Room for a burst of callers while the host takes the ones before them.
    if (listen(s.GetFd(), 128) != 0) {
        SetError(error, "listen");
        return {};
    }
    return s;
}

NetSocket NetSocket::Connect(const std::string& address, std::uint16_t port, int timeoutMs,
                             std::string* error) {
    sockaddr_in where{};
    NetSocket s = MakeTcp(address, port, where, error);
    if (!s.IsValid()) {
        return {};
    }
    if (connect(s.GetFd(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        // A non-blocking connect normally reports EINPROGRESS and finishes in the background; any
        // other error is final.
        if (errno != EINPROGRESS) {
            SetError(error, "connect");
            return {};
        }
        pollfd p{s.GetFd(), POLLOUT, 0};
        int ready = 0;
        // Fixed once before the loop, so a wait broken off by a signal resumes with the time left
        // instead of starting afresh.
        std::uint64_t deadline = NetNow() + static_cast<std::uint64_t>(timeoutMs);
        do {
            ready = poll(&p, 1, PollTimeout(deadline));
        } while (ready < 0 && errno == EINTR);
        int failure = 0;
        socklen_t length = sizeof failure;
        if (ready <= 0) {
            if (error != nullptr) {
                *error = "connect: no answer";
            }
            return {};
        }
        // A socket turns writable when its connection fails as well as when it succeeds; SO_ERROR
        // tells the two apart.
        if (getsockopt(s.GetFd(), SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0) {
            errno = failure;
            SetError(error, "connect");
            return {};
        }
    }
    SetNoDelay(s);
    return s;
}

NetSocket NetSocket::MakeWakeup() {
    return NetSocket(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
}

NetSocket NetSocket::Accept() const {
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so both flags
    // are asked for here.
    NetSocket s(accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (s.IsValid()) {
        SetNoDelay(s);
    }
    return s;
}

// `size` must be above 0: recv answers 0 for an empty buffer too, which would pass for the peer's
// end of stream.
NetSocket::Io NetSocket::Read(char* buffer, std::size_t size, std::size_t& got) const {
    got = 0;
    for (;;) {
        ssize_t n = recv(m_fd, buffer, size, 0);
        if (n > 0) {
            got = static_cast<std::size_t>(n);
            return Io::kDone;
        }
        if (n == 0) {
            return Io::kClosed;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK ? Io::kWouldBlock : Io::kClosed;
    }
}

// On kWouldBlock `sent` still counts what went out, and the caller must resume after it: if 600 of
// 1000 bytes fit, the next call starts at byte 600.
NetSocket::Io NetSocket::Write(const char* bytes, std::size_t size, std::size_t& sent) const {
    sent = 0;
    while (sent < size) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which ends the process by default.
        ssize_t n = send(m_fd, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Io::kWouldBlock;
        }
        return Io::kClosed;
    }
    return Io::kDone;
}

void NetSocket::ShutdownWrite() const {
    if (m_fd >= 0) {
        shutdown(m_fd, SHUT_WR);
    }
}

void NetSocket::Signal() const {
    std::uint64_t one = 1;
    ssize_t n = write(m_fd, &one, sizeof one);
    (void)n;  // a full counter already wakes the loop
}

// One read returns the whole counter and sets it to zero, so three signals before a drain cost one
// wake-up. With nothing signalled the read fails at once, as the descriptor is non-blocking.
void NetSocket::Drain() const {
    std::uint64_t count = 0;
    ssize_t n = read(m_fd, &count, sizeof count);
    (void)n;
}

std::uint16_t NetSocket::GetLocalPort() const {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        return 0;
    }
    return ntohs(where.sin_port);
}

void NetSocket::Reset() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

// The caller owns the returned descriptor and must close it; this object is left invalid, so its
// destructor does nothing.
int NetSocket::Release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

// Polls at least once even when the deadline has passed. With 90 seconds left, the first poll ends
// after 60 and the loop waits out the other 30. A hang-up or socket error also counts as readable,
// and the read that follows reports it.
bool WaitReadable(const NetSocket& socket, std::uint64_t deadlineMs) {
    for (;;) {
        pollfd p{socket.GetFd(), POLLIN, 0};
        int ready = poll(&p, 1, PollTimeout(deadlineMs));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 && NetNow() >= deadlineMs) {
            return false;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

std::uint64_t NetNow() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace platform
