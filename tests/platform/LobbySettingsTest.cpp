/*
 * Checks how the settings for a lobby start are read, first from a text of keyword lines and then
 * through an environment variable holding the path of such a text. Parse either fills the fields
 * or returns false with a reason, while Load also tells a program that was not lobbied from one
 * whose file could not be used. Both tests walk tables of cases and use a fresh LobbySettings for
 * each, so no value carries over from one row to the next. The second test changes the process
 * environment and has to restore it.
 */
#include "platform/services/LobbySettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/ScratchFolder.h"

using platform::LobbySettings;

TEST(LobbySettingsTest, ParsesTheFileOrNamesItsFault) {
    struct Row {
        const char* text;
        bool host;
        const char* address;
        int port;
        const char* session;
        const char* player;
    };
    const Row rows[] = {
        {"role host\nplayer Anna\n", true, "127.0.0.1", 0, "", "Anna"},
        {"role join\r\naddress 192.168.1.20\r\nport 4000\r\nsession Big Battle\r\nplayer Bert "
         "B\r\n",
         false, "192.168.1.20", 4000, "Big Battle", "Bert B"},
        {"\nrole join\n\nplayer Cl\x01"
         "eo\xc3\xa9",
         false, "127.0.0.1", 0, "", "Cl eo\xc3\xa9"},
        {"role join\nplayer 0123456789012345678901234567890123456789012345678901234567890123456789"
         "0123456789xyz",
         false, "127.0.0.1", 0, "",
         "0123456789012345678901234567890123456789012345678901234567890123456789012345678"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        LobbySettings settings;
        std::string error;
        ASSERT_TRUE(settings.Parse(row.text, &error)) << error;
        EXPECT_EQ(settings.host, row.host);
        EXPECT_EQ(settings.address, row.address);
        EXPECT_EQ(settings.port, row.port);
        EXPECT_EQ(settings.session, row.session);
        EXPECT_EQ(settings.player, row.player);
    }
    // Role and player are both required, a role may not be given twice, and unknown keywords are
    // refused. A port that is given must lie in 1 to 65535, so 0 fails here although it is the
    // default when the line is absent; the twenty-digit port does not even fit 64 bits. An address
    // must be numeric with parts that fit a byte, which rules out a host name and 300.
    const char* malformed[] = {
        "",
        "player Anna\n",
        "role host\n",
        "role guest\nplayer Anna\n",
        "role host\nrole join\nplayer Anna\n",
        "role host\nplayer Anna\ncolour blue\n",
        "role host\nplayer\n",
        "role host\nplayer \n",
        "role host\nplayer Anna\nport 0\n",
        "role host\nplayer Anna\nport 65536\n",
        "role host\nplayer Anna\nport -1\n",
        "role host\nplayer Anna\nport 99999999999999999999\n",
        "role join\nplayer Anna\naddress example.org\n",
        "role join\nplayer Anna\naddress 300.1.1.1\n",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        LobbySettings settings;
        std::string error;
        EXPECT_FALSE(settings.Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(LobbySettingsTest, TheVariableDecidesWhetherTheProgramWasLobbied) {
    const std::filesystem::path folder = fixture::ScratchFolder("lobby");
    // The rows below hold c_str() pointers into these strings, so the strings must stay alive and
    // unchanged until the loop is done.
    std::string good = (folder / "good").string();
    std::string bad = (folder / "bad").string();
    std::string missing = (folder / "missing").string();
    std::string directory = folder.string();
    std::ofstream(good) << "role host\nplayer Anna\n";
    std::ofstream(bad) << "role host\n";
    struct Row {
        const char* value;  // none: unset
        LobbySettings::Status status;
    };
    // An empty value counts the same as an unset variable. Once a path is given, a missing file or
    // a directory is a failure, not a normal start.
    const Row rows[] = {
        {nullptr, LobbySettings::Status::kNotLobbied},
        {"", LobbySettings::Status::kNotLobbied},
        {good.c_str(), LobbySettings::Status::kLobbied},
        {bad.c_str(), LobbySettings::Status::kFailed},
        {missing.c_str(), LobbySettings::Status::kFailed},
        {directory.c_str(), LobbySettings::Status::kFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(unset)");
        if (row.value == nullptr) {
            unsetenv(LobbySettings::kVariable);
        } else {
            setenv(LobbySettings::kVariable, row.value, 1);
        }
        LobbySettings settings;
        std::string error;
        EXPECT_EQ(settings.Load(&error), row.status);
        // The error text is filled exactly when the status is kFailed.
        EXPECT_EQ(error.empty(), row.status != LobbySettings::Status::kFailed);
    }
    // The last row left a path in the variable, which later tests in the same process would
    // otherwise see.
    unsetenv(LobbySettings::kVariable);
}
