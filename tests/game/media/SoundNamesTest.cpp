// The sound table, the names of weapon, explosion and melee sounds, and the choice of music.
#include "game/media/SoundNames.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Gun.h"
#include "engine/Random.h"
#include "engine/StackEntry.h"
#include "engine/Unit.h"
#include "game/media/SoundTable.h"

#ifndef SUITE_DATA_DIR
// Used when the build passes no data folder: the demo-table test then looks for "sounds.dat" and
// "Media" under the working directory.
#define SUITE_DATA_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

// A generator that answers the given draws in order, then 0.
class ScriptedRandom : public CRandom {
public:
    // The base class needs a seed, but Next below answers from the script and never consults it.
    explicit ScriptedRandom(std::deque<double> draws) : CRandom(1), m_draws(std::move(draws)) {}
    double Next() override {
        // Calls are counted even after the script has run out, so Used() tells whether the code
        // under test drew at all, not just how many scripted values it took.
        ++m_used;
        if (m_draws.empty()) {
            return 0.0;
        }
        double d = m_draws.front();
        m_draws.pop_front();
        return d;
    }
    int Used() const { return m_used; }

private:
    std::deque<double> m_draws;
    int m_used = 0;
};

// Writes the text in binary mode, so the CR LF endings of a case reach the disk unchanged. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// the path is returned. A second call with the same name overwrites the first file.
std::string ScratchFile(const std::string& name, const std::string& text) {
    fs::path dir = fs::path(SUITE_SCRATCH_DIR) / "sound_names";
    fs::create_directories(dir);
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

// Only the arm and the weapon are set, the two fields these tests vary. The caller owns the unit
// and must keep it alive as long as a stack entry holds its raw pointer.
std::unique_ptr<CUnit> MakeUnit(int arm, char weapon) {
    auto unit = std::make_unique<CUnit>(0, nullptr);
    unit->m_arm = arm;
    unit->m_weapon = weapon;
    return unit;
}

}  // namespace

TEST(SoundTableTest, ReadsCountsAndKeepsOneWhereTheFileSaysNothing) {
    // The numbers in a file are the counts for A to Z in order, then infantry melee, then cavalry
    // melee. In the whole table the value at index 0 is A's 3, index 8 is I's 3, index 17 is R's
    // 2, index 25 is Z's 5, and the second line gives 2 and 4.
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        int a, b, c, z, infantry, cavalry;
    } cases[] = {
        {"missing file", "", 1, 1, 1, 1, 1, 1},
        {"whole table, CR LF lines",
         "3 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 5\r\n2 4\r\n", 3, 0, 0, 5, 2, 4},
        {"short: the melee counts are missing",
         "3 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 5\n", 3, 0, 0, 5, 1, 1},
        {"malformed after two counts", "4 0 x 7 7 7", 4, 0, 1, 1, 1, 1},
        {"negative count kept as read", "-2 1", -2, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stands for a path in a folder that is not created here, so the table has
        // to fall back on its defaults.
        std::string path = c.text.empty() ? std::string(SUITE_SCRATCH_DIR) + "/no/sounds.dat"
                                          : ScratchFile("sounds.dat", c.text);
        CSoundTable table(path);
        EXPECT_EQ(table.GetCount('A'), c.a);
        EXPECT_EQ(table.GetCount('B'), c.b);
        // In the malformed case reading stops at the "x". The 7s behind it are not used, so C and
        // Z keep 1 while A and B hold the 4 and 0 read before it.
        EXPECT_EQ(table.GetCount('Z'), c.z);
        EXPECT_EQ(table.GetCount('C'), c.c);
        EXPECT_EQ(table.GetInfantryMeleeCount(), c.infantry);
        EXPECT_EQ(table.GetCavalryMeleeCount(), c.cavalry);
        // Only the capital letters have counts.
        EXPECT_EQ(table.GetCount('a'), 0);
        // '[' follows 'Z' and '@' precedes 'A' in ASCII, so a range check that is off by one at
        // either end fails here.
        EXPECT_EQ(table.GetCount('['), 0);
        EXPECT_EQ(table.GetCount('@'), 0);
    }
}

TEST(SoundNamesTest, TheSoundLetterFollowsTheWeaponThenTheArm) {
    // Weapon codes and sound letters are separate alphabets: weapon 'A' gives letter 'R', while
    // letter 'A' comes from weapon 'S'. Infantry and artillery with weapon 'A' both give 'R', so
    // the arm does not change that one.
    struct Case {
        int arm;
        char weapon;
        char letter;
    } cases[] = {
        {kArmInfantry, 'M', 'I'},  {kArmInfantry, 'A', 'R'},       {kArmCavalry, 'C', 'I'},
        {kArmArtillery, 'S', 'A'}, {kArmHorseArtillery, 'S', 'A'}, {kArmArtillery, 'A', 'R'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.weapon) + " arm " + std::to_string(c.arm));
        auto unit = MakeUnit(c.arm, c.weapon);
        EXPECT_EQ(sound_names::WeaponSoundLetter(unit.get()), c.letter);
    }
    // The same function takes a gun as well as a unit, and weapon 'S' gives 'A' for both.
    CGun gun(0, nullptr);
    gun.m_weapon = 'S';
    EXPECT_EQ(sound_names::WeaponSoundLetter(&gun), 'A');
}

