#include "scenario_editor/lines/ScenarioTrailer.h"

#include <istream>
#include <ostream>

namespace {

// One line without the carriage returns at its end. Every one of them is part of the line end:
// a line written with one at its end would read back one shorter, so a file would lose a
// carriage return at each save.
bool ReadTrailerLine(std::istream& in, CText& line) {
    line.ReadLine(in);
    if (in.fail()) {
        return false;
    }
    const std::string_view text(line);
    const std::size_t end = text.find_last_not_of('\r');
    const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
    if (length != text.size()) {
        line = CText(text.substr(0, length));
    }
    return true;
}

}  // namespace

void ReadScenarioTrailer(std::istream& in, CText& author, std::vector<CText>& description) {
    author = "Unknown";
    description.clear();
    CText line;
    if (!ReadTrailerLine(in, line)) {
        return;
    }
    author = line;
    while (ReadTrailerLine(in, line)) {
        description.push_back(line);
    }
}

void WriteScenarioTrailer(std::ostream& out, const CText& author,
                          const std::vector<CText>& description) {
    author.WriteLine(out);
    for (const CText& line : description) {
        line.WriteLine(out);
    }
}
