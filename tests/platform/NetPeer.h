// A session with a notify hook a test can wait on, and the limits the loopback tests use.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/services/NetSession.h"

namespace nettest {

inline constexpr platform::NetGuid kGuid = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                                            0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x01};
// Long enough for a loaded machine; every wait below ends by this.
inline constexpr auto kPatience = std::chrono::seconds(20);

inline platform::NetLimits LoopbackLimits() {
    platform::NetLimits limits;
    limits.port = 0;
    return limits;
}

class Peer {
public:
    explicit Peer(const platform::NetLimits& limits = LoopbackLimits())
        : session(kGuid, limits, [this] { Notified(); }) {}
    // The session's thread calls the hook until it is closed, and the hook's members go first.
    ~Peer() { session.Close(); }

    bool Host(const std::string& name = "Host") {
        std::string error;
        bool ok = session.Host("127.0.0.1", "Battle", name, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    bool Join(const Peer& host, const std::string& name) {
        std::string error;
        bool ok = session.Join("127.0.0.1", host.session.GetLocalPort(), host.session.GetInstance(),
                               name, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // The next message, waiting for the hook; false when none came in time.
    bool Next(platform::NetMessage& out) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            int seen = HookRuns();
            if (session.Receive(out)) {
                return true;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_wake.wait_until(lock, deadline, [&] { return m_notified != seen; })) {
                lock.unlock();
                return session.Receive(out);
            }
        }
    }
    // The next message, which must be DATA; its text, or "" with a failure.
    std::string NextData() {
        platform::NetMessage m;
        if (!Next(m)) {
            ADD_FAILURE() << "no message arrived";
            return {};
        }
        EXPECT_EQ(m.systemType, 0u) << "a system event where DATA was due";
        return m.data;
    }
    // Waits until the hook has run at least once; false when it did not in time.
    bool WaitForHook() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_wake.wait_until(lock, std::chrono::steady_clock::now() + kPatience,
                                 [&] { return m_notified > 0; });
    }
    int HookRuns() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notified;
    }

    platform::NetSession session;

private:
    void Notified() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_notified;
        }
        m_wake.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_notified = 0;
};

}  // namespace nettest
