// The scenario description as typed in one text and as stored in lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"

// Cuts typed text into lines: at the first blank after at least sixty characters of the current
// line (the blank is dropped); a line without such a blank keeps its length. Line breaks count as
// blanks. An empty text gives no lines.
std::vector<CText> CutDescription(std::string_view text);

// The lines joined with one blank between them.
std::string JoinDescription(const std::vector<CText>& lines);
