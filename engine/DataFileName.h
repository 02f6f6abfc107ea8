// Data file names carried inside battle, scenario and map files, and their look-up.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// True for a bare file name: not empty, no folder part, not "." or "..", nothing absolute.
bool IsBareFileName(std::string_view name);

// The path of data file `name` in `folder`: the exact name when it exists, else the first match
// ignoring case in name order (data made on other systems may differ in case). Answers an empty
// string for a name that is not bare or that matches no file.
std::string FindDataFile(std::string_view folder, std::string_view name);

// Opens data file `name` of `folder`, found as FindDataFile finds it, for reading. Answers the
// path opened; an empty string (and `file` not open) when the name is refused, matches no file
// or cannot be opened.
std::string OpenDataFile(std::string_view folder, std::string_view name, std::ifstream& file);

// The game folder's path joined with a file name ("/" between them).
std::string JoinPath(std::string_view folder, std::string_view name);
