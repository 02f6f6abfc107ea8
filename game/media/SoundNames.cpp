/*
 * Turns a firing unit or a melee stack into the name of a wave file, and picks the next piece of
 * music from a folder. The fire and melee paths share one pattern: find the kind, look up its
 * variant count in the table, draw a variant below that count and build the name from it. Nothing
 * here plays a sound or checks that the named file exists. Callers pass in the generator; the two
 * shared ones live here as function statics.
 */
#include "game/media/SoundNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/StackEntry.h"
#include "game/media/SoundTable.h"

namespace sound_names {

namespace {

std::string VariantName(char letter, const char* kind, int variant) {
    return std::string(1, letter) + kind + std::to_string(variant) + ".wav";
}

// The name must be longer than the extension, so a file called just ".wav" is refused while
// "a.WAV" passes.
bool HasWaveExtension(const std::string& name) {
    constexpr std::string_view kExtension = ".wav";
    if (name.size() <= kExtension.size()) {
        return false;
    }
    return std::equal(kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
                      [](char a, char b) {
                          // The casts matter: tolower is undefined for negative values, which a
                          // plain char can hold for accented letters.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// One count serves both kinds: a letter with count 3 needs variants 0 to 2 of its weapon file and
// of its explosion file.
std::optional<std::string> FireSound(const CSoundTable& table, const COobNode* unit,
                                     CRandom& random, bool explosion) {
    const char letter = WeaponSoundLetter(unit);
    std::optional<int> variant = ChooseVariant(table.GetCount(letter), random);
    if (!variant) {
        return std::nullopt;
    }
    return explosion ? ExplosionFileName(letter, *variant) : WeaponFileName(letter, *variant);
}

}  // namespace

char WeaponSoundLetter(const COobNode* unit) {
    if (unit == nullptr) {
        return 'I';
    }
    // Tested before the artillery check, so an artillery unit with weapon letter "A" still gets
    // "R".
    if (unit->GetWeapon() == 'A') {
        return 'R';
    }
    return unit->IsArtillery() ? 'A' : 'I';
}

bool IsCavalryMelee(const CStackEntry* stack) {
    for (const CStackEntry* entry = stack; entry != nullptr; entry = CStackList::GetNext(entry)) {
        // Entries that are not combat units are passed over; a null stack skips the loop and
        // counts as cavalry too.
        if (entry->IsCombatUnit() &&
            (entry->GetArm() != kArmCavalry || !entry->HasFlags(kFormationFlag))) {
            return false;
        }
    }
    return true;
}

CRandom& FireSoundRandom() {
    static CRandom random;
    return random;
}

CRandom& MeleeSoundRandom() {
    static CRandom random;
    return random;
}

std::optional<int> ChooseVariant(int count, CRandom& random) {
    // A count of 0 silences the sound; a negative one, which no table should hold, as well.
    if (count <= 0) {
        return std::nullopt;
    }
    // A draw of 0.7 with count 3 gives 2.1, cut to variant 2. The min below keeps even a draw of
    // 1.0 inside the range.
    const int variant = static_cast<int>(random.Next() * count);
    return std::min(variant, count - 1);
}

std::string WeaponFileName(char letter, int variant) {
    return VariantName(letter, "weapon", variant);
}

std::string ExplosionFileName(char letter, int variant) {
    return VariantName(letter, "explosion", variant);
}

std::string MeleeFileName(bool cavalry, int variant) {
    return VariantName(cavalry ? 'c' : 'i', "melee", variant);
}

std::optional<std::string> WeaponSound(const CSoundTable& table, const COobNode* unit,
                                       CRandom& random) {
    return FireSound(table, unit, random, false);
}

std::optional<std::string> ExplosionSound(const CSoundTable& table, const COobNode* unit,
                                          CRandom& random) {
    return FireSound(table, unit, random, true);
}

std::optional<std::string> MeleeSound(const CSoundTable& table, const CStackEntry* stack,
                                      CRandom& random) {
    const bool cavalry = IsCavalryMelee(stack);
    const int count = cavalry ? table.GetCavalryMeleeCount() : table.GetInfantryMeleeCount();
    std::optional<int> variant = ChooseVariant(count, random);
    if (!variant) {
        return std::nullopt;
    }
    return MeleeFileName(cavalry, *variant);
}

std::vector<std::string> ListMusicFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        return names;
    }
    for (const std::filesystem::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        // With an error code the file test answers false instead of throwing, so an entry that
        // can't be examined is left out.
        if (HasWaveExtension(name) && entry.is_regular_file(error)) {
            names.push_back(std::move(name));
        }
    }
    // Directory order is unspecified; sorting gives ChooseNextMusic the same order of candidates
    // for the same files.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ChooseNextMusic(const std::vector<std::string>& names, const std::string& current,
                            CRandom& random) {
    std::string choice = current;
    int candidates = 0;
    for (const std::string& name : names) {
        if (name == current) {
            continue;
        }
        ++candidates;
        // Gives equal chances in one pass. With three candidates the last wins with 1/3, and the
        // first survives with 1/2 x 2/3 = 1/3. Each candidate costs one draw.
        if (random.Next() < 1.0 / candidates) {
            choice = name;
        }
    }
    return choice;
}

}  // namespace sound_names
