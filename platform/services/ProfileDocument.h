// ProfileDocument: the text of a settings profile: "[Section]" lines and "key=value" lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sections and keys match ignoring case (ASCII); blanks and tabs around them and around values
// do not count. LF and CR LF both end lines. Lines other than sections and keys (comments,
// blank lines) are kept as they are; a text over kMaxText reads as empty and lines over
// kMaxLine are skipped, since a person may put anything into the file.
class ProfileDocument {
public:
    static constexpr std::size_t kMaxText = 1 << 20;
    static constexpr std::size_t kMaxLine = 4096;

    ProfileDocument() = default;
    explicit ProfileDocument(std::string_view text);

    // The value of the first matching key of the first matching section, or none.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Replaces the key's value, or adds the key at the end of its section (the section at the
    // end of the text when there is none). False, and nothing changes, for a name or value that
    // the file could not hold: a line end in any of them, an empty key, "=" in a key, a key
    // starting with "[", "]" in a section.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // The text to write: one line each, LF ends.
    std::string ToText() const;

private:
    struct Line {
        std::string text;     // as read, or as made by Set
        std::string section;  // the name for a section line
        std::string key;      // the key for a key line
        std::string value;
        bool isSection = false;
        bool isKey = false;
    };
    static Line Parse(std::string_view text);

    std::vector<Line> m_lines;
};

// An integer value as the profile reads it: a whole decimal number in int's range, else none.
std::optional<int> ParseProfileInt(std::string_view value);

}  // namespace platform
