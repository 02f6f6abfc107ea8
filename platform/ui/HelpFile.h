// HelpFile: a program's plain-text help: a contents section and one section per keyword.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The format: a line "[Title]" starts the section of that title; the lines up to the next
// such line are its text. The section "Contents" (else the first one) is the contents.
// Keywords (the dialogs' captions) name sections; they match exactly, else ignoring case.
// Lines may end with LF or CR LF. A tab separates the cells of a line that is a table's row.
class HelpFile {
public:
    struct Section {
        std::string title;
        std::string text;  // lines joined with "\r\n"
    };

    // Reads the file; false when it cannot be opened (the sections are then empty).
    bool Load(const std::string& path);
    // Reads from text already in memory.
    void Parse(std::string_view text);

    const std::vector<Section>& GetSections() const { return m_sections; }
    // The contents section, or none when the file has no sections.
    const Section* GetContents() const;
    // The section of a keyword, or none.
    const Section* Find(std::string_view keyword) const;

private:
    std::vector<Section> m_sections;
};

}  // namespace platform
