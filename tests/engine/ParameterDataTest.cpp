/*
 * Checks how rule parameters are read from text, what they default to, and how loss rolls,
 * movement allowances and weapon names are worked out. The file full.pdt is the base of many
 * tests: ExpectFixtureValues checks a read of it, ExpectDefaults the state without one, and
 * Replace changes one spot in its text to make a broken or varied file. ReadTables feeds the fire
 * tables alone, so their format can be tested in short strings. The roll tests share one global
 * random generator, so each sets the seed before it rolls.
 */
#include "engine/ParameterData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Random.h"

namespace {

std::string FixtureText() {
    // The macro must be a string literal, since it is joined to the path at compile time. An
    // unreadable file gives an empty text, in which Replace finds nothing to change.
    std::ifstream in(SUITE_TEST_DIR "/fixtures/full.pdt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ReadText(CParameterData& data, const std::string& text) {
    std::istringstream in(text);
    return data.Read(in);
}

bool ReadTables(CParameterData& data, const std::string& text) {
    std::istringstream in(text);
    return data.ReadFireTables(in);
}

// Changes the first match only, so callers give enough context, such as the line ends around 1200,
// to hit the field they mean. A text that is not found fails the test but comes back unchanged, so
// the test goes on.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Every field of the fixture has a value of its own, so a field read into the wrong place or
// a table transposed shows here.
void ExpectFixtureValues(const CParameterData& data) {
    EXPECT_EQ(data.GetTitle(), "Test Battle Parameters");
    EXPECT_EQ(data.GetFirstSide(), 1);
    EXPECT_EQ(data.GetDawnHour(), 5);
    EXPECT_EQ(data.GetDawnMinute(), 5);
    EXPECT_EQ(data.GetDuskHour(), 19);
    EXPECT_EQ(data.GetDuskMinute(), 45);
    EXPECT_EQ(data.GetTwilightHours(), 2);
    EXPECT_EQ(data.GetVisibility(), 5);
    EXPECT_EQ(data.GetDayTurn(), 30);
    EXPECT_EQ(data.GetNightTurn(), 60);
    EXPECT_EQ(data.GetMaxStacking(), 1200);
    EXPECT_EQ(data.GetMaxCounters(), 4);
    EXPECT_EQ(data.GetStrengthPoint(), 50);
    EXPECT_EQ(data.GetRegimentDistance(0), 3);
    EXPECT_EQ(data.GetRegimentDistance(1), 4);
    EXPECT_EQ(data.GetBrigadeDistance(0), 6);
    EXPECT_EQ(data.GetBrigadeDistance(1), 8);
    EXPECT_EQ(data.GetMaxFatigue(), 80);
    EXPECT_EQ(data.GetDayRecovery(), 3);
    EXPECT_EQ(data.GetNightRecovery(), 7);
    EXPECT_EQ(data.GetInfantryAllowance(), 7);
    EXPECT_EQ(data.GetCavalryAllowance(), 10);
    EXPECT_EQ(data.GetArtilleryAllowance(), 6);
    EXPECT_EQ(data.GetSupplyAllowance(), 5);
    for (int kind = 0; kind < CParameterData::kMovementKindCount; ++kind) {
        for (int terrain = 0; terrain < CParameterData::kTerrainCount; ++terrain) {
            // The number spells out its own place: terrain 3 for kind 2 is 132, while swapped
            // indices would give 123. Feature costs start at 200 and elevation costs at 301, so
            // the tables cannot be mistaken for each other either.
            EXPECT_EQ(data.GetTerrainCost(kind, terrain), 100 + 10 * terrain + kind);
        }
        for (int feature = 0; feature < CParameterData::kFeatureCount; ++feature) {
            EXPECT_EQ(data.GetFeatureCost(kind, feature), 200 + 10 * feature + kind);
        }
        EXPECT_EQ(data.GetElevationCost(kind), 301 + kind);
    }
    for (int arm = 0; arm < 3; ++arm) {
        EXPECT_EQ(data.GetFacingCost(arm), 11 + arm);
        EXPECT_EQ(data.GetAboutFaceCost(arm), 21 + arm);
        EXPECT_EQ(data.GetFormationCost(arm), 31 + arm);
    }
    EXPECT_EQ(data.GetAmmoBase(), 2);
    EXPECT_EQ(data.GetInfantryAmmoLoss(0), 1);
    EXPECT_EQ(data.GetInfantryAmmoLoss(1), 2);
    EXPECT_EQ(data.GetArtilleryAmmoLoss(0), 3);
    EXPECT_EQ(data.GetArtilleryAmmoLoss(1), 4);
    EXPECT_EQ(data.GetFireValue('A', 3), 5);
    EXPECT_EQ(data.GetFireValue('B', 100), 7);
    // K's table ends at range 1, so range 2 is 0; Z shows that a fire value may be negative.
    EXPECT_EQ(data.GetFireValue('K', 1), 9);
    EXPECT_EQ(data.GetFireValue('K', 2), 0);
    EXPECT_EQ(data.GetFireValue('Z', 50), -3);
    EXPECT_EQ(data.GetEnfiladeModifier(), 25);
    EXPECT_EQ(data.GetCavalryModifier(), -20);
    for (int terrain = 0; terrain < CParameterData::kTerrainCount; ++terrain) {
        EXPECT_EQ(data.GetTerrainModifier(terrain), 400 + terrain);
        EXPECT_EQ(data.GetTerrainHeight(terrain), 600 + terrain);
    }
    for (int feature = 0; feature < CParameterData::kFeatureCount; ++feature) {
        EXPECT_EQ(data.GetFeatureModifier(feature), 500 + feature);
    }
    EXPECT_EQ(data.GetElevationModifier(), 15);
    EXPECT_EQ(data.GetLossBase(), 1000);
    for (int which = 0; which < 5; ++which) {
        EXPECT_EQ(data.GetLeaderLoss(0, which), 11 + which);
        EXPECT_EQ(data.GetLeaderLoss(1, which), 21 + which);
    }
    EXPECT_EQ(data.GetManHeight(), 6);
    EXPECT_EQ(data.GetBreastworksCost(), 2);
    EXPECT_EQ(data.GetBreastworksModifier(), -30);
    EXPECT_EQ(data.GetArtillerySupply(0), 8);
    EXPECT_EQ(data.GetArtillerySupply(1), 5);
    // 0 0 0 1 0 3 2 0 0 4294967295: only bit 0 counts.
    const bool disrupting[CParameterData::kTerrainCount] = {false, false, false, true,  false,
                                                            true,  false, false, false, true};
    // 3 has bit 0 set and 2 has not, so terrain 5 disrupts and terrain 6 does not. 4294967295 has
    // all 32 bits set and must still be accepted, though it does not fit a signed 32-bit int.
    for (int terrain = 0; terrain < CParameterData::kTerrainCount; ++terrain) {
        EXPECT_EQ(data.IsDisruptingTerrain(terrain), disrupting[terrain]) << terrain;
    }
    EXPECT_EQ(data.GetLineDisruption(0), 15);
    EXPECT_EQ(data.GetLineDisruption(1), 20);
}

// Several defaults are not zero, among them the strength point of 25, the maximum fatigue of 90
// and the disrupting terrains 5 and 6, so an object filled with zeros is not the same as one with
// defaults.
void ExpectDefaults(const CParameterData& data) {
    EXPECT_EQ(data.GetVersion(), 1);
    EXPECT_TRUE(data.GetTitle().IsEmpty());
    EXPECT_EQ(data.GetFirstSide(), 0);
    EXPECT_EQ(data.GetDawnHour(), 6);
    EXPECT_EQ(data.GetDawnMinute(), 0);
    EXPECT_EQ(data.GetDuskHour(), 18);
    EXPECT_EQ(data.GetDuskMinute(), 0);
    EXPECT_EQ(data.GetTwilightHours(), 1);
    EXPECT_EQ(data.GetVisibility(), 4);
    EXPECT_EQ(data.GetDayTurn(), 0);
    EXPECT_EQ(data.GetMaxStacking(), 0);
    EXPECT_EQ(data.GetStrengthPoint(), 25);
    EXPECT_EQ(data.GetRegimentDistance(1), 0);
    EXPECT_EQ(data.GetMaxFatigue(), 90);
    EXPECT_EQ(data.GetDayRecovery(), 1);
    EXPECT_EQ(data.GetNightRecovery(), 2);
    EXPECT_EQ(data.GetInfantryAllowance(), 1);
    EXPECT_EQ(data.GetCavalryAllowance(), 1);
    EXPECT_EQ(data.GetArtilleryAllowance(), 1);
    EXPECT_EQ(data.GetSupplyAllowance(), 1);
    EXPECT_EQ(data.GetTerrainCost(CParameterData::kSupplyWagon, 9), 0);
    EXPECT_EQ(data.GetAmmoBase(), 24);
    EXPECT_EQ(data.GetInfantryAmmoLoss(0), 1);
    EXPECT_EQ(data.GetArtilleryAmmoLoss(1), 1);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(data.GetFireValue(letter, 1), 0);
    }
    EXPECT_EQ(data.GetLossBase(), 100);
    EXPECT_EQ(data.GetLeaderLoss(1, CParameterData::kMeleeCapture), 0);
    EXPECT_EQ(data.GetArtillerySupply(0), 6);
    EXPECT_EQ(data.GetArtillerySupply(1), 4);
    for (int terrain = 0; terrain < CParameterData::kTerrainCount; ++terrain) {
        EXPECT_EQ(data.IsDisruptingTerrain(terrain), terrain == 5 || terrain == 6) << terrain;
    }
    EXPECT_EQ(data.GetLineDisruption(0), 10);
    EXPECT_EQ(data.GetLineDisruption(1), 10);
}

}  // namespace

