/*
 * Checks how options travel between a profile and the objects that hold them. A fake owner keeps
 * the values in an array; ReadGameOptions fills it from the profile, WriteGameOptions sends it
 * back, and the tests compare the owner, its toggle count or the profile's text. One table of
 * keys, defaults and differing values serves both the fresh and the seeded run. The rules word,
 * the install folders and the header key have readers of their own, and the last test runs the
 * generic table functions over a second set of options.
 */
#include "game/app/GameOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "net/PbemFile.h"
#include "tests/game/ScratchProfile.h"

namespace {

// Holds every option as the frame, the map window and the information area would, starting
// from their construction defaults (the map window: beep, blink, icons, faces, outlines on).
class FakeOwner : public CGameOptionsOwner {
public:
    // The -1 matches no expected value, so an option that the read passes over fails its
    // comparison. The six map window options start from real values instead, because reading
    // toggles them only where the profile differs.
    FakeOwner() {
        values.fill(-1);
        for (GameOption o : {GameOption::kBeep, GameOption::kBlink, GameOption::kIcons,
                             GameOption::kFaces, GameOption::kOutlines}) {
            values[Index(o)] = 1;
        }
        values[Index(GameOption::kSmooth)] = 0;
    }
    static std::size_t Index(GameOption o) { return static_cast<std::size_t>(o); }
    int GetOption(GameOption o) const override { return values[Index(o)]; }
    void SetOption(GameOption o, int v) override { values[Index(o)] = v; }
    // Counting the flips lets a test tell an option that was toggled from one that was set, which
    // the value alone would not show.
    void ToggleOption(GameOption o) override {
        values[Index(o)] = values[Index(o)] != 0 ? 0 : 1;
        ++toggles;
    }
    int GetShownView() const override { return shownView; }

    // Indexed by the enum's own number, so each GameOption must stay below kGameOptionCount.
    std::array<int, kGameOptionCount> values;
    int toggles = 0;
    // What WriteGameOptions stores under "initial" while "last" is on.
    int shownView = 0;
};

struct OptionCase {
    GameOption option;
    const char* key;
    int fresh;   // what a fresh profile gives
    int seeded;  // a value other than the default
};

// Each seeded value differs from the fresh one, so finding it in the owner proves that the profile
// was read. It must also be in range: an "initial" of 4 would come back as 3.
const OptionCase kCases[] = {
    {GameOption::kIntro, "intro", 1, 0},
    {GameOption::kPrompt, "prompt", 1, 0},
    {GameOption::kBeep, "beep", 1, 0},
    {GameOption::kBlink, "blink", 1, 0},
    {GameOption::kSmooth, "smooth", 0, 1},
    {GameOption::kIcons, "icons", 1, 0},
    {GameOption::kFaces, "faces", 1, 0},
    {GameOption::kOutlines, "outlines", 1, 0},
    {GameOption::kSound, "sound", 1, 0},
    {GameOption::kMusic, "music", 1, 0},
    {GameOption::kSave, "save", 1, 0},
    {GameOption::kLast, "last", 0, 1},
    {GameOption::kInitial, "initial", 3, 2},
    {GameOption::kAuto, "auto", 0, 1},
    {GameOption::kComplete, "complete", 0, 1},
    {GameOption::kHighlight, "highlight", 0, 1},
    {GameOption::kEncrypt, "encrypt", 0, 1},
    {GameOption::kInfo, "info", 0, 2},
    {GameOption::kAsk, "ask", 0, 1},
    {GameOption::kBases, "bases", 1, 0},
    {GameOption::kAltScroll, "altscroll", 0, 1},
    {GameOption::kOnMap, "onmap", 1, 0},
};

}  // namespace

TEST(GameOptionsTest, FreshProfileGivesTheDefaults) {
    ScratchProfile profile;
    FakeOwner owner;
    ReadGameOptions(profile.Get(), owner);
    for (const OptionCase& c : kCases) {
        EXPECT_STREQ(GetGameOptionKey(c.option), c.key);
        EXPECT_EQ(owner.GetOption(c.option), c.fresh) << c.key;
    }
    EXPECT_EQ(owner.toggles, 0);  // the map window's defaults already match
    EXPECT_EQ(ReadRulesWord(profile.Get()), 132);
    const InstallFolders folders = ReadInstallFolders(profile.Get());
    EXPECT_EQ(folders.sounds, "Media");
    EXPECT_EQ(folders.music, "Music");
    EXPECT_EQ(folders.videos, "Media");
}

