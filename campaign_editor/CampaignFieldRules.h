// What the campaign editor's dialogs accept: every text they store must read back from the
// campaign file as it was written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The longest texts the dialogs take, by field kind.
inline constexpr std::size_t kNameLimit = 255;   // names, maps and scenarios
inline constexpr std::size_t kTitleLimit = 900;  // the campaign's title
inline constexpr std::size_t kSituationDescriptionLimit = 700;
inline constexpr std::size_t kBlockLimit = 10240;    // multi-line fields
inline constexpr std::size_t kBlockWordLimit = 900;  // a word of a multi-line field

// The refusal of a word field (a situation's name) or none: no white space, not `""`, not empty.
std::optional<std::string> CheckNameField(std::string_view field, std::string_view text);
// The refusal of a one-line field or none: no line end, at most `limit` characters; a scenario
// also holds no "/".
std::optional<std::string> CheckLineField(std::string_view field, std::string_view text,
                                          std::size_t limit, bool scenario = false);
// The refusal of a multi-line field or none: no word longer than a file line can carry.
std::optional<std::string> CheckBlockField(std::string_view field, std::string_view text);
// A multi-line field's text as it is stored: every line break ("\r\n", "\n" or "\r") one blank.
std::string JoinBlockLines(std::string_view text);
// The payoff typed: no number gives 0; a refusal for a number outside 32 bits.
std::optional<std::string> ParsePayoff(std::string_view text, std::int32_t& payoff);
