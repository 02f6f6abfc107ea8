// CBattleAIMovement: layer 24 of the battle object: the computer opponent's movement.
#pragma once

#include <iosfwd>

#include "ai/BattleAIFire.h"

class CBattleAIMovement : public CBattleAIFire {
public:
    CBattleAIMovement() = default;
    ~CBattleAIMovement() override;

    // Reads a saved battle through the layers below.
    bool ReadBattle(std::istream& in, bool newScenario);
    // Writes the battle through the layers below; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;
};
