// A caller of the test's own that speaks a session's frames byte by byte, without the session's
// code: it greets as the game does, and then sends whatever a test gives it, well formed or not.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/services/NetSocket.h"

namespace hostile {

// The frame kinds, as the session numbers them.
inline constexpr std::uint8_t kEnumRequest = 1;
inline constexpr std::uint8_t kEnumReply = 2;
inline constexpr std::uint8_t kHello = 3;
inline constexpr std::uint8_t kWelcome = 4;
inline constexpr std::uint8_t kData = 6;
inline constexpr std::uint8_t kSystem = 7;

inline constexpr std::uint32_t kProtocolVersion = 1;
inline constexpr std::uint32_t kHostId = 1;
inline constexpr std::uint32_t kEveryone = 0;
inline constexpr std::size_t kGuidSize = 16;

// Four bytes, the most significant first.
inline void AppendWord(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A frame: the payload's length in four bytes, the kind byte, the payload.
inline std::string Frame(std::uint8_t kind, std::string_view payload) {
    std::string out;
    AppendWord(out, static_cast<std::uint32_t>(payload.size()));
    out.push_back(static_cast<char>(kind));
    out.append(payload);
    return out;
}

// A frame's first five bytes alone, declaring any length.
inline std::string Header(std::uint8_t kind, std::uint32_t length) {
    std::string out;
    AppendWord(out, length);
    out.push_back(static_cast<char>(kind));
    return out;
}

// A DATA frame's payload: the sender it claims, the receiver, the message.
inline std::string DataPayload(std::uint32_t from, std::uint32_t to, std::string_view message) {
    std::string payload;
    AppendWord(payload, from);
    AppendWord(payload, to);
    payload.append(message);
    return payload;
}

struct ArrivedFrame {
    std::uint8_t kind = 0;
    std::string payload;
};

// One connection to a host on this computer. Nothing here waits without a bound: a write gives
// up after `patience`, and Poll takes only what has already come.
class Caller {
public:
    explicit Caller(std::chrono::milliseconds patience) : m_patience(patience) {}

    // A new connection (the old one, if any, is closed first); false when the host does not
    // answer.
    bool Connect(std::uint16_t port) {
        m_socket.Reset();
        m_buffer.clear();
        m_arrived.clear();
        m_closed = false;
        std::string error;
        m_socket = platform::NetSocket::Connect("127.0.0.1", port,
                                                static_cast<int>(m_patience.count()), &error);
        return m_socket.IsValid();
    }
    void Disconnect() { m_socket.Reset(); }

    // Writes all of `bytes`, waiting while the host has not read the earlier ones; false when
    // the host closed the connection or did not read in time.
    bool Write(std::string_view bytes) {
        const auto deadline = std::chrono::steady_clock::now() + m_patience;
        std::size_t done = 0;
        while (done < bytes.size()) {
            std::size_t sent = 0;
            platform::NetSocket::Io io =
                m_socket.Write(bytes.data() + done, bytes.size() - done, sent);
            done += sent;
            if (io == platform::NetSocket::Io::kClosed) {
                return false;
            }
            if (io == platform::NetSocket::Io::kWouldBlock) {
                if (std::chrono::steady_clock::now() > deadline) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }
    bool Send(std::uint8_t kind, std::string_view payload) { return Write(Frame(kind, payload)); }
    // A DATA frame that claims to come from the host: the host must go by the connection.
    bool SendData(std::uint32_t to, std::string_view message) {
        return Send(kData, DataPayload(kHostId, to, message));
    }

    // Takes what the host has sent so far into whole frames, and notes when it closed.
    void Poll() {
        if (!m_socket.IsValid() || m_closed) {
            return;
        }
        char buffer[64 * 1024];
        for (int reads = 0; reads < 64; ++reads) {
            std::size_t got = 0;
            platform::NetSocket::Io io = m_socket.Read(buffer, sizeof buffer, got);
            if (io == platform::NetSocket::Io::kClosed) {
                m_closed = true;
                break;
            }
            if (io == platform::NetSocket::Io::kWouldBlock) {
                break;
            }
            m_buffer.append(buffer, got);
        }
        std::size_t at = 0;
        while (m_buffer.size() - at >= 5) {
            const std::uint32_t length = WordAt(m_buffer, at);
            if (m_buffer.size() - at - 5 < length) {
                break;
            }
            m_arrived.push_back(
                {static_cast<std::uint8_t>(m_buffer[at + 4]), m_buffer.substr(at + 5, length)});
            at += 5 + length;
        }
        m_buffer.erase(0, at);
    }

    // The host has closed the connection (or it was never made).
    bool IsClosed() const { return m_closed || !m_socket.IsValid(); }

    // The oldest arrived frame of `kind`, taken out of the arrivals.
    std::optional<std::string> Take(std::uint8_t kind) {
        for (auto it = m_arrived.begin(); it != m_arrived.end(); ++it) {
            if (it->kind == kind) {
                std::string payload = std::move(it->payload);
                m_arrived.erase(it);
                return payload;
            }
        }
        return std::nullopt;
    }
    // The oldest arrived message that opens with `letter`, without its DATA header.
    std::optional<std::string> TakeMessage(char letter) {
        for (auto it = m_arrived.begin(); it != m_arrived.end(); ++it) {
            if (it->kind == kData && it->payload.size() > 8 && it->payload[8] == letter) {
                std::string message = it->payload.substr(8);
                m_arrived.erase(it);
                return message;
            }
        }
        return std::nullopt;
    }

private:
    std::chrono::milliseconds m_patience;
    platform::NetSocket m_socket;
    std::string m_buffer;
    std::deque<ArrivedFrame> m_arrived;
    bool m_closed = false;
};

}  // namespace hostile