// Makes the full round trip: seed, read into the owner, write back, read the keys again. The rules
// word is seeded too, although the owner has no option for it.
TEST(GameOptionsTest, SeededValuesReachTheirOwnersAndGoBackUnchanged) {
    ScratchProfile profile;
    std::string seed = "[Options]\nrules=5\n";
    for (const OptionCase& c : kCases) {
        seed += std::string(c.key) + "=" + std::to_string(c.seeded) + "\n";
    }
    profile.Seed(seed);
    FakeOwner owner;
    owner.shownView = 1;  // "last" is set: the view shown is what "initial" gets
    ReadGameOptions(profile.Get(), owner);
    for (const OptionCase& c : kCases) {
        EXPECT_EQ(owner.GetOption(c.option), c.seeded) << c.key;
    }
    EXPECT_EQ(owner.toggles, 6);  // beep, blink, smooth, icons, faces, outlines

    ASSERT_TRUE(WriteGameOptions(profile.Get(), owner));
    for (const OptionCase& c : kCases) {
        // With "last" on, the view shown (1) is written in place of the 2 that was read; the other
        // options go back as seeded.
        const int expected = c.option == GameOption::kInitial ? 1 : c.seeded;
        EXPECT_EQ(profile.Get().GetInt("Options", c.key, -1), expected) << c.key;
    }
    EXPECT_EQ(profile.Get().GetInt("Options", "rules", -1), 5);  // not written
}

// "last" is 0 here, so "initial" keeps its stored 2 although the view shown is 0. The sound value
// 5 is read as a flag and goes back as 1.
TEST(GameOptionsTest, WritesInItsOwnOrderWithFlagsAsOneAndTheStoredView) {
    ScratchProfile profile;
    profile.Seed("[Options]\nsound=5\ninitial=2\nlast=0\n");
    FakeOwner owner;
    owner.shownView = 0;
    ReadGameOptions(profile.Get(), owner);
    EXPECT_EQ(owner.GetOption(GameOption::kSound), 1);
    ASSERT_TRUE(WriteGameOptions(profile.Get(), owner));
    // The seeded keys keep their lines; the rest follow in the write order.
    EXPECT_EQ(profile.Text(),
              "[Options]\nsound=1\ninitial=2\nlast=0\nintro=1\nprompt=1\nbeep=1\nblink=1\n"
              "smooth=0\nmusic=1\nicons=1\nfaces=1\noutlines=1\nsave=1\nauto=0\ncomplete=0\n"
              "highlight=0\nencrypt=0\ninfo=0\nask=0\nbases=1\naltscroll=0\nonmap=1\n");
}

TEST(GameOptionsTest, OutOfRangeValuesAreClamped) {
    struct Clamp {
        const char* seed;
        GameOption option;
        int expected;
    };
    // A value outside 0 to 3 falls back to the option's default, not to the nearest bound:
    // "initial=-7" gives 3 and "info=4" gives 0. The bounds themselves are accepted.
    const Clamp clamps[] = {
        {"info=4", GameOption::kInfo, 0},        {"info=-1", GameOption::kInfo, 0},
        {"info=3", GameOption::kInfo, 3},        {"initial=4", GameOption::kInitial, 3},
        {"initial=-7", GameOption::kInitial, 3}, {"initial=0", GameOption::kInitial, 0},
    };
    for (const Clamp& c : clamps) {
        ScratchProfile profile;
        profile.Seed(std::string("[Options]\n") + c.seed + "\n");
        FakeOwner owner;
        ReadGameOptions(profile.Get(), owner);
        EXPECT_EQ(owner.GetOption(c.option), c.expected) << c.seed;
    }
    ScratchProfile profile;
    // 65668 is 65536 + 132, and only the low 16 bits are kept, which leaves 132. In the other
    // direction 0xFFFF is stored as 65535, not as -1.
    profile.Seed("[Options]\nrules=65668\n");  // 0x10084
    EXPECT_EQ(ReadRulesWord(profile.Get()), 132);
    ASSERT_TRUE(WriteRulesWord(profile.Get(), 0xFFFF));
    EXPECT_EQ(profile.Get().GetInt("Options", "rules", 0), 65535);
}