TEST(ParameterDataTest, DefaultsAndSetDefaultsAfterARead) {
    CParameterData data;
    ExpectDefaults(data);
    ASSERT_TRUE(ReadText(data, FixtureText()));
    data.SetDefaults();
    ExpectDefaults(data);
}

TEST(ParameterDataTest, ReadsTheFullFileInOrder) {
    CParameterData data;
    std::istringstream in(FixtureText());
    ASSERT_TRUE(data.Read(in));
    ExpectFixtureValues(data);
}

TEST(ParameterDataTest, LineEndsAndAMissingFinalNewlineReadAlike) {
    std::string crlf;
    for (char c : FixtureText()) {
        if (c == '\n') {
            // Each LF becomes CR LF. As the title is text up to the line end, this also shows that
            // no CR stays in it.
            crlf += '\r';
        }
        crlf += c;
    }
    CParameterData data;
    ASSERT_TRUE(ReadText(data, crlf));
    ExpectFixtureValues(data);

    // A title on a line of its own, after a version line ending in LF or in CR LF.
    const std::string ownLine = Replace(FixtureText(), "1 Test", "1\nTest");
    for (const std::string& text : {ownLine, Replace(ownLine, "1\nTest", "1\r\nTest")}) {
        CParameterData titled;
        ASSERT_TRUE(ReadText(titled, text));
        ExpectFixtureValues(titled);
    }

    std::string bare = FixtureText();
    // With the line ends gone, extracting the last number runs into the end of the stream. That
    // sets eof but not fail, so Read must not treat eof by itself as an error.
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) {
        bare.pop_back();
    }
    CParameterData other;
    ASSERT_TRUE(ReadText(other, bare));
    ExpectFixtureValues(other);
}

