// Reads arbitrary bytes as the host's enciphered battle file over the demo module's data files.
// The first byte gives the key's length (modulo 16), the key follows, the rest is the file. A
// file that decodes must hold only text and a side of 0 or 1; a battle read from it must write
// back, encode under the same key and read again to the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"
#include "net/EncryptedBattleFile.h"

namespace {

bool ReadInto(CBattle& battle, std::string_view text) {
    battle.SetDataFolder(DemoDataFolder());
    std::istringstream in{std::string(text)};
    return battle.ReadBattle(in, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 16, input.size());
    const std::string key(input.substr(0, keyLength));
    const std::string stored(input.substr(keyLength));

    std::string twice = stored;
    XorWithKey(twice, key);
    XorWithKey(twice, key);
    if (twice != stored) {
        __builtin_trap();  // the XOR is its own inverse
    }
    std::string decoded;
    int side = -1;
    std::string_view battleText;
    if (!DecodeEncryptedBattle(stored, key, decoded, side, battleText)) {
        return 0;
    }
    if ((side != 0 && side != 1) || decoded.size() != stored.size() ||
        battleText.data() + battleText.size() != decoded.data() + decoded.size()) {
        __builtin_trap();  // only the two sides, and the battle is the rest of the file
    }
    for (const char c : decoded) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 9 || (byte > 13 && byte < 32) || byte > 126) {
            __builtin_trap();  // a decoding with a byte that is not text was accepted
        }
    }
    CBattle battle;
    if (!ReadInto(battle, battleText)) {
        return 0;
    }
    std::ostringstream first;
    battle.WriteBattle(first);
    const std::string again = EncodeEncryptedBattle(side, first.str(), key);
    std::string redecoded;
    int resSide = -1;
    std::string_view reText;
    CBattle copy;
    std::ostringstream second;
    if (!DecodeEncryptedBattle(again, key, redecoded, resSide, reText) || resSide != side ||
        !ReadInto(copy, reText) || !copy.WriteBattle(second) || second.str() != first.str()) {
        __builtin_trap();  // what was read must be written, enciphered and read back the same
    }
    return 0;
}
