#include "engine/TextCipher.h"

#include <string>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = 95;

// Characters the cipher leaves alone: control characters and the upper half of the bytes.
bool PassesUnchanged(char c) {
    const int value = static_cast<unsigned char>(c);
    return value < kFirstPrintable || value >= 128;
}

// The key stream over a cipher's key and its position: the position moves on by one per value,
// and the end of the key gives 0 and starts again. "_" counts 96.
class CKeyStream {
public:
    CKeyStream(const std::string& key, std::size_t& position) : m_key(key), m_position(position) {}
    int Next() {
        if (m_position >= m_key.size()) {
            m_position = 0;
            return 0;
        }
        const char c = m_key[m_position++];
        return c == '_' ? 96 : static_cast<unsigned char>(c);
    }

private:
    const std::string& m_key;
    std::size_t& m_position;
};

// Replaces every character the cipher changes by `shift(character, key value)`, one key value
// each.
template <typename Shift>
void ShiftEnciphered(std::string& text, CKeyStream& key, Shift shift) {
    for (char& c : text) {
        if (!PassesUnchanged(c)) {
            c = static_cast<char>(shift(c, key.Next()));
        }
    }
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
    return CKeyStream(m_key.str(), m_position).Next();
}

void CTextCipher::EncryptInPlace(std::string& text) {
    if (m_key.IsEmpty()) {
        return;
    }
    CKeyStream key(m_key.str(), m_position);
    ShiftEnciphered(text, key, [](int c, int value) {
        // 32..127 plus a key value of 0..126: at most two turns of the 95 printable characters.
        int b = c + value;
        while (b > kLastPrintable) {
            b -= kPrintableCount;
        }
        return b;
    });
}

void CTextCipher::DecryptInPlace(std::string& text) {
    if (m_key.IsEmpty()) {
        return;
    }
    CKeyStream key(m_key.str(), m_position);
    ShiftEnciphered(text, key, [](int c, int value) {
        int a = c - value;
        while (a < kFirstPrintable) {
            a += kPrintableCount;
        }
        return a;
    });
}

CText CTextCipher::Encrypt(const CText& text) {
    if (m_key.IsEmpty()) {
        return text;
    }
    std::string out = text.str();
    EncryptInPlace(out);
    return CText(std::string_view(out));
}

CText CTextCipher::Decrypt(const CText& text) {
    if (m_key.IsEmpty() || text.IsEmpty()) {
        return text;
    }
    std::string out = text.str();
    DecryptInPlace(out);
    return CText(std::string_view(out));
}