TEST(ParameterDataTest, FireTablePairs) {
    struct Case {
        const char* text;
        char letter;
        // (first range, last range, value) spans that must hold; every other range is 0.
        std::vector<std::array<int, 3>> spans;
    };
    // Each pair is a last range and a value, and fills from the next unset range on: in the first
    // case 3 5 fills 1 to 3 with 5, then 10 2 fills 4 to 10 with 2. Only -1 ends a letter: in the
    // E case the pairs 0 4 and -5 6 set nothing, and reading goes on to 2 3. The dollar sign ends
    // all tables.
    const Case cases[] = {
        {"A 3 5 10 2 -1 $", 'A', {{1, 3, 5}, {4, 10, 2}}},
        // A pair below the next unset range sets nothing.
        {"C 5 4 3 9 8 1 -1 $", 'C', {{1, 5, 4}, {6, 8, 1}}},
        {"B 100 7 -1 $", 'B', {{1, 100, 7}}},
        {"D 1 9 -1 $", 'D', {{1, 1, 9}}},
        {"E 0 4 -5 6 2 3 -1 $", 'E', {{1, 2, 3}}},
        // A letter given twice starts again at range 1 and keeps what it does not reach.
        {"F 10 1 -1 F 4 2 -1 $", 'F', {{1, 4, 2}, {5, 10, 1}}},
        {"G -1 $", 'G', {}},
        {"\r\n  H 2 8 -1\r\n$\r\n", 'H', {{1, 2, 8}}},
    };
    for (const Case& c : cases) {
        CParameterData data;
        ASSERT_TRUE(ReadTables(data, c.text)) << c.text;
        for (int range = 1; range <= CParameterData::kMaxRange; ++range) {
            int expected = 0;
            for (const auto& span : c.spans) {
                if (range >= span[0] && range <= span[1]) {
                    expected = span[2];
                }
            }
            ASSERT_EQ(data.GetFireValue(c.letter, range), expected) << c.text << " at " << range;
        }
    }
}

