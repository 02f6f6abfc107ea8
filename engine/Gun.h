// CGun: a gun (or a ship's battery) of the order of battle.
#pragma once

#include "engine/OobNode.h"

class CGun : public COobNode {
public:
    using COobNode::COobNode;

    int GetType() const override { return kOobGun; }
    // Strength, quality, weapon letter, number, counter picture, name.
    [[nodiscard]] bool Read(std::istream& in, COobNodeFactory& factory) override;
    bool Write(std::ostream& out, int indent) const override;
    int GetStrength() const override { return m_strength; }
    int GetQuality() const override { return m_quality; }
    char GetWeapon() const override { return m_weapon; }
    bool IsArtillery() const override { return true; }
    bool IsPlaceable() const override { return true; }
    int GetPicture() const override { return m_picture; }

    int m_strength = 0;
    int m_quality = 0;
    char m_weapon = ' ';
    int m_picture = 0;
};