TEST(GameOptionsTest, InstallFoldersTakeForwardSlashes) {
    ScratchProfile profile;
    // The doubled backslashes are C++ escapes for single ones in the file. Each becomes a forward
    // slash, and the one at the end of "sounds" is kept as well.
    profile.Seed("[Install]\nsounds=Media\\Sounds\\\nmusic=\nvideos=C:\\Films\n");
    const InstallFolders folders = ReadInstallFolders(profile.Get());
    EXPECT_EQ(folders.sounds, "Media/Sounds/");
    EXPECT_EQ(folders.music, "");
    EXPECT_EQ(folders.videos, "C:/Films");
}

TEST(GameOptionsTest, ThePbemHeaderKeyIsASettingWithTheSharedKeyByDefault) {
    ScratchProfile profile;
    EXPECT_EQ(ReadPbemHeaderKey(profile.Get()), kPbemHeaderKey);
    profile.Seed("[PBEM]\nheaderkey=\n");
    EXPECT_EQ(ReadPbemHeaderKey(profile.Get()), kPbemHeaderKey);
    // The value runs to the end of the line, with its blanks and apostrophe.
    profile.Seed("[PBEM]\nheaderkey=Our club's own key\n");
    EXPECT_EQ(ReadPbemHeaderKey(profile.Get()), "Our club's own key");
}

TEST(OptionTableTest, AnotherProgramsTableInTheSameForm) {
    // A table as the scenario editor keeps one: its own options, keys and write order.
    enum class EditorOption { kConfirm, kDepth, kInitial, kLast };
    // The last two numbers of a row are its bounds. "initial" has 0 to 3, so the seeded 9 gives
    // the default 3, while "depth" has none and keeps -40.
    const OptionRow<EditorOption> rows[] = {
        {EditorOption::kConfirm, "confirm", 1, OptionApply::kFlag},
        {EditorOption::kDepth, "depth", 5, OptionApply::kValue},  // any value is taken
        {EditorOption::kInitial, "initial", 3, OptionApply::kValue, 0, 3},
        {EditorOption::kLast, "last", 0, OptionApply::kFlag},
    };
    // ToggleOption can stay empty because the rows use only kFlag and kValue, which reach the
    // owner through SetOption.
    struct Owner : COptionOwner<EditorOption> {
        int values[4] = {};
        int GetOption(EditorOption o) const override { return values[static_cast<int>(o)]; }
        void SetOption(EditorOption o, int v) override { values[static_cast<int>(o)] = v; }
        void ToggleOption(EditorOption) override {}
        int GetShownView() const override { return 2; }
    } owner;
    ScratchProfile profile;
    profile.Seed("[Options]\nconfirm=7\ndepth=-40\ninitial=9\nlast=1\n");
    ReadOptionTable<EditorOption>(profile.Get(), "Options", rows, owner);
    EXPECT_EQ(owner.values[0], 1);
    EXPECT_EQ(owner.values[1], -40);
    EXPECT_EQ(owner.values[2], 3);
    // Only the options listed here are written, so "depth" and "last" keep their seeded lines.
    const EditorOption order[] = {EditorOption::kInitial, EditorOption::kConfirm};
    // The pair names the option for the starting view and the flag that governs it. "last" was
    // read as 1, so "initial" is written as the shown view 2, not as the 3 the owner holds.
    ASSERT_TRUE(WriteOptionTable<EditorOption>(profile.Get(), "Options", rows, order,
                                               {EditorOption::kInitial, EditorOption::kLast},
                                               owner));
    EXPECT_EQ(profile.Text(), "[Options]\nconfirm=1\ndepth=-40\ninitial=2\nlast=1\n");
}
