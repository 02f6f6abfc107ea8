// Connections that have not greeted: how long a host keeps them, whom a full house pushes out,
// and a flood of idle connections that must not keep a well-behaved caller out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "NetPeer.h"
#include "platform/services/NetFrame.h"
#include "platform/services/NetSocket.h"
#include "platform/testing/NetSessionDriver.h"

using namespace platform;

namespace {

std::string Hello(const std::string& name) {
    NetHello hello{NetSessionDriver::kApplication, kNetProtocolVersion, NetSessionDriver::kInstance,
                   name};
    return EncodeNetFrame(NetFrameKind::kHello, EncodeNetHello(hello));
}

NetLimits DrivenLimits(int strangers) {
    NetLimits limits;
    limits.maxStrangers = strangers;
    return limits;
}

}  // namespace

TEST(NetSessionStrangersTest, AStrangerStaysWhileItSpeaksAndNoLongerThanAGreetingTakes) {
    NetSessionDriver host(DrivenLimits(32));
    const std::string hello = Hello("Anna");
    int silent = 0;
    int slow = 0;
    int drip = 0;
    ASSERT_TRUE(host.Connect(silent));
    ASSERT_TRUE(host.Connect(slow, hello.substr(0, 10)));
    ASSERT_TRUE(host.Connect(drip));
    // The rest of the greeting 1.9 seconds after its start, as on a slow link: welcomed.
    host.Step(1900);
    host.Write(slow, hello.substr(10));
    host.Write(drip, hello.substr(0, 1));
    host.Step(99);
    EXPECT_EQ(host.CountPlayers(), 1);
    EXPECT_FALSE(host.IsClosed(slow));
    EXPECT_FALSE(host.IsClosed(silent));
    host.Step(1);
    EXPECT_TRUE(host.IsClosed(silent)) << "silent for two seconds";
    // A byte every 1.9 seconds is no greeting: five seconds is all one may take.
    host.Step(1800);
    host.Write(drip, hello.substr(1, 1));
    host.Step(1199);
    EXPECT_FALSE(host.IsClosed(drip));
    host.Step(1);
    EXPECT_TRUE(host.IsClosed(drip));
    EXPECT_EQ(host.CountStrangers(), 0);
}

TEST(NetSessionStrangersTest, AFullHousePushesOutTheStrangerSilentTheLongest) {
    NetSessionDriver host(DrivenLimits(4));
    std::vector<int> idle(3);
    for (int& index : idle) {
        ASSERT_TRUE(host.Connect(index));
        host.Step(10);
    }
    // The fourth has begun to speak since.
    int speaking = 0;
    ASSERT_TRUE(host.Connect(speaking));
    host.Step(10);
    host.Write(speaking, Hello("Anna").substr(0, 5));
    host.Step(10);
    int newcomer = 0;
    ASSERT_TRUE(host.Connect(newcomer));
    host.Step();
    EXPECT_TRUE(host.IsClosed(idle[0]));
    EXPECT_FALSE(host.IsClosed(idle[1]));
    EXPECT_FALSE(host.IsClosed(speaking));
    EXPECT_FALSE(host.IsClosed(newcomer));
    EXPECT_EQ(host.CountStrangers(), 4);
    // The next ones take the places of the silent ones, in their order, then of the speaker.
    int next = 0;
    ASSERT_TRUE(host.Connect(next));
    host.Step();
    EXPECT_TRUE(host.IsClosed(idle[1]));
    EXPECT_FALSE(host.IsClosed(speaking));
}

TEST(NetSessionStrangersTest, ACallerWhoGreetsAtOnceIsHeardBeforeLaterArrivals) {
    NetSessionDriver host(DrivenLimits(4));
    for (int i = 0; i < 4; ++i) {
        int index = 0;
        ASSERT_TRUE(host.Connect(index));
    }
    int anna = 0;
    ASSERT_TRUE(host.Connect(anna, Hello("Anna")));
    for (int i = 0; i < 20; ++i) {
        int index = 0;
        ASSERT_TRUE(host.Connect(index));
    }
    host.Step();
    EXPECT_EQ(host.CountPlayers(), 1);
    EXPECT_EQ(host.CountStrangers(), 4);
    NetFrameReader reader;
    const std::string answer = host.Read(anna);
    reader.Feed(answer.data(), answer.size());
    NetFrameKind kind{};
    std::string_view payload;
    ASSERT_EQ(reader.Next(kind, payload), NetFrameReader::Result::kFrame);
    EXPECT_EQ(kind, NetFrameKind::kWelcome);
}

// Real sockets: a flood of idle connections, reopened as soon as the host drops them, while
// callers enumerate and greet as the game does. Every one of them gets in.
TEST(NetSessionFloodTest, IdleConnectionsKeepNoWellBehavedCallerOut) {
    nettest::Peer host;
    ASSERT_TRUE(host.Host());
    const std::uint16_t port = host.session.GetLocalPort();
    std::atomic<bool> stop{false};
    std::atomic<int> opened{0};
    std::thread flood([&] {
        std::vector<NetSocket> held(500);
        while (!stop) {
            for (NetSocket& socket : held) {
                if (stop) {
                    break;
                }
                char byte = 0;
                std::size_t got = 0;
                if (socket.IsValid() && socket.Read(&byte, 1, got) != NetSocket::Io::kClosed) {
                    continue;
                }
                socket = NetSocket::Connect("127.0.0.1", port, 2000, nullptr);
                opened += socket.IsValid();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + nettest::kPatience;
    while (opened < 500 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(opened, 500);
    const NetLimits limits = nettest::LoopbackLimits();
    std::vector<std::unique_ptr<nettest::Peer>> callers;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::vector<NetSessionEntry> found =
            NetSession::Enumerate(nettest::kGuid, "127.0.0.1", port, limits);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].instance, host.session.GetInstance());
        callers.push_back(std::make_unique<nettest::Peer>());
        ASSERT_TRUE(callers.back()->Join(host, "Caller " + std::to_string(i)));
    }
    stop = true;
    flood.join();
    // They are players of the session, and it carries their messages.
    for (std::size_t i = 0; i < callers.size(); ++i) {
        ASSERT_TRUE(callers[i]->session.Send(NetSession::kHostId, "here " + std::to_string(i)));
    }
    std::vector<std::string> heard;
    while (heard.size() < callers.size()) {
        NetMessage m;
        ASSERT_TRUE(host.Next(m));
        if (m.systemType == 0) {
            heard.push_back(m.data);
        }
    }
    EXPECT_EQ(heard.size(), callers.size());
}