TEST(ParameterDataTest, FireTableFailures) {
    const char* const failing[] = {
        "A 101 5 -1 $",    // a last range above 100
        "A 3 5 -1",        // no end mark
        "A 3 5 10 2",      // the stream ends inside a letter
        "A 3 5 B 2 -1 $",  // a letter where a range belongs
        "a 3 5 -1 $",      // a lower-case letter
        "A 3 5 -1 # $",    // neither a letter nor "$"
        "",
    };
    for (const char* text : failing) {
        CParameterData data;
        std::istringstream in(text);
        EXPECT_FALSE(data.ReadFireTables(in)) << text;
        // Refused content must leave the stream failed as well, even where the extraction itself
        // worked, as with the range 101, so a caller can test the stream or the result.
        EXPECT_TRUE(in.fail()) << text;
    }
}

TEST(ParameterDataTest, ReadingTablesClearsTheOldOnes) {
    CParameterData data;
    ASSERT_TRUE(ReadTables(data, "A 100 4 -1 B 100 3 -1 $"));
    ASSERT_TRUE(ReadTables(data, "B 2 1 -1 $"));
    // The second text does not name A, so its 0 comes from clearing; B is 0 at range 3 because its
    // old 100 ranges are gone too.
    EXPECT_EQ(data.GetFireValue('A', 1), 0);
    EXPECT_EQ(data.GetFireValue('B', 2), 1);
    EXPECT_EQ(data.GetFireValue('B', 3), 0);
    // A failed read clears them too.
    EXPECT_FALSE(ReadTables(data, "C 3"));
    EXPECT_EQ(data.GetFireValue('B', 1), 0);
}

TEST(ParameterDataTest, FireValueOutsideTheTables) {
    CParameterData data;
    ASSERT_TRUE(ReadTables(data, "A 100 5 -1 Z 100 6 -1 $"));
    EXPECT_EQ(data.GetFireValue('A', 1), 5);
    EXPECT_EQ(data.GetFireValue('A', 100), 5);
    EXPECT_EQ(data.GetFireValue('Z', 100), 6);
    EXPECT_EQ(data.GetFireValue('A', 0), 0);
    EXPECT_EQ(data.GetFireValue('A', 101), 0);
    EXPECT_EQ(data.GetFireValue('A', -1), 0);
    EXPECT_EQ(data.GetFireValue('a', 1), 0);
    // In ASCII these two characters are the direct neighbours of A and Z, so they test both edges
    // of the letter check.
    EXPECT_EQ(data.GetFireValue('@', 1), 0);
    EXPECT_EQ(data.GetFireValue('[', 1), 0);
    // 0xC1 is the code of A with the top bit set. It is negative where char is signed, so the
    // letter check must hold for negative values too before the letter becomes an index.
    EXPECT_EQ(data.GetFireValue(static_cast<char>(0xC1), 1), 0);
    EXPECT_EQ(data.GetFireValue(' ', 1), 0);
}

