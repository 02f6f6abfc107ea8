#include "net/EncryptedBattleFile.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <utility>

namespace {

bool IsTextByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 126);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

void XorWithKey(std::span<char> bytes, std::string_view key) {
    if (key.empty()) {
        return;
    }
    std::size_t position = 0;
    for (char& byte : bytes) {
        byte = static_cast<char>(byte ^ key[position]);
        if (++position == key.size()) {
            position = 0;
        }
    }
}

bool DecodeAndCheck(std::span<char> bytes, std::string_view key) {
    XorWithKey(bytes, key);
    for (const char byte : bytes) {
        if (!IsTextByte(byte)) {
            return false;
        }
    }
    return true;
}

std::string EncodeEncryptedBattle(int localSide, std::string_view battleText,
                                  std::string_view key) {
    std::string stored = std::to_string(localSide);
    stored += '\n';
    stored += battleText;
    XorWithKey(stored, key);
    return stored;
}

bool SplitEncryptedBattle(std::string_view decoded, int& side, std::string_view& battleText) {
    const std::size_t end = decoded.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view line = TrimBlanks(decoded.substr(0, end));
    int value = -1;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // Only the two sides: any other value would index the player lists out of range.
    if (error != std::errc() || rest != line.data() + line.size() || (value != 0 && value != 1)) {
        return false;
    }
    side = value;
    battleText = decoded.substr(end + 1);
    return true;
}

bool DecodeEncryptedBattle(std::string stored, std::string_view key, std::string& decoded,
                           int& side, std::string_view& battleText) {
    if (!DecodeAndCheck(stored, key)) {
        return false;
    }
    decoded = std::move(stored);
    return SplitEncryptedBattle(decoded, side, battleText);
}
