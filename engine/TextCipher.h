// CTextCipher: the running-key substitution of enciphered e-mail battle files.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Text.h"

// Enciphers printable characters (32 to 127) into 32 to 126 with a running key; control
// characters and bytes of 128 and more pass unchanged and use no key value. The key position
// runs on from one call to the next, so lines must be deciphered in the order they were
// enciphered, from the same start.
class CTextCipher {
public:
    // Sets the key and restarts the key stream. A key may hold printable characters (32 to
    // 126) only; any other key is refused: the answer is false and the cipher has no key (it
    // then changes nothing, so the caller must not write under a refused key).
    bool SetKey(const CText& key);
    const CText& GetKey() const { return m_key; }

    // The enciphered text; the text itself with an empty key.
    CText Encrypt(const CText& text);
    // The deciphered text; the text itself with an empty key.
    CText Decrypt(const CText& text);
    // The same in place, for long texts read or written line by line.
    void EncryptInPlace(std::string& text);
    void DecryptInPlace(std::string& text);

    // The value of the key character at the key position, which moves on by one; at the end of
    // the key 0, and the position starts again. "_" counts 96.
    int NextKeyValue();

private:
    CText m_key;
    std::size_t m_position = 0;
};
