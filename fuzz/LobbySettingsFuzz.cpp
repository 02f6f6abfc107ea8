// Feeds arbitrary text to the lobby file parser; what it accepts must hold clean values and read
// back the same from the file it would make.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/LobbySettings.h"
#include "platform/services/NetFrame.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LobbySettings settings;
    std::string error;
    if (!settings.Parse(text, &error)) {
        Check(!error.empty());
        return 0;
    }
    // Cleaned names stay as they are when cleaned again.
    Check(platform::CleanNetName(settings.player) == settings.player &&
          platform::CleanNetName(settings.session) == settings.session);
    std::string again = std::string("role ") + (settings.host ? "host" : "join") + "\naddress " +
                        settings.address + "\nplayer " + settings.player + "\n";
    if (!settings.session.empty()) {
        again += "session " + settings.session + "\n";
    }
    if (settings.port != 0) {
        again += "port " + std::to_string(settings.port) + "\n";
    }
    platform::LobbySettings read;
    Check(read.Parse(again, &error));
    Check(read.host == settings.host && read.address == settings.address &&
          read.port == settings.port && read.session == settings.session &&
          read.player == settings.player);
    return 0;
}
