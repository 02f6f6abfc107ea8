// A raw socket against a host: every broken rule costs that connection only, and a caller that
// breaks off or falls silent is announced as gone.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "NetPeer.h"
#include "platform/services/NetFrame.h"
#include "platform/services/NetSocket.h"

using namespace platform;
using nettest::Peer;

namespace {

// The times are short so that the rows which wait for the host to lose patience end well inside
// the 20 seconds of kPatience. The ping time goes fifteen times into the drop time, so keep it far
// smaller: Anna sends nothing while a row runs, and her connection has to outlive the stranger's.
NetLimits ShortLimits() {
    NetLimits limits = nettest::LoopbackLimits();
    limits.helloWithinMs = 1000;
    limits.pingAfterMs = 100;
    limits.dropAfterMs = 1500;
    limits.maxQueued = 1u << 20;
    return limits;
}

// Speaks bytes to the host with nothing of the session's own behaviour.
class RawClient {
public:
    bool Connect(const Peer& host) {
        std::string error;
        socket = NetSocket::Connect("127.0.0.1", host.session.GetLocalPort(), 5000, &error);
        EXPECT_TRUE(socket.IsValid()) << error;
        return socket.IsValid();
    }
    // A failed write is recorded but does not end the test, so a row still goes on to its own
    // check of what the host did.
    void Send(const std::string& bytes) {
        std::size_t sent = 0;
        EXPECT_EQ(socket.Write(bytes.data(), bytes.size(), sent), NetSocket::Io::kDone);
    }
    // The defaults give a greeting the host accepts, so a row that passes one other value breaks
    // exactly one rule. The name "Raw" is what the leaving test later expects in the destroyed
    // event.
    static std::string Hello(const Peer& host, NetGuid application = nettest::kGuid,
                             std::uint32_t version = kNetProtocolVersion) {
        NetHello hello{application, version, host.session.GetInstance(), "Raw"};
        return EncodeNetFrame(NetFrameKind::kHello, EncodeNetHello(hello));
    }
    // Reads until the host closes; false when it never does.
    bool WaitClosed() {
        std::uint64_t deadline = NetNow() + std::chrono::milliseconds(nettest::kPatience).count();
        char buffer[4096];
        // Whatever the host sends before it closes is read and thrown away. Only kClosed counts as
        // success; every other result goes round again until the deadline makes WaitReadable
        // answer false.
        while (WaitReadable(socket, deadline)) {
            std::size_t got = 0;
            if (socket.Read(buffer, sizeof buffer, got) == NetSocket::Io::kClosed) {
                return true;
            }
        }
        return false;
    }
    // The WELCOME after a good HELLO.
    bool Welcomed() {
        std::uint64_t deadline = NetNow() + std::chrono::milliseconds(nettest::kPatience).count();
        // The reader gathers the pieces, since a WELCOME may come in more than one read. The first
        // whole frame decides the answer, and a frame of another kind gives false. The reader is
        // local, so bytes read behind that frame are lost to later calls.
        NetFrameReader reader;
        char buffer[4096];
        while (WaitReadable(socket, deadline)) {
            std::size_t got = 0;
            if (socket.Read(buffer, sizeof buffer, got) == NetSocket::Io::kClosed) {
                return false;
            }
            reader.Feed(buffer, got);
            NetFrameKind kind{};
            std::string_view payload;
            if (reader.Next(kind, payload) == NetFrameReader::Result::kFrame) {
                return kind == NetFrameKind::kWelcome;
            }
        }
        return false;
    }

    NetSocket socket;
};

// Only the start of a frame: no payload follows, whatever length is announced. With a length over
// a cap the host has to judge by the number alone; with length 0, as for kBye and kPing, this is
// the whole frame.
std::string Header(std::uint32_t length, NetFrameKind kind) {
    std::string out;
    AppendNetWord(out, length);
    out.push_back(static_cast<char>(kind));
    return out;
}

// A host with one proper caller, who must not notice the stranger's fate.
class NetSessionRobustnessTest : public ::testing::Test {
protected:
    // Taking Anna's created event here leaves the host's queue empty, which ExpectSessionWorks
    // needs because NextData fails on a system event. The order of the calls also fixes the ids:
    // the host is 1, Anna 2, and the next one welcomed 3.
    void SetUp() override {
        ASSERT_TRUE(host.Host());
        ASSERT_TRUE(caller.Join(host, "Anna"));
        NetMessage m;
        ASSERT_TRUE(host.Next(m));
        ASSERT_EQ(m.systemType, kNetPlayerCreated);
    }

    // The session still carries messages both ways.
    void ExpectSessionWorks(const std::string& tag) {
        // Messages are taken in order, so an unexpected event about a stranger would come out
        // before the ping or the pong and fail NextData. The caller's queue must therefore hold
        // nothing either when this is called.
        ASSERT_TRUE(caller.session.Send(NetSession::kAll, "ping " + tag));
        EXPECT_EQ(host.NextData(), "ping " + tag);
        ASSERT_TRUE(host.session.Send(2, "pong " + tag));
        EXPECT_EQ(caller.NextData(), "pong " + tag);
    }

