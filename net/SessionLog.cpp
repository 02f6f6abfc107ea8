#include "net/SessionLog.h"

#include <iostream>
#include <mutex>

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void WriteSessionLog(std::string_view line) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::cerr << line << '\n';
}

void SetSessionLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

std::string DroppedMessageLine(MessageLetter letter, std::uint32_t sender, std::string_view why) {
    std::string line = "Dropped '";
    const char c = ToChar(letter);
    // Only the table's letters are dropped; anything else would not print.
    line += c >= ' ' && c <= '~' ? c : '?';
    line += "' from player " + std::to_string(sender) + ": ";
    line += why;
    return line;
}
