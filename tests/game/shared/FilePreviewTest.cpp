/*
 * Checks what ReadFilePreview draws from the text of a battle or scenario file: title, designer,
 * description and number of turns. Files are built in memory from a common head and body with
 * different tails, and the new-battle flag and mode choose how they are read. Besides well-formed
 * files, the tests cover short, truncated and overlong input, for which the preview must come back
 * with whatever fields it could fill.
 */
#include "game/shared/FilePreview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

CFilePreview Preview(const std::string& text, bool newBattle, int mode) {
    std::istringstream in(text);
    return ReadFilePreview(in, newBattle, mode);
}

// The head of a battle file: version, title, clock with the last turn at its end.
const std::string kHead = "4\nThe Mill Race\n1778 6 14 17 0 0 0 1 16\n";
// The ten lines a scenario's trailer search skips, then the records up to the closing "0".
const std::string kBody = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n1 1.1 2 2 20\n10 6 12 6\n0\n";

}  // namespace

TEST(FilePreviewTest, ShowsWhatEachKindOfFileHolds) {
    struct Case {
        const char* name;
        std::string text;
        bool newBattle;
        int mode;
        CFilePreview expected;
    };
    // After the body come two named blocks, each led by its own line count: three lines a, b, c,
    // then one line d. Skipping exactly those lines leads to the designer, and the rest is the
    // description, its lines joined by a space with the carriage return dropped.
    const std::string scenario = kHead + kBody +
                                 "2 0\n3 Hold the Mill\na\nb\nc\n1 Strike\nd\n"
                                 "A. Designer\nFirst line of the story,\r\nsecond line.\n";
    // The turns are the last number of the third line, so "1 2 33" gives "33". A count of -5 skips
    // no blocks, so the very next line is the designer; a block with -3 lines likewise has none to
    // skip.
    const Case cases[] = {
        {"scenario",
         scenario,
         true,
         0,
         {"The Mill Race", "A. Designer", "First line of the story, second line.", "16"}},
        {"scenario in host mode",
         scenario,
         true,
         1,
         {"The Mill Race", "A. Designer", "First line of the story, second line.", "16"}},
        {"saved battle", kHead + "more\n", false, 0, {"The Mill Race", "", "", "16"}},
        {"host's battle shows nothing", kHead, false, 1, {}},
        {"e-mail battle",
         "----- PEM Header -----\n0 1 -1 -1\n" + kHead,
         false,
         3,
         {"The Mill Race", "", "", "16"}},
        {"encrypted e-mail battle",
         "----- PEMX Header -----\n" + kHead,
         false,
         3,
         {"*** Encrypted ***", "", "", ""}},
        {"encrypted hot-seat battle, CR LF",
         "----- PEMX Header -----\r\n4\r\nx\r\ny\r\n1 2 3\r\n",
         false,
         5,
         {"*** Encrypted ***", "", "", ""}},
        {"a last line without its newline", "4\nTitle\n1 2 33", false, 0, {"Title", "", "", "33"}},
        {"title alone", "4\nTitle\n", false, 0, {"Title", "", "", ""}},
        {"one line", "4\n", false, 0, {}},
        {"empty", "", true, 0, {}},
        {"negative counts are none",
         kHead + kBody + "-5\nDesigner\nStory\n",
         true,
         0,
         {"The Mill Race", "Designer", "Story", "16"}},
        {"negative line count",
         kHead + kBody + "1\n-3 name\nDesigner\n",
         true,
         0,
         {"The Mill Race", "Designer", "", "16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFilePreview p = Preview(c.text, c.newBattle, c.mode);
        EXPECT_EQ(p.m_title, c.expected.m_title);
        EXPECT_EQ(p.m_designer, c.expected.m_designer);
        EXPECT_EQ(p.m_description, c.expected.m_description);
        EXPECT_EQ(p.m_turns, c.expected.m_turns);
    }
}

TEST(FilePreviewTest, TruncatedFilesWithHugeCountsReturnAtOnce) {
    // Each count promises far more than the file holds; the reading ends with the text.
    const std::string huge = std::to_string(std::numeric_limits<long long>::max());
    // The tails put the huge number at the block count, at a block's line count, at both, at the
    // very end without a newline, and beyond the range of long long. A reader that trusted the
    // count would loop or allocate for it.
    const std::string tails[] = {huge + "\n", "1\n" + huge + " name\nx\n",
                                 "2147483647\n2147483647\n", huge, "99999999999999999999999999\n"};
    for (const std::string& tail : tails) {
        const CFilePreview p = Preview(kHead + kBody + tail, true, 0);
        EXPECT_EQ(p.m_title, "The Mill Race");
        EXPECT_EQ(p.m_designer, "");
        EXPECT_EQ(p.m_description, "");
    }
    // No closing "0" line: the search for it ends with the file.
    EXPECT_EQ(Preview(kHead + "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", true, 0).m_designer, "");
}

TEST(FilePreviewTest, LongLinesAreCutAndTheRestSkipped) {
    const std::string title(5000, 't');
    const CFilePreview p = Preview("4\n" + title + "\n1 2 3\n", false, 0);
    EXPECT_EQ(p.m_title, std::string(1023, 't'));
    // Of the 5000 characters 1023 are kept. If the other 3977 were not skipped, they would be
    // taken for the clock line and the turns would not be "3".
    EXPECT_EQ(p.m_turns, "3");  // the next line is read from its start
}

TEST(FilePreviewTest, TheDemoScenario) {
    std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(in);
    const CFilePreview p = ReadFilePreview(in, true, 0);
    EXPECT_EQ(p.m_title, "The Bridge at Tarrow");
    EXPECT_EQ(p.m_turns, "16");
    EXPECT_EQ(p.m_designer, "Vondra demo module");
    // Tests for a prefix: rfind from position 0 can match only at the start.
    EXPECT_EQ(p.m_description.rfind("A small battle on the Corran", 0), 0u);
    EXPECT_NE(p.m_description.find("must take the bridge"), std::string::npos);
}
