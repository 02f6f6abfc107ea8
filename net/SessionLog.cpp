/*
 * Builds the texts for dropped and refused messages and writes log lines to a replaceable sink, or
 * to standard error when none is set. The text functions only return strings and write nothing
 * themselves. One mutex guards both the sink and the writing, so a sink is not exchanged while a
 * line is going through it.
 */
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
        // The sink runs with the lock held and the mutex is not recursive, so a sink must not log
        // or set a sink itself.
        Sink()(line);
        return;
    }
    std::cerr << line << '\n';
}

void SetSessionLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

namespace {

// Only the table's letters are dropped; anything else would not print.
char Printable(MessageLetter letter) {
    const char c = ToChar(letter);
    return c >= ' ' && c <= '~' ? c : '?';
}

}  // namespace

std::string DroppedMessageLine(MessageLetter letter, std::uint32_t sender, std::string_view why) {
    std::string line = "Dropped '";
    line += Printable(letter);
    line += "' from player " + std::to_string(sender) + ": ";
    line += why;
    return line;
}

std::string RefusalNoticeText(MessageLetter letter, std::string_view why) {
    std::string text = "The host refused your '";
    text += Printable(letter);
    text += "': ";
    text += why;
    return text;
}

std::string UnreadableBattleLine(std::uint32_t sender) {
    return "Could not read the battle from player " + std::to_string(sender) +
           ": the data files differ";
}
