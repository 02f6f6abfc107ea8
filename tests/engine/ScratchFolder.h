// Scratch folders of a test program: all of them under one root in the build tree's scratch
// folder, named after the program's process (so that programs running side by side never share
// a path) and removed with everything in it when the program ends. A program that crashes leaves
// its root in the build tree, never in the system's temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace fixture {

// Removes the scratch folders of a test program when it ends, and those an earlier program of
// the same process id left when it crashed as this one starts.
struct ScratchFolders {
    ScratchFolders() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    ~ScratchFolders() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    std::filesystem::path m_root =
        std::filesystem::path(SUITE_SCRATCH_DIR) / ("files-" + std::to_string(::getpid()));
};
inline ScratchFolders g_scratchFolders;

// A fresh, empty folder under the root, named after `name`.
inline std::string ScratchFolder(std::string_view name) {
    const std::filesystem::path folder = g_scratchFolders.m_root / std::string(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The path of the file `name` in the folder `folder` under the root; the folder is made when it
// is missing and keeps the files written into it before.
inline std::string ScratchFile(std::string_view folder, std::string_view name) {
    const std::filesystem::path made = g_scratchFolders.m_root / std::string(folder);
    std::filesystem::create_directories(made);
    return (made / std::string(name)).string();
}

}  // namespace fixture
