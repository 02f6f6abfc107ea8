/*
 * Checks a Profile, a settings store kept in an ini file, against real files in a scratch folder.
 * The fixture points SUITE_PROFILE_DIR at that folder before each test, so calls on the profile
 * and the raw access of Seed and FileText meet at one path, Ostrevane/vondra.ini. Some tests seed
 * a file and read it through the profile; others write through the profile and look at the raw
 * text. The environment belongs to the whole process, so the test that changes HOME puts it back
 * itself, while TearDown resets the folder variable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/Profile.h"
#include "platform/services/ProfileDocument.h"
#include "tests/engine/ScratchFolder.h"

using namespace platform;
namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SUITE_PROFILE_DIR");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        m_oldDir = old != nullptr ? old : "";
        m_dir = fixture::ScratchFolder("profile");
        // The folder is removed again so that a test starts without one and the first write has to
        // make it.
        fs::remove_all(m_dir);
        ::setenv("SUITE_PROFILE_DIR", m_dir.c_str(), 1);
        m_profile.SetKey("Ostrevane");
        m_profile.SetApplication("vondra");
    }
    void TearDown() override {
        fs::remove_all(m_dir);
        ::setenv("SUITE_PROFILE_DIR", m_oldDir.c_str(), 1);
    }
    // Binary mode keeps the \r\n of a seeded text as given. The stream is a temporary, so the file
    // is flushed and closed when the statement ends, before the profile reads it.
    void Seed(const std::string& text) {
        fs::create_directories(m_dir / "Ostrevane");
        std::ofstream(m_dir / "Ostrevane" / "vondra.ini", std::ios::binary) << text;
    }
    // A missing file gives an empty string.
    std::string FileText() {
        std::ifstream in(m_dir / "Ostrevane" / "vondra.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
    std::string m_oldDir;
    Profile m_profile;
};

TEST_F(ProfileTest, PathFollowsTheFolderVariables) {
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    EXPECT_EQ(m_profile.GetPath(), (m_dir / "Ostrevane" / "vondra.ini").string());
    ::unsetenv("SUITE_PROFILE_DIR");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    // The same profile object answers with a new path, so the variables are looked up on each
    // call. The order is SUITE_PROFILE_DIR, then XDG_CONFIG_HOME, then .config under HOME.
    EXPECT_EQ(m_profile.GetPath(), "/xdg/Ostrevane/vondra.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(m_profile.GetPath(), "/home/someone/.config/Ostrevane/vondra.ini");
    // With neither key nor application set there is no path: a read gives the caller's default and
    // a write is refused.
    Profile unnamed;
    EXPECT_EQ(unnamed.GetPath(), "");
    EXPECT_EQ(unnamed.GetInt("Options", "intro", 7), 7);
    EXPECT_FALSE(unnamed.WriteInt("Options", "intro", 1));
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(ProfileTest, MissingFileGivesDefaultsAndWritesRoundTrip) {
    EXPECT_EQ(m_profile.GetInt("Options", "intro", 1), 1);
    EXPECT_EQ(m_profile.GetString("Install", "music", "Music"), "Music");
    ASSERT_TRUE(m_profile.WriteInt("Options", "intro", 0));
    ASSERT_TRUE(m_profile.WriteString("Install", "music", "My Music"));
    ASSERT_TRUE(m_profile.WriteInt("Options", "initial", -2));
    // "initial" was written last but stands under [Options], before [Install]: a new key joins the
    // end of its own section.
    EXPECT_EQ(FileText(), "[Options]\nintro=0\ninitial=-2\n[Install]\nmusic=My Music\n");
    // Section and key names match whatever their case; the default 1 differs from the stored 0, so
    // a failed lookup would show.
    EXPECT_EQ(m_profile.GetInt("OPTIONS", "Intro", 1), 0);
    EXPECT_EQ(m_profile.GetInt("Options", "initial", 3), -2);
    // No temporary, stray or lock file stays beside it.
    for (const auto& entry : fs::directory_iterator(m_dir / "Ostrevane")) {
        EXPECT_EQ(entry.path().filename().string(), "vondra.ini");
    }
}

TEST_F(ProfileTest, TwoWritersKeepEachOthersKeys) {
    // The scenario editor shares the game's file and writes keys of its own.
    Profile editor;
    editor.SetKey("Ostrevane");
    editor.SetApplication("vondra");
    ASSERT_TRUE(m_profile.WriteInt("Options", "intro", 0));
    ASSERT_TRUE(editor.WriteInt("Options", "grid", 1));
    // By now the other profile has added "grid". Writing back contents remembered from the first
    // write would lose it, so each write must start from the file as it stands.
    ASSERT_TRUE(m_profile.WriteInt("Options", "prompt", 0));
    ASSERT_TRUE(editor.WriteString("Editor", "last", "demo.scn"));
    ASSERT_TRUE(m_profile.WriteInt("Options", "intro", 1));
    EXPECT_EQ(editor.GetInt("Options", "intro", 9), 1);
    EXPECT_EQ(m_profile.GetInt("Options", "grid", 9), 1);
    EXPECT_EQ(m_profile.GetInt("Options", "prompt", 9), 0);
    EXPECT_EQ(m_profile.GetString("Editor", "last", ""), "demo.scn");
}

// Each write replaces one key in a file that all three threads share, so a write based on old
// contents would drop another's key. The prefixes keep the 120 names apart, from game0 to other39.
TEST_F(ProfileTest, ConcurrentWritersLoseNoKey) {
    auto writer = [](const std::string& prefix) {
        Profile profile;
        profile.SetKey("Ostrevane");
        profile.SetApplication("vondra");
        for (int i = 0; i < 40; ++i) {
            EXPECT_TRUE(profile.WriteInt("Options", prefix + std::to_string(i), i));
        }
    };
    // Three, so that one waits on a lock file that the one before it removes.
    std::thread game(writer, "game");
    std::thread editor(writer, "editor");
    std::thread other(writer, "other");
    game.join();
    editor.join();
    other.join();
    for (int i = 0; i < 40; ++i) {
        for (const char* prefix : {"game", "editor", "other"}) {
            EXPECT_EQ(m_profile.GetInt("Options", prefix + std::to_string(i), -1), i) << prefix;
        }
    }
    EXPECT_FALSE(fs::exists(m_dir / "Ostrevane" / "vondra.ini.lock"));
}

TEST_F(ProfileTest, ReadsCrLfAndSurvivesGarbage) {
    Seed(
        "; a person's note\r\n[options]\r\n  INTRO = 0 \r\nbig=99999999999\r\nword=five\r\n"
        "hex=0x10\r\nneg=-7\r\n\r\ngarbage line\r\n=lost\r\n[Install]\r\nsounds=\tMedia\\Fx\r\n"
        "[Options]\r\nprompt=0\r\n" +
        std::string(5000, 'x') + "=1\r\n");
    EXPECT_EQ(m_profile.GetInt("Options", "intro", 1), 0);
    // A value that is not wholly a decimal int gives the default: 99999999999 is too large for an
    // int, and "0x10" is not read as the 0 it begins with.
    for (const char* key : {"big", "word", "hex", "missing"}) {
        EXPECT_EQ(m_profile.GetInt("Options", key, 42), 42) << key;
    }
    EXPECT_EQ(m_profile.GetInt("Options", "neg", 0), -7);
    EXPECT_EQ(m_profile.GetString("Install", "sounds", ""), "Media\\Fx");
    // Only the first of two sections of one name counts.
    EXPECT_EQ(m_profile.GetInt("Options", "prompt", 1), 1);

    // A write keeps the note, the other keys and what it could not parse; the overlong line
    // is dropped.
    ASSERT_TRUE(m_profile.WriteInt("Options", "intro", 1));
    const std::string text = FileText();
    EXPECT_NE(text.find("; a person's note\n"), std::string::npos);
    // The seeded line was "  INTRO = 0 "; the written one has the caller's spelling and no blanks.
    // All line ends become \n.
    EXPECT_NE(text.find("intro=1\n"), std::string::npos);
    EXPECT_NE(text.find("garbage line\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("xxxx"), std::string::npos);
    EXPECT_EQ(m_profile.GetString("Install", "sounds", ""), "Media\\Fx");
}

TEST_F(ProfileTest, OversizedFileReadsAsEmpty) {
    // The 18 bytes of section and key come on top of kMaxText newlines. The valid key at the front
    // is not read either, so the text is refused whole and not cut at the limit.
    Seed("[Options]\nintro=0\n" + std::string(ProfileDocument::kMaxText, '\n'));
    EXPECT_EQ(m_profile.GetInt("Options", "intro", 1), 1);
}

TEST_F(ProfileTest, RefusesWhatTheFileCannotHold) {
    ASSERT_TRUE(m_profile.WriteInt("Options", "intro", 0));
    // Written as is, this value would end its line and open a section of its own. An '=' in a key
    // or a ']' in a section name would likewise be read back as something else.
    EXPECT_FALSE(m_profile.WriteString("Options", "intro", "1\n[Options]\nrules=0"));
    EXPECT_FALSE(m_profile.WriteString("Options", "a=b", "1"));
    EXPECT_FALSE(m_profile.WriteString("Opt]ions", "a", "1"));
    EXPECT_FALSE(m_profile.WriteString("Options", "", "1"));
    EXPECT_EQ(FileText(), "[Options]\nintro=0\n");
}

TEST_F(ProfileTest, UnwritableFolderAnswersFalseAndLeavesTheFile) {
    // A folder that cannot be made (a file stands in its way), even for the superuser.
    std::ofstream(m_dir.string() + "-file") << "x";
    ::setenv("SUITE_PROFILE_DIR", (m_dir.string() + "-file").c_str(), 1);
    EXPECT_FALSE(m_profile.WriteInt("Options", "intro", 0));
    EXPECT_EQ(m_profile.GetInt("Options", "intro", 1), 1);
    // TearDown removes only m_dir, so the file beside it has to go here.
    fs::remove(m_dir.string() + "-file");
}