TEST(SoundNamesTest, VariantsAreDrawnFromTheCountAndNoneWithoutOne) {
    CSoundTable table(
        ScratchFile("counts.dat", "3 0 0 0 0 0 0 0 -4 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0\n0 2\n"));
    auto cannon = MakeUnit(kArmArtillery, 'S');
    auto musket = MakeUnit(kArmInfantry, 'M');
    auto rifle = MakeUnit(kArmInfantry, 'A');
    // The variant is the draw times the count, cut to a whole number: 0.0 * 3 gives 0, 0.999 * 3 =
    // 2.997 gives 2, and 0.5 * 2 gives 1. The last draw, 0.7, is kept for the cavalry melee below.
    ScriptedRandom random({0.0, 0.999, 0.5, 0.7});
    EXPECT_EQ(sound_names::WeaponSound(table, cannon.get(), random), "Aweapon0.wav");
    EXPECT_EQ(sound_names::ExplosionSound(table, cannon.get(), random), "Aexplosion2.wav");
    EXPECT_EQ(sound_names::WeaponSound(table, rifle.get(), random), "Rweapon1.wav");
    EXPECT_EQ(random.Used(), 3);
    // A negative count is as silent as 0, and neither draws.
    EXPECT_EQ(sound_names::WeaponSound(table, musket.get(), random), std::nullopt);
    EXPECT_EQ(sound_names::ExplosionSound(table, musket.get(), random), std::nullopt);
    // Silent sounds must leave the generator where it was; a stray draw here would use up the 0.7
    // that the cavalry melee expects.
    EXPECT_EQ(random.Used(), 3);

    // An infantry melee count of 0 silences infantry melee; cavalry draws from its own.
    CStackList stack;
    auto foot = MakeUnit(kArmInfantry, 'M');
    AppendStackEntry(stack, CStackEntry(foot.get()));
    EXPECT_EQ(sound_names::MeleeSound(table, stack.GetFirst(), random), std::nullopt);
    // A null first entry counts as a cavalry melee, in line with the empty hex in the test below.
    // The draw 0.7 * 2 = 1.4 gives variant 1.
    EXPECT_EQ(sound_names::MeleeSound(table, nullptr, random), "cmelee1.wav");

    // Without "sounds.dat" every sound is variant 0.
    CSoundTable defaults;
    // High draws show that a count of 1 leaves no other choice: 0.99 * 1 still cuts to 0.
    ScriptedRandom any({0.99, 0.5, 0.99});
    EXPECT_EQ(sound_names::WeaponSound(defaults, musket.get(), any), "Iweapon0.wav");
    EXPECT_EQ(sound_names::ExplosionSound(defaults, musket.get(), any), "Iexplosion0.wav");
    EXPECT_EQ(sound_names::MeleeSound(defaults, stack.GetFirst(), any), "imelee0.wav");
}