    // Members are destroyed in reverse order, so the caller closes its session while the host is
    // still there.
    Peer host{ShortLimits()};
    Peer caller{ShortLimits()};
};

}  // namespace

TEST_F(NetSessionRobustnessTest, EachBrokenRuleDropsThatConnectionOnly) {
    struct Row {
        const char* what;
        std::function<std::string(const Peer&)> bytes;
    };
    NetGuid otherProgram = nettest::kGuid;
    // Only the last byte differs, 0x01 becoming 0xFE, so a comparison that stops short of all
    // sixteen bytes would let this program in.
    otherProgram[15] ^= 0xFF;
    // Most rows send something the host can refuse on sight. "half a frame" and "no HELLO" send
    // nothing wrong, so only the one second allowed for a greeting can end them.
    const Row rows[] = {
        {"a length over the cap",
         [](const Peer&) { return Header(kNetMaxControl + 1, NetFrameKind::kHello); }},
        {"a data length over the cap",
         [](const Peer&) { return Header(8 + kNetMaxData + 1, NetFrameKind::kData); }},
        {"a wrong GUID", [&](const Peer& h) { return RawClient::Hello(h, otherProgram); }},
        {"a wrong version", [](const Peer& h) { return RawClient::Hello(h, nettest::kGuid, 2); }},
        {"garbage", [](const Peer&) { return std::string("GET / HTTP/1.0\r\n\r\n"); }},
        {"an unknown kind", [](const Peer&) { return Header(0, NetFrameKind{42}); }},
        {"DATA before HELLO", [](const Peer&) { return EncodeNetDataFrame(0, 0, "x"); }},
        {"half a frame", [](const Peer& h) { return RawClient::Hello(h).substr(0, 20); }},
        {"no HELLO", [](const Peer&) { return std::string(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RawClient raw;
        ASSERT_TRUE(raw.Connect(host));
        std::string bytes = row.bytes(host);
        if (!bytes.empty()) {
            raw.Send(bytes);
        }
        // The close comes first, so that the round trip after it shows a session that has already
        // dealt with the stranger.
        EXPECT_TRUE(raw.WaitClosed());
        ExpectSessionWorks(row.what);
    }
    // None of them ever became a player.
    NetMessage m;
    // Receive does not wait, and need not: an event ahead of the last ping or pong would have
    // failed there, so this looks only for something left behind them.
    EXPECT_FALSE(host.session.Receive(m));
    EXPECT_FALSE(caller.session.Receive(m));
}

TEST_F(NetSessionRobustnessTest, APlayerThatLeavesInAnyWayIsAnnouncedAsGone) {
    struct Row {
        const char* what;
        std::function<void(RawClient&, Peer&, std::uint32_t)> leave;
    };
    const Row rows[] = {
        {"says goodbye",
         [](RawClient& raw, Peer&, std::uint32_t) { raw.Send(Header(0, NetFrameKind::kBye)); }},
        {"breaks off", [](RawClient& raw, Peer&, std::uint32_t) { raw.socket.Reset(); }},
        {"falls silent", [](RawClient&, Peer&, std::uint32_t) {}},
        {"breaks the data cap",
         [](RawClient& raw, Peer&, std::uint32_t) {
             raw.Send(Header(8 + kNetMaxData + 1, NetFrameKind::kData));
         }},
        {"speaks as the host",
         [](RawClient& raw, Peer&, std::uint32_t) {
             raw.Send(EncodeNetFrame(NetFrameKind::kWelcome, EncodeNetWelcome(2, 1)));
         }},
        // It pings but reads nothing, so the host's queue for it outgrows its cap.
        {"stops reading",
         [](RawClient& raw, Peer& host, std::uint32_t id) {
             // The cap is 1 MiB, or 16 of these blocks, while 4096 of them make 256 MiB, more than
             // the socket's own buffers should hide. The loop normally ends when Send answers
             // false.
             std::string block(64 * 1024, 'b');
             int sent = 0;
             for (; sent < 4096 && host.session.Send(id, block); ++sent) {
                 // A ping goes out at block 0, 16, 32 and so on, so that the full queue and not
                 // the silence limit is what ends this connection.
                 if (sent % 16 == 0) {
                     raw.Send(Header(0, NetFrameKind::kPing));
                 }
             }
             EXPECT_LT(sent, 4096) << "the host went on queueing";
         }},
    };
    // Ids are not used again after a player leaves, so the six rows get 3 to 8. A new row needs no
    // change here, but each must have exactly one welcomed player.
    std::uint32_t id = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The socket lives until the end of the round. In the "falls silent" row it is thus still
        // open while the events are awaited, and only the host's drop time can bring them.
        RawClient raw;
        ASSERT_TRUE(raw.Connect(host));
        raw.Send(RawClient::Hello(host));
        ASSERT_TRUE(raw.Welcomed());
        // Both peers take the created event before the player leaves, so that the destroyed event
        // is the next thing in each queue.
        for (Peer* peer : {&host, &caller}) {
            NetMessage m;
            ASSERT_TRUE(peer->Next(m));
            EXPECT_EQ(m.systemType, kNetPlayerCreated);
            EXPECT_EQ(m.player, id);
        }
        row.leave(raw, host, id);
        for (Peer* peer : {&host, &caller}) {
            NetMessage m;
            ASSERT_TRUE(peer->Next(m));
            EXPECT_EQ(m.systemType, kNetPlayerDestroyed);
            EXPECT_EQ(m.player, id);
            EXPECT_EQ(m.playerName, "Raw");
        }
        ++id;
        ExpectSessionWorks(row.what);
    }
}

TEST(NetSessionCapTest, AFullSessionRefusesCallersAndIsNotListed) {
    NetLimits limits = nettest::LoopbackLimits();
    limits.maxCallers = 2;
    Peer host(limits);
    ASSERT_TRUE(host.Host());
    Peer a;
    Peer b;
    ASSERT_TRUE(a.Join(host, "Anna"));
    ASSERT_TRUE(b.Join(host, "Bert"));
    std::uint16_t port = host.session.GetLocalPort();
    EXPECT_TRUE(NetSession::Enumerate(nettest::kGuid, "127.0.0.1", port, limits).empty());
    NetSession third(nettest::kGuid, limits, {});
    std::string error;
    EXPECT_FALSE(third.Join("127.0.0.1", port, host.session.GetInstance(), "Cleo", &error));
    EXPECT_NE(error.find("full"), std::string::npos) << error;

    // A place that frees up can be taken again, under a new id.
    a.session.Close();
    NetMessage m;
    // The host's queue still holds the created events of Anna and Bert, which are skipped. Waiting
    // for the destroyed event also makes sure the place is free before the fourth caller tries to
    // join.
    do {
        ASSERT_TRUE(host.Next(m));
    } while (m.systemType != kNetPlayerDestroyed);
    NetSession fourth(nettest::kGuid, limits, {});
    ASSERT_TRUE(fourth.Join("127.0.0.1", port, host.session.GetInstance(), "Dora", &error))
        << error;
    // Anna had 2 and Bert 3. The refused caller used up no id, and Anna's is not given out again,
    // so Dora gets 4.
    EXPECT_EQ(fourth.GetLocalId(), 4u);
}

TEST(NetSessionFakeHostTest, MessagesRightBehindTheWelcomeAreToldOfAtOnce) {
    std::string error;
    NetSocket listener = NetSocket::Listen("127.0.0.1", 0, &error);
    ASSERT_TRUE(listener.IsValid()) << error;
    NetGuid instance{};
    // A host that answers in one write and then never speaks again, not even a ping.
    std::thread host([&] {
        std::uint64_t deadline = NetNow() + 20000;
        if (!WaitReadable(listener, deadline)) {
            return;
        }
        NetSocket caller = listener.Accept();
        NetFrameReader reader;
        char buffer[4096];
        NetFrameKind kind{};
        std::string_view payload;
        // The fake host waits for one whole frame and looks at neither its kind nor its contents,
        // so it would welcome any greeting.
        while (reader.Next(kind, payload) != NetFrameReader::Result::kFrame) {
            std::size_t got = 0;
            if (!WaitReadable(caller, deadline) ||
                caller.Read(buffer, sizeof buffer, got) == NetSocket::Io::kClosed) {
                return;
            }
            reader.Feed(buffer, got);
        }
        // Both frames go out in a single write, so the caller can find the DATA in the same read
        // that completes its WELCOME. Two writes would often miss that case.
        std::string answer = EncodeNetFrame(NetFrameKind::kWelcome, EncodeNetWelcome(2, 1)) +
                             EncodeNetDataFrame(1, 0, "right behind");
        std::size_t sent = 0;
        caller.Write(answer.data(), answer.size(), sent);
        WaitReadable(caller, deadline);  // until the caller says goodbye
    });
    // No ping of its own wakes the caller's thread before the test gives up.
    NetLimits patient = nettest::LoopbackLimits();
    // Ten minutes is far beyond the 20 seconds the test waits, so neither a ping nor a drop for
    // silence can stir the caller's thread and hide a missing hook call.
    patient.pingAfterMs = 600000;
    patient.dropAfterMs = 600000;
    Peer caller(patient);
    ASSERT_TRUE(caller.session.Join("127.0.0.1", listener.GetLocalPort(), instance, "Anna", &error))
        << error;
    // This must come before NextData, which tries Receive first and would find the message even if
    // the hook had never run.
    EXPECT_TRUE(caller.WaitForHook());
    EXPECT_EQ(caller.NextData(), "right behind");
    // The fake host's thread waits for the goodbye, so joining it before this close would hold the
    // test up until that thread's deadline.
    caller.session.Close();
    host.join();
}
