/*
 * Encodes and parses the frames of a network stream, and cuts received bytes back into frames. A
 * frame is a four-byte length, a kind byte and the payload. In NetFrameReader, Reserve gives room,
 * Commit counts the bytes stored there and Next hands out whole frames; Feed does the first two
 * with a copy. Unread bytes lie between m_start and m_size. An unknown kind, an excessive length
 * or refused room breaks the reader for good.
 */
#include "platform/services/NetFrame.h"

#include <algorithm>
#include <cstring>

#include "platform/draw/TextEncoding.h"

namespace platform {

namespace {

constexpr std::size_t kGuidSize = 16;
// A reader keeps at most this much room once its frames have been taken.
constexpr std::size_t kKeptCapacity = NetFrameReader::kOwnRoom;

// The part of a reader's room that its budget gives.
std::size_t Drawn(std::size_t capacity) {
    return capacity > NetFrameReader::kOwnRoom ? capacity - NetFrameReader::kOwnRoom : 0;
}

void AppendGuid(std::string& out, const NetGuid& guid) {
    out.append(reinterpret_cast<const char*>(guid.data()), guid.size());
}

NetGuid GuidAt(std::string_view bytes, std::size_t at) {
    NetGuid guid{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kGuidSize, guid.begin());
    return guid;
}

// The length counts the payload alone, without the five bytes of the header.
void AppendHeader(std::string& out, NetFrameKind kind, std::size_t payload) {
    AppendNetWord(out, static_cast<std::uint32_t>(payload));
    out.push_back(static_cast<char>(kind));
}

}  // namespace

// Gives 0 for an unknown kind, which Next takes as a broken stream. The 8 bytes added for data are
// the sender's and receiver's words.
std::size_t NetPayloadCap(std::uint8_t kind) {
    switch (static_cast<NetFrameKind>(kind)) {
        case NetFrameKind::kData:
            return 8 + kNetMaxData;
        case NetFrameKind::kEnumRequest:
        case NetFrameKind::kEnumReply:
        case NetFrameKind::kHello:
        case NetFrameKind::kWelcome:
        case NetFrameKind::kRefuse:
        case NetFrameKind::kSystem:
        case NetFrameKind::kBye:
        case NetFrameKind::kPing:
            return kNetMaxControl;
    }
    return 0;
}

std::string EncodeNetFrame(NetFrameKind kind, std::string_view payload) {
    std::string out;
    out.reserve(kNetFrameHeader + payload.size());
    AppendHeader(out, kind, payload.size());
    out.append(payload);
    return out;
}

std::string CleanNetName(std::string_view name) {
    std::string out(name.substr(0, kNetMaxName));
    // The cut above counts bytes and may split a character. Each replacement swaps one byte for
    // one blank, so the length and the later positions stay valid.
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t start = pos;
        const char32_t c = NextCodePoint(out, pos);
        // A byte that begins no UTF-8 sequence decodes alone; a written U+FFFD takes three.
        if (c < 32 || (c == 0xFFFD && pos - start == 1)) {
            out[start] = ' ';
        }
    }
    return out;
}

// Highest byte first on every machine: 0x01020304 becomes the bytes 1, 2, 3, 4.
void AppendNetWord(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

std::uint32_t ReadNetWord(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast, a byte from 0x80 up could be sign-extended and overwrite the higher
        // bits. The caller makes sure that four bytes follow `at`.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string EncodeNetHello(const NetHello& hello) {
    std::string out;
    AppendGuid(out, hello.application);
    AppendNetWord(out, hello.version);
    AppendGuid(out, hello.instance);
    out.append(CleanNetName(hello.name));
    return out;
}

bool ParseNetHello(std::string_view payload, NetHello& out) {
    // The fixed part takes 36 bytes: application at 0, version at 16, instance at 20. The name is
    // the rest and may be empty.
    if (payload.size() < 2 * kGuidSize + 4) {
        return false;
    }
    out.application = GuidAt(payload, 0);
    out.version = ReadNetWord(payload, kGuidSize);
    out.instance = GuidAt(payload, kGuidSize + 4);
    out.name = CleanNetName(payload.substr(2 * kGuidSize + 4));
    return true;
}

std::string EncodeNetWelcome(std::uint32_t own, std::uint32_t host) {
    std::string out;
    AppendNetWord(out, own);
    AppendNetWord(out, host);
    return out;
}

bool ParseNetWelcome(std::string_view payload, std::uint32_t& own, std::uint32_t& host) {
    if (payload.size() != 8) {
        return false;
    }
    own = ReadNetWord(payload, 0);
    host = ReadNetWord(payload, 4);
    return true;
}

std::string EncodeNetDataFrame(std::uint32_t from, std::uint32_t to, std::string_view bytes) {
    std::string out;
    out.reserve(kNetFrameHeader + 8 + bytes.size());
    AppendHeader(out, NetFrameKind::kData, 8 + bytes.size());
    AppendNetWord(out, from);
    AppendNetWord(out, to);
    out.append(bytes);
    return out;
}

bool ParseNetDataHeader(std::string_view payload, NetDataHeader& out) {
    if (payload.size() < 8) {
        return false;
    }
    out.from = ReadNetWord(payload, 0);
    out.to = ReadNetWord(payload, 4);
    return true;
}

std::string EncodeNetSystem(const NetSystemEvent& event) {
    std::string out;
    AppendNetWord(out, event.type);
    AppendNetWord(out, event.player);
    out.append(CleanNetName(event.name));
    return out;
}

bool ParseNetSystem(std::string_view payload, NetSystemEvent& out) {
    if (payload.size() < 8) {
        return false;
    }
    out.type = ReadNetWord(payload, 0);
    out.player = ReadNetWord(payload, 4);
    out.name = CleanNetName(payload.substr(8));
    return true;
}

std::string EncodeNetEnumReply(const NetEnumReply& reply) {
    std::string out;
    AppendGuid(out, reply.instance);
    out.append(CleanNetName(reply.name));
    return out;
}

bool ParseNetEnumReply(std::string_view payload, NetEnumReply& out) {
    if (payload.size() < kGuidSize) {
        return false;
    }
    out.instance = GuidAt(payload, 0);
    out.name = CleanNetName(payload.substr(kGuidSize));
    return true;
}

bool ParseNetGuid(std::string_view payload, NetGuid& out) {
    if (payload.size() != kGuidSize) {
        return false;
    }
    out = GuidAt(payload, 0);
    return true;
}

// Gives the room drawn from the shared budget back to the other readers.
NetFrameReader::~NetFrameReader() {
    Resize(0);
}

// Changes the room and keeps the first m_size bytes, so a capacity other than 0 must hold them. On
// refusal nothing has changed.
bool NetFrameReader::Resize(std::size_t capacity) {
    if (m_budget != nullptr) {
        const std::size_t others = m_budget->used - Drawn(m_capacity);
        // The first test keeps the subtraction in the second from wrapping below zero.
        if (Drawn(capacity) > m_budget->limit || others > m_budget->limit - Drawn(capacity)) {
            return false;
        }
        m_budget->used = others + Drawn(capacity);
    }
    if (capacity == 0) {
        m_data.reset();
    } else {
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0) {
            std::memcpy(data.get(), m_data.get(), m_size);
        }
        m_data = std::move(data);
    }
    m_capacity = capacity;
    return true;
}

