// ProcessStart: starting another program, without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program `arguments[0]` (a path; no search along PATH) with the whole vector as its
// arguments, in the current directory, and returns at once; the program outlives the caller and
// is never waited for. False when the vector is empty or the program could not be started.
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace platform
