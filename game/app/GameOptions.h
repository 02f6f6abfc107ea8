// GameOptions: the game's settings in the profile: the "Options" table, the rules word and the
// "Install" folders.
#pragma once

#include <cstdint>
#include <string>

#include "game/app/GameOptionsOwner.h"

namespace platform {
class Profile;
}

// The profile's key of an option ("intro" ...); empty outside the table.
const char* GetGameOptionKey(GameOption option);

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

// The header key of enciphered e-mail files, "PBEM"/"headerkey", the shared key when the value
// is missing or empty: only copies with the same key read each other's files.
[[nodiscard]] std::string ReadPbemHeaderKey(const platform::Profile& profile);
