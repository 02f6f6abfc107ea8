// CText: the program's own string value.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <sstream>
#include <string>
#include <string_view>

// One owned, zero-terminated buffer of 8-bit characters; never absent (the empty text is a
// lone terminator). Copies never share. Bytes compare as unsigned values.
class CText {
public:
    // At most this many characters of a line are taken by ReadLine (the game's limit).
    static constexpr std::size_t kMaxLineLength = 10239;
    // At most this many characters of a line are taken by the campaign editor's reader.
    static constexpr std::size_t kShortLineLength = 1023;
    // At most this many characters of a word are taken by the word reader.
    static constexpr std::size_t kMaxWordLength = 1023;

    CText() = default;
    // A null pointer gives the empty text.
    CText(const char* text) : m_text(text ? text : "") {}  // NOLINT: implicit by design
    CText(std::string_view text) : m_text(text) {}         // NOLINT: implicit by design
    // Takes the stream's accumulated characters and empties the stream.
    explicit CText(std::ostringstream& stream);

    CText& operator=(const char* text);
    CText& operator+=(const char* text);
    CText& operator+=(const CText& text);

    // Never null: the empty text is one terminator byte.
    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    operator std::string_view() const { return m_text; }  // NOLINT: implicit by design

    // Number of characters, without the terminator.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    // True when empty or only blanks, tabs, line ends, carriage returns, vertical tabs, form feeds.
    bool IsBlank() const;
    char operator[](std::size_t index) const {
        return index < m_text.size() ? m_text[index] : '\0';
    }

    // Replaces the text with the characters up to the delimiter, which is consumed and not kept.
    // With the line end as delimiter a carriage return before it is dropped. Characters beyond
    // `limit` are discarded up to the delimiter. Answers false when the line was truncated; the
    // stream fails only when nothing at all could be read.
    bool ReadLine(std::istream& in, char delimiter = '\n', std::size_t limit = kMaxLineLength);
    // Writes the characters followed by the delimiter.
    void WriteLine(std::ostream& out, char delimiter = '\n') const;

    friend bool operator==(const CText& a, const CText& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CText& a, const char* b) { return a.m_text == (b ? b : ""); }

    friend std::ostream& operator<<(std::ostream& out, const CText& text);
    // Skips white space and reads one word of at most kMaxWordLength characters; the rest of a
    // longer word is discarded. The text is empty when the read fails.
    friend std::istream& operator>>(std::istream& in, CText& text);

private:
    std::string m_text;
};

// True for blank, tab, line end, carriage return, vertical tab and form feed.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A new text of the two strings joined; a null side gives a copy of the other.
CText ConcatText(const char* left, const char* right);

inline CText operator+(const CText& a, const CText& b) {
    return ConcatText(a.c_str(), b.c_str());
}
inline CText operator+(const char* a, const CText& b) {
    return ConcatText(a, b.c_str());
}
inline CText operator+(const CText& a, const char* b) {
    return ConcatText(a.c_str(), b);
}

// Reads a word of at most `limit` characters into `word` after skipping white space; the rest of a
// longer word is discarded. Answers false (and fails the stream) when no word could be read.
[[nodiscard]] bool ReadWord(std::istream& in, std::string& word,
                            std::size_t limit = CText::kMaxWordLength);

// Discards the rest of the current line, its line end included.
void SkipLine(std::istream& in);
