// Network links on 127.0.0.1: the receive thread's posts, the dialogs' lists and the lobby file.
#include "net/NetLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/services/LobbySettings.h"
#include "tests/engine/ScratchFolder.h"

using platform::NetMessage;

namespace {

// Real links talk over loopback while the test plays the game's frame. The host link belongs to a
// window: its arrivals are posted there, and the window drains the link when the test pumps the
// application. Callers have no window and are polled with Receive. Arrivals come from other
// threads at their own pace, so the tests wait for a condition instead of assuming a delay. The
// port is picked by the system and passed on to the callers, and the lobby test does so through
// its files.
constexpr auto kPatience = std::chrono::seconds(20);

// Port 0 lets the system choose a free port, so test runs side by side do not collide. The number
// in use is known only afterwards, through GetLocalPort.
platform::NetLimits AnyPort() {
    platform::NetLimits limits;
    limits.port = 0;
    return limits;
}

// Drains its link at every kNetMessage, as the game's frame does.
class Owner : public platform::Window {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // kNetMessage is pumped.
    CNetLink* link = nullptr;
    // Counts deliveries, not records: three messages drained after one post add 1 here and 3 to
    // `received`.
    int posts = 0;
    std::vector<NetMessage> received;

    bool Make() { return Create({"Owner", {0, 0, 100, 100}, platform::kStyleVisible, nullptr, 0}); }

protected:
    std::int64_t OnMessage(const platform::Message& m) override {
        if (m.id == kNetMessage) {
            ++posts;
            NetMessage record;
            // One post may stand for several records, so the link is emptied here; taking a single
            // record would leave the rest waiting with no post to announce them.
            while (link->Receive(record)) {
                received.push_back(record);
            }
        }
        return 0;
    }
};

// Runs `pump` until `done` holds; false when it never did.
bool WaitFor(const std::function<bool()>& done, const std::function<void()>& pump = {}) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the deadline and the pump, so one that already holds returns
    // at once, without pumping or sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // The default pump is empty, and calling an empty std::function throws.
        if (pump) {
            pump();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The next message a link without an owner holds.
bool NextRecord(CNetLink& link, NetMessage& out) {
    // The condition itself takes the record out of the link. WaitFor stops at the first success,
    // so exactly one record is consumed and later ones stay for the next call.
    return WaitFor([&] { return link.Receive(out); });
}

class NetLinkTest : public ::testing::Test {
protected:
    // The order is fixed: the window needs the running application, and the host link needs the
    // window's handle for its posts.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_app.Start(std::make_unique<platform::HeadlessBackend>(), &error)) << error;
        ASSERT_TRUE(owner.Make());
        host = std::make_unique<CNetLink>(owner.GetHandle(), kApplicationGuid, AnyPort());
        owner.link = host.get();
        ASSERT_TRUE(host->Create());
    }
    // Callers close before the host they are joined to. Links a test never made are skipped, and a
    // host that the test closed itself is closed a second time here.
    void TearDown() override {
        for (auto* link : {&a, &b, &host}) {
            if (*link) {
                (*link)->Close();
            }
        }
    }

    void HostOnThisComputer() {
        std::vector<CNetConnection> connections;
        ASSERT_TRUE(host->EnumConnections(connections));
        ASSERT_EQ(connections.size(), 2u);
        EXPECT_EQ(connections[0].GetName(), "TCP/IP, this computer only");
        EXPECT_EQ(connections[1].GetName(), "TCP/IP, local network");
        ASSERT_TRUE(host->Host("Battle", "Host", connections[0]));
    }
    // A caller without an owner, joined through the lists its dialogs would show.
    std::unique_ptr<CNetLink> Caller(const char* name) {
        // Checks here are EXPECT or ADD_FAILURE because ASSERT cannot be used in a function that
        // returns a value; the link is returned even when the join failed.
        auto link =
            std::make_unique<CNetLink>(platform::WindowHandle{}, kApplicationGuid, AnyPort());
        EXPECT_TRUE(link->Create());
        std::vector<CNetConnection> connections;
        EXPECT_TRUE(link->EnumConnections(connections));
        CNetConnection here = connections.at(0);
        // The listed connection does not know the port the system gave the host, so it is filled
        // in before sessions are looked for.
        here.SetPort(host->GetLocalPort());
        std::vector<CNetSessionInfo> sessions;
        EXPECT_TRUE(link->EnumSessions(here, sessions));
        EXPECT_EQ(sessions.size(), 1u);
        if (sessions.empty() || !link->Join(name, sessions[0])) {
            ADD_FAILURE() << name << " could not join";
        }
        return link;
    }
    void Pump() { m_app.ProcessPending(); }

    // Members are destroyed in reverse order, so the links go before the window they post to, and
    // the window before the application.
    platform::Application m_app;
    Owner owner;
    std::unique_ptr<CNetLink> host;
    std::unique_ptr<CNetLink> a;
    std::unique_ptr<CNetLink> b;
};

}  // namespace

