/*
 * Looks for two names relative to the working directory and starts the first that is a regular
 * file.
 */
#include "game/shared/CampaignLauncher.h"

#include <filesystem>
#include <system_error>

#include "platform/services/ProcessStart.h"

bool StartLauncher(const std::vector<std::string>& arguments) {
    for (const char* name : {"./quillorn", "./quillorn.exe"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(name, error)) {
            std::vector<std::string> command{name};
            command.insert(command.end(), arguments.begin(), arguments.end());
            // The first file found decides: if it fails to start, the other name is not tried.
            return platform::StartProgram(command);
        }
    }
    return false;
}
