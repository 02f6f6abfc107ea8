// CBattleAIOrders: layer 21 of the battle object: the computer opponent's orders.
#pragma once

#include <iosfwd>

#include "engine/battle/BattleColumnMovement.h"

class CBattleAIOrders : public CBattleColumnMovement {
public:
    CBattleAIOrders() = default;
    ~CBattleAIOrders() override;

    // Reads a saved battle through the layers below.
    bool ReadBattle(std::istream& in, bool newScenario);
    // Writes the battle through the layers below; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;
};
