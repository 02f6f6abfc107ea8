// NetSessionDriver: a session's state machine driven by hand, for tests and fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/NetSession.h"
#include "platform/services/NetSocket.h"

namespace platform {

// A host (or a caller joined to a host) with no listening socket and no thread: each
// connection is a socket pair whose far end the driver writes and reads, and time moves only
// when the driver says. One turn reads every connection, flushes, keeps alive and reaps, as the
// session's own loop does, so that a sequence of frames always has the same outcome.
class NetSessionDriver {
public:
    // A host of session kInstance, or a caller with id `callerId` whose connection 0 is the
    // host.
    explicit NetSessionDriver(const NetLimits& limits, std::uint32_t callerId = 0);
    ~NetSessionDriver();
    NetSessionDriver(const NetSessionDriver&) = delete;
    NetSessionDriver& operator=(const NetSessionDriver&) = delete;

    // The program the driven session belongs to, and the session's instance.
    static constexpr NetGuid kApplication = {0x5A, 0x17, 0x00, 0x42, 0x11, 0x22, 0x33, 0x44,
                                             0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    static constexpr NetGuid kInstance = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18,
                                          0x29, 0x3A, 0x4B, 0x5C, 0x6D, 0x7E, 0x8F, 0x90};

    NetSession& Session() { return *m_session; }
    // A connection that first writes `first` arrives at the host as its accept takes it (and
    // what it wrote is read); its index. False when no socket pair could be made.
    bool Connect(int& index, std::string_view first = {});
    // The far end of connection `index` writes, or closes.
    void Write(int index, std::string_view bytes);
    void Close(int index);
    // What the far end has received since the last call.
    std::string Read(int index);
    // The host has closed connection `index` (its far end reads the end of the stream).
    bool IsClosed(int index);
    // The clock moves on, then one turn.
    void Step(std::uint64_t advanceMs = 0);
    std::uint64_t Now() const { return m_now; }

    // Connections that have not greeted, and players, in the house now.
    int CountStrangers() const;
    int CountPlayers() const;
    int CountConnections() const { return static_cast<int>(m_far.size()); }

private:
    std::uint64_t m_now = 1000;
    std::unique_ptr<NetSession> m_session;
    std::vector<NetSocket> m_far;
};

}  // namespace platform
