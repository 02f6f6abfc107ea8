// CUnit: a combat unit of the order of battle.
#pragma once

#include "engine/OobNode.h"

class CUnit : public COobNode {
public:
    using COobNode::COobNode;

    int GetType() const override { return kOobUnit; }
    // Strength, quality, arm word, weapon letter, number, value, counter picture, name.
    // An unknown arm word fails.
    [[nodiscard]] bool Read(std::istream& in, COobNodeFactory& factory) override;
    bool Write(std::ostream& out, int indent) const override;
    int GetValue4() const override { return m_value; }
    int GetStrength() const override { return m_strength; }
    int GetQuality() const override { return m_quality; }
    char GetWeapon() const override { return m_weapon; }
    int GetArm() const override { return m_arm; }
    bool IsArtillery() const override {
        return m_arm == kArmArtillery || m_arm == kArmHorseArtillery;
    }
    bool IsRifle() const override { return m_weapon == 'R'; }
    bool HasNoBayonet() const override { return m_weapon == 'R' || m_weapon == 'K'; }
    bool IsSmallArms() const override { return m_weapon == 'D'; }
    bool IsPlaceable() const override { return true; }
    bool IsMilitia() const override { return m_firstFlag; }
    bool IsLight() const override { return m_light; }
    bool IsGrenadier() const override { return m_grenadier; }
    bool IsNative() const override { return m_native; }
    int GetPicture() const override { return m_picture; }

    // Sets the arm class and flags of an arm word; false for an unknown word.
    bool SetArmWord(const CText& word);
    // The arm word the writer puts out: "M", "L", "G", "N", "I", "A", "D", "C", "H" or "U".
    const char* GetArmWord() const;

    int m_strength = 0;
    int m_quality = 0;
    int m_arm = kArmInfantry;
    char m_weapon = ' ';
    int m_value = 0;
    int m_picture = 0;
    bool m_firstFlag = false;  // militia for infantry, dismountable for cavalry
    bool m_light = false;
    bool m_grenadier = false;
    bool m_native = false;
};
