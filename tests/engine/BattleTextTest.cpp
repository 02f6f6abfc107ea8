// The scenario and battle text: header versions, records, scripts and their refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Random.h"
#include "engine/battle/BattleParameters.h"
#include "tests/engine/BattleFixture.h"

namespace {

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";

using fixture::ReadAll;

// A header of the given version (its lines as that version has them) for the demo module.
std::string Header(int version, const std::string& files = "main.map\nmain.oob\nmain.pdt\n") {
    // Above version 2 the line with the advantage gains a last number; above version 3 both rows
    // of point values gain a fourth column and the tallies grow from six to eight. The text stops
    // before the records, so a caller can put records between it and kNoScripts.
    std::ostringstream text;
    text << version << "\nA | test\n1778 6 14 17 0 1 0 3 9\n";
    // The first row goes to even elements of m_pointValues: its third number, 31, is read into
    // index 4 and its fourth, 41, into index 6. Below version 4 there is no fourth number and
    // index 6 stays 0.
    text << (version > 3 ? "11 21 31 41\n12 22 32 42\n" : "11 21 31\n12 22 32\n");
    text << "-4 -1 1 4\n3 4 1 -7 132" << (version > 2 ? " 1" : "") << "\n5 6\n" << files;
    text << (version > 3 ? "1 2 3 4 5 6 7 8\n" : "1 2 3 4 5 6\n");
    text << "0 1 2 0\n";
    return text.str();
}

// The leading 0 ends the records. Then come the script count 1 and the current index 0, and one
// script named Only with 0 entries. A count of 0 would be refused.
const char* const kNoScripts = "0\n1 0\n0 Only\n";

// Reads and writes battles through strings. The data folder is set in the constructor because the
// header names data files that the read has to find.
struct Battle : CBattleParameters {
    Battle() { SetDataFolder(kData); }
    bool Read(const std::string& text, bool newScenario = false) {
        std::istringstream in(text);
        return ReadBattle(in, newScenario);
    }
    std::string Written() const {
        std::ostringstream out;
        EXPECT_TRUE(WriteBattle(out));
        return out.str();
    }
};

}  // namespace

// Comparing the whole text catches a field lost or moved between read and write. The separate
// checks are still needed: a value read into the wrong member and written from that same member
// would give the same text.
TEST(BattleTextTest, ASavedBattleWritesBackAsItWasRead) {
    const std::string text = ReadAll(fixture::FixturePath("saved.btl"));
    Battle battle;
    ASSERT_TRUE(battle.Read(text));
    EXPECT_EQ(battle.Written(), text);

    EXPECT_EQ(battle.m_title, "The Bridge at Tarrow (saved in turn 4)");
    EXPECT_EQ(battle.m_clock.m_side, 1);
    EXPECT_EQ(battle.m_advantage, -20);
    EXPECT_TRUE(battle.m_aiFlags);
    EXPECT_EQ(battle.m_adfLevels, (std::array<int, 4>{2, 2, 1, 0}));
    EXPECT_EQ(battle.m_lossTallies[7], 2);
    EXPECT_EQ(battle.m_reinforcements.GetCount(), 1u);
    EXPECT_EQ(battle.m_losses.GetCount(), 2u);
    EXPECT_EQ(battle.m_losses.GetFirst()->m_fate, kCaptured);
    EXPECT_TRUE(battle.m_losses.GetLast()->m_flag);
    EXPECT_EQ(battle.m_releases.GetFirst()->m_node, battle.m_oob.FindByPath("1.2.3"));
    EXPECT_EQ(battle.m_arrived[1].GetFirst()->m_group.m_hex, CHexLocation(21, 5));
    EXPECT_TRUE(battle.IsFiredOn(13, 5));
    EXPECT_EQ(battle.m_seen[1].At(13, 5), 2);
    EXPECT_TRUE(battle.HasCasualtyFlag0(13, 5));
    EXPECT_EQ(battle.GetCasualties(13, 5, 0), 0);
    EXPECT_EQ(battle.m_supplySources.At(22, 9), 1);
    EXPECT_EQ(battle.m_eliminated.GetCount(), 2u);
    EXPECT_EQ(battle.m_removed.GetFirst()->GetName(), "Brook's Riflemen");
    EXPECT_EQ(battle.m_hexValues.At(5, 13), 3);
    EXPECT_EQ(battle.m_currentScript, 1);
    EXPECT_EQ(battle.m_scripts[1].m_name, "Strike at the Ford");
    EXPECT_EQ(battle.GetCurrentScript().m_entries.GetCount(), 0u);
}

