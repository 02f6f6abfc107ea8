/*
 * Checks how the main program's row is found from the program files in a folder. Each case builds
 * a real scratch folder with the files and subfolders it lists, asks for the row and removes the
 * folder again.
 */
#include "engine/GameInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A fresh scratch folder holding the given files and folders.
struct ProgramFolder {
    ProgramFolder(const std::vector<std::string>& files, const std::vector<std::string>& folders) {
        // The shared counter gives each case a folder name of its own.
        path = fixture::ScratchFolder("gameinfo-" + std::to_string(counter++));
        for (const std::string& file : files) {
            std::ofstream(path / file) << "program\n";
        }
        for (const std::string& folder : folders) {
            fs::create_directories(path / folder);
        }
    }
    ~ProgramFolder() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

}  // namespace

TEST(GameInfoTest, MainProgramIsTheFirstRowWhoseProgramFileLiesInTheFolder) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        int expected;
    };
    // The lowest row wins, whatever else is there: tamsel is row 0 and vondra row 1, so both
    // together give 0. A name counts with or without .exe, but the folder tamsel.exe is passed
    // over, which leaves row 3 for pellick.
    const std::vector<Case> cases = {
        {{}, {}, -1},
        {{"vondra"}, {}, 1},
        {{"vondra.exe"}, {}, 1},
        {{"vondra", "tamsel"}, {}, 0},
        {{"wendrow.exe", "orvain"}, {}, 2},
        {{"readme.txt"}, {"vondra"}, -1},  // a folder of that name is no program
        {{"pellick"}, {"tamsel.exe"}, 3},
    };
    for (const Case& c : cases) {
        ProgramFolder folder(c.files, c.folders);
        SCOPED_TRACE(testing::PrintToString(c.files) + " " + testing::PrintToString(c.folders));
        EXPECT_EQ(FindMainProgram(folder.path.string()), c.expected);
    }
    EXPECT_EQ(FindMainProgram("/nonexistent/folder"), -1);
}
