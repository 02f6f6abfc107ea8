// "--help" and "--version" among a program's switch groups are answered on the output and end
// the program; anywhere else they are the program's own business.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Program.h"

using namespace platform;

namespace {

// The answer for the arguments after the program's name, and what was printed.
std::optional<int> Answer(std::vector<std::string> arguments, std::string& printed) {
    const ProgramInfo info{"usage text\n", "version text\n"};
    std::vector<char*> argv{const_cast<char*>("vondra")};
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    const std::optional<int> answer =
        AnswerInformationRequest(static_cast<int>(argv.size()) - 1, argv.data(), info, out);
    std::rewind(out);
    printed.clear();
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        printed += static_cast<char>(c);
    }
    std::fclose(out);
    return answer;
}

}  // namespace

TEST(ProgramInfoTest, HelpAndVersionAmongTheSwitchGroupsAreAnswered) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> answer;
        std::string printed;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage text\n"},
        {{"--version"}, 0, "version text\n"},
        {{"-o", "--version", "camp"}, 0, "version text\n"},
        {{"-e", "--help", "--version"}, 0, "usage text\n"},
        // After the file name's first word, and in other spellings, they are not asked for.
        {{"tarrow.scn", "--help"}, std::nullopt, ""},
        {{"-help"}, std::nullopt, ""},
        {{"--helpful"}, std::nullopt, ""},
        {{}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::string printed;
        std::string line;
        for (const std::string& a : c.arguments) {
            line += a + " ";
        }
        SCOPED_TRACE(line);
        EXPECT_EQ(Answer(c.arguments, printed), c.answer);
        EXPECT_EQ(printed, c.printed);
    }
}
