/*
 * Reads and writes the end of a scenario stream: one line for the author, then the description
 * lines. No line count is stored, so the trailer has to be the last thing in the stream.
 */
#include "scenario_editor/ScenarioTrailer.h"

#include <istream>
#include <ostream>

void ReadScenarioTrailer(std::istream& in, CText& author, std::vector<CText>& description) {
    author = "Unknown";
    description.clear();
    CText line;
    line.ReadLine(in);
    // A stream without a trailer leaves the author as "Unknown" and the description empty.
    if (in.fail()) {
        return;
    }
    author = line;
    for (;;) {
        line.ReadLine(in);
        // Running out of lines is the normal way out, so the stream comes back failed even after a
        // good read, and callers must not take that as an error.
        if (in.fail()) {
            return;
        }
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
