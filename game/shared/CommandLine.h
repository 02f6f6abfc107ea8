// CommandLine: the switch groups and the file name that start the game and the scenario editor.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/Text.h"

// Walks the switch groups at the start of `line`: words that begin with '-', separated by
// spaces only (a tab belongs to the group). Calls `onLetter` with every character of a group,
// the '-' included, and `at` just past it; it may move `at` on past a value it reads. Answers
// where the file name begins.
std::size_t ReadSwitchGroups(std::string_view line,
                             const std::function<void(char letter, std::size_t& at)>& onLetter);

// The file name from `at` to the first line end, at most the longest name a line read keeps.
// The CR of a CR LF is dropped; `loneCrEnds` drops a final CR that no LF follows as well.
CText CommandLineFileName(std::string_view line, std::size_t at, bool loneCrEnds);
