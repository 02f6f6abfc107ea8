// Text encodings: the layer's text is UTF-8; names from data files are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The code point starting at text[pos], advancing pos past it. Malformed or truncated sequences
// give U+FFFD and advance by one byte. pos must lie before the end.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (U+FFFD for values that are not code points).
void AppendUtf8(std::string& out, char32_t c);

// The UTF-8 form of Windows-1252 bytes; the five bytes that code page leaves undefined keep
// their values as code points.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace platform
