#include "game/shared/FilePreview.h"

#include <cstddef>
#include <limits>

namespace {

constexpr std::size_t kMaxLine = 1023;
constexpr const char* kEncryptedHeader = "----- PEMX Header -----";

// One line, LF or CR LF, cut at kMaxLine characters with the rest of it skipped; false once
// nothing more could be read.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n') {
            break;
        }
        if (line.size() < kMaxLine) {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!any) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The end of a last line without its newline still counts as a line.
    if (in.eof()) {
        in.clear(std::ios::eofbit);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// A count and the rest of its line; a negative count is none.
bool ReadCount(std::istream& in, long long& count) {
    std::string line;
    if (!(in >> count) || !ReadLine(in, line)) {
        return false;
    }
    if (count < 0) {
        count = 0;
    }
    return true;
}

// The scenario's designer and description behind its header block.
void ReadScenarioTrailer(std::istream& in, CFilePreview& preview) {
    std::string line;
    for (int i = 0; i < 10; ++i) {
        if (!ReadLine(in, line)) {
            return;
        }
    }
    do {
        if (!ReadLine(in, line)) {
            return;
        }
    } while (line.empty() || line[0] != '0');
    long long groups = 0;
    if (!ReadCount(in, groups)) {
        return;
    }
    // Counts come from the file: each loop ends as soon as its lines run out.
    for (long long g = 0; g < groups; ++g) {
        long long lines = 0;
        if (!ReadCount(in, lines)) {
            return;
        }
        for (long long l = 0; l < lines; ++l) {
            if (!ReadLine(in, line)) {
                return;
            }
        }
    }
    if (!ReadLine(in, line)) {
        return;
    }
    preview.m_designer = line;
    bool first = true;
    while (ReadLine(in, line)) {
        if (!first) {
            preview.m_description += ' ';
        }
        preview.m_description += line;
        first = false;
    }
}

}  // namespace

CFilePreview ReadFilePreview(std::istream& in, bool newBattle, int mode) {
    CFilePreview preview;
    std::string line;
    const bool oldHost = !newBattle && mode == 1;
    // Play-by-e-mail and hot-seat battles may start with the encryption header.
    bool encrypted = false;
    if (!newBattle && (mode == 3 || mode == 5)) {
        if (!ReadLine(in, line)) {
            return preview;
        }
        encrypted = line == kEncryptedHeader;
        if (!ReadLine(in, line)) {
            return preview;
        }
    }
    // The title is the second of the next two lines.
    if (!ReadLine(in, line) || !ReadLine(in, line)) {
        return preview;
    }
    if (!oldHost) {
        preview.m_title = encrypted ? "*** Encrypted ***" : line;
    }
    // The turns are the last word of the clock line.
    if (!ReadLine(in, line) || oldHost) {
        return preview;
    }
    if (!encrypted) {
        const std::size_t blank = line.find_last_of(' ');
        preview.m_turns = blank == std::string::npos ? line : line.substr(blank + 1);
    }
    // A scenario goes on with its designer and description.
    if (newBattle) {
        ReadScenarioTrailer(in, preview);
    }
    return preview;
}
