// LobbySettings: the session a launcher prepared, read from the file SUITE_LOBBY names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A file of "key value" lines: "role host" or "role join", "address", "port", "session",
// "player". Blank lines are skipped; every key may appear once; "role" and "player" are needed.
struct LobbySettings {
    enum class Status { kLobbied, kNotLobbied, kFailed };

    static constexpr const char* kVariable = "SUITE_LOBBY";

    bool host = false;
    // A caller's host; a host listens on this computer only for 127.0.0.1, else on every
    // interface.
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: the session's own port
    std::string session;     // the host's session name; a caller joins the one so named, or any
    std::string player;

    // Parses the file's text; false, with the line and the reason in `error`, when it is
    // malformed. Names are cut to 79 bytes and bytes below 32 become blanks.
    bool Parse(std::string_view text, std::string* error);
    // Reads the file SUITE_LOBBY names: not lobbied when the variable is unset or empty,
    // failed when the file cannot be read or is malformed.
    Status Load(std::string* error);
};

}  // namespace platform
