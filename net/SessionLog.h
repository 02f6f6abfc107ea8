// The session log: one line for each thing a network session dropped, for whoever runs the
// program to read afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/MessageLetter.h"

// Writes one line to the standard error stream, or to the sink a test set.
void WriteSessionLog(std::string_view line);
// Tests take the lines; an empty sink gives them back to the error stream.
void SetSessionLogSink(std::function<void(std::string_view)> sink);

// "Dropped 'p' from player 3: its sender does not command the side to move".
std::string DroppedMessageLine(MessageLetter letter, std::uint32_t sender, std::string_view why);
// "Could not read the battle from player 3: the data files differ".
std::string UnreadableBattleLine(std::uint32_t sender);
// What the sender of a refused message is shown, and writes to its log: "The host refused your
// 't': its sender is neither the host nor the commander of that side".
std::string RefusalNoticeText(MessageLetter letter, std::string_view why);
