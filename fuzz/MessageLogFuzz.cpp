// Feeds arbitrary bytes as a message log: every message read is within the cap, holds no "|",
// and reads back the same after it is written again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "net/MessageLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> messages;
    std::string message;
    while (ReadLoggedMessage(in, message)) {
        if (message.empty() || message.size() > kMaxLoggedMessage ||
            message.find('|') != std::string::npos) {
            __builtin_trap();
        }
        messages.push_back(message);
    }
    std::ostringstream out;
    for (const std::string& read : messages) {
        WriteLoggedMessage(out, read);
    }
    std::istringstream back(out.str());
    for (const std::string& read : messages) {
        if (!ReadLoggedMessage(back, message) || message != read) {
            __builtin_trap();  // the log form does not read back what it wrote
        }
    }
    return 0;
}
