/*
 * Resolves a file name taken from game data to a real path in one folder. A name with a folder
 * part is refused before the disk is touched; then the exact spelling is tried, and after that the
 * folder is scanned ignoring case. The disk queries report errors through error codes, so a
 * missing or unreadable folder counts as "no match".
 */
#include "engine/DataFileName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// Changes A to Z alone, whatever the locale; bytes of accented letters have to match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal gets no end for `b` and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Backslashes and drive colons are folder parts on the systems the data may come from.
    return name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string FindDataFile(std::string_view folder, std::string_view name) {
    if (!IsBareFileName(name)) {
        return std::string();
    }
    std::string exact = JoinPath(folder, name);
    if (IsRegularFile(exact)) {
        return exact;
    }
    std::vector<std::string> matches;
    std::error_code error;
    // An empty folder means the current one, which the iterator needs spelled as "."; JoinPath
    // gives the bare name in that case.
    const std::filesystem::path where(folder.empty() ? "." : std::string(folder));
    // An error ends the scan without an exception, and the names gathered before it are still
    // tried.
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (EqualIgnoringCase(entry, name)) {
            matches.push_back(entry);
        }
    }
    // A directory lists its files in no fixed order, so sorting makes the choice repeatable:
    // "MAP.DAT" comes before "map.dat", as capitals have the lower codes.
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches) {
        std::string path = JoinPath(folder, match);
        // A folder whose name matches is passed over in favour of the next match.
        if (IsRegularFile(path)) {
            return path;
        }
    }
    return std::string();
}

std::string OpenDataFile(std::string_view folder, std::string_view name, std::ifstream& file) {
    std::string path = FindDataFile(folder, name);
    if (path.empty()) {
        return path;
    }
    file.open(path, std::ios::binary);
    return file.is_open() ? path : std::string();
}
