/*
 * Reads a message's fields through a cursor, which is the get pointer of a stream buffer laid over
 * the caller's text. The Read methods look at the unread part, check it and move the cursor only
 * when the field is accepted; ReadHex, made of two reads, may stop after the first. Stream() works
 * on the same buffer, so both ways of reading can alternate. The views handed out point into the
 * caller's text, which must outlive them and the reader.
 */
#include "net/MessageFields.h"

#include <charconv>

#include "engine/Text.h"

namespace {

// The whole word as a number of type T.
template <class T>
bool ParseWhole(std::string_view word, T& value) {
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, value);
    // from_chars stops at the first character that does not fit, so "12x" is refused by the end
    // check, though value has by then been set to 12. Overflow is reported through error.
    return !word.empty() && error == std::errc() && end == last;
}

}  // namespace

CMessageFields::CViewBuffer::CViewBuffer(std::string_view text) {
    // The get area is only ever read: nothing is put back into it.
    char* begin = const_cast<char*>(text.data());
    // The three pointers are the start, the cursor and the end. With no underflow override, the
    // stream meets its end where the view ends.
    setg(begin, begin, begin + text.size());
}

std::string_view CMessageFields::CViewBuffer::Unread() const {
    return std::string_view(gptr(), static_cast<std::size_t>(egptr() - gptr()));
}

void CMessageFields::CViewBuffer::Skip(std::size_t count) {
    // Nothing checks count here: callers must not pass more than the unread length.
    setg(eback(), gptr() + count, egptr());
}

// The stream is given the buffer's address, so m_buffer has to stay declared before m_stream.
CMessageFields::CMessageFields(std::string_view fields) : m_buffer(fields), m_stream(&m_buffer) {}

// Leaves the cursor alone, so a refused word can be read again in another way. The result is empty
// when only white space is left.
std::string_view CMessageFields::NextWord() const {
    const std::string_view unread = m_buffer.Unread();
    std::size_t start = 0;
    while (start < unread.size() && IsWhiteSpace(unread[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < unread.size() && !IsWhiteSpace(unread[end])) {
        ++end;
    }
    return unread.substr(start, end - start);
}

void CMessageFields::SkipPast(std::string_view word) {
    // Measures from the cursor to the word's end, which takes in the white space before it: with "
    // 12 5" unread, the word "12" skips 4 characters and leaves " 5".
    m_buffer.Skip(static_cast<std::size_t>(word.data() + word.size() - m_buffer.Unread().data()));
}

bool CMessageFields::ReadInt(int& value) {
    const std::string_view word = NextWord();
    if (!ParseWhole(word, value)) {
        return false;
    }
    SkipPast(word);
    return true;
}

bool CMessageFields::ReadInt(int& value, int low, int high) {
    const std::string_view word = NextWord();
    // A local takes the number first, so value stays unchanged when the range check fails.
    int read = 0;
    if (!ParseWhole(word, read) || read < low || read > high) {
        return false;
    }
    SkipPast(word);
    value = read;
    return true;
}

bool CMessageFields::ReadId(std::uint32_t& id) {
    const std::string_view word = NextWord();
    // from_chars takes no sign for an unsigned type, so "-1" is refused rather than wrapped.
    if (!ParseWhole(word, id)) {
        return false;
    }
    SkipPast(word);
    return true;
}

bool CMessageFields::ReadHex(CHexLocation& hex) {
    int column = 0;
    int row = 0;
    // If the row fails, the column is already consumed, but hex keeps its old value.
    if (!ReadInt(column) || !ReadInt(row)) {
        return false;
    }
    hex = CHexLocation(column, row);
    return true;
}

bool CMessageFields::ReadWord(std::string_view& word) {
    word = NextWord();
    if (word.empty()) {
        return false;
    }
    SkipPast(word);
    return true;
}

bool CMessageFields::ReadFlag(bool& flag) {
    const std::string_view unread = m_buffer.Unread();
    // White space is not skipped, so adjacent flags read one by one: "10hi" gives true, then
    // false, and leaves "hi".
    if (unread.empty() || (unread[0] != '0' && unread[0] != '1')) {
        return false;
    }
    flag = unread[0] == '1';
    m_buffer.Skip(1);
    return true;
}

bool CMessageFields::ReadBlank() {
    const std::string_view unread = m_buffer.Unread();
    if (unread.empty() || unread[0] != ' ') {
        return false;
    }
    m_buffer.Skip(1);
    return true;
}

bool CMessageFields::ReadLineEnd() {
    const std::string_view unread = m_buffer.Unread();
    std::size_t at = 0;
    // Only blanks are passed over; a tab or any other character before the line end fails the read
    // without moving the cursor.
    while (at < unread.size() && unread[at] == ' ') {
        ++at;
    }
    if (at == unread.size() || unread[at] != '\n') {
        return false;
    }
    m_buffer.Skip(at + 1);
    return true;
}

std::string_view CMessageFields::ReadToLineEnd() {
    const std::string_view unread = m_buffer.Unread();
    const std::size_t end = unread.find('\n');
    // The last line may lack a line end; all that is left is then taken.
    if (end == std::string_view::npos) {
        m_buffer.Skip(unread.size());
        return unread;
    }
    m_buffer.Skip(end);
    return unread.substr(0, end);
}

std::string_view CMessageFields::ReadRest() {
    const std::string_view unread = m_buffer.Unread();
    m_buffer.Skip(unread.size());
    return unread;
}

bool CMessageFields::AtEnd() const {
    return NextWord().empty();
}
