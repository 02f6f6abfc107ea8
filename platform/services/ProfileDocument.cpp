/*
 * Turns settings text into a list of parsed lines, looks keys up in it, changes one key at a time
 * and joins the list back into text. Parse is the one place that classifies a line, for text read
 * in and for lines Set makes alike, so both obey the same rules. Find and Set walk the list in the
 * same way, and a key that Set wrote is the one Find then returns. Each line keeps its raw text
 * beside the parsed parts, and ToText writes only that raw text.
 */
#include "platform/services/ProfileDocument.h"

#include <charconv>

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) {
        return {};
    }
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool HasLineEnd(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view text) {
    if (text.size() > kMaxText) {
        return;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Stripped before the length check, so a CR does not count towards kMaxLine.
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() <= kMaxLine) {
            m_lines.push_back(Parse(line));
        }
        // Text that ends in a line feed yields no extra empty line, so reading and writing it
        // again does not make it grow.
        start = end + 1;
    }
}

ProfileDocument::Line ProfileDocument::Parse(std::string_view text) {
    Line line;
    line.text = std::string(text);
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.isSection = true;
            line.section = std::string(Trim(trimmed.substr(1, close - 1)));
        }
        // A line that opens with "[" but has no "]" is neither section nor key, even if it holds
        // "=".
        return line;
    }
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos && equals > 0 && trimmed.front() != ';' &&
        trimmed.front() != '#') {
        line.isKey = true;
        line.key = std::string(Trim(trimmed.substr(0, equals)));
        line.value = std::string(Trim(trimmed.substr(equals + 1)));
        line.isKey = !line.key.empty();
    }
    return line;
}

std::optional<std::string> ProfileDocument::Find(std::string_view section,
                                                 std::string_view key) const {
    // Keys above the first section line are never matched, whatever section is asked for.
    bool inSection = false;
    bool seenSection = false;
    for (const Line& line : m_lines) {
        if (line.isSection) {
            if (seenSection && inSection) {
                // Only the first matching section counts, as Set only ever writes there.
                return std::nullopt;
            }
            inSection = SameName(line.section, section);
            seenSection = seenSection || inSection;
        } else if (inSection && line.isKey && SameName(line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    // Checked after trimming, so " ;x" is caught too. Each refused text would read back as
    // something else: key "a=b" as key "a", for example.
    if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value) || key.empty() ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
        key.front() == '#' || section.find(']') != std::string_view::npos) {
        return false;
    }
    Line made = Parse(std::string(key) + "=" + std::string(value));
    std::size_t insertAt = m_lines.size();
    bool inSection = false;
    bool found = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (line.isSection) {
            if (inSection) {
                break;
            }
            inSection = SameName(line.section, section);
            if (inSection) {
                found = true;
                insertAt = i + 1;
            }
        } else if (inSection) {
            if (line.isKey && SameName(line.key, key)) {
                line = std::move(made);
                return true;
            }
            // Blank lines do not move the insertion point. With "[A]", "x=1", "", "[B]", a new key
            // for A goes in at index 2, above the blank line that separates the sections.
            if (!Trim(line.text).empty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!found) {
        m_lines.push_back(Parse("[" + std::string(section) + "]"));
        insertAt = m_lines.size();
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(made));
    return true;
}

std::string ProfileDocument::ToText() const {
    std::string out;
    for (const Line& line : m_lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

std::optional<int> ParseProfileInt(std::string_view value) {
    value = Trim(value);
    // from_chars takes "-" but not "+", so one plus is removed here. "+-5" keeps its plus and is
    // therefore refused instead of reading as -5.
    if (value.size() > 1 && value.front() == '+' && value[1] != '-') {
        value.remove_prefix(1);
    }
    int result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    // The end check refuses trailing text such as "12x"; a number outside int's range arrives as
    // an error.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace platform
