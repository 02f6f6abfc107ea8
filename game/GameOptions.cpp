/*
 * Moves the game's settings between the profile and the object that owns them at run time. One
 * table gives each option its key, default and way of being applied; reading walks that table,
 * while writing follows a separate key order and looks each row up. The rules word and the install
 * folders are read from the profile directly, without the owner.
 */
#include "game/GameOptions.h"

#include <algorithm>
#include <array>

#include "platform/services/Profile.h"

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kInstall = "Install";

// How a stored value reaches its owner.
enum class Apply {
    kFlag,    // set as 0 or 1
    kToggle,  // toggled when the stored flag differs from the owner's state
    kValue,   // set as read (after the option's clamp)
};

struct OptionRow {
    GameOption option;
    const char* key;
    int defaultValue;
    Apply apply;
};

// In reading order; the row of an option is at its enum value.
constexpr std::array<OptionRow, kGameOptionCount> kRows = {{
    {GameOption::kIntro, "intro", 1, Apply::kFlag},
    {GameOption::kPrompt, "prompt", 1, Apply::kFlag},
    {GameOption::kBeep, "beep", 1, Apply::kToggle},
    {GameOption::kBlink, "blink", 1, Apply::kToggle},
    {GameOption::kSmooth, "smooth", 0, Apply::kToggle},
    {GameOption::kIcons, "icons", 1, Apply::kToggle},
    {GameOption::kFaces, "faces", 1, Apply::kToggle},
    {GameOption::kOutlines, "outlines", 1, Apply::kToggle},
    {GameOption::kSound, "sound", 1, Apply::kFlag},
    {GameOption::kMusic, "music", 1, Apply::kFlag},
    {GameOption::kSave, "save", 1, Apply::kFlag},
    {GameOption::kLast, "last", 0, Apply::kFlag},
    {GameOption::kInitial, "initial", 3, Apply::kValue},
    {GameOption::kAuto, "auto", 0, Apply::kFlag},
    {GameOption::kComplete, "complete", 0, Apply::kFlag},
    {GameOption::kHighlight, "highlight", 0, Apply::kFlag},
    {GameOption::kEncrypt, "encrypt", 0, Apply::kFlag},
    {GameOption::kInfo, "info", 0, Apply::kValue},
    {GameOption::kAsk, "ask", 0, Apply::kFlag},
    {GameOption::kBases, "bases", 1, Apply::kFlag},
    {GameOption::kAltScroll, "altscroll", 0, Apply::kFlag},
    {GameOption::kOnMap, "onmap", 1, Apply::kFlag},
}};

// The order WriteGameOptions writes the keys in.
constexpr std::array<GameOption, kGameOptionCount> kWriteOrder = {
    GameOption::kIntro,     GameOption::kPrompt,   GameOption::kBeep,     GameOption::kBlink,
    GameOption::kSmooth,    GameOption::kSound,    GameOption::kMusic,    GameOption::kIcons,
    GameOption::kFaces,     GameOption::kOutlines, GameOption::kSave,     GameOption::kInitial,
    GameOption::kLast,      GameOption::kAuto,     GameOption::kComplete, GameOption::kHighlight,
    GameOption::kEncrypt,   GameOption::kInfo,     GameOption::kAsk,      GameOption::kBases,
    GameOption::kAltScroll, GameOption::kOnMap,
};

// Indexes kRows by the enum value, so a new option needs its row at the matching place. A number
// cast to GameOption from outside 0 to 21 gives null.
const OptionRow* RowOf(GameOption option) {
    const int index = static_cast<int>(option);
    return index >= 0 && index < kGameOptionCount ? &kRows[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

// The view and the information-area position index tables: out of range they take the default.
int Clamp(GameOption option, int value) {
    // An outlier goes to the default, not to the nearest bound: "info" 9 gives 0 and not 3,
    // "initial" -1 gives 3 and not 0. Other options pass unchanged.
    if ((option == GameOption::kInitial || option == GameOption::kInfo) &&
        (value < 0 || value > 3)) {
        return GetGameOptionDefault(option);
    }
    return value;
}

std::string Folder(const platform::Profile& profile, const char* key, const char* defaultValue) {
    std::string folder = profile.GetString(kInstall, key, defaultValue);
    // The default goes through the same replacement as a stored value: "Media\Battle" becomes
    // "Media/Battle".
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

}  // namespace

const char* GetGameOptionKey(GameOption option) {
    const OptionRow* row = RowOf(option);
    // An empty string stands in for null, so the result can be used as text without a test.
    return row != nullptr ? row->key : "";
}

int GetGameOptionDefault(GameOption option) {
    const OptionRow* row = RowOf(option);
    return row != nullptr ? row->defaultValue : 0;
}

void ReadGameOptions(const platform::Profile& profile, CGameOptionsOwner& owner) {
    for (const OptionRow& row : kRows) {
        const int stored = profile.GetInt(kOptions, row.key, row.defaultValue);
        switch (row.apply) {
            case Apply::kFlag:
                owner.SetOption(row.option, stored != 0 ? 1 : 0);
                break;
            case Apply::kToggle:
                // The owner can only flip these settings, so an unconditional toggle would turn
                // off one that is already on. Both sides are compared as truth values: a stored 5
                // and a state of 1 agree and nothing is flipped.
                if ((stored != 0) != (owner.GetOption(row.option) != 0)) {
                    owner.ToggleOption(row.option);
                }
                break;
            case Apply::kValue:
                owner.SetOption(row.option, Clamp(row.option, stored));
                break;
        }
    }
}

bool WriteGameOptions(platform::Profile& profile, const CGameOptionsOwner& owner) {
    bool written = true;
    for (GameOption option : kWriteOrder) {
        // kWriteOrder names only options of the table, so RowOf gives no null here.
        const OptionRow& row = *RowOf(option);
        int value = owner.GetOption(option);
        // With "last" set, the view on screen replaces the stored initial view in the profile
        // only; the owner's own value stays. With a stored view of 3 and view 1 shown, 1 is
        // written.
        if (option == GameOption::kInitial && owner.GetOption(GameOption::kLast) != 0) {
            value = owner.GetShownView();
        }
        if (row.apply != Apply::kValue) {
            value = value != 0 ? 1 : 0;
        }
        // WriteInt stands before the && so that it runs even after an earlier failure; the other
        // way round, the first failed key would stop all later ones from being written.
        written = profile.WriteInt(kOptions, row.key, value) && written;
    }
    return written;
}

std::uint16_t ReadRulesWord(const platform::Profile& profile) {
    // Higher bits are dropped: a stored 65540 (0x10004) reads as 4, and -1 reads as 65535.
    return static_cast<std::uint16_t>(profile.GetInt(kOptions, "rules", 132) & 0xFFFF);
}

bool WriteRulesWord(platform::Profile& profile, std::uint16_t rules) {
    return profile.WriteInt(kOptions, "rules", rules);
}

InstallFolders ReadInstallFolders(const platform::Profile& profile) {
    return {Folder(profile, "sounds", "Media"), Folder(profile, "music", "Music"),
            Folder(profile, "videos", "Media")};
}
