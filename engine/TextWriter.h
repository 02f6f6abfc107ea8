// CTextWriter: text gathered in memory and handed to a stream in large pieces, numbers written in
// the classic decimal form the stream would give them, without the stream's costs per field.
#pragma once

#include <charconv>
#include <concepts>
#include <ostream>
#include <string>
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
        m_text += c;
        return Settle();
    }
    CTextWriter& operator<<(std::string_view text) {
        m_text += text;
        return Settle();
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) CTextWriter& operator<<(T value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
        return Settle();
    }
    // Enumerations as their numbers, as a stream writes unscoped ones.
    template <class T>
    requires std::is_enum_v<T> CTextWriter& operator<<(T value) {
        return *this << static_cast<std::underlying_type_t<T>>(value);
    }
    // The text not yet handed over, for writers that append to it directly.
    std::string& Text() { return m_text; }
    // Hands everything gathered to the stream; the stream's state tells whether it was written.
    void Flush() {
        if (!m_text.empty()) {
            m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
            m_text.clear();
        }
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;

    CTextWriter& Settle() {
        if (m_text.size() >= kPiece) {
            Flush();
        }
        return *this;
    }

    std::ostream& m_out;
    std::string m_text;
};
