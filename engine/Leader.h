// CLeader: a leader of the order of battle.
#pragma once

#include "engine/OobNode.h"

class CLeader : public COobNode {
public:
    // `number` is the order of battle's running leader number; variant 1 leads native troops.
    CLeader(int side, COrganisation* parent, int number, bool native)
        : COobNode(side, parent), m_variant(native ? 1 : 0) {
        m_number = number;
    }

    int GetType() const override { return kOobLeader; }
    // Command rating, leadership, face picture, name.
    [[nodiscard]] bool Read(std::istream& in, COobNodeFactory& factory) override;
    bool Write(std::ostream& out, int indent) const override;
    void CollectLeaders(int side, CUnitList& list) override;
    int GetStrength() const override { return m_command; }
    int GetQuality() const override { return m_leadership; }
    bool IsPlaceable() const override { return true; }
    bool IsNative() const override { return m_variant != 0; }
    int GetPicture() const override { return m_picture; }

    int m_command = 0;
    int m_leadership = 0;
    int m_picture = 0;
    char m_variant;  // 0 for "L", 1 for "K"
};
