// EditNumberReading: numbers read from the start of an edit box's text, telling whether there
// was one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The leading decimal integer (blanks before it skipped; with a limit, only the first
// `maxCharacters` characters of sign and digits count); none when the text holds no digit there
// or a number beyond 32 bits, which no field can hold. `consumed`, when given, gets the
// characters used.
std::optional<int> TryParseEditNumber(std::string_view text, int maxCharacters = 0,
                                      std::size_t* consumed = nullptr);
