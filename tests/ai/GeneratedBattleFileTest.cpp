// The file benchmarks' generated battles saved as they were when these digests were taken, and
// read back to the same bytes: into a new battle, and into one that has read the file before,
// as opening a second battle does. A faster writer or reader that changed a byte fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "tests/ai/TextDigest.h"

namespace {

using fixture::Digest;

struct CFileCase {
    int m_width;
    int m_height;
    int m_units;
    std::uint64_t m_digest;  // of the saved battle
};

void PrintTo(const CFileCase& c, std::ostream* out) {
    *out << c.m_width << "x" << c.m_height << "/" << c.m_units;
}

std::string Saved(const CBattle& battle) {
    std::ostringstream out;
    EXPECT_TRUE(battle.WriteBattle(out));
    return out.str();
}

class GeneratedBattleFileTest : public testing::TestWithParam<CFileCase> {};

}  // namespace

TEST_P(GeneratedBattleFileTest, IsSavedAsRecordedAndReadBackToTheSameBytes) {
    const CFileCase& c = GetParam();
    CBattle battle;
    bench::MakeFileBattle(battle, c.m_width, c.m_height, c.m_units);
    const std::string saved = Saved(battle);
    EXPECT_EQ(Digest(saved), c.m_digest);

    const std::string folder =
        (bench::Scratch().m_path / bench::FileBattleName(c.m_width, c.m_units)).string();
    const std::string file = folder + "/saved.btl";
    std::ofstream(file, std::ios::binary) << saved;
    CBattle again;
    again.SetDataFolder(folder);
    for (int read = 1; read <= 2; ++read) {
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(again.ReadBattle(in)) << "read " << read;
        EXPECT_TRUE(Saved(again) == saved) << "read " << read;
    }
}

INSTANTIATE_TEST_SUITE_P(Bench, GeneratedBattleFileTest,
                         testing::Values(CFileCase{256, 192, 250, 15826316265127428982ull},
                                         CFileCase{256, 192, 1000, 8706822065514191839ull},
                                         CFileCase{256, 192, 4000, 7360224924354838944ull},
                                         CFileCase{500, 375, 4000, 6551106914236271353ull}),
                         [](const testing::TestParamInfo<CFileCase>& info) {
                             return std::to_string(info.param.m_width) + "x" +
                                    std::to_string(info.param.m_height) + "x" +
                                    std::to_string(info.param.m_units);
                         });
