// NetSocket: one owned non-blocking TCP socket (or wake-up descriptor) of a network session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Owns a file descriptor and closes it. Every socket it makes is non-blocking and close-on-exec;
// sending never raises a signal.
class NetSocket {
public:
    // What a read or write did.
    enum class Io { kDone, kWouldBlock, kClosed };

    NetSocket() = default;
    explicit NetSocket(int fd) : m_fd(fd) {}
    ~NetSocket() { Reset(); }
    NetSocket(NetSocket&& other) noexcept : m_fd(other.Release()) {}
    NetSocket& operator=(NetSocket&& other) noexcept;
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // A listening socket on `address` (dotted IPv4, "0.0.0.0" for every interface) and `port`
    // (0: any free port); on failure an invalid socket and the reason in `error`.
    static NetSocket Listen(const std::string& address, std::uint16_t port, std::string* error);
    // A connected socket, or an invalid one when `address` does not answer within `timeoutMs`.
    static NetSocket Connect(const std::string& address, std::uint16_t port, int timeoutMs,
                             std::string* error);
    // An eventfd for waking a poll loop.
    static NetSocket MakeWakeup();

    // The next waiting connection, or an invalid socket when none waits.
    NetSocket Accept() const;
    // Reads what is there into `buffer`; `got` is the count (kDone only when it is above 0).
    Io Read(char* buffer, std::size_t size, std::size_t& got) const;
    // Writes what the socket takes now; `sent` is the count.
    Io Write(const char* bytes, std::size_t size, std::size_t& sent) const;
    // No more writes: the peer reads the end of the stream after what was sent.
    void ShutdownWrite() const;
    // The wake-up descriptor: Signal from any thread, Drain on the polling thread.
    void Signal() const;
    void Drain() const;

    // The local port of a bound socket, or 0.
    std::uint16_t GetLocalPort() const;
    bool IsValid() const { return m_fd >= 0; }
    int GetFd() const { return m_fd; }
    void Reset();
    int Release();

private:
    int m_fd = -1;
};

// Waits until `socket` is readable or `deadlineMs` (steady clock) has passed; false on time-out.
bool WaitReadable(const NetSocket& socket, std::uint64_t deadlineMs);
// The steady clock in milliseconds, as the session's time-outs count.
std::uint64_t NetNow();

}  // namespace platform
