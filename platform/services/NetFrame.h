// NetFrame: the frames a network session speaks on TCP, their payloads and their caps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A program or a session: 16 bytes, compared whole.
using NetGuid = std::array<std::uint8_t, 16>;

// A frame is a 4-byte big-endian payload length, this kind byte, then the payload.
enum class NetFrameKind : std::uint8_t {
    kEnumRequest = 1,  // application GUID: which sessions of this program are there?
    kEnumReply = 2,    // instance GUID, session name
    kHello = 3,        // application GUID, protocol version (4 bytes), instance GUID, name
    kWelcome = 4,      // the caller's own id, the host's id
    kRefuse = 5,       // why, as text
    kData = 6,         // from, to, the message's bytes
    kSystem = 7,       // event type, player id, player name
    kBye = 8,          // empty: the sender leaves
    kPing = 9,         // empty: still here
};

inline constexpr std::uint32_t kNetProtocolVersion = 1;
inline constexpr std::size_t kNetFrameHeader = 5;
// The largest message a DATA frame carries.
inline constexpr std::size_t kNetMaxData = 16u << 20;
// The largest payload of any frame other than DATA.
inline constexpr std::size_t kNetMaxControl = 1024;
// Names of players and sessions are cut to this many bytes.
inline constexpr std::size_t kNetMaxName = 79;

// The largest payload a frame of `kind` may declare; 0 for a byte that names no kind.
std::size_t NetPayloadCap(std::uint8_t kind);

// The whole frame of `kind` around `payload` (which must be within its cap).
std::string EncodeNetFrame(NetFrameKind kind, std::string_view payload);

// A name as the session keeps it: at most kNetMaxName bytes, bytes below 32 and bytes of no
// whole UTF-8 character (a sequence cut at the end included) turned into blanks; every other
// byte unchanged.
std::string CleanNetName(std::string_view name);

// Big-endian 32-bit fields of payloads.
void AppendNetWord(std::string& out, std::uint32_t value);
std::uint32_t ReadNetWord(std::string_view bytes, std::size_t at);

struct NetHello {
    NetGuid application{};
    std::uint32_t version = 0;
    NetGuid instance{};
    std::string name;
};

struct NetDataHeader {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

struct NetSystemEvent {
    std::uint32_t type = 0;
    std::uint32_t player = 0;
    std::string name;
};

struct NetEnumReply {
    NetGuid instance{};
    std::string name;
};

// Payload forms. The parsers answer false for a payload of the wrong size; names are cleaned.
std::string EncodeNetHello(const NetHello& hello);
bool ParseNetHello(std::string_view payload, NetHello& out);
std::string EncodeNetWelcome(std::uint32_t own, std::uint32_t host);
bool ParseNetWelcome(std::string_view payload, std::uint32_t& own, std::uint32_t& host);
// The DATA frame whole: header and bytes in one allocation.
std::string EncodeNetDataFrame(std::uint32_t from, std::uint32_t to, std::string_view bytes);
bool ParseNetDataHeader(std::string_view payload, NetDataHeader& out);
std::string EncodeNetSystem(const NetSystemEvent& event);
bool ParseNetSystem(std::string_view payload, NetSystemEvent& out);
std::string EncodeNetEnumReply(const NetEnumReply& reply);
bool ParseNetEnumReply(std::string_view payload, NetEnumReply& out);
bool ParseNetGuid(std::string_view payload, NetGuid& out);

// The room that the readers of one session may take together beyond each one's own; touched by
// the session's own thread only (or before it starts and after it ends).
struct NetReadBudget {
    std::size_t limit = 0;
    std::size_t used = 0;
};

// Gathers a byte stream into whole frames. A declared length over its kind's cap, or a byte
// that names no kind, breaks the stream for good; nothing is allocated for what a header
// merely declares, and no more than the frame under way needs once its header is in. With a
// budget, the room beyond the reader's own kOwnRoom is drawn from it, and given back as soon as
// the large frame has gone; a reader whose frame would take more than the budget has left
// breaks.
class NetFrameReader {
public:
    enum class Result { kNeedMore, kFrame, kBroken };
    static constexpr std::size_t kOwnRoom = 1u << 20;

    NetFrameReader() = default;
    explicit NetFrameReader(NetReadBudget* budget) : m_budget(budget) {}
    ~NetFrameReader();
    NetFrameReader(const NetFrameReader&) = delete;
    NetFrameReader& operator=(const NetFrameReader&) = delete;

    void Feed(const char* bytes, std::size_t size);
    // Room for up to `size` more bytes, to read into directly; Commit says how many came. Null
    // when the budget cannot give the room: the reader is broken then.
    char* Reserve(std::size_t size);
    void Commit(std::size_t size);
    // How much of `most` to read next: no further than the end of a frame larger than the
    // reader's own room, so that its room ends there.
    std::size_t Wanted(std::size_t most) const;
    // The next whole frame: its kind and a view of its payload, valid until the next Feed,
    // Reserve or Next.
    Result Next(NetFrameKind& kind, std::string_view& payload);
    bool IsBroken() const { return m_broken; }
    // Bytes received but not yet taken as frames.
    std::size_t GetBuffered() const { return m_size - m_start; }
    // The room the reader holds.
    std::size_t GetCapacity() const { return m_capacity; }

private:
    // The room becomes `capacity` (0: none), drawing from or giving back to the budget; false,
    // with the room as it was, when the budget has too little left.
    bool Resize(std::size_t capacity);
    void Break();
    // Where the frame under way ends in the room once its header is in; 0 before.
    std::size_t FrameEnd() const;

    NetReadBudget* m_budget = nullptr;
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    std::size_t m_start = 0;
    bool m_broken = false;
};

}  // namespace platform
