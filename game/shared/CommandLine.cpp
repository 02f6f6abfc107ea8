#include "game/shared/CommandLine.h"

namespace {

// The longest file name a line read keeps.
constexpr std::size_t kLineLimit = 10239;

}  // namespace

std::size_t ReadSwitchGroups(std::string_view line,
                             const std::function<void(char letter, std::size_t& at)>& onLetter) {
    std::size_t at = 0;
    // Only the space separates: a tab belongs to the switch group or the file name.
    const auto skipBlanks = [&] {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
    };
    skipBlanks();
    while (at < line.size() && line[at] == '-') {
        while (at < line.size() && line[at] != ' ') {
            const char letter = line[at++];
            onLetter(letter, at);
        }
        skipBlanks();
    }
    return at;
}

CText CommandLineFileName(std::string_view line, std::size_t at, bool loneCrEnds) {
    std::string_view name = line.substr(at);
    name = name.substr(0, name.find('\n'));
    const bool lineEnd = name.size() < line.size() - at;
    if ((lineEnd || loneCrEnds) && !name.empty() && name.back() == '\r') {
        name.remove_suffix(1);
    }
    return CText(name.substr(0, kLineLimit));
}
