/*
 * Reads a leading integer in one pass over blanks, an optional sign and digits, so that a caller
 * can tell a missing number from a typed 0.
 */
#include "scenario_editor/dialogs/EditNumberReading.h"

#include <cctype>
#include <limits>

namespace {

// The magnitude of the most negative int, the largest a field's digits can give.
constexpr long long kLargest = -static_cast<long long>(std::numeric_limits<int>::min());

}  // namespace

std::optional<int> TryParseEditNumber(std::string_view text, int maxCharacters,
                                      std::size_t* consumed) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    const std::size_t start = at;
    std::size_t end = text.size();
    // The limit counts from the sign, not from the blanks: "  -123" with a limit of 3 gives -12.
    if (maxCharacters > 0 && end - start > static_cast<std::size_t>(maxCharacters)) {
        end = start + static_cast<std::size_t>(maxCharacters);
    }
    if (at < end && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const std::size_t digits = at;
    while (at < end && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at == digits) {
        return std::nullopt;
    }
    long long value = 0;
    for (std::size_t i = digits; i < at; ++i) {
        // The value is at most 2147483648 before each step, so this cannot overflow a long long.
        value = value * 10 + (text[i] - '0');
        // A number the field cannot hold counts as none.
        if (value > kLargest) {
            return std::nullopt;
        }
    }
    if (text[start] == '-') {
        value = -value;
    }
    // The loop lets 2147483648 through for the sake of -2147483648; without the minus sign it is
    // refused here.
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    if (consumed != nullptr) {
        *consumed = at;
    }
    return static_cast<int>(value);
}
