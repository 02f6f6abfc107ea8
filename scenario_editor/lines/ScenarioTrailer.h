// The part of a scenario file that only the editor reads: after the body, the author line and
// then the description lines to the end of the file.
#pragma once

#include <iosfwd>
#include <vector>

#include "engine/Text.h"

// Reads the author (still "Unknown" when the file ends first) and every further line into the
// description; a last line without a line end counts, the empty piece after the last line end
// does not. Reads to the end of the stream.
void ReadScenarioTrailer(std::istream& in, CText& author, std::vector<CText>& description);

// Writes the author line (possibly empty) and each description line, each with a line end.
void WriteScenarioTrailer(std::ostream& out, const CText& author,
                          const std::vector<CText>& description);
