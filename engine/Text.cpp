#include "engine/Text.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

#include "engine/ReadNumber.h"
#include "engine/StreamGetArea.h"

namespace {

// Takes a line straight from the characters the buffer holds when its delimiter is among
// them, as ReadLine would take it; false, with nothing taken, when it is not.
bool TakeFetchedLine(std::streambuf& buffer, std::string& text, char delimiter, std::size_t limit,
                     bool& fits) {
    const char* const first = CStreamGetArea::First(buffer);
    const char* const end = CStreamGetArea::End(buffer);
    if (first == end) {
        return false;
    }
    const auto* found = static_cast<const char*>(
        std::memchr(first, delimiter, static_cast<std::size_t>(end - first)));
    if (!found) {
        return false;
    }
    auto length = static_cast<std::size_t>(found - first);
    if (delimiter == '\n' && length > 0 && first[length - 1] == '\r') {
        --length;
    }
    fits = length <= limit;
    text.assign(first, fits ? length : limit);
    CStreamGetArea::Take(buffer, found + 1 - first);
    return true;
}

// Takes a word after white space straight from the characters the buffer holds when the
// white space after it is among them; false, with nothing taken, when it is not.
bool TakeFetchedWord(std::streambuf& buffer, std::string& word, std::size_t limit) {
    const char* const first = CStreamGetArea::First(buffer);
    const char* const end = CStreamGetArea::End(buffer);
    const char* start = first;
    while (start < end && IsWhiteSpace(*start)) {
        ++start;
    }
    const char* stop = start;
    while (stop < end && !IsWhiteSpace(*stop)) {
        ++stop;
    }
    if (stop == end || stop == start) {
        return false;
    }
    word.assign(start, std::min(static_cast<std::size_t>(stop - start), limit));
    CStreamGetArea::Take(buffer, stop - first);
    return true;
}

}  // namespace

CText::CText(std::ostringstream& stream) : m_text(stream.str()) {
    stream.str(std::string());
}

CText& CText::operator=(const char* text) {
    m_text = text ? text : "";
    return *this;
}

CText& CText::operator+=(const char* text) {
    if (text) {
        m_text += text;
    }
    return *this;
}

CText& CText::operator+=(const CText& text) {
    m_text += text.m_text;
    return *this;
}

bool CText::IsBlank() const {
    for (char c : m_text) {
        if (!IsWhiteSpace(c)) {
            return false;
        }
    }
    return true;
}

bool CText::ReadLine(std::istream& in, char delimiter, std::size_t limit) {
    m_text.clear();
    bool fetched = true;
    if (in.good() && in.tie() == nullptr &&
        TakeFetchedLine(*in.rdbuf(), m_text, delimiter, limit, fetched)) {
        return fetched;
    }
    std::istream::sentry guard(in, true);
    if (!guard) {
        return true;
    }
    std::streambuf* buffer = in.rdbuf();
    const auto wanted = std::char_traits<char>::to_int_type(delimiter);
    std::size_t consumed = 0;
    bool fits = true;
    bool carriageReturn = false;  // a CR held back in case the line end follows
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(consumed == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            break;
        }
        ++consumed;
        if (c == wanted) {
            carriageReturn = false;
            break;
        }
        if (carriageReturn) {
            carriageReturn = false;
            if (m_text.size() < limit) {
                m_text += '\r';
            } else {
                fits = false;
            }
        }
        if (c == '\r' && delimiter == '\n') {
            carriageReturn = true;
            continue;
        }
        if (m_text.size() < limit) {
            m_text += static_cast<char>(c);
        } else {
            fits = false;
        }
    }
    if (carriageReturn) {
        // The file ended right after a CR: keep it, since no line end followed.
        if (m_text.size() < limit) {
            m_text += '\r';
        } else {
            fits = false;
        }
    }
    return fits;
}

void CText::WriteLine(std::ostream& out, char delimiter) const {
    out << m_text << delimiter;
}

std::ostream& operator<<(std::ostream& out, const CText& text) {
    return out << text.m_text;
}

std::istream& operator>>(std::istream& in, CText& text) {
    // A word that cannot be read fails the stream, which is the answer here.
    (void)ReadWord(in, text.m_text);
    return in;
}

bool ReadWord(std::istream& in, std::string& word, std::size_t limit) {
    word.clear();
    // The classic locale's white space is the word reader's own.
    if (in.good() && in.tie() == nullptr && IsPlainNumberStream(in) &&
        TakeFetchedWord(*in.rdbuf(), word, limit)) {
        return true;
    }
    std::istream::sentry guard(in);  // skips white space
    if (!guard) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sgetc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (IsWhiteSpace(static_cast<char>(c))) {
            break;
        }
        if (word.size() < limit) {
            word += static_cast<char>(c);
        }
        buffer->sbumpc();
    }
    if (word.empty()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

CText ConcatText(const char* left, const char* right) {
    CText joined(left);
    joined += right;
    return joined;
}

void SkipLine(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