TEST(ParameterDataTest, RefusedAndFailedFiles) {
    const std::string full = FixtureText();
    // A version other than 1 changes nothing.
    {
        CParameterData data;
        EXPECT_FALSE(ReadText(data, Replace(full, "1 Test", "2 Test")));
        ExpectDefaults(data);
    }
    // Without "$" the first modifier is taken where a letter belongs.
    {
        CParameterData data;
        EXPECT_FALSE(ReadText(data, Replace(full, "\n$\n", "\n")));
        EXPECT_EQ(data.GetFirstSide(), 1);  // read before the failure
        EXPECT_EQ(data.GetFireValue('Z', 50), -3);
        EXPECT_EQ(data.GetEnfiladeModifier(), 0);
    }
    // A file that ends after the modifiers: the leader values keep their defaults.
    {
        CParameterData data;
        const std::string cut = full.substr(0, full.find("1000\n"));
        EXPECT_FALSE(ReadText(data, cut));
        EXPECT_EQ(data.GetElevationModifier(), 15);
        EXPECT_EQ(data.GetFireValue('A', 1), 5);
        EXPECT_EQ(data.GetLossBase(), 100);
        EXPECT_EQ(data.GetArtillerySupply(0), 6);
    }
    // A file that ends inside the last line fails, keeping the first half of that line.
    {
        CParameterData data;
        EXPECT_FALSE(ReadText(data, Replace(full, "15 20\n", "15\n")));
        EXPECT_EQ(data.GetLineDisruption(0), 15);
        EXPECT_EQ(data.GetLineDisruption(1), 10);
    }
    // A number beyond the integer range fails the read.
    {
        CParameterData data;
        EXPECT_FALSE(ReadText(data, Replace(full, "\n1200\n", "\n99999999999\n")));
        // On overflow a stream extraction stores the largest int in its target besides failing, so
        // the field must not take the value until the extraction has succeeded.
        EXPECT_EQ(data.GetMaxStacking(), 0);
    }
}

TEST(ParameterDataTest, ValuesTheRulesCannotUseFailTheReadAndAreNotKept) {
    const std::string full = FixtureText();
    struct Case {
        const char* from;
        const char* to;
        int firstSide;  // what the first side holds after the failed read
    };
    // The first two cases refuse the first side itself, so the default 0 stays. The others break
    // off at a later field, after side 1 was stored.
    const Case cases[] = {
        {"Parameters\n1\n", "Parameters\n2\n", 0},
        {"Parameters\n1\n", "Parameters\n-1\n", 0},
        {"\n5 5\n", "\n24 5\n", 1},     // dawn hour
        {"\n5 5\n", "\n5 60\n", 1},     // dawn minute
        {"\n19 45\n", "\n-1 45\n", 1},  // dusk hour
        {"\n19 45\n", "\n19 -5\n", 1},  // dusk minute
    };
    for (const Case& c : cases) {
        CParameterData data;
        EXPECT_FALSE(ReadText(data, Replace(full, c.from, c.to))) << c.to;
        EXPECT_EQ(data.GetFirstSide(), c.firstSide) << c.to;
        // Whichever value was refused, these fields stay within the limits, since a refused value
        // is not stored: a dawn hour of 24 leaves an hour of at most 23.
        EXPECT_GE(data.GetDawnHour(), 0);
        EXPECT_LE(data.GetDawnHour(), 23);
        EXPECT_LE(data.GetDawnMinute(), 59);
        EXPECT_GE(data.GetDuskHour(), 0);
        EXPECT_GE(data.GetDuskMinute(), 0);
    }
    // The refused first side keeps its previous value, here from an earlier read.
    CParameterData data;
    ASSERT_TRUE(ReadText(data, full));
    EXPECT_FALSE(ReadText(data, Replace(full, "Parameters\n1\n", "Parameters\n7\n")));
    // Read does not go back to the defaults first; if it did, the side would be 0 here.
    EXPECT_EQ(data.GetFirstSide(), 1);
}

TEST(ParameterDataTest, FieldsMissingFromAFileKeepTheirValues) {
    CParameterData data;
    ASSERT_TRUE(ReadText(data, FixtureText()));
    // A second file that breaks off after the title: only the title changes.
    EXPECT_FALSE(ReadText(data, "1 Other Title\n"));
    EXPECT_EQ(data.GetTitle(), "Other Title");
    // 50 and 20 come from the fixture, not from the defaults 25 and 10, so an object reused for a
    // second file may mix values of both unless SetDefaults is called in between.
    EXPECT_EQ(data.GetStrengthPoint(), 50);
    EXPECT_EQ(data.GetLineDisruption(1), 20);
    // The fire tables alone are cleared when their reading starts.
    EXPECT_EQ(data.GetFireValue('A', 1), 0);
}

