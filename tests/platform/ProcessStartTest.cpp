#include "platform/services/ProcessStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Waits for the started program to leave its record; the program runs on its own, so there is
// nothing to join.
std::string AwaitFile(const fs::path& path) {
    for (int attempt = 0; attempt < 500 && !fs::exists(path.string() + ".done"); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ProcessStartTest, StartsTheProgramWithItsArgumentsAndNoShell) {
    const fs::path folder = fixture::ScratchFolder("start");
    const fs::path record = folder / "args.txt";
    const fs::path stub = folder / "stub";
    {
        std::ofstream out(stub);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << record.string()
            << "'\ntouch '" << record.string() << ".done'\n";
    }
    fs::permissions(stub, fs::perms::owner_all);
    // A shell would split the blank and expand the variable and the semicolon.
    ASSERT_TRUE(platform::StartProgram({stub.string(), "-k", "two words", "$HOME;true"}));
    EXPECT_EQ(AwaitFile(record), "[-k][two words][$HOME;true]");
}

TEST(ProcessStartTest, RefusesWhatCannotBeStarted) {
    EXPECT_FALSE(platform::StartProgram({}));
    EXPECT_FALSE(platform::StartProgram({""}));
    EXPECT_FALSE(platform::StartProgram({"/nonexistent/quillorn"}));
    EXPECT_FALSE(platform::StartProgram({fs::temp_directory_path().string()}));
}
