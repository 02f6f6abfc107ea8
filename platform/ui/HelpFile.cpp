/*
 * Reads a help text into titled sections and looks them up by keyword. Load reads the whole file
 * and hands it to Parse, which fills m_sections; Find and GetContents answer pointers into that
 * vector, so these hold only until the next Load or Parse.
 */
#include "platform/ui/HelpFile.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The old sections go first, so a file that can't be opened leaves the help empty. Binary mode
// passes the line ends on unchanged, and Parse accepts both kinds.
bool HelpFile::Load(const std::string& path) {
    m_sections.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

void HelpFile::Parse(std::string_view text) {
    m_sections.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A line wholly in brackets starts a section, even "[]" with an empty title. Lines before
        // the first title are dropped.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            m_sections.push_back({std::string(line.substr(1, line.size() - 2)), std::string()});
        } else if (!m_sections.empty()) {
            std::string& body = m_sections.back().text;
            // The separator goes in only once there is text, so blank lines right after a title
            // vanish: "[A]", "", "x", "" first gives "x\r\n", and the loop below cuts it to "x".
            if (!body.empty()) {
                body += "\r\n";
            }
            body += line;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Blank lines before the next title belong to no section.
    for (Section& s : m_sections) {
        while (s.text.size() >= 2 && s.text.compare(s.text.size() - 2, 2, "\r\n") == 0) {
            s.text.resize(s.text.size() - 2);
        }
    }
}

// Without a "Contents" section, in whatever case, the first section serves; null means there are
// no sections.
const HelpFile::Section* HelpFile::GetContents() const {
    if (m_sections.empty()) {
        return nullptr;
    }
    const Section* found = Find("Contents");
    return found != nullptr ? found : &m_sections.front();
}

// The exact pass runs first, so of "Open" and "OPEN" the one spelled like the keyword wins,
// whatever their order. Among equal titles the first wins.
const HelpFile::Section* HelpFile::Find(std::string_view keyword) const {
    for (const Section& s : m_sections) {
        if (s.title == keyword) {
            return &s;
        }
    }
    for (const Section& s : m_sections) {
        if (SameIgnoringCase(s.title, keyword)) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace platform
