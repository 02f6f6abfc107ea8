// ReadFailureText: the status-bar line that says where a scenario file could not be read.
#pragma once

#include <string>
#include <string_view>

#include "engine/ReadStop.h"

// The file's name without its folder, then the data file that could not be loaded (`missing`
// when it could not even be opened) or, when none, the line at which reading stopped.
std::string DescribeScenarioReadFailure(std::string_view path, std::string_view failedDataFile,
                                        bool missing, const CReadStop& stop);
