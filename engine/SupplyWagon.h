// CSupplyWagon: a side's supply wagons in the order of battle.
#pragma once

#include "engine/OobNode.h"

class CSupplyWagon : public COobNode {
public:
    using COobNode::COobNode;

    int GetType() const override { return kOobSupplyWagon; }
    // Wagons, number, name.
    [[nodiscard]] bool Read(std::istream& in, COobNodeFactory& factory) override;
    bool Write(std::ostream& out, int indent) const override;
    int GetStrength() const override { return m_wagons; }

    int m_wagons = 0;
};
