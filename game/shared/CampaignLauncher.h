// CampaignLauncher: the campaign launcher the game and the scenario editor hand over to.
#pragma once

#include <string>
#include <vector>

// Starts the campaign launcher of the current folder ("./quillorn", else "./quillorn.exe") with
// `arguments` after its name, as an argument vector, and does not wait; false, and nothing
// reported, when there is none or it cannot be started.
bool StartLauncher(const std::vector<std::string>& arguments);
