#include "net/EncryptedBattleFile.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kXorBlock = 4096;

// 1 for a byte that is neither white space (9 to 13) nor printable (32 to 126), else 0. It has
// no branch, so that the check runs over many bytes at once.
unsigned char IsOutsideText(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<unsigned char>(static_cast<unsigned char>(byte - 9) > 4) &
           static_cast<unsigned char>(static_cast<unsigned char>(byte - 32) > 94);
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
    // The key repeated into a block of whole keys, so that the inner loop runs long enough to
    // work on many bytes at once.
    std::string block(key);
    while (block.size() < kXorBlock) {
        block += key;
    }
    for (std::size_t start = 0; start < bytes.size(); start += block.size()) {
        const std::size_t count = std::min(block.size(), bytes.size() - start);
        char* at = bytes.data() + start;
        for (std::size_t i = 0; i < count; ++i) {
            at[i] = static_cast<char>(at[i] ^ block[i]);
        }
    }
}

bool DecodeAndCheck(std::span<char> bytes, std::string_view key) {
    XorWithKey(bytes, key);
    // No early exit either: the whole file has been read before the check in any case.
    unsigned char outside = 0;
    for (const char byte : bytes) {
        outside |= IsOutsideText(byte);
    }
    return outside == 0;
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
