// Sessions on 127.0.0.1: a host and callers exchanging messages and events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "NetPeer.h"
#include "platform/services/NetSession.h"

using namespace platform;
using nettest::Peer;

namespace {

// Bytes below 32 and bytes of no whole UTF-8 character become blanks; UTF-8 passes unchanged.
const std::string kBertAsTyped = "B\xC3\xA9rt\tX\xFF\xC3";
// Each bad byte gives one blank, so both names are nine bytes long. The tab becomes the blank
// before X; 0xFF and the final 0xC3, a lead byte with nothing after it, become the two at the end.
const std::string kBert = "B\xC3\xA9rt X  ";

// A message that must arrive next, after anything the test expects not to arrive.
void ExpectNextData(Peer& peer, const std::string& text, std::uint32_t from) {
    NetMessage m;
    // ASSERT leaves only this helper, not the test that called it, but it keeps the checks below
    // from judging a message that never came.
    ASSERT_TRUE(peer.Next(m)) << "waiting for " << text;
    EXPECT_EQ(m.systemType, 0u);
    EXPECT_EQ(m.data, text);
    EXPECT_EQ(m.from, from);
}

// Events carry 0 as their sender, which no player has because ids start at 1. A lost session names
// no player, so its event is expected with player 0 and an empty name.
void ExpectNextEvent(Peer& peer, std::uint32_t type, std::uint32_t player,
                     const std::string& name) {
    NetMessage m;
    ASSERT_TRUE(peer.Next(m)) << "waiting for event " << type;
    EXPECT_EQ(m.from, 0u);
    EXPECT_EQ(m.systemType, type);
    EXPECT_EQ(m.player, player);
    EXPECT_EQ(m.playerName, name);
}

// A host and two callers, A and B, in that order.
class NetSessionTest : public ::testing::Test {
protected:
    // The created events are left in the queues, and a test that reads must take them first: two
    // at the host, one at A for Bert, and none at B, who came last.
    void SetUp() override {
        ASSERT_TRUE(host.Host());
        ASSERT_TRUE(a.Join(host, "Anna"));
        ASSERT_TRUE(b.Join(host, kBertAsTyped));
    }

    Peer host;
    Peer a;
    Peer b;
};

}  // namespace

TEST_F(NetSessionTest, IdsAreUniqueAndCreatedEventsPrecedeTheNewcomersData) {
    EXPECT_EQ(host.session.GetLocalId(), 1u);
    EXPECT_EQ(a.session.GetLocalId(), 2u);
    EXPECT_EQ(b.session.GetLocalId(), 3u);
    EXPECT_TRUE(host.session.IsHost());
    EXPECT_FALSE(a.session.IsHost());
    EXPECT_EQ(a.session.GetHostId(), 1u);
    ASSERT_TRUE(b.session.Send(NetSession::kAll, "hello from Bert"));

    ExpectNextEvent(host, kNetPlayerCreated, 2, "Anna");
    ExpectNextEvent(host, kNetPlayerCreated, 3, kBert);
    ExpectNextData(host, "hello from Bert", 3);
    // A was there before B: it hears of B before B's first message. B hears of nobody.
    ExpectNextEvent(a, kNetPlayerCreated, 3, kBert);
    ExpectNextData(a, "hello from Bert", 3);
    // The marker is the first thing B receives, which shows that B got neither an event for Anna
    // nor a copy of its own broadcast.
    ASSERT_TRUE(host.session.Send(NetSession::kAll, "marker"));
    ExpectNextData(b, "marker", 1);
}