TEST_F(NetLinkTest, ThreeMessagesThatArriveBeforeTheOwnerRunsAreDrainedAfterOnePost) {
    HostOnThisComputer();
    a = Caller("Anna");
    b = Caller("Bert");
    EXPECT_EQ(a->GetLocalId(), 2u);
    EXPECT_EQ(a->GetHostId(), 1u);
    EXPECT_FALSE(a->IsHost());
    EXPECT_TRUE(host->IsHost());
    EXPECT_EQ(a->GetPlayerName(), "Anna");
    // Both arrivals have to be drained before the counters are cleared, or their posts would be
    // counted with those of the three messages.
    ASSERT_TRUE(WaitFor([&] { return owner.received.size() == 2; }, [&] { Pump(); }));
    EXPECT_EQ(owner.received[0].systemType, platform::kNetPlayerCreated);
    EXPECT_EQ(owner.received[1].playerName, "Bert");
    owner.posts = 0;
    owner.received.clear();

    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(a->Send(0, text));
    }
    // The host takes a message in before it relays it: once Bert has the third, so has the host.
    NetMessage record;
    // Nothing is pumped in this loop, so the owner cannot drain in between and all three messages
    // pile up behind its post.
    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(NextRecord(*b, record));
        EXPECT_EQ(record.data, text);
        EXPECT_EQ(record.from, 2u);
    }
    ASSERT_TRUE(WaitFor([&] { return owner.posts > 0; }, [&] { Pump(); }));
    // Gives a surplus post the chance to be delivered; without it, the count of 1 could merely
    // mean that the second had not been handled yet.
    Pump();
    EXPECT_EQ(owner.posts, 1);
    ASSERT_EQ(owner.received.size(), 3u);
    EXPECT_EQ(owner.received[2].data, "three");
}

TEST_F(NetLinkTest, AClosedLinkAnswersFalseAndPostsNothingMore) {
    HostOnThisComputer();
    a = Caller("Anna");
    ASSERT_TRUE(WaitFor([&] { return owner.received.size() == 1; }, [&] { Pump(); }));
    host->Close();
    // Read after Close and compared after a pump, so a post still waiting in the queue would show
    // as well as a new one.
    int posts = owner.posts;
    // The answer is ignored, because Anna's link may or may not have noticed the closing yet. Her
    // session-lost record below proves that it has.
    a->Send(0, "late");
    NetMessage record;
    ASSERT_TRUE(NextRecord(*a, record));
    EXPECT_EQ(record.systemType, platform::kNetSessionLost);
    Pump();
    EXPECT_EQ(owner.posts, posts);
    EXPECT_FALSE(host->Send(0, "after close"));
    EXPECT_FALSE(host->Receive(record));
    EXPECT_EQ(host->GetPlayerName(), "");
    // Closing is final: the same link object cannot be created again.
    EXPECT_FALSE(host->Create());
    std::vector<CNetConnection> connections;
    EXPECT_FALSE(host->EnumConnections(connections));
}

TEST_F(NetLinkTest, TheLobbyFileSaysWhetherAndHowToConnect) {
    const std::filesystem::path folder = fixture::ScratchFolder("netlink");
    auto file = [&](const std::string& name, const std::string& text) {
        std::string path = (folder / name).string();
        // The unnamed stream is destroyed at the end of this statement, which writes the text out
        // and closes the file before its path is used.
        std::ofstream(path) << text;
        return path;
    };
    struct Row {
        const char* what;
        std::string path;  // empty: the variable is unset
        CNetLink::LobbyStatus status;
        bool host;
    };
    std::string hostFile = file("host", "role host\nsession Lobby Battle\nplayer Hanna\n");
    // All rows use the one host link, so the failures come first and must leave it able to
    // connect. The host row is last because the callers below need its session running.
    std::vector<Row> rows = {
        {"not lobbied", "", CNetLink::LobbyStatus::kNotLobbied, false},
        {"malformed", file("bad", "role host\n"), CNetLink::LobbyStatus::kFailed, false},
        {"unreadable", (folder / "missing").string(), CNetLink::LobbyStatus::kFailed, false},
        {"host", hostFile, CNetLink::LobbyStatus::kConnected, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.path.empty()) {
            unsetenv(platform::LobbySettings::kVariable);
        } else {
            setenv(platform::LobbySettings::kVariable, row.path.c_str(), 1);
        }
        EXPECT_EQ(host->ConnectFromLobby(), row.status);
        EXPECT_EQ(host->IsHost(), row.host);
    }
    EXPECT_EQ(host->GetPlayerName(), "Hanna");
    // Known only now that the host row has opened the session, which is why the callers' files are
    // written in a second table.
    std::string port = std::to_string(host->GetLocalPort());
    std::vector<Row> callers = {
        {"another session's name",
         file("other", "role join\nport " + port + "\nsession Other\nplayer Bert\n"),
         CNetLink::LobbyStatus::kFailed, false},
        {"join", file("join", "role join\nport " + port + "\nsession Lobby Battle\nplayer Bert\n"),
         CNetLink::LobbyStatus::kConnected, false},
    };
    for (const Row& row : callers) {
        SCOPED_TRACE(row.what);
        setenv(platform::LobbySettings::kVariable, row.path.c_str(), 1);
        CNetLink caller(platform::WindowHandle{}, kApplicationGuid, AnyPort());
        ASSERT_TRUE(caller.Create());
        EXPECT_EQ(caller.ConnectFromLobby(), row.status);
        EXPECT_FALSE(caller.IsHost());
    }
    // The environment belongs to the whole process; left set, the variable would make a later test
    // look lobbied.
    unsetenv(platform::LobbySettings::kVariable);
    // This test has not pumped before, so the host's records are still waiting, even though the
    // caller that joined has already been destroyed.
    ASSERT_TRUE(WaitFor([&] { return !owner.received.empty(); }, [&] { Pump(); }));
    EXPECT_EQ(owner.received[0].systemType, platform::kNetPlayerCreated);
    EXPECT_EQ(owner.received[0].playerName, "Bert");
}
