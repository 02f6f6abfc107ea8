#include "net/PbemFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/TextCipher.h"

namespace {

// A battle text and a move log with a line that ends in a blank and one with upper-half bytes,
// so that the cipher's pass-through and the kept trailing blanks both show.
CPbemFile MakeFile(bool enciphered, const CPbemBody& body) {
    CPbemFile file;
    file.m_enciphered = enciphered;
    file.m_keys[0] = enciphered ? "first side" : "";
    file.m_keys[1] = enciphered ? "x_y" : "";
    file.m_body = body;
    file.m_battle = "Battle 4\nTitle ends in a blank \n\xC9t\xE9 \xFF\n\n12 34\n";
    file.m_moveLog = "p 1 2|\ns 0\nline two|\n";
    return file;
}

std::string Write(const CPbemFile& file) {
    std::ostringstream out;
    EXPECT_TRUE(WritePbemFile(out, file));
    return out.str();
}

PbemReadResult Read(const std::string& text, CPbemFile& file) {
    std::istringstream in(text);
    return ReadPbemFile(in, file);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void ExpectSame(const CPbemFile& read, const CPbemFile& written) {
    EXPECT_EQ(read.m_enciphered, written.m_enciphered);
    // Keys are compared without printing them.
    EXPECT_TRUE(read.m_keys[0] == written.m_keys[0]);
    EXPECT_TRUE(read.m_keys[1] == written.m_keys[1]);
    EXPECT_EQ(read.m_body, written.m_body);
    EXPECT_EQ(read.m_battle, written.m_battle);
    EXPECT_EQ(read.m_moveLog, written.m_moveLog);
}

TEST(PbemFileTest, ReadsBackWhatItWrote) {
    const CPbemBody bodies[] = {{0, 0, -1, -1}, {0, 1, 4, 0}, {1, 0, 2, -1}, {1, 1, -1, -1}};
    for (const bool enciphered : {false, true}) {
        for (const CPbemBody& body : bodies) {
            SCOPED_TRACE(FormatPbemBody(body) + (enciphered ? " enciphered" : " plain"));
            const CPbemFile written = MakeFile(enciphered, body);
            const std::string text = Write(written);
            CPbemFile read;
            ASSERT_EQ(Read(text, read), PbemReadResult::kRead);
            ExpectSame(read, written);
            // The markers stand in clear; a plain file is the text itself.
            const std::vector<std::string> lines = Lines(text);
            const std::size_t keys = enciphered ? 2 : 0;
            ASSERT_EQ(lines.size(), 1 + keys + 1 + 5 + 1 + 3 + 1);
            EXPECT_EQ(lines[0], enciphered ? kPbemEncipheredHeader : kPbemPlainHeader);
            EXPECT_EQ(lines[keys + 7], kPbemMiddle);
            EXPECT_EQ(lines.back(), kPbemTrailer);
            EXPECT_EQ(lines[keys + 1] == FormatPbemBody(body), !enciphered);
            EXPECT_EQ(lines[keys + 3] == "Title ends in a blank ", !enciphered);
        }
    }
}

// One key stream, started at the header, runs through the keys, the body, the battle and the
// log in that order and skips the markers: a fresh cipher deciphers the lines one after the
// other.
TEST(PbemFileTest, OneKeyStreamRunsThroughTheSectionsInFileOrder) {
    const CPbemFile file = MakeFile(true, {1, 1, 3, -1});
    const std::vector<std::string> lines = Lines(Write(file));
    CTextCipher cipher;
    ASSERT_TRUE(cipher.SetKey(kPbemHeaderKey));
    std::string plain;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == kPbemMiddle || lines[i] == kPbemTrailer) {
            plain += lines[i] + "\n";
        } else {
            plain += cipher.Decrypt(CText(std::string_view(lines[i]))).str() + "\n";
        }
    }
    const std::string expected = "first side\nx_y\n1 1 3 -1\n" + file.m_battle +
                                 std::string(kPbemMiddle) + "\n" + file.m_moveLog +
                                 std::string(kPbemTrailer) + "\n";
    EXPECT_EQ(plain, expected);
    // The enciphering hides the keys and the body.
    EXPECT_NE(lines[1], "first side");
    EXPECT_NE(lines[3], "1 1 3 -1");
}

// A file that went through a mail program: a header line before the marker, CR LF line ends,
// blanks and tabs after the markers. Lines between the markers keep their trailing blanks.
TEST(PbemFileTest, ReadsAMailedFile) {
    for (const bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered);
        const CPbemFile written = MakeFile(enciphered, {1, 0, 1, -1});
        std::string mailed = "Subject: our battle\r\n\r\n";
        for (const std::string& line : Lines(Write(written))) {
            const bool marker = line.starts_with("----- PEM");
            mailed += line + (marker ? " \t" : "") + "\r\n";
        }
        CPbemFile read;
        ASSERT_EQ(Read(mailed, read), PbemReadResult::kRead);
        ExpectSame(read, written);
    }
}

