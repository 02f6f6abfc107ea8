// Feeds arbitrary bytes as an e-mail battle file. Whatever reads must write again and read back
// the same: keys, body, battle text, move log and seed. An enciphered file with a DEL byte is
// the one exception to an exact round trip (two printable characters share that cipher text),
// so it is only read.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "net/PbemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    CPbemFile file;
    if (ReadPbemFile(in, file) != PbemReadResult::kRead) {
        return 0;
    }
    CPbemBody body;
    if (!ParsePbemBody(FormatPbemBody(file.m_body), body) || !(body == file.m_body)) {
        __builtin_trap();
    }
    if (file.m_enciphered && input.find('\x7f') != std::string::npos) {
        return 0;
    }
    std::ostringstream out;
    if (!WritePbemFile(out, file)) {
        __builtin_trap();  // a file that was read could not be written
    }
    std::istringstream back(out.str());
    CPbemFile again;
    if (ReadPbemFile(back, again) != PbemReadResult::kRead ||
        again.m_enciphered != file.m_enciphered || !(again.m_keys[0] == file.m_keys[0]) ||
        !(again.m_keys[1] == file.m_keys[1]) || !(again.m_body == file.m_body) ||
        again.m_battle != file.m_battle || again.m_moveLog != file.m_moveLog ||
        again.m_seed != file.m_seed) {
        __builtin_trap();  // the file does not read back what was written
    }
    return 0;
}
