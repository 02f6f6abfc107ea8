#include "platform/services/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using platform::AtomicFileWriter;
namespace fs = std::filesystem;

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) / ("atomic-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(Target()) << "old";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Target() const { return (m_dir / "file.txt").string(); }
    std::string Text() const {
        std::ifstream in(Target());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    fs::path m_dir;
};

TEST_F(AtomicFileWriterTest, ReplacesOnlyOnCommitAndKeepsThePermissions) {
    ::chmod(Target().c_str(), 0640);
    {
        AtomicFileWriter writer(Target());
        ASSERT_TRUE(writer.IsOpen());
        writer.GetStream() << "new";
        EXPECT_EQ(Text(), "old");  // nothing seen before the commit
        EXPECT_EQ(Entries(), 2);
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(Text(), "new");
    EXPECT_EQ(Entries(), 1);
    struct stat st {};
    ASSERT_EQ(::stat(Target().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileWriterTest, AbandonedOrFailedWritesLeaveTheTarget) {
    {
        AtomicFileWriter writer(Target());
        writer.GetStream() << "half";
    }  // never committed
    EXPECT_EQ(Text(), "old");
    {
        AtomicFileWriter writer(Target());
        writer.GetStream() << "bad";
        writer.GetStream().setstate(std::ios::badbit);
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Text(), "old");
    EXPECT_EQ(Entries(), 1);
    EXPECT_FALSE(AtomicFileWriter((m_dir / "missing" / "x").string()).IsOpen());
    EXPECT_FALSE(AtomicFileWriter("").IsOpen());
}

TEST_F(AtomicFileWriterTest, ReadOnlyTargetIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write every file";
    }
    ::chmod(Target().c_str(), 0444);
    AtomicFileWriter writer(Target());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(Text(), "old");
}