TEST_F(NetSessionTest, BroadcastsSkipTheSenderAndUnicastsReachOnlyTheirTarget) {
    ASSERT_TRUE(a.session.Send(3, "A to B"));
    ASSERT_TRUE(host.session.Send(2, "host to A"));
    ASSERT_TRUE(b.session.Send(1, "B to host"));
    // Each sender's marker to all shows that nothing else was on its way to each receiver.
    ASSERT_TRUE(a.session.Send(NetSession::kAll, "A to all"));
    ASSERT_TRUE(b.session.Send(NetSession::kAll, "B to all"));

    ExpectNextEvent(host, kNetPlayerCreated, 2, "Anna");
    ExpectNextEvent(host, kNetPlayerCreated, 3, kBert);
    ExpectNextEvent(a, kNetPlayerCreated, 3, kBert);
    ExpectNextData(b, "A to B", 2);
    ExpectNextData(a, "host to A", 1);

    std::vector<std::string> seenByHost;
    // A and B send on separate connections, so "A to all" may land before, between or after B's
    // two messages. Taking it out leaves B's own order, which is fixed.
    while (seenByHost.size() < 3) {
        seenByHost.push_back(host.NextData());
    }
    std::erase(seenByHost, "A to all");
    EXPECT_EQ(seenByHost, (std::vector<std::string>{"B to host", "B to all"}));
    EXPECT_EQ(a.NextData(), "B to all");
    EXPECT_EQ(b.NextData(), "A to all");

    // These must answer false at once: the sender's own id, at the host and at a caller, and an id
    // that nobody has.
    EXPECT_FALSE(host.session.Send(1, "to myself"));
    EXPECT_FALSE(host.session.Send(9, "to nobody"));
    EXPECT_FALSE(a.session.Send(2, "to myself"));
}

TEST_F(NetSessionTest, EveryReceiverSeesTheHostsOneRelayOrder) {
    // Cleo only listens. A and B each miss their own broadcasts, so a third caller is needed to
    // have a list as complete as the host's.
    Peer c;
    ASSERT_TRUE(c.Join(host, "Cleo"));
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(a.session.Send(NetSession::kAll, "A" + std::to_string(i)));
        ASSERT_TRUE(b.session.Send(NetSession::kAll, "B" + std::to_string(i)));
    }
    // Anna, Bert and Cleo each left an event at the host. Cleo joined last and has none to clear,
    // so both lists below start with data.
    for (int created = 0; created < 3; ++created) {
        NetMessage m;
        ASSERT_TRUE(host.Next(m));
        ASSERT_EQ(m.systemType, kNetPlayerCreated);
    }
    std::vector<std::string> seenByHost;
    std::vector<std::string> seenByC;
    for (int i = 0; i < 100; ++i) {
        seenByHost.push_back(host.NextData());
        seenByC.push_back(c.NextData());
    }
    // How the A and B messages mix differs from run to run, so the two lists are compared with
    // each other and not with a fixed order.
    EXPECT_EQ(seenByHost, seenByC);
}

TEST_F(NetSessionTest, TenThousandMessagesArriveInOrderAndFourMegabytesWhole) {
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(a.session.Send(1, std::to_string(i)));
    }
    std::string big(4u << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte
        // 256 is 1792 + 1, which is 1 in a byte. A block put in the wrong place would therefore
        // show.
        big[i] = static_cast<char>(i * 7 + i / 251);
    }
    ASSERT_TRUE(a.session.Send(NetSession::kAll, big));

    ExpectNextEvent(host, kNetPlayerCreated, 2, "Anna");
    ExpectNextEvent(host, kNetPlayerCreated, 3, kBert);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(host.NextData(), std::to_string(i));
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(host.NextData() == big);
    ExpectNextEvent(a, kNetPlayerCreated, 3, kBert);
    // The numbers went to the host alone, so the large broadcast is the first message B sees.
    EXPECT_TRUE(b.NextData() == big);
}

TEST_F(NetSessionTest, ACallersGoodbyeReachesTheRestAndTheHostsCloseLosesTheSession) {
    ExpectNextEvent(host, kNetPlayerCreated, 2, "Anna");
    ExpectNextEvent(host, kNetPlayerCreated, 3, kBert);
    ExpectNextEvent(a, kNetPlayerCreated, 3, kBert);

    a.session.Close();
    // The host must have announced A's departure before the Send below, which could otherwise
    // still find A in the session.
    ExpectNextEvent(host, kNetPlayerDestroyed, 2, "Anna");
    ExpectNextEvent(b, kNetPlayerDestroyed, 2, "Anna");
    EXPECT_FALSE(host.session.Send(2, "to the departed"));

    host.session.Close();
    ExpectNextEvent(b, kNetSessionLost, 0, "");
    EXPECT_FALSE(b.session.IsOpen());
    EXPECT_FALSE(b.session.Send(NetSession::kAll, "anyone?"));
}