TEST(ParameterDataTest, MovementAllowance) {
    CParameterData data;
    ASSERT_TRUE(ReadText(data, FixtureText()));  // infantry 7, cavalry 10, artillery 6, supply 5
    constexpr std::uint32_t kMounted = 0x20000;
    constexpr std::uint32_t kDisrupted = 0x800;
    struct Case {
        int kind;
        int arm;
        std::uint32_t flags;
        int expected;
    };
    // Disruption halves the allowance and drops the fraction, so 7 becomes 3 and 10 becomes 5;
    // only the combat unit kind is halved. Arm 2 moves at the infantry rate on foot and at the
    // cavalry rate when mounted, while arm 3 has the cavalry rate without the flag and arm 0
    // ignores the flag. An arm such as 4 or -1 gives a combat unit 0.
    const Case cases[] = {
        {CParameterData::kLeaderKind, -1, 0, 7},
        {CParameterData::kLeaderKind, -1, kMounted, 10},
        {CParameterData::kLeaderKind, -1, kMounted | kDisrupted, 10},  // leaders keep it all
        {CParameterData::kCombatUnitKind, 0, 0, 7},
        {CParameterData::kCombatUnitKind, 0, kDisrupted, 3},
        {CParameterData::kCombatUnitKind, 0, kMounted, 7},
        {CParameterData::kCombatUnitKind, 1, 0, 6},
        {CParameterData::kCombatUnitKind, 1, kDisrupted | kMounted, 3},
        {CParameterData::kCombatUnitKind, 2, 0, 7},
        {CParameterData::kCombatUnitKind, 2, kMounted, 10},
        {CParameterData::kCombatUnitKind, 2, kMounted | kDisrupted, 5},
        {CParameterData::kCombatUnitKind, 3, 0, 10},
        {CParameterData::kCombatUnitKind, 4, 0, 0},
        {CParameterData::kCombatUnitKind, -1, kDisrupted, 0},
        {CParameterData::kSupplyWagonKind, -1, kMounted | kDisrupted, 5},
        {CParameterData::kGunKind, -1, kDisrupted, 6},
        {0, -1, 0, 0},   // an organisation
        {-1, -1, 0, 0},  // an entry without a unit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.GetMovementAllowance(c.kind, c.arm, c.flags), c.expected)
            << c.kind << " " << c.arm << " " << c.flags;
    }
    // The file may give the least int: halved, it rounds down without overflowing.
    ASSERT_TRUE(ReadText(data, Replace(FixtureText(), "\n7 10 6 5\n", "\n-2147483648 10 6 5\n")));
    // -2147483648 halves exactly to -1073741824; negating it or subtracting 1 on the way would
    // overflow a 32-bit int.
    EXPECT_EQ(data.GetMovementAllowance(CParameterData::kCombatUnitKind, 0, kDisrupted),
              -1073741824);
    EXPECT_EQ(data.GetMovementAllowance(CParameterData::kCombatUnitKind, 0, 0), INT_MIN);
}

TEST(ParameterDataTest, RollLossWithAFixedSeed) {
    // Values worked out by hand from the generator's recurrence.
    SetRandomSeed(12345);
    // The second draw decides the rounding of the loss: it goes up when the draw is below the
    // fraction. Here 0.30 is not below 0.17, so 11.17 gives 11; in the last roll 0.37 is below
    // 0.60, so 0.60 gives 1.
    EXPECT_EQ(CParameterData::RollFireLoss(1000, 0), 11);       // 11.17, second draw 0.30
    EXPECT_EQ(CParameterData::RollMeleeLossHigh(400, 50), 46);  // 46.05, second draw 0.11
    EXPECT_EQ(CParameterData::RollMeleeLossLow(400, -30), 9);   // 9.10, second draw 0.49
    EXPECT_EQ(CParameterData::RollLoss(10, -150, 2, 15), 1);    // 0.60, second draw 0.37
    // Two draws a roll, eight in all.
    EXPECT_EQ(static_cast<std::uint32_t>(GlobalRandom().GetSeed()), 2941955441u);
}

