// Feeds arbitrary bytes to the profile reader, reads the game's keys, then sets a key and checks
// that the written text reads back with that key and every other key's value unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ProfileDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::ProfileDocument document(text);
    const char* keys[] = {"intro", "initial", "info", "rules", "sounds", "port"};
    std::string before[6];
    for (int i = 0; i < 6; ++i) {
        before[i] = document.Find("Options", keys[i]).value_or("-");
        (void)platform::ParseProfileInt(before[i]);
    }
    if (!document.Set("Options", "written", "42")) {
        __builtin_trap();
    }
    const std::string written = document.ToText();
    if (written.size() > platform::ProfileDocument::kMaxText) {
        return 0;
    }
    platform::ProfileDocument reread(written);
    if (reread.Find("options", "WRITTEN") != std::optional<std::string>("42")) {
        __builtin_trap();
    }
    for (int i = 0; i < 6; ++i) {
        if (reread.Find("Options", keys[i]).value_or("-") != before[i]) {
            __builtin_trap();
        }
    }
    // A value with a line end would smuggle in a key; it is refused.
    if (document.Set("Options", "intro", "0\n[Options]\nrules=1")) {
        __builtin_trap();
    }
    return 0;
}
