// SoundNames: which wave file a shot, an explosion, a melee or the next piece of music plays.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CRandom;
class CSoundTable;
class CStackEntry;
class COobNode;

namespace sound_names {

// "R" for a weapon letter "A"; otherwise "A" for artillery (guns, and artillery or horse
// artillery units); otherwise "I".
char WeaponSoundLetter(const COobNode* unit);
// A cavalry melee: every combat unit in the stack is cavalry in formation (mounted). A stack
// without combat units counts as cavalry.
bool IsCavalryMelee(const CStackEntry* stack);

// The generators of the fire sounds (weapon and explosion) and of the melee sounds, each made
// from the clock at its first use; never the battle's global one, which peers reproduce.
CRandom& FireSoundRandom();
CRandom& MeleeSoundRandom();

// floor(r x count) with one draw of `random`; none, and no draw, for a count of 0 or below.
std::optional<int> ChooseVariant(int count, CRandom& random);

// "Rweapon0.wav", "Iexplosion2.wav", "cmelee1.wav".
std::string WeaponFileName(char letter, int variant);
std::string ExplosionFileName(char letter, int variant);
std::string MeleeFileName(bool cavalry, int variant);

// The weapon and explosion names for a firing unit; none when its letter has no variants.
std::optional<std::string> WeaponSound(const CSoundTable& table, const COobNode* unit,
                                       CRandom& random);
std::optional<std::string> ExplosionSound(const CSoundTable& table, const COobNode* unit,
                                          CRandom& random);
// The melee name for a stack; none when its kind has no variants.
std::optional<std::string> MeleeSound(const CSoundTable& table, const CStackEntry* stack,
                                      CRandom& random);

// The names of the "*.wav" files in `folder` (the extension matched ignoring case), sorted.
std::vector<std::string> ListMusicFiles(const std::string& folder);
// Each name other than `current` is a candidate; the k-th replaces the choice with chance
// 1/k. Without a candidate the answer is `current` (empty: nothing plays).
std::string ChooseNextMusic(const std::vector<std::string>& names, const std::string& current,
                            CRandom& random);

}  // namespace sound_names
