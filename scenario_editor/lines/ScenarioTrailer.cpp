#include "scenario_editor/lines/ScenarioTrailer.h"

#include <istream>
#include <ostream>

namespace {

// One line; a carriage return left at its end (a CR LF file cut after the CR) is a line end too.
bool ReadTrailerLine(std::istream& in, CText& line) {
    line.ReadLine(in);
    if (in.fail()) {
        return false;
    }
    if (!line.IsEmpty() && line[static_cast<std::size_t>(line.GetLength() - 1)] == '\r') {
        line =
            CText(std::string_view(line).substr(0, static_cast<std::size_t>(line.GetLength() - 1)));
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
