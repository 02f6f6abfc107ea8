// Feeds arbitrary bytes, in chunks whose size the first byte picks, to the session's frame
// reader, then reads every frame's payload as its kind says and checks that what the parsers
// accept encodes back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/NetFrame.h"

using namespace platform;

namespace {

// Traps in every build, unlike an assert that NDEBUG removes, so a broken rule ends the run as a
// crash the fuzzer records.
void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A name the session cleaned stays as it is when cleaned again.
bool IsClean(const std::string& name) {
    return platform::CleanNetName(name) == name;
}

// Payloads the parser refuses are passed over; only accepted ones must meet the checks.
void ReadPayload(NetFrameKind kind, std::string_view payload) {
    switch (kind) {
        case NetFrameKind::kHello: {
            NetHello hello;
            if (ParseNetHello(payload, hello)) {
                Check(IsClean(hello.name));
                NetHello again;
                Check(ParseNetHello(EncodeNetHello(hello), again));
                // Compared field by field and not with the payload's bytes, since only the parsed
                // values have to survive the round trip.
                Check(again.application == hello.application && again.version == hello.version &&
                      again.instance == hello.instance && again.name == hello.name);
            }
            return;
        }
        case NetFrameKind::kWelcome: {
            std::uint32_t own = 0;
            std::uint32_t host = 0;
            if (ParseNetWelcome(payload, own, host)) {
                // Here the two ids must encode back to the very bytes that were read.
                Check(EncodeNetWelcome(own, host) == payload);
            }
            return;
        }
        case NetFrameKind::kData: {
            NetDataHeader header;
            if (ParseNetDataHeader(payload, header)) {
                // The two ids take the first 8 bytes and the rest is the message; substr would
                // throw on a shorter payload, so this relies on the parser having accepted it.
                std::string frame = EncodeNetDataFrame(header.from, header.to, payload.substr(8));
                Check(frame.substr(kNetFrameHeader) == payload);
            }
            return;
        }
        case NetFrameKind::kSystem: {
            NetSystemEvent event;
            if (ParseNetSystem(payload, event)) {
                Check(IsClean(event.name));
            }
            return;
        }
        case NetFrameKind::kEnumReply: {
            NetEnumReply reply;
            if (ParseNetEnumReply(payload, reply)) {
                Check(IsClean(reply.name));
            }
            return;
        }
        case NetFrameKind::kEnumRequest: {
            NetGuid guid{};
            ParseNetGuid(payload, guid);
            return;
        }
        default:
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Never 0, which would keep the loop below from advancing; a first byte of 0 gives one chunk
    // holding everything. With 11 bytes starting with 4, the other 10 arrive as 4, 4 and 2.
    std::size_t chunk = data[0] == 0 ? size : data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t rest = size - 1;
    NetFrameReader reader;
    std::size_t taken = 0;
    for (std::size_t at = 0; at < rest; at += chunk) {
        std::size_t length = rest - at < chunk ? rest - at : chunk;
        reader.Feed(bytes + at, length);
        NetFrameKind kind{};
        std::string_view payload;
        NetFrameReader::Result result;
        // One chunk may complete several frames or none, so frames are drained before the next
        // Feed.
        while ((result = reader.Next(kind, payload)) == NetFrameReader::Result::kFrame) {
            Check(payload.size() <= NetPayloadCap(static_cast<std::uint8_t>(kind)));
            taken += kNetFrameHeader + payload.size();
            ReadPayload(kind, payload);
        }
        // A broken stream ends the input here, before the byte count below is checked.
        if (result == NetFrameReader::Result::kBroken) {
            Check(reader.IsBroken());
            return 0;
        }
        // Each byte fed so far is either in a frame already taken, header included, or still
        // buffered.
        Check(taken + reader.GetBuffered() == at + length);
    }
    return 0;
}
