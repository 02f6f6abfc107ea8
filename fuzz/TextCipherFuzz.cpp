// Deciphers arbitrary lines under an arbitrary key. The first byte gives the key's length (modulo
// 64), the key follows, the rest are the lines. A refused key must leave no key; under an
// accepted one every deciphered line must encipher back to itself when it holds no DEL (the only
// byte that two printable characters share as a cipher text).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 64, input.size());
    const CText key(input.substr(0, keyLength));
    std::vector<CText> lines;
    for (std::size_t begin = keyLength; begin <= input.size();) {
        const std::size_t end = std::min(input.find('\n', begin), input.size());
        lines.emplace_back(input.substr(begin, end - begin));
        begin = end + 1;
    }

    CTextCipher decipher;
    if (!decipher.SetKey(key)) {
        if (!decipher.GetKey().IsEmpty() || decipher.Decrypt(lines.front()) != lines.front()) {
            __builtin_trap();
        }
        return 0;
    }
    CTextCipher encipher;
    encipher.SetKey(key);
    for (const CText& line : lines) {
        const CText plain = decipher.Decrypt(line);
        if (plain.GetLength() != line.GetLength()) {
            __builtin_trap();
        }
        const CText again = encipher.Encrypt(plain);
        if (line.str().find('\x7f') == std::string::npos && again != line) {
            __builtin_trap();
        }
    }
    return 0;
}
