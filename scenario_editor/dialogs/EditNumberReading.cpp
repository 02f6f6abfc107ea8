#include "scenario_editor/dialogs/EditNumberReading.h"

#include <cctype>

#include "scenario_editor/dialogs/HeaderDialog.h"

std::optional<int> TryParseEditNumber(std::string_view text, int maxCharacters,
                                      std::size_t* consumed) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    const std::size_t start = at;
    std::size_t end = text.size();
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
    if (consumed != nullptr) {
        *consumed = at;
    }
    return ParseEditNumber(text.substr(start, at - start));
}
