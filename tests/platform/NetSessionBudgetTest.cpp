// Frames still arriving share one bound: callers that each hold back the last byte of a large
// frame cannot make the host keep more than it, and the room comes back once a frame is whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/NetFrame.h"
#include "platform/testing/NetSessionDriver.h"

using namespace platform;

namespace {

constexpr std::size_t kMiB = 1u << 20;

std::string Hello(const std::string& name) {
    NetHello hello{NetSessionDriver::kApplication, kNetProtocolVersion, NetSessionDriver::kInstance,
                   name};
    return EncodeNetFrame(NetFrameKind::kHello, EncodeNetHello(hello));
}

// Writes in pieces the socket pair always takes whole, with a turn of the host after each.
void WriteInPieces(NetSessionDriver& host, int index, std::string_view bytes) {
    constexpr std::size_t kPiece = 32 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        host.Write(index, bytes.substr(at, kPiece));
        host.Step();
    }
}

// The data messages the host has taken since the last call, by their sizes.
std::vector<std::size_t> TakeData(NetSessionDriver& host) {
    std::vector<std::size_t> sizes;
    NetMessage message;
    while (host.Session().Receive(message)) {
        if (message.from != 0) {
            sizes.push_back(message.data.size());
        }
    }
    return sizes;
}

}  // namespace

TEST(NetSessionBudgetTest, HeldBackFramesShareOneBoundAndHonestMessagesPass) {
    NetLimits limits;
    limits.maxBuffered = 3 * kMiB;
    NetSessionDriver host(limits);
    // Anna speaks in small messages; the others each send a 2 MiB frame but its last byte.
    int anna = 0;
    ASSERT_TRUE(host.Connect(anna, Hello("Anna")));
    std::vector<int> holders(4);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        ASSERT_TRUE(host.Connect(holders[i], Hello("Holder " + std::to_string(i))));
    }
    host.Step();
    ASSERT_EQ(host.CountPlayers(), 5);
    TakeData(host);

    const std::string big(2 * kMiB, 'x');
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        frames.push_back(EncodeNetDataFrame(static_cast<std::uint32_t>(3 + i), 1, big));
        WriteInPieces(host, holders[i],
                      std::string_view(frames[i]).substr(0, frames[i].size() - 1));
        host.Write(anna, EncodeNetDataFrame(2, 1, "chat " + std::to_string(i)));
        host.Step();
    }
    // Two fit in the bound; the others broke it and were dropped, and no one else was.
    EXPECT_FALSE(host.IsClosed(holders[0]));
    EXPECT_FALSE(host.IsClosed(holders[1]));
    EXPECT_TRUE(host.IsClosed(holders[2]));
    EXPECT_TRUE(host.IsClosed(holders[3]));
    EXPECT_FALSE(host.IsClosed(anna));
    EXPECT_EQ(TakeData(host), std::vector<std::size_t>(4, 6)) << "each of Anna's lines arrived";

    // A whole frame gives its room back: a newcomer's large frame fits again.
    host.Write(holders[0], frames[0].substr(frames[0].size() - 1));
    host.Step();
    EXPECT_EQ(TakeData(host), std::vector<std::size_t>{big.size()});
    int newcomer = 0;
    ASSERT_TRUE(host.Connect(newcomer, Hello("Newcomer")));
    host.Step();
    WriteInPieces(host, newcomer, EncodeNetDataFrame(7, 1, big));
    EXPECT_FALSE(host.IsClosed(newcomer));
    EXPECT_EQ(TakeData(host), std::vector<std::size_t>{big.size()});

    // So does a connection that goes with its frame unfinished.
    host.Close(holders[1]);
    host.Step();
    int late = 0;
    ASSERT_TRUE(host.Connect(late, Hello("Late")));
    host.Step();
    const std::string lateFrame = EncodeNetDataFrame(8, 1, big);
    WriteInPieces(host, late, std::string_view(lateFrame).substr(0, lateFrame.size() - 1));
    WriteInPieces(host, newcomer,
                  std::string_view(EncodeNetDataFrame(7, 1, big)).substr(0, lateFrame.size() - 1));
    EXPECT_FALSE(host.IsClosed(late));
    EXPECT_FALSE(host.IsClosed(newcomer));
}
