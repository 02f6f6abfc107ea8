/*
 * Builds one message from the file name and the most specific cause known: a failed data file
 * first, then the line where reading stopped, then a general text.
 */
#include "scenario_editor/lines/ReadFailureText.h"

#include <filesystem>

std::string DescribeScenarioReadFailure(std::string_view path, std::string_view failedDataFile,
                                        bool missing, const CReadStop& stop) {
    std::string text = std::filesystem::path(path).filename().string();
    text += text.empty() ? "" : ": ";
    if (!failedDataFile.empty()) {
        text += "the data file ";
        text += failedDataFile;
        text += missing ? " is missing" : " could not be read";
        return text;
    }
    // Zero or less means no line is known, so no number is shown.
    if (stop.line <= 0) {
        return text + "the scenario could not be read";
    }
    text += "reading stopped at line " + std::to_string(stop.line);
    if (stop.atEnd) {
        text += ", the end of the file";
    }
    return text;
}
