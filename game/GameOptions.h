// GameOptions: the game's settings in the profile: the "Options" table, the rules word and the
// "Install" folders.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Profile;
}

// The "Options" keys, in the order ReadGameOptions reads them.
enum class GameOption : int {
    kIntro,      // "intro": play the introduction
    kPrompt,     // "prompt": show the file-selection dialog at start
    kBeep,       // "beep": the map window beeps with refusals
    kBlink,      // "blink": the 2D hot spot blinks
    kSmooth,     // "smooth": smooth scrolling
    kIcons,      // "icons": graphical unit icons
    kFaces,      // "faces": leader faces
    kOutlines,   // "outlines": hex outlines
    kSound,      // "sound": sound effects
    kMusic,      // "music": background music
    kSave,       // "save": auto save
    kLast,       // "last": start in the view shown at the last exit
    kInitial,    // "initial": the view mode shown at start, 0 to 3
    kAuto,       // "auto": auto scroll
    kComplete,   // "complete": complete toolbar
    kHighlight,  // "highlight": alternative highlighting
    kEncrypt,    // "encrypt": encrypt play-by-e-mail files
    kInfo,       // "info": the information area's position, 0 left, 1 right, 2 top, 3 bottom
    kAsk,        // "ask": ask before advancing
    kBases,      // "bases": 3D unit bases drawn
    kAltScroll,  // "altscroll": alternative scrolling
    kOnMap,      // "onmap": combat results on the map
};
inline constexpr int kGameOptionCount = 22;

// Where the options live while the game runs: the frame's fields, the map window, the
// information area and the battle object. The game's frame implements it.
class CGameOptionsOwner {
public:
    virtual ~CGameOptionsOwner() = default;
    // The option's current value: 0 or 1 for flags; the stored initial view for kInitial.
    virtual int GetOption(GameOption option) const = 0;
    // Stores a flag (0 or 1) or a value.
    virtual void SetOption(GameOption option, int value) = 0;
    // Flips a map-window setting that is changed by toggling: beep, blink, smooth, icons, faces,
    // outlines.
    virtual void ToggleOption(GameOption option) = 0;
    // The view mode the map window shows now.
    virtual int GetShownView() const = 0;
};

// The profile's key of an option ("intro" ...); empty outside the table.
const char* GetGameOptionKey(GameOption option);
// The value a fresh profile gives.
int GetGameOptionDefault(GameOption option);

// Reads every "Options" key in table order and hands it to its owner: flags count non-zero as
// 1, toggled settings change only when the stored flag differs from the owner's state, "info"
// outside 0-3 reads as 0, "initial" outside 0-3 as 3.
void ReadGameOptions(const platform::Profile& profile, CGameOptionsOwner& owner);
// Writes every "Options" key but "rules" in the game's write order; "initial" is the view shown
// when "last" is set. False when any write failed (the others are still written).
bool WriteGameOptions(platform::Profile& profile, const CGameOptionsOwner& owner);

// The optional-rules word of the profile (default 132), its low 16 bits.
std::uint16_t ReadRulesWord(const platform::Profile& profile);
bool WriteRulesWord(platform::Profile& profile, std::uint16_t rules);

// The "Install" folders, "/" in place of "\"; files in them are named with JoinPath.
struct InstallFolders {
    std::string sounds;  // sound effects and victory sounds, default "Media"
    std::string music;   // background music, default "Music"
    std::string videos;  // the introduction video, default "Media"
};
InstallFolders ReadInstallFolders(const platform::Profile& profile);
