/*
 * Moves the game's settings between the profile and the objects that hold them at run time. The
 * option keys are driven by one table: a row gives the key, the default and the way the value
 * reaches its owner, and the shared templates of OptionTable.h do the reading and writing. Reading
 * follows the table's order, while writing follows a separate order, so a new option needs an
 * entry in both arrays and a matching count. The rules word, the install folders and the mail
 * header key bypass the table.
 */
#include "game/app/GameOptions.h"

#include <algorithm>
#include <array>

#include "net/PbemFile.h"
#include "platform/services/Profile.h"

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kInstall = "Install";

// In reading order.
constexpr std::array<OptionRow<GameOption>, kGameOptionCount> kRows = {{
    {GameOption::kIntro, "intro", 1, OptionApply::kFlag},
    {GameOption::kPrompt, "prompt", 1, OptionApply::kFlag},
    {GameOption::kBeep, "beep", 1, OptionApply::kToggle},
    {GameOption::kBlink, "blink", 1, OptionApply::kToggle},
    {GameOption::kSmooth, "smooth", 0, OptionApply::kToggle},
    {GameOption::kIcons, "icons", 1, OptionApply::kToggle},
    {GameOption::kFaces, "faces", 1, OptionApply::kToggle},
    {GameOption::kOutlines, "outlines", 1, OptionApply::kToggle},
    {GameOption::kSound, "sound", 1, OptionApply::kFlag},
    {GameOption::kMusic, "music", 1, OptionApply::kFlag},
    {GameOption::kSave, "save", 1, OptionApply::kFlag},
    {GameOption::kLast, "last", 0, OptionApply::kFlag},
    {GameOption::kInitial, "initial", 3, OptionApply::kValue, 0, 3},
    {GameOption::kAuto, "auto", 0, OptionApply::kFlag},
    {GameOption::kComplete, "complete", 0, OptionApply::kFlag},
    {GameOption::kHighlight, "highlight", 0, OptionApply::kFlag},
    {GameOption::kEncrypt, "encrypt", 0, OptionApply::kFlag},
    {GameOption::kInfo, "info", 0, OptionApply::kValue, 0, 3},
    {GameOption::kAsk, "ask", 0, OptionApply::kFlag},
    {GameOption::kBases, "bases", 1, OptionApply::kFlag},
    {GameOption::kAltScroll, "altscroll", 0, OptionApply::kFlag},
    {GameOption::kOnMap, "onmap", 1, OptionApply::kFlag},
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

// The default passes through the same replacement as a stored value. A stored "Media\Sounds" comes
// back as "Media/Sounds".
std::string Folder(const platform::Profile& profile, const char* key, const char* defaultValue) {
    std::string folder = profile.GetString(kInstall, key, defaultValue);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

}  // namespace

// An option without a row gives an empty string rather than null, so the result can be used as
// text unchecked.
const char* GetGameOptionKey(GameOption option) {
    const OptionRow<GameOption>* row = FindOptionRow<GameOption>(kRows, option);
    return row != nullptr ? row->key : "";
}

// A stored "intro" of 5 reaches the owner as 1. A stored 7 is out of range for both value rows, so
// "info" falls back to 0 and "initial" to 3.
void ReadGameOptions(const platform::Profile& profile, CGameOptionsOwner& owner) {
    ReadOptionTable<GameOption>(profile, kOptions, kRows, owner);
}

// The pair names the two linked options: while "last" is set, "initial" is written from
// GetShownView instead of the owner's stored value.
bool WriteGameOptions(platform::Profile& profile, const CGameOptionsOwner& owner) {
    return WriteOptionTable<GameOption>(profile, kOptions, kRows, kWriteOrder,
                                        {GameOption::kInitial, GameOption::kLast}, owner);
}

// The mask keeps the result in 0 to 65535: a stored 65537 reads as 1 and a stored -1 as 65535.
std::uint16_t ReadRulesWord(const platform::Profile& profile) {
    return static_cast<std::uint16_t>(profile.GetInt(kOptions, "rules", 132) & 0xFFFF);
}

bool WriteRulesWord(platform::Profile& profile, std::uint16_t rules) {
    return profile.WriteInt(kOptions, "rules", rules);
}

InstallFolders ReadInstallFolders(const platform::Profile& profile) {
    return {Folder(profile, "sounds", "Media"), Folder(profile, "music", "Music"),
            Folder(profile, "videos", "Media")};
}

// GetString's default covers a missing key; the second test covers a key that is present but
// empty.
std::string ReadPbemHeaderKey(const platform::Profile& profile) {
    std::string key = profile.GetString("PBEM", "headerkey", kPbemHeaderKey);
    return key.empty() ? std::string(kPbemHeaderKey) : key;
}
