// CTextWriter: text gathered in memory and handed to a stream in large pieces, numbers written in
// the classic decimal form the stream would give them, without the stream's costs per field.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <type_traits>

class CTextWriter {
public:
    explicit CTextWriter(std::ostream& out) : m_out(out) {}
    CTextWriter(const CTextWriter&) = delete;
    CTextWriter& operator=(const CTextWriter&) = delete;
    // Hands what is left to the stream.
    ~CTextWriter() { Flush(); }

    CTextWriter& operator<<(char c) {
        *Room(1) = c;
        ++m_end;
        return *this;
    }
    CTextWriter& operator<<(std::string_view text) {
        if (text.size() > kPiece) {
            Flush();
            m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return *this;
        }
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_end += text.size();
        return *this;
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) CTextWriter& operator<<(T value) {
        char* at = Room(kNumberRoom);
        m_end = std::to_chars(at, at + kNumberRoom, value).ptr;
        return *this;
    }
    // Enumerations as their numbers, as a stream writes unscoped ones.
    template <class T>
    requires std::is_enum_v<T> CTextWriter& operator<<(T value) {
        return *this << static_cast<std::underlying_type_t<T>>(value);
    }
    // Integers (or enumerations, as their numbers) with a blank between each two.
    template <class... T>
    requires((std::integral<T> || std::is_enum_v<T>)&&...) void Fields(T... values) {
        char* at = Room(sizeof...(T) * (kNumberRoom + 1));
        bool first = true;
        ((at = Field(at, values, first)), ...);
        m_end = at;
    }
    // The integers of one record line, with a blank between each two, and the line end.
    template <class... T>
    void Record(T... values) {
        Fields(values...);
        *m_end++ = '\n';
    }
    // Room for `count` more characters, to be filled from the answer on and taken with Commit.
    char* Room(std::size_t count) {
        if (static_cast<std::size_t>(m_limit - m_end) < count) {
            MakeRoom(count);
        }
        return m_end;
    }
    // Takes the characters written into the room up to `end`.
    void Commit(char* end) { m_end = end; }
    // Hands everything gathered to the stream; the stream's state tells whether it was written.
    void Flush() {
        if (m_end != m_buffer.get()) {
            m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_end - m_buffer.get()));
            m_end = m_buffer.get();
        }
    }

private:
    // What is gathered goes to the stream once it reaches this.
    static constexpr std::size_t kPiece = 1 << 16;
    // The most characters an integer of up to 64 bits takes.
    static constexpr std::size_t kNumberRoom = 20;

    template <class T>
    static char* Field(char* at, T value, bool& first) {
        if (!first) {
            *at++ = ' ';
        }
        first = false;
        if constexpr (std::is_enum_v<T>) {
            return std::to_chars(at, at + kNumberRoom,
                                 static_cast<std::underlying_type_t<T>>(value))
                .ptr;
        } else {
            return std::to_chars(at, at + kNumberRoom, value).ptr;
        }
    }

    // Hands a full piece to the stream, or grows the buffer (from small, so that a writer made
    // for one short field allocates little).
    void MakeRoom(std::size_t count) {
        const std::size_t used = static_cast<std::size_t>(m_end - m_buffer.get());
        if (used >= kPiece) {
            Flush();
        }
        const std::size_t kept = static_cast<std::size_t>(m_end - m_buffer.get());
        std::size_t size = m_buffer ? static_cast<std::size_t>(m_limit - m_buffer.get()) : 256;
        while (size - kept < count) {
            size *= 2;
        }
        if (m_buffer && size == static_cast<std::size_t>(m_limit - m_buffer.get())) {
            return;
        }
        std::unique_ptr<char[]> grown(new char[size]);
        if (kept != 0) {
            std::memcpy(grown.get(), m_buffer.get(), kept);
        }
        m_buffer = std::move(grown);
        m_end = m_buffer.get() + kept;
        m_limit = m_buffer.get() + size;
    }

    std::ostream& m_out;
    std::unique_ptr<char[]> m_buffer;
    char* m_end = nullptr;
    char* m_limit = nullptr;
};
