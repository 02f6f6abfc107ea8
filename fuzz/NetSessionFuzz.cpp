// Drives a host's session state machine with a sequence of operations that the bytes spell: new
// connections, raw bytes or well-formed frames (greetings, enumerations, data to any id, pings,
// goodbyes) from any of them, closes, and the clock moving on. After every turn the house keeps
// its caps, and whatever arrived can be taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/NetFrame.h"
#include "platform/services/NetSession.h"
#include "platform/testing/NetSessionDriver.h"

using namespace platform;

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Reads the operations' bytes; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }
    std::string Text(std::size_t length) {
        std::string text;
        while (text.size() < length && !Empty()) {
            text += static_cast<char>(Byte());
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

constexpr int kMaxStrangers = 4;
constexpr int kMaxCallers = 3;
constexpr int kMaxConnections = 24;

NetLimits FuzzLimits() {
    NetLimits limits;
    limits.maxStrangers = kMaxStrangers;
    limits.maxCallers = kMaxCallers;
    limits.maxQueued = 1u << 16;
    return limits;
}

std::string Hello(Bytes& in) {
    const std::uint8_t how = in.Byte();
    NetHello hello{NetSessionDriver::kApplication, kNetProtocolVersion, NetSessionDriver::kInstance,
                   in.Text(in.Byte() % 24)};
    // Now and then a wrong program, version or session.
    if (how == 1) {
        hello.application[0] ^= 1;
    } else if (how == 2) {
        hello.version = in.Word();
    } else if (how == 3) {
        hello.instance[5] ^= 1;
    }
    return EncodeNetFrame(NetFrameKind::kHello, EncodeNetHello(hello));
}

std::string EnumRequest(Bytes& in) {
    NetGuid application = NetSessionDriver::kApplication;
    if ((in.Byte() & 1) != 0) {
        application[3] ^= 1;
    }
    return EncodeNetFrame(
        NetFrameKind::kEnumRequest,
        std::string_view(reinterpret_cast<const char*>(application.data()), application.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    NetSessionDriver host(FuzzLimits());
    int operations = 0;
    while (!in.Empty() && operations++ < 256) {
        const std::uint8_t op = in.Byte();
        const int index = in.Byte() % kMaxConnections;
        switch (op % 9) {
            case 0: {
                int made = 0;
                if (host.CountConnections() < kMaxConnections) {
                    const std::string first = (op & 0x10) != 0 ? Hello(in) : std::string();
                    host.Connect(made, first);
                }
                break;
            }
            case 1:
                host.Write(index, in.Text(in.Byte()));
                break;
            case 2:
                host.Write(index, Hello(in));
                break;
            case 3:
                host.Write(index, EnumRequest(in));
                break;
            case 4: {
                const std::uint32_t from = in.Byte() % 8;
                const std::uint32_t to = in.Byte() % 8;
                host.Write(index, EncodeNetDataFrame(from, to, in.Text(in.Byte())));
                break;
            }
            case 5:
                host.Write(index,
                           EncodeNetFrame(
                               (op & 0x10) != 0 ? NetFrameKind::kBye : NetFrameKind::kPing, {}));
                break;
            case 6:
                host.Close(index);
                break;
            case 7:
                host.Read(index);
                break;
            default:
                // Up to about eight seconds: past every stranger's and greeting's time.
                host.Step(static_cast<std::uint64_t>(in.Byte()) * 32);
                break;
        }
        host.Step();
        Check(host.CountStrangers() <= kMaxStrangers);
        Check(host.CountPlayers() <= kMaxCallers);
        NetMessage message;
        while (host.Session().Receive(message)) {
            // The host stamps every message with a sender it knows.
            Check(message.systemType != 0 || message.from > NetSession::kHostId);
        }
        // The host's own messages go out to whoever is there, or are refused.
        if ((op & 0x20) != 0) {
            host.Session().Send(in.Byte() % 8, in.Text(in.Byte() % 16));
        }
    }
    return 0;
}