TEST(PbemFileTest, RefusesIncompleteFilesAndBadBodies) {
    const std::string good = Write(MakeFile(false, {1, 1, 2, -1}));
    const auto without = [&](std::string_view line) {
        std::string text = good;
        text.erase(text.find(line), line.size() + 1);
        return text;
    };
    const auto withBody = [&](const std::string& body) {
        std::string text = good;
        text.replace(text.find("1 1 2 -1"), 8, body);
        return text;
    };
    const struct {
        const char* why;
        std::string text;
        PbemReadResult result;
    } rows[] = {
        {"nothing", "", PbemReadResult::kNoHeader},
        {"no header", without(kPbemPlainHeader), PbemReadResult::kNoHeader},
        {"no middle", without(kPbemMiddle), PbemReadResult::kNoMiddle},
        {"no trailer", without(kPbemTrailer), PbemReadResult::kNoTrailer},
        {"ends after the header", std::string(kPbemPlainHeader) + "\n", PbemReadResult::kBadBody},
        {"enciphered without keys", std::string(kPbemEncipheredHeader) + "\nabc\n",
         PbemReadResult::kNoKeys},
        {"flag 2", withBody("2 1 2 -1"), PbemReadResult::kBadBody},
        {"side -1", withBody("1 -1 2 -1"), PbemReadResult::kBadBody},
        {"side 2", withBody("1 2 2 -1"), PbemReadResult::kBadBody},
        {"bid 5", withBody("1 1 5 -1"), PbemReadResult::kBadBody},
        {"bid -2", withBody("1 1 2 -2"), PbemReadResult::kBadBody},
        {"three integers", withBody("1 1 2"), PbemReadResult::kBadBody},
        {"a word after them", withBody("1 1 2 -1 x"), PbemReadResult::kBadBody},
        {"a letter in one", withBody("1 1 2x -1"), PbemReadResult::kBadBody},
        {"an overflowing one", withBody("1 1 99999999999 -1"), PbemReadResult::kBadBody},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        CPbemFile read;
        EXPECT_EQ(Read(row.text, read), row.result);
    }
    // Blanks and tabs around the integers are fine.
    CPbemFile read;
    ASSERT_EQ(Read(withBody(" 1\t1  2 -1 "), read), PbemReadResult::kRead);
    EXPECT_EQ(read.m_body, (CPbemBody{1, 1, 2, -1}));
}

// The seed adds the bytes of the battle lines as they stand in the file, each as a signed
// 8-bit value: 'A' + 0xC8 = 65 - 56, then three times 0x80 = -384, then 127 + 0xFF = 126.
TEST(PbemFileTest, SeedSumsTheStoredBattleLinesAsSignedBytes) {
    const std::string text =
        std::string(kPbemPlainHeader) + "\n0 0 -1 -1\nA\xC8\r\n\x80\x80\x80\n" + "\x7f\xff\n" +
        std::string(kPbemMiddle) + "\nzz|\n" + std::string(kPbemTrailer) + "\n";
    CPbemFile read;
    ASSERT_EQ(Read(text, read), PbemReadResult::kRead);
    EXPECT_EQ(read.m_seed, static_cast<std::uint32_t>(65 - 56 - 384 + 127 - 1));
    // Enciphered, the sum runs over the stored text, so every copy of one file agrees.
    CPbemFile plain = MakeFile(false, {1, 0, -1, -1});
    CPbemFile enciphered = MakeFile(true, {1, 0, -1, -1});
    CPbemFile readPlain;
    CPbemFile readEnciphered;
    ASSERT_EQ(Read(Write(plain), readPlain), PbemReadResult::kRead);
    ASSERT_EQ(Read(Write(enciphered), readEnciphered), PbemReadResult::kRead);
    EXPECT_NE(readPlain.m_seed, readEnciphered.m_seed);
    CPbemFile again;
    ASSERT_EQ(Read(Write(enciphered), again), PbemReadResult::kRead);
    EXPECT_EQ(again.m_seed, readEnciphered.m_seed);
}

// A body line with more blanks than this program writes keeps its bytes through a read and a
// write, so the key stream after it, the stored battle lines and the seed stay the file's; a
// body that changed is written as this program writes one.
TEST(PbemFileTest, ABodyLineReadWritesBackAsItWasSoTheSeedStays) {
    CPbemFile peer = MakeFile(true, {1, 1, 2, -1});
    peer.m_bodyLine = " 1\t1  2 -1 ";
    const std::string mailed = Write(peer);
    CPbemFile read;
    ASSERT_EQ(Read(mailed, read), PbemReadResult::kRead);
    EXPECT_EQ(read.m_body, peer.m_body);
    const std::string rewritten = Write(read);
    EXPECT_EQ(rewritten, mailed);
    CPbemFile again;
    ASSERT_EQ(Read(rewritten, again), PbemReadResult::kRead);
    ExpectSame(again, read);
    EXPECT_EQ(again.m_seed, read.m_seed);

    read.m_body.m_ownBid = 3;
    CPbemFile changed;
    ASSERT_EQ(Read(Write(read), changed), PbemReadResult::kRead);
    EXPECT_EQ(changed.m_bodyLine, "1 1 2 3");
    EXPECT_EQ(changed.m_battle, read.m_battle);
}

TEST(PbemFileTest, ARefusedHeaderKeyWritesNothing) {
    const CPbemFile file = MakeFile(true, {1, 0, -1, -1});
    std::ostringstream out;
    EXPECT_FALSE(WritePbemFile(out, file, "bad\tkey"));
    EXPECT_TRUE(out.str().empty());
    // A key with a line end would shift every line after it.
    CPbemFile broken = file;
    broken.m_keys[1] = "two\nlines";
    EXPECT_FALSE(WritePbemFile(out, broken));
    EXPECT_TRUE(out.str().empty());
    // A plain file needs no key at all.
    EXPECT_TRUE(WritePbemFile(out, MakeFile(false, {1, 0, -1, -1}), "bad\tkey"));
}

}  // namespace
