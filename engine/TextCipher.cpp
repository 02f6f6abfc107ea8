#include "engine/TextCipher.h"

#include <string>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = 95;

// Characters the cipher leaves alone: control characters and the upper half of the bytes.
bool PassesUnchanged(char c) {
    const int value = static_cast<signed char>(c);
    return value < kFirstPrintable;  // negative for 128 and more
}

}  // namespace

bool CTextCipher::SetKey(const CText& key) {
    m_position = 0;
    for (char c : key.str()) {
        const int value = static_cast<unsigned char>(c);
        if (value < kFirstPrintable || value > kLastPrintable) {
            m_key = "";
            return false;
        }
    }
    m_key = key;
    return true;
}

int CTextCipher::NextKeyValue() {
    const std::string& key = m_key.str();
    if (m_position >= key.size()) {
        m_position = 0;
        return 0;
    }
    const char c = key[m_position++];
    return c == '_' ? 96 : static_cast<unsigned char>(c);
}

CText CTextCipher::Encrypt(const CText& text) {
    if (m_key.IsEmpty()) {
        return text;
    }
    std::string out = text.str();
    for (char& c : out) {
        if (PassesUnchanged(c)) {
            continue;
        }
        int b = c + NextKeyValue();
        if (b > kLastPrintable) {
            b = (b - kFirstPrintable) % kPrintableCount + kFirstPrintable;
        }
        c = static_cast<char>(b);
    }
    return CText(std::string_view(out));
}

CText CTextCipher::Decrypt(const CText& text) {
    if (m_key.IsEmpty() || text.IsEmpty()) {
        return text;
    }
    std::string out = text.str();
    for (char& c : out) {
        if (PassesUnchanged(c)) {
            continue;
        }
        int a = c - NextKeyValue();
        if (a < kFirstPrintable) {
            a = kLastPrintable - (kLastPrintable - a) % kPrintableCount;
        }
        c = static_cast<char>(a);
    }
    return CText(std::string_view(out));
}
