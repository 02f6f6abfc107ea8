/*
 * Passes each log line to a replaceable sink, or to the standard error stream while that sink is
 * empty. An empty std::function tests false, so no separate flag is needed.
 */
#include "game/app/GameLog.h"

#include <iostream>
#include <utility>

namespace {

std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void WriteGameLog(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::cerr << "vondra: " << line << '\n';
}

void SetGameLogSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}