TEST(ParameterDataTest, RollLossBounds) {
    for (int seed = 0; seed < 200; ++seed) {
        SetRandomSeed(seed);
        const int fire = CParameterData::RollFireLoss(1000, 0);
        EXPECT_GE(fire, 2);
        EXPECT_LE(fire, 16);
        // A modifier below -100 acts as -100: no base, so the loss is 0 or 1.
        SetRandomSeed(seed);
        const int floored = CParameterData::RollFireLoss(1000, -150);
        SetRandomSeed(seed);
        EXPECT_EQ(floored, CParameterData::RollFireLoss(1000, -100));
        EXPECT_TRUE(floored == 0 || floored == 1) << floored;
    }
    // Extreme data saturates instead of overflowing.
    SetRandomSeed(1);
    // The result is held at the int limits on both sides; the negative first argument below ends
    // at the lower one.
    EXPECT_EQ(CParameterData::RollLoss(INT_MAX, INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    SetRandomSeed(1);
    EXPECT_EQ(CParameterData::RollLoss(INT_MIN, INT_MAX, INT_MAX, INT_MAX), INT_MIN);
}

TEST(ParameterDataTest, WeaponNames) {
    EXPECT_STREQ(GetWeaponName('A'), "Rocket");
    EXPECT_STREQ(GetWeaponName('D'), "Small Arms");
    EXPECT_STREQ(GetWeaponName('J'), "Hvy Mortar");
    // The line break is part of the name, so code that shows a name must allow for two lines.
    EXPECT_STREQ(GetWeaponName('K'), "Musket\n(No Bayonet)");
    EXPECT_STREQ(GetWeaponName('M'), "Musket");
    EXPECT_STREQ(GetWeaponName('R'), "Rifle\n(No Bayonet)");
    EXPECT_STREQ(GetWeaponName('W'), "Swivel Gun");
    EXPECT_STREQ(GetWeaponName('Z'), "32 Pounder");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        ASSERT_NE(GetWeaponName(letter), nullptr) << letter;
        EXPECT_GT(std::strlen(GetWeaponName(letter)), 0u);
    }
    // Other characters give an empty string, not null; STREQ tells the two apart.
    EXPECT_STREQ(GetWeaponName('a'), "");
    EXPECT_STREQ(GetWeaponName(' '), "");
    EXPECT_STREQ(GetWeaponName('['), "");
    EXPECT_STREQ(GetWeaponName('\0'), "");
}

TEST(ParameterDataTest, IndexedQueriesOutsideTheirTablesAnswerZero) {
    CParameterData data;
    // The fixture fills the cost and modifier tables with values other than 0, so a 0 below comes
    // from the index check and not from an empty table. Indices are tried just past the end, such
    // as kind 5, terrain 10 and feature 7, and at -1.
    ASSERT_TRUE(ReadText(data, FixtureText()));
    EXPECT_EQ(data.GetTerrainCost(5, 0), 0);
    EXPECT_EQ(data.GetTerrainCost(0, 10), 0);
    EXPECT_EQ(data.GetTerrainCost(-1, 0), 0);
    EXPECT_EQ(data.GetFeatureCost(0, 7), 0);
    EXPECT_EQ(data.GetElevationCost(5), 0);
    EXPECT_EQ(data.GetFacingCost(3), 0);
    EXPECT_EQ(data.GetRegimentDistance(2), 0);
    EXPECT_EQ(data.GetBrigadeDistance(-1), 0);
    EXPECT_EQ(data.GetInfantryAmmoLoss(2), 0);
    EXPECT_EQ(data.GetTerrainModifier(10), 0);
    EXPECT_EQ(data.GetFeatureModifier(-1), 0);
    EXPECT_EQ(data.GetLeaderLoss(2, 0), 0);
    EXPECT_EQ(data.GetLeaderLoss(0, 5), 0);
    EXPECT_EQ(data.GetTerrainHeight(-1), 0);
    EXPECT_EQ(data.GetArtillerySupply(2), 0);
    EXPECT_FALSE(data.IsDisruptingTerrain(10));
    EXPECT_FALSE(data.IsDisruptingTerrain(-1));
    EXPECT_EQ(data.GetLineDisruption(-1), 0);
}
