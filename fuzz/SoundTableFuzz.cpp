// Reads each input as "sounds.dat" and names every sound of it: only the capitals are letters,
// a count of 0 or below plays nothing, and every other count gives one of its own variants,
// whatever the draw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Random.h"
#include "fuzz/FuzzInput.h"
#include "game/media/SoundNames.h"
#include "game/media/SoundTable.h"

namespace {

// The variant of the name "<letter><kind><variant>.wav", or -1 when it has another shape.
int VariantOf(const std::string& name, const std::string& head) {
    if (!name.starts_with(head) || !name.ends_with(".wav")) {
        return -1;
    }
    const std::string digits = name.substr(head.size(), name.size() - head.size() - 4);
    if (digits.empty() || digits.size() > 10 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    const long long value = std::stoll(digits);
    return value > 0x7FFFFFFF ? -1 : static_cast<int>(value);
}

void CheckName(const std::optional<std::string>& name, const std::string& head, int count) {
    if (count <= 0) {
        if (name) {
            __builtin_trap();  // a sound without variants played
        }
        return;
    }
    const int variant = name ? VariantOf(*name, head) : -1;
    if (variant < 0 || variant >= count) {
        __builtin_trap();  // a variant the table does not count
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (FuzzScratchFolder() / "input.dat").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const CSoundTable table(path);
    std::remove(path.c_str());
    if (table.GetCount('a') != 0 || table.GetCount('[') != 0 || table.GetCount('@') != 0) {
        __builtin_trap();  // only the capitals are letters of the table
    }
    // Draws from the bottom, the middle and the top of the generator's range.
    for (std::uint32_t seed : {0u, 0x7FFFFFFFu, 0x3C6EF35Fu, 0xFFFFFFFFu}) {
        CRandom random(static_cast<std::int32_t>(seed));
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const int count = table.GetCount(letter);
            const std::optional<int> variant = sound_names::ChooseVariant(count, random);
            if (variant) {
                CheckName(sound_names::WeaponFileName(letter, *variant),
                          std::string(1, letter) + "weapon", count);
                CheckName(sound_names::ExplosionFileName(letter, *variant),
                          std::string(1, letter) + "explosion", count);
            } else if (count > 0) {
                __builtin_trap();  // a counted sound found no variant
            }
        }
        // The melees of a stack without combat units (cavalry) and the infantry's by name.
        CheckName(sound_names::MeleeSound(table, nullptr, random), "cmelee",
                  table.GetCavalryMeleeCount());
        const std::optional<int> infantry =
            sound_names::ChooseVariant(table.GetInfantryMeleeCount(), random);
        CheckName(infantry
                      ? std::optional<std::string>(sound_names::MeleeFileName(false, *infantry))
                      : std::nullopt,
                  "imelee", table.GetInfantryMeleeCount());
    }
    return 0;
}
