#include "engine/Text.h"

#include <istream>
#include <limits>
#include <ostream>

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
    ReadWord(in, text.m_text);
    return in;
}

bool ReadWord(std::istream& in, std::string& word, std::size_t limit) {
    word.clear();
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
