// Writes a map in the map file's version-2 form. The programs never write maps; the tests and
// the benchmarks' generated battles make theirs with this.
#pragma once

#include <iosfwd>
#include <string>

class CHexMap;

// Writes `map` with the checksum its reader expects (the current game's title). False when the
// stream failed or an elevation has no character of its own (outside 0 to 168).
bool WriteMapFile(std::ostream& out, const CHexMap& map);
// Writes the map to the file at `path`; false when it could not be written.
bool WriteMapFile(const std::string& path, const CHexMap& map);
