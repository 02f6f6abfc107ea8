/*
 * Checks a writer that gathers text in a temporary next to its target and moves it into place on
 * Commit. Each test starts from a fresh folder whose one file holds "old", then judges the writer
 * by the target's text and the number of entries left. To see the order of flush and rename, the
 * program defines its own fsync, which records into shared globals while a test has listening
 * switched on and then calls the system's.
 */
#include "platform/services/AtomicFileWriter.h"
#include "tests/engine/ScratchFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::AtomicFileWriter;
namespace fs = std::filesystem;

namespace {

// What was flushed to the disk while a test listened, and what the target held at that moment.
struct CSync {
    std::string path;
    std::string target;
};
bool g_listening = false;
std::string g_watched;
std::vector<CSync> g_syncs;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Every flush of the program passes here on its way to the system's, so the tests see which
// files were flushed and when.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT looks past this definition to the next one in the search order; calling fsync by
    // name here would recurse without end.
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (g_listening) {
        char path[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink adds no terminator and returns -1 on failure, so the string is built from the
        // length, and a failure is recorded as an empty path.
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
        // Recorded before the real flush: the target's text at this moment tells whether the
        // rename has already happened.
        g_syncs.push_back({length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "",
                           ReadWhole(g_watched)});
    }
    return real(fd);
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fixture::ScratchFolder("atomic");
        // Leftovers of an earlier run would upset the entry counts.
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
        // Counts temporaries as well as the target; the empty braces are the end iterator.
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
        // The target and the writer's temporary.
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
        // Stands in for a write that failed; Commit has to notice the stream's state and refuse.
        writer.GetStream().setstate(std::ios::badbit);
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Text(), "old");
    // Both temporaries are gone, the abandoned one and the failed one.
    EXPECT_EQ(Entries(), 1);
    EXPECT_FALSE(AtomicFileWriter((m_dir / "missing" / "x").string()).IsOpen());
    EXPECT_FALSE(AtomicFileWriter("").IsOpen());
}

TEST_F(AtomicFileWriterTest, ReadOnlyTargetIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write every file";
    }
    ::chmod(Target().c_str(), 0444);
    // A rename needs write permission on the folder, not on the file it replaces, so the writer
    // itself has to refuse a read-only target.
    AtomicFileWriter writer(Target());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(Text(), "old");
}

TEST_F(AtomicFileWriterTest, TheFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    g_watched = Target();
    g_syncs.clear();
    g_listening = true;
    {
        AtomicFileWriter writer(Target());
        writer.GetStream() << "new";
        ASSERT_TRUE(writer.Commit());
    }
    g_listening = false;
    // The links under /proc give resolved paths, so the folder is resolved too before comparing.
    const std::string folder = fs::canonical(m_dir).string();
    ASSERT_EQ(g_syncs.size(), 2u);
    EXPECT_TRUE(g_syncs[0].path.starts_with(folder + "/file.txt.")) << g_syncs[0].path;
    EXPECT_TRUE(g_syncs[0].path.ends_with(".tmp")) << g_syncs[0].path;
    // Still the old text: the data reached the disk before the name pointed to it.
    EXPECT_EQ(g_syncs[0].target, "old");
    EXPECT_EQ(g_syncs[1].path, folder);
    EXPECT_EQ(g_syncs[1].target, "new");
}

TEST_F(AtomicFileWriterTest, ASaveRemovesTheTemporariesThatNoRunningWriterHolds) {
    const std::string pid = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    // 4194304 is above every process id the system hands out.
    const std::vector<std::string> stale = {"file.txt.4194305.0.tmp", "file.txt.4194306.12.tmp",
                                            "file.txt." + pid + ".9999.tmp"};
    // The parent process is still running, so its temporary counts as held. The others miss the
    // pattern of target name, process id, number and ".tmp": no number, a letter for the number, a
    // further ending, another target, a negative id.
    const std::vector<std::string> kept = {
        "file.txt." + parent + ".3.tmp", "file.txt.4194305.tmp",    "file.txt.4194305.x.tmp",
        "file.txt.4194305.0.tmp.bak",    "other.txt.4194305.0.tmp", "file.txt.-5.0.tmp"};
    for (const std::vector<std::string>* names : {&stale, &kept}) {
        for (const std::string& name : *names) {
            std::ofstream(m_dir / name) << "left";
        }
    }
    // Another writer of this process is under way: its temporary stays.
    AtomicFileWriter busy(Target());
    ASSERT_TRUE(busy.IsOpen());
    {
        AtomicFileWriter writer(Target());
        writer.GetStream() << "new";
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(Text(), "new");
    for (const std::string& name : stale) {
        EXPECT_FALSE(fs::exists(m_dir / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(m_dir / name)) << name;
    }
    // The six kept files, the target and the temporary of the busy writer: 8.
    EXPECT_EQ(Entries(), static_cast<int>(kept.size()) + 2);
    // The busy writer can still commit after the other one replaced the target; the last commit
    // wins.
    busy.GetStream() << "later";
    ASSERT_TRUE(busy.Commit());
    EXPECT_EQ(Text(), "later");
}
