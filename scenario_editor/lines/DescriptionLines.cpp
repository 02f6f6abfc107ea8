#include "scenario_editor/lines/DescriptionLines.h"

namespace {

// A line is cut only at a blank that follows at least this many characters of it.
constexpr std::size_t kCutLength = 60;

// Line breaks typed into the edit become blanks, a CR LF pair one blank.
std::string FlattenLineBreaks(std::string_view text) {
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        flat += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return flat;
}

}  // namespace

std::vector<CText> CutDescription(std::string_view text) {
    const std::string flat = FlattenLineBreaks(text);
    std::vector<CText> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (flat[i] == ' ' && i - start >= kCutLength) {
            lines.emplace_back(std::string_view(flat).substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < flat.size()) {
        lines.emplace_back(std::string_view(flat).substr(start));
    }
    return lines;
}

std::string JoinDescription(const std::vector<CText>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += lines[i].str();
    }
    return text;
}