void NetFrameReader::Break() {
    m_broken = true;
    m_size = 0;
    m_start = 0;
    Resize(0);
}

void NetFrameReader::Feed(const char* bytes, std::size_t size) {
    if (m_broken) {
        return;
    }
    char* room = Reserve(size);
    // Null also comes back for zero bytes on a reader that has no room yet; that does not break
    // it.
    if (room == nullptr) {
        return;
    }
    std::memcpy(room, bytes, size);
    Commit(size);
}

char* NetFrameReader::Reserve(std::size_t size) {
    if (m_broken) {
        return nullptr;
    }
    if (m_start == m_size && m_capacity > kKeptCapacity) {
        // A large frame has gone: its room need not stay with the connection.
        m_size = 0;
        m_start = 0;
        Resize(0);
    }
    // Moves the unread bytes to the front, which makes payload views from earlier calls of Next
    // invalid.
    if (m_start > 0) {
        std::memmove(m_data.get(), m_data.get() + m_start, m_size - m_start);
        m_size -= m_start;
        m_start = 0;
    }
    if (m_capacity - m_size < size) {
        const std::size_t wanted = m_size + size;
        std::size_t capacity = std::max(m_capacity * 2, wanted);
        // The room grows in steps, but not past the end of the frame under way.
        const std::size_t end = FrameEnd();
        // With a capacity of 1000, 900 bytes held and 200 asked for, doubling gives 2000; a frame
        // ending at 1500 lowers that to 1500. If it ended at 1050, the 1100 bytes needed would
        // win.
        if (end > 0) {
            capacity = std::max(wanted, std::min(capacity, end));
        }
        if (!Resize(capacity)) {
            Break();
            return nullptr;
        }
    }
    return m_data.get() + m_size;
}

// Position in the buffer just past the frame under way, or 0 while its header is incomplete.
std::size_t NetFrameReader::FrameEnd() const {
    const std::size_t size = m_size - m_start;
    if (size < kNetFrameHeader) {
        return 0;
    }
    // Next has broken the stream already when the length is over its kind's cap.
    const std::size_t length =
        std::min<std::size_t>(ReadNetWord({m_data.get() + m_start, size}, 0), 8 + kNetMaxData);
    return m_start + kNetFrameHeader + length;
}

// For an unfinished frame longer than kOwnRoom, asks only for its missing bytes, so that the
// following frame does not enlarge the room. With the end at 90000 and 70000 bytes held, a `most`
// of 64000 becomes 20000.
std::size_t NetFrameReader::Wanted(std::size_t most) const {
    const std::size_t end = FrameEnd();
    if (end == 0 || end - m_start <= kOwnRoom || end <= m_size) {
        return most;
    }
    return std::min(most, end - m_size);
}

void NetFrameReader::Commit(std::size_t size) {
    if (!m_broken) {
        m_size += std::min(size, m_capacity - m_size);
    }
}

NetFrameReader::Result NetFrameReader::Next(NetFrameKind& kind, std::string_view& payload) {
    if (m_broken) {
        return Result::kBroken;
    }
    std::string_view rest(m_data.get() + m_start, m_size - m_start);
    if (rest.size() < kNetFrameHeader) {
        return Result::kNeedMore;
    }
    std::uint32_t length = ReadNetWord(rest, 0);
    auto kindByte = static_cast<std::uint8_t>(rest[4]);
    std::size_t cap = NetPayloadCap(kindByte);
    // Checked before waiting for the payload, so a bad length is refused as soon as the header is
    // there and no room grows for it.
    if (cap == 0 || length > cap) {
        Break();
        return Result::kBroken;
    }
    if (rest.size() - kNetFrameHeader < length) {
        return Result::kNeedMore;
    }
    kind = static_cast<NetFrameKind>(kindByte);
    // The payload is a view into the buffer, not a copy. Use it before the next call of Reserve,
    // Feed or Next, since each of them can move or free the bytes.
    payload = rest.substr(kNetFrameHeader, length);
    m_start += kNetFrameHeader + length;
    return Result::kFrame;
}

}  // namespace platform