TEST(BattleTextTest, VersionsOneToFourReadAndAreWrittenAsFour) {
    for (int version = 1; version <= 4; ++version) {
        // Two results depend on the mode as well as the version: only a version 1 text read as a
        // new scenario gives phased play, and a new scenario takes file version 4 at once while a
        // plain read keeps the version it found.
        for (bool newScenario : {false, true}) {
            Battle battle;
            ASSERT_TRUE(battle.Read(Header(version) + kNoScripts, newScenario)) << version;
            EXPECT_EQ(battle.m_title, "A   test");
            EXPECT_EQ(battle.m_clock.m_turn, 3);
            EXPECT_EQ(battle.m_pointValues[4], 31);
            EXPECT_EQ(battle.m_pointValues[6], version > 3 ? 41 : 0) << version;
            EXPECT_EQ(battle.m_winter, version > 2) << version;
            EXPECT_EQ(battle.m_lossTallies[6], version > 3 ? 7 : 0) << version;
            EXPECT_EQ(battle.m_aiValues[1], 4);
            EXPECT_EQ(battle.m_advantage, -7);
            EXPECT_EQ(battle.m_artilleryAmmunition[1], 6);
            // The header has 0 1 2 0: the second and third numbers change places on the way into
            // the array.
            EXPECT_EQ(battle.m_adfLevels, (std::array<int, 4>{0, 2, 1, 0}));
            EXPECT_EQ(battle.IsPhasedPlay(), version == 1 && newScenario) << version;
            EXPECT_EQ(battle.m_fileVersion, newScenario ? 4 : version);
            EXPECT_EQ(battle.Written().substr(0, 2), "4\n");
        }
    }
}

TEST(BattleTextTest, RefusesWhatNoProgramWrites) {
    const std::string header = Header(4);
    // These texts show limits that a read enforces. A script count of 2 allows the current indexes
    // 0 and 1, so 2 is refused, and so is a count of 3 with one script behind it. The label goes
    // into the failure message.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"version 5", Header(5) + kNoScripts},
        {"version 0", Header(0) + kNoScripts},
        {"a data file name with a folder", Header(4, "../main.map\nmain.oob\nmain.pdt\n")},
        {"an absolute data file name", Header(4, "main.map\n/tmp/main.oob\nmain.pdt\n")},
        {"a missing data file", Header(4, "main.map\nnone.oob\nmain.pdt\n")},
        {"an advantage of 101",
         [] {
             std::string text = Header(4) + kNoScripts;
             return text.replace(text.find("-7 132"), 2, "101");
         }()},
        {"negative ammunition",
         [] {
             std::string text = Header(4) + kNoScripts;
             // The line breaks in the search text tie it to the ammunition line, since 5 6 occurs
             // in the tallies too.
             return text.replace(text.find("\n5 6\n"), 5, "\n5 -6\n");
         }()},
        {"an automated-fire level of 3",
         [] {
             std::string text = Header(4) + kNoScripts;
             // The search runs from the end and lands on the header's last line, as kNoScripts
             // behind it holds no such sequence.
             return text.replace(text.rfind("0 1 2 0"), 7, "0 1 3 0");
         }()},
        {"a unit off the map", header + "1 1.2.2.2.2 2 2 380 0 0 0 24 5\n" + kNoScripts},
        {"a unit at (-1, -1)", header + "1 1.2.2.2.2 2 2 380 0 0 0 -1 -1\n" + kNoScripts},
        {"a placed entry without a unit", header + "1 0 2 2 380 0 0 0 3 3\n" + kNoScripts},
        {"an organisation placed", header + "1 1.2 2 2 380 0 0 0 3 3\n" + kNoScripts},
        {"record type 16", header + "16 1 1 1\n" + kNoScripts},
        {"no script block", header + "0\n"},
        {"no end of the records", header + "6 1 1 1\n"},
        {"no scripts", header + "0\n0 0\n"},
        {"a current script past the count", header + "0\n2 2\n0 A\n0 B\n"},
        {"a negative current script", header + "0\n1 -1\n0 A\n"},
        {"fewer scripts than counted", header + "0\n3 0\n0 A\n"},
        {"a script entry type of 5", header + "0\n1 0\n1 A\n1 1778 6 14 17 0 3 3 5\n"},
        {"a script entry off the map", header + "0\n1 0\n1 A\n1 1778 6 14 17 0 30 3 1\n"},
        {"a script entry in month 13", header + "0\n1 0\n1 A\n1 1778 13 14 17 0 3 3 1\n"},
        {"an arrived group of side 2",
         header + "5 2 0 3 3 1\n    1.3.2 2 2 180 0 0 131072\n" + kNoScripts},
        {"a reinforcement off the map",
         header + "2 1778 6 14 18 0 80 2 40 5 1\n    3.3.2 16 16 250 0 0 131072\n" + kNoScripts},
        {"a group entry without a unit",
         header + "2 1778 6 14 18 0 80 2 4 5 1\n    0 16 16 250 0 0 131072\n" + kNoScripts},
        {"a release of nothing", header + "4 1778 6 14 19 0 50 9.9\n" + kNoScripts},
        {"a loss off the map", header + "3 3.2.1 16 16 3 0 0 131072 16 30 2 0\n" + kNoScripts},
        {"a loss of fate 3", header + "3 3.2.1 16 16 3 0 0 131072 16 3 3 0\n" + kNoScripts},
        {"an objective owner of 2", header + "7 3 3 5 2\n" + kNoScripts},
        {"a spotting level of 3", header + "8 3 3 0 3\n" + kNoScripts},
        {"a bridge across two sides", header + "11 3 3 3 10\n" + kNoScripts},
        {"a supply source of side 2", header + "15 3 3 2\n" + kNoScripts},
        {"a status byte off the map", header + "6 3 18 1\n" + kNoScripts},
    };
    for (const auto& c : cases) {
        Battle battle;
        EXPECT_FALSE(battle.Read(c.text)) << c.what;
    }
}

