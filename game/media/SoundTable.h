// CSoundTable: how many wave variants each sound letter and each kind of melee has, read from
// "sounds.dat".
#pragma once

#include <array>
#include <string>

class CSoundTable {
public:
    static constexpr int kLetterCount = 26;
    static constexpr int kInfantryMelee = 26;
    static constexpr int kCavalryMelee = 27;
    static constexpr int kCountCount = 28;

    // Every count 1.
    CSoundTable();
    // The letters "A" to "Z", then infantry and cavalry melee, as whitespace-separated
    // integers. Counts the file does not give (missing, short or malformed file) stay 1.
    explicit CSoundTable(const std::string& fileName);

    // The count of a letter "A" to "Z"; 0 for any other character.
    int GetCount(char letter) const;
    int GetInfantryMeleeCount() const { return m_counts[kInfantryMelee]; }
    int GetCavalryMeleeCount() const { return m_counts[kCavalryMelee]; }

private:
    std::array<int, kCountCount> m_counts;
};
