// Network sessions on 127.0.0.1 against a plain TCP connection: a 64-byte round trip, 10,000
// messages of 500 bytes, one message of 1 MB, and the same through the host's relay.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/NetSession.h"

namespace {

// Times loopback traffic over a raw socket pair and over NetSession, with matching message sizes
// and counts so that the figures can be set side by side. The round trips bounce 64 bytes off an
// echo thread, while the streams send a whole batch per iteration and end the iteration once the
// batch has arrived. A Player turns the session's notification hook into a blocking wait, built on
// a counter under a mutex. Connections are made before the timed loop, and helper threads are
// stopped and joined before the sockets or sessions they use go away.
constexpr platform::NetGuid kGuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kStreamCount = 10000;
constexpr std::size_t kStreamSize = 500;
constexpr std::size_t kBigSize = 1u << 20;

// A blocking TCP connection on 127.0.0.1, both ends: the baseline.
struct PlainPair {
    int a = -1;
    int b = -1;

    PlainPair() {
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the kernel for a free one; getsockname then writes the chosen port
        // back into `where`, which connect uses.
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        // Without the pair every figure would time failing calls: stop instead.
        if (bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
            std::perror("loopback listener");
            std::abort();
        }
        // One thread can do both ends: the kernel completes the handshake into the listen backlog,
        // so connect returns before accept is called.
        a = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(a, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
            std::perror("loopback connection");
            std::abort();
        }
        b = accept(listener, nullptr, nullptr);
        close(listener);
        // Without TCP_NODELAY the kernel may hold back a small write until earlier data is
        // acknowledged, and the figures would include that delay.
        int on = 1;
        setsockopt(a, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(b, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~PlainPair() {
        close(a);
        close(b);
    }
};

// send may take only part of the buffer, so the loop carries on from where it stopped: if 300 of
// 500 bytes are taken, the pointer moves on by 300 and 200 remain.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error; otherwise SIGPIPE would
        // end the process.
        ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Returns true only with all `size` bytes read. A recv of 0 means the peer has shut down its
// writing side, which is how the reader and echo threads learn to finish.
bool ReadAll(int fd, char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t n = recv(fd, bytes, size, 0);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A session whose arrivals a thread can wait for.
class Player {
public:
    Player() : session(kGuid, Limits(), [this] { Notified(); }) {}
    // The session's thread calls the hook until it is closed, and the hook's members go first.
    ~Player() { session.Close(); }

    static platform::NetLimits Limits() {
        platform::NetLimits limits;
        // Port 0 leaves the choice to the system, so Join has to ask the host's session for its
        // port.
        limits.port = 0;
        return limits;
    }
    void Host() { session.Host("127.0.0.1", "Bench", "Host", nullptr); }
    void Join(const Player& host) {
        session.Join("127.0.0.1", host.session.GetLocalPort(), host.session.GetInstance(), "Caller",
                     nullptr);
    }
    // The next DATA message; events are skipped.
    bool Next(platform::NetMessage& out) {
        for (;;) {
            // The count is read before the queue is drained. If it is 4 here and a message arrives
            // after the last empty Receive, it becomes 5 and the wait below returns at once; read
            // after the drain, that arrival could be slept through.
            std::uint64_t seen = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                seen = m_notified;
            }
            while (session.Receive(out)) {
                if (out.systemType == 0) {
                    return true;
                }
            }
            // Asked only once the queue is empty, so messages received before a close are still
            // handed out.
            if (!session.IsOpen()) {
                return false;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate also absorbs spurious wake-ups, and several notifications may collapse
            // into one pass because the drain takes everything queued.
            m_wake.wait(lock, [&] { return m_notified != seen; });
        }
    }

    platform::NetSession session;

private:
    void Notified() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_notified;
        }
        // Notifying after the lock is released spares the woken thread a wait for the mutex. One
        // wake-up is enough because a single thread at a time calls Next on a given Player.
        m_wake.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint64_t m_notified = 0;
};

void BM_PlainRoundTrip64(benchmark::State& state) {
    PlainPair pair;
    std::thread echo([&] {
        char buffer[64];
        while (ReadAll(pair.b, buffer, sizeof buffer) && WriteAll(pair.b, buffer, sizeof buffer)) {
        }
    });
    char buffer[64] = {};
    for (auto _ : state) {
        WriteAll(pair.a, buffer, sizeof buffer);
        ReadAll(pair.a, buffer, sizeof buffer);
    }
    // Half-closing this end makes the echo thread's ReadAll return false; without it the join
    // would never return.
    shutdown(pair.a, SHUT_WR);
    echo.join();
}
BENCHMARK(BM_PlainRoundTrip64)->UseRealTime();

void BM_SessionRoundTrip64(benchmark::State& state) {
    Player host;
    host.Host();
    Player caller;
    caller.Join(host);
    std::thread echo([&] {
        platform::NetMessage m;
        // The 64-byte payload of 'm's can't be mistaken for "stop", so the loop ends only on the
        // closing message or a closed session.
        while (host.Next(m) && m.data != "stop") {
            host.session.Send(m.from, m.data);
        }
    });
    std::string message(64, 'm');
    platform::NetMessage reply;
    for (auto _ : state) {
        caller.session.Send(platform::NetSession::kHostId, message);
        caller.Next(reply);
    }
    caller.session.Send(platform::NetSession::kHostId, "stop");
    echo.join();
}
BENCHMARK(BM_SessionRoundTrip64)->UseRealTime();

// The bench thread writes, as a sender's user-interface thread would; a reader thread that
// lives as long as the pair takes the bytes and says when an iteration's have all come.
void PlainStream(benchmark::State& state, int count, std::size_t size) {
    PlainPair pair;
    std::string message(size, 'p');
    // The reader counts bytes, not messages: 10,000 messages of 500 bytes make one read target of
    // 5,000,000, however TCP splits them.
    std::size_t total = size * static_cast<std::size_t>(count);
    std::mutex mutex;
    std::condition_variable done;
    std::uint64_t finished = 0;
    std::thread reader([&] {
        std::string buffer(total, '\0');
        while (ReadAll(pair.b, buffer.data(), buffer.size())) {
            std::lock_guard<std::mutex> lock(mutex);
            ++finished;
            done.notify_one();
        }
    });
    std::uint64_t started = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            WriteAll(pair.a, message.data(), message.size());
        }
        ++started;
        std::unique_lock<std::mutex> lock(mutex);
        // Equality is enough because the next batch isn't written until this one is counted, so
        // `finished` never runs ahead of `started`.
        done.wait(lock, [&] { return finished == started; });
    }
    shutdown(pair.a, SHUT_WR);
    reader.join();
    state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
}

// `relay`: a second caller receives through the host; else the host itself.
void SessionStream(benchmark::State& state, int count, std::size_t size, bool relay) {
    Player host;
    host.Host();
    Player sender;
    sender.Join(host);
    Player other;
    if (relay) {
        other.Join(host);
    }
    Player& receiver = relay ? other : host;
    // Read after Join, since the receiver's id belongs to its joined session.
    std::uint32_t to = relay ? other.session.GetLocalId() : platform::NetSession::kHostId;
    std::string message(size, 's');
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            sender.session.Send(to, message);
        }
        platform::NetMessage m;
        // The batch is received on the same thread that sent it, one Next per message; events
        // don't use up a turn because Next skips them.
        for (int i = 0; i < count; ++i) {
            receiver.Next(m);
        }
    }
    // Payload is counted once even with the relay, where each message travels to the host and then
    // on to the second caller.
    state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
}

void BM_PlainStream500(benchmark::State& state) {
    PlainStream(state, kStreamCount, kStreamSize);
}
void BM_SessionStream500(benchmark::State& state) {
    SessionStream(state, kStreamCount, kStreamSize, false);
}
void BM_RelayStream500(benchmark::State& state) {
    SessionStream(state, kStreamCount, kStreamSize, true);
}
void BM_PlainOneMegabyte(benchmark::State& state) {
    PlainStream(state, 1, kBigSize);
}
void BM_SessionOneMegabyte(benchmark::State& state) {
    SessionStream(state, 1, kBigSize, false);
}
void BM_RelayOneMegabyte(benchmark::State& state) {
    SessionStream(state, 1, kBigSize, true);
}
// Real time is used because much of the work is done on other threads, which the bench thread's
// own CPU time would leave out.
BENCHMARK(BM_PlainStream500)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionStream500)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayStream500)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOneMegabyte)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionOneMegabyte)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayOneMegabyte)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
