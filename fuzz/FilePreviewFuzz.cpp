// Feeds arbitrary bytes to the file-selection dialog's preview in every status and mode, and
// checks that no shown line is longer than a line can be, that a host's battle shows nothing
// and that an encrypted e-mail or hot-seat battle shows no turns.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/shared/FilePreview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool encrypted = text.rfind("----- PEMX Header -----\n", 0) == 0 ||
                           text.rfind("----- PEMX Header -----\r\n", 0) == 0;
    for (const bool newBattle : {true, false}) {
        for (const int mode : {0, 1, 3, 5}) {
            std::istringstream in(text);
            const CFilePreview p = ReadFilePreview(in, newBattle, mode);
            if (p.m_title.size() > 1023 || p.m_designer.size() > 1023 || p.m_turns.size() > 1023 ||
                p.m_description.size() > size) {
                __builtin_trap();
            }
            const bool nothing = p.m_title.empty() && p.m_turns.empty() && p.m_designer.empty() &&
                                 p.m_description.empty();
            if (!newBattle && mode == 1 && !nothing) {
                __builtin_trap();
            }
            if (!newBattle && (mode == 3 || mode == 5) && encrypted && !p.m_turns.empty()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