// A header naming a data file that is not there says which one it is, and a later read that
// fails for another reason does not name it still.
TEST(BattleTextTest, AMissingDataFileIsNamed) {
    Battle battle;
    EXPECT_FALSE(battle.Read(Header(4, "main.map\nnone.oob\nmain.pdt\n") + kNoScripts));
    EXPECT_EQ(battle.GetFailedDataFile(), "none.oob");
    EXPECT_FALSE(battle.Read(Header(5) + kNoScripts));
    EXPECT_EQ(battle.GetFailedDataFile(), "");
    ASSERT_TRUE(battle.Read(Header(4) + kNoScripts));
    EXPECT_EQ(battle.GetFailedDataFile(), "");
}

TEST(BattleTextTest, RecordsKeepOnlyWhatTheBattleCanHold) {
    Battle battle;
    // These records are accepted with reduced effect. Status 321 keeps its low byte, 65;
    // breastworks 127 come back as 63; bridge value 64 leaves no bridge. Side 7 in a spotting
    // record sets both sides, side 1 just its own. The reinforcement and the arrived group end in
    // a unit count of 0 and are dropped. The script has a blank name and three entries, the first
    // naming no unit.
    ASSERT_TRUE(battle.Read(
        Header(4) + "6 3 3 321\n8 3 3 7 2\n8 4 4 1 1\n10 3 3 127\n11 4 4 64 0\n" +
        "2 1778 6 14 18 0 80 2 4 5 0\n5 1 0 3 3 0\n0\n1 0\n3 \n" +
        "0 1778 6 14 17 0 3 3 1\n1.1 1778 6 14 17 0 -1 -1 4\n" + "1.1 1778 6 14 17 0 2 2 0\n"));
    EXPECT_EQ(battle.m_status.At(3, 3), 321 & 0xFF);
    EXPECT_EQ(battle.m_seen[0].At(3, 3), 2) << "any other side sets both";
    EXPECT_EQ(battle.m_seen[1].At(3, 3), 2);
    EXPECT_EQ(battle.m_seen[0].At(4, 4), 0);
    EXPECT_EQ(battle.m_seen[1].At(4, 4), 1);
    EXPECT_EQ(battle.GetBreastworks(3, 3).Get(), 63);
    EXPECT_FALSE(battle.HasBridge(4, 4));
    EXPECT_TRUE(battle.m_reinforcements.IsEmpty()) << "a group without units is dropped";
    EXPECT_TRUE(battle.m_arrived[1].IsEmpty());
    EXPECT_EQ(battle.m_scripts[0].m_name, "AI Script #1");
    // The entry at (-1, -1) stays: a script entry may have no hex, whereas a placed unit at (-1,
    // -1) is refused.
    EXPECT_EQ(battle.m_scripts[0].m_entries.GetCount(), 2u) << "the entry naming nothing goes";
}

TEST(BattleTextTest, WholeLineFieldsCannotBreakTheFile) {
    Battle battle;
    ASSERT_TRUE(battle.Read(Header(4) + kNoScripts));
    // Each of the two line break characters is written as one space. Left as they are, they would
    // split the title and shift the header lines after it for the reader.
    battle.m_title = "Two\nlines\r";
    battle.m_scripts[0].m_name = "Script\nname";
    const std::string text = battle.Written();
    EXPECT_NE(text.find("\nTwo lines \n"), std::string::npos);
    Battle again;
    ASSERT_TRUE(again.Read(text));
    EXPECT_EQ(again.m_title, "Two lines ");
    EXPECT_EQ(again.m_scripts[0].m_name, "Script name");
}