TEST_F(NetSessionTest, NoHookRunsAndEveryCallAnswersFalseAfterClose) {
    // The burst gives A's thread messages to take in while Close runs. The results do not matter
    // here.
    for (int i = 0; i < 200; ++i) {
        host.session.Send(2, std::string(1000, 'x'));
    }
    a.session.Close();
    // The count is read after Close has returned, so a hook run from then on would make it differ
    // in the later comparison.
    int runs = a.HookRuns();
    // The host keeps sending until it has heard that A left.
    ExpectNextEvent(host, kNetPlayerCreated, 2, "Anna");
    ExpectNextEvent(host, kNetPlayerCreated, 3, kBert);
    // The loop ends in one of two ways: Send answers false, or the destroyed event is received
    // first. The created events were taken above, so no other event should turn up here.
    while (host.session.Send(2, "more")) {
        NetMessage m;
        if (host.session.Receive(m)) {
            EXPECT_EQ(m.systemType, kNetPlayerDestroyed);
            break;
        }
    }
    EXPECT_EQ(a.HookRuns(), runs);
    NetMessage m;
    EXPECT_FALSE(a.session.Receive(m));
    EXPECT_FALSE(a.session.Send(1, "late"));
    EXPECT_FALSE(a.session.IsOpen());
    std::string error;
    EXPECT_FALSE(a.session.Host("127.0.0.1", "again", "Anna", &error));
}

TEST(NetSessionSetupTest, ASecondHostOnTheSamePortFails) {
    Peer first;
    ASSERT_TRUE(first.Host());
    NetLimits limits = nettest::LoopbackLimits();
    // The first host was given port 0 and got a free port from the system; its real number is what
    // makes the two collide.
    limits.port = first.session.GetLocalPort();
    NetSession second(nettest::kGuid, limits, {});
    std::string error;
    EXPECT_FALSE(second.Host("127.0.0.1", "Battle", "Other", &error));
    EXPECT_FALSE(error.empty());
}

TEST(NetSessionSetupTest, EnumerateFindsTheSessionOfThisProgramOnly) {
    Peer host;
    ASSERT_TRUE(host.Host());
    NetLimits limits = nettest::LoopbackLimits();
    std::uint16_t port = host.session.GetLocalPort();
    std::vector<NetSessionEntry> found =
        NetSession::Enumerate(nettest::kGuid, "127.0.0.1", port, limits);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Battle");
    EXPECT_EQ(found[0].instance, host.session.GetInstance());
    NetGuid other = nettest::kGuid;
    // The first byte goes from 0x10 to 0x11, a difference of one bit, and that must be enough to
    // hide the session.
    other[0] ^= 1;
    EXPECT_TRUE(NetSession::Enumerate(other, "127.0.0.1", port, limits).empty());

    // A wrong instance is refused with the host's reason.
    NetSession caller(nettest::kGuid, limits, {});
    std::string error;
    // The program's GUID is right this time and `other` stands in the place of the instance, so
    // only the instance can be the cause of the refusal.
    EXPECT_FALSE(caller.Join("127.0.0.1", port, other, "Anna", &error));
    EXPECT_NE(error.find("No such session"), std::string::npos) << error;

    host.session.Close();
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(NetSession::Enumerate(nettest::kGuid, "127.0.0.1", port, limits).empty());
    // The bound is loose, the enumeration time plus 20 seconds, so it catches a call that hangs on
    // a closed port without failing on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(limits.enumerateMs) + nettest::kPatience);
}

TEST(CleanNetNameTest, BytesOfNoWholeCharacterBecomeBlanksAndCharactersStay) {
    struct Row {
        const char* what;
        std::string name;
        std::string kept;
    };
    // This is one byte over the cap, which cuts between the two bytes of the last character. The
    // lead byte left alone becomes a blank, and the result is exactly kNetMaxName bytes long.
    const std::string longName = std::string(kNetMaxName - 1, 'a') + "\xC3\xA9";
    // Blanks are counted by bytes and not by characters: two for the overlong slash, three for the
    // surrogate. After an escape byte only that byte changes, and the printable "[2J" stays.
    const Row rows[] = {
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
        {"a written replacement character", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
        {"a lone continuation byte", "a\x80z", "a z"},
        {"a lead byte before a letter", "\xE2\x82z", "  z"},
        {"an overlong slash", "\xC0\xAF", "  "},
        {"a surrogate", "\xED\xA0\x80", "   "},
        {"a control character", "a\x1B[2J", "a [2J"},
        {"a character cut by the length cap", longName, std::string(kNetMaxName - 1, 'a') + " "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CleanNetName(row.name), row.kept);
    }
}