TEST(SoundNamesTest, AMeleeIsCavalryOnlyWhenEveryCombatUnitRidesMounted) {
    auto horse = MakeUnit(kArmCavalry, 'C');
    auto foot = MakeUnit(kArmInfantry, 'M');
    auto guns = MakeUnit(kArmHorseArtillery, 'S');
    CGun gun(0, nullptr);
    // The mounted state belongs to the stack entry and not to the unit, so one horse can stand in
    // a stack both mounted and dismounted.
    struct Member {
        COobNode* unit;
        bool mounted;
    };
    struct Case {
        const char* what;
        std::vector<Member> members;
        bool cavalry;
    } cases[] = {
        {"empty hex", {}, true},
        {"mounted cavalry", {{horse.get(), true}, {horse.get(), true}}, true},
        {"one dismounted", {{horse.get(), true}, {horse.get(), false}}, false},
        {"cavalry with infantry", {{horse.get(), true}, {foot.get(), true}}, false},
        {"horse artillery is not cavalry", {{guns.get(), true}}, false},
        {"guns are not combat units", {{horse.get(), true}, {&gun, false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStackList stack;
        for (const Member& m : c.members) {
            CStackEntry entry(m.unit);
            entry.m_flags = m.mounted ? std::uint32_t{kFormationFlag} : 0u;
            AppendStackEntry(stack, entry);
        }
        // A single combat unit that is not mounted cavalry makes the answer false. Guns are passed
        // over, and with no combat unit to object the answer is true.
        EXPECT_EQ(sound_names::IsCavalryMelee(stack.GetFirst()), c.cavalry);
    }
}

TEST(SoundNamesTest, EveryNameTheDemoTableGivesIsInTheGameFolder) {
    const fs::path data(SUITE_DATA_DIR);
    // If "sounds.dat" were absent, each letter would count 1 and the test would go on to ask for
    // variant 0 of all 26 letters.
    CSoundTable table((data / "sounds.dat").string());
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Variants are numbered from 0 to the count less one, so a letter with a count of 0 or
        // below adds no names.
        for (int k = 0; k < table.GetCount(letter); ++k) {
            names.push_back(sound_names::WeaponFileName(letter, k));
            names.push_back(sound_names::ExplosionFileName(letter, k));
        }
    }
    for (int k = 0; k < table.GetInfantryMeleeCount(); ++k) {
        names.push_back(sound_names::MeleeFileName(false, k));
    }
    for (int k = 0; k < table.GetCavalryMeleeCount(); ++k) {
        names.push_back(sound_names::MeleeFileName(true, k));
    }
    // The three letters a shot can have, and both melee kinds, all have sounds.
    for (const char* probe :
         {"Aweapon0.wav", "Iexplosion0.wav", "Rweapon0.wav", "imelee0.wav", "cmelee0.wav"}) {
        // Keeps the folder check below from passing on a list that is empty or lacks a whole kind
        // of sound.
        EXPECT_NE(std::find(names.begin(), names.end(), probe), names.end()) << probe;
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::is_regular_file(data / "Media" / name)) << name;
    }
}

TEST(SoundNamesTest, MusicFilesAreTheWavesOfTheFolderSortedByName) {
    fs::path dir = fs::path(SUITE_SCRATCH_DIR) / "music_list";
    // Leftovers of an earlier run would break the comparison with an exact list.
    fs::remove_all(dir);
    // A folder whose name ends in ".wav" must not be listed as music.
    fs::create_directories(dir / "sub.wav");
    // The extension matches in either case. "wav" has no extension and "d.wave" only begins like
    // one, so both are left out.
    for (const char* name : {"b.wav", "A.WAV", "c.Wav", "notes.txt", "wav", "d.wave"}) {
        std::ofstream(dir / name) << "x";
    }
    EXPECT_EQ(sound_names::ListMusicFiles(dir.string()),
              (std::vector<std::string>{"A.WAV", "b.wav", "c.Wav"}));
    // A missing folder gives an empty list and not an exception.
    EXPECT_TRUE(sound_names::ListMusicFiles((dir / "missing").string()).empty());
}

TEST(SoundNamesTest, NextMusicIsAnotherPieceWhenThereIsOne) {
    const std::vector<std::string> three{"a.wav", "b.wav", "c.wav"};
    // The k-th candidate replaces the choice when the draw is below 1/k.
    ScriptedRandom keepFirst({0.1, 0.6, 0.9});
    EXPECT_EQ(sound_names::ChooseNextMusic(three, "", keepFirst), "a.wav");
    // Here the third draw, 0.2, is below 1/3, so "c.wav" replaces "a.wav".
    ScriptedRandom takeLast({0.1, 0.6, 0.2});
    EXPECT_EQ(sound_names::ChooseNextMusic(three, "", takeLast), "c.wav");
    // The current piece is no candidate and costs no draw. "b.wav" is then the first candidate and
    // "c.wav" the second, which wins because 0.4 is below 1/2.
    ScriptedRandom second({0.1, 0.4});
    EXPECT_EQ(sound_names::ChooseNextMusic(three, "a.wav", second), "c.wav");
    EXPECT_EQ(second.Used(), 2);

    // Over many draws the current piece never comes again and the others come about equally.
    CRandom random(12345);
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[sound_names::ChooseNextMusic(three, "b.wav", random)];
    }
    EXPECT_EQ(seen.count("b.wav"), 0u);
    // Two candidates share 3000 choices, so 1500 each is expected. The margin of 150 is more than
    // five standard deviations, and the fixed seed makes the run repeatable.
    EXPECT_NEAR(seen["a.wav"], 1500, 150);
    EXPECT_NEAR(seen["c.wav"], 1500, 150);

    // One file repeats; an empty folder leaves nothing to play.
    CRandom any(7);
    EXPECT_EQ(sound_names::ChooseNextMusic({"only.wav"}, "only.wav", any), "only.wav");
    EXPECT_EQ(sound_names::ChooseNextMusic({"only.wav"}, "", any), "only.wav");
    EXPECT_EQ(sound_names::ChooseNextMusic({}, "", any), "");
}