TEST(BattleTextTest, RectangleWritersGiveTheHexesInsideRelativeToTheirCorner) {
    Battle battle;
    ASSERT_TRUE(battle.Read(Header(4) + kNoScripts));
    for (const CHexLocation hex : {CHexLocation(1, 1), CHexLocation(2, 3), CHexLocation(4, 3)}) {
        battle.m_objectives.At(hex.m_column, hex.m_row) = {5, 1};
        battle.m_breastworks.At(hex.m_column, hex.m_row) = 6;
        battle.m_bridges.At(hex.m_column, hex.m_row) = CHexBridge{4, 2};
        battle.m_hexValues.At(hex.m_column, hex.m_row) = 9;
    }
    // Columns 1 to 3, rows 2 to 3: only (2, 3) is inside.
    std::ostringstream out;
    // The numbers are left column, top row, width and height. Hexes are written relative to that
    // corner, so (2, 3) less (1, 2) gives (1, 1). Hex (1, 1) falls outside by its row and (4, 3)
    // by its column.
    battle.WriteObjectives(out, 1, 2, 3, 2);
    battle.WriteBreastworks(out, 1, 2, 3, 2);
    battle.WriteBridges(out, 1, 2, 3, 2);
    battle.WriteHexValues(out, 1, 2, 3, 2);
    EXPECT_EQ(out.str(), "7 1 1 5 1\n10 1 1 6\n11 1 1 4 2\n14 1 1 9\n");

    auto entry = std::make_unique<CAIScriptEntry>();
    entry->m_node = battle.m_oob.FindByPath("1.2");
    entry->m_time.Set(1778, 6, 14, 18, 30);
    entry->m_hex = CHexLocation(4, 3);
    entry->m_type = kAttack;
    battle.m_scripts[0].m_entries.Append(std::make_unique<CAIScriptEntry>(*entry));
    entry->m_hex = CHexLocation();
    entry->m_type = kDefendExtreme;
    battle.m_scripts[0].m_entries.Append(std::move(entry));
    std::ostringstream scripts;
    // Takes a corner but no size, so the entry at (4, 3) is written although it lies outside the
    // rectangle above, and becomes (3, 1). The entry without a hex keeps -1 -1 instead of being
    // shifted.
    battle.WriteAiScripts(scripts, 1, 2);
    EXPECT_EQ(scripts.str(),
              "1 0\n2 Only\n1.2 1778 6 14 18 30 3 1 3\n1.2 1778 6 14 18 30 -1 -1 0\n");
}

TEST(BattleTextTest, ANewScenarioKeepsOneScriptChosenByOneDraw) {
    // Each script has exactly one entry, so an empty list later marks a script that was not
    // chosen. The current index 0 in the text gives way to the draw.
    const std::string text = Header(4) + "12 1.2.2.3.2 2 2 200 0 0 0\n0\n3 0\n1 First\n" +
                             "1.1 1778 6 14 17 0 3 3 1\n1 Second\n1.2 1778 6 14 17 0 3 3 1\n" +
                             "1 Third\n1.3 1778 6 14 17 0 3 3 1\n";
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SetRandomSeed(seed);
        // Repeats the choice with a separate generator of the same seed: a draw of 0.5 would give
        // 1.5, cut to script 1. The global generator must be seeded before the read, which draws
        // from it.
        const int expected = static_cast<int>(CRandom(seed).Next() * 3);
        Battle battle;
        std::istringstream in(text);
        ASSERT_TRUE(battle.ReadNewScenario(in));
        EXPECT_EQ(battle.m_currentScript, expected);
        // Compares generator states: a second draw during the read would leave the global seed
        // further on than this single step.
        EXPECT_EQ(GlobalRandom().GetSeed(), [&] {
            CRandom once(seed);
            once.Next();
            return once.GetSeed();
        }()) << "exactly one draw";
        for (int i = 0; i < 3; ++i) {
            // Scripts that lose the draw keep their place and name and lose only their entries.
            EXPECT_EQ(battle.m_scripts[i].m_entries.IsEmpty(), i != expected);
        }
        EXPECT_EQ(battle.m_scripts[2].m_name, "Third");
        EXPECT_TRUE(battle.m_removed.IsEmpty());
        EXPECT_EQ(battle.m_fileVersion, 4);
    }
}
