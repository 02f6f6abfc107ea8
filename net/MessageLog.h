// The log form of the one-letter messages: each message followed by "|" and a line end, as the
// e-mail and hot-seat move logs and the recordings keep them.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// A logged message is refused beyond this size, as a network frame would be.
inline constexpr std::size_t kMaxLoggedMessage = std::size_t{16} << 20;

// Writes the message, "|" and a line end. A "|" inside the message would end it too soon on
// reading and is written as a blank. False when the stream failed.
bool WriteLoggedMessage(std::ostream& out, std::string_view message);

// Reads one message: the characters up to the first "|", then skips the rest of that line. The CRs
// before a line end inside the message are dropped, so what is read writes back as it reads. False
// at the end of the log: no "|" before the end of the stream, a message over kMaxLoggedMessage (the
// stream fails), or an empty message.
bool ReadLoggedMessage(std::istream& in, std::string& message);
