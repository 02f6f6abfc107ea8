// The game's log: one line for each thing the player was told only briefly (a file that could
// not be read, and why), for whoever runs the program to read afterwards.
#pragma once

#include <functional>
#include <string_view>

// Writes one line to the standard error stream, or to the sink a test set.
void WriteGameLog(std::string_view line);
// Tests take the lines; an empty sink gives them back to the error stream.
void SetGameLogSink(std::function<void(std::string_view)> sink);
