/*
 * Answers sound queries with fixed results: empty names, empty optionals and an unchanged current
 * track. Fire and melee have separate random generators, so draws from one do not shift the
 * sequence of the other.
 */
#include "game/SoundNames.h"

#include "engine/Random.h"

namespace sound_names {

char WeaponSoundLetter(const COobNode*) {
    return 'I';
}

bool IsCavalryMelee(const CStackEntry*) {
    return true;
}

// Built on the first call and returned by reference, so callers advance one shared sequence.
CRandom& FireSoundRandom() {
    static CRandom random;
    return random;
}

CRandom& MeleeSoundRandom() {
    static CRandom random;
    return random;
}

std::optional<int> ChooseVariant(int, CRandom&) {
    return std::nullopt;
}

std::string WeaponFileName(char, int) {
    return {};
}

std::string ExplosionFileName(char, int) {
    return {};
}

std::string MeleeFileName(bool, int) {
    return {};
}

std::optional<std::string> WeaponSound(const CSoundTable&, const COobNode*, CRandom&) {
    return std::nullopt;
}

std::optional<std::string> ExplosionSound(const CSoundTable&, const COobNode*, CRandom&) {
    return std::nullopt;
}

std::optional<std::string> MeleeSound(const CSoundTable&, const CStackEntry*, CRandom&) {
    return std::nullopt;
}

std::vector<std::string> ListMusicFiles(const std::string&) {
    return {};
}

// Gives back the current name whatever the list holds, also when it is empty.
std::string ChooseNextMusic(const std::vector<std::string>&, const std::string& current, CRandom&) {
    return current;
}

}  // namespace sound_names
