/*
 * Checks and converts the texts typed into the campaign editor's dialogs. The Check functions and
 * ParsePayoff answer a message to show, or none when the text is accepted. JoinBlockLines belongs
 * before CheckBlockField, as in CCampaignFieldDialog::OnOK, so that the limits apply to the text
 * in its stored form.
 */
#include "campaign_editor/CampaignFieldRules.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// std::isspace would depend on the locale and is undefined for negative char values; these
// comparisons are neither.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string TooLong(std::string_view field, std::size_t limit) {
    return std::string(field) + " is longer than " + std::to_string(limit) + " characters";
}

}  // namespace

std::optional<std::string> CheckNameField(std::string_view field, std::string_view text) {
    if (text.empty()) {
        return std::string(field) + " must not be empty";
    }
    for (char c : text) {
        if (IsWhite(c)) {
            return std::string(field) + " must not contain blanks";
        }
    }
    // The file writes the empty name as two double quotes, so this one would read back empty.
    if (text == "\"\"") {
        return std::string(field) + " must not be \"\"";
    }
    if (text.size() > kNameLimit) {
        return TooLong(field, kNameLimit);
    }
    return std::nullopt;
}

std::optional<std::string> CheckLineField(std::string_view field, std::string_view text,
                                          std::size_t limit, bool scenario) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return std::string(field) + " must be a single line";
    }
    if (scenario && text.find('/') != std::string_view::npos) {
        return std::string(field) + " must not contain \"/\"";
    }
    // A text of exactly `limit` characters still passes.
    if (text.size() > limit) {
        return TooLong(field, limit);
    }
    return std::nullopt;
}

std::optional<std::string> CheckBlockField(std::string_view field, std::string_view text) {
    std::size_t word = 0;
    for (char c : text) {
        // Counts the present run of non-blank characters: the 900th in a row passes, the 901st
        // refuses, and a blank sets the count back to 0.
        word = IsWhite(c) ? 0 : word + 1;
        if (word > kBlockWordLimit) {
            return std::string(field) + " has a word longer than " +
                   std::to_string(kBlockWordLimit) + " characters";
        }
    }
    if (text.size() > kBlockLimit) {
        return TooLong(field, kBlockLimit);
    }
    return std::nullopt;
}

std::string JoinBlockLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            // A pair counts as one break: "a\r\nb" gives "a b", while "a\n\nb" gives two blanks.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            joined += ' ';
        } else {
            joined += text[at];
        }
    }
    return joined;
}

std::optional<std::string> ParsePayoff(std::string_view text, std::int32_t& payoff) {
    // strtoll needs a terminated string, which a string_view does not promise.
    const std::string digits(text);
    const char* begin = digits.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    // Reading ends at the first character that is no digit, so "12x" gives 12.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) {
        payoff = 0;  // no number at all
        return std::nullopt;
    }
    // On this refusal `payoff` keeps the value it had.
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::string("Payoff must lie between -2147483648 and 2147483647");
    }
    payoff = static_cast<std::int32_t>(value);
    return std::nullopt;
}
