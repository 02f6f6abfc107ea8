// Pictures to look at: every sheet as a PNG contact sheet enlarged twice, and mosaics of ground
// and features at the hex positions of the two 2D views.
#pragma once

#include <string>

// Writes the previews below `folder`; "" or a message naming the file that failed.
std::string WritePreviews(const std::string& folder);
