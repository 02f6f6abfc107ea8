/*
 * Turns the text record of a unit into fields and back. Read takes the numbers and the one-letter
 * arm word in the order Write puts them out. SetArmWord splits that letter into an arm class and
 * four flags, from which GetArmWord rebuilds it, so the two mappings must change together, as must
 * the two field orders.
 */
#include "engine/Unit.h"

#include <istream>
#include <ostream>

#include "engine/ReadNumber.h"

bool CUnit::SetArmWord(const CText& word) {
    struct Arm {
        char letter;
        int arm;
        bool first;
        bool light;
        bool grenadier;
        bool native;
    };
    // Each row gives all four flags, so setting a new arm leaves no stale flag behind. "D" and "C"
    // share kArmCavalry and differ only in the first flag.
    static constexpr Arm kArms[] = {
        {'M', kArmInfantry, true, false, false, false},
        {'L', kArmInfantry, false, true, false, false},
        {'G', kArmInfantry, false, false, true, false},
        {'N', kArmInfantry, false, false, false, true},
        {'I', kArmInfantry, false, false, false, false},
        {'A', kArmArtillery, false, false, false, false},
        {'D', kArmCavalry, true, false, false, false},
        {'C', kArmCavalry, false, false, false, false},
        {'H', kArmHorseArtillery, false, false, false, false},
    };
    if (word.GetLength() != 1) {
        return false;
    }
    for (const Arm& arm : kArms) {
        if (word[0] == arm.letter) {
            m_arm = arm.arm;
            m_firstFlag = arm.first;
            m_light = arm.light;
            m_grenadier = arm.grenadier;
            m_native = arm.native;
            return true;
        }
    }
    return false;
}

const char* CUnit::GetArmWord() const {
    switch (m_arm) {
        // The first flag set in this order decides the letter if several are set.
        case kArmInfantry:
            if (m_firstFlag) {
                return "M";
            }
            if (m_light) {
                return "L";
            }
            if (m_grenadier) {
                return "G";
            }
            return m_native ? "N" : "I";
        case kArmArtillery:
            return "A";
        case kArmCavalry:
            return m_firstFlag ? "D" : "C";
        case kArmHorseArtillery:
            return "H";
        default:
            return "U";
    }
}

bool CUnit::Read(std::istream& in, COobNodeFactory&) {
    CText arm;
    if (!ReadNumbers(in, m_strength, m_quality) || !(in >> arm) || !SetArmWord(arm)) {
        return false;
    }
    return (in >> m_weapon) && ReadNumbers(in, m_number, m_value, m_picture) && ReadName(in);
}

bool CUnit::Write(std::ostream& out, int indent) const {
    // Read starts at the strength, so this leading "U" must be consumed before Read is called.
    WriteIndent(out, indent);
    out << "U " << m_strength << ' ' << m_quality << ' ' << GetArmWord() << ' ' << m_weapon << ' '
        << m_number << ' ' << m_value << ' ' << m_picture;
    WriteName(out);
    return out.good();
}
