/*
 * Turns a small text file of "key value" lines into the fields of a LobbySettings. Load finds the
 * file through the environment variable, reads it in chunks up to a size limit and passes the
 * whole text to Parse. Parse first resets the object, then fills it line by line, so after a
 * failure the fields hold a mix of defaults and values already read. Use them only when the result
 * is success.
 */
#include "platform/services/LobbySettings.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/services/NetFrame.h"

namespace platform {

namespace {

// A lobby file is a handful of short lines.
constexpr std::size_t kMaxFileSize = 64 * 1024;

bool ParsePort(std::string_view text, std::uint16_t& out) {
    // At most five digits keep the value below 100000, so the sum cannot overflow. Leading zeros
    // count as digits: "00080" gives 80, but "000080" is refused.
    if (text.empty() || text.size() > 5) {
        return false;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) {
        return false;
    }
    out = static_cast<std::uint16_t>(value);
    return true;
}

bool IsIpv4(const std::string& text) {
    in_addr address{};
    // inet_pton stops at the first zero byte, so without the search an address followed by a zero
    // byte and more text would pass.
    return text.find('\0') == std::string::npos && inet_pton(AF_INET, text.c_str(), &address) == 1;
}

}  // namespace

bool LobbySettings::Parse(std::string_view text, std::string* error) {
    *this = LobbySettings{};
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    // Holds the line number by reference and so reports the line being parsed. For a missing key,
    // found after the loop, that is the last line, or 0 for an empty text.
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "Line " + std::to_string(lineNumber) + ": " + why;
        }
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        // The first blank splits the line, so a value may hold blanks itself: "player Ann Lee"
        // gives the value "Ann Lee".
        std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank + 1 == line.size()) {
            return fail("a key without a value");
        }
        std::string_view key = line.substr(0, blank);
        std::string_view value = line.substr(blank + 1);
        // An unknown key fails on its first line, so a key reported here is a known one.
        if (!seen.insert(std::string(key)).second) {
            return fail("\"" + std::string(key) + "\" given twice");
        }
        if (key == "role") {
            if (value != "host" && value != "join") {
                return fail("the role is \"host\" or \"join\"");
            }
            host = value == "host";
        } else if (key == "address") {
            address = std::string(value);
            if (!IsIpv4(address)) {
                return fail("not an IPv4 address");
            }
        } else if (key == "port") {
            if (!ParsePort(value, port)) {
                return fail("the port is a number from 1 to 65535");
            }
        } else if (key == "session") {
            session = CleanNetName(value);
        } else if (key == "player") {
            player = CleanNetName(value);
        } else {
            return fail("unknown key \"" + CleanNetName(key) + "\"");
        }
    }
    if (seen.count("role") == 0) {
        return fail("no role");
    }
    if (seen.count("player") == 0) {
        return fail("no player");
    }
    return true;
}

LobbySettings::Status LobbySettings::Load(std::string* error) {
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0') {
        return Status::kNotLobbied;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = std::string("Cannot read the lobby file ") + path;
        }
        return Status::kFailed;
    }
    std::string text;
    char buffer[4096];
    // The last, partial chunk makes read fail but still counts bytes, so gcount keeps the loop
    // going for it.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileSize) {
            if (error != nullptr) {
                *error = "The lobby file is too long";
            }
            return Status::kFailed;
        }
    }
    if (in.bad()) {
        if (error != nullptr) {
            *error = std::string("Cannot read the lobby file ") + path;
        }
        return Status::kFailed;
    }
    return Parse(text, error) ? Status::kLobbied : Status::kFailed;
}

}  // namespace platform
